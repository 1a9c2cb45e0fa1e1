#include "accounting/tests/AccountingFixture.h"
#include "core/datamod/TU1_DM.h"
#include "core/report/PaymentOverview.h"
#include "reports/Kontolisten.h"
#include "reports/Listenanzeige.h"
#include "reports/Listendaten.h"
#include "reports/Listenwahl.h"
#include "reports/Zahlungsuebersichtsdaten.h"

using namespace domv;
using namespace domv::test;

namespace {

QDate d(int y, int m, int t)
{
    return QDate(y, m, t);
}

} // namespace

// One house with bank 1 (account 1800), a cash account, tenant B.001.00
// (100100) and creditor 70001 of house 0.
class KontolistenTest : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 2, 1000)"));
        db().commitRetaining();
    }
    // A posting with further columns by name; the triggers fill classes and banks.
    int buche(int onrSoll, int kSoll, int onrHaben, int kHaben, double betrag, const QDate& datum, const SqlParams& extra = {})
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        QString cols = QStringLiteral("BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, TEXT");
        QString vals = QStringLiteral(":B, :OS, :OH, :KS, :KH, :D, :D, :BT, 'Text'");
        SqlParams p{{QStringLiteral("B"), bnr},   {QStringLiteral("OS"), onrSoll}, {QStringLiteral("OH"), onrHaben},
                    {QStringLiteral("KS"), kSoll}, {QStringLiteral("KH"), kHaben}, {QStringLiteral("BT"), betrag},
                    {QStringLiteral("D"), datum}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            cols += u',' + it.key();
            vals += QStringLiteral(",:") + it.key();
            p.insert(it.key(), it.value());
        }
        db().execute(QStringLiteral("insert into BUCHUNG (%1) values (%2)").arg(cols, vals), p);
        return bnr;
    }
    // A rent debit position of the tenant.
    int soll(double betrag, const QDate& datum, double offen, const SqlParams& extra = {})
    {
        SqlParams e = extra;
        e.insert(QStringLiteral("OPBETRAG"), offen);
        return buche(1, 100100, 1, 5000, betrag, datum, e);
    }
    QStringList spalte(Dataset& ds, const QString& feld)
    {
        QStringList r;
        for (int i = 0; i < ds.recordCount(); ++i)
            r << ds.text(i, feld);
        return r;
    }
};

// ---------------------------------------------------------------------------
// 0/0 "Übersicht Bankkonto"

TEST_F(KontolistenTest, BankuebersichtSaldoAltUmsatzUndNeuerSaldo)
{
    buche(1, 1800, 1, 5000, 100, d(2025, 12, 30));          // before the period: income
    buche(1, 4000, 1, 1800, 30, d(2026, 1, 5));             // expense
    buche(1, 1800, 1, 100100, 50, d(2026, 1, 6), {{QStringLiteral("MWST"), 19}});
    db().commitRetaining();
    Listendaten l(db());

    // The whole period: no opening balance, the new balance is the turnover.
    auto ganz = Kontolisten::ladeBankuebersicht(l, 1, d(1900, 1, 1), d(2900, 12, 31), true);
    EXPECT_DOUBLE_EQ(ganz.saldoAlt, 0);
    EXPECT_DOUBLE_EQ(ganz.neuerSaldo, ganz.umsatz);
    EXPECT_DOUBLE_EQ(ganz.umsatz, 120);

    auto jan = Kontolisten::ladeBankuebersicht(l, 1, d(2026, 1, 1), d(2026, 1, 31), false);
    EXPECT_DOUBLE_EQ(jan.saldoAlt, 100);
    EXPECT_DOUBLE_EQ(jan.umsatz, 20);
    EXPECT_DOUBLE_EQ(jan.neuerSaldo, 120);
    Dataset& ds = l.UebersichtBankkontoProcIBQuery;
    ASSERT_EQ(ds.recordCount(), 2);
    // the expense lowers the balance, the VAT column is the percent, the counter account a number
    EXPECT_EQ(ds.text(0, QStringLiteral("KONTOSTAND")), QStringLiteral("70,00"));
    EXPECT_EQ(ds.value(0, QStringLiteral("SH")).toString(), QStringLiteral("S"));
    EXPECT_EQ(ds.text(1, QStringLiteral("UST")), QStringLiteral("19%"));
    EXPECT_EQ(ds.text(0, QStringLiteral("UST")), QString());
    EXPECT_EQ(ds.value(1, QStringLiteral("KNR")).toInt(), 100100);
    EXPECT_EQ(ds.value(0, QStringLiteral("KNR")).toInt(), 4000);

    // A period without postings: the new balance is the opening one, with its side.
    auto leer = Kontolisten::ladeBankuebersicht(l, 1, d(2026, 3, 1), d(2026, 3, 31), false);
    EXPECT_EQ(leer.zeilen, 0);
    EXPECT_DOUBLE_EQ(leer.neuerSaldo, leer.saldoAlt);
    EXPECT_EQ(Listenwahl::saldoAltText(leer.neuerSaldo, true, QStringLiteral("€")),
              Listenwahl::saldoAltText(leer.saldoAlt, true, QStringLiteral("€")));
}

