// "Buchen" (help context 28): the booking dialog in which every manual posting
// is entered, with its entry page " Buchen " (views "Bank buchen" and "Doppelte
// Buchführung") and its open-items page " Sollstellungen buchen ". One instance
// (BuchenDlg) exists at a time: whoever opens it creates it when the global is
// empty, prepares it with Init and releases it afterwards.
//
// The state is the explicit BuchenZustand Z (accounting/BuchenZustand.h), its
// rules are BuchenRegeln; this window shows them. Where later work plugs in:
//   - the history list (Letzte20Anzeigen, Letzte20Speichern, the house buttons),
//     "§&35a" and the date field rules: the last-bookings work;
//   - OffeneSollstellungenLaden, BankFreigeben and the buttons of the open-items
//     page: the open-items work (the grid and its model are here, empty);
//   - BuchungsregelnPruefen, OPAnsichtSetzen, "&Buchen", SplitAnsichtSetzen and
//     the split panel: the posting work;
//   - BuchungBearbeiten and NeueBuchungModus: the change of a posting;
//   - the online-banking window drives the dialog through Z.OnlineModus (copied
//     from the shared switch), Z.OnlineBankKonto and MT940UmsatzUebernehmen.
// Companion dialogs are made through Begleitdialoge (begleiter()).
#pragma once
#include "accounting/BuchenRegeln.h"
#include "accounting/BuchenZustand.h"
#include "accounting/BuchenDaten.h"
#include "accounting/BuchungAendern.h"
#include "accounting/OffenePosten.h"
#include "core/report/ReportPrinter.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace domv {
class Dataset;
}
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QItemSelection;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTabBar;
class QTableView;
class QTableWidget;
class QToolButton;

namespace domv {

class Banksperren;
class LetzteBuchungenModell;
class TAusUmbuDlg;
class TBankListDlg;
class TDM_2;
class TKtoAuswDlg;
class TMain_DM;
class TNumberEdit;
class TStapBuDlg;
class TStartUpForm;

// A booking template as the template list hands it over (BUCHVORL).
struct Buchungsvorlage {
    int NR = 0;
    QString KontoStr;
    QString KontoStrH;
    double Betrag = 0.0;
    double BetragHD = 0.0;  // BETRAG_HD: the template has household-services shares
    double Mwst = 0.0;
    QString Text;
};

// A bank-statement line of the online-banking window.
struct Umsatzzeile {
    double Betrag = 0.0;
    QString SH;   // "S" money paid, otherwise received
    int KNR = 0;  // the account assigned to the line
    int ART = 0;  // its class
};

// A statement line as the online-banking mode takes it into the dialog.
struct OnlineUmsatz {
    int NR = 0;
    int ONR = 0;
    int KNR = 0;
    int ART = 0;
    int Status = 0;
    double Betrag = 0.0;
    QString SH;
    QDate Datum;
    QString Text;      // a booking text learned for the line
    QString NameKunde;
    QString VZweck1;
    QString UmsInfo;
};

// The online-banking window's bank for the line in hand.
struct OnlineBankVorgabe {
    int Nr = -1;
    int Konto = 0;     // its ledger account in the line's house
    QString Text;      // display text
    double Saldo = 0.0;
    int KAuszugNr = 0;
    int KAuszugBlatt = 0;
};

class TBuchenDlg : public QDialog {
    Q_OBJECT
public:
    TBuchenDlg(TMain_DM& mainDm, TDM_2& dm2, QWidget* parent = nullptr);
    ~TBuchenDlg() override;

    BuchenZustand Z;

    // Prepares the dialog for the current house of the global state and shows it
    // modally; returns when it closes. Callers set Z.SollstModus (and the main
    // window Z.KontoSoll = -1) before.
    void Init();
    // Init without the showing (Init steps 1 to 10).
    void prepare();

    // ---- Views and pages ----
    bool AnsichtSetzen(int ansicht);
    int ansicht() const;
    int seite() const;
    void MT940UmsatzUebernehmen();
    void MT940UmsatzUebernehmen(const Umsatzzeile& zeile);

    // ---- House, bank and counters ----
    void HausDatenLaden();
    void BankListeLaden(int haus);
    QString BankStandAnzeigen(int modus, int seite);
    int GetBelegNr(int haus);
    void SaveBelegNr(int haus);
    void BelegNrDialog(int haus);

