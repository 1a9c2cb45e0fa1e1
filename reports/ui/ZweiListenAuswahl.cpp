#include "reports/ui/ZweiListenAuswahl.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace domv {

ZweiListenAuswahl::ZweiListenAuswahl(const QString& linksTitel, const QString& rechtsTitel, QWidget* parent)
    : QWidget(parent)
    , m_linksTitel(new QLabel(linksTitel, this))
    , m_rechtsTitel(new QLabel(rechtsTitel, this))
    , m_links(new QListWidget(this))
    , m_rechts(new QListWidget(this))
    , m_hin(new QPushButton(QStringLiteral(">"), this))
    , m_alleHin(new QPushButton(QStringLiteral(">>"), this))
    , m_zurueck(new QPushButton(QStringLiteral("<"), this))
    , m_alleZurueck(new QPushButton(QStringLiteral("<<"), this))
{
    m_links->setObjectName(QStringLiteral("SrcList"));
    m_rechts->setObjectName(QStringLiteral("DstList"));
    m_hin->setObjectName(QStringLiteral("IncludeBtn"));
    m_alleHin->setObjectName(QStringLiteral("IncAllBtn"));
    m_zurueck->setObjectName(QStringLiteral("ExcludeBtn"));
    m_alleZurueck->setObjectName(QStringLiteral("ExAllBtn"));
    for (QListWidget* l : {m_links, m_rechts}) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setMinimumWidth(260);
        l->setFont(QFont(QStringLiteral("Monospace")));
    }
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    m_linksTitel->setObjectName(QStringLiteral("SrcLabel"));
    m_rechtsTitel->setObjectName(QStringLiteral("DstLabel"));
    g->addWidget(m_linksTitel, 0, 0);
    g->addWidget(m_rechtsTitel, 0, 2);
    g->addWidget(m_links, 1, 0);
    auto* mitte = new QVBoxLayout;
    mitte->addStretch(1);
    for (QPushButton* b : {m_hin, m_alleHin, m_zurueck, m_alleZurueck}) {
        b->setFixedWidth(36);
        mitte->addWidget(b);
    }
    mitte->addStretch(1);
    g->addLayout(mitte, 1, 1);
    g->addWidget(m_rechts, 1, 2);
    connect(m_hin, &QPushButton::clicked, this, &ZweiListenAuswahl::hin);
    connect(m_alleHin, &QPushButton::clicked, this, &ZweiListenAuswahl::alleHin);
    connect(m_zurueck, &QPushButton::clicked, this, &ZweiListenAuswahl::zurueck);
    connect(m_alleZurueck, &QPushButton::clicked, this, &ZweiListenAuswahl::alleZurueck);
    knoepfe();
}

void ZweiListenAuswahl::setTitel(const QString& links, const QString& rechts)
{
    m_linksTitel->setText(links);
    m_rechtsTitel->setText(rechts);
}

void ZweiListenAuswahl::setNurRechts(bool nurRechts)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_linksTitel, m_rechtsTitel, m_links, m_hin, m_alleHin, m_zurueck, m_alleZurueck})
        w->setVisible(!nurRechts);
}

void ZweiListenAuswahl::setListen(const QStringList& links, const QStringList& rechts)
{
    m_links->clear();
    m_rechts->clear();
    m_links->addItems(links);
    m_rechts->addItems(rechts);
    knoepfe();
}

QStringList ZweiListenAuswahl::links() const
{
    QStringList r;
    for (int i = 0; i < m_links->count(); ++i)
        r << m_links->item(i)->text();
    return r;
}

QStringList ZweiListenAuswahl::rechts() const
{
    QStringList r;
    for (int i = 0; i < m_rechts->count(); ++i)
        r << m_rechts->item(i)->text();
    return r;
}

void ZweiListenAuswahl::hin() { verschieben(m_links, m_rechts, false); }
void ZweiListenAuswahl::alleHin() { verschieben(m_links, m_rechts, true); }
void ZweiListenAuswahl::zurueck() { verschieben(m_rechts, m_links, false); }
void ZweiListenAuswahl::alleZurueck() { verschieben(m_rechts, m_links, true); }

void ZweiListenAuswahl::verschieben(QListWidget* von, QListWidget* nach, bool alle)
{
    std::vector<int> zeilen;
    for (int i = 0; i < von->count(); ++i)
        if (alle || von->item(i)->isSelected())
            zeilen.push_back(i);
    const int erste = zeilen.empty() ? 0 : zeilen.front();
    if (!alle)
        std::reverse(zeilen.begin(), zeilen.end()); // the last selected first
    QStringList texte;
    for (int i : zeilen)
        texte << von->item(i)->text();
    std::vector<int> absteigend = zeilen;
    std::sort(absteigend.rbegin(), absteigend.rend());
    for (int i : absteigend)
        delete von->takeItem(i);
    nach->addItems(texte);
    von->setFocus();
    von->clearSelection();
    if (von->count() > 0) {
        const int zeile = std::min(erste, von->count() - 1);
        von->setCurrentRow(zeile);
        von->item(zeile)->setSelected(true);
    }
    knoepfe();
}

void ZweiListenAuswahl::knoepfe()
{
    m_hin->setEnabled(m_links->count() > 0);
    m_alleHin->setEnabled(m_links->count() > 0);
    m_zurueck->setEnabled(m_rechts->count() > 0);
    m_alleZurueck->setEnabled(m_rechts->count() > 0);
}

}
