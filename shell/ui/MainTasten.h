#pragma once
#include "shell/Tastenbelegung.h"

#include <QObject>

class QWidget;

namespace domv {

class TMain;

// TMain.FormShortCut: the keys of the main window beyond the window shortcuts of
// the command catalogue (shell/Tastenbelegung says which). An event filter of
// the application that sees every key of the main window and of the pages
// embedded in it before the focused control does, and only while the main
// window is the active window (a modal dialog or a menu open: nothing).
// Handled keys do not reach the control; the others go on to it.
//
// F4 on "Verwaltung" first asks the master-data page to show its house list
// again (its invokable "HauslisteZeigen", when it has one).
class MainTasten : public QObject {
    Q_OBJECT
public:
    explicit MainTasten(TMain& main);
    ~MainTasten() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Carries out what the key does in the window's state; true when handled.
    bool ausfuehren(const Tastenbefehl& b, QWidget* fokus);
    bool tabWechseln(bool vor, QWidget* fokus);
    bool listenCombo(bool vor, QWidget* fokus);
    bool suchfeld();

    TMain& m_main;
};

}
