/*
 * Ties the shell's command names, help page and help handler to the code behind them, and takes
 * them out again. The main window is kept in one shared QPointer that the command lambdas read
 * when they run, not when they are registered. The two functions mirror each other: what
 * registerShell adds under a name, unregisterShell removes under the same name.
 */
#include "shell/ui/ShellRegistration.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/ui/PageRegistry.h"
#include "shell/HilfeLinks.h"
#include "shell/ui/THilfeBrowser.h"
#include "shell/ui/THilfeForm.h"
#include "shell/ui/TServiceForm.h"
#include "shell/ui/TTip2Dlg.h"
#include "shell/ui/TcpLogInDlg.h"
#include "shell/ui/TWasIstNeuDlg.h"
#include "core/IniFile.h"
#include "core/TVars.h"

#include <QApplication>
#include <QPointer>

namespace domv {

namespace {
// Each name in this table and the next serves twice: as the command's key in the registry and as
// the key by which HilfeLinks finds the manual or page.
const char* const kHandbuchBefehle[] = {"SchnellstartHandbuch48Seiten1Click", "Vollhandbuch235Seiten1Click", "WasIstNeuClick"};
const char* const kLinkBefehle[] = {"dxBarLargeButtonHilfeSchulungsangebotClick", "dxBarLargeButtonHilfeShopClick",
                                    "dxBarButtonHilfeLinkFAQClick",             "dxBarButtonHilfeLinkStartseiteClick",
                                    "dxBarButtonHilfeLinkNeuigkeitenClick",     "dxBarLargeButtonKundenmeinungenClick",
                                    "dxBarLargeButtonNewsletterClick",          "dxBarButtonHilfeTippsClick"};
const char* const kNewsletter = "dxBarButtonHilfeLinkNewsletterClick";
const char* const kService = "AktuellsteServiceDateiausdemInternetladen1Click";
const char* const kFernwartung = "dxBarButtonHilfeBlogClick";
const char* const kWasIstNeu = "Wasistneu1Click";
const char* const kPortal = "dxBarButtonPortalRegClick";

// The QPointer turns null by itself when the window is destroyed, so the commands can test it and
// fall back to the active window instead of using a dangling pointer.
QPointer<QWidget>& hauptfensterRef()
{
    static QPointer<QWidget> w;
    return w;
}
}

// Stores the window before anything is registered, so that a command or help request finds it from
// the first call on.
void registerShell(QWidget* hauptfenster)
{
    hauptfensterRef() = hauptfenster;
    THilfeBrowser::setHauptfenster(hauptfenster);
    setHelpHandler([](int kontext) { THilfeBrowser::zeigen(kontext); });

    PageRegistry::instance().add(QStringLiteral("THilfeForm"),
                                 [](QWidget* owner, QWidget* host) -> QWidget* { return new THilfeForm(owner, host); });

    CommandRegistry& r = CommandRegistry::instance();
    r.add(QStringLiteral("Info1Click"), [](CommandCall& call) {
        QWidget* owner = hauptfensterRef() ? hauptfensterRef().data() : QApplication::activeWindow();
        call.ergebnis = THilfeForm::InfoZeigen(owner);
    });
    r.add(QStringLiteral("SucheberSchlsselwort1Click"), [] { THilfeBrowser::schluesselwoerterZeigen(); });
    for (const char* id : kHandbuchBefehle) {
        // The lambda captures its own QString by value, since it runs long after the loop; the
        // manual is looked up at the click, not here.
        const QString befehl = QString::fromLatin1(id);
        r.add(befehl, [befehl] { HilfeLinks::handbuchOeffnen(HilfeLinks::handbuch(befehl)); });
    }
    for (const char* id : kLinkBefehle) {
        const QString befehl = QString::fromLatin1(id);
        r.add(befehl, [befehl] { HilfeLinks::seiteOeffnen(HilfeLinks::pfad(befehl)); });
    }
    r.add(QString::fromLatin1(kFernwartung), [] { HilfeLinks::fernwartung(); });
    r.add(QString::fromLatin1(kNewsletter), [] {
        TTip2Dlg::Zeigen(hauptfensterRef() ? hauptfensterRef().data() : QApplication::activeWindow());
    });
    // The kept instance; after a new program file it runs the update once more.
    r.add(QString::fromLatin1(kWasIstNeu), [] {
        // Built anew for each call, so the file name is the one TVars gives at that moment.
        IniFile ini(TVars::DomvIniFileName());
        TWasIstNeuDlg::Zeigen(ini, hauptfensterRef() ? hauptfensterRef().data() : QApplication::activeWindow(), false, {});
    });
    // The upload program of the owners' portal; answers 1 when it started.
    r.add(QString::fromLatin1(kPortal), [](CommandCall& call) {
        call.ergebnis = StartPortal(hauptfensterRef() ? hauptfensterRef().data() : QApplication::activeWindow()) ? 1 : 0;
    });
    r.add(QString::fromLatin1(kService), [](CommandCall& call) {
        QWidget* owner = hauptfensterRef() ? hauptfensterRef().data() : QApplication::activeWindow();
        // The dialog lives on the stack and is modal; its exec code becomes the command's result,
        // and mrYes also closes the main window. That close is queued, so it runs from the event
        // loop and not inside this handler.
        TServiceForm dlg(owner);
        call.ergebnis = dlg.exec();
        // The service file is installed with the program closed; the main window
        // closes once this command has returned.
        if (call.ergebnis == mrYes && hauptfensterRef())
            QMetaObject::invokeMethod(hauptfensterRef().data(), "close", Qt::QueuedConnection);
    });
}

void unregisterShell()
{
    // The handler goes before the viewer, so a help request can no longer reach the viewer once it
    // is closed.
    setHelpHandler({});
    THilfeBrowser::schliessen();
    THilfeBrowser::setHauptfenster(nullptr);
    hauptfensterRef() = nullptr;
    PageRegistry::instance().remove(QStringLiteral("THilfeForm"));
    CommandRegistry& r = CommandRegistry::instance();
    r.remove(QStringLiteral("Info1Click"));
    r.remove(QStringLiteral("SucheberSchlsselwort1Click"));
    // Running over the same tables as the registration keeps both sides in step; a command
    // registered singly needs its own remove line here.
    for (const char* id : kHandbuchBefehle)
        r.remove(QString::fromLatin1(id));
    for (const char* id : kLinkBefehle)
        r.remove(QString::fromLatin1(id));
    r.remove(QString::fromLatin1(kFernwartung));
    r.remove(QString::fromLatin1(kNewsletter));
    r.remove(QString::fromLatin1(kService));
    r.remove(QString::fromLatin1(kWasIstNeu));
    r.remove(QString::fromLatin1(kPortal));
}

}