TEST_F(KontolistenTest, BankuebersichtNullbetragLastschriftUndSplit)
{
    buche(1, 1800, 1, 5000, 0, d(2026, 2, 1));
    buche(1, 1800, 1, 100100, 40, d(2026, 2, 2), {{QStringLiteral("LBNR"), 7}});
    db().execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (5000, 0, 0)"));
    buche(1, 1800, 1, 5000, 10, d(2026, 2, 3), {{QStringLiteral("SPLITNR"), 5000}});
    db().commitRetaining();
    Listendaten l(db());
    Kontolisten::ladeBankuebersicht(l, 1, d(2026, 2, 1), d(2026, 2, 28), true);
    Dataset& ds = l.UebersichtBankkontoProcIBQuery;
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_TRUE(ds.value(0, QStringLiteral("EINNAHME")).isNull());
    EXPECT_TRUE(ds.value(0, QStringLiteral("AUSGABE")).isNull());
    EXPECT_EQ(ds.text(0, QStringLiteral("KONTOSTAND")), QStringLiteral("0,00"));
    EXPECT_EQ(spalte(ds, QStringLiteral("BEMERKUNG")), (QStringList{QString(), QStringLiteral("LEV"), QStringLiteral("Split")}));
    // Sorted by voucher the split posting carries no remark.
    Query q(db(), QStringLiteral("select BEMERKUNG from UEBERSICHT_BANKKONTO(1, '2026-02-01', '2026-02-28', 1, 0) where BNR = "
                                 "(select max(BNR) from BUCHUNG)"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString());
}

// ---------------------------------------------------------------------------
// 0/6 "Finanzstatus"

TEST_F(KontolistenTest, FinanzstatusStichtagHaeuserUndSumme)
{
    db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BLZ, KONTO) values (9, 0, 'Ohne Haus', '10000000', '9')"));
    buche(1, 4000, 1, 1800, 1234.50, d(2026, 5, 10)); // on the chosen day
    buche(1, 1800, 1, 5000, 999, d(2026, 5, 11));     // the day after
    db().commitRetaining();

    auto haus = Kontolisten::ladeFinanzstatus(db(), 1, true, 1, d(2026, 5, 10));
    ASSERT_EQ(haus.zeilen.size(), 2u);
    for (const auto& z : haus.zeilen)
        EXPECT_NE(z.nr, 9);
    EXPECT_DOUBLE_EQ(haus.summe, -1234.50);
    EXPECT_EQ(QStringLiteral("EUR ") + Kontolisten::seitenText(haus.summe), QStringLiteral("EUR 1.234,50 S"));

    auto alle = Kontolisten::ladeFinanzstatus(db(), -1, true, 1, d(2026, 5, 10));
    ASSERT_EQ(alle.zeilen.size(), 3u);
    bool ohneHaus = false;
    for (const auto& z : alle.zeilen) {
        if (z.nr == 9) {
            ohneHaus = true;
            EXPECT_EQ(z.objekte, QString());
        } else {
            EXPECT_EQ(z.objekte, QStringLiteral("001"));
        }
    }
    EXPECT_TRUE(ohneHaus);
}

// ---------------------------------------------------------------------------
// 0/5 "Offene Posten Übersicht"

TEST_F(KontolistenTest, OffenePostenBetraegeBemerkungenUndSchwelle)
{
    soll(500, d(2026, 1, 3), 300);
    soll(80, d(2026, 1, 4), 80, {{QStringLiteral("LBNR"), 3}});
    // A split debit: the head carries the open rest of all its lines in SPLITBUCH.
    const int kopf = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN"))) + 1;
    db().execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:B, 120, 120)"), {{QStringLiteral("B"), kopf}});
    soll(100, d(2026, 1, 5), 0, {{QStringLiteral("SPLITNR"), kopf}});
    soll(20, d(2026, 1, 5), 0, {{QStringLiteral("SPLITNR"), kopf}});
    soll(10, d(2026, 1, 6), 10);
    soll(10.01, d(2026, 1, 7), 10.01);
    db().commitRetaining();

    Listendaten l(db());
    Kontolisten::OPOptionen o;
    o.onr = 1;
    o.knrVon = 100000;
    o.knrBis = 199999;
    o.von = d(2026, 1, 1);
    o.bis = d(2026, 12, 31);
    auto s = Kontolisten::ladeOPListe(l.OPListeIBQuery, o);
    Dataset& ds = l.OPListeIBQuery;
    ASSERT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.value(0, QStringLiteral("OPGESBETRAG")).toDouble(), 500);
    EXPECT_EQ(ds.value(0, QStringLiteral("ZAHLUNG")).toDouble(), 200);
    EXPECT_EQ(ds.value(0, QStringLiteral("OPBETRAG")).toDouble(), 300);
    EXPECT_EQ(ds.value(1, QStringLiteral("BEMERKUNG")).toString().trimmed(), QStringLiteral("DTA"));
    EXPECT_TRUE(ds.value(1, QStringLiteral("TEXT")).toString().startsWith(QStringLiteral("[S] ")));
    EXPECT_EQ(ds.value(2, QStringLiteral("BEMERKUNG")).toString().trimmed(), QStringLiteral("OP.."));
    EXPECT_EQ(ds.value(2, QStringLiteral("OPBETRAG")).toDouble(), 120);
    EXPECT_EQ(ds.text(0, QStringLiteral("KNRSTR")), QStringLiteral("B.001.00 Mieter Maier"));
    EXPECT_DOUBLE_EQ(s.gesamt, 500 + 80 + 120 + 10 + 10.01);
    EXPECT_DOUBLE_EQ(s.rest, 300 + 80 + 120 + 10 + 10.01);
    EXPECT_DOUBLE_EQ(s.zahlung, 200);

    struct Fall {
        QString schwelle;
        int zeilen;
    };
    for (const Fall& f : {Fall{QStringLiteral("10,00"), 4}, Fall{QStringLiteral("abc"), 5}, Fall{QStringLiteral("-3"), 5}}) {
        o.schwelleAn = true;
        o.schwelle = f.schwelle;
        Kontolisten::ladeOPListe(ds, o);
        EXPECT_EQ(ds.recordCount(), f.zeilen) << f.schwelle.toStdString();
    }
    // The threshold is a bound value, never text of the statement.
    EXPECT_FALSE(ds.selectSql().contains(QStringLiteral("10")));
}

