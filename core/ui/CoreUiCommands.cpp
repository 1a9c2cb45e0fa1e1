#include "core/ui/CoreUiCommands.h"
#include "core/CommandRegistry.h"
#include "core/ui/PageRegistry.h"
#include "core/ui/TSonstigesForm.h"

#include <QApplication>

namespace domv {

void registerCoreUiCommands()
{
    PageRegistry::instance().add(QStringLiteral("TSonstigesForm"),
                                 [](QWidget* owner, QWidget* host) { return new TSonstigesForm(owner, host); });
    CommandRegistry::instance().add(QStringLiteral("DatensicherungOeffnen"), [](CommandCall& call) {
        call.ergebnis = TSonstigesForm::DatensicherungOeffnen(QApplication::activeWindow(), std::max(0, call.modus));
    });
}

}
