/*
 * Checks where the report engine gets its switches: from the global Berichtsumgebung while Vars is
 * null, and from the object behind Vars once it is set. The same test then prepares a shipped
 * layout to see that the currency text reaches the report.
 */
#include "core/TVars.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportTexts.h"
#include "core/tests/ReportFixtures.h"
#include "core/ui/Berichtsumgebung.h"

#include <gtest/gtest.h>

using namespace domv;
using namespace domv::report;
using domv::test::shippedLayout;

// The chooser and the preview hand the engine the switches of the global state
// when it exists and those of Berichtsumgebung only without it.
TEST(ReportEnvironment, GlobalStateIsTheSourceWhenItExists)
{
    Berichtsumgebung = ReportEnvironment();
    Berichtsumgebung.Geldsymbol = QStringLiteral("CHF");
    ASSERT_EQ(Vars, nullptr);
    EXPECT_EQ(aktuelleBerichtsumgebung().Geldsymbol, QStringLiteral("CHF"));
    setNurVorschau(true);
    EXPECT_TRUE(Berichtsumgebung.NurVorschau);

    TVars vars;
    Vars = &vars;
    const QString savedPfad = NachweisPfad;
    vars.Geldsymbol = QStringLiteral("sFr");
    vars.KeinSenden = true;
    vars.AktONR = 12;
    vars.AbrNachkommastellen = 3;
    NachweisPfad = QStringLiteral("/daten/nachweis/");
    // A copy taken before setNurVorschau, so its NurVorschau stays false while the one in vars
    // becomes true.
    const ReportEnvironment env = aktuelleBerichtsumgebung();
    setNurVorschau(true);
    QString geld;
    prepareReport(shippedLayout(QStringLiteral("0101_TAuftragsListe.json")).toJson(),
                  [&](Report& r) {
                      // Without an element GELD the text stays empty, and the last check fails.
                      if (const ReportElement* e = r.layout().element(QStringLiteral("GELD")))
                          geld = e->text;
                  },
                  Berichtstexte, aktuelleBerichtsumgebung());
    // Vars points to a local object and must be reset before that goes away. The checks below use
    // only local values.
    Vars = nullptr;
    NachweisPfad = savedPfad;
    Berichtsumgebung = ReportEnvironment();

    EXPECT_EQ(env.Geldsymbol, QStringLiteral("sFr"));
    EXPECT_TRUE(env.KeinSenden);
    EXPECT_FALSE(env.NurVorschau);
    EXPECT_EQ(env.AktONR, 12);
    EXPECT_EQ(env.AbrNachkommastellen, 3);
    EXPECT_EQ(env.NachweisPfad, QStringLiteral("/daten/nachweis/"));
    EXPECT_TRUE(vars.NurVorschau);
    EXPECT_EQ(geld, QStringLiteral("Alle Beträge in sFr"));
}