TEST_F(KontolistenTest, OffenePostenVerwalterUndKreditoren)
{
    db().execute(QStringLiteral("insert into VERWALTER (NR, VERWNAME) values (2, 'Andere Verwaltung')"));
    haus(2, QStringLiteral("Fremdhaus"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR = 2 where ONR = 2"));
    konto(2, 100100, QStringLiteral("Fremder Mieter"), 60);
    konto(2, 5000, QStringLiteral("Miete"), 19);
    soll(50, d(2026, 1, 3), 50);
    buche(2, 100100, 2, 5000, 70, d(2026, 1, 3), {{QStringLiteral("OPBETRAG"), 70}});
    // The creditor on the debit side: listed under the house of the credit side.
    buche(0, 70001, 1, 4000, 90, d(2026, 1, 4), {{QStringLiteral("OPBETRAG"), 90}});
    db().commitRetaining();

    Listendaten l(db());
    Kontolisten::OPOptionen o;
    o.alleHaeuser = true;
    o.alleVerwalter = false;
    o.verwNr = 1;
    o.von = d(2026, 1, 1);
    o.bis = d(2026, 12, 31);
    Kontolisten::ladeOPListe(l.OPListeIBQuery, o);
    Dataset& ds = l.OPListeIBQuery;
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(0, QStringLiteral("ONR")).toInt(), 1);
    o.alleVerwalter = true;
    Kontolisten::ladeOPListe(ds, o);
    EXPECT_EQ(ds.recordCount(), 2);

    o.debitoren = false;
    o.knrVon = 70000;
    o.knrBis = 79999;
    Kontolisten::ladeOPListe(ds, o);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(0, QStringLiteral("ONR")).toInt(), 1);
    EXPECT_EQ(ds.value(0, QStringLiteral("ISDEBITOR")).toInt(), 2);
    EXPECT_EQ(ds.text(0, QStringLiteral("KNRSTR")), QStringLiteral("70001 Elektro Blitz"));
}

// A select's rows as texts, values trimmed (a procedure's VARCHAR beside a
// select's CHAR), NULL as "-": a procedure and its rule as a plain select compare by them.
static QStringList getrimmteZeilen(Database& db, const QString& sql, const SqlParams& p)
{
    Query q(db, sql);
    q.bind(p);
    q.exec();
    QStringList r;
    while (q.next()) {
        QStringList z;
        for (int i = 0; i < q.columnCount(); ++i)
            z << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString().trimmed());
        r << z.join(u'|');
    }
    return r;
}

