/*
 * Shows the deposit ledger of one tenant account together with the deposit columns of the tenant
 * row, and starts the settlement. The opener sets the public members first; the first show event
 * then loads both datasets, and done() closes them again. Ledger entries are saved or deleted one
 * by one as the user works, while the tenant fields are written to their row only on OK, on
 * printing or on settling. Whether this window or its opener posts that row depends on
 * SelbstBearbeiten, and bewohner() picks the dataset to match.
 */
#include "receivables/ui/TBuKautListDlg.h"

#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "core/datamod/TDM_2.h"
#include "receivables/Kaution.h"
#include "receivables/ui/TBuKautEdDlg.h"
#include "receivables/ui/TKautAbrechnungDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace domv {

namespace {
// Works without the global settings object too; the currency symbol is then empty.
QString geld(double wert)
{
    return Kaution::betragText(wert, Vars ? Vars->Geldsymbol : QString());
}
}

// Nothing is read from the database here, because house, account and mode are set only after
// construction. Both references are used until the window is destroyed, so the objects behind them
// must live longer than the dialog.
TBuKautListDlg::TBuKautListDlg(Database& db, Dataset& buchungen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_buchungen(buchungen)
{
    // The bank directory and the settlement dialog are run through this function; the entry editor
    // calls exec() itself and is not affected by a replacement.
    zeigen = [](QDialog& d) { return d.exec(); };
    setObjectName(QStringLiteral("BuKautListDlg"));
    setWindowTitle(QStringLiteral("Kaution Bewohner"));

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl1"));
    auto* seite = new QWidget(m_seiten);
    seite->setObjectName(QStringLiteral("cxTabSheetKaution"));
    m_seiten->addTab(seite, QStringLiteral("Kaution"));

    m_stammdaten = new QGroupBox(QStringLiteral("Stammdaten"), seite);
    m_stammdaten->setObjectName(QStringLiteral("cxGroupBoxStammdaten"));
    m_stammText = new QLabel(m_stammdaten);
    m_stammText->setObjectName(QStringLiteral("LabelStammdaten"));
    m_stammText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QVBoxLayout(m_stammdaten))->addWidget(m_stammText);
    m_einheit = new QLabel(seite);
    m_einheit->setObjectName(QStringLiteral("LabelEinheit"));
    m_name = new QLabel(seite);
    m_name->setObjectName(QStringLiteral("LabelName"));
    QFont fett = m_einheit->font();
    fett.setBold(true);
    m_einheit->setFont(fett);
    m_name->setFont(fett);

    m_vereinbart = new TNumberEdit(seite);
    m_vereinbart->setObjectName(QStringLiteral("cxDBCurrencyEditVereinbart"));
    m_vereinbart->setDisplayFormat(QStringLiteral("#,##0.00"));
    m_abgerechnet = new Datumsfeld(seite);
    m_abgerechnet->setObjectName(QStringLiteral("cxDBDateEditAbgerechnet"));
    m_kontoArt = Fensterteile::auswahlliste(seite, QStringLiteral("DBComboBox1"), 30);
    m_kontoArt->addItems({QStringLiteral("Festgeld"), QStringLiteral("Sparbuch")});
    m_konto = Fensterteile::edit(seite, QStringLiteral("cxDBTextEditKonto"), 30);
    m_bank = Fensterteile::edit(seite, QStringLiteral("cxDBTextEditBank"), 27);
    m_blz = Fensterteile::edit(seite, QStringLiteral("cxDBTextEditBLZ"), 10);
    for (QWidget* w : {static_cast<QWidget*>(m_kontoArt), static_cast<QWidget*>(m_abgerechnet)})
        w->installEventFilter(this);
    auto* liste = Fensterteile::knopf(seite, QStringLiteral("ListeBtn"), QStringLiteral("L&iste"), QStringLiteral("Bankverzeichnis"));

    auto* felder = new QGridLayout;
    int r = 0;
    // Puts a label in column `spalte` and its field in the column to the right. The row `r` is
    // captured by reference, so each ++r moves the following calls down: with r = 1 and spalte = 2
    // the label "Konto-Nr.:" lands in cell (1, 2) and its edit in (1, 3).
    auto zeile = [&](const QString& text, QWidget* w, int spalte, int breite = 1) {
        felder->addWidget(Fensterteile::label(seite, text, w), r, spalte);
        felder->addWidget(w, r, spalte + 1, 1, breite);
    };
    zeile(QStringLiteral("Vereinbarte Kaution:"), m_vereinbart, 0);
    zeile(QStringLiteral("Abgerechnet am:"), m_abgerechnet, 2);
    ++r;
    zeile(QStringLiteral("Einbezahlt auf:"), m_kontoArt, 0);
    zeile(QStringLiteral("Konto-Nr.:"), m_konto, 2);
    ++r;
    zeile(QStringLiteral("Bank:"), m_bank, 0);
    zeile(QStringLiteral("BLZ:"), m_blz, 2);
    felder->addWidget(liste, r, 4);
    felder->setColumnStretch(1, 1);
    felder->setColumnStretch(3, 1);

    m_grid = Fensterteile::grid(seite, QStringLiteral("cxGridBuKaut"), m_buchungen);
    // Editing and deleting act on the dataset's current row and never ask the grid for its
    // selection, so grid and dataset have to stay on the same row.
    Fensterteile::zeileVerbinden(m_grid, m_buchungen);
    Fensterteile::gridSetupVerbinden(m_grid);
    auto* neu = Fensterteile::knopf(seite, QStringLiteral("NeuBtn"), QStringLiteral("&Neu"));
    auto* bearb = Fensterteile::knopf(seite, QStringLiteral("BearbBtn"), QStringLiteral("&Bearbeiten"));
    auto* loeschen = Fensterteile::knopf(seite, QStringLiteral("DelBtn"), QStringLiteral("&Löschen"));
    auto* abrechnen = Fensterteile::knopf(seite, QStringLiteral("cxButtonAbrechnen"), QStringLiteral("Kaution abrechnen und Rückzahlung"));
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* k : {neu, bearb, loeschen})
        knoepfe->addWidget(k);
    knoepfe->addStretch(1);
    knoepfe->addWidget(abrechnen);

    m_einbezahlt = new QLabel(seite);
    m_einbezahlt->setObjectName(QStringLiteral("LabelEinbezahlt"));
    m_stand = new QLabel(seite);
    m_stand->setObjectName(QStringLiteral("LabelStand"));
    for (QLabel* l : {m_einbezahlt, m_stand}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(fett);
    }
    auto* summen = new QGridLayout;
    summen->setColumnStretch(0, 1);
    summen->addWidget(new QLabel(QStringLiteral("Einbezahlte Kaution:"), seite), 0, 1);
    summen->addWidget(m_einbezahlt, 0, 2);
    summen->addWidget(new QLabel(QStringLiteral("Stand:"), seite), 1, 1);
    summen->addWidget(m_stand, 1, 2);

    auto* sl = new QVBoxLayout(seite);
    sl->addWidget(m_stammdaten);
    sl->addWidget(m_einheit);
    sl->addWidget(m_name);
    sl->addLayout(felder);
    sl->addWidget(m_grid, 1);
    sl->addLayout(knoepfe);
    sl->addLayout(summen);

    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 120);
    auto* l = new QVBoxLayout(this);
    l->addLayout(leiste.layout);
    l->addWidget(m_seiten, 1);
    setMinimumSize(920, 720);
    setMaximumSize(2048, 2048);

    // The handlers do database work and contain no try block of their own, so each connection
    // below goes through this common wrapper. A new button that touches the database should be
    // connected the same way.
    auto g = [this](auto fn) { return Fensterteile::geschuetzt(this, fn); };
    connect(neu, &QPushButton::clicked, this, g([this] { NeuBtnClick(); }));
    connect(bearb, &QPushButton::clicked, this, g([this] { BearbBtnClick(); }));
    connect(m_grid, &QTableView::doubleClicked, this, g([this] { BearbBtnClick(); }));
    connect(loeschen, &QPushButton::clicked, this, g([this] { DelBtnClick(); }));
    connect(liste, &QPushButton::clicked, this, g([this] { ListeBtnClick(); }));
    connect(abrechnen, &QPushButton::clicked, this, g([this] { cxButtonAbrechnenClick(); }));
    connect(leiste.ok, &QPushButton::clicked, this, g([this] { OKBtnClick(); }));
    connect(leiste.abbruch, &QPushButton::clicked, this, g([this] { CancelBtnClick(); }));
}

