#include "accounting/tests/AccountingFixture.h"
#include "reports/tests/Listenfenster.h"
#include "core/report/Report.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "reports/Listendruck.h"
#include "reports/Stammlistendruck.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

using namespace domv;
using namespace domv::test;

namespace {

// A layout with one band holding elements of the names given (labels unless
// the name is in felder), all printed.
report::ReportLayout fixtureLayout(const QStringList& labels, const QStringList& felder = {})
{
    report::ReportLayout l;
    report::ReportBand b;
    b.name = QStringLiteral("BAND2");
    for (const QString& n : labels) {
        report::ReportElement e;
        e.name = n;
        e.text = QStringLiteral("vorher");
        b.elements.push_back(e);
    }
    for (const QString& n : felder) {
        report::ReportElement e;
        e.type = report::ElementType::Field;
        e.name = n;
        e.field = QStringLiteral("VORHER");
        b.elements.push_back(e);
    }
    l.bands.push_back(b);
    return l;
}

QString textVon(report::ReportLayout& l, const char* name)
{
    const report::ReportElement* e = l.element(QString::fromLatin1(name));
    return e ? e->text : QStringLiteral("<fehlt>");
}

bool gedruckt(report::ReportLayout& l, const char* name)
{
    const report::ReportElement* e = l.element(QString::fromLatin1(name));
    return e && e->visible;
}


}

