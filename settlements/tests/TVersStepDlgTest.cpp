// The meeting assistant as a new user meets it: a house without meetings, then
// the six steps on a meeting, and the command of the main window.
#include "settlements/Beschluesse.h"
#include "settlements/tests/Versammlungshaus.h"
#include "settlements/ui/SettlementsRegistration.h"
#include "settlements/ui/TVerAuswertungDlg.h"
#include "settlements/ui/TBeschlussListDlg.h"
#include "settlements/ui/TVersStepDlg.h"
#include "settlements/ui/TVersThemenDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"

#include <QDir>
#include <QProcess>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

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
    {
        // the collection lists the carried item
        TBeschlussListDlg sammlung(db(), 1);
        ASSERT_EQ(sammlung.grid()->rowCount(), 1);
        EXPECT_EQ(sammlung.grid()->item(0, 2)->text(), QStringLiteral("Hausgeld 2026"));
        EXPECT_EQ(sammlung.grid()->item(0, 1)->text(), QStringLiteral("05.03.2025"));
    }
    // "Nein" carries nothing over
    db().execute(QStringLiteral("delete from BESCHLUSS"));
    db().commitRetaining();
    meldungen.answers = {mrNo};
    schritt(d, "btnImportBeschluss")->click();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BESCHLUSS")).toInt(), 0);
}

// The evaluation prints every main item and, with "nur Themen drucken über die
// abgestimmt wurde", only the voted sub-items and their descriptions.
TEST_F(TVersStepDlgTest, TheEvaluationPrintsTheCountsAndFiltersSubItemsOnly)
{
    agenda(1, 1, 2, 2);
    db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'J' where ONR = 1 and VERNR = 1 and (UTP = 1 or HTP = 2 and UTP = 0)"));
    db().execute(QStringLiteral("update VERTHEMEN set KURZBEZ = 'Hausordnung', TEXT = 'Nur zur Information' where ONR = 1 and VERNR = 1 "
                                "and HTP = 1 and UTP = 2"));
    db().execute(QStringLiteral("update VERTHEMEN set KURZBEZ = 'Dachsanierung' where ONR = 1 and VERNR = 1 and HTP = 1 and UTP = 1"));
    db().execute(QStringLiteral("update VERTHEMEN set KURZBEZ = 'Wirtschaftsplan' where ONR = 1 and VERNR = 1 and HTP = 2 and UTP = 0"));
    teilnehmen(1, 1, {200100, 200300});
    Versammlungen::stimmzettelAbgleichen(db(), 1, 1);
    // Lenz votes no on the roof
    const int lenz = Versammlungen::teilnehmerListe(db(), 1, 1)[1].nr;
    db().execute(QStringLiteral("update VERERG set SJA = 'N', SNEIN = 'J' where EIGID = :E and THEMAID = :T"),
                 {{QStringLiteral("E"), lenz}, {QStringLiteral("T"), themaId(1, 1)}});
    db().commitRetaining();

    TVersStepDlg d(db(), 1);
    ASSERT_TRUE(schritt(d, "btnAusDruck")->isEnabled());
    QByteArray layout;
    for (const auto& l : report::ReportStore::shippedLayouts())
        if (l.entry.typ == QLatin1String("TErgStimmzettel"))
            layout = l.text;
    ASSERT_FALSE(layout.isEmpty());
    QString gedruckt;
    d.berichtDrucken = [&](const QString& typ, const report::ReportBinder& binder) {
        EXPECT_EQ(typ, QStringLiteral("TErgStimmzettel"));
        const report::ReportDocument doc = report::prepareReport(layout, binder, report::Berichtstexte, {});
        QDir().mkpath(outputDir());
        const QString pdf = outputDir() + QStringLiteral("/TErgStimmzettel.pdf");
        ASSERT_TRUE(doc.writePdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished();
        gedruckt = QString::fromUtf8(p.readAllStandardOutput());
    };
    schritt(d, "btnAusDruck")->click();
    EXPECT_EQ(AktuelleVersammlung::instanz().druckmodus, 4);
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("1. ordentliche, Gasthof Post"))) << gedruckt.toStdString();
    auto zeile = [&gedruckt](const QString& teil) {
        for (const QString& z : gedruckt.split(u'\n'))
            if (z.simplified().contains(teil))
                return z.simplified();
        return QString();
    };
    EXPECT_EQ(zeile(QStringLiteral("Dachsanierung")), QStringLiteral("1.1 Dachsanierung 1 1 0 0 200 abgelehnt"));
    EXPECT_EQ(zeile(QStringLiteral("Wirtschaftsplan")), QStringLiteral("2. Wirtschaftsplan 2 0 0 0 450 angenommen"));
    EXPECT_EQ(zeile(QStringLiteral("1. 1")), QStringLiteral("1. 1")) << "a main item not voted on prints without counts";
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("Hausordnung")));
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("Nur zur Information")));

    control<QCheckBox>(d, QStringLiteral("cbNurAbgestimmt"))->setChecked(true);
    schritt(d, "btnAusDruck")->click();
    EXPECT_FALSE(gedruckt.contains(QStringLiteral("Hausordnung")));
    EXPECT_FALSE(gedruckt.contains(QStringLiteral("Nur zur Information")));
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("Dachsanierung")));
    EXPECT_FALSE(zeile(QStringLiteral("1. 1")).isEmpty()) << "every main item prints";

    // without voted items nothing is printed
    db().execute(QStringLiteral("update VERTHEMEN set ABSTIMMUNG = 'N' where ONR = 1 and VERNR = 1"));
    db().commitRetaining();
    gedruckt.clear();
    meldungen.messages.clear();
    schritt(d, "btnAusDruck")->click();
    EXPECT_TRUE(gedruckt.isEmpty());
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_TRUE(meldungen.messages[0].text.startsWith(QStringLiteral("Es sind keine Themen zur Abstimmung ausgewählt")));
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
