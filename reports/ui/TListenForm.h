// "Listen": the lists window — the books, tenants and owners of one house or of
// all houses as lists of three groups ("Buchhaltung", "Bewohner", "Eigentümer").
// Embedded it is the page of the main window's tab "Listen" and uses that tab's
// list controls; stand-alone it is opened for one list type by the command
// "TListenForm" (through "ListeAnzeigen") with its own ribbon, "Zurück" and
// "&Drucken".
#pragma once
#include "core/report/ReportPrinter.h"
#include "core/ui/GruppierteListe.h"
#include "reports/Listenwahl.h"
#include "reports/ui/ListenSteuerung.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTreeView;
class QVBoxLayout;
class QTableWidget;
class QToolButton;

namespace domv {

class Database;
class Dataset;
class Listendaten;
class ZweiListenAuswahl;

class TListenForm : public QDialog {
    Q_OBJECT
public:
    // Stand-alone: hidden until its opener has preset it and shows it modally.
    static TListenForm* Create(Database& db, QWidget* owner);
    // Embedded into the main window's host panel; the main window shows it at once.
    static TListenForm* CreateEmbedded(Database& db, QWidget* owner, QWidget* host);
    ~TListenForm() override;

    // The lists window the main window's lists-tab handlers act on: the
    // embedded page, or the stand-alone window while it is open.
    static TListenForm* aktuell();

    // ---- state ----
    bool Embedded = false;
    bool ShowSuppressed = false;
    int ListGroup = 0;
    int ListType = 0;
    int HouseNr = 0;
    int HouseKind = 0;
    QString HouseName;
    int AccountNr = -1;
    // The account the opener asked for (-1 none; a stand-alone window takes
    // AccountNr at its first show): the range lists show it alone.
    int VorgabeKonto = -1;
    bool AllHouses = false;
    bool WholePeriod = false;
    bool EventsOn = false;
    bool DateEventsOn = false;
    bool IstJournalEventsOn = false;
    std::vector<int> BankNrs;
    int PresetBank = -1;
    int VorgabeBank = -1; // the bank an opener hands over; selected at the first show
    bool SaldoAltOff = false;
    int KeyBew = 0, KeyEig = 3, KeyQM = 0;
    int SortBew = 0, SortEig = 0, SortBewAll = 0, SortEigAll = 0;
    QString SaldenlisteKonten;
    int EditedBNR = -1;
    bool KeepAccountNr = false;
    bool SelectionResetOn = false;
    bool OpNachKonten = false; // opened as "Offene Posten Übersicht nach Konten"
    QDate DatumFinanzstatus;
    // The payment overview's sums, kept for its print.
    double PaymentSumDebit = 0, PaymentSumPaid = 0, PaymentBalance = 0;
    // The income list's gross income per advance-payment position 0-9 and the
    // single statement's net rent, kept for their prints.
    std::array<double, 10> IncomePositionSums{};
    // The account sheet's debits, payments and balance of the months 1-12 and of
    // the year (column 13), kept for its print.
    std::array<std::array<double, 13>, 3> AccountSheetSums{};
    double NetRentPaid = 0, NetRentDebit = 0;
    // The loaded statement layout lists the household-service parts of a posting.
    bool HasHDBand = false;
    // The single statements of several accounts are printing: the window takes
    // no other command until they are done.
    bool StapelDruck = false;
    QDate BKVon, BKBis, HKVon, HKBis;

    Database& database() { return m_db; }
    // The list datasets the loaders fill and the prints read.
    Listendaten& daten() { return *m_daten; }
    // The list controls in use (the main window's when embedded).
    const ListenSteuerung& steuerung() const { return m_st; }

    // The main window's ListenEventsOn (embedded only; stand-alone always true).
    bool hauptEventsOn() const;
    void setHauptEventsOn(bool on);

