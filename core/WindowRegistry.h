#pragma once
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace domv {

// Windows that an earlier subsystem opens of a later one (or one subsystem of a
// sibling built in parallel), by the window's class name ("THausAuswDlg",
// "TLiefEdDlg", "TKtoAuswDlg", "TUschluDlg"). The owning subsystem registers an
// opener at start; the caller hands over its values by name and reads the
// window's results back from the same map.
class WindowRegistry {
public:
    // Shows the window modally; true when it closed with OK.
    using Opener = std::function<bool(QVariantMap& fields)>;
    static WindowRegistry& instance();

    void add(const QString& name, Opener opener);
    void remove(const QString& name);
    bool has(const QString& name) const { return m_openers.contains(name); }

    // Without a registered window the not-available message names the caption
    // and the result is false.
    bool open(const QString& name, QVariantMap& fields, const QString& caption) const;

private:
    QHash<QString, Opener> m_openers;
};

}
