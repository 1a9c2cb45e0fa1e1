// The statements dialog "Aufwendungen lt. §35 a EStG" on a small house written by hand.
#include "settlements/tests/Berichtsdatenbank.h"
#include "settlements/tests/SettlementsFixture.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"
#include "settlements/ui/THDGesBetragDlg.h"
#include "settlements/ui/THDGesBetragEdDlg.h"
#include "settlements/ui/TJournalHDDlg.h"
#include "core/CommandRegistry.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QProcess>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace domv::test {
namespace {

// Works the booking list of a line once it opens; any other modal window is closed.
template <class Bedienung>
void imEditor(Bedienung bedienen)
{
    QTimer::singleShot(0, [bedienen] {
        auto* ed = qobject_cast<THDGesBetragEdDlg*>(QApplication::activeModalWidget());
        if (!ed) {
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        bedienen(*ed);
    });
}

class THDGesBetragDlgTest : public SettlementsTest {
protected:
    Anteile::Schluesseltabelle t{};
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        t[1].Nr = 1;
        t[1].Art = 1;
        t[1].Gesamt = 600;
    }
    struct Schliessen {
        Database& db;
        ~Schliessen() { db.close(); }
    };
    // The shipped layouts in a report database of their own, closed when the test ends.
    [[nodiscard]] Schliessen berichteOeffnen(const QString& ordner)
    {
        berichtsdatenbankOeffnen(dm->reportDatabase, ordner);
        return {dm->reportDatabase};
    }
    void hausMitBuchung(int onr, int bsonst, bool buchen = true)
    {
        haus(onr, bsonst);
        aktuellesHaus(onr);
        db().execute(QStringLiteral("update BUSCHLU set BEZ='Wohnfläche' where ONR=:O and NR=1"), {{QStringLiteral("O"), onr}});
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, KNRSTR, NAME, IHRABRTAGE, ABRTAGE) values (:O, 100100, 'B.001.00', 'Acker', 365, 365)"),
                     {{QStringLiteral("O"), onr}});
        db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, ENR, S1) values (1, :O, 100100, 1, 60)"), {{QStringLiteral("O"), onr}});
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KVERTEILUNG, "
                                    "KBRUTTOWJ, OPBETRAG, RFREI1) values (:O, 4000, '4000', 'Garten', 'J', 1, 1, 1, 10000, 'J', 0, 0, 0)"),
                     {{QStringLiteral("O"), onr}});
        if (!buchen)
            return;
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT) "
                                    "values (900 + :O, :O, 4000, :O, 1800, '2013-05-01', '2013-05-01', 1200, 0, 'Rechnung')"),
                     {{QStringLiteral("O"), onr}});
        db().execute(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL) "
                                    "values (900 + :O, 900 + :O, 1000, 'Gartenpflege', 3, 1200, 0)"),
                     {{QStringLiteral("O"), onr}});
    }
    HDBerechnung::Parameter param(int onr, int basisArt)
    {
        HDBerechnung::Parameter p;
        p.onr = onr;
        p.abrVon = QDate(2013, 1, 1);
        p.abrBis = QDate(2013, 12, 31);
        p.basisArt = basisArt;
        return p;
    }
};

TEST_F(THDGesBetragDlgTest, PagesByBaseKindAndHouseKind)
{
    struct Fall {
        int bsonst, basisArt;
        bool bew, eig;
    };
    int onr = 10;
    for (const Fall& f : {Fall{0, 1, true, false}, Fall{1, 3, false, true}, Fall{2, 3, true, true}, Fall{2, 1, true, false}}) {
        hausMitBuchung(onr, f.bsonst, false);
        THDGesBetragDlg dlg(db(), t);
        dlg.parameter = param(onr, f.basisArt);
        dlg.vorbereiten();
        auto* tabs = control<QTabWidget>(dlg, QStringLiteral("cxPageControl1"));
        EXPECT_EQ(tabs->isTabVisible(0), f.bew) << f.bsonst << "/" << f.basisArt;
        EXPECT_EQ(tabs->isTabVisible(1), f.eig) << f.bsonst << "/" << f.basisArt;
        ++onr;
    }
}

