#include "heatingcosts/ui/Knopfleiste.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>

namespace domv::Knopfleiste {

QPushButton* knopf(QWidget* fenster, QHBoxLayout* leiste, const QString& name, const QString& text, const QString& taste)
{
    auto* b = new QPushButton(text, fenster);
    b->setObjectName(name);
    b->setShortcut(QKeySequence(taste));
    leiste->addWidget(b);
    return b;
}

}