// The list of one house must give the rows of the plain rule: a booking of the house on
// either side, open (a split item by its SPLITBUCH row), a side in the account
// range, debtor or creditor by the classes of its sides.
TEST_F(KontolistenTest, OffenePostenGebenDieZeilenDerRegel)
{
    haus(2, QStringLiteral("Zweithaus"));
    konto(2, 100100, QStringLiteral("Fremder Mieter"), 60);
    konto(2, 5000, QStringLiteral("Miete"), 19);
    soll(500, d(2026, 1, 3), 300);
    soll(500, d(2026, 1, 4), 0);
    soll(500, d(2025, 12, 4), 500);
    soll(80, d(2026, 1, 4), 80, {{QStringLiteral("LBNR"), 3}});
    const int kopf = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN"))) + 1;
    db().execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:B, 120, 120)"), {{QStringLiteral("B"), kopf}});
    soll(100, d(2026, 1, 5), 0, {{QStringLiteral("SPLITNR"), kopf}});
    soll(20, d(2026, 1, 5), 0, {{QStringLiteral("SPLITNR"), kopf}});
    const int bezahlt = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN"))) + 1;
    db().execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:B, 60, 0)"), {{QStringLiteral("B"), bezahlt}});
    soll(60, d(2026, 1, 6), 0, {{QStringLiteral("SPLITNR"), bezahlt}});
    buche(0, 70001, 1, 4000, 90, d(2026, 1, 4), {{QStringLiteral("OPBETRAG"), 90}});
    buche(0, 70001, 1, 4000, 45, d(2026, 1, 4), {{QStringLiteral("OPBETRAG"), 0}});
    buche(2, 100100, 2, 5000, 70, d(2026, 1, 3), {{QStringLiteral("OPBETRAG"), 70}});
    // a tenant of house 2 owing through a booking of house 1's side
    buche(1, 1800, 2, 100100, 40, d(2026, 1, 7), {{QStringLiteral("OPBETRAG"), 40}});
    // an open item of another debtor (class 64) is no receivable of the overview
    const int anderer = buche(1, 64000, 1, 5000, 25, d(2026, 1, 8), {{QStringLiteral("OPBETRAG"), 25}});
    db().commitRetaining();

    const QString regel = QStringLiteral(
        "select B.BNR, case when B.ARTSOLL between 60 and 62 then B.ONRSOLL when B.ARTHABEN between 60 and 62 then B.ONRHABEN "
        "when B.ARTSOLL = 71 then B.ONRHABEN else B.ONRSOLL end as ONR, "
        "case when B.ARTSOLL between 60 and 62 then B.KSOLL when B.ARTHABEN between 60 and 62 then B.KHABEN "
        "when B.ARTSOLL = 71 then B.KSOLL else B.KHABEN end as KNR, "
        "case when B.ARTSOLL between 60 and 62 or B.ARTHABEN between 60 and 62 then 1 else 2 end as ISDEBITOR, "
        "iif(B.SPLITNR is null, B.BETRAG, S.BETRAG) as OPGESBETRAG, iif(B.SPLITNR is null, B.OPBETRAG, S.OPBETRAG) as OPBETRAG, "
        "case when B.LBNR is not null then 'DTA' when B.SPLITNR is not null then 'OP..' else 'OP' end as BEMERKUNG "
        "from BUCHUNG B left join SPLITBUCH S on S.BNR = B.BNR "
        "where (:IONR = -1 or B.ONRSOLL = :IONR or B.ONRHABEN = :IONR) and B.DATUM between :DTVON and :DTBIS "
        "and ((B.SPLITNR is null and B.OPBETRAG <> 0) or (B.SPLITNR is not null and S.OPBETRAG <> 0)) "
        "and (:IONR = -1 or B.KSOLL between :KNRVON and :KNRBIS or B.KHABEN between :KNRVON and :KNRBIS) "
        "and (B.ARTSOLL between 60 and 62 or B.ARTHABEN between 60 and 62 or B.ARTSOLL = 71 or B.ARTHABEN = 71) "
        "order by 1");
    auto zeilen = [&](const QString& sql, const SqlParams& p) { return getrimmteZeilen(db(), sql, p); };
    struct Fall {
        int onr, von, bis, mindestens;
    };
    for (const Fall& f : {Fall{1, 100000, 199999, 4}, Fall{2, 100000, 199999, 2}, Fall{1, 70000, 79999, 1}, Fall{1, 0, 999999, 5},
                          Fall{-1, 0, 999999, 6}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2-%3").arg(f.onr).arg(f.von).arg(f.bis).toStdString());
        const SqlParams p{{QStringLiteral("IONR"), f.onr},          {QStringLiteral("KNRVON"), f.von},
                          {QStringLiteral("KNRBIS"), f.bis},        {QStringLiteral("DTVON"), d(2026, 1, 1)},
                          {QStringLiteral("DTBIS"), d(2026, 12, 31)}};
        const QStringList erwartet = zeilen(regel, p);
        EXPECT_GE(erwartet.size(), f.mindestens);
        EXPECT_EQ(zeilen(QStringLiteral("select BNR, ONR, KNR, ISDEBITOR, OPGESBETRAG, OPBETRAG, BEMERKUNG "
                                        "from OFFENE_POSTEN_LISTE(:IONR, :KNRVON, :KNRBIS, :DTVON, :DTBIS) order by 1"),
                         p),
                  erwartet);
        for (const QString& z : erwartet)
            EXPECT_FALSE(z.startsWith(QString::number(anderer) + u'|')) << z.toStdString();
    }
}

// ---------------------------------------------------------------------------
// 0/1 "Kontoauszug"