// Covers a window that was shown but destroyed without passing through done(). A window never
// shown has not touched the shared dataset, and after done() somebody else may have opened it
// again, so in both cases it is left alone.
TBuKautListDlg::~TBuKautListDlg()
{
    if (m_gezeigt && !m_geschlossen)
        m_buchungen.close();
}

// Decides which tenant row all other methods work on. The own dataset is created on first use but
// not opened; FormShow() does that. SelbstBearbeiten and Bewohner must therefore stay unchanged
// once the window has been shown, or this could return a dataset that was never opened.
Dataset& TBuKautListDlg::bewohner()
{
    if (SelbstBearbeiten || !Bewohner) {
        if (!m_eigenerBewohner)
            m_eigenerBewohner = std::make_unique<Dataset>(m_db, QStringLiteral("KautBewIBDataSet"),
                                                          QStringLiteral("select * from BEWOHNER where ONR=:ONR and KNR=:KNR"),
                                                          QStringLiteral("BEWOHNER"), QStringList{QStringLiteral("ONR"), QStringLiteral("KNR")});
        return *m_eigenerBewohner;
    }
    return *Bewohner;
}

void TBuKautListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends show events again, for instance when a minimised window is restored. Loading a
    // second time would overwrite what the user has typed.
    if (m_gezeigt)
        return;
    // Set before loading, so that a further show event during FormShow() does not start it again,
    // and so that done() and the destructor close the ledger even if loading fails halfway.
    m_gezeigt = true;
    Fensterteile::ausfuehren(this, [this] { FormShow(); });
}

