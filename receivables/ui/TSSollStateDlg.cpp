/*
 * Shows a modal two-column list that tells, for one month, which houses already have their debits.
 * ShowMonth() first calls fuellen(), which takes the houses from the global DM_2 and their marks
 * from the chosen SollMerkliste, and then exec(). The bool overloads go through the fee flag,
 * which selects one of two such lists. The tree is cleared before rows are added, so one dialog
 * can be filled repeatedly.
 */
#include "receivables/ui/TSSollStateDlg.h"
#include "core/ListEntry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Sollstellungslauf.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace domv {

TSSollStateDlg::TSSollStateDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("SSollStateDlg"));
    setWindowTitle(QStringLiteral("Status der Sollstellungen"));
    m_gruppe = new QGroupBox(this);
    m_gruppe->setObjectName(QStringLiteral("cxGroupBox1"));
    m_liste = new QTreeWidget(m_gruppe);
    m_liste->setObjectName(QStringLiteral("TabListBox1"));
    m_liste->setColumnCount(2);
    m_liste->setHeaderLabels({QString(), QStringLiteral("Sollgestellt")});
    m_liste->setRootIsDecorated(false);
    m_liste->header()->setStretchLastSection(false);
    m_liste->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_liste->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto* g = new QVBoxLayout(m_gruppe);
    g->addWidget(m_liste);

    auto* bar = new QHBoxLayout;
    auto* ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_gruppe, 1);
    setFixedSize(460, 420);
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(175); });
    TVars::ApplyVistaLook(this);
}

void TSSollStateDlg::fuellen(int jahr, int monat, bool verwaltergebuehr, int haus)
{
    fuellen(jahr, monat, verwaltergebuehr ? SollMerkliste::Verwaltergebuehr : SollMerkliste::Sollstellung, haus);
}

void TSSollStateDlg::fuellen(int jahr, int monat, SollMerkliste liste, int haus)
{
    m_gruppe->setTitle(QStringLiteral("Monat ") + Sollstellungslauf::MonatsName(monat) + u' ' + QString::number(jahr));
    EntryList haeuser;
    int gewaehlt = haus;
    // Passes a local copy of haus and uses the result as the row to preselect. The rows below are
    // added in the order of haeuser, so the index fits the tree.
    const int index = DM_2->FillHausList(haeuser, gewaehlt, -1);
    QList<int> nummern;
    for (const ListEntry& e : haeuser)
        nummern << e.Key;
    // nummern and gebucht run parallel to haeuser: entry i of each belongs to row i. value() gives
    // an empty mark if the answer is shorter than the house list.
    const QStringList gebucht = Sollstellungslauf::GebuchtListe(m_db, liste, nummern, jahr, monat);
    m_liste->clear();
    for (size_t i = 0; i < haeuser.size(); ++i)
        m_liste->addTopLevelItem(new QTreeWidgetItem({haeuser[i].Text, gebucht.value(qsizetype(i))}));
    // With index -1, or an empty house list, no row is made current.
    if (index >= 0 && index < m_liste->topLevelItemCount())
        m_liste->setCurrentItem(m_liste->topLevelItem(index));
}

void TSSollStateDlg::ShowMonth(int jahr, int monat, bool verwaltergebuehr, int haus)
{
    fuellen(jahr, monat, verwaltergebuehr, haus);
    exec();
}

void TSSollStateDlg::ShowMonth(int jahr, int monat, SollMerkliste liste, int haus)
{
    fuellen(jahr, monat, liste, haus);
    exec();
}

}
