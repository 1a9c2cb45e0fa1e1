#pragma once
#include "core/datamod/TMain_DM.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/ui/THStammDlg.h"

#include <functional>

namespace domv::test {

// The house dialog on the current house as the user edits it: the action runs on it
// once it is shown; whether it saved.
inline bool hausDialogBearbeiten(const std::function<void(THStammDlg&)>& aktion)
{
    THStammDlg dlg(*Main_DM);
    beiDialog<THStammDlg>(aktion);
    bool gespeichert = false, art = false;
    dlg.Bearbeiten(gespeichert, art);
    return gespeichert;
}

}
