#include "accounting/Buchungsvorlagen.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/ui/TBuVorlEdDlg.h"
#include "accounting/ui/TBuVorlagDlg.h"
#include "accounting/ui/THDBetragEditDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace domv;
using test::bild;
using test::control;

namespace {

// The template list of house 1 with an expense, an income and a double-entry template.
class BuchungsvorlagenDlgTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        Vars->AktVerwNr = 1;
        KtoAuswDlg = new TKtoAuswDlg(*dm2);
        aufwand = anlegen({.Text = QStringLiteral("Hausmeister"), .KontoStr = QStringLiteral("4000"), .KontoSoll = 4000, .Mwst = 19.0,
                           .Betrag = 250.0, .Haus = 1});
        ertrag = anlegen({.Text = QStringLiteral("Garage"), .KontoStr = QStringLiteral("5000"), .KontoSoll = 5000, .Mwst = 16.0,
                          .Betrag = 40.0, .Einnahme = true, .Haus = 1});
        doppelt = anlegen({.Text = QStringLiteral("Darlehen"), .KontoStr = QStringLiteral("2700"), .KontoStrH = QStringLiteral("4000"),
                           .KontoSoll = 2700, .KontoHaben = 4000, .Doppelt = true, .Betrag = 10.0, .Haus = 1});
        HDAnteile a;
        a.betrag[1] = 10.0;
        a.betrag[3] = 5.5;
        Buchungsvorlagen::hdAnlegen(db(), aufwand, a);
        Buchungsvorlagen::hdAnlegen(db(), ertrag, a);
        db().commitRetaining();
    }
    void TearDown() override
    {
        liste.reset();
        delete KtoAuswDlg;
        KtoAuswDlg = nullptr;
        AccountingTest::TearDown();
    }
    int anlegen(const VorlageEintrag& e)
    {
        const int nr = Buchungsvorlagen::anlegen(dm->BuchVorlIBDataSet, e);
        dm->BuchVorlIBDataSet.close();
        return nr;
    }
    // The list of one kind, shown and positioned on the template nr.
    void zeigen(bool doppelt_, bool einnahme, int nr)
    {
        liste = std::make_unique<TBuVorlagDlg>(dm->BuchVorlIBDataSet, *dm2);
        liste->setProperty("Doppelt", doppelt_);
        liste->setProperty("Einnahme", einnahme);
        liste->setProperty("Haus", 1);
        liste->show();
        QApplication::processEvents();
        ASSERT_TRUE(liste->vorlagen().locate(QStringLiteral("NR"), nr));
    }
    // Opens the editor on the current template and runs schritt in it.
    void bearbeiten(const std::function<void(TBuVorlEdDlg&)>& schritt)
    {
        bool offen = false;
        liste->editorGeoeffnet = [&](TBuVorlEdDlg& ed) {
            offen = true;
            schritt(ed);
            if (ed.isVisible())
                ed.reject();
        };
        liste->AendernClick();
        EXPECT_TRUE(offen);
    }
    QVariant spalte(int nr, const char* c)
    {
        return value(QStringLiteral("select %1 from BUCHVORL where NR = :N").arg(QLatin1String(c)), {{QStringLiteral("N"), nr}});
    }
    int anteile(int nr)
    {
        return value(QStringLiteral("select count(*) from HDBUCH_VORL where NR_VORL = :N"), {{QStringLiteral("N"), nr}}).toInt();
    }

    std::unique_ptr<TBuVorlagDlg> liste;
    int aufwand = 0, ertrag = 0, doppelt = 0;
};

TEST_F(BuchungsvorlagenDlgTest, ARateOfNoSlotShowsNoneAndIsKeptUnlessOneIsChosen)
{
    zeigen(false, true, ertrag);
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Buchungsvorlagen"));
    bearbeiten([](TBuVorlEdDlg& ed) {
        EXPECT_EQ(control<QComboBox>(ed, QStringLiteral("MwstCBox"))->currentIndex(), -1) << "16 % is no current rate";
        EXPECT_TRUE(ed.SpeichernClick());
    });
    EXPECT_DOUBLE_EQ(spalte(ertrag, "MWST").toDouble(), 16.0);
    EXPECT_EQ(liste->vorlagen().value(QStringLiteral("NR")).toInt(), ertrag) << "the list stands on the changed template again";
    bearbeiten([](TBuVorlEdDlg& ed) {
        control<QComboBox>(ed, QStringLiteral("MwstCBox"))->setCurrentIndex(1);
        control<QLineEdit>(ed, QStringLiteral("DBEditTEXT"))->setText(QStringLiteral("Garagenmiete"));
        EXPECT_TRUE(ed.SpeichernClick());
    });
    EXPECT_DOUBLE_EQ(spalte(ertrag, "MWST").toDouble(), 7.0);
    EXPECT_EQ(spalte(ertrag, "TEXT").toString(), QStringLiteral("Garagenmiete"));
    // Cancelling leaves the row as it was.
    bearbeiten([](TBuVorlEdDlg& ed) { control<QLineEdit>(ed, QStringLiteral("DBEditTEXT"))->setText(QStringLiteral("x")); });
    EXPECT_EQ(spalte(ertrag, "TEXT").toString(), QStringLiteral("Garagenmiete"));
    EXPECT_FALSE(liste->vorlagen().isEditing());
}

