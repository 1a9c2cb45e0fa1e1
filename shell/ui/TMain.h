#pragma once
#include "shell/OpeningSequence.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace domv {

class AbrechnungenPage;
class BuchAnsichtPage;
class CurrentHouse;
class Ribbon;
class StartPage;
class TelefonLeitung;

class TMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    // Where the databases are; false when the user cancelled the network dialog.
    bool DatenbankPfadSetzen();
    // Connects both databases; false after the user was told why not.
    bool DatenbankOeffnen();

    QString ServerVerbindungsDatei() const;
    bool DatenbankLokal() const;

    // ---- Current house and unit ------------------------------------------------
    void AktObjektSetzen(int ONR, int ENR, bool Erzwingen);
    void HausDatenLaden();
    void VerwalterDatenLaden(int VerwNr);
    void AktObjektAnzeigen(bool Haus);
    void AktWohnungAnzeigen(int ONR, int ENR, QString& Text);
    int NachbarNummer(int Nr, bool Haus);
    // After the connection: counts the houses, marks the ribbon ready, applies the
    // layout, makes the house current and fills the counters.
    void AnsichtStarten();
    // Classic house and unit boxes.
    void HausCPBoxPropertiesEditValueChanged(int ONR);
    void HausCPBoxPropertiesCloseUp();
    void EinhCPBoxPropertiesEditValueChanged(int ENR);

    // ---- Ribbon tabs, pages and layouts ------------------------------------------
    enum Seite { SeiteVerwaltung = 0, SeiteBuchhaltung, SeiteListen, SeiteAbrechnungen, SeiteSonstiges, SeiteHilfe, KeineSeite = 255 };
    // Start-up marks the ribbon ready; before that tab changes create no pages.
    void RibbonBereitSetzen(bool bereit);
    bool RibbonBereit() const { return m_ribbonBereit; }
    void RegisterSeiteAnzeigen(int Neu, int Alt);
    void RegisterSeiteFreigeben(int Seite);
    void HauptansichtUmschalten();
    void OberflaecheAnwenden();
    void OberflaecheUmschalten();
    void AbrechnungenAnzeigen();
    void KontoVonAuswaehlen(const QString& Kontonummer);
    // The page form of a tab (nullptr while it does not exist).
    QWidget* Seitenformular(int seite) const;

    // ---- Styles and counters --------------------------------------------------
    void StilSetzen(int Nr);
    void StatusZaehlerAktualisieren(bool Termine, bool Zahlungen);
    void HausSortierungWaehlen(int Eintrag);
    void WohnungSortierungWaehlen(int Eintrag);
    int HausSortierung = 0;
    int WohnungSortierung = 0;
    bool CRMAktiv = false; // the CRM is in use (set by the CRM subsystem)

    // ---- Booking view ---------------------------------------------------------
    void BuchungsansichtLaden(int Seite);
    void BuchAnsichtPopupMenuPopup();
    void BEinAusClick();
    // The row the popup's commands act on (for the handlers of other subsystems).
    int BuchAnsichtBNR = -1;
    int BuchAnsichtLBNR = 0;

    // Runs a command by name: the main window's own handler, else the handler a
    // subsystem registered, else the not-available message.
    void BefehlAusfuehren(const QString& name, const QString& caption);

    // Flags of the main window.
    bool AnsichtBereit = false;
    bool ZeitraumBereit = false;
    bool DatumEditAktiv = false;
    bool BuchAnsichtAn = true;
    bool BuchenAktiv = false;
    int Wiplzeitraum = -1; // budget year; -1 unset
    QDate AbrBKVon, AbrBKBis, AbrBKBisPlusEins;
    QString AbrTitelNK, AbrTitelWEG, AbrTitelWIPL, AbrZeitraumText;

    // Components (object names as the commands and other windows know them).
    Ribbon* dxRibbonMain = nullptr;
    QWidget* dxBarRibbonQuickAccess = nullptr;
    QLabel* cxBarHausName = nullptr;
    QLabel* cxBarWhgName = nullptr;
    QWidget* PanelMenuIconsStileOld = nullptr;
    QMenuBar* ClassicMenuBar = nullptr;
    QToolBar* ToolBarOben = nullptr;
    QToolBar* ToolBarUnten = nullptr;
    QLineEdit* HausMainEdit = nullptr;
    QLineEdit* WhgMainEdit = nullptr;
    QComboBox* HausCPBox = nullptr;
    QComboBox* EinhCPBox = nullptr;
    QMenu* OSortPopupMenu = nullptr;
    QMenu* ESortPopupMenu = nullptr;
    QStackedWidget* NotebookMain = nullptr;
    StartPage* StartSeite = nullptr;
    BuchAnsichtPage* BuchAnsicht = nullptr;
    QWidget* PanelMDIClient = nullptr;
    QWidget* PanelUnten = nullptr;
    AbrechnungenPage* Abrechnungen = nullptr;
    QWidget* PanelSuche = nullptr;
    // Lists tab.
    QComboBox* dxCBoxListenKontenklassen = nullptr;
    QComboBox* dxCBoxListenKontoVon = nullptr;
    QComboBox* dxCBoxListenKontoBis = nullptr;
    QComboBox* dxCBoxListenBanken = nullptr;
    QComboBox* ZeitCBox = nullptr;
    QDateEdit* cxBardtVon = nullptr;
    QDateEdit* cxBardtBis = nullptr;
    QComboBox* dxBarCBoxListenHausAuswahl = nullptr;
    QCheckBox* cxBarCBoxListenAlleObjekte = nullptr;
    // Settlements tab.
    QComboBox* dxComboHausBoxAbr = nullptr;
    QWidget* dxBarManager1Bar8 = nullptr;
    // Status bar.
    QToolButton* dxBarButtonTermineHeute = nullptr;
    QToolButton* dxBarButtonFaelligeZahlungen = nullptr;
    QToolButton* dxStatusBarButtonAnsicht = nullptr;
    QLabel* cxStatusBarLabelAnsicht = nullptr;
    QToolButton* dxBarButtonStil = nullptr;
    QToolButton* dxBarButtonVerwalterLogin = nullptr;
    QLabel* StatusGeldsymbol = nullptr;

    // Every command item by its object name (menu entries, ribbon and bar buttons).
    QList<QObject*> befehlsElemente(const QString& name) const;
    QAction* befehl(const QString& name) const { return m_actions.value(name); }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildRibbon();
    void buildQuickAccess();
    void buildClassic();
    void buildNotebook();
    void buildStatusBar();
    void buildOwnHandlers();
    QAction* action(const QString& name, const QString& caption, const QString& icon = {}, const QKeySequence& key = {});
    QToolButton* ribbonButton(QToolButton* b);
    QMenu* menuFrom(const QString& name, const QList<QStringList>& entries, QWidget* parent);
    void kindCaptionsSetzen();
    void hausAnzeigeAktualisieren();
    void listenHausComboFuellen(QComboBox* box);
    void hausComboAufAktuell(QComboBox* box);
    void listenSeiteAufrufen(const char* method);
    void buchAnsichtEinrichten();
    void buchAnsichtAktion(int entry);
    void stilWaehlen();
    void oberflaecheWaehlen();
    void hausCPBoxOeffnen();
    void einhCPBoxOeffnen();
    bool hausVorhanden();
    CurrentHouse& current();

    std::unique_ptr<CurrentHouse> m_current;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QList<QPointer<QObject>>> m_items;
    QHash<QString, std::function<void()>> m_own;
    QPointer<QWidget> m_pages[6];
    bool m_ribbonBereit = false;
    bool m_opened = false;
    bool m_zeitCBoxAktiv = false;

    // ---- start-up, opening sequence, log-in and shutdown (TMain_Opening.cpp) ----
