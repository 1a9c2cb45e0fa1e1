/*
 * Maintains the person counts of one account, each valid from a date, with two modal dialogs.
 * TEAnzPersDlg shows a list per key position and reads it from the database when a tab is chosen
 * or an entry has changed; TEPersEditDlg takes one count and writes it on OK. The record number
 * lfnr travels hidden in the first column and ties a shown row to its record. Ausfuehren() sets
 * the account that loading, editing and deleting work on, and closing goes through the duplicate
 * date check in ZurueckClick().
 */
#include "masterdata/ui/TEAnzPersDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "masterdata/Anteile.h"
#include "masterdata/Personen.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

TEPersEditDlg::TEPersEditDlg(Database& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("EPersEditDlg"));
    setWindowTitle(QStringLiteral("Anzahl Personen"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Personenzahl:"), this), 0, 0);
    m_anz = Fensterteile::edit(this, QStringLiteral("DBEditANZ"));
    g->addWidget(m_anz, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ab Datum:"), this), 1, 0);
    m_ab = new Datumsfeld(this);
    m_ab->setObjectName(QStringLiteral("cxDBDateEditAB"));
    g->addWidget(m_ab, 1, 1);
    auto* heute = new QPushButton(QStringLiteral("Heute"), this);
    heute->setObjectName(QStringLiteral("HeuteBtn"));
    g->addWidget(heute, 1, 2);
    l->addLayout(g);
    l->addWidget(new QLabel(QStringLiteral("Geben Sie bitte die Personenzahl ein. Die Personenzahl \n"
                                           "kann auch Null sein, wenn die Wohnung nicht bewohnt wird."),
                            this));
    Fensterteile::Leiste bar = Fensterteile::editorLeiste(this, 163, QStringLiteral(" &Hilfe"));
    l->addLayout(bar.layout);
    connect(heute, &QPushButton::clicked, this, [this] { m_ab->setDatum(QDate::currentDate()); });
    connect(m_ab, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(bar.ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(bar.abbruch, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog keeps the size its layout asks for, so the user can't resize it.
    l->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

// Runs the editor modally and returns true once OKBtnClick() has written the entry. lfnr is also
// the mode switch: 0 leaves the count empty and makes OK insert a record, another value shows anz
// and makes OK change that record.
bool TEPersEditDlg::Bearbeiten(int onr, int knr, int ptnr, int lfnr, double anz, const QDate& ab)
{
    m_onr = onr;
    m_knr = knr;
    m_ptnr = ptnr;
    m_lfnr = lfnr;
    // Up to ten significant digits, without trailing zeros and with a decimal comma: 2 shows as
    // "2" and 2.5 as "2,5".
    m_anz->setText(lfnr ? QString::number(anz, 'g', 10).replace(u'.', u',') : QString());
    m_ab->setDatum(ab);
    m_anz->setFocus();
    return exec() == Accepted;
}

void TEPersEditDlg::OKBtnClick()
{
    const QDate ab = m_ab->datum();
    if (const std::optional<QString> fehler = Personen::pruefen(m_anz->text(), ab)) {
        MsgDlg(*fehler, MsgKind::Information);
        // The focus goes to the date only if the message is the one for incomplete input although
        // a count has been typed. An empty count or another message leads back to the count.
        if (m_anz->text().trimmed().isEmpty() || *fehler != Personen::kMsgUnvollstaendig)
            m_anz->setFocus();
        else
            m_ab->setFocus();
        return;
    }
    // The dereference relies on pruefen() having turned away text that zahlLesen() can't read, so
    // the check has to stay in front of it.
    const double anz = *Anteile::zahlLesen(m_anz->text());
    // Part of the unit dialog's open unit of work.
    if (m_lfnr)
        Personen::aendern(m_db, m_lfnr, anz, ab);
    else
        m_lfnr = Personen::neu(m_db, m_onr, m_knr, m_ptnr, anz, ab);
    // Comes after the write, so an exception from the database leaves the method before the dialog
    // is accepted.
    accept();
}

TEAnzPersDlg::TEAnzPersDlg(Database& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("EAnzPersDlg"));
    auto* l = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("ZurueckBtn"), QStringLiteral("&Zurück"));
    QPushButton* neu = Fensterteile::barButton(bar, this, QStringLiteral("NeuBtn"), QStringLiteral("&Neu"));
    QPushButton* bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("BearbeitenBtn"), QStringLiteral("&Bearbeiten"));
    QPushButton* loeschen = Fensterteile::barButton(bar, this, QStringLiteral("LoeschenBtn"), QStringLiteral("&Löschen"));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    l->addLayout(bar);
    m_haus = new QLabel(this);
    m_haus->setObjectName(QStringLiteral("HausLabel"));
    l->addWidget(m_haus);
    m_wohnung = new QLabel(this);
    m_wohnung->setObjectName(QStringLiteral("WohnungLabel"));
    l->addWidget(m_wohnung);
    l->addWidget(new QLabel(QStringLiteral("Informationen:"), this));
    for (const QString& t : {QStringLiteral("Geben Sie die gültige Personenzahl ein, indem  Sie auf \"Neu\" klicken. Z.B. 2 Personen ab 1.1.2008."),
                             QStringLiteral("Sollte sich die Personenzahl im Lauf der Zeit ändern, klicken Sie erneut auf \"Neu\" und geben Sie "
                                            "die neue gültige Personenzahl ein. Z.B. 3 Personen ab 1.2.2008.")}) {
        auto* lab = new QLabel(t, this);
        lab->setWordWrap(true);
        l->addWidget(lab);
    }
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // The tabs are built once and without captions; Ausfuehren() fills in the key numbers for the
    // tenant or the owner.
    for (int i = 0; i < 3; ++i) {
        auto* seite = new QWidget(m_tabs);
        auto* sl = new QVBoxLayout(seite);
        m_labels[i] = new QLabel(seite);
        sl->addWidget(m_labels[i]);
        m_listen[i] = new QTableWidget(0, 2, seite);
        m_listen[i]->setObjectName(QStringLiteral("cxGridPersonen%1").arg(i + 1));
        m_listen[i]->setHorizontalHeaderLabels({QStringLiteral("Anzahl"), QStringLiteral("Ab Datum")});
        // Cells can't be typed into, because changes go through TEPersEditDlg with its checks.
        m_listen[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_listen[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_listen[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        m_listen[i]->verticalHeader()->hide();
        connect(m_listen[i], &QTableWidget::cellDoubleClicked, this, Fensterteile::geschuetzt(this, [this] { BearbeitenClick(); }));
        sl->addWidget(m_listen[i]);
        m_tabs->addTab(seite, QString());
    }
    l->addWidget(m_tabs);
    // Connected after the tabs have been added: adding the first tab already changes the current
    // index and would load a list before the account is known.
    connect(m_tabs, &QTabWidget::currentChanged, this, Fensterteile::geschuetzt(this, [this] { listeLaden(); }));
    connect(zurueck, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZurueckClick(); }));
    connect(neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuClick(); }));
    connect(bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BearbeitenClick(); }));
    connect(loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { LoeschenClick(); }));
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(163); });
    setFixedSize(560, 420);
    TVars::ApplyVistaLook(this);
}