    // ---- Account fields ----
    bool KontoAuswaehlen(bool sollSeite);
    void KontoVorgabenSetzen(bool einnahme, bool mitKonto);
    void KontenGeaendert(bool sollSeite);
    void KontoLeeren(int art);
    void KontenTauschen();
    void VorlageUebernehmen(const Buchungsvorlage& v);
    bool UeberweisungErstellen(int bnr, int bankNr);

    // ---- Changing a posting (TBuchenDlg_Aendern.cpp) ----
    // Loads the posting into the change layout and shows the dialog modally; the
    // number of the saved posting (a re-booked payment gets a new one), or -1.
    int BuchungBearbeiten(int bnr);
    // "&Speichern" in the change layout; false when a check kept the dialog open
    // or the write failed (the reason shown, nothing written).
    bool BuchungAendernSpeichern();
    // "§&35a" off while a posting is changed.
    void HDSperren();
    void NeueBuchungModus(int ansicht);
    void CenterOnScreen();
    void FensterGroesseBegrenzen();
    void FormResize();
    // "?": the amounts per payment kind of the changed debit position or payment.
    void SplitBetragSButtonClick();
    // The parts of another split posting into the split grid.
    void SplitTeileLaden(int splitNr);
    bool IstBankBuchung() const;
    // The list of last bookings: "Buchung ändern" (also a double click) hands the
    // row to the main window's reopen loop; "Buchung löschen" deletes it.
    void MenuItemBuchEdClick();
    // The spin of the open-items page's voucher number: one up or down, 0 becomes 1.
    void UpDownSBelNrChangingEx(bool auf);
    void MenuItemBuchDelClick();
    // Set by callers that change one part of a split: date and bank stay locked.
    bool SplitTeilSperre = false;
    // The change being made (tests read its edit kind and amounts).
    BuchungAendern* aenderung() const { return m_aendern.get(); }
    // The collective viewer for a collective posting (tests replace it).
    std::function<void(int lbnr)> sammlerZeigen;
    void Letzte20Anzeigen();
    void Letzte20Speichern();
    bool OffeneSollstellungenLaden();
    void BankFreigeben();

    // ---- Open items (TBuchenDlg_OffenePosten.cpp) ----
    bool BankSperren(int bankNr);
    // A payment of open items into or out of this bank needs this workstation's
    // lock of it (taken now when free); another workstation's lock refuses it.
    bool ZahlungsbankHalten(int bankNr);
    // "Ein anderer Benutzer bucht gerade das von Ihnen ausgewählten Bankkonto. ..."
    static const QString kMsgBankGesperrt;
    void SollListeAktualisieren(int bnr);
    void SollDelBitBtnClick();
    void BitBtnEinzelnClick();
    bool SollstellungEinzelnBuchen();
    void BitBtnVerrechnenClick();
    void Sollstellungenverrechnen1Click();
    void GuthabeninZahlungenumwandeln1Click();
    // The position of the house's direct-debit bank (tenant or owner side) in the bank list; -1 when none.
    int LevBankIndex(bool mieterseite) const;
    // The open-items page takes its stored size; the entry page stores it and is 998 x 728, centred.
    void SeitenGroesseSetzen(int seite);
    // "&OP Lieferant": prepares a supplier invoice as an open item in "Doppelte Buchführung".
    void OPLieferantBitBtnClick();
    void SollAlleBitBtnClick();
    // The routines other windows pay open items with (no commit).
    double LoadOPSplit(int splitNr, std::array<double, 9>& betraege);
    bool OPZahlungBuchen(const OffenerPosten& satz, int bankNr, int& bankKontoNr, const QDate& datum, double betrag,
                         const QString& text, int anzahl, int& zaehler, int modus);
    const QList<OffenerPosten>& opListe() const { return m_opListe; }
    // The rest of the open-items list is still being read.
    bool opListeLaedtNoch() const;
    int opZeile() const;
    // The overpayment question (tests answer it; default: the question form).
    std::function<std::optional<int>(double ueber, const QList<int>& arten)> ueberzahlungFrage;
    // The batch dialog while it is open (tests drive it).
    std::function<void(TStapBuDlg&)> stapelVorbereitet;
    bool BuchungsregelnPruefen(bool vollstaendig, bool sollSeite);
    void OPAnsichtSetzen();
    void OPStatusAnzeigen();
    void KontoOPLaden();
    // Marking an item of the payment panel: one item only, no member of a collective,
    // no empty item; the entry takes the item's amount and text.
    void KontoOPMarkieren(const QItemSelection& neu, const QItemSelection& alt);