TEST(Listendruck, HeadingTextsOfThePeriod)
{
    const QDate von(2026, 1, 1), bis(2026, 3, 31);
    struct Fall {
        QString ist, soll;
    };
    const Fall faelle[] = {
        {Listendruck::zeitraum(true, QStringLiteral("Gesamter Zeitraum"), von, bis), QStringLiteral("Zeitraum: Gesamter Zeitraum")},
        {Listendruck::zeitraum(false, QStringLiteral("1. Quartal"), von, bis), QStringLiteral("Zeitraum: 1. Quartal von 01.01.2026 bis 31.03.2026")},
        {Listendruck::journalZeitraum(false, true, von, bis), QStringLiteral("Buchungsdatum Gesamter Zeitraum")},
        {Listendruck::journalZeitraum(true, true, von, bis), QStringLiteral("Wertstellungsdatum Gesamter Zeitraum")},
        {Listendruck::journalZeitraum(true, false, von, bis), QStringLiteral("Wertstellungsdatum von 01.01.2026 bis 31.03.2026")},
        {Listendruck::journalZeitraum(false, false, von, bis), QStringLiteral("Buchungsdatum von 01.01.2026 bis 31.03.2026")},
        {Listendruck::opZeitraum(true, von, bis), QStringLiteral("Buchungsdatum Gesamter Zeitraum")},
        {Listendruck::opZeitraum(false, von, bis), QStringLiteral("Buchungsdatum vom 01.01.2026 bis 31.03.2026")},
        {Listendruck::istJournalZeitraum(true, von, bis), QStringLiteral("Gesamter Zeitraum")},
        {Listendruck::istJournalZeitraum(false, von, bis), QStringLiteral("Datum von 01.01.2026 bis 31.03.2026")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.ist, f.soll);
}

TEST(Listendruck, ReportTypeByListAndOptions)
{
    using U = Listendruck::Umstaende;
    auto mit = [](auto aendern) {
        U u;
        aendern(u);
        return u;
    };
    struct Fall {
        int typ;
        U u;
        const char* soll;
    };
    const Fall faelle[] = {
        {0, U{}, "TKtoBuchDlg"},
        {1, U{}, "TKAuszugDlg"},
        {1, mit([](U& u) { u.wDatum = true; }), "TWKAuszugDlg"},
        {2, U{}, "TJournalEinfachDlg"},
        {2, mit([](U& u) { u.journalMitUst = true; }), "TJournalDlg"},
        // A creditor class wins over the journal with VAT columns.
        {2, mit([](U& u) { u.journalMitUst = true; u.kontenklasse = QStringLiteral("71 Kreditoren"); }), "TJournalBELDlg"},
        {3, mit([](U& u) { u.kontenklasse = QStringLiteral("60 Debitoren Mieter"); }), "JournalKontenBELDlg"},
        {3, mit([](U& u) { u.journalMitUst = true; }), "JournalKontenDlg"},
        {3, U{}, "TJournalEinfachKontenDlg"},
        {4, mit([](U& u) { u.einUndAus = true; }), "TJournalEinAusDlg"},
        {4, U{}, "TJournalEinoderAusDlg"},
        {4, mit([](U& u) { u.istKontenansicht = true; u.einUndAus = true; }), "TJournalKontenEinAusDlg"},
        {4, mit([](U& u) { u.istKontenansicht = true; }), "TJournalKontenEinoderAusDlg"},
        {5, mit([](U& u) { u.opNachKonten = true; u.alleHaeuser = true; }), "TOPKontenDlg"},
        {5, mit([](U& u) { u.alleHaeuser = true; }), "TOPAlleObjDlg"},
        {5, U{}, "TOPDlg"},
        {6, mit([](U& u) { u.finanzGruppierung = 0; }), "Finanzplan1"},
        {6, mit([](U& u) { u.alleHaeuser = true; u.finanzGruppierung = 0; }), "FinanzplanAlle"},
        {6, mit([](U& u) { u.alleHaeuser = true; u.finanzGruppierung = 1; }), "FinanzplanBLZ"},
        {7, U{}, "TKZUeberDlg"},
        {8, U{}, "TKontenBlattDlg"},
        {9, U{}, "TEinnahmDlg"},
        {10, U{}, "TBSaldenListDlg"},
        {10, mit([](U& u) { u.eigentuemerAnsicht = true; }), "TESaldenListDlg"},
        {11, mit([](U& u) { u.kontoNr = 199999; }), "TBEinzKtoDlg"},
        {11, mit([](U& u) { u.kontoNr = 200000; }), "TEEinzKtoDlg"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Listendruck::berichtTyp(f.typ, f.u), QString::fromLatin1(f.soll)) << f.typ << " " << f.soll;
}

TEST(Listendruck, PaymentOverviewBalanceAndCaption)
{
    struct Fall {
        double saldo;
        const char* betrag;
        const char* text;
    };
    for (const Fall& f : {Fall{0.0, "0,00 EUR", "Noch zu zahlen:"}, Fall{-1234.5, "1.234,50 EUR", "Noch zu zahlen:"},
                          Fall{20.0, "20,00 EUR", "Überzahlung:"}}) {
        EXPECT_EQ(Listendruck::zahlungsBetrag(f.saldo, QStringLiteral("EUR")), QString::fromUtf8(f.betrag));
        EXPECT_EQ(Listendruck::zahlungsText(f.saldo), QString::fromUtf8(f.text));
    }
}

TEST(Listendruck, FinancialStatusRows)
{
    auto zeile = [](const char* bez, const char* objekte) {
        return Listendruck::FinanzZeile{{QString::fromUtf8(bez), QStringLiteral("1800"), QStringLiteral("37040044"), QStringLiteral("123"),
                                         QStringLiteral("WEG"), QString::fromLatin1(objekte), QStringLiteral("10,00")},
                                        false};
    };
    const std::vector<Listendruck::FinanzZeile> zeilen{zeile("Giro", "001,002,003"), zeile("Rücklage", "002"),
                                                       Listendruck::FinanzZeile{{QStringLiteral("Objekt: 004")}, true},
                                                       zeile("Kasse", "004")};
    const QStringList haeuser{QStringLiteral("001 Parkhaus"), QStringLiteral("002 Rosenhof"), QStringLiteral("003 Mischhaus"),
                              QStringLiteral("004 Eck")};

    // Nothing chosen: every data row, numbered, under the house shown.
    auto r = Listendruck::finanzstatus(zeilen, {}, false, 2, haeuser, 7);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].id, 1);
    EXPECT_EQ(r[2].id, 3);
    EXPECT_EQ(r[2].texte[0], QStringLiteral("Kasse"));
    EXPECT_EQ(r[0].onr.toInt(), 7);
    // Chosen rows only, in the list's order.
    r = Listendruck::finanzstatus(zeilen, {3, 1}, false, 2, haeuser, 7);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].texte[0], QStringLiteral("Rücklage"));
    // All houses by "BLZ": each row once, no house.
    r = Listendruck::finanzstatus(zeilen, {}, true, 1, haeuser, 7);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].onr.isNull());
    // All houses by "Objekt": the account of three houses under each of them.
    r = Listendruck::finanzstatus(zeilen, {}, true, 0, haeuser, 7);
    QStringList giro;
    for (const auto& z : r)
        if (z.texte[0] == u"Giro")
            giro << QString::number(z.onr.toInt());
    EXPECT_EQ(giro, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(r.size(), 5u);
}