// Sets the account, fills the headings and runs the dialog until it is left. onr and knr go into
// the queries, while enr and name appear only in the heading; bewohner picks the key numbers and
// the title.
void TEAnzPersDlg::Ausfuehren(int onr, int enr, const QString& name, bool bewohner, int knr)
{
    m_onr = onr;
    m_knr = knr;
    setWindowTitle(bewohner ? QStringLiteral("Personenzahl Bewohner") : QStringLiteral("Personenzahl Eigentümer"));
    m_haus->setText(QStringLiteral("Haus ") + Vars->AktHausText);
    m_wohnung->setText(QStringLiteral("Wohnung ") + QString::number(enr) + QStringLiteral("->") + name);
    // The first row holds the tenant's keys, the second the owner's, and the column is the tab. An
    // owner's second tab thus shows key 98.
    const int nrn[2][3] = {{2, 48, 49}, {51, 98, 99}};
    for (int i = 0; i < 3; ++i) {
        const int n = nrn[bewohner ? 0 : 1][i];
        m_tabs->setTabText(i, QStringLiteral("Schlüssel %1").arg(n));
        m_labels[i]->setText(QStringLiteral("%1 - ").arg(n) + Vars->Schluessel[size_t(n)].Bezeichnung);
    }
    m_tabs->setCurrentIndex(0);
    // Needed besides setCurrentIndex(): a newly built dialog already stands on tab 0, so no change
    // signal arrives to load the list.
    listeLaden();
    exec();
}

