#include "heatingcosts/ui/TBrennMDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TNumberEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kInfo = QStringLiteral(
    "Das Konto ist im Kontenplan als Brennstoffkonto gekennzeichnet; die Buchung geht auf das Brennstoffkostenkonto. "
    "Geben Sie bitte die gekaufte Brennstoffmenge ein. Eine Buchung ohne Menge gilt als Abschlagszahlung. "
    "Abrechnungsart und Brennstoffart legen Sie in der Heizkostenabrechnung fest.");
}

TBrennMDlg::TBrennMDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BrennMDlg"));
    setWindowTitle(QStringLiteral("Brennstoffmenge"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_speichern = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    m_hilfe->setIcon(QIcon::fromTheme(QStringLiteral("help-browser")));
    bar->addStretch();
    lay->addLayout(bar);

    auto* info = new QPlainTextEdit(kInfo, this);
    info->setObjectName(QStringLiteral("Memo1"));
    info->setReadOnly(true);
    info->setFocusPolicy(Qt::NoFocus);
    QPalette p = info->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    info->setPalette(p);
    lay->addWidget(info, 1);

    auto* g = new QGridLayout;
    auto* label = new QLabel(QStringLiteral("Brennstoffmenge:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_menge = new TNumberEdit(this);
    m_menge->setObjectName(QStringLiteral("NumberEdit1"));
    m_menge->setEntryRequired(TNumberEditType::floatingpointvalue);
    m_menge->setDisplayFormat(QStringLiteral(",0.00"));
    m_menge->setFixedWidth(120);
    label->setBuddy(m_menge);
    m_einheit = new QLabel(this);
    m_einheit->setObjectName(QStringLiteral("Label2"));
    m_betrag = new QLabel(this);
    m_betrag->setObjectName(QStringLiteral("Label3"));
    // Takes the focus on "&Speichern" so that the quantity is read in; it stays behind the quantity.
    m_hilfsfeld = new QLineEdit(this);
    m_hilfsfeld->setObjectName(QStringLiteral("Edit1"));
    m_hilfsfeld->setFixedSize(1, 1);
    m_hilfsfeld->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(label, 0, 0);
    g->addWidget(m_menge, 0, 1);
    g->addWidget(m_einheit, 0, 2);
    g->addWidget(m_betrag, 1, 1, 1, 2);
    g->setColumnStretch(3, 1);
    lay->addLayout(g);

    connect(m_speichern, &QPushButton::clicked, this, &TBrennMDlg::speichern);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(294); });
    setFixedSize(409, 199);
    TVars::ApplyVistaLook(this);
}

void TBrennMDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The auxiliary field sits at the height of the quantity, hidden behind it.
    m_hilfsfeld->move(m_menge->x() + 2, m_menge->y() + 2);
    m_hilfsfeld->lower();
}

void TBrennMDlg::speichern()
{
    m_hilfsfeld->setFocus();
    m_menge->ParseText();
    m_menge->ShowValue();
    accept();
}

void TBrennMDlg::done(int r)
{
    Bestaetigt = r == QDialog::Accepted;
    QDialog::done(r);
}

void TBrennMDlg::setEinheit(const QString& einheit)
{
    m_einheit->setText(einheit);
}

void TBrennMDlg::setBetragText(const QString& text)
{
    m_betrag->setText(text);
}

void TBrennMDlg::setMenge(double menge)
{
    m_menge->setValue(menge);
    m_menge->ShowValue();
}

double TBrennMDlg::menge() const
{
    return m_menge->Value();
}

double TBrennMDlg::Execute()
{
    Bestaetigt = false;
    m_menge->setFocus();
    m_menge->selectAll();
    exec();
    return Bestaetigt ? m_menge->Value() : 0.0;
}

std::optional<double> TBrennMDlg::brennstoffmengeErfassen(const QString& einheit, const QString& betragText,
                                                         std::optional<double> vorgabe)
{
    setEinheit(einheit);
    setBetragText(betragText);
    if (vorgabe)
        setMenge(*vorgabe);
    const double m = Execute();
    if (!Bestaetigt)
        return std::nullopt;
    return m;
}

}
