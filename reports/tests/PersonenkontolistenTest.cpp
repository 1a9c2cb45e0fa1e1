#include "accounting/tests/AccountingFixture.h"
#include "core/db/Dataset.h"
#include "reports/Listendaten.h"
#include "reports/Personenkontolisten.h"

using namespace domv;
using namespace domv::test;

namespace P = Personenkontolisten;

namespace {

QDate d(int y, int m, int t)
{
    return QDate(y, m, t);
}

} // namespace

// House 1 of the model house: tenant 100100 (B.001.00), former tenant 100101,
// owner 200100; the house's income accounts 60000 rent (class 10), 60020 service
// charges (11), 60090 settlement (13), 60100 house money (15), 60110 and 60120
// reserves (110, 120), 60180 special levy (17), 60190 owners' settlement (18).
class PersonenkontolistenTest : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
    }
    int buche(int kSoll, int kHaben, double betrag, const QDate& datum, const SqlParams& extra = {})
    {
        const int bnr = buchung(1, kSoll, 1, kHaben, betrag, datum, QStringLiteral("Text"));
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            db().execute(QStringLiteral("update BUCHUNG set %1 = :W where BNR = :B").arg(it.key()),
                         {{QStringLiteral("W"), it.value()}, {QStringLiteral("B"), bnr}});
        return bnr;
    }
    // A debit position of a person account against an income account.
    int soll(int person, int ertrag, double betrag, const QDate& datum, const SqlParams& extra = {})
    {
        const int bnr = buche(person, ertrag, betrag, datum, extra);
        db().execute(QStringLiteral("update BUCHUNG set OPNR = BNR, OPBETRAG = BETRAG where BNR = :B"), {{QStringLiteral("B"), bnr}});
        return bnr;
    }
    // A payment to a person account for one position (class and income account).
    int zahlung(int person, double betrag, const QDate& datum, int artop, int knrop, const SqlParams& extra = {})
    {
        SqlParams e = extra;
        e.insert(QStringLiteral("ARTOP"), artop);
        if (knrop > 0)
            e.insert(QStringLiteral("KNROP"), knrop);
        return buche(1800, person, betrag, datum, e);
    }
    void teil(int bnr, int knr, int artop, double betrag)
    {
        db().execute(QStringLiteral("insert into BUCHZAHL (BNR, KNR, BETRAG, ARTOP) values (:B, :K, :BT, :A)"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("K"), knr}, {QStringLiteral("BT"), betrag}, {QStringLiteral("A"), artop}});
    }
    double wert(const QString& sql)
    {
        return db().scalar(sql).toDouble();
    }
};

// ---------------------------------------------------------------------------
// Single statement and its carry-forward

