#include "correspondence/ui/TtxTabulatorDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/ui/OkAbbruchLeiste.h"
#include "correspondence/ui/TX.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TtxTabulatorDlg::TtxTabulatorDlg(TX& tx, QWidget* parent)
    : QDialog(parent)
    , m_tx(tx)
    , m_stopps(tx.TabPositions())
{
    setObjectName(QStringLiteral("txTabulatorDlg"));
    setWindowTitle(QStringLiteral("Tabulatoren"));
    const QString einheit = TxRoutinen::TxDlgUnit() == 2 ? QStringLiteral(" (cm)") : QStringLiteral(" (Zoll)");
    m_position = new QLineEdit(this);
    m_position->setObjectName(QStringLiteral("PositionEdit"));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("TabListBox"));
    auto* setzen = new QPushButton(QStringLiteral("&Setzen"), this);
    setzen->setObjectName(QStringLiteral("SetzenBtn"));
    auto* loeschen = new QPushButton(QStringLiteral("&Löschen"), this);
    loeschen->setObjectName(QStringLiteral("LoeschenBtn"));
    auto* alle = new QPushButton(QStringLiteral("&Alle löschen"), this);
    alle->setObjectName(QStringLiteral("AlleLoeschenBtn"));
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("&Tabstopp-Position") + einheit + u':', this));
    links->addWidget(m_position);
    links->addWidget(m_liste);
    static_cast<QLabel*>(links->itemAt(0)->widget())->setBuddy(m_position);
    auto* rechts = new QVBoxLayout;
    rechts->addSpacing(20);
    rechts->addWidget(setzen);
    rechts->addWidget(loeschen);
    rechts->addWidget(alle);
    rechts->addStretch(1);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addLayout(rechts);
    // Enter in the position sets a stop, so OK is no default here.
    okAbbruchLeiste(this, oben, [this] { OKBtnClick(); })->setDefault(false);
    connect(setzen, &QPushButton::clicked, this, [this] { SetzenClick(); });
    connect(m_position, &QLineEdit::returnPressed, this, [this] { SetzenClick(); });
    connect(loeschen, &QPushButton::clicked, this, [this] { LoeschenClick(); });
    connect(alle, &QPushButton::clicked, this, [this] { AlleLoeschenClick(); });
    connect(m_liste, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0 && r < m_stopps.size())
            m_position->setText(TxRoutinen::Twips2DlgString(m_stopps[r]));
    });
    anzeigen();
    TVars::ApplyVistaLook(this);
}

void TtxTabulatorDlg::anzeigen()
{
    m_liste->clear();
    for (int t : m_stopps)
        m_liste->addItem(TxRoutinen::Twips2DlgString(t));
}

bool TtxTabulatorDlg::SetzenClick()
{
    const TxDokument& d = m_tx.dokument();
    const int breite = d.pageWidth - d.pageMarginL - d.pageMarginR;
    const QString text = m_position->text();
    const int twips = TxRoutinen::DlgString2Twips(text);
    if (!TxRoutinen::istDlgZahl(text) || twips <= 0 || twips > breite) {
        MsgDlg(QStringLiteral("Bitte eine Position größer 0 und bis ") + TxRoutinen::Twips2DlgString(breite)
                   + QStringLiteral(" (Textbreite) eingeben."),
               MsgKind::Information);
        return false;
    }
    if (!m_stopps.contains(twips)) {
        m_stopps << twips;
        std::sort(m_stopps.begin(), m_stopps.end());
    }
    anzeigen();
    m_liste->setCurrentRow(int(m_stopps.indexOf(twips)));
    return true;
}

void TtxTabulatorDlg::LoeschenClick()
{
    const int r = m_liste->currentRow();
    if (r < 0 || r >= m_stopps.size())
        return;
    m_stopps.removeAt(r);
    anzeigen();
    m_position->clear();
}

void TtxTabulatorDlg::AlleLoeschenClick()
{
    m_stopps.clear();
    anzeigen();
    m_position->clear();
}

void TtxTabulatorDlg::OKBtnClick()
{
    m_tx.setTabPositions(m_stopps);
    accept();
}

}
