// The booking actions of the lists window: change, delete and find the posting
// of a row of the booking lists (0/0, 0/1, 0/2, 0/3, 0/7), and the reload that
// keeps the selected posting. The postings are changed and deleted by the
// accounting's routines; the window only reloads and positions.
#include "accounting/Buchungsroutinen.h"
#include "accounting/ui/TBuSuchDlg.h"
#include "accounting/ui/TSplitZeigForm.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/ui/GruppierteListe.h"
#include "reports/Journalliste.h"
#include "reports/Listendaten.h"
#include "reports/ui/TListenForm.h"

#include <QComboBox>
#include <QTableView>
#include <QTreeView>

namespace domv {

namespace {

const QString kListeLeer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
const QString kNichtMehrBank =
    QStringLiteral("Die geänderte Buchung liegt nicht mehr im ausgewählten Zeitraum bzw. das Bankkonto wurde geändert.");
const QString kNichtMehrKonto =
    QStringLiteral("Die geänderte Buchung liegt nicht mehr im ausgewählten Zeitraum oder Kontenbereich.");

// Gate of the change, delete, find and reload actions. It must name the same types as the switch
// in buchungsDaten(): 0/7 passes, while 0/4 or any list of group 1 makes those actions return
// without a message.
bool buchungsliste(int gruppe, int typ)
{
    return gruppe == 0 && (typ == 0 || typ == 1 || typ == 2 || typ == 3 || typ == 7);
}

// TVars.DatumVon/DatumBis as they were: the booking dialog sets its own when it is made.
class ZeitraumBehalten {
public:
    // Lives on the stack around a call that may alter the global period; the destructor writes the
    // saved dates back however the scope is left. Without Vars both ends do nothing.
    ZeitraumBehalten()
    {
        if (Vars) {
            m_von = Vars->DatumVon;
            m_bis = Vars->DatumBis;
        }
    }
    ~ZeitraumBehalten()
    {
        if (Vars) {
            Vars->DatumVon = m_von;
            Vars->DatumBis = m_bis;
        }
    }

private:
    QDate m_von, m_bis;
};

} // namespace

int TListenForm::JournalKlasse(int eintrag) const
{
    return Journalliste::klasse(ListType, HouseKind, eintrag);
}

// Maps the list type to the dataset its loader fills. The result may still be closed, so a caller
// that needs rows has to test isOpen() as well.
Dataset* TListenForm::buchungsDaten()
{
    if (ListGroup != 0)
        return nullptr;
    Listendaten& d = *m_daten;
    switch (ListType) {
    case 0:
        return &d.UebersichtBankkontoProcIBQuery;
    case 1:
        return &d.KAuszugIBQuery;
    case 7:
        return &d.ZahlUebersichtIBQuery;
    case 2:
    case 3:
        // Both journal types share two datasets, and whichever is open tells them apart:
        // JournalIBQuery wins, otherwise the simple journal is taken even if it is closed too.
        return d.JournalIBQuery.isOpen() ? &d.JournalIBQuery : &d.JournalEinfachIBQuery;
    default:
        return nullptr;
    }
}

// Takes the row from the view showing this dataset, the tree before the grid, and moves the
// dataset onto it. Callers rely on that side effect: the field values they read afterwards belong
// to the row the user stands on.
int TListenForm::aktuelleZeile()
{
    Dataset* ds = buchungsDaten();
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return -1;
    int r = -1;
    if (baumGezeigt() && m_gruppierung->quelle() == ds)
        r = m_gruppierung->zeile(m_gruppenBaum->currentIndex());
    else if (m_grid->model() == ds && m_grid->currentIndex().isValid())
        r = m_grid->currentIndex().row();
    // A view without a usable selection falls back to the dataset's own row, forced into range:
    // with 5 records and a current row of 7, row 4 is used. The empty list was turned away above,
    // so the upper bound is never below 0.
    if (r < 0 || r >= ds->recordCount())
        r = std::clamp(ds->currentRow(), 0, ds->recordCount() - 1);
    ds->setCurrentRow(r);
    return r;
}

// Counterpart of aktuelleZeile(): here the view follows the dataset. The view moves only if it
// currently displays ds, so a dataset that is not on screen cannot shift the selection of another
// list.
void TListenForm::zeileZeigen(Dataset& ds)
{
    const int r = ds.currentRow();
    if (r < 0 || r >= ds.recordCount())
        return;
    if (baumGezeigt() && m_gruppierung->quelle() == &ds) {
        const QModelIndex i = m_gruppierung->indexVonZeile(r);
        if (i.isValid())
            m_gruppenBaum->setCurrentIndex(i);
        return;
    }
    if (m_grid->model() == &ds)
        m_grid->selectRow(r);
}

// A null value is refused before the lookup, so callers may pass on an empty selection unchecked.
// When no row matches, the view is left alone and the caller decides whether to tell the user.
bool TListenForm::positionieren(const QString& feld, const QVariant& wert)
{
    Dataset* ds = buchungsDaten();
    if (!ds || !ds->isOpen() || wert.isNull())
        return false;
    if (!ds->locate(feld, wert))
        return false;
    zeileZeigen(*ds);
    return true;
}

double TListenForm::SignedDeleteAmount(int bnr, double amount)
{
    Query q(m_db, QStringLiteral("select opnr, opbetrag,artsoll,arthaben from buchung where bnr=:bnr"));
    q.bind(QStringLiteral("bnr"), bnr);
    q.exec();
    if (!q.next())
        return amount;
    // An item number without an item amount marks a posting that pays an existing item rather than
    // opening one.
    const bool bezahltEinenPosten = !q.value(0).isNull() && q.value(1).isNull();
    const int artSoll = q.value(2).toInt();
    const int artHaben = q.value(3).toInt();
    // A payment that settles a debtor's item against a prepayment class is shown
    // with the sign of the item.
    if (bezahltEinenPosten && artSoll >= 60 && artSoll <= 64 && artHaben > 9 && artHaben <= 18)
        return -amount;
    return amount;
}

// Every booking list: the dataset on the posting under the cursor, or nullptr once the
// user has been told there is none.
Dataset* TListenForm::gewaehlteBuchung()
{
    Dataset* ds = buchungsDaten();
    const int zeile = aktuelleZeile();
    if (zeile < 0 || !ds) {
        MsgDlg(kListeLeer, MsgKind::Information);
        return nullptr;
    }
    return ds;
}

// Collective debits and splits of the bank list go to their own windows and return early; the rest
// runs through the change command. After a change the list is reloaded first and positioned
// second, since the reload refills the dataset.
void TListenForm::BuchungBearbeiten()
{
    if (StapelDruck || !buchungsliste(ListGroup, ListType))
        return;
    Dataset* ds = gewaehlteBuchung();
    if (!ds)
        return;
    const int bnr = ds->value(QStringLiteral("BNR")).toInt();
    if (ListType == 0) {
        const QVariant lbnr = ds->value(QStringLiteral("LBNR"));
        if (!lbnr.isNull()) {
            // A collective direct debit: its viewer with the edit button; the
            // booking dialog is not involved.
            QVariantMap f{{QStringLiteral("LBNR"), lbnr.toInt()},
                          {QStringLiteral("OPNR"), -1},
                          {QStringLiteral("Modus"), QStringLiteral("bearbeiten")}};
            WindowRegistry::instance().open(QStringLiteral("TSLEVZeigForm"), f, QStringLiteral("Sammel Lastschriftsbuchung anzeigen"));
            RefreshList();
            // The number is read back from the map handed to the viewer, with the original one as
            // fallback.
            positionieren(QStringLiteral("LBNR"), f.value(QStringLiteral("LBNR"), lbnr));
            return;
        }
        // A split is recognised only by its remark text, trimmed but case-sensitive.
        if (ds->value(QStringLiteral("BEMERKUNG")).toString().trimmed() == QLatin1String("Split")) {
            {
                TSplitZeigForm dlg(m_db, this);
                dlg.SplitBNR = bnr;
                dlg.exec();
            }
            RefreshList();
            positionieren(QStringLiteral("BNR"), bnr);
            return;
        }
    }
    EditedBNR = bnr;
    CommandCall call;
    call.buchungNr = bnr;
    {
        // The inner scope restores the period before RefreshList() below runs, so the list reloads
        // for the period it had before the dialog.
        ZeitraumBehalten zeitraum;
        CommandRegistry::instance().run(QStringLiteral("BuchAnsichtBuchAndernClick"), QStringLiteral("&Ändern"), call);
    }
    // Nothing was changed, so there is no reload; a stand-alone window only gets the focus back on
    // the view shown.
    if (!call.geaendert || call.buchungNr < 0) {
        if (!Embedded)
            (baumGezeigt() ? static_cast<QWidget*>(m_gruppenBaum) : m_grid)->setFocus();
        return;
    }
    // The command may hand back another number than it was given, so the search after the reload
    // uses the returned one.
    EditedBNR = call.buchungNr;
    RefreshList();
    const bool gefunden = positionieren(QStringLiteral("BNR"), EditedBNR);
    // A posting that has dropped out of the list is reported with the bank wording for 0/0 and the
    // account wording for 0/1 to 0/3; 0/7 stays silent.
    if (!gefunden && ListType == 0)
        MsgDlg(kNichtMehrBank, MsgKind::Information);
    else if (!gefunden && ListType != 7)
        MsgDlg(kNichtMehrKonto, MsgKind::Information);
    if (!Embedded)
        (baumGezeigt() ? static_cast<QWidget*>(m_gruppenBaum) : m_grid)->setFocus();
}

// Works out the amount for the confirmation from the columns of the list type, then leaves the
// deletion to the split window or the accounting routine. Vars is required because both the
// routine and the question text dereference it.
void TListenForm::BuchungLoeschen()
{
    if (StapelDruck || !buchungsliste(ListGroup, ListType) || !Vars)
        return;
    Dataset* ds = gewaehlteBuchung();
    if (!ds)
        return;
    const int bnr = ds->value(QStringLiteral("BNR")).toInt();
    bool geloescht = false;
    if (ListType == 0) {
        const QVariant einnahme = ds->value(QStringLiteral("EINNAHME"));
        // A bank row is read from EINNAHME unless that is null: null there and 120.50 in AUSGABE
        // gives 120.50.
        const double betrag = (einnahme.isNull() ? ds->value(QStringLiteral("AUSGABE")) : einnahme).toDouble();
        if (ds->value(QStringLiteral("BEMERKUNG")).toString().trimmed() == QLatin1String("Split")) {
            const QString frage = QStringLiteral("Möchten Sie die Splitbuchung vom ")
                + ds->value(QStringLiteral("DATUM")).toDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" Betrag ")
                + formatFloat(QStringLiteral("#,##0.00 "), betrag) + Vars->Geldsymbol + QStringLiteral(" wirklich löschen?");
            if (MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
                return;
            TSplitZeigForm split(m_db, this);
            split.SplitBNR = bnr;
            geloescht = split.DeleteSplitParts();
        } else {
            const QVariant lbnr = ds->value(QStringLiteral("LBNR"));
            Buchungsroutinen r(m_db, *Vars);
            // A collective debit is deleted under its LBNR with the second argument true, a single
            // posting under its BNR with false.
            geloescht = lbnr.isNull() ? r.BuchungLoeschen(bnr, false, betrag, false, false)
                                      : r.BuchungLoeschen(lbnr.toInt(), true, betrag, false, false);
        }
    } else {
        double betrag = 0;
        if (ListType == 1) {
            betrag = ds->value(QStringLiteral("BETRAG")).toDouble();
        } else {
            const bool einfach = ds == &m_daten->JournalEinfachIBQuery;
            const QVariant h = ds->value(QStringLiteral("BETRAGH"));
            // The simple journal always reads BETRAGS; the other datasets prefer BETRAGH and use
            // BETRAGS only when that is null.
            betrag = (einfach || h.isNull() ? ds->value(QStringLiteral("BETRAGS")) : h).toDouble();
        }
        betrag = SignedDeleteAmount(bnr, betrag);
        Buchungsroutinen r(m_db, *Vars);
        geloescht = r.BuchungLoeschen(bnr, false, betrag, false, false);
    }
    if (!geloescht)
        return;
    // The row after the deleted one; after the last row that is the deleted row
    // itself, which is gone: the reloaded list stays on its first row.
    ds->next();
    // Must be read before RefreshList(), which refills this dataset. A null number becomes -1.
    EditedBNR = ds->value(QStringLiteral("BNR")).isNull() ? -1 : ds->value(QStringLiteral("BNR")).toInt();
    RefreshList();
    if (ListType != 2 && ListType != 3)
        positionieren(QStringLiteral("BNR"), EditedBNR);
}

void TListenForm::BuchungSuchen()
{
    if (StapelDruck || !buchungsliste(ListGroup, ListType))
        return;
    Dataset* ds = buchungsDaten();
    if (!ds)
        return;
    QString art;
    switch (ListType) {
    case 0:
        art = QStringLiteral("KTOBUCH");
        break;
    case 1:
        art = QStringLiteral("KAuszug");
        break;
    case 7:
        art = QStringLiteral("ZahlUebersicht");
        break;
    default:
        art = QStringLiteral("Journal");
        break;
    }
    const bool journal = ListType == 2 || ListType == 3;
    // Remembers the journal's current posting so that a search without a hit can return to it
    // below.
    if (journal && aktuelleZeile() >= 0)
        EditedBNR = ds->value(QStringLiteral("BNR")).toInt();
    const QString bankText = steuerung().banken ? steuerung().banken->currentText() : QString();
    // The grid does not follow the dataset while the search reads it.
    m_grid->setUpdatesEnabled(false);
    // The tree exists only once a list has been grouped, hence the null check here and when
    // updates are switched on again.
    if (m_gruppenBaum)
        m_gruppenBaum->setUpdatesEnabled(false);
    int gefunden = -1;
    {
        // The dialog works directly on the list's dataset and may leave it on another row, so the
        // view is positioned explicitly afterwards.
        TBuSuchDlg dlg(*ds, art, bankText, ListType == 0 && voreinstellungen().KauszugNr, this);
        if (dlg.exec() == QDialog::Accepted)
            gefunden = dlg.GefundeneBNR;
    }
    m_grid->setUpdatesEnabled(true);
    if (m_gruppenBaum)
        m_gruppenBaum->setUpdatesEnabled(true);
    if (gefunden >= 0)
        positionieren(QStringLiteral("BNR"), gefunden);
    else if (journal)
        positionieren(QStringLiteral("BNR"), EditedBNR);
}

void TListenForm::RefreshKeepPosition()
{
    // Only the booking lists reload; the others keep what they show.
    if (StapelDruck || !buchungsliste(ListGroup, ListType))
        return;
    QVariant bnr;
    // A row number of 0 or more implies an open, non-empty dataset, so the pointer needs no check
    // of its own. The number is copied out before the reload.
    if (aktuelleZeile() >= 0)
        bnr = buchungsDaten()->value(QStringLiteral("BNR"));
    if (bnr.isValid() && !bnr.isNull())
        EditedBNR = bnr.toInt();
    RefreshList();
    // If the list was empty, bnr is still null and positionieren() returns at once, leaving the
    // row the reload has set.
    positionieren(QStringLiteral("BNR"), bnr);
}

}
