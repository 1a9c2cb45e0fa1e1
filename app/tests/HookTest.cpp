// The program's registration as the entry runs it, and the table of every hook
// an earlier subsystem calls in a later one: which subsystem installs it and
// whether it is installed now.
#include "accounting/ui/Begleitdialoge.h"
#include "app/ProgrammRegistrierung.h"
#include "core/CommandRegistry.h"
#include "core/Hooks.h"
#include "core/WindowRegistry.h"
#include "core/ui/PageRegistry.h"
#include "shell/tests/MainFixture.h"

#include <gtest/gtest.h>
#include <iostream>

namespace domv::test {

namespace {

// Parts of the program that are always there, not registered by name.
const QStringList kImmerDa = {QStringLiteral("Programmstart"), QStringLiteral("Vorschau")};

bool registriert(const QString& name)
{
    return kImmerDa.contains(name) || CommandRegistry::instance().has(name) || WindowRegistry::instance().has(name)
        || PageRegistry::instance().has(name);
}

class Hooktabelle : public MainFixture {};

TEST_F(Hooktabelle, EveryHookThatARegisteredWindowNeedsIsInstalled)
{
    ProgrammRegistrierung(nullptr);
    const HookRegistry& r = HookRegistry::instance();
    ASSERT_TRUE(r.subsystemIstRegistriert(QStringLiteral("receivables")));

    QString tabelle = QStringLiteral("%1 %2 %3 %4\n")
                          .arg(QStringLiteral("Hook"), -28)
                          .arg(QStringLiteral("installiert von"), -16)
                          .arg(QStringLiteral("Zustand"), -40)
                          .arg(QStringLiteral("gebraucht von (registriert)"));
    QStringList fehlend;
    QStringList stumm;
    for (const HookBeschreibung& h : hookKatalog()) {
        const bool installiert = r.installiert(h.name);
        const bool gebaut = r.subsystemIstRegistriert(h.installiertVon) && !r.istNochNichtGebaut(h.name);
        QStringList gebraucht;
        for (const QString& n : h.gebrauchtVon)
            if (registriert(n))
                gebraucht << n;
        QString zustand = installiert ? QStringLiteral("installiert")
                          : gebaut    ? QStringLiteral("FEHLT")
                                      : QStringLiteral("nicht installiert (noch nicht gebaut)");
        if (!installiert && gebaut && !gebraucht.isEmpty())
            fehlend << h.name;
        if (!installiert && gebaut)
            stumm << h.name;
        tabelle += QStringLiteral("%1 %2 %3 %4\n")
                       .arg(h.name, -28)
                       .arg(h.installiertVon, -16)
                       .arg(zustand, -40)
                       .arg(gebraucht.join(QStringLiteral(", ")));
    }
    tabelle += QStringLiteral("\nBegleitdialoge des Buchungsdialogs:\n");
    for (const QString& b : Begleitdialoge::reihenfolge())
        tabelle += QStringLiteral("%1 %2\n").arg(b, -28).arg(Begleitdialoge::instance().has(b) ? QStringLiteral("installiert")
                                                                                                : QStringLiteral("nicht installiert"));
    std::cout << tabelle.toStdString() << std::flush;
    EXPECT_TRUE(fehlend.isEmpty()) << "installed only by tests, though a registered window calls them: "
                                   << fehlend.join(QStringLiteral(", ")).toStdString();

    // A window not registered by name (the settlements' distribution window) still
    // calls its hooks: its installer either installs them or says they are not built.
    EXPECT_TRUE(stumm.isEmpty()) << "neither installed nor declared not built by their registered subsystem: "
                                 << stumm.join(QStringLiteral(", ")).toStdString();

    // What the program installs from the subsystems that exist.
    for (const char* name : {"ersterStartDialog", "musterkontenrahmenListe", "kontostaendeAktualisieren",
                             "zahlungsartEditor", "sammlerLoeschenBestaetigen", "abrechnungenSenden",
                             "sammelbuchungenLoeschen"})
        EXPECT_TRUE(r.installiert(QLatin1String(name))) << name;
}

// Every row names its installer among the program's folders, says what happens
// without it, and no name is taken twice.
TEST(Hookkatalog, RowsAreComplete)
{
    const QStringList ordner = {QStringLiteral("core"),         QStringLiteral("shell"),
                                QStringLiteral("masterdata"),   QStringLiteral("accounting"),
                                QStringLiteral("receivables"),  QStringLiteral("reserves"),
                                QStringLiteral("settlements"),  QStringLiteral("heatingcosts"),
                                QStringLiteral("specialproperty"), QStringLiteral("reports"),
                                QStringLiteral("correspondence"), QStringLiteral("crm")};
    QStringList namen;
    for (const HookBeschreibung& h : hookKatalog()) {
        EXPECT_FALSE(namen.contains(h.name)) << h.name.toStdString();
        namen << h.name;
        EXPECT_TRUE(ordner.contains(h.installiertVon)) << h.name.toStdString();
        EXPECT_FALSE(h.signatur.isEmpty()) << h.name.toStdString();
        EXPECT_FALSE(h.vorgabeText.isEmpty()) << h.name.toStdString();
    }
}

}
}
