// "Domvira 2011": the main window. It offers every function of the program as a
// command on its ribbon tabs or classic menus, keeps the current house and unit,
// embeds the page of the active tab and shows the booking view and the status
// counters. The window composes its parts, each in its own class:
//   MainMenus         quick-access bar, ribbon, classic menus, icon bars, status-bar
//                     buttons and popups, built from the command catalogue
//   MainCommands      runs every command by its catalogue row: precondition, the
//                     window registered in core's CommandRegistry, refresh and
//                     follow-up action; the shared command routines
//   CurrentHouseView  current house and unit, their captions and the classic fields
//   RibbonPages       the page form of the active tab and the controls of "Listen"
//   MainStatusBar     status-bar buttons and counters
//   MainLifecycle     start-up checks, opening sequence, log-in and shutdown
//   SuchPanel         the search strip and its result box (the global search)
//   MainTasten        the keys beyond the catalogue's shortcuts (FormShortCut)
//   BuchAnsichtPage, AbrechnungenPage, StartPage   the notebook pages
// The public routines are those that other windows call by their names.
#pragma once
#include "shell/OpeningSequence.h"

#include <QMainWindow>
#include <QHash>
#include <functional>
#include <optional>

class QAction;
class QStackedWidget;

namespace domv {

class AbrechnungenPage;
class BuchAnsichtPage;
class CurrentHouseView;
class MainCommands;
class MainLifecycle;
class MainMenus;
class MainStatusBar;
class MainTasten;
class RibbonPages;
class StartPage;
class SuchPanel;

class TMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    // ---- Start-up and shutdown ------------------------------------------------
    // Checks before the first showing: printer, per-user data folder, window options.
    void FormCreate();
    // False when the checks of FormCreate or the opening sequence refused the start.
    bool StartErlaubt() const;
    bool Maximiert() const;
    // Ends the program the normal way on SIGTERM/SIGINT (no questions asked).
    void BeendenAufSignal();
    bool AdminKennwortPruefen();
    bool DatenbankLokal() const;
    QString ServerVerbindungsDatei() const;
    // After the connection: counts the houses, marks the ribbon ready, applies the
    // layout, makes the house current and fills the counters.
    void AnsichtStarten();

    // ---- Current house and unit -------------------------------------------------
    void AktObjektSetzen(int ONR, int ENR, bool Erzwingen);
    void AktObjektAnzeigen(bool Haus);
    void AktWohnungAnzeigen(int ONR, int ENR, QString& Text);
    void HausDatenLaden();
    void VerwalterDatenLaden(int VerwNr);
    int NachbarNummer(int Nr, bool Haus);
    void HaeuserZaehlen();

    // ---- Ribbon tabs, pages and layouts -----------------------------------------
    void RegisterSeiteAnzeigen(int Neu, int Alt);
    void RegisterSeiteFreigeben(int Seite);
    // The page form of a tab (nullptr while it does not exist).
    QWidget* Seitenformular(int seite) const;
    // The tab whose page is shown; -1 in the classic layout.
    int AktRegisterSeite() const;
    void HauptansichtUmschalten();
    void OberflaecheAnwenden();
    void OberflaecheUmschalten();
    void AbrechnungenAnzeigen();
    // The settlements page in the notebook, made when first shown.
    void AbrechnungenSeiteZeigen();
    void KontoVonAuswaehlen(const QString& Kontonummer);

    // ---- Styles, counters and the booking view -----------------------------------
    void StilSetzen(int Nr);
    // The image index of the "Stil" button as the style gallery returns it.
    void stilBildSetzen(int imageIndex);
    int stilBild() const;
    void StatusZaehlerAktualisieren(bool Termine, bool Zahlungen);
    // "Einheiten: " in the status bar (TVars.AnzEinheiten, counted when unknown).
    void EinheitenAnzeigen();
    void BuchungsansichtLaden(int Seite);
    // The booking-view row the popup's commands act on.
    int buchAnsichtBNR() const;
    int buchAnsichtLBNR() const;

    // ---- Commands -------------------------------------------------------------
    // Runs a command by ID in the way its catalogue row says (MainCommands); sender
    // is the object name of the control that ran it. Always inside the error
    // boundary of the command registry.
    void BefehlAusfuehren(const QString& id, const QString& caption, const QString& sender = {});
    // The backup window of the backup and restore commands: mode 0 backup of
    // data, 1 of reports, 2 restore of data, 3 of reports.
    void DatensicherungOeffnen(int mode);
    // Every item of a command (menu entries, ribbon and bar buttons).
    QList<QObject*> befehlsElemente(const QString& id) const;
    // The tooltip of every item of a command, also of those the window makes later.
    void befehlsHinweisSetzen(const QString& id, const QString& text);
    QAction* befehl(const QString& id) const;
    // Menus make their entries when first shown; a lookup of items by object
    // name (test scripts) has every one made first.
    void alleElementeBauen();
    // The action dispatcher: runs TVars.AktionsCode for TVars.GewaehltKNR.
    void KontextAktion();
    // The shared command routines.
    void ListeAnzeigen(int Gruppe, int Typ, int ONR, int KNR, int BankNr);
    void LastschriftlisteZeigen(int Modus);
    void UeberweisungslisteZeigen(int Modus);
    void ManuelleSollstellung(int Art);
    void ZahlungsplanerZeigen(int Filter);
    void TerminlisteZeigen(int Filter);
    // Set while the dispatcher hands an account over in TVars.GewaehltKNR.
    bool AktionsKontoGesetzt() const;
    // Reloads the booking view positioned on a posting (TVars.ShowLastBookings).
    void buchungZeigen(int bnr);

