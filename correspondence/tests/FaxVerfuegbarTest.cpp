#include "correspondence/ui/CorrespondenceRegistration.h"
#include "core/TVars.h"
#include "core/report/ReportPrinter.h"

#include <gtest/gtest.h>

namespace domv::test {
namespace {

TEST(FaxVerfuegbar, FollowsTheAdministratorsFaxServer)
{
    TVars vars;
    Vars = &vars;
    registerCorrespondence(nullptr);
    auto& fax = report::correspondenceHooks().faxAvailable;
    ASSERT_TRUE(fax.verfuegbar());
    EXPECT_FALSE(fax());
    vars.FaxServer = QStringLiteral("fax.example.org");
    EXPECT_TRUE(fax());
    vars.FaxServer = QStringLiteral("  ");
    EXPECT_FALSE(fax());
    Vars = nullptr;
    EXPECT_FALSE(fax());
}

}
}
