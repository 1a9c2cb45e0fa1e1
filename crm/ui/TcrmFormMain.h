#pragma once
#include "crm/CrmErinnerungen.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

class QLineEdit;
class QStackedWidget;
class QTimer;
class QToolButton;
class QMenu;

namespace domv {

class Dataset;
class MailHolen;
class TcrmErinnerung;
class TcrmErinnerungForm;
class TcrmFrameUeberblick;

// The CRM window "Domvira CRM-Modul": a command bar whose toggle buttons switch
// tab-less pages (each page's frame is made the first time it is shown), the
// search box, the new-item commands and the CRM timers. Staff with both accesses
// have it hidden beside the main window from the start; CRM-only staff work in it
// alone, modally and without "&Zurück".
class TcrmFormMain : public QDialog {
    Q_OBJECT
public:
    enum Seite { Ueberblick = 0, EMail, Termine, Vorgang, Aufgaben, Anrufe, AnzahlSeiten };

    // nurCrm: the CRM-only member (access 1): no "&Zurück", closing ends the modal run.
    explicit TcrmFormMain(QWidget* parent, bool nurCrm);
    ~TcrmFormMain() override;

    // The CRM window of the run (the latest made and not yet released); null without.
    static TcrmFormMain* instanz();

    // The one-time start: defaults, CRM lists, options and timers.
    void InitCRM();
    // Reminder, refresh and automatic mail timers on or off together.
    void SetTimersEnabled(bool ein);
    // Reloads the list of the visible page while the window is active.
    void AktiveListeAktualisieren();
    // Sets up and refreshes a page about to be shown; false refuses the change.
    bool ShowPage(int seite);
    // Changes the page as its button does; false when the new page refused.
    bool SeiteWechseln(int seite);
    int aktiveSeite() const;
    void ShowTermin(int nr);
    void ShowTermineAm(const QDate& datum);
    // Reloads the appointments page when it exists.
    void termineNeuLaden();

    // The new-item commands of the bar, the "Neu" menu and the pages.
    void dxBarButtonNeueAufgabeClick();
    void dxBarButtonAnrufNeuClick();
    void dxBarButtonAddTerminClick();
    void dxBarButtonVorgangNeuClick();
    void dxBarButtonEMailNeuClick();
    void dxBarLargeButtonErinnerungenClick();

    // ---- Reminders ------------------------------------------------------------
    // The reminder timer's tick: starts a worker unless one runs or the timer was stopped.
    void TimerErinnerungTimer();
    // The worker's end on the UI thread: the reminder list, the buttons, blinking and sound.
    void ErinnerungenGeladen(const CrmErinnerungListe& zeilen);
    // Waits, handling events, until a running worker's rows have arrived (no
    // polling: a local event loop that its completion ends).
    void ErinnerungAbwarten();
    // Whether the thread of a reminder worker is still running.
    bool erinnerungsThreadLaeuft() const;
    // The blink timer's tick.
    void ErinnerungenBlinken();
    // The reminder window, made with its first use and kept with the CRM window.
    TcrmErinnerungForm* erinnerungForm();
    QToolButton* erinnerungenKnopf() const { return m_erinnerungen; }
    // The reminder button is on the bar (it shows only while reminders are due).
    bool erinnerungenKnopfSichtbar() const;
    // Plays the reminder sound that InitCRM loaded (ERINNERUNGSOUND); empty: no sound.
    std::function<void()> erinnerungsTon;
    // The sound of newly fetched mail (EMAILSOUND); tests count it.
    std::function<void()> mailTon;
    // The image the reminder button shows: 4, or 5 in the other blink phase.
    int erinnerungsBild() const { return m_erinnerungsBild; }

    // The search text of the box (SuchText) and its change.
    QString SuchText() const { return m_suchText; }
    void setSuchText(const QString& text);

    TcrmFrameUeberblick* ueberblick() const;
    int ObjSort() const { return m_objSort; }

    bool ListenBereit = false;
    bool SeitenWechsel = false;
    bool ErinnerungLaeuft = false;
    bool ListeAktualisieren = false;
    bool IstAktiv = false;
    bool ErsteAnzeige = true;
    bool Initialisiert = false;
    bool Geschlossen = false;
    bool MitEMailOeffnen = false;
    int BlinkZaehler = 0;

