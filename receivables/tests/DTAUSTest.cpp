/*
 * Checks the fixed-width DTAUS records byte by byte, first through the static record builders and
 * then through DTAUS::Datei, which strings them into logical files. The builders share a Summen
 * object: MakeDTASatzC adds the amount, account and bank code of a payment to it, and MakeDTASatzE
 * writes the totals, so the C records have to be built before the E record. Datei wraps the same
 * sequence as beginnen, zahlung and abschliessen. A payment that is refused must change neither
 * the bytes nor the sums, which several tests prove by looking at both after the exception.
 */
#include "core/testing/TestSupport.h"
#include "receivables/DTAUS.h"

#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace domv::test {

namespace {

QByteArray pearDatei()
{
    QFile f(testdataDir() + QStringLiteral("/dtaus/pear_credit_GK_2tx.dta"));
    // EXPECT and not ASSERT, because the ASSERT macros need a function returning void. If the file
    // can't be opened, the result is empty and the size check in the test stops it.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Bytes of a record by the positions of the format (from 1).
QByteArray pos(const QByteArray& satz, int von, int bis) { return satz.mid(von - 1, bis - von + 1); }

}

TEST(DTAUS, FileOfTwoTransfersMatchesTheReferenceFile)
{
    const QByteArray pear = pearDatei();
    // One A record, two C records and one E record: 128 + 2 * 256 + 128 = 768. It has to be an
    // ASSERT, since the slices below rely on these offsets.
    ASSERT_EQ(pear.size(), 768);

    const QByteArray a = DTAUS::MakeDTASatzA(true, QStringLiteral("16050000"), QStringLiteral("Senders Name"),
                                             QStringLiteral("3503007767"), QStringLiteral("010110"), true);
    EXPECT_EQ(a, pear.left(128));

    // One object for both payments: MakeDTASatzC adds to it on each pass, and the E record at the
    // end is made from the result.
    DTAUS::Summen summen;
    QList<QByteArray> c;
    for (double betrag : {1234.56, 321.90}) {
        // Named variables, because MakeDTASatzC writes the cleaned digits back into its first two
        // arguments. These are plain digits already and must come back unchanged.
        QString blz = QStringLiteral("33334444"), konto = QStringLiteral("13579000");
        c << DTAUS::MakeDTASatzC(blz, konto, DTAUS::kTextschluesselUeberweisung, summen, betrag, QStringLiteral("."),
                                 QStringLiteral("Test-Verwendungszweck"), QStringLiteral("Senders Name"),
                                 QStringLiteral("Franz Mueller"), QStringLiteral("3503007767"), QStringLiteral("16050000"), true);
        EXPECT_EQ(konto, QStringLiteral("13579000"));
    }
    for (int i = 0; i < 2; ++i) {
        const QByteArray ref = pear.mid(128 + i * 256, 256);
        ASSERT_EQ(c[i].size(), 256);
        // The reference carries no extension (0187) and the first bank involved;
        // the rest of both halves is the same byte for byte.
        EXPECT_EQ(pos(c[i], 14, 50), pos(ref, 14, 50)) << i;
        EXPECT_EQ(pos(c[i], 62, 185), pos(ref, 62, 185)) << i;
        // The length field counts the used bytes, 187 for the fixed part plus 29 for one extension
        // = 216, while the record itself is filled up to 256.
        EXPECT_EQ(pos(c[i], 1, 5), QByteArray("0216C"));
        // One extension ("01") of kind "02", holding the second purpose line "." padded to 27
        // characters.
        EXPECT_EQ(pos(c[i], 186, 216), QByteArray("0102.") + QByteArray(26, ' '));
    }
    // 1234.56 + 321.90 = 1556.46, kept as whole cents. Accounts and bank codes are summed as plain
    // numbers, here twice 13579000 and twice 33334444.
    EXPECT_EQ(summen.cent, 155646);
    EXPECT_EQ(summen.konten, 27158000);
    EXPECT_EQ(summen.bankleitzahlen, 66668888);
    EXPECT_EQ(DTAUS::MakeDTASatzE(summen, 2, true), pear.right(128));
}

TEST(DTAUS, RecordEdgeCases)
{
    // A bank code and an account typed with blanks and dashes reach the record and the sums as digits.
    DTAUS::Summen summen;
    QString blz = QStringLiteral("370 400 44"), konto = QStringLiteral("12-3456-7890");
    const QString langerName = QStringLiteral("Wohnungseigentümergemeinschaft Lindenhof");
    const QByteArray c = DTAUS::MakeDTASatzC(blz, konto, QStringLiteral("51000"), summen, 0.5, QStringLiteral("zweite Zeile"),
                                             QStringLiteral("Miete für René und Hélène"), QStringLiteral("Hausverwaltung Bär"),
                                             langerName, QStringLiteral("532 013"), QStringLiteral("37040 44"), true);
    // The caller's strings are changed too, not just the record.
    EXPECT_EQ(blz, QStringLiteral("37040044"));
    EXPECT_EQ(konto, QStringLiteral("1234567890"));
    EXPECT_EQ(pos(c, 14, 21), QByteArray("37040044"));
    EXPECT_EQ(pos(c, 22, 31), QByteArray("1234567890"));
    EXPECT_EQ(summen.bankleitzahlen, 37040044);
    EXPECT_EQ(summen.konten, 1234567890);
    EXPECT_EQ(summen.cent, 50);
    EXPECT_EQ(pos(c, 80, 90), QByteArray("00000000050"));
    EXPECT_EQ(pos(c, 51, 61), QByteArray("00000000000"));
    // The own bank code and account are only padded: a blank becomes "0".
    EXPECT_EQ(pos(c, 62, 69), QByteArray("37040044"));
    // "532 013" has seven characters, so three zeros go in front and the blank turns into a
    // fourth: 0005320013. Cleaned like the payee's account it would have been 0000532013.
    EXPECT_EQ(pos(c, 70, 79), QByteArray("0005320013"));
    // Upper case, cut at 27, ä/ü as 0x8E/0x9A; é becomes E, ê keeps its code.
    EXPECT_EQ(pos(c, 94, 120), QByteArray("WOHNUNGSEIGENT\x9AMERGEMEINSCH"));
    // The purpose and name fields are 27 bytes wide; the text takes 18 of them, so nine blanks
    // follow.
    EXPECT_EQ(pos(c, 129, 155), QByteArray("HAUSVERWALTUNG B\x8ER") + QByteArray(9, ' '));
    EXPECT_EQ(pos(c, 156, 182), QByteArray("MIETE F\x9AR RENE UND HELENE  "));
    QString vorher = QStringLiteral("x"), vk = QStringLiteral("1");
    const QByteArray e = DTAUS::MakeDTASatzC(vorher, vk, QStringLiteral("51000"), summen, 1, QString(), QStringLiteral("Crêpe"),
                                             QString(), QString(), QString(), QString(), true);
    EXPECT_EQ(pos(e, 156, 160), QByteArray("CR\xEAPE"));
    // Without the Euro flag the amount stands in the first field and the flag is a blank.
    DTAUS::Summen dm;
    QString b2 = QStringLiteral("1"), k2 = QStringLiteral("2");
    const QByteArray alt = DTAUS::MakeDTASatzC(b2, k2, QStringLiteral("51000"), dm, 12.34, {}, {}, {}, {}, {}, {}, false);
    EXPECT_EQ(pos(alt, 51, 61), QByteArray("00000001234"));
    EXPECT_EQ(pos(alt, 80, 90), QByteArray("00000000000"));
    EXPECT_EQ(pos(alt, 183, 183), QByteArray(" "));
    // Summen keeps one cent total without a currency; the flag given here decides which of the two
    // 13-digit fields receives it, so it has to agree with the flag of the C records.
    const QByteArray eDm = DTAUS::MakeDTASatzE(dm, 1, false);
    EXPECT_EQ(pos(eDm, 18, 30), QByteArray("0000000001234"));
    EXPECT_EQ(pos(eDm, 65, 77), QByteArray("0000000000000"));
    // The largest amount fits; one cent more, or a negative amount, is refused.
    DTAUS::Summen gross;
    // The amount field has 11 digits: 999999999.99 is 99999999999 cents and fills it, 1e9 would
    // need 12.
    EXPECT_EQ(pos(DTAUS::MakeDTASatzC(b2, k2, QStringLiteral("51000"), gross, 999999999.99, {}, {}, {}, {}, {}, {}, true), 80, 90),
              QByteArray("99999999999"));
    EXPECT_THROW(DTAUS::MakeDTASatzC(b2, k2, QStringLiteral("51000"), gross, 1e9, {}, {}, {}, {}, {}, {}, true), std::out_of_range);
    EXPECT_THROW(DTAUS::MakeDTASatzC(b2, k2, QStringLiteral("51000"), gross, -1, {}, {}, {}, {}, {}, {}, true), std::out_of_range);
    // Still the sum of the one accepted record, so the range check comes before the addition.
    EXPECT_EQ(gross.cent, 99999999999);
}

TEST(DTAUS, NumbersThatDoNotFitTheirFieldAreRefusedNamingThePayee)
{
    // The limits count digits, not typed characters: "3503-007767" is 11 characters long but has
    // 10 digits and is accepted, while "35030077671" has 11 digits and is refused. The text key
    // decides how the message begins, "Überweisung" for 51000 and "Lastschrift" for 05000.
    struct Fall {
        const char* blz;
        const char* konto;
        const char* schluessel;
        const char* grund; // empty: accepted
    } faelle[] = {
        {"37040044", "35030077671", "51000", "Die Überweisung an \"Jörg Maier\" über 12,50 kann nicht in die DTAUS-Datei "
                                             "übernommen werden: die Kontonummer \"35030077671\" hat mehr als 10 Stellen."},
        {"370400440", "3503007767", "51000", "die Bankleitzahl \"370400440\" hat mehr als 8 Stellen"},
        {"37040044", "DE89370400440532013000", "05000", "Die Lastschrift von \"Jörg Maier\""},
        {"370 400 44", "3503-007767", "51000", ""},
        {"37040044", "0000000001", "05000", ""},
    };
    for (const Fall& f : faelle) {
        DTAUS::Datei d(true);
        d.beginnen(QStringLiteral("WEG Lindenhof"), QStringLiteral("37040044"), QStringLiteral("532013000"), QStringLiteral("030510"));
        // An accepted payment goes first, so that the checks after a refusal compare against a
        // logical file with content: one payment and the account sum 12345.
        d.zahlung({QStringLiteral("10000000"), QStringLiteral("12345"), QStringLiteral("Blitz"), 20.5, QStringLiteral("Strom"), {}});
        const QByteArray vorher = d.bytes();
        DTAUS::Zahlung z{QString::fromLatin1(f.blz), QString::fromLatin1(f.konto), QStringLiteral("Jörg Maier"), 12.5,
                         QStringLiteral("Miete"), {}, QString::fromLatin1(f.schluessel)};
        if (!*f.grund) {
            EXPECT_NO_THROW(d.zahlung(z)) << f.konto;
            continue;
        }
        try {
            d.zahlung(z);
            ADD_FAILURE() << "not refused: " << f.konto;
        } catch (const std::out_of_range& e) {
            // The expected text is only a part of the message. It holds umlauts and is read as
            // UTF-8, whereas the numbers above are plain ASCII.
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QString::fromUtf8(f.grund))) << e.what();
        }
        // nothing of the refused payment is written, the sums stay
        EXPECT_EQ(d.bytes(), vorher) << f.konto;
        EXPECT_EQ(d.anzahl(), 1) << f.konto;
        // Closing comes last, after the bytes have been compared, because it ends the logical
        // file.
        EXPECT_EQ(d.abschliessen().summen.konten, 12345) << f.konto;
    }
    // the own account of a logical file likewise
    DTAUS::Datei d(false);
    try {
        d.beginnen(QStringLiteral("WEG Lindenhof"), QStringLiteral("37040044"), QStringLiteral("35030077671"), QStringLiteral("030510"));
        ADD_FAILURE() << "own account not refused";
    } catch (const std::out_of_range& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("Das Konto von \"WEG Lindenhof\""))) << e.what();
    }
    // The account is checked before the A record is written, so the file stays empty.
    EXPECT_TRUE(d.bytes().isEmpty());
}