TEST_F(PersonenkontolistenTest, EinzelkontoauszugMieterMitVortragUndSplitzahlung)
{
    // Before the period: rent 400 debited, 100 paid.
    soll(100100, 60000, 400, d(2025, 12, 1));
    zahlung(100100, 100, d(2025, 12, 5), 10, 60000);
    // A split payment of 300 before the period: 200 rent, 100 service charges.
    const int split = zahlung(100100, 300, d(2025, 12, 20), 0, 0);
    teil(split, 60000, 10, 200);
    teil(split, 60020, 11, 100);
    // In the period: rent 500 and service charges 100 debited, 500 rent paid.
    soll(100100, 60000, 500, d(2026, 1, 1));
    soll(100100, 60020, 100, d(2026, 1, 1));
    zahlung(100100, 500, d(2026, 1, 3), 10, 60000, {{QStringLiteral("MWSTOP"), 19}});
    db().commitRetaining();

    // The split payment adds only its part of the position asked.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from EINZKAUS_VORTRAG_POS(1, 100100, '2026-01-01', 'N', 'J', 0, 0, 10)")),
                     100 + 200 - 400);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from EINZKAUS_VORTRAG_POS(1, 100100, '2026-01-01', 'N', 'J', 0, 0, 11)")), 100);

    Listendaten l(db());
    P::EinzelkontoOptionen o;
    o.onr = 1;
    o.knr = 100100;
    o.von = d(2026, 1, 1);
    o.bis = d(2026, 12, 31);
    P::Einzelkonto e = P::ladeEinzelkonto(l, o);
    Dataset& ds = l.EinzKausIBQuery;
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_FALSE(e.eigentuemer);
    EXPECT_DOUBLE_EQ(e.vortrag[0], -100);
    EXPECT_DOUBLE_EQ(e.vortrag[1], 100);
    EXPECT_DOUBLE_EQ(e.vortrag[4], 0);
    EXPECT_DOUBLE_EQ(e.soll[0], -500);
    EXPECT_DOUBLE_EQ(e.soll[1], -100);
    EXPECT_DOUBLE_EQ(e.soll[4], -600);
    EXPECT_DOUBLE_EQ(e.bezahlt[0], 500);
    EXPECT_DOUBLE_EQ(e.bezahlt[4], 500);
    // 595,00 at 19 % would be 500,00 net; 500,00 paid are 420,17 net.
    EXPECT_DOUBLE_EQ(e.netRentPaid, 420.17);
    EXPECT_DOUBLE_EQ(P::netto(595, 0.19), 500);
    EXPECT_DOUBLE_EQ(e.netRentDebit, -500);
    const auto saldo = P::saldoZeile(e);
    EXPECT_DOUBLE_EQ(saldo[0], -100 + 500 - 500);
    EXPECT_DOUBLE_EQ(saldo[1], 100 - 100);
    EXPECT_DOUBLE_EQ(saldo[4], 0 + 500 - 600);

    // "Kein Vortrag": no carry-forward, "Saldo:" is payments plus debits.
    o.keinVortrag = true;
    e = P::ladeEinzelkonto(l, o);
    EXPECT_DOUBLE_EQ(e.vortrag[0], 0);
    EXPECT_DOUBLE_EQ(P::saldoZeile(e)[4], -100);

    // "Keine Sollstellungen": the payment rows alone, no carry-forward.
    o.keinVortrag = false;
    o.keineSollstellungen = true;
    e = P::ladeEinzelkonto(l, o);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(0, QStringLiteral("ISOP")).toInt(), 0);
    EXPECT_DOUBLE_EQ(e.vortrag[0], 0);
    EXPECT_DOUBLE_EQ(e.soll[4], 0);
    EXPECT_TRUE(ds.selectSql().contains(QStringLiteral("where ISOP=0")));
}

TEST_F(PersonenkontolistenTest, EinzelkontoauszugEigentuemerGNUndRuecklagen)
{
    // Reserves of two positions before the period count as the owners' HK carry-forward.
    soll(200100, 60110, 30, d(2025, 6, 1));
    soll(200100, 60120, 20, d(2025, 6, 1));
    soll(200100, 60100, 250, d(2026, 2, 1));
    soll(200100, 60100, 80, d(2026, 3, 1), {{QStringLiteral("GN"), 1}});
    zahlung(200100, 250, d(2026, 2, 3), 15, 60100);
    db().commitRetaining();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select HK from EINZKAUS_VORTRAG(1, 200100, '2026-01-01', 'N', 'J', 0)")), -50);

    Listendaten l(db());
    P::EinzelkontoOptionen o;
    o.onr = 1;
    o.knr = 200100;
    o.von = d(2026, 1, 1);
    o.bis = d(2026, 12, 31);
    P::Einzelkonto e = P::ladeEinzelkonto(l, o);
    EXPECT_TRUE(e.eigentuemer);
    EXPECT_EQ(l.EinzKausIBQuery.recordCount(), 3);
    EXPECT_DOUBLE_EQ(e.soll[3], -80); // the settlement row counts as G/N
    EXPECT_DOUBLE_EQ(e.soll[0], -250);
    // Owners: "G/N", "Hausgeld", "Rücklagen", "Son.Uml.", "Summe"; the G/N cell takes no carry-forward.
    const auto saldo = P::saldoZeile(e);
    EXPECT_DOUBLE_EQ(saldo[0], -80);
    EXPECT_DOUBLE_EQ(saldo[1], 0);
    EXPECT_DOUBLE_EQ(saldo[2], -50);
    EXPECT_DOUBLE_EQ(saldo[4], -50 + 250 - 330);
    EXPECT_DOUBLE_EQ(P::zeile(e, e.soll)[0], -80);

    struct Fall {
        int mitGN;
        int zeilen;
        const char* bedingung;
    };
    for (const Fall& f : {Fall{1, 2, "where ISGN=0"}, Fall{2, 1, "where ISGN=1"}}) {
        o.mitGN = f.mitGN;
        P::ladeEinzelkonto(l, o);
        EXPECT_EQ(l.EinzKausIBQuery.recordCount(), f.zeilen) << f.bedingung;
        EXPECT_TRUE(l.EinzKausIBQuery.selectSql().contains(QString::fromLatin1(f.bedingung)));
    }
    EXPECT_EQ(P::einzelkontoSql(true, true, 2),
              QStringLiteral("select * from EINZKAUS(:IONR, :KONTO, :DTVON, :DTBIS, :WDATUM)\nwhere ISOP=0 and ISGN=1\norder by Datum, BNR"));
}

