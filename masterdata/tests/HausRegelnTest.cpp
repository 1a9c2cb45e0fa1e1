// The rules of houses: the database rules of a new and a deleted house, free
// numbers, the save checks, heating codes, the template chart and the reserve accounts.
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "masterdata/FreieNummern.h"
#include "masterdata/Haeuser.h"
#include "masterdata/HausBankkonten.h"
#include "masterdata/Zahlungsarten.h"
#include "masterdata/tests/HausFixture.h"

namespace domv {
namespace {

class HausRegeln : public test::HausBasis {};

TEST_F(HausRegeln, EveryPaymentKindBooksOnAnAccountOfItsOwn)
{
    haus(5);
    Query q(db(), QStringLiteral("select k.KNR, k.KBEZ, k.KKLASSE, k.KBEW, k.EA, k.KKSTNR from VORAUSZ v "
                                 "join KONTEN k on k.ONR = v.ONR and k.KNR = v.KNR where v.ONR = 5 order by k.KNR"));
    q.exec();
    QStringList zeilen;
    while (q.next())
        zeilen << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                           q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
    EXPECT_EQ(zeilen, (QStringList{"60000 Miete 10 J 2 3", "60010 Garage/Stellpl. 10 J 2 3", "60020 Betriebskosten 11 J 2 3",
                                   "60030 Heizkosten 12 J 2 3", "60100 Hausgeld 15 N 2 3", "60110 Rücklagen 110 N 2 3"}));
    EXPECT_EQ(konten(5), 9); // and 60090, 60190, 60180

    // A further kind adds its account; a kind on an account the house has keeps that account as it is.
    db().execute(QStringLiteral("insert into VORAUSZ (ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) values (5, 'Stellplatz', 10, 1, 1, 5, 60040)"));
    db().execute(QStringLiteral("update KONTEN set KBEZ='Eigener Name' where ONR=5 and KNR=60010"));
    db().execute(QStringLiteral("insert into VORAUSZ (ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) values (5, 'Zweite', 10, 1, 1, 6, 60010)"));
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=5 and KNR=60040")).toString(), QStringLiteral("Stellplatz"));
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=5 and KNR=60010")).toString(), QStringLiteral("Eigener Name"));
    EXPECT_EQ(konten(5), 10);
}

TEST_F(HausRegeln, DeletingAHouseTakesEveryRowOfItAndNothingElse)
{
    haus(5);
    haus(6);
    const int bank = bestandskonto(QStringLiteral("Giro"));
    anhaengen(5, bank, 1200);
    anhaengen(6, bank, 1200);
    konto(0, 70000, QStringLiteral("Lieferant"));
    konto(5, 100100, QStringLiteral("Mieter"));
    db().execute(QStringLiteral("insert into STAMMKTO (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (5, 4000, 'Vorlage', 0, 0, 0)"));
    db().execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG) values (77, 10)"));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, SPLITNR) values (1, 5, 0, 4000, 70000, 10, 77)"));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG) values (2, 5, 5, 1200, 100100, 10)"));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG) values (3, 6, 6, 1200, 60000, 10)"));
    db().execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG) values (1, 2, 60000, 10)"));
    db().execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG) values (2, 3, 60000, 10)"));
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR) values (5, 1)"));
    db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR) values (5, 100100) matching (ONR, KNR)"));
    db().execute(QStringLiteral("insert into NACHWEIS (NR, OBJEKT) values (1, 5)"));
    db().execute(QStringLiteral("insert into ZTERMIN (ZTNR, HAUS) values (1, 5)"));
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, ONR) values (9, 'Kontakt', 5)"));
    db().execute(QStringLiteral("insert into KONTAKTONR (KONTAKTNR, ONR) values (9, 5)"));
    db().execute(QStringLiteral("update BANKEN set ONLGEBONR=5, ONLGEBKNR=4000 where NR=:B"), {{QStringLiteral("B"), bank}});
    db().commitRetaining();
    ASSERT_FALSE(resteVon(5).isEmpty());

    Haeuser::loeschen(db(), 5);
    EXPECT_EQ(resteVon(5), QStringList());
    // The template chart 5, the shared accounts of house 0, the other house and the contact stay.
    EXPECT_EQ(count(QStringLiteral("select count(*) from STAMMKTO where ONR=5")), 1);
    EXPECT_EQ(konten(0, QStringLiteral("KNR=70000")), 1);
    EXPECT_EQ(konten(6, QStringLiteral("KNR in (1200, 60000)")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from OBJBANKEN where ONR=6")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BUCHUNG where BNR=3")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BUCHZAHL where BNR=3")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from SPLITBUCH")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where KNR=9 and ONR is null")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BANKEN where ONLGEBONR is null and ONLGEBKNR is null")), 1);
}

