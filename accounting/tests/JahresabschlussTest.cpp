#include "accounting/Jahresabschluss.h"
#include "accounting/tests/BuchungsFixture.h"

using namespace domv;
using domv::test::BuchungsTest;

namespace {

constexpr int kJahr = 2024;
const QDate kEnde(kJahr, 12, 31);
const QDate kNeujahr(kJahr + 1, 1, 1);

class JahresabschlussTest : public BuchungsTest {
protected:
    void SetUp() override
    {
        BuchungsTest::SetUp();
        Vars = vars.get(); // the posting routines of the closing book with the program's state
        periode(kHaus, QDate(2025, 1, 1), QDate(2025, 12, 31));
        db.commitRetaining();
    }
    void TearDown() override
    {
        Vars = nullptr;
        BuchungsTest::TearDown();
    }
    void periode(int onr, const QVariant& bkvon, const QVariant& bkbis, const QVariant& hkvon = {}, const QVariant& hkbis = {})
    {
        db.execute(QStringLiteral("update OBJEKTE set BKVON = :V, BKBIS = :B, HKVON = :HV, HKBIS = :HB where ONR = :ONR"),
                   {{QStringLiteral("V"), bkvon}, {QStringLiteral("B"), bkbis}, {QStringLiteral("HV"), hkvon},
                    {QStringLiteral("HB"), hkbis}, {QStringLiteral("ONR"), onr}});
    }
    double kontosaldo(int onr, int knr, const QDate& bis, const char* bsoll = "J")
    {
        return wert(QStringLiteral("select SALDO from KONTOSALDO_ALT(:O, :K, :D, :J, 'N')"),
                    {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("D"), bis},
                     {QStringLiteral("J"), QString::fromLatin1(bsoll)}})
            .toDouble();
    }
    double banksaldo(int bank, const QDate& bis)
    {
        return wert(QStringLiteral("select SALDO from BANKSALDO_ALT(:B, :D)"), {{QStringLiteral("B"), bank}, {QStringLiteral("D"), bis}})
            .toDouble();
    }
    int zahlungAm(int opnr, double betrag, const QDate& datum)
    {
        Buchungszeile z{.ONR = kHaus, .KSoll = kBankKonto, .KHaben = kMieter, .KlasseSoll = 20, .KlasseHaben = 60,
                        .BankNrSoll = kBank, .Datum = datum, .WDatum = datum, .Betrag = betrag,
                        .Text = QStringLiteral("Zahlung"), .OPNR = opnr, .Art = 5};
        return r->InsertBuchung(z);
    }
    Jahresabschluss abschluss() { return Jahresabschluss(db, Buchungsschnittstelle::fuer(db)); }
};

TEST_F(JahresabschlussTest, BalanceBeforeADateByTheAccountsDirection)
{
    for (const auto& [knr, klasse] : {std::pair{2200, 22}, {2400, 24}, {2700, 27}})
        konto(kHaus, knr, klasse);
    buchen(2200, 22, kErtrag, 19, 100.0, kEnde);
    buchen(2400, 24, kErtrag, 19, 40.0, kEnde);
    buchen(kBankKonto, 20, 2700, 27, 1000.0, kEnde);
    buchen(kAufwand, 1, kMieter, 60, 30.0, kEnde);
    buchen(2200, 22, kErtrag, 19, 5.0, kNeujahr); // on the date itself: not counted
    struct Fall {
        int knr;
        const char* bsoll;
        double saldo;
    };
    for (const Fall& f : {Fall{2200, "J", 100.0}, Fall{2400, "J", 40.0}, Fall{2700, "J", 1000.0}, Fall{kMieter, "J", 30.0},
                          Fall{kAufwand, "J", 30.0}, Fall{kErtrag, "J", -140.0}, Fall{2700, "N", -1000.0}, Fall{kMieter, "N", -30.0}})
        EXPECT_DOUBLE_EQ(kontosaldo(kHaus, f.knr, kNeujahr, f.bsoll), f.saldo) << f.knr << " " << f.bsoll;
    // a booking without date counts on no day
    db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BANKNRSOLL, BETRAG) "
                              "values (next value for BUCHUNG_BNR_GEN, 1, 1, 1800, 4100, 5, 9)"));
    EXPECT_DOUBLE_EQ(banksaldo(kBank, kNeujahr), 1000.0);
    EXPECT_DOUBLE_EQ(banksaldo(kBank, kEnde), 0.0);
    buchen(kAufwand, 1, kBankKonto, 20, 1.5, QDate(2024, 12, 30)); // the credit side
    EXPECT_DOUBLE_EQ(banksaldo(kBank, kEnde), -1.5);
}