void TBuKautListDlg::FormShow()
{
    TVars::LoadFormSize(QStringLiteral("BuKautLi"), this);
    // The ledger dataset is shared and may still be open with another select, so it is closed
    // before statement and parameters change. NR as second sort key keeps entries of the same date
    // in a fixed order.
    m_buchungen.close();
    m_buchungen.setSelectSql(QStringLiteral("select * from BUCHKAUT where ONR=:iONR and KNR=:iKNR order by DATUM, NR"));
    m_buchungen.setParam(QStringLiteral("iONR"), ONR);
    m_buchungen.setParam(QStringLiteral("iKNR"), KNR);
    // The deposit list shows the amounts with the currency; opened elsewhere as numbers.
    if (m_buchungen.displayFormat(QStringLiteral("BETRAG")).isEmpty())
        m_buchungen.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral("#,##0.00"));
    m_buchungen.open();
    // The balances and the printed list are taken from the rows held by the dataset, so the whole
    // ledger is fetched and not just the rows the grid displays.
    m_buchungen.fetchAll();
    Fensterteile::spaltenSetzen(m_grid, m_buchungen,
                                {{QStringLiteral("DATUM"), QStringLiteral("Datum")},
                                 {QStringLiteral("TEXT"), QStringLiteral("Text")},
                                 {QStringLiteral("BETRAG"), QStringLiteral("Betrag")},
                                 {QStringLiteral("EINZAHLUNG"), QStringLiteral("Kautionszahlung")}});
    m_grid->setColumnWidth(1, 300);

    Dataset& b = bewohner();
    // Only the own dataset is opened here; the opener's row is used as it stands.
    if (m_eigenerBewohner.get() == &b) {
        b.close();
        b.setParam(QStringLiteral("ONR"), ONR);
        b.setParam(QStringLiteral("KNR"), KNR);
        b.open();
        // A tenant deleted in the meantime ends loading at this point, before the row is put into
        // edit state and before any field is filled.
        if (b.isEmpty())
            throw DbError(QStringLiteral("Der Bewohner %1 ist nicht mehr vorhanden.").arg(TVars::KNRToStr(KNR)));
    }
    // The opener's row usually arrives in edit state already; the check avoids starting a second
    // edit on it.
    if (!b.isEditing())
        b.edit();
    m_vereinbart->setValue(b.value(QStringLiteral("KAUT_VEREINBART")).toDouble());
    // An empty settlement date stays empty until the deposit is settled.
    const QVariant abger = b.value(QStringLiteral("KAUT_ABGERECHNET"));
    // A date that Kaution counts as empty is shown as an empty field, which
    // cxButtonAbrechnenClick() later takes as the sign to fill in today.
    m_abgerechnet->setDatum(Kaution::datumLeer(abger) ? QDate() : abger.toDate());
    m_kontoArt->setCurrentText(Fensterteile::feld(b, QStringLiteral("KAUT_BEZ_KONTO")));
    m_konto->setText(Fensterteile::feld(b, QStringLiteral("KAUT_KONTO")));
    m_bank->setText(Fensterteile::feld(b, QStringLiteral("KAUT_BANK")));
    m_blz->setText(Fensterteile::feld(b, QStringLiteral("KAUT_BLZ")));
    kopfLaden();
    SaldenBerechnen();
}

