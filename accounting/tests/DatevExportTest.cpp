// The DATEV transfer files: expected bytes written out by hand from the record
// layouts (header, booking records, blocks, closing sum, control record).
#include "accounting/DatevExport.h"

#include <gtest/gtest.h>

using namespace domv;

namespace {

QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray a;
    for (int x : b)
        a += char(x);
    return a;
}

DatevMandant mandant()
{
    DatevMandant m;
    m.name = QStringLiteral("WEG Lindenstraße");
    m.steuerberater = QStringLiteral("Dr. Müller Steuerberatung");
    m.beraterNr = 1234;
    m.mandantenNr = 56;
    m.sachbearb = QStringLiteral("AB");
    m.pfad = QStringLiteral("/tmp/");
    return m;
}

const QDate kVon(2024, 1, 1);
const QDate kBis(2024, 12, 31);

// A bank-to-income row (no rewrite): DATEV 1200 against 4940.
DatevJournalZeile zeile(double betrag, const QString& text = QStringLiteral("Miete"), int artSoll = 20, int artHaben = 10)
{
    DatevJournalZeile z;
    z.datum = QDate(2024, 3, 5);
    z.konto = 1200;
    z.gegenkonto = 4940;
    z.umsatz = betrag;
    z.vorzeichen = betrag > 0 ? QStringLiteral("+") : QStringLiteral("-");
    z.textExp = text;
    z.artSoll = artSoll;
    z.artHaben = artHaben;
    return z;
}

const QByteArray kKopf = QByteArray("\x1D\x18") + "1" + "001" + "11" + "AB" + "0001234" + "00056" + "00" + "0124" + "010124"
    + "311224" + "001" + QByteArray(36, ' ') + "y";

// "+10000a4940b0d0503e1200<1E>Miete<1C>o1y": 33 bytes.
const QByteArray kMiete = QByteArray("+10000a4940b0d0503e1200") + '\x1E' + "Miete" + '\x1C' + "o1y";

}

TEST(DatevExport, HeaderRecordIsEightyBytesAsTheLayoutSays)
{
    const QByteArray k = DatevExport::kopfsatz(mandant(), kVon, kBis);
    EXPECT_EQ(k.size(), 80);
    EXPECT_EQ(k, kKopf);
    EXPECT_EQ(k.left(8), QByteArray("\x1D\x18" "100111"));
    EXPECT_EQ(k.mid(43, 36), QByteArray(36, ' '));
    EXPECT_EQ(k.right(1), "y");
}