    // ---- operations ----
    Q_INVOKABLE void SelectList();
    Q_INVOKABLE void RefreshList();
    Q_INVOKABLE void PrintList();
    Q_INVOKABLE void HouseChanged(int onr);
    Q_INVOKABLE void AllHousesChanged(bool on);
    Q_INVOKABLE void AccountClassChanged();
    Q_INVOKABLE void AnsichtChanged();
    // Group 0 only: the booking lists (0/0, 0/1, 0/7 and the journal view shown
    // for 0/2 and 0/3) reload and stay on the posting selected; others stay as they are.
    Q_INVOKABLE void RefreshKeepPosition();
    // "&Ändern" (and a double click), "&Löschen", "&Suchen" of the panel "Buchung:".
    Q_INVOKABLE void BuchungBearbeiten();
    Q_INVOKABLE void BuchungLoeschen();
    Q_INVOKABLE void BuchungSuchen();
    // The amount the delete confirmation shows: negated for a payment that
    // settles a debtor's item (class 60-64) against a prepayment class (10-18).
    double SignedDeleteAmount(int bnr, double amount);
    // The class code JOURNAL gets for an entry of the account-class combo (0/2, 0/3).
    int JournalKlasse(int eintrag) const;
    // The dataset of the booking list shown (nullptr for other lists), its row
    // the user stands on (-1 when empty; the dataset is moved there), and the
    // view moved to the dataset's current row.
    Dataset* buchungsDaten();
    int aktuelleZeile();
    Dataset* gewaehlteBuchung();
    void zeileZeigen(Dataset& ds);
    // Moves the booking list to the row whose field holds the value; false when none does.
    bool positionieren(const QString& feld, const QVariant& wert);
    // "Auswählen": a bank account or an account from a picker.
    Q_INVOKABLE void Auswaehlen();
    void SetListSelection(int gruppe, int typ);
    void ApplyHouseKind();
    void FillIstJournalKonten();
    void FillPxTPage();
    double ShowSaldoAlt(int house, int account, bool valueDate, bool debitPositions, const QDate& date);
    // Selects the first entry of the from-account combo beginning with the
    // number text padded to five digits; false when none does.
    bool FindKontoEntry(const QString& nummerText);
    // The window's keys: F5 of the income list prints the income of several
    // rental houses; true when the key was taken (the main window asks first).
    Q_INVOKABLE bool FormShortCut(int key);
    // F5 of the income list: the income of several rental houses.
    void EinnahmenMehrererHaeuser();
    // How a print reaches the report chooser (tests catch the print type and data).
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;
    // Window-driven printing: the chooser returns its button; with a binder its
    // "&Drucken" and "&Vorschau" load the chosen layout with it.
    std::function<int(const QString& typ, const report::ReportBinder* binder)> berichtAusfuehren;
    // The layout chosen in the last run printed (or previewed) with binder.
    std::function<void(const report::ReportBinder& binder, bool vorschau)> berichtAusgeben;
    // The balance list's "Auswahl": its accounts from the account picker.
    void SaldenlisteAuswahl();
    // The two "Konto" buttons of the account sheet: the previous and the next account.
    Q_INVOKABLE void WBackBitBtnClick();
    Q_INVOKABLE void WVorBitBtn1Click();
    // Moves the selection of an account combo by delta (-1, 0 or +1); with "Nur
    // aktuelle und " ticked former and vacant accounts are skipped.
    void StepAccount(QComboBox* combo, int delta);
    // index when the entry of the from-account combo at index is a current,
    // non-vacant account, else -1.
    int IsCurrentAccountEntry(int index);
    // The print selection of page "BELISTE": prepared for the list type, filled
    // by criterion and sort; the criterion, sort and "mit Bewohner" refill it.
    Q_INVOKABLE void PrepareSelection();
    void FillSelectionLists();
    void SortBECBoxPropertiesChange();
    ZweiListenAuswahl* druckauswahl() { return aufSeite(Listenkatalog::SeiteBEListe, m_druckauswahl); }
    // The start of the period chosen for "Wohnhaft im Zeitraum".
    QDate WohnhaftVon = QDate(1900, 1, 1);
    // The "ONR_KNR" keys of the last master-data print; its layout prints only their rows.
    QStringList PrintKeys;
    // "Stammdaten" of the person lists: the master data of the selected row's
    // account (context action 14), the owner person of the owners' birthday list.
    Q_INVOKABLE void BEStammdaten();
    // "Serienbrief": a letter to the people of the list (graduated rents written first).
    Q_INVOKABLE void Serienbrief();
    // The balance list's "Kein Vortrag" and "Keine Splits".
    void AltCBoxClick();
    void SplitCheckBoxClick();

