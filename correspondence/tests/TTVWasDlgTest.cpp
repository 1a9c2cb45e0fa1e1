// Letters in the external word processor: the document dialog, the recipients
// step with its data source, the start of the program with the document, the
// evidence records, the recently used documents, and the dunning run's steps.
#include "correspondence/Briefstart.h"
#include "correspondence/tests/SerienbriefFixture.h"
#include "correspondence/tests/Startprogramm.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TTVWasDlg.h"
#include "correspondence/ui/Textverarbeitung.h"
#include "core/HauptfensterDienste.h"
#include "core/Messages.h"
#include "core/TVarsRoutines.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/testing/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace domv::test {
namespace {

// The recipients' dialog as a user confirms it right away.
int gezeigtUndBestaetigt(QDialog& d)
{
    d.show();
    d.accept();
    return d.result();
}

class ExterneTextverarbeitung : public Serienbrief {
protected:
    QTemporaryDir dokumente;
    Startprogramm programm;
    QList<ZuletztDokument> zuletzt;
    QStringList schritte;
    QVariantMap nachweisWerte;

    void SetUp() override
    {
        Serienbrief::SetUp();
        if (HasFatalFailure())
            return;
        dreiMieterMitAblage(false);
        Vars->AktONR = 1;
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = true;
        SerienBrForm = form.get();
        form->kontext.hausNr = 1;
        ini().writeString("START", "EXTTVPFAD", dokumente.path());
        HauptfensterDienste& d = hauptfensterDienste();
        d.zuletztDokumente = [this] { return zuletzt; };
        d.zuletztDokumenteSetzen = [this](const QList<ZuletztDokument>& l) { zuletzt = l; };
        WindowRegistry::instance().add(QStringLiteral("TNachweisExpDlg"), [this](QVariantMap& f) {
            schritte << "Nachweis";
            f.insert("Datum", QDate(2024, 5, 6));
            f.insert("Bearbeiter", "Berger");
            f.insert("Betreff", "Einladung");
            f.insert("Bemerkung", "Hof");
            f.insert("OrdnerNr", 10001);
            nachweisWerte = f;
            return true;
        });
    }
    void TearDown() override
    {
        WindowRegistry::instance().remove(QStringLiteral("TNachweisExpDlg"));
        HauptfensterDienste& d = hauptfensterDienste();
        d.zuletztDokumente = {};
        d.zuletztDokumenteSetzen = {};
        ini().eraseSection("START");
        SerienBrForm = nullptr;
        Serienbrief::TearDown();
    }
    static IniFile ini() { return IniFile(TVarsRoutines::DomvIniFileName()); }
    QString dokument(const QString& name, int alterTage = 0)
    {
        const QString pfad = dokumente.filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addDays(-alterTage), QFileDevice::FileModificationTime);
        return pfad;
    }
    QString datenquelle() const { return userDir.filePath("serienbr.doc"); }
    int nachweise() { return db().scalar("select count(*) from NACHWEIS").toInt(); }
    // The recipients dialog: all listed chosen, evidence as asked, OK.
    void empfaengerAntworten(TTVWasDlg& w, bool nachweis)
    {
        w.empfaengerDialog().zeigen = [this, nachweis](QDialog& d) {
            auto& a = static_cast<TAnWenDlg&>(d);
            schritte << "Empfänger";
            a.BIncAllBtnClick();
            control<QWidget>(a, "PanelNachweis")->setHidden(false);
            control<QCheckBox>(a, "CheckBoxNachweis")->setChecked(nachweis);
            a.OKBtnClick();
            return a.result();
        };
    }
    static Briefkontext mieterbrief() { return mieterbriefkontext(); }
};

