#include "receivables/Kontoauszugsdatei.h"
#include "receivables/MT940.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace domv;
using namespace domv::test;

namespace {

const QDate kHeute(2024, 6, 10);

QStringList testdateien()
{
    QStringList l = QDir(testdataDir() + QStringLiteral("/mt940")).entryList(QDir::Files, QDir::Name);
    l.removeAll(QStringLiteral("SOURCES.md"));
    return l;
}

QStringList lesen(const QString& datei)
{
    QStringList z;
    EXPECT_TRUE(MT940::dateiLesen(testdataDir() + QStringLiteral("/mt940/") + datei, z)) << datei.toStdString();
    return z;
}

// ---- Statements of the test files -------------------------------------------------

// Every statement as "account number turnovers difference" (difference: closing minus
// opening and turnovers; "offen" without closing balance, "?" with an amount that is none).
TEST(MT940Auszuege, OpeningAndTurnoversGiveTheClosingOfEveryStatement)
{
    struct Fall {
        const char* datei;
        QStringList auszuege;
    };
    const Fall faelle[] = {
        {"cmxl_line_account_balance_credit.txt", {"/ - 0 offen"}},
        {"cmxl_line_account_balance_debit.txt", {"/ - 0 offen"}},
        {"cmxl_line_account_balance_debit_broken.txt", {"/ - 0 offen"}},
        {"cmxl_line_entry_date.txt", {}},
        {"cmxl_line_statement_details.txt", {}},
        {"cmxl_line_statement_details_empty_fields.txt", {}},
        {"cmxl_line_statement_line.txt", {}},
        {"cmxl_line_statement_ocmt.txt", {}},
        {"cmxl_line_statement_ocmt_chgs.txt", {}},
        {"cmxl_line_statement_supplementary_complex.txt", {}},
        {"cmxl_mt940-deutsche_bank.txt", {"45050050/76198810 27/01 11 0.00", "10020030/1234567 5/1 2 0.00", "BPHKPLPK/3200005461 00084/001 3 0.00"}},
        // the closing amount "11 27421,94" is none
        {"cmxl_mt940-headers.txt", {"/xxxxxxxxxxxxxx 3/1 1 ?"}},
        {"cmxl_mt940-iso8859-1.txt", {"10020030/1234567 5/1 2 0.00"}},
        {"cmxl_mt940-windows-line-breaks.txt", {"10020030/1234567 5/1 2 0.00"}},
        {"cmxl_mt940-with-colon-after-line-break.txt", {"45050050/76198810 27/01 1 offen"}},
        // the synthetic files below do not add up; each shows its difference
        {"cmxl_mt940-with-detailed-end-balance.txt", {"45050050/76198810 00001/00001 1 4.00"}},
        // four statements, each balanced (the Polish account's closing date is no date)
        {"cmxl_mt940.txt", {"45050050/76198810 27/01 11 0.00", "10020030/1234567 5/1 2 0.00", "BPHKPLPK/3200005461 00084/001 3 0.00", "45050050/76198810 27/01 11 0.00"}},
        {"cmxl_mt942.txt", {}},
        {"cmxl_statement-details-mt940.txt", {}},
        {"jejik_K4262927_20200905-080000-952.txt", {"28020050/1426292700 172/1 1 offen"}},
        {"jejik_abnamro.txt", {"/517852257 19321/1 8 -2038.00", "/517852257 19322/1 2 -1002.60"}},
        // an IBAN as account
        {"jejik_bug-core-5401.txt", {"DE19662800530622160900 00111/1 1 -50.00"}},
        {"jejik_commerzbank.txt", {"25040066/123456789 00143/1 1 12.35"}},
        {"jejik_deutschebank.txt", {"20070000/123456601 00143/1 1 12.35"}},
        {"jejik_generic.txt", {"/11111111 1 1 0.00", "/11111111 2 1 0.00"}},
        {"jejik_sparkasse.txt", {"87052000/123456789 00000/001 1 0.00", "87052000/123456789 00000/001 1 0.00"}},
        // a reversal of a debit (RD) and of a credit (RC) of 1.027,25
        {"jejik_sparkasse2.txt", {"DE11222220220222220200 00000/001 1 -775.04"}},
        {"jejik_sparkasse3.txt", {"DE11222220220222220200 00000/001 1 1279.46"}},
        {"jejik_sparkasse_interim_balance.txt", {"87052000/123456789 00000/001 1 0.00", "87052000/123456789 00000/001 1 0.00", "87052000/123456789 00215/00129 0 0.00"}},
        {"wolph_details_60-63.sta", {"12345678/1020304050 0 1 234.01"}},
        {"wolph_empty_non_swift.sta", {}},
        {"wolph_february_30.sta", {"12345678/1020304050 00000/001 1 0.00"}},
        {"wolph_gv_codes.sta", {"12345678/1020304050 0 2 offen"}},
        {"wolph_invalid_statement.sta", {}},
        {"wolph_long_statement_number.sta", {"0067-00763/93984487 1810118101 0 ?"}},
        {"wolph_malformed_details.sta", {"12345678/1020304050 0 1 234.01"}},
        {"wolph_overly_long_details.sta", {"12345678/1020304050 0 1 234.01"}},
        // balances without currency
        {"wolph_raphaelm.sta", {"/1222333444 1/1 6 0.00", "/1222333444 1/1 2 0.00", "/3346780111 2/1 1 0.00"}},
        {"wolph_sparkassen.sta", {}},
        {"wolph_transaction_details_wrapped.sta", {"12345678/1020304050 00000/001 1 0.00"}},
        {"wolph_whitespace.sta", {"12345678/1020304050 0 1 234.01"}},
        {"wolph_wrapped_timestamp.sta", {"12345678/1020304050 00000/001 1 0.00"}},
    };
    QStringList inDerTabelle;
    for (const Fall& f : faelle) {
        const QString datei = QString::fromLatin1(f.datei);
        inDerTabelle << datei;
        QStringList ist;
        for (const MT940::Auszug& a : MT940::Auszuege(lesen(datei), 1, kHeute)) {
            const QString konto = a.konto.iban.isEmpty() ? a.konto.schluessel() : a.konto.iban;
            const QString differenz = !a.gelesen ? QStringLiteral("?")
                : a.abgeschlossen                ? QString::number(a.differenz(), 'f', 2)
                                                 : QStringLiteral("offen");
            ist << QStringLiteral("%1 %2 %3 %4").arg(konto, a.nummer.isEmpty() ? QStringLiteral("-") : a.nummer).arg(a.anzahl).arg(differenz);
        }
        EXPECT_EQ(ist.join(u'|').toStdString(), f.auszuege.join(u'|').toStdString()) << f.datei;
    }
    EXPECT_EQ(inDerTabelle.join(u' ').toStdString(), testdateien().join(u' ').toStdString());
}

TEST(MT940Auszuege, EveryStatementFileIsOffered)
{
    struct Fall {
        const char* datei;
        MT940::Pruefung pruefung;
    };
    const auto ja = MT940::Pruefung::Angeboten, nein = MT940::Pruefung::NichtAngeboten;
    const Fall faelle[] = {
        {"cmxl_line_account_balance_credit.txt", nein},
        {"cmxl_line_account_balance_debit.txt", nein},
        {"cmxl_line_account_balance_debit_broken.txt", nein},
        {"cmxl_line_entry_date.txt", nein},
        {"cmxl_line_statement_details.txt", nein},
        {"cmxl_line_statement_details_empty_fields.txt", nein},
        {"cmxl_line_statement_line.txt", nein},
        {"cmxl_line_statement_ocmt.txt", nein},
        {"cmxl_line_statement_ocmt_chgs.txt", nein},
        {"cmxl_line_statement_supplementary_complex.txt", nein},
        {"cmxl_mt940-deutsche_bank.txt", ja},
        {"cmxl_mt940-headers.txt", ja}, // SWIFT block headers in front of ":20:"
        {"cmxl_mt940-iso8859-1.txt", ja},
        {"cmxl_mt940-windows-line-breaks.txt", ja},
        {"cmxl_mt940-with-colon-after-line-break.txt", ja},
        {"cmxl_mt940-with-detailed-end-balance.txt", ja},
        {"cmxl_mt940.txt", ja},
        {"cmxl_mt942.txt", nein}, // an interim report has no opening balance
        {"cmxl_statement-details-mt940.txt", nein},
        {"jejik_K4262927_20200905-080000-952.txt", ja},
        {"jejik_abnamro.txt", ja},
        {"jejik_bug-core-5401.txt", ja},
        {"jejik_commerzbank.txt", ja},
        {"jejik_deutschebank.txt", ja},
        {"jejik_generic.txt", ja},
        {"jejik_sparkasse.txt", ja}, // ":20:STARTUMSE"
        {"jejik_sparkasse2.txt", ja},
        {"jejik_sparkasse3.txt", ja},
        {"jejik_sparkasse_interim_balance.txt", ja},
        {"wolph_details_60-63.sta", ja},
        {"wolph_empty_non_swift.sta", nein},
        {"wolph_february_30.sta", ja},
        {"wolph_gv_codes.sta", ja},
        {"wolph_invalid_statement.sta", nein},
        {"wolph_long_statement_number.sta", ja},
        {"wolph_malformed_details.sta", ja},
        {"wolph_overly_long_details.sta", ja},
        {"wolph_raphaelm.sta", ja},
        {"wolph_sparkassen.sta", nein}, // turnover lines only
        {"wolph_transaction_details_wrapped.sta", ja},
        {"wolph_whitespace.sta", ja},
        {"wolph_wrapped_timestamp.sta", ja},
    };
    QStringList inDerTabelle;
    for (const Fall& f : faelle) {
        inDerTabelle << QString::fromLatin1(f.datei);
        EXPECT_EQ(Kontoauszugsdatei::pruefen(testdataDir() + QStringLiteral("/mt940/") + QString::fromLatin1(f.datei)), f.pruefung)
            << f.datei;
    }
    EXPECT_EQ(inDerTabelle.join(u' ').toStdString(), testdateien().join(u' ').toStdString());
    // a reference of its own, headers on the line of the first field
    EXPECT_EQ(MT940::ZeilenPruefen({QStringLiteral("{1:F01BANKDEFFXXXX0000000000}{2:O9401200BANKDEFFXXXX}{4::20:REF 4711"),
                                    QStringLiteral(":25:DE89370400440532013000"), QStringLiteral(":28C:1/1"),
                                    QStringLiteral(":60M:C240101EUR0,00")}),
              ja);
    // the opening balance must follow the account
    EXPECT_EQ(MT940::ZeilenPruefen({QStringLiteral(":20:X"), QStringLiteral(":60F:C240101EUR0,00"), QStringLiteral(":25:1/2")}),
              nein);
}

// ---- Details -----------------------------------------------------------------------

TEST(MT940Details, EveryPurposeAndNameSubfieldJoinedAsTheBankSplitIt)
{
    struct Fall {
        const char* fall;
        QStringList zeilen; // the ":86:" field and its continuation lines
        const char* zweck;
        const char* name;
    };
    const Fall faelle[] = {
        {"?25 to ?29 and ?60 to ?63 kept",
         {":86:166?00GUTSCHRIFT?20Miete Mai?25EREF+4711?29Wohnung 3?60Haus A?63Ende"},
         "Miete Mai EREF+4711 Wohnung 3 Haus A Ende", ""},
        {"?33 appended to the name", {":86:166?20x?32Max Mustermann?33Bauunternehmung"}, "x",
         "Max Mustermann Bauunternehmung"},
        {"a name split at 27 characters", {":86:899?00STORNO?20y?32GEBÜHREN MANUELL GG UST-FRE?33I"}, "y",
         "GEBÜHREN MANUELL GG UST-FREI"},
        {"a word split at 27 characters joined without a blank",
         {":86:109?00SEPA-LASTSCHR. RETOURE CORE?109075/629?20EREF+A1.200080779.",
          "400143254?21.4961336 KREF+SEPA-DA202006?2201221740-34972000-P1 MR",
          "EF+2?230852HW2723821 CRED+DE41EON0?240000129793 OAMT+11,85 SVWZ+?",
          "25SONSTIGE GRUENDE ENDABRECHN?26UNG NR. 500106875 ZU VERTRA?2740",
          "0143254, KUNDENNUM MER 2?2802227779?30CSDBDE71XXX?31DE50712345600", "200691329?32TESTER?33EL"},
         "EREF+A1.200080779.400143254.4961336 KREF+SEPA-DA20200601221740-34972000-P1 MREF+20852HW2723821 "
         "CRED+DE41EON00000129793 OAMT+11,85 SVWZ+SONSTIGE GRUENDE ENDABRECHNUNG NR. 500106875 ZU VERTRA"
         "400143254, KUNDENNUM MER 2 02227779",
         "TESTER EL"},
        {"a continuation line beginning with \":\" kept",
         {":86:166?00SEPA-GUTSCHRIFT?109075/611?20EREF+NOTPROVIDED SVWZ+VERTR?21", ":KO:NR:401113172APRIL 2021?30DEUTDEDB237",
          "?32XXXXXXA MXXXXXX"},
         "EREF+NOTPROVIDED SVWZ+VERTR:KO:NR:401113172APRIL 2021", "XXXXXXA MXXXXXX"},
        {"a short part ends a word, blanks at its ends do not double",
         {":86:166?20Miete ?21 Mai ?22?23Juni"}, "Miete Mai Juni", ""},
        {"a full part ending in a blank keeps it",
         {":86:105?20x?60000000012345 BIC: BYLADEMM ?61ABWA: Finanzamt Muenchen ?62ABWA+Finanzamt Muenchen ",
          "?63Abteilung Erhebung"},
         "x 000000012345 BIC: BYLADEMM ABWA: Finanzamt Muenchen ABWA+Finanzamt Muenchen Abteilung Erhebung", ""},
        {"the next field ends the details", {":86:166?20Eins", ":62F:C240101EUR0,00"}, "Eins", ""},
    };
    for (const Fall& f : faelle) {
        int code = 0;
        const MT940::Details d = MT940::DetailsLesen(MT940::feld(f.zeilen, 0), QStringLiteral("1234567"), 1, code);
        EXPECT_EQ(d.zweck, QString::fromUtf8(f.zweck)) << f.fall;
        EXPECT_EQ(d.name, QString::fromUtf8(f.name)) << f.fall;
    }
}

// ---- Amounts -----------------------------------------------------------------------

TEST(MT940Betrag, AmountsAreReadStrictly)
{
    struct Fall {
        QString text;
        std::optional<double> betrag;
    };
    const Fall faelle[] = {
        {QStringLiteral("123,45"), 123.45},
        {QStringLiteral("6800,"), 6800.0},
        {QStringLiteral("620,3"), 620.3},
        {QStringLiteral("0,"), 0.0},
        {QStringLiteral("000000000001,62"), 1.62},
        {QStringLiteral("999999999999999"), 999999999999999.0}, // 15 digits
        {QStringLiteral("12,35 "), 12.35},                      // a blank before the transaction type
        {QStringLiteral("43985.66"), std::nullopt},
        {QStringLiteral("1e308"), std::nullopt},
        {QStringLiteral("5,0,0,1"), std::nullopt},
        {QStringLiteral("5") + QChar(0) + QStringLiteral("00,00"), std::nullopt},
        {QStringLiteral("1234567890123456"), std::nullopt}, // 16 digits
        {QStringLiteral("12345678901234,56"), std::nullopt},
        {QStringLiteral("1,234"), std::nullopt},
        {QStringLiteral("NaN"), std::nullopt},
        {QStringLiteral(",5"), std::nullopt},
        {QStringLiteral("-5,00"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Fall& f : faelle) {
        const std::optional<double> b = MT940::BetragLesen(f.text);
        ASSERT_EQ(b.has_value(), f.betrag.has_value()) << f.text.toStdString();
        if (b) {
            EXPECT_DOUBLE_EQ(*b, *f.betrag) << f.text.toStdString();
        }
    }
}

}