TEST_F(KontolistenTest, KontoartBestimmtSpaltenUndAlleObjekte)
{
    konto(1, 4200, QStringLiteral("Reparaturen"), 1, {{QStringLiteral("KKSTNR"), 3}});
    konto(1, 4300, QStringLiteral("Strom"), 1, {{QStringLiteral("KKSTNR"), 0}});
    konto(1, 2410, QStringLiteral("Handkasse"), 24);
    struct Fall {
        int knr;
        bool stern, alle, sollst;
    };
    for (const Fall& f : {Fall{4000, true, true, false}, Fall{4300, true, true, false}, Fall{4200, false, true, false},
                          Fall{1800, false, false, false}, Fall{2410, false, true, false}, Fall{100100, false, false, true},
                          Fall{99999, false, false, false}}) {
        const auto a = Kontolisten::kontoart(db(), 1, f.knr);
        EXPECT_EQ(a.nichtUmlegenZeigen, f.stern) << f.knr;
        EXPECT_EQ(a.alleObjekteAngeboten, f.alle) << f.knr;
        EXPECT_EQ(a.sollstellungenAngeboten, f.sollst) << f.knr;
    }
}

TEST_F(KontolistenTest, KontoauszugKasseUeberAlleHaeuser)
{
    haus(2, QStringLiteral("Zweithaus"));
    konto(1, 2410, QStringLiteral("Handkasse"), 24);
    konto(2, 2410, QStringLiteral("Handkasse"), 24);
    konto(2, 4000, QStringLiteral("Hausmeister"), 1);
    buche(1, 4000, 1, 2410, 10, d(2026, 1, 5));
    buche(2, 4000, 2, 2410, 20, d(2026, 1, 6));
    db().commitRetaining();
    Listendaten l(db());
    Kontolisten::KontoauszugOptionen o;
    o.onr = 1;
    o.knr = 2410;
    o.von = d(2026, 1, 1);
    o.bis = d(2026, 1, 31);
    o.alleObjekte = true;
    auto k = Kontolisten::ladeKontoauszug(l.KAuszugIBQuery, db(), o);
    EXPECT_TRUE(k.alleObjekte);
    EXPECT_EQ(l.KAuszugIBQuery.param(QStringLiteral("IONR")).toInt(), -1);
    EXPECT_EQ(l.KAuszugIBQuery.recordCount(), 2);
    EXPECT_TRUE(l.KAuszugIBQuery.selectSql().contains(QStringLiteral("order by ONR")));
    // A bank account offers no "Alle Objekte": the house's own statement.
    o.knr = 1800;
    k = Kontolisten::ladeKontoauszug(l.KAuszugIBQuery, db(), o);
    EXPECT_FALSE(k.alleObjekte);
    EXPECT_EQ(l.KAuszugIBQuery.param(QStringLiteral("IONR")).toInt(), 1);
}

TEST_F(KontolistenTest, KontoauszugKreditorNurEigenesHausMitVortrag)
{
    haus(2, QStringLiteral("Zweithaus"));
    konto(2, 4000, QStringLiteral("Hausmeister"), 1);
    buche(1, 4000, 1, 70001, 100, d(2025, 12, 1));
    buche(2, 4000, 2, 70001, 300, d(2025, 12, 2));
    buche(1, 4000, 1, 70001, 40, d(2026, 1, 10));
    buche(2, 4000, 2, 70001, 50, d(2026, 1, 11));
    db().commitRetaining();
    Listendaten l(db());
    Kontolisten::KontoauszugOptionen o;
    o.onr = 1;
    o.knr = 70001;
    o.von = d(2026, 1, 1);
    o.bis = d(2026, 1, 31);
    auto k = Kontolisten::ladeKontoauszug(l.KAuszugIBQuery, db(), o);
    ASSERT_EQ(l.KAuszugIBQuery.recordCount(), 1);
    EXPECT_EQ(l.KAuszugIBQuery.value(0, QStringLiteral("ONR")).toInt(), 1);
    // the statement's rows: debit +, credit -; the opening is the own house's rows before the period
    EXPECT_DOUBLE_EQ(k.bewegung, -40);
    EXPECT_DOUBLE_EQ(k.saldoAlt, -100);
    EXPECT_DOUBLE_EQ(k.neuerSaldo, k.saldoAlt + k.bewegung);
}

TEST_F(KontolistenTest, KontoauszugMieterEroeffnungPlusBewegungIstNeuerSaldo)
{
    const int jan = soll(500, d(2026, 1, 3), 0);
    buche(1, 1800, 1, 100100, 500, d(2026, 1, 5), {{QStringLiteral("OPNR"), jan}});
    soll(500, d(2026, 2, 3), 500);
    db().commitRetaining();
    Listendaten l(db());
    for (bool sollst : {false, true}) {
        Kontolisten::KontoauszugOptionen o;
        o.onr = 1;
        o.knr = 100100;
        o.sollstellungen = sollst;
        o.von = d(2026, 1, 1);
        o.bis = d(2026, 2, 28);
        o.saldoAltAuswerten = false;
        const auto bisFeb = Kontolisten::ladeKontoauszug(l.KAuszugIBQuery, db(), o);
        o.von = d(2026, 2, 1);
        o.saldoAltAuswerten = true;
        const auto feb = Kontolisten::ladeKontoauszug(l.KAuszugIBQuery, db(), o);
        EXPECT_DOUBLE_EQ(feb.saldoAlt + feb.bewegung, feb.neuerSaldo) << sollst;
        EXPECT_DOUBLE_EQ(feb.neuerSaldo, bisFeb.bewegung) << sollst;
    }
}

