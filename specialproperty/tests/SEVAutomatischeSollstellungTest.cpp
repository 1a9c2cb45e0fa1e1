// The monthly items of the special-property contracts: the rules of one
// contract, the questions of a run and what a failure leaves.
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "specialproperty/SEVAutomatischeSollstellung.h"
#include "specialproperty/tests/SEVFixture.h"

#include <cmath>
#include <functional>

namespace domv::test {

using A = SEVAutomatischeSollstellung;

class SEVAutomatischeSollstellungTest : public SEVTest {
protected:
    void SetUp() override
    {
        SEVTest::SetUp();
        nordhausMitWhg1();
        Vars->MwStSatz[2] = 0.19;
    }
    // A contract of unit enr that writes nothing until a case sets its rules.
    int leererVertrag(int onr, int enr, const QDate& von = {}, const QDate& bis = {})
    {
        const int s = vertrag(onr, enr, 7, von, bis, 2);
        regeln(onr, s,
               {{QStringLiteral("MIETBERECHNUNG"), 3}, {QStringLiteral("MIETGARANTIEART"), 0}, {QStringLiteral("MIETVZARTEN"), 1},
                {QStringLiteral("USCHLQM"), 0}, {QStringLiteral("VERWVZARTEN"), 1}, {QStringLiteral("VERWPROZART"), 2},
                {QStringLiteral("VERWFESTBETRAG"), 0}, {QStringLiteral("VERWPROZARTLS"), 1}, {QStringLiteral("VERWFESTBETRAGLS"), 0},
                {QStringLiteral("VERWMWSTSATZ"), -1}, {QStringLiteral("HGAKTION"), 1}, {QStringLiteral("SRLART"), 2},
                {QStringLiteral("SEVBANKNR"), 1}});
        return s;
    }
    void regeln(int onr, int sevknr, const SqlParams& werte)
    {
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            // The column names are this test's own constants.
            db().execute(QStringLiteral("update SEVERTRAG set %1=:W where ONR=:ONR and SEVKNR=:S").arg(it.key()),
                         {{QStringLiteral("W"), it.value()}, {QStringLiteral("ONR"), onr}, {QStringLiteral("S"), sevknr}});
    }
    std::unique_ptr<A> lauf(int monat = 3, const QString& datum = QStringLiteral("05.03.2024"))
    {
        auto l = std::make_unique<A>(db(), *Vars, *Main_DM);
        l->Monat = monat;
        l->Jahr = 2024;
        l->DatumText = datum;
        l->HausONR = 1;
        l->HausListe = {1};
        return l;
    }
    struct Posten {
        int knr;
        double betrag;
        QString text;
        QVariant status;
        QVariant buchdatum;
    };
    std::vector<Posten> posten(int sevknr = 300100)
    {
        std::vector<Posten> r;
        Query q(db(), QStringLiteral("select KNR, BETRAG, TEXT, STATUS, BUCHDATUM from SEVMIETEN where SEVKNR=:S order by BNR"));
        q.bind(QStringLiteral("S"), sevknr);
        q.exec();
        while (q.next())
            r.push_back({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString(), q.value(3), q.value(4)});
        return r;
    }
    static QString kurz(const std::vector<Posten>& p)
    {
        QStringList r;
        for (const Posten& x : p)
            r << QStringLiteral("%1:%2").arg(x.knr).arg(x.betrag, 0, 'f', 2);
        return r.join(u' ');
    }
    QString bez() { return TU1_DM::SEVKontoBezeichnung(db(), 300100, 1); }
};

TEST_F(SEVAutomatischeSollstellungTest, TheRulesOfAContract)
{
    struct Fall {
        const char* was;
        SqlParams regeln;
        std::function<void()> vorher;
        QString erwartet; // kind:amount in the order written
    };
    const auto qm50 = [this] { db().execute(QStringLiteral("update ANTEILE set S1=50 where ONR=1 and KNR=100100")); };
    const auto leer = [this] { db().execute(QStringLiteral("update BEWOHNER set BEWSTATUS=1 where ONR=1 and KNR=100100")); };
    const auto satz3 = [this] {
        Vars->MwStSatz[3] = 0.07;
        Vars->MwStSatz[4] = 0.16;
    };
    const auto saldo300 = [this] { SEVTest::posten(1, 300100, 54, 80, {}, 10); }; // 300 once rent and fee are written
    const auto ruecklage = [this] { SEVTest::posten(1, 300100, 52, 600, {}, 10); SEVTest::posten(1, 300100, 54, 1000, {}, 10); };
    const SqlParams prozent500{{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 500},
                               {QStringLiteral("VERWPROZART"), 0}, {QStringLiteral("VERWPROZDERMETE"), 4.25},
                               {QStringLiteral("VERWPROZMINBETRAG"), 30}, {QStringLiteral("VERWPROZMAXBETRAG"), 60}};
    auto mit = [](SqlParams p, const SqlParams& mehr) {
        p.insert(mehr);
        return p;
    };
    const SqlParams hausgeld{{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 400},
                             {QStringLiteral("VERWPROZART"), 2}, {QStringLiteral("VERWFESTBETRAG"), 20},
                             {QStringLiteral("HGWEG"), 1}, {QStringLiteral("HGBETRAG"), 450}, {QStringLiteral("HGSOLL"), 0},
                             {QStringLiteral("HGMONAT"), 0}};
    const Fall faelle[] = {
        {"guaranteed rent, nothing received", {{QStringLiteral("MIETGARANTIEART"), 1}, {QStringLiteral("MIETEQM"), 10}}, qm50,
         QStringLiteral("61:-500.00 60:500.00")},
        // The special reserve is 5 % of the guaranteed rent the owner is credited, not of the rent received.
        {"guaranteed rent, nothing received, 5 % special reserve",
         {{QStringLiteral("MIETBERECHNUNG"), 0}, {QStringLiteral("MIETGARANTIEART"), 1}, {QStringLiteral("MIETEQM"), 10},
          {QStringLiteral("SRLART"), 0}, {QStringLiteral("SRLPROZ"), 5}},
         qm50, QStringLiteral("61:-500.00 60:500.00 52:25.00")},
        {"minimum guarantee below the rent",
         {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 620}, {QStringLiteral("MIETGARANTIEART"), 2},
          {QStringLiteral("MIETEQM"), 12}},
         qm50, QStringLiteral("62:20.00 60:600.00")},
        {"guaranteed rent met exactly", {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 500},
                                         {QStringLiteral("MIETGARANTIEART"), 1}, {QStringLiteral("MIETEQM"), 10}},
         qm50, QStringLiteral("60:500.00")},
        {"fee below its minimum", prozent500, {}, QStringLiteral("60:500.00 50:30.00")},
        {"fee with VAT", mit(prozent500, {{QStringLiteral("VERWMWSTSATZ"), 1}}), {}, QStringLiteral("60:500.00 50:35.70")},
        // Index 2 is the third rate: 7 %, where the first two are 19 % and the fourth 16 %.
        {"fee with the VAT of the third rate", mit(prozent500, {{QStringLiteral("VERWMWSTSATZ"), 2}}), satz3, QStringLiteral("60:500.00 50:32.10")},
        {"fee above its maximum", mit(prozent500, {{QStringLiteral("MIETFESTBETRAG"), 2000}}), {}, QStringLiteral("60:2000.00 50:60.00")},
        {"maximum 0", mit(prozent500, {{QStringLiteral("MIETFESTBETRAG"), 2000}, {QStringLiteral("VERWPROZMAXBETRAG"), 0}}), {},
         QStringLiteral("60:2000.00")},
        {"percentage 0 with a minimum", mit(prozent500, {{QStringLiteral("VERWPROZDERMETE"), 0}}), {}, QStringLiteral("60:500.00")},
        {"no minimum and maximum set",
         mit(prozent500, {{QStringLiteral("VERWPROZMINBETRAG"), QVariant()}, {QStringLiteral("VERWPROZMAXBETRAG"), QVariant()}}), {},
         QStringLiteral("60:500.00 50:21.25")},
        {"vacant with a fixed fee and VAT",
         {{QStringLiteral("VERWPROZARTLS"), 1}, {QStringLiteral("VERWFESTBETRAGLS"), 15}, {QStringLiteral("VERWMWSTSATZ"), 1}}, leer,
         QStringLiteral("50:17.85")},
        {"house money refused on a shortfall", mit(hausgeld, {{QStringLiteral("HGAKTION"), 1}}), saldo300,
         QStringLiteral("60:400.00 50:20.00")},
        {"house money collected from the owner on a shortfall", mit(hausgeld, {{QStringLiteral("HGAKTION"), 0}}), saldo300,
         QStringLiteral("60:400.00 50:20.00 64:450.00 64:20.00 51:450.00")},
        {"house money from the special reserve", mit(hausgeld, {{QStringLiteral("HGAKTION"), 2}}), ruecklage,
         QStringLiteral("60:400.00 50:20.00 52:-450.00 52:-20.00 51:450.00")},
        {"house money carried by the sub-ledger", hausgeld, [this] { SEVTest::posten(1, 300100, 60, 500, {}, 10); },
         QStringLiteral("60:400.00 50:20.00 51:450.00")},
        {"fixed reserve above the rent",
         {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 40}, {QStringLiteral("SRLART"), 1},
          {QStringLiteral("SRLFESTBETRAG"), 50}},
         {}, QStringLiteral("60:40.00")},
        {"percentage reserve up to its maximum",
         {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 1200}, {QStringLiteral("SRLART"), 0},
          {QStringLiteral("SRLPROZ"), 5}, {QStringLiteral("SRLPROZMAXBETRAG"), 50}},
         {}, QStringLiteral("60:1200.00 52:50.00")},
    };
    leererVertrag(1, 1);
    db().commitRetaining();
    for (const Fall& f : faelle) {
        db().execute(QStringLiteral("delete from SEVMIETEN"));
        db().execute(QStringLiteral("delete from SEVERTRAG"));
        db().execute(QStringLiteral("update ANTEILE set S1=0 where ONR=1"));
        db().execute(QStringLiteral("update BEWOHNER set BEWSTATUS=0 where ONR=1"));
        db().execute(QStringLiteral("delete from SEVSOLLGEST"));
        leererVertrag(1, 1);
        regeln(1, 300100, f.regeln);
        if (f.vorher)
            f.vorher();
        const int vorher = int(posten().size());
        messages.messages.clear();
        ASSERT_EQ(lauf()->AutomatischeSollstellung(false), A::Ausgang::Erstellt) << f.was << messages.texts().join(u'|').toStdString();
        std::vector<Posten> neu = posten();
        neu.erase(neu.begin(), neu.begin() + vorher);
        EXPECT_EQ(kurz(neu), f.erwartet) << f.was;
    }
}

