/*
 * Resolves stepped amounts from staffelvz, where a row holds up to ten date/amount pairs for one
 * ONR, KNR and ZPOS, into the amounts in force on a given date. Rows go through VZZeileLesen into
 * GetVZAmounts, which has VZGueltig pick the step for each position and returns the sum.
 * UpdateCurrentVZ writes these results into BEWOHNER and EIGENTUEMER, while SaveStaffelVZ adds or
 * replaces a single step. The previous amounts travel through the shared VZAltBetraege, so they
 * must be read before the next GetVZAmounts call.
 */
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace domv {

TMain_DM::VZArray VZBetraege{};
TMain_DM::VZDatumArray VZDaten{};
TMain_DM::VZArray VZAltBetraege{};

// Keeps the step with the fewest days before Datum. With 100 from 1 January, 110 from 1 April and
// 120 from 1 July, Datum 15 May and Faktor 0.5, Betrag becomes 55, GueltigAb 1 April and Vorher
// 100: Vorher is the stored amount, without Faktor. If no step has begun, both amounts stay 0 and
// GueltigAb stays invalid.
void TMain_DM::VZGueltig(const std::array<VZStufe, 10>& stufen, const QDate& Datum, double Faktor, double& Betrag,
                         QDate& GueltigAb, double& Vorher)
{
    Betrag = 0.0;
    Vorher = 0.0;
    GueltigAb = QDate();
    // The maximum doubles as the mark for "no step taken yet", so the first match does not fill
    // Vorher from besteBetrag.
    qint64 beste = std::numeric_limits<qint64>::max();
    double besteBetrag = 0.0;
    bool ersetzt = false;
    // Steps are stored ascending, but any order gives the latest step on or
    // before the date; of two on the same day the first pair counts.
    for (const VZStufe& s : stufen) {
        // A step dated exactly Datum already counts, with distance 0.
        if (!s.datum.isValid() || s.datum > Datum)
            continue;
        const qint64 abstand = s.datum.daysTo(Datum);
        if (abstand < beste) {
            if (beste != std::numeric_limits<qint64>::max()) {
                Vorher = besteBetrag;
                ersetzt = true;
            }
            Betrag = Money::Round2(s.betrag * Faktor);
            GueltigAb = s.datum;
            beste = abstand;
            besteBetrag = s.betrag;
        } else if (!ersetzt) {
            Vorher = s.betrag;
        }
    }
}

TMain_DM::VZZeile TMain_DM::VZZeileLesen(const Query& q)
{
    // Read for every account of a debit run. The table declares DATUM1..10 and
    // BETRAG1..10 in sequence: each is taken by its position when the name there
    // is its own, else looked up by name (a database made elsewhere may keep
    // another order).
    static const auto namen = [](const char* stamm) {
        std::array<QString, 10> n;
        for (int i = 0; i < 10; ++i)
            n[size_t(i)] = QString::fromLatin1(stamm) + QString::number(i + 1);
        return n;
    };
    static const std::array<QString, 10> datum = namen("DATUM"), betrag = namen("BETRAG");
    static const QString zpos = QStringLiteral("ZPOS");
    const std::vector<Query::Column>& spalten = q.columns();
    const int d1 = q.columnIndex(datum[0]), b1 = q.columnIndex(betrag[0]);
    auto wert = [&](int erste, const std::array<QString, 10>& name, int i) {
        const size_t pos = size_t(erste + i);
        // With DATUM1 at column 3, i = 4 tries column 7 and accepts it only if it is named DATUM5.
        // A negative start index must fail first, because pos would have wrapped to a huge value.
        return erste >= 0 && pos < spalten.size() && spalten[pos].name == name[size_t(i)] ? q.value(int(pos))
                                                                                          : q.value(name[size_t(i)]);
    };
    VZZeile z;
    z.position = q.value(zpos).toInt();
    for (int i = 0; i < 10; ++i) {
        const QVariant d = wert(d1, datum, i);
        // A null date becomes an invalid QDate, the mark by which VZGueltig skips an unused pair.
        z.stufen[size_t(i)].datum = d.isNull() ? QDate() : d.toDate();
        z.stufen[size_t(i)].betrag = wert(b1, betrag, i).toDouble();
    }
    return z;
}

double TMain_DM::GetVZAmounts(int ONR, int KNR, VZArray& Betraege, VZDatumArray& Daten, const QDate& Datum, double Faktor)
{
    if (!Vars)
        throw std::logic_error("GetVZAmounts needs the payment-kind slots of the global state");
    // Runs once per person of a debit run: the statement stays prepared.
    Query& q = mainDatabase.prepared(QStringLiteral("select * from staffelvz where onr=:onr and knr=:knr"));
    q.bind(QStringLiteral("onr"), ONR);
    q.bind(QStringLiteral("knr"), KNR);
    q.exec();
    QList<VZZeile> zeilen;
    while (q.next())
        zeilen.append(VZZeileLesen(q));
    // The rows are already copied into zeilen, so the shared prepared statement is released before
    // the evaluation starts.
    q.close();
    return GetVZAmounts(KNR, zeilen, Betraege, Daten, Datum, Faktor);
}

// Works on rows already read, without a query of its own. Outputs are cleared first, so positions
// without a row report 0 and an invalid date. If two rows share a position, the later one wins and
// the sum counts it once.
double TMain_DM::GetVZAmounts(int KNR, const QList<VZZeile>& zeilen, VZArray& Betraege, VZDatumArray& Daten, const QDate& Datum,
                              double Faktor)
{
    if (!Vars)
        throw std::logic_error("GetVZAmounts needs the payment-kind slots of the global state");
    Betraege.fill(0.0);
    Daten.fill(QDate());
    VZAltBetraege.fill(0.0);
    // The account number alone picks the side: 199999 uses VZMieter, 200000 uses VZEigentuemer.
    const TVorauszArten& seite = KNR < 200000 ? Vars->VZMieter : Vars->VZEigentuemer;
    for (const VZZeile& z : zeilen) {
        const int pos = z.position;
        // The range test must precede the Belegt lookup, since the position comes from the
        // database and is used as an index.
        if (pos < 1 || pos > 8 || !seite.Belegt[size_t(pos)])
            continue;
        VZGueltig(z.stufen, Datum, Faktor, Betraege[size_t(pos)], Daten[size_t(pos)], VZAltBetraege[size_t(pos)]);
    }
    double summe = 0.0;
    for (int i = 1; i <= 8; ++i)
        summe += Betraege[size_t(i)];
    return summe;
}

void TMain_DM::UpdateCurrentVZ(int ONR, const QDate& Datum)
{
    if (!Vars)
        throw std::logic_error("UpdateCurrentVZ needs the payment-kind slots of the global state");
    // Has to run before the loops, because GetVZAmounts consults the slots in Vars for each
    // account.
    Vars->LoadVZArten(ONR, mainDatabase);
    // Both tables share one unit of work; an exception on any account leaves before the commit at
    // the end.
    UnitOfWork uow(mainDatabase);
    for (const char* tabelle : {"BEWOHNER", "EIGENTUEMER"}) {
        QList<int> konten;
        {
            Query q(mainDatabase, QStringLiteral("select KNR from %1 where ONR=:ONR").arg(QLatin1String(tabelle)));
            q.bind(QStringLiteral("ONR"), ONR);
            q.exec();
            while (q.next())
                konten << q.value(0).toInt();
        }
        QString set;
        // For n = 2 this appends ", Z2=:Z2, ZDATUM2=:ZDATUM2, ZA2=:ZA2"; the first group goes
        // without the comma.
        for (int n = 1; n <= 8; ++n)
            set += QStringLiteral("%1Z%2=:Z%2, ZDATUM%2=:ZDATUM%2, ZA%2=:ZA%2").arg(n > 1 ? QStringLiteral(", ") : QString()).arg(n);
        Query upd(mainDatabase,
                  QStringLiteral("update %1 set %2 where ONR=:ONR and KNR=:KNR").arg(QLatin1String(tabelle), set));
        for (int knr : konten) {
            VZArray betraege{};
            VZDatumArray daten{};
            GetVZAmounts(ONR, knr, betraege, daten, Datum, 1.0);
            // All eight groups are bound for each account, so a position without a valid step is
            // reset to 0 with a null date instead of keeping old values.
            for (int n = 1; n <= 8; ++n) {
                upd.bind(QStringLiteral("Z%1").arg(n), betraege[size_t(n)]);
                upd.bind(QStringLiteral("ZDATUM%1").arg(n), daten[size_t(n)].isValid() ? QVariant(daten[size_t(n)]) : QVariant());
                upd.bind(QStringLiteral("ZA%1").arg(n), VZAltBetraege[size_t(n)]);
            }
            upd.bind(QStringLiteral("ONR"), ONR);
            upd.bind(QStringLiteral("KNR"), knr);
            upd.exec();
        }
    }
    uow.commit();
}

// Returns a zero-based index by priority: the pair already dated Datum, else the first free one,
// else the earliest, which is then overwritten. Matching the date first keeps a repeated save from
// using up a second pair.
int TMain_DM::StaffelPaarWaehlen(const std::array<QDate, 10>& daten, const QDate& Datum)
{
    for (int i = 0; i < 10; ++i)
        if (daten[size_t(i)].isValid() && daten[size_t(i)] == Datum)
            return i;
    for (int i = 0; i < 10; ++i)
        if (!daten[size_t(i)].isValid())
            return i;
    // Reached only when all ten dates are valid, so the comparison never meets an empty pair.
    int frueheste = 0;
    for (int i = 1; i < 10; ++i)
        if (daten[size_t(i)] < daten[size_t(frueheste)])
            frueheste = i;
    return frueheste;
}

void TMain_DM::SaveStaffelVZ(int ONR, int KNR, double Betrag, const QDate& Datum, int Position)
{
    const QVariantMap schluessel{{QStringLiteral("ONR"), ONR}, {QStringLiteral("KNR"), KNR}, {QStringLiteral("ZPOS"), Position}};
    Query q(mainDatabase, QStringLiteral("select * from staffelvz where ONR=:ONR and KNR=:KNR and ZPOS=:ZPOS"));
    for (auto it = schluessel.begin(); it != schluessel.end(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    // Rounded before storing, so both the insert and the update write the same value.
    const double betrag = Money::Round2(Betrag);
    if (!q.next()) {
        q.close();
        QVariantMap werte = schluessel;
        werte.insert(QStringLiteral("BETRAG1"), betrag);
        werte.insert(QStringLiteral("DATUM1"), Datum);
        mainDatabase.execute(
            QStringLiteral("insert into staffelvz (BETRAG1, DATUM1, ONR, KNR, ZPOS) values (:BETRAG1, :DATUM1, :ONR, :KNR, :ZPOS)"), werte);
        return;
    }
    std::array<QDate, 10> daten;
    for (int i = 0; i < 10; ++i) {
        const QVariant d = q.value(QStringLiteral("DATUM%1").arg(i + 1));
        daten[size_t(i)] = d.isNull() ? QDate() : d.toDate();
    }
    q.close();
    // The pair number is ours, never input: it may stand in the statement text.
    const int i = StaffelPaarWaehlen(daten, Datum) + 1;
    // BETRAG and DATUM are bound without a number, only the column names carry it: pair 3 gives
    // "BETRAG3=:BETRAG, DATUM3=:DATUM". The other nine pairs stay untouched.
    QVariantMap werte = schluessel;
    werte.insert(QStringLiteral("BETRAG"), betrag);
    werte.insert(QStringLiteral("DATUM"), Datum);
    mainDatabase.execute(
        QStringLiteral("update staffelvz set BETRAG%1=:BETRAG, DATUM%1=:DATUM where ONR=:ONR and KNR=:KNR and ZPOS=:ZPOS").arg(i), werte);
}

}
