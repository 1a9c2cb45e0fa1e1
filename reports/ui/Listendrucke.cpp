/*
 * Prints the twelve lists of the group with number 0, one function for each list, registered at
 * the end with the Listenlader. A print function first writes the headings into the shared
 * Berichtstexte, then starts the report with a binder. The binder hands the rows of all open
 * datasets to the report and afterwards runs the function's own step, which sets the layout's
 * variables or replaces a data source. Much of the text is read from the window's labels and
 * controls, so the print shows what the screen shows. Guards that change a dataset for the print
 * live until the print function returns.
 */
#include "reports/ui/Listendrucke.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Listendruck.h"
#include "reports/Listendaten.h"
#include "reports/Listendruck.h"
#include "reports/Listenwahl.h"
#include "reports/ui/ListenSteuerung.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/Personenkontenlisten.h"
#include "reports/ui/TEKontenAuswDlg.h"
#include "reports/ui/TListenForm.h"
#include "reports/ui/TPrStatus.h"
#include "reports/ui/ZweiListenAuswahl.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <memory>

namespace domv {

namespace {

using report::Berichtstexte;

QString geld()
{
    return Vars ? Vars->Geldsymbol : QString();
}

// Without Vars an invalid date is returned, so callers need no check of their own.
QDate von()
{
    return Vars ? Vars->DatumVon : QDate();
}

QDate bis()
{
    return Vars ? Vars->DatumBis : QDate();
}

template <class T>
T* suche(TListenForm& f, const char* name)
{
    return f.findChild<T*>(QString::fromLatin1(name));
}

// A label the window does not have gives an empty text, so the print goes on without that figure.
QString text(TListenForm& f, const char* label)
{
    const QLabel* l = suche<QLabel>(f, label);
    return l ? l->text() : QString();
}

// A box that does not exist counts as unticked. Whether the box is visible plays no part here;
// wDatumAn() tests that as well.
bool an(TListenForm& f, const char* box)
{
    const QCheckBox* c = suche<QCheckBox>(f, box);
    return c && c->isChecked();
}

// A radio button of the window by its caption.
bool gewaehlt(TListenForm& f, const QString& caption)
{
    // text() returns the caption as it was set, with its ampersands, so a search must contain them
    // too, as in "Einnahmen && Ausgaben". The first button with the caption decides.
    for (const QRadioButton* r : f.findChildren<QRadioButton*>())
        if (r->text() == caption)
            return r->isChecked();
    return false;
}

QString comboText(const QComboBox* c)
{
    return c ? c->currentText() : QString();
}

// Collects label texts under the labels' object names, the form in which the layout functions take
// them.
QHash<QString, QString> labelTexte(TListenForm& f, std::initializer_list<const char*> namen)
{
    QHash<QString, QString> r;
    for (const char* n : namen)
        r.insert(QString::fromLatin1(n), text(f, n));
    return r;
}

std::array<QString, 8> vzNamen(bool eigentuemer)
{
    std::array<QString, 8> r;
    if (!Vars)
        return r;
    const TVorauszArten& a = eigentuemer ? Vars->VZEigentuemer : Vars->VZMieter;
    // The names are stored from index 1 on and the result counts from 0: Bezeichnung[1] goes to
    // r[0] and Bezeichnung[8] to r[7].
    for (int i = 0; i < 8; ++i)
        r[size_t(i)] = a.Bezeichnung[size_t(i + 1)];
    return r;
}

QString objektText(TListenForm& f)
{
    return TVars::ObjektText(f.HouseNr, false, f.database());
}

// Fields shown only for a print; hidden again however the print ends.
class FelderFuerDruck {
public:
    FelderFuerDruck(Dataset& ds, QStringList felder)
        : m_ds(ds)
    {
        // Fields the dataset lacks are skipped, so m_felder holds only those that were really
        // changed, each with its earlier state.
        for (const QString& feld : felder) {
            if (!ds.hasField(feld))
                continue;
            m_felder << feld;
            m_vorher << ds.isFieldVisible(feld);
            ds.setFieldVisible(feld, true);
        }
    }
    ~FelderFuerDruck()
    {
        // Puts back the remembered state, so a field that was already visible before the print
        // stays visible.
        for (int i = 0; i < m_felder.size(); ++i)
            m_ds.setFieldVisible(m_felder[i], m_vorher[i]);
    }

private:
    Dataset& m_ds;
    QStringList m_felder;
    // Runs parallel to m_felder: entry i is the earlier visibility of field i.
    QList<bool> m_vorher;
};

// Runs the report with an additional step after the data is bound and returns the button that
// closed the dialog. The binder is a local passed by pointer and lives only until
// berichtAusfuehren() returns.
int fensterDruck(TListenForm& f, const QString& typ, std::function<void(report::Report&)> nachLaden)
{
    const report::ReportBinder binder = listenBinder(f, std::move(nachLaden));
    return f.berichtAusfuehren(typ, &binder);
}

void waehlerDruck(TListenForm& f, const QString& typ)
{
    f.berichtDrucken(typ, listenBinder(f));
}

// Gathers the window's state on which the report type depends, so that Listendruck can choose the
// type without knowing the window.
Listendruck::Umstaende umstaende(TListenForm& f)
{
    Listendruck::Umstaende u;
    u.wDatum = an(f, "WCheckBox");
    u.kontenklasse = comboText(f.steuerung().kontenklassen);
    // ladeJournal() opens this dataset for the double view only, so its being open tells which of
    // the two journal views is loaded.
    u.journalMitUst = f.daten().JournalIBQuery.isOpen();
    u.istKontenansicht = gewaehlt(f, QStringLiteral("Buchungsübersicht nach Konten"));
    u.einUndAus = gewaehlt(f, QStringLiteral("Einnahmen && Ausgaben"));
    u.opNachKonten = an(f, "CheckBoxOPListeNachKonten");
    u.alleHaeuser = f.AllHouses;
    u.finanzGruppierung = f.finanzGruppierung();
    // The first entry stands for residents and later ones for owners; without the combo the
    // residents' view is assumed.
    u.eigentuemerAnsicht = f.saldenlisteBewEig() && f.saldenlisteBewEig()->currentIndex() > 0;
    u.kontoNr = f.AccountNr;
    return u;
}

QString typ(TListenForm& f)
{
    return Listendruck::berichtTyp(f.ListType, umstaende(f));
}

// ---- 0/0 ----
void druckUebersichtBankkonto(TListenForm& f)
{
    // This list belongs to a bank account and not to a house, so the heading line for the house
    // names the bank.
    Berichtstexte.BerichtHaus = comboText(f.steuerung().banken);
    Berichtstexte.BerichtErg1 = text(f, "SaldoAltLabel");
    Berichtstexte.BerichtErg2 = text(f, "UmsBetragLabel");
    Berichtstexte.BerichtErg3 = text(f, "LabelNeuerSaldo");
    // Has to be a named object: a temporary would reset the field before the print starts.
    FelderFuerDruck knr(f.daten().UebersichtBankkontoProcIBQuery, {QStringLiteral("KNR")});
    waehlerDruck(f, typ(f));
}

// ---- 0/1 ----
void druckKontoauszug(TListenForm& f)
{
    Listendaten& d = f.daten();
    // Shared, because the callbacks below need these rows while the report runs and keep them
    // alive themselves.
    auto hd = std::make_shared<HDBuchZeilen>(f.database());
    // The band reads the columns before the first posting fills the rows.
    hd->laden(QVariant());
    // A list that is not loaded prints empty.
    if (d.KAuszugIBQuery.isOpen() && !d.KAuszugIBQuery.isEmpty())
        d.KAuszugIBQuery.first();
    // The callback for BAND2 reads BNR from each row, so the field is made visible for the print.
    FelderFuerDruck bnr(d.KAuszugIBQuery, {QStringLiteral("BNR")});
    const QCheckBox* alle = f.steuerung().alleObjekte;
    // isHidden() asks for the box's own state, so a box on a ribbon page that is not in front
    // still counts, while one hidden on purpose does not.
    if (alle && alle->isChecked() && !alle->isHidden())
        Berichtstexte.BerichtHaus = QStringLiteral("Alle Objekte");
    Berichtstexte.BerichtErg1 = QStringLiteral("Kontoauszug ") + comboText(f.steuerung().kontoVon);
    Berichtstexte.BerichtErg2 = text(f, "SaldoAltLabel");
    Berichtstexte.BerichtErg3 = text(f, "LabelNeuerSaldo");
    // The callback may run when the window no longer exists; the pointer is then null and the step
    // does nothing.
    QPointer<TListenForm> fenster(&f);
    fensterDruck(f, typ(f), [fenster, hd](report::Report& r) {
        if (!fenster)
            return;
        // A layout can hold this name as a band or as an element; either one switches the detail
        // rows on.
        const bool hatBand = r.layout().band(QStringLiteral("HDBUCHBAND")) || r.layout().element(QStringLiteral("HDBUCHBAND"));
        fenster->HasHDBand = hatBand;
        // Runs after listenBinder() has bound the open datasets, so this source takes the place of
        // any bound under the same name.
        r.setDataSource(QStringLiteral("ListenIBQuery"), hd.get());
        // Loads the detail rows of the posting about to be printed. Without the detail band in the
        // layout the loading is skipped.
        r.onBeforePrint(QStringLiteral("BAND2"), [hd, hatBand](report::BandPrint& p) {
            if (hatBand)
                hd->laden(p.report.value(QStringLiteral("BNR")));
        });
        Listendruck::kontoauszug(Berichtstexte, geld()).anwenden(r.layout());
    });
}

// ---- 0/7 ----
void druckZahlungsuebersicht(TListenForm& f)
{
    Berichtstexte.BerichtErg1 = QStringLiteral("Zahlungsübersicht ") + comboText(f.steuerung().kontoVon);
    Berichtstexte.BerichtErg2 = text(f, "SaldoAltLabel");
    // The amount and the wording below come from the same balance, so the two cannot disagree.
    Berichtstexte.BerichtErg3 = Listendruck::zahlungsBetrag(f.PaymentBalance, geld());
    Berichtstexte.BerichtErg4 = Listendruck::zahlungsText(f.PaymentBalance);
    waehlerDruck(f, typ(f));
}

// ---- 0/2, 0/3, 0/5 ----
void kontoBereich(TListenForm& f)
{
    // Writes the account range into the first result line, for example "Konto: A bis B" for the
    // entries A and B.
    Berichtstexte.BerichtErg1 =
        QStringLiteral("Konto: ") + comboText(f.steuerung().kontoVon) + QStringLiteral(" bis ") + comboText(f.steuerung().kontoBis);
}

bool wDatumAn(TListenForm& f)
{
    const QCheckBox* w = suche<QCheckBox>(f, "WCheckBox");
    // A tick in a hidden box does not count, so the heading does not mention a value date the user
    // cannot see.
    return w && w->isChecked() && !w->isHidden();
}

void journalVariablen(TListenForm& f, report::Report& r)
{
    // These are the labels that fussZeigen() fills for the journals; they are read when the layout
    // is bound, so the print repeats the totals on screen.
    const QHash<QString, QString> a =
        labelTexte(f, {"SumSLabel", "SumHLabel", "SumHMwstLabel", "SumSMwstLabel", "SaldoNettoLabel", "SaldoUstLabel",
                       "SumSBruttoLabel", "SumHBruttoLabel", "SaldoBruttoLabel"});
    Listendruck::journal(f.ListType, Berichtstexte, a, an(f, "WCheckBox"), geld()).anwenden(r.layout());
}

// The order clause of the journal follows the screen's sort by voucher number
// for the print and is put back afterwards, also when the print fails.
class JournalSortierung {
public:
    JournalSortierung(Dataset& ds, const QHeaderView* kopf)
        : m_ds(ds)
        , m_sql(ds.selectSql())
    {
        // Without a header, a sort indicator or an open dataset there is nothing to carry over,
        // and the statement stays untouched.
        if (!kopf || !kopf->isSortIndicatorShown() || !ds.isOpen())
            return;
        // The section is a logical column and equals the position of the field, even when the
        // columns are shown in another order.
        const int spalte = kopf->sortIndicatorSection();
        const QStringList felder = ds.fieldNames();
        if (spalte < 0 || spalte >= felder.size())
            return;
        const QString order = Listendruck::orderBy(
            {Listendruck::Sortierung{felder[spalte], kopf->sortIndicatorOrder() == Qt::DescendingOrder}});
        // An empty clause means that this sort is not carried over to the print; the dataset is
        // then not reopened.
        if (order.isEmpty())
            return;
        m_geaendert = true;
        ds.close();
        // The clause is added to the remembered statement, which the destructor later sets again
        // unchanged.
        ds.setSelectSql(Listendruck::mitOrderBy(m_sql, order));
        ds.open();
    }
    ~JournalSortierung()
    {
        if (!m_geaendert)
            return;
        m_ds.close();
        m_ds.setSelectSql(m_sql);
        // A destructor must not let an exception out: if it ran during the unwinding of a failed
        // print, the program would be terminated.
        try {
            m_ds.open();
        } catch (...) {
            // The list stays closed; the next load opens it again.
        }
    }

private:
    Dataset& m_ds;
    QString m_sql;
    bool m_geaendert = false;
};

void druckJournal(TListenForm& f)
{
    kontoBereich(f);
    Berichtstexte.BerichtZeitraum = Listendruck::journalZeitraum(wDatumAn(f), f.WholePeriod, von(), bis());
    Listendaten& d = f.daten();
    // ladeJournal() closes both datasets and opens the one of the chosen view, so the open one is
    // the list on screen.
    Dataset& ds = d.JournalIBQuery.isOpen() ? d.JournalIBQuery : d.JournalEinfachIBQuery;
    const QTableView* grid = f.grid();
    // The header is passed on only if the grid shows this very dataset, since its column numbers
    // would otherwise belong to another model. The object must exist before the report starts, so
    // that the binder reads the rows in the new order.
    JournalSortierung sortierung(ds, grid && grid->model() == &ds ? grid->horizontalHeader() : nullptr);
    Berichtstexte.BerichtHaus = QStringLiteral("Journal ") + f.HouseName;
    QPointer<TListenForm> fenster(&f);
    fensterDruck(f, typ(f), [fenster](report::Report& r) {
        if (fenster)
            journalVariablen(*fenster, r);
    });
}

void druckBuchungenNachKonten(TListenForm& f)
{
    kontoBereich(f);
    Berichtstexte.BerichtZeitraum = Listendruck::journalZeitraum(wDatumAn(f), f.WholePeriod, von(), bis());
    Berichtstexte.BerichtHaus = QStringLiteral("Buchungsübersicht nach Konten ") + f.HouseName;
    QPointer<TListenForm> fenster(&f);
    // This list is printed in the order of its statement; the sort shown in the grid is not
    // carried over as it is in druckJournal().
    fensterDruck(f, typ(f), [fenster](report::Report& r) {
        if (fenster)
            journalVariablen(*fenster, r);
    });
}

void druckOffenePosten(TListenForm& f)
{
    kontoBereich(f);
    Berichtstexte.BerichtZeitraum = Listendruck::opZeitraum(f.WholePeriod, von(), bis());
    // The grouping by account takes precedence: with that box ticked the house name is used even
    // if all houses are selected.
    if (an(f, "CheckBoxOPListeNachKonten"))
        Berichtstexte.BerichtHaus = QStringLiteral("Offene Posten Übersicht nach Konten ") + f.HouseName;
    else if (f.AllHouses)
        Berichtstexte.BerichtHaus = QStringLiteral("Offene Posten Übersicht Alle Objekte");
    else
        Berichtstexte.BerichtHaus = QStringLiteral("Offene Posten Übersicht ") + f.HouseName;
    QPointer<TListenForm> fenster(&f);
    fensterDruck(f, typ(f), [fenster](report::Report& r) {
        if (fenster)
            journalVariablen(*fenster, r);
    });
}

// ---- 0/4 ----
void druckIstJournal(TListenForm& f)
{
    Berichtstexte.BerichtTitel.clear();
    Berichtstexte.BerichtHaus.clear();
    Berichtstexte.BerichtZeitraum = Listendruck::istJournalZeitraum(f.WholePeriod, von(), bis());
    const bool konten = gewaehlt(f, QStringLiteral("Buchungsübersicht nach Konten"));
    Berichtstexte.BerichtHaus = (konten ? QStringLiteral("Buchungsübersicht nach Konten ") : QStringLiteral("Journal ")) + f.HouseName;
    // The texts are shared by all prints, and BerichtErg2 is set only when both sides are chosen.
    // Without clearing, the line of an earlier print would remain.
    Berichtstexte.BerichtErg1.clear();
    Berichtstexte.BerichtErg2.clear();
    // Takes the index of the from-combo of a pair: bereich(0) joins combos 0 and 1 for income,
    // bereich(2) joins 2 and 3 for expenses.
    auto bereich = [&f](int erstes) {
        return comboText(f.istJournal(erstes)) + QStringLiteral(" bis ") + comboText(f.istJournal(erstes + 1));
    };
    // Passed on to the layout as the chosen side: 0 for income, 1 for expenses, 2 for both.
    int sortiert = 2;
    if (gewaehlt(f, QStringLiteral("Einnahmen"))) {
        sortiert = 0;
        Berichtstexte.BerichtErg1 = QStringLiteral("Konto: ") + bereich(0);
    } else if (gewaehlt(f, QStringLiteral("Ausgaben"))) {
        sortiert = 1;
        Berichtstexte.BerichtErg1 = QStringLiteral("Konto: ") + bereich(2);
    } else {
        Berichtstexte.BerichtErg1 = QStringLiteral("Einnahme Konto: ") + bereich(0);
        Berichtstexte.BerichtErg2 = QStringLiteral("Ausgabe Konto: ") + bereich(2);
    }
    QPointer<TListenForm> fenster(&f);
    fensterDruck(f, typ(f), [fenster, sortiert](report::Report& r) {
        if (!fenster)
            return;
        const QHash<QString, QString> a =
            labelTexte(*fenster, {"LabelEinNetto", "LabelEinUst", "LabelEinBrutto", "LabelAusNetto", "LabelAusUst", "LabelAusBrutto",
                                  "LabelSaldoNetto", "LabelSaldoUst", "LabelSaldoBrutto"});
        Listendruck::istJournal(sortiert, Berichtstexte, a).anwenden(r.layout());
    });
}

// ---- 0/6 ----
void druckFinanzstatus(TListenForm& f)
{
    const QDateEdit* datum = suche<QDateEdit>(f, "DatumFinanzstatus");
    // If the window has no date field, the date kept in the form is used.
    Berichtstexte.BerichtErg2 = QStringLiteral("Finanzstatus vom ")
        + (datum ? datum->date() : f.DatumFinanzstatus).toString(QStringLiteral("dd.MM.yyyy"));
    std::vector<Listendruck::FinanzZeile> zeilen;
    std::vector<int> auswahl;
    // The model is looked up by its name and not taken from the grid, because the grid may be
    // showing another model at this moment.
    if (const auto* modell = f.findChild<QStandardItemModel*>(QStringLiteral("cxGridListenTableViewFinanzstatus"))) {
        for (int r = 0; r < modell->rowCount(); ++r) {
            Listendruck::FinanzZeile z;
            for (int c = 0; c < 7; ++c)
                z.texte << modell->index(r, c).data().toString();
            zeilen.push_back(z);
        }
        // Selected row numbers mean something for this model only while the grid displays it;
        // otherwise the selection stays empty.
        if (f.grid()->model() == modell && f.grid()->selectionModel())
            for (const QModelIndex& i : f.grid()->selectionModel()->selectedRows())
                auswahl.push_back(i.row());
    }
    QStringList haeuser;
    if (const QComboBox* h = f.steuerung().haus)
        for (int i = 0; i < h->count(); ++i)
            haeuser << h->itemText(i);
    // The report reads its rows from this dataset, so it has to be filled before the print is
    // started.
    Dataset& ds = f.daten().FinanzStatusIBDataSet;
    Listendruck::finanzstatusFuellen(
        ds, Listendruck::finanzstatus(zeilen, auswahl, f.AllHouses, f.finanzGruppierung(), haeuser, f.HouseNr));
    Berichtstexte.BerichtErg1 = text(f, "UmsBetragLabel");
    waehlerDruck(f, typ(f));
    // listenBinder() binds each open dataset, so these rows are closed to keep them out of the
    // next print.
    ds.close();
}

// ---- 0/8 ----
void druckKontenblatt(TListenForm& f)
{
    QPointer<TListenForm> fenster(&f);
    fensterDruck(f, typ(f), [fenster](report::Report& r) {
        if (!fenster)
            return;
        TListenForm& f = *fenster;
        // Indexed by month 0 to 11 and by Soll, Bezahlt, Saldo; entries without a cell stay null.
        std::array<std::array<QVariant, 3>, 12> monate{};
        if (const auto* blatt = f.findChild<QTableWidget*>(QStringLiteral("cxGridKontenblattTableViewKontenblatt"))) {
            static const char* const spalten[3] = {"Soll", "Bezahlt", "Saldo"};
            for (int c = 0; c < blatt->columnCount(); ++c) {
                const QTableWidgetItem* kopf = blatt->horizontalHeaderItem(c);
                // The columns are found by their headings, so their position in the table does not
                // matter. Example: with "Saldo" above column 5, the cell in row 2 goes to
                // monate[2][2].
                for (int s = 0; s < 3; ++s)
                    if (kopf && kopf->text() == QLatin1String(spalten[s]))
                        for (int m = 0; m < 12 && m < blatt->rowCount(); ++m)
                            if (const QTableWidgetItem* zelle = blatt->item(m, c))
                                monate[size_t(m)][size_t(s)] = zelle->data(Qt::DisplayRole);
            }
        }
        const QHash<QString, QString> a =
            labelTexte(f, {"vBewSollLabel", "vBewZahlLabel", "vBewGesLabel", "BewSollLabel", "BewZahlLabel", "BewGesLabel"});
        Listendruck::kontenblatt(comboText(f.jahre()), an(f, "CheckBoxKontenBlattWDatum"), objektText(f), text(f, "BewEigLabel"),
                                 an(f, "CheckBoxKontenBlattKeinSaldo"), a, monate)
            .anwenden(r.layout());
    });
}

// ---- 0/9 ----
void druckEinnahmen(TListenForm& f)
{
    // Must come before the print, because the binder takes over the rows in the order they have
    // then.
    einnahmenSortieren(f);
    QPointer<TListenForm> fenster(&f);
    fensterDruck(f, typ(f), [fenster](report::Report& r) {
        if (!fenster)
            return;
        TListenForm& f = *fenster;
        const bool eig = f.einnahmen() && f.einnahmen()->currentIndex() == 1;
        const QHash<QString, QString> a = labelTexte(
            f, {"EigGNSumLabel", "EigSonUmlSumLabel", "EigSonLabel", "lblBetragNetto", "lblBetragBrutto", "lblOPBetrag", "MieteSumLabel",
                "BKSumLabel", "HKSumLabel", "GNSumLabel", "SGesamtLabel", "SGesamtNettoLabel", "SOPBetragLabel"});
        std::array<double, 8> summen{};
        // Copies exactly eight sums, so IncomePositionSums must hold at least eight.
        std::copy_n(f.IncomePositionSums.begin(), 8, summen.begin());
        Listendruck::einnahmen(eig, f.WholePeriod, von(), bis(), f.HouseName, vzNamen(eig), summen, a, geld())
            .anwenden(r.layout());
    });
}

// ---- 0/10 ----
void druckSaldenliste(TListenForm& f)
{
    if (an(f, "CheckBox1"))
        Berichtstexte.BerichtZeitraum += QStringLiteral(" (W-Datum)");
    const bool eig = f.saldenlisteBewEig() && f.saldenlisteBewEig()->currentIndex() > 0;
    Berichtstexte.BerichtHaus = (eig ? QStringLiteral("Saldenliste Eigentümer ") : QStringLiteral("Saldenliste Bewohner ")) + f.HouseName;
    // The layout prints one row per account, its positions from the detail table
    // below it, so that the sums count each account once.
    auto konten = std::make_shared<report::ReportRows>();
    {
        const Dataset& ds = f.daten().SaldenlisteIBQuery;
        const QStringList felder = ds.fieldNames();
        *konten = report::ReportRows(felder);
        // A list that is not open gives no rows, and the print then has an empty table.
        for (int z = 0; ds.isOpen() && z < ds.recordCount(); ++z) {
            // Example: an account with one master row and three position rows is taken over as a
            // single row.
            if (ds.value(z, QStringLiteral("ISMASTER")).toInt() != 1)
                continue;
            QVariantList zeile;
            for (const QString& feld : felder)
                zeile << ds.value(z, feld);
            konten->append(std::move(zeile));
        }
    }
    QPointer<TListenForm> fenster(&f);
    fensterDruck(f, typ(f), [fenster, eig, konten](report::Report& r) {
        if (!fenster)
            return;
        // Has to follow the general binding, as it replaces the full rows bound under this name by
        // the master rows.
        r.setDataSource(QStringLiteral("SaldenlisteIBQuery"), konten.get());
        Listendruck::saldenliste(objektText(*fenster), Berichtstexte, an(*fenster, "AltCBox"), eig, an(*fenster, "BNCheckBox"), geld())
            .anwenden(r.layout());
    });
}

// ---- 0/11 ----
report::ReportBinder einzelkontoBinder(TListenForm& f)
{
    // Used for the preview and for each statement of a batch. Labels and amounts are read when the
    // binder runs, so after RefreshList() it delivers those of the current account.
    QPointer<TListenForm> fenster(&f);
    return listenBinder(f, [fenster](report::Report& r) {
        if (!fenster)
            return;
        QHash<QString, QString> a;
        for (int i = 12; i <= 28; ++i) {
            const QString name = QStringLiteral("LabelEK%1").arg(i);
            // A label that does not exist is left out of the table here, whereas labelTexte()
            // would enter an empty text.
            if (const QLabel* l = fenster->findChild<QLabel*>(name))
                a.insert(name, l->text());
        }
        Listendruck::einzelkonto(Berichtstexte, an(*fenster, "AltEKCBox"), a, fenster->NetRentPaid, fenster->NetRentDebit, geld())
            .anwenden(r.layout());
    });
}

void druckEinzelkontoauszug(TListenForm& f)
{
    Listendaten& d = f.daten();
    // Stands at function level so that the fields stay visible for all statements of a batch.
    FelderFuerDruck felder(d.EinzKausIBQuery, {QStringLiteral("UST"), QStringLiteral("USTBETRAG"), QStringLiteral("BELEGNR")});
    Berichtstexte.BerichtHaus =
        (an(f, "WEKCheckBox") ? QStringLiteral("Einzelkontoauszug (W-Datum) ") : QStringLiteral("Einzelkontoauszug ")) + f.HouseName;
    // Fixed before anything is printed: the type also depends on AccountNr, which changes from
    // statement to statement below.
    const QString berichtTyp = typ(f);
    QStringList gewaehlt;
    {
        TEKontenAuswDlg dlg(f.database(), &f);
        const QComboBox* kontoVon = f.steuerung().kontoVon;
        Berichtstexte.BerichtErg1 = QStringLiteral("Konto ") + comboText(kontoVon).trimmed();
        {
            // The list is emptied and refilled as a whole, without a signal for each entry.
            const QSignalBlocker b(dlg.kandidaten());
            dlg.kandidaten()->clear();
            for (int i = 0; kontoVon && i < kontoVon->count(); ++i)
                dlg.kandidaten()->addItem(kontoVon->itemText(i));
        }
        dlg.listen()->setListen({}, {});
        dlg.zeitraumLabel()->setText(Berichtstexte.BerichtZeitraum);
        // Numbers below 200000 are treated as residents and the others as owners: 199999 offers
        // "Akt. Bewohner", 200000 offers "Akt. Eigentümer".
        dlg.Bewohner = f.AccountNr < 200000;
        dlg.Haus = f.HouseNr;
        dlg.Von = von();
        dlg.Bis = bis();
        {
            const QSignalBlocker b(dlg.auswahl());
            dlg.auswahl()->clear();
            dlg.auswahl()->addItems({QStringLiteral("Alle"), QStringLiteral("Wohnhaft im Zeitraum")});
            dlg.auswahl()->addItems(dlg.Bewohner ? QStringList{QStringLiteral("Akt. Bewohner"), QStringLiteral("Ausgezogene Bewohner")}
                                                 : QStringList{QStringLiteral("Akt. Eigentümer"), QStringLiteral("Ausgezogene Eigentümer")});
            dlg.auswahl()->setCurrentIndex(0);
        }
        dlg.setWindowTitle(QStringLiteral("Konten auswählen für Haus ") + f.HouseName);
        // If the dialog is cancelled the list stays empty; nothing is printed and only the reload
        // at the end runs.
        if (dlg.exec() == QDialog::Accepted)
            gewaehlt = dlg.gewaehlt();
    }
    if (!gewaehlt.isEmpty()) {
        // Runs without a binder, since no account is loaded yet. The button decides what follows:
        // mrOk shows one preview, mrYes prints all chosen accounts, and anything else prints
        // nothing.
        const int knopf = f.berichtAusfuehren(berichtTyp, nullptr);
        const report::ReportBinder binder = einzelkontoBinder(f);
        auto konto = [](const QString& eintrag) { return Listenwahl::kontoAusEintrag(eintrag); };
        if (knopf == mrOk) {
            MsgDlg(QStringLiteral("In der Vorschau wird nur der erste Kontoauszug angezeigt. Klicken Sie statt \"Vorschau\" auf "
                                  "\"Drucken\" wenn Sie alle ausgewählten Kontoauszüge drucken möchten."),
                   MsgKind::Information);
            f.AccountNr = konto(gewaehlt.first());
            // Set around the reload so that the account assigned here is kept, and cleared again
            // before the output.
            f.KeepAccountNr = true;
            f.RefreshList();
            f.KeepAccountNr = false;
            f.berichtAusgeben(binder, true);
        } else if (knopf == mrYes) {
            TPrStatus status(&f);
            status.Running = true;
            status.show();
            // Only the status window's "&Abbruch" acts while the statements print.
            f.StapelDruck = true;
            const ListenSteuerung& st = f.steuerung();
            QList<QWidget*> leisten;
            // Only controls that are enabled now are locked and remembered, so one that was
            // already disabled is not switched on afterwards. The status window and other windows
            // of their own are left out.
            for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w != &status && !w->isWindow() && w->isEnabled()) {
                    w->setEnabled(false);
                    leisten << w;
                }
            // When the window is embedded, these groups belong to the main window and are not
            // reached by the loop above. Groups inside this window are already locked through
            // their parents.
            for (QWidget* w : {st.hausBar, st.zeitraumBar, st.kontenBar})
                if (w && w->isEnabled() && !f.isAncestorOf(w)) {
                    w->setEnabled(false);
                    leisten << w;
                }
            f.KeepAccountNr = true;
            try {
                for (const QString& eintrag : gewaehlt) {
                    f.AccountNr = konto(eintrag);
                    f.RefreshList();
                    // Checked after the reload and before the output, so a cancelled batch prints
                    // no further statement.
                    if (!status.Running)
                        break;
                    status.setStatus(QStringLiteral("Drucke Einzelkontoauszug für ") + eintrag);
                    Berichtstexte.BerichtErg1 = QStringLiteral("Konto ") + eintrag.trimmed();
                    f.berichtAusgeben(binder, false);
                    // Lets the click on the abort button through; without it Running could not
                    // change during the loop.
                    QApplication::processEvents();
                }
            } catch (...) {
                // Has to undo the same things as the normal end below, or the window would stay
                // locked after a failed print; the error is then passed on.
                f.KeepAccountNr = false;
                f.StapelDruck = false;
                for (QWidget* w : leisten)
                    w->setEnabled(true);
                throw;
            }
            f.KeepAccountNr = false;
            f.StapelDruck = false;
            for (QWidget* w : leisten)
                w->setEnabled(true);
        }
    }
    // The screen shows the account of the from-account combo again.
    f.AccountNr = Listenwahl::kontoAusEintrag(comboText(f.steuerung().kontoVon));
    // Also runs after a cancelled dialog or a preview, so the list on screen fits the combo again.
    f.RefreshList();
}

}