TEST_F(JahresabschlussTest, ChecksBeforeTheClosing)
{
    // A new database brings the fixed accounts of house 0.
    EXPECT_EQ(wert(QStringLiteral("select list(KNR || ' ' || KKLASSE || ' ' || KBEZ, '|') from (select KNR, KKLASSE, KBEZ from KONTEN "
                                  "where ONR = 0 and KNR in (98000, 99990) order by KNR)"))
                  .toString(),
              QStringLiteral("98000 30 Saldovortragskonto|99990 30 Durchlaufkonto"));
    EXPECT_TRUE(Jahresabschluss::saldovortragskontoVorhanden(db));
    const QStringList jahre = Jahresabschluss::jahre(2026);
    ASSERT_EQ(jahre.size(), 21);
    EXPECT_EQ(jahre.front(), QStringLiteral("2016"));
    EXPECT_EQ(jahre[Jahresabschluss::kVorjahrIndex], QStringLiteral("2025"));

    const QString bk = QStringLiteral("Buchungen für das Jahr 2024 können nicht gelöscht werden, da der Betriebskosten-Abrechnungszeitraum "
                                      "noch in diesem Zeitraum liegt.\r\rStellen Sie für das unten markierte Haus im Register "
                                      "Verwaltung -> Gruppe Haus -> Schalter Daten zuerst einen neuen Abrechnungszeitraum nach 2024 ein.");
    const QString hk = QString(bk).replace(QStringLiteral("Betriebskosten-"), QStringLiteral("Heizkosten-"));
    struct Fall {
        const char* was;
        QDate bkvon, hkvon;
        int bsonst;
        QString meldung;
    };
    const std::vector<Fall> faelle = {
        {"service charges from 31 December", QDate(2024, 12, 31), {}, 2, bk},
        {"service charges from 1 January", kNeujahr, {}, 2, {}},
        {"heating from 31 December", kNeujahr, QDate(2024, 12, 31), 2, hk},
        {"heating of an owners' association only", kNeujahr, QDate(2024, 12, 31), 1, {}},
    };
    haus(2, kNeujahr, QDate(2025, 12, 31));
    for (const Fall& f : faelle) {
        periode(2, f.bkvon, QDate(2025, 12, 31), f.hkvon, f.hkvon.isValid() ? QVariant(QDate(2025, 12, 31)) : QVariant());
        db.execute(QStringLiteral("update OBJEKTE set BSONST = :B where ONR = 2"), {{QStringLiteral("B"), f.bsonst}});
        const auto v = abschluss().pruefen(kJahr);
        EXPECT_EQ(v.meldung, f.meldung) << f.was;
        EXPECT_EQ(v.onr, f.meldung.isEmpty() ? -1 : 2) << f.was;
    }

    // A booking of the year whose value date lies in a settlement window.
    periode(2, kNeujahr, QDate(2025, 12, 31));
    const int bnr = buchen(kAufwand, 1, kBankKonto, 20, 10.0, kEnde);
    db.execute(QStringLiteral("update BUCHUNG set WDATUM = '2025-02-01' where BNR = :B"), {{QStringLiteral("B"), bnr}});
    const auto v = abschluss().pruefen(kJahr);
    EXPECT_EQ(v.meldung, QStringLiteral("Buchungen bis einschliesslich 2024 können noch nicht abgeschlossen werden, da noch Buchungen mit "
                                        "Wertstellungsdatum im Abrechnungszeitraum vorhanden sind (Siehe Haus 1 Register Listen -> "
                                        "Bereich Journal -> W-Datum-Zeitraum 01.01.2025 bis 31.12.2025)"));
    EXPECT_EQ(v.onr, 1);

    db.execute(QStringLiteral("delete from KONTEN where ONR = 0 and KNR = 98000"));
    EXPECT_FALSE(Jahresabschluss::saldovortragskontoVorhanden(db));
}