    // ---- "&Buchen" (TBuchenDlg_Buchen.cpp) ----
    void OKBtnClick();
    double SplitSummeBerechnen();
    void SplitCheckBoxClick();
    void SplitAddBitBtnClick();
    void SplitEditBitBtnClick();
    void SplitDelSpeedButtonClick();
    // The question "Bestandskonto Split": 0 the debit side, 1 the credit side,
    // nothing on "Abbruch" (tests answer it; default: the question form).
    std::function<std::optional<int>()> bestandSplitFrage;
    // The fuel quantity of a heating cost posting (fuel unit, amount text, preset);
    // nothing when cancelled. Set from the companion "TBrennMDlg" when it is
    // registered; without it the posting routines' hook asks.
    std::function<std::optional<double>(const QString&, const QString&, std::optional<double>)> brennstoffFrage;
    void NeueBuchungSpeichern();
    // The open items of the entry's debtor or creditor, in grid order.
    const QList<OffenerPosten>& kontoOPListe() const { return m_kontoOPListe; }
    void SplitAnsichtSetzen();
    void UmsatzRichtungSetzen();

    // ---- Last bookings, §35a, date field ----
    // "§&35a": fills, shows and reads the household-services dialog.
    void HDBitBtnClick();
    // Stores the confirmed shares for a posting; the caller commits.
    void HDBuchSpeichern(int bnr);
    // A new posting of the dialog goes in front of both last-bookings lists.
    void Letzte20Eintragen(int bnr, int haus);
    // The house buttons of both panels (current house or all houses).
    void Letzte20HausWaehlen(bool einHaus);
    bool DatumBuchEditExit();

    // ---- Page "Banking" of the online-banking mode (TBuchenDlg_Lernen.cpp) ----
    // "Lernen": the line Z.OnlineUmsatzNr takes the house and the counter account
    // shown and its purpose text may be learned (the window registered under
    // kOnlineLernen does it); Z.OnlineLernen is cleared when it was learned.
    void LernNeuBitBtnClick();
    // "Lerndatei bearbeiten": the learned-text list, modal.
    void LernEdBitBtnClick();
    // The learning of a line's purpose text, registered by the online-banking
    // window: fields NR, ONR, KNR, KNRSTR, KBEZ; true when the user learned.
    static const QString kOnlineLernen;

    // ---- Online-banking mode (TBuchenDlg_Online.cpp) ----
    // The window's bank as the only bank of both bank boxes.
    void OnlineBankSetzen(const OnlineBankVorgabe& bank);
    // The line's house becomes current (the old one's voucher number saved).
    void OnlineHausWechseln(int haus, int bankNr);
    // The free posting of a line: automatic posts at once; otherwise the dialog
    // is shown. True when a posting was made.
    bool OnlineFreiBuchen(const OnlineUmsatz& u, const OnlineBankVorgabe& bank, bool automatisch);
    // The VAT the dialog's last posting stored, when that posting is BNR.
    std::optional<double> gespeicherteMwst(int BNR) const;
    // The open-items page on the given items, shown modally; true after a booking.
    bool OnlineOPZeigen(const QList<OffenerPosten>& liste, const OnlineUmsatz& u, const OnlineBankVorgabe& bank);
    // Reloads the online list after a failed booking (the regular list otherwise).
    std::function<QList<OffenerPosten>()> onlineOPLader;

    // A companion dialog made at creation; nullptr when its subsystem did not register one.
    QDialog* begleiter(const QString& name) const;

    // The account picker for one side; tests replace it (default: the shared picker's Auswahl).
    std::function<bool(TKtoAuswDlg& picker, int seite)> kontoPicker;

