#pragma once
#include <QHash>
#include <QLoggingCategory>
#include <QPoint>
#include <QString>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcCommand)

namespace domv {

class Database;

// What the main window hands to the window a command opens and what that window
// hands back. The catalogue of the main window's commands (shell/CommandCatalogue)
// says, per command, which fields it sets and which it reads afterwards.
struct CommandCall {
    QString id;      // command ID the window runs under
    QString caption; // caption of the control that ran it
    QString sender;  // object name of that control (empty when run from code)

    int modus = -1;  // mode, kind or filter the window opens with (-1: none)
    int onr = 0;     // house it opens on (the current house unless the command says otherwise)
    int enr = 0;     // unit it opens on
    int knr = -1;    // account handed over (-1: none)
    // A follow-up action runs the command for the person account TVars.GewaehltKNR
    // chosen in another window (TMain.KontextAktiv).
    bool kontoGewaehlt = false;
    int bankNr = -1; // bank account handed over (-1: none)
    int gruppe = -1; // lists window: list group and type
    int typ = -1;
    bool opEinesKontos = false; // lists window: open items of one account
    bool opNachKonten = false;  // lists window: CheckBoxOPListeNachKonten
    QPoint punkt;    // a modeless window's bottom-right corner, where the command places it
    QString titel;   // the title the window shows for the step (settlements: the page's settlement title)

    int ergebnis = 0;     // the window's modal result, or what the command reads of it
    int buchungNr = -1;   // a posting the window created (-1: none)
    bool geaendert = false; // the window reports a change the command reacts to
};

// The commands of the main window by command ID (the handler name the command
// is known by, e.g. "HStammdatenClick"). A subsystem registers its handlers at
// start; the main window's ribbon, menus and buttons run them by ID. A command
// without a handler tells the user that the function is not available yet.
//
// Running a command is the program's error boundary: a DbError or other
// exception that leaves the handler rolls back the unit of work of the main
// database, is shown once as a German message with the server's text and is
// logged (category "domv.command"). Handlers commit their own work (UnitOfWork).
class CommandRegistry {
public:
    using Handler = std::function<void()>;
    // A handler that reads what the command hands over and answers in the call.
    using CallHandler = std::function<void(CommandCall& call)>;
    static CommandRegistry& instance();

    void add(const QString& id, Handler handler);
    void add(const QString& id, CallHandler handler);
    void remove(const QString& id);
    bool has(const QString& id) const { return m_handlers.contains(id); }

    // The connection whose uncommitted work a failed command rolls back: the
    // program's main database (none: nothing to roll back).
    void setDatabase(Database* db) { m_db = db; }
    Database* database() const { return m_db; }

    // Runs the handler registered under id; without one shows the not-available
    // message with the caption. True when a handler ran to its end.
    bool run(const QString& id, const QString& caption) const;
    // The same with what the command hands over; call.id and call.caption are set here.
    bool run(const QString& id, const QString& caption, CommandCall& call) const;
    // Runs any handler inside the error boundary (the main window's own commands
    // pass here too). True when it ran to its end.
    bool runGuarded(const QString& id, const QString& caption, const Handler& handler) const;

private:
    void failed(const QString& id, const QString& caption, const QString& text) const;

    QHash<QString, CallHandler> m_handlers;
    Database* m_db = nullptr;
};

// "Die Funktion ... steht in dieser Version noch nicht zur Verfügung."
QString funktionNichtVerfuegbarText(const QString& caption);
// The message of a command that failed, with the server's (or the engine's) text.
QString befehlFehlgeschlagenText(const QString& caption, const QString& text);

}