TEST_F(SEVAutomatischeSollstellungTest, TextsStatusesAndDatesOfTheItems)
{
    person(7, QStringLiteral("Müller-Lüdenscheidt-Wassermann"), QStringLiteral("Hans-Friedrich Ulrich"));
    const int s = leererVertrag(1, 1);
    db().execute(QStringLiteral("update ANTEILE set S1=50 where ONR=1 and KNR=100100"));
    regeln(1, s,
           {{QStringLiteral("MIETGARANTIEART"), 1}, {QStringLiteral("MIETEQM"), 10}, {QStringLiteral("VERWPROZART"), 2},
            {QStringLiteral("VERWFESTBETRAG"), 20}, {QStringLiteral("HGWEG"), 1}, {QStringLiteral("HGBETRAG"), 100},
            {QStringLiteral("HGSOLL"), 0}, {QStringLiteral("SRLART"), 1}, {QStringLiteral("SRLFESTBETRAG"), 10}});
    ASSERT_EQ(lauf()->AutomatischeSollstellung(false), A::Ausgang::Erstellt);
    const std::vector<Posten> p = posten();
    ASSERT_EQ(kurz(p), QStringLiteral("61:-500.00 60:500.00 50:20.00 51:100.00 52:10.00"));
    const QString v = bez();
    ASSERT_GT(v.size(), 30);
    const QVariant datum = QDate(2024, 3, 5);
    EXPECT_EQ(p[0].text, QStringLiteral("Fehlbetrag aus Garantiemiete  für Monat März 2024"));
    EXPECT_EQ(p[0].status.toInt(), 10);
    EXPECT_EQ(p[0].buchdatum, datum);
    EXPECT_EQ(p[1].text, QStringLiteral("Mietgutschrift Garantiemiete für Monat März 2024"));
    EXPECT_TRUE(p[1].status.isNull());
    EXPECT_EQ(p[1].buchdatum, datum);
    EXPECT_EQ(p[2].text, (QStringLiteral("Verwaltervergütung 03.24 ") + v).left(70));
    EXPECT_EQ(p[2].text.size(), 70);
    EXPECT_EQ(p[2].status.toInt(), 0);
    EXPECT_TRUE(p[2].buchdatum.isNull());
    EXPECT_EQ(p[3].text, (QStringLiteral("Hausgeld an WEG 03.24 ") + v).left(70));
    EXPECT_EQ(p[3].status.toInt(), 0);
    EXPECT_EQ(p[4].text, (QStringLiteral("Sonderrücklage 03.24 ") + v).left(70));
    EXPECT_EQ(p[4].status.toInt(), 10);
    EXPECT_EQ(p[4].buchdatum, datum);
    // The voucher counter moves on with every item and is kept with the month.
    QList<int> belege;
    Query q(db(), QStringLiteral("select BELEGNR from SEVMIETEN order by BNR"));
    q.exec();
    while (q.next())
        belege << q.value(0).toInt();
    EXPECT_EQ(belege, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(value(QStringLiteral("select BELEGNR from SEVERTRAG")).toInt(), 5);
    EXPECT_EQ(value(QStringLiteral("select LETZTJAHRMON from SEVERTRAG")).toInt(), 202403);
    EXPECT_EQ(value(QStringLiteral("select SMONAT from SEVSOLLGEST where ONR=1 and JAHR=2024")).toString(), QStringLiteral("001000000000"));
    EXPECT_EQ(messages.texts().back(), A::ErgebnisText(1, false));
}

TEST_F(SEVAutomatischeSollstellungTest, TheMinimumGuaranteeTextsAndTheGuaranteedRentInCents)
{
    struct Fall {
        double miete, mieteQm, flaeche;
        QString erwartet, text62;
    } faelle[] = {
        {620, 12, 50, QStringLiteral("62:20.00 60:600.00"), QStringLiteral("Mietzuschuß über Mindestmietgarantie  für Monat März 2024")},
        {580, 12, 50, QStringLiteral("62:-20.00 60:600.00"), QStringLiteral("Fehlbetrag aus Mindestmietgarantie  für Monat März 2024")},
        // 10,33 × 47,25 m² = 488,0925: the guaranteed rent is credited in cents and the difference taken from that.
        {500, 10.33, 47.25, QStringLiteral("62:11.91 60:488.09"), QStringLiteral("Mietzuschuß über Mindestmietgarantie  für Monat März 2024")},
        // A rent equal to the guaranteed rent in cents leaves no difference of a fraction of a cent.
        {488.09, 10.33, 47.25, QStringLiteral("60:488.09"), QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.erwartet.toStdString());
        db().execute(QStringLiteral("delete from SEVMIETEN"));
        db().execute(QStringLiteral("delete from SEVERTRAG"));
        db().execute(QStringLiteral("delete from SEVSOLLGEST"));
        db().execute(QStringLiteral("update ANTEILE set S1=:Q where ONR=1 and KNR=100100"), {{QStringLiteral("Q"), f.flaeche}});
        const int s = leererVertrag(1, 1);
        regeln(1, s,
               {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), f.miete}, {QStringLiteral("MIETGARANTIEART"), 2},
                {QStringLiteral("MIETEQM"), f.mieteQm}});
        ASSERT_EQ(lauf()->AutomatischeSollstellung(false), A::Ausgang::Erstellt) << messages.texts().join(u'|').toStdString();
        const std::vector<Posten> p = posten();
        ASSERT_EQ(kurz(p), f.erwartet);
        for (const Posten& x : p) {
            EXPECT_EQ(x.betrag, std::round(x.betrag * 100) / 100) << "every amount in cents";
            if (x.knr == 62)
                EXPECT_EQ(x.text, f.text62);
            else
                EXPECT_EQ(x.text, QStringLiteral("Mietgutschrift Garantiemiete für Monat März 2024"));
        }
    }
}

