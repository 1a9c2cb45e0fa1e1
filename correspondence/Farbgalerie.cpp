#include "correspondence/Farbgalerie.h"

#include <cmath>

namespace domv::Farbgalerie {

namespace {

int kanal(double v)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return std::clamp(int(std::nearbyint(v)), 0, 255);
}

QColor hex(const char* text)
{
    return QColor(QString::fromLatin1(text));
}

}

QStringList themenNamen()
{
    return {QStringLiteral("Default"), QStringLiteral("Theme1"), QStringLiteral("Theme2"),
            QStringLiteral("Theme3"),  QStringLiteral("Theme4"), QStringLiteral("Theme5")};
}

std::array<QColor, 10> themenFarben(int thema, const QColor& fenster, const QColor& fensterText)
{
    static const char* const farben[kThemen][8] = {
        {"#8CB4D2", "#8B0000", "#FF0000", "#0000FF", "#2F6B55", "#800080", "#00FFFF", "#00A5FF"},
        {"#1F497D", "#EEECE1", "#4F81BD", "#C0504D", "#9BBB59", "#8064A2", "#4BACC6", "#F79646"},
        {"#69676D", "#C9C2D1", "#CEB966", "#9CB084", "#6BB1C9", "#6585CF", "#7E6BC9", "#A379BB"},
        {"#323232", "#E3DED1", "#F07F09", "#9F2936", "#1B587C", "#4E8542", "#604878", "#C19859"},
        {"#646B86", "#C5D1D7", "#D16349", "#CCB400", "#8CADAE", "#8C7B70", "#8FB08C", "#D19049"},
        {"#464646", "#DEF5FA", "#2DA2BF", "#DA1F28", "#EB641B", "#39639D", "#474B78", "#7D3C4A"},
    };
    const int t = std::clamp(thema, 0, kThemen - 1);
    std::array<QColor, 10> r;
    r[0] = fenster;
    // The first theme has black where the others have the window's text colour.
    r[1] = t == 0 ? QColor(0, 0, 0) : fensterText;
    for (int i = 0; i < 8; ++i)
        r[size_t(i + 2)] = hex(farben[t][i]);
    return r;
}

std::array<QColor, 10> standardFarben()
{
    static const char* const farben[10] = {"#C00000", "#FF0000", "#FFC000", "#FFFF00", "#92D050",
                                           "#00B050", "#00B0F0", "#0070C0", "#002060", "#7030A0"};
    std::array<QColor, 10> r;
    for (int i = 0; i < 10; ++i)
        r[size_t(i)] = hex(farben[i]);
    return r;
}

QColor heller(const QColor& c, int prozent)
{
    auto f = [prozent](int x) { return kanal(255.0 - double(prozent) * (255 - x) / 100.0); };
    return QColor(f(c.red()), f(c.green()), f(c.blue()));
}

QColor dunkler(const QColor& c, int prozent)
{
    auto f = [prozent](int x) { return kanal(double(x) * prozent / 100.0); };
    return QColor(f(c.red()), f(c.green()), f(c.blue()));
}

std::array<QColor, 5> abstufungen(const QColor& c)
{
    const int b = (c.red() + c.green() + c.blue()) / 3;
    if (b < 20)
        return {heller(c, 50), heller(c, 35), heller(c, 25), heller(c, 15), heller(c, 5)};
    if (b < 230)
        return {heller(c, 80), heller(c, 60), heller(c, 40), dunkler(c, 75), dunkler(c, 50)};
    return {dunkler(c, 90), dunkler(c, 75), dunkler(c, 50), dunkler(c, 25), dunkler(c, 10)};
}

std::array<std::array<QColor, 10>, 5> abstufungsZeilen(const std::array<QColor, 10>& thema)
{
    std::array<std::array<QColor, 10>, 5> r;
    for (size_t k = 0; k < 10; ++k) {
        const std::array<QColor, 5> a = abstufungen(thema[k]);
        for (size_t z = 0; z < 5; ++z)
            r[z][k] = a[z];
    }
    return r;
}

QString farbName(const QColor& c)
{
    const QRgb wert = c.rgb() & 0xFFFFFF;
    for (const QString& name : QColor::colorNames())
        if ((QColor(name).rgb() & 0xFFFFFF) == wert)
            return name;
    return u'$' + QStringLiteral("%1%2%3").arg(c.blue(), 2, 16, QLatin1Char('0')).arg(c.green(), 2, 16, QLatin1Char('0'))
                      .arg(c.red(), 2, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> gesetzt(const QColor& neu)
{
    if (!neu.isValid() || (neu.rgb() & 0xFFFFFF) == 0)
        return std::nullopt;
    return neu;
}

QColor wirksam(const std::optional<QColor>& farbe, bool hintergrund)
{
    if (farbe)
        return *farbe;
    return hintergrund ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

}