// The statement reads a period of booking dates through the date index; its
// rows must stay those of the plain rule: each side of the account in the
// period (booking or value date), the other side's account text, the sign,
// open items left out on request, one house or all.
TEST_F(KontolistenTest, KontoauszugGibtDieZeilenDerBuchungenDesZeitraums)
{
    haus(2, QStringLiteral("Zweithaus"));
    konto(2, 1800, QStringLiteral("Bank"), 20);
    const int jan = soll(500, d(2026, 1, 3), 0);
    buche(1, 1800, 1, 100100, 500, d(2026, 1, 5), {{QStringLiteral("OPNR"), jan}});
    soll(500, d(2026, 2, 3), 500);
    soll(80, d(2026, 1, 31), 80, {{QStringLiteral("LBNR"), 3}});
    // value date after the period's end, booking date inside; and the other way round
    const int spaet = buche(1, 4000, 1, 1800, 120, d(2026, 1, 30));
    const int frueh = buche(1, 1800, 1, 100100, 60, d(2025, 12, 30));
    db().execute(QStringLiteral("update BUCHUNG set WDATUM = '2026-02-02' where BNR = :B"), {{QStringLiteral("B"), spaet}});
    db().execute(QStringLiteral("update BUCHUNG set WDATUM = '2026-01-02' where BNR = :B"), {{QStringLiteral("B"), frueh}});
    // the first and last day, an account without its row, the other house
    buche(1, 1800, 1, 4711, 7, d(2026, 1, 1));
    buche(1, 4000, 1, 1800, 8, d(2026, 1, 31));
    buche(2, 1800, 2, 4000, 9, d(2026, 1, 15));
    buche(1, 1800, 1, 4000, 1, d(2026, 2, 1));
    db().commitRetaining();

    // The rule as one plain select, parameters as the procedure's.
    const QString regel = QStringLiteral(
        "select B.WDATUM, B.DATUM, B.KSTRSOLL as KONTOSTR, "
        "substring(trim(coalesce(K.KNRSTR, B.KSTRHABEN, B.KHABEN)) || ' ' || coalesce(K.KBEZ, '') from 1 for 120) as GKONTOSTR, "
        "B.BELEGNR, B.TEXT, B.MWST, B.BETRAG, B.BETRAG as BETRAG2, B.KSOLL as KONTO, B.BNR, B.ONRSOLL as ONR, B.ARTSOLL as ART, "
        "B.KHABEN as GKONTO, B.LBNR, B.SPLITNR as SZNR, B.LASTERZEUGT as LAST, B.KAUSZUGNR, B.KAUSZUGBLATT, B.BRENNSTMENGE, "
        "case when B.LBNR is not null then 'LEV' when B.OPBETRAG is not null then 'OP' else '' end as BEMERKUNG, B.OPBETRAG, "
        "coalesce(B.NICHTUMLEGEN, 'N') as NICHTUMLEGEN "
        "from BUCHUNG B left join KONTEN K on K.ONR = B.ONRHABEN and K.KNR = B.KHABEN "
        "where (:IONR < 0 or B.ONRSOLL = :IONR) and B.KSOLL = :IKNR "
        "and iif(:BWDATUM = 'J', coalesce(B.WDATUM, B.DATUM), B.DATUM) between :DTVON and :DTBIS "
        "and (:BSOLL is distinct from 'N' or B.OPBETRAG is null) "
        "union all "
        "select B.WDATUM, B.DATUM, B.KSTRHABEN, "
        "substring(trim(coalesce(K.KNRSTR, B.KSTRSOLL, B.KSOLL)) || ' ' || coalesce(K.KBEZ, '') from 1 for 120), "
        "B.BELEGNR, B.TEXT, B.MWST, -B.BETRAG, B.BETRAG, B.KHABEN, B.BNR, B.ONRHABEN, B.ARTHABEN, B.KSOLL, B.LBNR, B.SPLITNR, "
        "B.LASTERZEUGT, B.KAUSZUGNR, B.KAUSZUGBLATT, B.BRENNSTMENGE, "
        "case when B.LBNR is not null then 'LEV' when B.OPBETRAG is not null then 'OP' else '' end, B.OPBETRAG, "
        "coalesce(B.NICHTUMLEGEN, 'N') "
        "from BUCHUNG B left join KONTEN K on K.ONR = B.ONRSOLL and K.KNR = B.KSOLL "
        "where (:IONR < 0 or B.ONRHABEN = :IONR) and B.KHABEN = :IKNR "
        "and iif(:BWDATUM = 'J', coalesce(B.WDATUM, B.DATUM), B.DATUM) between :DTVON and :DTBIS "
        "and (:BSOLL is distinct from 'N' or B.OPBETRAG is null) "
        "order by 2, 11, 10");
    const QString spalten = QStringLiteral(
        "WDATUM, DATUM, KONTOSTR, GKONTOSTR, BELEGNR, TEXT, MWST, BETRAG, BETRAG2, KONTO, BNR, ONR, ART, GKONTO, LBNR, SZNR, LAST, "
        "KAUSZUGNR, KAUSZUGBLATT, BRENNSTMENGE, BEMERKUNG, OPBETRAG, NICHTUMLEGEN");
    auto zeilen = [&](const QString& sql, const SqlParams& p) { return getrimmteZeilen(db(), sql, p); };
    struct Fall {
        int onr, knr;
        const char *bsoll, *bwdatum;
        int mindestens;
    };
    const Fall faelle[] = {{1, 1800, "N", "N", 4},  {1, 1800, "J", "N", 4},  {1, 1800, "N", "J", 4},  {-1, 1800, "N", "N", 5},
                           {-1, 1800, "N", "J", 5}, {1, 100100, "J", "N", 3}, {1, 100100, "N", "N", 1}, {1, 100100, "J", "J", 4},
                           {-1, 100100, "J", "J", 4}, {1, 4711, "N", "N", 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(f.onr).arg(f.knr).arg(QLatin1String(f.bsoll), QLatin1String(f.bwdatum)).toStdString());
        const SqlParams p{{QStringLiteral("IONR"), f.onr},        {QStringLiteral("IKNR"), f.knr},
                          {QStringLiteral("DTVON"), d(2026, 1, 1)}, {QStringLiteral("DTBIS"), d(2026, 1, 31)},
                          {QStringLiteral("BSOLL"), QLatin1String(f.bsoll)}, {QStringLiteral("BWDATUM"), QLatin1String(f.bwdatum)}};
        const QStringList erwartet = zeilen(regel, p);
        EXPECT_GE(erwartet.size(), f.mindestens);
        EXPECT_EQ(zeilen(QStringLiteral("select ") + spalten
                             + QStringLiteral(" from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM) order by DATUM, BNR, KONTO"),
                         p),
                  erwartet);
    }
}