// An owner's house money carried forward joins the period's in the "Hausgeld" cell;
// a settlement row counts in G/N with all its parts.
TEST_F(PersonenkontolistenTest, EinzelkontoauszugHausgeldvortragUndAbrechnungszeile)
{
    soll(200100, 60100, 100, d(2025, 12, 1));
    soll(200100, 60100, 250, d(2026, 2, 1));
    const int abr = zahlung(100100, 60, d(2026, 3, 1), 0, 0, {{QStringLiteral("GN"), 1}});
    teil(abr, 60000, 10, 10);
    teil(abr, 60020, 11, 20);
    teil(abr, 60030, 12, 30);
    db().commitRetaining();

    Listendaten l(db());
    P::EinzelkontoOptionen o;
    o.onr = 1;
    o.von = d(2026, 1, 1);
    o.bis = d(2026, 12, 31);
    const struct {
        int knr;
        size_t spalte;
        double saldo;
    } faelle[] = {{200100, 1, -350}, {100100, 3, 60}};
    for (const auto& f : faelle) {
        o.knr = f.knr;
        const P::Einzelkonto e = P::ladeEinzelkonto(l, o);
        EXPECT_DOUBLE_EQ(P::saldoZeile(e)[f.spalte], f.saldo) << f.knr;
        EXPECT_DOUBLE_EQ(P::saldoZeile(e)[4], f.saldo) << f.knr;
    }
}

// ---------------------------------------------------------------------------
// Account sheet

TEST_F(PersonenkontolistenTest, KontenblattMonateUndVortrag)
{
    soll(100100, 60000, 100.004, d(2024, 5, 1));
    soll(100100, 60000, 100.004, d(2024, 6, 1));
    zahlung(100100, 50, d(2025, 3, 1), 10, 60000);
    soll(100100, 60000, 500, d(2026, 3, 1));
    zahlung(100100, 500, d(2026, 3, 4), 10, 60000);
    db().commitRetaining();

    // A year without postings: every cell 0, no balance shown.
    Dataset jahr(db(), QStringLiteral("TempIBQuery")), frueher(db(), QStringLiteral("TempIBQuery"));
    P::kontoauszugOeffnen(jahr, 1, 100100, d(2023, 1, 1), d(2023, 12, 31), false);
    P::Kontenblatt k = P::kontenblatt(jahr, nullptr, false);
    for (size_t m = 0; m < 12; ++m) {
        EXPECT_FALSE(k.bewegt[m]);
        EXPECT_EQ(P::saldoZelle(k.summen[P::Saldo][m], k.bewegt[m]), QString());
    }
    EXPECT_DOUBLE_EQ(k.gesamtSaldo, 0);

    // March: 500,00 debited and 500,00 paid give a balance of 0,00 that is shown.
    P::kontoauszugOeffnen(jahr, 1, 100100, d(2026, 1, 1), d(2026, 12, 31), false);
    P::kontoauszugOeffnen(frueher, 1, 100100, d(1900, 1, 1), d(2025, 12, 31), false);
    k = P::kontenblatt(jahr, &frueher, false);
    EXPECT_DOUBLE_EQ(k.summen[P::Soll][2], 500);
    EXPECT_DOUBLE_EQ(k.summen[P::Bezahlt][2], -500);
    EXPECT_TRUE(k.bewegt[2]);
    EXPECT_EQ(P::saldoZelle(k.summen[P::Saldo][2], k.bewegt[2]), QStringLiteral("       0,00"));
    EXPECT_EQ(P::zelle(k.summen[P::Soll][2]), QStringLiteral("500,00"));
    // Earlier years row by row rounded: 100,00 + 100,00 debited, 50,00 paid.
    EXPECT_DOUBLE_EQ(k.vortragSoll, 200);
    EXPECT_DOUBLE_EQ(k.vortragBezahlt, -50);
    EXPECT_DOUBLE_EQ(k.vortragGesamt, 150);
    EXPECT_DOUBLE_EQ(k.gesamtSaldo, 150);
    EXPECT_DOUBLE_EQ(k.gesamtSoll, 700);

    // "&Kein Saldo": the totals are the year's.
    k = P::kontenblatt(jahr, nullptr, false);
    EXPECT_FALSE(k.mitVortrag);
    EXPECT_DOUBLE_EQ(k.gesamtSoll, 500);
    EXPECT_DOUBLE_EQ(k.gesamtSaldo, 0);
}

