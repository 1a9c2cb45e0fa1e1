#include "crm/ui/CrmRegistration.h"
#include "core/Hooks.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/datamod/UpgradeHooks.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"

#include <QCoreApplication>
#include <QObject>
#include <memory>

namespace domv {

namespace {

// Holds the data module for the life of its parent.
class CrmModul : public QObject {
public:
    CrmModul(QObject* parent, Database& db)
        : QObject(parent)
        , m_dm(std::make_unique<Tcrm_DM>(db, Mitarbeiter_DM))
    {
        crm_DM = m_dm.get();
    }
    ~CrmModul() override
    {
        if (crm_DM == m_dm.get())
            crm_DM = nullptr;
    }

private:
    std::unique_ptr<Tcrm_DM> m_dm;
};

}

void registerCrm(QWidget* mainWindow)
{
    if (Main_DM)
        new CrmModul(mainWindow ? static_cast<QObject*>(mainWindow) : QCoreApplication::instance(), Main_DM->mainDatabase);
    crmVars().LoadAmpelOptionen(IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")));
    UpgradeHooks::termineUebernehmen() = [](Database& db) {
        Tcrm_DM dm(db);
        dm.ConvertTermine();
    };
    // The CRM window and the mail-account editor come with their own windows.
    HookRegistry::instance().nochNichtGebaut({QStringLiteral("crmAktiv"), QStringLiteral("emailKontenEditor")});
}

}
