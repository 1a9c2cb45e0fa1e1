#include "accounting/UstUmstellung.h"
#include "accounting/tests/AccountingFixture.h"
#include "core/IniFile.h"

using namespace domv;
using U = UstUmstellung;

namespace {

// House 1 rents only, house 2 has both kinds; each has unit 1 with a tenant and
// an owner, liable or not, on the 16 % slot 3.
class UstUmstellungTest : public test::AccountingTest {
protected:
    std::unique_ptr<IniFile> ini;
    QDate heute{2007, 1, 15};
    U::Saetze saetze{0, 0.19, 0.07, 0.16, 0, 0, 0, 0, 0};

    void SetUp() override
    {
        AccountingTest::SetUp();
        ini = std::make_unique<IniFile>(dir.path() + QStringLiteral("/DOMV.INI"));
        haus(1, QStringLiteral("Parkhaus"), 0);
        haus(2, QStringLiteral("Gartenhof"), 2);
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (5, 'Ernst', 'Eva')"));
        for (int onr : {1, 2}) {
            db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (:O, 1, 'Laden')"), {{QStringLiteral("O"), onr}});
            person(QStringLiteral("BEWOHNER"), onr, 100100, onr == 1 ? "J" : "N");
            person(QStringLiteral("EIGENTUEMER"), onr, 200100, "J");
            konto(onr, 4000, QStringLiteral("Reparatur"), 1, {{QStringLiteral("USTVOR"), 16}});
            konto(onr, 4100, QStringLiteral("Bücher"), 1, {{QStringLiteral("USTVOR"), 7}});
            db().execute(QStringLiteral("insert into BUCHVORL (NR, TEXT, MWST, ONR) values (:N, 'Vorlage', :M, :O)"),
                         {{QStringLiteral("N"), onr * 10}, {QStringLiteral("M"), 16}, {QStringLiteral("O"), onr}});
            db().execute(QStringLiteral("insert into BUCHVORL (NR, TEXT, MWST, ONR) values (:N, 'Vorlage', :M, :O)"),
                         {{QStringLiteral("N"), onr * 10 + 1}, {QStringLiteral("M"), 7}, {QStringLiteral("O"), onr}});
        }
        konto(1, 1800, QStringLiteral("Bank"), 20);
        const int bnr = buchung(1, 4000, 1, 1800, 116, QDate(2006, 12, 20));
        db().execute(QStringLiteral("update BUCHUNG set MWST = 16 where BNR = :B"), {{QStringLiteral("B"), bnr}});
        db().commitRetaining();
    }
    void person(const QString& tabelle, int onr, int knr, const char* pflichtig)
    {
        const bool bew = tabelle == QLatin1String("BEWOHNER");
        db().execute((bew ? QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BMWSTAUSW, BMWSTSATZ, Z1, Z2, ZDATUM3) "
                                           "values (:O, :K, 1, 'Laden GmbH', :P, 3, 116, null, '2006-01-01') matching (ONR, KNR)")
                          : QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, EIGNR, EMWSTAUSW, EMWSTSATZ, Z1, Z2, ZDATUM1) "
                                           "values (:O, :K, 1, 5, :P, 3, 58, null, '2006-01-01') matching (ONR, KNR)")),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("P"), QString::fromLatin1(pflichtig)}});
    }
    U umstellung() { return U(db(), *ini, [this] { return heute; }); }
    QString text(const QString& sql) { return value(sql).toString(); }
};

// Every step is refused before 1 January 2007, with the system date in the text.
TEST_F(UstUmstellungTest, RefusedBefore2007)
{
    struct Fall {
        QDate datum;
        QString text;
    };
    for (const Fall& f : {Fall{QDate(2006, 12, 31), QStringLiteral("Diese Funktion ist erst ab 01.01.2007 verfügbar. Ihr Systemdatum: 31.12.2006")},
                          Fall{QDate(2007, 1, 1), QString()}, Fall{QDate(2026, 5, 4), QString()}}) {
        heute = f.datum;
        EXPECT_EQ(umstellung().verweigerung(), f.text) << f.datum.toString().toStdString();
    }
}

