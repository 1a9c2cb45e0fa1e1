// The Swiss QR-bill of a direct debit: the code's text element by element, the
// printed payment part and receipt read back with pdftotext and their code
// decoded with zbarimg, and the accounts and data it refuses.
#include "receivables/tests/LastschriftFixture.h"
#include "core/BankIdent.h"
#include "core/report/ReportData.h"
#include "receivables/Lastschriftformulare.h"
#include "receivables/QRRechnung.h"

#include <QFile>
#include <QProcess>
#include <functional>
#include <stdexcept>

namespace domv::test {

namespace {

const QString kQRIBAN = QStringLiteral("CH44 3199 9123 0008 8901 2");
const QString kIBAN = QStringLiteral("CH93 0076 2011 6238 5295 7");

QString programm(const QString& name, const QStringList& argumente, QByteArray* ausgabe = nullptr)
{
    QProcess p;
    p.start(name, argumente);
    if (!p.waitForFinished(60000))
        return name + QStringLiteral(" lief nicht");
    if (ausgabe)
        *ausgabe = p.readAllStandardOutput();
    return p.exitCode() == 0 ? QString() : name + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError());
}

}

TEST(QRRechnungRegeln, TheCodesTextHoldsTheElementsInTheGuidelinesOrder)
{
    // Creditor, ultimate creditor (empty), amount, debtor, reference, message, trailer.
    const QStringList kreditor{"S", "Verwaltung Muster AG", "Bahnhofstrasse", "1", "8001", "Zürich", "CH"};
    const QStringList leer{"", "", "", "", "", "", ""};
    const QStringList schuldner{"S", "Hans Müller", "Seeweg", "4a", "8002", "Zürich", "CH"};
    struct Fall {
        const char* name;
        QString qrIban;
        std::function<void(Lastschriften::Lastschrift&)> aendern;
        bool mitBetrag;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"QR-IBAN with the slip's reference", kQRIBAN, [](auto&) {}, true,
         QStringList{"SPC", "0200", "1", "CH4431999123000889012"} + kreditor + leer + QStringList{"3949.75", "CHF"} + schuldner
             + QStringList{"QRR", "120000000000234478943216899", "O12W1 Miete März", "EPD"}},
        {"IBAN with a creditor reference, no amount, a debtor without town", {},
         [](auto& l) {
             l.ageberKonto = QStringLiteral("4711");
             l.betrag = 0;
             l.empfPlzOrt.clear();
         },
         true,
         QStringList{"SPC", "0200", "1", "CH9300762011623852957"} + kreditor + leer + QStringList{"", "CHF"} + leer
             + QStringList{"SCOR", "RF714711", "O12W1 Miete März", "EPD"}},
        {"an IBAN that is a QR-IBAN takes the QR reference", {}, [](auto& l) { l.ageberIban = kQRIBAN; }, true,
         QStringList{"SPC", "0200", "1", "CH4431999123000889012"} + kreditor + leer + QStringList{"3949.75", "CHF"} + schuldner
             + QStringList{"QRR", "120000000000234478943216899", "O12W1 Miete März", "EPD"}},
        {"no reference base, the amount not printed", {},
         [](auto& l) {
             l.ageberKonto.clear();
             l.vzweck2 = QStringLiteral("Garage\nPlatz 7");
         },
         false,
         QStringList{"SPC", "0200", "1", "CH9300762011623852957"} + kreditor + leer + QStringList{"", "CHF"} + schuldner
             + QStringList{"NON", "", "O12W1 Miete März Garage Platz 7", "EPD"}},
    };
    for (const Fall& f : faelle) {
        Lastschriften::Lastschrift l = schweizerLastschrift(3949.75);
        f.aendern(l);
        const QRRechnung::Daten d = Lastschriftformulare::qrDaten(l, f.qrIban, f.mitBetrag);
        EXPECT_EQ(QRRechnung::qrText(d).toUtf8(), f.erwartet.join(QStringLiteral("\r\n")).toUtf8()) << f.name;
    }
}

