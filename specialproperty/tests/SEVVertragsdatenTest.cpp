// Creating and editing a special-property contract without its window: the
// choice of house and unit, the defaults, the checks in their order, the save
// with the house's sub-accounts, and the defaults saved from a contract.
#include "specialproperty/SEVVertragsdaten.h"
#include "specialproperty/tests/SEVFixture.h"

namespace domv::test {

// Drives the contract data object the way its window would: choose house and unit, fill in the
// rest, check, save or discard. SetUp() builds a rental house, an owners' association and a mixed
// house, with bank details complete enough for the checks to pass. fuellen() brings an object to a
// state that can be saved, and most tests then change one thing and watch the result. Refusals
// come back as message texts, where an empty text means success, and a refused save leaves the
// dataset in edit mode.
class SEVVertragsdatenTest : public SEVTest {
protected:
    void SetUp() override
    {
        SEVTest::SetUp();
        // The last argument is the kind of house: 0 for the rental house, 1 for the association
        // that hausWaehlen() refuses, 2 for the mixed house, read back as ObjektArt.
        sevHaus(1, QStringLiteral("Mietshaus"), 0);
        sevHaus(2, QStringLiteral("WEG Ahornweg"), 1);
        sevHaus(3, QStringLiteral("Gemischt"), 2);
        einheit(1, 1, QStringLiteral("EG links"));
        einheit(1, 2, QStringLiteral("EG rechts"));
        einheit(3, 1, QStringLiteral("1. OG"));
        person(7, QStringLiteral("Müller"), QStringLiteral("Hans"));
        // Account and bank code are both filled, because a gap in either would make pruefen() ask
        // a question instead of returning ok. IncompleteBankAsksAndNoSaves removes the code again
        // for that reason.
        db().execute(QStringLiteral("update EIGADR set EKONTO='4711', EBLZ='37050198' where EIGNR=7"));
        db().execute(QStringLiteral("update VERWALTER set KONTO='999', BLZ='37050198' where NR=1"));
        db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, KONTO, BLZ) values (5, 0, 'SEV', 'Sparkasse', '123', '37050198')"));
        // neuAnlegen() takes this bank over as SEVBANKNR of a new contract.
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=5 where ONR=1"));
        // Position 2 holds 0.19, the position that standardMwstPosition() returns in the test of
        // the defaults.
        Vars->MwStSatz = {0, 0.07, 0.19, 0.16, 0, 0, 0, 0, 0};
    }

    // A complete contract of unit 1 of the rental house: tenant account, owner, banks.
    void fuellen(SEVVertragsdaten& v, int enr = 1)
    {
        v.neuAnlegen(1);
        // Tenant account of the unit: 100100 for unit 1, 100200 for unit 2. A failing ASSERT
        // leaves only this helper, not the calling test, which then goes on with a half-filled
        // contract.
        ASSERT_TRUE(v.einheitWaehlen(100000 + enr * 100).isEmpty());
        v.eigentuemerPersonSetzen(7);
        v.vertrag.setValue(QStringLiteral("HGBANKNR"), 5);
    }
    // Counts the accounts marked SEV=1 in a house, whatever their numbers.
    int unterkonten(int onr)
    {
        return anzahl(QStringLiteral("select count(*) from KONTEN where ONR=:O and SEV=1"), {{QStringLiteral("O"), onr}});
    }
};

TEST_F(SEVVertragsdatenTest, TenantAccountOfARentalHouseGivesOwnerAndContractAccounts)
{
    SEVVertragsdaten v(db());
    v.neuAnlegen(1);
    EXPECT_EQ(v.kontoAuswahlart(), 7);
    // Account 100101 is refused before anything is taken over, which is why SEVKNR is still null
    // afterwards and the same object can be used for the next choice.
    EXPECT_EQ(v.einheitWaehlen(100101), SEVVertragsdaten::kMsgAusgezogen) << "a former tenant";
    EXPECT_TRUE(v.vertrag.isNull(QStringLiteral("SEVKNR")));
    EXPECT_TRUE(v.einheitWaehlen(100100).isEmpty());
    // The chosen tenant account 100100 yields owner account 200100 and contract 300100: the
    // leading digit changes, the unit part stays.
    EXPECT_EQ(v.vertrag.value(QStringLiteral("EIGKNR")).toInt(), 200100);
    EXPECT_EQ(v.vertrag.value(QStringLiteral("SEVKNR")).toInt(), 300100);
    EXPECT_EQ(v.ENR, 1);
    EXPECT_EQ(v.einheitZeile(), QStringLiteral("001 - EG links"));
}