TEST_F(ExterneTextverarbeitung, TheChosenDocumentOpensAsOneArgumentAfterTheDataSourceOfTheRecipients)
{
    dokument("alt.doc", 10);
    const QString brief = dokument("Brief an Müller & Co.docx", 1);
    TTVWasDlg w(*dm);
    w.zeigen = [this](QDialog& d) {
        auto& dlg = static_cast<TTVWasDlg&>(d);
        dlg.show();
        schritte << "Dokument";
        EXPECT_EQ(control<QLabel>(dlg, "cxLabelDoc")->text(), "Dokument öffnen: Brief an Müller & Co.docx");
        EXPECT_EQ(control<QLabel>(dlg, "StatusDokumente")->text(), "Dokumente: 2");
        EXPECT_TRUE(control<QRadioButton>(dlg, "RadioButtonSeriendruck")->isChecked());
        EXPECT_TRUE(control<QLabel>(dlg, "LeerText")->isHidden());
        dlg.grab().save(outputDir() + QStringLiteral("/correspondence_TTVWasDlg.png"));
        dlg.accept();
        return dlg.result();
    };
    empfaengerAntworten(w, false);
    w.StartTextverarbeitung(programm.pfad(), mieterbrief());
    EXPECT_EQ(programm.argumente(), QStringList{brief});
    EXPECT_EQ(schritte, (QStringList{"Dokument", "Empfänger"}));
    // The data source: the field names and one line per chosen tenant.
    QFile f(datenquelle());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 4);
    EXPECT_EQ(zuletzt, (QList<ZuletztDokument>{{brief, "Brief an Müller & Co.docx"}}));
    EXPECT_EQ(nachweise(), 0);
    EXPECT_EQ(ini().readString("START", "EXTTVPFAD"), dokumente.path() + u'/');
}

TEST_F(ExterneTextverarbeitung, WithoutMergeTheProgramOpensTheDocumentWithoutRecipientsOrDataSource)
{
    const QString brief = dokument("rundschreiben.doc");
    TTVWasDlg w(*dm);
    w.zeigen = [](QDialog& d) {
        d.show();
        control<QRadioButton>(d, "RadioButtonKeinSeriendruck")->setChecked(true);
        d.accept();
        return d.result();
    };
    empfaengerAntworten(w, true);
    w.StartTextverarbeitung(programm.pfad(), mieterbrief());
    EXPECT_EQ(programm.argumente(), QStringList{brief});
    EXPECT_TRUE(schritte.isEmpty());
    EXPECT_FALSE(QFile::exists(datenquelle()));
    EXPECT_EQ(nachweise(), 0);
}

TEST_F(ExterneTextverarbeitung, AFolderWithoutDocumentsStartsTheProgramAloneAndKeepsTheRecentList)
{
    dokument("notiz.txt");
    zuletzt = {{"/briefe/a.doc", "a.doc"}};
    TTVWasDlg w(*dm);
    w.zeigen = [](QDialog& d) {
        d.show();
        EXPECT_EQ(control<QLabel>(d, "cxLabelDoc")->text(), "Dokument öffnen: <kein Dokument>");
        EXPECT_EQ(control<QLabel>(d, "StatusDokumente")->text(), "Dokumente: 0");
        EXPECT_FALSE(control<QLabel>(d, "LeerText")->isHidden());
        EXPECT_EQ(control<QLabel>(d, "LeerText")->text(), "<Keine Dokumente in diesem Ordner vorhanden>");
        d.grab().save(outputDir() + QStringLiteral("/correspondence_TTVWasDlg_leer.png"));
        // A double click on the empty grid does not go on.
        emit control<QTableWidget>(d, "cxGridDokumentvorlage")->cellDoubleClicked(0, 0);
        EXPECT_TRUE(d.isVisible());
        d.accept();
        return d.result();
    };
    empfaengerAntworten(w, false);
    w.StartTextverarbeitung(programm.pfad(), mieterbrief());
    EXPECT_EQ(programm.argumente(), QStringList{});
    EXPECT_EQ(zuletzt, (QList<ZuletztDokument>{{"/briefe/a.doc", "a.doc"}}));
}

TEST_F(ExterneTextverarbeitung, ARecentDocumentSkipsTheDialogButNotTheRecipientsAndWritesNoEvidence)
{
    const QString brief = dokument("Mahnung Stufe 1.doc");
    TTVWasDlg w(*dm);
    w.zeigen = [this](QDialog& d) {
        schritte << "Dokument";
        d.reject();
        return d.result();
    };
    empfaengerAntworten(w, true);
    w.StartTextverarbeitung(programm.pfad(), mieterbrief(), brief);
    EXPECT_EQ(programm.argumente(), QStringList{brief});
    EXPECT_EQ(schritte, (QStringList{"Empfänger", "Nachweis"}));
    EXPECT_TRUE(QFile::exists(datenquelle()));
    EXPECT_EQ(nachweise(), 0);
}