TEST_F(SEVAutomatischeSollstellungTest, ShortfallTextsNameTheMonthAndTheContract)
{
    const int s = leererVertrag(1, 1);
    regeln(1, s,
           {{QStringLiteral("VERWPROZART"), 2}, {QStringLiteral("VERWFESTBETRAG"), 20}, {QStringLiteral("HGWEG"), 1},
            {QStringLiteral("HGBETRAG"), 100}, {QStringLiteral("HGSOLL"), 0}, {QStringLiteral("HGAKTION"), 0}});
    ASSERT_EQ(lauf()->AutomatischeSollstellung(false), A::Ausgang::Erstellt);
    const std::vector<Posten> p = posten();
    ASSERT_EQ(kurz(p), QStringLiteral("50:20.00 64:100.00 64:20.00 51:100.00"));
    EXPECT_EQ(p[1].text, (QStringLiteral("Hausgeld WEG 03.24 (Unterdeckung) ") + bez()).left(70));
    EXPECT_EQ(p[2].text, (QStringLiteral("Verwaltervergütung 03.24 (Unterdeckung) ") + bez()).left(70));
}

TEST_F(SEVAutomatischeSollstellungTest, QuarterlyHouseMoneyInTheSecondMonthOfTheQuarter)
{
    const int s = leererVertrag(1, 1);
    regeln(1, s,
           {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 1000}, {QStringLiteral("HGWEG"), 1},
            {QStringLiteral("HGBETRAG"), 300}, {QStringLiteral("HGSOLL"), 1}, {QStringLiteral("HGMONAT"), 1}});
    QList<int> faellig;
    for (int m = 1; m <= 12; ++m) {
        db().execute(QStringLiteral("delete from SEVMIETEN"));
        ASSERT_EQ(lauf(m, QStringLiteral("01.%1.2024").arg(m, 2, 10, QLatin1Char('0')))->AutomatischeSollstellung(false),
                  A::Ausgang::Erstellt);
        for (const Posten& p : posten())
            if (p.knr == 51)
                faellig << m;
    }
    EXPECT_EQ(faellig, (QList<int>{2, 5, 8, 11}));
}

