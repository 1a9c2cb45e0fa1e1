#include "correspondence/ui/TTree_AuswahlDlg.h"

#include "core/Messages.h"
#include "correspondence/Ordnerbaum.h"
#include "core/ui/DialogParts.h"
#include "core/ui/DialogBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TTree_AuswahlDlg::TTree_AuswahlDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("Tree_AuswahlDlg"));
    setWindowTitle(QStringLiteral("Termin als Nachweis speichern"));
    DialogParts::helpKey(this, 499);
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* speichern = addBarButton(bar, this, QStringLiteral("SpeichernBtn"), QStringLiteral("&Speichern"),
                                   QKeySequence(QStringLiteral("Ctrl+S")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("AbbruchBtn"), QStringLiteral("Abbruch"));
    bar->addStretch(1);
    lay->addLayout(bar);
    lay->addWidget(new QLabel(QStringLiteral("Sie möchten folgenden Termin als Nachweis speichern:"), this));
    m_betreff = new QLabel(this);
    m_betreff->setObjectName(QStringLiteral("LabelBetreff"));
    QFont fett = m_betreff->font();
    fett.setBold(true);
    m_betreff->setFont(fett);
    lay->addWidget(m_betreff);
    lay->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie einen Nachweis-Ordner aus:"), this));
    m_ordner = new QListWidget(this);
    m_ordner->setObjectName(QStringLiteral("ListBoxOrdner"));
    lay->addWidget(m_ordner, 1);
    m_loeschen = new QCheckBox(QStringLiteral("Termin nach dem Kopieren löschen"), this);
    m_loeschen->setObjectName(QStringLiteral("CheckBoxLoeschen"));
    lay->addWidget(m_loeschen);
    connect(speichern, &QPushButton::clicked, this, &TTree_AuswahlDlg::speichern);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 380);
    vorbereiten({});
}

void TTree_AuswahlDlg::vorbereiten(const QString& betreff)
{
    m_betreff->setText(betreff);
    m_ordner->clear();
    auto* keiner = new QListWidgetItem(QStringLiteral("< bitte auswählen>"), m_ordner);
    keiner->setData(Qt::UserRole, 0);
    for (const OrdnerZeile& z : Ordnerbaum(m_db, Ordnerbaum::Art::Archiv).ordnerNachName()) {
        auto* item = new QListWidgetItem(z.bez, m_ordner);
        item->setData(Qt::UserRole, z.nr);
    }
    m_ordner->setCurrentRow(0);
}

int TTree_AuswahlDlg::ordnerNr() const
{
    const QListWidgetItem* item = m_ordner->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

bool TTree_AuswahlDlg::terminLoeschen() const
{
    return m_loeschen->isChecked();
}

void TTree_AuswahlDlg::speichern()
{
    if (ordnerNr() <= 0) {
        MsgDlg(QStringLiteral("Bitte einen Ordner auswählen."), MsgKind::Information);
        m_ordner->setFocus();
        return;
    }
    accept();
}

void TTree_AuswahlDlg::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

}
