/*
 * Tests the BankIdent functions that check, group and build IBANs and that complete bank code, BIC
 * and bank name from each other. The expected values come partly from two files in the test data
 * directory; their readers return an empty list if a file can't be opened, and the tests then fail
 * on their counts or lookups. The tests with a database first put banks into ONLBBLZ, because
 * building an IBAN and completing the fields both depend on the banks found there. Questions to
 * the user are recorded and answered by the test.
 */
#include "core/BankIdent.h"
#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/Win1252.h"
#include "core/testing/TestSupport.h"
#include "core/tests/SchemaFixture.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace domv;
using namespace domv::BankIdent;

namespace {

QString vectorFile(const QString& name)
{
    return test::testdataDir() + QStringLiteral("/iban-bic-blz/") + name;
}

// One row of the IBAN file: the IBAN grouped with blanks, the expected verdict and a remark that
// is printed when a check fails.
struct IbanVector {
    QString printFormat;
    bool valid = false;
    QString note;
};

// First column, expected, note (the note may be quoted and hold commas).
std::vector<IbanVector> readIbanVectors()
{
    std::vector<IbanVector> rows;
    QFile f(vectorFile(QStringLiteral("ibans_schwifty.csv")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&f);
    in.readLine(); // header
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList parts = line.split(u',');
        if (parts.size() < 3)
            continue;
        // Splitting also cuts the note at its commas, so everything from the third part on is
        // joined again: X,valid,"a, b" falls into four parts, and the note comes back as "a, b"
        // with its quotes.
        rows.push_back({ parts[0], parts[1] == QStringLiteral("valid"), parts.mid(2).join(u',') });
    }
    return rows;
}

struct BlzRecord {
    QString blz, bic, name;
};

// Records of the bank-code file that carry the bank's own code (Merkmal 1).
std::vector<BlzRecord> readBlzRecords()
{
    std::vector<BlzRecord> rows;
    QFile f(vectorFile(QStringLiteral("bundesbank_blz_20121203_excerpt.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        // The columns are fixed, and Latin-1 turns each byte into one character, so the offsets
        // below still hold behind an umlaut.
        const QString line = QString::fromLatin1(raw);
        // The length test has to come first: the empty piece behind a final line break has no
        // character 8.
        if (line.size() < 168 || line[8] != u'1')
            continue;
        // The bank code fills columns 0 to 7, the name 107 to 133 and the BIC 139 to 149, counted
        // from 0. Trimming removes the padding, so a blank BIC column becomes an empty text.
        rows.push_back({ line.left(8), line.mid(139, 11).trimmed(), line.mid(107, 27).trimmed() });
    }
    return rows;
}

class BankIdentDb : public ::testing::Test {
protected:
    test::TemplateDatabase tmp;
    // Refers into tmp, so tmp must stay declared before it.
    Database& db = tmp.db();
    // The tests use land 1 for Germany, 2 for Austria and 3 for Switzerland.
    void addBank(int land, const QString& blz, const QString& bic, const QString& bank)
    {
        db.execute(QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (:LAND, :BLZ, :BIC, :BANK)"),
                   { { QStringLiteral("LAND"), land }, { QStringLiteral("BLZ"), blz },
                     { QStringLiteral("BIC"), bic }, { QStringLiteral("BANK"), bank } });
    }
    void loadBundesbankExcerpt()
    {
        for (const BlzRecord& r : readBlzRecords())
            addBank(1, r.blz, r.bic, r.name);
    }
};

} // namespace

TEST(Iban, OutsideVectorsOfManyCountries)
{
    const std::vector<IbanVector> vectors = readIbanVectors();
    // Stops here if the file is missing or cut short; the loop would otherwise pass without
    // checking anything.
    ASSERT_GE(vectors.size(), 90u) << "test material missing";
    int valid = 0;
    for (const IbanVector& v : vectors) {
        // 1 means valid. For a faulty IBAN the test asks merely for another value, since the kind
        // of fault isn't told apart here.
        const int result = IBANPruefen(v.printFormat);
        if (v.valid) {
            ++valid;
            EXPECT_EQ(result, 1) << v.printFormat.toStdString() << " " << v.note.toStdString();
            // The same IBAN must also pass in lower case without blanks and with the word IBAN in
            // front.
            QString compact = v.printFormat;
            compact.remove(u' ');
            EXPECT_EQ(IBANPruefen(compact.toLower()), 1) << v.printFormat.toStdString();
            EXPECT_EQ(IBANPruefen(QStringLiteral("IBAN ") + v.printFormat), 1) << v.printFormat.toStdString();
            const QString grouped = IBANFormatieren(compact);
            // 28 characters make seven groups with six blanks, 34 in all, so nothing longer can be
            // grouped completely: 29 characters would need seven blanks and come to 36.
            if (compact.size() <= 28) { // longer ones are grouped only up to the 34 characters of the order columns
                EXPECT_EQ(grouped, v.printFormat);
            }
            EXPECT_LE(grouped.size(), qMax<qsizetype>(34, compact.size()));
            // Grouping in part may leave out blanks but must not lose a character, so the result
            // has to remain a valid IBAN.
            EXPECT_EQ(IBANPruefen(grouped), 1);
        } else {
            EXPECT_NE(result, 1) << v.printFormat.toStdString() << " " << v.note.toStdString();
        }
    }
    EXPECT_GE(valid, 80);
}

TEST(Iban, ChangedDigitsAndBrokenTexts)
{
    const QString example = QStringLiteral("DE89 3704 0044 0532 0130 00");
    EXPECT_EQ(IBANPruefen(example), 1);
    // Every single changed digit of the example is caught.
    for (int i = 0; i < example.size(); ++i) {
        if (!example[i].isDigit())
            continue;
        QString changed = example;
        // Adds 1 and turns 9 into 0, so the character stays a digit but is always a different one.
        changed[i] = QChar(u'0' + (example[i].unicode() - u'0' + 1) % 10);
        EXPECT_NE(IBANPruefen(changed), 1) << changed.toStdString();
    }
    // 0 is the result for texts that can't be an IBAN at all: a foreign character, an empty text,
    // or the word IBAN with nothing behind it.
    EXPECT_EQ(IBANPruefen(QStringLiteral("DE89 3704 0044 0532 0130 0!")), 0);
    EXPECT_EQ(IBANPruefen(QString()), 0);
    EXPECT_EQ(IBANPruefen(QStringLiteral("IBAN")), 0);
    // The check digits follow from the text with the country code and 00 moved to the end: the
    // remainder is 9, and 98 - 9 = 89. With 89 in place of 00 the remainder becomes 1, the mark of
    // a valid IBAN.
    EXPECT_EQ(Mod97(QStringLiteral("370400440532013000DE00")), 98 - 89); // the check digits of the example
    EXPECT_EQ(Mod97(QStringLiteral("370400440532013000DE89")), 1);
    // -1 can't be a remainder, so it can report a character that is neither letter nor digit.
    EXPECT_EQ(Mod97(QStringLiteral("12-3")), -1);
}

TEST(Iban, GroupingAndDigitRoutines)
{
    EXPECT_EQ(IBANFormatieren(QStringLiteral("DE89370400440532013000")), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    // Blanks already in the text don't count, so a partly grouped IBAN comes out evenly grouped.
    EXPECT_EQ(IBANFormatieren(QStringLiteral("AT61 1904300234573201")), QStringLiteral("AT61 1904 3002 3457 3201"));
    // A blank is put in only when a character follows the full group, so DE89 gets none at its end
    // and DE893 gets one.
    EXPECT_EQ(IBANFormatieren(QStringLiteral("DE8")), QStringLiteral("DE8"));
    EXPECT_EQ(IBANFormatieren(QStringLiteral("DE89")), QStringLiteral("DE89"));
    EXPECT_EQ(IBANFormatieren(QStringLiteral("DE893")), QStringLiteral("DE89 3"));
    EXPECT_EQ(Ziffern(QStringLiteral("370 400 44")), QStringLiteral("37040044"));
    // Fills up on the left to the given width, with zeros unless another character is passed.
    EXPECT_EQ(Ziffern(QStringLiteral("532013000"), 10), QStringLiteral("0532013000"));
    EXPECT_EQ(Ziffern(QStringLiteral("7"), 3, u' '), QStringLiteral("  7"));
    // Each letter becomes two digits, counting from A = 10: D is 13 and E is 14.
    EXPECT_EQ(BuchstabenZuZahlen(QStringLiteral("DE00")), QStringLiteral("131400"));
    EXPECT_TRUE(BLZGleich(QStringLiteral("370 400 44"), QStringLiteral("37040044")));
    EXPECT_FALSE(BLZGleich(QStringLiteral("370 400 45"), QStringLiteral("37040044")));
}

TEST_F(BankIdentDb, BuildsTheGermanAndAustrianVectorsFromBankCodeAndAccount)
{
    int built = 0;
    for (const IbanVector& v : readIbanVectors()) {
        QString compact = v.printFormat;
        compact.remove(u' ');
        if (!v.valid || (!compact.startsWith(QStringLiteral("DE")) && !compact.startsWith(QStringLiteral("AT"))))
            continue;
        const bool de = compact.startsWith(QStringLiteral("DE"));
        // Behind country code and check digits, a German IBAN holds 8 digits of bank code and 10
        // of account, an Austrian one 5 and 11. IBANBerechnen has to restore the zeros removed
        // below to reach these lengths.
        const int blzLen = de ? 8 : 5;
        const QString blz = compact.mid(4, blzLen);
        QString account = compact.mid(4 + blzLen);
        while (account.startsWith(u'0'))
            account.remove(0, 1); // as typed, without the padding
        addBank(de ? 1 : 2, blz, QString(), QStringLiteral("Bank"));
        QString iban;
        // The German code goes in as a user types it, such as 370 400 44, to show that the blanks
        // neither disturb the lookup nor survive in the caller's variable.
        QString code = de ? blz.left(3) + u' ' + blz.mid(3, 3) + u' ' + blz.mid(6) : blz;
        ASSERT_TRUE(IBANBerechnen(code, QString(), iban, account, db)) << v.printFormat.toStdString();
        EXPECT_EQ(iban, v.printFormat);
        EXPECT_EQ(code, blz); // blanks removed in place
        ++built;
    }
    // Also fails when the file couldn't be read, as built then stays 0.
    EXPECT_EQ(built, 2);
}

TEST_F(BankIdentDb, BuildsIbansForTheBanksOfTheBundesbankFile)
{
    loadBundesbankExcerpt();
    const std::vector<BlzRecord> banks = readBlzRecords();
    ASSERT_GE(banks.size(), 30u);
    for (const BlzRecord& b : banks) {
        // These accounts need nine, one and no zeros to reach ten digits.
        for (const QString& account : { QStringLiteral("1"), QStringLiteral("532013000"), QStringLiteral("9999999999") }) {
            QString blz = b.blz, iban;
            ASSERT_TRUE(IBANBerechnen(blz, QString(), iban, account, db)) << b.blz.toStdString();
            EXPECT_EQ(IBANPruefen(iban), 1) << iban.toStdString();
            QString compact = iban;
            compact.remove(u' ');
            EXPECT_EQ(compact.mid(4), b.blz + account.rightJustified(10, u'0'));
        }
    }
    // Published examples.
    QString blz = QStringLiteral("50010517"), iban;
    ASSERT_TRUE(IBANBerechnen(blz, QString(), iban, QStringLiteral("137075030"), db));
    EXPECT_EQ(iban, QStringLiteral("DE02 5001 0517 0137 0750 30"));
    blz = QStringLiteral("370 400 44");
    // IBANBerechnen strips the blanks from the bank code it is given. This function must not pass
    // that change on to its caller, which the last check shows.
    ASSERT_TRUE(IBANAusKontoBLZ(blz, QString(), iban, QStringLiteral("0532013000"), db));
    EXPECT_EQ(iban, QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(blz, QStringLiteral("370 400 44")); // the field keeps its text
}

TEST_F(BankIdentDb, RefusesWhatCannotBeBuilt)
{
    addBank(1, QStringLiteral("37040044"), QStringLiteral("COBADEFFXXX"), QStringLiteral("Commerzbank"));
    // The short code and the Swiss bank are entered in the table, so their refusal can't come from
    // a missing row.
    addBank(1, QStringLiteral("3704004"), QString(), QStringLiteral("Sieben Stellen"));
    addBank(3, QStringLiteral("762"), QStringLiteral("POFICHBEXXX"), QStringLiteral("PostFinance"));
    addBank(2, QStringLiteral("19043"), QStringLiteral("BKAUATWWXXX"), QStringLiteral("Bank Austria"));
    struct Case { const char* blz; const char* bic; const char* konto; const char* iban; };
    // A null iban means refusal. An unknown BIC doesn't block the result: with UNBEKANNTXX the
    // country comes from the bank code, and the German IBAN is still built.
    const Case cases[] = {
        { "37040044", "", "", nullptr },                  // no account
        { "3704004", "", "532013000", nullptr },         // bank code of 7 digits
        { "762", "", "1162385295", nullptr },             // Swiss bank
        { "99999999", "", "532013000", nullptr },         // unknown bank code
        { "37040044", "", "12345678901", nullptr },       // account too long
        { "19043", "", "234573201", "AT61 1904 3002 3457 3201" },
        // The BIC decides the country before the bank code.
        { "19043", "POFICHBEXXX", "234573201", nullptr },
        { "37040044", "COBADEFFXXX", "532013000", "DE89 3704 0044 0532 0130 00" },
        { "37040044", "UNBEKANNTXX", "532013000", "DE89 3704 0044 0532 0130 00" },
    };
    for (const Case& c : cases) {
        QString blz = QString::fromLatin1(c.blz);
        // This text must survive a refusal, which shows that iban is written only on success.
        QString iban = QStringLiteral("vorher");
        const bool ok = IBANBerechnen(blz, QString::fromLatin1(c.bic), iban, QString::fromLatin1(c.konto), db);
        EXPECT_EQ(ok, c.iban != nullptr) << c.blz << " " << c.bic;
        EXPECT_EQ(iban, c.iban ? QString::fromLatin1(c.iban) : QStringLiteral("vorher")) << c.blz;
    }
}

TEST_F(BankIdentDb, BicAndBankNameFromTheBankCode)
{
    loadBundesbankExcerpt();
    QString bic = QStringLiteral("alt"), bank = QStringLiteral("alt");
    BICZuBLZ(QStringLiteral("370 400 44"), bic, bank, db);
    EXPECT_EQ(bic, QStringLiteral("COBADEFF370"));
    EXPECT_EQ(bank, QStringLiteral("Commerzbank Köln"));

    bic = bank = QStringLiteral("alt");
    // Text without a digit leaves the BIC alone but empties the bank name.
    BICZuBLZ(QStringLiteral("keine"), bic, bank, db);
    EXPECT_EQ(bic, QStringLiteral("alt"));
    EXPECT_EQ(bank, QString());

    bic = bank = QStringLiteral("alt");
    // A numeric code without a row empties both, so the old BIC doesn't remain beside a code it
    // doesn't belong to.
    BICZuBLZ(QStringLiteral("99999999"), bic, bank, db);
    EXPECT_EQ(bic, QString());
    EXPECT_EQ(bank, QString());
}

TEST_F(BankIdentDb, CompletingTheBankFields)
{
    loadBundesbankExcerpt();
    // Collects the questions and replies with the values in answers. A check for an empty list
    // therefore means that nothing was asked.
    test::MessageRecorder rec;

    // Leaving the bank code: BIC replaced silently, empty name filled.
    QString blz = QStringLiteral("50010517"), bank, bic = QStringLiteral("FALSCHXX");
    // The flag tells which field was left: true takes the bank code as the source, false the BIC.
    // The other fields are changed in place.
    BankdatenErgaenzen(blz, bank, true, bic, db);
    EXPECT_EQ(bic, QStringLiteral("INGDDEFFXXX"));
    EXPECT_EQ(bank, QStringLiteral("ING-DiBa Frankfurt am Main"));
    EXPECT_TRUE(rec.messages.empty());

    // A different name is replaced only on Yes.
    bank = QStringLiteral("Meine Bank");
    // The reply has to be set before the call that asks.
    rec.answers = { mrNo };
    BankdatenErgaenzen(blz, bank, true, bic, db);
    EXPECT_EQ(bank, QStringLiteral("Meine Bank"));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text,
              QStringLiteral("Neue Bezeichnung \"ING-DiBa Frankfurt am Main\" aus BLZ-Datenbank übernehmen?"));
    EXPECT_EQ(rec.messages[0].kind, MsgKind::Confirmation);
    rec.answers = { mrYes };
    BankdatenErgaenzen(blz, bank, true, bic, db);
    EXPECT_EQ(bank, QStringLiteral("ING-DiBa Frankfurt am Main"));

    // Leaving the BIC with an empty bank code: the grouped code, no question.
    rec.messages.clear();
    blz.clear();
    bank.clear();
    bic = QStringLiteral("COBADEFF370");
    BankdatenErgaenzen(blz, bank, false, bic, db);
    EXPECT_EQ(blz, QStringLiteral("370 400 44"));
    EXPECT_EQ(bank, QStringLiteral("Commerzbank Köln"));
    EXPECT_TRUE(rec.messages.empty());

    // The same code in another form is no conflict; a different one asks.
    blz = QStringLiteral("37040044");
    // bank already holds the name that belongs to this BIC, so a question could come only from the
    // bank code.
    BankdatenErgaenzen(blz, bank, false, bic, db);
    EXPECT_TRUE(rec.messages.empty());
    blz = QStringLiteral("500 105 17");
    rec.answers = { mrYes };
    BankdatenErgaenzen(blz, bank, false, bic, db);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text, QStringLiteral("Die bisher eingegebene BLZ \"500 105 17\" entspricht nicht der BLZ "
                                                   "\"370 400 44\" der eingegebenen BIC. BLZ aktualisieren?"));
    EXPECT_EQ(blz, QStringLiteral("370 400 44"));
}
