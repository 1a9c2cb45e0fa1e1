#pragma once

#include "accounting/ui/Begleitdialoge.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "receivables/ui/TOnlineBDlg.h"

#include <QApplication>

#include <memory>

namespace domv::test {

// The banking window on bank 11, shown, its lists open as the bank's activation finds them.
inline std::unique_ptr<TOnlineBDlg> bankfensterZeigen(Database& db, TDM_2& dm2)
{
    db.commitRetaining();
    auto dlg = std::make_unique<TOnlineBDlg>(db, dm2);
    dlg->show();
    QApplication::processEvents();
    dlg->banking().sperrListe = {11};
    dlg->banking().aktBank = 11;
    dlg->banking().listenOeffnen();
    return dlg;
}

// Takes back the payment dialogs that registerZahlungsdialoge installed for the banking window.
inline void zahlungsdialogeEntfernen()
{
    for (const char* n : {"TManSollBDlg", "TBASollEinzDlg", "TOnlSplitEdDlg", "TRueckLastDlg"})
        Begleitdialoge::instance().remove(QLatin1String(n));
}

// Closes the banking window as a user leaves it.
inline void bankfensterSchliessen(std::unique_ptr<TOnlineBDlg>& dlg)
{
    if (dlg && dlg->isVisible())
        dlg->reject();
    dlg.reset();
}

}
