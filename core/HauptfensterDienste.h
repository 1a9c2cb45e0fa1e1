#pragma once
#include <functional>

namespace domv {

// What core's long operations (backup, restore, reorganisation, import) ask of
// the main window and of the CRM window. The shell and the CRM install the
// handlers at start; a handler nobody installed does nothing.
struct HauptfensterDienste {
    // TcrmFormMain.SetTimersEnabled: reminders, list refresh and mail fetch off
    // while the database connections are closed, on again afterwards.
    std::function<void(bool ein)> crmTimerSetzen;
    // TMain.SucheSchliessen: closes an open search panel.
    std::function<void()> sucheSchliessen;
    // TMain.AktObjektSetzen(AktONR, AktENR, true): makes the current house and
    // unit current again, which reloads the main window's views.
    std::function<void()> aktObjektSetzen;
    // Ends the program for a restart: no backup reminder, no questions
    // (TMain.OhneRueckfragen); with statusNichtSpeichern the settings row of the
    // replaced database is not written (TMain.StatusNichtSpeichern). The main
    // window closes once the running command has returned.
    std::function<void(bool statusNichtSpeichern)> programmBeenden;

    // Marked after a backup: the CRM window reloads its overview.
    bool crmUebersichtNeuLaden = false;

    void crmTimer(bool ein) const
    {
        if (crmTimerSetzen)
            crmTimerSetzen(ein);
    }
};

HauptfensterDienste& hauptfensterDienste();

}
