#include "core/ui/DialogParts.h"
#include "core/Login.h"
#include "core/Messages.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace domv::DialogParts {

QLineEdit* passwordEdit(QWidget* parent, const QString& objectName)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(Login::kMaxKennwortLaenge);
    return e;
}

QPushButton* button(QWidget* parent, const QString& caption, const QString& objectName)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    return b;
}

void helpKey(QWidget* window, int helpContext)
{
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(f1, &QShortcut::activated, window, [helpContext] { showHelp(helpContext); });
}

QHBoxLayout* buttonRow(QPushButton* first, QPushButton* second)
{
    auto* l = new QHBoxLayout;
    l->addStretch();
    l->addWidget(first);
    if (second)
        l->addWidget(second);
    return l;
}

}