    // ---- pages and controls the loaders and prints use ----
    // The pages other than the first are built when first shown or asked for.
    QStackedWidget* notebook() const { return m_notebook; }
    QTableView* grid() const { return m_grid; }
    // The list's rows grouped by a field: a tree takes the grid's place until the
    // next load (every load starts ungrouped).
    GruppierteListe* gruppiertZeigen(Dataset& ds, const QList<GruppierteListe::Spalte>& spalten, const QString& feld,
                                     std::function<QString(const QVariant& wert, int ersteZeile)> gruppenText = {});
    void ungruppiertZeigen();
    // The tree of a grouped list, made when first asked for.
    QTreeView* gruppenBaum();
    GruppierteListe* gruppierung() const { return m_gruppierung; }
    QString gridAnsicht() const { return m_gridAnsicht; }
    QLabel* saldoAltLabel() const { return m_saldoAlt; }
    QCheckBox* negZeitraum() const { return m_negZeitraum; }
    QCheckBox* saldoAltAuswerten() const { return m_saldoAltAuswerten; }
    QComboBox* saldenlisteBewEig() { return aufSeite(Listenkatalog::SeiteSaldenliste, m_saldenlisteBewEig); }
    QComboBox* einzelBewEig() { return aufSeite(Listenkatalog::SeiteEinzelkontoauszug, m_einzelBewEig); }
    QComboBox* schluessel() { return aufSeite(Listenkatalog::SeiteEURQM, m_schluessel); }
    QComboBox* pxtZeitraum() { return aufSeite(Listenkatalog::SeitePxT, m_pxtZeitraum); }
    QComboBox* pxtSchluessel() { return aufSeite(Listenkatalog::SeitePxT, m_pxtSchluessel); }
    QComboBox* jahre() { return aufSeite(Listenkatalog::SeiteKontenblatt, m_jahre); }
    QTableWidget* kontenblatt() { return aufSeite(Listenkatalog::SeiteKontenblatt, m_kontenblatt); }
    QTreeView* saldenliste() { return aufSeite(Listenkatalog::SeiteSaldenliste, m_saldenliste); }
    QComboBox* ekMitGN() { return aufSeite(Listenkatalog::SeiteEinzelkontoauszug, m_ekMitGN); }
    QTabWidget* einnahmen() { return aufSeite(Listenkatalog::SeiteEinnahmen, m_einnahmen); }
    // income from/to, expense from/to
    QComboBox* istJournal(int i) { return aufSeite(Listenkatalog::SeiteJournalIst, m_istJournal[i]); }
    QLabel* listenName() const { return m_listenName; }
    // The financial status's grouping (0 house, 1 bank code, 2 none).
    int finanzGruppierung() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TListenForm(Database& db, QWidget* owner, QWidget* host, bool embedded);
    void build();
    QWidget* buildRibbon();
    QWidget* buildNavigation();
    void buildBuchhaltungSeite();
    // The financial status's options, made when that list first shows.
    void finanzstatusBauen();
    // A page of the sums beside the first page's lists, made when a list first shows it.
    void saldoSeiteBauen(int nr);
    bool baumGezeigt() const;
    QWidget* buildSeiten();
    // Builds a notebook page on its first need and sets on it what the show,
    // the house and the settings read set on the pages already there.
    void seiteBauen(int nr);
    // The control, its page built first (read after the build, which makes it).
    template <class T>
    T* aufSeite(int nr, T* const& teil)
    {
        seiteBauen(nr);
        return teil;
    }
    void seiteFuellen(int nr);
    void schalterSetzen(QWidget* wurzel);
    void klappknoepfeZeigen();
    void einnahmenHausart();
    void connectOwnControls();
    void FormShow();
    void einstellungenLesen();
    void einstellungenSchreiben();
    void knoepfeMerken(QWidget* wurzel);
    void gruppeGewaehlt(int gruppe);
    void navigationZeigen();
    QListWidget* gruppenListe(int g);
    void kontenFuellen(const Listenansicht& a);
    void bankenFuellen();
    void kontenklassenFuellen(int alteGruppe);
    void hausListeFuellen();
    void zeitraumGeaendert(int choice);
    void datumGeaendert(bool von, const QDate& d);
    int zeitraumWahl() const;


