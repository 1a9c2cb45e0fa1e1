#pragma once
#include <QHash>
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace domv {

// Page forms of the ribbon tabs ("TStammdatenForm", "TBuchhaltungForm",
// "TListenForm", "TSonstigesForm", "THilfeForm"), registered by their subsystems
// at start. A factory builds the form with the embedding constructor: owner is
// the main window, host the panel it fills.
//
// Embedding contract: the form makes the host its parent, has no frame, fills
// the host (the main window keeps it sized to it), hides its own close buttons
// ("&Zurück") and is destroyed, not hidden, when the tab changes. Commands the
// main window sends to a page (for example "RefreshList", "HouseChanged") are
// invokable methods of the form, called by name when it has them.
class PageRegistry {
public:
    using Factory = std::function<QWidget*(QWidget* owner, QWidget* host)>;
    static PageRegistry& instance();

    void add(const QString& name, Factory factory);
    void remove(const QString& name);
    bool has(const QString& name) const { return m_factories.contains(name); }
    // nullptr when no subsystem registered the page.
    QWidget* create(const QString& name, QWidget* owner, QWidget* host) const;

private:
    QHash<QString, Factory> m_factories;
};

// Step 2 of the contract for a form built without its own knowledge of it.
void embedInto(QWidget* form, QWidget* host);

// Whether a page has the invokable method of that signature ("HouseChanged(int)"):
// a command is sent to a page only when it has the method. nullptr has none.
bool pageHasMethod(const QObject* page, const char* signature);

}
