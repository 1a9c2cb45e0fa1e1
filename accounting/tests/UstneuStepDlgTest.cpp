#include "accounting/tests/AccountingFixture.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/ui/TUstErhDlg.h"
#include "accounting/ui/TUstneuStepDlg.h"
#include "accounting/UstUmstellung.h"
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace domv;
using test::bild;
using test::control;

namespace {

class UstneuStepDlgTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        haus(1, QStringLiteral("Parkhaus"), 0);
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 1, 'Laden')"));
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME, BMWSTAUSW, BMWSTSATZ, Z1, ZDATUM3) "
                                    "values (1, 100100, 1, 'Laden GmbH', '', 'J', 3, 116, '2006-01-01') matching (ONR, KNR)"));
        db().commitRetaining();
    }
    QString status(QWidget& d, int n) { return control<QLabel>(d, QStringLiteral("Status%1Label").arg(n))->text(); }
    void klick(QWidget& d, const QString& name) { control<QPushButton>(d, name)->click(); }
};

// With the clock in 2006 every step is refused with the system date.
TEST_F(UstneuStepDlgTest, RefusedWithAClockIn2006)
{
    TUstneuStepDlg d(db(), [] { return QDate(2006, 11, 30); });
    d.show();
    for (int n = 1; n <= 3; ++n)
        d.findChild<QPushButton*>(QStringLiteral("Schritt%1Btn").arg(n))->setEnabled(true);
    klick(d, QStringLiteral("Schritt1Btn"));
    klick(d, QStringLiteral("Schritt2Btn"));
    EXPECT_EQ(messages.texts(), QStringList(2, QStringLiteral("Diese Funktion ist erst ab 01.01.2007 verfügbar. Ihr Systemdatum: 30.11.2006")));
    EXPECT_TRUE(status(d, 1).isEmpty());
}

// The three steps as a user runs them: the 19 % slot recorded, the presets
// moved once, the raise of 116.00 with "Ganze EUR" to 119.00.
TEST_F(UstneuStepDlgTest, ThreeStepsAndTheRaise)
{
    TUstneuStepDlg d(db(), [] { return QDate(2007, 1, 15); });
    d.Saetze = {0, 0.16, 0.07, 0, 0, 0, 0, 0, 0};
    d.show();
    EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("Schritt2Btn"))->isEnabled());
    bild(d, QStringLiteral("UstneuStepDlg"));
    // Step 1 opens the settings on "Mwst.-Sätze" with the 19 % check; cancelled, nothing is recorded.
    QList<int> seiten;
    bool pruefen = false;
    bool speichern = false;
    CommandRegistry::instance().add(QStringLiteral("Voreinstellungen2Click"), [&](CommandCall& c) {
        seiten << c.modus;
        pruefen = voreinstellungen().Mwst19Pruefen;
        if (speichern)
            Vars->MwStSatz = {0, 0.16, 0.07, 0.19, 0, 0, 0, 0, 0};
        c.ergebnis = speichern ? 1 : 0;
    });
    klick(d, QStringLiteral("Schritt1Btn"));
    EXPECT_TRUE(status(d, 1).isEmpty());
    speichern = true;
    klick(d, QStringLiteral("Schritt1Btn"));
    CommandRegistry::instance().remove(QStringLiteral("Voreinstellungen2Click"));
    EXPECT_EQ(seiten, (QList<int>{VoreinstellungenSeite::MwstSaetze, VoreinstellungenSeite::MwstSaetze}));
    EXPECT_TRUE(pruefen);
    EXPECT_FALSE(voreinstellungen().Mwst19Pruefen);
    EXPECT_EQ(messages.texts(), (QStringList{UstUmstellung::kMsgKein19, UstUmstellung::kMsgKein19,
                                             QStringLiteral("Die Funktion wurde ausgeführt.")}));
    EXPECT_EQ(status(d, 1), QStringLiteral("Erledigt am 15.01.2007, MwSt. Satz 3"));
    messages.messages.clear();
    klick(d, QStringLiteral("Schritt2Btn"));
    EXPECT_EQ(status(d, 2), QStringLiteral("Erledigt am 15.01.2007"));
    klick(d, QStringLiteral("Schritt2Btn"));
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Funktion erfolgreich ausgeführt."),
                                             QStringLiteral("Diese Funktion wurde schon ausgeführt.")}));
    EXPECT_EQ(value(QStringLiteral("select BMWSTSATZ from BEWOHNER where ONR=1 and KNR=100100")).toInt(), 3);

    messages.messages.clear();
    int zeilen = -1;
    QTimer::singleShot(0, [&] {
        auto* e = qobject_cast<TUstErhDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(e);
        auto* grid = control<QTableWidget>(*e, QStringLiteral("ErhGrid"));
        zeilen = grid->rowCount();
        klick(*e, QStringLiteral("AlleBtn"));
        EXPECT_EQ(control<QLabel>(*e, QStringLiteral("AnzahlLabel"))->text(), QStringLiteral("1"));
        bild(*e, QStringLiteral("UstErhDlg"));
        messages.answers = {mrYes};
        klick(*e, QStringLiteral("ErhoehenBtn"));
        // "&Rundschreiben": the letter to the tenants of the current house and unit through the recipients dialog
        QVariantMap brief;
        WindowRegistry::instance().add(QStringLiteral("TextverarbeitungStarten"), [&](QVariantMap& f) {
            brief = f;
            return true;
        });
        klick(*e, QStringLiteral("RundschreibenBtn"));
        WindowRegistry::instance().remove(QStringLiteral("TextverarbeitungStarten"));
        EXPECT_EQ(brief.value(QStringLiteral("ONR")).toInt(), Vars->AktONR);
        EXPECT_EQ(brief.value(QStringLiteral("EmpfaengerArt")).toInt(), 1);
        EXPECT_FALSE(brief.value(QStringLiteral("EinzelEmpfaenger"), true).toBool());
        klick(*e, QStringLiteral("ZurueckBtn"));
    });
    klick(d, QStringLiteral("Schritt3Btn"));
    EXPECT_EQ(zeilen, 1);
    EXPECT_EQ(value(QStringLiteral("select Z1 from BEWOHNER where ONR=1 and KNR=100100")).toDouble(), 119.0);
    EXPECT_EQ(messages.texts().back(), QStringLiteral("Die Beträge wurden erhöht."));
    EXPECT_EQ(status(d, 3), QStringLiteral("Letztmalig angepasst 15.01.2007"));
}

}