TEST_F(ExterneTextverarbeitung, AProgramThatCannotStartIsNamedAndLeavesNoEvidence)
{
    dokument("brief.doc");
    for (const QString& pfad : {userDir.filePath("fehlt/textverarbeitung"), userDir.path()}) {
        messages.reset();
        messages = std::make_unique<MessageRecorder>();
        TTVWasDlg w(*dm);
        w.zeigen = gezeigtUndBestaetigt;
        empfaengerAntworten(w, true);
        w.StartTextverarbeitung(pfad, mieterbrief());
        ASSERT_EQ(messages->texts().size(), 1) << pfad.toStdString();
        EXPECT_TRUE(messages->texts()[0].startsWith("Fehlercode "));
        EXPECT_TRUE(messages->texts()[0].endsWith(". Textverarbeitung konnte nicht gestartet werden. Bitte überprüfen Sie den Pfad zur "
                                                  "Textverarbeitung im Register Verwaltung -> Gruppe Voreinstellungen -> Einstellungen -> "
                                                  "Textverarbeitung."));
        EXPECT_EQ(nachweise(), 0);
        EXPECT_TRUE(zuletzt.isEmpty());
    }
}

TEST_F(ExterneTextverarbeitung, TickedEvidenceRecordsEachChosenTenantAndOwnerPersonAfterTheStart)
{
    dokument("brief.doc");
    auto lauf = [this](const Briefkontext& k) {
        TTVWasDlg w(*dm);
        w.zeigen = gezeigtUndBestaetigt;
        empfaengerAntworten(w, true);
        w.StartTextverarbeitung(programm.pfad(), k);
        return programm.argumente();
    };
    EXPECT_EQ(lauf(mieterbrief()).size(), 1);
    Query q(db(), "select OBJEKT, KNR, EIG, BETREFF, BEMERKUNG, BEARBEITER, ARCHIV_TREE_NR, DATUM from NACHWEIS order by NR");
    q.exec();
    QStringList zeilen;
    while (q.next())
        zeilen << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(zeilen, (QStringList{"1 100100  Einladung Hof Berger 10001 06.05.2024", "1 100200  Einladung Hof Berger 10001 06.05.2024",
                                   "1 100300  Einladung Hof Berger 10001 06.05.2024"}));

    // Owner persons: the person's number, no account.
    sql("delete from NACHWEIS");
    person(31, "Adler", "Anna");
    person(32, "Bauer", "Bernd");
    db().commitRetaining();
    Startprogramm zweites;
    Briefkontext k;
    k.empfaengerArt = 5;
    TTVWasDlg w(*dm);
    w.zeigen = gezeigtUndBestaetigt;
    empfaengerAntworten(w, true);
    w.StartTextverarbeitung(zweites.pfad(), k);
    EXPECT_EQ(zweites.argumente().size(), 1);
    Query p(db(), "select EIG, KNR from NACHWEIS order by EIG");
    p.exec();
    QStringList personen;
    while (p.next())
        personen << p.value(0).toString() + u'/' + p.value(1).toString();
    EXPECT_EQ(personen, (QStringList{"31/", "32/"}));
}

TEST_F(ExterneTextverarbeitung, WithoutStoredFolderTheDialogStartsAboveThePerUserDataFolder)
{
    QTemporaryDir basis;
    const QString daten = basis.path() + QStringLiteral("/Domvira/Daten/");
    QDir().mkpath(daten);
    const QString alt = UserDatenPfad;
    UserDatenPfad = daten;
    ini().writeString("START", "EXTTVPFAD", "");
    {
        TTVWasDlg w(*dm);
        w.show();
        EXPECT_EQ(w.ordner(), basis.path() + QStringLiteral("/Domvira/"));
        EXPECT_EQ(control<QComboBox>(w, "cxShellComboBox1")->currentText(), basis.path() + QStringLiteral("/Domvira/"));
        w.reject();
    }
    EXPECT_EQ(ini().readString("START", "EXTTVPFAD"), basis.path() + QStringLiteral("/Domvira/"));
    UserDatenPfad = alt;
}

