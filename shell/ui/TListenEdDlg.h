// "Voreinstellungen": the settings dialog. It edits the pick lists of the
// settings row (salutations, titles, categories, kinds of house and unit, booking
// texts, appointment handlers, kinds of insurance and household services), the
// VAT rates, currency and country, the dunning values and texts, print margins,
// export folders, word processor, telephony and the switches of bookings,
// payments and settlements. A tree "Bereich:" chooses one of the 23 pages of the
// notebook. The options of this workstation live in core's Voreinstellungen,
// which the dialog loads at creation and writes when it is saved; the settings row
// is open and in edit mode only while the dialog is shown. It cannot be left
// without a successful save.
//
// One instance for the whole run (ListenEdDlg). Registrieren() loads the options at
// start; the window itself is made when it is first opened (instanz()). Registrieren
// also registers it in core's CommandRegistry under the command
// "Voreinstellungen2Click": CommandCall.modus the page to open on (-1: as left),
// typ the tab of that page (-1: as left); back: ergebnis 1 when it was saved,
// geaendert when "Alte Oberfläche wählen" was clicked (KlassischeMenues then holds
// the choice). Other subsystems open it through core's VoreinstellungenBearbeiten.
#pragma once
#include <QDialog>
#include <QStringList>
#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace domv {

class Dataset;
class TEnterEdit;
class TVars;
class TNumberEdit;

class TListenEdDlg : public QDialog {
    Q_OBJECT
public:
    // Laden: the options of "DOMV.INI" into core's Voreinstellungen (OptionenLaden),
    // then the controls; Anzeigen: the controls show the options loaded before.
    // The notebook starts on page 5.
    enum class Optionen { Laden, Anzeigen };
    explicit TListenEdDlg(QWidget* parent = nullptr, Optionen optionen = Optionen::Laden);
    ~TListenEdDlg() override;

    static TListenEdDlg* ListenEdDlg;
    // At program start: loads the options and registers the command and the window;
    // the one instance is made on its first use, as a window of parent.
    static void Registrieren(QWidget* parent = nullptr);
    // The one instance, made when there is none yet (nullptr when not registered).
    static TListenEdDlg* instanz();
    static void Abmelden();
    // The options of this workstation ("DOMV.INI") into core's Voreinstellungen and
    // the global state; the VAT assistant's request is cleared.
    static void OptionenLaden();

    // Opens on a page of the notebook (Notebook1) and a tab of that page's tab
    // control (-1: as the user left it). For a caller before Bearbeiten.
    void SeiteWaehlen(int seite, int tab = -1);
    int Seite() const;
    // The page's tab control's current tab (-1 for a page without tabs).
    int Tab() const;

    // Loads, shows modally and returns true when the dialog was saved.
    bool Bearbeiten();
    // Bearbeiten's parts for a caller that shows the dialog itself: Laden opens the
    // settings row in edit mode and fills the controls (false, after the message,
    // when the row cannot be read); Beenden closes the row and commits.
    bool Laden();
    void Beenden();

    // "&Zurück": checks, stores and closes; false when a check kept it open.
    bool OKBtnClick();

    // The settings actions that act at once.
    bool WaehrungAendern(int land);
    void LandAendern(const QString& landname, int land);
    void AnteileZuordnen(bool bewohner);

    bool Bereit() const { return m_bereit; }
    bool TapiBereit() const { return m_tapiBereit; }
    int LandImDialog() const { return m_landImDialog; }
    // "Alte Oberfläche wählen" was clicked while shown.
    bool OberflaecheGeaendert() const { return m_oberflaecheGeaendert; }
    bool AlteOberflaeche() const;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // One pick list: its box, settings-row column, prompt and limits.
    struct Liste {
        QListWidget* box = nullptr;
        QString spalte;    // memo column of the settings row
        QString titel;     // prompt title of "&Neu"
        QString prompt;
        int maxLaenge = 0; // 0: no limit
        bool kategorien = false;
        QStringList TVars::*global = nullptr; // the global state's list (none: only the row)
        bool doppelte = false;         // repeats kept in the global list
    };