// A table added later with a house number must join the rule: either the rule
// names it or a foreign key deletes its rows with their parent.
TEST_F(HausRegeln, TheDeleteRuleCoversEveryTableWithAHouseNumber)
{
    const QString regel = value(QStringLiteral("select rdb$trigger_source from rdb$triggers where rdb$trigger_name='OBJEKTE_AD'")).toString();
    ASSERT_FALSE(regel.isEmpty());
    QStringList fehlt;
    for (const auto& [tabelle, spalte] : hausSpalten()) {
        const bool genannt = regel.contains(QStringLiteral("FROM %1 WHERE").arg(tabelle)) || regel.contains(QStringLiteral("UPDATE %1 SET").arg(tabelle));
        const bool kaskade = count(QStringLiteral("select count(*) from rdb$relation_constraints c join rdb$ref_constraints r "
                                                  "on r.rdb$constraint_name = c.rdb$constraint_name "
                                                  "where trim(c.rdb$relation_name) = :T and r.rdb$delete_rule = 'CASCADE'"),
                                   {{QStringLiteral("T"), tabelle}})
            > 0;
        if (!genannt && !kaskade)
            fehlt << tabelle + u'.' + spalte;
    }
    EXPECT_EQ(fehlt, QStringList());
}

TEST_F(HausRegeln, AnOlderDatabaseGetsBothRulesAtItsNextConnect)
{
    db().execute(QStringLiteral("drop trigger OBJEKTE_AD"));
    db().execute(QStringLiteral("drop trigger VORAUSZ_AI"));
    db().commitRetaining();
    Main_DM->UpgradeSchema();
    EXPECT_TRUE(db().triggerExists(QStringLiteral("OBJEKTE_AD")));
    EXPECT_TRUE(db().triggerExists(QStringLiteral("VORAUSZ_AI")));
}

TEST(FreieNummern, OnlyUnusedNumbersUpToTheLastCandidate)
{
    using FreieNummern::frei;
    EXPECT_EQ(frei({1, 2, 4}, 996).mid(0, 3), (QStringList{"003", "005", "006"}));
    EXPECT_EQ(frei({1, 2, 4, 997, 998, 999}, 996).size(), 996 - 3);
    EXPECT_EQ(frei({4, 1}, 5), (QStringList{"002", "003", "005"})); // any order of the numbers in use
    QList<int> alle;
    for (int i = 1; i <= 999; ++i)
        alle << i;
    EXPECT_TRUE(frei(alle, 999).isEmpty());
}

TEST_F(HausRegeln, NumbersInUseAreTheHousesOfAllAdministratorsOrTheUnitsOfOneHouse)
{
    const int andere = administration(QStringLiteral("Andere"));
    haus(1);
    haus(2, 0, andere);
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR) values (1, 1)"));
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR) values (1, 3)"));
    EXPECT_EQ(FreieNummern::belegt(db(), true, 0), (QList<int>{1, 2}));
    EXPECT_EQ(FreieNummern::belegt(db(), false, 1), (QList<int>{1, 3}));
    EXPECT_TRUE(FreieNummern::belegt(db(), false, 2).isEmpty());
}

TEST(HausSpeichern, ChecksRunInTheirOrder)
{
    using H = Haeuser::Eingaben;
    H gut;
    gut.obez = QStringLiteral("Haus");
    gut.ostrasse = QStringLiteral("Weg 1");
    gut.oplzort = QStringLiteral("12000 Stadt");
    gut.ersteBankGewaehlt = true;
    gut.bkVon = gut.hkVon = QDate(2024, 1, 1);
    gut.bkBis = gut.hkBis = QDate(2024, 12, 31);
    gut.verwalterGesetzt = true;
    struct Fall {
        const char* name;
        std::function<void(H&)> aendern;
        QString meldung; // empty: accepted
    };
    const Fall faelle[] = {
        {"valid", [](H&) {}, {}},
        {"no name and no bank", [](H& e) { e.obez.clear(); e.ersteBankGewaehlt = false; }, Haeuser::kMsgBezeichnung},
        {"no town", [](H& e) { e.oplzort = QStringLiteral("  "); }, Haeuser::kMsgBezeichnung},
        {"no direct-debit bank", [](H& e) { e.ersteBankGewaehlt = false; }, Haeuser::kMsgErsteBank},
        {"kind 2 without owners' bank", [](H& e) { e.art = 2; }, Haeuser::kMsgZweiteBank},
        {"kind 1 needs no second bank", [](H& e) { e.art = 1; }, {}},
        {"period start missing", [](H& e) { e.hkVon = {}; }, Haeuser::kMsgZeitraeume},
        {"typed text that is no date", [](H& e) { e.datumUngueltig = true; }, QStringLiteral("Ungültiges Datum. Bitte berichtigen.")},
        {"start equals end", [](H& e) { e.bkVon = e.bkBis; }, {}},
        {"start a day after end", [](H& e) { e.bkVon = e.bkBis.addDays(1); }, Haeuser::kMsgZeitraum},
        {"heating start after end", [](H& e) { e.hkVon = e.hkBis.addDays(1); }, Haeuser::kMsgZeitraum},
        {"share 100", [](H& e) { e.huwert = 100; }, {}},
        {"share 100.7 counts as 100", [](H& e) { e.huwert = 100.7; }, {}},
        {"share 101", [](H& e) { e.huwert = 101; }, Haeuser::kMsgAnteil},
        {"share -1", [](H& e) { e.huwert = -1; }, Haeuser::kMsgAnteil},
        {"no administrator", [](H& e) { e.verwalterGesetzt = false; }, Haeuser::kMsgVerwalter},
    };
    for (const Fall& f : faelle) {
        H e = gut;
        f.aendern(e);
        const auto fehler = Haeuser::speichernPruefen(e);
        EXPECT_EQ(fehler ? fehler->text : QString(), f.meldung) << f.name;
    }
}

