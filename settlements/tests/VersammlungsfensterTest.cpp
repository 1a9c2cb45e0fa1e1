// The owners' meeting windows as a user meets them: the meeting list with its
// copy, the meeting data with the participant step, and the ballot entry.
#include "settlements/tests/Versammlungshaus.h"
#include "settlements/ui/THDGesBetragEdDlg.h"
#include "settlements/ui/TVerAuswertungDlg.h"
#include "settlements/ui/TVerListeDlg.h"
#include "settlements/ui/TVersDatDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/WindowRegistry.h"
#include "masterdata/ui/Datumsfeld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace domv::test {
namespace {

class VersammlungsfensterTest : public VersammlungTest {
protected:
    void SetUp() override
    {
        VersammlungTest::SetUp();
        if (HasFatalFailure())
            return;
        AktuelleVersammlung::instanz() = {};
        // the owner choice answers with the accounts the test names
        WindowRegistry::instance().add(QStringLiteral("TBEListeDlg"), [this](QVariantMap& f) {
            gefragt = f;
            if (auswahl.isEmpty())
                return false;
            f.insert(QStringLiteral("Auswahl"), auswahl);
            return true;
        });
    }
    void TearDown() override
    {
        WindowRegistry::instance().remove(QStringLiteral("TBEListeDlg"));
        VersammlungTest::TearDown();
    }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    QStringList auswahl;
    QVariantMap gefragt;
    MessageRecorder meldungen;
};

const QString kNummerUngueltig =
    QStringLiteral("Die eingegebene Versammlungsnummer ist entweder bereits vergeben oder ungültig. Bitte erneut eingeben.");

// Each answer of the number box is asked until one is accepted or the user gives up.
TEST_F(VersammlungsfensterTest, TheCopyAsksForAFreeNumberUntilTheUserGivesUp)
{
    versammlung(1, 3);
    db().commitRetaining();
    const struct {
        const char* name;
        QList<QVariant> eingaben; // a text, or false for "Abbrechen"
        int fehlermeldungen;
        int kopie; // the number that exists afterwards in the target house, 0 none
    } faelle[] = {
        {"free number", {QStringLiteral("4")}, 0, 4},
        {"a letter, a taken number, then a free one", {QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("5")}, 2, 5},
        {"0 gives up", {QStringLiteral("0")}, 1, 0},
        {"empty gives up", {QString()}, 1, 0},
        {"Abbrechen gives up", {false}, 1, 0},
    };
    int meetings = 3;
    for (const auto& f : faelle) {
        TVerListeDlg d(db());
        ASSERT_EQ(d.hausNr(), 1);
        d.zielHausWaehlen = [](int& onr) {
            onr = 1;
            return true;
        };
        QList<QVariant> rest = f.eingaben;
        d.nummerEingeben = [&rest](QString& e) {
            const QVariant v = rest.isEmpty() ? QVariant(false) : rest.takeFirst();
            if (v.typeId() == QMetaType::Bool)
                return false;
            e = v.toString();
            return true;
        };
        meldungen.messages.clear();
        control<QTableWidget>(d, QStringLiteral("cxGridVerListe"))->setCurrentCell(1, 0);
        ASSERT_EQ(d.markierteNummer(), 3);
        const int vorher = anzahl(QStringLiteral("VERSAMMLUNG"), 1, f.kopie);
        klick(d, "btnCopy");
        EXPECT_TRUE(rest.isEmpty()) << f.name;
        ASSERT_FALSE(meldungen.messages.empty());
        EXPECT_TRUE(meldungen.messages[0].text.startsWith(QStringLiteral("Soll die Versammlung mit der Nummer 3 (einschl.")));
        int fehler = 0;
        for (const Message& m : meldungen.messages)
            fehler += m.text == kNummerUngueltig;
        EXPECT_EQ(fehler, f.fehlermeldungen) << f.name;
        if (f.kopie) {
            EXPECT_EQ(vorher, 0);
            EXPECT_EQ(anzahl(QStringLiteral("VERSAMMLUNG"), 1, f.kopie), 1) << f.name;
            EXPECT_EQ(meldungen.messages.back().text, QStringLiteral("Die Versammlung wurde kopiert. Bearbeiten Sie die kopierte "
                                                                     "Versammlung und weisen dieser die Teilnehmer zu."));
        }
        meetings += f.kopie ? 1 : 0;
        EXPECT_EQ(wert(QStringLiteral("select count(*) from VERSAMMLUNG")).toInt(), meetings) << f.name;
    }
}

TEST_F(VersammlungsfensterTest, CopyingToAnotherHouseLeavesTheListOnTheSourceHouse)
{
    TVerListeDlg d(db());
    d.zielHausWaehlen = [](int& onr) {
        onr = 2;
        return true;
    };
    d.nummerEingeben = [](QString& e) {
        e = QStringLiteral("7");
        return true;
    };
    klick(d, "btnCopy");
    EXPECT_EQ(d.hausNr(), 1);
    EXPECT_EQ(control<QTableWidget>(d, QStringLiteral("cxGridVerListe"))->rowCount(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("VERTHEMEN"), 2, 7), 2);
    // "Nein" to the question copies nothing
    meldungen.answers = {mrNo};
    klick(d, "btnCopy");
    EXPECT_EQ(wert(QStringLiteral("select count(*) from VERSAMMLUNG")).toInt(), 3);
}

TEST_F(VersammlungsfensterTest, DeletingAsksAndAnEmptyListSaysSo)
{
    TVerListeDlg d(db());
    auto* grid = control<QTableWidget>(d, QStringLiteral("cxGridVerListe"));
    EXPECT_EQ(control<QLabel>(d, QStringLiteral("StatusBar"))->text(),
              QStringLiteral(" 1. Eigentümersammlung, Gasthof Post in 80331 München, am 05.03.2025 um 18:30"));
    meldungen.answers = {mrNo};
    klick(d, "btnLoeschen");
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(meldungen.messages.back().text, QStringLiteral("Versammlung 1 mit Tagesordnung, Teilnehmern und Stimmen löschen?"));
    klick(d, "btnLoeschen");
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("VERTHEMEN")), 0);
    EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("btnLoeschen"))->isEnabled());
    EXPECT_TRUE(control<QLabel>(d, QStringLiteral("StatusBar"))->text().isEmpty());
    meldungen.messages.clear();
    klick(d, "OKBtn");
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_EQ(meldungen.messages[0].text, QStringLiteral("Die Liste ist leer."));
    EXPECT_TRUE(d.isVisible() || d.result() != QDialog::Accepted);
    EXPECT_EQ(AktuelleVersammlung::instanz().vernr, 0);
}