TEST_F(THDGesBetragDlgTest, ANewUserComputesTheCertificatesAmounts)
{
    hausMitBuchung(20, 0);
    THDGesBetragDlg dlg(db(), t);
    dlg.parameter = param(20, 1);
    dlg.show();
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("LabelDatum"))->text(), QStringLiteral("Abrechnung 01.01.2013 bis 31.12.2013"));
    auto* grid = control<QTableWidget>(dlg, QStringLiteral("cxGridBew"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("HD"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Gartenpflege"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Wohnfläche"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("1.000,00"));
    bild(dlg, QStringLiteral("THDGesBetragDlg"));

    // The overview prints with its shipped layout.
    QString typ;
    report::ReportBinder binder;
    dlg.berichtDrucken = [&](const QString& ty, const report::ReportBinder& b) {
        typ = ty;
        binder = b;
    };
    control<QPushButton>(dlg, QStringLiteral("btnDrucken"))->click();
    EXPECT_EQ(typ, QStringLiteral("THDGesBetragDlgBew"));
    QByteArray layout;
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            layout = s.text;
    ASSERT_FALSE(layout.isEmpty());
    const report::ReportDocument doc = report::prepareReport(layout, binder, {}, {});
    QStringList texte;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            texte << item.text;
    EXPECT_TRUE(texte.contains(QStringLiteral("Gartenpflege")));

    // Edited texts are kept; "&Weiter" computes and closes.
    control<QPlainTextEdit>(dlg, QStringLiteral("MemoEinl"))->setPlainText(QStringLiteral("Sehr geehrte Damen und Herren,"));
    control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_NEAR(wert(QStringLiteral("select BETRAG from HDDETAIL where ONR=20 and KNR=100100")).toDouble(), 100.00, 0.005);
    EXPECT_EQ(wert(QStringLiteral("select first 1 HD_EINLTEXT from STATUS")).toString(), QStringLiteral("Sehr geehrte Damen und Herren,"));
}

TEST_F(THDGesBetragDlgTest, NothingBookedStaysOpenAndTextsAreKeptOnCancel)
{
    hausMitBuchung(30, 0, false);
    db().execute(QStringLiteral("insert into HDDETAIL (NR, ONR, KNR, BETRAG, BETRAG_GES, BETRAG_MATERIAL, BETRAGHD_GES) values (99, 30, 100100, 1, 1, 0, 1)"));
    THDGesBetragDlg dlg(db(), t);
    dlg.parameter = param(30, 1);
    dlg.show();
    MessageRecorder meldungen;
    control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(meldungen.contains(HDBerechnung::kMsgKeineAufwendungen));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(wert(QStringLiteral("select count(*) from HDDETAIL where ONR=30")).toInt(), 1) << "nothing deleted";

    control<QPlainTextEdit>(dlg, QStringLiteral("MemoAbschl"))->setPlainText(QStringLiteral("Mit freundlichen Grüßen"));
    control<QPushButton>(dlg, QStringLiteral("CancelBtn"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    db().rollbackRetaining();
    EXPECT_EQ(wert(QStringLiteral("select first 1 HD_ABSCHLTEXT from STATUS")).toString(), QStringLiteral("Mit freundlichen Grüßen"));
}

// The settlements page's certificate run: the period of the last settlement,
// the second keys marked, the statements dialog, the amounts stored, the kind restored.
TEST_F(THDGesBetragDlgTest, TheCertificateRunComputesFromTheLastSettlement)
{
    hausMitBuchung(40, 0);
    db().execute(QStringLiteral("update NKMASTER set ABRVON='2013-01-01', ABRBIS='2013-12-31' where ONR=40"));
    db().execute(QStringLiteral("update KONTEN set KUSCHLNR2=null where ONR=40 and KNR=4000"));
    // The house's share total of the area key, as the run sums it.
    db().execute(QStringLiteral("update BUSCHLU set ART=1 where ONR=40 and NR=1"));
    db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1) values (40, 100100, 600) matching (ONR, KNR)"));
    db().commitRetaining();
    QTemporaryDir dir;
    const auto schliessen = berichteOeffnen(dir.path());
    Vars->AbrAuswArt = 60;
    TAbrAuswDlg lauf(db());
    lauf.HDBasisArt = 1;
    int artWaehrend = 0;
    QString titel;
    MessageRecorder meldungen;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<THDGesBetragDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        artWaehrend = Vars->AbrAuswArt;
        titel = d->windowTitle();
        control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    });
    QStringList gesendet;
    int zeilen = 0;
    lauf.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& d) {
        gesendet << d.Berichtstyp;
        zeilen = d.AnzDrucken + d.AnzEMail + d.AnzFax;
        return 0;
    };
    EXPECT_FALSE(lauf.RunSettlement());
    EXPECT_EQ(artWaehrend, 200);
    EXPECT_EQ(gesendet, QStringList{QStringLiteral("HDBescheinigung")}) << meldungen.texts().join(u'|').toStdString();
    EXPECT_EQ(zeilen, 1) << "the tenant of the last settlement";
    EXPECT_TRUE(titel.startsWith(QStringLiteral("Bescheinigungen haushaltsnahe Dienstleistungen lt. §35a - Objekt ")));
    EXPECT_EQ(Vars->AbrAuswArt, 1);
    EXPECT_EQ(lauf.AbrVon, QDate(2013, 1, 1));
    EXPECT_EQ(wert(QStringLiteral("select KUSCHLNR2 from KONTEN where ONR=40 and KNR=4000")).toInt(), -1);
    EXPECT_NEAR(wert(QStringLiteral("select BETRAG from HDDETAIL where ONR=40 and KNR=100100")).toDouble(), 100.00, 0.005) << "1000 x 60/600";

    // Without an owners' settlement the owners' certificate is refused.
    Vars->AbrAuswArt = 60;
    TAbrAuswDlg eig(db());
    eig.HDBasisArt = 3;
    EXPECT_FALSE(eig.RunSettlement());
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Bitte zuerst \"1. WEG-Abrechnung\" durchführen. Bescheinigung kann nicht erstellt werden.")));
}

