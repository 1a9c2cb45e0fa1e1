#include "core/AppPaths.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/MailStore.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/testing/TestSupport.h"
#include "crm/CrmVars.h"
#include "crm/tests/CrmFixture.h"
#include "crm/ui/TcrmChatForm.h"
#include "crm/ui/TcrmEinstellungenForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace domv {
namespace {

// The settings dialog on a firm whose category 5 "Schaden" is used by two cases and a call.
class TcrmEinstellungenFormTest : public test::CrmFixture {
protected:
    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        haus(1);
        db().execute(QStringLiteral("update KATEGORIE_CRM set BEZEICHNUNG = 'Schaden' where ID = 5"));
        db().execute(QStringLiteral("update KATEGORIE_CRM set BEZEICHNUNG = 'Wartung' where ID = 2"));
        kategorieVergeben(5);
        db().commitRetaining();
        listen();
    }
    static int ini(const char* key)
    {
        return IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("CRM"), QString::fromLatin1(key), -99);
    }
    static void tage(TcrmEinstellungenForm& d, int rot, int gelb, int gruen)
    {
        const int werte[] = {rot, gelb, gruen};
        for (int n = 0; n < 3; ++n)
            d.tage(n)->setCurrentIndex(d.tage(n)->findData(werte[n]));
    }
    QListWidgetItem* kategorie(TcrmEinstellungenForm& d, int id)
    {
        for (int r = 0; r < d.kategorien()->count(); ++r)
            if (d.kategorien()->item(r)->data(Qt::UserRole).toInt() == id)
                return d.kategorien()->item(r);
        return nullptr;
    }
};

TEST_F(TcrmEinstellungenFormTest, TrafficLightDaysAreCheckedAndStored)
{
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("CRM"), QStringLiteral("TAGEROT"), -7);
    {
        TcrmEinstellungenForm d(db());
        EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_einstellungen_allgemein.png"))));
        tage(d, -3, -3, 3);
        test::MessageRecorder m;
        d.zurueck();
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("\"Überfällig\" muss kleiner sein als \"Fällig\". Bitte ändern.")});
        EXPECT_EQ(ini("TAGEROT"), -7);
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.grundeinstellungen();
        EXPECT_EQ(m.texts().value(1), QStringLiteral("Grundeinstellungen (Farben und Tage) wurden gesetzt."));
        d.zurueck();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ini("TAGEROT"), -3);
    EXPECT_EQ(ini("TAGEGELB"), 0);
    EXPECT_EQ(ini("TAGEGRUEN"), 5);
    EXPECT_EQ(ini("FARBEROT"), 0x0000FF);
    EXPECT_EQ(crmVars().TageGruen, 5);
    TcrmEinstellungenForm d(db());
    tage(d, -3, 0, 3);
    d.zurueck();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ini("TAGEGRUEN"), 3);
}

TEST_F(TcrmEinstellungenFormTest, CategoriesInUseStayAndARenameIsSaved)
{
    TcrmEinstellungenForm d(db());
    d.seiteZeigen(TcrmEinstellungenForm::Kategorien);
    EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_einstellungen_kategorien.png"))));
    test::MessageRecorder m;
    kategorie(d, 5)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(kategorie(d, 5)->checkState(), Qt::Checked);
    EXPECT_EQ(m.texts().value(0),
              QStringLiteral("Die Kategorie ist noch vergeben in: \nVorgänge (2x)\nAnrufe (1x)\n\nund kann deshalb nicht deaktiviert werden."));
    kategorie(d, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(kategorie(d, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(m.texts().value(1), QStringLiteral("\"Keine\" kann nicht geändert werden."));
    d.nameEingeben = [](const QString&, QString& name) {
        name = QStringLiteral("Wartung Heizung");
        return true;
    };
    d.kategorien()->setCurrentItem(kategorie(d, 2));
    d.umbenennen();
    EXPECT_TRUE(d.KategorienGeaendert);

    // fetching every minute is refused on closing, every two minutes taken
    d.automatisch()->setChecked(true);
    d.minuten()->setValue(1);
    d.zurueck();
    EXPECT_EQ(m.texts().value(2), QStringLiteral("Bitte einen Wert für Minuten größer als 1 eingeben. 10 Minuten empfohlen."));
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.minuten()->setValue(2);
    d.zurueck();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ini("EMAILAUTOMINUTEN"), 2);
    // the mail options are kept on every close
    EXPECT_TRUE(IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("CRM"), QStringLiteral("EMAILAUTOSIGNATUR"), false));
    EXPECT_EQ(db().scalar(QStringLiteral("select BEZEICHNUNG from KATEGORIE_CRM where ID = 2")).toString(), QStringLiteral("Wartung Heizung"));
    EXPECT_EQ(crmVars().KategorieBezeichnung(2), QStringLiteral("Wartung Heizung"));
    EXPECT_EQ(db().scalar(QStringLiteral("select BEZEICHNUNG from KATEGORIE_CRM where ID = 5")).toString(), QStringLiteral("Schaden"));
}

TEST_F(TcrmEinstellungenFormTest, QuickTextsAreCheckedAndStoredPerGroup)
{
    Vars->QuickTexteEMail.clear();
    Vars->QuickTexteAnruf.clear();
    Vars->QuickTexteVorgang.clear();
    {
        TcrmEinstellungenForm d(db());
        d.seiteZeigen(TcrmEinstellungenForm::Quicktext);
        test::MessageRecorder m;
        d.quickTextHinzufuegen();
        d.quickTitelFeld()->setText(QStringLiteral("Miete"));
        d.quickText()->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
        d.quickTextSpeichern();
        // nine more fill the group; an eleventh is refused
        for (int n = 2; n <= 10; ++n)
            d.quickTextHinzufuegen();
        EXPECT_TRUE(m.messages.empty());
        d.quickTextHinzufuegen();
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Es können max. 10 Texte pro Gruppe vergeben werden.")});
        EXPECT_EQ(d.quickTitel()->count(), 10);
        EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_einstellungen_quicktext.png"))));
        d.reject(); // the window's close stores too; the nine unsaved ones are dropped
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select QUICKTEXT from MITARBEITER where ID = :ID"), {{QStringLiteral("ID"), ich}}).toString(),
              QStringLiteral("1Miete     Zeile 1<br>Zeile 2"));
    EXPECT_EQ(Vars->QuickTexteEMail, QStringList{QStringLiteral("Miete     Zeile 1<br>Zeile 2")});
}

}
}

