#pragma once

#include "accounting/ui/TKtoAuswDlg.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"

namespace domv::test {

// Two houses of manager 1, the first current, and the account chooser the booking dialog opens.
inline void zweiHaeuserMitKontenauswahl(TDM_2& dm2)
{
    Vars->AktONR = 1;
    Vars->AktVerwNr = 1;
    Vars->AnzHaeuser = 2;
    KtoAuswDlg = new TKtoAuswDlg(dm2);
}

inline void kontenauswahlEntfernen()
{
    delete KtoAuswDlg;
    KtoAuswDlg = nullptr;
}

}