// Bookings up to the year's end whose value date lies in the settlement window
// of their house (on either side) hold the closing back; the first such house
// is named, with the house of the booking and the window.
TEST_F(JahresabschlussTest, ValueDateInASettlementWindowHoldsTheClosingBack)
{
    haus(2, QDate(2026, 1, 1), QDate(2026, 12, 31)); // house 1: 2025
    periode(kHaus, kNeujahr, QDate(2025, 12, 31));
    auto meldung = [](int haus, const char* fenster) {
        return QStringLiteral("Buchungen bis einschliesslich 2024 können noch nicht abgeschlossen werden, da noch Buchungen mit "
                              "Wertstellungsdatum im Abrechnungszeitraum vorhanden sind (Siehe Haus %1 Register Listen -> "
                              "Bereich Journal -> W-Datum-Zeitraum %2)")
            .arg(haus)
            .arg(QLatin1String(fenster));
    };
    struct Buchung {
        int onrSoll, onrHaben;
        QDate datum, wdatum;
    };
    struct Fall {
        const char* was;
        std::vector<Buchung> buchungen;
        int onr; // -1: no refusal
        QString text;
    };
    const char* const fenster2 = "01.01.2026 bis 31.12.2026";
    const std::vector<Fall> faelle = {
        {"first day of the window", {{2, 2, kEnde, {2026, 1, 1}}}, 2, meldung(2, fenster2)},
        {"last day of the window, credit side only", {{0, 2, {2024, 6, 1}, {2026, 12, 31}}}, 2, meldung(2, fenster2)},
        {"credit side of house 2, debit side names house 1", {{1, 2, {2024, 6, 1}, {2026, 5, 1}}}, 2, meldung(1, fenster2)},
        {"another house's window", {{1, 1, {2024, 6, 1}, {2026, 3, 1}}}, -1, {}},
        {"booked after the year", {{2, 2, kNeujahr, {2026, 5, 1}}}, -1, {}},
        {"the day after the window", {{2, 2, {2024, 1, 1}, {2027, 1, 1}}}, -1, {}},
        {"the first house goes first", {{2, 2, {2024, 1, 1}, {2026, 1, 1}}, {1, 1, kEnde, {2025, 12, 31}}}, 1,
         meldung(1, "01.01.2025 bis 31.12.2025")},
    };
    for (const Fall& f : faelle) {
        db.execute(QStringLiteral("delete from BUCHUNG"));
        for (const Buchung& b : f.buchungen)
            db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG) values "
                                      "(next value for BUCHUNG_BNR_GEN, :OS, :OH, 4000, 4100, :D, :W, 1)"),
                       {{QStringLiteral("OS"), b.onrSoll}, {QStringLiteral("OH"), b.onrHaben}, {QStringLiteral("D"), b.datum},
                        {QStringLiteral("W"), b.wdatum}});
        const auto v = abschluss().pruefen(kJahr);
        EXPECT_EQ(v.onr, f.onr) << f.was;
        EXPECT_EQ(v.meldung, f.text) << f.was;
    }
}

class JahresabschlussLauf : public JahresabschlussTest {
protected:
    static constexpr int kBank2 = 6;
    static constexpr int kBank2Konto = 1810;
    int bezahltImFolgejahr = 0, offen = 0, erledigt = 0;
    double bank2Vorher = 0.0;
    std::map<int, double> bestandVorher;

