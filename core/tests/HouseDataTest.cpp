#include "core/tests/GlobalStateFixture.h"

#include "core/schema/InstalledObjects.h"

#include <QDate>
#include <algorithm>

using namespace domv;
using namespace domv::test;

namespace {

class HouseDataTest : public GlobalStateTest {
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        AktObjektArt = 0;
    }
    void TearDown() override
    {
        AktObjektArt = 0;
        GlobalStateTest::TearDown();
    }

    void house(int onr, const QString& obez = {}, const QString& str = {}, int bsonst = 0, int verwnr = 1)
    {
        QStringList ga, zero;
        for (int i = 1; i <= 99; ++i) {
            ga << QStringLiteral("GA%1").arg(i);
            zero << QStringLiteral("0");
        }
        db().execute(QStringLiteral("update or insert into VERWALTER (NR) values (:V) matching (NR)"), {{"V", verwnr}});
        db().execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, BSONST, VERWNR, %1) values (:ONR, :OBEZ, :STR, :BS, :V, %2)")
                         .arg(ga.join(u','), zero.join(u',')),
                     {{"ONR", onr}, {"OBEZ", obez}, {"STR", str}, {"BS", bsonst}, {"V", verwnr}});
    }
    // A personal account taking part in the run (mark), with its period.
    void konto(int onr, int knr, int mark = 1, QDate von = QDate(2025, 1, 1), QDate bis = QDate(2025, 12, 31))
    {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KABRECHNEN, IHRABRVON, IHRABRBIS, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (:ONR, :KNR, :KS, 'Person', :KBEW, :M, :VON, :BIS, 0, 0, 0)"),
                     {{"ONR", onr}, {"KNR", knr}, {"KS", QString::number(knr)}, {"KBEW", knr < 200000 ? "J" : "N"}, {"M", mark}, {"VON", von}, {"BIS", bis}});
    }
    void ledger(int onr, int knr, const QString& bez, int klasse, const QString& kbew)
    {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (:ONR, :KNR, :KS, :B, :K, :KBEW, 0, 0, 0)"),
                     {{"ONR", onr}, {"KNR", knr}, {"KS", QString::number(knr)}, {"B", bez}, {"K", klasse}, {"KBEW", kbew}});
    }
    void anteil(int onr, int knr, int key, double s)
    {
        static const QString insert = [] {
            QString cols, vals;
            for (int n = 1; n <= 99; ++n) {
                cols += QStringLiteral(",S%1").arg(n);
                vals += QStringLiteral(",0");
            }
            return QStringLiteral("update or insert into ANTEILE (ONR, KNR, HEIZKWHG, WIPLHEIZK%1) values (:ONR, :KNR, 0, 0%2) matching (ONR, KNR)").arg(cols, vals);
        }();
        if (!db().scalar(QStringLiteral("select 1 from ANTEILE where ONR=:ONR and KNR=:KNR"), {{"ONR", onr}, {"KNR", knr}}).isValid())
            db().execute(insert, {{"ONR", onr}, {"KNR", knr}});
        db().execute(QStringLiteral("update ANTEILE set S%1=:S where ONR=:ONR and KNR=:KNR").arg(key), {{"ONR", onr}, {"KNR", knr}, {"S", s}});
    }
    void personen(int onr, int knr, int ptnr, QDate ab, double anz)
    {
        db().execute(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, PTNR, AB, ANZ) values (next value for PERSONEN_LFNR_GEN, :ONR, :KNR, :P, :AB, :ANZ)"),
                     {{"ONR", onr}, {"KNR", knr}, {"P", ptnr}, {"AB", ab}, {"ANZ", anz}});
    }
    void zaehler(int onr, int knr, int m, double anf, double ende, double faktor)
    {
        if (!db().scalar(QStringLiteral("select 1 from WZAEHLER where ONR=:ONR and KNR=:KNR"), {{"ONR", onr}, {"KNR", knr}}).isValid())
            db().execute(QStringLiteral("insert into WZAEHLER (ONR, KNR) values (:ONR, :KNR)"), {{"ONR", onr}, {"KNR", knr}});
        db().execute(QStringLiteral("update WZAEHLER set ZANF%1=:A, ZENDE%1=:E, ZUMRECH%1=:F where ONR=:ONR and KNR=:KNR").arg(m),
                     {{"ONR", onr}, {"KNR", knr}, {"A", anf}, {"E", ende}, {"F", faktor}});
    }
    TUmlageschluessel& key(int n, int art, int zsumme = 0)
    {
        TUmlageschluessel& k = vars->Schluessel[size_t(n)];
        k.Nr = n;
        k.Art = art;
        k.ZSumme = zsumme;
        k.Zaehler = art == 4;
        k.Verwendet = true;
        return k;
    }
    void uschlu(const char* table, int lfdnr, int onr, int nr, int art = 1, int zsumme = 0)
    {
        db().execute(QStringLiteral("insert into %1 (LFDNR, ONR, NR, ART, ZSUMME, BEZ) values (:L, :ONR, :NR, :ART, :Z, 'Schl')").arg(QLatin1String(table)),
                     {{"L", lfdnr}, {"ONR", onr}, {"NR", nr}, {"ART", art}, {"Z", zsumme}});
    }
    double ga(int onr, int n) { return db().scalar(QStringLiteral("select GA%1 from OBJEKTE where ONR=:ONR").arg(n), {{"ONR", onr}}).toDouble(); }
};