TEST_F(SEVAutomatischeSollstellungTest, ADateOutsideTheMonthIsAskedAndNoWritesNothing)
{
    const int s = leererVertrag(1, 1);
    regeln(1, s, {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 500}});
    messages.answers = {mrNo};
    EXPECT_EQ(lauf(3, QStringLiteral("15.02.2024"))->AutomatischeSollstellung(false), A::Ausgang::Abgebrochen);
    EXPECT_EQ(messages.texts(), QStringList{A::kMsgAndererMonat});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), 0);
    EXPECT_TRUE(value(QStringLiteral("select LETZTJAHRMON from SEVERTRAG")).isNull());

    messages.messages.clear();
    messages.answers = {mrYes, mrOk};
    EXPECT_EQ(lauf(3, QStringLiteral("15.02.2024"))->AutomatischeSollstellung(false), A::Ausgang::Erstellt);
    EXPECT_EQ(value(QStringLiteral("select DATUM from SEVMIETEN")).toDate(), QDate(2024, 2, 15));

    for (const char* falsch : {"31.02.2024", "  .  .    ", "01.01.2101"}) {
        messages.messages.clear();
        EXPECT_EQ(lauf(3, QString::fromLatin1(falsch))->AutomatischeSollstellung(false), A::Ausgang::Abgebrochen) << falsch;
        ASSERT_EQ(messages.messages.size(), 1u) << falsch;
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), 1);
}

