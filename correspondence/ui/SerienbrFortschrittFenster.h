#pragma once
#include "correspondence/SerienbrFortschritt.h"

class QWidget;

namespace domv {

class TSerienbrSplashForm;

// The progress of a merge loop shown in the progress window "Bitte warten...",
// made when the loop starts and freed when it ends.
class SerienbrFortschrittFenster : public SerienbrFortschritt {
public:
    explicit SerienbrFortschrittFenster(QWidget* parent = nullptr);
    ~SerienbrFortschrittFenster() override;
    void starten(int gesamt, const QString& ueberschrift) override;
    void schritt(const QString& status, bool weiter) override;
    bool abgebrochen() override;
    TSerienbrSplashForm* fenster() const { return m_fenster; }

private:
    TSerienbrSplashForm* m_fenster = nullptr;
};

}
