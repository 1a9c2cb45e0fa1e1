#include "receivables/MT940.h"
#include "receivables/tests/OnlineBankingFixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace domv;
using namespace domv::test;

namespace {

const QDate kHeute(2024, 6, 10);

TEST(MT940Zeilen, LinesEndAtCrLfOrCrLfAndBytesStayWin1252)
{
    const QStringList z = MT940::zeilen(QByteArray("a\r\nb\rc\nd\xfc\x80"));
    EXPECT_EQ(z, (QStringList{"a", "b", "c", QStringLiteral("dü€")}));
    EXPECT_TRUE(MT940::zeilen(QByteArray()).isEmpty());
    EXPECT_EQ(MT940::zeilen(QByteArray("\r\n\r\n")), (QStringList{"", ""}));
}

TEST(MT940Umsatz, DatesDirectionsAndAmounts)
{
    struct Fall {
        const char* zeile;
        QDate datum;
        const char* sh;
        double betrag;
    } faelle[] = {
        // value date of month and day only: this year, value and entry date 15 March
        {":61:0315C123,45", QDate(2024, 3, 15), "H", 123.45},
        // entry date in the December before, and in the January after the value date
        {":61:2501021230D10,00NTRFNONREF", QDate(2024, 12, 30), "S", 10.00},
        {":61:2412300102C5,00NTRF", QDate(2025, 1, 2), "H", 5.00},
        // value date in November, entry in December: the same year
        {":61:2411151216C5,00NTRF", QDate(2024, 12, 16), "H", 5.00},
        // 30 February as value or as entry date
        {":61:1602300301DR6,00N024NONREF", QDate(2016, 2, 28), "S", 6.00},
        {":61:1603010230C1,00NTRF", QDate(2016, 2, 28), "H", 1.00},
        // no entry date; amount up to the end of the line
        {":61:131017D6800,NCHK16703074", QDate(2013, 10, 17), "S", 6800.00},
        {":61:131017D620,3NSTON", QDate(2013, 10, 17), "S", 620.30},
        {":61:2406100610C123,45", QDate(2024, 6, 10), "H", 123.45},
        // a reversal turns the direction of the next character: of a credit money out, of a debit money in
        {":61:2406100610RC12,00NTRF", QDate(2024, 6, 10), "S", 12.00},
        {":61:2406100610RD12,00NTRF", QDate(2024, 6, 10), "H", 12.00},
        // a funds code between mark and amount
        {":61:0211021102CR3000,NTRFNONREF//55555", QDate(2002, 11, 2), "H", 3000.00},
        {":61:2406100610RCX7,5NTRF", QDate(2024, 6, 10), "S", 7.50},
    };
    for (const Fall& f : faelle) {
        const auto u = MT940::UmsatzLesen(QString::fromLatin1(f.zeile), kHeute);
        ASSERT_TRUE(u) << f.zeile;
        EXPECT_EQ(u->datum, f.datum) << f.zeile;
        EXPECT_EQ(u->sh, QLatin1String(f.sh)) << f.zeile;
        EXPECT_DOUBLE_EQ(u->betrag, f.betrag) << f.zeile;
        EXPECT_TRUE(u->betragGelesen) << f.zeile;
    }
    // no amount: the line is read, its amount is none
    const auto ohne = MT940::UmsatzLesen(QStringLiteral(":61:2406100610CRNTRF"), kHeute);
    ASSERT_TRUE(ohne);
    EXPECT_FALSE(ohne->betragGelesen);
    // a date that is none, a direction that is none, a line cut short
    for (const char* z : {":61:2406101340C1,00", ":61:2406100610X1,00", ":61:", ":61:24"})
        EXPECT_FALSE(MT940::UmsatzLesen(QString::fromLatin1(z), kHeute)) << z;
    // two-digit years: the hundred years from 50 years before today's
    EXPECT_EQ(MT940::jahrAusZweiStellen(74, kHeute), 2074 - 100);
    EXPECT_EQ(MT940::jahrAusZweiStellen(73, kHeute), 2073);
}

TEST(MT940Konto, AccountOfTheStatement)
{
    struct Fall {
        const char* zeile;
        int land;
        const char* blz;
        const char* konto;
    } faelle[] = {
        {":25:44070024/1234567890123", 1, "44070024", "123456789"},
        {":25:87052000/0001234567", 1, "87052000", "1234567"},
        {":25:87052000/12345678901234", 1, "87052000", "1234567890"},
        {":25:87052000/000012345678901", 1, "87052000", "123456"},
        {":25:87052000/1234567EUR", 1, "87052000", "1234567"},
        {":25:87052000/123456789012345678", 3, "87052000", "123456789012345"},
        {":25:BPHKPLPK/320000546101", 1, "BPHKPLPK", "3200005461"},
    };
    for (const Fall& f : faelle) {
        const MT940::Konto k = MT940::KontoZeileLesen(QString::fromLatin1(f.zeile), f.land);
        EXPECT_TRUE(k.gelesen) << f.zeile;
        EXPECT_EQ(k.blz, QLatin1String(f.blz)) << f.zeile;
        EXPECT_EQ(k.konto, QLatin1String(f.konto)) << f.zeile;
    }
    EXPECT_FALSE(MT940::KontoZeileLesen(QStringLiteral(":25:1222333444"), 1).gelesen);
    EXPECT_EQ(MT940::kontoText(MT940::KontoZeileLesen(QStringLiteral(":25:BPHKPLPK/320000546101"), 1)),
              QStringLiteral("BLZ BPH KPL PK, Konto 3200005461"));
    EXPECT_EQ(MT940::NurZiffern(QStringLiteral("0000123456"), 1), QStringLiteral("123456"));
    EXPECT_EQ(MT940::NurZiffern(QStringLiteral("0000123456"), 2), QStringLiteral("0000123456"));
    EXPECT_EQ(MT940::NurZiffern(QStringLiteral("00 0"), 1), QStringLiteral("0"));
}

TEST(MT940Saldo, BalanceLines)
{
    const auto s = MT940::SaldoZeileLesen(QStringLiteral(":60F:C190215EUR194,57"), kHeute);
    EXPECT_EQ(s.datum, QDate(2019, 2, 15));
    EXPECT_DOUBLE_EQ(s.betrag, 194.57);
    EXPECT_DOUBLE_EQ(MT940::SaldoZeileLesen(QStringLiteral(":62F:D140829EUR12,5"), kHeute).betrag, -12.5);
    // 31 November is no date: today; a broken amount is 0
    EXPECT_EQ(MT940::SaldoZeileLesen(QStringLiteral(":62F:C021131EUR4387,95"), kHeute).datum, kHeute);
    EXPECT_DOUBLE_EQ(MT940::SaldoZeileLesen(QStringLiteral(":60F:C140829EURx"), kHeute).betrag, 0.0);
    EXPECT_FALSE(MT940::SaldoZeileLesen(QStringLiteral(":60F:C140829EURx"), kHeute).betragGelesen);
}

TEST(MT940Details, SubfieldsPurposeAndCodes)
{
    int code = 0;
    auto lesen = [&](const QString& feld) { return MT940::DetailsLesen(feld, QStringLiteral("1234567"), 1, code); };

    // only a posting text: it becomes the purpose with the account
    MT940::Details d = lesen(QStringLiteral(":86:166?00GUTSCHRIFT?30370400 44?32Max"));
    EXPECT_EQ(d.gvc, 166);
    EXPECT_EQ(d.zweck, QStringLiteral("GUTSCHRIFT fuer Konto 1234567"));
    EXPECT_EQ(d.umsInfo, QStringLiteral("166 GUTSCHRIFT"));
    EXPECT_EQ(d.kundeBlz, QStringLiteral("370400 44"));
    EXPECT_EQ(d.name, QStringLiteral("Max"));

    // account management fees get the account; "Kontoführung" with a small ü does not
    struct Gebuehr {
        QString text;
        bool mitKonto;
    } gebuehren[] = {
        {QStringLiteral("Kontofuehrung"), true},
        {QStringLiteral("kontoFUEHRUNG"), true},
        {QStringLiteral("KONTOFÜHRUNG"), true},
        {QStringLiteral("Kontoführung"), false},
    };
    for (const Gebuehr& g : gebuehren) {
        d = lesen(QStringLiteral(":86:805?00ABSCHLUSS?20") + g.text);
        EXPECT_EQ(d.zweck, g.mitKonto ? g.text + QStringLiteral(" fuer Konto 1234567") : g.text) << g.text.toStdString();
    }
    d = lesen(QStringLiteral(":86:805?00ABSCHLUSS?20Kontofuehrung?21Mai"));
    EXPECT_EQ(d.zweck, QStringLiteral("Kontofuehrung Mai"));

    // short parts trimmed and joined by one blank, empty ones left out; ?25 and ?33 read as well
    d = lesen(QStringLiteral(":86:051?00UEBERWEISUNG?20 Miete ?21?22Mai?25auch?33 Zweiter"));
    EXPECT_EQ(d.zweck, QStringLiteral("Miete Mai auch"));
    EXPECT_EQ(d.frueherZweck, QStringLiteral("Miete  Mai"));

    // the payer's account: an IBAN grouped by four, else its digits
    for (const QString& iban : {QStringLiteral("DE89370400440532013000"), QStringLiteral("DE89 3704 0044 0532 0130 00")})
        EXPECT_EQ(lesen(QStringLiteral(":86:051?20x?31") + iban).kundeKonto, QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(lesen(QStringLiteral(":86:051?20x?310000123456")).kundeKonto, QStringLiteral("123456"));
    EXPECT_EQ(lesen(QStringLiteral(":86:051?20x?31K-12")).kundeKonto, QStringLiteral("12"));

    // unstructured: the text is the purpose, whatever the code
    d = lesen(QStringLiteral(":86:999PN5477SCHECK-NR. 0000016703074"));
    EXPECT_FALSE(d.strukturiert);
    EXPECT_EQ(d.umsInfo, QStringLiteral("999 Unstrukturiert"));
    EXPECT_EQ(d.zweck, QStringLiteral("PN5477SCHECK-NR. 0000016703074"));
    d = lesen(QStringLiteral(":86:005PN0911DAUERAUFTR"));
    EXPECT_EQ(d.umsInfo, QStringLiteral("005 Unstrukturiert"));
    EXPECT_EQ(d.zweck, QStringLiteral("PN0911DAUERAUFTR"));

    // a code that is no number takes the one before
    code = 166;
    d = lesen(QStringLiteral(":86: 02?00Wyplata?20Info"));
    EXPECT_EQ(d.gvc, 166);
    EXPECT_EQ(d.umsInfo, QStringLiteral("166 Wyplata"));

    EXPECT_EQ(MT940::SubfeldLesen(QStringLiteral("?32"), QStringLiteral("?20a?32Name?33b")), QStringLiteral("Name"));
    EXPECT_EQ(MT940::SubfeldLesen(QStringLiteral("?32"), QStringLiteral("?20a")), QString());
    EXPECT_EQ(MT940::DublettenSchluessel(123.4, QDate(2019, 2, 18), "S", "1", "2", "Ä", "z", "", ""),
              QStringLiteral("123.418.02.19s12äz"));
    EXPECT_EQ(MT940::DublettenSchluessel(5.0, QDate(2005, 1, 3), "H", "", "", "", "", "", ""), QStringLiteral("503.01.05h"));
    EXPECT_EQ(MT940::DublettenSchluessel(0.1, QDate(1999, 12, 31), "H", "", "", "", "", "", ""), QStringLiteral("0.131.12.99h"));
}

// ---- Offer of files --------------------------------------------------------------

using MT940Dateien = OnlineBankingTest;

TEST_F(MT940Dateien, FilesOfferedWithAStatementOrTheStartLineEmptyOnesReported)
{
    kopie(QStringLiteral("wolph_gv_codes.sta"));
    kopie(QStringLiteral("jejik_sparkasse.txt"), QStringLiteral("jejik_sparkasse.sta"));
    kopie(QStringLiteral("wolph_invalid_statement.sta"));
    datei(QStringLiteral("blank.STA"), {QStringLiteral(":25:1/2"), QStringLiteral(":20:startums ")});
    datei(QStringLiteral("zwei.sta"), {QStringLiteral(":20:STARTUMS  ")});
    datei(QStringLiteral("anders.txt"), {QStringLiteral(":20:STARTUMS")});
    QFile leer(ordner.path() + QStringLiteral("/leer.sta"));
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    QDir(ordner.path()).mkdir(QStringLiteral("ordner.sta"));

    const OnlineBanking::Dateiliste l = OnlineBanking::dateienSuchen(ordner.path(), QStringLiteral(".sta"));
    EXPECT_EQ(l.dateien, (QStringList{"blank.STA", "jejik_sparkasse.sta", "leer.sta", "wolph_gv_codes.sta"}));
    // the others are named, with what a statement holds
    EXPECT_EQ(l.keinAuszug, (QStringList{"wolph_invalid_statement.sta", "zwei.sta"}));
    EXPECT_EQ(l.keinAuszugText(),
              QStringLiteral("Diese Dateien enthalten keinen Kontoauszug - weder MT940 (eine Zeile \":20:\", danach \":25:\" "
                             "und ein Anfangssaldo \":60F:\" oder \":60M:\") noch camt.052, camt.053 oder camt.054 (als "
                             "XML-Datei oder in einem ZIP-Archiv) - und werden nicht angeboten:\r\r"
                             "wolph_invalid_statement.sta\rzwei.sta"));
    ASSERT_EQ(l.leer.size(), 1);
    EXPECT_EQ(MT940::leerText(l.leer[0]),
              QStringLiteral("Die Datei ") + ordner.path() + QStringLiteral("/leer.sta ist leer und enthält keine gültigen Daten."));
    EXPECT_TRUE(OnlineBanking::dateienSuchen(ordner.path() + QStringLiteral("/fehlt"), QStringLiteral(".sta")).dateien.isEmpty());

    EXPECT_EQ(OnlineBanking::endungNormalisieren(QString()), QStringLiteral("."));
    EXPECT_EQ(OnlineBanking::endungNormalisieren(QStringLiteral("xsta")), QStringLiteral(".sta"));
    EXPECT_EQ(OnlineBanking::endungNormalisieren(QStringLiteral(".txt")), QStringLiteral(".txt"));
}

// ---- Import ----------------------------------------------------------------------

using MT940Einlesen = OnlineBankingTest;

TEST_F(MT940Einlesen, SparkasseStatementsGiveTwoRowsOnceAndTheirPeriod)
{
    kopie(QStringLiteral("jejik_sparkasse.txt"));
    EXPECT_TRUE(ob->DateienVorschau(ordner.path(), {QStringLiteral("jejik_sparkasse.txt")}).isEmpty());
    EXPECT_EQ(value(QStringLiteral("select ONLVON from BANKEN where NR = 11")).toDate(), QDate(2019, 2, 15));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select ONLUMSVON from BANKEN where NR = 11")).toDouble(), 194.57);
    EXPECT_EQ(value(QStringLiteral("select ONLBIS from BANKEN where NR = 11")).toDate(), QDate(2019, 2, 19));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select ONLUMSBIS from BANKEN where NR = 11")).toDouble(), 154.57);
    EXPECT_EQ(value(QStringLiteral("select ONLNEU from BANKEN where NR = 11")).toString(), QStringLiteral("J"));
    EXPECT_EQ(value(QStringLiteral("select ONLNEU from BANKEN where NR = 12")).toString(), QStringLiteral("N"));
    EXPECT_EQ(ob->bank(11)->onlineStand, QStringLiteral("154,57 €"));
    // the bank list shows the banks with new statements
    EXPECT_EQ(DM_2->BankIBDataSet.recordCount(), 1);

    OnlineBanking::Import e = importieren({QStringLiteral("jejik_sparkasse.txt")});
    EXPECT_TRUE(e.fehler.isEmpty());
    EXPECT_EQ(e.verarbeitet, 2);
    EXPECT_EQ(e.importiert, 2);
    ASSERT_EQ(zeilen(), 2);
    Query q(db(), QStringLiteral("select * from BAUSZUG940 order by NR"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("STATUS").toInt(), 0);
    EXPECT_EQ(q.value("GEBUCHT").toString(), QStringLiteral("N"));
    EXPECT_EQ(q.value("DATUM").toDate(), QDate(2019, 2, 18));
    EXPECT_DOUBLE_EQ(q.value("BETRAG").toDouble(), 20.0);
    EXPECT_EQ(q.value("SH").toString(), QStringLiteral("S"));
    EXPECT_EQ(q.value("VERWBLZ").toString(), QStringLiteral("87052000"));
    EXPECT_EQ(q.value("VERWKONTO").toString(), QStringLiteral("123456789"));
    EXPECT_EQ(q.value("NAMEKUNDE").toString(), QStringLiteral("ARAL AG"));
    EXPECT_EQ(q.value("KUNDEBLZ").toString(), QStringLiteral("DRESDEFF430"));
    EXPECT_EQ(q.value("KUNDEKONTO").toString(), QStringLiteral("DE95 4308 0083 0802 0292 00"));
    EXPECT_EQ(q.value("UMSINFO").toString(), QStringLiteral("106 KARTENZAHLUNG"));
    EXPECT_EQ(q.value("GVC").toInt(), 106);
    EXPECT_EQ(q.value("BKONTOC").toInt(), 11);
    // the UTF-8 bytes of "ß" stay two WIN1252 characters; parts of 27 characters go on without a blank
    EXPECT_EQ(q.value("VZWECK1").toString(),
              QStringLiteral("SVWZ+2019-02-15T20.10 Debitk.4 2019-12 ABWA+Aral Tankstelle Chemnitz Leipziger Stra")
                  + QChar(0xC3) + QChar(0x178) + QStringLiteral("e 257//Chemnitz/DE"));
    for (const char* leer : {"BETRAGOPC", "SHC", "KNR", "ONR", "GKTOAKT", "BNR", "TEXT"})
        EXPECT_TRUE(q.isNull(q.columnIndex(QLatin1String(leer)))) << leer;
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("DATUM").toDate(), QDate(2019, 2, 19));
    EXPECT_EQ(q.value("UMSINFO").toString(), QStringLiteral("177 ONLINE-UEBERWEISUNG"));
    q.close();
    // the period of this import is kept as the last one
    EXPECT_EQ(value(QStringLiteral("select ONLZULVON from BANKEN where NR = 11")).toDate(), QDate(2019, 2, 15));
    EXPECT_EQ(value(QStringLiteral("select ONLZULBIS from BANKEN where NR = 11")).toDate(), QDate(2019, 2, 19));

    e = importieren({QStringLiteral("jejik_sparkasse.txt")});
    EXPECT_EQ(e.verarbeitet, 2);
    EXPECT_EQ(e.importiert, 0);
    EXPECT_EQ(e.dubletten, 2);
    EXPECT_EQ(e.meldung, QStringLiteral("Es wurden insgesamt 2 Umsätze gelesen. Davon wurden 0 Umsätze importiert und 2 "
                                        "bereits importierte Umsätze übersprungen."));
    EXPECT_EQ(zeilen(), 2);
    // the preview counts the unbooked lines
    ob->DateienVorschau(ordner.path(), {});
    EXPECT_EQ(value(QStringLiteral("select ONLUMS from BANKEN where NR = 11")).toInt(), 2);
    EXPECT_EQ(DM_2->BankIBDataSet.recordCount(), 1);
}

TEST_F(MT940Einlesen, StatementsOfSeveralAccountsUnstructuredAndWrappedDetails)
{
    kopie(QStringLiteral("cmxl_mt940.txt"));
    const QString meldung = ob->DateienVorschau(ordner.path(), {QStringLiteral("cmxl_mt940.txt")});
    EXPECT_TRUE(meldung.contains(QStringLiteral("\r\rBLZ BPH KPL PK, Konto 3200005461\rUmsätze für diese Bankkonten werden "
                                                "nicht eingelesen.")))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Sie importieren Umsätze von Bankkonten, die noch keinem Haus")));
    // both statements of the first account: one period; the second account's closing date is no date
    EXPECT_EQ(value(QStringLiteral("select ONLVON from BANKEN where NR = 12")).toDate(), QDate(2013, 10, 16));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select ONLUMSBIS from BANKEN where NR = 12")).toDouble(), 84437.04);
    EXPECT_EQ(value(QStringLiteral("select ONLBIS from BANKEN where NR = 13")).toDate(), ob->heute);

    const OnlineBanking::Import e = importieren({QStringLiteral("cmxl_mt940.txt")});
    EXPECT_EQ(e.verarbeitet, 24);
    EXPECT_EQ(e.importiert, 24);
    // the fourth statement repeats the first inside the file: both kept
    EXPECT_EQ(zeilen(QStringLiteral("BKONTOC = 12")), 22);
    EXPECT_EQ(zeilen(QStringLiteral("BKONTOC = 13")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("BETRAG = 6800 and SH = 'S' and UMSINFO = '999 Unstrukturiert'")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("BETRAG = 620.30 and DATUM = '2013-10-17'")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("VZWECK1 = 'PN5477SCHECK-NR. 0000016703074' and NAMEKUNDE is null")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("DATUM = '2013-10-15' and BETRAG = 14220")), 2);
    Query q(db(), QStringLiteral("select * from BAUSZUG940 where BKONTOC = 13 order by NR"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("UMSINFO").toString(), QStringLiteral("008 DAUERAUFTRAG"));
    EXPECT_EQ(q.value("VZWECK1").toString(), QStringLiteral("Miete November"));
    EXPECT_EQ(q.value("DATUM").toDate(), QDate(2002, 11, 2));
    EXPECT_EQ(q.value("KUNDEKONTO").toString(), QStringLiteral("234567"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("SH").toString(), QStringLiteral("H"));
    EXPECT_DOUBLE_EQ(q.value("BETRAG").toDouble(), 3000.0);
    EXPECT_EQ(q.value("VZWECK1").toString(), QStringLiteral("Gehalt Oktober FirmaMustermannGmbH"));
    EXPECT_EQ(q.value("KUNDEBLZ").toString(), QStringLiteral("50060400"));
    EXPECT_EQ(q.value("KUNDEKONTO").toString(), QStringLiteral("847564700"));
    EXPECT_EQ(q.value("NAMEKUNDE").toString(), QStringLiteral("MUELLER"));
    EXPECT_EQ(q.value("VERWKONTO").toString(), QStringLiteral("1234567"));
}

TEST_F(MT940Einlesen, FebruaryThirtiethAndDetailsAfterTheClosingBalance)
{
    const OnlineBanking::Import e = importieren({QStringLiteral("wolph_february_30.sta"),
                                                 QStringLiteral("cmxl_mt940-with-detailed-end-balance.txt")});
    EXPECT_EQ(e.verarbeitet, 2);
    EXPECT_EQ(e.importiert, 2);
    EXPECT_EQ(value(QStringLiteral("select DATUM from BAUSZUG940 where BKONTOC = 14")).toDate(), QDate(2016, 2, 28));
    EXPECT_EQ(value(QStringLiteral("select VZWECK1 from BAUSZUG940 where BKONTOC = 14")).toString(), QStringLiteral("Pauschalen"));
    // the statement's own details after its closing balance are no second turnover
    EXPECT_EQ(zeilen(QStringLiteral("BKONTOC = 12")), 1);
    EXPECT_EQ(value(QStringLiteral("select DATUM from BAUSZUG940 where BKONTOC = 12")).toDate(), QDate(2016, 2, 22));
}

TEST_F(MT940Einlesen, DuplicatesZeroAmountsAndTheNinetyDayWindow)
{
    auto umsatz = [](const QString& tag, const QString& zweck, const QString& betrag = QStringLiteral("50,00")) {
        return QStringList{QStringLiteral(":61:24") + tag + tag + QStringLiteral("C") + betrag + QStringLiteral("NTRF"),
                           QStringLiteral(":86:166?00GUTSCHRIFT?20") + zweck + QStringLiteral("?32Max Muster")};
    };
    QStringList a{QStringLiteral(":20:STARTUMS"), QStringLiteral(":25:87052000/123456789")};
    a << umsatz(QStringLiteral("0101"), QStringLiteral("Miete Januar")) << umsatz(QStringLiteral("0101"), QStringLiteral("Miete Januar"))
      << umsatz(QStringLiteral("0102"), QStringLiteral("Null"), QStringLiteral("0,00"))
      << QStringLiteral(":61:240103C9,00NTRF") << QStringLiteral(":86:005UNSTRUKTURIERT KURZ")
      << QStringLiteral(":61:240104C0,NTRF") << QStringLiteral(":86:999UNSTRUKTURIERT NULL");
    datei(QStringLiteral("a.sta"), a);
    OnlineBanking::Import e = ob->importieren(ordner.path(), {QStringLiteral("a.sta")});
    // two equal turnovers in one file both; a structured 0 never (and counted apart); unstructured
    // ones with any code, an amount of 0 too, are imported
    EXPECT_EQ(e.verarbeitet, 5);
    EXPECT_EQ(e.importiert, 4);
    EXPECT_TRUE(e.meldung.endsWith(QStringLiteral(" 1 Umsätze mit dem Betrag 0 wurden nicht importiert."))) << e.meldung.toStdString();
    EXPECT_EQ(zeilen(QStringLiteral("UMSINFO = '005 Unstrukturiert' and VZWECK1 = 'UNSTRUKTURIERT KURZ'")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("VZWECK1 = 'Miete Januar'")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("BETRAG = 0")), 1);

    // the next file: the same turnover in other case is known; one older than 90 days
    // before the file's first turnover is checked against nothing
    QStringList b{QStringLiteral(":20:STARTUMS"), QStringLiteral(":25:87052000/123456789")};
    b << umsatz(QStringLiteral("0415"), QStringLiteral("Miete April")) << umsatz(QStringLiteral("0101"), QStringLiteral("MIETE JANUAR"));
    datei(QStringLiteral("b.sta"), b);
    e = ob->importieren(ordner.path(), {QStringLiteral("b.sta")});
    EXPECT_EQ(e.importiert, 2);
    QStringList c{QStringLiteral(":20:STARTUMS"), QStringLiteral(":25:87052000/123456789")};
    c << umsatz(QStringLiteral("0301"), QStringLiteral("Miete Maerz")) << umsatz(QStringLiteral("0101"), QStringLiteral("MIETE JANUAR"));
    datei(QStringLiteral("c.sta"), c);
    e = ob->importieren(ordner.path(), {QStringLiteral("c.sta")});
    EXPECT_EQ(e.importiert, 1);
    EXPECT_EQ(zeilen(QStringLiteral("upper(VZWECK1) = 'MIETE JANUAR'")), 3);
}

TEST_F(MT940Einlesen, UnreadableDateUndoesItsFileAndTheOthersGoOn)
{
    const QString kopf = QStringLiteral(":25:87052000/123456789");
    datei(QStringLiteral("1.sta"), {kopf, QStringLiteral(":61:2401020102C5,00NTRF"), QStringLiteral(":86:166?20Eins")});
    datei(QStringLiteral("2.sta"), {kopf, QStringLiteral(":61:2401030103C6,00NTRF"), QStringLiteral(":86:166?20Zwei"),
                                    QStringLiteral(":61:2401031399C7,00NTRF"), QStringLiteral(":86:166?20Drei")});
    datei(QStringLiteral("3.sta"), {kopf, QStringLiteral(":61:2401040104C8,00NTRF"), QStringLiteral(":86:166?20Vier")});
    const OnlineBanking::Import e =
        ob->importieren(ordner.path(), {QStringLiteral("1.sta"), QStringLiteral("2.sta"), QStringLiteral("3.sta")});
    EXPECT_EQ(e.eingelesen, (QStringList{QStringLiteral("1.sta"), QStringLiteral("3.sta")}));
    EXPECT_TRUE(e.fehler.startsWith(QStringLiteral("Die Umsatzzeile 4 der Datei 2.sta kann nicht gelesen werden")))
        << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.contains(QStringLiteral(":61:2401031399C7,00NTRF")));
    db().rollbackRetaining();
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(zeilen(QStringLiteral("VZWECK1 in ('Eins', 'Vier')")), 2);
}

TEST_F(MT940Einlesen, EveryFileOfTheTestDataEndsCleanly)
{
    // Degenerate and foreign files import what they can or name the line they cannot read.
    for (const QFileInfo& fi : QDir(testdataDir() + QStringLiteral("/mt940")).entryInfoList(QDir::Files)) {
        if (fi.fileName() == QLatin1String("SOURCES.md"))
            continue;
        kopie(fi.fileName());
        const OnlineBanking::Import e = ob->importieren(ordner.path(), {fi.fileName()});
        EXPECT_TRUE(e.fehler.isEmpty() || e.fehler.contains(fi.fileName())) << fi.fileName().toStdString();
        ob->DateienVorschau(ordner.path(), {fi.fileName()});
    }
    for (const char* f : {"wolph_invalid_statement.sta", "cmxl_line_account_balance_debit_broken.txt"}) {
        const OnlineBanking::Import e = ob->importieren(ordner.path(), {QString::fromLatin1(f)});
        EXPECT_TRUE(e.fehler.isEmpty()) << f;
        EXPECT_EQ(e.verarbeitet, 0) << f;
    }
}

}
