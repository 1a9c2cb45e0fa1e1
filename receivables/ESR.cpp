#include "receivables/ESR.h"
#include "core/Money.h"

#include <cmath>
#include <stdexcept>

namespace domv::ESR {

namespace {
QString ohneTrenner(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c != u' ' && c != u'-')
            out += c;
    return out;
}
}

int ESRPruefziffer(const QString& ziffern)
{
    static const int kTabelle[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int uebertrag = 0;
    for (QChar c : ziffern) {
        if (c < u'0' || c > u'9')
            throw std::invalid_argument(
                QStringLiteral("Die ESR-Referenz \"%1\" enthält andere Zeichen als Ziffern.").arg(ziffern).toStdString());
        uebertrag = kTabelle[(uebertrag + (c.unicode() - u'0')) % 10];
    }
    return (10 - uebertrag) % 10;
}

QString teilnehmerNummer(const QString& gespeichert)
{
    QString t = ohneTrenner(gespeichert);
    if (t.size() < 9)
        t.insert(std::min<qsizetype>(2, t.size()), QString(9 - t.size(), u'0'));
    return t;
}

QString referenz(const QString& basis)
{
    QString r = ohneTrenner(basis);
    if (r.size() < 26)
        r += QString(26 - r.size(), u'0');
    return r + QString::number(ESRPruefziffer(r));
}

QString referenzGruppiert(const QString& referenz)
{
    QString out = referenz.left(2);
    for (qsizetype i = 2; i < referenz.size(); i += 5)
        out += u' ' + referenz.mid(i, 5);
    return out;
}

Betragsteil betragsteil(double betrag, bool mitBetrag)
{
    Betragsteil b;
    const qint64 rappen = std::llround(Money::Round2(betrag) * 100.0);
    if (!mitBetrag || rappen == 0) {
        b.code = QStringLiteral("042>");
        return b;
    }
    const QString text = QString::number(double(rappen) / 100.0, 'f', 2);
    b.franken = text.left(text.size() - 3);
    b.rappen = text.right(2);
    const QString zwoelf = QStringLiteral("01") + QStringLiteral("%1").arg(rappen, 10, 10, QLatin1Char('0'));
    b.code = zwoelf + QString::number(ESRPruefziffer(zwoelf)) + u'>';
    return b;
}

QString codierzeile(const Betragsteil& betrag, const QString& referenz, const QString& teilnehmer)
{
    return betrag.code + referenz + QStringLiteral("+ ") + teilnehmer + u'>';
}

}