public:
    // Checks before the first showing: printer, per-user data folder, window options.
    void FormCreate();
    // The opening sequence; runs once, at the first showing.
    void FormShow();
    // Log-in at start; false when it was cancelled (or failed five times).
    bool Anmelden();
    // The very first start: information page and administrator data, no log-in.
    void ErsterStart();
    void Kennwortndern1Click();
    void AdminKennwortSpeichern(const QString& kennwort);
    bool AdminKennwortPruefen();
    void HaeuserZaehlen();
    // Close query: false refuses closing.
    bool FormCloseQuery();
    void FormClose();
    void CRMSchliessen();
    // Ends the program the normal way on SIGTERM/SIGINT (no questions asked).
    void BeendenAufSignal();

    bool StartErlaubt = false;
    bool ErstesZeigen = true;
    bool StartAbgebrochen = false;    // closing for a restart
    bool StatusNichtSpeichern = false; // the database was replaced
    bool Maximiert = true;
    bool OhneRueckfrage = false;       // closing on a signal: no backup reminder
    int AktRegisterSeite = -1;
    int AktiverTab = 0;                // the ribbon tab in use (MainActiveTAB)
    QString ProgrammPfad;
    QString BenutzerDatenordner;
    QList<Eroeffnung::Dokument> ZuletztDokumente;
    QWidget* CrmFenster = nullptr;
    std::unique_ptr<TelefonLeitung> OffeneTapiLeitung;
    // The backup command of the main window; closing offers it when due.
    std::function<void()> Datensicherung1Click;

public slots:
    // Shift+F9: writes the list of open datasets to the per-user data folder.
    void OffeneKomponentenProtokollieren();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_bruttoNetto = false;
    bool m_schliessenAngefordert = false;
    // ---- end of start-up block ----
};

}