    // The timers by their names, for the settings and the tests.
    QTimer* TimerErinnerung() const { return m_timerErinnerung; }
    QTimer* TimerRefresh() const { return m_timerRefresh; }
    QTimer* TimerEMailHolen() const { return m_timerEMailHolen; }
    QTimer* TimerEMailHolenStart() const { return m_timerEMailHolenStart; }
    QTimer* TimerButtonErinnerungenBlinken() const { return m_timerBlinken; }
    // The mail fetch of the logged-in staff member, which the mail timers start.
    MailHolen* mailHolen() const { return m_mailHolen; }
    // The refresh timer's tick: on the PC holding the database and with others attached.
    void multiUserRefresh();
    // The interval of the automatic fetch from EMAILAUTOMINUTEN (0 or less: 10).
    static int mailIntervallMs(int minuten);

    static const QString kMsgKeinKonto;

    // A page of a later part plugs in here: its frame is made on the page's first
    // show; zeigen sets it up (erstesMal) or reloads what is out of date and may
    // refuse the page; aktualisieren reloads its list (search, multi-user refresh).
    struct SeitenFrame {
        std::function<QWidget*(TcrmFormMain& crm, QWidget* seite)> erzeugen;
        std::function<bool(QWidget* frame, bool erstesMal)> zeigen;
        std::function<void(QWidget* frame)> aktualisieren;
        // A new item (art 1, 4, 16, 32) was saved while the page shows: its list
        // shows it, focused, where it lists such items.
        std::function<void(QWidget* frame, int art, int id)> neuerEintrag;
    };
    // What a page with a table list gives the shared list menu: its dataset, its
    // own edit and delete commands and (calls page) the convert commands (art 1
    // task, 16 appointment).
    struct SeitenListe {
        std::function<Dataset*(QWidget* frame)> tabelle;
        std::function<void(QWidget* frame)> bearbeiten;
        std::function<void(QWidget* frame)> loeschen;
        std::function<void(QWidget* frame, int art)> umwandeln;
    };
    static void seitenListeRegistrieren(int seite, SeitenListe liste);
    static const SeitenListe& registrierteSeitenListe(int seite);
    static void seiteRegistrieren(int seite, SeitenFrame frame);
    static void seiteEntfernen(int seite);
    QWidget* seitenFrame(int seite) const;

signals:
    // A reminder run is over: its rows arrived, or closing stopped it.
    void erinnerungBeendet();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void zurueck();
    void suchen();
    void schliessenAusfuehren();
    void einstellungenSpeichern();
    void nichtVerfuegbar(const QString& was);
    // A saved new item: every list of its kind is out of date, and the list in
    // view (the open case editor's, else the visible page's) shows it at once.
    void neuesEintragEinfuegen(int art, int id);
    QString iniDatei() const;
    void neuMenuVorbereiten();
    void overviewMarkUebernehmen();

    bool m_nurCrm = false;
    bool m_mailAutoAbfragen = true;
    int m_objSort = 0;
    QString m_suchText;
    QStackedWidget* m_seiten = nullptr;
    std::array<QToolButton*, AnzahlSeiten> m_seitenKnoepfe{};
    QToolButton* m_zurueck = nullptr;
    QToolButton* m_erinnerungen = nullptr;
    int m_erinnerungsBild = 4;
    QPointer<TcrmErinnerungForm> m_erinnerungForm;
    // The running reminder worker (it frees itself after its end).
    QPointer<TcrmErinnerung> m_erinnerung;
    // Closing: stops a running reminder worker and waits for its thread.
    void erinnerungBeenden();
    void erinnerungKnopfZeigen(bool sichtbar, const QString& hinweis);
    void erinnerungsBildSetzen(int bild);
    QToolButton* m_neu = nullptr;
    QMenu* m_neuMenu = nullptr;
    QLineEdit* m_suche = nullptr;
    QToolButton* m_sucheKnopf = nullptr;
    QTimer* m_timerErinnerung = nullptr;
    QTimer* m_timerBlinken = nullptr;
    QTimer* m_timerRefresh = nullptr;
    QTimer* m_timerEMailHolen = nullptr;
    MailHolen* m_mailHolen = nullptr;
    QTimer* m_timerEMailHolenStart = nullptr;
    bool m_mailStartAusstehend = false; // the start fetch was held back by SetTimersEnabled(false)
    QPointer<TcrmFrameUeberblick> m_ueberblick;
    std::array<QPointer<QWidget>, AnzahlSeiten> m_frames{};
    bool registrierteSeiteZeigen(int seite, const QString& titel);
};

}
