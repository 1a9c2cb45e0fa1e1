/*
 * Posts through Buchungsroutinen into the test database and then reads the stored rows back with
 * spalte, wert and anzahl, so what counts is the table content and not only the return value. The
 * fixture supplies the database, the routines r, the variables vars and short helpers such as
 * buchen, miete and zahlung. InsertBuchung also writes back into its arguments: the item number
 * into the Buchungszeile and the progress into a SplitZustand, which later calls rely on.
 * Questions to the user are replaced by callbacks that record what was asked and return a prepared
 * answer.
 */
#include "accounting/tests/BuchungsFixture.h"

using namespace domv;
using domv::test::BuchungsTest;

namespace {

// A debit of two kinds is stored as two rows in BUCHUNG plus one head row in SPLITBUCH. Both rows
// carry the number of the head in OPNR and SPLITNR, and the head holds the sum, 500.00 + 150.00 =
// 650.00.
TEST_F(BuchungsTest, DebitPositionOverTwoKindsIsOneSplitItem)
{
    const int opnr = miete(500.00, 150.00);
    ASSERT_GT(opnr, 0);
    EXPECT_EQ(anzahl(QStringLiteral("KSOLL=100101")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("SPLITNR=%1 and OPNR=%1").arg(opnr)), 2);
    // The number of the whole item is the BNR of its first row, so that row must be stored before
    // the others can refer to it.
    EXPECT_EQ(wert(QStringLiteral("select min(BNR) from BUCHUNG")).toInt(), opnr);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from SPLITBUCH where BNR=%1").arg(opnr)).toDouble(), 650.00);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from SPLITBUCH where BNR=%1").arg(opnr)).toDouble(), 650.00);
    EXPECT_EQ(anzahl(QStringLiteral("MAHNSTUFE=1 and ZZDATUM='2024-03-15'")), 2);
    // Each part keeps its own amount as OPBETRAG; only the head knows the 650.00.
    EXPECT_EQ(anzahl(QStringLiteral("KHABEN=60020 and BETRAG=150 and OPBETRAG=150 and ARTHABEN=11")), 1);
    // the tenant pays by direct debit (BLASTJA) and is not liable to VAT
    EXPECT_EQ(anzahl(QStringLiteral("LASTERZEUGT=0 and MWST=0 and LASTBANK is null")), 2);
}

// With one kind there is nothing to group: the row refers to itself through OPNR, SPLITNR stays
// null and SPLITBUCH gets no head.
TEST_F(BuchungsTest, DebitPositionOfOneKindIsItsOwnItem)
{
    const int opnr = miete(500.00);
    EXPECT_EQ(spalte(opnr, "OPNR").toInt(), opnr);
    EXPECT_TRUE(spalte(opnr, "SPLITNR").isNull());
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SPLITBUCH")).toInt(), 0);
    EXPECT_EQ(anzahl(), 1);
}

TEST_F(BuchungsTest, PaymentLowersItsItemAndCarriesItsNumber)
{
    // The item is written directly with OPNR equal to BNR, the form an open item has, so that the
    // test depends on the payment alone.
    db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, OPNR, OPBETRAG, DATUM) "
                              "values (4711, 1, 1, 100101, 60000, 500, 4711, 500, '2024-03-01')"));
    const int bnr = zahlung(4711, 100.00);
    EXPECT_DOUBLE_EQ(spalte(4711, "OPBETRAG").toDouble(), 400.00);
    EXPECT_EQ(spalte(bnr, "OPNR").toInt(), 4711);
    // A null OPBETRAG tells a payment from an open item. Both have the number 4711 in OPNR, so the
    // number alone would not separate them.
    EXPECT_TRUE(spalte(bnr, "OPBETRAG").isNull());
    EXPECT_EQ(spalte(bnr, "BANKNRSOLL").toInt(), kBank);
}

