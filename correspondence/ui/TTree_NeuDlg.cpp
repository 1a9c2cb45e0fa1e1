#include "correspondence/ui/TTree_NeuDlg.h"

#include "correspondence/ui/Ordnerbaumansicht.h"

#include "core/Messages.h"
#include "core/ui/TEnterEdit.h"
#include "core/ui/DialogBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kLeer = QStringLiteral("Bitte einen euen Namen eingeben.");
}

TTree_NeuDlg::TTree_NeuDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Tree_NeuDlg"));
    setWindowTitle(QStringLiteral("Neu"));
    auto* lay = new QVBoxLayout(this);
    auto* zurueck = Ordnerbaumansicht::zurueckLeiste(this, lay);

    m_ordnerGruppe = new QGroupBox(QStringLiteral("Neuen Ordner in einer bestehenden Hauptgrupp anlegen"), this);
    m_ordnerGruppe->setObjectName(QStringLiteral("GroupBoxOrdner"));
    auto* g1 = new QGridLayout(m_ordnerGruppe);
    g1->addWidget(new QLabel(QStringLiteral("In Hauptgruppe:"), m_ordnerGruppe), 0, 0);
    m_hauptgruppe = new QLabel(m_ordnerGruppe);
    m_hauptgruppe->setObjectName(QStringLiteral("LabelHauptgruppe"));
    QFont fett = m_hauptgruppe->font();
    fett.setBold(true);
    m_hauptgruppe->setFont(fett);
    g1->addWidget(m_hauptgruppe, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("Neuer Ordner:"), m_ordnerGruppe), 1, 0);
    m_ordner = new TEnterEdit(m_ordnerGruppe);
    m_ordner->setObjectName(QStringLiteral("EditOrdner"));
    m_ordner->setMaxLength(80);
    g1->addWidget(m_ordner, 1, 1);
    auto* anlegenOrdner = new QPushButton(QStringLiteral("Anlegen"), m_ordnerGruppe);
    anlegenOrdner->setObjectName(QStringLiteral("AnlegenOrdnerBtn"));
    g1->addWidget(anlegenOrdner, 1, 2);
    g1->setColumnStretch(1, 1);
    lay->addWidget(m_ordnerGruppe);

    m_gruppenGruppe = new QGroupBox(QStringLiteral("Neue Hauptgruppe anlegen"), this);
    m_gruppenGruppe->setObjectName(QStringLiteral("GroupBoxHauptgruppe"));
    auto* g2 = new QGridLayout(m_gruppenGruppe);
    g2->addWidget(new QLabel(QStringLiteral("Jede Hauptgruppe muss mindestens einen Ordner enthalten"), m_gruppenGruppe), 0, 0, 1, 3);
    g2->addWidget(new QLabel(QStringLiteral("Neue Hauptgruppe:"), m_gruppenGruppe), 1, 0);
    m_neueGruppe = new TEnterEdit(m_gruppenGruppe);
    m_neueGruppe->setObjectName(QStringLiteral("EditNeueHauptgruppe"));
    m_neueGruppe->setMaxLength(80);
    g2->addWidget(m_neueGruppe, 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("Neuer Ordner:"), m_gruppenGruppe), 2, 0);
    m_gruppenOrdner = new TEnterEdit(m_gruppenGruppe);
    m_gruppenOrdner->setObjectName(QStringLiteral("EditNeuerOrdner"));
    m_gruppenOrdner->setMaxLength(80);
    g2->addWidget(m_gruppenOrdner, 2, 1);
    auto* anlegenGruppe = new QPushButton(QStringLiteral("Anlegen"), m_gruppenGruppe);
    anlegenGruppe->setObjectName(QStringLiteral("AnlegenHauptgruppeBtn"));
    g2->addWidget(anlegenGruppe, 2, 2);
    g2->setColumnStretch(1, 1);
    lay->addWidget(m_gruppenGruppe);
    lay->addStretch(1);

    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
    connect(anlegenOrdner, &QPushButton::clicked, this, &TTree_NeuDlg::ordnerAnlegen);
    connect(anlegenGruppe, &QPushButton::clicked, this, &TTree_NeuDlg::gruppeAnlegen);
    // F1: the help topic of the part shown.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { showHelp(m_teil == Teil::Ordner ? 479 : 478); });
    resize(460, 180);
    zeigen(Teil::Ordner);
}

void TTree_NeuDlg::zeigen(Teil teil, const QString& hauptgruppe)
{
    m_teil = teil;
    m_ordnerGruppe->setVisible(teil == Teil::Ordner);
    m_gruppenGruppe->setVisible(teil == Teil::Hauptgruppe);
    m_hauptgruppe->setText(hauptgruppe);
    (teil == Teil::Ordner ? m_ordner : m_neueGruppe)->setFocus();
}

QString TTree_NeuDlg::ordnerName() const
{
    return (m_teil == Teil::Ordner ? m_ordner : m_gruppenOrdner)->text().trimmed();
}

QString TTree_NeuDlg::gruppenName() const
{
    return m_neueGruppe->text().trimmed();
}

void TTree_NeuDlg::ordnerAnlegen()
{
    if (m_ordner->text().trimmed().isEmpty()) {
        MsgDlg(kLeer, MsgKind::Information);
        m_ordner->setFocus();
        return;
    }
    done(QDialog::Accepted);
}

// The group part closes with Yes (the caller tells the parts apart by the result).
void TTree_NeuDlg::gruppeAnlegen()
{
    for (QLineEdit* feld : {m_neueGruppe, m_gruppenOrdner}) {
        if (feld->text().trimmed().isEmpty()) {
            MsgDlg(kLeer, MsgKind::Information);
            feld->setFocus();
            return;
        }
    }
    done(mrYes);
}

}