TEST(HausHeizung, ExternalCodesAndUnits)
{
    EXPECT_EQ(Haeuser::externeBrennstoffe().size(), 41);
    EXPECT_EQ(Haeuser::externeBrennstoffe().at(17).text, QStringLiteral("Kokereigas in m³"));
    EXPECT_EQ(Haeuser::externeBrennstoffe().at(18).text, QStringLiteral("Kokereigas in kWh"));
    for (const auto& [code, index] : {std::pair{11, 0}, std::pair{73, 17}, std::pair{203, 35}, std::pair{143, 40}, std::pair{0, -1},
                                      std::pair{77, -1}}) {
        EXPECT_EQ(Haeuser::externerIndex(code), index) << code;
        EXPECT_EQ(Haeuser::externerCode(index), index < 0 ? 0 : code) << code;
    }
    EXPECT_TRUE(Haeuser::einheitZuruecksetzen(QStringLiteral("kWh"), true));
    EXPECT_TRUE(Haeuser::einheitZuruecksetzen(QStringLiteral("mwh"), true));
    EXPECT_FALSE(Haeuser::einheitZuruecksetzen(QStringLiteral("kWh"), false));
    EXPECT_FALSE(Haeuser::einheitZuruecksetzen(QStringLiteral("cbm"), true));
}

TEST(HausZahlungsarten, PositionsAndDeletion)
{
    using Zahlungsarten::Loeschen;
    for (const auto& [knr, pos] : {std::pair{60000, 1}, std::pair{60010, 2}, std::pair{60070, 8}, std::pair{60100, 1}, std::pair{60110, 2},
                                   std::pair{60170, 8}})
        EXPECT_EQ(Zahlungsarten::position(knr), pos) << knr;
    EXPECT_EQ(Zahlungsarten::loeschenPruefen(0, -1, 0), Loeschen::Leer);
    EXPECT_EQ(Zahlungsarten::loeschenPruefen(3, 0, 60000), Loeschen::ErsteReserviert);
    EXPECT_EQ(Zahlungsarten::loeschenPruefen(3, 1, 60010), Loeschen::NichtLetzte);
    EXPECT_EQ(Zahlungsarten::loeschenPruefen(3, 2, 60020), Loeschen::Erlaubt);
    EXPECT_FALSE(Zahlungsarten::prioritaetDoppelt({1, 2, 3}));
    EXPECT_TRUE(Zahlungsarten::prioritaetDoppelt({1, 2, 1}));
}