    // The handlers of the controls (run by the controls; public for the callers
    // that drive the dialog).
    void HausCBoxOnChange();
    void BankCBoxOnChange();
    void SBankCBoxChange();
    void OnZeitCBoxChange();
    void OPSichtCBoxChange();
    void TabSet1Click(int tab);
    void Notebook1PageChanged();
    void BuchEinfDoppCBoxChange();
    void KtoSMaskEditOnExit();
    void KtoHMaskEditExit();
    void MwstCBoxOnChange();
    void BetragNumberEditExit();
    bool DatumMaskEditExit();
    bool DatumMEditExit();
    void CancelBtnClick();
    void WertDatumBitBtnClick();
    void LaufendeBelegNr1Click();
    void FormShortCut(int taste);
    // "&Rücklastschrift": the returned-debit dialog registered as "TRueckLastDlg".
    void BitBtn4Click();
    // "Rück&lagen": the reserve booking assistant registered as "TRLBuchenDlg", for
    // the entry's reserve account or the house's first allocation account.
    void RuecklBitBtnClick();
    // ---- Assistant commands (TBuchenDlg_Assistent.cpp) ----
    // "Hi&nzuf.": the entry as a booking template, with its §35a shares on Yes.
    void HinzBitBtnClick();
    // "Bank umbuchen": a transfer between two banks of the house through "TUmbuchDlg".
    void UmbuchBitBtnClick();
    // "Konto u&mbuchen": the debit account re-booked to up to five others (TAusUmbuDlg).
    void KtoUmbBtnClick();
    // " &Drucken" of the open-items page: the list as the grid shows it.
    void PrintBitBtnClick();
    // The bank of the open-items page chosen from the bank list.
    void SpeedButton9Click();
    // "Erweiterte Haus-Auswahl".
    void HausSpeedButtonClick();
    // "&Allgemeine Buchungstexte": the settings on their page of booking texts.
    void Buchungstexte1Click();
    // "Die ausgewählte Bank ist noch keinem Haus zugeordnet und kann nicht eingestellt werden."
    static const QString kMsgBankOhneHaus;
    // The re-booking dialog and the bank list while they are open (tests drive them).
    std::function<void(TAusUmbuDlg&)> umbuchungVorbereitet;
    std::function<void(TBankListDlg&)> bankListeGeoeffnet;
    // Prints through the report chooser; tests replace it.
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;
    // Hands the entry to the assistant; true when it booked.
    bool RuecklagenAssistent(int konto);
    // The statement line in hand to the assistant (online mode); true when it booked.
    bool RuecklagenAssistentOnline();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

public:
    void done(int r) override;

private:
    // Building the window (TBuchenDlg_Aufbau.cpp).
    void buildUi();
    QWidget* historieAufbauen();
    QWidget* eingabeSeiteAufbauen();
    QWidget* opSeiteAufbauen();
    QWidget* rechtsObenAufbauen();
    QWidget* rechtsUntenAufbauen();
    void verbinden();
    void OnCreate();

    // Steps of the handlers.
    void FormShow();
    void FormClose();
    void AusgEinClick(bool einnahme);
    void richtungSetzen(bool einnahme);
    void kontoAnzeigen(bool sollSeite, int knr, const QString& bez, const QString& saldo);
    QString kontoSaldoText(const Kontodaten& k);
    void saldoLabelSetzen(QLabel* label, const QString& text);
    void hdRegel();
    void seiteLeeren(bool sollSeite);
    void mwstSetzen(double prozent, bool labelImmer);
    void textlisteSetzen(const QStringList& liste);
    void belegNrSchritt(bool auf);
    void kauszugSchritt(bool nummer, bool auf);
    void belegNrVerlassen();
    void kauszugVerlassen(bool nummer);
    void opZeitraumSetzen();
    void historieBeschriften(int ansicht);
    void Letzte20Laden(int haus);
    void letzteVerbinden();
    void spaeter(const QString& caption);
    int bankDesItems(int item) const;
    int sBankDesItems(int item) const;
    int hausDesItems(int item) const;
    Umsatzzeile umsatzLesen() const;
    void fehlerbehandelt(const std::function<void()>& aktion);
    void captionSetzen(const QString& caption);
    QString waehrungsText() const;
    int hilfe() const;

    TMain_DM& m_main;
    TDM_2& m_dm2;
    BuchenDaten m_daten;
    std::optional<Kontodaten> m_konto; // the account last read for the debit field
    QHash<QString, QPointer<QDialog>> m_begleiter;
    Umsatzzeile m_umsatz; // the statement line last handed over
    int m_letzteAuswahlart = 0;
    int m_zeitItem = 7;
    int m_sortierung = 1;
    bool m_erstesZeigen = true;

