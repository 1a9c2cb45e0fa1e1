// The control lists of a settlement and the shares overview, on the test house
// of a whole settlement and on small result tables written by hand.
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/testing/TestSupport.h"
#include "settlements/Abrechnungsanteile.h"
#include "settlements/Kontrolllisten.h"
#include "settlements/tests/Abrechnungshaus.h"

#include <QDir>
#include <QProcess>
#include <cmath>
#include <tuple>

namespace domv::test {
namespace {

namespace K = Kontrolllisten;
namespace A = Abrechnungsanteile;

// Searches the shipped layouts one by one for the given type and returns the text of the first
// match. A missing layout is recorded as a failure with ADD_FAILURE, since the ASSERT macros need
// a void function; the caller then goes on with an empty text.
QByteArray layoutVon(const QString& typ)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            return s.text;
    ADD_FAILURE() << "no shipped layout " << typ.toStdString();
    return {};
}

// Prints the document to a PDF in the output directory and returns what the external program
// pdftotext reads back from it, so the tests check the words on the page and not the report's
// inner state. The name becomes the file name, so two calls with the same name write to the same
// file.
QString pdfText(const report::ReportDocument& doc, const QString& name)
{
    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + u'/' + name + QStringLiteral(".pdf");
    EXPECT_TRUE(doc.writePdf(pdf));
    QProcess p;
    // "-layout" keeps the columns of a printed row next to each other, and the final "-" sends the
    // text to standard output instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished is also false when the program could not be started. The returned text is
    // then empty, and the callers' searches for words fail as well.
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(Kontrolllisten, EntriesPanelAndListsByHouseKind)
{
    // The first argument is the house kind. Kind 0 has seven entries, kinds 1 and 2 have eight,
    // and the second argument set to false takes entry 8 away again.
    EXPECT_EQ(K::eintraege(0, true).size(), 7);
    EXPECT_EQ(K::eintraege(1, true).size(), 8);
    EXPECT_EQ(K::eintraege(2, true).size(), 8);
    EXPECT_EQ(K::eintraege(2, false).size(), 7) << "entry 8 only in Germany";
    // Each entry's text must lead back to its place in the list, counted from 1, so the entry at
    // index 4 gives 5.
    const QStringList alle = K::eintraege(2, true);
    for (int i = 0; i < alle.size(); ++i)
        EXPECT_EQ(K::eintragNummer(alle[i]), i + 1) << alle[i].toStdString();
    // A text that only resembles an entry gives 0, not the nearest match.
    EXPECT_EQ(K::eintragNummer(QStringLiteral("Umlagekontroll-Liste")), 0) << "entry 5 must equal its text";

    // One row of the table: house kind and entry number, then whether the panel and the choice of
    // both are expected to show.
    struct Fall {
        int art, eintrag;
        bool panel, beide;
    };
    // The panel depends on kind and entry together: entry 3 shows it for kind 2 but not for kind
    // 1. The choice of both depends on the entry alone and is expected for entry 1 only.
    for (const Fall& f : {Fall{0, 1, false, true}, Fall{2, 1, true, true}, Fall{2, 2, false, false}, Fall{2, 3, true, false},
                          Fall{2, 4, false, false}, Fall{2, 5, false, false}, Fall{2, 6, true, false}, Fall{2, 8, false, false},
                          Fall{1, 3, false, false}}) {
        EXPECT_EQ(K::panelSichtbar(f.art, f.eintrag), f.panel) << f.art << "/" << f.eintrag;
        EXPECT_EQ(K::beideSichtbar(f.eintrag), f.beide) << f.eintrag;
    }
    // For house kinds 0 and 1 the kind decides and the chosen value is overruled: (0, 2) gives 0
    // and (1, 0) gives 1. In a house of kind 2 the choice 2 stays.
    EXPECT_EQ(K::saldenArt(0, 2), 0);
    EXPECT_EQ(K::saldenArt(1, 0), 1);
    EXPECT_EQ(K::saldenArt(2, 2), 2);

    struct Ziel {
        int eintrag;
        bool bewohner;
        int gruppe, typ;
    };
    for (const Ziel& z : {Ziel{2, true, 3, 3}, Ziel{3, true, 1, 10}, Ziel{3, false, 2, 8}, Ziel{6, true, 1, 6}, Ziel{6, false, 2, 5},
                          Ziel{7, true, 1, 7}, Ziel{7, false, 2, 6}}) {
        // Both are reset on each pass, so a target left from the row before cannot satisfy the
        // checks. The ASSERT stops the test when an entry has no target, before the two numbers
        // are compared.
        int g = 0, t = 0;
        ASSERT_TRUE(K::listenZiel(z.eintrag, z.bewohner, g, t));
        EXPECT_EQ(g, z.gruppe) << z.eintrag;
        EXPECT_EQ(t, z.typ) << z.eintrag;
    }
}

// Adds to the test house a complete settlement run and a way to write single result rows by hand,
// so a test can use either calculated or exactly known figures.
class KontrolllistenTest : public AbrechnungshausTest {
protected:
    // The order matters: the house must exist before the run is prepared, and the calculation
    // works on the prepared parameters. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    void rechnen()
    {
        abrechnungshausAnlegen();
        laufVorbereiten();
        ASSERT_TRUE(berechnung->AbrechnungDurchfuehren(parameter));
    }
    // Running NR for hand-written NKDETAIL rows, shared by detail() and the VAT test so that no
    // number is used twice. GoogleTest builds a new fixture for each test, so it starts at 1 every
    // time.
    int m_nr = 1;
    // Writes one person's row of one cost. The total is the whole cost and is repeated on each
    // person's row, while the share is that person's part; adding up the totals of all rows would
    // therefore count a cost several times.
    void detail(int onr, int knr, const QString& kanrs, const QString& kname, const QString& kbbez, double gesamt, double anteil)
    {
        db().execute(QStringLiteral("insert into NKDETAIL (NR, ONR, KNR, KANRS, KNAME, KBBEZ, KBNRS, KBRUTTOGESAMT, KBRUTTOANTEIL, KBEW) "
                                    "values (:NR, :ONR, :KNR, :KA, :KN, :KB, :KBN, :G, :A, 'J')"),
                     {{QStringLiteral("NR"), m_nr++}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("KA"), kanrs},
                      {QStringLiteral("KN"), kname}, {QStringLiteral("KB"), kbbez}, {QStringLiteral("KBN"), QString::number(knr)},
                      {QStringLiteral("G"), gesamt}, {QStringLiteral("A"), anteil}});
    }
};

// After the run every cost is fully distributed; the printed list names every
// position with its total and each person's share.
TEST_F(KontrolllistenTest, AllocationControlListOfTheRunBalancesAndPrintsEveryPosition)
{
    rechnen();
    K::Umlagekontrolle liste(db(), kHaus, true);
    ASSERT_FALSE(liste.leer());
    EXPECT_EQ(liste.berichtTyp(), QStringLiteral("TUmlKontroll"));
    // Every cost is distributed up to the cents each person's share was rounded to.
    const double rundung = wert(QStringLiteral("select sum(D) from (select sum(KBRUTTOANTEIL) - KBRUTTOGESAMT as D from NKDETAIL "
                                               "where ONR=1 group by KANRS, KNAME, KBRUTTOGESAMT)")).toDouble();
    // The expected value comes from the table itself: shares minus total for each position, then
    // the sum over the positions. The sign is thus negative when too little was distributed. The
    // fixed limit of 0.05 in the next check keeps both from drifting together.
    EXPECT_NEAR(liste.differenz(), rundung, 0.001);
    EXPECT_LT(std::abs(liste.differenz()), 0.05);
    // Without this an almost empty list would pass too, because its difference is also close to
    // zero.
    EXPECT_GT(liste.kostenSumme(), 10000.0);

    for (const QString& p : {QStringLiteral("Grundsteuer"), QStringLiteral("Müllabfuhr"), QStringLiteral("Hausmeister")})
        EXPECT_TRUE(liste.positionen().contains(p)) << p.toStdString();

    report::ReportTexts texte;
    texte.BerichtHaus = QStringLiteral("Birkenhof");
    // The sums are formatted by the same function whose result is searched for in the PDF below.
    // They must be taken before a position is chosen, since that changes both sums.
    texte.BerichtErg1 = K::summenText(liste.kostenSumme(), QStringLiteral("€"));
    texte.BerichtErg2 = K::summenText(liste.differenz(), QStringLiteral("€"));
    // The report receives only a bare pointer to these rows, so this variable and the copy in the
    // lambda keep them alive while it prints.
    auto zeilen = liste.zeilen();
    const QString text = pdfText(report::prepareReport(layoutVon(liste.berichtTyp()),
                                                       [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("NKDETAIL"), zeilen.get()); },
                                                       texte, {}),
                                 QStringLiteral("TUmlKontroll"));
    EXPECT_TRUE(text.contains(QStringLiteral("Umlagekontroll-Liste")));
    EXPECT_TRUE(text.contains(QStringLiteral("Grundsteuer")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,56"))) << "the position's total";
    EXPECT_TRUE(text.contains(QStringLiteral("Acker")) && text.contains(QStringLiteral("Fuchs"))) << "each person's share";
    EXPECT_TRUE(text.contains(texte.BerichtErg1)) << text.toStdString();
    EXPECT_TRUE(text.contains(texte.BerichtErg2));

    // A position whose shares add up exactly.
    liste.positionWaehlen(QStringLiteral("Hausmeister"));
    // Choosing a position changes the list object itself, and both sums now follow that position.
    // Comparing the formatted text checks them to the cent.
    EXPECT_EQ(K::summenText(liste.differenz(), QStringLiteral("€")), QStringLiteral("0,00 €"));
    EXPECT_EQ(K::summenText(liste.kostenSumme(), QStringLiteral("€")), QStringLiteral("1.500,00 €"));

    // The balances of the same run: one row per tenant, none for owners.
    auto salden = K::saldenliste(db(), kHaus, 0);
    // The last argument selects whose balances are listed. Choice 0 gives the NKMASTER rows of the
    // house, choice 1 none here, and choice 2 both groups, so it must equal choice 0 plus nothing.
    EXPECT_EQ(salden->rowCount(), int(wert(QStringLiteral("select count(*) from NKMASTER where ONR=1")).toInt()));
    // Keeps the comparison above from passing as 0 equals 0.
    EXPECT_GT(salden->rowCount(), 0);
    EXPECT_EQ(K::saldenliste(db(), kHaus, 1)->rowCount(), 0);
    EXPECT_EQ(K::saldenliste(db(), kHaus, 2)->rowCount(), salden->rowCount());
}

// A cost of 100.00 over three equal shares leaves a cent; the heating line
// belongs to the window's list only; one position's total is that position's.
TEST_F(KontrolllistenTest, DifferenceHeatingLineAndSinglePosition)
{
    haus(2, 0);
    // Three rows of one cost: the shares make 3 x 33.33 = 99.99 against a total of 100.00.
    for (int knr : {100100, 100200, 100300})
        detail(2, knr, QStringLiteral("4000"), QStringLiteral("Grundsteuer"), QStringLiteral("Person"), 100.00, 33.33);
    detail(2, 100100, QStringLiteral("4010"), QStringLiteral("Müll"), QStringLiteral("Person"), 50.00, 50.00);
    detail(2, 100100, QString(), K::kHeizzeile, QString(), 300.00, 300.00);

    K::Umlagekontrolle fenster(db(), 2, true);
    // Three rows for Grundsteuer, one for Müll and the heating line make five.
    EXPECT_EQ(fenster.zeilen()->rowCount(), 5);
    // Only Grundsteuer leaves a rest: (99.99 - 100.00) + (50 - 50) + (300 - 300) = -0.01.
    EXPECT_EQ(K::summenText(fenster.differenz(), QStringLiteral("€")), QStringLiteral("-0,01 €"));
    // Each position appears once, although Grundsteuer has three rows. The heating line was
    // written last but comes first.
    EXPECT_EQ(fenster.positionen(), (QStringList{K::kHeizzeile, QStringLiteral("Grundsteuer"), QStringLiteral("Müll")}));

    K::Umlagekontrolle knopf(db(), 2, false);
    EXPECT_EQ(knopf.zeilen()->rowCount(), 4) << "no heating line from the main window's button";
    EXPECT_FALSE(knopf.positionen().contains(K::kHeizzeile));
    // 100 + 50, with Grundsteuer's total counted once; adding it up per row would give 350.
    EXPECT_DOUBLE_EQ(knopf.kostenSumme(), 150.00);
    // EXPECT_DOUBLE_EQ tolerates only a few units in the last place, and a plain 99.99 - 100.0 in
    // double misses -0.01 by more than that. The difference must therefore come back rounded or
    // from decimal arithmetic.
    EXPECT_DOUBLE_EQ(knopf.differenz(), -0.01);

    knopf.positionWaehlen(QStringLiteral("Müll"));
    // A chosen position also switches the report type, so the layout has to be looked up after the
    // choice.
    EXPECT_EQ(knopf.berichtTyp(), QStringLiteral("TUmlKontroll1"));
    EXPECT_EQ(knopf.zeilen()->rowCount(), 1);
    EXPECT_DOUBLE_EQ(knopf.kostenSumme(), 50.00) << "the chosen position only";
    EXPECT_DOUBLE_EQ(knopf.differenz(), 0.0);
    // A position name is a bound value, quotes and all.
    knopf.positionWaehlen(QStringLiteral("x' or '1'='1"));
    // No row means the text was compared as one name; as part of the statement, '1'='1' would have
    // matched rows.
    EXPECT_EQ(knopf.zeilen()->rowCount(), 0);
}

// A house without result rows must give empty lists, not errors. saldenliste() still returns a
// table object, which is used here without a null check.
TEST_F(KontrolllistenTest, WithoutARunNothingIsListed)
{
    haus(3, 1);
    EXPECT_TRUE(K::Umlagekontrolle(db(), 3, true).leer());
    EXPECT_TRUE(K::Umlagekontrolle(db(), 3, false).leer());
    EXPECT_EQ(K::saldenliste(db(), 3, 1)->rowCount(), 0);
    EXPECT_TRUE(K::gewerblicheEigentuemer(db(), 3).isEmpty());
}

TEST_F(KontrolllistenTest, VatStatementOfCommercialOwners)
{
    haus(4, 1);
    // Writes one owner with a VAT rate and one cost row of 100 and 20 net. The row is written for
    // a rate of 0 as well, so the tests can see whether such an owner is left out.
    auto master = [this](int knr, const QString& name, double mwst) {
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, KNRSTR, KBEZ, MWSTAUS) values (4, :K, :KS, :N, :M)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)}, {QStringLiteral("N"), name},
                      {QStringLiteral("M"), mwst}});
        db().execute(QStringLiteral("insert into NKDETAIL (NR, ONR, KNR, KNAME, NETTO1, NETTO2) values (:NR, 4, :K, 'Grundsteuer', 100, 20)"),
                     {{QStringLiteral("NR"), m_nr++}, {QStringLiteral("K"), knr}});
    };
    master(200100, QStringLiteral("Kanzlei Weber"), 19);
    master(200200, QStringLiteral("Privat Lang"), 0);
    master(200300, QStringLiteral("Praxis Roth"), 19);
    // The rate decides who is commercial: of the three owners the one with 0 is missing, which
    // leaves two.
    const QStringList eig = K::gewerblicheEigentuemer(db(), 4);
    ASSERT_EQ(eig.size(), 2);
    EXPECT_TRUE(eig[0].endsWith(QStringLiteral("Kanzlei Weber")));
    // An entry carries the account number along with the name, and eigentuemerKonto() reads it
    // back from the text.
    EXPECT_EQ(K::eigentuemerKonto(eig[1]), 200300);
    // -1 stands for all commercial owners, while an account number limits the master table to that
    // one.
    EXPECT_EQ(K::ustAusweis(db(), 4, -1).master->rowCount(), 2);
    const K::UstAusweis einer = K::ustAusweis(db(), 4, 200300);
    ASSERT_EQ(einer.master->rowCount(), 1);
    EXPECT_EQ(einer.master->value(0, QStringLiteral("KBEZ")).toString(), QStringLiteral("Praxis Roth"));
    // The detail table is not limited to the chosen owner: all three rows come back, even that of
    // the owner with rate 0.
    EXPECT_EQ(einer.detail->rowCount(), 3) << "the detail rows link to their owner in the layout";

    // The lambda holds the result by value, because the report gets only bare pointers to its two
    // tables.
    const QString text = pdfText(report::prepareReport(layoutVon(QStringLiteral("TEigUstAusw")),
                                                       [a = K::ustAusweis(db(), 4, -1)](report::Report& r) {
                                                           r.setDataSource(QStringLiteral("NKMASTER"), a.master.get());
                                                           r.setDataSource(QStringLiteral("NKDETAIL"), a.detail.get());
                                                       },
                                                       {}, {}),
                                 QStringLiteral("TEigUstAusw"));
    EXPECT_TRUE(text.contains(QStringLiteral("Kanzlei Weber")) && text.contains(QStringLiteral("Praxis Roth")));
    EXPECT_FALSE(text.contains(QStringLiteral("Privat Lang")));
    // One cost row for each of the two commercial owners. A third hit would mean that the row of
    // Privat Lang was printed without its master.
    EXPECT_EQ(text.count(QStringLiteral("100,00")), 2) << text.toStdString();
}

