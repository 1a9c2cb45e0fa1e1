// Contacts and suppliers: creditor numbers, the contact list's filters, delete
// and conversion.
#include "masterdata/Kontakte.h"
#include "masterdata/Kreditoren.h"
#include "masterdata/tests/KontakteFixture.h"

namespace domv {
namespace {

class KontakteDB : public test::KontakteDaten {};

TEST_F(KontakteDB, CreditorProposalStaysInItsRangeAndPassesUsedNumbers)
{
    EXPECT_EQ(Kreditoren::vorschlag(db()), 70000);
    const int a = kontakt(QStringLiteral("A"), 70010);
    EXPECT_EQ(Kreditoren::vorschlag(db()), 70020);
    db().execute(QStringLiteral("update LIEFERAN set LIEFKNR = 70015 where KNR = :K"), {{QStringLiteral("K"), a}});
    EXPECT_EQ(Kreditoren::vorschlag(db()), 70020);
    haus(3);
    konto(3, 70020, QStringLiteral("Handwerker Haus 3"));
    EXPECT_EQ(Kreditoren::vorschlag(db()), 70030);
    kontakt(QStringLiteral("B"), 79990);
    EXPECT_EQ(Kreditoren::vorschlag(db()), 70000);
    // Every number taken: no proposal.
    db().execute(QStringLiteral("execute block as declare n integer = 70000; begin while (n <= 79999) do begin "
                                "if (not exists (select 1 from KONTEN where ONR = 0 and KNR = :n)) then "
                                "insert into KONTEN (ONR, KNR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (0, :n, 'x', 0, 0, 0); "
                                "n = n + 1; end end"));
    EXPECT_EQ(Kreditoren::vorschlag(db()), 0);
}

TEST_F(KontakteDB, TypedCreditorNumberChecks)
{
    haus(4);
    konto(4, 71000);
    kontakt(QStringLiteral("L"), 72000);
    using P = Kreditoren::Pruefung;
    for (const auto& [nr, erwartet] : {std::pair{0, P::Bereich}, {69999, P::Bereich}, {80000, P::Bereich}, {79999, P::Ok},
                                       {70000, P::Ok}, {71000, P::Vergeben}, {72000, P::Vergeben}})
        EXPECT_EQ(Kreditoren::pruefen(db(), nr, 70500), erwartet) << nr;
    // The accepted number is never looked up.
    EXPECT_EQ(Kreditoren::pruefen(db(), 72000, 72000), P::Ok);
}

TEST_F(KontakteDB, ListFiltersByViewCategoryHouseAndSearch)
{
    haus(2);
    const int maler = kontakt(QStringLiteral("Maler Klecks"), 0, QStringLiteral("Handwerker"), QStringLiteral("Esslingen"));
    const int amt = kontakt(QStringLiteral("Bauamt"), 0, QStringLiteral("Behörde"));
    const int nurOnr = kontakt(QStringLiteral("Nur ONR"));
    const int lieferant = kontakt(QStringLiteral("Stadtwerke 50% AG"), 70000, QStringLiteral("Versorger"), QStringLiteral("Esslingen"));
    const int ohneLink = kontakt(QStringLiteral("Ohne Link"), 70010);
    db().execute(QStringLiteral("update LIEFERAN set ONR = 2 where KNR = :K"), {{QStringLiteral("K"), nurOnr}});
    Kontakte::hausVerknuepfen(db(), maler, 2);
    haus(3);
    konto(2, 4000, QStringLiteral("Strom"));
    Kontakte::kontoVerknuepfen(db(), lieferant, 2, 4000, 70000);

    EXPECT_EQ(liste(Kontakte::NurKontakte), (QList<int>{maler, amt, nurOnr}));
    EXPECT_EQ(liste(Kontakte::Lieferanten), (QList<int>{lieferant, ohneLink}));
    EXPECT_EQ(liste(Kontakte::KontakteUndLieferanten, QStringLiteral("Behörde")), QList<int>{amt});
    EXPECT_EQ(liste(Kontakte::NurKontakte, {}, 2), QList<int>{maler});
    EXPECT_EQ(liste(Kontakte::Lieferanten, {}, 2), QList<int>{lieferant});
    // Both: linked contacts and suppliers with an account link, not a contact whose ONR alone names the house.
    EXPECT_EQ(liste(Kontakte::KontakteUndLieferanten, {}, 2), (QList<int>{maler, lieferant}));
    // A town narrows the chosen view; the text is taken literally.
    EXPECT_EQ(liste(Kontakte::Lieferanten, {}, -1, QStringLiteral("esslingen")), QList<int>{lieferant});
    EXPECT_EQ(liste(Kontakte::KontakteUndLieferanten, {}, -1, QStringLiteral("50%")), QList<int>{lieferant});
    EXPECT_TRUE(liste(Kontakte::KontakteUndLieferanten, {}, -1, QStringLiteral("_0%")).isEmpty());
}

TEST_F(KontakteDB, DeleteOfASupplierWithBookingsIsRefusedElseItsAccountGoes)
{
    haus(1);
    konto(1, 4000);
    const int gebucht = kontakt(QStringLiteral("Gebucht"), 70000);
    const int frei = kontakt(QStringLiteral("Frei"), 70010);
    const int kontaktNr = kontakt(QStringLiteral("Kontakt"));
    Kontakte::kontoVerknuepfen(db(), frei, 1, 4000, 70010);
    Kontakte::hausVerknuepfen(db(), kontaktNr, 1);
    buchung(1, 4000, 70000); // on the credit side
    db().commitRetaining();

    EXPECT_FALSE(Kontakte::loeschen(db(), gebucht));
    EXPECT_EQ(kreditorKonten(70000), 1);
    EXPECT_TRUE(Kontakte::loeschen(db(), frei));
    EXPECT_TRUE(Kontakte::loeschen(db(), kontaktNr));
    db().rollbackRetaining(); // committed already
    EXPECT_EQ(kreditorKonten(70010), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFONRKNR")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTAKTONR")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN")), 1);
}

TEST_F(KontakteDB, ConversionBetweenContactAndSupplier)
{
    haus(1);
    haus(2);
    konto(1, 4000);
    const int kontaktNr = kontakt(QStringLiteral("Kontakt"));
    EXPECT_EQ(Kontakte::zuLieferant(db(), kontaktNr), 70000);
    EXPECT_EQ(kreditorKonten(70000), 1);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR = 0 and KNR = 70000")).toString(), QStringLiteral("Kontakt"));

    Kontakte::kontoVerknuepfen(db(), kontaktNr, 1, 4000, 70000);
    Kontakte::zuKontakt(db(), kontaktNr, 2);
    db().rollbackRetaining();
    EXPECT_EQ(kreditorKonten(70000), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFONRKNR")), 0);
    EXPECT_EQ(value(QStringLiteral("select coalesce(LIEFKNR, -1) || '/' || ONR from LIEFERAN")).toString(), QStringLiteral("-1/2"));
    EXPECT_EQ(Kontakte::kontaktAngelegt(QStringLiteral("Kontakt"), QString()), QStringLiteral("Kontakt wurde als Kontakt für alle Häuser angelegt."));
}

}
}
