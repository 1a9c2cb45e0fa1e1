#include "reports/ui/Buchhaltungslisten.h"
#include "reports/ui/Spaltenansicht.h"

#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "reports/Kontolisten.h"
#include "reports/Listendaten.h"
#include "reports/Listenwahl.h"
#include "reports/ui/Ereignissperre.h"
#include "reports/ui/ListenSteuerung.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/TListenForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

namespace domv {

namespace {

using Spalten = QList<QPair<QString, QString>>; // field, caption (a null caption keeps the dataset's)

QString geld()
{
    return Vars ? Vars->Geldsymbol : QString();
}

template <class T>
T* suche(TListenForm& f, const char* name)
{
    return f.findChild<T*>(QString::fromLatin1(name));
}

void farbe(QLabel* l, bool rot)
{
    if (l)
        l->setStyleSheet(rot ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

void setzen(QLabel* l, const QString& text, bool rot)
{
    if (!l)
        return;
    l->setText(text);
    farbe(l, rot);
}

void zeigen(QTableView* grid, Dataset& ds, const Spalten& spalten)
{
    spaltenZeigen(grid, ds, spalten);
}

// The caption of a house's group.
QString hausGruppe(const QVariant& onr)
{
    return QStringLiteral("Objekt ") + QString::number(onr.toInt()).rightJustified(3, u'0');
}

// The view's columns without the one the rows are grouped by.
QList<GruppierteListe::Spalte> ohneGruppe(const QList<GruppierteListe::Spalte>& spalten, const QString& gruppe)
{
    QList<GruppierteListe::Spalte> r;
    for (const auto& s : spalten)
        if (s.feld != gruppe)
            r << s;
    return r;
}

QList<GruppierteListe::Spalte> ohneGruppe(const Spalten& spalten, const QString& gruppe)
{
    QList<GruppierteListe::Spalte> r;
    for (const auto& [feld, caption] : spalten)
        r << GruppierteListe::Spalte{feld, caption};
    return ohneGruppe(r, gruppe);
}

int gewaehlteBank(TListenForm& f)
{
    const QComboBox* b = f.steuerung().banken;
    const int i = b ? b->currentIndex() : -1;
    return i >= 0 && size_t(i) < f.BankNrs.size() ? f.BankNrs[size_t(i)] : -1;
}

int kontoDerAuswahl(const QComboBox* c, int zeichen)
{
    return c && c->count() > 0 ? Listenwahl::kontoAusEintrag(c->currentText(), zeichen) : -1;
}

// ---- 0/0 ----
void ladeUebersichtBankkonto(TListenForm& f)
{
    const int bank = gewaehlteBank(f);
    if (bank < 0 || !Vars)
        return;
    Dataset& ds = f.daten().UebersichtBankkontoProcIBQuery;
    f.grid()->setUpdatesEnabled(false);
    const Kontolisten::Bankuebersicht e =
        Kontolisten::ladeBankuebersicht(f.daten(), bank, Vars->DatumVon, Vars->DatumBis, f.WholePeriod);
    zeigen(f.grid(), ds,
           {{QStringLiteral("DATUM"), QStringLiteral("Datum")},
            {QStringLiteral("HAUS"), QStringLiteral("Haus")},
            {QStringLiteral("KONTO"), QStringLiteral("Konto")},
            {QStringLiteral("BELEG"), QStringLiteral("Bel.-Nr")},
            {QStringLiteral("KAUSZ"), QStringLiteral("K-Ausz.")},
            {QStringLiteral("BLATTNR"), QStringLiteral("Blattnr.")},
            {QStringLiteral("BEMERKUNG"), QStringLiteral("")},
            {QStringLiteral("BUCHUNGSTEXT"), QStringLiteral("Buchungstext")},
            {QStringLiteral("UST"), QStringLiteral("Ust.")},
            {QStringLiteral("EINNAHME"), QStringLiteral("Einnahme (H)")},
            {QStringLiteral("AUSGABE"), QStringLiteral("Ausgabe (S)")},
            {QStringLiteral("KONTOSTAND"), QStringLiteral("Kontostand")},
            {QStringLiteral("SH_GES"), QStringLiteral("")}});
    f.grid()->setUpdatesEnabled(true);
    setzen(f.saldoAltLabel(), Listenwahl::saldoAltText(e.saldoAlt, true, geld()), e.saldoAlt < 0);
    setzen(suche<QLabel>(f, "UmsBetragLabel"), Listenwahl::saldoAltText(e.umsatz, true, geld()), e.umsatz < 0);
    // An empty list keeps the opening balance as the new one, with its colour and mark.
    setzen(suche<QLabel>(f, "LabelNeuerSaldo"), Listenwahl::saldoAltText(e.neuerSaldo, true, geld()), e.neuerSaldo < 0);
    if (auto* legende = suche<QLabel>(f, "LabelNichtUmlegen"))
        legende->hide();
}

// ---- 0/6 ----
void ladeFinanzstatus(TListenForm& f)
{
    if (!Vars)
        return;
    auto* gruppiert = suche<QComboBox>(f, "ComboBoxFinanzstatusGruppiert");
    if (gruppiert)
        gruppiert->setEnabled(f.AllHouses);
    if (auto* l = suche<QLabel>(f, "LabelFinanzstatusGruppiert"))
        l->setEnabled(f.AllHouses);
    const QDate datum = f.DatumFinanzstatus.isValid() ? f.DatumFinanzstatus : QDate::currentDate();
    const Kontolisten::Finanzstatus st = Kontolisten::ladeFinanzstatus(
        f.database(), f.AllHouses ? -1 : f.HouseNr, Vars->AlleObjekte != 0, Vars->AktVerwNr, datum);

    auto* modell = f.findChild<QStandardItemModel*>(QStringLiteral("cxGridListenTableViewFinanzstatus"));
    if (!modell) {
        modell = new QStandardItemModel(&f);
        modell->setObjectName(QStringLiteral("cxGridListenTableViewFinanzstatus"));
    }
    modell->clear();
    modell->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("B-Konto"), QStringLiteral("BLZ"),
                                       QStringLiteral("Konto"), QStringLiteral("Inhaber"), QStringLiteral("Objekt"),
                                       QStringLiteral("Kontostand"), QStringLiteral("Betrag")});
    // Grouped lists are shown sorted by their group.
    const int gruppe = f.AllHouses && gruppiert ? gruppiert->currentIndex() : 2;
    std::vector<Kontolisten::FinanzstatusZeile> zeilen = st.zeilen;
    if (gruppe == 0)
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.objekte < b.objekte; });
    else if (gruppe == 1)
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.blz < b.blz; });
    for (const auto& z : zeilen) {
        QList<QStandardItem*> r{new QStandardItem(z.bezeichnung), new QStandardItem(z.kurzBez), new QStandardItem(z.blz),
                                new QStandardItem(z.konto),       new QStandardItem(z.inhaber), new QStandardItem(z.objekte),
                                new QStandardItem(z.kontostandText)};
        r.last()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* betrag = new QStandardItem;
        betrag->setData(z.kontostand, Qt::DisplayRole);
        r << betrag;
        for (QStandardItem* i : r)
            i->setEditable(false);
        modell->appendRow(r);
    }
    f.grid()->setModel(modell);
    for (int c = 0; c < modell->columnCount(); ++c)
        f.grid()->setColumnHidden(c, c == 7);
    f.grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The balance label sums the chosen rows (all of them while none is chosen,
    // as they are all printed then); the watcher lives as long as this load.
    delete f.findChild<QObject*>(QStringLiteral("FinanzstatusAuswahl"));
    auto* auswahl = new QObject(&f);
    auswahl->setObjectName(QStringLiteral("FinanzstatusAuswahl"));
    const double gesamt = st.summe;
    QObject::connect(f.grid()->selectionModel(), &QItemSelectionModel::selectionChanged, auswahl, [&f, modell, gesamt] {
        const QModelIndexList zeilen = f.grid()->selectionModel()->selectedRows();
        double summe = 0.0;
        for (const QModelIndex& i : zeilen)
            summe += modell->index(i.row(), 7).data().toDouble();
        setzen(suche<QLabel>(f, "UmsBetragLabel"), geld() + u' ' + Kontolisten::seitenText(zeilen.isEmpty() ? gesamt : Money::Round2(summe)),
               false);
    });
    // All houses grouped by "Objekt" or "BLZ": the same rows in groups.
    if (f.AllHouses && gruppe <= 1) {
        auto* tabelle = f.findChild<Dataset*>(QStringLiteral("FinanzstatusGruppiert"));
        if (!tabelle) {
            tabelle = new Dataset(f.database(), QStringLiteral("FinanzstatusGruppiert"));
            tabelle->setObjectName(tabelle->name());
            tabelle->setParent(&f);
        }
        const QStringList felder{QStringLiteral("BEZEICHNUNG"), QStringLiteral("BKONTO"), QStringLiteral("BLZ"), QStringLiteral("KONTO"),
                                 QStringLiteral("INHABER"), QStringLiteral("OBJEKT"), QStringLiteral("KONTOSTAND")};
        tabelle->close();
        tabelle->defineFields(felder);
        tabelle->open();
        for (const auto& z : zeilen) {
            tabelle->append();
            const QStringList werte{z.bezeichnung, z.kurzBez, z.blz, z.konto, z.inhaber, z.objekte, z.kontostandText};
            for (int i = 0; i < felder.size(); ++i)
                tabelle->setValue(felder[i], werte[i]);
            tabelle->post();
        }
        QList<GruppierteListe::Spalte> spalten;
        for (int i = 0; i < felder.size(); ++i)
            spalten << GruppierteListe::Spalte{felder[i], modell->horizontalHeaderItem(i)->text()};
        const QString feld = gruppe == 0 ? QStringLiteral("OBJEKT") : QStringLiteral("BLZ");
        const QString titel = gruppe == 0 ? QStringLiteral("Objekt: ") : QStringLiteral("BLZ: ");
        f.gruppiertZeigen(*tabelle, ohneGruppe(spalten, feld), feld,
                          [titel](const QVariant& wert, int) { return titel + wert.toString(); });
    }
    if (auto* l = suche<QLabel>(f, "LabelUmsaetze"))
        l->setText(QStringLiteral("Saldo am ") + datum.toString(QStringLiteral("dd.MM.yyyy")) + u':');
    setzen(suche<QLabel>(f, "UmsBetragLabel"), geld() + u' ' + Kontolisten::seitenText(st.summe), false);
}

