// The checks and the list of bank, cash and investment accounts.
#include "masterdata/Bestandskonten.h"
#include "masterdata/tests/BestandskontoFixture.h"

namespace domv {
namespace {

class BestandskontoRegeln : public test::Bestandskonto {};

TEST_F(BestandskontoRegeln, ShortNameIsUniqueAcrossKindsAndTheEditedRowNeverCollides)
{
    const int giro = konto(QStringLiteral("Giro"), Bestandskonten::Bankkonto);
    EXPECT_FALSE(Bestandskonten::KurzBezEindeutig(db(), QStringLiteral("Giro"), -1));
    EXPECT_TRUE(Bestandskonten::KurzBezEindeutig(db(), QStringLiteral("Giro"), giro));
    EXPECT_TRUE(Bestandskonten::KurzBezEindeutig(db(), QStringLiteral("giro"), -1)); // exactly the same text only
    const Bestandskonten::Eingaben kasse{Bestandskonten::Kasse, -1, QStringLiteral("Giro"), QStringLiteral("Kasse"), {}, {}};
    const auto f = Bestandskonten::speichernPruefen(kasse, false, db());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->anweisung, QStringLiteral("Keine eindeutige Kurzbezeichnung."));

    // The checks in their order.
    struct Fall {
        Bestandskonten::Eingaben e;
        bool sepa;
        QString erwartet;
    } faelle[] = {
        {{0, -1, "", "Bank", "1", "DE"}, true, "Bitte geben Sie eine Kurzbezeichnung ein."},
        {{0, -1, "Neu", "Bank", "", "DE"}, true, "Bitte geben Sie eine Konto-Nr. ein."},
        {{0, -1, "Neu", "Bank", "1", ""}, true, "Bitte geben Sie eine IBAN ein."},
        {{0, -1, "Neu", "", "1", ""}, false, "Bitte wählen Sie zuerst aus dem anschließeden Fenster ein Bankkonto aus."},
        {{1, -1, "Neu", "", "", ""}, true, "Bitte wählen Sie zuerst aus dem anschließeden Fenster eine Kasse aus."},
        {{1, -1, "Neu", "Kasse", "", ""}, true, ""},
        {{0, -1, "Neu", "Bank", "1", "", "CH44 3199 9123 0008 8901 3"}, false, "Bitte prüfen Sie die QR-IBAN."},
        {{0, -1, "Neu", "Bank", "1", "", "CH44 3199 9123 0008 8901 2"}, false, ""},
    };
    for (const Fall& c : faelle) {
        const auto fehler = Bestandskonten::speichernPruefen(c.e, c.sepa, db());
        EXPECT_EQ(fehler ? fehler->anweisung : QString(), c.erwartet);
    }
}

TEST_F(BestandskontoRegeln, AllHousesHidesOnlyTheAccountsOfOtherAdministratorsHouses)
{
    const int andere = administration(QStringLiteral("Andere"));
    house(1, 1);
    house(2, andere);
    konto(QStringLiteral("Eigene"), 0);
    konto(QStringLiteral("Fremde"), 0);
    konto(QStringLiteral("Frei"), 0);
    konto(QStringLiteral("Geteilt"), 0);
    konto(QStringLiteral("O'Brien"), 0, QStringLiteral("Volksbank Süd"));
    const auto nr = [this](const char* k) {
        return value(QStringLiteral("select NR from BANKEN where KURZBEZ=:K"), {{QStringLiteral("K"), QString::fromLatin1(k)}}).toInt();
    };
    link(1, nr("Eigene"), 1100);
    link(2, nr("Fremde"), 1100);
    link(1, nr("Geteilt"), 1200);
    link(2, nr("Geteilt"), 1200);
    Bestandskonten::Filter f;
    f.haus = -1;
    f.verwNr = 1;
    EXPECT_EQ(gelistet(f), (QStringList{"Eigene", "Frei", "Geteilt", "O'Brien"}));
    f.haus = 2;
    EXPECT_EQ(gelistet(f), (QStringList{"Fremde", "Geteilt"}));
    // The search finds a text anywhere, ignoring case, also with an apostrophe.
    f.haus = 0;
    f.suche = QStringLiteral("'bri");
    EXPECT_EQ(gelistet(f), QStringList{"O'Brien"});
    f.suche = QStringLiteral("SÜD");
    EXPECT_EQ(gelistet(f), QStringList{"O'Brien"});
    f.suche = QStringLiteral("inhab");
    EXPECT_EQ(gelistet(f).size(), 5);
}

}
}