    // ---- Choices kept between runs (DOMV.INI) ---------------------------------------
    // The ribbon's active tab (MainActiveTAB).
    int aktiverRibbonTab() const;
    // The budget-plan options of the settlements page.
    OpeningSequence::WiplOptionen wiplOptionen() const;
    void setWiplOptionen(const OpeningSequence::WiplOptionen& o);
    // The booking view's choices and, in the classic layout, whether it is shown.
    OpeningSequence::BuchAnsichtWahl buchAnsichtWahl() const;
    void setBuchAnsichtWahl(const OpeningSequence::BuchAnsichtWahl& b);
    // Visibility of the entries of the quick-access bar.
    QList<bool> schnellzugriff() const;
    void setSchnellzugriff(const QList<bool>& sichtbar);
    // The administrator button shows the log-in name.
    void setAngemeldet(const QString& loginName);

    // ---- Flags that other windows read ------------------------------------------
    // The lookup and combo handlers react only while the view is ready.
    bool AnsichtBereit() const { return m_ansichtBereit; }
    void setAnsichtBereit(bool bereit) { m_ansichtBereit = bereit; }
    // Set while the booking dialog or the banking window runs from here.
    bool BuchenAktiv() const;
    bool BuchAnsichtAn() const { return m_buchAnsichtAn; }
    // The CRM is in use: its window says so through hauptfensterDienste().crmAktiv
    // (tests set it here).
    bool CRMAktiv() const;
    void setCRMAktiv(bool aktiv) { m_crmAktiv = aktiv; }
    bool ZeitraumBereit() const;
    bool DatumEditAktiv() const;

    // ---- Global search ----------------------------------------------------------
    // Closes a running search, its hits and the result box.
    void SucheSchliessen();
    // The focus into the search field (menu "&Namen suchen", the icon bar's
    // "Suchen", action code 13, F4).
    void AktNamenSuchenClick();

    // The application menu's pane of recently used documents: its header and titles.
    void zuletztDokumenteZeigen(const QStringList& titel);

public slots:
    // Shift+F9: writes the list of open datasets to the per-user data folder.
    void OffeneKomponentenProtokollieren();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class MainCommands;
    friend class MainTasten;
    void buildNotebook();
    // The classic layout's parts, made when it is first applied.
    void buildClassicParts();
    // Notebook pages 0 and 1 of the classic layout, made on first need.
    StartPage& startSeite();
    BuchAnsichtPage& buchAnsicht();
    void seiteEinsetzen(int index, QWidget* seite);
    // The booking view's house buttons follow TVars.BuchAnsichtEinHaus.
    void buchAnsichtKnoepfeAbgleichen();
    void chooseStyle();
    void chooseLayout();
    void reloadBookingView();
    void refreshListsPage();
    // Classic layout: the booking view showing kind art (BuchAnsichtComboBox).
    void buchAnsichtArtZeigen(int art);

    MainMenus* m_menus = nullptr;
    MainCommands* m_commands = nullptr;
    CurrentHouseView* m_house = nullptr;
    RibbonPages* m_pages = nullptr;
    MainStatusBar* m_status = nullptr;
    MainLifecycle* m_lifecycle = nullptr;
    QStackedWidget* m_notebook = nullptr;
    StartPage* m_start = nullptr;
    BuchAnsichtPage* m_buchAnsicht = nullptr;
    // What the booking view's choices show while the page is still to be made.
    OpeningSequence::BuchAnsichtWahl m_buchAnsichtWahl;
    QWidget* m_pageHost = nullptr;
    // Made on first use (abrechnungen()): a start that never shows it builds none of it.
    AbrechnungenPage* m_abrechnungen = nullptr;
    std::optional<OpeningSequence::WiplOptionen> m_wiplOptionen; // for the page still to be made
    SuchPanel* m_suche = nullptr;
    MainTasten* m_tasten = nullptr;

    AbrechnungenPage& abrechnungen();

    bool m_ansichtBereit = false;
    bool m_buchAnsichtAn = true;
    bool m_crmAktiv = false;
    bool m_opened = false;
    int m_stilBild = 0;
};

}
