#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/testing/TestDatabase.h"
#include "core/testing/TestSupport.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

// A command that meets another workstation's uncommitted row (no wait: the
// engine's "lock conflict" / "deadlock") tells the user the record-in-use text.
TEST(CommandRegistryFehler, ALockConflictShowsTheRecordInUseTextNotTheEngines)
{
    test::TemplateDatabase t;
    t.db().execute(QStringLiteral("insert into DOMVLOCK (SATZ) values (77)"));
    t.db().commitRetaining();
    t.db().execute(QStringLiteral("update DOMVLOCK set SATZ = SATZ where SATZ = 77"));
    Database andere;
    andere.open(t.path());
    CommandRegistry::instance().add(QStringLiteral("SperrTest"), [&andere] {
        andere.execute(QStringLiteral("update DOMVLOCK set SATZ = SATZ where SATZ = 77"));
    });
    test::MessageRecorder messages;
    EXPECT_FALSE(CommandRegistry::instance().run(QStringLiteral("SperrTest"), QStringLiteral("Sperre")));
    CommandRegistry::instance().remove(QStringLiteral("SperrTest"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, befehlFehlgeschlagenText(QStringLiteral("Sperre"), kMsgDatensatzGesperrt));
    for (const char* roh : {"deadlock", "lock conflict", "update conflicts"})
        EXPECT_FALSE(messages.messages[0].text.contains(QLatin1String(roh), Qt::CaseInsensitive)) << roh;

    // Any other failure keeps its reason.
    CommandRegistry::instance().add(QStringLiteral("FehlerTest"), [] { throw DbError(QStringLiteral("Grund")); });
    EXPECT_FALSE(CommandRegistry::instance().run(QStringLiteral("FehlerTest"), QStringLiteral("Fehler")));
    CommandRegistry::instance().remove(QStringLiteral("FehlerTest"));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text, befehlFehlgeschlagenText(QStringLiteral("Fehler"), QStringLiteral("Grund")));
    andere.close();
    t.db().rollbackRetaining();
}

}
}