TEST_F(ExterneTextverarbeitung, ADunningRunWritesTheDataSourceThenRaisesLevelsChargesFeesAndPrintsOverviews)
{
    const QString brief = dokument("mahnung.doc");
    mahntabelle({{1, 100100, 50.0, 1, "a"}, {1, 100300, 70.0, 2, "b"}});
    voreinstellungen().MahnungAlt = true;
    Briefkontext k = mieterbrief();
    k.mahnlauf = true;
    k.mahnstufe = 2;
    k.mahnTabelle = &u2->dxMemDataMahnBewEig;
    QVariantList gebuehrKonten;
    WindowRegistry::instance().add(QStringLiteral("MahnstufeErhoehen"), [&](QVariantMap& f) {
        schritte << QStringLiteral("Stufe, Datenquelle %1").arg(QFile::exists(datenquelle()) ? "da" : "fehlt");
        EXPECT_EQ(f.value("Konten").toList().size(), 2);
        return true;
    });
    WindowRegistry::instance().add(QStringLiteral("TMahnGebStatusDlg"), [&](QVariantMap& f) {
        if (f.value("NurDialog").toBool()) {
            schritte << "Gebührendialog";
            f.insert("Keine", false);
            f.insert("Festbetrag", false);
            return true;
        }
        schritte << "Gebühren";
        gebuehrKonten = f.value("Konten").toList();
        return true;
    });
    TTVWasDlg w(*dm);
    w.zeigen = gezeigtUndBestaetigt;
    TAnWenDlg& a = w.empfaengerDialog();
    a.zeigen = [this](QDialog& d) {
        auto& dlg = static_cast<TAnWenDlg&>(d);
        schritte << "Empfänger";
        control<QCheckBox>(dlg, "CheckBoxZahlungsuebersicht")->setChecked(true);
        dlg.OKBtnClick();
        return dlg.result();
    };
    a.uebersichtWaehlen = [this] {
        schritte << "Layout";
        return int(mrYes);
    };
    a.uebersichtDrucken = [this](int onr, int knr, int tage, const QDate& von) {
        schritte << QStringLiteral("Übersicht %1/%2").arg(onr).arg(knr);
        EXPECT_EQ(von, QDate::currentDate().addDays(-tage));
        return true;
    };
    w.StartTextverarbeitung(programm.pfad(), k);
    EXPECT_EQ(programm.argumente(), QStringList{brief});
    EXPECT_EQ(schritte, (QStringList{"Empfänger", "Stufe, Datenquelle da", "Layout", "Gebührendialog", "Gebühren", "Übersicht 1/100100",
                                     "Übersicht 1/100300"}));
    EXPECT_EQ(gebuehrKonten.size(), 2);

    // A cancelled fee dialog: the program is not started.
    schritte.clear();
    Startprogramm zweites;
    WindowRegistry::instance().add(QStringLiteral("TMahnGebStatusDlg"), [&](QVariantMap&) {
        schritte << "Gebührendialog";
        return false;
    });
    w.StartTextverarbeitung(zweites.pfad(), k);
    EXPECT_EQ(schritte, (QStringList{"Empfänger", "Stufe, Datenquelle da", "Layout", "Gebührendialog"}));
    EXPECT_FALSE(zweites.gestartet());
    WindowRegistry::instance().remove(QStringLiteral("TMahnGebStatusDlg"));
    WindowRegistry::instance().remove(QStringLiteral("MahnstufeErhoehen"));
    voreinstellungen().MahnungAlt = false;
}

// The main window's letter routines hand the word processor of the setting the
// letter context; fakes of both windows record what they got.
class Briefbefehle : public ExterneTextverarbeitung {
protected:
    QList<QPair<QString, QVariantMap>> geoeffnet;
    void SetUp() override
    {
        ExterneTextverarbeitung::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* name : {"TtxTvDlg", "TTVWasDlg"})
            WindowRegistry::instance().add(QString::fromLatin1(name), [this, name](QVariantMap& f) {
                geoeffnet.append({QString::fromLatin1(name), f});
                return true;
            });
    }
    void TearDown() override
    {
        WindowRegistry::instance().remove(QStringLiteral("TtxTvDlg"));
        WindowRegistry::instance().remove(QStringLiteral("TTVWasDlg"));
        ini().eraseSection("TEXTV");
        ExterneTextverarbeitung::TearDown();
    }
    void intern(bool ja)
    {
        ini().writeBool("TEXTV", "INTERN", ja);
        ini().writeString("TEXTV", "PFAD", ja ? QString() : programm.pfad());
    }
    QString felder(int i) const
    {
        const QVariantMap& f = geoeffnet.value(i).second;
        return QStringLiteral("%1 ONR %2 ENR %3 BewKNR %4 EigKNR %5 Art %6 Einzel %7")
            .arg(geoeffnet.value(i).first)
            .arg(f.value("ONR").toInt())
            .arg(f.value("ENR").toInt())
            .arg(f.value("BewKNR").toInt())
            .arg(f.value("EigKNR").toInt())
            .arg(f.value("EmpfaengerArt").toInt())
            .arg(f.value("EinzelEmpfaenger").toBool() ? "true" : "false");
    }
};

