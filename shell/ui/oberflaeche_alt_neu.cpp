#include "shell/ui/oberflaeche_alt_neu.h"
#include "core/TVars.h"
#include "shell/ui/DialogBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

TOberflaecheNeuAltForm::TOberflaecheNeuAltForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OberflaecheNeuAltForm"));
    setWindowTitle(QStringLiteral("Oberfläche auswählen"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    OKBtn = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("Auswählen"));
    CancelBtn = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("Abbruch"));
    bar->addStretch();
    lay->addLayout(bar);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelText"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(18, 14, 18, 14);
    pl->setSpacing(10);
    cxRadioButtonNeue = new QRadioButton(QStringLiteral(" Neue Oberfläche (empfohlen)"), panel);
    cxRadioButtonNeue->setObjectName(QStringLiteral("cxRadioButtonNeue"));
    cxRadioButtonAlte = new QRadioButton(QStringLiteral("Klassische Oberfläche"), panel);
    cxRadioButtonAlte->setObjectName(QStringLiteral("cxRadioButtonAlte"));
    pl->addWidget(cxRadioButtonNeue);
    pl->addWidget(cxRadioButtonAlte);
    lay->addWidget(panel);

    connect(OKBtn, &QPushButton::clicked, this, [this] {
        KlassischeMenues = cxRadioButtonAlte->isChecked();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
    // The text panel stays white in every style.
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
}

void TOberflaecheNeuAltForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    LayoutBeimZeigen = KlassischeMenues;
    (KlassischeMenues ? cxRadioButtonAlte : cxRadioButtonNeue)->setChecked(true);
}

}