// ---------------------------------------------------------------------------
// 0/7 "Zahlungsübersicht"

TEST_F(KontolistenTest, ZahlungsuebersichtSeitSaldoNegativ)
{
    Listendaten l(db());
    Kontolisten::ZahlungsuebersichtOptionen o;
    o.onr = 1;
    o.knr = 100100;
    o.von = d(2026, 1, 1);
    o.bis = d(2026, 12, 31);
    o.seitSaldoNegativ = true;
    o.heute = d(2026, 6, 15);
    // Nothing owed: an empty list, "Saldo ist ausgeglichen."
    auto z = Kontolisten::ladeZahlungsuebersicht(l.ZahlUebersichtIBQuery, db(), o);
    EXPECT_TRUE(z.ausgeglichen);
    EXPECT_EQ(l.ZahlUebersichtIBQuery.recordCount(), 0);
    EXPECT_EQ(Listenwahl::saldoAltText(z.saldo, true, QStringLiteral("EUR")), QStringLiteral("0,00 EUR H"));

    // negative, settled, negative again: from the start of the last debt to the end of the year
    const int a = soll(500, d(2026, 1, 3), 0);
    buche(1, 1800, 1, 100100, 500, d(2026, 1, 5), {{QStringLiteral("OPNR"), a}});
    soll(500, d(2026, 2, 3), 500);
    db().commitRetaining();
    z = Kontolisten::ladeZahlungsuebersicht(l.ZahlUebersichtIBQuery, db(), o);
    EXPECT_FALSE(z.ausgeglichen);
    EXPECT_TRUE(z.zeitraumGesetzt);
    EXPECT_EQ(z.von, d(2026, 2, 3));
    EXPECT_EQ(z.bis, d(2026, 12, 31));
    EXPECT_EQ(l.ZahlUebersichtIBQuery.recordCount(), 1);
    EXPECT_DOUBLE_EQ(z.saldo, -500);
}

TEST_F(KontolistenTest, ZahlungsuebersichtFuerDenBerichtEingerichtet)
{
    zahlungsuebersichtEinrichten([this]() -> Database* { return &db(); });
    const int a = soll(300, d(2026, 1, 3), 100);
    buche(1, 1800, 1, 100100, 200, d(2026, 1, 5), {{QStringLiteral("OPNR"), a}});
    db().commitRetaining();
    auto& s = report::paymentOverviewServices();
    ASSERT_TRUE(s.source.verfuegbar());
    EXPECT_EQ(s.kontoBez(1, 100100), QStringLiteral("Mieter Maier"));
    EXPECT_TRUE(s.objektText(1).contains(QStringLiteral("Parkhaus")));
    const report::PaymentOverviewSource q = s.source(1, 100100);
    EXPECT_EQ(q.rows(d(2026, 1, 1), d(2026, 12, 31)).rowCount(), 2);
    EXPECT_DOUBLE_EQ(q.balance(d(4000, 1, 1)), -100);
    s.objektText = decltype(s.objektText)::Funktion{};
    s.kontoBez = decltype(s.kontoBez)::Funktion{};
    s.source = decltype(s.source)::Funktion{};
}

// ---------------------------------------------------------------------------
// Display rules of the list columns