    void SetUp() override
    {
        JahresabschlussTest::SetUp();
        bank(kHaus, kBank2, kBank2Konto, QStringLiteral("Kasse"));
        for (const auto& [knr, klasse] : {std::pair{2200, 22}, {2400, 24}, {2700, 27}})
            konto(kHaus, knr, klasse);
        // Open items: paid in the following year, still open, settled in the year.
        bezahltImFolgejahr = miete(100.0, 0.0, QDate(2024, 11, 1));
        zahlungAm(bezahltImFolgejahr, 100.0, QDate(2025, 1, 10));
        offen = miete(80.0, 0.0, QDate(2024, 12, 1));
        erledigt = miete(60.0, 0.0, QDate(2024, 3, 1));
        zahlungAm(erledigt, 60.0, QDate(2024, 3, 4));
        // Plain bookings of the second bank, of stock accounts and of the following year.
        buchen(kBank2Konto, 20, kErtrag, 19, 250.0, QDate(2023, 5, 1));
        buchen(kAufwand, 1, kBank2Konto, 20, 30.0, QDate(2024, 6, 1));
        buchen(2200, 22, kErtrag, 19, 500.0, QDate(2024, 2, 1));
        buchen(2400, 24, kBankKonto, 20, 300.0, QDate(2024, 2, 1));
        buchen(kBankKonto, 20, 2700, 27, 1000.0, QDate(2024, 2, 1));
        buchen(kBankKonto, 20, kErtrag, 19, 7.0, QDate(2025, 2, 1));
        db.execute(QStringLiteral("insert into SOLLGEST (ONR, JAHR, SMONAT) values (1, 2024, 'JJJJJJJJJJJJ')"));
        db.execute(QStringLiteral("insert into SOLLGEST (ONR, JAHR, SMONAT) values (1, 2025, 'J')"));
        db.commitRetaining();
        bank2Vorher = banksaldo(kBank2, kNeujahr);
        for (int knr : {2200, 2400, 2700, kBankKonto})
            bestandVorher[knr] = kontosaldo(kHaus, knr, kNeujahr);
    }
};

