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
    // Shown with the total after "von " and the position 0.
    virtual void starten(int gesamt) = 0;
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
