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
    CommandRegistry& r = CommandRegistry::instance();
    const char* const befehle[] = {"Datensicherung1Click", "Berichtesichern1Click", "Wiederherstellung1Click",
                                   "Berichtewiederherstellen1Click"};
    for (int mode = 0; mode < 4; ++mode)
        r.add(QString::fromLatin1(befehle[mode]), [mode] { TSonstigesForm::DatensicherungOeffnen(QApplication::activeWindow(), mode); });
}

}
