#include "accounting/ui/Nummernlistendialog.h"
#include "core/Messages.h"
#include "core/TVars.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

Nummernlistendialog::Nummernlistendialog(const QString& objektname, const QString& titel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(objektname);
    setWindowTitle(titel);
    m_main = new QVBoxLayout(this);
    m_leiste = new QHBoxLayout;
    m_main->addLayout(m_leiste);
}

void Nummernlistendialog::listeAnlegen(const QString& objektname, const QStringList& spalten, int breit)
{
    m_leiste->addStretch(1);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(objektname);
    m_grid->setColumnCount(int(spalten.size()));
    m_grid->setHorizontalHeaderLabels(spalten);
    m_grid->horizontalHeader()->setSectionResizeMode(breit, QHeaderView::Stretch);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_main->addWidget(m_grid, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setFrameShape(QFrame::StyledPanel);
    m_main->addWidget(m_status);
}

void Nummernlistendialog::zeilenSetzen(const QList<Zeile>& zeilen, int nr, const QIcon& symbol)
{
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(zeilen.size()));
    int ziel = 0;
    for (int r = 0; r < zeilen.size(); ++r) {
        const Zeile& z = zeilen[r];
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(c < z.texte.size() ? z.texte[c] : QString());
            if (c == 0) {
                item->setData(Qt::UserRole, z.nr);
                if (!symbol.isNull())
                    item->setIcon(symbol);
            }
            m_grid->setItem(r, c, item);
        }
        if (z.nr == nr)
            ziel = r;
    }
    if (!zeilen.isEmpty())
        m_grid->selectRow(ziel);
    m_status->setText(QStringLiteral(" Anzahl: ") + QString::number(zeilen.size()));
}

int Nummernlistendialog::anzahl() const
{
    return m_grid->rowCount();
}

int Nummernlistendialog::aktuell() const
{
    if (m_grid->rowCount() == 0)
        return -1;
    const int r = m_grid->currentRow() >= 0 ? m_grid->currentRow() : 0;
    return m_grid->item(r, 0)->data(Qt::UserRole).toInt();
}

QString Nummernlistendialog::text(int spalte) const
{
    if (m_grid->rowCount() == 0)
        return {};
    const int r = m_grid->currentRow() >= 0 ? m_grid->currentRow() : 0;
    return m_grid->item(r, spalte)->text();
}

bool Nummernlistendialog::leerGemeldet() const
{
    if (anzahl() > 0)
        return false;
    MsgDlg(Vars ? Vars->MsgListeLeer : QString(), MsgKind::Information);
    return true;
}

}