TEST(QRRechnungRegeln, AWrongAccountOrMissingDataIsRefusedInGerman)
{
    struct Fall {
        const char* name;
        QString qrIban;
        std::function<void(Lastschriften::Lastschrift&)> aendern;
        const char* grund;
    };
    const Fall faelle[] = {
        {"QR-IBAN with wrong check digits", QStringLiteral("CH4431999123000889013"), [](auto&) {},
         "Die QR-IBAN \"CH44 3199 9123 0008 8901 3\" ist ungültig: ihre Prüfziffern oder ihre Länge stimmen nicht. Eine "
         "QR-Referenz braucht eine QR-IBAN."},
        {"an IBAN outside the QR range entered as QR-IBAN", kIBAN, [](auto&) {},
         "\"CH93 0076 2011 6238 5295 7\" ist keine QR-IBAN: die Institutsidentifikation (QR-IID) 00762 liegt nicht zwischen "
         "30000 und 31999. Eine QR-Referenz braucht eine QR-IBAN."},
        {"no account at all", {}, [](auto& l) { l.ageberIban.clear(); }, "Für die QR-Rechnung fehlt die IBAN des Zahlungsempfängers."},
        {"a German account", {}, [](auto& l) { l.ageberIban = QStringLiteral("DE89370400440532013000"); },
         "Die QR-Rechnung nimmt nur Konten in der Schweiz oder in Liechtenstein (IBAN mit CH oder LI), nicht \"DE89 3704 0044 "
         "0532 0130 00\"."},
        {"creditor without postcode and town", kQRIBAN, [](auto& l) { l.ageberPlzOrt.clear(); },
         "Für die QR-Rechnung fehlen Name, Postleitzahl oder Ort des Zahlungsempfängers \"Verwaltung Muster AG\"."},
        {"amount beyond the code's", kQRIBAN, [](auto& l) { l.betrag = 1e9; },
         "Der Betrag 1 000 000 000.00 liegt nicht zwischen 0.01 und 999 999 999.99."},
    };
    for (const Fall& f : faelle) {
        Lastschriften::Lastschrift l = schweizerLastschrift(10.0);
        f.aendern(l);
        try {
            Lastschriftformulare::qrDaten(l, f.qrIban, true);
            ADD_FAILURE() << f.name << ": not refused";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Die QR-Rechnung für \"Hans Müller\" kann nicht gedruckt werden "
                                                                  "(Bankkonto \"PostFinance\"): ")
                                                       + QString::fromUtf8(f.grund))
                << f.name;
        }
    }
    // The bank-account editor's check says the same of a QR-IBAN.
    EXPECT_EQ(BankIdent::QRIBANFehler(kQRIBAN), QString());
    EXPECT_TRUE(BankIdent::QRIBANFehler(QStringLiteral("DE89 3704 0044 0532 0130 00")).contains(QStringLiteral("CH oder LI")));
    // A QR-IBAN takes only the QR reference.
    QRRechnung::Daten d = Lastschriftformulare::qrDaten(schweizerLastschrift(10.0), kQRIBAN, true);
    d.art = QRRechnung::Referenzart::NON;
    EXPECT_EQ(QRRechnung::pruefen(d), QStringLiteral("Das Konto \"CH44 3199 9123 0008 8901 2\" ist eine QR-IBAN; sie nimmt nur "
                                                     "Zahlungen mit QR-Referenz an."));
}

TEST_F(LastschriftTest, TheQRBillPrintsPaymentPartAndReceiptWhoseCodeReadsBack)
{
    db().execute(QStringLiteral("update BANKEN set QRIBAN='CH4431999123000889012' where NR=1"));
    Lastschriften::Lastschrift ohne = schweizerLastschrift(0.0);
    ohne.bankNr = 2;
    ohne.ageberKonto = QStringLiteral("4711");
    ohne.empfPlzOrt.clear();
    const auto rows = Lastschriftformulare::qrZeilen(db(), {schweizerLastschrift(3949.75), ohne}, true);
    const report::ReportDocument doc =
        report::prepareReport(layout(Lastschriftformulare::kQRForm), Lastschriftformulare::qrBinder(rows), {}, {});
    ASSERT_EQ(doc.pageCount(), 2) << "one bill per page";
    const QString pdf = outputDir() + QStringLiteral("/qr_rechnung.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));

    // The texts of both parts, the amount with a blank between thousands and the
    // account and references in their groups.
    QByteArray text;
    ASSERT_EQ(programm(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                     QStringLiteral("1"), pdf, QStringLiteral("-")},
                       &text),
              QString());
    const QString seite1 = QString::fromUtf8(text).simplified();
    for (const char* t : {"Empfangsschein", "Zahlteil", "Konto / Zahlbar an", "Referenz", "Zahlbar durch", "Währung", "Betrag",
                          "Annahmestelle", "Zusätzliche Informationen", "Vor der Einzahlung abzutrennen", "3 949.75",
                          "CH44 3199 9123 0008 8901 2", "12 00000 00000 23447 89432 16899", "Verwaltung Muster AG",
                          "Bahnhofstrasse 1", "8001 Zürich", "Hans Müller", "Seeweg 4a", "O12W1 Miete März"})
        EXPECT_TRUE(seite1.contains(QString::fromUtf8(t))) << t << "\n" << seite1.toStdString();
    ASSERT_EQ(programm(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                     QStringLiteral("2"), pdf, QStringLiteral("-")},
                       &text),
              QString());
    const QString seite2 = QString::fromUtf8(text).simplified();
    for (const char* t : {"Zahlbar durch (Name/Adresse)", "CH93 0076 2011 6238 5295 7", "RF71 4711"})
        EXPECT_TRUE(seite2.contains(QString::fromUtf8(t))) << t << "\n" << seite2.toStdString();
    EXPECT_FALSE(seite2.contains(QStringLiteral("Hans Müller"))) << "the debtor without town is written by hand";

    // The code is embedded without loss: JPEG's blur at the modules' edges is
    // what makes a scanner fail at the counter.
    QByteArray bilder;
    ASSERT_EQ(programm(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &bilder), QString());
    EXPECT_FALSE(bilder.contains("jpeg")) << bilder.toStdString();

    // The code of each page as a scanner reads it from the printed page.
    for (int seite = 1; seite <= 2; ++seite) {
        const QString png = outputDir() + QStringLiteral("/qr_rechnung_%1").arg(seite);
        ASSERT_EQ(programm(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                                        QString::number(seite), QStringLiteral("-l"), QString::number(seite),
                                                        QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png}),
                  QString());
        QByteArray gelesen;
        ASSERT_EQ(programm(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"),
                                                       png + QStringLiteral(".png")},
                           &gelesen),
                  QString());
        if (gelesen.endsWith('\n') && !rows->value(seite - 1, QStringLiteral("QRTEXT")).toString().endsWith(u'\n'))
            gelesen.chop(1);
        EXPECT_EQ(gelesen, rows->value(seite - 1, QStringLiteral("QRTEXT")).toString().toUtf8()) << "page " << seite;
    }
}

}
