#include "receivables/ui/TOnlBLernBearbeitenForm.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "receivables/Lerndatei.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TOnlBLernBearbeitenForm::TOnlBLernBearbeitenForm(Lerndatei& lerndatei, QWidget* parent)
    : QDialog(parent)
    , m_lerndatei(lerndatei)
{
    setObjectName(QStringLiteral("OnlBLernBearbeitenForm"));
    setWindowTitle(QStringLiteral("Lerneintrag bearbeiten"));
    m_lerntext = new QLineEdit(this);
    m_lerntext->setObjectName(QStringLiteral("EditLerntext"));
    m_lerntext->setMaxLength(Lerndatei::kLaenge);
    m_buchText = new QLineEdit(this);
    m_buchText->setObjectName(QStringLiteral("EditBuchText"));
    m_buchText->setMaxLength(70);
    m_ok = new QPushButton(QStringLiteral("&Speichern"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("CancelBtn"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Lerntext:"), this), 0, 0);
    g->addWidget(m_lerntext, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("(bitte min. 5 Zeichen eingeben)"), this), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Diesen Buchungstext verwenden, wenn ein Umsatz aufgrund des Lerntextes gefunden wurde:"),
                            this),
                 2, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Buchungstext:"), this), 3, 0);
    g->addWidget(m_buchText, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("(wenn kein Buchungstext eingegeben, wird der Verwendungszweck verwendet)"), this), 4, 1);
    auto* k = new QHBoxLayout;
    k->addStretch(1);
    k->addWidget(m_ok);
    k->addWidget(m_abbruch);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(k);
    l->setSizeConstraint(QLayout::SetFixedSize);
    for (QLineEdit* e : {m_lerntext, m_buchText})
        e->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
}

void TOnlBLernBearbeitenForm::setLerntext(const QString& text)
{
    m_lerntext->setText(text);
}

void TOnlBLernBearbeitenForm::setBuchungstext(const QString& text)
{
    m_buchText->setText(text);
}

QString TOnlBLernBearbeitenForm::lerntext() const
{
    return m_lerntext->text();
}

QString TOnlBLernBearbeitenForm::buchungstext() const
{
    return m_buchText->text();
}

bool TOnlBLernBearbeitenForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == m_lerntext || o == m_buchText))
        return TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this);
    return QDialog::eventFilter(o, e);
}

void TOnlBLernBearbeitenForm::OKBtnClick()
{
    const QString meldung = m_lerndatei.bearbeitenPruefen(NR, m_lerntext->text());
    if (!meldung.isEmpty()) {
        MsgDlg(meldung, MsgKind::Information);
        m_lerntext->setFocus();
        return;
    }
    accept();
}

}