// The Personen functions count positions from 1, the tabs from 0: the second tab gives position 2.
int TEAnzPersDlg::position() const
{
    return m_tabs->currentIndex() + 1;
}

QTableWidget* TEAnzPersDlg::liste() const
{
    return m_listen[m_tabs->currentIndex()];
}

// Refills the list of the visible tab only; another tab gets its rows when it is chosen.
void TEAnzPersDlg::listeLaden()
{
    QTableWidget* g = liste();
    const QList<Personen::Eintrag> eintraege = Personen::liste(m_db, m_onr, m_knr, position());
    g->setRowCount(int(eintraege.size()));
    for (int r = 0; r < eintraege.size(); ++r) {
        const Personen::Eintrag& e = eintraege.at(r);
        auto* anz = new QTableWidgetItem(QString::number(e.anz, 'g', 10).replace(u'.', u','));
        // NeuClick() needs no record number, but editing and deleting read it back from this cell,
        // so it must stay on column 0.
        anz->setData(Qt::UserRole, e.lfnr);
        anz->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(r, 0, anz);
        g->setItem(r, 1, new QTableWidgetItem(e.ab.toString(QStringLiteral("dd.MM.yyyy"))));
    }
    // The first row is chosen only if none is current, so a reload after an edit leaves the user
    // on the same row.
    if (g->rowCount() > 0 && g->currentRow() < 0)
        g->setCurrentCell(0, 0);
}

void TEAnzPersDlg::NeuClick()
{
    TEPersEditDlg dlg(m_db, this);
    // lfnr 0 selects the new mode, in which the count 0 passed along is not shown. Cancelling
    // leaves the list as it is.
    if (dlg.Bearbeiten(m_onr, m_knr, position(), 0, 0, Personen::vorschlag(m_db, m_onr, m_knr, position())))
        listeLaden();
}

void TEAnzPersDlg::BearbeitenClick()
{
    QTableWidget* g = liste();
    if (g->rowCount() == 0 || g->currentRow() < 0) {
        MsgDlg(Personen::kMsgKeinEintrag, MsgKind::Information);
        return;
    }
    const int r = g->currentRow();
    TEPersEditDlg dlg(m_db, this);
    // The values come from the cell texts, so both formats must match listeLaden(): a decimal
    // comma for the count and dd.MM.yyyy for the date.
    if (dlg.Bearbeiten(m_onr, m_knr, position(), g->item(r, 0)->data(Qt::UserRole).toInt(),
                       *Anteile::zahlLesen(g->item(r, 0)->text()), QDate::fromString(g->item(r, 1)->text(), QStringLiteral("dd.MM.yyyy"))))
        listeLaden();
}

void TEAnzPersDlg::LoeschenClick()
{
    QTableWidget* g = liste();
    if (g->rowCount() == 0 || g->currentRow() < 0) {
        MsgDlg(Personen::kMsgKeinEintrag, MsgKind::Information);
        return;
    }
    Personen::loeschen(m_db, g->item(g->currentRow(), 0)->data(Qt::UserRole).toInt());
    listeLaden();
}

void TEAnzPersDlg::ZurueckClick()
{
    // Every position, not only the tab shown.
    if (const int p = Personen::doppeltesDatum(m_db, m_onr, m_knr)) {
        MsgDlg(Personen::kMsgDoppelt, MsgKind::Information);
        // p is a position counted from 1, with 0 for no duplicate. Position 3 opens the tab with
        // index 2, where the user can correct the dates.
        m_tabs->setCurrentIndex(p - 1);
        return;
    }
    accept();
}

// Escape and the close button of the window arrive here and so pass the same check as "Zurück".
// The base method isn't called; the dialog ends through accept() in ZurueckClick().
void TEAnzPersDlg::reject()
{
    Fensterteile::ausfuehren(this, [this] { ZurueckClick(); });
}

}