// ---- 0/5 ----
void ladeOPListe(TListenForm& f)
{
    if (!Vars)
        return;
    const ListenSteuerung& st = f.steuerung();
    Kontolisten::OPOptionen o;
    o.debitoren = !st.ansicht || st.ansicht->currentIndex() <= 0;
    auto* kleiner = suche<QCheckBox>(f, "CheckBoxOPKLEINERALS");
    auto* betrag = suche<QLineEdit>(f, "NumberEditOPKleinerAls");
    o.schwelleAn = kleiner && kleiner->isChecked();
    o.schwelle = betrag ? betrag->text() : QString();
    o.alleHaeuser = f.AllHouses;
    o.onr = f.HouseNr;
    if (st.kontoVon && st.kontoBis && st.kontoVon->count() > 0 && st.kontoBis->count() > 0) {
        o.knrVon = kontoDerAuswahl(st.kontoVon, 9);
        o.knrBis = kontoDerAuswahl(st.kontoBis, 9);
    }
    o.alleVerwalter = Vars->AlleObjekte != 0;
    o.verwNr = Vars->AktVerwNr;
    o.von = Vars->DatumVon;
    o.bis = Vars->DatumBis;
    if (auto* w = suche<QCheckBox>(f, "WCheckBox")) {
        const QSignalBlocker b(w);
        w->setChecked(false);
    }
    Dataset& ds = f.daten().OPListeIBQuery;
    f.grid()->setUpdatesEnabled(false);
    const Kontolisten::OPSummen s = Kontolisten::ladeOPListe(ds, o);
    const Spalten spalten{{QStringLiteral("ONR"), QStringLiteral("Objekt")},
                          {QStringLiteral("KNRSTR"), QStringLiteral("Konto")},
                          {QStringLiteral("DATUM"), QStringLiteral("Datum")},
                          {QStringLiteral("BELEGNR"), QStringLiteral("Bel.-Nr.")},
                          {QStringLiteral("TEXT"), QStringLiteral("Text")},
                          {QStringLiteral("MWST"), QStringLiteral("MwSt.")},
                          {QStringLiteral("OPGESBETRAG"), QStringLiteral("OP Gesamtbetrag")},
                          {QStringLiteral("ZAHLUNG"), QStringLiteral("Zahlung")},
                          {QStringLiteral("OPBETRAG"), QStringLiteral("OP Betrag")}};
    zeigen(f.grid(), ds, spalten);
    ds.setDisplayFormat(QStringLiteral("MWST"), QStringLiteral("0.0"));
    f.grid()->setUpdatesEnabled(true);
    // "Gruppieren nach Konten": one group per account, captioned with its number and name.
    if (auto* nachKonten = suche<QCheckBox>(f, "CheckBoxOPListeNachKonten"); nachKonten && nachKonten->isChecked())
        f.gruppiertZeigen(ds, ohneGruppe(spalten, QStringLiteral("KNRSTR")), QStringLiteral("KNRSTR"),
                          [&ds](const QVariant&, int zeile) { return ds.text(zeile, QStringLiteral("KNRSTR")); });
    if (f.EditedBNR >= 0)
        ds.locate(QStringLiteral("BNR"), f.EditedBNR);
    setzen(suche<QLabel>(f, "SumOPLabel"), Listenwahl::betragText(s.gesamt, geld()), false);
    setzen(suche<QLabel>(f, "SumZahlungLabel"), Listenwahl::betragText(s.zahlung, geld()), false);
    setzen(suche<QLabel>(f, "SumRestOPLabel"), Listenwahl::betragText(s.rest, geld()), false);
}