TEST_F(JahresabschlussLauf, ClosingOfAYear)
{
    ASSERT_FALSE(abschluss().pruefen(kJahr).verweigert()) << abschluss().pruefen(kJahr).meldung.toStdString();
    const double bank1Vorher = banksaldo(kBank, kNeujahr);
    QStringList status;
    const auto e = abschluss().durchfuehren(kJahr, [&](const QString& s, int, int) { status << s; });
    ASSERT_TRUE(e.ok) << e.meldungen.join(u'|').toStdString();
    EXPECT_EQ(e.meldungen.last(), QStringLiteral("Alte Buchungen bis einschliesslich 2024 wurden gelöscht.\rBuchungen mit "
                                                 "Wertstellungsdatum nach 2024 wurden nicht gelöscht.\rEB-Werte der Bestandskonten "
                                                 "wurden angepasst."));
    EXPECT_TRUE(status.contains(QStringLiteral("Lösche Position 1 von 1"))) << status.join(u'|').toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("Buche EB-Werte")));

    struct Fall {
        const char* was;
        QString where;
        int anzahl;
    };
    const std::vector<Fall> faelle = {
        {"item paid in the following year stays with its bookings", QStringLiteral("OPNR = %1").arg(bezahltImFolgejahr), 2},
        {"open item stays", QStringLiteral("OPNR = %1").arg(offen), 1},
        {"settled item goes", QStringLiteral("OPNR = %1").arg(erledigt), 0},
        {"following year stays", QStringLiteral("DATUM >= '2025-01-01'"), 2},
        {"second bank: one carry-forward", QStringLiteral("BANKNRSOLL = 6 or BANKNRHABEN = 6"), 1},
        {"no plain booking of the year is left", QStringLiteral("OPNR is null and DATUM <= '2024-12-31' and TEXT <> 'EB-Wert'"), 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(anzahl(f.where), f.anzahl) << f.was;

    const QVariant eb = wert(QStringLiteral("select DATUM || '|' || WDATUM || '|' || BETRAG || '|' || KSOLL || '|' || KHABEN || '|' || TEXT "
                                            "from BUCHUNG where BANKNRSOLL = 6"));
    EXPECT_EQ(eb.toString(), QStringLiteral("2024-12-31|2024-12-31|%1|1810|98000|EB-Wert").arg(bank2Vorher, 0, 'f', 2));
    EXPECT_DOUBLE_EQ(bank2Vorher, 220.0);
    EXPECT_DOUBLE_EQ(banksaldo(kBank2, kNeujahr), bank2Vorher);
    EXPECT_DOUBLE_EQ(banksaldo(kBank, kNeujahr), bank1Vorher);
    for (const auto& [knr, saldo] : bestandVorher)
        EXPECT_DOUBLE_EQ(kontosaldo(kHaus, knr, kNeujahr), saldo) << knr;
    // The liability is carried with the sign reversed against the difference.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from BUCHUNG where KSOLL = 2700 and KHABEN = 98000")).toDouble(), -1000.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from BUCHUNG where KSOLL = 2400 and KHABEN = 98000")).toDouble(), 300.0);
    // The stored balances are recomputed; the monthly marks of the year go.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KSTAND from BANKEN where NR = 6")).toDouble(), 220.0);
    EXPECT_EQ(wert(QStringLiteral("select list(JAHR) from SOLLGEST")).toString(), QStringLiteral("2025"));
    EXPECT_TRUE(wert(QStringLiteral("select RDB$GET_CONTEXT('USER_TRANSACTION', 'DOMV_OHNE_KONTOSTAND') from RDB$DATABASE")).isNull());
}

// The payment parts (BUCHZAHL) of the bookings the closing deletes go with them,
// and so does a split head whose parts all went; those of kept bookings stay.
TEST_F(JahresabschlussLauf, PaymentPartsAndSplitHeadsGoWithTheirBookings)
{
    auto zahlungVon = [&](int opnr) {
        return wert(QStringLiteral("select BNR from BUCHUNG where OPNR = :O and BNR <> :O2"),
                    {{QStringLiteral("O"), opnr}, {QStringLiteral("O2"), opnr}})
            .toInt();
    };
    auto teil = [&](int bnr, int opnr, int artop, double betrag) {
        db.execute(QStringLiteral("insert into BUCHZAHL (BNR, KNR, BETRAG, OPNR, ARTOP) values (:B, :K, :BE, :O, :A)"),
                   {{QStringLiteral("B"), bnr}, {QStringLiteral("K"), kMieter}, {QStringLiteral("BE"), betrag},
                    {QStringLiteral("O"), opnr}, {QStringLiteral("A"), artop}});
    };
    auto splitKopf = [&](int bnr) {
        db.execute(QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:B, 10, 0)"), {{QStringLiteral("B"), bnr}});
        db.execute(QStringLiteral("update BUCHUNG set SPLITNR = :S where BNR = :B"), {{QStringLiteral("S"), bnr}, {QStringLiteral("B"), bnr}});
    };
    const int weg = zahlungVon(erledigt);
    const int bleibt = zahlungVon(bezahltImFolgejahr);
    ASSERT_GT(weg, 0);
    ASSERT_GT(bleibt, 0);
    teil(weg, erledigt, 1, 50.0);
    teil(weg, erledigt, 3, 10.0);
    teil(bleibt, bezahltImFolgejahr, 1, 100.0);
    const int splitAlt = buchen(kAufwand, 1, kBankKonto, 20, 10.0, QDate(2024, 7, 1));
    const int splitNeu = buchen(kAufwand, 1, kBankKonto, 20, 10.0, QDate(2025, 3, 1));
    splitKopf(splitAlt);
    splitKopf(splitNeu);
    db.commitRetaining();
    auto zeilen = [&](const char* tabelle) { return wert(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabelle))).toInt(); };
    ASSERT_EQ(zeilen("BUCHZAHL"), 3);
    ASSERT_EQ(zeilen("SPLITBUCH"), 2);

    ASSERT_TRUE(abschluss().durchfuehren(kJahr).ok);
    EXPECT_EQ(zeilen("BUCHZAHL"), 1);
    EXPECT_EQ(wert(QStringLiteral("select BNR from BUCHZAHL")).toInt(), bleibt);
    EXPECT_EQ(zeilen("SPLITBUCH"), 1);
    EXPECT_EQ(wert(QStringLiteral("select BNR from SPLITBUCH")).toInt(), splitNeu);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHZAHL z where not exists (select 1 from BUCHUNG b where b.BNR = z.BNR)")).toInt(), 0);
}