    // ---- Building (TListenEdDlg_Pages.cpp) ---------------------------------------------
    void buildTree();
    QWidget* page(int nr);
    QWidget* listPage(Liste& l, const QString& label, const QString& neu, const QString& loeschen,
                      const QString& bearbeiten = {});
    QWidget* buchhaltungPage();
    QWidget* mahnwesenPage();
    QWidget* artenPage();
    QWidget* druckrandPage();
    QWidget* mwstPage();
    QWidget* waehrungPage();
    QWidget* optionenPage();
    QWidget* textverarbeitungPage();
    QWidget* zahlungsverkehrPage();
    QWidget* exportPage(int nr, const QString& prefix, const QString& startText, const QString& ordnerKnopf,
                        const QString& programmKnopf);
    QWidget* bankingPage();
    QWidget* lieferantenPage();
    QWidget* abrechnungenPage();
    QWidget* nachweisPage();
    QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption);
    QRadioButton* radio(QWidget* parent, const QString& name, const QString& caption);
    QPushButton* button(QWidget* parent, const QString& name, const QString& caption);
    QToolButton* folderButton(QWidget* parent, const QString& name, const QString& hint);
    QLineEdit* edit(QWidget* parent, const QString& name, int width = 0);

    // ---- Loading and showing (TListenEdDlg.cpp) -----------------------------------------
    void optionenAnzeigen();
    void optionenUebernehmen();
    void zeileAnzeigen(Dataset& row);
    void zeileUebernehmen(Dataset& row);
    void listeFuellen(Liste& l, const QStringList& zeilen);
    QStringList listeZeilen(const Liste& l) const;
    void treeChanged(QTreeWidgetItem* item);
    void seiteZeigen(int seite);
    void textListeZeigen();
    void exportSchalter();
    void textverarbeitungSchalter();
    void textverarbeitungGewaehlt();
    void zahlungsverkehrTabs();
    bool pruefen();

    // ---- Lists ---------------------------------------------------------------------------
    void neu(Liste& l);
    void loeschen(Liste& l);
    void bearbeiten(Liste& l);
    QString eingabe(const QString& titel, const QString& prompt, const QString& text, bool* ok);

    // ---- Actions (TListenEdDlg_Actions.cpp) -------------------------------------------------
    void DatevKRCBoxChange();
    void WBitBtnClick();
    void landGeklickt(int land);
    void landZuruecksetzen();
    void cbTapiAktivClick();
    void tapiStarten(bool melden);
    void cxCBTAPITreiberChange();
    void edAmtskennzifferExit();
    void edSteuerportExit();
    void cxButtonPortlgestartetClick();
    void HefelderButtonClick();
    void CheckBoxTermineOutlookClick();
    void cxButtonAltNeuPDFClick();
    void programmWaehlen(QLineEdit* ziel);
    void ordnerWaehlen(QLineEdit* ziel);
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    // Runs an action inside the program's error boundary.
    void aktion(const QString& caption, const std::function<void()>& f);

    // ---- State -----------------------------------------------------------------------------
    bool m_bereit = false;
    bool m_tapiBereit = false;
    int m_landImDialog = 1;
    bool m_oberflaecheGeaendert = false;
    bool m_gespeichert = false;
    bool m_geladen = false;

    // ---- Controls ----------------------------------------------------------------------------
    QTreeWidget* m_tree = nullptr;          // TreeView1
    QTreeWidgetItem* m_zahlungsEintrag = nullptr;
    QStackedWidget* m_notebook = nullptr;   // Notebook1
    QLabel* m_ueberschrift = nullptr;       // Label31
    QPushButton* m_ok = nullptr;            // OKBtn
    QPushButton* m_abbrechen = nullptr;     // AbbrechenBtn
    QPushButton* m_hilfe = nullptr;         // HelpBtn
    std::array<QTabWidget*, 23> m_tabs{};   // tab control of a page (nullptr: none)

    Liste m_anrede, m_banrede, m_titel, m_kategorien, m_abuTexte, m_ebuTexte, m_ubuTexte, m_taetigkeit,
        m_dienstleistung, m_oart, m_eart, m_bearbeiter, m_versicherungen;

    // Page 4
    QCheckBox* m_autoBel = nullptr;
    QCheckBox* m_buZeigText = nullptr;
    QCheckBox* m_tagDatum = nullptr;
    QCheckBox* m_kAuszug = nullptr;
    QCheckBox* m_warnDatum = nullptr;
    QCheckBox* m_clearBuchMask = nullptr;
    TEnterEdit* m_bSollText = nullptr;
    TEnterEdit* m_eSollText = nullptr;
    QRadioButton* m_istBuchh = nullptr;
    QRadioButton* m_sollBuchh = nullptr;
    QRadioButton* m_ausgaben = nullptr;
    QRadioButton* m_einnahmen = nullptr;
    // Page 16
    std::array<QLineEdit*, 3> m_mahnGeb{};    // DBEdit1..3
    std::array<QLineEdit*, 3> m_mahnTage{};   // DBEdit4, 6, 8
    QLineEdit* m_mahnenAb = nullptr;          // DBEdit7
    QLineEdit* m_mahnziel = nullptr;          // DBEdit17
    QLineEdit* m_sollTag = nullptr;           // DBEdit5
    QCheckBox* m_mahnAlt = nullptr;
    std::array<QPlainTextEdit*, 12> m_mahnTexte{}; // cxDBMemo1..12
    // Pages 6 to 8
    QLineEdit* m_druckrandOben = nullptr;     // Edit1
    QLineEdit* m_druckrandLinks = nullptr;    // Edit2
    std::array<QLineEdit*, 8> m_mwst{};       // DBEdit9..16
    QLabel* m_waehrung = nullptr;             // WLabel
    QLabel* m_waehrungFortschritt = nullptr;
    QPushButton* m_waehrungAendern = nullptr; // WBitBtn
    std::array<QRadioButton*, 4> m_land{};    // 1..3: rbLand_D, rbLand_A, rbLand_CH
    // Page 10
    QCheckBox* m_termine = nullptr;
    QComboBox* m_suchMonate = nullptr;
    TNumberEdit* m_sicherung = nullptr;
    TNumberEdit* m_maWagnis = nullptr;
    QRadioButton* m_mawBK = nullptr;
    QRadioButton* m_mawBKHK = nullptr;
    QCheckBox* m_termineOutlook = nullptr;
    QPushButton* m_portal = nullptr;
    QComboBox* m_datevKR = nullptr;
    QLabel* m_datevImp = nullptr;
    QComboBox* m_dvexim = nullptr;
    QCheckBox* m_alteOberflaeche = nullptr;
    QPushButton* m_altNeuPdf = nullptr;
    QCheckBox* m_tapiAktiv = nullptr;
    QWidget* m_tapiPanel = nullptr;
    QComboBox* m_tapiTreiber = nullptr;
    QCheckBox* m_amtskennziffer = nullptr;
    QLineEdit* m_amtsNummer = nullptr;
    QLineEdit* m_steuerport = nullptr;
    QComboBox* m_tapiTelefon = nullptr;
    // Page 15
    QRadioButton* m_txtvIntern = nullptr;
    QRadioButton* m_txtvExtern = nullptr;
    QLabel* m_txtvLabel = nullptr;            // Label53
    TEnterEdit* m_txtvPfad = nullptr;         // EnterEdit4
    QToolButton* m_txtvSuchen = nullptr;      // SpeedButton9
    QToolButton* m_wordSuchen = nullptr;      // SpeedButton10
    QPushButton* m_hefelder = nullptr;
    QPushButton* m_bewAnt = nullptr;
    QPushButton* m_eigAnt = nullptr;
    // Page 17
    QComboBox* m_lastKey = nullptr;
    QLabel* m_info04 = nullptr;
    QRadioButton* m_dtaus = nullptr;
    QRadioButton* m_sepa = nullptr;
    QComboBox* m_sepaVersion = nullptr; // the message version of the SEPA files (STATUS.SEPA_VERSION)
    QPushButton* m_bicIban = nullptr;
    QRadioButton* m_zsQR = nullptr;
    QRadioButton* m_zsOrange = nullptr;
    QRadioButton* m_zsRot = nullptr;
    QCheckBox* m_loc = nullptr;
    QCheckBox* m_betragDrucken = nullptr;
    // Export pages 9, 11, 12, 13
    struct Export {
        TEnterEdit* ordner = nullptr;
        TEnterEdit* programm = nullptr;
        QCheckBox* start = nullptr;
        int seite = 0;
    };
    Export m_html, m_csv, m_ascii, m_qif;
    QComboBox* m_trennz = nullptr;
    // Pages 18 to 21
    QCheckBox* m_barEinAus = nullptr;
    QCheckBox* m_belegSUEB = nullptr;
    QCheckBox* m_lief = nullptr;
    QCheckBox* m_liefObjekt = nullptr;
    std::array<QRadioButton*, 3> m_abrStellen{}; // rbAbrZwei, rbAbrDrei, rbAbrVier
    TEnterEdit* m_nachweis = nullptr;
};

}
