#pragma once
#include <QHash>
#include <QLoggingCategory>
#include <QString>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcCommand)

namespace domv {

class Database;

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
    static CommandRegistry& instance();

    void add(const QString& id, Handler handler);
    void remove(const QString& id);
    bool has(const QString& id) const { return m_handlers.contains(id); }

    // The connection whose uncommitted work a failed command rolls back: the
    // program's main database (none: nothing to roll back).
    void setDatabase(Database* db) { m_db = db; }
    Database* database() const { return m_db; }

    // Runs the handler registered under id; without one shows the not-available
    // message with the caption. True when a handler ran to its end.
    bool run(const QString& id, const QString& caption) const;
    // Runs any handler inside the error boundary (the main window's own commands
    // pass here too). True when it ran to its end.
    bool runGuarded(const QString& id, const QString& caption, const Handler& handler) const;

private:
    void failed(const QString& id, const QString& caption, const QString& text) const;

    QHash<QString, Handler> m_handlers;
    Database* m_db = nullptr;
};

// "Die Funktion ... steht in dieser Version noch nicht zur Verfügung."
QString funktionNichtVerfuegbarText(const QString& caption);
// The message of a command that failed, with the server's (or the engine's) text.
QString befehlFehlgeschlagenText(const QString& caption, const QString& text);

}