// ---- 0/1 ----
void ladeKontoauszugListe(TListenForm& f)
{
    const ListenSteuerung& st = f.steuerung();
    auto* sollst = suche<QCheckBox>(f, "SollstAnzeigenCBox");
    auto* wDatum = suche<QCheckBox>(f, "WCheckBox");
    auto* wb = suche<QCheckBox>(f, "WBCheckBox");
    Kontolisten::KontoauszugOptionen o;
    o.onr = f.HouseNr;
    o.knr = f.AccountNr;
    o.von = Vars->DatumVon;
    o.bis = Vars->DatumBis;
    const Kontolisten::Kontoart art = Kontolisten::kontoart(f.database(), o.onr, o.knr);
    {
        Ereignissperre sperre(f);
        steuerungZeigen(st.alleObjekte, art.alleObjekteAngeboten);
        if (sollst)
            sollst->setVisible(art.sollstellungenAngeboten);
        if (wb)
            wb->setEnabled(wDatum && wDatum->isChecked());
    }
    o.sollstellungen = sollst && sollst->isVisible() && sollst->isChecked();
    o.wDatum = wDatum && wDatum->isChecked();
    o.wUngleichB = o.wDatum && wb && wb->isChecked();
    o.alleObjekte = art.alleObjekteAngeboten && st.alleObjekte && st.alleObjekte->isChecked();
    o.saldoAltAuswerten = !f.WholePeriod && !(f.saldoAltAuswerten() && f.saldoAltAuswerten()->isChecked());

    Dataset& ds = f.daten().KAuszugIBQuery;
    f.grid()->setUpdatesEnabled(false);
    const Kontolisten::Kontoauszug k = Kontolisten::ladeKontoauszug(ds, f.database(), o);
    Spalten spalten;
    if (k.alleObjekte)
        spalten << qMakePair(QStringLiteral("ONR"), QStringLiteral("Obj."));
    if (o.wDatum)
        spalten << qMakePair(QStringLiteral("WDATUM"), QStringLiteral("W-Datum"));
    spalten << qMakePair(QStringLiteral("DATUM"), QStringLiteral("Datum"))
            << qMakePair(QStringLiteral("GKONTOSTR"), QStringLiteral("G-Konto"))
            << qMakePair(QStringLiteral("BELEGNR"), QStringLiteral("Bel.-Nr."))
            << qMakePair(QStringLiteral("BEMERKUNG"), QStringLiteral("")) << qMakePair(QStringLiteral("TEXT"), QStringLiteral("Text"));
    if (k.art.nichtUmlegenZeigen)
        spalten << qMakePair(QStringLiteral("NICHTUMLEGEN"), QStringLiteral(" "));
    spalten << qMakePair(QStringLiteral("MWST"), QStringLiteral("Ust.")) << qMakePair(QStringLiteral("BETRAG"), QStringLiteral("Betrag"));
    zeigen(f.grid(), ds, spalten);
    // The rows come in the order of their date (the value date when ticked).
    f.grid()->horizontalHeader()->setSortIndicatorShown(true);
    f.grid()->horizontalHeader()->setSortIndicator(ds.fieldIndex(o.wDatum ? QStringLiteral("WDATUM") : QStringLiteral("DATUM")),
                                                   Qt::AscendingOrder);
    f.grid()->setUpdatesEnabled(true);
    // A cash account over all houses: one group per house.
    if (k.alleObjekte)
        f.gruppiertZeigen(ds, ohneGruppe(spalten, QStringLiteral("ONR")), QStringLiteral("ONR"),
                          [](const QVariant& onr, int) { return hausGruppe(onr); });
    if (auto* legende = suche<QLabel>(f, "LabelNichtUmlegen"))
        legende->setVisible(k.art.nichtUmlegenZeigen);
    if (QWidget* oben = f.findChild<QWidget*>(QStringLiteral("PanelOptionenTop")))
        oben->setVisible(!k.alleObjekte);
    if (!k.alleObjekte)
        setzen(f.saldoAltLabel(), Listenwahl::betragText(k.saldoAlt, geld()), k.saldoAlt < 0);
    setzen(suche<QLabel>(f, "UmsBetragLabel"), Listenwahl::betragText(k.bewegung, geld()), k.bewegung < 0);
    setzen(suche<QLabel>(f, "LabelNeuerSaldo"), Listenwahl::betragText(k.neuerSaldo, geld()), k.neuerSaldo < 0);
}

