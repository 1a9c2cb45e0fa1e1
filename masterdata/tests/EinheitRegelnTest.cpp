// The rules of units: the database rules of a new and a deleted unit, the unit
// numbers, the save checks and the values saving writes, the navigation, the
// letting status, the agreed payments and their steps.
#include "core/TVars.h"
#include "core/db/Database.h"
#include "masterdata/Bewohnerstatus.h"
#include "masterdata/EinheitPruefung.h"
#include "masterdata/Einheiten.h"
#include "masterdata/Staffeln.h"
#include "masterdata/VereinbarteZahlungen.h"
#include "masterdata/tests/HausFixture.h"

namespace domv {
namespace {

class EinheitRegeln : public test::HausBasis {
protected:
    int zeilen(const QString& tabelle, const QString& bedingung)
    {
        return count(QStringLiteral("select count(*) from %1 where %2").arg(tabelle, bedingung));
    }
    // Every (table, column) pair of a person account, from the catalogue.
    QStringList resteVonKonten(int onr, int von, int bis)
    {
        QStringList reste;
        const QList<QPair<QString, QString>> spalten = {
            {"KONTEN", "ONR = :O and KNR"},          {"BEWOHNER", "ONR = :O and KNR"},   {"EIGENTUEMER", "ONR = :O and KNR"},
            {"ANTEILE", "ONR = :O and KNR"},         {"ANTBACK", "ONR = :O and KONTO"},  {"WZAEHLER", "ONR = :O and KNR"},
            {"WZAEHLBA", "ONR = :O and KNR"},        {"PERSONEN", "ONR = :O and KNR"},   {"STAFFELVZ", "ONR = :O and KNR"},
            {"BETREUT", "ONR = :O and KNR"},         {"BUCHKAUT", "ONR = :O and KNR"},   {"NACHWEIS", "OBJEKT = :O and KNR"},
            {"BUCHUNG", "ONRSOLL = :O and KSOLL"},   {"BUCHUNG", "ONRHABEN = :O and KHABEN"}};
        for (const auto& [t, c] : spalten)
            if (count(QStringLiteral("select count(*) from %1 where %2 between :V and :B").arg(t, c),
                      {{QStringLiteral("O"), onr}, {QStringLiteral("V"), von}, {QStringLiteral("B"), bis}})
                > 0)
                reste << t;
        return reste;
    }
};

TEST_F(EinheitRegeln, ANewUnitComesWithItsTenantOwnerAccountsSharesAndMeters)
{
    haus(1);
    Einheiten::anlegen(db(), 1, 7);
    EXPECT_EQ(value(QStringLiteral("select BKNR || ' ' || EKNR || ' ' || ART from WOHNUNG where ONR=1 and ENR=7")).toString(),
              QStringLiteral("100700 200700 Wohnung"));
    Query k(db(), QStringLiteral("select KNR, KNRSTR, KBEZ, KKLASSE, KBEW, EA, ENR from KONTEN where ONR=1 and KNR>100000 order by KNR"));
    k.exec();
    QStringList konten;
    while (k.next())
        konten << QStringList{k.value(0).toString(), k.value(1).toString(), k.value(2).toString(), k.value(3).toString(),
                              k.value(4).toString(), k.value(5).toString(), k.value(6).toString()}
                      .join(u' ');
    EXPECT_EQ(konten, (QStringList{"100700 B.007.00 Unbelegt 60 J 6 7", "200700 E.007.00 Unbelegt 62 N 6 7"}));
    EXPECT_EQ(zeilen(QStringLiteral("BEWOHNER"), QStringLiteral("ONR=1 and KNR=100700 and ENR=7 and ID is not null")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("EIGENTUEMER"), QStringLiteral("ONR=1 and KNR=200700 and EIGNR=-1 and ID is not null")), 1);
    // Each person row has its share row and its meter row (readings 0, factors 1) with its ID.
    for (const char* tabelle : {"BEWOHNER", "EIGENTUEMER"}) {
        const QString t = QString::fromLatin1(tabelle);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 p join ANTEILE a on a.ONR=p.ONR and a.KNR=p.KNR and a.ID=p.ID "
                                       "where p.ONR=1 and a.S1=0 and a.S99=0").arg(t)), 1) << tabelle;
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 p join WZAEHLER z on z.ONR=p.ONR and z.KNR=p.KNR and z.ID=p.ID "
                                       "where p.ONR=1 and z.ZANF1=0 and z.ZENDE16=0 and z.ZUMRECH1=1 and z.ZUMRECH16=1").arg(t)), 1) << tabelle;
    }

    // Rows that exist are kept: an account named before, a former tenant's rows.
    konto(1, 100800, QStringLiteral("Schon da"));
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, BNAME) values (1, 100801, 8, 'Alt')"));
    db().execute(QStringLiteral("update ANTEILE set S1=5 where ONR=1 and KNR=100801"));
    Einheiten::anlegen(db(), 1, 8);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=100800")).toString(), QStringLiteral("Schon da"));
    EXPECT_EQ(value(QStringLiteral("select S1 from ANTEILE where ONR=1 and KNR=100801")).toDouble(), 5.0);
    EXPECT_EQ(zeilen(QStringLiteral("WZAEHLER"), QStringLiteral("ONR=1 and KNR=100801")), 1);
}

