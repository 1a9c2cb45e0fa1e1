#include "core/db/Win1252.h"
#include "core/testing/TestSupport.h"
#include "receivables/QIF.h"
#include "receivables/Ueberweisungslauf.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace domv::test {

namespace {

// A reader of the bank records of a QIF file: after "!Type:Bank", one line per
// field (code letter + value) up to "^"; the first value of each code is kept.
// Split lines ("S", "E", "$") belong to the record but are not read here.
std::vector<QHash<QChar, QString>> bankSaetze(const QString& text)
{
    std::vector<QHash<QChar, QString>> saetze;
    bool bank = false;
    QHash<QChar, QString> satz;
    for (QString zeile : text.split(u'\n')) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        if (zeile.startsWith(u'!')) {
            bank = zeile == u"!Type:Bank";
            continue;
        }
        if (!bank || zeile.isEmpty())
            continue;
        if (zeile == u"^") {
            saetze.push_back(satz);
            satz.clear();
            continue;
        }
        if (!satz.contains(zeile.front()))
            satz.insert(zeile.front(), zeile.mid(1));
    }
    return saetze;
}

// "2/10'2020" (the apostrophe form) and "05.03.10" (month, day, two-digit year).
QDate datum(const QString& d)
{
    QString t = d;
    t.replace(u'\'', u'/').replace(u'.', u'/').remove(u' ');
    const QStringList teile = t.split(u'/');
    if (teile.size() != 3)
        return {};
    int jahr = teile[2].toInt();
    if (teile[2].size() == 2)
        jahr += 2000;
    return QDate(jahr, teile[0].toInt(), teile[1].toInt());
}

}

TEST(QIF, TransfersReadBackLikeTheBankRecordsOfAReferenceFile)
{
    QFile f(testdataDir() + QStringLiteral("/qif/quiffen_test.qif"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto referenz = bankSaetze(QString::fromUtf8(f.readAll()));
    ASSERT_EQ(referenz.size(), 6u);
    EXPECT_EQ(datum(referenz[1].value(u'D')), QDate(2020, 2, 14));
    EXPECT_EQ(referenz[1].value(u'P'), QStringLiteral("T-Mobile"));
    EXPECT_EQ(referenz[3].value(u'T').toDouble(), -10.0);
    EXPECT_EQ(referenz[4].value(u'N'), QStringLiteral("123"));

    Ueberweisungslauf::Auftrag a;
    a.betrag = 1234.5;
    a.empf = QStringLiteral("Jörg Müller");
    a.vzweck1 = QStringLiteral("O1W2 Guthaben");
    a.vzweck2 = QStringLiteral("NK 2009");
    Ueberweisungslauf::Auftrag b;
    b.betrag = 80;
    b.empf = QStringLiteral("Stadtwerke");
    const QByteArray datei = Ueberweisungslauf::QIFDatei({a, b}, QDate(2010, 5, 3));
    EXPECT_TRUE(datei.startsWith("!Type:Bank\r\nD05.03.10\r\nU-1234.50\r\nT-1234.50\r\nN\xDCOnl\r\n"));
    const auto unsere = bankSaetze(win1252::decode(datei));
    ASSERT_EQ(unsere.size(), 2u);
    // Every field we write is a field the reference's bank records know, one per line.
    for (const QChar code : unsere[0].keys())
        EXPECT_TRUE(QStringLiteral("DUTNPMAL").contains(code)) << QString(code).toStdString();
    EXPECT_EQ(datum(unsere[0].value(u'D')), QDate(2010, 5, 3));
    EXPECT_EQ(unsere[0].value(u'T').toDouble(), -1234.5);
    EXPECT_EQ(unsere[0].value(u'U'), QStringLiteral("-1234.50"));
    EXPECT_EQ(unsere[0].value(u'N'), QStringLiteral("ÜOnl"));
    EXPECT_EQ(unsere[0].value(u'P'), QStringLiteral("Jörg Müller"));
    EXPECT_EQ(unsere[0].value(u'M'), QStringLiteral("O1W2 Guthaben NK 2009"));
    EXPECT_EQ(unsere[0].value(u'A'), QStringLiteral("Jörg Müller"));
    EXPECT_EQ(unsere[1].value(u'T'), QStringLiteral("-80.00"));
    EXPECT_EQ(QIF::betragText(-1234567.891), QStringLiteral("-1234567.89"));
    EXPECT_EQ(Ueberweisungslauf::QIFDateiName(QStringLiteral(" 532013000 "), QDateTime(QDate(2010, 5, 3), QTime(9, 7))),
              QStringLiteral("UOnl_Kto_532013000_vom_030510_0907.qif"));
}

TEST(QIF, DirectDebitRecordsCarryTheCategory)
{
    QIF::Buchung l;
    l.datum = QDate(2010, 12, 31);
    l.betrag = 55.1;
    l.nummer = QStringLiteral("LOnl");
    l.empfaenger = QStringLiteral("Maier");
    l.memo = QStringLiteral("Miete");
    l.kategorie = QStringLiteral("Miete");
    EXPECT_EQ(QIF::bankDatei({l}), QByteArray("!Type:Bank\r\nD12.31.10\r\nU55.10\r\nT55.10\r\nNLOnl\r\nPMaier\r\nMMiete\r\nLMiete\r\n^\r\n"));
}

}
