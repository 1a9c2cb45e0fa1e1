#include "core/ui/ThemeIcon.h"

#include <QStringList>

namespace domv {

QIcon themeIcon(const QString& name)
{
    static const bool ready = [] {
        QStringList paths = QIcon::themeSearchPaths();
        if (!paths.contains(QStringLiteral("/usr/share/icons")))
            paths << QStringLiteral("/usr/share/icons");
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("Tango"));
        return true;
    }();
    (void)ready;
    return QIcon::fromTheme(name);
}

}