TEST_F(EinheitRegeln, DeletingAUnitTakesWhatHangsOnItsAccountsAndNothingElse)
{
    haus(1);
    haus(2);
    const int bank = bestandskonto(QStringLiteral("Giro"));
    anhaengen(1, bank, 1200);
    for (int enr : {3, 4})
        Einheiten::anlegen(db(), 1, enr);
    Einheiten::anlegen(db(), 2, 3);
    // A former tenant and former owner of unit 3, and what hangs on all of them.
    konto(1, 100301, QStringLiteral("Frueher"));
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR) values (1, 100301, 3)"));
    konto(1, 200301, QStringLiteral("Frueher"));
    db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, ENR) values (1, 200301, 3)"));
    for (int knr : {100300, 100301, 200300, 100400}) {
        db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (1, :K, 1, '2024-01-01', 500)"),
                     {{QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, ANZ) values (:L, 1, :K, 2)"),
                     {{QStringLiteral("L"), knr}, {QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("insert into ANTBACK (BEZ, ONR, KONTO) values ('2023', 1, :K)"), {{QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("insert into BUCHKAUT (NR, ONR, KNR, BETRAG) values (:K, 1, :K, 10)"), {{QStringLiteral("K"), knr}});
    }
    buchung(1, 100300, 60000);
    buchung(1, 1200, 100301);
    buchung(1, 200300, 60100);
    buchung(1, 100400, 60000);
    // A split payment that also books on unit 4 keeps its head; one that only books on unit 3 loses it.
    db().execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG) values (91, 20)"));
    db().execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG) values (92, 20)"));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, SPLITNR) values (101, 1, 1, 1200, 100300, 10, 91)"));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, SPLITNR) values (102, 1, 1, 1200, 100400, 10, 91)"));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, SPLITNR) values (103, 1, 1, 1200, 100300, 20, 92)"));
    db().execute(QStringLiteral("insert into BUCHZAHL (NR, BNR, KNR, BETRAG) values (1, 103, 60000, 20)"));
    db().execute(QStringLiteral("insert into NACHWEIS (NR, OBJEKT, ENR) values (1, 1, 3)"));
    db().execute(QStringLiteral("insert into NACHWEIS (NR, OBJEKT, ENR) values (2, 1, 4)"));
    db().commitRetaining();
    ASSERT_FALSE(resteVonKonten(1, 100300, 100399).isEmpty());

    Einheiten::loeschen(db(), 1, 3);
    EXPECT_EQ(resteVonKonten(1, 100300, 100399), QStringList());
    EXPECT_EQ(resteVonKonten(1, 200300, 200399), QStringList());
    EXPECT_EQ(zeilen(QStringLiteral("NACHWEIS"), QStringLiteral("OBJEKT=1 and ENR=3")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("SPLITBUCH"), QStringLiteral("BNR=92")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("BUCHZAHL"), QStringLiteral("BNR=103")), 0);
    // Unit 4, the same unit of house 2, the bank account and the ledger stay.
    EXPECT_EQ(zeilen(QStringLiteral("SPLITBUCH"), QStringLiteral("BNR=91")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("BUCHUNG"), QStringLiteral("BNR=102")), 1);
    EXPECT_EQ(resteVonKonten(1, 100400, 100499), (QStringList{"KONTEN", "BEWOHNER", "ANTEILE", "ANTBACK", "WZAEHLER", "PERSONEN",
                                                              "STAFFELVZ", "BUCHKAUT", "BUCHUNG", "BUCHUNG"}));
    EXPECT_EQ(zeilen(QStringLiteral("NACHWEIS"), QStringLiteral("OBJEKT=1 and ENR=4")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("KONTEN"), QStringLiteral("ONR=2 and KNR in (100300, 200300)")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("KONTEN"), QStringLiteral("ONR=1 and KNR in (1200, 60000, 60100)")), 3);
}