// Fills one of two headings: the group "Stammdaten" when the window edits the tenant row itself,
// otherwise the two bold lines with unit and name. The query runs in both cases; without a result
// the group text is simply empty.
void TBuKautListDlg::kopfLaden()
{
    // :O stands twice in the statement and is bound once, so the same house is passed in both
    // places. The where clause then picks the one account.
    Query q(m_db, QStringLiteral("select KNRSTR, WHGBEZ, NAME, ANSCHRIFT, TEL, FAX, EMAIL from KAUTIONSLIST(:O, :O, 0, :VON, :BIS, 0) "
                                 "where KNR = :K"));
    q.bind(QStringLiteral("O"), ONR);
    q.bind(QStringLiteral("K"), KNR);
    q.bind(QStringLiteral("VON"), Kaution::alleVon());
    q.bind(QStringLiteral("BIS"), Kaution::alleBis());
    q.exec();
    QStringList zeilen;
    if (q.next()) {
        auto t = [&](int i) { return q.value(i).toString().trimmed(); };
        // The texts go through the multi-argument arg(), which replaces all places in one pass, so
        // a "%1" inside an address or e-mail is not taken for a placeholder. House 5 with account
        // "12" and flat "EG" gives "Haus: 5    Konto: 12    Wohnung: EG".
        zeilen << QStringLiteral("Haus: %1    Konto: %2    Wohnung: %3").arg(ONR).arg(t(0), t(1)) << t(2) << t(3)
               << QStringLiteral("Tel.: %1    Fax: %2    E-Mail: %3").arg(t(4), t(5), t(6));
    }
    q.close();
    m_stammText->setText(zeilen.join(u'\n'));
    m_stammdaten->setVisible(SelbstBearbeiten);
    m_einheit->setVisible(!SelbstBearbeiten);
    m_name->setVisible(!SelbstBearbeiten);
    if (!SelbstBearbeiten) {
        Dataset& b = bewohner();
        const int enr = b.value(QStringLiteral("ENR")).toInt();
        const QString ebez = m_db.scalar(QStringLiteral("select EBEZ from WOHNUNG where ONR = :O and ENR = :E"),
                                         {{QStringLiteral("O"), ONR}, {QStringLiteral("E"), enr}})
                                 .toString()
                                 .trimmed();
        // With unit 3 and the designation "1. OG links" the line reads "Einheit 3 - 1. OG links".
        // A null ENR counts as 0.
        m_einheit->setText(QStringLiteral("Einheit ") + QString::number(enr) + QStringLiteral(" - ") + ebez);
        m_name->setText(Fensterteile::feld(b, QStringLiteral("BNAME")) + u' ' + Fensterteile::feld(b, QStringLiteral("BVNAME")));
    }
}