TEST_F(SEVAutomatischeSollstellungTest, OnlyContractsRunningInTheMonthAreProcessed)
{
    einheit(1, 2, QStringLiteral("Whg 2"));
    einheit(1, 3, QStringLiteral("Whg 3"));
    const int neu = leererVertrag(1, 1, QDate(2024, 3, 15));
    const int alt = leererVertrag(1, 2, QDate(2020, 1, 1), QDate(2024, 2, 29));
    const int spaeter = leererVertrag(1, 3, QDate(2024, 4, 1));
    for (int s : {neu, alt, spaeter})
        regeln(1, s, {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 100}});
    ASSERT_EQ(lauf()->AutomatischeSollstellung(false), A::Ausgang::Erstellt);
    EXPECT_EQ(kurz(posten(neu)), QStringLiteral("60:100.00"));
    EXPECT_EQ(posten(alt).size(), 0u);
    EXPECT_EQ(posten(spaeter).size(), 0u);
    EXPECT_EQ(value(QStringLiteral("select LETZTJAHRMON from SEVERTRAG where SEVKNR=:S"), {{QStringLiteral("S"), neu}}).toInt(), 202403);
    EXPECT_TRUE(value(QStringLiteral("select LETZTJAHRMON from SEVERTRAG where SEVKNR=:S"), {{QStringLiteral("S"), alt}}).isNull());
    EXPECT_EQ(messages.texts().back(), A::ErgebnisText(1, false));

    // A single contract is run whatever its period.
    messages.messages.clear();
    EXPECT_EQ(lauf()->AutomatischeSollstellung(true, 1, alt), A::Ausgang::Erstellt);
    EXPECT_EQ(kurz(posten(alt)), QStringLiteral("60:100.00"));
}

TEST_F(SEVAutomatischeSollstellungTest, AGuaranteedRentWithoutAreaStopsTheRun)
{
    einheit(1, 2, QStringLiteral("Whg 2"));
    const int ok = leererVertrag(1, 1);
    const int ohne = leererVertrag(1, 2);
    regeln(1, ok, {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 100}});
    regeln(1, ohne, {{QStringLiteral("MIETGARANTIEART"), 2}, {QStringLiteral("MIETEQM"), 10}});
    EXPECT_EQ(lauf()->AutomatischeSollstellung(false), A::Ausgang::FlaecheFehlt);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.texts().front(),
              QStringLiteral("Automatische Sollstellung kann nicht durchgeführt werden.\r\rFür den Vertrag S.002.00 E.002.00 Müller Hans, "
                             "Whg 2 wurde Garantiemiete/m² vereinbart.\rBitte geben Sie für Haus 1, Wohnung 2 unter Register Verwaltung -> "
                             "Gruppe Wohnung -> Schalter Daten -> Register Anteile die m² der Wohnung ein!"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where LETZTJAHRMON is not null")), 0);
    EXPECT_EQ(value(QStringLiteral("select SMONAT from SEVSOLLGEST where ONR=1 and JAHR=2024")).toString(), QStringLiteral("000000000000"));
}

TEST_F(SEVAutomatischeSollstellungTest, NoContractInTheMonthSaysSo)
{
    leererVertrag(1, 1, QDate(2020, 1, 1), QDate(2023, 12, 31));
    EXPECT_EQ(lauf()->AutomatischeSollstellung(false), A::Ausgang::KeineVertraege);
    EXPECT_EQ(messages.texts(), QStringList{A::KeineVertraegeText(QDate(2024, 3, 1), QDate(2024, 3, 31))});
    EXPECT_EQ(messages.texts().front(),
              QStringLiteral("Für den Zeitraum 01.03.2024 bis 31.03.2024 sind keine Verträge vorhanden. Keine automatische Sollstellung möglich."));
}