TEST_F(EinheitRegeln, AnOlderDatabaseGetsTheUnitRulesAtItsNextConnect)
{
    for (const char* t : {"WOHNUNG_BI", "BEWOHNER_AI", "EIGENTUEMER_AI", "WOHNUNG_AD", "KONTEN_AD"})
        db().execute(QStringLiteral("drop trigger ") + QString::fromLatin1(t));
    db().commitRetaining();
    Main_DM->UpgradeSchema();
    for (const char* t : {"WOHNUNG_BI", "BEWOHNER_AI", "EIGENTUEMER_AI", "WOHNUNG_AD", "KONTEN_AD"})
        EXPECT_TRUE(db().triggerExists(QString::fromLatin1(t))) << t;
}

TEST_F(EinheitRegeln, NumbersNeighboursCollectiveBookingsAndTheCount)
{
    haus(1);
    EXPECT_EQ(Einheiten::vorschlag(db(), 1), 1);
    for (int enr : {1, 2, 7})
        Einheiten::anlegen(db(), 1, enr);
    EXPECT_EQ(Einheiten::vorschlag(db(), 1), 8);
    EXPECT_EQ(Einheiten::nummern(db(), 1), (QList<int>{1, 2, 7}));
    EXPECT_EQ(Einheiten::nachbar(db(), 1, 2), 1);
    EXPECT_EQ(Einheiten::nachbar(db(), 1, 1), 2);
    EXPECT_EQ(Einheiten::nachbar(db(), 2, 1), -1);

    // A collective posting on a former tenant's account counts; the owners are asked only when the tenants have none.
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, LBNR) values (1, 1, 1, 1200, 200799, 10, 5)"));
    EXPECT_EQ(Einheiten::sammler(db(), 1, 7), 1);
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, LBNR) values (2, 1, 1, 100701, 1200, 10, 5)"));
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG) values (3, 1, 1, 100700, 1200, 10)"));
    EXPECT_EQ(Einheiten::sammler(db(), 1, 7), 1);
    EXPECT_EQ(Einheiten::sammler(db(), 1, 2), 0);

    haus(998);
    Einheiten::anlegen(db(), 998, 1);
    EXPECT_EQ(Einheiten::anzahlOhneMusterhaeuser(db()), 3);
    EXPECT_TRUE(Einheiten::musterhaus(998));
    EXPECT_FALSE(Einheiten::musterhaus(996));
}

TEST(EinheitBlaettern, MovesThroughTheListAndStopsAtItsEnds)
{
    using Z = Einheiten::Ziel;
    struct Fall {
        QList<int> liste;
        int nummer, schritt;
        Z::Art art;
        int eintrag;
    };
    const Fall faelle[] = {
        {{1, 2, 7}, 2, +1, Z::Eintrag, 7},   {{1, 2, 7}, 2, -1, Z::Eintrag, 1},
        {{1, 2, 7}, 7, +1, Z::LetzterDatensatz, 0}, {{1, 2, 7}, 1, -1, Z::ErsterDatensatz, 0},
        // Not in the list: F6 goes to the first entry, F5 is at the start.
        {{1, 2, 7}, 5, +1, Z::Eintrag, 1},   {{1, 2, 7}, 5, -1, Z::ErsterDatensatz, 0},
        {{}, 1, +1, Z::LetzterDatensatz, 0}, {{100301, 100302}, 100301, +1, Z::Eintrag, 100302},
    };
    for (const Fall& f : faelle) {
        const Z z = Einheiten::blaettern(f.liste, f.nummer, f.schritt);
        EXPECT_EQ(z.art, f.art) << f.nummer << " " << f.schritt;
        if (z.art == Z::Eintrag)
            EXPECT_EQ(z.eintrag, f.eintrag);
    }
}

