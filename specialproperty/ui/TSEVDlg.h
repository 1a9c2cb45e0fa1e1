// "SE-Verwaltung": the window of special-property management. A list of five
// areas selects a page; the filter bar above the pages chooses the house (or
// all houses of the list) and which contracts are shown. Its first page is the
// list of contracts with new, edit, delete, search and the statement.
#pragma once
#include "core/ListEntry.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "specialproperty/SEVAbstimmung.h"
#include "specialproperty/SEVDaten.h"
#include "specialproperty/SEVEinstellungen.h"
#include "specialproperty/SEVMietueberschuss.h"
#include "specialproperty/SEVSollBuchung.h"
#include "specialproperty/SEVUebLast.h"
#include "specialproperty/SEVVertraege.h"

#include <QDialog>
#include <QDate>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QTableView;

namespace domv {

class TSEVAuswDlg;
class TNumberEdit;

class TSEVDlg : public QDialog {
    Q_OBJECT
public:
    // The pages of Notebook1, in the order of the area list.
    enum Seite : int { Vertraege = 0, Automatik = 1, Mietgutschrift = 2, Abrechnung = 3, Abstimmung = 4 };

    explicit TSEVDlg(Database& db, QWidget* parent = nullptr);
    ~TSEVDlg() override;

    // Fills the house list and shows the window modally; true when it was
    // closed with "&Zurück". Without a house of a rental or mixed kind it says
    // so and shows nothing.
    bool Execute();
    // Steps of Execute before the window shows: false (and the message) without a house.
    bool vorbereiten();

    // Reloads the contract list from the filter bar and the search field.
    void VertraegeAnzeigen();

    int HausONR = 0;  // the window's current house
    int AktJahr = 0;  // the working year of the processing page
    QString LSTextschluessel; // DTAUS text key of direct debits: "05000" or "04000"
    SEVDaten& daten() { return *m_daten; }
    TSEVAuswDlg& auswahl() { return *m_auswahl; }
    const SEVEinstellungen& einstellungen() const { return m_einstellungen; }
    const EntryList& haeuser() const { return m_haeuser; }
    int seite() const;

    // The tab "Automatische Sollstellung": per month of AktJahr 0 no house of
    // the choice processed, 1 every one, 2 some (the "?" button shows which).
    std::array<int, 12> Monatsstatus{};
    void MonatsstatusLaden();
    void MonatsstatusZeigen();
    // All contracts of the chosen month (einzel false) or exactly one.
    void AutomatischeSollstellung(bool einzel, int onr, int sevknr);

    // The payment runs over a list of items (TSEVDlg_Zahlungen.cpp): a DTAUS or
    // SEPA file into the folder of the settings ([DTA] SEVPfad), the forms, and
    // editing the current item of a list.
    bool DTADateiErstellen(Dataset& liste, bool ueberweisung, const QString& zusatz, const QDate& ausfuehrung);
    bool FormulareDrucken(Dataset& liste, bool ueberweisung, const QString& datumText);
    void UebLastBearbeiten(bool ueberweisung, Dataset& liste);
    // BEZEICHNUNG, BLZ, account and holder of a bank account of the program.
    QString BankverbindungText(int bankNr);
    // The text of the payments page's bank choice, BerichtErg1 of the run's list print.
    QString BankUebLastText;
    // Print seams: the report chooser for a print type, and the print at once of
    // forms and accompanying sheets; the list question after a run.
    BerichtDrucken berichtDrucken;
    BerichtDrucken sofortDrucken;
    std::function<bool(bool ueberweisung)> listeFragen;
    // The modal run of the item dialog (test seam); default exec().
    std::function<int(QDialog&)> dialogZeigen;

