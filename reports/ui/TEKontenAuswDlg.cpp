#include "reports/ui/TEKontenAuswDlg.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"
#include "reports/Kontenauswahl.h"
#include "reports/ui/ZweiListenAuswahl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TEKontenAuswDlg::TEKontenAuswDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_kandidaten(new QComboBox(this))
    , m_auswahl(new QComboBox(this))
    , m_zeitraum(new QLabel(QStringLiteral("Buchungszeitraum: von    bis"), this))
    , m_listen(new ZweiListenAuswahl(QStringLiteral("Konten:"), QStringLiteral("Ausgewählte Konten:"), this))
{
    setObjectName(QStringLiteral("TEKontenAuswDlg"));
    m_kandidaten->setObjectName(QStringLiteral("ComboBox2"));
    m_kandidaten->hide();
    m_auswahl->setObjectName(QStringLiteral("cbAuswahl"));
    m_zeitraum->setObjectName(QStringLiteral("Label1"));
    auto* v = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Auswahl:"), this);
    label->setBuddy(m_auswahl);
    oben->addWidget(label);
    oben->addWidget(m_auswahl, 1);
    oben->addSpacing(20);
    oben->addWidget(m_zeitraum, 2);
    v->addLayout(oben);
    v->addWidget(m_listen, 1);
    auto* hilfe = new QPushButton(QStringLiteral(" &Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("HelpBtn"));
    hilfe->setProperty("hilfeKontext", 427);
    const Schlussknoepfe k = schlussknoepfe(this, QStringLiteral("&Weiter"));
    k.ok->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    k.abbruch->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    k.zeile->insertWidget(0, hilfe);
    v->addLayout(k.zeile);
    connect(k.ok, &QPushButton::clicked, this, &TEKontenAuswDlg::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(427); });
    connect(m_auswahl, &QComboBox::currentIndexChanged, this, [this] {
        if (m_bereit)
            auswahlAnwenden();
    });
    // The window keeps its size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

QStringList TEKontenAuswDlg::gewaehlt() const
{
    return m_listen->rechts();
}

void TEKontenAuswDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bereit)
        return;
    m_bereit = true;
    QStringList alle;
    for (int i = 0; i < m_kandidaten->count(); ++i)
        alle << m_kandidaten->itemText(i);
    m_listen->setListen(alle, {});
    auswahlAnwenden();
}

void TEKontenAuswDlg::auswahlAnwenden()
{
    QStringList alle;
    for (int i = 0; i < m_kandidaten->count(); ++i)
        alle << m_kandidaten->itemText(i);
    const int kriterium = std::max(0, m_auswahl->currentIndex());
    const auto [links, rechts] = Kontenauswahl::aufteilen(kriterium, alle, Von, Bis, Kontenauswahl::belegungAus(m_db, Haus, Bewohner));
    m_listen->setListen(links, rechts);
}

void TEKontenAuswDlg::accept()
{
    if (m_listen->rechts().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte zuerst Konten auswählen."), MsgKind::Information);
        return;
    }
    QDialog::accept();
}

}
