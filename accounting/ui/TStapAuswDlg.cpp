#include "accounting/ui/TStapAuswDlg.h"
#include "core/Messages.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace domv {

TStapAuswDlg::TStapAuswDlg(const QStringList& zeilen, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StapAuswDlg"));
    setWindowTitle(QStringLiteral("Ein Konto auswählen"));
    auto* v = new QVBoxLayout(this);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("KontoListBox"));
    m_liste->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_liste->addItems(zeilen);
    v->addWidget(m_liste, 1);
    auto* h = new QHBoxLayout;
    auto* auswahl = new QPushButton(QStringLiteral("&Auswahl"), this);
    auswahl->setObjectName(QStringLiteral("AuswahlBtn"));
    auto* abbruch = new QPushButton(QStringLiteral("A&bbruch"), this);
    abbruch->setObjectName(QStringLiteral("AbbruchBtn"));
    h->addStretch(1);
    h->addWidget(auswahl);
    h->addWidget(abbruch);
    v->addLayout(h);
    connect(auswahl, &QPushButton::clicked, this, &TStapAuswDlg::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_liste, &QListWidget::itemDoubleClicked, this, &TStapAuswDlg::accept);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this, [this] { accept(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this, [this] { reject(); });
    resize(460, 380);
}

int TStapAuswDlg::gewaehlt() const
{
    return m_liste->currentItem() && m_liste->currentItem()->isSelected() ? m_liste->currentRow() : -1;
}

void TStapAuswDlg::accept()
{
    if (gewaehlt() < 0) {
        MsgDlg(QStringLiteral("Bitte wählen Sie ein Konto aus."), MsgKind::Information);
        return;
    }
    QDialog::accept();
}

}