TEST_F(HouseDataTest, OverlapDaysClipsToThePeriod)
{
    const QDate jan1(2025, 1, 1), dec31(2025, 12, 31);
    struct Case {
        QDate start, end;
        bool overlaps;
        QDate wantStart, wantEnd;
        int days;
    } cases[] = {
        {QDate(2025, 3, 15), QDate(), true, QDate(2025, 3, 15), dec31, 292},      // open end
        {QDate(2024, 6, 1), QDate(2024, 12, 31), false, {}, {}, -1},             // ends the year before
        {QDate(2026, 1, 1), QDate(), false, {}, {}, -1},                          // starts after
        {QDate(2024, 7, 1), QDate(2025, 1, 31), true, jan1, QDate(2025, 1, 31), 31},
        {QDate(2025, 12, 31), QDate(2026, 5, 1), true, dec31, dec31, 1},
        {QDate(), QDate(2025, 2, 28), true, jan1, QDate(2025, 2, 28), 59},        // empty start: from the beginning
    };
    for (const Case& c : cases) {
        QDate s = c.start, e = c.end;
        int days = -1;
        EXPECT_EQ(TMain_DM::OverlapDays(s, e, jan1, dec31, days), c.overlaps) << c.start.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(days, c.days);
        if (c.overlaps) {
            EXPECT_EQ(s, c.wantStart);
            EXPECT_EQ(e, c.wantEnd);
        }
    }
}

TEST_F(HouseDataTest, ShareAndFixedKeysSumTheirAccountsWithTheSettlementRounding)
{
    house(1);
    konto(1, 100100);
    konto(1, 100101); // former tenant of the same unit, takes part too
    konto(1, 100200, 2);
    konto(1, 100300, 0); // not in this run
    konto(1, 200100);
    anteil(1, 100100, 5, 1000.5679);
    anteil(1, 100101, 5, 99);
    anteil(1, 100200, 5, 234);
    anteil(1, 100300, 5, 0.0001);
    anteil(1, 100100, 6, 1000.5679);
    anteil(1, 100200, 6, 234);
    anteil(1, 100300, 6, 500); // not taking part
    anteil(1, 200100, 55, 7.25);
    key(5, 1);
    key(6, 3);
    key(55, 1);
    key(8, 1).Verwendet = false;
    anteil(1, 100100, 8, 3);

    vars->AbrNachkommastellen = 3;
    dm->SumShares(1, QDate(2025, 12, 31));
    EXPECT_DOUBLE_EQ(vars->Schluessel[5].Gesamt, 1234.568); // 1234.5680 current accounts only, rounded to 3
    EXPECT_NEAR(vars->Schluessel[6].Gesamt, 1234.5679, 1e-9); // fixed amounts stay unrounded
    EXPECT_DOUBLE_EQ(vars->Schluessel[55].Gesamt, 7.25);
    EXPECT_EQ(vars->Schluessel[8].Gesamt, 0.0); // not in use

    vars->AbrNachkommastellen = 2;
    dm->SumShares(1, QDate(2025, 12, 31));
    EXPECT_DOUBLE_EQ(vars->Schluessel[5].Gesamt, 1234.57);
    EXPECT_DOUBLE_EQ(vars->Schluessel[6].Gesamt, 1234.57);
}

TEST_F(HouseDataTest, MeterKeysWeighReadingsWithTheirFactors)
{
    house(1);
    konto(1, 100100, 1);
    konto(1, 100200, 3);
    konto(1, 100300, 2); // takes part, but not in meter totals
    zaehler(1, 100100, 1, 10, 30, 2);   // 40
    zaehler(1, 100100, 3, 5, 6, 10);    // 10
    zaehler(1, 100100, 2, 0, 1000, 1);  // meter 2 is not in the mask
    zaehler(1, 100200, 1, 0, 1.5, 2);   // 3
    zaehler(1, 100300, 1, 0, 100, 1);
    key(10, 4, 5);
    key(11, 4, 0);
    vars->AbrNachkommastellen = 2;
    dm->SumShares(1, QDate(2025, 12, 31));
    EXPECT_DOUBLE_EQ(vars->Schluessel[10].Gesamt, 53.0);
    EXPECT_EQ(vars->Schluessel[11].Gesamt, 0.0);
}

