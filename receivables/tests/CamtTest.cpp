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

