/*
 * Shows a collective direct debit or transfer with the payments it contains, and in booking mode
 * serves as the check before it is booked. The caller sets the public mode fields and LBNR before
 * showing; the first show runs vorbereiten(), which adapts the controls and reads the header into
 * m_kopf, then laden() fills m_zeilen, the grid and the totals. The button handlers work on these
 * two members. Results go back through the dialog's result code and the public fields.
 */
#include "receivables/ui/TSLEVZeigForm.h"
#include "accounting/BuchenDaten.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/ui/TSLEVEditDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {
// Currency sign put after the amounts; empty while the global settings object does not exist, so
// the number then stands alone.
QString geld()
{
    return Vars ? Vars->Geldsymbol : QString();
}

QSpinBox* zaehler(QWidget* parent, const QString& name)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // An arrow step that reaches 0 sets 1.
    s->setRange(1, 999999999);
    return s;
}
}

// Builds the controls of both modes. The mode fields can only be set after construction, so
// visibility and captions that depend on them wait for vorbereiten().
TSLEVZeigForm::TSLEVZeigForm(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("SLEVZeigForm"));
    setWindowTitle(QStringLiteral("Sammel Lastschriftsbuchung anzeigen"));

    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    auto* abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    m_loeschen = Fensterteile::barButton(bar, this, QStringLiteral("DelBitBtn"), QStringLiteral("&Löschen"));
    m_bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("EditBitBtn"), QStringLiteral("&Bearbeiten"));
    m_anpassen = Fensterteile::barButton(bar, this, QStringLiteral("AnpassButton"), QStringLiteral("Anpassen"));
    auto* drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Drucken"));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    m_hinweis1 = new QLabel(QStringLiteral("Diese Buchung ist Teil eines Sammlers (DTA) und kann nicht geändert werden. "
                                           "Wenn eine Lastschrift storniert wurde,"),
                            this);
    m_hinweis1->setObjectName(QStringLiteral("HinweisLabel1"));
    m_hinweis2 = new QLabel(QStringLiteral("buchen Sie eine Rücklastschrift in Buchhaltung-Rücklastschrift verbuchen."), this);
    m_hinweis2->setObjectName(QStringLiteral("HinweisLabel2"));
    m_kontrolle = new QLabel(QStringLiteral("Kontrolle vor dem Buchen:"), this);
    m_kontrolle->setObjectName(QStringLiteral("KontrolleLabel"));
    m_inhaltTitel = new QLabel(QStringLiteral("Darin enthaltene Lastschriften:"), this);
    m_inhaltTitel->setObjectName(QStringLiteral("InhaltLabel"));
    m_bearbeitenHinweis = new QLabel(QStringLiteral("Sie können mit \"Bearbeiten\" Datum u. Bel.-Nr. ändern."), this);
    m_bearbeitenHinweis->setObjectName(QStringLiteral("BearbeitenLabel"));

    // The column order is fixed by position: laden() fills the cells in this order, 5 is the
    // stretched text, 7 the right-aligned amount and 8 the hidden BNR. Moving a column means
    // changing those indices too.
    m_modell = new QStandardItemModel(0, 9, this);
    m_modell->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Haus"), QStringLiteral("Konto"),
                                         QStringLiteral("G-Konto"), QStringLiteral("Bel-Nr."), QStringLiteral("Text"),
                                         QStringLiteral("Ust.%"), QStringLiteral("Betrag"), QStringLiteral("BNR")});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("cxGridSLEV"));
    m_grid->setModel(m_modell);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumnHidden(8, true);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);

    m_summe = new QLabel(this);
    m_summe->setObjectName(QStringLiteral("SummeLabel"));
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("AnzahlLabel"));
    m_anzahl->setMinimumWidth(120);
    m_summe->setMinimumWidth(140);
    m_summe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(m_anzahl);
    fuss->addStretch(1);
    fuss->addWidget(new QLabel(QStringLiteral("Sammler:"), this));
    fuss->addWidget(m_summe);

    m_buchPanel = new QWidget(this);
    m_buchPanel->setObjectName(QStringLiteral("BuchPanel"));
    m_beleg = zaehler(m_buchPanel, QStringLiteral("BelegEdit"));
    m_kauszug = zaehler(m_buchPanel, QStringLiteral("KAuszugEdit"));
    m_blatt = zaehler(m_buchPanel, QStringLiteral("BlattEdit"));
    // Statement number and sheet sit with their labels in one container, so a single setVisible()
    // hides them while the voucher number stays.
    m_kauszugTeil = new QWidget(m_buchPanel);
    auto* kt = new QHBoxLayout(m_kauszugTeil);
    kt->setContentsMargins(0, 0, 0, 0);
    kt->addWidget(new QLabel(QStringLiteral("K-Auszugs-Nr.:"), m_kauszugTeil));
    kt->addWidget(m_kauszug);
    kt->addWidget(new QLabel(QStringLiteral("Blatt:"), m_kauszugTeil));
    kt->addWidget(m_blatt);
    auto* bp = new QHBoxLayout(m_buchPanel);
    bp->setContentsMargins(0, 0, 0, 0);
    bp->addWidget(new QLabel(QStringLiteral("Beleg-Nr.:"), m_buchPanel));
    bp->addWidget(m_beleg);
    bp->addWidget(m_kauszugTeil);
    bp->addStretch(1);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_hinweis1);
    lay->addWidget(m_hinweis2);
    lay->addWidget(m_kontrolle);
    lay->addWidget(m_inhaltTitel);
    lay->addWidget(m_grid, 1);
    lay->addLayout(fuss);
    lay->addWidget(m_bearbeitenHinweis);
    lay->addWidget(m_buchPanel);
    resize(760, 460);

    // Printing and showing the editor run through these two members, so another function can take
    // the place of the default without touching the handlers.
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };
    editorZeigen = [](TSLEVEditDlg& d) { return d.exec() == QDialog::Accepted; };

    auto g = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    connect(m_ok, &QPushButton::clicked, this, g([this] { OKBtnClick(); }));
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_loeschen, &QPushButton::clicked, this, [this] { DelBitBtnClick(); });
    connect(m_bearbeiten, &QPushButton::clicked, this, g([this] { EditBitBtnClick(); }));
    connect(m_anpassen, &QPushButton::clicked, this, g([this] { AnpassButtonClick(); }));
    connect(drucken, &QPushButton::clicked, this, g([this] { PrintBtnClick(); }));
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(335); });
    // A new statement starts on its first sheet.
    connect(m_kauszug, &QSpinBox::valueChanged, this, [this] { m_blatt->setValue(1); });
    TVars::ApplyVistaLook(this);
}

