/*
 * Offers up to four data sheets as tick boxes under a button bar and leaves the printing to the
 * caller. The management kind given to the constructor settles which boxes show. Both buttons just
 * end the dialog, so the choice is read afterwards with gewaehlt(), sheet by sheet, while the
 * object still exists.
 */
#include "masterdata/ui/TDatenblattWahlDlg.h"
#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TDatenblattWahlDlg::TDatenblattWahlDlg(int verwaltungsart, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DatenblattWahlDlg"));
    setWindowTitle(QStringLiteral("Drucken"));
    auto* bar = new QHBoxLayout;
    QPushButton* drucken = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    QPushButton* abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    // The captions must stay in the order of the enum Blatt, because the loop index is also the
    // array index: i = 2 builds the owner sheet, named CheckBox3.
    const char* texte[4] = {" Bewohner-Daten (Blatt 1)", " Bewohner-Daten (Blatt 2)", " Eigentümer-Daten", " Wohnungs-Daten"};
    for (int i = 0; i < 4; ++i) {
        m_blatt[i] = new QCheckBox(QString::fromUtf8(texte[i]), this);
        m_blatt[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        lay->addWidget(m_blatt[i]);
    }
    // the sheets of the sides the house has
    m_blatt[Bewohner1]->setVisible(verwaltungsart != 1);
    m_blatt[Bewohner2]->setVisible(verwaltungsart != 1);
    m_blatt[Eigentuemer]->setVisible(verwaltungsart != 0);
    TVars::ApplyVistaLook(this);
    connect(drucken, &QPushButton::clicked, this, [this] { accept(); });
    connect(abbruch, &QPushButton::clicked, this, [this] { reject(); });
}

bool TDatenblattWahlDlg::gewaehlt(Blatt b) const
{
    // isHidden() reports the explicit setVisible(false), not whether the box is on screen. The
    // answer therefore still holds once the dialog has closed, when isVisible() would be false.
    return !m_blatt[b]->isHidden() && m_blatt[b]->isChecked();
}

}