// ---------------------------------------------------------------------------
// Income list

TEST_F(PersonenkontolistenTest, EinnahmePositionen)
{
    struct Fall {
        bool eig;
        int ksoll, khaben, gn, position;
    };
    for (const Fall& f : {Fall{true, 1800, 60180, 0, 8}, Fall{true, 1800, 60190, 0, 9}, Fall{true, 1800, 60100, 1, 9},
                          Fall{true, 200100, 60110, 0, 1}, Fall{false, 60020, 100100, 0, 2}, Fall{false, 1800, 60030, 0, 3},
                          Fall{false, 1800, 100100, 0, -1}, Fall{false, 100100, 60090, 0, 9}}) {
        EXPECT_EQ(P::einnahmePosition(f.eig, f.ksoll, f.khaben, f.gn), f.position) << f.ksoll << " " << f.khaben;
    }
}

TEST_F(PersonenkontolistenTest, EinnahmenNachZahlungenUndSollstellungen)
{
    soll(100100, 60000, 500, d(2026, 1, 1), {{QStringLiteral("MWST"), 19}});
    soll(100100, 60020, 100, d(2026, 1, 1));
    zahlung(100100, 595, d(2026, 1, 3), 10, 60000, {{QStringLiteral("MWSTOP"), 19}});
    const int split = zahlung(100100, 150, d(2026, 1, 4), 0, 0);
    teil(split, 60000, 10, 100);
    teil(split, 60020, 11, 50);
    zahlung(100100, 20, d(2026, 1, 5), 0, 0); // no position: in the totals only
    zahlung(200100, 70, d(2026, 1, 6), 17, 60180);
    db().commitRetaining();
    Listendaten l(db());
    Dataset& ds = l.EinnIBQuery;

    P::Einnahmen e = P::ladeEinnahmen(ds, 1, d(2026, 1, 1), d(2026, 12, 31), false, P::Mwst::Alle, false);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_DOUBLE_EQ(e.positionen[0], 695);
    EXPECT_DOUBLE_EQ(e.positionen[2], 50);
    EXPECT_DOUBLE_EQ(e.brutto, 765);
    EXPECT_DOUBLE_EQ(e.netto, 500 + 100 + 50 + 20);

    e = P::ladeEinnahmen(ds, 1, d(2026, 1, 1), d(2026, 12, 31), false, P::Mwst::Gewerblich, false);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_DOUBLE_EQ(e.brutto, 595);
    e = P::ladeEinnahmen(ds, 1, d(2026, 1, 1), d(2026, 12, 31), false, P::Mwst::NichtGewerblich, false);
    EXPECT_EQ(ds.recordCount(), 3);

    // By debit positions: the rent and the service charges with their open amounts.
    e = P::ladeEinnahmen(ds, 1, d(2026, 1, 1), d(2026, 12, 31), false, P::Mwst::Alle, true);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_DOUBLE_EQ(e.positionen[0], 500);
    EXPECT_DOUBLE_EQ(e.positionen[2], 100);
    EXPECT_DOUBLE_EQ(e.offen, 600);

    // Owners: a payment on 60180 is the special levy, position 8.
    e = P::ladeEinnahmen(ds, 1, d(2026, 1, 1), d(2026, 12, 31), true, P::Mwst::Alle, false);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_DOUBLE_EQ(e.positionen[8], 70);
}