TEST(ListenanzeigeTest, TextregelnDerSpalten)
{
    struct Fall {
        QString (*regel)(const QVariant&);
        QVariant wert;
        QString text;
    };
    const Fall faelle[] = {
        {Listenanzeige::prozent, QVariant(), QString()},
        {Listenanzeige::prozent, 0, QString()},
        {Listenanzeige::prozent, 19, QStringLiteral("19%")},
        {Listenanzeige::prozent, 16.5, QStringLiteral("16,5%")},
        {Listenanzeige::ganzzahlOhneNull, 0, QString()},
        {Listenanzeige::ganzzahlOhneNull, 41, QStringLiteral("41")},
        {Listenanzeige::betragAbsolut, -5, QStringLiteral("5,00")},
        {Listenanzeige::betragAbsolut, 1234.5, QStringLiteral("1.234,50")},
        {Listenanzeige::betragOhneNull, 0.0, QString()},
        {Listenanzeige::betragOhneNull, 12.3, QStringLiteral("12,30")},
        {Listenanzeige::jaBeiEins, 1, QStringLiteral("Ja")},
        {Listenanzeige::jaBeiEins, 0, QString()},
        {Listenanzeige::nichtUmlegen, QStringLiteral("J"), QStringLiteral("*")},
        {Listenanzeige::nichtUmlegen, QStringLiteral("N"), QString()},
        {Listenanzeige::nichtUmlegen, QVariant(), QString()},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.regel(f.wert), f.text) << f.wert.toString().toStdString();
    EXPECT_EQ(Listenanzeige::kontonummer(QStringLiteral("B.001.00")).toInt(), 100100);
    EXPECT_TRUE(Listenanzeige::kontonummer(QString()).isNull());
    EXPECT_EQ(Listenanzeige::imZeitraum(d(2020, 1, 1), QDate(), d(2026, 1, 1), d(2026, 12, 31)), QStringLiteral("Ja"));
    EXPECT_EQ(Listenanzeige::imZeitraum(d(2020, 1, 1), d(2025, 6, 30), d(2026, 1, 1), d(2026, 12, 31)), QStringLiteral("Nein"));
}

TEST(ListenanzeigeTest, EurQmOhneAnteilUndOhneUstAusweis)
{
    auto ohneAnteil = Listenanzeige::eurQm(595, 0, true, false, 0, 0, 0.19);
    EXPECT_DOUBLE_EQ(ohneAnteil.proAnteil, 0);
    EXPECT_DOUBLE_EQ(ohneAnteil.ust, 19);
    EXPECT_DOUBLE_EQ(ohneAnteil.netto, 500);
    auto ohneAusweis = Listenanzeige::eurQm(500, 50, false, false, 0, 0, 0.19);
    EXPECT_DOUBLE_EQ(ohneAusweis.ust, 0);
    EXPECT_DOUBLE_EQ(ohneAusweis.netto, 500);
    EXPECT_DOUBLE_EQ(ohneAusweis.proAnteil, 10);
    auto oesterreich = Listenanzeige::eurQm(550, 0, false, true, 0.10, 0.20, 0);
    EXPECT_DOUBLE_EQ(oesterreich.ust, 10);
    EXPECT_DOUBLE_EQ(oesterreich.netto, 500);
}

TEST_F(KontolistenTest, JournalgruppeHeisstWieSeinKonto)
{
    buche(1, 4000, 1, 1800, 10, d(2026, 1, 5));
    db().commitRetaining();
    Listendaten l(db());
    Dataset& ds = l.JournalIBQuery;
    ds.setSelectSql(QStringLiteral("select KSOLL as GROUPKNR, ONRSOLL as ONR from BUCHUNG"));
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.text(0, QStringLiteral("GROUPKNR")), QStringLiteral("Hausmeister"));
}

TEST_F(KontolistenTest, GedruckteListenHausnummerUndSteuersatz)
{
    TU1_DM u1(db());
    u1.UstListeIBQuery.setSelectSql(QStringLiteral("select 7 as ONR from RDB$DATABASE"));
    u1.UstListeIBQuery.open();
    EXPECT_EQ(u1.UstListeIBQuery.value(0, QStringLiteral("ONR_TEXT")).toString(), QStringLiteral("007"));
    u1.RAPIBQuery.setSelectSql(QStringLiteral("select cast(19 as float) as MWST from RDB$DATABASE "
                                              "union all select cast(0 as float) from RDB$DATABASE"));
    u1.RAPIBQuery.open();
    EXPECT_EQ(u1.RAPIBQuery.text(0, QStringLiteral("MWST")), QStringLiteral("19%"));
    EXPECT_EQ(u1.RAPIBQuery.text(1, QStringLiteral("MWST")), QString());
    u1.ZeigLEVInhaltOPIBQuery.setSelectSql(QStringLiteral("select cast(7 as float) as MWST from RDB$DATABASE"));
    u1.ZeigLEVInhaltOPIBQuery.open();
    EXPECT_EQ(u1.ZeigLEVInhaltOPIBQuery.text(0, QStringLiteral("MWST")), QStringLiteral("7,00%"));
}