    // History panel.
    QWidget* m_panelHistory = nullptr;
    QStackedWidget* m_notebookHistory = nullptr;
    QTableView* m_historie = nullptr;
    LetzteBuchungenModell* m_historieModell = nullptr;
    QPushButton* m_histHaus = nullptr;
    QPushButton* m_histAlle = nullptr;
    QPushButton* m_opHistHaus = nullptr; // the same pair on the open-items page
    QPushButton* m_opHistAlle = nullptr;
    QLabel* m_umsatzDatum = nullptr;
    QLabel* m_umsatzBetrag = nullptr;
    QLabel* m_umsatzName = nullptr;
    QLabel* m_umsatzInfo = nullptr;
    QLabel* m_umsatzZweck = nullptr;
    QLabel* m_umsatzSH = nullptr;
    QLabel* m_buchEdLabel = nullptr;

    QStackedWidget* m_notebook1 = nullptr;
    QTabBar* m_tabSet = nullptr;

    // Entry page: house group.
    QGroupBox* m_hausGruppe = nullptr;
    QComboBox* m_haus = nullptr;
    QToolButton* m_hausSuche = nullptr;
    QComboBox* m_ansicht = nullptr;
    QLabel* m_vorlageLabel = nullptr;
    QPushButton* m_vorlageWaehlen = nullptr;
    QPushButton* m_vorlageHinzu = nullptr;
    QWidget* m_richtungPanel = nullptr;
    QRadioButton* m_ausgabe = nullptr;
    QRadioButton* m_einnahme = nullptr;

    // Entry page: the entry fields.
    QGroupBox* m_buchGruppe = nullptr;
    QLineEdit* m_datum = nullptr;
    QPushButton* m_wertDatumBtn = nullptr;
    QLabel* m_ktoSLabel = nullptr;
    QLineEdit* m_ktoS = nullptr;
    QPushButton* m_ktoSAusw = nullptr;
    QLabel* m_ktoSBez = nullptr;
    QLabel* m_ktoSSaldo = nullptr;
    QComboBox* m_text = nullptr;
    TNumberEdit* m_betrag = nullptr;
    QLabel* m_waehrung = nullptr;
    QWidget* m_belNrPanel = nullptr;
    TNumberEdit* m_belegNr = nullptr;
    QStackedWidget* m_kontoNotebook = nullptr;
    QComboBox* m_bank = nullptr;
    QLabel* m_bankSaldo = nullptr;
    QLineEdit* m_ktoH = nullptr;
    QPushButton* m_ktoHAusw = nullptr;
    QLabel* m_ktoHBez = nullptr;
    QLabel* m_ktoHSaldo = nullptr;
    QLabel* m_bKontoLabel = nullptr;
    QLabel* m_bankSaldoDopp = nullptr;
    QWidget* m_panelKAuszug = nullptr;
    TNumberEdit* m_kauszugNr = nullptr;
    TNumberEdit* m_kauszugBlatt = nullptr;
    QWidget* m_panelUst = nullptr;
    QComboBox* m_mwst = nullptr;
    QLabel* m_mwstBetrag = nullptr;
    QLabel* m_mwstText = nullptr;
    QCheckBox* m_split = nullptr;
    QCheckBox* m_ueberweisung = nullptr;
    QCheckBox* m_nichtUmlegen = nullptr;
    QPushButton* m_hd = nullptr;
    QLabel* m_statusHinweis = nullptr;
    QWidget* m_panelSplit = nullptr;
    QTableWidget* m_splitGrid = nullptr;
    QLabel* m_splitSumme = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
    QMenu* m_popup = nullptr;
    QPushButton* m_splitBetragBtn = nullptr;
    QLabel* m_opZahlHinweis = nullptr;
    QLabel* m_opBetragLabel = nullptr;
    QLabel* m_bezahltLabel = nullptr;
    QWidget* m_rechts = nullptr;
    std::unique_ptr<BuchungAendern> m_aendern;
    BuchungAendern::Ansicht m_aenderung;
    bool m_aenderungGespeichert = false;
    void aendernLayout();
    void aendernVerbinden();
    int historieZeile() const;
    void aendernFuellen();
    void aendernLabels(double betrag);
    double betragFeld() const;
    void betragFeldSetzen(double betrag);
    void betragSperren(bool gesperrt);

    // Right-hand panels.
    QStackedWidget* m_notebookRO = nullptr;
    QLabel* m_statusRO = nullptr;
    QLabel* m_statusTextRO = nullptr;
    QPushButton* m_ruecklagen = nullptr;
    QStackedWidget* m_notebookRU = nullptr;
    QComboBox* m_uebBank = nullptr;

