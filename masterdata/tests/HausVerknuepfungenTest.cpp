// The house dialog's linked records: the reassignment to another administrator,
// the technical contact, the owner of a rented house.
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "masterdata/HausVerknuepfungen.h"
#include "masterdata/tests/AdressenFixture.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/TVerwListDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace domv {
namespace {

using test::control;

class HausLinks : public test::Adressen {
protected:
    void SetUp() override
    {
        Adressen::SetUp();
        StammdatenRegistrieren();
        haus(5, 0, 1, QStringLiteral("Lindenhof"));
        const int giro = bestandskonto(QStringLiteral("Giro5"));
        anhaengen(5, giro, 1200);
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=:B, LEVBANKNR2=:B, BKVON=:V, HKVON=:V, BKBIS=:E, HKBIS=:E where ONR=5"),
                     {{QStringLiteral("B"), giro}, {QStringLiteral("V"), QDate(2024, 1, 1)}, {QStringLiteral("E"), QDate(2024, 12, 31)}});
        db().commitRetaining();
        Vars->AktONR = 5;
        Vars->AnzHaeuser = 1;
        Vars->AktHausText = QStringLiteral("005  Lindenhof, Weg 1");
    }
    bool hausDialog(const std::function<void(THStammDlg&)>& aktion)
    {
        THStammDlg dlg(*Main_DM);
        test::beiDialog<THStammDlg>(aktion);
        bool gespeichert = false, art = false;
        dlg.Bearbeiten(gespeichert, art);
        return gespeichert;
    }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    QString letzte() const { return texts().isEmpty() ? QString() : texts().last(); }
    QString spalte(const char* s) { return value(QStringLiteral("select %1 from OBJEKTE where ONR = 5").arg(QString::fromLatin1(s))).toString(); }
};

TEST_F(HausLinks, ASingleAdministrationCannotTakeTheHouseOver)
{
    EXPECT_TRUE(hausDialog([&](THStammDlg& h) {
        klick(h, "cxButtonVerwalterNeu");
        EXPECT_EQ(letzte(), HausVerknuepfungen::kMsgNurEinVerwalter);
        klick(h, "OKBtn");
    }));
    EXPECT_EQ(spalte("VERWNR").toInt(), 1);
}

TEST_F(HausLinks, AnotherAdministrationFillsOnlyTheEmptyTaxFields)
{
    const int zweite = administration(QStringLiteral("Zweite"));
    db().execute(QStringLiteral("update VERWALTER set USTID = 'DE123', FINANZAMT = 'Mitte', STEUERNUMMER = '11/22' where NR = :N"),
                 {{QStringLiteral("N"), zweite}});
    db().execute(QStringLiteral("update OBJEKTE set FINANZAMT = 'Nord' where ONR = 5"));
    db().commitRetaining();
    EXPECT_TRUE(hausDialog([&](THStammDlg& h) {
        test::beiDialog<TVerwListDlg>([&](TVerwListDlg& l) {
            ASSERT_TRUE(Main_DM->VerwalterIBDataSet.locate(QStringLiteral("NR"), zweite));
            klick(l, "OKBtn");
        });
        klick(h, "cxButtonVerwalterNeu");
        EXPECT_EQ(control<QLineEdit>(h, QStringLiteral("cxDBLabelVERWNAME"))->text(), QStringLiteral("Zweite"));
        EXPECT_TRUE(h.VerwalterGewechselt);
        klick(h, "OKBtn");
    }));
    EXPECT_EQ(spalte("VERWNR").toInt(), zweite);
    EXPECT_EQ(spalte("USTID"), QStringLiteral("DE123"));
    EXPECT_EQ(spalte("FINANZAMT"), QStringLiteral("Nord")); // a set value stays
    EXPECT_EQ(spalte("STEUERNUMMER"), QStringLiteral("11/22"));
}

TEST_F(HausLinks, TechnicalContactAndOwnerOfARentedHouse)
{
    const int technik = kontakt(QStringLiteral("Haustechnik Süd"));
    const int eigner = eigentuemer(QStringLiteral("Eigner"), QStringLiteral("Eva"));
    db().commitRetaining();
    WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [&](QVariantMap& f) {
        EXPECT_EQ(f.value(QStringLiteral("KNR")).toInt(), -1);
        f.insert(QStringLiteral("KNR"), technik);
        return true;
    });
    WindowRegistry::instance().add(QStringLiteral("TEigListDlg"), [&](QVariantMap& f) {
        f.insert(QStringLiteral("AuswahlEigNr"), eigner);
        return true;
    });
    EXPECT_TRUE(hausDialog([&](THStammDlg& h) {
        klick(h, "cxButtonBetreuerWaehlen");
        EXPECT_EQ(control<QLineEdit>(h, QStringLiteral("cxLabelBetreuer1"))->text(), QStringLiteral("Haustechnik Süd"));
        klick(h, "cxButtonEigentuemer");
        klick(h, "OKBtn");
    }));
    EXPECT_EQ(spalte("BETREUER_NR1").toInt(), technik);
    EXPECT_EQ(spalte("EIGNR").toInt(), eigner);
    EXPECT_TRUE(hausDialog([&](THStammDlg& h) {
        klick(h, "cxButtonBetreuerLoeschen");
        EXPECT_TRUE(control<QLineEdit>(h, QStringLiteral("cxLabelBetreuer1"))->text().isEmpty());
        klick(h, "OKBtn");
    }));
    EXPECT_TRUE(value(QStringLiteral("select BETREUER_NR1 from OBJEKTE where ONR = 5")).isNull());
}

}
}
