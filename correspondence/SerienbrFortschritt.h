#pragma once
#include <QString>
#include <functional>
#include <memory>

namespace domv {

// The progress of a merge loop: the window layer shows it as the progress window
// "Bitte warten..." with its cancel button; without a window nothing shows and
// nothing is cancelled.
class SerienbrFortschritt {
public:
    virtual ~SerienbrFortschritt() = default;
    // The headings: building the merge rows, and the output runs and send loops.
    static const QString kDatenquelle; // "Datenquelle wird erstellt:"
    static const QString kVerarbeitung; // "Verarbeitung läuft"

    // Shown with the heading, the total after "von " and the position 0.
    virtual void starten(int gesamt, const QString& ueberschrift) = 0;
    // The status text of the item at hand; advances the bar by one when asked.
    virtual void schritt(const QString& status, bool weiter) = 0;
    // The user pressed "&Abbruch".
    virtual bool abgebrochen() = 0;

    using Fabrik = std::function<std::unique_ptr<SerienbrFortschritt>()>;
    // The window layer installs how a loop gets its window (none: no progress).
    static void setFabrik(Fabrik fabrik);
    static std::unique_ptr<SerienbrFortschritt> erzeugen();
};

}
