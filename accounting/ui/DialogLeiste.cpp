#include "accounting/ui/DialogLeiste.h"
#include "core/Messages.h"
#include "core/ui/DialogBar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

DialogLeiste dialogLeiste(QVBoxLayout* main, QDialog* dlg, const QString& objectName, const QString& caption,
                          const QKeySequence& key, int hilfe, bool abbruchSchliesst)
{
    auto* bar = new QHBoxLayout;
    DialogLeiste l;
    l.aktion = addBarButton(bar, dlg, objectName, caption, key);
    l.abbruch = addBarButton(bar, dlg, QStringLiteral("AbbruchBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    auto* h = addBarButton(bar, dlg, QStringLiteral("HilfeBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    main->addLayout(bar);
    if (abbruchSchliesst)
        QObject::connect(l.abbruch, &QPushButton::clicked, dlg, &QDialog::reject);
    QObject::connect(h, &QPushButton::clicked, dlg, [hilfe] { showHelp(hilfe); });
    return l;
}

}