TEST(EinheitPruefung, ChecksRunInTheirOrder)
{
    using E = EinheitPruefung::Eingaben;
    using F = EinheitPruefung::Fehler;
    E gut;
    gut.modus = 2;
    gut.ebez = QStringLiteral("1. OG");
    gut.eignr = -1;
    ASSERT_FALSE(EinheitPruefung::ersterFehler(gut));

    struct Fall {
        const char* wozu;
        std::function<void(E&)> setzen;
        int pruefung;
        QStringList texte;
        F::Seite seite;
        F::Feld feld;
    };
    const QString sepaBank = EinheitPruefung::msgBewBank(true);
    const QList<Fall> faelle = {
        {"empty designation first, though the fax is wrong too", [](E& e) { e.ebez = QStringLiteral("  "); e.faxErlaubt = true; },
         1, {QStringLiteral("Bitte das Feld \"Bezeichnung\" der Einheit eingeben.")}, F::Bewohner, F::Bezeichnung},
        {"owners only: the owner page's designation", [](E& e) { e.modus = 1; e.ebez.clear(); },
         1, {EinheitPruefung::kMsgBezeichnung}, F::Eigentuemer, F::Bezeichnung},
        {"fax allowed without number before the e-mail", [](E& e) { e.faxErlaubt = true; e.emailErlaubt = true; },
         2, {QStringLiteral("Fax senden erlaubt. Geben Sie bitte eine Fax-Nr. ein.")}, F::Bewohner, F::Fax},
        {"e-mail without @", [](E& e) { e.emailErlaubt = true; e.email = QStringLiteral("mueller.de"); },
         2, {EinheitPruefung::msgEMail()}, F::Bewohner, F::EMail},
        {"no owner row value", [](E& e) { e.eignr = QVariant(); },
         3, {QStringLiteral("Bitte den Eigentümer der Einheit auswählen.")}, F::Eigentuemer, F::Auswaehlen},
        {"owner on direct debit without owner person: both messages, not check 5", [](E& e) { e.eLastschrift = true; },
         4, {EinheitPruefung::kMsgEigLastschriftOhneEig, EinheitPruefung::kMsgEigBankHinweis}, F::Eigentuemer, F::Keins},
        {"owner person without BIC under SEPA", [](E& e) { e.sepa = true; e.eignr = 5; e.eLastschrift = true; e.eBlz = "1"; e.eKonto = "2"; e.eIban = "DE"; },
         5, {EinheitPruefung::msgEigBank(true)}, F::Eigentuemer, F::Keins},
        {"SEPA tenant with an IBAN but no BIC",
         [](E& e) { e.sepa = true; e.lastschrift = true; e.bank = "Bank"; e.iban = "DE"; },
         11, {EinheitPruefung::msgSepa(true)}, F::Bank, F::BIC},
        {"bank name missing first", [](E& e) { e.lastschrift = true; },
         6, {EinheitPruefung::msgBewBank(false)}, F::Bank, F::BankName},
        {"co-tenant's birthday ticked without date", [](E& e) { e.geburtstag2 = true; },
         7, {QStringLiteral("Bitte das Geburtsdatum eingeben.")}, F::Bewohner, F::Geburtstag2},
        {"commercial without VAT rate", [](E& e) { e.gewerblich = true; },
         9, {QStringLiteral("Gewerbliche Einheit wurde angeklickt. Bitte Mwst. für Miete auswählen.")}, F::Zahlungen, F::Mwst},
        {"SEPA tenant without IBAN", [](E& e) { e.sepa = true; e.lastschrift = true; e.blz = "1"; e.bank = "B"; e.konto = "2"; e.bic = "X"; },
         11, {EinheitPruefung::msgSepa(true)}, F::Bank, F::IBAN},
    };
    for (const Fall& f : faelle) {
        E e = gut;
        f.setzen(e);
        const auto fehler = EinheitPruefung::ersterFehler(e);
        ASSERT_TRUE(fehler) << f.wozu;
        EXPECT_EQ(fehler->pruefung, f.pruefung) << f.wozu;
        EXPECT_EQ(fehler->texte, f.texte) << f.wozu;
        EXPECT_EQ(fehler->seite, f.seite) << f.wozu;
        EXPECT_EQ(fehler->feld, f.feld) << f.wozu;
    }
    EXPECT_TRUE(sepaBank.contains(QStringLiteral("(BIC oder IBAN für SEPA-ZV)")));
    // A SEPA direct debit needs BIC, bank and IBAN, not the old bank code and account number.
    E sepa = gut;
    sepa.sepa = sepa.lastschrift = true;
    sepa.bic = QStringLiteral("COBADEFFXXX");
    sepa.bank = QStringLiteral("Commerzbank");
    sepa.iban = QStringLiteral("DE89 3704 0044 0532 0130 00");
    EXPECT_FALSE(EinheitPruefung::ersterFehler(sepa));

    // What a mode leaves out: no tenant checks for owners only, no owner checks for tenants only; Austria needs no rate.
    E eig = gut;
    eig.modus = 1;
    eig.faxErlaubt = eig.gewerblich = eig.lastschrift = true;
    EXPECT_FALSE(EinheitPruefung::ersterFehler(eig));
    E miet = gut;
    miet.modus = 0;
    miet.eignr = QVariant();
    miet.eLastschrift = true;
    EXPECT_FALSE(EinheitPruefung::ersterFehler(miet));
    E at = gut;
    at.gewerblich = true;
    at.land = 2;
    EXPECT_FALSE(EinheitPruefung::ersterFehler(at));
}

