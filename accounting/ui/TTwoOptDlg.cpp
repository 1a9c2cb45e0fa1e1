/*
 * Asks one either-or question and hands the answer back through mitFrage(), which the caller reads
 * after exec() reports acceptance. Both bar buttons only close the dialog, so the radio buttons
 * hold the whole state.
 */
#include "accounting/ui/TTwoOptDlg.h"
#include "core/ui/DialogBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

TTwoOptDlg::TTwoOptDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TwoOptDlg"));
    setWindowTitle(QStringLiteral("Wie möchten Sie drucken?"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* weiter = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Weiter"), QKeySequence(QStringLiteral("Ctrl+W")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch(1);
    main->addLayout(bar);
    auto* gruppe = new QGroupBox(QStringLiteral("Wie möchten Sie drucken?"), this);
    gruppe->setObjectName(QStringLiteral("RadioGroup"));
    auto* g = new QVBoxLayout(gruppe);
    m_ohneFrage = new QRadioButton(QStringLiteral("A&lle Abrechnungen ohne Nachfrage mit voreingestelltem Bericht drucken"), gruppe);
    m_ohneFrage->setObjectName(QStringLiteral("Option1"));
    m_mitFrage = new QRadioButton(QStringLiteral("&Erst Nachfragen und dann drucken"), gruppe);
    m_mitFrage->setObjectName(QStringLiteral("Option2"));
    g->addWidget(m_ohneFrage);
    g->addWidget(m_mitFrage);
    main->addWidget(gruppe);
    // One option is checked from the start, so there is no state without an answer and mitFrage()
    // needs to look at one button only.
    m_mitFrage->setChecked(true);
    connect(weiter, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    // Taken last, because the size hint covers only what is already in the layout.
    setFixedSize(sizeHint());
}

// Checks the wanted button instead of unchecking the other: radio buttons with the same parent are
// exclusive, so the other one clears itself.
void TTwoOptDlg::setMitFrage(bool mitFrage)
{
    (mitFrage ? m_mitFrage : m_ohneFrage)->setChecked(true);
}

bool TTwoOptDlg::mitFrage() const
{
    return m_mitFrage->isChecked();
}

}
