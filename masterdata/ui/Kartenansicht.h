#pragma once
#include "masterdata/Kartenseite.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace domv {

// The address fields ("Straße:", "PLZ Ort:" of the destination and of "Route
// von:"), the two buttons and the browser that shows the map or route page. The
// map window and the house dialog's tab "Karte" each hold one.
class Kartenansicht : public QWidget {
    Q_OBJECT
public:
    // hausDialog: both buttons read "Anzeigen" and the browser shows at once.
    Kartenansicht(bool hausDialog, QWidget* parent = nullptr);

    void setAdressen(const Kartenseite::Adressen& a);
    Kartenseite::Adressen adressen() const;

    // Builds the page file and lets the browser open it; the path of the file.
    // A page that cannot be written is reported and nothing is shown.
    QString KarteErstellen(bool route);

    // The size the page's map is fitted to (the browser's area).
    QSize ansichtsGroesse() const;
    // The web view once a page was built, else null.
    QWidget* browser() const { return m_browser; }

signals:
    void statusText(const QString& text);

private slots:
    void ladenBegonnen();
    void ladenFertig();

private:
    QLineEdit* m_zielStrasse = nullptr;
    QLineEdit* m_zielOrt = nullptr;
    QLineEdit* m_startStrasse = nullptr;
    QLineEdit* m_startOrt = nullptr;
    QStackedWidget* m_rechts = nullptr;
    QLabel* m_hinweis = nullptr;
    QWidget* m_platz = nullptr;
    QWidget* m_browser = nullptr;
};

}
