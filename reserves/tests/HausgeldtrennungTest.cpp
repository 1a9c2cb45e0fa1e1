// Splitting the house money of house 5 (settlement period 2013) into house money and
// reserve advances: position 1 (60110, allocation 30000) and, where a test adds it,
// position 2 (60120, allocation 30010), both over key 50 with a total of 1,000.
#include "core/TVars.h"
#include "reserves/Hausgeldtrennung.h"
#include "reserves/tests/ReservesFixture.h"

namespace domv::test {
namespace {

class HausgeldtrennungTest : public ReservesTest {
protected:
    void SetUp() override
    {
        ReservesTest::SetUp();
        db().execute(QStringLiteral("update OBJEKTE set BKVON = '2013-01-01', BKBIS = '2013-12-31', GA50 = 1000, LEVBANKNR2 = 1 where ONR = 5"));
        db().execute(QStringLiteral("update KONTEN set KKSTNR = 1, KUSCHLNR1 = 50, KUSCHLNR2 = 0, KWBRUTTO = 12000 where ONR = 5 and KNR = 30000"));
        db().commitRetaining();
    }
    void zweitePosition(double kwbrutto)
    {
        db().execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) "
                                    "values (gen_id(VORAUSZ_NR_GEN, 1), 5, 'Rücklage Dach', 120, 1, 1, 3, 60120)"));
        db().execute(QStringLiteral("insert into RUECKPOS (NR, ONR, NAME, KZUF, KENTN, USCHL, KNRP, KONTO_VZ) "
                                    "values (gen_id(RUECKPOS_NR_GEN, 1), 5, 'Dach', 30010, 30110, 50, 841, 60120)"));
        db().execute(QStringLiteral("update KONTEN set KKSTNR = 1, KUSCHLNR1 = 50, KWBRUTTO = :B where ONR = 5 and KNR = 30010"),
                     {{QStringLiteral("B"), kwbrutto}});
        db().commitRetaining();
    }
    void staffel(int knr, int zpos, const QList<std::pair<QDate, double>>& stufen)
    {
        QVariantMap w{{QStringLiteral("K"), knr}, {QStringLiteral("Z"), zpos}};
        QString cols, vals;
        for (int i = 0; i < stufen.size(); ++i) {
            cols += QStringLiteral(", DATUM%1, BETRAG%1").arg(i + 1);
            vals += QStringLiteral(", :D%1, :B%1").arg(i + 1);
            w.insert(QStringLiteral("D%1").arg(i + 1), stufen[i].first);
            w.insert(QStringLiteral("B%1").arg(i + 1), stufen[i].second);
        }
        db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS%1) values (5, :K, :Z%2)").arg(cols, vals), w);
    }
    QString staffelText(int knr)
    {
        QStringList zeilen;
        Query q(db(), QStringLiteral("select * from STAFFELVZ where ONR = 5 and KNR = :K order by ZPOS"));
        q.bind(QStringLiteral("K"), knr);
        q.exec();
        while (q.next()) {
            QString z = QString::number(q.value(QStringLiteral("ZPOS")).toInt()) + u':';
            for (int i = 1; i <= 10; ++i) {
                const QVariant d = q.value(QStringLiteral("DATUM%1").arg(i));
                if (!d.isNull())
                    z += QStringLiteral(" %1=%2").arg(d.toDate().toString(QStringLiteral("dd.MM.yy")))
                             .arg(q.value(QStringLiteral("BETRAG%1").arg(i)).toDouble(), 0, 'f', 2);
            }
            zeilen << z;
        }
        return zeilen.join(QStringLiteral(" | "));
    }
    const Hausgeldtrennung::Zeile* zeile(const Hausgeldtrennung& t, int knr)
    {
        for (const auto& z : t.zeilen())
            if (z.KNR == knr)
                return &z;
        return nullptr;
    }
    // Paid (J) or charged (N) advances of an owner in 2013: house money|RL1|RL2.
    QString vz(int knr, const QString& ist = QStringLiteral("J"))
    {
        Query q(db(), QStringLiteral("select HAUSGVZ, RL1, RL2 from ABRECHNUNG_VZ(5, :K, '2013-01-01', '2013-12-31', :I)"));
        q.bind(QStringLiteral("K"), knr);
        q.bind(QStringLiteral("I"), ist);
        q.exec();
        q.next();
        return QStringLiteral("%1|%2|%3").arg(q.value(0).toDouble(), 0, 'f', 2).arg(q.value(1).toDouble(), 0, 'f', 2).arg(q.value(2).toDouble(), 0, 'f', 2);
    }
    Hausgeldtrennung rechnen(int jahr, bool aktuell, const QDate& heute, std::array<double, 8>& geplant)
    {
        Hausgeldtrennung t(db(), *Vars, *dm);
        t.Vorbereiten(5, jahr, aktuell, heute);
        t.PositionenEinrichten(geplant);
        t.EigentuemerLaden();
        t.Berechnen(geplant);
        return t;
    }
};