TEST(DTAUS, PaddingConversionAndTransliteration)
{
    // Mode 0 fills on the left, mode 1 on the right, and the array is changed in place. Text
    // longer than the field loses its end ("ABCDEFG" at width 3 gives "ABC"), and with fill '0' a
    // blank inside becomes a zero as well.
    struct Fall {
        int mode;
        char fill;
        const char* ein;
        int breite;
        const char* aus;
    };
    for (const Fall& f : {Fall{0, '0', "123", 6, "000123"}, Fall{1, ' ', "AB", 4, "AB  "}, Fall{0, '0', "12 3", 6, "001203"},
                          Fall{1, '0', "51", 5, "51000"}, Fall{1, ' ', "ABCDEFG", 3, "ABC"}, Fall{0, '0', "", 3, "000"}}) {
        QByteArray t(f.ein);
        DTAUS::DTAPadField(f.mode, f.fill, t, f.breite);
        EXPECT_EQ(t, QByteArray(f.aus)) << f.ein;
    }
    // Every WIN1252 letter of the table, and the neighbours it leaves alone.
    QByteArray satz("\xC0\xC1\xE0\xE1\xC4\xE4\xC8\xC9\xE8\xE9\xCC\xCD\xEC\xED\xD2\xD3\xF2\xF3\xD6\xF6\xD9\xDA\xF9\xFA\xDC\xFC\xDF"
                    "\xC2\xEA\xE7\x80\x8E");
    // One byte replaces one byte, so field positions stay valid. The conversion must run only once
    // over a record: ß becomes 0xE1, which is á on the input side and would turn into A on a
    // second pass.
    DTAUS::DTAConvertChars(satz);
    // The literal is split after \x8E because a hex escape takes in all hex digits that follow,
    // and the next letter is an E.
    EXPECT_EQ(satz, QByteArray("AAAA\x8E\x8E"
                               "EEEEIIIIOOOO\x99\x99UUUU\x9A\x9A\xE1"
                               "\xC2\xEA\xE7\x80\x8E"));
    // Works on Unicode text and may lengthen it, as an umlaut becomes two letters. The semicolon
    // and the middle dot each become a blank, hence the two blanks after "AEpfel".
    EXPECT_EQ(DTAUS::UmlauteErsetzen(QStringLiteral("Äpfel; Öl·Übel ß àé íóú ÀÉ Ç")),
              QStringLiteral("AEpfel  OEl UEbel ss ae iou AE Ç"));
}

