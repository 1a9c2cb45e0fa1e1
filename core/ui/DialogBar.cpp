#include "core/ui/DialogBar.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace domv {

QPushButton* addBarButton(QBoxLayout* bar, QWidget* parent, const QString& objectName, const QString& caption,
                          const QKeySequence& shortcut)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    bar->addWidget(b);
    if (!shortcut.isEmpty()) {
        auto* sc = new QShortcut(shortcut, parent);
        QObject::connect(sc, &QShortcut::activated, b, &QPushButton::click);
    }
    return b;
}

}
