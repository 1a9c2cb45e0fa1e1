#include "accounting/tests/AccountingFixture.h"
#include "reports/tests/Listenfenster.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "reports/Druckauswahl.h"
#include "reports/ui/TListenForm.h"
#include "reports/ui/ZweiListenAuswahl.h"
#include "shell/ui/TZeitraumDlg.h"

#include <QComboBox>
#include <QListWidget>

using namespace domv;
using namespace domv::test;

namespace {

void bild(QWidget* w, const QString& name)
{
    fensterbild(w, name, QSize(1200, 650));
}

}

// House 1 (tenants and owners) with a vacant unit, a former tenant and an
// account without name; house 2 an owners' association with a tenant account.
class DruckauswahlFensterTest : public Listenhaus {
protected:
    void SetUp() override
    {
        Listenhaus::SetUp();
        db().execute(QStringLiteral("update OBJEKTE set BSONST = 2 where ONR = 1"));
        haus(2, QStringLiteral("WEG Rosenhof"), 1);
        konto(2, 100100, QStringLiteral("Mieter im WEG-Haus"), 60);
        konto(1, 100200, QStringLiteral("Leerstand Whg. 2"), 60);
        konto(1, 100300, QString(), 60);
        konto(1, 200200, QStringLiteral("Leerstand Eig."), 62);
        for (int knr : {100100, 100101, 100300})
            db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, BEWSTATUS) values (1, :K, 0) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, BEWSTATUS, VBEGINN) values (1, 100200, 1, '2010-01-01') matching (ONR, KNR)"));
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, BEWSTATUS) values (2, 100100, 0) matching (ONR, KNR)"));
        for (int knr : {200100, 200200})
            db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR) values (1, :K) matching (ONR, KNR)"), {{QStringLiteral("K"), knr}});
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->DatumVon = QDate(2026, 1, 1);
        Vars->DatumBis = QDate(2026, 12, 31);
    }
};

TEST_F(DruckauswahlFensterTest, EintraegeNachKriteriumUndSortierung)
{
    Druckauswahl::Abfrage a;
    a.onr = 1;
    a.alleHaeuser = true;
    Druckauswahl::Eintraege e = Druckauswahl::eintraege(db(), a);
    // The tenant of the owners' association and the account without name never appear.
    EXPECT_EQ(e.drucken, QStringList({QStringLiteral("H001 B.002.00 Leerstand Whg. 2"), QStringLiteral("H001 B.001.01 Mieter Alt"),
                                      QStringLiteral("H001 B.001.00 Mieter Maier")}));
    EXPECT_TRUE(e.nichtDrucken.isEmpty());
    a.alleHaeuser = false;
    a.sortierung = 1;
    EXPECT_TRUE(Druckauswahl::sql(a).endsWith(QStringLiteral("and konten.ONr=:IONR\norder by konten.KNR")));
    a.kriterium = QStringLiteral("Aktuelle");
    e = Druckauswahl::eintraege(db(), a);
    EXPECT_EQ(e.drucken.size(), 2);
    a.kriterium = QStringLiteral("Nur Leerstand");
    e = Druckauswahl::eintraege(db(), a);
    EXPECT_EQ(e.drucken, QStringList{QStringLiteral("H001 B.002.00 Leerstand Whg. 2")});
    // Owners with "Nur Leerstand": every owner row, only "Leerstand" on the print side.
    a.bewohner = false;
    e = Druckauswahl::eintraege(db(), a);
    EXPECT_EQ(e.drucken, QStringList{QStringLiteral("H001 E.002.00 Leerstand Eig.")});
    EXPECT_EQ(e.nichtDrucken, QStringList{QStringLiteral("H001 E.001.00 Eigentümer Ernst")});
    // "Wohnhaft im Zeitraum": occupancy overlapping the period.
    a.bewohner = true;
    a.kriterium = QStringLiteral("Wohnhaft im Zeitraum");
    a.von = QDate(2000, 1, 1);
    a.bis = QDate(2005, 12, 31);
    e = Druckauswahl::eintraege(db(), a);
    EXPECT_EQ(e.nichtDrucken, QStringList{QStringLiteral("H001 B.002.00 Leerstand Whg. 2")});
}

TEST_F(DruckauswahlFensterTest, SeiteBelisteUndZeitraumDialog)
{
    std::unique_ptr<TListenForm> f(TListenForm::Create(db(), nullptr));
    f->ListGroup = 1;
    f->ListType = 5; // "Belegungsliste"
    f->HouseNr = 1;
    f->ShowSuppressed = false;
    f->show();
    ZweiListenAuswahl* auswahl = f->druckauswahl();
    EXPECT_EQ(auswahl->rechts().size(), 3);
    auto* kriterium = control<QComboBox>(*f, "AuswCBox");
    ASSERT_EQ(kriterium->count(), 5);
    bild(f.get(), QStringLiteral("Liste_1_5_Druckauswahl"));
    // ">" with nothing selected moves nothing.
    auswahl->hin();
    EXPECT_EQ(auswahl->rechts().size(), 3);
    // "Wohnhaft im Zeitraum" opens the period dialog at every refill; cancel keeps the global period.
    int geoeffnet = 0;
    beiDialog<TZeitraumDlg>([&](TZeitraumDlg& d) {
        ++geoeffnet;
        d.reject();
    });
    kriterium->setCurrentIndex(4);
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(Vars->DatumVon, QDate(2026, 1, 1));
    EXPECT_EQ(kriterium->currentIndex(), 4);
    beiDialog<TZeitraumDlg>([&](TZeitraumDlg& d) {
        ++geoeffnet;
        d.reject();
    });
    control<QComboBox>(*f, "SortBECBox")->setCurrentIndex(1);
    EXPECT_EQ(geoeffnet, 2);
    EXPECT_EQ(f->SortBew, 1);
}