TEST_F(HausgeldtrennungTest, ConversionPeriodOfASettlementPeriod)
{
    struct Fall {
        QDate bkvon, bkbis;
        int jahr;
        QDate von, bis;
    };
    const Fall faelle[] = {
        {QDate(2010, 7, 1), QDate(2011, 6, 30), 2011, QDate(2010, 7, 1), QDate(2011, 6, 30)},
        {QDate(2018, 7, 1), QDate(2019, 6, 30), 2011, QDate(2010, 7, 1), QDate(2011, 6, 30)},
        {QDate(2013, 1, 1), QDate(2013, 12, 31), 2011, QDate(2011, 1, 1), QDate(2011, 12, 31)},
        {QDate(2013, 4, 1), QDate(2014, 3, 31), 2015, QDate(2014, 4, 1), QDate(2015, 3, 31)},
        {QDate(2011, 3, 1), QDate(2012, 2, 29), 2013, QDate(2012, 3, 1), QDate(2013, 2, 28)}, // no 29 February in 2013
    };
    for (const Fall& f : faelle) {
        QDate von, bis;
        Hausgeldtrennung::Zeitraum(f.bkvon, f.bkbis, f.jahr, von, bis);
        EXPECT_EQ(von, f.von) << f.bkvon.toString().toStdString() << ' ' << f.jahr;
        EXPECT_EQ(bis, f.bis) << f.bkbis.toString().toStdString() << ' ' << f.jahr;
    }
}

TEST_F(HausgeldtrennungTest, CurrentYearInMayWithQuarterlyReserveAdvances)
{
    db().execute(QStringLiteral("update VORAUSZ set SOLL = 2 where ONR = 5 and KNR = 60110")); // quarterly
    eigentuemer(200100, QStringLiteral("Berg"), 100, QDate(2005, 1, 1));
    eigentuemer(200200, QStringLiteral("Acker"), 100, QDate(2013, 3, 1));  // bought mid-span
    eigentuemer(200300, QStringLiteral("Cramer"), 100, QDate(2005, 1, 1)); // paid too little
    eigentuemer(200400, QStringLiteral("Dorn"), 100, QDate(2014, 1, 1));   // owner from next year
    staffel(200100, 1, {{QDate(2013, 1, 1), 400}});
    zahlung(200100, 15, 500, QDate(2013, 2, 1));
    zahlung(200200, 15, 1000, QDate(2013, 4, 1));
    zahlung(200300, 15, 100, QDate(2013, 4, 1));
    db().commitRetaining();

    std::array<double, 8> geplant{};
    auto t = rechnen(2013, true, QDate(2013, 5, 15), geplant);
    EXPECT_DOUBLE_EQ(geplant[1], 12000); // 0 brings the budget plan's amount
    EXPECT_EQ(t.monate(), 5);
    EXPECT_EQ(t.zaehlEnde(), QDate(2013, 5, 31));
    EXPECT_TRUE(t.positionen()[1].aktiv);
    EXPECT_EQ(t.positionen()[1].zahlungen, 4);
    EXPECT_FALSE(t.positionen()[2].aktiv);
    ASSERT_EQ(t.zeilen().size(), 3);
    EXPECT_EQ(zeile(t, 200400), nullptr);

    // Yearly share 1,200.00, per quarter 300.00; in May one payment is due.
    const auto* berg = zeile(t, 200100);
    ASSERT_TRUE(berg);
    EXPECT_EQ(berg->KNRSTR, TVars::KNRToStr(200100));
    EXPECT_DOUBLE_EQ(berg->HausgeldAlt, 400);
    EXPECT_DOUBLE_EQ(berg->RL[1], 300);
    EXPECT_DOUBLE_EQ(berg->Hausgeld, 100);
    EXPECT_DOUBLE_EQ(berg->SummeNeu, 400);
    EXPECT_EQ(berg->IHRABRTAGE, 151);
    EXPECT_DOUBLE_EQ(berg->BEZ_BISHER, 500);
    EXPECT_DOUBLE_EQ(berg->BUCH_RL[1], 300);
    EXPECT_DOUBLE_EQ(berg->BUCH_HAUSGELD, -300);
    const auto* acker = zeile(t, 200200);
    ASSERT_TRUE(acker);
    EXPECT_EQ(acker->IHRABRTAGE, 92);
    EXPECT_NEAR(acker->BUCH_RL[1], 92.0 / 151.0 * 300.0, 1e-9);
    const auto* cramer = zeile(t, 200300);
    ASSERT_TRUE(cramer);
    EXPECT_DOUBLE_EQ(cramer->BUCH_RL[1], 0);
    EXPECT_DOUBLE_EQ(cramer->BUCH_HAUSGELD, 0);

    // A typed allocation stays.
    geplant[1] = 6000;
    const auto t2 = rechnen(2013, true, QDate(2013, 5, 15), geplant);
    EXPECT_DOUBLE_EQ(geplant[1], 6000);
    EXPECT_DOUBLE_EQ(zeile(t2, 200100)->RL[1], 150);
}

