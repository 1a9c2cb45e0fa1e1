#include "accounting/ui/Speicherleiste.h"
#include "core/Messages.h"
#include "core/ui/DialogBar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace domv {

QPushButton* speicherleiste(QDialog* dlg, QBoxLayout* fenster, int hilfeThema)
{
    auto* bar = new QHBoxLayout;
    auto* ok = addBarButton(bar, dlg, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    auto* abbruch = addBarButton(bar, dlg, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    auto* hilfe = addBarButton(bar, dlg, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    fenster->addLayout(bar);
    QObject::connect(abbruch, &QPushButton::clicked, dlg, &QDialog::reject);
    QObject::connect(hilfe, &QPushButton::clicked, dlg, [hilfeThema] { showHelp(hilfeThema); });
    return ok;
}

}