TSLEVZeigForm::~TSLEVZeigForm() = default;

void TSLEVZeigForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The preparation runs once. Showing the window again after hiding it keeps the loaded rows
    // and the numbers already typed.
    if (!m_vorbereitet)
        Fensterteile::ausfuehren(this, [this] { vorbereiten(); });
    setFixedSize(size());
}

// Turns the caller's mode fields into visible controls and texts, then loads the data. Changes to
// those fields after the first show no longer reach the controls set here.
void TSLEVZeigForm::vorbereiten()
{
    // Set before any other step, so a preparation that breaks off halfway is not repeated at the
    // next show.
    m_vorbereitet = true;
    // Voucher and statement numbers are asked for only when booking by hand; with Online set,
    // OKBtnClick() leaves the public number fields as they are.
    m_buchPanel->setVisible(BuchModus && !Online);
    m_loeschen->setVisible(LoeschenErlaubt);
    m_bearbeiten->setVisible(BearbeitenZeigen);
    m_bearbeitenHinweis->setVisible(BearbeitenZeigen);
    m_anpassen->setVisible(AnpassenZeigen);
    m_hinweis1->setVisible(!BuchModus);
    m_hinweis2->setVisible(!BuchModus);
    m_kontrolle->setVisible(BuchModus);
    if (BuchModus) {
        m_ok->setText(QStringLiteral("&Buchen"));
        m_kauszugTeil->setVisible(KAuszugZeigen);
        // The statement must be set before the sheet, because a changed statement number resets
        // the sheet to 1. With statement 12 and sheet 3 the sheet goes to 1 first and then to 3;
        // in reverse order the 3 would be lost. An unset 0 is raised to 1, the lowest value of the
        // spin boxes.
        m_kauszug->setValue(std::max(1, KAuszugNr));
        m_blatt->setValue(std::max(1, KAuszugBlatt));
        setWindowTitle(QStringLiteral("Sammel-Lastschrift (DTA)"));
    } else {
        m_ok->setText(QStringLiteral("&Zurück"));
    }
    m_kopf = Sammleransicht::lesen(m_db, LBNR);
    // A negative header amount marks a transfer. This comes after the mode texts on purpose, since
    // it replaces the title of either mode: -250.00 gives "Sammel-Überweisung (DTA)" even when
    // booking. The second hint is emptied because it speaks of returned debits.
    if (m_kopf && m_kopf->betrag < 0) {
        setWindowTitle(QStringLiteral("Sammel-Überweisung (DTA)"));
        m_hinweis1->setText(QStringLiteral("Diese Buchung ist Teil eines Sammlers (DTA) und kann nicht geändert werden."));
        m_hinweis2->setText(QString());
        m_inhaltTitel->setText(QStringLiteral("Darin enthaltene Überweisungen:"));
    }
    laden();
}

