/*
 * Drives the template list and the account picker through their buttons, in choose mode and in
 * management mode. An open dialog blocks its caller in a modal loop, so a test first queues a zero
 * timer and then opens the dialog; the queued code runs inside that loop, clicks and closes the
 * dialog. The outcome is then checked in the recorded messages, the database and the rows of the
 * picker. Commands, window registrations and hooks are shared by the whole process, so they are
 * registered before each test and removed after it.
 */
#include "accounting/KontenListe.h"
#include "accounting/Musterkontenrahmen.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/ui/AccountingRegistration.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "accounting/ui/TMKrListDlg.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/ui/WindowHooks.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace domv;
using test::bild;
using test::control;

namespace {

class MKrListDlgTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        haus(2, QStringLiteral("Gartenhof"), 0);
        Vars->AktONR = 1;
        Vars->AnzHaeuser = 2;
        registerAccounting(nullptr);
        // Matching on the number gives template 1 a known name whether or not it already exists.
        for (int nr : {1, 12})
            db().execute(QStringLiteral("update or insert into MUSTERKR (MKRNR, NAME, LAND) values (:M, :N, 1) matching (MKRNR)"),
                         {{QStringLiteral("M"), nr}, {QStringLiteral("N"), QStringLiteral("Vorlage %1").arg(nr)}});
        // The accounts of a template are kept in STAMMKTO with the template number as ONR. Account
        // 4444 serves as the mark of template 12, as house 1 does not have it.
        db().execute(QStringLiteral("insert into STAMMKTO (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (12, 4444, '4444', 'Vorlagekonto', 1, 0, 0, 0)"));
        // Committed, so that the rollback in a test takes back only what came after the set-up.
        db().commitRetaining();
    }
    // The windows and registrations go before the base class cleans up. Anything left in the
    // shared registries would carry over into the next test.
    void TearDown() override
    {
        delete KtoAuswDlg;
        delete WDatumDlg;
        for (const char* id : {"KontenClick", "AnfangsbestandSaldovortrag1Click", "LetzteBelNr1Click", "Stammkonten1Click",
                               "SpezielleKontenzuordnen1Click"})
            CommandRegistry::instance().remove(QLatin1String(id));
        WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
        WindowHooks::musterkontenrahmenListe() = nullptr;
        AccountingTest::TearDown();
    }
    // The match has to be exact, or a search for Vorlage 1 would also find Vorlage 12. A failed
    // ASSERT leaves only this helper; the calling code goes on.
    static void zeileWaehlen(TMKrListDlg& d, const QString& name)
    {
        auto* g = control<QTableWidget>(d, QStringLiteral("MusterGrid"));
        const auto treffer = g->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << name.toStdString();
        g->selectRow(treffer.front()->row());
        g->setCurrentItem(treffer.front());
    }
    QStringList kontenImPicker()
    {
        QStringList l;
        for (int r = 0; r < KtoAuswDlg->konten().recordCount(); ++r)
            l << KtoAuswDlg->konten().value(r, QStringLiteral("KNR")).toString();
        return l;
    }
};

// Choose mode without a template of the country refuses OK with its text.
TEST_F(MKrListDlgTest, ChooseModeWithoutTemplateRefusesOK)
{
    db().execute(QStringLiteral("delete from MUSTERKR where LAND = 3"));
    db().commitRetaining();
    Land = 3;
    TMKrListDlg d(db(), KtoAuswDlg);
    // The timer has to be queued before Execute, which does not return until the dialog is closed.
    // The refused OK leaves the dialog open, so the code has to reject it itself.
    QTimer::singleShot(0, [&] {
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(messages.texts(), QStringList{Musterkontenrahmen::kMsgKeinMuster});
    EXPECT_EQ(d.GewaehltMKRNR, -1);
}

// Management mode: the shipped template refuses rename and delete with its
// texts; template 12 is renamed and deleted.
TEST_F(MKrListDlgTest, ManagementRenamesAndDeletesOnlyOwnTemplates)
{
    TMKrListDlg d(db(), KtoAuswDlg);
    d.Verwalten = true;
    // A fixed answer replaces the name prompt, which would otherwise wait for input.
    d.nameEingeben = [](const QString&, const QString&, const QString&) { return std::optional<QString>(QStringLiteral("Eigene")); };
    QStringList vorher;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(control<QPushButton>(d, QStringLiteral("UmbenennenBtn"))->isVisible());
        EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("AbbruchBtn"))->isVisible());
        EXPECT_EQ(control<QPushButton>(d, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Zurück"));
        bild(d, QStringLiteral("MKrListDlg"));
        zeileWaehlen(d, QStringLiteral("Vorlage 1"));
        control<QPushButton>(d, QStringLiteral("UmbenennenBtn"))->click();
        control<QPushButton>(d, QStringLiteral("LoeschenBtn"))->click();
        zeileWaehlen(d, QStringLiteral("Vorlage 12"));
        control<QPushButton>(d, QStringLiteral("UmbenennenBtn"))->click();
        zeileWaehlen(d, QStringLiteral("Eigene"));
        // The answer must be in place before the click, because the question is asked while the
        // click is being handled. The row was selected by its new name, as the old one is gone
        // after the rename.
        messages.answers = {mrYes};
        control<QPushButton>(d, QStringLiteral("LoeschenBtn"))->click();
        EXPECT_TRUE(control<QTableWidget>(d, QStringLiteral("MusterGrid"))->findItems(QStringLiteral("Eigene"), Qt::MatchExactly).isEmpty());
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(d.Execute());
    // The list also fixes the order: two refusals for template 1, then the question for the
    // renamed template. The successful rename adds no message.
    EXPECT_EQ(messages.texts(), (QStringList{Musterkontenrahmen::umbenennenVerweigertText(QStringLiteral("Vorlage 1")),
                                             Musterkontenrahmen::loeschenVerweigertText(QStringLiteral("Vorlage 1")),
                                             Musterkontenrahmen::loeschenFrage(QStringLiteral("Eigene"))}));
    // Rolling back first proves that the dialog committed the deletion; otherwise template 12
    // would come back and the count would be 2.
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select count(*) from MUSTERKR where MKRNR in (1, 12)")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from STAMMKTO where ONR=12")).toInt(), 0);
}

