#include "core/AppStyles.h"

namespace domv {

namespace {
const AppStyle kStyles[kStyleCount] = {
    {"Office2010Black", QColor(242, 242, 242), QColor(240, 241, 242), QColor(70, 70, 70), nullptr},
    {"Office2010Blue", QColor(247, 252, 254), QColor(207, 221, 238), QColor(21, 66, 139), "Office 2010 Blau"},
    {"Caramel", QColor(251, 248, 240), QColor(247, 245, 241), QColor(0, 0, 0), "Caramel"},
    {"Coffee", QColor(251, 248, 240), QColor(254, 254, 252), QColor(0, 0, 0), "Coffee"},
    {"GlassOceans", QColor(237, 246, 253), QColor(247, 253, 255), QColor(0, 0, 0), "Ozean"},
    {"iMaginary", QColor(242, 242, 242), QColor(250, 250, 250), QColor(0, 0, 0), "Imagine"},
    {"Lilian", QColor(241, 242, 247), QColor(249, 249, 251), QColor(0, 0, 0), "Lilie"},
    {"LiquidSky", QColor(242, 249, 254), QColor(250, 253, 255), QColor(0, 0, 0), "Sky"},
    {"LondonLiquidSky", QColor(243, 245, 247), QColor(248, 250, 252), QColor(0, 0, 0), "Dark Sky "},
    {"McSkin", QColor(242, 242, 242), QColor(232, 232, 232), QColor(0, 0, 0), "McSkin"},
    {"MoneyTwins", QColor(237, 246, 253), QColor(227, 241, 254), QColor(16, 37, 127), "MoneyTwins"},
    {"Office2007Black", QColor(242, 242, 242), QColor(240, 241, 242), QColor(70, 70, 70), "Office 2007 Schwarz"},
    {"Office2007Blue", QColor(237, 246, 253), QColor(227, 239, 255), QColor(21, 66, 139), "Office 2007 Blau"},
    {"Office2007Green", QColor(241, 248, 245), QColor(222, 239, 229), QColor(45, 73, 57), "Office Grün"},
    {"Office2007Pink", QColor(248, 241, 243), QColor(238, 222, 226), QColor(196, 61, 65), nullptr},
    {"Office2007Silver", QColor(242, 242, 242), QColor(240, 241, 242), QColor(76, 83, 92), "Office 2007 Silber"},
    {"Office2010Silver", QColor(249, 250, 251), QColor(233, 237, 241), QColor(76, 83, 92), "Office 2010 Silber"},
    {"Stardust", QColor(239, 242, 248), QColor(252, 251, 253), QColor(0, 0, 0), "Stardust"},
    {"UserSkin", QColor(242, 242, 242), QColor(240, 241, 242), QColor(70, 70, 70), nullptr},
    {"Valentine", QColor(255, 234, 234), QColor(255, 234, 234), QColor(70, 70, 70), "Valentine"},
    {"Xmas2008Blue", QColor(237, 246, 253), QColor(243, 239, 255), QColor(21, 66, 139), "Weihnachten"},
};
}

const AppStyle& appStyle(int nr)
{
    if (nr < 0 || nr >= kStyleCount)
        nr = kDefaultStyle;
    return kStyles[nr];
}

int styleIndexOfSkin(const QString& skinName)
{
    for (int i = 0; i < kStyleCount; ++i)
        if (skinName == QLatin1String(kStyles[i].skinName))
            return i;
    return -1;
}

}