TEST_F(HouseDataTest, PersonKeysCountPersonDays)
{
    house(1);
    konto(1, 100100);
    personen(1, 100100, 1, QDate(2025, 1, 1), 2);
    personen(1, 100100, 1, QDate(2025, 7, 1), 3);
    personen(1, 100100, 2, QDate(2025, 1, 1), 10); // another count
    konto(1, 100201, 1, QDate(2025, 1, 1), QDate(2025, 3, 31)); // former tenant, moved out in March
    personen(1, 100201, 1, QDate(2020, 1, 1), 1);
    konto(1, 200100);
    personen(1, 200100, 1, QDate(2025, 1, 1), 4);
    key(2, 2);
    key(51, 2);
    vars->AbrNachkommastellen = 2;

    vars->AbrAuswArt = 1;
    dm->SumShares(1, QDate(2025, 12, 31));
    EXPECT_DOUBLE_EQ(vars->Schluessel[2].Gesamt, 2 * 181 + 3 * 184 + 90);
    EXPECT_DOUBLE_EQ(vars->Schluessel[51].Gesamt, 4 * 365);

    // A settlement period ending in June ends the last count there; a budget plan
    // runs it to the account's own end and leaves former tenants out.
    dm->SumShares(1, QDate(2025, 6, 30));
    EXPECT_DOUBLE_EQ(vars->Schluessel[2].Gesamt, 2 * 181 + 90);
    vars->AbrAuswArt = 4;
    dm->SumShares(1, QDate(2025, 6, 30));
    EXPECT_DOUBLE_EQ(vars->Schluessel[2].Gesamt, 2 * 181 + 3 * 184);
}

TEST_F(HouseDataTest, OtherDayKeysWeighSharesWithSettlementDays)
{
    house(1);
    konto(1, 100100, 1, QDate(2025, 1, 1), QDate(2025, 1, 31));
    konto(1, 200100, 1);
    konto(1, 100200, 3); // only accounts marked 1 count
    anteil(1, 100100, 7, 2);
    anteil(1, 200100, 7, 1);
    anteil(1, 100200, 7, 100);
    key(7, 2);
    dm->SumShares(1, QDate(2025, 12, 31));
    EXPECT_DOUBLE_EQ(vars->Schluessel[7].Gesamt, 2 * 31 + 365);
}

TEST_F(HouseDataTest, RepairKeysLeavesOneRowPerKeyAndAddsShareRows)
{
    house(1, QStringLiteral("Eins"), {}, 0);
    house(2, QStringLiteral("Zwei"), {}, 0);
    uschlu("BUSCHLU", 10, 1, 5);
    uschlu("BUSCHLU", 3, 1, 5);
    uschlu("BUSCHLU", 12, 1, 5);
    uschlu("BUSCHLU", 4, 1, 6);
    uschlu("BUSCHLU", 20, 2, 5);
    uschlu("BUSCHLU", 21, 2, 6);
    uschlu("EUSCHLU", 30, 2, 60);
    uschlu("EUSCHLU", 31, 2, 60);
    konto(1, 100100);
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ID) values (1, 100100, 41)"));
    konto(2, 200100);
    db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, ID) values (2, 200100, 77)"));
    konto(2, 300100); // special-property account without a person row
    vars->AktONR = 1;

    dm->RepairKeys();

    // The keys of the shipped template charts stay as they are.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from BUSCHLU where MKRNR=1 and ONR is null")).toInt(), 49);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from EUSCHLU where MKRNR=1 and ONR is null")).toInt(), 50);
    Query q(db(), QStringLiteral("select ONR, NR, LFDNR from BUSCHLU where MKRNR is null union all "
                                 "select ONR, NR, LFDNR from EUSCHLU where MKRNR is null order by 1, 2"));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    EXPECT_EQ(rows, (QStringList{"1/5/3", "1/6/4", "2/5/20", "2/6/21", "2/60/30"}));

    EXPECT_EQ(db().scalar(QStringLiteral("select ID from ANTEILE where ONR=1 and KNR=100100")).toInt(), 41);
    EXPECT_EQ(db().scalar(QStringLiteral("select ID from ANTEILE where ONR=2 and KNR=200100")).toInt(), 77);
    EXPECT_FALSE(db().scalar(QStringLiteral("select ID from ANTEILE where ONR=2 and KNR=300100")).isValid());
    EXPECT_EQ(vars->Schluessel[1].Nr, 5); // keys reloaded for the current house
    EXPECT_EQ(vars->Schluessel[2].Nr, 6);
}