TEST_F(SEVVertragsdatenTest, HouseChoiceRefusesAnAssociationAndTakesAMixedHousesBanks)
{
    // Two different banks and an administrator other than the default 1 show which column each
    // contract field is filled from: LEVBANKNR2 gives HGBANKNR, LEVBANKNR gives SEVBANKNR.
    db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=5, LEVBANKNR2=6, VERWNR=2 where ONR=3"));
    SEVVertragsdaten v(db());
    // -1 starts a contract without a house, so the house line shows the request to choose one.
    v.neuAnlegen(-1);
    EXPECT_EQ(v.hausZeile(), QStringLiteral(" Bitte auswählen..."));
    EXPECT_EQ(v.hausWaehlen(2), SEVVertragsdaten::kMsgWegHaus);
    EXPECT_TRUE(v.vertrag.isNull(QStringLiteral("ONR")));
    EXPECT_TRUE(v.hausWaehlen(3).isEmpty());
    EXPECT_EQ(v.ObjektArt, 2);
    EXPECT_EQ(v.kontoAuswahlart(), 8);
    EXPECT_EQ(v.vertrag.value(QStringLiteral("HGBANKNR")).toInt(), 6);
    EXPECT_EQ(v.vertrag.value(QStringLiteral("SEVBANKNR")).toInt(), 5);
    EXPECT_EQ(v.vertrag.value(QStringLiteral("VERWNR")).toInt(), 2);
    // The house can be changed on the same object; the kind of house then sets HGWEG anew.
    EXPECT_TRUE(v.hausWaehlen(1).isEmpty());
    EXPECT_EQ(v.vertrag.value(QStringLiteral("HGWEG")).toInt(), 1) << "a rental house pays house money as a fixed amount";
}

TEST_F(SEVVertragsdatenTest, FirstContractCreatesTheTenSubAccountsTheSecondNone)
{
    SEVVertragsdaten v(db());
    fuellen(v, 1);
    ASSERT_TRUE(v.pruefen().ok()) << v.pruefen().meldung.toStdString();
    ASSERT_EQ(v.speichern(), QString());
    EXPECT_EQ(unterkonten(1), 10);
    struct Konto {
        int knr, kklasse, ea;
        const char* name;
    };
    // Samples from both groups of sub-accounts: 50 and 54 are expenses with class 1 and EA 1, 60
    // and 64 income with class 19 and EA 2. All four share cost centre field KKSTNR 3.
    for (const Konto& k : {Konto{50, 1, 1, "Verwaltervergütung"}, Konto{54, 1, 1, "Sonstige Ausgaben"},
                           Konto{60, 19, 2, "Mietgutschrift"}, Konto{64, 19, 2, "Sonstige Einnahmen"}}) {
        SCOPED_TRACE(k.knr);
        const SqlParams p{{QStringLiteral("K"), k.knr}};
        // anzahl() serves here to read one integer column, not to count rows.
        EXPECT_EQ(anzahl(QStringLiteral("select KKLASSE from KONTEN where ONR=1 and KNR=:K"), p), k.kklasse);
        EXPECT_EQ(anzahl(QStringLiteral("select EA from KONTEN where ONR=1 and KNR=:K"), p), k.ea);
        EXPECT_EQ(anzahl(QStringLiteral("select KKSTNR from KONTEN where ONR=1 and KNR=:K"), p), 3);
        EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=:K"), p).toString(), QString::fromUtf8(k.name));
    }
    EXPECT_EQ(anzahl(QStringLiteral("select SEVKNR from KONTEN where ONR=1 and KNR=200100")), 300100) << "the owner account is marked";
    // The open end is stored as a real date far ahead, not as null.
    EXPECT_EQ(v.vertrag.value(QStringLiteral("DATUMBIS")).toDate(), QDate(5000, 12, 31)) << "no end date: the open end";

    // Sub-accounts belong to the house, so the contract for unit 2 must find the ten and add none.
    SEVVertragsdaten zweiter(db());
    fuellen(zweiter, 2);
    ASSERT_EQ(zweiter.speichern(), QString());
    EXPECT_EQ(unterkonten(1), 10);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where ONR=1")), 2);
}