// Rebuilds rows, totals and selection from m_kopf; used at the first show and again after an edit.
// Without a header the list is empty and the count reads 0.
void TSLEVZeigForm::laden()
{
    m_zeilen = m_kopf ? Sammleransicht::inhalt(m_db, *m_kopf) : std::vector<Sammleransicht::Zeile>{};
    // Removes only the rows; clear() would take the column headings with it.
    m_modell->removeRows(0, m_modell->rowCount());
    int cursor = -1;
    for (const Sammleransicht::Zeile& z : m_zeilen) {
        QList<QStandardItem*> r;
        // A missing voucher number becomes an empty cell, so it cannot be mistaken for a real
        // number.
        r << new QStandardItem(z.datum.toString(QStringLiteral("dd.MM.yyyy"))) << new QStandardItem(QString::number(z.haus))
          << new QStandardItem(z.konto) << new QStandardItem(z.gegenkonto)
          << new QStandardItem(z.belegNr.isNull() ? QString() : z.belegNr.toString()) << new QStandardItem(z.text)
          << new QStandardItem(Sammleransicht::mwstText(z.mwst))
          << new QStandardItem(formatFloat(QStringLiteral("#,##0.00"), z.betrag)) << new QStandardItem(QString::number(z.bnr));
        r[7]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The row is not appended yet, so the present row count is its future index: with two rows
        // in the model a match gives 2, the third row. If no row carries BNR, the cursor stays -1
        // and nothing is selected.
        if (z.bnr == BNR)
            cursor = m_modell->rowCount();
        m_modell->appendRow(r);
    }
    m_summe->setText(formatFloat(QStringLiteral("#,##0.00 "), Sammleransicht::summe(m_zeilen)) + geld());
    m_anzahl->setText(QStringLiteral("Anzahl: ") + QString::number(m_zeilen.size()));
    m_grid->resizeColumnsToContents();
    m_grid->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    if (cursor >= 0)
        m_grid->selectRow(cursor);
    // The house of the first row stands for the whole collector when the voucher number is
    // proposed, and OKBtnClick() saves under the same house. A proposal below 1 is raised to 1.
    if (BuchModus && !m_zeilen.empty()) {
        m_haus = m_zeilen.front().haus;
        if (!Online)
            m_beleg->setValue(std::max(1, BuchenDaten(m_db).GetBelegNr(m_haus)));
    }
}

// Closes the dialog as accepted in both modes. When booking by hand it first copies the numbers
// into the public fields, where the caller finds them after exec(), and saves the voucher number
// for the house. The collector itself is not booked here.
void TSLEVZeigForm::OKBtnClick()
{
    if (BuchModus && !Online) {
        BelegNr = m_beleg->value();
        KAuszugNr = m_kauszug->value();
        KAuszugBlatt = m_blatt->value();
        BuchenDaten(m_db).SaveBelegNr(m_haus, BelegNr);
    }
    accept();
}

