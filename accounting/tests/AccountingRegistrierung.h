#pragma once

#include "accounting/ui/Begleitdialoge.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/ui/PageRegistry.h"

#include <initializer_list>

namespace domv::test {

// Takes back what registerAccounting installed for a test: the booking commands and `weitere`, the account
// chooser, the accounting page and the booking dialog's companions.
inline void accountingRegistrierungEntfernen(std::initializer_list<const char*> weitere = {})
{
    for (const char* id : {"KontenClick", "AnfangsbestandSaldovortrag1Click", "LetzteBelNr1Click", "BEinAusClick",
                           "ASollstBuchenClick", "BuchAnsichtBuchAndernClick", "BuchAnsichtBuchungLoeschenClick"})
        CommandRegistry::instance().remove(QLatin1String(id));
    for (const char* id : weitere)
        CommandRegistry::instance().remove(QLatin1String(id));
    WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
    PageRegistry::instance().remove(QStringLiteral("TBuchhaltungForm"));
    for (const char* b : {"TUmbuchDlg", "THDBetragEditDlg"})
        Begleitdialoge::instance().remove(QLatin1String(b));
}

}
