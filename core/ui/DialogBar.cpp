#include "core/ui/DialogBar.h"

#include <QBoxLayout>
#include <QDialog>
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

Schlussknoepfe schlussknoepfe(QDialog* dlg, const QString& okText, const QString& abbruchText)
{
    Schlussknoepfe k;
    k.ok = new QPushButton(okText, dlg);
    k.ok->setObjectName(QStringLiteral("OKBtn"));
    k.ok->setDefault(true);
    k.abbruch = new QPushButton(abbruchText, dlg);
    k.abbruch->setObjectName(QStringLiteral("CancelBtn"));
    k.zeile = new QHBoxLayout;
    k.zeile->addStretch(1);
    k.zeile->addWidget(k.ok);
    k.zeile->addWidget(k.abbruch);
    QObject::connect(k.abbruch, &QPushButton::clicked, dlg, &QDialog::reject);
    return k;
}

}
