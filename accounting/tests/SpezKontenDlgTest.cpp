#include "accounting/tests/AccountingFixture.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/ui/TSpezKontenDlg.h"
#include "core/IniFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace domv;
using test::bild;
using test::control;

namespace {

class SpezKontenDlgTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        haus(1, QStringLiteral("Parkhaus"), 0);
        haus(2, QStringLiteral("Gartenhof"), 2);
        for (int onr : {1, 2}) {
            konto(onr, 4500, QStringLiteral("Bankgebühren"), 1, {{QStringLiteral("KKSTNR"), 3}});
            konto(onr, 4510, QStringLiteral("Mahnkosten"), 1, {{QStringLiteral("KKSTNR"), 3}});
            konto(onr, 4600, QStringLiteral("Hausmeister"), 1, {{QStringLiteral("KKSTNR"), 1}});
        }
        db().commitRetaining();
    }
    struct Fenster {
        TSpezKontenDlg dlg;
        std::vector<int> auswahl; // accounts the picker returns, front to back
        Fenster(Database& db, int onr)
            : dlg(db)
        {
            dlg.HausNr = onr;
            dlg.kontoWaehlen = [this](int, int) {
                if (auswahl.empty())
                    return 0;
                const int k = auswahl.front();
                auswahl.erase(auswahl.begin());
                return k;
            };
            dlg.ZuordnungAnzeigen();
            dlg.show();
        }
        void klick(const QString& name) { control<QPushButton>(dlg, name)->click(); }
        QString text(const QString& name) { return control<QLabel>(dlg, name)->text(); }
        QTabWidget& seiten() { return *control<QTabWidget>(dlg, QStringLiteral("PageControl")); }
    };
};

// A rental house shows only "Bewohner"; a house of both kinds both tabs. A
// missing setting shows as an empty box.
TEST_F(SpezKontenDlgTest, TabsFollowTheKindOfTheHouse)
{
    struct Fall {
        int onr;
        bool bewohner, eigentuemer;
    };
    for (const Fall f : {Fall{1, true, false}, Fall{2, true, true}}) {
        Fenster w(db(), f.onr);
        EXPECT_EQ(w.seiten().isTabVisible(0), f.bewohner) << f.onr;
        EXPECT_EQ(w.seiten().isTabVisible(1), f.eigentuemer) << f.onr;
        EXPECT_EQ(w.seiten().tabText(0), QStringLiteral("Bewohner"));
        EXPECT_EQ(w.seiten().tabText(1), QStringLiteral("Eigentümer"));
        EXPECT_FALSE(control<QCheckBox>(w.dlg, QStringLiteral("RLBewCheckBox"))->isChecked());
        EXPECT_EQ(w.text(QStringLiteral("BMahnLabel")), QStringLiteral("Noch nicht zugeordnet..."));
        if (f.onr == 2)
            bild(w.dlg, QStringLiteral("SpezKontenDlg"));
    }
}

// Equal accounts refuse closing with their text and show the tab; a removal
// stays committed while closing is refused; with different accounts closing
// saves the boxes.
TEST_F(SpezKontenDlgTest, EqualAccountsRefuseClosingAndRemovalStays)
{
    Fenster w(db(), 2);
    control<QCheckBox>(w.dlg, QStringLiteral("RLBewCheckBox"))->setChecked(true);
    control<QCheckBox>(w.dlg, QStringLiteral("RLEigCheckBox"))->setChecked(true);
    w.auswahl = {4500, 4500, 4500, 4600};
    w.klick(QStringLiteral("ERueckLasLabelWaehlenBtn"));
    w.klick(QStringLiteral("EMahnLabelWaehlenBtn"));
    w.klick(QStringLiteral("BRueckLasLabelWaehlenBtn"));
    w.klick(QStringLiteral("BMahnLabelWaehlenBtn"));
    EXPECT_EQ(w.text(QStringLiteral("EMahnLabel")), QStringLiteral("4500 Bankgebühren"));
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select EKTOMAHN from OBJEKTE where ONR=2")).toInt(), 4500);

    w.seiten().setCurrentIndex(0);
    w.klick(QStringLiteral("ZurueckBtn"));
    EXPECT_TRUE(w.dlg.isVisible());
    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte wählen Sie unterschiedliche Konten für Rücklastschrift- und Mahngebühren aus.")));
    EXPECT_EQ(w.seiten().currentIndex(), 1);
    bild(w.dlg, QStringLiteral("SpezKontenDlg_Gleich"));

    // The removal is written although the next check (4600 allocable) refuses again.
    w.klick(QStringLiteral("EMahnLabelLoeschenBtn"));
    EXPECT_EQ(w.text(QStringLiteral("EMahnLabel")), QStringLiteral("Noch nicht zugeordnet..."));
    w.dlg.close();
    EXPECT_TRUE(w.dlg.isVisible());
    EXPECT_TRUE(messages.contains(QStringLiteral("\"4600 Hausmeister\" ein nicht umlagefähiges Konto")));
    EXPECT_EQ(w.seiten().currentIndex(), 0);
    db().rollbackRetaining();
    EXPECT_TRUE(value(QStringLiteral("select EKTOMAHN from OBJEKTE where ONR=2")).isNull());

    w.auswahl = {4510};
    w.klick(QStringLiteral("BMahnLabelWaehlenBtn"));
    w.klick(QStringLiteral("ZurueckBtn"));
    EXPECT_FALSE(w.dlg.isVisible());
    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_TRUE(ini.readBool(QStringLiteral("RLMAHNGEBUEHR"), QStringLiteral("NICHTBEWUMLAGE")));
    EXPECT_TRUE(ini.readBool(QStringLiteral("RLMAHNGEBUEHR"), QStringLiteral("NICHTEIGUMLAGE")));
}

}