// Has to run after every change to the ledger rows. The balance is also kept as a number, because
// the settlement decides by it and the label holds only formatted text.
void TBuKautListDlg::SaldenBerechnen()
{
    const Kaution::Salden s = Kaution::salden(m_buchungen);
    m_standWert = s.stand;
    m_einbezahlt->setText(geld(s.einbezahlt));
    m_stand->setText(geld(s.stand));
}

void TBuKautListDlg::NeuBtnClick()
{
    TBuKautEdDlg ed(m_buchungen, this);
    // A cancelled editor leaves the balances as they are; they are recalculated only after a save.
    if (ed.Neu(ONR, KNR))
        SaldenBerechnen();
}

void TBuKautListDlg::BearbBtnClick()
{
    // The editor needs a current row, so an empty ledger is reported here. A double click on the
    // grid takes the same path.
    if (m_buchungen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    TBuKautEdDlg ed(m_buchungen, this);
    if (ed.Bearbeiten())
        SaldenBerechnen();
}

void TBuKautListDlg::DelBtnClick()
{
    if (m_buchungen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    // Anything but an explicit Yes, including closing the question, keeps the entry.
    if (MsgDlg(Kaution::loeschenFrage(Fensterteile::feld(m_buchungen, QStringLiteral("TEXT"))), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    // If deleting throws, the recalculation is skipped and the balances shown stay those of the
    // unchanged ledger.
    Kaution::eintragLoeschen(m_buchungen);
    SaldenBerechnen();
}

// Takes bank and sort code from the bank directory into the two fields. The tenant row is not
// touched here; felderSchreiben() picks the fields up later. Without the data module DM_2 the
// button does nothing.
void TBuKautListDlg::ListeBtnClick()
{
    if (!DM_2)
        return;
    TBankOrtDlg liste(DM_2->BankOrteIBDataSet, this);
    // The two members work in both directions: they carry the present field contents in and the
    // chosen bank out.
    liste.Bank = m_bank->text().trimmed();
    liste.BLZ = m_blz->text().trimmed();
    if (zeigen(liste) == QDialog::Accepted) {
        // The same limits as given to the two edits in the constructor; a bank name of 30
        // characters loses its last three.
        m_bank->setText(liste.Bank.left(27));
        m_blz->setText(liste.BLZ.left(10));
    }
    m_konto->setFocus();
}

// Prints the settlement from the ledger rows and the tenant row. It is called directly when
// nothing is to be paid back, otherwise by the settlement dialog through its callback.
void TBuKautListDlg::abrechnungDrucken()
{
    // Must come first: agreed amount and settlement date are read from the row below, not from the
    // fields, so a date just filled in would otherwise be missing on the print.
    felderSchreiben();
    Dataset& b = bewohner();
    // The report receives a plain pointer to these rows. The binder holds the shared_ptr by value
    // and so keeps them alive for as long as the binder itself exists.
    auto zeilen = std::make_shared<report::ReportRows>(
        QStringList{QStringLiteral("DATUM"), QStringLiteral("TEXT"), QStringLiteral("BETRAG"), QStringLiteral("EINZAHLUNG")});
    for (int r = 0; r < m_buchungen.recordCount(); ++r)
        zeilen->append({m_buchungen.value(r, QStringLiteral("DATUM")), m_buchungen.value(r, QStringLiteral("TEXT")).toString().trimmed(),
                        m_buchungen.value(r, QStringLiteral("BETRAG")), m_buchungen.value(r, QStringLiteral("EINZAHLUNG"))});
    const Kaution::Salden s = Kaution::salden(m_buchungen);
    const QVariant abger = b.value(QStringLiteral("KAUT_ABGERECHNET"));
    // The first part of each pair is the name of an element in the report layout and the second
    // its text. The binder skips names that a layout does not contain, so a layout may leave some
    // of them out; renaming one here silently drops its text.
    const std::vector<std::pair<QString, QString>> texte = {
        {QStringLiteral("Abgerechnet"), Kaution::datumLeer(abger) ? QString() : abger.toDate().toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("Name"), (Fensterteile::feld(b, QStringLiteral("BVNAME")) + u' ' + Fensterteile::feld(b, QStringLiteral("BNAME"))).trimmed()},
        {QStringLiteral("Strasse"), Fensterteile::feld(b, QStringLiteral("BSTR"))},
        {QStringLiteral("PlzOrt"), Fensterteile::feld(b, QStringLiteral("BPLZORT"))},
        {QStringLiteral("Vereinbart"), geld(b.value(QStringLiteral("KAUT_VEREINBART")).toDouble())},
        {QStringLiteral("Einbezahlt"), geld(s.einbezahlt)},
        {QStringLiteral("Stand"), geld(s.stand)},
        {QStringLiteral("Konto"), TVars::KNRToStr(KNR)},
    };
    // A print function set from outside takes precedence; otherwise the user goes through the
    // report chooser.
    const auto drucken = berichtDrucken ? berichtDrucken
                                        : BerichtDrucken([this](const QString& typ, const report::ReportBinder& binder) {
                                              berichtWaehlen(typ, binder, this);
                                          });
    drucken(QStringLiteral("TKautAbrDlg"), [zeilen, texte](report::Report& r) {
        r.setDataSource(QStringLiteral("BUCHKAUT"), zeilen.get());
        for (const auto& [name, text] : texte)
            if (report::ReportElement* e = r.layout().element(name))
                e->text = text;
    });
}

// Settles the deposit: fills in the settlement date, prints directly or runs the settlement
// dialog, and reloads the ledger afterwards. A ledger without entries is refused with a message.
void TBuKautListDlg::cxButtonAbrechnenClick()
{
    if (m_buchungen.isEmpty()) {
        MsgDlg(Kaution::kMsgKeineZahlung, MsgKind::Information);
        return;
    }
    // Brings m_standWert up to date, since the branch below and the amount handed to the
    // settlement dialog depend on it.
    SaldenBerechnen();
    // Settling marks the deposit as settled today unless a date was entered.
    if (m_abgerechnet->leer())
        m_abgerechnet->setDatum(QDate::currentDate());
    // Only a positive balance leaves something to pay back. A balance of 0.00 or -50.00 is just
    // printed, while 250.00 opens the settlement dialog with that amount.
    if (m_standWert <= 0.0) {
        abrechnungDrucken();
    } else {
        TKautAbrechnungDlg dlg(m_db, ONR, KNR, m_standWert, [this] { abrechnungDrucken(); }, this);
        if (zeigen(dlg) != QDialog::Accepted)
            return;
        // The settlement dialog is given the database but not this dataset, so its bookings appear
        // only after a refresh. All rows are fetched again before the balances are recalculated,
        // and the cursor goes to the end of the list.
        m_buchungen.refresh();
        m_buchungen.fetchAll();
        m_buchungen.last();
        SaldenBerechnen();
    }
    // The settlement date is kept at once with what the settlement wrote.
    if (SelbstBearbeiten) {
        // Applies only when this window owns the saving. The fields are written again because the
        // dialog branch need not have printed.
        felderSchreiben();
        UnitOfWork uow(m_db);
        bewohner().post();
        uow.commit();
        // The window stays open, so the row goes back into edit state. A later Cancel drops only
        // changes made after this commit; the settlement itself remains.
        bewohner().edit();
    }
}

// Copies the fields into the tenant row without posting it, and can be called repeatedly. Amount
// and date are set only if they differ from the stored value, so opening and confirming the window
// does not alter them.
void TBuKautListDlg::felderSchreiben()
{
    Dataset& b = bewohner();
    if (!b.isEditing())
        b.edit();
    // Parsing comes before Value() is used. The comparison is made in whole cents: a stored
    // 500.004 and an entered 500.00 both give 50000 and nothing is written, while 500.01 gives
    // 50001 and is.
    m_vereinbart->ParseText();
    // An unchanged amount (an empty one counting as 0) stays as stored.
    if (qRound64(b.value(QStringLiteral("KAUT_VEREINBART")).toDouble() * 100.0) != qRound64(m_vereinbart->Value() * 100.0))
        b.setValue(QStringLiteral("KAUT_VEREINBART"), m_vereinbart->Value());
    const QVariant abger = b.value(QStringLiteral("KAUT_ABGERECHNET"));
    const QDate neu = m_abgerechnet->datum();
    // Three cases: an emptied field clears a stored date, a valid and different date replaces it,
    // and input that is no valid date leaves the stored value alone.
    if (m_abgerechnet->leer()) {
        if (!Kaution::datumLeer(abger))
            b.setValue(QStringLiteral("KAUT_ABGERECHNET"), QVariant());
    } else if (neu.isValid() && neu != abger.toDate()) {
        b.setValue(QStringLiteral("KAUT_ABGERECHNET"), neu);
    }
    // Texts are trimmed first, so blanks around an entry do not reach the row.
    Fensterteile::uebernehmen(b, QStringLiteral("KAUT_BEZ_KONTO"), m_kontoArt->currentText().trimmed());
    Fensterteile::uebernehmen(b, QStringLiteral("KAUT_KONTO"), m_konto->text().trimmed());
    Fensterteile::uebernehmen(b, QStringLiteral("KAUT_BANK"), m_bank->text().trimmed());
    Fensterteile::uebernehmen(b, QStringLiteral("KAUT_BLZ"), m_blz->text().trimmed());
}

void TBuKautListDlg::OKBtnClick()
{
    // Moves the focus on, so that the field being edited is left before its value is checked and
    // read.
    focusNextChild();
    // Checked before anything is written, so a refused OK leaves the tenant row as it was.
    if (!m_abgerechnet->gueltig()) {
        MsgDlg(QStringLiteral("Bitte ein gültiges Datum bei \"Abgerechnet am:\" eingeben."), MsgKind::Information);
        m_abgerechnet->setFocus();
        return;
    }
    felderSchreiben();
    // In the other mode the values now stand in the opener's row, and posting is left to the
    // opener. If post or commit throws, accept() is not reached and the window stays open.
    if (SelbstBearbeiten) {
        UnitOfWork uow(m_db);
        bewohner().post();
        uow.commit();
    }
    accept();
}

// Concerns the tenant row only: ledger entries saved or deleted in the meantime are not taken
// back. An opener's row is left untouched, as its edit state belongs to the opener.
void TBuKautListDlg::CancelBtnClick()
{
    if (SelbstBearbeiten && bewohner().isEditing())
        bewohner().cancel();
    reject();
}

// accept() and reject() both end here, and so do Esc and the close box, which makes this the one
// place for closing the datasets and storing the window position.
void TBuKautListDlg::done(int r)
{
    // Asks the member directly, because bewohner() would create a dataset just for closing. After
    // CancelBtnClick() the row is no longer in edit state and this does nothing.
    if (r != QDialog::Accepted && SelbstBearbeiten && m_eigenerBewohner && m_eigenerBewohner->isEditing())
        m_eigenerBewohner->cancel();
    if (m_gezeigt && !m_geschlossen) {
        // The flag keeps the clean-up to a single run and tells the destructor that the ledger is
        // already closed.
        m_geschlossen = true;
        m_buchungen.close();
        if (m_eigenerBewohner)
            m_eigenerBewohner->close();
        TVars::SaveFormPos(QStringLiteral("BuKautLi"), this);
    }
    QDialog::done(r);
}

bool TBuKautListDlg::eventFilter(QObject* o, QEvent* e)
{
    // Returning true stops the key from reaching the field. The cast to QWidget holds because the
    // constructor installs this filter only on the account type list and the date field.
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

}
