#include "core/ui/ThemeIcon.h"

#include <QHash>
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
    // Pages build their buttons at every switch; Qt's own cache holds fewer icons
    // than the program uses, so a name would be looked up in the theme again.
    static QHash<QString, QIcon> icons;
    auto it = icons.constFind(name);
    if (it == icons.constEnd())
        it = icons.insert(name, QIcon::fromTheme(name));
    return *it;
}

}
