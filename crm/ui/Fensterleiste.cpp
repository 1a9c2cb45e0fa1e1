#include "crm/ui/Fensterleiste.h"

#include <QToolBar>

namespace domv::Fensterleiste {

QAction* neueAktion(QToolBar* leiste, const char* name, const QString& text, const QKeySequence& taste)
{
    QAction* a = leiste->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!taste.isEmpty()) {
        a->setShortcut(taste);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    return a;
}

}