TEST_F(SEVAutomatischeSollstellungTest, AProcessedMonthIsAskedAgain)
{
    sevHaus(2, QStringLiteral("Mietshaus Süd"));
    einheit(2, 1, QStringLiteral("Laden"));
    for (int onr : {1, 2})
        regeln(onr, leererVertrag(onr, 1), {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 100}});
    auto alle = [&] {
        auto l = lauf();
        l->AlleObjekte = true;
        l->HausListe = {1, 2};
        return l;
    };
    auto zahl = [&](int onr) {
        return anzahl(QStringLiteral("select count(*) from SEVMIETEN where ONR=:O"), {{QStringLiteral("O"), onr}});
    };
    // House 1 alone first: the month is then partly processed.
    ASSERT_EQ(lauf()->AutomatischeSollstellung(false), A::Ausgang::Erstellt);
    auto l = alle();
    EXPECT_EQ(l->MonatsstatusLaden(2024)[2], A::Teilweise);
    EXPECT_EQ(l->MonatsstatusLaden(2024)[3], A::KeinHaus);

    messages.messages.clear();
    messages.answers = {mrOk, mrYes, mrOk};
    ASSERT_EQ(l->AutomatischeSollstellung(false), A::Ausgang::Erstellt);
    EXPECT_EQ(messages.texts().mid(0, 2), (QStringList{A::kMsgTeilweise, A::kMsgNochNicht}));
    EXPECT_EQ(zahl(1), 1);
    EXPECT_EQ(zahl(2), 1);
    EXPECT_EQ(l->Monatsstatus[2], A::AlleHaeuser);

    // Every house done: the warning; No writes nothing.
    messages.messages.clear();
    messages.answers = {mrNo};
    EXPECT_EQ(alle()->AutomatischeSollstellung(false), A::Ausgang::Abgebrochen);
    EXPECT_EQ(messages.texts(), QStringList{A::kMsgErneut});
    EXPECT_EQ(zahl(1) + zahl(2), 2);

    // A single contract already run for the month asks before it writes twice.
    messages.messages.clear();
    messages.answers = {mrNo};
    EXPECT_EQ(lauf()->AutomatischeSollstellung(true, 1, 300100), A::Ausgang::Abgebrochen);
    EXPECT_EQ(messages.texts(), QStringList{A::kMsgErneut});
    EXPECT_EQ(zahl(1), 1);
}

TEST_F(SEVAutomatischeSollstellungTest, HousesOfTheChoiceWithoutContractsAreMarkedToo)
{
    sevHaus(2, QStringLiteral("Leeres Haus"));
    regeln(1, leererVertrag(1, 1), {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 100}});
    auto l = lauf();
    l->AlleObjekte = true;
    l->HausListe = {1, 2};
    ASSERT_EQ(l->AutomatischeSollstellung(false), A::Ausgang::Erstellt);
    EXPECT_EQ(l->MonatsstatusLaden(2024)[2], A::AlleHaeuser);
    EXPECT_EQ(value(QStringLiteral("select SMONAT from SEVSOLLGEST where ONR=2 and JAHR=2024")).toString(), QStringLiteral("001000000000"));
}

// Unit 1 changed hands on 15.03.2024; the run reaches the new owner's contract
// first. A rent paid in March for February is credited to the old contract,
// whose own items then follow the credit's voucher number.
TEST_F(SEVAutomatischeSollstellungTest, ACreditIntoAContractLaterInTheHouseKeepsItsVouchersRunning)
{
    konto(1, 200101, QStringLiteral("Voreigentümer"), 65);
    db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR, DATUMVON, DATUMBIS, BELEGNR, SEVBANKNR, HGWEG, "
                                "MIETBERECHNUNG, MIETFESTBETRAG, MIETGARANTIEART, VERWPROZART, VERWFESTBETRAG, VERWPROZARTLS, "
                                "VERWFESTBETRAGLS, SRLART) values (1, 300101, 200101, 7, '2020-01-01', '2024-03-15', 11, 1, 2, 2, "
                                "100, 0, 2, 0, 1, 0, 2)"));
    regeln(1, leererVertrag(1, 1, QDate(2024, 3, 16)), {{QStringLiteral("MIETBERECHNUNG"), 0}});
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, TEXT, KNROP, ARTOP) "
                                "values (gen_id(BUCHUNG_BNR_GEN, 1), 1, 1, 1800, 100100, '2024-03-02', '2024-02-28', 450, 'Miete', "
                                "60000, 1)"));

    ASSERT_EQ(lauf()->AutomatischeSollstellung(false), A::Ausgang::Erstellt) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(posten(300100).empty());
    QStringList alt;
    Query q(db(), QStringLiteral("select BELEGNR, KNR, BETRAG from SEVMIETEN where SEVKNR=300101 order by BNR"));
    q.exec();
    while (q.next())
        alt << QStringLiteral("%1:%2:%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toDouble(), 0, 'f', 2);
    EXPECT_EQ(alt.join(u' '), QStringLiteral("12:60:450.00 13:60:100.00"));
    EXPECT_EQ(value(QStringLiteral("select BELEGNR from SEVERTRAG where SEVKNR=300101")).toInt(), 13);
}

