#include "core/Hooks.h"
#include "core/testing/TestSupport.h"

#include <gtest/gtest.h>
#include <optional>

namespace domv::test {

namespace {

const QString kRuecklagen = QStringLiteral("Die Funktion \"Rücklagen-Assistent\" steht in dieser Version noch nicht "
                                           "zur Verfügung.");

// A hook of a window nobody installed says so at every call and gives the
// empty result; one of an optional step goes on without a message.
TEST(Hooks, AMissingHookIsNeverASilentNoOp)
{
    MessageRecorder messages;
    Hook<bool(int)> fenster("ruecklagenAssistent");
    EXPECT_FALSE(fenster(7));
    EXPECT_FALSE(fenster.verfuegbar());
    EXPECT_EQ(messages.texts(), (QStringList{kRuecklagen, kRuecklagen}));

    messages.messages.clear();
    Hook<std::optional<double>(const QString&, const QString&, double)> frage("brennstoffmenge");
    EXPECT_FALSE(frage(QStringLiteral("l"), QStringLiteral("Betrag: 1,00 EUR"), 0.0).has_value());
    EXPECT_FALSE(frage.verfuegbar());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(frage.beschreibung().vorgabe, HookVorgabe::Weiter);
    EXPECT_EQ(frage.beschreibung().installiertVon, QStringLiteral("heatingcosts"));
}

// Installing notes the hook in the registry; a fake replaces it for a while and
// the former function comes back.
TEST(Hooks, InstalledReplacedAndRestored)
{
    MessageRecorder messages;
    HookRegistry& r = HookRegistry::instance();
    Hook<int(int)> h("musterkontenrahmenListe");
    h = [](int x) { return x + 1; };
    EXPECT_TRUE(r.installiert(QStringLiteral("musterkontenrahmenListe")));
    EXPECT_EQ(h(1), 2);
    {
        HookErsatz ersatz(h, [](int) { return 42; });
        EXPECT_EQ(h(1), 42);
    }
    EXPECT_EQ(h(1), 2);
    {
        HookErsatz ersatz(h, nullptr);
        EXPECT_FALSE(r.installiert(QStringLiteral("musterkontenrahmenListe")));
    }
    EXPECT_TRUE(r.installiert(QStringLiteral("musterkontenrahmenListe")));
    h = {};
    EXPECT_FALSE(r.installiert(QStringLiteral("musterkontenrahmenListe")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

}
}
