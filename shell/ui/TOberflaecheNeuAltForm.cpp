/*
 * Shows a small dialog whose two radio buttons stand for the two values of the global
 * KlassischeMenues. Each time it appears, showEvent sets the buttons from the global and remembers
 * that value. The global changes only through the button "Auswählen", so a cancel needs no
 * undoing.
 */
#include "shell/ui/TOberflaecheNeuAltForm.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"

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
    m_auswaehlen = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("Auswählen"));
    m_abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("Abbruch"));
    bar->addStretch();
    lay->addLayout(bar);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelText"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(18, 14, 18, 14);
    pl->setSpacing(10);
    m_neue = new QRadioButton(QStringLiteral(" Neue Oberfläche (empfohlen)"), panel);
    m_neue->setObjectName(QStringLiteral("cxRadioButtonNeue"));
    m_klassisch = new QRadioButton(QStringLiteral("Klassische Oberfläche"), panel);
    m_klassisch->setObjectName(QStringLiteral("cxRadioButtonAlte"));
    pl->addWidget(m_neue);
    pl->addWidget(m_klassisch);
    lay->addWidget(panel);

    // The global is written before accept(), so the caller finds the new value as soon as exec()
    // returns.
    connect(m_auswaehlen, &QPushButton::clicked, this, [this] {
        KlassischeMenues = m_klassisch->isChecked();
        accept();
    });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Comes before the panel's palette is changed, so that the white set below has the last word.
    TVars::ApplyVistaLook(this);
    // The text panel stays white in every style.
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
}

void TOberflaecheNeuAltForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Taken before the user can choose, as the value to compare with later.
    m_layoutBeimZeigen = KlassischeMenues;
    (KlassischeMenues ? m_klassisch : m_neue)->setChecked(true);
}

}