// Rows of InsertBuchung with what they must store.
TEST_F(BuchungsTest, PostingRowsFollowTheirRules)
{
    konto(kHaus, 60000, 10);
    // An open item of 200.00 of a debtor of class 64.
    konto(kHaus, 64000, 64);
    // The last case pays 50.00 on this item, which must leave 150.00 open.
    db.execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, OPNR, OPBETRAG, DATUM) "
                              "values (4712, 1, 1, 64000, 4100, 200, 4712, 200, '2024-03-01')"));
    // In the rows, Art 7 and 4 open a new item, Art 5 pays one, and a Mwst of -1 leaves finding
    // the rate to the routine. Together they also show which house a side is stored with: the
    // creditor and the transit account get 0, the other account of the row keeps its house.
    struct Case {
        const char* name;
        Buchungszeile z;
        // Column names with the values they must hold; an empty QVariant demands null. Columns not
        // listed here are not checked.
        std::vector<std::pair<const char*, QVariant>> expect;
        int posten = 0; // the open item the row pays
        double offen = 0; // and what stays open of it
    } cases[] = {
        {"supplier invoice is an open item of the creditor in house 0",
         {.ONR = kHaus, .KSoll = kAufwand, .KHaben = kKreditor, .KlasseSoll = 1, .KlasseHaben = 71, .Betrag = 119.0,
          .Art = 7},
         {{"OPBETRAG", 119.0}, {"ONRSOLL", 1}, {"ONRHABEN", 0}, {"ARTHABEN", 71}, {"KSTRHABEN", "71001"}}},
        {"tenant debit as open item is positive",
         {.ONR = kHaus, .KSoll = kMieter, .KHaben = 60000, .KlasseSoll = 60, .KlasseHaben = 10, .Betrag = 80.0, .Art = 7},
         {{"OPBETRAG", 80.0}}},
        {"credit note to a tenant as open item is negative",
         {.ONR = kHaus, .KSoll = 60000, .KHaben = kMieter, .KlasseSoll = 10, .KlasseHaben = 60, .Betrag = 80.0, .Art = 4},
         {{"OPBETRAG", -80.0}}},
        {"transit account belongs to no house",
         {.ONR = kHaus, .KSoll = 99990, .KHaben = kBankKonto, .KlasseSoll = 30, .KlasseHaben = 20, .Betrag = 10.0},
         {{"ONRSOLL", 0}, {"ONRHABEN", 1}, {"OPNR", QVariant()}, {"BANKNRHABEN", kBank}, {"BSTRHABEN", "Sparkasse"}}},
        {"long text keeps 70 characters, trimmed",
         {.ONR = kHaus, .KSoll = kAufwand, .KHaben = kBankKonto, .KlasseSoll = 1, .KlasseHaben = 20, .Betrag = 1.0,
          .Text = QStringLiteral("  ") + QString(80, u'x')},
         {{"TEXT", QString(70, u'x')}, {"NICHTUMLEGEN", "N"}, {"GN", 0}, {"BRENNSTMENGE", 0.0}}},
        {"Mwst -1 of a tenant not liable to VAT is 0",
         {.ONR = kHaus, .KSoll = kBankKonto, .KHaben = kMieter, .KlasseSoll = 20, .KlasseHaben = 60, .Mwst = -1,
          .Betrag = 5.0},
         {{"MWST", 0.0}}},
        {"Mwst -1 of an account without slot is 0",
         {.ONR = kHaus, .KSoll = kBankKonto, .KHaben = 100999, .KlasseSoll = 20, .KlasseHaben = 60, .Mwst = -1,
          .Betrag = 5.0},
         {{"MWST", 0.0}}},
        {"voucher, statement and collective numbers when given",
         {.ONR = kHaus, .KSoll = kAufwand, .KHaben = kBankKonto, .KlasseSoll = 1, .KlasseHaben = 20, .Betrag = 2.0,
          .BelegNr = 17, .KAuszugNr = 3, .KAuszugBlatt = 2, .LBNR = 9},
         {{"BELEGNR", 17}, {"KAUSZUGNR", 3}, {"KAUSZUGBLATT", 2}, {"LBNR", 9}, {"OPBETRAG", QVariant()}}},
        {"nothing given stays empty",
         {.ONR = kHaus, .KSoll = kAufwand, .KHaben = kBankKonto, .KlasseSoll = 1, .KlasseHaben = 20, .Betrag = 2.0},
         {{"BELEGNR", QVariant()}, {"KAUSZUGNR", QVariant()}, {"LBNR", QVariant()}, {"ARTOP", QVariant()}}},
        {"payment of a debtor of class 64 lowers its item",
         {.ONR = kHaus, .KSoll = kBankKonto, .KHaben = 64000, .KlasseSoll = 20, .KlasseHaben = 64, .BankNrSoll = kBank,
          .Betrag = 50.0, .OPNR = 4712, .Art = 5},
         {{"OPNR", 4712}, {"OPBETRAG", QVariant()}},
         4712,
         150.0},
    };
    // The reference is not const because InsertBuchung writes the item number into c.z, which is
    // examined after the call.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int bnr = r->InsertBuchung(c.z);
        ASSERT_GT(bnr, 0);
        for (const auto& [column, value] : c.expect) {
            const QVariant got = spalte(bnr, column);
            // Null needs its own branch: as text it is an empty string, so the comparison below
            // could not tell it from a stored blank.
            if (value.isNull())
                EXPECT_TRUE(got.isNull()) << column << " = " << got.toString().toStdString();
            else
                EXPECT_EQ(got.toString().trimmed(), value.toString()) << column;
        }
        // A row that opens an item is its own item, so the number written back, the stored OPNR
        // and the BNR must all agree.
        if (c.z.Art == 7 || c.z.Art == 4) {
            EXPECT_EQ(c.z.OPNR, bnr);
            EXPECT_EQ(spalte(bnr, "OPNR").toInt(), bnr);
        }
        if (c.posten)
            EXPECT_DOUBLE_EQ(spalte(c.posten, "OPBETRAG").toDouble(), c.offen);
    }
}