TEST_F(BuchungsvorlagenDlgTest, ThePickerOffersTheAccountsOfTheTemplatesKind)
{
    struct Fall {
        const char* name;
        bool doppelt;
        bool einnahme;
        int* nr;
        bool haben;
        int art;
    };
    for (const Fall& f : {Fall{"single-entry income", false, true, &ertrag, false, 6},
                          Fall{"single-entry expense", false, false, &aufwand, false, 2},
                          Fall{"double entry", true, false, &doppelt, false, 0},
                          Fall{"double entry, credit side", true, false, &doppelt, true, 0}}) {
        zeigen(f.doppelt, f.einnahme, *f.nr);
        int art = -1;
        bearbeiten([&](TBuVorlEdDlg& ed) {
            EXPECT_EQ(control<QWidget>(ed, QStringLiteral("HabenPanel"))->isVisible(), f.doppelt) << f.name;
            ed.kontoPicker = [&](TKtoAuswDlg& p) {
                art = p.Auswahlart;
                p.KontoNrStr = QStringLiteral("4100");
                p.KontoKlasse = 1;
                return true;
            };
            ed.KontoClick(f.haben);
            EXPECT_TRUE(ed.SpeichernClick());
        });
        EXPECT_EQ(art, f.art) << f.name;
        EXPECT_EQ(spalte(*f.nr, f.haben ? "KONTOSTRH" : "KONTOSTR").toString(), QStringLiteral("4100")) << f.name;
    }
}

TEST_F(BuchungsvorlagenDlgTest, SharesOnlyWithAnExpenseAccountOnAVisibleSide)
{
    // An income template: no §35a; saving drops the shares it had.
    zeigen(false, true, ertrag);
    bearbeiten([](TBuVorlEdDlg& ed) {
        EXPECT_FALSE(control<QPushButton>(ed, QStringLiteral("HDBitBtn"))->isEnabled());
        EXPECT_FALSE(control<QFrame>(ed, QStringLiteral("Bevel1"))->isVisible());
        EXPECT_TRUE(ed.SpeichernClick());
    });
    EXPECT_EQ(anteile(ertrag), 0);

    // An expense template: the button and the sum of its shares; saving keeps them.
    zeigen(false, false, aufwand);
    bearbeiten([this](TBuVorlEdDlg& ed) {
        EXPECT_TRUE(control<QPushButton>(ed, QStringLiteral("HDBitBtn"))->isEnabled());
        EXPECT_TRUE(control<QFrame>(ed, QStringLiteral("Bevel1"))->isVisible());
        EXPECT_EQ(control<QLabel>(ed, QStringLiteral("HDLabel"))->text(), QStringLiteral("15,50 €"));
        bild(ed, QStringLiteral("buchungsvorlage_aendern"));
        EXPECT_TRUE(ed.SpeichernClick());
        EXPECT_EQ(anteile(aufwand), 2);
    });

    // Double entry with the expense on the credit side.
    zeigen(true, false, doppelt);
    bearbeiten([](TBuVorlEdDlg& ed) {
        EXPECT_EQ(ed.KlasseS, 27);
        EXPECT_EQ(ed.KlasseH, 1);
        EXPECT_TRUE(control<QPushButton>(ed, QStringLiteral("HDBitBtn"))->isEnabled());
        EXPECT_TRUE(control<QLabel>(ed, QStringLiteral("HDLabel"))->text().isEmpty());
    });
}

TEST_F(BuchungsvorlagenDlgTest, TheShareButtonWantsAnAmountFirst)
{
    db().execute(QStringLiteral("update BUCHVORL set BETRAG = null where NR = :N"), {{QStringLiteral("N"), aufwand}});
    db().commitRetaining();
    zeigen(false, false, aufwand);
    bearbeiten([this](TBuVorlEdDlg& ed) {
        ed.HDClick();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bitte zuerst den Buchungsbetrag eingeben.")});
    });
}

TEST_F(BuchungsvorlagenDlgTest, DeletingAsksFirstAndAnEmptyListSaysSo)
{
    zeigen(false, false, aufwand);
    messages.answers = {mrNo};
    liste->LoeschenClick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Vorlage \"Hausmeister\" wirklich löschen?")});
    EXPECT_EQ(spalte(aufwand, "NR").toInt(), aufwand);
    messages.answers = {mrYes};
    liste->LoeschenClick();
    EXPECT_TRUE(spalte(aufwand, "NR").isNull());
    EXPECT_EQ(anteile(aufwand), 0);
    EXPECT_EQ(liste->vorlagen().recordCount(), 0);
    EXPECT_EQ(control<QLabel>(*liste, QStringLiteral("StatusBar1"))->text(), QStringLiteral("0 Einträge"));
    // The deletion is committed on its own.
    db().rollbackRetaining();
    EXPECT_TRUE(spalte(aufwand, "NR").isNull());

    messages.messages.clear();
    liste->AendernClick();
    liste->LoeschenClick();
    EXPECT_EQ(messages.texts(), QStringList(2, Vars->MsgListeLeer));
}

TEST_F(BuchungsvorlagenDlgTest, TheListKeepsItsSmallestSize)
{
    EXPECT_EQ(TBuVorlagDlg::mindestGroesse(QSize(1920, 1080)), QSize(998, 722));
    EXPECT_EQ(TBuVorlagDlg::mindestGroesse(QSize(1024, 768)), QSize(984, 708));
    zeigen(false, false, aufwand);
    liste->resize(400, 300);
    EXPECT_GE(liste->width(), liste->minimumWidth());
    EXPECT_EQ(liste->minimumSize(), TBuVorlagDlg::mindestGroesse(QApplication::primaryScreen()->availableGeometry().size()));
    EXPECT_EQ(liste->maximumSize(), QSize(2048, 2048));
}

}
