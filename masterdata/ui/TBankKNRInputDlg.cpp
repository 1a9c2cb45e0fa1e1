#include "masterdata/ui/TBankKNRInputDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "masterdata/Bestandskonten.h"
#include "masterdata/ui/Fensterteile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TBankKNRInputDlg::TBankKNRInputDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BankKNRInputDlg"));
    setWindowTitle(QStringLiteral("Eingeben"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 426, QStringLiteral(" &Hilfe"));
    QBoxLayout* bar = leiste.layout;
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    m_hilfe = leiste.hilfe;
    m_knr = new QComboBox(this);
    m_knr->setObjectName(QStringLiteral("KNRComboBox"));
    m_knr->setEditable(true);
    m_knr->setInsertPolicy(QComboBox::NoInsert);
    m_knr->lineEdit()->setMaxLength(6);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("LabelText"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Buchungskonto in der Buchhaltung:"), this), 0, 0);
    g->addWidget(m_knr, 0, 1);
    g->addWidget(m_text, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Hinweis:  1100  bis 1399  für Banken"), this), 2, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("1000  bis 1099  für Kassen"), this), 3, 0, 1, 2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(g);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { reject(); }));
    TVars::ApplyVistaLook(this);
}

void TBankKNRInputDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_text->setText(QString(Text).replace(u'\t', QStringLiteral("   ")));
    m_knr->clear();
    const QStringList frei = Bestandskonten::vorschlaege(IstKasse, BelegteKNR);
    m_knr->addItems(frei);
    if (frei.isEmpty())
        m_knr->setEditText(QString());
    else
        m_knr->setCurrentIndex(0);
    m_knr->setFocus();
}

void TBankKNRInputDlg::OKBtnClick()
{
    const QString text = m_knr->currentText();
    const QString fehler = Bestandskonten::knrPruefen(text, IstKasse, BelegteKNR);
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        m_knr->setFocus();
        return;
    }
    BankKNR = text.trimmed().toInt();
    accept();
}

}