TEST(Listendruck, JournalOrderFollowsOnlyAVoucherSort)
{
    using S = Listendruck::Sortierung;
    EXPECT_EQ(Listendruck::orderBy({S{QStringLiteral("DATUM")}}), QString());
    EXPECT_EQ(Listendruck::orderBy({}), QString());
    EXPECT_EQ(Listendruck::orderBy({S{QStringLiteral("BelegNr"), true}}), QStringLiteral("order by BELEGNR desc"));
    EXPECT_EQ(Listendruck::mitOrderBy(QStringLiteral("select * from X\norder by DATUM"), QStringLiteral("order by BELEGNR")),
              QStringLiteral("select * from X\norder by BELEGNR"));
    // A query without an order line keeps its text and gets the clause added.
    EXPECT_EQ(Listendruck::mitOrderBy(QStringLiteral("select * from JOURNAL(:A)"), QStringLiteral("order by BELEGNR")),
              QStringLiteral("select * from JOURNAL(:A)\norder by BELEGNR"));
}

// ---- values of the loaded layouts ----

TEST(Listendruck, JournalWithoutDateFieldChangesOnlyTheCaption)
{
    report::ReportTexts t;
    t.BerichtHaus = QStringLiteral("Journal 001 Parkhaus");
    report::ReportLayout ohne = fixtureLayout({QStringLiteral("Datum"), QStringLiteral("Haus"), QStringLiteral("Summe_S")});
    Listendruck::journal(2, t, {{QStringLiteral("SumSLabel"), QStringLiteral("1.000,00")}}, true, QStringLiteral("€")).anwenden(ohne);
    EXPECT_EQ(textVon(ohne, "Datum"), QStringLiteral("W-Datum"));
    EXPECT_EQ(textVon(ohne, "Haus"), QStringLiteral("Journal 001 Parkhaus"));
    EXPECT_EQ(textVon(ohne, "Summe_S"), QStringLiteral("1.000,00"));
    EXPECT_EQ(ohne.bands[0].elements.size(), 3u);

    report::ReportLayout mit = fixtureLayout({QStringLiteral("Datum"), QStringLiteral("Geld")}, {QStringLiteral("Datum_Feld")});
    Listendruck::journal(3, t, {}, false, QStringLiteral("€")).anwenden(mit);
    EXPECT_EQ(textVon(mit, "Datum"), QStringLiteral("Datum"));
    EXPECT_EQ(mit.element(QStringLiteral("Datum_Feld"))->field, QStringLiteral("DATUM"));
    EXPECT_EQ(textVon(mit, "Geld"), QStringLiteral("Summen (alle Beträge in €) :"));
    Listendruck::journal(2, t, {}, true, QStringLiteral("€")).anwenden(mit);
    EXPECT_EQ(mit.element(QStringLiteral("Datum_Feld"))->field, QStringLiteral("WDATUM"));
}