TEST(DatevExport, BookingRecordFields)
{
    struct Fall {
        const char* name;
        QString vorzeichen;
        double umsatz;
        QString stSatz;
        QString beleg;
        QString text;
        QByteArray erwartet;
    };
    const Fall faelle[] = {
        {"plain", "+", 123.45, "", "17", "Miete", QByteArray("+12345a4940b17d0503e1200\x1EMiete\x1Co1y")},
        {"under one keeps a leading zero", "+", 0.05, "", "", "x", QByteArray("+005a4940b0d0503e1200\x1Ex\x1Co1y")},
        {"tax key pads the counter-account", "-", -19.0, "9", "", "x", QByteArray("-1900a904940b0d0503e1200\x1Ex\x1Co1y")},
        {"mixed use key", "+", 1.0, "97", "", "x", QByteArray("+100a9704940b0d0503e1200\x1Ex\x1Co1y")},
        {"text trimmed, dots removed, 30 characters, OEM",
         "+", 1.0, "", " 8 ", QStringLiteral("  Hausgeld · Müller 2024 Januar bis März  "),
         QByteArray("+100a4940b8d0503e1200\x1EHausgeld  M\x81ller 2024 Januar b") + "\x1Co1y"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DatevExport::buchungssatz(f.vorzeichen, f.umsatz, 1200, 4940, f.beleg, QDate(2024, 3, 5), f.text, f.stSatz),
                  f.erwartet)
            << f.name;
}

TEST(DatevExport, FirstBlockHoldsHeaderAndWhatFitsTheNextRecordOpensBlockTwo)
{
    // 80 + 5 × 33 = 245 bytes fit into 250; the sixth record does not.
    std::vector<DatevJournalZeile> z(6, zeile(100.0));
    const auto d = DatevExport::erzeugen(z, mandant(), kVon, kBis, 1590, 600.0);
    QByteArray block1 = kKopf + kMiete + kMiete + kMiete + kMiete + kMiete;
    ASSERT_EQ(block1.size(), 245);
    block1 += QByteArray(11, '\0');
    QByteArray block2 = kMiete + "x000000060000yz";
    const int z2 = int(block2.size()) - 1;
    block2 += QByteArray(256 - block2.size(), '\0');
    EXPECT_EQ(d.de001.size(), 512);
    EXPECT_EQ(d.de001, block1 + block2);
    EXPECT_EQ(d.bloecke, 2);
    EXPECT_EQ(d.zOffset, z2);
    EXPECT_EQ(d.dv01.mid(112, 2), bytes({2, 0}));
    EXPECT_EQ(d.dv01.mid(114, 2), bytes({z2, 0}));
}

TEST(DatevExport, ControlRecordIs128BytesAsTheTableSays)
{
    std::vector<DatevJournalZeile> z(6, zeile(100.0));
    const auto d = DatevExport::erzeugen(z, mandant(), kVon, kBis, 1590, 600.0);
    const QByteArray erwartet = QByteArray("001   ") + "0001234" + "Dr. M\x81lle" + " " + bytes({1, 0}) + bytes({1, 0})
        + QByteArray(37, ' ') + "V" + bytes({1, 0}) + "11" + "AB" + "0001234" + "00056" + "00" + "0124" + "0000" + "010124"
        + "311224" + "001" + "    " + bytes({2, 0}) + bytes({47, 0}) + bytes({1, 0}) + QByteArray(8, ' ') + " " + "1";
    EXPECT_EQ(erwartet.size(), 128);
    EXPECT_EQ(d.dv01, erwartet);
}

TEST(DatevExport, ClosingSumOfZeroAndOfANegativeSum)
{
    std::vector<DatevJournalZeile> null{zeile(100.0), zeile(-100.0)};
    auto d = DatevExport::erzeugen(null, mandant(), kVon, kBis, 1590, 0.0);
    EXPECT_EQ(d.de001.mid(d.zOffset - 14, 15), QByteArray("x000000000000yz"));

    std::vector<DatevJournalZeile> minus{zeile(-1234.5)};
    d = DatevExport::erzeugen(minus, mandant(), kVon, kBis, 1590, -1234.5);
    EXPECT_EQ(d.de001.mid(d.zOffset - 14, 15), QByteArray("w000000123450yz"));
}

TEST(DatevExport, AZInATextDoesNotMoveTheOffsetOfTheClosingZ)
{
    const auto ohne = DatevExport::erzeugen({zeile(1.0, QStringLiteral("abcde"))}, mandant(), kVon, kBis, 1590, 1.0);
    const auto mit = DatevExport::erzeugen({zeile(1.0, QStringLiteral("zzzzz"))}, mandant(), kVon, kBis, 1590, 1.0);
    // Header (80) + record (31) + closing sum (15): the "z" is the last of them.
    EXPECT_EQ(ohne.zOffset, 80 + 31 + 15 - 1);
    EXPECT_EQ(mit.zOffset, ohne.zOffset);
    EXPECT_EQ(mit.de001.at(mit.zOffset), 'z');
    EXPECT_EQ(mit.dv01.mid(114, 2), ohne.dv01.mid(114, 2));
}

TEST(DatevExport, TransferBetweenTwoExpenseAccountsGoesThroughTheTransitAccount)
{
    DatevJournalZeile z = zeile(100.0, QStringLiteral("Umbuchung"), 1, 1);
    z.konto = 4940;
    z.gegenkonto = 4930;
    const auto d = DatevExport::erzeugen({z}, mandant(), kVon, kBis, 1590, 100.0);
    const QByteArray erwartet = kKopf + "+10000a4930b0d0503e1590\x1EUmbuchung\x1Co1y" + "+10000a1590b0d0503e4940\x1EUmbuchung\x1Co1y"
        + "x000000020000yz";
    EXPECT_EQ(d.de001.left(erwartet.size()), erwartet);
    EXPECT_EQ(d.satzanzahl, 2);
    EXPECT_DOUBLE_EQ(d.mandantensumme, 200.0);
}

TEST(DatevExport, OffsetCreditIsWrittenPositiveWithExchangedAccounts)
{
    DatevJournalZeile z = zeile(-50.0, QStringLiteral(" Verr. Guthaben "), 60, 10);
    z.konto = 10000;
    z.gegenkonto = 4100;
    const auto d = DatevExport::erzeugen({z}, mandant(), kVon, kBis, 1590, -50.0);
    const QByteArray erwartet = kKopf + "+5000a10000b0d0503e4100\x1EVerr. Guthaben\x1Co1y" + "x000000005000yz";
    EXPECT_EQ(d.de001.left(erwartet.size()), erwartet);
    EXPECT_DOUBLE_EQ(d.mandantensumme, 50.0);
    EXPECT_EQ(d.satzanzahl, 1);

    // Without "Verr." the same row stays as it is.
    z.textExp = QStringLiteral("Gutschrift");
    const auto ohne = DatevExport::erzeugen({z}, mandant(), kVon, kBis, 1590, -50.0);
    EXPECT_TRUE(ohne.de001.contains(QByteArray("-5000a4100b0d0503e10000")));
}

TEST(DatevExport, TextToCodePage850)
{
    struct Fall {
        QString text;
        QByteArray oem;
    };
    const Fall faelle[] = {
        {QStringLiteral("ÄÖÜäöüß"), bytes({0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 0xE1})},
        {QStringLiteral("é è à ç"), bytes({0x82, ' ', 0x8A, ' ', 0x85, ' ', 0x87})},
        {QStringLiteral("§ ° µ ½"), bytes({0xF5, ' ', 0xF8, ' ', 0xE6, ' ', 0xAB})},
        // Without a place in 850: plain forms, the euro sign as "E", anything else "?".
        {QStringLiteral("„a“ – 5 €"), QByteArray("\"a\" - 5 E")},
        {QStringLiteral("Škoda"), QByteArray("Skoda")},
        {QStringLiteral("Łódź"), QByteArray("?") + char(0xA2) + "d?"},
        // Control characters would break the record: a blank.
        {QStringLiteral("a\x1C" "b\tc"), QByteArray("a b c")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DatevExport::AnsiZuOem(f.text), f.oem) << f.text.toStdString();
}

TEST(DatevExport, FieldHelpers)
{
    EXPECT_EQ(DatevExport::DatevFeldFormatieren("AB", 5, true, ' '), QByteArray("AB   "));
    EXPECT_EQ(DatevExport::DatevFeldFormatieren("12", 5, false, '0'), QByteArray("00012"));
    EXPECT_EQ(DatevExport::DatevFeldFormatieren("123456789", 7, true, '0'), QByteArray("1234567")); // first characters kept
    EXPECT_EQ(DatevExport::NullenVoranstellen(5, "123"), QByteArray("00123"));
    EXPECT_EQ(DatevExport::NullenVoranstellen(2, "123"), QByteArray("123"));
    EXPECT_EQ(DatevExport::DatevBinaerzahl(0x1234), bytes({0x34, 0x12}));
    EXPECT_EQ(DatevExport::betragZiffern(0.05), QByteArray("005"));
    EXPECT_EQ(DatevExport::betragZiffern(-123.45), QByteArray("12345"));
    EXPECT_EQ(DatevExport::betragZiffern(1234567.8), QByteArray("123456780"));
}