    // The sub-page "Überweisungen/Lastschriften (DTAUS)" (TSEVDlg_UebLast.cpp).
    void UebLastBankenLaden();
    void UebLastListenLaden();
    void UebLastLoeschen(const QString& wort, Dataset& liste);
    // The statement of the row's contract; a row without contract asks for one first,
    // the chooser standing on the row's house (the window's when the row has none).
    void KontoauszugZeigen(Dataset& ds);
    void KontoauszugZeigen(int onr, int sevknr);
    // The contract editor on one contract; a contract that no longer exists says so.
    void VertragsdatenZeigen(int onr, int sevknr);
    void VertragsdatenZeigen(const Dataset& ds);
    SEVUebLast::Bankwahl UebLastBankwahl;
    // The contract chooser before a statement (test seam); default exec().
    std::function<int(QDialog&)> auswahlZeigen;

    // The sub-page "Sollstellungen buchen" (TSEVDlg_SollBuchen.cpp).
    void SollBuBankenLaden();
    // Reloads the posting list and stands on the item bnr (the first row when gone).
    void SollBuListeLaden(int bnr = -1);
    // Posts the current row after confirmation; true when it was posted.
    bool SollstellungBuchen();
    // The window's date check of a date field: false, with the message and focus, when it is no date it accepts.
    bool DatumPruefen(QLineEdit* edit);
    const QList<SEVSollBuZeile>& sollBuZeilen() const { return m_sollBuZeilen; }