// An owners' association alone: the owners' certificates, the question, and on
// "Ja" the tenants' certificates made out from the owners who let their unit.
TEST_F(THDGesBetragDlgTest, TheOwnersCertificatesThenTheTenantsOfTheLettingOwners)
{
    haus(41, 1);
    aktuellesHaus(41);
    db().execute(QStringLiteral("update EUSCHLU set BEZ='Miteigentum', ART=1 where ONR=41 and NR=50"));
    for (const auto& [knr, name, selbst] : {std::tuple{200100, "Vermieter", "N"}, std::tuple{200200, "Selbstnutzer", "J"}}) {
        const QVariant k = knr, e = knr / 100 - 2000;
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, KNRSTR, NAME, IHRABRTAGE, ABRTAGE, ABRVON, ABRBIS) "
                                    "values (41, :K, :KS, :N, 365, 365, '2013-01-01', '2013-12-31')"),
                     {{QStringLiteral("K"), k}, {QStringLiteral("KS"), TVars::KNRToStr(knr)}, {QStringLiteral("N"), QString::fromUtf8(name)}});
        db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, ENR, S50) values (:K, 41, :K, :E, 300)"),
                     {{QStringLiteral("K"), k}, {QStringLiteral("E"), e}});
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S50) values (41, :K, 300) matching (ONR, KNR)"), {{QStringLiteral("K"), k}});
        db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EZBEGINN, EIGENNUTZER) values (41, :K, :E, :K, :E, '2000-01-01', :S)"),
                     {{QStringLiteral("K"), k}, {QStringLiteral("E"), e}, {QStringLiteral("S"), QString::fromLatin1(selbst)}});
    }
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KVERTEILUNG, "
                                "KBRUTTOWJ, OPBETRAG, RFREI1) values (41, 4000, '4000', 'Garten', 'N', 1, 1, 50, 10000, 'J', 0, 0, 0)"));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT) "
                                "values (941, 41, 4000, 41, 1800, '2013-05-01', '2013-05-01', 1200, 0, 'Rechnung')"));
    db().execute(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL) values (941, 941, 1000, 'Gartenpflege', 3, 1200, 0)"));
    db().commitRetaining();
    QTemporaryDir dir;
    const auto schliessen = berichteOeffnen(dir.path());

    for (const int antwort : {mrYes, mrNo}) {
        SCOPED_TRACE(antwort == mrYes ? "Ja" : "Nein");
        Vars->AbrAuswArt = 60;
        TAbrAuswDlg lauf(db());
        lauf.HDBasisArt = 3;
        MessageRecorder meldungen;
        meldungen.answers = {antwort};
        QString offen;
        QTimer::singleShot(0, [&] {
            // Whatever is open is closed, so a wrong window fails the test instead of blocking it.
            QWidget* w = QApplication::activeModalWidget();
            offen = w ? w->metaObject()->className() : QString();
            if (auto* d = qobject_cast<THDGesBetragDlg*>(w))
                control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
            else if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        });
        QStringList gesendet;
        QList<int> zeilen;
        lauf.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& d) {
            gesendet << d.Berichtstyp;
            zeilen << d.AnzDrucken + d.AnzEMail + d.AnzFax;
            return 0;
        };
        EXPECT_FALSE(lauf.RunSettlement());
        EXPECT_EQ(offen, QStringLiteral("domv::THDGesBetragDlg"));
        EXPECT_EQ(Vars->AbrAuswArt, 3);
        EXPECT_TRUE(meldungen.contains(QStringLiteral("Wollen Sie jetzt die Bescheinigung für die Bewohner erstellen?")))
            << meldungen.texts().join(u'|').toStdString();
        if (antwort == mrYes) {
            EXPECT_EQ(gesendet, (QStringList{QStringLiteral("HDBescheinigungEig"), QStringLiteral("HDBescheinigungBew")}));
            EXPECT_EQ(zeilen, (QList<int>{2, 1})) << "both owners, then the letting owner alone";
        } else {
            EXPECT_EQ(gesendet, QStringList{QStringLiteral("HDBescheinigungEig")});
        }
        EXPECT_NEAR(wert(QStringLiteral("select sum(BETRAG) from HDDETAIL where ONR=41 and KNR=200100")).toDouble(), 500.00, 0.005) << "1000 x 300/600";
    }
}