// A bank assigned to two houses is carried forward once, in the first house,
// with the balance of the bookings of both houses.
TEST_F(JahresabschlussLauf, BankOfTwoHousesIsCarriedForwardOnce)
{
    haus(2, kNeujahr, QDate(2025, 12, 31));
    konto(2, kBank2Konto, 20, kBank2);
    db.execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (2, :NR, :KNR)"),
               {{QStringLiteral("NR"), kBank2}, {QStringLiteral("KNR"), kBank2Konto}});
    Buchungszeile z{.ONR = 2, .KSoll = kBank2Konto, .KHaben = kErtrag, .KlasseSoll = 20, .KlasseHaben = 19, .BankNrSoll = kBank2,
                    .Datum = QDate(2024, 8, 1), .WDatum = QDate(2024, 8, 1), .Betrag = 45.5, .Text = QStringLiteral("Haus 2")};
    ASSERT_GT(r->InsertBuchung(z), 0);
    db.commitRetaining();
    const double vorher = banksaldo(kBank2, kNeujahr);
    ASSERT_DOUBLE_EQ(vorher, 265.5);

    ASSERT_TRUE(abschluss().durchfuehren(kJahr).ok);
    EXPECT_EQ(wert(QStringLiteral("select list(ONRSOLL || ':' || BETRAG) from BUCHUNG where BANKNRSOLL = 6 or BANKNRHABEN = 6"))
                  .toString(),
              QStringLiteral("1:265.50"));
    EXPECT_DOUBLE_EQ(banksaldo(kBank2, kNeujahr), vorher);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KSTAND from BANKEN where NR = 6")).toDouble(), vorher);
}

// A failure while the opening balances are posted leaves every booking of the
// year, the marks and the stored balances as they were.
TEST_F(JahresabschlussLauf, FailureInTheCarryForwardLeavesEverything)
{
    const int vorher = anzahl();
    const double kstand = wert(QStringLiteral("select KSTAND from BANKEN where NR = 6")).toDouble();
    Buchungsschnittstelle b = Buchungsschnittstelle::fuer(db);
    int gebucht = 0;
    const auto echt = b.InsertBuchung;
    b.InsertBuchung = [&](const Buchungszeile& z) -> int {
        if (++gebucht == 2)
            throw DbError(QStringLiteral("lock conflict on no wait transaction"));
        return echt(z);
    };
    const auto e = Jahresabschluss(db, b).durchfuehren(kJahr);
    EXPECT_FALSE(e.ok);
    ASSERT_EQ(e.meldungen.size(), 1);
    EXPECT_TRUE(e.meldungen[0].startsWith(Jahresabschluss::kFehler)) << e.meldungen[0].toStdString();
    EXPECT_EQ(gebucht, 2);
    db.rollbackRetaining(); // nothing pending either
    EXPECT_EQ(anzahl(), vorher);
    EXPECT_EQ(anzahl(QStringLiteral("TEXT = 'EB-Wert'")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("OPNR = %1").arg(erledigt)), 2);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SOLLGEST")).toInt(), 2);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KSTAND from BANKEN where NR = 6")).toDouble(), kstand);
    EXPECT_TRUE(wert(QStringLiteral("select RDB$GET_CONTEXT('USER_TRANSACTION', 'DOMV_OHNE_KONTOSTAND') from RDB$DATABASE")).isNull());
    // The stored balances still follow new bookings.
    buchen(kBank2Konto, 20, kErtrag, 19, 1.0, QDate(2025, 3, 1));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KSTAND from BANKEN where NR = 6")).toDouble(), kstand + 1.0);
}

}