    // The page "Abrechnung" (TSEVDlg_Abrechnung.cpp): the contracts of the period
    // with their results, the selection and the settlement letters.
    void AbrechnungslisteFuellen();
    QString VertragsergebnisBerechnen();
    QString AbrechnungseintragText();
    // The page "Abstimmung" (TSEVDlg_Abstimmung.cpp): the reconciliation of guaranteed rents.
    void AbstimmungAnzeigen();
    bool AbstimmlisteLaden(int liste);
    bool GarantiegeberErstellt = false; // guarantor items made since the window was shown
    // The page "Mietgutschrift" (TSEVDlg_Mietgutschrift.cpp): the surplus at the
    // cut-off date, its payout items, their transfers and their postings.
    void UeberschussBerechnen();
    bool OffeneSollstellungenPruefen();
    void MUUeberweisungenAnzeigen();
    void MUBankenLaden();
    void MUListeLaden();
    void MUSollstellungenAnzeigen();
    void MUSollBankenLaden();
    void MUSollListeLaden(int bnr = -1);
    const QList<SEVSollBuZeile>& muSollZeilen() const { return m_muSollZeilen; }
    SEVUebLast::Bankwahl MUBankwahl;

public slots:
    void ListViewSelectItem(int bereich);
    void HausCBoxChange();
    void AlleORButtonClick();
    void HausSpeedButtonClick();
    void NeuBitBtnClick();
    void EditBitBtnClick();
    void DelBitBtnClick();
    void SuchBitBtnClick();
    void BitBtn1Click();
    void KontoauszugClick();
    void AutomatischeSollstellungBitBtnClick();
    void BitBtnManuelleSollstellungClick();
    void BitBtnEinelvertragSollstellenClick();
    void SpeedButtonClick(int monat);
    void JahrCBoxChange();
    void PageControlVerarbeitungChange(int seite);
    void UebLastArtCBoxChange();
    void BankUebLastCBoxChange();
    void PageControlUebLastChange();
    void UebLSErzeugenBitBtnClick();
    void BitBtnUebLastListeClick();
    void UebLastEditBitBtnClick();
    void UebLastDelBitBtnClick();
    void DTAZielSpeedButtonClick();
    void BitBtnKontoAuszugSULClick();
    void SollBuBankArtCBoxChange();
    void SollBuBankCBoxChange();
    void SollBuStapelBitBtnClick();
    void SollBuEinzelnBitBtnClick();
    void SollstellungAendernBitBtnClick();
    void SollDelBitBtnClick();
    void SollBuDatumMaskEditExit();
    void NeueSollstellungBitBtnClick();
    void SollBuPrintBitBtnClick();
    void ZeitCBoxChange();
    void VonMaskEditPropertiesEditValueChanged();
    void BisMaskEditPropertiesEditValueChanged();
    void RadioButtonVerwClick();
    void IncludeBtnClick();
    void IncAllBtnClick();
    void ExcludeBtnClick();
    void ExAllBtnClick();
    void BitBtnAbrechnenClick();
    void AbstimmListeCBChange();
    void BitBtnAbstimmSollstellenClick();
    void BitBtnAbstimmPrintClick();
    void MaskEditAbstimmSollDatumPropertiesEditValueChanged();
    void PageControlMietgutschriftChange(int seite);
    void MinBetragNumberEditChange();
    void DatumStichtagMaskEditPropertiesEditValueChanged();
    void BitBtnMietUeberschussSollstellenClick();
    void ComboBoxMUBLZKontoChange();
    void ComboBoxMUUebBankChange();
    void BitBtnMUListeDruckenClick();
    void BitBtnMUUebErstellenClick();
    void BitBtnMUEditClick();
    void BitBtnMUDelClick();
    void MUSollBLZKontoCBoxChange();
    void MUSollBuBankCBoxChange();
    void BitBtnUeberschussBuchenClick();
    void BitBtnMUSollstDelClick();
    void BitBtnUeberschussListeClick();
    void BitBtnUeberschussStapelBuchenClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Notebook1PageChanged(int seite);
    bool leereListe();
    QWidget* automatikSeite();
    void seiteAktualisieren();
    QList<int> hausNummern() const;
    void zahlungenEinrichten();
    QWidget* uebLastSeite(QWidget* parent);
    bool uebLastUeberweisung() const;
    Dataset& uebLastListe();
    QWidget* sollBuSeite(QWidget* parent);
    int sollBuZeile() const;
    int sollBuNachbarBNR() const;
    void sollBuSperren(bool gesperrt);
    bool sammlerZeigen(const SEVSollBuZeile& z, const QString& okText, bool hinweis);
    QWidget* abrechnungSeite();
    bool abrechnungsvertragWaehlen();
    QWidget* abstimmungSeite();
    void zeitraumUmsetzen();
    void datumEingegeben(QLineEdit* edit, bool von);
    void verschieben(QListWidget* quelle, QListWidget* ziel, bool alle);
    void verschiebeKnoepfe();
    Dataset& abstimmListe();
    // What the posting page and the surplus posting page share: the grid of a
    // posting list, posting and deleting one row, and the batch.
    void sollBuGridFuellen(QTableWidget* grid, const QList<SEVSollBuZeile>& zeilen, int bnr);
    bool sollBuZeileBuchen(const SEVSollBuZeile& z, const QDate& datum);
    bool sollBuZeileLoeschen(const SEVSollBuZeile& z);
    // The statement and the contract editor of a posting list's row; a collector
    // row or an empty list has no contract of its own.
    void sollBuKontoauszug(const QList<SEVSollBuZeile>& zeilen, int zeile);
    void sollBuVertragsdaten(const QList<SEVSollBuZeile>& zeilen, int zeile);
    struct StapelAnzeige {
        QStackedWidget* datumStatus;
        QProgressBar* fortschritt;
        QLabel* status;
        std::function<void(bool)> sperren;
    };
    void sollBuStapelBuchen(const QList<SEVSollBuZeile>& zeilen, const QDate& datum, const StapelAnzeige& anzeige);
    QWidget* mietgutschriftSeite();
    void mietgutschriftEinstellen();
    SEVVertraege::Filter vertragsFilter() const;
    void mietgutschriftBetreten();
    QList<SEVMietueberschuss::Auszahlung> muAuszahlungen();
    void muSollSperren(bool gesperrt);
    int muSollZeile() const;