// "&Position bearbeiten": the postings of the current line; a posting changed in
// the booking dialog reloads the list and the overview, a refused change does not.
TEST_F(THDGesBetragDlgTest, TheBookingListOfALineEditsItsPostings)
{
    hausMitBuchung(42, 0);
    db().commitRetaining();
    THDGesBetragDlg dlg(db(), t);
    dlg.parameter = param(42, 1);
    dlg.vorbereiten();
    auto* bearbeiten = control<QPushButton>(dlg, QStringLiteral("BtnBuchEdit"));
    auto* grid = control<QTableWidget>(dlg, QStringLiteral("cxGridBew"));
    ASSERT_EQ(grid->rowCount(), 1);

    int geaendert = 0;
    bool verweigern = false;
    CommandRegistry::instance().add(QStringLiteral("BuchAnsichtBuchAndernClick"), [&](CommandCall& call) {
        geaendert = call.buchungNr;
        if (verweigern)
            return;
        db().execute(QStringLiteral("update HDBUCH set BETRAG=800 where BNR=:B"), {{QStringLiteral("B"), call.buchungNr}});
        call.geaendert = true;
    });
    struct Abmelden {
        ~Abmelden() { CommandRegistry::instance().remove(QStringLiteral("BuchAnsichtBuchAndernClick")); }
    } abmelden;
    MessageRecorder meldungen;
    for (const bool nein : {true, false}) {
        SCOPED_TRACE(nein ? "refused" : "changed");
        verweigern = nein;
        QStringList kopf, zeile;
        QString titel;
        imEditor([&](THDGesBetragEdDlg& ed) {
            titel = ed.windowTitle();
            for (const char* n : {"LabelArt", "LabelText", "LabelBetrag", "LabelVerteilung"})
                kopf << control<QLabel>(ed, QLatin1String(n))->text();
            auto* g = control<QTableWidget>(ed, QStringLiteral("cxGrid1"));
            for (int c = 0; c < g->columnCount() && g->rowCount() == 1; ++c)
                zeile << g->item(0, c)->text();
            if (!nein)
                bild(ed, QStringLiteral("THDGesBetragEdDlg"));
            control<QPushButton>(ed, QStringLiteral("BtnBuchEd"))->click();
            control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
        });
        bearbeiten->click();
        EXPECT_TRUE(titel.startsWith(QStringLiteral("Bescheinigungen lt. §35a bearbeiten - Objekt ")));
        EXPECT_EQ(geaendert, 942);
        EXPECT_EQ(kopf, (QStringList{QStringLiteral("HD"), QStringLiteral("Gartenpflege"), QStringLiteral("1.000,00"),
                                     QStringLiteral("Wohnfläche")}));
        ASSERT_EQ(zeile.size(), 8);
        EXPECT_EQ(zeile[0], QStringLiteral("01.05.13"));
        EXPECT_EQ(zeile[4], QStringLiteral("Rechnung"));
        EXPECT_TRUE(zeile[5].startsWith(QStringLiteral("1.200,00 ")));
        EXPECT_EQ(grid->item(0, 3)->text(), nein ? QStringLiteral("1.000,00") : QStringLiteral("800,00")) << "the overview reloads after a change only";
        EXPECT_EQ(grid->currentRow(), 0);
    }

    // An empty overview: nothing to edit.
    db().execute(QStringLiteral("delete from HDBUCH where BNR=942"));
    dlg.LoadGrids();
    geaendert = 0;
    bearbeiten->click();
    EXPECT_EQ(geaendert, 0);
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")));
}

