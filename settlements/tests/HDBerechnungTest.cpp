// The household-services amounts of a settlement on a small house written by hand.
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/testing/TestSupport.h"
#include "settlements/Abrechnungsdruck.h"
#include "settlements/HDBerechnung.h"

#include <QDir>
#include <QProcess>
#include "settlements/tests/SettlementsFixture.h"

namespace domv::test {
namespace {

class HDBerechnungTest : public SettlementsTest {
protected:
    static constexpr int kHaus = 7;
    Anteile::Schluesseltabelle t{};
    int m_bnr = 1000;

    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(kHaus, 0);
        auto key = [this](int nr, int art, double gesamt) {
            t[size_t(nr)].Nr = nr;
            t[size_t(nr)].Art = art;
            t[size_t(nr)].Gesamt = gesamt;
        };
        key(1, 1, 600);
        key(3, 2, 600);
        key(5, 1, 100);
        key(7, 1, 200);
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, KNRSTR, NAME, IHRABRTAGE, ABRTAGE, IHRABRVON, IHRABRBIS) "
                                    "values (7, 100100, 'B.001.00', 'Acker', 146, 365, '2013-08-08', '2013-12-31')"));
        db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, ENR, S1, S3, S5, S7, HEIZK) values (1, 7, 100100, 1, 60, 60, 10, 50, 100)"));
    }
    void konto(int knr, int k1, int p1, int k2 = 0, int p2 = 0, const QString& heiz = QStringLiteral("N"), const QString& kbew = QStringLiteral("J"))
    {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KUSCHLNR2, "
                                    "KUSCHLPROZ2, BHEIZ, KVERTEILUNG, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (7, :K, :K, 'Kosten', :KBEW, 1, 1, :K1, :P1, :K2, :P2, :H, 'J', 0, 0, 0)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("K1"), k1}, {QStringLiteral("P1"), p1}, {QStringLiteral("K2"), k2},
                      {QStringLiteral("P2"), p2}, {QStringLiteral("H"), heiz}, {QStringLiteral("KBEW"), kbew}});
    }
    void hd(int knr, double betrag, const QString& text, int art = 3)
    {
        const int bnr = m_bnr++;
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT) "
                                    "values (:BNR, 7, :K, 7, 1800, '2013-05-01', '2013-05-01', :B, 0, 'Rechnung')"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("K"), knr}, {QStringLiteral("B"), betrag}});
        db().execute(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL) "
                                    "values (:BNR, :BNR, :B, :T, :A, :G, 0)"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("B"), betrag}, {QStringLiteral("T"), text}, {QStringLiteral("A"), art},
                      {QStringLiteral("G"), betrag * 1.5}});
    }
    HDBerechnung::Parameter param(double heiz = 0)
    {
        HDBerechnung::Parameter p;
        p.onr = kHaus;
        p.abrVon = QDate(2013, 1, 1);
        p.abrBis = QDate(2013, 12, 31);
        p.basisArt = 1;
        p.heizGesamt = heiz;
        return p;
    }
    QVariant zeile(const QString& text, const QString& spalte = QStringLiteral("BETRAG"))
    {
        return wert(QStringLiteral("select %1 from HDDETAIL where ONR=7 and TEXT=:T").arg(spalte), {{QStringLiteral("T"), text}});
    }
    int zeilen() { return wert(QStringLiteral("select count(*) from HDDETAIL where ONR=7")).toInt(); }
};