TEST_F(SEVAutomatischeSollstellungTest, AFailureInTheThirdContractLeavesNoItem)
{
    for (int enr = 1; enr <= 3; ++enr) {
        if (enr > 1)
            einheit(1, enr, QStringLiteral("Whg %1").arg(enr));
        regeln(1, leererVertrag(1, enr), {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 100}});
    }
    db().commitRetaining();
    // Another workstation holds the third contract.
    Database andere;
    andere.open(db().path());
    andere.execute(QStringLiteral("update SEVERTRAG set BELEGNR=BELEGNR where ONR=1 and SEVKNR=300300"));

    EXPECT_EQ(lauf()->AutomatischeSollstellung(false), A::Ausgang::Fehler);
    andere.rollbackRetaining();
    andere.close();
    EXPECT_EQ(messages.texts().back(), QStringLiteral("Ein Fehler ist aufgetreten. Automatische Sollstellung kann nicht durchgeführt werden."));
    db().rollbackRetaining();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where LETZTJAHRMON is not null")), 0);
    EXPECT_EQ(value(QStringLiteral("select SMONAT from SEVSOLLGEST where ONR=1 and JAHR=2024")).toString(), QStringLiteral("000000000000"));
}

// A mixed house: the owner's agreed house money and the tenant's agreed rent come
// from the graduated advance payments valid on the run's date and month.
TEST_F(SEVAutomatischeSollstellungTest, HouseMoneyAndVacancyFeeFromTheAgreedPayments)
{
    sevHaus(2, QStringLiteral("Gemischtes Haus"), 2);
    einheit(2, 1, QStringLiteral("Laden"));
    auto staffel = [&](int knr, int zpos, const QDate& ab, double betrag) {
        db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) "
                                    "values (2, :K, :P, '2020-01-01', 1, :D, :B)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("P"), zpos}, {QStringLiteral("D"), ab}, {QStringLiteral("B"), betrag}});
    };
    staffel(200100, 1, QDate(2024, 3, 5), 250); // house money, valid from the run's date
    staffel(200100, 2, QDate(2024, 1, 1), 50);  // reserve of the association
    staffel(100100, 1, QDate(2024, 1, 1), 500); // rent
    staffel(100100, 3, QDate(2024, 1, 1), 100); // service charges
    db().execute(QStringLiteral("update BEWOHNER set BEWSTATUS=1 where ONR=2 and KNR=100100"));
    const int s = leererVertrag(2, 1);
    regeln(2, s,
           {{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 1000}, {QStringLiteral("HGWEG"), 0},
            {QStringLiteral("VERWPROZARTLS"), 0}, {QStringLiteral("VERWPROZMIETELS"), 4}, {QStringLiteral("VERWPROZMINLS"), 10},
            {QStringLiteral("VERWPROZMAXLS"), 30}, {QStringLiteral("VERWVZARTEN"), 5}});

    SEVMietzahlen zahlen(db(), *Main_DM);
    Vars->LoadVZArten(2, db());
    EXPECT_DOUBLE_EQ(zahlen.HausgeldEigentuemer(2, 200100, QDate(2024, 3, 5)), 300.0);
    EXPECT_DOUBLE_EQ(zahlen.HausgeldEigentuemer(2, 200100, QDate(2024, 3, 1)), 51.0);
    EXPECT_DOUBLE_EQ(zahlen.VZSummeBewohner(2, 100100, 1, QDate(2024, 3, 1)), 500.0);
    EXPECT_DOUBLE_EQ(zahlen.VZSummeBewohner(2, 100100, 5, QDate(2024, 3, 1)), 600.0);

    auto l = lauf();
    l->HausONR = 2;
    ASSERT_EQ(l->AutomatischeSollstellung(false), A::Ausgang::Erstellt);
    // Vacant: 4 % of the agreed 600 is 24; the house money of the run's date.
    EXPECT_EQ(kurz(posten()), QStringLiteral("60:1000.00 50:24.00 51:300.00"));

    // Not due: the house's schedule of the owners' house money decides.
    db().execute(QStringLiteral("delete from SEVMIETEN"));
    db().execute(QStringLiteral("update VORAUSZ set SOLL=4, MONAT=12 where ONR=2 and KKLASSE=15"));
    l = lauf();
    l->HausONR = 2;
    messages.messages.clear();
    messages.answers = {mrYes, mrOk};
    ASSERT_EQ(l->AutomatischeSollstellung(false), A::Ausgang::Erstellt);
    EXPECT_EQ(kurz(posten()), QStringLiteral("60:1000.00 50:24.00"));
    EXPECT_EQ(messages.texts().front(), A::kMsgErneut);
}