// The booking list of an owner-side line: an owners-only house lists the accounts
// passed on or not as the line says, an owners' settlement of a house with both
// kinds lists tenants' and owners' accounts, any other the owners' accounts.
// Postings of another key or outside the period never show.
TEST_F(THDGesBetragDlgTest, TheOwnerSidesBookingListFollowsTheHouseAndKind)
{
    struct Fall {
        int bsonst, basisArt;
        QString verteilung; // the line's KVERTEILUNG
        QStringList belege; // the listed postings' document numbers
    };
    const QList<Fall> faelle = {
        {1, 3, QStringLiteral("J"), {QStringLiteral("1")}},
        {1, 3, QStringLiteral("N"), {QStringLiteral("2")}},
        {2, 3, QStringLiteral("J"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {2, 2, QStringLiteral("N"), {QStringLiteral("1"), QStringLiteral("2")}},
    };
    int onr = 60;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("BSONST %1, kind %2, line %3").arg(f.bsonst).arg(f.basisArt).arg(f.verteilung).toStdString());
        haus(onr, f.bsonst);
        aktuellesHaus(onr);
        // document 1: owners' account passed on; 2: owners' account not passed on;
        // 3: tenants' account; 4: another key; 5: the year before
        struct Konto {
            int knr;
            const char* kbew;
            const char* verteilt;
            int key;
            int beleg;
            const char* datum;
        };
        for (const Konto& k : {Konto{5000, "N", "J", 1, 1, "2013-03-01"}, Konto{5010, "N", "N", 1, 2, "2013-04-01"},
                               Konto{5020, "J", "J", 1, 3, "2013-05-01"}, Konto{5030, "N", "J", 2, 4, "2013-06-01"},
                               Konto{5000, "N", "J", 1, 5, "2012-06-01"}}) {
            db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, "
                                        "KVERTEILUNG, KBRUTTOWJ, OPBETRAG, RFREI1) values (:O, :K, :K, 'Treppenhaus', :B, 1, 1, :S, 10000, :V, 0, 0, 0) "
                                        "matching (ONR, KNR)"),
                         {{QStringLiteral("O"), onr}, {QStringLiteral("K"), k.knr}, {QStringLiteral("B"), QLatin1String(k.kbew)},
                          {QStringLiteral("S"), k.key}, {QStringLiteral("V"), QLatin1String(k.verteilt)}});
            const int bnr = onr * 100 + k.beleg;
            db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT, BELEGNR) "
                                        "values (:BNR, :O, :K, :O, 1800, :D, :D, 500, 0, 'Reinigung', :BEL)"),
                         {{QStringLiteral("BNR"), bnr}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), k.knr},
                          {QStringLiteral("D"), QDate::fromString(QLatin1String(k.datum), Qt::ISODate)}, {QStringLiteral("BEL"), k.beleg}});
            db().execute(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL) "
                                        "values (:BNR, :BNR, 400, 'Treppenhausreinigung', 3, 500, 0)"),
                         {{QStringLiteral("BNR"), bnr}});
        }
        db().commitRetaining();

        THDGesBetragDlg dlg(db(), t);
        dlg.parameter = param(onr, f.basisArt);
        dlg.vorbereiten();
        control<QTabWidget>(dlg, QStringLiteral("cxPageControl1"))->setCurrentIndex(1);
        auto* grid = control<QTableWidget>(dlg, QStringLiteral("cxGridEig"));
        const auto zeilen = HDBerechnung::uebersicht(db(), onr, QDate(2013, 1, 1), QDate(2013, 12, 31), false);
        ASSERT_EQ(grid->rowCount(), zeilen.size());
        int zeile = -1;
        for (int i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].key1 == 1 && zeilen[i].kverteilung == f.verteilung)
                zeile = i;
        ASSERT_GE(zeile, 0);
        grid->setCurrentCell(zeile, 0);

        QStringList belege;
        imEditor([&](THDGesBetragEdDlg& ed) {
            auto* g = control<QTableWidget>(ed, QStringLiteral("cxGrid1"));
            for (int r = 0; r < g->rowCount(); ++r)
                belege << g->item(r, 3)->text();
            control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(dlg, QStringLiteral("BtnBuchEdit"))->click();
        belege.sort();
        EXPECT_EQ(belege, f.belege);
        ++onr;
    }
}