TEST(EinheitPruefung, DueDayAndAccountNames)
{
    for (const auto& [ein, aus] : {std::pair{QVariant(0), 1}, std::pair{QVariant(), 1}, std::pair{QVariant(QString()), 1},
                                   std::pair{QVariant(31), 1}, std::pair{QVariant(29), 1}, std::pair{QVariant(-3), 1},
                                   std::pair{QVariant(28), 28}, std::pair{QVariant(QStringLiteral("15")), 15}})
        EXPECT_EQ(EinheitPruefung::sollTag(ein), aus) << ein.toString().toStdString();
    using EinheitPruefung::kontoName;
    EXPECT_EQ(kontoName(QStringLiteral(" Müller "), QStringLiteral("Hans"), QStringLiteral("1. OG ")), QStringLiteral("Müller, Hans 1. OG"));
    EXPECT_EQ(kontoName(QString(), QStringLiteral("Hans"), QStringLiteral("1. OG")), QStringLiteral("Hans 1. OG"));
    EXPECT_EQ(kontoName(QStringLiteral("Müller"), QString(), QStringLiteral("1. OG")), QStringLiteral("Müller 1. OG"));
    EXPECT_EQ(kontoName(QString(), QStringLiteral(" "), QStringLiteral("1. OG")), QStringLiteral("Unbelegt 1. OG"));
}

TEST(Bewohnerstatus, VacancyNamesAndTheWarning)
{
    using namespace Bewohnerstatus;
    EXPECT_TRUE(istLeerstandName(QStringLiteral("Leerstand")));
    EXPECT_TRUE(istLeerstandName(QStringLiteral("Leer")));
    EXPECT_FALSE(istLeerstandName(QString()));
    EXPECT_FALSE(istLeerstandName(QStringLiteral("Müller")));
    EXPECT_TRUE(resetFragen(QStringLiteral("Müller")));
    EXPECT_FALSE(resetFragen(QStringLiteral("Leerstand")));
    EXPECT_FALSE(resetFragen(QString()));
    const QString w = warnung(QStringLiteral("Müller"), QStringLiteral("Hans"), QDate(2020, 3, 1), {});
    EXPECT_TRUE(w.startsWith(QStringLiteral("Wichtiger Hinweis: Der aktuelle Bewohner ist: Müller Hans\r\rEinzug: 01.03.2020 Auszug: \r\r")));
    EXPECT_TRUE(w.endsWith(QStringLiteral("NICHT sollgestellt.\r\rStatus trotzdem ändern?")));
}

