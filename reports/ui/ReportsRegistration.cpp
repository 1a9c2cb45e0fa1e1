#include "reports/ui/ReportsRegistration.h"
#include "core/CommandRegistry.h"
#include "core/Hooks.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/PageRegistry.h"
#include "reports/Listenwahl.h"
#include "reports/Zahlungsuebersichtsdaten.h"
#include "reports/ui/Buchhaltungslisten.h"
#include "reports/ui/Journallisten.h"
#include "reports/ui/Listendrucke.h"
#include "reports/ui/Personenkontenlisten.h"
#include "reports/ui/Personenlistenlader.h"
#include "reports/ui/TBankLiPrForm.h"
#include "reports/ui/TListenForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <memory>

namespace domv {

void registerReports(QWidget* mainWindow)
{
    // The payment overview of the report chooser and the dunning run reads the
    // same procedure as the list 0/7.
    zahlungsuebersichtEinrichten([]() -> Database* { return Main_DM ? &Main_DM->mainDatabase : nullptr; });
    buchhaltungslistenEinrichten();
    journallistenEinrichten();
    personenkontenlistenEinrichten();
    personenlistenEinrichten();
    listendruckeEinrichten();
    PageRegistry::instance().add(QStringLiteral("TListenForm"), [](QWidget* owner, QWidget* host) -> QWidget* {
        return Main_DM ? TListenForm::CreateEmbedded(Main_DM->mainDatabase, owner, host) : nullptr;
    });

    CommandRegistry& c = CommandRegistry::instance();
    c.add(QStringLiteral("TListenForm"), [mainWindow](CommandCall& call) {
        if (!Main_DM)
            return;
        std::unique_ptr<TListenForm> f(TListenForm::Create(Main_DM->mainDatabase, mainWindow));
        f->hide();
        f->ListGroup = std::max(0, call.gruppe);
        f->ListType = std::max(0, call.typ);
        f->HouseNr = call.onr > 0 ? call.onr : (Vars ? Vars->AktONR : 0);
        f->AccountNr = call.knr;
        f->VorgabeBank = call.bankNr;
        f->OpNachKonten = call.opNachKonten;
        f->ShowSuppressed = false;
        call.ergebnis = f->exec();
    });

    // "Hausliste drucken" of the house header: the list of houses; the payment
    // kinds of the current house are loaded again afterwards.
    c.add(QStringLiteral("HauslisteDrucken"), [mainWindow](CommandCall& call) {
        if (!Main_DM)
            return;
        TBankLiPrForm f(Main_DM->mainDatabase, mainWindow);
        f.Modus = call.modus >= 0 ? call.modus : 20;
        f.ListeDrucken();
        if (Vars)
            Vars->LoadVZArten(Vars->AktONR, Main_DM->mainDatabase);
    });

    c.add(QStringLiteral("dxBarButtonListenAuswahlClick"), [] {
        if (TListenForm* f = TListenForm::aktuell())
            f->Auswaehlen();
    });

    c.add(QStringLiteral("dxBarButtonHausAuswClick"), [mainWindow] {
        auto* combo = mainWindow->findChild<QComboBox*>(QStringLiteral("dxBarCBoxListenHausAuswahl"));
        if (!combo)
            return;
        bool gewaehlt = false;
        {
            // The combo follows the picker without reporting its change; the
            // lists window is told once below.
            const QSignalBlocker b(combo);
            gewaehlt = TVars::HausComboSelect(combo);
        }
        if (!gewaehlt)
            return;
        if (auto* alle = mainWindow->findChild<QCheckBox*>(QStringLiteral("cxBarCBoxListenAlleObjekte"))) {
            const QSignalBlocker b(alle);
            alle->setChecked(false);
        }
        TListenForm* f = TListenForm::aktuell();
        if (!f)
            return;
        f->AllHouses = false;
        f->HouseChanged(Listenwahl::hausAusEintrag(combo->currentText()));
    });
}

}
