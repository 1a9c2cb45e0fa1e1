#include "accounting/ui/TKtoEinAusDlg.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

TKtoEinAusDlg::TKtoEinAusDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KtoEinAusDlg"));
    setWindowTitle(QStringLiteral("Neues Konto"));
    auto* main = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Konto zur Abrechnung für:"), this);
    auto* bv = new QVBoxLayout(box);
    m_bewohner = new QRadioButton(QStringLiteral("Bewohner"), box);
    m_bewohner->setObjectName(QStringLiteral("BewohnerRButton"));
    m_bewohner->setChecked(true);
    m_eigentuemer = new QRadioButton(QStringLiteral("Eigentümer"), box);
    m_eigentuemer->setObjectName(QStringLiteral("EigentuemerRButton"));
    bv->addWidget(m_bewohner);
    bv->addWidget(m_eigentuemer);
    main->addWidget(box);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    auto* weiter = addBarButton(bar, this, QStringLiteral("WeiterBtn"), QStringLiteral("&Weiter"), QKeySequence(QStringLiteral("Ctrl+W")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("AbbruchBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    main->addLayout(bar);
    connect(weiter, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

bool TKtoEinAusDlg::bewohner() const
{
    return m_bewohner->isChecked();
}

}