// The meeting list and the household-services booking list keep what the user set
// in the grid-setup menu (here: no grid lines) for their next opening, and the
// right mouse button on the list opens that menu for it.
TEST_F(VersammlungsfensterTest, MeetingAndBookingListsKeepTheirGridOptions)
{
    const struct {
        const char* grid;
        std::function<std::unique_ptr<QDialog>()> fenster;
    } faelle[] = {
        {"cxGridVerListe", [this] { return std::unique_ptr<QDialog>(new TVerListeDlg(db())); }},
        {"cxGrid1", [this] { return std::unique_ptr<QDialog>(new THDGesBetragEdDlg(db())); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.grid);
        {
            std::unique_ptr<QDialog> d = f.fenster();
            auto* g = control<QTableWidget>(*d, QLatin1String(f.grid));
            EXPECT_TRUE(g->showGrid());
            EXPECT_EQ(g->contextMenuPolicy(), Qt::CustomContextMenu);
            g->setShowGrid(false);
        }
        std::unique_ptr<QDialog> wieder = f.fenster();
        auto* g = control<QTableWidget>(*wieder, QLatin1String(f.grid));
        EXPECT_FALSE(g->showGrid());
        g->setShowGrid(true); // as the other tests expect it
    }
}

// A new meeting: saving needs the participant step first, the number must be a
// positive whole number; one row per chosen person with the shares of the chosen
// accounts; the two first agenda items come with it.
TEST_F(VersammlungsfensterTest, ANewMeetingNeedsItsParticipantsAndGetsTheFirstItems)
{
    TVersDatDlg d(db(), 1, 0);
    auto* nummer = control<QLineEdit>(d, QStringLiteral("VERNR"));
    EXPECT_TRUE(nummer->isEnabled());
    EXPECT_EQ(control<QComboBox>(d, QStringLiteral("USCHLCBox"))->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>(d, QStringLiteral("USCHLCBox"))->currentText(), QStringLiteral("52 - MEA (Ant.) "));
    nummer->setText(QStringLiteral("2"));
    klick(d, "OKBtn");
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_EQ(meldungen.messages[0].text,
              QStringLiteral("Klicken Sie auf die Schaltfläche \"Teilnehmer\" um Eigentümer in die Teilnehmerliste einzutragen."));
    const struct {
        const char* eingabe;
        const char* meldung;
    } falsch[] = {{"-3", "Bitte geben Sie eine positive Zahl ein, die grösser als 0 ist."},
                  {"0", "Bitte geben Sie eine positive Zahl ein, die grösser als 0 ist."},
                  {"", "Bitte geben Sie eine positive Zahl ein, die grösser als 0 ist."},
                  {"1", "Die Versammlungsnummer \"1\" ist bereits vergeben. Bitte geben Sie eine neue an!"}};
    for (const auto& f : falsch) {
        meldungen.messages.clear();
        nummer->setText(QString::fromUtf8(f.eingabe));
        klick(d, "TeilnehmerBtn");
        ASSERT_EQ(meldungen.messages.size(), 1u) << f.eingabe;
        EXPECT_EQ(meldungen.messages[0].text, QString::fromUtf8(f.meldung));
        EXPECT_FALSE(d.teilnehmerFest());
    }
    EXPECT_TRUE(gefragt.isEmpty()) << "the owner choice waits for a valid number";
    // the owner choice closed without OK
    nummer->setText(QStringLiteral("2"));
    klick(d, "TeilnehmerBtn");
    EXPECT_EQ(gefragt.value(QStringLiteral("Fenstertitel")).toString(), QStringLiteral("Versammlungsteilnehmer"));
    EXPECT_EQ(gefragt.value(QStringLiteral("OKText")).toString(), QStringLiteral("Auswahl"));
    EXPECT_FALSE(d.teilnehmerFest());
    // Berg's units 1 and 2 and Lenz's unit 3; Berg's nothing else
    auswahl = {QStringLiteral("1_200100"), QStringLiteral("1_200200"), QStringLiteral("1_200300")};
    klick(d, "TeilnehmerBtn");
    EXPECT_TRUE(d.teilnehmerFest());
    EXPECT_EQ(anzahl(QStringLiteral("VERSAMMLUNG"), 1, 2), 0) << "nothing is written before saving";
    control<QLineEdit>(d, QStringLiteral("VERART"))->setText(QStringLiteral("ordentliche"));
    control<QLineEdit>(d, QStringLiteral("VERSTR"))->setText(QStringLiteral("Gasthof Post"));
    control<Datumsfeld>(d, QStringLiteral("cxDBDateEdit1"))->setDatum(QDate(2025, 5, 6));
    control<QLineEdit>(d, QStringLiteral("VERZEIT"))->setText(QStringLiteral("19:00"));
    bild(d, QStringLiteral("TVersDatDlg"));
    klick(d, "OKBtn");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(wert(QStringLiteral("select list(EIGNR || ':' || cast(EIGANTEIL as integer), ' ') from (select EIGNR, EIGANTEIL "
                                  "from VEREIG where ONR = 1 and VERNR = 2 order by EIGNR)"))
                  .toString(),
              QStringLiteral("1:500 2:250"));
    EXPECT_EQ(gliederung(1, 2), (QStringList{QStringLiteral("1. Tagesordnungspunkt 1"), QStringLiteral("1.1 Tagesordnungsunterpunkt 1")}));
    EXPECT_EQ(wert(QStringLiteral("select USCHL || ' ' || OBEZ || ' ' || VERZEIT from VERSAMMLUNG where ONR = 1 and VERNR = 2")).toString(),
              QStringLiteral("52 Lindenhof 19:00:00.0000"));
    const AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    EXPECT_EQ(a.onr, 1);
    EXPECT_EQ(a.vernr, 2);
    EXPECT_EQ(a.titelzeile, QStringLiteral("2. ordentliche, Gasthof Post, am 06.05.2025 um 19:00"));
    EXPECT_EQ(a.anteilsspalte, QStringLiteral("s52"));
}

TEST_F(VersammlungsfensterTest, CancellingANewMeetingWritesNothing)
{
    TVersDatDlg d(db(), 1, 0);
    control<QLineEdit>(d, QStringLiteral("VERNR"))->setText(QStringLiteral("2"));
    auswahl = {QStringLiteral("1_200100")};
    klick(d, "TeilnehmerBtn");
    klick(d, "CancelBtn");
    EXPECT_EQ(anzahl(QStringLiteral("VERSAMMLUNG"), 1, 2), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from VEREIG")).toInt(), 0);
}

// An existing meeting: "Nein" to the rebuild keeps participants and ballots, a
// meeting without key opens with 52 and stores it.
TEST_F(VersammlungsfensterTest, AnExistingMeetingKeepsItsParticipantsUnlessRebuilt)
{
    db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'J' where ONR = 1 and VERNR = 1"));
    db().execute(QStringLiteral("update VERSAMMLUNG set USCHL = null where ONR = 1 and VERNR = 1"));
    teilnehmen(1, 1, {200100, 200300});
    Versammlungen::stimmzettelAbgleichen(db(), 1, 1);
    {
        TVersDatDlg d(db(), 1, 1);
        EXPECT_FALSE(control<QLineEdit>(d, QStringLiteral("VERNR"))->isEnabled());
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("USCHLCBox"))->currentIndex(), 2);
        meldungen.answers = {mrNo};
        klick(d, "TeilnehmerBtn");
        EXPECT_TRUE(gefragt.isEmpty());
        EXPECT_TRUE(d.teilnehmerFest());
        klick(d, "OKBtn");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(anzahl(QStringLiteral("VEREIG")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("VERERG")), 4);
    EXPECT_EQ(wert(QStringLiteral("select USCHL from VERSAMMLUNG where ONR = 1 and VERNR = 1")).toInt(), 52);
    EXPECT_EQ(gliederung().size(), 2) << "an existing meeting gets no second set of first items";
    {
        // "Ja" rebuilds the list from the new choice under key 53; the old ballots go
        TVersDatDlg d(db(), 1, 1);
        control<QComboBox>(d, QStringLiteral("USCHLCBox"))->setCurrentIndex(3);
        auswahl = {QStringLiteral("1_200400")};
        klick(d, "TeilnehmerBtn");
        EXPECT_EQ(AktuelleVersammlung::instanz().anteilsspalte, QStringLiteral("s53"));
        klick(d, "OKBtn");
    }
    EXPECT_EQ(wert(QStringLiteral("select list(EIGNR || ':' || cast(EIGANTEIL as integer)) from VEREIG where ONR = 1 and VERNR = 1")).toString(),
              QStringLiteral("3:40"));
    EXPECT_EQ(anzahl(QStringLiteral("VERERG")), 0);
    EXPECT_EQ(wert(QStringLiteral("select USCHL from VERSAMMLUNG where ONR = 1 and VERNR = 1")).toInt(), 53);
}

class StimmzettelTest : public VersammlungsfensterTest {
protected:
    void SetUp() override
    {
        VersammlungsfensterTest::SetUp();
        if (HasFatalFailure())
            return;
        agenda(1, 1, 2, 1);
        db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'J' where ONR = 1 and VERNR = 1 and UTP = 1"));
        teilnehmen(1, 1, {200100, 200300});
        AktuelleVersammlung& a = AktuelleVersammlung::instanz();
        a.onr = 1;
        a.vernr = 1;
        a.titelzeile = Versammlungen::titelzeile(Versammlungen::lesen(db(), 1, 1));
    }
    QString stand(int eigid)
    {
        QStringList l;
        for (const Versammlungen::Antwort& a : Versammlungen::antworten(db(), 1, 1, eigid))
            l << QStringLiteral("%1%2%3%4").arg(int(a.ja)).arg(int(a.nein)).arg(int(a.enthaltung)).arg(int(a.nichtAnwesend));
        return l.join(u' ');
    }
    static QString boxen(TVerAuswertungDlg& d, int panel)
    {
        QString s;
        for (int i = 0; i < 4; ++i)
            s += d.feld(panel, i)->isChecked() ? u'1' : u'0';
        return s;
    }
};

TEST_F(StimmzettelTest, AnswersAreOneOfFourAndStoredTogether)
{
    const QList<Versammlungen::TeilnehmerEintrag> t = Versammlungen::teilnehmerListe(db(), 1, 1);
    {
        TVerAuswertungDlg d(db());
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("KopfLabel"))->text(), AktuelleVersammlung::instanz().titelzeile);
        ASSERT_EQ(d.teilnehmer()->count(), 2);
        EXPECT_EQ(d.teilnehmer()->item(0)->text(), QStringLiteral("Berg, Eva"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("EntscheidungLabel"))->text(), QStringLiteral("Berg, Eva"));
        ASSERT_EQ(d.panelAnzahl(), 2);
        EXPECT_EQ(boxen(d, 0), QStringLiteral("1000"));
        d.feld(0, 1)->click();
        EXPECT_EQ(boxen(d, 0), QStringLiteral("0100"));
        d.feld(0, 1)->click();
        EXPECT_EQ(boxen(d, 0), QStringLiteral("0100")) << "the ticked box stays ticked";
        d.feld(1, 3)->click();
        d.teilnehmer()->setCurrentRow(1);
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("EntscheidungLabel"))->text(), QStringLiteral("Lenz, Eva"));
        d.feld(1, 2)->click();
        d.teilnehmer()->setCurrentRow(0);
        EXPECT_EQ(boxen(d, 0), QStringLiteral("0100")) << "the answers of a participant stay while the window is open";
        bild(d, QStringLiteral("TVerAuswertungDlg"));
        klick(d, "CancelBtn");
    }
    EXPECT_EQ(stand(t[0].nr), QStringLiteral("1000 1000"));
    EXPECT_EQ(stand(t[1].nr), QStringLiteral("1000 1000"));
    {
        TVerAuswertungDlg d(db());
        d.feld(0, 1)->click();
        d.feld(1, 3)->click();
        d.teilnehmer()->setCurrentRow(1);
        d.feld(1, 2)->click();
        klick(d, "BitBtn1");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    db().rollbackRetaining();
    EXPECT_EQ(stand(t[0].nr), QStringLiteral("0100 0001"));
    EXPECT_EQ(stand(t[1].nr), QStringLiteral("1000 0010"));
}

TEST_F(StimmzettelTest, AMeetingWithoutParticipantsShowsNoPanels)
{
    db().execute(QStringLiteral("delete from VEREIG"));
    db().commitRetaining();
    TVerAuswertungDlg d(db());
    EXPECT_EQ(d.teilnehmer()->count(), 0);
    EXPECT_EQ(d.panelAnzahl(), 0);
}

}
}