TEST_F(HausgeldtrennungTest, EarlierYearSharesByPaidAgainstChargedAndCostKindThreeGivesNothing)
{
    eigentuemer(200100, QStringLiteral("Berg"), 100, QDate(2005, 1, 1), QDate(2013, 6, 30));
    eigentuemer(200200, QStringLiteral("Acker"), 100, QDate(2005, 1, 1));
    sollstellung(200100, 15, 1200);
    zahlung(200100, 15, 900);
    sollstellung(200200, 15, 1000);
    zahlung(200200, 15, 1100);
    db().commitRetaining();

    std::array<double, 8> geplant{0, 12000};
    auto t = rechnen(2013, false, QDate(2026, 5, 15), geplant);
    EXPECT_EQ(t.zaehlEnde(), QDate(2013, 12, 31));
    const auto* berg = zeile(t, 200100);
    ASSERT_TRUE(berg);
    EXPECT_DOUBLE_EQ(berg->SOLL_BISHER, 1200);
    EXPECT_DOUBLE_EQ(berg->BEZ_BISHER, 900);
    EXPECT_EQ(berg->IHRABRTAGE, 181);
    EXPECT_NEAR(berg->BUCH_RL[1], 181.0 / 365.0 * 900.0, 1e-9); // 75 % of 1,200.00 by days
    const auto* acker = zeile(t, 200200);
    ASSERT_TRUE(acker);
    EXPECT_DOUBLE_EQ(acker->BUCH_RL[1], 1200); // paid more than charged: the whole share

    db().execute(QStringLiteral("update KONTEN set KKSTNR = 3 where ONR = 5 and KNR = 30000"));
    const auto t2 = rechnen(2013, false, QDate(2026, 5, 15), geplant);
    for (const auto& z : t2.zeilen()) {
        EXPECT_DOUBLE_EQ(z.RL[1], 0) << z.KNR;
        EXPECT_DOUBLE_EQ(z.BUCH_RL[1], 0) << z.KNR;
        EXPECT_DOUBLE_EQ(z.BUCH_HAUSGELD, 0) << z.KNR;
    }
}