TEST_F(HouseDataTest, RepairKeysStoresTheTotalsOfTheHouseKind)
{
    house(1, {}, {}, 0);
    house(2, {}, {}, 2);
    for (int onr : {1, 2}) {
        uschlu("BUSCHLU", onr * 100 + 1, onr, 1, 1);
        uschlu("BUSCHLU", onr * 100 + 2, onr, 2, 2);        // person key
        uschlu("BUSCHLU", onr * 100 + 3, onr, 3, 4, 3);     // meters 1 and 2
        uschlu("BUSCHLU", onr * 100 + 4, onr, 4, 3);
        uschlu("EUSCHLU", onr * 100 + 50, onr, 50, 1);
        konto(onr, 100100);
        konto(onr, 100101);
        konto(onr, 200100);
        anteil(onr, 100100, 1, 60);
        anteil(onr, 100101, 1, 60); // former tenant: not in a share key total
        anteil(onr, 100100, 4, 5);
        anteil(onr, 100101, 4, 6);
        anteil(onr, 200100, 50, 1000);
        zaehler(onr, 100100, 1, 10, 20, 3);
        zaehler(onr, 100100, 2, 1, 2, 3);
        personen(onr, 100100, 1, QDate(2025, 1, 1), 2);
    }
    db().execute(QStringLiteral("update OBJEKTE set GA50 = 123"));

    vars->AktONR = 1;
    AktObjektArt = 0;
    dm->RepairKeys();
    EXPECT_DOUBLE_EQ(ga(1, 1), 60);
    EXPECT_DOUBLE_EQ(ga(1, 2), 0); // person keys have no stored total
    EXPECT_DOUBLE_EQ(ga(1, 3), 11); // plain difference of readings
    EXPECT_DOUBLE_EQ(ga(1, 4), 11);
    EXPECT_DOUBLE_EQ(ga(1, 50), 123); // a rental house keeps its owner-side totals
    EXPECT_DOUBLE_EQ(ga(2, 1), 0);

    vars->AbrAuswArt = 1;
    konto(1, 100200); // settlement marks already set by konto()
    key(2, 2);
    dm->SumShares(1, QDate(2025, 12, 31));
    EXPECT_DOUBLE_EQ(vars->Schluessel[2].Gesamt, 730); // while the run total counts person-days

    // A house of both kinds, whose row the caller is editing.
    vars->AktONR = 2;
    AktObjektArt = 2;
    dm->ObjekteIBDataset.setParam(QStringLiteral("IONR"), 2);
    dm->ObjekteIBDataset.open();
    dm->ObjekteIBDataset.edit();
    dm->ObjekteIBDataset.setValue(QStringLiteral("OBEZ"), QStringLiteral("Neu"));
    dm->RepairKeys();
    EXPECT_TRUE(dm->ObjekteIBDataset.isEditing());
    EXPECT_DOUBLE_EQ(ga(2, 1), 60);
    EXPECT_DOUBLE_EQ(ga(2, 50), 1000);
    EXPECT_EQ(db().scalar(QStringLiteral("select OBEZ from OBJEKTE where ONR=2")).toString(), "Neu");
    dm->ObjekteIBDataset.cancel();

    // Left open on another house: that row stays as it is, the current house gets its totals.
    dm->ObjekteIBDataset.close();
    dm->ObjekteIBDataset.setParam(QStringLiteral("IONR"), 1);
    dm->ObjekteIBDataset.open();
    db().execute(QStringLiteral("update OBJEKTE set GA1 = 0"));
    dm->RepairKeys();
    EXPECT_EQ(dm->ObjekteIBDataset.state(), Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(ga(1, 1), 0);
    EXPECT_DOUBLE_EQ(ga(2, 1), 60);
    EXPECT_DOUBLE_EQ(ga(2, 50), 1000);
    dm->ObjekteIBDataset.close();
}

TEST_F(HouseDataTest, HouseListsShowNumberNameAndStreet)
{
    house(7, QStringLiteral(" Sonnenhof "), QStringLiteral("Hauptstr. 1 "));
    house(1234, QStringLiteral("Park"), QStringLiteral("Allee 2"));
    house(20, QStringLiteral("Fremd"), QStringLiteral("Weg 3"), 1, 2); // another administrator
    vars->AktVerwNr = 1;
    schema::installObject(db(), QStringLiteral("GET_HAUSLIST"));
    schema::installObject(db(), QStringLiteral("GET_HAUSLIST_TYP"));

    TDM_2::EntryList list;
    int onr = 0;
    EXPECT_EQ(dm2->FillHausList(list, onr, -1), 0);
    EXPECT_EQ(onr, 7);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Text, "007 Sonnenhof, Hauptstr. 1");
    EXPECT_EQ(list[1].Text, "1234 Park, Allee 2");
    EXPECT_EQ(list[1].Key, 1234);

    onr = 1234;
    EXPECT_EQ(dm2->FillHausList(list, onr, -1), 1);
    onr = 99;
    EXPECT_EQ(dm2->FillHausList(list, onr, -1), 0);

    vars->AlleObjekte = 1;
    QStringList numbers;
    onr = 20;
    EXPECT_EQ(dm2->FillHausCombo(-1, onr, list, &numbers), 1);
    EXPECT_EQ(numbers, (QStringList{"7", "20", "1234"}));
    EXPECT_EQ(dm2->FillHausListTyp(list, 20, 1), 0);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(HouseDataTest, AccountListsFollowKindAndHouseSide)
{
    house(3, QStringLiteral("H"), {}, 0); // rental only
    ledger(3, 400, QStringLiteral("Strom"), 1, QStringLiteral("J"));
    ledger(3, 410, QStringLiteral("Verwalter WEG"), 1, QStringLiteral("N"));
    konto(3, 100100);
    konto(3, 200100);
    db().execute(QStringLiteral("update KONTEN set KNRSTR='1/00', KBEZ='Meier' where ONR=3 and KNR=100100"));

    TDM_2::EntryList list;
    EXPECT_EQ(dm2->FillKontenList(0, 100100, 3, list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Text, "1/00 Meier");

    EXPECT_EQ(dm2->FillKontenList(3, 999, 3, list), 0);
    ASSERT_EQ(list.size(), 1u); // the owner-side cost account is left out
    EXPECT_EQ(list[0].Text, "00400    Strom");

    // Tenant group, position 0 ("and KKLASSE=1"), the owner account is dropped as well.
    EXPECT_EQ(dm2->FillKontenCombo(list, 0, 0, 3, 400), 0);
    EXPECT_EQ(list.size(), 1u);
    // Owner group on the same house keeps only the owner-side cost account.
    dm2->FillKontenCombo(list, 0, 1, 3, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Key, 410);
}

TEST_F(HouseDataTest, AccountListsReadTogetherAreTheListsReadOneByOne)
{
    house(3, QStringLiteral("H"), {}, 0); // rental only
    ledger(3, 400, QStringLiteral("Strom"), 1, QStringLiteral("J"));
    ledger(3, 410, QStringLiteral("Verwalter WEG"), 1, QStringLiteral("N")); // owner side
    ledger(3, 600, QStringLiteral("Vorauszahlungen"), 19, QStringLiteral("J"));
    ledger(3, 700, QStringLiteral("Miete"), 30, QStringLiteral("J"));
    ledger(3, 710, QStringLiteral("Zinsen"), 30, QStringLiteral("J")); // EA stays null
    db().execute(QStringLiteral("update KONTEN set EA=6 where ONR=3 and KNR=700"));
    auto keys = [](const TDM_2::EntryList& l) {
        std::vector<int> k;
        for (const ListEntry& e : l)
            k.push_back(e.Key);
        return k;
    };
    std::vector<TDM_2::EntryList> listen;
    dm2->FillKontenListen({7, 3}, 3, 0, listen);
    ASSERT_EQ(listen.size(), 2u);
    EXPECT_EQ(keys(listen[0]), (std::vector<int>{600, 700}));
    EXPECT_EQ(keys(listen[1]), (std::vector<int>{400}));
    for (const std::vector<int>& kinds : {std::vector<int>{7, 3}, std::vector<int>{3, 5, 19}}) {
        dm2->FillKontenListen(kinds, 3, 0, listen);
        for (size_t k = 0; k < kinds.size(); ++k) {
            TDM_2::EntryList allein;
            dm2->FillKontenList(kinds[k], -1, 3, allein);
            EXPECT_EQ(keys(listen[k]), keys(allein)) << kinds[k];
            for (size_t i = 0; i < std::min(allein.size(), listen[k].size()); ++i)
                EXPECT_EQ(listen[k][i].Text, allein[i].Text);
        }
    }
}

TEST_F(HouseDataTest, BankListPutsTheDirectDebitBanksFirst)
{
    house(1, QStringLiteral("A"));
    house(2, QStringLiteral("B"));
    auto bank = [&](int nr, const QString& kurz, int art) {
        db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, BLZ, KONTO, BIC, IBAN) values (:NR, :ART, :K, :B, '10020030', '12345', 'BANKDEFFXXX', :IBAN)"),
                     {{"NR", nr}, {"ART", art}, {"K", kurz}, {"B", QStringLiteral("Bank ") + kurz}, {"IBAN", QStringLiteral("DE00%1").arg(nr)}});
    };
    auto link = [&](int onr, int nr, int knr) {
        ledger(onr, knr, QStringLiteral("Bank"), 20, QStringLiteral("J"));
        db().execute(QStringLiteral("update KONTEN set BANKNR=:NR where ONR=:ONR and KNR=:KNR"), {{"NR", nr}, {"ONR", onr}, {"KNR", knr}});
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:ONR, :NR, :KNR)"), {{"ONR", onr}, {"NR", nr}, {"KNR", knr}});
    };
    bank(1, QStringLiteral("Giro"), 0);
    bank(2, QStringLiteral("Kasse"), 1);
    bank(3, QStringLiteral("Ruecklage"), 0);
    link(1, 1, 2000);
    link(1, 2, 2010);
    link(1, 3, 2020);
    link(2, 3, 2020);
    db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=2, LEVBANKNR2=3 where ONR=1"));

    TDM_2::EntryList list;
    QStringList kinds;
    int selected = -1;
    SEPAFormat = false;
    EXPECT_EQ(dm2->FillBankList(list, 1, &kinds, selected, false, -1), 0);
    EXPECT_EQ(selected, 2);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Key, 2);
    EXPECT_EQ(list[1].Key, 3); // the second direct-debit bank moved up from third place
    EXPECT_EQ(list[2].Key, 1);
    EXPECT_EQ(kinds, (QStringList{"1", "0", "0"}));
    EXPECT_EQ(list[0].Text, "Kasse -> Bank Kasse");
    EXPECT_EQ(list[2].Text, "Giro -> Kto. 12345, BLZ 10020030, Bank Giro");
    schema::installObject(db(), QStringLiteral("KONTOSALDO_ALT"));

    SEPAFormat = true;
    selected = 99; // not listed: the first bank
    EXPECT_EQ(dm2->FillBankList(list, 1, nullptr, selected, false, 0), 0);
    EXPECT_EQ(selected, list[0].Key);
    ASSERT_EQ(list.size(), 2u); // bank accounts only
    const auto giro = std::find_if(list.begin(), list.end(), [](const TDM_2::ListEntry& e) { return e.Key == 1; });
    ASSERT_NE(giro, list.end());
    EXPECT_EQ(giro->Text, "Giro -> IBAN: DE001, BIC: BANKDEFFXXX, Bank Giro");
    SEPAFormat = false;

    // All houses: the bank shared by both houses is listed once.
    vars->AlleObjekte = 1;
    selected = 1;
    EXPECT_EQ(dm2->FillBankList(list, -1, nullptr, selected, true, -1), 0);
    EXPECT_EQ(list.size(), 3u);

    EXPECT_EQ(dm2->GetBankKontoKNR(1, 3), 2020);
    EXPECT_EQ(dm2->GetBankKontoKNR(1, 99), 0);
    db().execute(QStringLiteral("insert into SLEVBUCH (LBNR, OPNR) values (17, 4711)"));
    EXPECT_EQ(dm2->GetSammlerOPNR(17), 4711);
    EXPECT_DOUBLE_EQ(dm2->GetKontoSaldoAlt(1, 2020, QDate(2025, 1, 1), true, false), 0.0);
}

