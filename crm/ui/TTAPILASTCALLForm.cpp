#include "crm/ui/TTAPILASTCALLForm.h"

#include "core/TVars.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

TTAPILASTCALLForm::TTAPILASTCALLForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TTAPILASTCALLForm"));
    setWindowTitle(QStringLiteral("Entgangene Anrufe"));
    auto* layout = new QVBoxLayout(this);
    auto* band = new QLabel(QStringLiteral("<b>Entgangene Anrufe</b>"), this);
    layout->addWidget(band);
    m_liste = new QTableWidget(0, 4, this);
    m_liste->setObjectName(QStringLiteral("cxGridLastCall"));
    m_liste->setHorizontalHeaderLabels(
        {QStringLiteral("Telefonnummer"), QStringLiteral("Name"), QStringLiteral("Kategorie"), QStringLiteral("Datum/Uhrzeit")});
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->verticalHeader()->hide();
    m_liste->horizontalHeader()->setSectionsMovable(false);
    m_liste->horizontalHeader()->setStretchLastSection(true);
    m_liste->setSortingEnabled(false);
    layout->addWidget(m_liste);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_zurueckrufen = new QPushButton(QStringLiteral("Zurückrufen"), this);
    m_zurueckrufen->setObjectName(QStringLiteral("btnZurueckrufen"));
    m_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    m_schliessen->setObjectName(QStringLiteral("btnSchliessen"));
    knoepfe->addWidget(m_zurueckrufen);
    knoepfe->addWidget(m_schliessen);
    layout->addLayout(knoepfe);
    connect(m_zurueckrufen, &QPushButton::clicked, this, [this] { btnZurueckrufenClick(); });
    connect(m_schliessen, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_liste, &QTableWidget::cellDoubleClicked, this, [this] { btnZurueckrufenClick(); });
    m_waehlen = [](const QString& nummer, const QString& name) { Vars->DialOrOpen(nummer, name); };
    resize(520, 300);
}

void TTAPILASTCALLForm::setAnrufe(const QList<TelefonieRegeln::VerpassterAnruf>& anrufe)
{
    m_anrufe = anrufe;
    m_liste->setRowCount(int(anrufe.size()));
    for (int i = 0; i < anrufe.size(); ++i) {
        const auto& a = anrufe.at(i);
        const QStringList werte = {a.telnr, a.name, a.kategorie, a.datzeit.toString(QStringLiteral("dd.MM.yyyy hh:mm"))};
        for (int s = 0; s < werte.size(); ++s)
            m_liste->setItem(i, s, new QTableWidgetItem(werte.at(s)));
    }
    m_liste->resizeColumnsToContents();
    if (!anrufe.isEmpty())
        m_liste->selectRow(int(anrufe.size()) - 1);
}

void TTAPILASTCALLForm::platzieren(const QPoint& punkt)
{
    if (!punkt.isNull())
        move(punkt - QPoint(frameGeometry().width(), frameGeometry().height()));
}

void TTAPILASTCALLForm::btnZurueckrufenClick()
{
    const int zeile = m_liste->currentRow();
    if (zeile < 0 || zeile >= m_anrufe.size())
        return;
    const auto& a = m_anrufe.at(zeile);
    if (TelefonieRegeln::Zurueckrufbar(a) && m_waehlen)
        m_waehlen(a.telnr, a.name);
}

}