TEST_F(HDBerechnungTest, AmountsFollowTheKeysSharesAndDays)
{
    konto(4000, 1, 10000);
    konto(4001, 3, 10000);
    konto(4002, 5, 7000, 7, 3000);
    konto(4003, 1, 10000, 0, 0, QStringLiteral("J"));
    konto(4004, 1, 10000);
    hd(4000, 1000, QStringLiteral("Fläche"));
    hd(4001, 1000, QStringLiteral("Tage"));
    hd(4002, 1000, QStringLiteral("Geteilt"), 4);
    hd(4003, 1000, QStringLiteral("Heizung"));
    hd(4004, -100, QStringLiteral("Erstattung"));
    hd(4004, 0, QStringLiteral("Null"));

    HDBerechnung r(db(), t);
    std::vector<QString> status;
    ASSERT_TRUE(r.berechnen(param(), [&](int, int, const QString& s) { status.push_back(s); }));
    EXPECT_NEAR(zeile(QStringLiteral("Fläche")).toDouble(), 40.00, 0.005) << "1000 x 60/600 x 146/365";
    EXPECT_NEAR(zeile(QStringLiteral("Tage")).toDouble(), 100.00, 0.005) << "a per-day key takes no days factor";
    EXPECT_NEAR(zeile(QStringLiteral("Geteilt")).toDouble(), 0.7 * 40 + 0.3 * 100, 0.005) << "70 % of key 5, 30 % of key 7";
    EXPECT_FALSE(zeile(QStringLiteral("Heizung")).isValid()) << "external heating settlement: no line";
    EXPECT_NEAR(zeile(QStringLiteral("Erstattung")).toDouble(), -4.00, 0.005);
    EXPECT_FALSE(zeile(QStringLiteral("Null")).isValid());
    EXPECT_DOUBLE_EQ(zeile(QStringLiteral("Fläche"), QStringLiteral("BETRAGHD_GES")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(zeile(QStringLiteral("Fläche"), QStringLiteral("BETRAG_GES")).toDouble(), 1500);
    EXPECT_EQ(zeile(QStringLiteral("Fläche"), QStringLiteral("KBEW")).toString(), QStringLiteral("J"));
    EXPECT_EQ(status, std::vector<QString>{QStringLiteral("Berechne Bescheinigung für B.001.00 Acker")});

    // A heating row with the house's heating costs: the person's heating share.
    const int vorher = zeilen();
    ASSERT_TRUE(r.berechnen(param(4000)));
    EXPECT_NEAR(zeile(QStringLiteral("Heizung")).toDouble(), 25.00, 0.005) << "1000 x 100/4000";
    EXPECT_EQ(zeilen(), vorher + 1) << "the second computation replaces the first";
}

// An owners' association settlement of a house with tenants too: the owner's own
// row gives the shares of the owner side, heating included, his unit's tenant row
// those of the tenant side, which an owner living in his unit gets as well.
TEST_F(HDBerechnungTest, AnOwnerOfAMixedHouseTakesEachSidesSharesFromItsRow)
{
    db().execute(QStringLiteral("update OBJEKTE set BSONST=2 where ONR=7"));
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (7, 1, 'Whg 1', 'Wohnung')"));
    db().execute(QStringLiteral("update BEWOHNER set VBEGINN='2010-01-01' where ONR=7 and KNR=100100"));
    db().execute(QStringLiteral("update EIGENTUEMER set EIGENNUTZER='J' where ONR=7 and KNR=200100"));
    db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, KNRSTR, NAME, IHRABRTAGE, ABRTAGE, IHRABRVON, IHRABRBIS) "
                                "values (7, 200100, 'E.001.00', 'Berg', 365, 365, '2013-01-01', '2013-12-31')"));
    db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, ENR, S50, HEIZK) values (2, 7, 200100, 1, 100, 100)"));
    db().execute(QStringLiteral("update ABRANTEILE set S50=300, HEIZK=40 where ONR=7 and KNR=100100"));
    t[50].Nr = 50;
    t[50].Art = 1;
    t[50].Gesamt = 1000;
    konto(4100, 0, 0, 0, 0, QStringLiteral("J"), QStringLiteral("N"));
    konto(4101, 50, 10000, 0, 0, QStringLiteral("N"), QStringLiteral("N"));
    konto(4000, 1, 10000);
    hd(4100, 1000, QStringLiteral("Heizung"));
    hd(4101, 1000, QStringLiteral("Verwalter"));
    hd(4000, 1000, QStringLiteral("Fläche"));

    HDBerechnung r(db(), t);
    HDBerechnung::Parameter p = param(4000);
    p.basisArt = 3;
    ASSERT_TRUE(r.berechnen(p));
    const struct {
        const char* text;
        double betrag;
        const char* warum;
    } faelle[] = {
        {"Heizung", 25.00, "owner-side heating: 1000 x 100/4000 by his own row, not 40 of the tenant's"},
        {"Verwalter", 100.00, "owner key 50: 1000 x 100/1000 by his own row, not 300 of the tenant's"},
        {"Fläche", 100.00, "the self-using owner's tenant side: 1000 x 60/600 by the unit's tenant row"},
    };
    for (const auto& f : faelle) {
        EXPECT_NEAR(zeile(QString::fromUtf8(f.text)).toDouble(), f.betrag, 0.005) << f.warum;
        EXPECT_EQ(zeile(QString::fromUtf8(f.text), QStringLiteral("KNR")).toInt(), 200100) << f.text;
    }
    EXPECT_EQ(zeilen(), 3);
}

