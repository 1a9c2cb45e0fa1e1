#include "correspondence/ui/TTree_VerschiebenDlg.h"

#include "core/Messages.h"
#include "correspondence/OrdnerbaumModell.h"
#include "correspondence/ui/Ordnerbaumansicht.h"
#include "core/ui/DialogParts.h"
#include "core/ui/DialogBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

TTree_VerschiebenDlg::TTree_VerschiebenDlg(Database& db, Ordnerbaum::Art art, int von, QWidget* parent)
    : QDialog(parent)
    , m_baum(db, art)
    , m_von(von)
{
    setObjectName(QStringLiteral("Tree_VerschiebenDlg"));
    setWindowTitle(QStringLiteral("Verschieben"));
    DialogParts::helpKey(this, 480);
    setMinimumSize(682, 537);
    auto* lay = new QVBoxLayout(this);
    auto* zurueck = Ordnerbaumansicht::zurueckLeiste(this, lay);

    const Ordnerbaumansicht::Baumzeile baumzeile = Ordnerbaumansicht::baumzeile(this, m_baum);
    auto* mitte = baumzeile.zeile;
    m_modell = baumzeile.modell;
    m_tree = baumzeile.tree;
    auto* box = new QGroupBox(QStringLiteral("Dokumente in einen anderen Ordner verschieben"), this);
    box->setObjectName(QStringLiteral("GroupBoxVerschieben"));
    auto* g = new QGridLayout(box);
    auto* hinweis = new QLabel(QStringLiteral("Klicken Sie links auf den neuen Ordner, in den die Dokumente verschoben werden."), box);
    hinweis->setWordWrap(true);
    g->addWidget(hinweis, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Von Ordner:"), box), 1, 0);
    m_vonText = new QLabel(m_modell->name(von), box);
    m_vonText->setObjectName(QStringLiteral("LabelVon"));
    QFont fett = m_vonText->font();
    fett.setBold(true);
    m_vonText->setFont(fett);
    g->addWidget(m_vonText, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("In Ordner:"), box), 2, 0);
    m_inText = new QLabel(box);
    m_inText->setObjectName(QStringLiteral("LabelIn"));
    m_inText->setFont(fett);
    g->addWidget(m_inText, 2, 1);
    auto* verschieben = new QPushButton(QStringLiteral("Verschieben"), box);
    verschieben->setObjectName(QStringLiteral("VerschiebenBtn"));
    g->addWidget(verschieben, 3, 1, Qt::AlignRight);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    mitte->addWidget(box, 1);
    lay->addLayout(mitte, 1);

    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
    connect(verschieben, &QPushButton::clicked, this, &TTree_VerschiebenDlg::verschieben);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &TTree_VerschiebenDlg::auswahlGeaendert);
    resize(682, 537);
}

void TTree_VerschiebenDlg::waehlen(int nr)
{
    const QModelIndex i = m_modell->indexVon(nr);
    if (i.isValid())
        m_tree->setCurrentIndex(i);
}

// A main group is no target: its first folder is selected instead.
void TTree_VerschiebenDlg::auswahlGeaendert()
{
    const int nr = OrdnerbaumModell::nummer(m_tree->currentIndex());
    if (Ordnerbaum::istHauptgruppe(nr)) {
        const int erster = m_modell->ersterOrdner(nr);
        if (erster) {
            waehlen(erster);
            return;
        }
        m_ziel = {};
    } else if (nr > 0) {
        m_ziel = {nr, m_modell->name(nr)};
    }
    m_inText->setText(m_ziel.bez);
}

void TTree_VerschiebenDlg::verschieben()
{
    if (m_ziel.nr <= 0) {
        MsgDlg(QStringLiteral("Bitte im Baum links einen Zielordner anklicken."), MsgKind::Information);
        return;
    }
    if (m_ziel.nr == m_von) {
        MsgDlg(QStringLiteral("\"Von Ordner\" und \"In Ordner\" sind gleich. Bitte im Baum links einen anderen Zielordner anklicken."),
               MsgKind::Information);
        return;
    }
    accept();
}

}