TEST(Listendruck, AccountSheetWithoutBalanceHidesTheCarryForward)
{
    const QStringList namen{QStringLiteral("Uebertrag"), QStringLiteral("Rechteck"), QStringLiteral("AltSoll"), QStringLiteral("AltBezahlt"),
                            QStringLiteral("AltGesamt"), QStringLiteral("Titel"), QStringLiteral("Soll1"), QStringLiteral("Bezahlt1"),
                            QStringLiteral("Saldo12"), QStringLiteral("SaldoNeu")};
    std::array<std::array<QVariant, 3>, 12> monate{};
    monate[0] = {QStringLiteral("1.234,50"), 1000.0, QVariant()};
    monate[11][2] = -12.5;
    for (bool keinSaldo : {false, true}) {
        SCOPED_TRACE(keinSaldo);
        report::ReportLayout l = fixtureLayout(namen);
        Listendruck::kontenblatt(QStringLiteral("2026"), true, QStringLiteral("001 Parkhaus"), QStringLiteral("B.001.00 Maier"), keinSaldo,
                                 {{QStringLiteral("vBewSollLabel"), QStringLiteral("50,00")}, {QStringLiteral("BewGesLabel"), QStringLiteral("7,00")}},
                                 monate)
            .anwenden(l);
        for (const char* n : {"Uebertrag", "Rechteck", "AltSoll", "AltBezahlt", "AltGesamt"})
            EXPECT_EQ(gedruckt(l, n), !keinSaldo) << n;
        EXPECT_EQ(textVon(l, "AltSoll"), QStringLiteral("50,00"));
        EXPECT_EQ(textVon(l, "Titel"), QStringLiteral("Kontenblatt 2026 (W-Datum)"));
        EXPECT_EQ(textVon(l, "Soll1"), QStringLiteral("1.234,50"));
        EXPECT_EQ(textVon(l, "Bezahlt1"), QStringLiteral("1.000,00"));
        EXPECT_EQ(textVon(l, "Saldo12"), QStringLiteral("-12,50"));
        EXPECT_EQ(textVon(l, "SaldoNeu"), QStringLiteral("7,00"));
    }
    // An empty month cell prints as 0,00.
    report::ReportLayout l = fixtureLayout({QStringLiteral("Saldo1")});
    Listendruck::kontenblatt({}, false, {}, {}, false, {}, monate).anwenden(l);
    EXPECT_EQ(textVon(l, "Saldo1"), QStringLiteral("0,00"));
}

TEST(Listendruck, IncomeOfAHouseWithThreeKinds)
{
    QStringList namen{QStringLiteral("Titel_2"), QStringLiteral("SMIETE"), QStringLiteral("BKLabel"), QStringLiteral("SUM_1")};
    for (int n = 1; n <= 8; ++n)
        namen << QStringLiteral("VZ%1Label").arg(n) << QStringLiteral("S_VZ%1").arg(n);
    const std::array<QString, 8> arten{QStringLiteral("Miete"), QStringLiteral("BK"), QStringLiteral("HK")};
    const std::array<double, 8> summen{1200, 300, 250.5, 99, 99, 99, 99, 99};
    report::ReportLayout l = fixtureLayout(namen);
    Listendruck::einnahmen(false, false, QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("Parkhaus"), arten, summen,
                           {{QStringLiteral("SGesamtNettoLabel"), QStringLiteral("1.750,50")}}, QStringLiteral("€"))
        .anwenden(l);
    EXPECT_EQ(textVon(l, "Titel_2"), QStringLiteral("Bewohner-Einnahmen vom 01.01.2026 bis 31.12.2026"));
    EXPECT_EQ(textVon(l, "VZ3Label"), QStringLiteral("HK"));
    EXPECT_EQ(textVon(l, "S_VZ1"), QStringLiteral("1.200,00 €"));
    EXPECT_EQ(textVon(l, "S_VZ3"), QStringLiteral("250,50 €"));
    for (int n = 4; n <= 8; ++n) {
        EXPECT_EQ(l.element(QStringLiteral("VZ%1Label").arg(n))->text, QString()) << n;
        EXPECT_EQ(l.element(QStringLiteral("S_VZ%1").arg(n))->text, QString()) << n;
    }
    EXPECT_EQ(textVon(l, "SUM_1"), QStringLiteral("1.750,50 €"));
    EXPECT_TRUE(gedruckt(l, "SMIETE"));
    // The owner tab: no rent and service-charge lines.
    report::ReportLayout e = fixtureLayout(namen);
    Listendruck::einnahmen(true, true, {}, {}, {}, arten, summen, {}, QStringLiteral("€")).anwenden(e);
    EXPECT_EQ(textVon(e, "Titel_2"), QStringLiteral("Eigentümer-Einnahmen (gesamter Zeitraum)"));
    EXPECT_FALSE(gedruckt(e, "SMIETE"));
    EXPECT_FALSE(gedruckt(e, "BKLabel"));
}

