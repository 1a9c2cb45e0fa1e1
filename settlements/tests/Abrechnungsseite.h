#pragma once
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "settlements/ui/SettlementsRegistration.h"
#include "shell/tests/MainFixture.h"
#include "shell/ui/TMain.h"

#include <memory>

namespace domv::test {

// The settlements page of the main window, as a user reaches it; the commands and
// the window the settlements register are gone again after each test.
class AbrechnungsseiteTest : public MainFixture {
protected:
    void TearDown() override
    {
        CommandRegistry::instance().remove(QStringLiteral("Umlageschlssel1Click"));
        CommandRegistry::instance().remove(QStringLiteral("MietNKButtonClick"));
        CommandRegistry::instance().remove(QStringLiteral("WEGAbrButtonClick"));
        WindowRegistry::instance().remove(QStringLiteral("TUschluDlg"));
        MainFixture::TearDown();
    }
    // The main window on the settlements page of house 1, the test's rows committed.
    std::unique_ptr<TMain> abrechnungsseite()
    {
        db().commitRetaining();
        registerSettlements(nullptr);
        auto w = std::make_unique<TMain>();
        w->resize(1280, 800);
        w->AnsichtStarten();
        w->AktObjektSetzen(1, 1, true);
        w->AbrechnungenAnzeigen();
        return w;
    }
};

}