TEST(VereinbarteZahlungen, FrequencyMonthlySumAndVatBreakdown)
{
    using namespace VereinbarteZahlungen;
    EXPECT_EQ((QStringList{haeufigkeit(0), haeufigkeit(1), haeufigkeit(2), haeufigkeit(3), haeufigkeit(4), haeufigkeit(5)}),
              (QStringList{"", "12x", "4x", "2x", "1x", "6x"}));
    Betraege z{0, 500, 40, 120, 80, 999, 0, 0, 0};
    const std::array<int, 9> soll{0, 1, 1, 1, 2, 1, 0, 0, 0};
    const std::array<int, 9> belegt{0, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(monatsSumme(z, soll, belegt), 660); // quarterly slot 4 and unused slot 5 are left out

    const std::array<int, 9> klasse{0, 10, 10, 11, 12, 13, 0, 0, 0};
    Betraege miete{0, 1190, 0, 0, 0, 0, 0, 0, 0};
    auto u = ustAufteilung(miete, klasse, false, 0.19, {});
    EXPECT_NEAR(u.miete.netto, 1000.0, 1e-9);
    EXPECT_NEAR(u.miete.mwst, 190.0, 1e-9);
    EXPECT_NEAR(u.gesamt.brutto, 1190.0, 1e-9);
    // Other classes are not counted; Austria takes each group's factor.
    u = ustAufteilung(Betraege{0, 120, 0, 110, 220, 50, 0, 0, 0}, klasse, true, 0.19, {0.2, 0.1, 0.1});
    EXPECT_NEAR(u.miete.netto, 100.0, 1e-9);
    EXPECT_NEAR(u.betriebskosten.netto, 100.0, 1e-9);
    EXPECT_NEAR(u.heizkosten.mwst, 20.0, 1e-9);
    EXPECT_NEAR(u.gesamt.brutto, 450.0, 1e-9);

    EXPECT_EQ(zahlungsbeginn(true, QDate(2024, 5, 1), QDate(2020, 1, 1)), QDate(2024, 5, 1));
    EXPECT_EQ(zahlungsbeginn(false, QDate(2024, 5, 1), QDate(2020, 1, 1)), QDate(2020, 1, 1));
    EXPECT_EQ(zahlungsbeginn(false, QDate(2024, 5, 1), QDate()), QDate(1990, 1, 1));
}

TEST_F(EinheitRegeln, FirstStepsOnceForEachChangedAmount)
{
    haus(1);
    Einheiten::anlegen(db(), 1, 1);
    const QDate beginn(2024, 5, 1);
    VereinbarteZahlungen::Betraege z{0, 650, 0, 120.5, 0, 0, 0, 0, 0};
    VereinbarteZahlungen::Betraege geladen{};
    geladen[3] = 120.5005; // equal within 0.001: no step
    EXPECT_EQ(VereinbarteZahlungen::ersteStaffelnSchreiben(db(), 1, 100100, z, geladen, beginn), 1);
    geladen[3] = 0;
    // A second attempt adds what is missing and never a second row.
    EXPECT_EQ(VereinbarteZahlungen::ersteStaffelnSchreiben(db(), 1, 100100, z, geladen, beginn), 1);
    EXPECT_EQ(VereinbarteZahlungen::ersteStaffelnSchreiben(db(), 1, 100100, z, geladen, beginn), 0);
    Query q(db(), QStringLiteral("select ZPOS, BETRAG1, DATUM1, DATUM2 from STAFFELVZ where ONR=1 and KNR=100100 order by ZPOS"));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toDate().toString(Qt::ISODate),
                                                  q.value(3).isNull() ? QStringLiteral("-") : QStringLiteral("?"));
    EXPECT_EQ(rows, (QStringList{"1 650 2024-05-01 -", "3 120.5 2024-05-01 -"}));
}

TEST_F(EinheitRegeln, StepsAreCheckedStoredAscendingAndDeletedWhenEmpty)
{
    haus(1);
    Einheiten::anlegen(db(), 1, 1);
    using S = Staffeln::Stufe;
    QList<S> stufen = {{QDate(2024, 7, 1), 520.0}, {}, {QDate(2024, 1, 1), 500.0}};
    EXPECT_FALSE(Staffeln::pruefen(stufen));
    EXPECT_EQ(stufen.size(), 2); // the empty row is dropped
    Staffeln::speichern(db(), 1, 100100, 2, stufen);
    QList<S> geladen = Staffeln::laden(db(), 1, 100100, 2);
    ASSERT_EQ(geladen.size(), 2);
    EXPECT_EQ(geladen[0].datum, QDate(2024, 1, 1));
    EXPECT_EQ(*geladen[1].betrag, 520.0);

    QList<S> halb = {{QDate(2024, 1, 1), std::nullopt}};
    EXPECT_EQ(Staffeln::pruefen(halb), Staffeln::kMsgDatumBetrag);
    QList<S> betragAllein = {{QDate(), 10.0}};
    EXPECT_EQ(Staffeln::pruefen(betragAllein), Staffeln::kMsgDatumBetrag);
    QList<S> doppelt = {{QDate(2024, 1, 1), 1.0}, {QDate(2024, 1, 1), 2.0}};
    EXPECT_EQ(Staffeln::pruefen(doppelt), Staffeln::kMsgDoppelt);

    // Rewritten from the first pair: a shorter list leaves no old pair behind.
    Staffeln::speichern(db(), 1, 100100, 2, {{QDate(2025, 1, 1), 540.0}});
    EXPECT_EQ(value(QStringLiteral("select BETRAG1 || ' ' || coalesce(DATUM2, '-') from STAFFELVZ where ONR=1 and KNR=100100 and ZPOS=2")).toString(),
              QStringLiteral("540.00 -"));
    Staffeln::speichern(db(), 1, 100100, 2, {});
    EXPECT_EQ(count(QStringLiteral("select count(*) from STAFFELVZ where ONR=1 and KNR=100100")), 0);
}

}
}