TEST(Listendruck, BalanceListNetColumnsAndCarryForward)
{
    const QStringList namen{QStringLiteral("Netto1"), QStringLiteral("Netto2"), QStringLiteral("Netto3"), QStringLiteral("MieteNetto"),
                            QStringLiteral("lblVortrag"), QStringLiteral("Haus")};
    struct Fall {
        bool eigentuemer, mieteNetto, keinVortrag;
        bool netto;
    };
    for (const Fall& f : {Fall{true, true, false, false}, Fall{true, false, false, false}, Fall{false, false, true, false},
                          Fall{false, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << f.eigentuemer << f.mieteNetto);
        report::ReportLayout l = fixtureLayout(namen, {QStringLiteral("RSALDOFELD")});
        report::ReportElement ausdruck;
        ausdruck.type = report::ElementType::Expression;
        ausdruck.name = QStringLiteral("RSALDOSUMEXPR");
        l.bands[0].elements.push_back(ausdruck);
        Listendruck::saldenliste(QStringLiteral("001 Parkhaus"), {}, f.keinVortrag, f.eigentuemer, f.mieteNetto, QStringLiteral("€")).anwenden(l);
        for (const char* n : {"Netto1", "Netto2", "Netto3", "MieteNetto"})
            EXPECT_EQ(gedruckt(l, n), f.netto) << n;
        EXPECT_EQ(gedruckt(l, "lblVortrag"), !f.keinVortrag);
        // No column without its caption: the balance with carry-forward goes with it.
        EXPECT_EQ(gedruckt(l, "RSALDOFELD"), !f.keinVortrag);
        EXPECT_EQ(textVon(l, "Haus"), QStringLiteral("001 Parkhaus"));
        EXPECT_EQ(l.element(QStringLiteral("RSALDOFELD"))->field, f.keinVortrag ? QStringLiteral("RSALDO") : QStringLiteral("RSALDOGES"));
        EXPECT_TRUE(l.element(QStringLiteral("RSALDOSUMEXPR"))->expression.contains(f.keinVortrag ? u"RSALDO)" : u"RSALDOGES)"));
    }
}

TEST(Listendruck, PrintKeyOfHouseAndAccount)
{
    const QStringList keys{QStringLiteral("12_100300")};
    EXPECT_EQ(Listendruck::druckSchluessel(12, 100300), QStringLiteral("12_100300"));
    EXPECT_TRUE(Listendruck::gewaehlt(keys, 12, 100300));
    EXPECT_FALSE(Listendruck::gewaehlt(keys, 1, 2100300));
    EXPECT_FALSE(Listendruck::gewaehlt(keys, 12, 100301));
    EXPECT_FALSE(Listendruck::gewaehlt({}, 12, 100300));
}

TEST(Listendruck, MasterDataListsValues)
{
    const std::array<QString, 8> bew{QStringLiteral("Miete")}, eig{QStringLiteral("Hausgeld")};
    report::ReportLayout l = fixtureLayout({QStringLiteral("Titel"), QStringLiteral("Titel2"), QStringLiteral("VZN1"),
                                            QStringLiteral("Reportlabel1"), QStringLiteral("expZaehlerObjekt")});
    Listendruck::stammliste(2, 3, QStringLiteral("Vereinbarten Zahlungen"), false, QStringLiteral("Parkhaus"), bew, eig, QStringLiteral("€"))
        .anwenden(l);
    EXPECT_EQ(textVon(l, "Titel"), QStringLiteral("Vereinbarten Zahlungen Parkhaus"));
    EXPECT_EQ(textVon(l, "Titel2"), QStringLiteral("Vereinbarten Zahlungen Parkhaus"));
    EXPECT_EQ(textVon(l, "VZN1"), QStringLiteral("Hausgeld"));
    EXPECT_EQ(textVon(l, "Reportlabel1"), QStringLiteral("Alle Beträge in €"));
    EXPECT_TRUE(gedruckt(l, "expZaehlerObjekt"));
    Listendruck::stammliste(1, 4, QStringLiteral("Vereinbarten Zahlungen"), true, {}, bew, eig, QStringLiteral("€")).anwenden(l);
    EXPECT_EQ(textVon(l, "Titel"), QStringLiteral("Vereinbarten Zahlungen Alle Objekte"));
    EXPECT_EQ(textVon(l, "VZN1"), QStringLiteral("Miete"));
    EXPECT_FALSE(gedruckt(l, "expZaehlerObjekt"));
}

// ---- the houses and master-data lists ----

class Stammlistendruck_DB : public AccountingTest {
protected:
    QStringList onrs(const Stammlistendruck::Abfrage& a, const QString& spalte)
    {
        Query q(db(), a.sql);
        for (auto it = a.parameter.begin(); it != a.parameter.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        QStringList r;
        while (q.next())
            r << q.value(spalte).toString().trimmed();
        return r;
    }
};

TEST_F(Stammlistendruck_DB, HousesListByTheStoredSortOnlyTheAdministratorsHouses)
{
    haus(1, QStringLiteral("Parkhaus"));
    haus(2, QStringLiteral("Rosenhof"));
    haus(3, QStringLiteral("Fremdhaus"));
    if (value(QStringLiteral("select count(*) from OBJEKTE where ONR = 0")).toInt() == 0)
        haus(0, QStringLiteral("Allgemein"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=1, OSTRASSE='Aaa 0' where ONR=0"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=1, OSTRASSE='Zeppelinweg 1' where ONR=1"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=1, OSTRASSE='Ahornstraße 5' where ONR=2"));
    db().execute(QStringLiteral("insert into VERWALTER (NR, VERWNAME) values (2, 'Andere')"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=2, OSTRASSE='Birkenweg 3' where ONR=3"));
    db().commitRetaining();
    // By street, the administrator's houses, never house 0.
    EXPECT_EQ(onrs(Stammlistendruck::abfrage(20, 0, 0, 2, false, 1), QStringLiteral("ONR")), QStringList({QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(onrs(Stammlistendruck::abfrage(20, 0, 0, 2, true, 1), QStringLiteral("ONR")),
              QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    // A stored sort outside 0-3 gives no order clause.
    EXPECT_FALSE(Stammlistendruck::abfrage(20, 0, 0, 7, true, 1).sql.contains(QStringLiteral("order by"), Qt::CaseInsensitive));
    EXPECT_EQ(Stammlistendruck::berichtTyp(20, false, false), QStringLiteral("TObjList"));
}

TEST_F(Stammlistendruck_DB, OwnersAgreedPaymentsOfAllHousesByOwnerPersonAndAccount)
{
    haus(1, QStringLiteral("Parkhaus"));
    haus(2, QStringLiteral("Rosenhof"));
    auto eigentuemer = [this](int onr, int knr, int eignr, const QString& name) {
        db().execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME) values (:E, :N) matching (EIGNR)"),
                     {{QStringLiteral("E"), eignr}, {QStringLiteral("N"), name}});
        db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR) values (:O, :K, 1, :ID, :E)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("ID"), onr * 1000000 + knr}, {QStringLiteral("E"), eignr}});
    };
    eigentuemer(1, 200200, 7, QStringLiteral("Zorn"));
    eigentuemer(2, 200100, 7, QStringLiteral("Zorn"));
    eigentuemer(1, 200100, 3, QStringLiteral("Adler"));
    db().commitRetaining();
    const Stammlistendruck::Abfrage a = Stammlistendruck::abfrage(13, 3, -1, 0, true, 1);
    EXPECT_EQ(onrs(a, QStringLiteral("KNR")), QStringList({QStringLiteral("200100"), QStringLiteral("200100"), QStringLiteral("200200")}));
    EXPECT_EQ(onrs(a, QStringLiteral("EIGNR")), QStringList({QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("7")}));
    // One house by name; the owner's own house number comes first.
    EXPECT_EQ(onrs(Stammlistendruck::abfrage(13, 0, 1, 0, true, 1), QStringLiteral("ENAME")),
              QStringList({QStringLiteral("Adler"), QStringLiteral("Zorn")}));
    EXPECT_EQ(onrs(Stammlistendruck::abfrage(13, 0, 2, 0, true, 1), QStringLiteral("ONR")), QStringList({QStringLiteral("2")}));
    EXPECT_EQ(Stammlistendruck::berichtTyp(13, true, false), QStringLiteral("TESortVorausDlg"));
    EXPECT_EQ(Stammlistendruck::berichtTyp(13, false, false), QStringLiteral("TEVorausDlg"));
    EXPECT_EQ(Stammlistendruck::berichtTyp(14, false, true), QStringLiteral("TEBelegung2"));
    EXPECT_EQ(Stammlistendruck::berichtTyp(6, false, false), QString());
}

// ---- the shipped layouts ----

TEST(ListendruckLayouts, EveryShippedListLayoutRendersFromAFixture)
{
    const QStringList typen{QStringLiteral("TKtoBuchDlg"),   QStringLiteral("TKAuszugDlg"),   QStringLiteral("TWKAuszugDlg"),
                            QStringLiteral("TKZUeberDlg"),   QStringLiteral("TOPDlg"),        QStringLiteral("TOPAlleObjDlg"),
                            QStringLiteral("TOPKontenDlg"),  QStringLiteral("Finanzplan1"),   QStringLiteral("FinanzplanAlle"),
                            QStringLiteral("FinanzplanBLZ"), QStringLiteral("TBBankliprDlg"), QStringLiteral("TBBankAdrDlg"),
                            QStringLiteral("TBVorausDlg"),   QStringLiteral("TBBelegung"),    QStringLiteral("TBZaehler"),
                            QStringLiteral("TEBankliprDlg"), QStringLiteral("TEBankAdrDlg"),  QStringLiteral("TEVorausDlg"),
                            QStringLiteral("TESortVorausDlg"), QStringLiteral("TEBelegung"),  QStringLiteral("TEBelegung2"),
                            QStringLiteral("TEZaehler"),     QStringLiteral("TObjList")};
    QSet<QString> gefunden;
    for (const auto& s : report::ReportStore::shippedLayouts()) {
        if (!typen.contains(s.entry.typ))
            continue;
        gefunden << s.entry.typ;
        SCOPED_TRACE(s.entry.typ.toStdString());
        const report::ReportLayout layout = report::ReportLayout::fromJson(s.text);
        // Rows with a value for each field the layout reads.
        QStringList felder;
        for (const auto& b : layout.bands)
            for (const auto& e : b.elements)
                if (e.type == report::ElementType::Field && !felder.contains(e.field))
                    felder << e.field;
        report::ReportRows zeilen(felder);
        for (int r = 0; r < 3; ++r) {
            QVariantList z;
            for (const QString& f : felder) {
                if (f.contains(QStringLiteral("DATUM")) || f == u"VBEGINN" || f == u"VENDE" || f.startsWith(QStringLiteral("EZ")))
                    z << QDate(2026, 1 + r, 15);
                else if (f == u"ONR")
                    z << 1 + r;
                else if (f.startsWith(u'Z') || f.startsWith(QStringLiteral("BETRAG")) || f.contains(QStringLiteral("SALDO"))
                         || f == u"EINNAHME" || f == u"AUSGABE" || f.startsWith(QStringLiteral("OP")) || f == u"ZAHLUNG")
                    z << 100.5 * (r + 1);
                else
                    z << QStringLiteral("%1 %2").arg(f.toLower()).arg(r + 1);
            }
            zeilen.append(z);
        }
        report::ReportRows leer;
        report::ReportTexts t;
        t.BerichtHaus = QStringLiteral("001 Parkhaus");
        t.BerichtZeitraum = QStringLiteral("Zeitraum: Gesamter Zeitraum");
        t.BerichtErg1 = QStringLiteral("Ergebnis 1");
        const report::ReportDocument doc = report::prepareReport(
            s.text,
            [&](report::Report& r) {
                r.setDataSource(layout.dataSource, &zeilen);
                r.setDataSource(QStringLiteral("ListenIBQuery"), layout.dataSource == u"ListenIBQuery" ? &zeilen : &leer);
            },
            t, {});
        ASSERT_GE(doc.pageCount(), 1);
        const QString name = QStringLiteral("Listenlayout_") + s.entry.typ;
        const QString text = pdfText(doc, name);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1"))) << text.toStdString();
        const QSizeF mm = doc.pageSizeMm;
        QImage bild(int(mm.width() * 4), int(mm.height() * 4), QImage::Format_RGB32);
        bild.fill(Qt::white);
        bild.setDotsPerMeterX(4000);
        bild.setDotsPerMeterY(4000);
        {
            QPainter p(&bild);
            doc.paintPage(p, 0);
        }
        EXPECT_TRUE(bild.save(outputDir() + u'/' + name + QStringLiteral(".png")));
    }
    EXPECT_EQ(gefunden.size(), typen.size());
}
