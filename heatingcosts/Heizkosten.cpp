#include "heatingcosts/Heizkosten.h"

#include "core/DisplayFormat.h"

#include <cmath>

namespace domv::Heizkosten {

const QStringList& brennstoffListe()
{
    static const QStringList l = Haeuser::brennstoffe() + QStringList{QStringLiteral("Erdwärme")};
    return l;
}

std::optional<double> heizwertVorgabe(int brennstoffIndex)
{
    const auto& w = Haeuser::heizwerte();
    if (brennstoffIndex < 0 || brennstoffIndex >= w.size())
        return std::nullopt;
    return w[brennstoffIndex].wert;
}

bool bewohnerseite(int bsonst)
{
    return bsonst == 0 || bsonst == 2;
}

QStringList schluesselZeilen(const std::array<TUmlageschluessel, 100>& schluessel, bool bewohnerseite)
{
    const int von = bewohnerseite ? 1 : 50;
    const int bis = bewohnerseite ? 49 : 99;
    QStringList zeilen;
    for (int nr = von; nr <= bis; ++nr) {
        const TUmlageschluessel& k = schluessel[size_t(nr)];
        zeilen << (nr < 10 ? QStringLiteral(" ") : QString()) + QString::number(nr) + QStringLiteral(" - ") + k.Bezeichnung
                      + QStringLiteral(" (") + k.Einheit + QStringLiteral(") ")
                      + (bewohnerseite ? QStringLiteral("Bew.") : QStringLiteral("Eig."));
    }
    return zeilen;
}

int schluesselIndex(int nr, bool bewohnerseite)
{
    return bewohnerseite ? nr - 1 : nr - 50;
}

int schluesselNr(int index, bool bewohnerseite)
{
    return bewohnerseite ? index + 1 : index + 50;
}

std::array<int, 4> schluesselVorgaben(bool bewohnerseite)
{
    return bewohnerseite ? std::array<int, 4>{1, 7, 1, 5} : std::array<int, 4>{50, 56, 50, 57};
}

int kaltwasserVorgabe(bool bewohnerseite)
{
    return bewohnerseite ? 6 : 55;
}

QString externeEinheit(const QString& text)
{
    const qsizetype i = text.indexOf(QStringLiteral("in "));
    return i < 0 ? QStringLiteral("Liter") : text.mid(i + 3);
}

QStringList einheiten(Haeuser::Versorgung v)
{
    if (v == Haeuser::Versorgung::OhneTank || v == Haeuser::Versorgung::Fernwaerme)
        return Haeuser::heizEinheiten();
    return {QStringLiteral("Liter"), QStringLiteral("cbm"), QStringLiteral("kg"), QStringLiteral("MWh")};
}

bool heizwertSichtbar(Haeuser::Versorgung v, const QString& einheit)
{
    if (v == Haeuser::Versorgung::Fernwaerme)
        return false;
    const QString e = einheit.trimmed().toUpper();
    return !(v == Haeuser::Versorgung::OhneTank && (e == u"KWH" || e == u"MWH"));
}

bool einheitZuruecksetzen(Haeuser::Versorgung v, const QString& einheit, int brennstoffIndex)
{
    return brennstoffIndex != kErdwaerme && Haeuser::einheitZuruecksetzen(einheit, v == Haeuser::Versorgung::MitTank);
}

bool prozentGueltig(double wert)
{
    return wert >= 0 && wert <= 100;
}

Prozentpaar pfeil(double wert, double partner, bool hoch)
{
    const double w = std::trunc(wert);
    const double p = std::trunc(partner);
    if (hoch && w <= 99)
        return {w + 1, p - 1};
    if (!hoch && w >= 1)
        return {w - 1, p + 1};
    return {w, p};
}

QString mwstText(double satz)
{
    return formatFloat(QStringLiteral("0.00"), satz);
}

}
