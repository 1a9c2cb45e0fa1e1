#pragma once
#include "shell/OpeningSequence.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace domv {

class TMain;

// Start-up, opening sequence, log-in and shutdown of the main window: the checks
// before the first showing, the opening sequence at the first showing (database
// location and connection, first start or log-in, settings, telephony line,
// stale locks, the view), the administrator password, the close query with the
// backup reminder and the orderly end, also on a signal.
class MainLifecycle : public QObject {
    Q_OBJECT
public:
    explicit MainLifecycle(TMain& main);
    ~MainLifecycle() override;

    // Checks before the first showing: printer, per-user data folder, window options.
    void FormCreate();
    // The opening sequence; runs once, at the first showing.
    void FormShow();
    // Close query: false refuses closing.
    bool FormCloseQuery();
    // After closing was allowed: keeps the missed calls and releases the telephony line.
    void FormClose();
    void CRMSchliessen();
    // The CRM-only member works in the CRM window alone; the program ends with it.
    void crmAlleinArbeiten();
    // A staff member's hidden CRM window beside the main window (once, and not
    // while the program ends); false when it was not made.
    bool crmFensterErzeugen();
    void chatStarten();
    // The opening sequence is complete: the statements it prepared are noted for
    // the next start (startanweisungenMerken), then the window is usable
    // (bereitMelden: the test hook's "BEREIT", a close asked for meanwhile).
    void startAbgeschlossen();
    void startanweisungenMerken();
    void bereitMelden();
    // Ends the program the normal way on SIGTERM/SIGINT (no questions asked).
    void BeendenAufSignal();
    // The server PC is gone: reconnect and log in again, or end the program
    // without writing the settings row.
    void VerbindungVerloren();
    bool NeuVerbinden();
    // While the program runs on a server's database: whether the server still
    // answers, every kVerbindungsPruefungMs, so that a lost server is reported
    // whatever the user does (also when nothing reads the database).
    void VerbindungPruefen();
    static constexpr int kVerbindungsPruefungMs = 20000;
    // Shift+F9: writes the list of open datasets to the per-user data folder.
    void OffeneKomponentenProtokollieren();

    // Where the databases are; false when the user cancelled the network dialog.
    bool DatenbankPfadSetzen();
    // Connects both databases; false after the user was told why not.
    bool DatenbankOeffnen();
    // A main database of this PC that cannot be used: one message with the file
    // and the reason, offering the newest safety copy or backup in its place;
    // true when that took its place and the database may be opened again.
    bool BeschaedigteDatenbankErsetzen(const QString& grund);
    QString ServerVerbindungsDatei() const;
    bool DatenbankLokal() const;

    bool AdminKennwortPruefen();
    void AdminKennwortSpeichern(const QString& kennwort);
    // The command "Administratorkennwort": the old password first, then the new one.
    void changeAdminPassword();
    // Change of administrator while the program runs: the log-in dialog with its
    // cancel button closing only the dialog; false when it was cancelled.
    bool VerwalterAnmelden();
    // Closes the main window for a restart: no backup reminder.
    void FuerNeustartBeenden();
    // Restore, reorganisation and import end the program for a restart: no backup
    // reminder, no questions; with statusNichtSpeichern the settings row of the
    // replaced database is not written. The window closes once the running
    // command has returned.
    void NeustartBeenden(bool statusNichtSpeichern);

    bool StartErlaubt() const { return m_startErlaubt; }
    bool Maximiert() const { return m_maximiert; }
    void setMaximiert(bool maximiert) { m_maximiert = maximiert; }
    // The ribbon tab to start on (MainActiveTAB).
    int AktiverTab() const { return m_aktiverTab; }

private:
    // Log-in at start; false when it was cancelled (or failed five times).
    bool Anmelden();
    // The very first start: information page and administrator data, no log-in.
    void ErsterStart();
    // The telephony's start and close steps (TelefonieHooks, installed by the CRM).
    void telefonieStarten();
    void telefonieBeenden();
    // After a new program file: its service scripts and report layouts.
    void serviceDateiAnwenden();
    // The quick help, modeless at the bottom right.
    void schnellhilfeZeigen();

    TMain& m_main;
    bool m_startErlaubt = false;
    bool m_erstesZeigen = true;
    bool m_startAbgebrochen = false;    // closing for a restart
    bool m_statusNichtSpeichern = false; // the database was replaced
    bool m_verbindungFragen = false;     // the reconnect question is open
    bool m_geschlossen = false;          // the window has agreed to close
    bool m_maximiert = true;
    bool m_ohneRueckfrage = false;       // closing on a signal: no backup reminder
    int m_aktiverTab = 0;
    QString m_programmPfad;
    QString m_benutzerDatenordner;
    QList<OpeningSequence::Dokument> m_zuletztDokumente;
    QPointer<QDialog> m_crmFenster;
    QPointer<QWidget> m_schnellhilfe;
    OpeningSequence::Suchoptionen m_suchoptionen;
    bool m_bruttoNetto = false;
    bool m_schliessenAngefordert = false;
    QTimer* m_verbindungsPruefung = nullptr;
};

}