// ---- 0/7 ----
void ladeZahlungsuebersichtListe(TListenForm& f)
{
    auto* ausgeglichen = suche<QLabel>(f, "LabelKauszugSaldoAusgeglichen");
    if (ausgeglichen)
        ausgeglichen->hide();
    auto* zahlung = suche<QRadioButton>(f, "cRButtonDatumZahlung");
    Kontolisten::ZahlungsuebersichtOptionen o;
    o.onr = f.HouseNr;
    o.knr = f.AccountNr;
    o.von = Vars->DatumVon;
    o.bis = Vars->DatumBis;
    o.datumZahlung = zahlung && zahlung->isChecked();
    o.seitSaldoNegativ = f.negZeitraum() && !f.negZeitraum()->isHidden() && f.negZeitraum()->isChecked();
    o.saldoAltAuswerten = o.seitSaldoNegativ
        || (!f.WholePeriod && !(f.saldoAltAuswerten() && f.saldoAltAuswerten()->isChecked()));
    o.heute = QDate::currentDate();
    Dataset& ds = f.daten().ZahlUebersichtIBQuery;
    f.grid()->setUpdatesEnabled(false);
    const Kontolisten::Zahlungsuebersicht z = Kontolisten::ladeZahlungsuebersicht(ds, f.database(), o);
    const Spalten spalten{{QStringLiteral("DATUMS"), QStringLiteral("Datum (S)")},
                          {QStringLiteral("DATUMH"), QStringLiteral("Datum (Z)")},
                          {QStringLiteral("GKONTOSTR"), QStringLiteral("B-Konto")},
                          {QStringLiteral("BELEGNR"), QStringLiteral("Bel.-Nr.")},
                          {QStringLiteral("BEMERKUNG"), QStringLiteral("")},
                          {QStringLiteral("TEXT"), QStringLiteral("Text")},
                          {QStringLiteral("MWST"), QStringLiteral("Ust.")},
                          {QStringLiteral("BETRAGS"), QStringLiteral("Soll")},
                          {QStringLiteral("BETRAGH"), QStringLiteral("Zahlung")},
                          {QStringLiteral("OPBETRAG"), QStringLiteral("OP")},
                          {QStringLiteral("SH"), QString()}};
    zeigen(f.grid(), ds, spalten);
    f.grid()->setUpdatesEnabled(true);
    // "Gruppiert nach Monaten": one group per month of the row.
    if (auto* monate = suche<QCheckBox>(f, "cxCheckBoxZUebersichtMonate"); monate && monate->isChecked())
        f.gruppiertZeigen(ds, ohneGruppe(spalten, QStringLiteral("MONAT")), QStringLiteral("MONAT"),
                          [&ds](const QVariant&, int zeile) { return ds.text(zeile, QStringLiteral("DATUMSORT")); });
    f.PaymentSumDebit = z.summeSoll;
    f.PaymentSumPaid = z.summeZahlung;
    f.PaymentBalance = z.saldo;
    if (z.ausgeglichen && ausgeglichen)
        ausgeglichen->show();
    if (z.zeitraumGesetzt && Vars) {
        // The list's own period: from the start of the debt to the end of this year.
        const bool alt = f.DateEventsOn;
        f.DateEventsOn = false;
        {
            Ereignissperre sperre(f);
            const ListenSteuerung& st = f.steuerung();
            const QSignalBlocker b1(st.zeitraum), b2(st.von), b3(st.bis);
            Vars->DatumVon = z.von;
            Vars->DatumBis = z.bis;
            st.von->setDate(z.von);
            st.bis->setDate(z.bis);
            steuerungZeigen(st.von, true);
            steuerungZeigen(st.bis, true);
            st.zeitraum->setCurrentIndex(7);
            f.WholePeriod = false;
        }
        f.DateEventsOn = alt;
    }
    setzen(f.saldoAltLabel(), Listenwahl::saldoAltText(z.saldoAlt, true, geld()), z.saldoAlt < 0);
    setzen(suche<QLabel>(f, "LabelKAuszugSummeSoll"), Listenwahl::betragText(z.summeSoll, geld()), z.summeSoll < 0);
    setzen(suche<QLabel>(f, "LabelKAuszugSummeHaben"), Listenwahl::betragText(z.summeZahlung, geld()), false);
    setzen(suche<QLabel>(f, "LabelKauszugSaldo"), Listenwahl::saldoAltText(z.saldo, true, geld()), z.saldo < 0);
    setzen(suche<QLabel>(f, "LabelNeuerSaldo"), Listenwahl::saldoAltText(z.saldo, true, geld()), z.saldo < 0);
}

void ladeKontoauszug(TListenForm& f)
{
    const QComboBox* von = f.steuerung().kontoVon;
    if (!von || von->count() == 0 || !f.EventsOn || !Vars)
        return;
    if (!f.KeepAccountNr) {
        const int knr = Listenwahl::kontoAusEintrag(von->currentText(), 8);
        if (knr < 0)
            return;
        f.AccountNr = knr;
    }
    if (auto* l = suche<QLabel>(f, "LabelNeuerSaldo"))
        l->show();
    if (f.ListType == 7)
        ladeZahlungsuebersichtListe(f);
    else
        ladeKontoauszugListe(f);
}

} // namespace

void buchhaltungslistenEinrichten()
{
    Listenlader& l = Listenlader::instance();
    l.addLader(QStringLiteral("LoadUebersichtBankkonto"), ladeUebersichtBankkonto);
    l.addLader(QStringLiteral("LoadKontoauszug"), ladeKontoauszug);
    l.addLader(QStringLiteral("LoadOPListe"), ladeOPListe);
    l.addLader(QStringLiteral("LoadFinanzstatus"), ladeFinanzstatus);
}

}
