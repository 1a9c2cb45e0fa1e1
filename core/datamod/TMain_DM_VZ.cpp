#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"

#include <limits>
#include <stdexcept>

namespace domv {

TMain_DM::VZArray VZBetraege{};
TMain_DM::VZDatumArray VZDaten{};
TMain_DM::VZArray VZAltBetraege{};

void TMain_DM::VZGueltig(const std::array<VZStufe, 10>& stufen, const QDate& Datum, double Faktor, double& Betrag,
                         QDate& GueltigAb, double& Vorher)
{
    Betrag = 0.0;
    Vorher = 0.0;
    GueltigAb = QDate();
    qint64 beste = std::numeric_limits<qint64>::max();
    double besteBetrag = 0.0;
    bool ersetzt = false;
    // Steps are stored ascending, but any order gives the latest step on or
    // before the date; of two on the same day the first pair counts.
    for (const VZStufe& s : stufen) {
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

double TMain_DM::GetVZAmounts(int ONR, int KNR, VZArray& Betraege, VZDatumArray& Daten, const QDate& Datum, double Faktor)
{
    if (!Vars)
        throw std::logic_error("GetVZAmounts needs the payment-kind slots of the global state");
    Betraege.fill(0.0);
    Daten.fill(QDate());
    VZAltBetraege.fill(0.0);
    const TVorauszArten& seite = KNR < 200000 ? Vars->VZMieter : Vars->VZEigentuemer;

    // Runs once per person of a debit run: the statement stays prepared.
    Query& q = mainDatabase.prepared(QStringLiteral("select * from staffelvz where onr=:onr and knr=:knr"));
    q.bind(QStringLiteral("onr"), ONR);
    q.bind(QStringLiteral("knr"), KNR);
    q.exec();
    while (q.next()) {
        const int pos = q.value(QStringLiteral("ZPOS")).toInt();
        if (pos < 1 || pos > 8 || !seite.Belegt[size_t(pos)])
            continue;
        std::array<VZStufe, 10> stufen;
        for (int i = 0; i < 10; ++i) {
            const QVariant d = q.value(QStringLiteral("DATUM%1").arg(i + 1));
            stufen[size_t(i)].datum = d.isNull() ? QDate() : d.toDate();
            stufen[size_t(i)].betrag = q.value(QStringLiteral("BETRAG%1").arg(i + 1)).toDouble();
        }
        VZGueltig(stufen, Datum, Faktor, Betraege[size_t(pos)], Daten[size_t(pos)], VZAltBetraege[size_t(pos)]);
    }
    q.close();
    double summe = 0.0;
    for (int i = 1; i <= 8; ++i)
        summe += Betraege[size_t(i)];
    return summe;
}

}
