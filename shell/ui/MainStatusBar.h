#pragma once
#include <QObject>

class QLabel;
class QMainWindow;
class QStatusBar;
class QToolButton;

namespace domv {

class Flaechenmaler;

class MainMenus;
struct AppStyle;

// The status bar of the main window: the administrator, today's appointments,
// e-mail, reminders, chat, the due payments, the view switch of the classic
// layout (F3), the missed-call button, the style button and the currency symbol.
// Its buttons come from the command catalogue and run their commands through the
// menus' runner.
class MainStatusBar : public QObject {
    Q_OBJECT
public:
    MainStatusBar(QMainWindow* window, MainMenus& menus);

    // Counts of today's appointments and of the due payments; crm: the CRM is in use.
    void StatusZaehlerAktualisieren(bool termine, bool zahlungen, bool crm);
    void setVerwalter(const QString& name);
    void setGeldsymbol(const QString& symbol);
    // "Einheiten: " and the count of units of all houses except the sample houses.
    void setEinheiten(int anzahl);
    // The status panel (the wait texts of long commands); empty hides it.
    void setStatusText(const QString& text);
    // The F3 switch of the classic layout: shown there only.
    void setAnsichtSchalterSichtbar(bool sichtbar);
    void setAnsichtText(const QString& text);
    void applyStyle(const AppStyle& style);

private:
    QStatusBar* m_bar;
    Flaechenmaler* m_maler;
    QToolButton* m_verwalter = nullptr;
    QToolButton* m_termine = nullptr;
    QToolButton* m_zahlungen = nullptr;
    QToolButton* m_ansicht = nullptr;
    QLabel* m_ansichtText = nullptr;
    QToolButton* m_stil = nullptr;
    QLabel* m_geldsymbol = nullptr;
    QLabel* m_statusText = nullptr;
    QLabel* m_einheiten = nullptr;
};

}