TEST_F(SEVVertragsdatenTest, ASecondContractForTheUnitIsRefusedAndKeepsTheInput)
{
    SEVVertragsdaten v(db());
    fuellen(v, 1);
    ASSERT_EQ(v.speichern(), QString());
    SEVVertragsdaten noch(db());
    fuellen(noch, 1);
    // A marker value: finding 42 after the refusal shows that the input was neither reset nor
    // reread.
    noch.vertrag.setValue(QStringLiteral("BELEGNR"), 42);
    EXPECT_EQ(noch.speichern(), SEVVertragsdaten::kMsgBereitsVertrag);
    EXPECT_TRUE(noch.vertrag.isEditing());
    EXPECT_EQ(noch.vertrag.value(QStringLiteral("BELEGNR")).toInt(), 42);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG where ONR=1")), 1);
}

TEST_F(SEVVertragsdatenTest, AFailingAccountInsertLeavesNoContractBehind)
{
    // Account 60 exists under another shape: its insert is skipped, but 50 clashes with a
    // ledger account of the house, so the whole save must go back.
    konto(1, 50, QStringLiteral("Schon da"), 1);
    SEVVertragsdaten v(db());
    fuellen(v, 1);
    // A database error does not leave speichern() as an exception; it is returned as text. The
    // part between the fixed start and end is not compared.
    const QString fehler = v.speichern();
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Fehler: "))) << fehler.toStdString();
    EXPECT_TRUE(fehler.endsWith(QStringLiteral(". Speichern nicht möglich.")));
    // Contract, sub-accounts and the link in the owner account are saved together or not at all,
    // so neither table may show a trace.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG")), 0);
    EXPECT_TRUE(value(QStringLiteral("select SEVKNR from KONTEN where ONR=1 and KNR=200100")).isNull());
    EXPECT_TRUE(v.vertrag.isEditing()) << "the input stays for another try";
}