// "&Bearbeiten" shows the template's accounts in the shared picker; the next
// caller of the picker sees the accounts of its house again.
TEST_F(MKrListDlgTest, AfterATemplateThePickerShowsTheHouseAgain)
{
    QStringList imMuster, danach;
    QString titel;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TMKrListDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        zeileWaehlen(*d, QStringLiteral("Vorlage 12"));
        // Queued before the click on Bearbeiten, which returns only when the picker is closed. The
        // inner code runs in the picker's loop, reads its rows and closes it; after that the click
        // on OK closes the list.
        QTimer::singleShot(0, [&] {
            titel = KtoAuswDlg->windowTitle();
            imMuster = kontenImPicker();
            control<QPushButton>(*KtoAuswDlg, QStringLiteral("AuswahlBtn"))->click();
        });
        control<QPushButton>(*d, QStringLiteral("BearbeitenBtn"))->click();
        control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("Stammkonten1Click"), QStringLiteral("Musterkonten")));
    EXPECT_EQ(titel, QStringLiteral("Musterkontenrahmen Vorlage 12"));
    EXPECT_TRUE(imMuster.contains(QStringLiteral("4444")));
    QTimer::singleShot(0, [&] {
        danach = kontenImPicker();
        KtoAuswDlg->reject();
    });
    QVariantMap f{{QStringLiteral("AktONR"), 1}};
    WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Konten"));
    // 4444 belongs to the template and 4000 to the house, so the two checks together show that the
    // picker was loaded anew.
    EXPECT_FALSE(danach.contains(QStringLiteral("4444")));
    EXPECT_TRUE(danach.contains(QStringLiteral("4000")));
}

// As a new user would: "Konten", "&Speichern" with a name, then "&Importieren"
// into a second house; the message counts the accounts.
TEST_F(MKrListDlgTest, SaveAChartAndImportItIntoAnotherHouse)
{
    KtoAuswDlg->nameEingeben = [](const QString&, const QString&, const QString&) { return std::optional<QString>(QStringLiteral("Parkhaus")); };
    QTimer::singleShot(0, [&] {
        bild(*KtoAuswDlg, QStringLiteral("MKr_Konten"));
        control<QPushButton>(*KtoAuswDlg, QStringLiteral("MusterSpeichernBtn"))->click();
        control<QPushButton>(*KtoAuswDlg, QStringLiteral("AuswahlBtn"))->click();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("KontenClick"), QStringLiteral("Konten")));
    ASSERT_GE(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().back(), Musterkontenrahmen::gespeichertText(QStringLiteral("Parkhaus"))) << messages.texts().join(u'|').toStdString();

    // Cleared so that the last message checked below cannot be the one from saving.
    messages.messages.clear();
    Vars->AktONR = 2;
    // Accounts that house 2 already has must not count as imported, so the message is compared
    // with the growth of the table.
    const int vorher = value(QStringLiteral("select count(*) from KONTEN where ONR=2")).toInt();
    QStringList nachImport;
    // The outer code runs in the picker, the inner code in the template list that the import
    // button opens on top of it.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* liste = qobject_cast<TMKrListDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(liste);
            zeileWaehlen(*liste, QStringLiteral("Parkhaus"));
            control<QPushButton>(*liste, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(*KtoAuswDlg, QStringLiteral("MusterImportierenBtn"))->click();
        // Read after the click has returned: the import is done by then and the picker is still
        // open.
        nachImport = kontenImPicker();
        control<QPushButton>(*KtoAuswDlg, QStringLiteral("AuswahlBtn"))->click();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("KontenClick"), QStringLiteral("Konten")));
    const int anzahl = value(QStringLiteral("select count(*) from KONTEN where ONR=2")).toInt() - vorher;
    EXPECT_EQ(anzahl, 6); // 2400, 2700, 2750, 4000, 4100, 5000
    EXPECT_EQ(messages.texts().back(), Musterkontenrahmen::importiertText(anzahl));
    EXPECT_TRUE(nachImport.contains(QStringLiteral("4100")));
}

}

namespace {

// The new-house dialog's hook opens the list in choose mode and hands back the
// chosen template; "&Abbruch" gives -1.
TEST_F(MKrListDlgTest, TheNewHouseHookChoosesATemplate)
{
    ASSERT_TRUE(WindowHooks::musterkontenrahmenListe());
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TMKrListDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // The same dialog shows &Zurück on this button in management mode, so the caption and the
        // hidden Bearbeiten button prove that the hook opened it in choose mode.
        EXPECT_FALSE(control<QPushButton>(*d, QStringLiteral("BearbeitenBtn"))->isVisible());
        EXPECT_EQ(control<QPushButton>(*d, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Auswahl"));
        zeileWaehlen(*d, QStringLiteral("Vorlage 12"));
        control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_EQ(WindowHooks::musterkontenrahmenListe()(nullptr), 12);
    // A single-shot timer fires once, so the second opening needs one of its own.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TMKrListDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        control<QPushButton>(*d, QStringLiteral("AbbruchBtn"))->click();
    });
    EXPECT_EQ(WindowHooks::musterkontenrahmenListe()(nullptr), -1);
}

}