// Step 1 records the 19 % slot; step 2 moves templates and accounts of every
// house and the liable persons' slots, leaves the others and every booking, and
// refuses a second run.
TEST_F(UstUmstellungTest, Step2MovesPresetsFrom16To19Once)
{
    U u = umstellung();
    EXPECT_FALSE(u.schritt1Erfassen({0, 0.16, 0.07, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(u.schritt1Erfassen(saetze));
    EXPECT_EQ(u.stand().neuerSatz, 1);
    EXPECT_EQ(u.stand().satzDatum, QStringLiteral("15.01.2007"));

    EXPECT_EQ(u.schritt2(saetze), U::kMsgErfolgreich);
    db().rollbackRetaining(); // what the step did is committed
    struct Fall {
        const char* was;
        const char* sql;
        QString erwartet;
    };
    const std::vector<Fall> faelle{
        {"templates", "select list(MWST, ',') from (select MWST from BUCHVORL order by NR)", QStringLiteral("19.00,7.00,19.00,7.00")},
        {"accounts", "select list(USTVOR, ',') from (select USTVOR from KONTEN where KNR in (4000, 4100) order by ONR, KNR)",
         QStringLiteral("19.00,7.00,19.00,7.00")},
        {"liable tenant", "select BMWSTSATZ from BEWOHNER where ONR=1 and KNR=100100", QStringLiteral("1")},
        {"tenant not liable", "select BMWSTSATZ from BEWOHNER where ONR=2 and KNR=100100", QStringLiteral("3")},
        {"liable owner", "select EMWSTSATZ from EIGENTUEMER where ONR=2 and KNR=200100", QStringLiteral("1")},
        {"booking keeps its rate", "select MWST from BUCHUNG", QStringLiteral("16")},
    };
    for (const Fall& f : faelle) {
        QString t = text(QString::fromLatin1(f.sql));
        if (t.endsWith(QStringLiteral(".00")) && !f.erwartet.contains(u'.'))
            t.chop(3);
        EXPECT_EQ(t, f.erwartet) << f.was;
    }
    EXPECT_EQ(ini->readString(QStringLiteral("INTHK"), QStringLiteral("2")), QStringLiteral("19,00"));
    EXPECT_EQ(u.stand().konten, QStringLiteral("15.01.2007"));
    EXPECT_EQ(u.schritt2(saetze), QStringLiteral("Diese Funktion wurde schon ausgeführt."));
}

// Opening step 3 clears the liable flag of the side a house lacks and turns
// empty advance payments into 0; a raise of 116.00 with "Ganze EUR" gives 119.00.
TEST_F(UstUmstellungTest, Step3PreparesAndRaisesNetPlus19Percent)
{
    U u = umstellung();
    u.schritt3Vorbereiten();
    db().rollbackRetaining();
    EXPECT_EQ(text(QStringLiteral("select EMWSTAUSW from EIGENTUEMER where ONR=1 and KNR=200100")), QStringLiteral("N"));
    EXPECT_EQ(text(QStringLiteral("select EMWSTAUSW from EIGENTUEMER where ONR=2 and KNR=200100")), QStringLiteral("J"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BEWOHNER where Z2 is null or Z8 is null")).toInt(), 0);

    const QList<U::Kandidat> k = u.kandidaten();
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(k[0].haus, 1);
    EXPECT_EQ(k[0].knr, 100100);
    EXPECT_EQ(k[0].betrag, 116.0);
    EXPECT_EQ(k[0].bezeichnung, QStringLiteral("Laden"));
    EXPECT_EQ(k[1].knr, 200100);
    EXPECT_EQ(k[1].name, QStringLiteral("Ernst"));

    struct Fall {
        double betrag;
        int rundung;
        double neu;
    };
    for (const Fall f : {Fall{116, 2, 119}, Fall{116, 0, 119}, Fall{100, 0, 102.59}, Fall{100, 1, 102.6}, Fall{100, 3, 105},
                         Fall{100, 4, 100}, Fall{0, 2, 0}})
        EXPECT_DOUBLE_EQ(U::erhoeht(f.betrag, f.rundung), f.neu) << f.betrag << " " << f.rundung;

    u.erhoehen({k[0]}, 2);
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select Z1 from BEWOHNER where ONR=1 and KNR=100100")).toDouble(), 119.0);
    EXPECT_EQ(value(QStringLiteral("select Z1 from EIGENTUEMER where ONR=2 and KNR=200100")).toDouble(), 58.0);
    u.vzVermerken();
    EXPECT_EQ(u.stand().vz, QStringLiteral("15.01.2007"));
}

}