namespace domv {
namespace {

// "E-Mail Index-Reorganisation" on the e-mail page: refused while a fetch runs,
// otherwise the stale row goes and the unlisted message gets its row.
TEST_F(TcrmEinstellungenFormTest, IndexRepairIsRefusedDuringAFetchAndRebuildsTheStoreOtherwise)
{
    QTemporaryDir wurzel;
    const QString vorher = EMailPfad;
    EMailPfad = wurzel.path() + QLatin1Char('/');
    MailStore::standardOrdnerAnlegen(wurzel.path());
    const QString eingang = MailStore::ordnerPfad(wurzel.path(), MailStore::kPosteingang);
    ASSERT_TRUE(MailStore::nachrichtSpeichern(eingang + QStringLiteral("neu.msg"),
                                              QByteArrayLiteral("From: a@example.org\r\nSubject: Heizung\r\n\r\nText\r\n")));
    MailStore::Index alt;
    alt.setzen(alt.anfuegen(), QStringLiteral("MSG_ID"), QStringLiteral("weg"));
    ASSERT_TRUE(alt.speichern(eingang + MailStore::kIndexDatei));
    const auto zeilen = [&] {
        MailStore::Index i;
        i.laden(eingang + MailStore::kIndexDatei);
        QStringList ids;
        for (int z = 0; z < i.anzahl(); ++z)
            ids << i.wert(z, QStringLiteral("MSG_ID"));
        return ids;
    };

    TcrmEinstellungenForm d(db());
    auto* knopf = d.findChild<QPushButton*>(QStringLiteral("cxButtonReorg"));
    ASSERT_NE(knopf, nullptr);
    {
        HookErsatz holen(hauptfensterDienste().crmMailHolenLaeuft, [] { return true; });
        test::MessageRecorder m;
        knopf->click();
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Die Index-Reorganisation kann nicht gestartet werden, weil gerade "
                                                        "Nachrichten vom E-Mail Server geholt werden.")});
        EXPECT_EQ(zeilen(), QStringList{QStringLiteral("weg")});
    }
    HookErsatz holen(hauptfensterDienste().crmMailHolenLaeuft, [] { return false; });
    test::MessageRecorder m;
    knopf->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("E-Mail Ordner wurden reorganisiert.")});
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("neu")});
    EMailPfad = vorher;
}

