#include "receivables/Zahlungsartenregeln.h"

#include "core/DisplayFormat.h"

#include <QRegularExpression>
#include <cmath>

namespace domv {

std::optional<double> Zahlungsartenregeln::BetragLesen(const QString& text)
{
    QString t = text;
    t.remove(u' ');
    t.remove(QChar(0xA0));
    t.remove(u'.');
    if (t.isEmpty())
        return 0.0;
    t.replace(u',', u'.');
    static const QRegularExpression muster(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!muster.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString Zahlungsartenregeln::BetragText(double wert)
{
    return formatFloat(QStringLiteral("#,##0.00"), wert);
}

QString Zahlungsartenregeln::OKPruefen(double summe, bool nullErlaubt, bool onlinePruefen, double onlineBetrag,
                                       const QString& geldsymbol)
{
    if (summe == 0.0 && !nullErlaubt)
        return QStringLiteral("Bitte einen Betrag eingeben.");
    if (onlinePruefen && std::abs(summe - onlineBetrag) > 0.001)
        return QStringLiteral("Sie buchen einen Online-Umsatz. Die Sume der eingegebenen Zahlungen muss ")
            + formatFloat(QStringLiteral("#,##0.00 "), onlineBetrag) + geldsymbol + QStringLiteral(" sein.");
    return {};
}

}
