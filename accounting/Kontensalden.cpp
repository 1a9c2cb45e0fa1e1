/*
 * Reads balances from the database and combines them, writing nothing. The two procedure-based
 * balances share the prepared queries made in the constructor, while the allocatable and reserve
 * balances send their own statements to the booking table. GetKontoSaldoUst leaves its columns in
 * members that GetKontoSaldoUstSatz reads afterwards, so a slot question refers to the latest
 * split, and AbrUstSaetze has to be set before it. An account without bookings yields 0.0 rather
 * than an error.
 */
#include "accounting/Kontensalden.h"
#include "core/db/Database.h"

#include <cmath>

namespace domv {

namespace {

QString jn(bool b)
{
    return b ? QStringLiteral("J") : QStringLiteral("N");
}

// Both procedures take the same five parameters, so the names here must match the placeholders in
// the constructor's two statements.
void zeitraum(Query& q, int ONR, int KNR, const QDate& Von, const QDate& Bis, bool WDatum)
{
    q.bind(QStringLiteral("IONR"), ONR);
    q.bind(QStringLiteral("IKNR"), KNR);
    q.bind(QStringLiteral("DTVON"), Von);
    q.bind(QStringLiteral("DTBIS"), Bis);
    q.bind(QStringLiteral("BWDATUM"), jn(WDatum));
}

}

Kontensalden::Kontensalden(Database& db)
    : m_db(db)
    , m_saldo(std::make_unique<Query>(db, QStringLiteral("select * from KONTOSALDO(:IONR, :IKNR, :DTVON, :DTBIS, :BWDATUM)")))
    , m_saldoUst(std::make_unique<Query>(db, QStringLiteral("select * from KONTOSALDO_UST(:IONR, :IKNR, :DTVON, :DTBIS, :BWDATUM)")))
{
}

// Defined here because the header only forward-declares Query, and unique_ptr needs the complete
// type to delete it.
Kontensalden::~Kontensalden() = default;

double Kontensalden::GetKontoSaldo(int ONR, int KNR, const QDate& Von, const QDate& Bis, bool WDatum, double& Netto)
{
    Query& q = *m_saldo;
    zeitraum(q, ONR, KNR, Von, Bis, WDatum);
    q.exec();
    double saldo = 0.0;
    Netto = 0.0;
    if (q.next()) {
        saldo = q.value(QStringLiteral("SALDO")).toDouble();
        Netto = q.value(QStringLiteral("SALDONETTO")).toDouble();
    }
    // The query is a member reused by the next call, so it is closed once the values are copied
    // out.
    q.close();
    return saldo;
}

double Kontensalden::GetKontoSaldoUst(int ONR, int KNR, const QDate& Von, const QDate& Bis, bool WDatum, double& Netto,
                                      std::array<double, 7>& Satz, std::array<double, 7>& NettoSatz)
{
    // Cleared before the query runs, so that a result without a row can't leave figures of the
    // previous account in the members or in the caller's arrays.
    Satz.fill(0.0);
    NettoSatz.fill(0.0);
    m_letzteNetto.fill(0.0);
    m_letzteMwst.fill(0.0);
    Netto = 0.0;
    Query& q = *m_saldoUst;
    zeitraum(q, ONR, KNR, Von, Bis, WDatum);
    q.exec();
    double saldo = 0.0;
    if (q.next()) {
        saldo = q.value(QStringLiteral("SALDO")).toDouble();
        Netto = q.value(QStringLiteral("SALDONETTO")).toDouble();
        // Index 0 stays unused in these arrays, so the index equals the number in the column name.
        for (int n = 1; n <= 6; ++n) {
            m_letzteNetto[size_t(n)] = q.value(QStringLiteral("NETTO%1").arg(n)).toDouble();
            m_letzteMwst[size_t(n)] = q.value(QStringLiteral("MWST%1").arg(n)).toDouble();
        }
    }
    q.close();
    // Here n is the procedure's column and k the settlement's slot; they may differ. If column 1
    // holds net 100 at rate 7 and slot 2 is the first with rate 7, Satz[2] becomes 7 and
    // NettoSatz[2] becomes 100.
    for (int n = 1; n <= 6; ++n) {
        const int k = GetKontoSaldoUstSatz(n);
        if (k < 1)
            continue;
        Satz[size_t(k)] = AbrUstSaetze[size_t(k)];
        NettoSatz[size_t(k)] = m_letzteNetto[size_t(n)];
    }
    return saldo;
}

int Kontensalden::GetKontoSaldoUstSatz(int n) const
{
    // The range test stands first, so the array is not read with an n outside 1 to 6.
    if (n < 1 || n > 6 || m_letzteNetto[size_t(n)] == 0.0)
        return -1;
    // Rates are doubles, hence the tolerance instead of equality. The lowest matching slot wins
    // when two slots hold the same rate.
    for (int k = 1; k <= 6; ++k)
        if (std::fabs(AbrUstSaetze[size_t(k)] - m_letzteMwst[size_t(n)]) < 0.001)
            return k;
    return -1;
}

double Kontensalden::GetUmlageSaldo(int ONR, int KNR, const QDate& Von, const QDate& Bis, double& Netto)
{
    auto summe = [&](const QString& sql, double& netto) {
        Query q(m_db, sql);
        q.bind(QStringLiteral("IONR"), ONR);
        q.bind(QStringLiteral("IKNR"), KNR);
        q.bind(QStringLiteral("DTVON"), Von);
        q.bind(QStringLiteral("DTBIS"), Bis);
        q.exec();
        double s = 0.0;
        netto = 0.0;
        if (q.next()) {
            s = q.value(0).toDouble();
            netto = q.value(1).toDouble();
        }
        return s;
    };
    double n1 = 0.0, n2 = 0.0;
    const double s1 = summe(QStringLiteral("SELECT SUM(BETRAG) as Saldo, Sum(Betrag / (1+(COALESCE(MWST, 0)/100))) as SaldoNetto "
                                           "from buchung WHERE ONRSOLL=:IONR and KSOLL=:IKNR AND NICHTUMLEGEN='N' AND "
                                           "(WDatum>=:DTVON and WDatum<=:DTBIS) "),
                            n1);
    const double s2 = summe(QStringLiteral("SELECT SUM(BETRAG) as Saldo, Sum(Betrag / (1+(COALESCE(MWST, 0)/100))) as SaldoNetto "
                                           "from buchung WHERE ONRHABEN=:IONR and KHABEN=:IKNR AND NICHTUMLEGEN='N' AND "
                                           "(WDatum>=:DTVON and WDatum<=:DTBIS)"),
                            n2);
    // Net and gross are both debits minus credits: 300 on the debit side and 100 on the credit
    // side give 200.
    Netto = n1 - n2;
    return s1 - s2;
}

double Kontensalden::GetRuecklSaldo(int ONR, int KNR, const QDate& Datum, int KKlasse, bool WDatum)
{
    const SqlParams p{{QStringLiteral("ONR"), ONR}, {QStringLiteral("ONR1"), ONR}, {QStringLiteral("KNR"), KNR},
                      {QStringLiteral("DVON"), Datum}};
    // The comparison is strict, so a booking dated on Datum itself does not count.
    const double d = m_db.scalar(WDatum ? QStringLiteral("select sum(Betrag) as Saldo from buchung where (ONRSOLL=:ONR and "
                                                         "ONRHaben=:ONR1) and KSOLL=:KNR and WDatum<:DVON")
                                        : QStringLiteral("select sum(Betrag) as Saldo from buchung where (ONRSOLL=:ONR and "
                                                         "ONRHaben=:ONR1) and KSOLL=:KNR and Datum<:DVON"),
                                 p)
                         .toDouble();
    const double h = m_db.scalar(WDatum ? QStringLiteral("select sum(Betrag) as Saldo from buchung where (ONRSOLL=:ONR and "
                                                         "ONRHaben=:ONR1) and KHABEN=:KNR and WDatum<:DVON")
                                        : QStringLiteral("select sum(Betrag) as Saldo from buchung where (ONRSOLL=:ONR and "
                                                         "ONRHaben=:ONR1) and KHABEN=:KNR and Datum<:DVON"),
                                 p)
                         .toDouble();
    const bool sollSeite = KKlasse == 1 || (KKlasse >= 20 && KKlasse <= 24) || KKlasse == 30 || (KKlasse >= 60 && KKlasse <= 64);
    const double b = sollSeite ? d - h : h - d;
    const double e = m_db.scalar(QStringLiteral("select sum(Betrag) as Saldo from buchung where ONRSOLL=:ONR and KSOLL=:KNR "
                                                "and KHABEN=98000"),
                                 {{QStringLiteral("ONR"), ONR}, {QStringLiteral("KNR"), KNR}})
                         .toDouble();
    // For class 27 with credits 500, debits 200 and an opening sum of 100, b is 300 and the result
    // 200; another class on the credit side would get 400.
    return KKlasse == 27 ? b - e : b + e;
}

}