class Musterkontenrahmen : public test::HausBasis {
protected:
    void vorlage(int knr, const char* kbew, double stand = 0)
    {
        db().execute(QStringLiteral("insert into STAMMKTO (ONR, KNR, KBEZ, KBEW, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1, IFREI1) "
                                    "values (7, :K, :B, :W, 1, :S, :S, 0, 2)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("B"), QStringLiteral("Vorlage %1").arg(knr)},
                      {QStringLiteral("W"), kbew ? QVariant(QString::fromLatin1(kbew)) : QVariant()}, {QStringLiteral("S"), stand}});
    }
    void SetUp() override
    {
        HausBasis::SetUp();
        vorlage(4000, "J", 99);
        vorlage(4100, "N");
        vorlage(4200, nullptr);
        vorlage(30000, "N");
        vorlage(60000, "J"); // the house has its payment kind's account already
        vorlage(150000, "J");
        db().commitRetaining();
    }
    QList<int> nummern(int onr)
    {
        Query q(db(), QStringLiteral("select KNR from KONTEN where ONR=:O and KBEZ starting with 'Vorlage' order by KNR"));
        q.bind(QStringLiteral("O"), onr);
        q.exec();
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

TEST_F(Musterkontenrahmen, RentalTakesTheTenantSideMixedTakesAllAndClearsTheVatShare)
{
    haus(5, 0);
    EXPECT_TRUE(Haeuser::musterkontenUebernehmen(db(), 5, 7, 0).isEmpty());
    EXPECT_EQ(nummern(5), (QList<int>{4000, 4200}));
    EXPECT_EQ(value(QStringLiteral("select KBRUTTOWJ + OPBETRAG from KONTEN where ONR=5 and KNR=4000")).toDouble(), 0.0);
    EXPECT_EQ(value(QStringLiteral("select IFREI1 from KONTEN where ONR=5 and KNR=4000")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=5 and KNR=60000")).toString(), QStringLiteral("Miete"));

    haus(6, 1);
    Haeuser::musterkontenUebernehmen(db(), 6, 7, 1);
    EXPECT_EQ(nummern(6), (QList<int>{4100, 4200, 30000}));

    haus(8, 2);
    Haeuser::musterkontenUebernehmen(db(), 8, 7, 2);
    EXPECT_EQ(nummern(8), (QList<int>{4000, 4100, 4200, 30000}));
    EXPECT_EQ(konten(8, QStringLiteral("IFREI1 is distinct from 0")), 0);

    // The reserve accounts: the template's 30000 is linked to the position, 30100 and 840 are added.
    ASSERT_TRUE(Haeuser::ruecklagenkontenAnlegen(db(), 8, 2, QStringLiteral("Lindenhof")));
    const int pos = value(QStringLiteral("select NR from RUECKPOS where ONR=8")).toInt();
    EXPECT_EQ(konten(8, QStringLiteral("KNR=30000")), 1);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=8 and KNR=30000")).toString(), QStringLiteral("Vorlage 30000"));
    EXPECT_EQ(konten(8, QStringLiteral("KNR in (30000, 30100, 840) and RLPOS=%1").arg(pos)), 3);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=8 and KNR=840")).toString(), QStringLiteral("Rücklagen Lindenhof"));
    EXPECT_FALSE(Haeuser::ruecklagenkontenAnlegen(db(), 5, 0, QStringLiteral("Haus")));
    EXPECT_EQ(konten(5, QStringLiteral("KNR in (30100, 840)")), 0);
}

TEST_F(Musterkontenrahmen, AnAccountThatCannotBeCopiedIsNamedAndTheOthersAreCopied)
{
    haus(5, 0);
    db().commitRetaining();
    Database andere;
    andere.open(path);
    andere.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (5, 4000, 'Offen', 0, 0, 0)"));
    const auto fehler = Haeuser::musterkontenUebernehmen(db(), 5, 7, 0);
    andere.rollbackRetaining();
    andere.close();
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler.first().knr, 4000);
    EXPECT_TRUE(Haeuser::nichtUebernommenText(fehler).startsWith(QStringLiteral("Das Konto 4000 des Musterkontenrahmens konnte nicht")));
    EXPECT_EQ(nummern(5), (QList<int>{4200}));
}

TEST_F(HausRegeln, ReserveAccountOfALongNameIsCutTo88Characters)
{
    haus(5, 1);
    const QString name = QString(27, u'X');
    Haeuser::ruecklagenkontenAnlegen(db(), 5, 1, name);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=5 and KNR=840")).toString(), QStringLiteral("Rücklagen ") + name);
    EXPECT_EQ(value(QStringLiteral("select KUSCHLNR1 from KONTEN where ONR=5 and KNR=30000")).toInt(), 52);
}

TEST_F(HausRegeln, AttachingAnAccountNumberTwiceWritesNothing)
{
    haus(5);
    const int giro = bestandskonto(QStringLiteral("Giro"));
    const int tages = bestandskonto(QStringLiteral("Tages"));
    EXPECT_EQ(HausBankkonten::zuordnen(db(), 5, 1200, false, QStringLiteral("Giro"), giro), HausBankkonten::Zuordnung::Zugeordnet);
    EXPECT_EQ(HausBankkonten::zuordnen(db(), 5, 1200, false, QStringLiteral("Tages"), tages), HausBankkonten::Zuordnung::KontoVorhanden);
    EXPECT_FALSE(HausBankkonten::zugeordnet(db(), 5, tages));
    EXPECT_EQ(konten(5, QStringLiteral("KKLASSE=20")), 1);
    HausBankkonten::entfernen(db(), 5, 1200);
    EXPECT_EQ(count(QStringLiteral("select count(*) from OBJBANKEN where ONR=5")), 0);
}

}
}