    // Open-items page.
    QComboBox* m_sBank = nullptr;
    QToolButton* m_sBankBtn = nullptr;
    QLabel* m_sBankSaldo = nullptr;
    QLabel* m_sBankSaldoLabel = nullptr;
    QComboBox* m_zeit = nullptr;
    QComboBox* m_opSicht = nullptr;
    QRadioButton* m_sortDatum = nullptr;
    QRadioButton* m_sortHaus = nullptr;
    QRadioButton* m_sortBetrag = nullptr;
    QWidget* m_suchGruppe = nullptr;
    QLineEdit* m_suchDatum = nullptr;
    QLabel* m_suchCaption = nullptr;
    QTableView* m_opGrid = nullptr;
    QStandardItemModel* m_opModell = nullptr;
    QLineEdit* m_zahlDatum = nullptr;
    QToolButton* m_zahlDatumAuf = nullptr;
    QToolButton* m_zahlDatumAb = nullptr;
    QLineEdit* m_opBelegNr = nullptr;
    QPushButton* m_stapel = nullptr;
    QPushButton* m_manuell = nullptr;
    QPushButton* m_verrechnen = nullptr;
    QPushButton* m_opLoeschen = nullptr;
    QPushButton* m_opAbbruch = nullptr;
    QPushButton* m_drucken = nullptr;
    QLabel* m_summeCaption = nullptr;
    QLabel* m_opSumme = nullptr;
    QWidget* m_opTopPanel = nullptr;
    QLabel* m_opNameLabel = nullptr;
    QLabel* m_sammlerHinweis = nullptr; // "LabelSammler": the collections that hold listed items

    // Open items.
    OffenePosten& op();
    OPFilter opFilter() const;
    void opListeZeigen(int bnr);
    // The list in pages: the first screen at once, the rest on the event loop.
    void opDatenOeffnen(const OPFilter& f);
    void opZeilenDazu(int von, int bis);
    void opZeileAnhaengen(const OffenerPosten& p);
    // Reads the rest of the list now: before anything that counts or changes the whole list.
    void opRestLaden();
    void opSummeZeigen();
    void opVerrechnenPruefen();
    void opLetzte20(int bnr);
    std::optional<int> ueberzahlungFragen(double ueber, const QList<int>& arten);
    bool sammlerBuchen(const OffenerPosten& p);
    OffenePosten::Fortschritt fortschrittAnzeige();
    void umsatzDatumUebernehmen();
    // "&Buchen".
    bool markierungPruefen();
    bool zahlungBuchen();
    void buchungVorbereiten(Buchungszeile& z, int bankNr, int opNr);
    void nachDemBuchen(int bnr);
    int neuerOPBank() const;
    bool zahlungsartenFragen(double& betrag, int& gn);
    int splitBuchen(int bankNr);
    std::optional<int> bestandSplitFragen();
    void splitzeileZeigen(int zeile);
    int splitAuswahlart() const;
    void ohneOPBuchen(double total, const std::array<double, 9>& gemerkt, int gn);
    bool abrechnungszeitraumPruefen();
    QTableView* m_kontoOPGrid = nullptr;
    QStandardItemModel* m_kontoOPModell = nullptr;
    QList<OffenerPosten> m_kontoOPListe;
    bool m_kontoOPOffen = false;
    bool m_kontoOPMarkierung = false; // a marking is being checked or refused
    std::unique_ptr<Buchungsroutinen> m_routinen;
    std::unique_ptr<OffenePosten> m_op;
    std::unique_ptr<Banksperren> m_sperren; // the bank lock of the open-items page
    QList<OffenerPosten> m_opListe;
    std::unique_ptr<Dataset> m_opDaten; // the list's rows as they are read
    OPFilter m_opFilterGeladen;
    bool m_opGeladen = false;
    TStartUpForm* m_fortschritt = nullptr;
    int m_opEinzelModus = 1; // OPEinzelModus: 1 payment, 2 offsetting, 3 conversion
    QMenu* m_verrechnenMenu = nullptr;
    int m_onlineHausBank = -2; // the bank the house box was last filled for
    void onlineUmsatzZeigen(const OnlineUmsatz& u);
};

// The one instance while a caller holds it.
extern TBuchenDlg* BuchenDlg;

}