// Builds the function that supplies a report with data. The row copies are held by a shared
// pointer inside it, because the report gets plain pointers that must stay valid after the binding
// has ended.
report::ReportBinder listenBinder(TListenForm& f, std::function<void(report::Report&)> nachLaden)
{
    QPointer<TListenForm> fenster(&f);
    auto zeilen = std::make_shared<std::vector<std::unique_ptr<report::ReportRows>>>();
    return [fenster, zeilen, nachLaden](report::Report& r) {
        // Each run drops the rows of the run before, so a report bound earlier with the same
        // binder must no longer be in use.
        zeilen->clear();
        if (!fenster)
            return;
        for (Dataset* ds : fenster->daten().Datasets()) {
            if (!ds->isOpen())
                continue;
            // Each set of rows has its own allocation, so its address stays valid when the vector
            // grows.
            zeilen->push_back(std::make_unique<report::ReportRows>(listenZeilen(*ds)));
            r.setDataSource(ds->name(), zeilen->back().get());
        }
        // Comes last so that the print's own step can override the sources bound above and set the
        // layout's texts.
        if (nachLaden)
            nachLaden(r);
    };
}

void listendruckeEinrichten()
{
    Listenlader& l = Listenlader::instance();
    // The second number is the list's ListType, the same value from which typ() derives the
    // report.
    l.addDruck(0, 0, druckUebersichtBankkonto);
    l.addDruck(0, 1, druckKontoauszug);
    l.addDruck(0, 2, druckJournal);
    l.addDruck(0, 3, druckBuchungenNachKonten);
    l.addDruck(0, 4, druckIstJournal);
    l.addDruck(0, 5, druckOffenePosten);
    l.addDruck(0, 6, druckFinanzstatus);
    l.addDruck(0, 7, druckZahlungsuebersicht);
    l.addDruck(0, 8, druckKontenblatt);
    l.addDruck(0, 9, druckEinnahmen);
    l.addDruck(0, 10, druckSaldenliste);
    l.addDruck(0, 11, druckEinzelkontoauszug);
}

}