TEST_F(SEVVertragsdatenTest, ChecksRunInOrderAndNameTheirNode)
{
    // One case: aendern spoils a single field of an otherwise complete contract, meldung and
    // knoten are the expected text and the node of the window's tree it belongs to.
    struct Fall {
        const char* was;
        std::function<void(Dataset&)> aendern;
        const char* meldung;
        int knoten;
    };
    const std::vector<Fall> faelle = {
        {"no house", [](Dataset& d) { d.setValue(QStringLiteral("ONR"), QVariant()); }, "Bitte ein Objekt auswählen!", 0},
        {"no unit", [](Dataset& d) { d.setValue(QStringLiteral("SEVKNR"), QVariant()); }, "Bitte ein Wohnung auswählen!", 0},
        {"no owner", [](Dataset& d) { d.setValue(QStringLiteral("EIGNR"), QVariant()); }, "Bitte einen Eigentümer auswählen!", 0},
        {"fixed rent credit 0",
         [](Dataset& d) {
             // A fixed rent credit is chosen with MIETBERECHNUNG 2, and an amount of 0 then counts
             // as missing.
             d.setValue(QStringLiteral("MIETBERECHNUNG"), 2);
             d.setValue(QStringLiteral("MIETFESTBETRAG"), 0);
         },
         "Bitte einen Festbetrag eingeben.", 2},
        {"guarantee without rate",
         [](Dataset& d) {
             // With a guarantee chosen the rate per square metre becomes mandatory; the default of
             // 15 has to be cleared for the check to fail.
             d.setValue(QStringLiteral("MIETGARANTIEART"), 1);
             d.setValue(QStringLiteral("MIETEQM"), QVariant());
         },
         "Bitte die Garantiemiete pro m² eingeben.", 2},
        {"rent kinds", [](Dataset& d) { d.setValue(QStringLiteral("MIETVZARTEN"), 0); }, "Bitte mindestens eine Zahlungsart anklicken", 2},
        {"fee kinds", [](Dataset& d) { d.setValue(QStringLiteral("VERWVZARTEN"), 0); }, "Bitte mindestens eine Zahlungsart anklicken", 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        SEVVertragsdaten v(db());
        // Each case starts from a new complete contract, so no earlier change can trigger the
        // message.
        fuellen(v);
        f.aendern(v.vertrag);
        const auto p = v.pruefen();
        EXPECT_EQ(p.meldung, QString::fromUtf8(f.meldung));
        // The two cases without a payment kind share the same text; only node 2 or 3 tells rent
        // from fee.
        EXPECT_EQ(p.knoten, f.knoten);
        // False marks a plain refusal, unlike incomplete bank details, which come back as a
        // question the user may decline.
        EXPECT_FALSE(p.frage);
    }
}

TEST_F(SEVVertragsdatenTest, FixedFeeNeedsNoPaymentKindAPercentageDoes)
{
    SEVVertragsdaten v(db());
    fuellen(v);
    v.vertrag.setValue(QStringLiteral("VERWVZARTEN"), 0);
    // VERWPROZART decides whether VERWVZARTEN matters: with 2 an empty choice passes, with 1 the
    // same choice is refused.
    v.vertrag.setValue(QStringLiteral("VERWPROZART"), 2);
    EXPECT_TRUE(v.pruefen().ok());
    v.vertrag.setValue(QStringLiteral("VERWPROZART"), 1);
    EXPECT_EQ(v.pruefen().knoten, SEVVertragsdaten::KnotenVerwalterverguetung);
}

TEST_F(SEVVertragsdatenTest, IncompleteBankAsksAndNoSaves)
{
    db().execute(QStringLiteral("update EIGADR set EBLZ=null where EIGNR=7"));
    SEVVertragsdaten v(db());
    fuellen(v);
    const auto p = v.pruefen();
    EXPECT_TRUE(p.frage);
    EXPECT_EQ(p.meldung, SEVVertragsdaten::kMsgBankUnvollstaendig);
    EXPECT_EQ(p.knoten, SEVVertragsdaten::KnotenBankverbindungen);
    EXPECT_TRUE(v.eigentuemerBank().unvollstaendig);
    // The missing part is shown as question marks in the line, while the flag tells the caller
    // about it.
    EXPECT_TRUE(v.eigentuemerBank().text.contains(QStringLiteral(" BLZ: ????")));
    // "Nein": saved as it is.
    EXPECT_EQ(v.speichern(), QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG")), 1);
}

TEST_F(SEVVertragsdatenTest, BankLineFormat)
{
    // Spacing is part of the expected text: two blanks before BLZ and one before the comma after
    // it.
    EXPECT_EQ(SEVVertragsdaten::bankzeile(QStringLiteral("SEV->Sparkasse"), QStringLiteral("123"), QStringLiteral("37050198"),
                                          QStringLiteral("Hans Müller"))
                  .text,
              QStringLiteral("SEV->Sparkasse, Konto: 123,  BLZ: 37050198 , Kontoinhaber: Hans Müller"));
    // An empty bank name drops out together with its comma, whereas an empty account or bank code
    // leaves a placeholder.
    const auto leer = SEVVertragsdaten::bankzeile({}, {}, {}, QStringLiteral("Müller Hans"));
    EXPECT_EQ(leer.text, QStringLiteral("Konto: ????,  BLZ: ???? , Kontoinhaber: Müller Hans"));
    EXPECT_TRUE(leer.unvollstaendig);
}

TEST_F(SEVVertragsdatenTest, DefaultsOfANewContractAndSavingThemAsStandard)
{
    SEVVertragsdaten v(db());
    v.neuAnlegen(1);
    // A reference to the dataset inside v, so it shows the current values without being fetched
    // again.
    const Dataset& d = v.vertrag;
    EXPECT_DOUBLE_EQ(d.value(QStringLiteral("MIETEQM")).toDouble(), 15);
    EXPECT_DOUBLE_EQ(d.value(QStringLiteral("VERWPROZDERMETE")).toDouble(), 4.25);
    EXPECT_DOUBLE_EQ(d.value(QStringLiteral("VERWPROZMINBETRAG")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(d.value(QStringLiteral("VERWPROZMAXBETRAG")).toDouble(), 60);
    EXPECT_DOUBLE_EQ(d.value(QStringLiteral("SRLPROZ")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(d.value(QStringLiteral("SRLPROZMAXBETRAG")).toDouble(), 50);
    EXPECT_TRUE(d.value(QStringLiteral("ABRTEXTVOR")).toString().startsWith(QStringLiteral("im Rahmen der Verwaltung")));
    EXPECT_FALSE(d.value(QStringLiteral("ABRTEXTNACH")).toString().isEmpty());
    EXPECT_EQ(d.value(QStringLiteral("DATUMVON")).toDate(), QDate(1753, 1, 1));
    EXPECT_EQ(d.value(QStringLiteral("DATUMBIS")).toDate(), QDate(5000, 12, 31));
    EXPECT_EQ(d.value(QStringLiteral("SEVBANKNR")).toInt(), 5) << "the house's account for tenants' payments";
    EXPECT_EQ(d.value(QStringLiteral("VERWNR")).toInt(), 1);
    EXPECT_EQ(d.value(QStringLiteral("HGWEG")).toInt(), 1);
    EXPECT_EQ(SEVVertragsdaten::standardMwstPosition(), 2);

    v.vertrag.setValue(QStringLiteral("MIETEQM"), 12.5);
    v.vertrag.setValue(QStringLiteral("ABRTEXTVOR"), QStringLiteral("Neuer Vortext"));
    // Standards are written while the contract is still being edited. Discarding the contract
    // afterwards must not undo them, and the next new contract starts with 12.5 instead of 15.
    v.alsStandardSpeichern();
    v.verwerfen();
    SEVVertragsdaten naechster(db());
    naechster.neuAnlegen(1);
    EXPECT_DOUBLE_EQ(naechster.vertrag.value(QStringLiteral("MIETEQM")).toDouble(), 12.5);
    EXPECT_EQ(naechster.vertrag.value(QStringLiteral("ABRTEXTVOR")).toString(), QStringLiteral("Neuer Vortext"));
    // The house comes from neuAnlegen(1) and must still be set when the saved standards are
    // applied.
    EXPECT_TRUE(naechster.vertrag.isNull(QStringLiteral("ONR")) == false);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVERTRAG_STD")), 1);
}

TEST_F(SEVVertragsdatenTest, EditingReadsTheContractAndItsLines)
{
    SEVVertragsdaten neu(db());
    fuellen(neu);
    ASSERT_EQ(neu.speichern(), QString());
    SEVVertragsdaten v(db());
    ASSERT_TRUE(v.bearbeiten(1, 300100));
    EXPECT_FALSE(v.Neu);
    EXPECT_TRUE(v.vertrag.isEditing());
    // Contract 300100 is shown as S.001.00 and owner account 200100 as E.001.00, followed by
    // owner, unit and the house number padded to three digits.
    EXPECT_EQ(v.titel(), QStringLiteral("S.001.00 E.001.00 Müller Hans, EG links (Objekt: 001)"));
    EXPECT_TRUE(v.hausZeile().startsWith(QStringLiteral("001 - Mietshaus, Lindenstraße 1, ")));
    EXPECT_TRUE(v.eigentuemerZeile().startsWith(QStringLiteral("Müller Hans, ")));
    // SEV and Sparkasse are KURZBEZ and BEZEICHNUNG of bank 5; the holder stays empty here.
    EXPECT_EQ(v.sevBank().text, QStringLiteral("SEV->Sparkasse, Konto: 123,  BLZ: 37050198 , Kontoinhaber: "));
    // No contract has this number: bearbeiten() reports that with false.
    EXPECT_FALSE(v.bearbeiten(1, 300900));
}

}
