#include "core/TabPercentages.h"

namespace domv {

namespace {
QString stripped(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] <= u' ')
        ++b;
    while (e > b && s[e - 1] <= u' ')
        --e;
    return s.mid(b, e - b);
}
}

TabPercentArray parseTabPercentages(const QString& text)
{
    TabPercentArray out{};
    QString rest = stripped(text);
    int n = 0;
    int previous = -1;
    while (!rest.isEmpty() && n < 10) {
        qsizetype sep = rest.indexOf(u',');
        if (sep < 0)
            sep = rest.indexOf(u' ');
        const QString item = stripped(sep < 0 ? rest : rest.left(sep));
        rest = sep < 0 ? QString() : stripped(rest.mid(sep + 1));
        if (item.isEmpty())
            continue;
        bool ok = false;
        const int v = item.toInt(&ok);
        if (!ok || v < 0 || v > 200)
            throw EOrderException("Tab percentage values must be between 0 and 200");
        if (v <= previous)
            throw EOrderException("Tab percentage values must be in increasing order");
        previous = v;
        out[std::size_t(n++)] = v;
    }
    return out;
}

QString tabPercentagesText(const TabPercentArray& values)
{
    QStringList parts;
    parts << QString::number(values[0]);
    for (std::size_t i = 1; i < values.size() && values[i] != 0; ++i)
        parts << QString::number(values[i]);
    return parts.join(QStringLiteral(", "));
}

QList<int> tabStopsDialogUnits(const TabPercentArray& values, int width, int baseUnitX)
{
    QList<int> stops;
    if (baseUnitX <= 0)
        return stops;
    for (int p : values) {
        if (p == 0)
            break;
        stops << width * p / baseUnitX / 25;
    }
    return stops;
}

}
