// The meeting assistant as a new user meets it: a house without meetings, then
// the six steps on a meeting, and the command of the main window.
#include "settlements/Beschluesse.h"
#include "settlements/tests/Versammlungshaus.h"
#include "settlements/ui/SettlementsRegistration.h"
#include "settlements/ui/TVerAuswertungDlg.h"
#include "settlements/ui/TVersStepDlg.h"
#include "settlements/ui/TVersThemenDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace domv::test {
namespace {

class TVersStepDlgTest : public VersammlungTest {
protected:
    static QPushButton* schritt(QWidget& d, const char* name) { return control<QPushButton>(d, QString::fromLatin1(name)); }
    static QString text(QWidget& d, const char* name) { return control<QLabel>(d, QString::fromLatin1(name))->text(); }
    MessageRecorder meldungen;
};

TEST_F(TVersStepDlgTest, AHouseWithoutMeetingsOffersOnlyTheFirstAndLastStep)
{
    db().execute(QStringLiteral("delete from VERSAMMLUNG where ONR = 1"));
    db().commitRetaining();
    TVersStepDlg d(db(), 1);
    EXPECT_EQ(text(d, "HausLabel"), QStringLiteral("Es wurde für dieses Objekt noch keine Versammlung eingetragen."));
    EXPECT_TRUE(text(d, "KopfLabel").isEmpty());
    EXPECT_TRUE(schritt(d, "btnNeu")->isEnabled());
    for (const char* s : {"btnThemen", "btnAusdrucke", "btnAuswertung", "btnAusDruck"})
        EXPECT_FALSE(schritt(d, s)->isEnabled()) << s;
    EXPECT_FALSE(control<QCheckBox>(d, QStringLiteral("cbNurAbgestimmt"))->isEnabled());
    EXPECT_TRUE(schritt(d, "btnImportBeschluss")->isEnabled());
    // the transfer without a meeting asks and does nothing
    schritt(d, "btnImportBeschluss")->click();
    EXPECT_EQ(meldungen.messages.size(), 1u);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BESCHLUSS")).toInt(), 0);
}

// Steps 2, 4 and 6 on the house's highest meeting: the item typed and voted,
// the ballots entered, the evaluation step freed, the marked item carried over.
TEST_F(TVersStepDlgTest, TheStepsLeadFromAgendaToTheResolutionsCollection)
{
    versammlung(1, 2, QStringLiteral("außerordentliche"));
    db().execute(QStringLiteral("update VERSAMMLUNG set VERBEZ = 'Gasthof', VERSTR = 'Marktplatz 3', OSTR = 'Lindenstraße 1', OPLZORT = '80331 München' where ONR = 1 and VERNR = 2"));
    teilnehmen(1, 2, {200100, 200300});
    TVersStepDlg d(db(), 1);
    EXPECT_EQ(text(d, "KopfLabel"), QStringLiteral("2. außerordentliche Eigentümerversammlung der WEG"));
    EXPECT_EQ(text(d, "HausLabel"), QStringLiteral("Lindenstraße 1 in 80331 München"));
    EXPECT_EQ(text(d, "OrtLabel"), QStringLiteral("Gasthof, Marktplatz 3 am 05.03.2025 um 18:30 Uhr"));
    EXPECT_EQ(AktuelleVersammlung::instanz().vernr, 2);
    EXPECT_FALSE(schritt(d, "btnAusDruck")->isEnabled()) << "no ballots yet";

    // step 4 before any item is voted on
    schritt(d, "btnAuswertung")->click();
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_TRUE(meldungen.messages[0].text.startsWith(QStringLiteral("Es sind keine Themen zur Abstimmung ausgewählt")));

    d.themen = [this] {
        TVersThemenDlg t(db());
        t.markieren(themaId(1, 1, 1, 2));
        control<QLineEdit>(t, QStringLiteral("DBEdit1"))->setText(QStringLiteral("Hausgeld 2026"));
        control<QCheckBox>(t, QStringLiteral("DBCheckBox1"))->click();
        control<QCheckBox>(t, QStringLiteral("DBCheckBox2"))->click();
        control<QPushButton>(t, QStringLiteral("OKBtn"))->click();
        return true;
    };
    schritt(d, "btnThemen")->click();
    d.stimmzettel = [this] {
        TVerAuswertungDlg s(db());
        s.feld(0, 1)->click();
        control<QPushButton>(s, QStringLiteral("BitBtn1"))->click();
        return s.result() == QDialog::Accepted;
    };
    schritt(d, "btnAuswertung")->click();
    EXPECT_TRUE(schritt(d, "btnAusDruck")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(d, QStringLiteral("cbNurAbgestimmt"))->isEnabled());
    bild(d, QStringLiteral("TVersStepDlg"));

    meldungen.messages.clear();
    schritt(d, "btnImportBeschluss")->click();
    ASSERT_EQ(meldungen.messages.size(), 2u);
    EXPECT_TRUE(meldungen.messages[0].text.startsWith(QStringLiteral("Sollen die Themen der Versammlung, die mit der Option \"Thema in die "
                                                                     "Beschlusssammlung übernehmen\" gespeichert wurden")));
    EXPECT_EQ(meldungen.messages[1].text, QStringLiteral("Die ausgewählten Tagesordnungspunkte wurden in die Beschlusssammlung übernommen."));
    EXPECT_EQ(wert(QStringLiteral("select LFDNR || ' ' || THEMA from BESCHLUSS where ONR = 1")).toString(), QStringLiteral("1 Hausgeld 2026"));
    // "Nein" carries nothing over
    db().execute(QStringLiteral("delete from BESCHLUSS"));
    db().commitRetaining();
    meldungen.answers = {mrNo};
    schritt(d, "btnImportBeschluss")->click();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BESCHLUSS")).toInt(), 0);
}

// A meeting deleted in the list leaves the assistant without a meeting.
TEST_F(TVersStepDlgTest, AMeetingDeletedInTheListIsNoLongerShown)
{
    TVersStepDlg d(db(), 1);
    d.versammlungsliste = [this] {
        Versammlungen::loeschen(db(), 1, 1);
        return false;
    };
    schritt(d, "btnNeu")->click();
    EXPECT_EQ(text(d, "HausLabel"), QStringLiteral("Es wurde für dieses Objekt noch keine Versammlung eingetragen."));
    EXPECT_FALSE(schritt(d, "btnThemen")->isEnabled());
    EXPECT_EQ(AktuelleVersammlung::instanz().vernr, 0);
}

}
}
