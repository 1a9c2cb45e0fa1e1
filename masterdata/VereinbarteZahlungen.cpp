#include "masterdata/VereinbarteZahlungen.h"
#include "core/db/Database.h"

#include <cmath>

namespace domv::VereinbarteZahlungen {

QString haeufigkeit(int soll)
{
    switch (soll) {
    case 1: return QStringLiteral("12x");
    case 2: return QStringLiteral("4x");
    case 3: return QStringLiteral("2x");
    case 4: return QStringLiteral("1x");
    case 5: return QStringLiteral("6x");
    default: return {};
    }
}

double monatsSumme(const Betraege& z, const std::array<int, 9>& soll, const std::array<int, 9>& belegt)
{
    double s = 0.0;
    for (size_t i = 1; i <= 8; ++i)
        if (belegt[i] && soll[i] == 1)
            s += z[i];
    return s;
}

int ersteStaffelnSchreiben(Database& db, int onr, int knr, const Betraege& z, const Betraege& geladen, const QDate& start)
{
    int n = 0;
    for (int pos = 1; pos <= 8; ++pos) {
        if (std::abs(z[size_t(pos)] - geladen[size_t(pos)]) <= 0.001)
            continue;
        const SqlParams key{{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("ZPOS"), pos}};
        if (db.scalar(QStringLiteral("select count(*) from staffelvz where ONR=:ONR and KNR=:KNR and ZPOS=:ZPOS"), key).toInt() > 0)
            continue;
        db.execute(QStringLiteral("insert into staffelvz (BETRAG1, Datum1, ONR, KNR, ZPOS) values (:BETRAG1, :DATUM1, :ONR, :KONR, :ZPOS)"),
                   {{QStringLiteral("BETRAG1"), z[size_t(pos)]},
                    {QStringLiteral("DATUM1"), start},
                    {QStringLiteral("ONR"), onr},
                    {QStringLiteral("KONR"), knr},
                    {QStringLiteral("ZPOS"), pos}});
        ++n;
    }
    return n;
}

QDate zahlungsbeginn(bool neueEinheit, const QDate& zahlungsbeginnFeld, const QDate& einzug)
{
    if (neueEinheit)
        return zahlungsbeginnFeld;
    return einzug.isValid() ? einzug : QDate(1990, 1, 1);
}

UstAufteilung ustAufteilung(const Betraege& z, const std::array<int, 9>& klasse, bool oesterreich, double satz,
                            const std::array<double, 3>& faktorenAT)
{
    UstAufteilung u;
    UstZeile* gruppen[3] = {&u.miete, &u.betriebskosten, &u.heizkosten};
    for (size_t i = 1; i <= 8; ++i) {
        const int k = klasse[i];
        if (k >= 10 && k <= 12)
            gruppen[k - 10]->brutto += z[i];
    }
    for (int g = 0; g < 3; ++g) {
        const double r = oesterreich ? faktorenAT[size_t(g)] : satz;
        UstZeile& zeile = *gruppen[g];
        zeile.netto = zeile.brutto / (1.0 + r);
        zeile.mwst = zeile.brutto - zeile.netto;
        u.gesamt.netto += zeile.netto;
        u.gesamt.mwst += zeile.mwst;
        u.gesamt.brutto += zeile.brutto;
    }
    return u;
}

double faktorAT(Database& db, int onr, int klasse)
{
    Query q(db, QStringLiteral("select mwstsatz_g from vorausz where ONR=:ONR and KKLASSE=:KKLASSE"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KKLASSE"), klasse);
    q.exec();
    return q.next() ? q.value(0).toDouble() : 0.0;
}

}
