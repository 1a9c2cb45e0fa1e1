// "Auswahl-Dialog": the start of every yearly settlement of the current house.
// Lists the persons of the period, lets the user choose persons, send channel,
// options and letter texts, and lists the occupancy gaps of the units.
#pragma once
#include "settlements/Abrechnungsausgabe.h"
#include "settlements/Abrechnungsdruck.h"
#include "settlements/Abrechnungsauswahl.h"
#include "core/db/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace domv {

class Database;
class TAbrEMailFaxDruckenDlg;
class TEinAusZeitDlg;

class TAbrAuswDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAbrAuswDlg(Database& db, QWidget* parent = nullptr);
    ~TAbrAuswDlg() override;

    // Run parameters, set by the caller (periods of kinds 4, 5, 10, 11) or by FormShow.
    QString AbrTitel;
    QDate AbrVon, AbrBis, BKVon, BKBis, HKVon, HKBis;
    QDate WiplVon, WiplBis, AltVon, AltBis;
    QString WiplSpitze = QStringLiteral("N");
    int RueckwirkendMonate = 1;
    int HDBasisArt = 0;
    int PersonenArt = 0;
    int LevBankNr = 0, LevBankNr2 = 0;
    QString ObjektArt, ObjektText;
    bool HeizIntern = true;
    double HeizGesamt = 0.0;
    int AnzDrucken = 0, AnzEMail = 0, AnzFax = 0;
    // Kind 11: the units of the consumption analysis whose occupants are listed.
    QList<int> AnalyseEinheiten;
    // The number of the last run (ABRANTEILE.ID of its shares); the heating costs read it after kind 10.
    int LaufNr = 0;

    // Shows the dialog and carries out the run; false when cancelled. Kind 10 (the
    // heating costs print): true on "&Weiter", with the chosen accounts marked and
    // the shares of the run LaufNr in ABRANTEILE.
    bool RunSettlement();
    // The household-services certificate run (kind 60, HDBasisArt set by the
    // caller) and its certificate step; TAbrAuswDlg_HD.cpp.
    bool HDBescheinigungslauf();
    void PrintHDCertificates();
    // The run after "&Weiter" (kinds 1 to 5): advances and reserve check, fixed
    // amounts, the work tables cleared, the chosen persons marked, shares and the
    // computation. True when it computed.
    bool AbrechnungAusfuehren();
    // Kind 10 after "&Weiter": the house's results cleared, the chosen accounts
    // marked, a new run number and the run's shares for the period.
    void HeizkostenlaufVorbereiten();
    // "Neue letzte Rechnungsnummer in die Stammdaten übernehmen?": Yes stores the
    // run's last number in the house (and moves the chosen owners' counters when
    // they issued the statements); No reloads the stored one.
    void RechnungsnummerUebernehmen();
    // Fills the lists anew; false when nobody takes part.
    bool FillPersonLists();

    // The printing of a run: the options of this dialog for the layouts, the
    // report chooser for a layout type with every result of the run (print or
    // preview), and the layout choice alone (its modal result).
    Abrechnungsdruck::Optionen DruckOptionen() const;
    // The layouts of the kind after a run; kind 2 in a house with both management
    // kinds asks whether the tenants are settled too.
    void AbrechnungDrucken(int art);
    // The distribution window for a layout type of the run, for the results of a side.
    void ShowSendDialog(const QString& typ, Abrechnungsdruck::Optionen::Seite seite = Abrechnungsdruck::Optionen::Seite::Alle);
    int BerichtWaehlen(const QString& typ);
    // The layout choice of the distribution window: false when cancelled.
    bool BerichtWaehlen(const QString& typ, int& layoutNr, QString& name);
    // Replaces the chooser (tests): type, binder, true for the layout choice alone.
    std::function<int(const QString& typ, const report::ReportBinder& binder, bool auswahl)> berichtDialog;

    // The distribution window for a layout type (the heating costs call it with
    // their own type): house, title and counts from this dialog, shown modally.
    void EMailFaxDruckenZeigen(const QString& typ);
    // Shows the distribution window (tests replace it); its modal result.
    std::function<int(TAbrEMailFaxDruckenDlg& dlg)> sendeDialogAusfuehren;
    TAbrEMailFaxDruckenDlg* sendeDialog() const { return m_sendeDialog; }

    // Settlements put out one by one on a channel (3 print, 18 e-mail PDF, 44 fax
    // PDF, 99 evidence PDF with its record) with the layout; the number put out.
    int PrintSettlements(int kanal, int layoutNr, bool portal, int archiv);
    // The same for the heating-cost settlements of kind 10.
    int PrintHeatingSettlements(int kanal, int layoutNr, bool portal, int archiv);
    // What the last output left for sending: recipients and their PDFs.
    const Abrechnungsausgabe::Ergebnis& letzteAusgabe() const { return m_letzteAusgabe; }
    // Kind 11: the consumption analysis leaves its output here for sending.
    void setLetzteAusgabe(const Abrechnungsausgabe::Ergebnis& e) { m_letzteAusgabe = e; }
    // The target list as the output reads it (the side being sent).
    QStringList ausgabeZeilen() const { return seitenZeilen(); }
    // The target list made anew from the results (the " Senden an:  " choice on
    // their addresses), with the three counts.
    void FillTargetListFromNKMaster();
    // The results of the house as the last output left them.
    Dataset& ergebnisse() { return m_ergebnisse; }
    // The binder of the settlement layouts for the side being sent (one account, or all).
    report::ReportBinder druckBinder(int knr = 0) const;
    // The preview of a layout with every result of the side being sent.
    void Vorschau(int layoutNr, const QString& name);
    // Where the layouts are stored.
    Database& berichtsDatenbank() const;
    // The printer of single settlements (tests replace it); false when nothing was printed.
    std::function<bool(const report::ReportDocument&)> druckAusgabe;
    // The clock of the PDF file names and evidence records (tests fix it).
    std::function<QDateTime()> uhr;

    // The handlers (public for tests that drive the window).
    void FormShow();
    void OKBtnClick();
    void BtnCancelClick();
    void IncludeBtnClick();
    void IncAllBtnClick();
    void ExcludeBtnClick();
    void ExAllBtnClick();
    void ZeitraumEdMenuItemClick();
    void VergessenMenuItemClick();
    void dxBarLargeButtonHinweis35aClick();

    // The options that only a completed run keeps (ORT, BKHK and ISTVZ of the
    // house, RUNDEN, NULLW, NULLW2, HAUSSUMN, NEUVZ), and the firm-wide "Ist VZ"
    // and "Nullwerte" choices the run writes after loading the paid advances.
    void SaveRunOptions();
    void SaveAbrAuswOptions();

    // Shows the period dialog; tests replace it. True on "&Speichern".
    std::function<bool(TEinAusZeitDlg&)> zeitraumDialog;

    // The lines of the two lists, the problems and page captions.
    QStringList quellZeilen() const;
    QStringList zielZeilen() const;
    QListWidget* quelle() const { return m_quelle; }
    QListWidget* problemListe() const { return m_probleme; }
    QTabWidget* seiten() const { return m_seiten; }
    static QString verborgen() { return QString(17, u' '); }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bauen();
    void SetPageCaptions(bool bewohner, bool eigentuemer, bool wipl);
    void seiteSetzen(int index, const QString& caption);
    void zaehlen();
    void SetButtons();
    void MoveSelected(QListWidget* von, QListWidget* nach, bool alle);
    void kostenartGewaehlt();
    void optionenLesen();
    void FormClose();
    void NullCheckBoxClick();
    void cbNullWGKostenClick();
    void EigBewCheckBoxClick();
    int kostenart() const; // 1 both, 2 service charges, 3 heating
    int problemZeile() const;
    void nachKorrektur();
    QStringList seitenZeilen() const;
    int ausgeben(Abrechnungsausgabe& aus, int kanal, int art, bool portal, int archiv, bool heizkosten);

    Database& m_db;
    Abrechnungsauswahl m_auswahl;
    Abrechnungsdruck::Optionen::Seite m_seite = Abrechnungsdruck::Optionen::Seite::Alle;
    Abrechnungsausgabe::Ergebnis m_letzteAusgabe;
    Dataset m_ergebnisse;
    TAbrEMailFaxDruckenDlg* m_sendeDialog = nullptr;
    QList<Abrechnungsauswahl::Problem> m_problemListe;
    bool ListenBereit = false;
    bool TexteGeaendert = false;
    bool m_gezeigt = false;
    int m_onr = 0;
    int m_objektArt = 0;
    int m_hdAbrArt = 1;             // the certificates' base kind while they print
    int m_hdRegel = 1;              // Abrechnungsdruck::Optionen::hdRegel
    bool m_hdFuerBewohner = false;  // HDFuerBewohner
    double m_atUstBK = 0.0, m_atUstHK = 0.0; // the commercial VAT rates of the last computation

    QTabWidget* m_seiten = nullptr;          // cxPageControl1
    QListWidget* m_quelle = nullptr;         // SrcList
    QListWidget* m_ziel = nullptr;           // DstList
    QLabel* m_quellLabel = nullptr;          // SrcLabel
    QLabel* m_zielLabel = nullptr;           // DstLabel
    QPushButton* m_include = nullptr;        // IncludeBtn
    QPushButton* m_incAll = nullptr;         // IncAllBtn
    QPushButton* m_exclude = nullptr;        // ExcludeBtn
    QPushButton* m_exAll = nullptr;          // ExAllBtn
    QCheckBox* m_hdBescheinigung = nullptr;  // HDBescheinigungCBox
    QPushButton* m_weiter = nullptr;         // OKBtn
    QPushButton* m_abbruch = nullptr;        // BtnCancel
    QComboBox* m_sendenAn = nullptr;         // dxBarComboSendenAn
    QLabel* m_auswahlLabel = nullptr;
    QComboBox* m_auswahlCombo = nullptr;     // dxBarComboAuswahl
    QPushButton* m_hinweis35a = nullptr;     // dxBarLargeButtonHinweis35a
    QPushButton* m_hilfe = nullptr;          // HelpBtn
    QLabel* m_drucken = nullptr;             // status " Drucken: "
    QLabel* m_email = nullptr;               // status " EMail: "
    QLabel* m_fax = nullptr;                 // status " Fax: "

    QLineEdit* m_ort = nullptr;              // OrtEdit
    QLineEdit* m_heute = nullptr;            // HeuteMEdit
    QGroupBox* m_kostenGruppe = nullptr;     // "Abrechnung:"
    QRadioButton* m_bkhk = nullptr;          // BKHKRButton
    QRadioButton* m_bk = nullptr;            // BKRButton
    QRadioButton* m_hk = nullptr;            // HKRButton
    QLabel* m_bkZeit = nullptr;              // BKZeitLabel
    QLabel* m_hkZeit = nullptr;              // HKZeitLabel
    QLabel* m_wegZeit = nullptr;             // WEG period label
    QLabel* m_bkZeitTitel = nullptr;
    QLabel* m_hkZeitTitel = nullptr;
    QLabel* m_wegZeitTitel = nullptr;
    QGroupBox* m_vzGruppe = nullptr;
    QRadioButton* m_istVZ = nullptr;         // IstVZRadioButton
    QRadioButton* m_istSollVZ = nullptr;     // IstSollVZRadioButton
    QGroupBox* m_rundenGruppe = nullptr;     // "VZ runden auf:"
    QRadioButton* m_runden[4] = {};          // RadioButton3, RadioButton2, RadioButton1, RadioButton4
    QCheckBox* m_null = nullptr;             // NullCheckBox
    QCheckBox* m_gesSum = nullptr;           // GesSumCheckBox
    QCheckBox* m_nullWG = nullptr;           // cbNullWGKosten
    QCheckBox* m_neuVZ = nullptr;            // CheckBox1
    QCheckBox* m_ust = nullptr;              // UstAuswCheckBox
    QCheckBox* m_hgbvz = nullptr;            // HGBVZCheckBox
    QCheckBox* m_gn = nullptr;               // GNCheckBox
    QCheckBox* m_umlZuerst = nullptr;        // NichtUmlZuerstCheckBox
    QCheckBox* m_eigBew = nullptr;           // EigBewCheckBox
    QCheckBox* m_banken = nullptr;           // cbBanken
    QCheckBox* m_rechNr = nullptr;           // RechNrCheckBox
    QLabel* m_rechNrLabel = nullptr;         // RechNrLabel
    QPlainTextEdit* m_texte[8] = {};         // BEinlMemo .. WEndeMemo
    QListWidget* m_probleme = nullptr;       // ProblemeListBox
    QLabel* m_problemeZeit = nullptr;        // ProblemeZeitLabel
    QPushButton* m_bearbeiten = nullptr;     // BitBtn1
    QCheckBox* m_bghHeiz = nullptr;          // cbBGHHeiz
    QPlainTextEdit* m_bghText = nullptr;     // memBGHHeizk_Text
};

// The dialog of a running settlement; the caller creates and releases it.
extern QPointer<TAbrAuswDlg> AbrAuswDlg;

}