// The reminder sound, the order of the property lists and the chat page.
TEST_F(TcrmEinstellungenFormTest, SoundsOrderAndChatOptionsAreStored)
{
    QTemporaryDir daten;
    const QString vorher = Vars->DatenPfad;
    Vars->DatenPfad = daten.path() + QLatin1Char('/');
    Vars->ChatPort = 4524;
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("CRM"), QStringLiteral("ERINNERUNGSOUND"), 3);
    {
        TcrmEinstellungenForm d(db());
        EXPECT_TRUE(d.erinnerungsTon()->isChecked());
        EXPECT_EQ(d.tonWahl()->currentText(), QStringLiteral("Erinnerung 03"));
        EXPECT_EQ(d.tonWahl()->count(), 10);
        QStringList gespielt;
        d.tonAbspielen = [&](const QString& datei) {
            gespielt << datei;
            return true;
        };
        test::MessageRecorder m;
        d.erinnerungsTonSpielen();
        EXPECT_EQ(m.texts(), QStringList{QDir::toNativeSeparators(Vars->DatenPfad) + QStringLiteral("Erinnerung 03.wav wurde verschoben oder "
                                                                                                    "entfernt. Sound kann nicht gespielt werden.")});
        EXPECT_TRUE(gespielt.isEmpty());
        QFile wav(Vars->DatenPfad + QStringLiteral("Erinnerung 07.wav"));
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
        wav.write("RIFF");
        wav.close();
        d.tonWahl()->setCurrentIndex(6);
        d.erinnerungsTonSpielen();
        EXPECT_EQ(gespielt, QStringList{Vars->DatenPfad + QStringLiteral("Erinnerung 07.wav")});
        int beep = 0;
        d.mailTonAbspielen = [&] { ++beep; };
        d.findChild<QPushButton*>(QStringLiteral("cxButtonTest"))->click();
        EXPECT_EQ(beep, 1);

        d.objSortWahl()->setCurrentIndex(2);
        d.seiteZeigen(TcrmEinstellungenForm::Chat);
        EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_einstellungen_chat.png"))));
        d.chatTage()->setCurrentIndex(2);
        d.chatEnter()->setChecked(true);
        d.chatTon()->setChecked(true);
        d.chatPort()->setValue(0);
        m.messages.clear();
        d.reject();
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Bitte einen Port größer als 0 eingeben (Allgemeines).")});
        EXPECT_EQ(d.seite(), int(TcrmEinstellungenForm::Chat));
        EXPECT_NE(ini("CHATTAGE"), 2);
        d.chatPort()->setValue(4600);
        d.zurueck();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(m.texts().value(1), QStringLiteral("Sie haben den Port zur Kommunikation im Netzwerk (Chat) geändert. Die Änderung "
                                                     "wird erst wirksam, wenn Sie Domvira neu starten."));
    }
    EXPECT_EQ(Vars->ChatPort, 4600);
    EXPECT_EQ(ini("ERINNERUNGSOUND"), 7);
    EXPECT_EQ(ini("CHATTAGE"), 2);
    EXPECT_EQ(ini("iObjSort"), 2) << "without the CRM window the dialog keeps the order itself";
    const IniFile i(TVars::DomvIniFileName());
    EXPECT_TRUE(i.readBool(QStringLiteral("CRM"), QStringLiteral("CHATENTER"), false));
    EXPECT_TRUE(i.readBool(QStringLiteral("CRM"), QStringLiteral("CHATSOUND"), false));
    {
        // The reminder sound switched off is stored as -1; the order shows as stored.
        TcrmEinstellungenForm d(db());
        EXPECT_EQ(d.objSortWahl()->currentIndex(), 2);
        d.erinnerungsTon()->setChecked(false);
        d.reject();
    }
    EXPECT_EQ(ini("ERINNERUNGSOUND"), -1);

    // The chat history file goes.
    // As at the program's start: the per-user folder.
    const QString userDatenVorher = UserDatenPfad;
    UserDatenPfad = AppPaths::userDatenPfad();
    QFile verlauf(TcrmChatForm::verlaufDatei());
    ASSERT_TRUE(verlauf.open(QIODevice::WriteOnly));
    verlauf.close();
    TcrmEinstellungenForm d(db());
    test::MessageRecorder m;
    d.verlaufLoeschen();
    EXPECT_FALSE(verlauf.exists());
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Verlauf wurde gelöscht.")});
    UserDatenPfad = userDatenVorher;
    Vars->DatenPfad = vorher;
}

// "E-Mail archivieren" is refused while a fetch runs.
TEST_F(TcrmEinstellungenFormTest, ArchiveIsRefusedDuringAFetch)
{
    TcrmEinstellungenForm d(db());
    d.seiteZeigen(TcrmEinstellungenForm::EMail);
    EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_einstellungen_email.png"))));
    auto* knopf = d.findChild<QPushButton*>(QStringLiteral("cxButtonArchiv"));
    ASSERT_NE(knopf, nullptr);
    HookErsatz holen(hauptfensterDienste().crmMailHolenLaeuft, [] { return true; });
    test::MessageRecorder m;
    knopf->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Die Archivierung kann nicht gestartet werden, weil gerade Nachrichten vom E-Mail "
                                                    "Server geholt werden.")});
}

}
}