    Database& m_db;
    std::unique_ptr<Listendaten> m_daten;
    QWidget* m_owner = nullptr;
    QPointer<TListenForm> m_vorher; // the lists window that was current before this one
    QWidget* m_host = nullptr;
    bool m_gezeigt = false;
    ListenSteuerung m_st;
    QString m_gridAnsicht;
    int m_kklasseHausTyp = -1;
    std::array<bool, 10> m_seiteGebaut{};
    bool m_hausartGelesen = false; // ApplyHouseKind has run
    std::vector<bool> m_schalter; // the option check boxes read from DOMV.INI at the show
    std::array<QAbstractButton*, 11> m_schalterKnopf{}; // those boxes, once their page is built

    QWidget* m_ribbon = nullptr; // dxRibbon1 (stand-alone only)
    QLabel* m_listenName = nullptr;
    QPushButton* m_gruppenKnopf[3] = {};
    QListWidget* m_gruppenListe[3] = {};
    QStackedWidget* m_navigation = nullptr;
    int m_aktiveGruppe = 0; // the group whose list the navigation shows
    QStackedWidget* m_notebook = nullptr;
    QStackedWidget* m_optionen = nullptr;
    QStackedWidget* m_saldo = nullptr;
    QWidget* m_optionenOben = nullptr;
    QWidget* m_buchungsKnoepfe = nullptr;
    QTableView* m_grid = nullptr;
    QTreeView* m_gruppenBaum = nullptr;
    QVBoxLayout* m_seitenLayout = nullptr; // the first page's: grid, tree, sums
    GruppierteListe* m_gruppierung = nullptr;
    QCheckBox* m_wDatum = nullptr;
    QCheckBox* m_negZeitraum = nullptr;
    QRadioButton* m_datumZahlung = nullptr;
    QLineEdit* m_opBetrag = nullptr;
    QCheckBox* m_saldoAltAuswerten = nullptr;
    QCheckBox* m_opNachKonten = nullptr;
    QComboBox* m_einAuszug = nullptr;
    QComboBox* m_finanzGruppiert = nullptr;
    QToolButton* m_expandAll = nullptr;
    QToolButton* m_collapseAll = nullptr;
    QLabel* m_labelSaldoAlt = nullptr;
    QLabel* m_saldoAlt = nullptr;
    QLabel* m_labelUmsaetze = nullptr;
    QLabel* m_umsBetrag = nullptr;
    QLabel* m_labelSummeSaldo = nullptr;
    QLabel* m_summeSaldo = nullptr;
    QComboBox* m_istJournal[4] = {};
    QLabel* m_istJournalHaus = nullptr;
    QComboBox* m_jahre = nullptr;
    QTableWidget* m_kontenblatt = nullptr;
    QCheckBox* m_nurAktuelle = nullptr;
    QCheckBox* m_split = nullptr;
    QTreeView* m_saldenliste = nullptr;
    QComboBox* m_ekMitGN = nullptr;
    ZweiListenAuswahl* m_druckauswahl = nullptr;
    QComboBox* m_auswCBox = nullptr;
    QComboBox* m_sortBECBox = nullptr;
    QLabel* m_sortLabel = nullptr;
    QLabel* m_lblZeitraum = nullptr;
    QCheckBox* m_mitBewohner = nullptr;
    QTabWidget* m_einnahmen = nullptr;
    QComboBox* m_saldenlisteBewEig = nullptr;
    QComboBox* m_einzelBewEig = nullptr;
    QCheckBox* m_altEK = nullptr;
    QCheckBox* m_wEK = nullptr;
    QCheckBox* m_keineSollst = nullptr;
    QComboBox* m_schluessel = nullptr;
    QLabel* m_schluesselHinweis = nullptr;
    QCheckBox* m_altPers = nullptr;
    QCheckBox* m_vzAlle = nullptr;
    QWidget* m_unterschriftOptionen = nullptr;
    QLabel* m_pxtHaus = nullptr;
    QComboBox* m_pxtZeitraum = nullptr;
    QComboBox* m_pxtSchluessel = nullptr;
    std::vector<int> m_schluesselNummern;
};


}
