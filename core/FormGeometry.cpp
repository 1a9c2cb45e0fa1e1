#include "core/FormGeometry.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"

#include <cmath>

namespace domv {

namespace {
const QString kMax = QStringLiteral("wsMaximized");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kBruttoNetto = QStringLiteral("BRUTTO/NETTO");

// Applies Height, Left and Top when present and not -1.
void applyPresent(const IniFile& ini, const QString& section, QRect& r)
{
    auto value = [&](const QString& key, int current) {
        if (!ini.valueExists(section, key))
            return current;
        const int v = ini.readInteger(section, key, -1);
        return v == -1 ? current : v;
    };
    const int h = value(kHeight, r.height());
    const int l = value(kLeft, r.left());
    const int t = value(kTop, r.top());
    r = QRect(l, t, r.width(), h);
}
}

QString formsIniPath()
{
    return AppPaths::userDatenPfad() + QStringLiteral("DOMVFORMS.INI");
}

FormGeometry loadFormSize(const IniFile& ini, const QString& section, FormGeometry g, QSize screen)
{
    const int width = ini.readInteger(section, kWidth, -1);
    if (width == -1) {
        g.normal.setSize(QSize(int(std::lround(screen.width() * 0.67)), int(std::lround(screen.height() * 0.77))));
    } else {
        g.normal.setWidth(width);
        applyPresent(ini, section, g.normal);
    }
    g.maximized = ini.readBool(section, kMax, false);
    return g;
}

FormGeometry loadFormPos(const IniFile& ini, const QString& section, FormGeometry g)
{
    if (ini.valueExists(section, kWidth)) {
        const int w = ini.readInteger(section, kWidth, -1);
        if (w != -1)
            g.normal.setWidth(w);
    }
    applyPresent(ini, section, g.normal);
    g.maximized = ini.readBool(section, kMax, false);
    return g;
}

void saveFormPos(IniFile& ini, const QString& section, const FormGeometry& g, std::optional<bool> bruttoNetto)
{
    const bool isMain = section.compare(QStringLiteral("Main"), Qt::CaseInsensitive) == 0;
    const bool hasBn = isMain && (bruttoNetto || ini.valueExists(section, kBruttoNetto));
    const bool bn = bruttoNetto ? *bruttoNetto : hasBn && ini.readBool(section, kBruttoNetto, false);
    // The section is replaced in one write.
    IniFile::Stapel stapel(ini);
    ini.eraseSection(section);
    if (g.maximized) {
        ini.writeBool(section, kMax, true);
    } else {
        ini.writeBool(section, kMax, false);
        ini.writeInteger(section, kWidth, g.normal.width());
        ini.writeInteger(section, kHeight, g.normal.height());
        ini.writeInteger(section, kLeft, g.normal.left());
        ini.writeInteger(section, kTop, g.normal.top());
    }
    if (hasBn)
        ini.writeBool(section, kBruttoNetto, bn);
    stapel.schreiben();
}

QSize minimumForScreen(QSize minimum, QSize screen)
{
    QSize m = minimum;
    if (screen.width() < minimum.width())
        m.setWidth(screen.width() - 40);
    if (screen.height() < minimum.height())
        m.setHeight(screen.height() - 60);
    return m;
}

}