    Database& m_db;
    std::unique_ptr<SEVDaten> m_daten;
    std::unique_ptr<TSEVAuswDlg> m_auswahl;
    SEVEinstellungen m_einstellungen;
    EntryList m_haeuser;
    bool m_bereit = false;

    QPushButton* m_zurueck = nullptr;      // OKBtn
    QPushButton* m_hilfe = nullptr;        // HelpBtn
    QListWidget* m_bereiche = nullptr;     // ListView
    QLabel* m_titel = nullptr;             // LabelAuswahl
    QComboBox* m_haus = nullptr;           // HausCBox
    QPushButton* m_hausSuche = nullptr;    // HausSpeedButton
    QRadioButton* m_nurHaus = nullptr;     // NurHRButton
    QRadioButton* m_alleHaeuser = nullptr; // AlleORButton
    QLabel* m_anzeige = nullptr;           // "Anzeige:"
    QComboBox* m_zeit = nullptr;           // VertraegeCBox
    QStackedWidget* m_seiten = nullptr;    // Notebook1
    QTableView* m_grid = nullptr;          // cxGridSEV1
    QLineEdit* m_suche = nullptr;          // EnterEdit1
    QPushButton* m_finde = nullptr;        // SuchBitBtn
    QPushButton* m_alle = nullptr;         // BitBtn1
    QPushButton* m_neu = nullptr;          // NeuBitBtn
    QPushButton* m_bearbeiten = nullptr;   // EditBitBtn
    QPushButton* m_loeschen = nullptr;     // DelBitBtn
    QPushButton* m_kontoauszug = nullptr;  // KAuszugBitBtn
    QTabWidget* m_automatik = nullptr;     // the tabs of the page "Automatik"
    QComboBox* m_monat = nullptr;          // MonatCBox
    QComboBox* m_jahr = nullptr;           // JahrCBox
    QLineEdit* m_sollDatum = nullptr;      // MaskEditSollDatum
    QLabel* m_laufText = nullptr;          // ASollstLabel
    QProgressBar* m_lauf = nullptr;        // AsollstProgressBar
    std::array<QLabel*, 12> m_marken{};      // Image1 … Image12
    std::array<QPushButton*, 12> m_fragen{}; // SpeedButton1 … SpeedButton12
    QPushButton* m_start = nullptr;        // AutomatischeSollstellungBitBtn
    QPushButton* m_manuell = nullptr;      // ManuelleSollstellungBitBtn
    QPushButton* m_auszug = nullptr;       // AKAuszugBitBtn
    QPushButton* m_vertragsdaten = nullptr; // VertragsdatenBitBtn
    QPushButton* m_einzelvertrag = nullptr; // BitBtnEinelvertragSollstellen
    // The sub-page of transfers and direct debits.
    QComboBox* m_uebLastArt = nullptr;      // UebLastArtCBox
    QComboBox* m_uebLastBank = nullptr;     // BankUebLastCBox
    QLabel* m_kontoUebLabel = nullptr;      // Label54
    QComboBox* m_kontoUeb = nullptr;        // KontoUebCBox
    QTabWidget* m_uebLastTabs = nullptr;    // PageControlUebLast
    QTableView* m_uebGrid = nullptr;        // cxGridSEVUeb
    QTableView* m_lastGrid = nullptr;       // cxGridSEVLast
    QComboBox* m_dtaPapier = nullptr;       // UebLastArtDTAPapierCBox
    QLineEdit* m_lsDatum = nullptr;         // LSUebDatumMaskEdit
    QLabel* m_ortLabel = nullptr;           // LabelAusstellungsort
    QLineEdit* m_ort = nullptr;             // OrtEdit
    QPushButton* m_erzeugen = nullptr;      // UebLSErzeugenBitBtn
    QPushButton* m_uebLastListe = nullptr;  // BitBtnUebLastListe
    QPushButton* m_uebLastEdit = nullptr;   // UebLastEditBitBtn
    QPushButton* m_uebLastDel = nullptr;    // UebLastDelBitBtn
    QPushButton* m_dtaZiel = nullptr;       // DTAZielSpeedButton
    QPushButton* m_auszugSUL = nullptr;     // BitBtnKontoAuszugSUL
    QPushButton* m_vertragUL = nullptr;     // BitBtnVertragUL
    // The sub-page that posts the items.
    std::unique_ptr<SEVSollBuchung> m_sollBuchung;
    QList<SEVBankEintrag> m_sollBuBanken;
    QList<SEVSollBuZeile> m_sollBuZeilen;
    QComboBox* m_sollBuArt = nullptr;       // SollBuBankArtCBox
    QComboBox* m_sollBuBank = nullptr;      // SollBuBankCBox
    QTableWidget* m_sollBuGrid = nullptr;   // cxGridSEVSollBuch
    QStackedWidget* m_sollBuDatumStatus = nullptr; // NotebookSollBuDatumStatus
    QLineEdit* m_sollBuDatum = nullptr;     // SollBuDatumMaskEdit
    QLabel* m_sollBuStatus = nullptr;       // LabelSollBuStatus
    QProgressBar* m_sollBuFortschritt = nullptr; // ProgressBarSollBu
    QPushButton* m_sollNeu = nullptr;       // NeueSollstellungBitBtn
    QPushButton* m_sollAendern = nullptr;   // SollstellungAendernBitBtn
    QPushButton* m_sollDel = nullptr;       // SollDelBitBtn
    QPushButton* m_sollBuStapel = nullptr;  // SollBuStapelBitBtn
    QPushButton* m_sollBuEinzeln = nullptr; // SollBuEinzelnBitBtn
    QPushButton* m_sollBuPrint = nullptr;   // SollBuPrintBitBtn
    QPushButton* m_sollBuAuszug = nullptr;  // BitBtnKontoAuszugSo
    QPushButton* m_sollBuVertrag = nullptr; // BitBtnVertragSB
    // The page of the settlement.
    QComboBox* m_abrZeit = nullptr;         // ZeitCBox
    QLineEdit* m_abrVon = nullptr;          // VonMaskEdit
    QLineEdit* m_abrBis = nullptr;          // BisMaskEdit
    QLabel* m_abrVonLabel = nullptr;
    QLabel* m_abrBisLabel = nullptr;
    QRadioButton* m_abrEig = nullptr;       // RadioButtonEig
    QRadioButton* m_abrVerw = nullptr;      // RadioButtonVerw
    QLineEdit* m_abrHeute = nullptr;        // HeuteMEdit
    QLineEdit* m_abrOrt = nullptr;          // Ort2Edit
    QListWidget* m_srcList = nullptr;       // SrcList
    QListWidget* m_dstList = nullptr;       // DstList
    QPushButton* m_include = nullptr;       // IncludeBtn
    QPushButton* m_incAll = nullptr;        // IncAllBtn
    QPushButton* m_exclude = nullptr;       // ExcludeBtn
    QPushButton* m_exAll = nullptr;         // ExAllBtn
    QLabel* m_keineAbrechnungen = nullptr;  // LabelKeineAbrechnungen
    QPushButton* m_abrechnen = nullptr;     // BitBtnAbrechnen
    QPushButton* m_abrAuszug = nullptr;     // BitBtnAbrechnungKontoauszug
    QPushButton* m_abrVertrag = nullptr;    // BitBtnAbrechnungVertragsdaten
    // The page of the reconciliation.
    std::unique_ptr<SEVAbstimmung> m_abstimmung;
    QComboBox* m_abstimmListe = nullptr;    // AbstimmListeCB
    QComboBox* m_monatVon = nullptr;        // MonatVonCBox
    QComboBox* m_jahrVon = nullptr;         // JahrVonCBox
    QComboBox* m_monatBis = nullptr;        // MonatBisCBox
    QComboBox* m_jahrBis = nullptr;         // JahrBisCBox
    QWidget* m_sollstellenPanel = nullptr;  // PanelAbstimmSollstellen
    QPushButton* m_sollstellen = nullptr;   // BitBtnAbstimmSollstellen
    QLineEdit* m_abstimmDatum = nullptr;    // MaskEditAbstimmSollDatum
    QLineEdit* m_schwelle = nullptr;        // NumberEditAbstimm
    QPushButton* m_abstimmDruck = nullptr;  // BitBtnAbstimmPrint
    QPushButton* m_abstimmAuszug = nullptr; // BitBtnKAuszugAbstimm
    QPushButton* m_abstimmVertrag = nullptr; // BitBtn3
    QStackedWidget* m_abstimmGrid = nullptr; // cxGridAbstimmliste
    QTableView* m_garMietView = nullptr;    // cxGridAbstimmlisteDBTableViewGarMiet
    QTableView* m_minMietView = nullptr;    // cxGridAbstimmlisteDBTableViewMinMietGar
    // The page "Mietgutschrift" and its three sub-pages.
    QTabWidget* m_mietgutschrift = nullptr; // PageControlMietgutschrift
    QTableView* m_muGrid = nullptr;         // cxGridSEVMietUeber
    QLineEdit* m_stichtag = nullptr;        // DatumStichtagMaskEdit
    TNumberEdit* m_minBetrag = nullptr;     // MinBetragNumberEdit
    QPushButton* m_muSollstellen = nullptr; // BitBtnMietUeberschussSollstellen
    QLabel* m_muLaufText = nullptr;         // LabelProgressBarMUS
    QProgressBar* m_muLauf = nullptr;       // ProgressBarMietueberschussASollst
    QComboBox* m_muArt = nullptr;           // ComboBoxMUBLZKonto
    QComboBox* m_muBank = nullptr;          // ComboBoxMUUebBank
    QTabWidget* m_muUebTabs = nullptr;      // holds TabSheetMUUeb
    QTableView* m_muUebGrid = nullptr;      // cxGridSEVMUUeb
    QComboBox* m_muUebArt = nullptr;        // ComboBoxMUUebArt
    QLineEdit* m_muUebDatum = nullptr;      // MaskEditMUUebDatum
    QLineEdit* m_muOrt = nullptr;           // OrtEditMU
    QPushButton* m_muErstellen = nullptr;   // BitBtnMUUebErstellen
    QPushButton* m_muListe = nullptr;       // BitBtnMUListeDrucken
    QPushButton* m_muEdit = nullptr;        // BitBtnMUEdit
    QPushButton* m_muDel = nullptr;         // BitBtnMUDel
    QComboBox* m_muSollArt = nullptr;       // MUSollBLZKontoCBox
    QComboBox* m_muSollBank = nullptr;      // MUSollBuBankCBox
    QTableWidget* m_muSollGrid = nullptr;   // cxGridSEVMUSollstellungen
    QStackedWidget* m_muSollDatumStatus = nullptr; // NotebookMUSollstbuStatus
    QLineEdit* m_muBuchDatum = nullptr;     // MaskEditMUBuchDatum
    QLabel* m_muSollStatus = nullptr;       // LabelMUSollBuStatus
    QProgressBar* m_muSollFortschritt = nullptr; // ProgressBarMUSollBu
    QPushButton* m_muSollDel = nullptr;     // BitBtnMUSollstDel
    QPushButton* m_muStapel = nullptr;      // BitBtnUeberschussStapelBuchen
    QPushButton* m_muBuchen = nullptr;      // BitBtnUeberschussBuchen
    QPushButton* m_muSollListe = nullptr;   // BitBtnUeberschussListe
    QList<SEVBankEintrag> m_muSollBanken;
    QList<SEVSollBuZeile> m_muSollZeilen;
};

}