TEST_F(Briefbefehle, TheCurrentUnitsLetterGoesToOwnersOrTenantsOrToTheAccountChosenElsewhere)
{
    intern(true);
    haus(2, 1);
    einheit(2, 12);
    struct Fall {
        int onr, enr, objektArt;
        bool kontoGewaehlt;
        int gewaehlt;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {2, 12, 1, false, 0, "TtxTvDlg ONR 2 ENR 12 BewKNR 101200 EigKNR 201200 Art 2 Einzel false"},
        {1, 12, 0, false, 0, "TtxTvDlg ONR 1 ENR 12 BewKNR 101200 EigKNR 201200 Art 1 Einzel false"},
        {1, 3, 0, true, 200301, "TtxTvDlg ONR 1 ENR 3 BewKNR 100300 EigKNR 200301 Art 2 Einzel false"},
        {1, 3, 1, true, 100301, "TtxTvDlg ONR 1 ENR 3 BewKNR 100301 EigKNR 200300 Art 1 Einzel false"},
    };
    for (const Fall& f : faelle) {
        geoeffnet.clear();
        Vars->AktONR = f.onr;
        Vars->AktENR = f.enr;
        Vars->GewaehltKNR = f.gewaehlt;
        AktObjektArt = f.objektArt;
        TextverarbeitungAktWohnung(-1, f.kontoGewaehlt);
        ASSERT_EQ(geoeffnet.size(), 1);
        EXPECT_EQ(felder(0), f.erwartet);
        // The library is shown: no template preset.
        EXPECT_EQ(geoeffnet[0].second.value("Vorlage").toInt(), -1);
        // Afterwards the main window's copy of the house's kind is the current house's.
        EXPECT_EQ(AktObjektArt, f.onr == 2 ? 1 : 0);
    }
    Vars->GewaehltKNR = 0;

    // A letter for one recipient is for him alone; the next letter is not.
    geoeffnet.clear();
    TextverarbeitungStarten(1, 2, 100200, 200200, -1, 77, 3);
    TextverarbeitungAktWohnung(-1, false);
    ASSERT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(felder(0), "TtxTvDlg ONR 1 ENR 2 BewKNR 100200 EigKNR 200200 Art 3 Einzel true");
    EXPECT_EQ(geoeffnet[0].second.value("KontaktNr").toInt(), 77);
    EXPECT_FALSE(geoeffnet[1].second.value("EinzelEmpfaenger").toBool());
}

TEST_F(Briefbefehle, ARecentEntryOpensItsTemplateOrHandsTheExternalProgramItsDocument)
{
    Vars->AktONR = 1;
    Vars->AktENR = 1;
    intern(true);
    zuletzt = {{"000042", "Mieterhöhung"}, {"000007", "Einladung"}};
    TextverarbeitungAktWohnung(1, false);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].second.value("Vorlage").toInt(), 7);

    intern(false);
    zuletzt = {{"/briefe/Brief an Müller.doc", "Brief an Müller.doc"}};
    TextverarbeitungAktWohnung(0, false);
    TextverarbeitungAktWohnung(-1, false);
    ASSERT_EQ(geoeffnet.size(), 3);
    EXPECT_EQ(geoeffnet[1].first, "TTVWasDlg");
    EXPECT_EQ(geoeffnet[1].second.value("Dokument").toString(), "/briefe/Brief an Müller.doc");
    EXPECT_EQ(geoeffnet[1].second.value("Programm").toString(), programm.pfad());
    EXPECT_FALSE(geoeffnet[2].second.contains("Dokument"));
}

}
}