TEST(DTAUS, FileWithTwoLogicalFiles)
{
    DTAUS::Datei d(true);
    d.beginnen(QStringLiteral("WEG Lindenhof"), QStringLiteral("37040044"), QStringLiteral("532013000"), QStringLiteral("030510"));
    d.zahlung({QStringLiteral("10000000"), QStringLiteral("12345"), QStringLiteral("Maier"), 100.0, QStringLiteral("Miete"), {}});
    d.zahlung({QStringLiteral("10000000"), QStringLiteral("67890"), QStringLiteral("Blitz"), 20.5, QStringLiteral("Strom"), {}});
    // A refused amount leaves the logical file as it was.
    EXPECT_THROW(d.zahlung({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("X"), -3.0, {}, {}}), std::out_of_range);
    const auto erste = d.abschliessen();
    // The refused third payment is not counted.
    EXPECT_EQ(erste.anzahl, 2);
    EXPECT_EQ(erste.summen.cent, 12050);
    EXPECT_EQ(erste.summen.konten, 12345 + 67890);
    d.beginnen(QStringLiteral("WEG Lindenhof"), QStringLiteral("50010517"), QStringLiteral("4711"), QStringLiteral("030510"));
    d.zahlung({QStringLiteral("10000000"), QStringLiteral("1"), QStringLiteral("Hof"), 1.0, {}, {}});
    const auto zweite = d.abschliessen();
    // Count and sums start again with each beginnen.
    EXPECT_EQ(zweite.anzahl, 1);
    const QByteArray& b = d.bytes();
    // The second A record starts at 128 + 2 * 256 + 128 = 768 and the second E record at 768 + 128
    // + 256 = 1152.
    ASSERT_EQ(b.size(), 128 + 2 * 256 + 128 + 128 + 256 + 128);
    EXPECT_EQ(b.mid(0, 5), QByteArray("0128A"));
    EXPECT_EQ(b.mid(640, 5), QByteArray("0128E"));
    EXPECT_EQ(b.mid(768, 5), QByteArray("0128A"));
    EXPECT_EQ(b.mid(768 + 60, 10), QByteArray("0000004711"));
    EXPECT_EQ(b.mid(1152, 5), QByteArray("0128E"));
    EXPECT_EQ(b.mid(1152 + 10, 7), QByteArray("0000001"));
}

}
