#include "receivables/Camt.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace domv;
using domv::test::testdataDir;

namespace {

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

QString camt(const QString& datei)
{
    return testdataDir() + QStringLiteral("/camt/") + datei;
}

double zahl(const QJsonValue& v)
{
    return v.toString().toDouble();
}

// Every file of the shared camt material read as its facts (computed from each
// file on its own) say: statements, accounts, balances, entries with their
// amounts, directions, dates, codes and counts of transactions, credits and
// debits, and the transactions of the batch entries with their sum.
TEST(CamtDateien, EveryFileReadsAsItsFactsSay)
{
    const QDir facts(camt(QStringLiteral("facts")));
    const QStringList dateien = facts.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_EQ(dateien.size(), 23);
    for (const QString& json : dateien) {
        SCOPED_TRACE(json.toStdString());
        const QJsonObject f = QJsonDocument::fromJson(lesen(facts.filePath(json))).object();
        const QString name = f.value(QStringLiteral("file")).toString();
        const QString ordner = name.contains(QLatin1String("camt052")) ? QStringLiteral("camt052")
                               : name.contains(QLatin1String("camt053")) ? QStringLiteral("camt053")
                                                                         : QStringLiteral("camt054");
        const Camt::Nachricht n = Camt::lesen(lesen(camt(ordner + u'/' + name)), name, 1);
        EXPECT_EQ(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:") + n.fassung.text(), f.value(QStringLiteral("namespace")).toString());
        const QJsonArray berichte = f.value(QStringLiteral("reports")).toArray();
        ASSERT_EQ(n.auszuege.size(), berichte.size());
        for (qsizetype i = 0; i < berichte.size(); ++i) {
            const QJsonObject r = berichte[i].toObject();
            const Camt::Auszug& a = n.auszuege[i];
            SCOPED_TRACE(a.id.toStdString());
            EXPECT_EQ(a.id, r.value(QStringLiteral("id")).toString());
            EXPECT_EQ((a.konto.iban.isEmpty() ? a.konto.konto : a.konto.iban).toStdString(),
                      r.value(QStringLiteral("iban")).toString().toUpper().toStdString());
            const QJsonArray salden = r.value(QStringLiteral("balances")).toArray();
            ASSERT_EQ(a.salden.size(), salden.size());
            for (qsizetype s = 0; s < salden.size(); ++s) {
                const QJsonObject b = salden[s].toObject();
                EXPECT_EQ(a.salden[s].art, b.value(QStringLiteral("type")).toString());
                EXPECT_DOUBLE_EQ(a.salden[s].betrag, zahl(b.value(QStringLiteral("amount"))));
                EXPECT_EQ(a.salden[s].datum, QDate::fromString(b.value(QStringLiteral("date")).toString().left(10), Qt::ISODate));
            }
            ASSERT_EQ(a.eintraege.size(), r.value(QStringLiteral("entries")).toInt());
            int haben = 0, soll = 0;
            double habenSumme = 0, sollSumme = 0;
            for (const Camt::Eintrag& e : a.eintraege) {
                (e.sh == QLatin1String("H") ? haben : soll) += 1;
                (e.sh == QLatin1String("H") ? habenSumme : sollSumme) += e.betrag;
            }
            const QJsonObject cr = r.value(QStringLiteral("credits")).toObject(), db = r.value(QStringLiteral("debits")).toObject();
            EXPECT_EQ(haben, cr.value(QStringLiteral("count")).toInt());
            EXPECT_NEAR(habenSumme, zahl(cr.value(QStringLiteral("sum"))), 0.005);
            EXPECT_EQ(soll, db.value(QStringLiteral("count")).toInt());
            EXPECT_NEAR(sollSumme, zahl(db.value(QStringLiteral("sum"))), 0.005);
            int stornos = 0;
            for (const Camt::Eintrag& e : a.eintraege)
                stornos += e.storno;
            EXPECT_EQ(stornos, r.value(QStringLiteral("reversals")).toInt());
            for (const QJsonValue& v : r.value(QStringLiteral("entryList")).toArray()) {
                const QJsonObject j = v.toObject();
                const Camt::Eintrag& e = a.eintraege.at(j.value(QStringLiteral("n")).toInt() - 1);
                SCOPED_TRACE(e.nummer);
                EXPECT_DOUBLE_EQ(e.sh == QLatin1String("H") ? e.betrag : -e.betrag, zahl(j.value(QStringLiteral("amount"))));
                if (j.value(QStringLiteral("bookg")).isString()) {
                    EXPECT_EQ(e.datum, QDate::fromString(j.value(QStringLiteral("bookg")).toString().left(10), Qt::ISODate));
                }
                EXPECT_EQ(e.posten.size(), j.value(QStringLiteral("txdtls")).toInt());
                const QString prtry = e.prtryCode.isEmpty() && !e.posten.isEmpty() ? e.posten[0].prtryCode : e.prtryCode;
                EXPECT_EQ(prtry, j.value(QStringLiteral("prtry")).toString());
                if (j.value(QStringLiteral("info")).isString()) {
                    EXPECT_EQ(e.buchungstext(), j.value(QStringLiteral("info")).toString());
                }
                if (j.value(QStringLiteral("purpose")).isString()) {
                    EXPECT_EQ(e.posten.value(0).verwendungszweck.value(0), j.value(QStringLiteral("purpose")).toString());
                }
                const QString e2e = j.value(QStringLiteral("e2e")).toString();
                EXPECT_EQ(e.posten.value(0).endToEndId, e2e == QLatin1String("NOTPROVIDED") ? QString() : e2e);
                if (j.value(QStringLiteral("returnReason")).isString()) {
                    EXPECT_EQ(e.rueckgabegrund(), j.value(QStringLiteral("returnReason")).toString());
                }
            }
            for (const QJsonValue& v : r.value(QStringLiteral("batchEntries")).toArray()) {
                const QJsonObject b = v.toObject();
                const Camt::Eintrag& e = a.eintraege.at(b.value(QStringLiteral("entry")).toInt() - 1);
                EXPECT_EQ(e.anzahl, b.value(QStringLiteral("btchNbOfTxs")).toString().toInt());
                EXPECT_EQ(e.posten.size(), b.value(QStringLiteral("txdtls")).toInt());
                double summe = 0;
                for (const Camt::Posten& p : e.posten)
                    summe += p.betrag;
                EXPECT_NEAR(summe, zahl(b.value(QStringLiteral("txdtlsSum"))), 0.005);
            }
        }
    }
}

}


namespace {

// What a file holds is read, not what its schema demands: the status of version
// 02 in a file of version 08 is the same status; a message without any
// statement is refused with its name and kind.
TEST(CamtDateien, FilesThatBreakTheirSchemaAreReadAsFarAsTheyHoldStatements)
{
    const Camt::Nachricht v8 = Camt::lesen(lesen(camt(QStringLiteral("camt053/genkgo_camt053.v8.nl.xml"))), QStringLiteral("v8"), 1);
    const Camt::Nachricht v2 =
        Camt::lesen(lesen(camt(QStringLiteral("invalid/derived_camt053.v8.sts-v02-style.xml"))), QStringLiteral("v2"), 1);
    ASSERT_EQ(v2.auszuege.size(), 1);
    ASSERT_EQ(v2.auszuege[0].eintraege.size(), v8.auszuege[0].eintraege.size());
    EXPECT_EQ(v2.auszuege[0].eintraege[0].status.toStdString(), "BOOK");
    EXPECT_EQ(v8.auszuege[0].eintraege[0].status.toStdString(), "BOOK");
    EXPECT_TRUE(v2.auszuege[0].eintraege[0].gebucht());
    try {
        Camt::lesen(lesen(camt(QStringLiteral("invalid/genkgo_camt053.v2.wrong.xml"))), QStringLiteral("wrong.xml"), 1);
        FAIL() << "a message without statements";
    } catch (const MT940Fehler& f) {
        EXPECT_EQ(f.text().toStdString(), "Die Datei wrong.xml (camt.053.001.02) enthält kein Element \"Stmt\" und damit keine "
                                          "Umsätze. Aus dieser Datei wurden keine Umsätze eingelesen.");
    }
}

// The German banks' codes from the ISO codes of entries without a code of their own.
TEST(CamtCodes, IsoCodesGiveTheCodesOfTheGermanBanks)
{
    struct Fall {
        const char* iso;
        bool sammel;
        const char* sh;
        int gvc;
    } faelle[] = {
        {"PMNT/RCDT/ESCT", false, "H", 166}, {"PMNT/RCDT/STDO", false, "H", 152}, {"PMNT/RCDT/SALA", false, "H", 153},
        {"PMNT/RCDT/VCOM", false, "H", 166}, {"PMNT/ICDT/ESCT", false, "S", 116}, {"PMNT/ICDT/ESCT", true, "S", 191},
        {"PMNT/ICDT/STDO", false, "S", 117}, {"PMNT/ICDT/RRTN", false, "H", 159}, {"PMNT/IDDT/ESDD", false, "H", 171},
        {"PMNT/IDDT/ESDD", true, "H", 192},  {"PMNT/IDDT/UPDD", false, "S", 109}, {"PMNT/IDDT/ESDD", false, "S", 109},
        {"PMNT/RDDT/ESDD", false, "S", 105}, {"PMNT/RDDT/BBDD", false, "S", 104}, {"PMNT/CNTR/CWDL", false, "S", 82},
        {"PMNT/CNTR/CDPT", false, "H", 83},  {"ACMT/MDOP/CHRG", false, "S", 808}, {"PMNT/RCDT/ESCT", false, "S", 0},
        {"XTND/NTAV/NTAV", false, "H", 0},   {"", false, "H", 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Camt::gvcAusIso(QLatin1String(f.iso), f.sammel, QLatin1String(f.sh)), f.gvc) << f.iso << " " << f.sh;
}

// Amounts as camt writes them: a decimal point, decimals beyond the second only as zeros.
TEST(CamtBetrag, AmountsAreReadStrictly)
{
    struct Fall {
        const char* text;
        Camt::Betrag ergebnis;
        double wert;
    } faelle[] = {
        {"2.00", Camt::Betrag::Gelesen, 2.0},        {" 8.850 ", Camt::Betrag::Gelesen, 8.85},
        {"200000", Camt::Betrag::Gelesen, 200000.0}, {".5", Camt::Betrag::Gelesen, 0.5},
        {"", Camt::Betrag::Fehlt, 0},                {"3.005", Camt::Betrag::ZuVieleStellen, 0},
        {"3,00", Camt::Betrag::Ungueltig, 0},        {"-3.00", Camt::Betrag::Ungueltig, 0},
        {"1e3", Camt::Betrag::Ungueltig, 0},         {"1.2.3", Camt::Betrag::Ungueltig, 0},
        {"1234567890123456", Camt::Betrag::Ungueltig, 0},
    };
    for (const Fall& f : faelle) {
        double wert = 0;
        EXPECT_EQ(Camt::betragLesen(QLatin1String(f.text), wert), f.ergebnis) << f.text;
        if (f.ergebnis == Camt::Betrag::Gelesen) {
            EXPECT_DOUBLE_EQ(wert, f.wert) << f.text;
        }
    }
}

}