// A run over several houses: each house takes its own payment kinds and
// house-money schedule, each item and progress line the names of its own
// contract's owner and unit, also when the owner's and the unit's names are
// empty.
TEST_F(SEVAutomatischeSollstellungTest, EachHouseAndContractKeepsItsOwnData)
{
    sevHaus(2, QStringLiteral("Gemischtes Haus"), 2);
    sevHaus(3, QStringLiteral("Zweites gemischtes Haus"), 2);
    einheit(2, 1, QStringLiteral("Laden"));
    einheit(3, 1, QStringLiteral("Büro"));
    person(8, QStringLiteral("Schmidt"), QStringLiteral("Eva"));
    auto hausgeld = [&](int onr, double betrag) {
        db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) "
                                    "values (:O, 200100, 1, '2020-01-01', 1, '2024-01-01', :B)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("B"), betrag}});
    };
    hausgeld(2, 250);
    hausgeld(3, 400);
    // House 3 collects the house money in December only.
    db().execute(QStringLiteral("update VORAUSZ set SOLL=4, MONAT=12 where ONR=3 and KKLASSE=15"));
    const SqlParams feste{{QStringLiteral("MIETBERECHNUNG"), 2}, {QStringLiteral("MIETFESTBETRAG"), 1000},
                          {QStringLiteral("VERWPROZART"), 2}, {QStringLiteral("VERWFESTBETRAG"), 20}};
    regeln(1, leererVertrag(1, 1), feste);
    for (int onr : {2, 3}) {
        regeln(onr, leererVertrag(onr, 1), feste);
        regeln(onr, 300100, {{QStringLiteral("HGWEG"), 0}});
    }
    regeln(2, 300100, {{QStringLiteral("EIGNR"), 8}});
    person(9, QString(), QString());
    regeln(3, 300100, {{QStringLiteral("EIGNR"), 9}});
    db().execute(QStringLiteral("update WOHNUNG set EBEZ=null where ONR=3 and ENR=1"));

    auto l = lauf();
    l->AlleObjekte = true;
    l->HausListe = {1, 2, 3};
    QStringList fortschritt;
    l->Fortschritt = [&](int position, int maximum, const QString& text) {
        fortschritt << QStringLiteral("%1/%2 %3").arg(position).arg(maximum).arg(text);
    };
    ASSERT_EQ(l->AutomatischeSollstellung(false), A::Ausgang::Erstellt) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(fortschritt, (QStringList{QStringLiteral("1/3 Vertrag 001 - S.001.00 E.001.00 Müller Hans, Whg 1"),
                                        QStringLiteral("2/3 Vertrag 002 - S.001.00 E.001.00 Schmidt Eva, Laden"),
                                        QStringLiteral("3/3 Vertrag 003 - S.001.00 E.001.00  , ")}));

    struct Fall {
        int onr;
        QString erwartet;
        QString vertragsText;
    };
    const Fall faelle[] = {
        {1, QStringLiteral("60:1000.00 50:20.00"), QStringLiteral("S.001.00 Müller Hans, Whg 1")},
        {2, QStringLiteral("60:1000.00 50:20.00 51:250.00"), QStringLiteral("S.001.00 Schmidt Eva, Laden")},
        {3, QStringLiteral("60:1000.00 50:20.00"), QStringLiteral("S.001.00  , ")},
    };
    for (const Fall& f : faelle) {
        std::vector<Posten> p;
        Query q(db(), QStringLiteral("select KNR, BETRAG, TEXT, STATUS, BUCHDATUM from SEVMIETEN where ONR=:O order by BNR"));
        q.bind(QStringLiteral("O"), f.onr);
        q.exec();
        while (q.next())
            p.push_back({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString(), q.value(3), q.value(4)});
        EXPECT_EQ(kurz(p), f.erwartet) << "house " << f.onr;
        ASSERT_GE(p.size(), 2u);
        // The contract's text as every list shows it.
        EXPECT_EQ(TU1_DM::SEVKontoBezeichnung(db(), 300100, f.onr), f.vertragsText) << "house " << f.onr;
        EXPECT_EQ(p[1].text, QStringLiteral("Verwaltervergütung 03.24 ") + f.vertragsText) << "house " << f.onr;
        if (p.size() > 2)
            EXPECT_EQ(p[2].text, QStringLiteral("Hausgeld an WEG 03.24 ") + f.vertragsText);
    }
}

}
