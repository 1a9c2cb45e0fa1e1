#include "correspondence/ui/TtxPageSetupDlg.h"
#include "core/TVars.h"
#include "correspondence/Textregeln.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/ui/OkAbbruchLeiste.h"
#include "correspondence/ui/TX.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TtxPageSetupDlg::TtxPageSetupDlg(TX& tx, int& papierIndex, QWidget* parent)
    : QDialog(parent)
    , m_tx(tx)
    , m_papierIndex(papierIndex)
{
    setObjectName(QStringLiteral("txPageSetupDlg"));
    setWindowTitle(QStringLiteral("Seite einrichten"));
    m_papier = new QComboBox(this);
    m_papier->setObjectName(QStringLiteral("PaperCBox"));
    for (const Textregeln::Papier& p : Textregeln::papiere())
        m_papier->addItem(p.name);
    static const char* const namen[6] = {"EditBreite", "EditHoehe", "EditOben", "EditLinks", "EditRechts", "EditUnten"};
    for (int i = 0; i < 6; ++i) {
        m_felder[size_t(i)] = new QLineEdit(this);
        m_felder[size_t(i)]->setObjectName(QString::fromLatin1(namen[i]));
    }
    auto* papierBox = new QGroupBox(QStringLiteral(" &Papier "), this);
    auto* pf = new QFormLayout(papierBox);
    pf->addRow(m_papier);
    pf->addRow(QStringLiteral("&Breite:"), m_felder[0]);
    pf->addRow(QStringLiteral("&Höhe:"), m_felder[1]);
    auto* raender = new QGroupBox(QStringLiteral(" Ränder"), this);
    auto* rf = new QFormLayout(raender);
    rf->addRow(QStringLiteral("&Oben:"), m_felder[2]);
    rf->addRow(QStringLiteral("&Links:"), m_felder[3]);
    rf->addRow(QStringLiteral("&Rechts:"), m_felder[4]);
    rf->addRow(QStringLiteral("&Unten:"), m_felder[5]);
    auto* gruppen = new QHBoxLayout;
    gruppen->addWidget(papierBox);
    gruppen->addWidget(raender);
    m_ok = okAbbruchLeiste(this, gruppen, [this] { OKBtnClick(); }, QStringLiteral("OK"), QStringLiteral("Abbruch"));

    const TxDokument& d = m_tx.dokument();
    const int werte[6] = {d.pageWidth, d.pageHeight, d.pageMarginT, d.pageMarginL, d.pageMarginR, d.pageMarginB};
    for (int i = 0; i < 6; ++i)
        m_felder[size_t(i)]->setText(TxRoutinen::Twips2DlgString(werte[i]));
    m_papier->setCurrentIndex(std::clamp(m_papierIndex, 0, m_papier->count() - 1));
    for (QLineEdit* e : m_felder)
        connect(e, &QLineEdit::textChanged, this, [this] { pruefen(); });
    connect(m_papier, &QComboBox::currentIndexChanged, this, [this](int i) {
        const std::vector<Textregeln::Papier>& p = Textregeln::papiere();
        // "User Defined" keeps the size.
        if (i < 0 || size_t(i) >= p.size() || p[size_t(i)].breite == 0)
            return;
        m_felder[0]->setText(TxRoutinen::Twips2DlgString(p[size_t(i)].breite));
        m_felder[1]->setText(TxRoutinen::Twips2DlgString(p[size_t(i)].hoehe));
    });
    pruefen();
    TVars::ApplyVistaLook(this);
}

void TtxPageSetupDlg::pruefen()
{
    int t[6];
    for (int i = 0; i < 6; ++i)
        t[i] = TxRoutinen::DlgString2Twips(m_felder[size_t(i)]->text());
    m_ok->setEnabled(Textregeln::seiteGueltig(t[3], t[2], t[4], t[5], t[0], t[1]));
}

void TtxPageSetupDlg::OKBtnClick()
{
    if (!m_ok->isEnabled())
        return;
    int t[6];
    for (int i = 0; i < 6; ++i)
        t[i] = TxRoutinen::DlgString2Twips(m_felder[size_t(i)]->text());
    m_tx.setPage(t[0], t[1], t[3], t[2], t[4], t[5]);
    m_papierIndex = m_papier->currentIndex();
    accept();
}

}
