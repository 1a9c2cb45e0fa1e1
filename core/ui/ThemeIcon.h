#pragma once
#include <QIcon>
#include <QString>

namespace domv {

// An icon of the installed icon theme (the program ships none of its own).
QIcon themeIcon(const QString& name);

}