// "&Buchungsjournal drucken": the first print presets the settlement period; another
// choice sets the dates it names; no postings of the side print nothing.
TEST_F(THDGesBetragDlgTest, TheJournalPrintsThePostingsOfThePeriodAndSide)
{
    MessageRecorder meldungen;
    hausMitBuchung(40, 0);
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT) "
                                "values (960, 40, 4000, 40, 1800, '2012-11-02', '2012-11-02', 600, 0, 'Rechnung Herbst')"));
    db().execute(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL) "
                                "values (960, 960, 500, 'Gartenpflege', 3, 600, 0)"));
    THDGesBetragDlg dlg(db(), t);
    dlg.parameter = param(40, 1);
    dlg.show();
    struct Gezeigt {
        QString zeit;
        QDate von, bis;
    };
    QList<Gezeigt> gezeigt;
    std::function<int(TJournalHDDlg&)> antwort = [](TJournalHDDlg&) { return int(QDialog::Accepted); };
    dlg.journalOptionenZeigen = [&](TJournalHDDlg& o) {
        o.show();
        gezeigt << Gezeigt{o.zeitText(), o.von(), o.bis()};
        const int a = antwort(o);
        o.hide();
        return a;
    };
    QStringList typen;
    QString text;
    dlg.berichtDrucken = [&](const QString& typ, const report::ReportBinder& b) {
        typen << typ;
        QByteArray layout;
        for (const auto& s : report::ReportStore::shippedLayouts())
            if (s.entry.typ == typ)
                layout = s.text;
        ASSERT_FALSE(layout.isEmpty());
        const report::ReportDocument doc = report::prepareReport(layout, b, report::Berichtstexte, {});
        QDir().mkpath(outputDir());
        const QString pdf = outputDir() + QStringLiteral("/JournalHDDlg.pdf");
        ASSERT_TRUE(doc.writePdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(60000));
        text = QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB02), QStringLiteral("fl")).simplified();
    };

    // First print: the settlement period, shown as entered dates.
    control<QPushButton>(dlg, QStringLiteral("btnBuchDrucken"))->click();
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt[0].zeit, QStringLiteral("Eingegebenes Datum"));
    EXPECT_EQ(gezeigt[0].von, QDate(2013, 1, 1));
    EXPECT_EQ(gezeigt[0].bis, QDate(2013, 12, 31));
    EXPECT_EQ(typen, QStringList{QStringLiteral("JournalHDDlg")});
    EXPECT_EQ(report::Berichtstexte.BerichtZeitraum, QStringLiteral("Zeitraum: Eingegebenes Datum von 01.01.2013 bis 31.12.2013"));
    EXPECT_TRUE(report::Berichtstexte.BerichtHaus.endsWith(QStringLiteral(" (Bewohner)"))) << report::Berichtstexte.BerichtHaus.toStdString();
    for (const char* t : {"Journal der Buchungen mit Anteilen §35a EStG", "Zeitraum: Eingegebenes Datum von 01.01.2013 bis 31.12.2013",
                          "HD Gartenpflege", "Zu verteilen nach: Wohnfläche", "01.05.2013", "1.200,00", "1.000,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Rechnung Herbst"))) << "before the period";

    // "Gesamter Zeitraum" covers every date: both postings and their total.
    antwort = [](TJournalHDDlg& o) {
        auto* zeit = control<QComboBox>(o, QStringLiteral("ZeitCBox"));
        zeit->setCurrentIndex(8);
        emit zeit->activated(8);
        EXPECT_FALSE(control<QDateEdit>(o, QStringLiteral("VonMEdit"))->isVisible());
        bild(o, QStringLiteral("TJournalHDDlg"));
        o.OKBtnClick();
        return o.result();
    };
    control<QPushButton>(dlg, QStringLiteral("btnBuchDrucken"))->click();
    ASSERT_EQ(typen.size(), 2);
    EXPECT_EQ(gezeigt[1].zeit, QStringLiteral("Eingegebenes Datum")) << "the preset again: the choice stood on 4 no more";
    EXPECT_EQ(report::Berichtstexte.BerichtZeitraum, QStringLiteral("Zeitraum: Gesamter Zeitraum"));
    for (const char* t : {"Rechnung Herbst", "02.11.2012", "Rechnung", "1.500,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();

    // Cancelled options print nothing; the owners' side has no postings here.
    antwort = [](TJournalHDDlg&) { return int(QDialog::Rejected); };
    control<QPushButton>(dlg, QStringLiteral("btnBuchDrucken"))->click();
    EXPECT_EQ(typen.size(), 2);
    antwort = [](TJournalHDDlg&) { return int(QDialog::Accepted); };
    dlg.PrintJournal(false);
    EXPECT_EQ(typen.size(), 2);
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Keine Buchungen mit Anteilen nach §35a vorhanden. Journal kann nicht gedruckt werden.")));
}

}
}