TEST_F(BuchungsTest, VatOfATenantComesFromItsSlotOnlyWhenLiable)
{
    // Posts a debtor against income with Mwst -1 and returns the rate that was stored. The
    // tenant's data are read anew for each posting, so changing them between two calls is enough.
    const auto mwst = [&] {
        Buchungszeile z{.ONR = kHaus, .KSoll = kMieter, .KHaben = kErtrag, .KlasseSoll = 60, .KlasseHaben = 19, .Mwst = -1,
                        .Betrag = 119.0};
        const int bnr = r->InsertBuchung(z);
        const double gespeichert = spalte(bnr, "MWST").toDouble();
        // what the routine reports is what the row holds, for its last row alone
        EXPECT_EQ(r->gespeicherteMwst(bnr), std::optional<double>(gespeichert));
        EXPECT_EQ(r->gespeicherteMwst(bnr - 1), std::nullopt);
        return gespeichert;
    };
    // The third argument is the VAT slot, here 19 for slot 1 and 7 for slot 2. The last one is the
    // liability: with N the rate is 0 although slot 2 is still set.
    mieter(kHaus, kMieter, 1, QStringLiteral("J"), QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(mwst(), 19.0);
    mieter(kHaus, kMieter, 2, QStringLiteral("J"), QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(mwst(), 7.0);
    mieter(kHaus, kMieter, 2, QStringLiteral("J"), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(mwst(), 0.0);
    // The procedure separates two cases: 0 is a real rate for a tenant who is not liable, while -1
    // says that the account has no rate of its own.
    EXPECT_EQ(wert(QStringLiteral("select MWSTSATZ from SOLLBUCH_GET_ART_MWST(1, 100101)")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select MWSTSATZ from SOLLBUCH_GET_ART_MWST(1, 4000)")).toInt(), -1);

    // Without a person account the rate of the paid item counts.
    const int item = buchen(kAufwand, 1, kKreditor, 71, 107.0);
    // Written straight into the item, so the 7.0 expected below has to come from there; neither
    // account of the payment belongs to a tenant.
    db.execute(QStringLiteral("update BUCHUNG set MWST=7 where BNR=%1").arg(item));
    Buchungszeile z{.ONR = kHaus, .KSoll = kKreditor, .KHaben = kBankKonto, .KlasseSoll = 71, .KlasseHaben = 20, .Mwst = -1,
                    .Betrag = 107.0, .OPNR = item, .Art = 5};
    EXPECT_DOUBLE_EQ(spalte(r->InsertBuchung(z), "MWST").toDouble(), 7.0);
}

// Walks through a split item by hand. Status 1 announces the first part, and storing it creates
// the head and moves the status to 2, which makes the next row a further part of the same item.
TEST_F(BuchungsTest, SplitStateOpensOneItemAndPaysItsHead)
{
    konto(kHaus, 60000, 10);
    konto(kHaus, 60020, 11);
    SplitZustand split;
    split.SplitStatus = 1;
    // Slot 0 carries the total of all parts. The head needs it when the first row is stored,
    // before the second part is known.
    split.VZBetraege[0] = 650.0;
    Buchungszeile teil1{.ONR = kHaus, .KSoll = kMieter, .KHaben = 60000, .KlasseSoll = 60, .KlasseHaben = 10, .Betrag = 500.0,
                        .Art = 7};
    const int erste = r->InsertBuchung(teil1, &split);
    EXPECT_EQ(split.SplitStatus, 2);
    // Has to be built after the first InsertBuchung, because teil1.OPNR is filled by that call.
    Buchungszeile teil2{.ONR = kHaus, .KSoll = kMieter, .KHaben = 60020, .KlasseSoll = 60, .KlasseHaben = 11, .Betrag = 150.0,
                        .OPNR = teil1.OPNR, .Art = 7};
    const int zweite = r->InsertBuchung(teil2, &split);
    EXPECT_EQ(teil2.OPNR, erste);
    EXPECT_EQ(spalte(zweite, "SPLITNR").toInt(), erste);
    EXPECT_EQ(spalte(zweite, "OPNR").toInt(), erste);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from SPLITBUCH where BNR=%1").arg(erste)).toDouble(), 650.0);

    // A payment needs a state of its own; the one above already stands at 2. Here the status stays
    // 1, since no part follows.
    SplitZustand zahlen;
    zahlen.SplitStatus = 1;
    zahlung(erste, 650.0, &zahlen);
    EXPECT_EQ(zahlen.SplitStatus, 1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from SPLITBUCH where BNR=%1").arg(erste)).toDouble(), 0.0);
    // Only the head goes down, from 650.00 to 0.00, and the part still shows its 500.00. What
    // remains of a split item must therefore be read from SPLITBUCH.
    EXPECT_DOUBLE_EQ(spalte(erste, "OPBETRAG").toDouble(), 500.0);
}

TEST_F(BuchungsTest, FuelAccountAsksForTheQuantity)
{
    // BHEIZ is what makes an account ask for a fuel quantity.
    db.execute(QStringLiteral("update KONTEN set BHEIZ='J' where ONR=1 and KNR=4000"));
    std::vector<QString> gefragt;
    std::optional<double> antwort;
    // Notes each question as unit, amount and preset, with "-" for no preset, so that a missing
    // preset differs from a preset of 0. The answer is captured by reference and can be changed
    // between postings.
    r->Brennstoffmenge = [&](const QString& einheit, const QString& betrag, std::optional<double> vorgabe) {
        gefragt.push_back(einheit + u'|' + betrag + u'|' + (vorgabe ? QString::number(*vorgabe) : QStringLiteral("-")));
        return antwort;
    };
    // An empty answer abandons the posting: the result is -1 and no row is written.
    EXPECT_EQ(buchen(kAufwand, 1, kBankKonto, 20, 1234.5), -1);
    EXPECT_EQ(anzahl(), 0);
    antwort = 2500.0;
    const int bnr = buchen(kAufwand, 1, kBankKonto, 20, 1234.5);
    EXPECT_DOUBLE_EQ(spalte(bnr, "BRENNSTMENGE").toDouble(), 2500.0);
    ASSERT_EQ(gefragt.size(), 2u);
    EXPECT_EQ(gefragt[0], QStringLiteral("Liter|Betrag: 1.234,50 EUR|-")) << "a new posting has no preset";
    // A changed posting is preset with its stored quantity, 0 included.
    double menge = -1;
    for (const double gespeichert : {2500.0, 0.0}) {
        db.execute(QStringLiteral("update BUCHUNG set BRENNSTMENGE=:M where BNR=:B"), {{QStringLiteral("M"), gespeichert}, {QStringLiteral("B"), bnr}});
        EXPECT_TRUE(r->HeizungPruefenGeaendert(kHaus, bnr, menge));
        EXPECT_EQ(gefragt.back(), QStringLiteral("Liter|Betrag: 1.234,50 EUR|") + QString::number(gespeichert));
    }
    // In the last round the row held 0, so the 2500 can only be the answer and not the stored
    // quantity.
    EXPECT_DOUBLE_EQ(menge, 2500.0) << "the answer of the question";
    // Drops the two questions of the change, so that a size of 2 afterwards proves that no
    // question was added.
    gefragt.resize(2);
    // an income posting asks nothing
    buchen(kBankKonto, 20, kErtrag, 19, 5.0);
    EXPECT_EQ(gefragt.size(), 2u);
}

// Without a question of its own every posting uses the one heating costs installs;
// while nobody installed it the quantity is 0, as when the question is skipped.
TEST_F(BuchungsTest, FuelQuantityWithoutTheHeatingCostsQuestionIsZero)
{
    db.execute(QStringLiteral("update KONTEN set BHEIZ='J' where ONR=1 and KNR=4000"));
    // The first half of the test only means something while the shared question is empty; ASSERT
    // stops here if another one is still in place.
    ASSERT_FALSE(Buchungsroutinen::brennstoffmengeStandard().installiert());
    const int ohne = buchen(kAufwand, 1, kBankKonto, 20, 100.0);
    ASSERT_GT(ohne, 0);
    EXPECT_DOUBLE_EQ(spalte(ohne, "BRENNSTMENGE").toDouble(), 0.0);

    // Puts a fixed answer of 40.0 into the shared question. r has none of its own, so the second
    // posting picks it up from there.
    HookErsatz frage(Buchungsroutinen::brennstoffmengeStandard(),
                     [](const QString&, const QString&, std::optional<double>) { return std::optional<double>(40.0); });
    const int mit = buchen(kAufwand, 1, kBankKonto, 20, 100.0);
    EXPECT_DOUBLE_EQ(spalte(mit, "BRENNSTMENGE").toDouble(), 40.0);
}

TEST_F(BuchungsTest, UserChangeFeeLinksTheChosenUnit)
{
    // IHEIZK 5 marks the account as one for the individual user change fee, which makes the
    // posting ask for a unit.
    db.execute(QStringLiteral("update KONTEN set IHEIZK=5 where ONR=1 and KNR=4000"));
    std::optional<int> antwort;
    int typ = 0;
    r->WohnungWaehlen = [&](int onr, int auswahl, const QString& titel, int vorwahl) {
        EXPECT_EQ(onr, kHaus);
        EXPECT_EQ(titel, QStringLiteral("Individuelle Nutzerwechselgebühr. Bitte Wohnung auswählen."));
        EXPECT_EQ(vorwahl, -1);
        typ = auswahl;
        return antwort;
    };
    // Without a chosen unit the posting is still made, unlike the fuel quantity, where an empty
    // answer stops it. Only the link in BUCHHK_NWG is left out.
    const int ohne = buchen(kAufwand, 1, kBankKonto, 20, 25.0);
    EXPECT_GT(ohne, 0);
    EXPECT_EQ(typ, 7);
    antwort = kMieter;
    // The kind of house decides which units are offered: the selection is 7 before this line and 8
    // after it.
    AktObjektArt = 1;
    const int mit = buchen(kAufwand, 1, kBankKonto, 20, 25.0);
    EXPECT_EQ(typ, 8);
    // One link after two postings shows that the one without an answer left none.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHHK_NWG")).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select KNR from BUCHHK_NWG where BNR=%1").arg(mit)).toInt(), kMieter);

    // The change of the posting preselects the unit and changes the row.
    int preset = 0;
    // A new posting passes -1 as preselection; a change passes the unit linked so far, and the
    // answer then replaces it in the existing row.
    r->WohnungWaehlen = [&](int, int, const QString&, int vorwahl) {
        preset = vorwahl;
        return std::optional<int>(kEigentuemer);
    };
    double menge = -1;
    EXPECT_TRUE(r->HeizungPruefenGeaendert(kHaus, mit, menge));
    EXPECT_EQ(preset, kMieter);
    EXPECT_EQ(wert(QStringLiteral("select KNR from BUCHHK_NWG where BNR=%1").arg(mit)).toInt(), kEigentuemer);
    // When changing a posting, an empty answer is reported as false, so the caller can tell that
    // the question was abandoned.
    r->WohnungWaehlen = [](int, int, const QString&, int) { return std::optional<int>(); };
    EXPECT_FALSE(r->HeizungPruefenGeaendert(kHaus, ohne, menge));
    AktObjektArt = 0;
}

TEST_F(BuchungsTest, DebitPositionVatAndSpecialCases)
{
    // The order matters: LoadVZArten reads the kinds of the house, then CopyVZArrays selects those
    // of the account into VZAktiv, from which the lambda below copies them into every debit.
    vars->LoadVZArten(kHaus, db);
    vars->CopyVZArrays(kMieter);
    // Takes the debit by value and fills in what all cases share, so each case states only what
    // makes it special. VZAktiv is read at the time of the call, which matters after the reload
    // further down.
    auto soll = [&](Sollstellung s) {
        s.ONR = kHaus;
        s.KNR = kMieter;
        s.Datum = QDate(2024, 4, 1);
        s.VZArten = vars->VZAktiv;
        return r->SollstellungBuchen(s);
    };
    // own rate after "E", the commercial tenant's slot, Art 4 without amounts
    Sollstellung e{.Gewerblich = QStringLiteral("E7,5"), .Total = 100.0};
    e.Betraege[1] = 100.0;
    EXPECT_DOUBLE_EQ(spalte(soll(e), "MWST").toDouble(), 7.5);
    // The first letter switches off direct debit, the second makes the tenant liable to VAT. Hence
    // the rate 19 of slot 1, and a LASTERZEUGT of null rather than the 0 of a tenant who pays by
    // direct debit.
    mieter(kHaus, kMieter, 1, QStringLiteral("N"), QStringLiteral("J"));
    Sollstellung g{.Total = 100.0};
    g.Betraege[1] = 100.0;
    const int gew = soll(g);
    EXPECT_DOUBLE_EQ(spalte(gew, "MWST").toDouble(), 19.0);
    EXPECT_TRUE(spalte(gew, "LASTERZEUGT").isNull());
    Sollstellung ueber{.Gewerblich = QStringLiteral("N"), .Total = 40.0, .IsLastschr = QStringLiteral("1"),
                       .LastBank = kBank, .Art = 4};
    ueber.Betraege[2] = 40.0;
    const int null = soll(ueber);
    // Although 40.00 is passed, Art 4 stores an amount of 0.00, while the direct debit mark and
    // the bank are kept.
    EXPECT_DOUBLE_EQ(spalte(null, "BETRAG").toDouble(), 0.0);
    EXPECT_EQ(spalte(null, "LASTERZEUGT").toInt(), 1);
    EXPECT_EQ(spalte(null, "LASTBANK").toInt(), kBank);
    // a kind not set up is left out
    Sollstellung frei{.Total = 10.0};
    frei.Betraege[7] = 10.0;
    EXPECT_EQ(soll(frei), 0);
    // a tenant's settlement credit: one row on 60090, class 13
    Sollstellung gn{.Total = 75.0, .GN = true, .SEVKNR = 300101};
    gn.Betraege[1] = 50.0;
    gn.Betraege[3] = 25.0;
    const int gnr = soll(gn);
    EXPECT_EQ(anzahl(QStringLiteral("OPNR=%1").arg(gnr)), 1);
    EXPECT_EQ(spalte(gnr, "KHABEN").toInt(), 60090);
    EXPECT_EQ(spalte(gnr, "ARTHABEN").toInt(), 13);
    EXPECT_DOUBLE_EQ(spalte(gnr, "OPBETRAG").toDouble(), 75.0);
    EXPECT_EQ(spalte(gnr, "SEVKNR").toInt(), 300101);

    // Austria: the kind's commercial or private rate
    Land = 2;
    db.execute(QStringLiteral("update VORAUSZ set MWSTSATZ_P=10, MWSTSATZ_G=20 where ONR=1 and KNR=60000"));
    // Read again because vars holds copies; without the reload the new rates in VORAUSZ would not
    // reach the debit. The tenant has been liable to VAT since the change above, so the commercial
    // 20 applies and not the private 10.
    vars->LoadVZArten(kHaus, db);
    vars->CopyVZArrays(kMieter);
    Sollstellung at{.Total = 100.0};
    at.Betraege[1] = 100.0;
    EXPECT_DOUBLE_EQ(spalte(soll(at), "MWST").toDouble(), 20.0);
    // Put back because Land is not local to this test and the rates depend on it.
    Land = 1;
}

// The due date is expected 14 days after the posting date, 1 May giving 15 May, and the levy is
// stored without VAT as an item of its own.
TEST_F(BuchungsTest, SpecialLevyIsOneItemOn60180)
{
    const int bnr = r->SonUmlSollBuchen({.ONR = kHaus, .KNR = kEigentuemer, .Datum = QDate(2024, 5, 1), .Betrag = 1200.0,
                                         .Text = QStringLiteral("Sonderumlage Dach")});
    EXPECT_EQ(spalte(bnr, "KHABEN").toInt(), 60180);
    EXPECT_EQ(spalte(bnr, "ARTHABEN").toInt(), 17);
    EXPECT_EQ(spalte(bnr, "OPNR").toInt(), bnr);
    EXPECT_DOUBLE_EQ(spalte(bnr, "OPBETRAG").toDouble(), 1200.0);
    EXPECT_EQ(spalte(bnr, "ZZDATUM").toDate(), QDate(2024, 5, 15));
    EXPECT_EQ(spalte(bnr, "MAHNSTUFE").toInt(), 1);
    EXPECT_DOUBLE_EQ(spalte(bnr, "MWST").toDouble(), 0.0);
}

TEST_F(BuchungsTest, FeeLandsOnTheFirstKindOfClass11Else12Else1)
{
    // The rows build on each other, since the class changes stay in the database. The second row
    // turns class 11 into 10, the third does the same to class 12, and from then on the fee falls
    // to slot 1. That is why the level 1 row expects 60000 without an update of its own, and why
    // the rows must not be reordered.
    struct Case {
        const char* name;
        int knr;
        const char* klassen; // update of the tenant kinds before the fee
        bool mitUmlage;
        int khaben;
        int stufe = 2;
        double gebuehr = 7.5; // MahnGeb2 of a new database
    } cases[] = {
        {"class 11 first", kMieter, nullptr, true, 60020},
        {"no 11: class 12", kMieter, "update VORAUSZ set KKLASSE=10 where ONR=1 and KKLASSE=11", true, 60030},
        {"neither: slot 1", kMieter, "update VORAUSZ set KKLASSE=10 where ONR=1 and KKLASSE in (11,12)", true, 60000},
        {"not allocatable: arrears on 60090", kMieter, nullptr, false, 60090},
        {"owner: kind 1", kEigentuemer, nullptr, true, 60100},
        {"owner not allocatable: kind 1", kEigentuemer, nullptr, false, 60100},
        {"level 1 charges its own fee, in a new database too", kMieter, nullptr, true, 60000, 1, 5.0},
        {"a level without fee posts nothing", kMieter, nullptr, true, 0, 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.klassen)
            db.execute(QString::fromLatin1(c.klassen));
        // A fee of 0.0 in the table means the fee of level 1 is switched off. It stays off
        // afterwards, so such a row has to come last among those of level 1.
        if (c.gebuehr == 0.0)
            vars->MahnGeb1 = 0.0;
        const int vorher = anzahl();
        // The flags true, false ask for a posting and leave the shares alone; the next test passes
        // them the other way round.
        const int opnr = r->GebuehrSollstellen(kHaus, c.stufe, c.knr, -1, -1, true, false, c.mitUmlage, QDate(2024, 6, 1),
                                               QStringLiteral("Juni"));
        if (c.gebuehr == 0.0) {
            // no fee, no posting
            EXPECT_EQ(opnr, 0);
            EXPECT_EQ(anzahl(), vorher);
            // There is no row to examine, so the checks below would fail on number 0.
            continue;
        }
        ASSERT_GT(opnr, 0);
        EXPECT_EQ(spalte(opnr, "KHABEN").toInt(), c.khaben);
        EXPECT_DOUBLE_EQ(spalte(opnr, "BETRAG").toDouble(), c.gebuehr);
        EXPECT_EQ(spalte(opnr, "TEXT").toString(), QStringLiteral("Mahngebühr Juni"));
    }
    // Level 3 has a fee of 10.00 of its own, untouched by the zero set for level 1, and an empty
    // text is accepted.
    EXPECT_DOUBLE_EQ(spalte(r->GebuehrSollstellen(kHaus, 3, kMieter, -1, -1, true, false, true, QDate(2024, 6, 1), {}), "BETRAG")
                         .toDouble(),
                     10.0);
}

// Here the fee is not posted but added to the distribution: key 12 selects column S12 of the
// unit's share and GA12 of the house total, and both grow by the 10.00 of level 3. The return
// value is 0 because no item was created.
TEST_F(BuchungsTest, FixedFeeRaisesShareAndHouseTotalWithoutPosting)
{
    // Makes sure that the unit has a row in ANTEILE whose S12 can be raised and read back.
    db.execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR) values (1, 100101) matching (ONR, KNR)"));
    EXPECT_EQ(r->GebuehrSollstellen(kHaus, 3, kMieter, 4300, 12, false, true, true, QDate(2024, 6, 1), {}), 0);
    EXPECT_EQ(anzahl(), 0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select S12 from ANTEILE where ONR=1 and KNR=100101")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select GA12 from OBJEKTE where ONR=1")).toDouble(), 10.0);
    // a gate or key of -1 leaves the shares alone; a key outside 1..99 is refused
    r->GebuehrSollstellen(kHaus, 3, kMieter, -1, 12, false, true, true, QDate(2024, 6, 1), {});
    // Still 10.00 and not 20.00, so the call with gate -1 added nothing.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select GA12 from OBJEKTE where ONR=1")).toDouble(), 10.0);
    // 100 is the first number above the permitted keys, and it is refused with an exception
    // instead of being ignored like -1.
    EXPECT_THROW(r->GebuehrSollstellen(kHaus, 3, kMieter, 4300, 100, false, true, true, QDate(2024, 6, 1), {}),
                 std::invalid_argument);
}

}
