#pragma once
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "settlements/ui/SettlementsRegistration.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "shell/tests/MainFixture.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace domv::test {

// Runs schritt once on the settlement dialog as soon as it shows as the modal window.
inline void amAbrechnungsdialog(QTimer& takt, std::function<void(TAbrAuswDlg*)> schritt)
{
    QObject::connect(&takt, &QTimer::timeout, [&takt, schritt] {
        auto* d = qobject_cast<TAbrAuswDlg*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        takt.stop();
        schritt(d);
    });
    takt.start(10);
}

// The main window on house 1 with the settlements registered, the test's rows committed.
inline std::unique_ptr<TMain> hauptfensterAufHaus1(Database& db)
{
    db.commitRetaining();
    registerSettlements(nullptr);
    auto w = std::make_unique<TMain>();
    w->resize(1280, 800);
    w->AnsichtStarten();
    w->AktObjektSetzen(1, 1, true);
    return w;
}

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
        auto w = hauptfensterAufHaus1(db());
        w->AbrechnungenAnzeigen();
        return w;
    }
    // House 1 "Lindenhof", a rented house, with tenant Maier in unit 1 since 2000 and his account.
    void lindenhofMitMaier()
    {
        haus(1, QStringLiteral("Lindenhof"), 0);
        wohnung(1, 1, QStringLiteral("EG links"), QStringLiteral("Maier"));
        db().execute(QStringLiteral("update BEWOHNER set VBEGINN='2000-01-01' where ONR=1 and KNR=100100"));
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, ENR, KNRSTR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values "
                                    "(1, 100100, 1, 'B.001.00', 'Maier', 0, 0, 0) matching (ONR, KNR)"));
    }
};

}
