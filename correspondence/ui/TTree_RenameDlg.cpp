#include "correspondence/ui/TTree_RenameDlg.h"

#include "core/Messages.h"
#include "correspondence/OrdnerbaumModell.h"
#include "correspondence/ui/Ordnerbaumansicht.h"
#include "core/ui/DialogParts.h"
#include "core/ui/DialogBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

TTree_RenameDlg::TTree_RenameDlg(Database& db, Ordnerbaum::Art art, int nr, OrdnerbaumModell* aufrufer, QWidget* parent)
    : QDialog(parent)
    , m_baum(db, art)
    , m_aufrufer(aufrufer)
{
    setObjectName(QStringLiteral("Tree_RenameDlg"));
    setWindowTitle(QStringLiteral("Umbenennen"));
    DialogParts::helpKey(this, 477);
    auto* lay = new QVBoxLayout(this);
    auto* zurueck = Ordnerbaumansicht::zurueckLeiste(this, lay);

    const Ordnerbaumansicht::Baumzeile baumzeile = Ordnerbaumansicht::baumzeile(this, m_baum);
    auto* mitte = baumzeile.zeile;
    m_modell = baumzeile.modell;
    m_tree = baumzeile.tree;
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Aktuell ausgewählt:"), this), 0, 0);
    m_aktuell = new QLabel(this);
    m_aktuell->setObjectName(QStringLiteral("LabelAktuell"));
    QFont fett = m_aktuell->font();
    fett.setBold(true);
    m_aktuell->setFont(fett);
    g->addWidget(m_aktuell, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Umbenennen in: "), this), 2, 0, 1, 2);
    m_neu = new QLineEdit(this);
    m_neu->setObjectName(QStringLiteral("EditUmbenennen"));
    m_neu->setMaxLength(80);
    g->addWidget(m_neu, 3, 0, 1, 2);
    auto* umbenennen = new QPushButton(QStringLiteral("Umbenennen"), this);
    umbenennen->setObjectName(QStringLiteral("UmbenennenBtn"));
    g->addWidget(umbenennen, 4, 1);
    g->setRowStretch(5, 1);
    mitte->addLayout(g, 1);
    lay->addLayout(mitte, 1);

    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
    connect(umbenennen, &QPushButton::clicked, this, &TTree_RenameDlg::umbenennen);
    connect(m_neu, &QLineEdit::returnPressed, this, &TTree_RenameDlg::umbenennen);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &TTree_RenameDlg::auswahlGeaendert);
    resize(560, 400);
    waehlen(nr);
    m_neu->setFocus();
}

int TTree_RenameDlg::gewaehlt() const
{
    return OrdnerbaumModell::nummer(m_tree->currentIndex());
}

void TTree_RenameDlg::waehlen(int nr)
{
    const QModelIndex i = m_modell->indexVon(nr);
    if (i.isValid())
        m_tree->setCurrentIndex(i);
    auswahlGeaendert();
}

void TTree_RenameDlg::auswahlGeaendert()
{
    m_aktuell->setText(m_tree->currentIndex().data().toString());
}

// The node is found by its number: the caller's tree may sort names differently.
void TTree_RenameDlg::umbenennen()
{
    const QString name = m_neu->text().trimmed();
    if (name.isEmpty()) {
        MsgDlg(QStringLiteral("Bitte einen euen Namen eingeben."), MsgKind::Information);
        m_neu->setFocus();
        return;
    }
    const int nr = gewaehlt();
    if (nr < 0 || name == m_modell->name(nr))
        return;
    m_baum.umbenennen(nr, name);
    m_modell->umbenennen(nr, name);
    auswahlGeaendert();
    m_neu->clear();
    if (m_aufrufer)
        m_aufrufer->umbenennen(nr, name);
}

}
