// The check of every SEPA file before it is put in place, on published files of
// the 2019 versions: the valid ones pass, each invalid one is refused with its
// fault in German, also the three whose fault the schema does not see.
#include "core/testing/TestSupport.h"
#include "receivables/SEPADateipruefung.h"

#include <QFile>
#include <gtest/gtest.h>

namespace domv::test {

namespace {

QByteArray datei(const QString& pfad)
{
    QFile f(testdataDir() + QStringLiteral("/sepa/") + pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

QString nachrichtVon(const QString& datei)
{
    return datei.contains(QLatin1String("pain001")) ? QStringLiteral("pain.001.001.09") : QStringLiteral("pain.008.001.08");
}

}

TEST(SEPADateipruefung, PublishedFilesPassOrNameTheirFirstFault)
{
    struct Fall {
        const char* datei;
        bool schemaSiehtEs; // the schema alone refuses it
        const char* fehler; // the whole message; empty: the file passes
    };
    const Fall faelle[] = {
        {"samples/viafintech_pain001.v9.xml", false, ""},
        {"samples/sepaxml_pain001.v9.de-weg-payments.xml", false, ""},
        {"samples/viafintech_pain008.v8.xml", false, ""},
        {"samples/sepaxml_pain008.v8.batch.xml", false, ""},
        {"samples/sepaxml_pain008.v8.de-rent-frst-rcur.xml", false, ""},
        {"invalid/derived_pain001.v9.bic-instead-of-bicfi.xml", true,
         "Die Datei entspricht nicht dem Schema pain.001.001.09 (Zeile 37): Element „BIC“: an dieser Stelle nicht "
         "erlaubt (erwartet: BICFI, ClrSysMmbId, LEI, Nm, PstlAdr, Othr)."},
        {"invalid/derived_pain001.v9.reqdexctndt-v03-style.xml", true,
         "Die Datei entspricht nicht dem Schema pain.001.001.09 (Zeile 24): Element „ReqdExctnDt“: darf keinen Text "
         "enthalten, nur Unterelemente."},
        {"invalid/derived_pain001.v9.ustrd-141-chars.xml", true,
         "Die Datei entspricht nicht dem Schema pain.001.001.09 (Zeile 86): Element „Ustrd“: der Wert „"},
        {"invalid/derived_pain001.v9.old-namespace-002.03.xml", true,
         "Die Datei entspricht nicht dem Schema pain.001.001.09 (Zeile 2): Das Dokument ist keine Nachricht dieses Schemas "
         "(Wurzelelement „Document“ in einem anderen Namensraum)."},
        {"invalid/derived_pain008.v8.lowercase-iban.xml", true,
         "Die Datei entspricht nicht dem Schema pain.008.001.08 (Zeile 84): Element „IBAN“: der Wert „de89370400440532013000“ "
         "hat nicht die vorgeschriebene Form."},
        {"invalid/derived_pain001.v9.ctrlsum-mismatch.xml", false,
         "Die Datei verletzt die Regeln der Banken für pain.001.001.09: Im Sammler „WEGMusterstr5-d0d4f3534413“ steht die "
         "Kontrollsumme 2022.31 (CtrlSum), seine Zahlungen ergeben aber 2022.30."},
        {"invalid/derived_pain008.v8.nboftxs-mismatch.xml", false,
         "Die Datei verletzt die Regeln der Banken für pain.008.001.08: Im Kopf der Datei stehen 4 Zahlungen (NbOfTxs), sie "
         "enthält aber 3."},
        {"invalid/derived_pain008.v8.missing-mndtid.xml", false,
         "Die Datei verletzt die Regeln der Banken für pain.008.001.08: Der Lastschrift „MIETE000720251225“ fehlt die "
         "Mandatsreferenz (MndtId)."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const QString name = QString::fromLatin1(f.datei);
        const QByteArray xml = datei(name);
        const QString nachricht = nachrichtVon(name);
        const QString erwartet = QString::fromUtf8(f.fehler);
        EXPECT_EQ(SEPADateipruefung::schemaFehler(xml, nachricht).isEmpty(), !f.schemaSiehtEs);
        const QString fehler = SEPADateipruefung::ersterFehler(xml, nachricht);
        if (erwartet.endsWith(u'„'))
            EXPECT_TRUE(fehler.startsWith(erwartet) && fehler.endsWith(QStringLiteral("“ ist zu lang (141 Zeichen, höchstens 140)."))) << fehler.toStdString();
        else
            EXPECT_EQ(fehler.toStdString(), erwartet.toStdString());
    }
}

// The faults of a file the program makes, which no published file shows.
TEST(SEPADateipruefung, RulesOfTheBanksBeyondTheSchema)
{
    const QByteArray gut = datei(QStringLiteral("samples/sepaxml_pain008.v8.de-rent-frst-rcur.xml"));
    const QString n = QStringLiteral("pain.008.001.08");
    ASSERT_EQ(SEPADateipruefung::ersterFehler(gut, n).toStdString(), "");
    struct Fall {
        const char* alt;
        const char* neu;
        const char* fehler;
    };
    const Fall faelle[] = {
        // the two blocks' sums and counts, each on its own
        {"<NbOfTxs>2</NbOfTxs>", "<NbOfTxs>1</NbOfTxs>", "Im Sammler „HausverwaltungMusterGm-c027e4aa4265“ stehen 1 Zahlungen (NbOfTxs), er enthält aber 2."},
        {"<CtrlSum>1693.95</CtrlSum>", "<CtrlSum>1693.96</CtrlSum>",
         "Im Kopf der Datei steht die Kontrollsumme 1693.96 (CtrlSum), die Zahlungen ergeben aber 1693.95."},
        {"<InstdAmt Ccy=\"EUR\">850.00</InstdAmt>", "<InstdAmt Ccy=\"EUR\">850.001</InstdAmt>",
         "Der Betrag 850.001 der Zahlung „MIETE000720251225“ ist nicht zulässig: erlaubt sind 0,01 bis 999.999.999,99 Euro "
         "mit höchstens zwei Nachkommastellen."},
        {"<SeqTp>RCUR</SeqTp>", "<SeqTp>RPRE</SeqTp>",
         "Der Sammler „HausverwaltungMusterGm-c027e4aa4265“ nennt keine gültige Folge der Lastschriften (SeqTp „RPRE“; "
         "zulässig sind FRST, RCUR, OOFF und FNAL)."},
        {"<DtOfSgntr>2023-01-15</DtOfSgntr>", "<DtOfSgntr>2027-01-15</DtOfSgntr>",
         "Das Mandat der Lastschrift „MIETE000720251225“ ist auf den 15.01.2027 datiert, nach dem Tag der Datei (29.12.2026)."},
        {"<EndToEndId>MIETE000720251225</EndToEndId>", "<EndToEndId>MIETE//0007</EndToEndId>",
         "Die Referenz „MIETE//0007“ (EndToEndId) darf weder mit „/“ beginnen oder enden noch „//“ enthalten."},
        {"<Nm>Hausverwaltung Muster GmbH</Nm>", "", "Im Kopf der Datei fehlt der Name des Einreichers (InitgPty/Nm)."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.neu);
        QByteArray xml = gut;
        const qsizetype i = xml.indexOf(f.alt);
        ASSERT_GE(i, 0);
        xml.replace(i, qsizetype(qstrlen(f.alt)), f.neu);
        EXPECT_EQ(SEPADateipruefung::ersterFehler(xml, n).toStdString(),
                  "Die Datei verletzt die Regeln der Banken für pain.008.001.08: " + std::string(f.fehler));
    }
    // Without the creditor identifier in its block or in the debit.
    QByteArray ohne = gut;
    const qsizetype von = ohne.indexOf("<CdtrSchmeId>");
    ohne.remove(von, ohne.indexOf("</CdtrSchmeId>") + 14 - von);
    EXPECT_EQ(SEPADateipruefung::ersterFehler(ohne, n).toStdString(),
              std::string("Die Datei verletzt die Regeln der Banken für pain.008.001.08: Der Lastschrift „MIETE000720251225“ "
                             "fehlt die Gläubiger-Identifikationsnummer (CdtrSchmeId)."));
    // Not XML at all.
    EXPECT_TRUE(SEPADateipruefung::ersterFehler("<Document", n).startsWith(
        QStringLiteral("Die Datei entspricht nicht dem Schema pain.008.001.08 (Zeile 1): Die Datei ist kein wohlgeformtes XML")));

    // The program's copies of the official schemas are those of the test data.
    for (const char* s : {"pain.001.001.09", "pain.008.001.08", "pain.001.002.03", "pain.008.002.02"})
        EXPECT_EQ(SEPADateipruefung::schema(QString::fromLatin1(s)), datei(QStringLiteral("xsd/") + QLatin1String(s) + QStringLiteral(".xsd"))) << s;
    EXPECT_TRUE(SEPADateipruefung::schema(QStringLiteral("pain.001.001.03")).isEmpty());
}

}
