#include "correspondence/ui/OkAbbruchLeiste.h"
#include "core/ui/DialogBar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

QPushButton* okAbbruchLeiste(QDialog* dlg, QLayout* inhalt, const std::function<void()>& ok, const QString& okText,
                             const QString& abbruchText)
{
    const Schlussknoepfe k = schlussknoepfe(dlg, okText, abbruchText);
    auto* lay = new QVBoxLayout(dlg);
    lay->addLayout(inhalt);
    lay->addLayout(k.zeile);
    QObject::connect(k.ok, &QPushButton::clicked, dlg, ok);
    return k.ok;
}

}
