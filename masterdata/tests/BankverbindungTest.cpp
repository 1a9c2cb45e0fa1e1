// The bank fields that every master-data window shares: BIC and IBAN checks
// and the IBAN derived from bank code and account.
#include "core/BankIdent.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/tests/BankOrtFixture.h"

#include <QFile>

namespace domv {
namespace {

class BankverbindungTest : public test::BankOrt {};

// Reads the BIC vectors: bic, expected ("valid"/"invalid"), note.
QList<QStringList> bicFaelle()
{
    QFile f(test::sourceDir() + QStringLiteral("/testdata/iban-bic-blz/bics_schwifty.csv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QStringList> out;
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (int i = 1; i < zeilen.size(); ++i)
        out << zeilen[i].trimmed().split(u',');
    return out;
}

TEST_F(BankverbindungTest, ValidBicsPassAndInvalidOnesAreQuestioned)
{
    const QList<QStringList> faelle = bicFaelle();
    ASSERT_EQ(faelle.size(), 40);
    for (const QStringList& f : faelle) {
        const bool gueltig = f[1] == QLatin1String("valid");
        EXPECT_EQ(BankIdent::BICGueltig(f[0]), gueltig) << f[0].toStdString();
        Bankverbindung b;
        b.bic = f[0];
        messages->messages.clear();
        answer({mrNo});
        const auto fokus = b.bicVerlassen(db());
        messages->answers.clear();
        if (gueltig) {
            EXPECT_FALSE(said(kMsgBICLaenge)) << f[0].toStdString();
            EXPECT_EQ(b.bic, f[0]);
        } else {
            EXPECT_TRUE(said(kMsgBICLaenge)) << f[0].toStdString();
            EXPECT_TRUE(b.bic.isEmpty()); // "Nein" empties the field
            EXPECT_EQ(fokus, Bankverbindung::Fokus::Weiter);
        }
    }
    // "Ja" keeps the input for correction; an empty BIC passes without a question.
    Bankverbindung b;
    b.bic = QStringLiteral("GENOXXM1GLS");
    answer({mrYes});
    EXPECT_EQ(b.bicVerlassen(db()), Bankverbindung::Fokus::Zurueck);
    EXPECT_EQ(b.bic, QStringLiteral("GENOXXM1GLS"));
    messages->messages.clear();
    b.bic.clear();
    EXPECT_EQ(b.bicVerlassen(db()), Bankverbindung::Fokus::Weiter);
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(BankverbindungTest, DerivedIbanFillsAnEmptyFieldAndReplacesATypedValidOneOnlyAfterAsking)
{
    onlbblz(1, 37040044, QStringLiteral("COBADEFFXXX"), QStringLiteral("Commerzbank"));
    const QString erwartet = QStringLiteral("DE89 3704 0044 0532 0130 00");
    Bankverbindung b{QStringLiteral("370 400 44"), QString(), QStringLiteral("532013000"), QString(), QString()};
    b.kontoVerlassen(db());
    EXPECT_EQ(b.iban, erwartet);
    EXPECT_TRUE(messages->messages.empty());

    const QString andere = QStringLiteral("DE02 1203 0000 0000 2020 51"); // valid, another account
    for (const int antwort : {mrNo, mrYes}) {
        b.iban = andere;
        answer({antwort});
        b.kontoVerlassen(db());
        EXPECT_EQ(b.iban, antwort == mrYes ? erwartet : andere);
    }
    EXPECT_EQ(messages->messages.size(), 2u);
    // An invalid typed IBAN gives way without a question.
    b.iban = QStringLiteral("DE00 1111");
    messages->messages.clear();
    b.kontoVerlassen(db());
    EXPECT_EQ(b.iban, erwartet);
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(BankverbindungTest, IbanCheckGroupsValidOnesAndQuestionsInvalidOnes)
{
    onlbblz(1, 37040044, QStringLiteral("COBADEFFXXX"), QStringLiteral("Commerzbank"));
    Bankverbindung b;
    b.iban = QStringLiteral("de89370400440532013000");
    EXPECT_EQ(b.ibanVerlassen(db()), Bankverbindung::Fokus::Weiter);
    EXPECT_EQ(b.iban, QStringLiteral("DE89 3704 0044 0532 0130 00"));
    // a German IBAN fills bank code and account number, the directory BIC and bank
    EXPECT_EQ(b.blz, QStringLiteral("370 400 44"));
    EXPECT_EQ(b.konto, QStringLiteral("532013000"));
    EXPECT_EQ(b.bic, QStringLiteral("COBADEFFXXX"));
    EXPECT_EQ(b.bank, QStringLiteral("Commerzbank"));
    EXPECT_TRUE(messages->messages.empty());
    // a foreign IBAN leaves them as they are
    Bankverbindung fremd;
    fremd.iban = QStringLiteral("FR1420041010050500013M02606");
    EXPECT_EQ(fremd.ibanVerlassen(db()), Bankverbindung::Fokus::Weiter);
    EXPECT_TRUE(fremd.blz.isEmpty() && fremd.bic.isEmpty() && fremd.konto.isEmpty());

    // "Ja" rebuilds it from bank code and account, "Nein" empties it.
    b = {QStringLiteral("370 400 44"), {}, QStringLiteral("532013000"), {}, QStringLiteral("DE88370400440532013000")};
    answer({mrYes});
    EXPECT_EQ(b.ibanVerlassen(db()), Bankverbindung::Fokus::Weiter);
    EXPECT_EQ(b.iban, QStringLiteral("DE89 3704 0044 0532 0130 00"));
    b.iban = QStringLiteral("DE88370400440532013000");
    answer({mrNo});
    EXPECT_EQ(b.ibanVerlassen(db()), Bankverbindung::Fokus::Zurueck);
    EXPECT_TRUE(b.iban.isEmpty());
    EXPECT_TRUE(said(kMsgIBANUngueltig));
}

}
}
