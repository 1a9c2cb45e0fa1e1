#include "accounting/LetzteBuchungen.h"
#include "core/DisplayFormat.h"
#include "core/db/Database.h"

#include <QDate>

namespace domv {

namespace {
bool ausgabe(int k) { return k == 1 || k == 71; }
bool einnahme(int k) { return k == 19 || (k >= 60 && k <= 64); }
}

void LetzteBuchungen::vorne(QList<int>& liste, int bnr)
{
    liste.prepend(bnr);
    while (liste.size() > kPlaetze)
        liste.removeLast();
}

std::array<int, LetzteBuchungen::kPlaetze> LetzteBuchungen::parameter(QList<int>& liste)
{
    while (liste.size() > kPlaetze)
        liste.removeLast();
    std::array<int, kPlaetze> b;
    b.fill(-1);
    for (int i = 0; i < liste.size(); ++i)
        b[size_t(i)] = liste[i];
    return b;
}

QList<LetzteBuchungen::Zeile> LetzteBuchungen::lesen(Database& db, int haus, int anzeige, const std::array<int, kPlaetze>& b,
                                                    const QString& geldsymbol)
{
    Query& q = db.prepared(QStringLiteral(
        "select BNR, DATUM, WDATUM, ONR, BELEGNR, KSOLLSTR, TEXT, BETRAG, MWST, KHABENSTR, BEMERKUNG, OPBETRAG, LBNR "
        "from GET_LAST_BUCHUNG(:AKTHAUS, :ABDATUM, :ANZEIGE, 0, :B1,:B2,:B3,:B4,:B5,:B6,:B7,:B8,:B9,:B10,:B11,:B12,:B13,"
        ":B14,:B15,:B16,:B17,:B18,:B19,:B20)"));
    q.bind(QStringLiteral("AKTHAUS"), haus);
    q.bind(QStringLiteral("ABDATUM"), QDate::currentDate());
    q.bind(QStringLiteral("ANZEIGE"), anzeige);
    for (int i = 0; i < kPlaetze; ++i)
        q.bind(QStringLiteral("B%1").arg(i + 1), b[size_t(i)]);
    q.exec();
    QList<Zeile> zeilen;
    const QString datumsform = QStringLiteral("dd.MM.yyyy");
    while (q.next()) {
        Zeile z;
        z.bnr = q.value(0).toInt();
        z.datum = q.value(1).toDate().toString(datumsform);
        z.wdatum = q.value(2).toDate().toString(datumsform);
        z.haus = q.isNull(3) ? QString() : q.value(3).toString();
        z.belegNr = q.isNull(4) ? QString() : q.value(4).toString();
        z.konto = q.value(5).toString().trimmed();
        z.text = q.value(6).toString().trimmed();
        z.betrag = formatFloat(QStringLiteral("#,##0.00 ") + geldsymbol, q.value(7).toDouble());
        const double mwst = q.isNull(8) ? 0.0 : q.value(8).toDouble();
        z.mwst = mwst == 0.0 ? QString() : formatFloat(QStringLiteral("#.##"), mwst) + u'%';
        z.gegenkonto = q.value(9).toString().trimmed();
        z.bemerkung = q.value(10).toString().trimmed();
        z.opBetrag = q.value(11).toDouble();
        z.lbnr = q.value(12).toInt();
        zeilen << z;
    }
    q.close();
    return zeilen;
}

LetzteBuchungen::Richtung LetzteBuchungen::umsatzRichtung(const QString& sh, double zeilenBetrag, int klasseSoll, int klasseHaben,
                                                         bool einnahmeGewaehlt)
{
    auto setzen = [](bool ein, double betrag) { return Richtung{true, ein, betrag}; };
    auto einnahmeWennNoch = [&](double betrag) { return einnahmeGewaehlt ? Richtung{} : setzen(true, betrag); };
    if (sh != QLatin1String("S")) {
        if (klasseHaben == 20 && ausgabe(klasseSoll))
            return setzen(false, -zeilenBetrag);
        if (klasseHaben == 20 && einnahme(klasseSoll))
            return einnahmeWennNoch(zeilenBetrag);
        if (ausgabe(klasseHaben))
            return setzen(false, -zeilenBetrag);
        if (einnahme(klasseHaben))
            return einnahmeWennNoch(zeilenBetrag);
        return {};
    }
    if (klasseSoll == 20 && (ausgabe(klasseHaben) || klasseHaben == 24))
        return setzen(false, zeilenBetrag);
    if (klasseSoll == 20 && einnahme(klasseHaben))
        return setzen(true, -zeilenBetrag);
    if (ausgabe(klasseSoll) || klasseSoll == 24)
        return setzen(false, zeilenBetrag);
    if (einnahme(klasseSoll))
        return einnahmeWennNoch(-zeilenBetrag);
    return {};
}

}