// The combos of the shares overview.
TEST(Abrechnungsanteile, ComboEntriesByMode)
{
    // The braces set every key to zero or empty, so only the keys filled through the lambda below
    // count as present. A key's number is also its index in the table.
    Anteile::Schluesseltabelle t{};
    auto key = [&t](int nr, const QString& bez, const QString& einh, int art, int zsumme = 0) {
        t[size_t(nr)] = TUmlageschluessel{nr, zsumme, bez, einh, art, 1, false, true, art == 4, 0};
    };
    const QStringList namen{QStringLiteral("Kaltwasser"), QStringLiteral("Warmwasser"), QStringLiteral("Strom")};
    const QStringList einh{QStringLiteral("m³"), QStringLiteral("m³"), QStringLiteral("kWh")};
    // With no key defined, both combos hold just the placeholder entry instead of being empty.
    A::Auswahl leer = A::comboEintraege(t, false, namen, einh);
    EXPECT_EQ(leer.bewohner, QStringList{A::kKeineAnteile});
    EXPECT_EQ(leer.eigentuemer, QStringList{A::kKeineAnteile});

    key(1, QStringLiteral("Wohnfläche"), QStringLiteral("m²"), 1);
    key(2, QStringLiteral("Personen"), QStringLiteral("Pers"), 2);
    // The last argument is a bit mask over the meter names: 1 | 4 sets bits 0 and 2, that is
    // Kaltwasser and Strom. Key 5 names Kaltwasser a second time.
    key(4, QStringLiteral("Wasser"), QStringLiteral("m³"), 4, 1 | 4);
    key(5, QStringLiteral("Kaltwasser"), QStringLiteral("m³"), 4, 1);
    key(51, QStringLiteral("MEA"), QStringLiteral("MEA"), 1);
    key(53, QStringLiteral("Aufzug"), QStringLiteral("Ant."), 3);
    const A::Auswahl anteile = A::comboEintraege(t, false, namen, einh);
    EXPECT_EQ(anteile.bewohner, QStringList{QStringLiteral("01 - Wohnfläche (m²)")}) << "no person-count key, no meter key";
    // Key 51 is absent although it has the same art as key 1, which the residents do get.
    EXPECT_EQ(anteile.eigentuemer, QStringList{QStringLiteral("53 - Aufzug (Ant.)")});
    const A::Auswahl zaehler = A::comboEintraege(t, true, namen, einh);
    // The meters of keys 4 and 5 together, each listed once. Warmwasser is missing because no mask
    // has its bit, and Strom keeps number 03 instead of moving up.
    const QStringList z{QStringLiteral("01 - Zähler \"Kaltwasser\" (m³)"), QStringLiteral("03 - Zähler \"Strom\" (kWh)")};
    EXPECT_EQ(zaehler.bewohner, z);
    EXPECT_EQ(zaehler.eigentuemer, z);
    // The number is read from the start of the entry, so "03 - ..." gives 3; the placeholder has
    // none and gives 0.
    EXPECT_EQ(A::nummer(z[1]), 3);
    EXPECT_EQ(A::nummer(A::kKeineAnteile), 0);
}

