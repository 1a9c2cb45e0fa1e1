/*
 * Checks the parts of the Swiss ESR payment slip against tables of test data and a few fixed
 * values: check digits, participant numbers, the amount part, references and the coding line built
 * from them. The tables are read by tabelle, and a row's first or second column decides whether
 * and how it is tested. Rows of other kinds are skipped silently, so both table tests count the
 * rows they used and compare the count at the end.
 */
#include "core/testing/TestSupport.h"
#include "receivables/ESR.h"

#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace domv::test {

namespace {
// The lines of a test-data table, without its heading.
QList<QStringList> tabelle(const QString& datei)
{
    QFile f(testdataDir() + QStringLiteral("/esr/") + datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    QList<QStringList> out;
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    // Starts at 1 to leave out the heading. Trimming also removes a carriage return, and the blank
    // line after the last newline is dropped.
    for (qsizetype i = 1; i < zeilen.size(); ++i)
        if (!zeilen[i].trimmed().isEmpty())
            out << QString::fromUtf8(zeilen[i]).trimmed().split(u';');
    return out;
}
}

TEST(ESR, CheckDigitsParticipantNumbersAndCodingLineOfTheManual)
{
    // Without this count a renamed row kind or a shortened table would let the test pass with
    // nothing checked.
    int geprueft = 0;
    for (const QStringList& z : tabelle(QStringLiteral("esr_isr_manual_vectors.csv"))) {
        if (z[0] == QLatin1String("check_digit")) {
            EXPECT_EQ(ESR::ESRPruefziffer(z[1]), z[2].toInt()) << z[1].toStdString();
            ++geprueft;
        } else if (z[0] == QLatin1String("append_check_digit")) {
            EXPECT_EQ(z[1] + QString::number(ESR::ESRPruefziffer(z[1])), z[2]);
            ++geprueft;
        } else if (z[0] == QLatin1String("subscriber_number")) {
            EXPECT_EQ(ESR::teilnehmerNummer(z[1]), z[2]);
            ++geprueft;
        } else if (z[0] == QLatin1String("code_line")) {
            // The inputs stand here and only the expected line comes from the table. referenz
            // appends the check digit itself, so it is given 26 digits.
            const QString zeile = ESR::codierzeile(ESR::betragsteil(3949.75, true),
                                                   ESR::referenz(QStringLiteral("12000000000023447894321689")),
                                                   ESR::teilnehmerNummer(QStringLiteral("01-162-8")));
            EXPECT_EQ(zeile, z[2]);
            ++geprueft;
        }
        // The "invalid" participant row does not apply: a 9-digit number stays as it is.
    }
    EXPECT_EQ(geprueft, 8);
    EXPECT_EQ(ESR::teilnehmerNummer(QStringLiteral("010001628")), QStringLiteral("010001628"));
    // The middle part is padded to six digits: 01, 012345 and 6 make 010123456.
    EXPECT_EQ(ESR::teilnehmerNummer(QStringLiteral("01-12345-6")), QStringLiteral("010123456"));
    EXPECT_EQ(ESR::ESRPruefziffer(QString()), 0);
    EXPECT_EQ(ESR::ESRPruefziffer(QStringLiteral("0")), 0);
    EXPECT_EQ(ESR::ESRPruefziffer(QStringLiteral("1")), 1);
    EXPECT_THROW(ESR::ESRPruefziffer(QStringLiteral("12A")), std::invalid_argument);
    // Blanks are allowed in a reference, as the next test shows, but other separators are not.
    EXPECT_THROW(ESR::referenz(QStringLiteral("12/3")), std::invalid_argument);
}

TEST(ESR, AmountPartAndReferencesOfRealSlips)
{
    const ESR::Betragsteil ohne = ESR::betragsteil(0.0, true);
    // The short code without an amount is used both for a zero amount and when the flag is off.
    EXPECT_EQ(ohne.code, QStringLiteral("042>"));
    EXPECT_TRUE(ohne.franken.isEmpty() && ohne.rappen.isEmpty());
    EXPECT_EQ(ESR::betragsteil(123.45, false).code, QStringLiteral("042>"));
    const ESR::Betragsteil b = ESR::betragsteil(123.45, true);
    EXPECT_EQ(b.franken, QStringLiteral("123"));
    EXPECT_EQ(b.rappen, QStringLiteral("45"));
    // "01" followed by the amount in Rappen as ten digits, 0000012345. The rest of the code is
    // left out of this comparison.
    EXPECT_EQ(b.code.left(12), QStringLiteral("010000012345"));

    int gueltig = 0;
    for (const QStringList& z : tabelle(QStringLiteral("esr_reference_numbers_part1.csv"))) {
        if (z[1] != QLatin1String("valid"))
            continue;
        QString ziffern = z[0];
        ziffern.remove(u' ');
        // The last digit is the check digit of all those before it.
        EXPECT_EQ(ESR::ESRPruefziffer(ziffern.chopped(1)), ziffern.right(1).toInt()) << ziffern.toStdString();
        ++gueltig;
    }
    EXPECT_EQ(gueltig, 5);
    const QString r = ESR::referenz(QStringLiteral("12 00000 00000 23447 89432 1689"));
    // The check digit 9 is appended, and the 27 digits are grouped from the right in fives, which
    // leaves two in front.
    EXPECT_EQ(ESR::referenzGruppiert(r), QStringLiteral("12 00000 00000 23447 89432 16899"));
}

}