TEST_F(HouseDataTest, NewHouseGetsTheStandardKeyRows)
{
    house(9);
    for (int n = 1; n <= 99; ++n)
        vars->Schluessel[size_t(n)] = TUmlageschluessel{};
    TUmlageschluessel& wohn = vars->Schluessel[1];
    wohn.Bezeichnung = QStringLiteral("Wohnfläche");
    wohn.Einheit = QStringLiteral("m²");
    wohn.Art = 1;
    TUmlageschluessel& wasser = vars->Schluessel[12];
    wasser.Bezeichnung = QStringLiteral("Wasser");
    wasser.Art = 4;
    wasser.Zaehler = true;
    wasser.ZSumme = 2 + 16; // meters 2 and 5
    vars->Schluessel[60].WEG = true;
    vars->Schluessel[60].Art = 3;

    dm2->CreateStandardUschlu(9, false);
    dm2->CreateStandardUschlu(14, true);
    db().commitRetaining();

    auto count = [&](const char* sql) { return db().scalar(QLatin1String(sql)).toInt(); };
    EXPECT_EQ(count("select count(*) from BUSCHLU where ONR=9 and MKRNR is null and NR between 1 and 49"), 49);
    EXPECT_EQ(count("select count(distinct NR) from BUSCHLU where ONR=9"), 49);
    EXPECT_EQ(count("select count(*) from EUSCHLU where ONR=9 and MKRNR is null and NR between 50 and 99"), 50);
    EXPECT_EQ(count("select count(distinct NR) from EUSCHLU where ONR=9"), 50);
    EXPECT_EQ(count("select count(*) from BUSCHLU where MKRNR=14 and ONR is null"), 49);
    EXPECT_EQ(count("select count(*) from EUSCHLU where MKRNR=14 and ONR is null"), 50);
    EXPECT_EQ(count("select count(*) from EUSCHLU where ONR=9 and NR=60 and WEG='J' and ART=3"), 1);

    vars->LoadUmlageschluessel(9, false, db());
    EXPECT_EQ(vars->Schluessel[1].Bezeichnung, "Wohnfläche");
    EXPECT_EQ(vars->Schluessel[12].ZSumme, 18);
    EXPECT_TRUE(vars->Schluessel[12].Zaehler);

    Dataset& ds = dm2->BUschluIBDataSet;
    ds.setSelectSql(QStringLiteral("select * from BUSCHLU where ONR=9 order by NR"));
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("NR"), 12));
    EXPECT_EQ(ds.text(QStringLiteral("ZAEHLER")), "Z2+Z5");
    EXPECT_EQ(ds.text(QStringLiteral("ART")), "Zähler");
    ASSERT_TRUE(ds.locate(QStringLiteral("NR"), 1));
    EXPECT_EQ(ds.text(QStringLiteral("ZAEHLER")), "");
    EXPECT_EQ(ds.text(QStringLiteral("ART")), "Anteilig");
    ASSERT_TRUE(ds.locate(QStringLiteral("NR"), 2));
    EXPECT_EQ(ds.text(QStringLiteral("ART")), "Leer");
    ds.close();
}

}

