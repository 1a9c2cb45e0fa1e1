/*
 * Loads the three journal lists into the lists window. One loader serves 0/2 and 0/3, another 0/4;
 * both read the window's combos and check boxes, build a statement with its parameters, open a
 * dataset of Listendaten and write the totals into labels. The journal loader picks one of two
 * datasets by view, then arranges the grid, for list 3 also the account tree, and finally the
 * footer. The order matters: columns, tree and sums are all taken from the opened dataset. The
 * prints later read back the open dataset, the sort indicator and the footer labels, so these have
 * to match what is on screen.
 */
#include "reports/ui/Journallisten.h"

#include "accounting/JournalEinAus.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/ui/GruppierteListe.h"
#include "reports/Journalliste.h"
#include "reports/Listendaten.h"
#include "reports/Listenwahl.h"
#include "reports/ui/Ereignissperre.h"
#include "reports/ui/ListenSteuerung.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/TListenForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeView>

namespace domv {

namespace {

// Without Vars the symbol is empty and the amounts carry no currency.
QString geld()
{
    return Vars ? Vars->Geldsymbol : QString();
}

// Searches all levels below the window by object name and type and gives null if there is no such
// control, so callers test the result before using it.
template <class T>
T* suche(TListenForm& f, const char* name)
{
    return f.findChild<T*>(QString::fromLatin1(name));
}

// A name the window does not have is passed over, which lets the footer code run through its whole
// label list without testing each one.
void zeigen(TListenForm& f, const char* name, bool sichtbar)
{
    if (auto* w = suche<QWidget>(f, name))
        w->setVisible(sichtbar);
}

void text(TListenForm& f, const char* name, const QString& t)
{
    if (auto* l = suche<QLabel>(f, name))
        l->setText(t);
}

// One grid column: the dataset field and its heading. A null caption means that the heading
// already set on the dataset stays, as for the amount columns that betragsCaptions() labels.
struct Spalte {
    const char* feld;
    QString caption;
};

// ---- 0/2, 0/3 ----

// The captions of the amount columns: debit positions and payments for debtors
// and creditors, the two sides otherwise (the dataset's label and the view's).
void betragsCaptions(Dataset& ds, bool debKred)
{
    ds.setCaption(QStringLiteral("BETRAGS"), debKred ? QStringLiteral("OP-Betrag") : QStringLiteral("Betrag (S)"));
    ds.setCaption(QStringLiteral("BETRAGH"), debKred ? QStringLiteral("Zahlung") : QStringLiteral("Betrag (H)"));
    ds.setCaption(QStringLiteral("USTSOLL"), debKred ? QStringLiteral("Ust.") : QStringLiteral("Ust.(S)"));
    ds.setCaption(QStringLiteral("USTHABEN"), QStringLiteral("Ust.(H)"));
}

// Shows the columns of the fixed list below in its order and hides all other fields of the
// dataset. It needs the opened dataset, because the columns are looked up in its field names.
void spaltenZeigen(TListenForm& f, Dataset& ds, bool doppelt, bool debKred, bool wDatum)
{
    QTableView* grid = f.grid();
    // Setting a model gives the view a new selection model, so this is done only when the view
    // really changes dataset.
    if (grid->model() != &ds)
        grid->setModel(&ds);
    ds.setCaption(QStringLiteral("GROUPKNR"), QStringLiteral("Konto"));
    const QList<Spalte> spalten{{"WDATUM", QStringLiteral("W-Datum")},     {"DATUM", QStringLiteral("Datum")},
                                {"ONR", QStringLiteral("Objekt")},         {"BELEGNR", QStringLiteral("Beleg")},
                                {"KSTRSOLL", QStringLiteral("Konto (S)")}, {"KSTRHABEN", QStringLiteral("Konto (H)")},
                                {"BEMERKUNG", QStringLiteral("")},         {"TEXT", QStringLiteral("Text")},
                                {"MWST", QStringLiteral("Ust.%")},         {"BETRAGS", QString()},
                                {"BETRAGH", QString()},                    {"USTSOLL", QString()},
                                {"USTHABEN", QString()}};
    QHeaderView* h = grid->horizontalHeader();
    const QStringList felder = ds.fieldNames();
    // Everything is hidden first, so helper fields that are not in the list, such as GROUPKNR,
    // never show up in the grid.
    for (int c = 0; c < felder.size(); ++c)
        grid->setColumnHidden(c, true);
    int ziel = 0;
    for (const Spalte& s : spalten) {
        const QString feld = QString::fromLatin1(s.feld);
        const int c = ds.fieldIndex(feld);
        // A field the statement does not deliver is passed over without using up a position.
        if (c < 0)
            continue;
        if (!s.caption.isNull())
            ds.setCaption(feld, s.caption);
        bool sichtbar = true;
        // The double view shows both amounts and both VAT columns. Debtors and creditors lose
        // USTHABEN, and the simple view keeps BETRAGS alone of the four.
        if (feld == QLatin1String("WDATUM"))
            sichtbar = wDatum;
        else if (feld == QLatin1String("BETRAGH") || feld == QLatin1String("USTSOLL"))
            sichtbar = doppelt;
        else if (feld == QLatin1String("USTHABEN"))
            sichtbar = doppelt && !debKred;
        grid->setColumnHidden(c, !sichtbar);
        // moveSection() counts in visual positions, so the logical column is converted first. The
        // target also advances for hidden columns, which keeps the order of the list whatever is
        // visible.
        h->moveSection(h->visualIndex(c), ziel++);
    }
    // Has to come after betragsCaptions(), whose "(S)" heading makes no sense with a single amount
    // column.
    if (!doppelt)
        ds.setCaption(QStringLiteral("BETRAGS"), QStringLiteral("Betrag"));
    ds.setDisplayFormat(QStringLiteral("MWST"), QStringLiteral("0.0"));
    for (const char* b : {"BETRAGS", "BETRAGH", "USTSOLL", "USTHABEN"})
        ds.setDisplayFormat(QString::fromLatin1(b), QStringLiteral("#,##0.00"));
    // The rows come in the order of their date (the value date when ticked).
    h->setSortIndicatorShown(true);
    // The print of the journal reads this indicator to derive its own order clause, see
    // JournalSortierung.
    h->setSortIndicator(ds.fieldIndex(wDatum ? QStringLiteral("WDATUM") : QStringLiteral("DATUM")), Qt::AscendingOrder);
}

// The caption of an account's group: its number and the group's sums.
QString gruppenText(Dataset& ds, bool doppelt, const QVariant& knr, int erste)
{
    // Adds up the rows from erste on for as long as GROUPKNR stays the same. This needs the rows
    // of an account to stand together; a later block of the same account would not be counted.
    const int kg = ds.fieldIndex(QStringLiteral("GROUPKNR"));
    const int ks = ds.fieldIndex(QStringLiteral("KSOLL"));
    double s = 0, h = 0;
    QString nummer;
    for (int r = erste; r < ds.recordCount() && ds.value(r, kg) == knr; ++r) {
        // The group's account can stand on either side of a posting. If KSOLL equals it, the debit
        // text names it, otherwise the credit text; the first text that is not empty is kept.
        if (nummer.isEmpty())
            nummer = ds.value(r, ks) == knr ? ds.text(r, QStringLiteral("KSTRSOLL")) : ds.text(r, QStringLiteral("KSTRHABEN"));
        s += ds.value(r, QStringLiteral("BETRAGS")).toDouble();
        h += ds.value(r, QStringLiteral("BETRAGH")).toDouble();
    }
    const QString g = geld();
    // If no row carries a readable number, the group's key itself is shown.
    QString t = QStringLiteral("Konto ") + (nummer.trimmed().isEmpty() ? knr.toString() : nummer.trimmed());
    // Adding 0.0 turns a negative zero left by rounding into a plain zero, so no "-0" can be
    // printed.
    if (doppelt)
        return t + QStringLiteral("   Summe (S) ") + Listenwahl::betragText(Money::Round2(s) + 0.0, g) + QStringLiteral("   Summe (H) ")
            + Listenwahl::betragText(Money::Round2(h) + 0.0, g);
    return t + QStringLiteral("   Summe ") + Listenwahl::betragText(Money::Round2(s) + 0.0, g);
}

// Fills all footer labels and then decides which of them are visible. The texts are written even
// for hidden labels, because the prints read them from there.
void fussZeigen(TListenForm& f, bool doppelt, bool debKred, bool sollstAn, const Journalliste::Summen& s, bool habenSaldo)
{
    const Journalliste::Fuss t = Journalliste::fuss(s, doppelt, habenSaldo, geld());
    text(f, "SumSLabel", t.sumS);
    text(f, "SumSMwstLabel", t.sumSMwst);
    text(f, "SumSBruttoLabel", t.sumSBrutto);
    text(f, "SumHLabel", t.sumH);
    text(f, "SumHMwstLabel", t.sumHMwst);
    text(f, "SumHBruttoLabel", t.sumHBrutto);
    text(f, "SaldoNettoLabel", t.saldoNetto);
    text(f, "SaldoUstLabel", t.saldoUst);
    text(f, "SaldoBruttoLabel", t.saldoBrutto);

    const char* alle[] = {"LabelSUMSCaption", "LabelSumHCaption", "LabelSaldoCaption", "LabelNettoCaption", "LabelUstCaption",
                          "LabelBruttoCaption", "SumSLabel", "SumSMwstLabel", "SumSBruttoLabel", "SumHLabel", "SumHMwstLabel",
                          "SumHBruttoLabel", "SaldoNettoLabel", "SaldoUstLabel", "SaldoBruttoLabel"};
    // Tested before doppelt, because ladeJournal() sets doppelt for debtors and creditors too and
    // the second branch would otherwise catch them.
    if (debKred) {
        text(f, "LabelSUMSCaption", QStringLiteral("Summe OP"));
        text(f, "LabelSumHCaption", QStringLiteral("Summe Zahlung"));
        // The totals appear only while debit positions are listed. Without them the balance alone
        // remains, which is switched on again below.
        for (const char* n : alle)
            zeigen(f, n, sollstAn);
        // These three stay hidden here even when the rest is shown, so this has to follow the
        // loop.
        for (const char* n : {"SumHLabel", "SumHMwstLabel", "SaldoUstLabel"})
            zeigen(f, n, false);
        zeigen(f, "SaldoNettoLabel", true);
    } else if (doppelt) {
        text(f, "LabelSUMSCaption", QStringLiteral("Summe (S)"));
        text(f, "LabelSumHCaption", QStringLiteral("Summe (H)"));
        for (const char* n : alle)
            zeigen(f, n, true);
    } else {
        // The simple view has no two sides to compare, so the balance is what remains, plus the
        // VAT if there is any.
        for (const char* n : alle)
            zeigen(f, n, false);
        zeigen(f, "SaldoNettoLabel", true);
        // The simple view's VAT stands in the credit column, captioned "Ust.".
        if (s.us != 0) {
            // This caption label is shared with the other views, which write their own text into
            // it at each load.
            text(f, "LabelSumHCaption", QStringLiteral("Ust."));
            zeigen(f, "LabelSumHCaption", true);
            zeigen(f, "SumHLabel", true);
        }
    }
}

// Loads 0/2 and 0/3. It first settles range, class and view, adjusting the controls under an event
// lock, then opens the matching dataset and builds grid, tree and footer from it.
void ladeJournal(TListenForm& f)
{
    const ListenSteuerung& st = f.steuerung();
    // EventsOn is off while controls are being filled, so a load requested in between ends here
    // and leaves the shown list as it is.
    if (!st.kontoVon || st.kontoVon->count() == 0 || !f.EventsOn || !Vars)
        return;
    Listendaten& d = f.daten();
    auto* sollst = suche<QCheckBox>(f, "SollstAnzeigenCBox");
    auto* wCheck = suche<QCheckBox>(f, "WCheckBox");
    auto* wbCheck = suche<QCheckBox>(f, "WBCheckBox");

    // 1. The range; a to-account before the from-account is moved to it.
    const int vonIndex = std::max(0, st.kontoVon->currentIndex());
    // Without a to-account combo, or with an empty one, the range is the from-account alone.
    int bisIndex = st.kontoBis && st.kontoBis->count() > 0 ? st.kontoBis->currentIndex() : vonIndex;
    if (bisIndex < vonIndex) {
        Ereignissperre sperre(f);
        // The correction is made by the program, so the combo must not report it as a change and
        // start another load from within this one.
        const QSignalBlocker b(st.kontoBis);
        st.kontoBis->setCurrentIndex(vonIndex);
        bisIndex = vonIndex;
    }
    const int knrVon = Listenwahl::kontoAusEintrag(st.kontoVon->itemText(vonIndex), 9);
    // Both ends are read from the from-combo, so the two combos must hold the same entries in the
    // same order. The index is capped at the last entry: with 4 entries, a to-index of 5 reads
    // entry 3.
    const int knrBis = Listenwahl::kontoAusEintrag(st.kontoVon->itemText(std::min(bisIndex, st.kontoVon->count() - 1)), 9);

    // 2. The class.
    const QString klasseText = st.kontenklassen ? st.kontenklassen->currentText() : QString();
    const bool alleKlassen = klasseText == QLatin1String("Alle Kontenklassen");
    const bool debKredText = klasseText.contains(QLatin1String("Debitoren")) || klasseText.contains(QLatin1String("Kreditoren"));
    // Both datasets are captioned, because the view that selects one of them is determined only
    // further down.
    betragsCaptions(d.JournalIBQuery, debKredText);
    betragsCaptions(d.JournalEinfachIBQuery, debKredText);
    const int klasse = f.JournalKlasse(st.kontenklassen ? st.kontenklassen->currentIndex() : -1);
    const bool debKred = Journalliste::debitorKreditor(f.ListType, klasse);
    const bool habenSaldo = Journalliste::habenSaldo(f.ListType, klasse);

    // 4. The accounts of the range, or every class.
    Journalliste::Abfrage a;
    a.listType = f.ListType;
    a.alleKlassen = alleKlassen;
    QWidget* fussPanel = f.findChild<QWidget*>(QStringLiteral("PanelSaldoJournal"));
    {
        // Covers the changes to the view combo and the check boxes in this block; the events come
        // back on at its end, before the statement is built.
        Ereignissperre sperre(f);
        if (alleKlassen) {
            if (fussPanel)
                fussPanel->hide();
            if (st.ansicht) {
                const QSignalBlocker b(st.ansicht);
                // All classes together are shown in the double view. This has to happen before the
                // view is read below, since the choice of dataset goes by the combo's current
                // text.
                st.ansicht->setCurrentIndex(st.ansicht->findText(QStringLiteral("Doppelte Buchführung")));
                st.ansicht->setEnabled(false);
            }
        } else {
            if (fussPanel)
                fussPanel->show();
            for (int i = vonIndex; i <= bisIndex && i < st.kontoVon->count(); ++i) {
                const int knr = Listenwahl::kontoAusEintrag(st.kontoVon->itemText(i), 9);
                // Entries from which no account number can be read come back negative and are left
                // out of the list.
                if (knr >= 0)
                    a.konten << knr;
            }
            if (a.konten.size() >= 2 && st.ansicht)
                st.ansicht->setEnabled(true);
        }
        // 6. Debtors and creditors offer their debit positions; the view combo gives way.
        if (sollst)
            sollst->setVisible(debKred);
        steuerungZeigen(st.ansicht, !debKred);
        // 11. " W-Datum<>B-Datum" only with " &W-Datum".
        if (wbCheck)
            wbCheck->setEnabled(wCheck && wCheck->isChecked());
    }
    // 7. The view.
    const bool doppelt = debKred || (st.ansicht && st.ansicht->currentText() == QStringLiteral("Doppelte Buchführung"));
    // 8., 9.
    a.wDatum = wCheck && wCheck->isChecked();
    // The second box counts only together with the first; a tick left in the disabled box has no
    // effect.
    a.wUngleichB = a.wDatum && wbCheck && wbCheck->isChecked();
    const bool sollstAn = sollst && sollst->isChecked();
    // Debit positions are left out only for debtors and creditors with the box unticked; for other
    // classes the box is hidden and its state ignored.
    a.ohneSollstellungen = debKred && !sollstAn;

    // 3., 5., 10. The statement and its parameters.
    const QString sql = Journalliste::sql(a);
    // Both are closed, although only one is opened again: the journal print takes JournalIBQuery
    // if it is open and the simple dataset otherwise, so a leftover open one would print the wrong
    // view.
    d.JournalIBQuery.close();
    d.JournalEinfachIBQuery.close();
    Dataset& ds = doppelt ? d.JournalIBQuery : d.JournalEinfachIBQuery;
    ds.clearParams();
    ds.setSelectSql(sql);
    ds.setParam(QStringLiteral("IONR"), f.HouseNr);
    ds.setParam(QStringLiteral("KNRVON"), knrVon);
    ds.setParam(QStringLiteral("KNRBIS"), knrBis);
    ds.setParam(QStringLiteral("DTVON"), Journalliste::von(f.WholePeriod, Vars->DatumVon));
    ds.setParam(QStringLiteral("DTBIS"), Journalliste::bis(f.WholePeriod, Vars->DatumBis));
    ds.setParam(QStringLiteral("BWDATUM"), a.wDatum ? QStringLiteral("J") : QStringLiteral("N"));
    ds.setParam(QStringLiteral("KLASSE"), klasse);
    ds.setParam(QStringLiteral("DOPPBU"), doppelt ? QStringLiteral("J") : QStringLiteral("N"));
    ds.setParam(QStringLiteral("BNACHKONTEN"), f.ListType == 3 ? QStringLiteral("J") : QStringLiteral("N"));

    // Keeps the grid from repainting while rows, columns and captions are only half changed.
    f.grid()->setUpdatesEnabled(false);
    ds.open();
    // 13., 14. Sums over every row.
    const Journalliste::Summen s = Journalliste::summen(ds, doppelt);
    spaltenZeigen(f, ds, doppelt, debKred, a.wDatum);
    f.grid()->setUpdatesEnabled(true);
    if (f.ListType == 3) {
        // The tree shows the grid's visible columns.
        QList<GruppierteListe::Spalte> spalten;
        // Walks the header in visual order, so the tree gets its columns in the order
        // spaltenZeigen() has just set. It must therefore run after that call.
        QHeaderView* h = f.grid()->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (!f.grid()->isColumnHidden(c))
                spalten << GruppierteListe::Spalte{ds.fieldNames()[c], ds.headerData(c, Qt::Horizontal).toString()};
        }
        // The dataset belongs to the window's Listendaten and is captured by reference; doppelt is
        // a local and has to be copied, as the tree may ask for captions after this function has
        // ended.
        f.gruppiertZeigen(ds, spalten, QStringLiteral("GROUPKNR"), [&ds, doppelt](const QVariant& knr, int erste) {
            return gruppenText(ds, doppelt, knr, erste);
        });
    }
    // After an edit the list returns to the edited posting. If there is none, or it is no longer
    // in the result, the first row is shown; an empty result selects nothing.
    if (f.EditedBNR >= 0 && ds.locate(QStringLiteral("BNR"), f.EditedBNR))
        f.zeileZeigen(ds);
    else if (!ds.isEmpty()) {
        ds.first();
        f.zeileZeigen(ds);
    }
    fussZeigen(f, doppelt, debKred, sollstAn, s, habenSaldo);
    // 15. "Alle Konten aufklappen".
    if (f.ListType == 3 && f.gruppenBaum() && suche<QWidget>(f, "cxButtonExpandAll"))
        f.gruppenBaum()->expandAll();
}

// ---- 0/4 ----

QRadioButton* radio(TListenForm& f, const char* name)
{
    return suche<QRadioButton>(f, name);
}

// Loads 0/4. The combos come in pairs: 0 and 1 are the income accounts from and to, 2 and 3 those
// of the expenses.
void ladeJournalEinAus(TListenForm& f)
{
    if (!Vars)
        return;
    QComboBox* eVon = f.istJournal(0);
    QComboBox* eBis = f.istJournal(1);
    QComboBox* aVon = f.istJournal(2);
    QComboBox* aBis = f.istJournal(3);
    QRadioButton* ein = radio(f, "RadioButtonEin");
    QRadioButton* aus = radio(f, "RadioButtonAus");
    QRadioButton* beide = radio(f, "RadioButtonEinAus");
    if (!eVon || !aVon || !ein || !aus || !beide)
        return;
    // 1.-3. Refusals before any database access; the previous status stays.
    const bool keineEin = eVon->count() == 0;
    const bool keineAus = aVon->count() == 0;
    if (keineEin && keineAus) {
        MsgDlg(JournalEinAus::kMsgKeineKonten, MsgKind::Information);
        return;
    }
    {
        // Switching a radio button emits signals, so the flag is off meanwhile. The earlier value
        // is put back instead of true, because the caller may have switched it off itself.
        const bool alt = f.IstJournalEventsOn;
        f.IstJournalEventsOn = false;
        // A side without accounts cannot be listed alone, so the choice moves to the other side.
        // "Both" stays as it is and is handled by the empty range below.
        if (keineEin && ein->isChecked())
            aus->setChecked(true);
        else if (keineAus && aus->isChecked())
            ein->setChecked(true);
        f.IstJournalEventsOn = alt;
    }
    // Unlike ladeJournal(), a reversed range is refused and not corrected. A side without accounts
    // is exempt, as its combos have no valid index.
    if (!keineAus && aBis->currentIndex() < aVon->currentIndex()) {
        MsgDlg(JournalEinAus::kMsgAusgabeBis, MsgKind::Information);
        return;
    }
    if (!keineEin && eBis->currentIndex() < eVon->currentIndex()) {
        MsgDlg(JournalEinAus::kMsgEinnahmeBis, MsgKind::Information);
        return;
    }
    // 4.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out of the function, also when opening the dataset throws.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    QLabel* warten = suche<QLabel>(f, "LabelWarten");
    if (warten) {
        warten->show();
        // The query blocks the event loop, so the label is painted at once; otherwise it would
        // appear only after the wait.
        warten->repaint();
    }
    // Hides the label again on every way out, like the cursor above; a null label is allowed.
    struct Warten {
        QLabel* l;
        ~Warten()
        {
            if (l)
                l->hide();
        }
    } wartenAus{warten};

    // 5., 6. A side without accounts reads the empty range 1 to 0: the
    // procedure then gives the other side's rows alone.
    const auto nr = [](const QComboBox* c) { return c->count() > 0 ? JournalEinAus::kontoNr(c->currentText()) : -1; };
    // Example: no income accounts and expenses from 4000 to 4500 give the ranges 1 to 0 and 4000
    // to 4500, so no account can match on the income side.
    const int eKnrVon = keineEin ? 1 : nr(eVon), eKnrBis = keineEin ? 0 : nr(eBis);
    const int aKnrVon = keineAus ? 1 : nr(aVon), aKnrBis = keineAus ? 0 : nr(aBis);
    const bool nachKonten = radio(f, "RadioButtonNachKonten") && radio(f, "RadioButtonNachKonten")->isChecked();
    // If neither single side is chosen, both are read.
    const int art = ein->isChecked() ? JournalEinAus::kEinnahmen : aus->isChecked() ? JournalEinAus::kAusgaben : JournalEinAus::kBeide;
    const QComboBox* sort = suche<QComboBox>(f, "SortCBox");
    QString sql = QStringLiteral("select * from journal_einaus (:IONR,:EKNRVON, :EKNRBIS, :AKNRVON, :AKNRBIS,  :DTVON, :DTBIS, "
                                 ":BWDATUM, :BNACHKONTEN, :ART)");
    // Without a chosen sort entry the rows keep the order in which the procedure returns them.
    if (sort && sort->currentIndex() >= 0)
        sql += u'\n' + JournalEinAus::orderBy(nachKonten, sort->currentIndex());
    Dataset& ds = f.daten().ListenIBQuery;
    ds.close();
    ds.clearParams();
    ds.setSelectSql(sql);
    ds.setParam(QStringLiteral("IONR"), f.HouseNr);
    ds.setParam(QStringLiteral("EKNRVON"), eKnrVon);
    ds.setParam(QStringLiteral("EKNRBIS"), eKnrBis);
    ds.setParam(QStringLiteral("AKNRVON"), aKnrVon);
    ds.setParam(QStringLiteral("AKNRBIS"), aKnrBis);
    ds.setParam(QStringLiteral("DTVON"), Vars->DatumVon);
    ds.setParam(QStringLiteral("DTBIS"), Vars->DatumBis);
    ds.setParam(QStringLiteral("BWDATUM"), QStringLiteral("N"));
    ds.setParam(QStringLiteral("BNACHKONTEN"), nachKonten ? QStringLiteral("J") : QStringLiteral("N"));
    ds.setParam(QStringLiteral("ART"), art);
    ds.open();
    // The sums below have to cover the whole result, not just the rows fetched for display.
    ds.fetchAll();

    // 7. Net of a row: gross / (1 + VAT / 100) where a VAT rate is given.
    JournalEinAus::Summen s;
    // The positions are looked up once here, not by name for each row.
    const int fb = ds.fieldIndex(QStringLiteral("BETRAG"));
    const int fm = ds.fieldIndex(QStringLiteral("MWST"));
    const int fa = ds.fieldIndex(QStringLiteral("AUSGABE"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        const double brutto = ds.value(r, fb).toDouble();
        const QVariant mwst = ds.value(r, fm);
        // Example: 119.00 at 19 % gives 119 / 1.19 = 100.00. A null or zero rate leaves the gross
        // amount as net, so such a row adds no VAT.
        const double netto = !mwst.isNull() && mwst.toDouble() != 0 ? brutto / (1 + mwst.toDouble() / 100) : brutto;
        // AUSGABE decides the side; any value other than 0 counts as an expense.
        if (ds.value(r, fa).toInt() != 0) {
            s.ausBrutto += brutto;
            s.ausNetto += netto;
        } else {
            s.einBrutto += brutto;
            s.einNetto += netto;
        }
    }
    ds.first();
    // 8. The status; a negative balance in red.
    const auto wert = [](double v) { return JournalEinAus::betragText(Money::Round2(v) + 0.0, geld()); };
    // The sums are kept unrounded up to this point and rounded once for display, so rounding
    // errors of single rows do not add up.
    text(f, "LabelEinNetto", wert(s.einNetto));
    text(f, "LabelEinUst", wert(s.einUst()));
    text(f, "LabelEinBrutto", wert(s.einBrutto));
    text(f, "LabelAusNetto", wert(s.ausNetto));
    text(f, "LabelAusUst", wert(s.ausUst()));
    text(f, "LabelAusBrutto", wert(s.ausBrutto));
    const std::pair<const char*, double> saldo[3] = {
        {"LabelSaldoNetto", s.saldoNetto()}, {"LabelSaldoUst", s.saldoUst()}, {"LabelSaldoBrutto", s.saldoBrutto()}};
    for (const auto& [name, v] : saldo) {
        text(f, name, wert(v));
        // The colour goes by the rounded value, the same one that is displayed, so an amount that
        // shows as zero is not red. Black is set explicitly to clear the red of an earlier load.
        if (auto* l = suche<QLabel>(f, name))
            l->setStyleSheet(Money::Round2(v) < 0 ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    }
}

} // namespace

void journallistenEinrichten()
{
    Listenlader& l = Listenlader::instance();
    // Serves both 0/2 and 0/3; the loader tells them apart by ListType, where 3 adds the tree
    // grouped by account.
    l.addLader(QStringLiteral("LoadJournal"), ladeJournal);
    l.addLader(QStringLiteral("LoadJournalEinAus"), ladeJournalEinAus);
}

}
