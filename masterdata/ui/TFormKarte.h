// "Karte": an address on a map, or the route from the administrator's office to
// it. One window made at the first use and reused; "&Schließen" only hides it.
#pragma once
#include "masterdata/Kartenseite.h"

#include <QWidget>

class QStatusBar;

namespace domv {

class Kartenansicht;

class TFormKarte : public QWidget {
    Q_OBJECT
public:
    explicit TFormKarte(QWidget* parent = nullptr);
    ~TFormKarte() override;

    // The one instance (made on the first call).
    static TFormKarte* instanz();
    static void freigeben();

    // The country appended to every address, taken each time the window is shown.
    QString Land;

    // Fills the four address fields and shows the window; nothing is drawn until a
    // button is pressed.
    void zeigen(const Kartenseite::Adressen& a);
    QString KarteErstellen(bool route);
    Kartenansicht* ansicht() const { return m_ansicht; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    Kartenansicht* m_ansicht = nullptr;
    QStatusBar* m_status = nullptr;
};

}