namespace {

TEST_F(HouseDataTest, AccountListColumnsShowClassKeyAndNumber)
{
    house(1);
    vars->Schluessel[3].Bezeichnung = QStringLiteral("Wohnfläche");
    vars->Schluessel[12].Bezeichnung = QStringLiteral("Wasser");
    auto cost = [&](int knr, int klasse, const char* kbew, int kst, int k1, int k2, int proz2) {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KKLASSE, KBEW, KKSTNR, KUSCHLNR1, KUSCHLNR2, KUSCHLPROZ2, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (1, :KNR, :KS, :K, :B, :KST, :K1, :K2, :P2, 0, 0, 0)"),
                     {{"KNR", knr}, {"KS", QString::number(knr)}, {"K", klasse}, {"B", kbew}, {"KST", kst}, {"K1", k1}, {"K2", k2}, {"P2", proz2}});
    };
    cost(400, 1, "J", 1, 3, 12, 50);
    cost(410, 1, "J", 3, 3, 0, 0);
    cost(420, 1, "N", 2, 3, 0, 0);
    cost(430, 19, "N", 1, 3, 0, 0);
    cost(2000, 20, "J", 0, 0, 0, 0);
    dm2->BankInfoListe = QStringList{QStringLiteral("1999 falsch"), QStringLiteral("2000 Giro Sparkasse")};