// A tenant's certificate shows his amount per kind with the short forms.
TEST_F(HDBerechnungTest, TheTenantsCertificateShowsHisAmounts)
{
    konto(4000, 1, 10000);
    hd(4000, 1000, QStringLiteral("Gartenpflege"));
    hd(4000, 500, QStringLiteral("Dachrinne"), 4);
    HDBerechnung r(db(), t);
    ASSERT_TRUE(r.berechnen(param()));
    QByteArray layout;
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == QLatin1String("HDBescheinigung"))
            layout = s.text;
    ASSERT_FALSE(layout.isEmpty());
    Abrechnungsdruck::Optionen o;
    o.onr = kHaus;
    o.art = 1;
    o.hdRegel = 1;
    o.hdFuerBewohner = true;
    report::ReportTexts texte;
    texte.BerichtErg6 = QStringLiteral("Sehr geehrte Mieterin, sehr geehrter Mieter,");
    const report::ReportDocument doc = report::prepareReport(layout, Abrechnungsdruck(db(), o).binder(), texte, {});
    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + QStringLiteral("/HDBescheinigung.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // pdftotext gives the font's ligatures as single characters.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB02), QStringLiteral("fl")).replace(QChar(0xFB01), QStringLiteral("fi"));
    EXPECT_TRUE(text.contains(QStringLiteral("Anteil Mieter"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Acker")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sehr geehrte Mieterin")));
    const QStringList zeilen = text.split(u'\n');
    auto zeile = [&](const QString& was) {
        for (const QString& z : zeilen)
            if (z.contains(was))
                return z.simplified();
        return QString();
    };
    EXPECT_EQ(zeile(QStringLiteral("Gartenpflege")), QStringLiteral("HD Gartenpflege Wohnfläche 1.000,00 40,00"));
    EXPECT_EQ(zeile(QStringLiteral("Dachrinne")), QStringLiteral("HL Dachrinne Wohnfläche 500,00 20,00"));
}

// Lines differing only in the second key each draw their own bookings.
TEST_F(HDBerechnungTest, EachOverviewLineDrawsItsOwnBookings)
{
    konto(4010, 1, 10000);
    konto(4011, 1, 5000, 3, 5000);
    hd(4010, 500, QStringLiteral("Hausmeister"));
    hd(4011, 500, QStringLiteral("Hausmeister"));
    const auto ueb = HDBerechnung::uebersicht(db(), kHaus, QDate(2013, 1, 1), QDate(2013, 12, 31), true);
    ASSERT_EQ(ueb.size(), 2);
    HDBerechnung r(db(), t);
    ASSERT_TRUE(r.berechnen(param()));
    const auto betraege = zeilenAlsText(db(), QStringLiteral("select cast(BETRAG as numeric(15,2)), BETRAGHD_GES from HDDETAIL where ONR=7 order by BETRAG"));
    EXPECT_EQ(betraege, (std::vector<std::string>{"20 | 500", "35 | 500"})) << "500 x 0.1 x 0.4; 500 x 0.1 x (0.4 x 0.5 + 0.5)";
}

TEST_F(HDBerechnungTest, NothingBookedKeepsThePreviousLines)
{
    db().execute(QStringLiteral("insert into HDDETAIL (NR, ONR, KNR, BETRAG, BETRAG_GES, BETRAG_MATERIAL, BETRAGHD_GES) values (99, 7, 100100, 1, 1, 0, 1)"));
    HDBerechnung r(db(), t);
    EXPECT_FALSE(r.berechnen(param()));
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(HDBerechnungTest, KeyNamesAndTenantOfAUnit)
{
    HDBerechnung r(db(), t);
    db().execute(QStringLiteral("update BUSCHLU set BEZ='Aufzug' where ONR=7 and NR=12"));
    db().execute(QStringLiteral("delete from BUSCHLU where ONR=7 and NR=13"));
    EXPECT_EQ(r.KeyNamesText(kHaus, 12, 13), QStringLiteral("Aufzug/"));
    EXPECT_EQ(r.KeyNamesText(kHaus, 0, 0), QStringLiteral("Heizkostenabr."));
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (7, 2, 'Whg 2', 'Wohnung')"));
    db().execute(QStringLiteral("update BEWOHNER set VBEGINN='2010-01-01', VENDE='2012-12-31' where ONR=7 and KNR=100200"));
    EXPECT_EQ(r.TenantKNRInPeriod(kHaus, 2, QDate(2013, 1, 1), QDate(2013, 12, 31)), 0);
    EXPECT_EQ(r.TenantKNRInPeriod(kHaus, 2, QDate(2012, 1, 1), QDate(2012, 12, 31)), 100200);
}

}
}
