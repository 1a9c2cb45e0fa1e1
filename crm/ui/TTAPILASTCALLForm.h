#pragma once
#include "crm/TelefonieRegeln.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QTableWidget;

namespace domv {

// "Entgangene Anrufe": the missed calls of this workstation, dialled back with
// "Zurückrufen". Closing only hides it; the list stays.
class TTAPILASTCALLForm : public QWidget {
public:
    explicit TTAPILASTCALLForm(QWidget* parent = nullptr);

    void setAnrufe(const QList<TelefonieRegeln::VerpassterAnruf>& anrufe);
    // The dialler; by default TVars.DialOrOpen.
    void setWaehlen(std::function<void(const QString& nummer, const QString& name)> waehlen) { m_waehlen = std::move(waehlen); }
    // Puts the window's bottom-right corner at punkt.
    void platzieren(const QPoint& punkt);

    void btnZurueckrufenClick();

private:
    QTableWidget* m_liste = nullptr;
    QPushButton* m_zurueckrufen = nullptr;
    QPushButton* m_schliessen = nullptr;
    QList<TelefonieRegeln::VerpassterAnruf> m_anrufe;
    std::function<void(const QString&, const QString&)> m_waehlen;
};

}
