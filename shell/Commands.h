#pragma once
#include <QHash>
#include <QString>
#include <functional>

namespace domv {

// Commands of the main window whose windows belong to other subsystems: those
// subsystems register a handler under the command's name at start. A command
// without a handler tells the user that the function is not available yet.
class CommandRegistry {
public:
    using Handler = std::function<void()>;
    static CommandRegistry& instance();

    void add(const QString& name, Handler handler);
    void remove(const QString& name);
    bool has(const QString& name) const { return m_handlers.contains(name); }
    // Runs the handler; without one shows the not-available message with the caption.
    // Returns whether a handler ran.
    bool run(const QString& name, const QString& caption) const;

private:
    QHash<QString, Handler> m_handlers;
};

// "Die Funktion ... steht in dieser Version noch nicht zur Verfügung."
QString funktionNichtVerfuegbarText(const QString& caption);

}