TEST_F(HausgeldtrennungTest, ApplyingTheCurrentYearSplitsTheScheduleAndReBooksThePaidHouseMoney)
{
    zweitePosition(2400);
    eigentuemer(200100, QStringLiteral("Berg"), 100, QDate(2005, 1, 1));
    eigentuemer(200200, QStringLiteral("Dorn"), 100, QDate(2005, 1, 1));  // paid nothing
    eigentuemer(200300, QStringLiteral("Egger"), 100, QDate(2005, 1, 1)); // has reserve rows already
    staffel(200100, 1, {{QDate(2012, 1, 1), 280}, {QDate(2013, 1, 1), 300}});
    staffel(200200, 1, {{QDate(2011, 1, 1), 300}});
    staffel(200300, 1, {{QDate(2013, 1, 1), 300}});
    staffel(200300, 2, {{QDate(2013, 1, 1), 25}});
    eigentuemer(200400, QStringLiteral("Falk"), 100, QDate(2005, 1, 1)); // two steps in the period
    staffel(200400, 1, {{QDate(2013, 1, 1), 300}, {QDate(2013, 7, 1), 330}});
    zahlung(200100, 15, 500, QDate(2013, 2, 1));
    zahlung(200300, 15, 200, QDate(2013, 2, 1));
    db().commitRetaining();
    const double bank = bankSaldo();

    std::array<double, 8> geplant{0, 4800, 2400};
    auto t = rechnen(2013, true, QDate(2013, 5, 15), geplant);
    const auto* berg = zeile(t, 200100);
    ASSERT_TRUE(berg);
    EXPECT_DOUBLE_EQ(berg->RL[1], 40);
    EXPECT_DOUBLE_EQ(berg->RL[2], 20);
    EXPECT_DOUBLE_EQ(berg->BUCH_RL[1], 200); // 40.00 x 5 months
    EXPECT_DOUBLE_EQ(berg->BUCH_RL[2], 100);
    t.Anwenden(QDate(2013, 5, 31), Hausgeldtrennung::kStandardText, geplant);

    EXPECT_EQ(staffelText(200100), QStringLiteral("1: 01.01.12=280.00 01.01.13=240.00 | 2: 01.01.13=40.00 | 3: 01.01.13=20.00"));
    // No step in the period: the latest one is split.
    EXPECT_EQ(staffelText(200200), QStringLiteral("1: 01.01.11=240.00 | 2: 01.01.11=40.00 | 3: 01.01.11=20.00"));
    EXPECT_EQ(staffelText(200300), QStringLiteral("1: 01.01.13=300.00 | 2: 01.01.13=25.00"));
    // Each split step starts the reserve advances again, as a further step of the same rows.
    EXPECT_EQ(staffelText(200400), QStringLiteral("1: 01.01.13=240.00 01.07.13=270.00 | 2: 01.01.13=40.00 01.07.13=40.00 | "
                                                  "3: 01.01.13=20.00 01.07.13=20.00"));

    EXPECT_EQ(vz(200100), QStringLiteral("200.00|200.00|100.00"));
    EXPECT_EQ(vz(200200), QStringLiteral("0.00|0.00|0.00"));
    // 200.00 paid covers the first position's 200.00 only; nothing more is taken.
    EXPECT_EQ(vz(200300), QStringLiteral("0.00|200.00|0.00"));
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where KSOLL = 200200 or KHABEN = 200200")), 0);
    EXPECT_DOUBLE_EQ(bankSaldo(), bank);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where DATUM = '2013-05-31' and TEXT = 'Umbuchung des Rücklagen-Anteils vom Hausgeld' "
                                    "and (KSOLL = 200100 or KHABEN = 200100)")) > 0,
              true);
    // The reserve debit position over two kinds has a split header, settled.
    EXPECT_EQ(value(QStringLiteral("select count(*) || '|' || coalesce(max(BETRAG), 0) || '|' || coalesce(max(OPBETRAG), 0) from SPLITBUCH "
                                   "where BNR in (select OPNR from BUCHUNG where KSOLL = 200100 and DATUM = '2013-05-31')"))
                  .toString(),
              QStringLiteral("1|300.00|0.00"));
    EXPECT_EQ(value(QStringLiteral("select STATUS || '|' || RL1 || '|' || RL2 from BGHUMSTELL where ONR = 5 and JAHR = '2013'")).toString(),
              QStringLiteral("1|4800.00|2400.00"));
}

TEST_F(HausgeldtrennungTest, ApplyingAnEarlierYearLeavesTheScheduleAndPostsWithoutSplitHeader)
{
    eigentuemer(200100, QStringLiteral("Berg"), 100, QDate(2005, 1, 1));
    staffel(200100, 1, {{QDate(2013, 1, 1), 300}});
    sollstellung(200100, 15, 1200);
    zahlung(200100, 15, 900);
    db().commitRetaining();
    const double bank = bankSaldo();

    std::array<double, 8> geplant{0, 12000};
    auto t = rechnen(2013, false, QDate(2026, 5, 15), geplant);
    t.Anwenden(QDate(2013, 12, 31), QStringLiteral("Umbuchung 2013"), geplant);
    EXPECT_EQ(staffelText(200100), QStringLiteral("1: 01.01.13=300.00"));
    EXPECT_EQ(vz(200100), QStringLiteral("0.00|900.00|0.00"));
    EXPECT_DOUBLE_EQ(bankSaldo(), bank);
    EXPECT_EQ(anzahl(QStringLiteral("SPLITBUCH where BNR in (select OPNR from BUCHUNG where KSOLL = 200100 and TEXT = 'Umbuchung 2013')")), 0);
    EXPECT_EQ(value(QStringLiteral("select STATUS from BGHUMSTELL where ONR = 5 and JAHR = '2013'")).toInt(), 3);
}