    Dataset& ds = dm2->KontenIBDataSet;
    ds.setSelectSql(QStringLiteral("select * from KONTEN where ONR=1 and KNR in (400, 410, 420, 430, 2000) order by KNR"));
    ds.open();
    QStringList texts;
    for (int r = 0; r < ds.recordCount(); ++r)
        texts << ds.text(r, QStringLiteral("KNRSTR")) + u'|' + ds.text(r, QStringLiteral("KKLASSE")) + u'|' + ds.text(r, QStringLiteral("KUSCHLNR1"));
    EXPECT_EQ(texts, (QStringList{"00400|K|03 Wohnfläche/12 Wasser", "00410|K|Nicht uml.", "00420|K|Nicht uml.", "00430|E|03 Wohnfläche",
                                  "02000|A|Giro Sparkasse"}));
    AktObjektArt = 2;
    EXPECT_EQ(ds.text(3, QStringLiteral("KUSCHLNR1")), "03 Wohnfläche (Eig.)");
    ds.close();

    struct {
        int klasse;
        const char* text;
    } classes[] = {{1, "K"}, {10, "E"}, {150, "E"}, {22, "A"}, {64, "A"}, {27, "P"}, {71, "P"}, {25, ""}};
    for (const auto& c : classes)
        EXPECT_EQ(TDM_2::KontoKlasseText(c.klasse), c.text) << c.klasse;
}

