/*
 * Lets the user pick one of several accounts already assigned to a supplier. The caller sets ONR,
 * the supplier text and the account numbers first; showing the dialog then looks up the names and
 * fills the list. The choice is read back from the first five characters of the list entry.
 */
#include "receivables/ui/TOnlLiefKNRDlg.h"
#include "core/Messages.h"
#include "core/db/Database.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TOnlLiefKNRDlg::TOnlLiefKNRDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("OnlLiefKNRDlg"));
    setWindowTitle(QStringLiteral("Bereits Zugeordnetes Konto auswählen"));
    m_auswahl = new QPushButton(QStringLiteral("&Auswahl"), this);
    m_auswahl->setObjectName(QStringLiteral("AuswahlBtn"));
    m_auswahl->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    m_abbruch = new QPushButton(QStringLiteral("A&bbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("AbbruchBtn"));
    // Ctrl+B replaces the Alt shortcut from the & in the text.
    m_abbruch->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    m_lieferant = new QLabel(this);
    m_lieferant->setObjectName(QStringLiteral("Label1"));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("ListBox1"));
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(m_auswahl);
    leiste->addWidget(m_abbruch);
    leiste->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(leiste);
    l->addWidget(m_lieferant);
    l->addWidget(m_liste, 1);
    setFixedSize(420, 300);
    connect(m_auswahl, &QPushButton::clicked, this, [this] { AuswahlClick(); });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, [this] { AuswahlClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
}

void TOnlLiefKNRDlg::setLieferant(const QString& text)
{
    m_lieferant->setText(text);
}

// Only stores the numbers; the list changes at the next laden.
void TOnlLiefKNRDlg::setKonten(const QStringList& konten)
{
    m_konten = konten;
}

void TOnlLiefKNRDlg::laden()
{
    m_liste->clear();
    Query& q = m_db.prepared(QStringLiteral("select KBEZ from KONTEN where ONR = :IONR and KNR = :IKNR"));
    // One prepared query serves all accounts, so it is closed after each before being bound again.
    for (const QString& k : std::as_const(m_konten)) {
        q.bind(QStringLiteral("IONR"), ONR);
        q.bind(QStringLiteral("IKNR"), k.trimmed().toInt());
        q.exec();
        // An account that isn't found stays in the list, with its number and no name.
        const QString name = q.next() ? q.value(0).toString().trimmed() : QString();
        q.close();
        // Account 123 becomes "00123 " plus its name. AuswahlClick depends on this width.
        m_liste->addItem(k.trimmed().rightJustified(5, u'0') + u' ' + name);
    }
    if (m_liste->count() > 0)
        m_liste->setCurrentRow(0);
}

void TOnlLiefKNRDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    laden();
}

void TOnlLiefKNRDlg::AuswahlClick()
{
    if (!m_liste->currentItem()) {
        MsgDlg(QStringLiteral("Bitte einen Eintrag auswählen."), MsgKind::Information);
        return;
    }
    // The number is passed on with its leading zeros, such as "00123".
    m_gewaehlt = m_liste->currentItem()->text().left(5);
    accept();
}

}