TEST_F(HausgeldtrennungTest, AnErrorMidwayChangesNothing)
{
    eigentuemer(200100, QStringLiteral("Berg"), 100, QDate(2005, 1, 1));
    eigentuemer(200200, QStringLiteral("Acker"), 100, QDate(2005, 1, 1));
    staffel(200100, 1, {{QDate(2013, 1, 1), 300}});
    staffel(200200, 1, {{QDate(2013, 1, 1), 300}});
    zahlung(200100, 15, 500, QDate(2013, 2, 1));
    zahlung(200200, 15, 500, QDate(2013, 2, 1));
    db().commitRetaining();
    Hausgeldtrennung sel(db(), *Vars, *dm);
    QString fehler;
    ASSERT_TRUE(sel.ZeileFuer(5, 2013, false, fehler));
    db().executeScript(QStringLiteral("CREATE EXCEPTION TRENNUNG_GESPERRT 'Trennung gesperrt';\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER BUCHUNG_TRENNUNG_GESPERRT FOR BUCHUNG BEFORE INSERT AS BEGIN "
                                      "IF (NEW.KHABEN = 200200 AND NEW.BETRAG > 0) THEN EXCEPTION TRENNUNG_GESPERRT; END^\n"
                                      "SET TERM ; ^\n"));
    db().commitRetaining();
    const double bank = bankSaldo();
    const QString vorher = staffelText(200100);

    std::array<double, 8> geplant{0, 12000};
    auto t = rechnen(2013, true, QDate(2013, 5, 15), geplant);
    EXPECT_THROW(t.Anwenden(QDate(2013, 5, 31), Hausgeldtrennung::kStandardText, geplant), std::exception);
    EXPECT_EQ(staffelText(200100), vorher);
    EXPECT_EQ(vz(200100), QStringLiteral("500.00|0.00|0.00"));
    EXPECT_DOUBLE_EQ(bankSaldo(), bank);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where TEXT = 'Umbuchung des Rücklagen-Anteils vom Hausgeld'")), 0);
    EXPECT_EQ(value(QStringLiteral("select STATUS from BGHUMSTELL where ONR = 5 and JAHR = '2013'")).toInt(), 0);
}

TEST_F(HausgeldtrennungTest, SelectionRowsAndTheRefusalOfAConvertedYear)
{
    haus(6, QStringLiteral("Mietshaus"), 0);
    haus(7, QStringLiteral("Birkenhof"), 2);
    db().commitRetaining();
    Hausgeldtrennung t(db(), *Vars, *dm);
    auto liste = t.Umstellungen(2026);
    ASSERT_EQ(liste.size(), 2); // the rental house has none
    EXPECT_EQ(liste[0].ONR, 5);
    EXPECT_EQ(liste[0].JAHR, QStringLiteral("2026"));
    EXPECT_EQ(liste[0].haus, QStringLiteral("005 Lindenhof, Lindenstraße 1, "));
    EXPECT_EQ(liste[1].ONR, 7);
    EXPECT_EQ(Hausgeldtrennung::statusText(liste[0].STATUS), QStringLiteral("nicht umgestellt"));
    EXPECT_EQ(t.Umstellungen(2027).size(), 2); // created once only

    QString fehler;
    const auto frueher = t.ZeileFuer(7, 2011, true, fehler);
    ASSERT_TRUE(frueher);
    EXPECT_EQ(frueher->STATUS, 2);
    EXPECT_EQ(t.Umstellungen(2026).size(), 3);
    db().execute(QStringLiteral("update BGHUMSTELL set STATUS = 3 where ONR = 7 and JAHR = '2011'"));
    EXPECT_FALSE(t.ZeileFuer(7, 2011, true, fehler));
    EXPECT_EQ(fehler, Hausgeldtrennung::kMsgBereitsUmgestellt);
    EXPECT_EQ(Hausgeldtrennung::statusText(3), QStringLiteral("umgestellt"));

    struct Fall {
        const char* text;
        int jahr; // 0: refused
    };
    for (const Fall& f : {Fall{"2011", 2011}, Fall{" 2009 ", 2009}, Fall{"11", 0}, Fall{"20x1", 0}, Fall{"", 0}, Fall{"20111", 0}}) {
        const auto j = Hausgeldtrennung::JahrLesen(QString::fromUtf8(f.text));
        EXPECT_EQ(j.value_or(0), f.jahr) << f.text;
    }
}

TEST_F(HausgeldtrennungTest, OnlyAnHttpsAddressOpensTheNotes)
{
    struct Fall {
        const char* eingetragen;
        const char* geoeffnet;
    };
    const Fall faelle[] = {
        {"https://www.example.de/hinweise/bgh.pdf", "https://www.example.de/hinweise/bgh.pdf"},
        {" https://www.example.de/bgh.pdf ", "https://www.example.de/bgh.pdf"},
        {"http://www.example.de/bgh.pdf", ""},
        {"file:///etc/passwd", ""},
        {"C:\\Programme\\hinweise.pdf", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Hausgeldtrennung::hinweiseAdresse(QString::fromUtf8(f.eingetragen)), QString::fromUtf8(f.geoeffnet)) << f.eingetragen;
}

}
}