// ---------------------------------------------------------------------------
// Balance list

TEST_F(PersonenkontolistenTest, SaldenlisteNullwerteVortragUndAuswahl)
{
    // 100100: rent debited and partly paid in the period; 100101: a carry-forward only.
    soll(100100, 60000, 500, d(2026, 1, 1));
    zahlung(100100, 300, d(2026, 1, 3), 10, 60000);
    soll(100101, 60000, 40, d(2025, 1, 1));
    db().commitRetaining();
    Listendaten l(db());
    P::SaldenlisteOptionen o;
    o.onr = 1;
    o.von = d(2026, 1, 1);
    o.bis = d(2026, 12, 31);

    P::ladeSaldenliste(l, o);
    Dataset& m = l.dxMemDataSaldenliste;
    Dataset& det = l.dxMemDataSaldenlisteDetail;
    ASSERT_EQ(m.recordCount(), 2);
    EXPECT_EQ(det.recordCount(), 8);
    EXPECT_EQ(m.value(0, QStringLiteral("KNR")).toInt(), 100100);
    EXPECT_DOUBLE_EQ(m.value(0, QStringLiteral("RSOLL")).toDouble(), 500);
    EXPECT_DOUBLE_EQ(m.value(0, QStringLiteral("RBEZ")).toDouble(), 300);
    EXPECT_DOUBLE_EQ(m.value(0, QStringLiteral("RSALDO")).toDouble(), -200);
    EXPECT_DOUBLE_EQ(m.value(1, QStringLiteral("RVORTRAG")).toDouble(), -40);
    EXPECT_DOUBLE_EQ(m.value(1, QStringLiteral("RSALDOGES")).toDouble(), -40);
    EXPECT_EQ(det.value(0, QStringLiteral("SKBEZ")).toString(), QStringLiteral("Miete"));
    EXPECT_DOUBLE_EQ(det.value(0, QStringLiteral("RSALDO")).toDouble(), -200);
    EXPECT_EQ(l.SaldenlisteONR, 1);

    // "Keine Nullwerte": only rows with BISNULL "N" (100100's empty positions go).
    o.keineNullwerte = true;
    P::ladeSaldenliste(l, o);
    EXPECT_EQ(m.recordCount(), 2);
    EXPECT_EQ(det.recordCount(), 2);
    for (int r = 0; r < l.SaldenlisteIBQuery.recordCount(); ++r)
        EXPECT_EQ(l.SaldenlisteIBQuery.value(r, QStringLiteral("BISNULL")).toString(), QStringLiteral("N"));
    // With "Kein Vortrag" too the account with only a carry-forward is gone.
    o.keinVortrag = true;
    P::ladeSaldenliste(l, o);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.value(0, QStringLiteral("KNR")).toInt(), 100100);

    // Chosen accounts, bound; text that is no account number is dropped.
    o.keineNullwerte = o.keinVortrag = false;
    o.konten = P::gewaehlteKonten(QStringLiteral("100101, x) or 1=1 --, 0"));
    ASSERT_EQ(o.konten, QList<int>{100101});
    P::ladeSaldenliste(l, o);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.value(0, QStringLiteral("KNR")).toInt(), 100101);
    EXPECT_TRUE(l.SaldenlisteIBQuery.selectSql().contains(QStringLiteral("and KNR IN (:K0) or KNR is null")));
}