// Only asks and deletes nothing. A confirmed question ends the dialog with mrYes instead of the
// accepted code, and the caller has to carry out the deletion; any other answer leaves the window
// open.
void TSLEVZeigForm::DelBitBtnClick()
{
    const double betrag = m_kopf ? m_kopf->betrag : 0.0;
    if (MsgDlg(QStringLiteral("Wollen Sie den Sammler über ") + formatFloat(QStringLiteral("#,##0.00 "), betrag) + geld()
                   + QStringLiteral(" und alle darin enthaltenen Buchungen wirklich löschen?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    done(mrYes);
}

void TSLEVZeigForm::EditBitBtnClick()
{
    if (!m_kopf)
        return;
    // The date and voucher number of the current payment row.
    const int r = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    // The header's values are the fallback for an empty list. Otherwise the current row supplies
    // them, or the first row when none is current.
    QDate datum = m_kopf->datum;
    QVariant beleg = m_kopf->belegNr;
    if (r >= 0 && size_t(r) < m_zeilen.size()) {
        datum = m_zeilen[size_t(r)].datum;
        beleg = m_zeilen[size_t(r)].belegNr;
    }
    TSLEVEditDlg editor(this);
    // A NULL voucher number appears as 0 in the editor, while the variant itself is passed on
    // below unchanged as the old value.
    editor.setWerte(datum, beleg.toInt());
    if (!editorZeigen(editor))
        return;
    // Gets the old date and number as well as the new ones, so both must come from the row chosen
    // above. On false the view stays as it was.
    if (!Sammleransicht::datumBelegAendern(m_db, m_kopf->lbnr, datum, beleg, editor.datum(), editor.belegNr()))
        return;
    // Header and rows are both read again, as either may carry the changed values. The selection
    // then returns to the row of BNR, not to the one just edited.
    m_kopf = Sammleransicht::lesen(m_db, LBNR);
    laden();
}

// Passes the total of the loaded rows, the same figure laden() shows below the grid, to the
// adjustment of this collector and then closes the window.
void TSLEVZeigForm::AnpassButtonClick()
{
    if (!m_kopf)
        return;
    Sammleransicht::anpassen(m_db, m_kopf->lbnr, Sammleransicht::summe(m_zeilen));
    // Counted only after the adjustment has returned, so an exception leaves it unchanged. The
    // accepted code alone would not tell the caller, because OKBtnClick() ends with it too.
    ++Anpassungen;
    m_kopf = Sammleransicht::lesen(m_db, LBNR);
    accept();
}

void TSLEVZeigForm::PrintBtnClick()
{
    // Shared ownership matters here: the report receives only a raw pointer, and the binder's
    // captured copy keeps the rows alive after this method has returned. The names must stay in
    // the order of the values appended below.
    auto rows = std::make_shared<report::ReportRows>(
        QStringList{QStringLiteral("DATUM"), QStringLiteral("HAUS"), QStringLiteral("KONTO"), QStringLiteral("GKONTO"),
                    QStringLiteral("BELEGNR"), QStringLiteral("TEXT"), QStringLiteral("MWST"), QStringLiteral("BETRAG"),
                    QStringLiteral("BNR")});
    // The raw values go to the report, not the formatted texts of the grid.
    for (const Sammleransicht::Zeile& z : m_zeilen)
        rows->append({z.datum, z.haus, z.konto, z.gegenkonto, z.belegNr, z.text, z.mwst, z.betrag, z.bnr});
    // The open-item layout needs a header that is not a payment; without a header the payment
    // layout is used.
    const bool op = m_kopf && !m_kopf->zahlung();
    berichtDrucken(op ? QStringLiteral("TSLEVOPZeigDlg") : QStringLiteral("TSLEVZeigDlg"),
                   [rows](report::Report& r) { r.setDataSource(QStringLiteral("SLEV"), rows.get()); });
}

}