TEST_F(HouseDataTest, ModuleFieldTexts)
{
    Dataset& nk = dm2->NKNachzIBDataSet;
    db().execute(QStringLiteral("insert into NKGUTNA (ONR, KNR, GESERG, STATUS) values (1, 100100, -20, 1)"));
    db().execute(QStringLiteral("insert into NKGUTNA (ONR, KNR, GESERG, STATUS) values (1, 100200, 0, 2)"));
    db().execute(QStringLiteral("insert into NKGUTNA (ONR, KNR, GESERG, STATUS) values (1, 100300, -5, 4)"));
    nk.setParam(QStringLiteral("IONR"), 1);
    nk.open();
    ASSERT_EQ(nk.recordCount(), 3);
    EXPECT_EQ(nk.text(0, QStringLiteral("STATUS")), "Sollgestellt/Last. erstellt");
    EXPECT_EQ(nk.text(1, QStringLiteral("STATUS")), "Sollgestellt/Überw. nicht erst.");
    EXPECT_EQ(nk.text(2, QStringLiteral("STATUS")), "Ausgezogen");
    nk.close();

    db().execute(QStringLiteral("insert into NACHWEIS (NR, KNR, DOKUMENT) values (1, 100201, '/daten/nachweis/Beleg 1.pdf')"));
    Dataset& nw = dm2->NWIBDataSet;
    nw.open();
    ASSERT_EQ(nw.recordCount(), 1);
    EXPECT_EQ(nw.text(0, QStringLiteral("DOKUMENT")), "Beleg 1.pdf");
    EXPECT_EQ(nw.text(0, QStringLiteral("KNR")), TVarsRoutines::KNRToStr(100201));
    nw.close();

    db().execute(QStringLiteral("insert into BANKEN (NR, KURZBEZ, ONLVON, ONLBIS, ONLUMSVON) values (5, 'Online', '2025-03-01', '2025-04-15', 1234.5)"));
    db().execute(QStringLiteral("insert into BANKEN (NR, KURZBEZ, ONLUMSVON) values (6, 'Offline', 99)"));
    Dataset& bank = dm2->BankIBDataSet;
    bank.setSelectSql(QStringLiteral("select * from BANKEN where NR in (5, 6) order by NR"));
    bank.open();
    EXPECT_EQ(bank.value(0, QStringLiteral("OnlDatumVonBis")).toString(), "01.03 - 15.04");
    EXPECT_EQ(bank.value(1, QStringLiteral("OnlDatumVonBis")).toString(), "");
    EXPECT_EQ(bank.text(0, QStringLiteral("ONLUMSVON")), "1.234,50");
    EXPECT_EQ(bank.text(1, QStringLiteral("ONLUMSVON")), "");
    bank.close();
}

}

namespace {

// The evidence dataset serves NACHWEIS and TERMINE by turns: after the appointments
// used it, naming NACHWEIS again reads and writes NACHWEIS.
TEST_F(HouseDataTest, EvidenceDatasetReadsAndWritesTheTableLastNamed)
{
    db().execute(QStringLiteral("insert into TERMINE (NR, BETREFF) values (5, 'Termin')"));
    db().execute(QStringLiteral("insert into NACHWEIS (NR, BETREFF, DATUM, ZEIT, KNR) values (6, 'Nachweis', '2011-08-03', '14:35:10', 100201)"));
    Dataset& nw = dm2->NWIBDataSet;
    dm2->NWTabelleSetzen(TDM_2::NWTabelle::Termine, QStringLiteral(" where NR=:INR"));
    nw.setParam(QStringLiteral("INR"), 5);
    nw.open();
    ASSERT_EQ(nw.recordCount(), 1);
    nw.edit();
    nw.setValue(QStringLiteral("BETREFF"), QStringLiteral("Termin geändert"));
    nw.post();
    EXPECT_EQ(db().scalar(QStringLiteral("select BETREFF from TERMINE where NR = 5")).toString(), "Termin geändert");

    dm2->NWTabelleSetzen(TDM_2::NWTabelle::Nachweis);
    EXPECT_FALSE(nw.isOpen());
    EXPECT_EQ(nw.selectSql(), "select * from NACHWEIS");
    nw.open();
    ASSERT_EQ(nw.recordCount(), 1);
    EXPECT_EQ(nw.text(0, QStringLiteral("DATUM")), "03.08.11");
    EXPECT_EQ(nw.text(0, QStringLiteral("ZEIT")), "14:35");
    nw.edit();
    nw.setValue(QStringLiteral("BETREFF"), QStringLiteral("Nachweis geändert"));
    nw.post();
    nw.append();
    nw.setValue(QStringLiteral("NR"), 7);
    nw.setValue(QStringLiteral("BETREFF"), QStringLiteral("Neu"));
    nw.post();
    EXPECT_EQ(db().scalar(QStringLiteral("select list(BETREFF, ',') from (select BETREFF from NACHWEIS order by NR)")).toString(),
              "Nachweis geändert,Neu");
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TERMINE")).toInt(), 1);

    // Labels of the list and its export; technical fields hidden.
    const int spalte = nw.fieldIndex(QStringLiteral("GEAENDERTVON"));
    EXPECT_EQ(nw.headerData(spalte, Qt::Horizontal).toString(), "Geändert von");
    EXPECT_EQ(nw.headerData(nw.fieldIndex(QStringLiteral("ERLEDIGT")), Qt::Horizontal).toString(), "Erl.");
    EXPECT_EQ(nw.headerData(nw.fieldIndex(QStringLiteral("PORTALSTATUS")), Qt::Horizontal).toString(), "PORTALSTATUS");
    QStringList versteckt;
    for (const QString& f : nw.fieldNames())
        if (!nw.isFieldVisible(f))
            versteckt << f;
    EXPECT_EQ(versteckt, QStringList({"NR", "GNR", "ARCHIV_TREE_NR", "DATEI", "BLOBFILE_TYPE"}));
    nw.close();
}

}
