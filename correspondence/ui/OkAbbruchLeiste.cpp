#include "correspondence/ui/OkAbbruchLeiste.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

QPushButton* okAbbruchLeiste(QDialog* dlg, QLayout* inhalt, const std::function<void()>& ok, const QString& okText,
                             const QString& abbruchText)
{
    auto* okKnopf = new QPushButton(okText, dlg);
    okKnopf->setObjectName(QStringLiteral("OKBtn"));
    okKnopf->setDefault(true);
    auto* abbruch = new QPushButton(abbruchText, dlg);
    abbruch->setObjectName(QStringLiteral("CancelBtn"));
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(okKnopf);
    bar->addWidget(abbruch);
    auto* lay = new QVBoxLayout(dlg);
    lay->addLayout(inhalt);
    lay->addLayout(bar);
    QObject::connect(okKnopf, &QPushButton::clicked, dlg, ok);
    QObject::connect(abbruch, &QPushButton::clicked, dlg, &QDialog::reject);
    return okKnopf;
}

}