// Which owners take part: a former owner who owned in the period in an "x Tage"
// key but not in a proportional one, never from the budget-plan page.
TEST_F(KontrolllistenTest, OwnersOfTheOverviewByPageAndKey)
{
    haus(5, 1);
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (5, 1, 'Whg 1', 'Wohnung')"));
    // Three owners of the same unit in turn: the current one since July 2012 with no end date, the
    // seller until 30 June 2012, and one who left at the end of 2009.
    for (const auto& [knr, von, bis] : {std::tuple{200100, QDate(2012, 7, 1), QDate()}, std::tuple{200101, QDate(2010, 1, 1), QDate(2012, 6, 30)},
                                        std::tuple{200102, QDate(2005, 1, 1), QDate(2009, 12, 31)}}) {
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, ENR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (5, :K, :KS, 'Eigentümer', 'N', 1, 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)}});
        // An open end is stored as NULL, for which the invalid QDate is turned into an empty
        // QVariant. "matching" overwrites a row that already exists for the account instead of
        // adding a second one.
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, EZBEGINN, EZENDE) values (5, :K, 1, :V, :B) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("V"), von}, {QStringLiteral("B"), bis.isValid() ? QVariant(bis) : QVariant()}});
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S50, S52) values (5, :K, 10, 1) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}});
    }
    const QDate von(2012, 1, 1), bis(2012, 12, 31);
    // The seller's time overlaps the first half of 2012, so he is listed. Account 200102 ended
    // before the period and is not.
    EXPECT_EQ(A::konten(db(), 5, false, false, 2, von, bis), (QList<int>{200100, 200101}));
    EXPECT_EQ(A::konten(db(), 5, false, false, 3, von, bis), (QList<int>{200100})) << "budget plan: no seller of the period";
    EXPECT_EQ(A::konten(db(), 5, false, true, 2, QDate(2013, 1, 1), QDate(2013, 12, 31)), (QList<int>{200100}));

    Anteile::Schluesseltabelle t{};
    // Art 1 makes key 50 proportional, and Art 2 makes key 52 one counted by days.
    t[50].Art = 1;
    t[52].Art = 2;
    // This list still holds both owners; zeilen() drops the seller or keeps him according to the
    // art of the key.
    const QList<int> k = A::konten(db(), 5, false, false, 2, von, bis);
    EXPECT_EQ(A::zeilen(db(), 5, k, 50, false, t).size(), 1) << "proportional key: current owner only";
    const QList<A::Zeile> tage = A::zeilen(db(), 5, k, 52, false, t);
    ASSERT_EQ(tage.size(), 2);
    EXPECT_EQ(tage[1].knr, 200101);

    // An edit moves the share and the house total by its difference.
    const double ga = wert(QStringLiteral("select coalesce(GA52, 0) from OBJEKTE where ONR=5")).toDouble();
    A::wertSpeichern(db(), 5, 200100, 52, A::Spalte::Anteil, 3.5);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select S52 from ANTEILE where ONR=5 and KNR=200100")).toDouble(), 3.5);
    // The share was written as 1 above and becomes 3.5, so the total rises by 2.5. It is moved by
    // the difference and not summed up anew from the shares.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select GA52 from OBJEKTE where ONR=5")).toDouble(), ga + 2.5);
    // For a meter reading the number means the meter and not the key: 3 goes to ZENDE3 in
    // WZAEHLER, and not to the shares table.
    A::wertSpeichern(db(), 5, 200100, 3, A::Spalte::Endstand, 42);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select ZENDE3 from WZAEHLER where ONR=5 and KNR=200100")).toDouble(), 42);
    // The number selects the column, so one that has no column must be refused with an exception:
    // 17 for a meter reading, 100 for a share.
    EXPECT_THROW(A::wertSpeichern(db(), 5, 200100, 17, A::Spalte::Anfangsstand, 1), std::invalid_argument);
    EXPECT_THROW(A::wertSpeichern(db(), 5, 200100, 100, A::Spalte::Anteil, 1), std::invalid_argument);
}

}
}
