/*
 * Loads four account lists of tenants and owners into the lists form: the account sheet of a year,
 * the statement of a single account, the income of a period and the balance list. Each loader
 * reads its options from Vars and from widgets found by object name, has Personenkontolisten fetch
 * and total the data, then writes the results into grids and labels. The account sheet and the
 * statement store the chosen account in f.AccountNr, which the balance list uses to pick its
 * current row. The income loader finishes its grid with einnahmenSortieren, which works only on a
 * grid already showing the income query.
 */
#include "reports/ui/Personenkontenlisten.h"
#include "reports/ui/Spaltenansicht.h"

#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "reports/Listendaten.h"
#include "reports/Listendruck.h"
#include "reports/Listenwahl.h"
#include "reports/Personenkontolisten.h"
#include "reports/ui/Ereignissperre.h"
#include "reports/ui/ListenSteuerung.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/TListenForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

namespace domv {

namespace {

namespace P = Personenkontolisten;

QString geld()
{
    return Vars ? Vars->Geldsymbol : QString();
}

// Searches the form's children at any depth for this object name and type. The result is null when
// the name is missing or belongs to another widget class, so callers have to test it.
template <class T>
T* suche(TListenForm& f, const char* name)
{
    return f.findChild<T*>(QString::fromLatin1(name));
}

// Works for check boxes, radio buttons and push buttons alike through their common base class. A
// missing button counts as not checked.
bool an(TListenForm& f, const char* name)
{
    const auto* c = suche<QAbstractButton>(f, name);
    return c && c->isChecked();
}

// A name without a label is skipped silently. The loaders rely on names put together at run time,
// so a misspelt name shows up only as a label that keeps its old text.
void setzen(TListenForm& f, const char* name, const QString& text)
{
    if (auto* l = suche<QLabel>(f, name))
        l->setText(text);
}

QString betrag(double x)
{
    return formatFloat(QStringLiteral("#,##0.00"), x);
}

// A balance label of the account sheet: aqua when zero or positive, red below.
void saldoFarbe(QLabel* l, double x)
{
    if (l)
        l->setStyleSheet(x >= 0 ? QStringLiteral("background-color: aqua;") : QStringLiteral("background-color: red;"));
}

void zeigen(QTableView* grid, Dataset& ds, const QList<QPair<QString, QString>>& spalten)
{
    spaltenZeigen(grid, ds, spalten);
}

// ---- 0/8 ----
void ladeKontenblatt(TListenForm& f)
{
    // Without an account entry or Vars the loader stops here and the sheet shown before stays
    // untouched.
    const QComboBox* von = f.steuerung().kontoVon;
    if (!von || von->count() == 0 || !Vars)
        return;
    // The heading is cleared before the entry is parsed, so an entry without an account does not
    // leave the previous person's name standing.
    auto* kopf = suche<QLabel>(f, "BewEigLabel");
    if (kopf)
        kopf->clear();
    const int knr = Listenwahl::kontoAusEintrag(von->currentText(), 8);
    if (knr < 0)
        return;
    // The account is kept on the form: the balance list selects its row by it, and the single
    // statement uses it when KeepAccountNr is set.
    f.AccountNr = knr;
    bool frueher = false;
    int enr = -1;
    // Takes the apartment number out of the account number. Only enr is used further on, for the
    // apartment query and the heading.
    TVars::SplitPersonKNR(knr, frueher, enr);
    Database& db = f.database();
    // In SQL, joining with a null Art or EBez gives null for the whole text, and the heading then
    // ends after the dash.
    const QString einheit = db.scalar(QStringLiteral("select Art || ' ' || EBez as SEBEZ from wohnung\n"
                                                     "where ONr = :IONR and ENR = :IENR"),
                                      {{QStringLiteral("IONR"), f.HouseNr}, {QStringLiteral("IENR"), enr}})
                                .toString();
    QString vorname, name;
    {
        // Account numbers from 200000 up belong to owners, whose names come from eigadr through
        // eignr; lower ones are looked up in bewohner. So 199999 is read as a tenant and 200000 as
        // an owner. Both statements return first name and surname in the same order, which the
        // reading code below depends on.
        Query q(db, knr > 199999 ? QStringLiteral("select EVname, EName, knr from eigadr, eigentuemer\n"
                                                  "where eigentuemer.ONr = :IONR and eigentuemer.KNR = :IKNR\n"
                                                  "and eigadr.eignr = eigentuemer.eignr")
                                 : QStringLiteral("select BVname, BName, knr from bewohner\n"
                                                  "where ONr = :IONR and KNR = :IKNR"));
        // Both statements use the same two parameter names, so one bind call serves either of
        // them.
        q.bind({{QStringLiteral("IONR"), f.HouseNr}, {QStringLiteral("IKNR"), knr}});
        q.exec();
        // If no row matches, both names stay empty and the heading still shows the apartment.
        if (q.next()) {
            vorname = q.value(0).toString().trimmed();
            name = q.value(1).toString().trimmed();
        }
    }
    if (kopf)
        kopf->setText(vorname + u' ' + name + QStringLiteral(", Wohnung ") + QString::number(enr) + QStringLiteral(" - ") + einheit);

    const bool wDatum = an(f, "CheckBoxKontenBlattWDatum");
    const bool keinSaldo = an(f, "CheckBoxKontenBlattKeinSaldo");
    // A missing or empty year box means the current year.
    const int jahr = f.jahre() && !f.jahre()->currentText().isEmpty() ? f.jahre()->currentText().toInt() : QDate::currentDate().year();
    Dataset jahrDaten(db, QStringLiteral("TempIBQuery"));
    Dataset frueherDaten(db, QStringLiteral("TempIBQuery"));
    // The two date ranges meet without gap or overlap. For 2024 the first dataset covers
    // 01.01.2024 to 31.12.2024 and the second 01.01.1900 to 31.12.2023, which supplies the balance
    // carried forward.
    P::kontoauszugOeffnen(jahrDaten, f.HouseNr, knr, QDate(jahr, 1, 1), QDate(jahr, 12, 31), wDatum);
    if (!keinSaldo)
        P::kontoauszugOeffnen(frueherDaten, f.HouseNr, knr, QDate(1900, 1, 1), QDate(jahr - 1, 12, 31), wDatum);
    // A null pointer instead of the second dataset tells the calculation that no earlier balance
    // is wanted; frueherDaten has not been opened in that case.
    const P::Kontenblatt k = P::kontenblatt(jahrDaten, keinSaldo ? nullptr : &frueherDaten, wDatum);
    jahrDaten.close();
    frueherDaten.close();
    // The sums outlive this loader on the form, while both datasets are local to it.
    f.AccountSheetSums = k.summen;

    // Row m holds month m + 1, so March is row 2; columns 1 to 3 hold debit, paid and balance. The
    // cells must already exist, because item() returns null for an empty cell and the result is
    // used without a test.
    if (QTableWidget* g = f.kontenblatt()) {
        g->setUpdatesEnabled(false);
        for (int m = 0; m < 12 && m < g->rowCount(); ++m) {
            g->item(m, 1)->setData(Qt::DisplayRole, P::zelle(k.summen[P::Soll][size_t(m)]));
            g->item(m, 2)->setData(Qt::DisplayRole, P::zelle(k.summen[P::Bezahlt][size_t(m)]));
            // The balance cell also depends on whether the month had postings. It keeps what
            // saldoZelle returns; the filling with 0,00 below touches columns 1 and 2 only.
            g->item(m, 3)->setData(Qt::DisplayRole, P::saldoZelle(k.summen[P::Saldo][size_t(m)], k.bewegt[size_t(m)]));
            // A month without postings shows 0 in its value cells.
            for (int c = 1; c <= 2; ++c)
                if (g->item(m, c)->text().isEmpty())
                    g->item(m, c)->setData(Qt::DisplayRole, QStringLiteral("0,00"));
        }
        g->setUpdatesEnabled(true);
    }
    // With the carried-forward balance switched off these labels are hidden, because the block
    // below then no longer updates them and they would show the figures of an earlier load.
    for (const char* n : {"vBewSollLabel", "vBewZahlLabel", "vBewGesLabel", "LabelSaldoAltKontenblatt"})
        if (auto* l = suche<QLabel>(f, n))
            l->setVisible(!keinSaldo);
    if (!keinSaldo) {
        setzen(f, "vBewSollLabel", betrag(k.vortragSoll));
        setzen(f, "vBewZahlLabel", betrag(k.vortragBezahlt));
        setzen(f, "vBewGesLabel", betrag(k.vortragGesamt));
        saldoFarbe(suche<QLabel>(f, "vBewGesLabel"), k.vortragGesamt);
    }
    setzen(f, "BewSollLabel", betrag(k.gesamtSoll));
    setzen(f, "BewZahlLabel", betrag(k.gesamtBezahlt));
    setzen(f, "BewGesLabel", betrag(k.gesamtSaldo));
    saldoFarbe(suche<QLabel>(f, "BewGesLabel"), k.gesamtSaldo);
}

// ---- 0/11 ----
void ladeEinzelkontoauszug(TListenForm& f)
{
    const QComboBox* von = f.steuerung().kontoVon;
    if (auto* l = f.listenName())
        l->setText(QStringLiteral("Einzelkontoauszug ") + (von ? von->currentText() : QString()));
    // With KeepAccountNr set, f.AccountNr was chosen elsewhere and must not be replaced by the
    // entry of the account box. Otherwise the entry decides, and one without an account ends the
    // load.
    if (!f.KeepAccountNr) {
        if (!von || von->count() == 0)
            return;
        const int knr = Listenwahl::kontoAusEintrag(von->currentText(), 8);
        if (knr < 0)
            return;
        f.AccountNr = knr;
    }
    if (!Vars)
        return;
    // Same limit as in the account sheet: 200000 and above are owner accounts. It decides column
    // titles, column order and the G/N choice below.
    const bool eig = f.AccountNr >= 200000;
    auto* keinVortrag = suche<QCheckBox>(f, "AltEKCBox");
    auto* keineSollst = suche<QCheckBox>(f, "CheckBoxKeineSollst");
    P::EinzelkontoOptionen o;
    o.onr = f.HouseNr;
    o.knr = f.AccountNr;
    o.von = Vars->DatumVon;
    o.bis = Vars->DatumBis;
    o.wDatum = an(f, "WEKCheckBox");
    o.keineSollstellungen = keineSollst && keineSollst->isChecked();
    o.keinVortrag = keinVortrag && keinVortrag->isChecked();
    // A combo box without a selection reports index -1, which is raised to 0. Tenant accounts pass
    // 0 whatever the box shows.
    o.mitGN = eig && f.ekMitGN() ? std::max(0, f.ekMitGN()->currentIndex()) : 0;
    {
        // The lock covers only the visibility changes in this block and ends with it, before the
        // data is loaded.
        Ereignissperre sperre(f);
        if (f.ekMitGN())
            f.ekMitGN()->setVisible(eig);
        if (keinVortrag)
            keinVortrag->setVisible(!o.keineSollstellungen);
        // LabelEK12 to LabelEK16 are the debit totals filled further down. They still receive
        // their text while hidden.
        for (const char* n : {"Label38", "LabelEK12", "LabelEK13", "LabelEK14", "LabelEK15", "LabelEK16"})
            if (auto* l = suche<QLabel>(f, n))
                l->setVisible(!o.keineSollstellungen);
        // The carry-forward panel needs both options off: debit entries must be shown and the
        // carry-forward must be wanted.
        if (auto* panel = suche<QWidget>(f, "PanelEKVortragRechts"))
            panel->setVisible(!o.keineSollstellungen && !o.keinVortrag);
    }
    auto* grid = suche<QTableView>(f, "cxGridEinzkausDBTableView");
    if (grid)
        grid->setUpdatesEnabled(false);
    Listendaten& d = f.daten();
    // The rows for the grid are in d.EinzKausIBQuery, while e holds the totals and the
    // carry-forward for the labels.
    const P::Einzelkonto e = P::ladeEinzelkonto(d, o);
    Dataset& ds = d.EinzKausIBQuery;
    QList<QPair<QString, QString>> spalten{{QStringLiteral("DATUM"), o.wDatum ? QStringLiteral("W-Datum") : QStringLiteral("Datum")},
                                           {QStringLiteral("BEMERKUNG"), QStringLiteral("")},
                                           {QStringLiteral("TEXT"), QStringLiteral("Text")}};
    // Owners get the G/N column from ISGN ahead of the amounts, tenants get it from GN behind
    // them.
    if (eig)
        spalten << qMakePair(QStringLiteral("ISGN"), QStringLiteral("G/N"));
    // The same three fields serve both kinds of account and only the titles change: MIETE is
    // headed "Hausgeld" for an owner and "Miete" for a tenant.
    spalten << qMakePair(QStringLiteral("MIETE"), eig ? QStringLiteral("Hausgeld") : QStringLiteral("Miete"))
            << qMakePair(QStringLiteral("BK"), eig ? QStringLiteral("Rücklagen") : QStringLiteral("BK"))
            << qMakePair(QStringLiteral("HK"), eig ? QStringLiteral("Son.Uml.") : QStringLiteral("HK"));
    if (!eig)
        spalten << qMakePair(QStringLiteral("GN"), QStringLiteral("G/N"));
    spalten << qMakePair(QStringLiteral("SALDO"), QStringLiteral("Saldo"));
    ds.setDisplayFormat(QStringLiteral("SALDO"), QStringLiteral("#,##0.00"));
    for (const char* feld : {"UST", "USTBETRAG", "HAUSGELD", "BNR", "ISOP", "BELEGNR"})
        ds.setFieldVisible(QString::fromLatin1(feld), false);
    zeigen(grid, ds, spalten);
    if (grid) {
        grid->setUpdatesEnabled(true);
        if (!ds.isEmpty())
            grid->selectRow(0);
    }
    // Kept on the form because e ends with this function.
    f.NetRentPaid = e.netRentPaid;
    f.NetRentDebit = e.netRentDebit;

    static const char* const vortragLabels[5] = {"DBTextEKVortragMiete", "DBTextEKVortragBK", "DBTextEKVortragHK",
                                                 "DBTextEKVortragGN", "DBTextEKVortragSaldo"};
    for (int i = 0; i < 5; ++i)
        setzen(f, vortragLabels[i], betrag(e.vortrag[size_t(i)]));
    // The headings are assigned by position, not by the label's name. For an owner LabelEKMiete
    // reads "G/N" and LabelEKGN reads "Son.Uml.", so the order of this list has to match the order
    // of the totals written below it.
    const QStringList kopf = eig ? QStringList{QStringLiteral("G/N"), QStringLiteral("Hausgeld"), QStringLiteral("Rücklagen"),
                                               QStringLiteral("Son.Uml."), QStringLiteral("Summe")}
                                 : QStringList{QStringLiteral("Miete"), QStringLiteral("BK"), QStringLiteral("HK"),
                                               QStringLiteral("G/N"), QStringLiteral("Summe")};
    static const char* const kopfLabels[5] = {"LabelEKMiete", "LabelEKBK", "LabelEKHK", "LabelEKGN", "LabelEKSumme"};
    for (int i = 0; i < 5; ++i)
        setzen(f, kopfLabels[i], kopf[i]);
    const std::array<double, 5> soll = P::zeile(e, e.soll), bezahlt = P::zeile(e, e.bezahlt), saldo = P::saldoZeile(e);
    // The label numbers form three rows of five: debit from 12, paid from 18, balance from 24. For
    // i = 2 this writes LabelEK14, LabelEK20 and LabelEK26; the numbers 17 and 23 are not used
    // here.
    for (int i = 0; i < 5; ++i) {
        // The temporary byte array lives until the end of the statement, so its pointer stays
        // valid during the call. It must not be stored in a variable for later use.
        setzen(f, QStringLiteral("LabelEK%1").arg(12 + i).toLatin1().constData(), betrag(soll[size_t(i)]));
        setzen(f, QStringLiteral("LabelEK%1").arg(18 + i).toLatin1().constData(), betrag(bezahlt[size_t(i)]));
        setzen(f, QStringLiteral("LabelEK%1").arg(24 + i).toLatin1().constData(), betrag(saldo[size_t(i)]));
    }
}

// ---- 0/9 ----
void ladeEinnahmen(TListenForm& f)
{
    if (!Vars)
        return;
    const QString zeitraum = Vars->DatumVon.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
        + Vars->DatumBis.toString(QStringLiteral("dd.MM.yyyy"));
    setzen(f, "BewLabel", QStringLiteral("Mieteinnahmen für den Zeitraum vom ") + zeitraum);
    setzen(f, "EigLabel", QStringLiteral("Hausgeldzahlungen für den Zeitraum vom ") + zeitraum);
    // Tab 1 shows the owners; any other tab, or no tab widget, means tenants.
    const bool eig = f.einnahmen() && f.einnahmen()->currentIndex() == 1;
    // The VAT filter applies to tenants only. Owners, and tenants with neither radio button
    // checked, get all income.
    P::Mwst mwst = P::Mwst::Alle;
    if (!eig && an(f, "GewerblichRButton"))
        mwst = P::Mwst::Gewerblich;
    else if (!eig && an(f, "NichtGewerblichRButton"))
        mwst = P::Mwst::NichtGewerblich;
    // Each tab has its own grid, but both show the one query EinnIBQuery, so only the grid of the
    // current tab is bound to it.
    auto* grid = suche<QTableView>(f, eig ? "cxGridEinnahmenEigDBTableView" : "cxGridEinnahmenBewDBTableView1");
    if (grid)
        grid->setUpdatesEnabled(false);
    Dataset& ds = f.daten().EinnIBQuery;
    const P::Einnahmen e = P::ladeEinnahmen(ds, f.HouseNr, Vars->DatumVon, Vars->DatumBis, eig, mwst, an(f, "SollBuRButton"));
    QList<QPair<QString, QString>> spalten{{QStringLiteral("DATUM"), QStringLiteral("Datum")},
                                           {QStringLiteral("KSTRSOLL"), QStringLiteral("Soll")},
                                           {QStringLiteral("KSTRHABEN"), QStringLiteral("Haben")},
                                           {QStringLiteral("BELEGNR"), QStringLiteral("Beleg-Nr.")},
                                           {QStringLiteral("TEXT"), QStringLiteral("Text")},
                                           {QStringLiteral("BETRAGH"), QStringLiteral("Netto")},
                                           {QStringLiteral("MWST"), QStringLiteral("MwSt.")},
                                           {QStringLiteral("BETRAG"), QStringLiteral("Brutto")},
                                           {QStringLiteral("OPBETRAG"), QStringLiteral("OP Betrag")}};
    if (!eig)
        spalten << qMakePair(QStringLiteral("USTBETRAG"), QStringLiteral("Ust.-Betrag"));
    for (const char* feld : {"BETRAGH", "BETRAG", "OPBETRAG", "USTBETRAG"})
        ds.setDisplayFormat(QString::fromLatin1(feld), QStringLiteral("#,##0.00"));
    // The other tab's grid lets go of the query.
    if (auto* anderes = suche<QTableView>(f, eig ? "cxGridEinnahmenBewDBTableView1" : "cxGridEinnahmenEigDBTableView"))
        anderes->setModel(nullptr);
    zeigen(grid, ds, spalten);
    if (grid) {
        grid->setUpdatesEnabled(true);
        if (!ds.isEmpty())
            grid->selectRow(0);
    }
    // Has to follow zeigen, because the sorting does nothing unless the grid's model is this
    // query. The sums in e are already computed and do not depend on the row order.
    einnahmenSortieren(f);
    // IncomePositionSums needs at least as many places as e.positionen, as nothing checks the
    // index here.
    for (size_t i = 0; i < e.positionen.size(); ++i)
        f.IncomePositionSums[i] = e.positionen[i];

    const QString mitGeld = QStringLiteral(" ") + geld();
    const TVorauszArten& arten = eig ? Vars->VZEigentuemer : Vars->VZMieter;
    const QString vor = eig ? QStringLiteral("EigVZ") : QStringLiteral("VZ");
    // Collects the tenants' positions by class: 10 for rent, 11 for BK and 12 for HK. A position
    // of class 11 with 50.00 adds to klassen[1] and so appears in BKSumLabel. Other classes are
    // left out of these three sums.
    double klassen[3] = {0, 0, 0};
    // The names and classes in arten are counted from 1, the sums in e.positionen from 0. For i =
    // 3 a tenant's labels are VZ3Label and VZSum3Label, an owner's EigVZ3Label and EigVZSum3Label,
    // and the sum is positionen[2].
    for (int i = 1; i <= 8; ++i) {
        const QString& name = arten.Bezeichnung[size_t(i)];
        setzen(f, (vor + QString::number(i) + QStringLiteral("Label")).toLatin1().constData(), name);
        // A position without a name gets an empty sum label, but its amount still counts in the
        // class sums below.
        setzen(f, (vor + QStringLiteral("Sum") + QString::number(i) + QStringLiteral("Label")).toLatin1().constData(),
               name.isEmpty() ? QString() : betrag(e.positionen[size_t(i - 1)]) + mitGeld);
        const int klasse = arten.Klasse[size_t(i)];
        if (!eig && klasse >= 10 && klasse <= 12)
            klassen[klasse - 10] += e.positionen[size_t(i - 1)];
    }
    // The places after the eight named positions are fixed: 8 holds the special contributions
    // shown for owners, 9 the G/N amount shown for both.
    if (eig) {
        setzen(f, "EigSonUmlSumLabel", betrag(e.positionen[8]) + mitGeld);
        setzen(f, "EigGNSumLabel", betrag(e.positionen[9]) + mitGeld);
        setzen(f, "lblBetragNetto", betrag(e.netto));
        setzen(f, "lblBetragBrutto", betrag(e.brutto));
        setzen(f, "lblOPBetrag", betrag(e.offen));
    } else {
        setzen(f, "GNSumLabel", betrag(e.positionen[9]) + mitGeld);
        setzen(f, "MieteSumLabel", betrag(klassen[0]) + mitGeld);
        setzen(f, "BKSumLabel", betrag(klassen[1]) + mitGeld);
        setzen(f, "HKSumLabel", betrag(klassen[2]) + mitGeld);
        setzen(f, "SGesamtLabel", betrag(e.brutto));
        setzen(f, "SGesamtNettoLabel", betrag(e.netto));
        setzen(f, "SOPBetragLabel", betrag(e.offen));
    }
}

// ---- 0/10 ----
void ladeSaldenliste(TListenForm& f)
{
    if (!Vars)
        return;
    P::SaldenlisteOptionen o;
    o.onr = f.HouseNr;
    o.von = Vars->DatumVon;
    o.bis = Vars->DatumBis;
    o.eigentuemer = f.saldenlisteBewEig() && f.saldenlisteBewEig()->currentIndex() == 1;
    o.wDatum = an(f, "CheckBox1");
    o.mieteNetto = an(f, "BNCheckBox");
    o.keineNullwerte = an(f, "NullCheckBox");
    o.keinVortrag = an(f, "AltCBox");
    o.konten = P::gewaehlteKonten(f.SaldenlisteKonten);
    Listendaten& d = f.daten();
    // Fills two tables in memory, one row per account and the detail rows that belong to it,
    // linked by KNR. This happens even if the tree is missing.
    P::ladeSaldenliste(d, o);

    QTreeView* baum = f.saldenliste();
    if (!baum)
        return;
    // Read before the model is cleared, since clearing removes the columns and with them the width
    // the user may have set. It is put back at the end.
    const int breite = baum->columnWidth(1);
    // The model is a child of the form and found again by its object name, so later loads reuse it
    // and it is deleted together with the form.
    auto* modell = f.findChild<QStandardItemModel*>(QStringLiteral("cxGridSaldenlisteDBTableView1"));
    if (!modell) {
        modell = new QStandardItemModel(&f);
        modell->setObjectName(QStringLiteral("cxGridSaldenlisteDBTableView1"));
    }
    baum->setUpdatesEnabled(false);
    // Clearing also drops the header texts, so they have to be set again on each load.
    modell->clear();
    modell->setHorizontalHeaderLabels({QStringLiteral("Konto"), o.eigentuemer ? QStringLiteral("Eigentümer") : QStringLiteral("Bewohner"),
                                       QStringLiteral("Vortrag"), QStringLiteral("Soll"), QStringLiteral("Bezahlt"),
                                       QStringLiteral("Saldo"), QStringLiteral("Saldo (+Vortr.)")});
    Dataset& m = d.dxMemDataSaldenliste;
    Dataset& det = d.dxMemDataSaldenlisteDetail;
    // A null value gives an empty cell, while a zero is shown as a number. The new item belongs to
    // the caller until it is appended to the model.
    auto zahlZelle = [](const QVariant& v) {
        auto* i = new QStandardItem(v.isNull() ? QString() : formatFloat(QStringLiteral("#,##0.00"), v.toDouble()));
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    // If the account last used is not in the list, the first row becomes the current one.
    int aktuell = 0;
    for (int r = 0; r < m.recordCount(); ++r) {
        const QVariant knr = m.value(r, QStringLiteral("KNR"));
        if (knr.toInt() == f.AccountNr)
            aktuell = r;
        QList<QStandardItem*> zeile{new QStandardItem(m.value(r, QStringLiteral("KNRSTR")).toString()),
                                    new QStandardItem(m.value(r, QStringLiteral("SKBEZ")).toString()),
                                    zahlZelle(m.value(r, QStringLiteral("RVORTRAG"))),
                                    zahlZelle(m.value(r, QStringLiteral("RSOLL"))),
                                    zahlZelle(m.value(r, QStringLiteral("RBEZ"))),
                                    zahlZelle(m.value(r, QStringLiteral("RSALDO"))),
                                    zahlZelle(m.value(r, QStringLiteral("RSALDOGES")))};
        // The first cell carries the account number itself, as its text is only the display form
        // KNRSTR. Detail rows do not get this value, so it has to be read from their parent.
        zeile.first()->setData(knr, Qt::UserRole);
        // Scans the whole detail table for each account: 100 accounts with 300 detail rows make
        // 30,000 comparisons. The details keep their table order.
        for (int k = 0; k < det.recordCount(); ++k) {
            if (det.value(k, QStringLiteral("KNR")) != knr)
                continue;
            // A detail row has the same seven columns as its account. The account, carry-forward
            // and last balance cells stay empty.
            zeile.first()->appendRow({new QStandardItem, new QStandardItem(det.value(k, QStringLiteral("SKBEZ")).toString()),
                                      new QStandardItem, zahlZelle(det.value(k, QStringLiteral("RSOLL"))),
                                      zahlZelle(det.value(k, QStringLiteral("RBEZ"))),
                                      zahlZelle(det.value(k, QStringLiteral("RSALDO"))), new QStandardItem});
        }
        modell->appendRow(zeile);
    }
    if (baum->model() != modell)
        baum->setModel(modell);
    // Columns 2 and 6 are the two that involve the carry-forward. They can be hidden only now,
    // when the model has its columns again.
    baum->setColumnHidden(2, o.keinVortrag);
    baum->setColumnHidden(6, o.keinVortrag);
    // On the first load the tree has no column 1 and reports width 0, so a default applies; later
    // the former width wins.
    baum->setColumnWidth(1, breite > 0 ? breite : (o.keinVortrag ? 282 : 380));
    if (m.recordCount() > 0) {
        // Record r is also top-level row r of the model, so one index sets the current row in both
        // the dataset and the tree.
        m.setCurrentRow(aktuell);
        baum->setCurrentIndex(modell->index(aktuell, 0));
    }
    // If both buttons are checked, collapsing wins.
    if (an(f, "SplitCheckBox"))
        baum->collapseAll();
    else if (an(f, "cxButtonSaldenlisteExpandAll"))
        baum->expandAll();
    baum->setUpdatesEnabled(true);
}

} // namespace

// Turns the sort arrow of the visible income grid into an "order by" line and runs the query
// again, so the database does the sorting. Does nothing when the grid is missing, shows another
// model, the query is closed or no sort arrow is displayed.
void einnahmenSortieren(TListenForm& f)
{
    const bool eig = f.einnahmen() && f.einnahmen()->currentIndex() == 1;
    auto* grid = suche<QTableView>(f, eig ? "cxGridEinnahmenEigDBTableView" : "cxGridEinnahmenBewDBTableView1");
    Dataset& ds = f.daten().EinnIBQuery;
    if (!grid || grid->model() != &ds || !ds.isOpen() || !grid->horizontalHeader()->isSortIndicatorShown())
        return;
    const QHeaderView* kopf = grid->horizontalHeader();
    const QStringList felder = ds.fieldNames();
    // The header reports the logical section, which stays the same when columns are moved on
    // screen, so it can serve as index into the field names. Without a sorted column it may lie
    // outside the list.
    const int spalte = kopf->sortIndicatorSection();
    if (spalte < 0 || spalte >= felder.size())
        return;
    // For the column DATUM sorted downwards the line is "order by DATUM desc", upwards just "order
    // by DATUM".
    const QString sql = Listendruck::mitOrderBy(
        ds.selectSql(),
        QStringLiteral("order by ") + felder[spalte] + (kopf->sortIndicatorOrder() == Qt::DescendingOrder ? QStringLiteral(" desc") : QString()));
    // An unchanged statement means the rows already have this order, which saves a second run of
    // the query.
    if (sql == ds.selectSql())
        return;
    // The statement is exchanged while the query is closed, then all rows are fetched at once.
    ds.close();
    ds.setSelectSql(sql);
    ds.open();
    ds.fetchAll();
}

// The loaders are local to this source file, so this registration is how the lists window gets at
// them.
void personenkontenlistenEinrichten()
{
    Listenlader& l = Listenlader::instance();
    l.addLader(QStringLiteral("LoadKontenblatt"), ladeKontenblatt);
    l.addLader(QStringLiteral("LoadEinzelkontoauszug"), ladeEinzelkontoauszug);
    l.addLader(QStringLiteral("LoadEinnahmen"), ladeEinnahmen);
    l.addLader(QStringLiteral("LoadSaldenliste"), ladeSaldenliste);
}

}
