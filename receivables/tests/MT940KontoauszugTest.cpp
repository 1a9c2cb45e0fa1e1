#include "receivables/MT940.h"
#include "receivables/tests/OnlineBankingFixture.h"

#include <gtest/gtest.h>

using namespace domv;
using namespace domv::test;

namespace {

// ---- Import ------------------------------------------------------------------------

class MT940Kontoauszug : public OnlineBankingTest {
protected:
    // A statement of bank 11 (87052000/123456789) with the given turnover lines.
    QStringList auszug(const QStringList& umsaetze, const QString& anfang = QStringLiteral("100,00"),
                       const QString& schluss = QStringLiteral("100,00"))
    {
        return QStringList{QStringLiteral(":20:STARTUMSE"), QStringLiteral(":25:87052000/123456789"),
                           QStringLiteral(":28C:00017/001"), QStringLiteral(":60F:C240102EUR") + anfang}
            + umsaetze + QStringList{QStringLiteral(":62F:C240102EUR") + schluss, QStringLiteral("-")};
    }
};

TEST_F(MT940Kontoauszug, AnIbanAccountIsImportedIntoTheHouseWhoseBankHasThatIban)
{
    db().execute(QStringLiteral("update BANKEN set IBAN = 'DE19 6628 0053 0622 1609 00' where NR = 13"));
    db().commitRetaining();
    ob = neu();
    kopie(QStringLiteral("jejik_bug-core-5401.txt"));
    EXPECT_EQ(ob->DateienVorschau(ordner.path(), {QStringLiteral("jejik_bug-core-5401.txt")}), QString());
    EXPECT_EQ(value(QStringLiteral("select ONLNEU from BANKEN where NR = 13")).toString(), QStringLiteral("J"));

    const OnlineBanking::Import e = importieren({QStringLiteral("jejik_bug-core-5401.txt")});
    EXPECT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
    EXPECT_EQ(e.importiert, 1);
    Query q(db(), QStringLiteral("select * from BAUSZUG940"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("BKONTOC").toInt(), 13);
    EXPECT_EQ(value(QStringLiteral("select ONR from OBJBANKEN where BANKNR = 13")).toInt(), 2);
    EXPECT_EQ(q.value("VERWBLZ").toString(), QStringLiteral("66280053"));
    EXPECT_EQ(q.value("VERWKONTO").toString(), QStringLiteral("622160900"));
    EXPECT_DOUBLE_EQ(q.value("BETRAG").toDouble(), 50.0);
    EXPECT_EQ(q.value("SH").toString(), QStringLiteral("H"));
    EXPECT_EQ(q.value("NAMEKUNDE").toString(), QStringLiteral("XXXXXXA MXXXXXX"));
    EXPECT_EQ(q.value("KUNDEKONTO").toString(), QStringLiteral("DE93 2307 0700 0621 7871 00"));
    q.close();
    // its balances (0,00 and 0,00 around a credit of 50,00) do not add up
    ASSERT_EQ(e.warnungen.size(), 1);
    EXPECT_TRUE(e.warnungen[0].contains(QStringLiteral("des Kontos IBAN DE19 6628 0053 0622 1609 00"))) << e.warnungen[0].toStdString();

    // a German IBAN also gives bank code and account: a bank kept with those alone is found
    onlineBank(15, 1, QStringLiteral("22222022"), QStringLiteral("0222220200"), QStringLiteral("Spk Test"));
    db().commitRetaining();
    ob = neu();
    kopie(QStringLiteral("jejik_sparkasse3.txt"));
    EXPECT_EQ(importieren({QStringLiteral("jejik_sparkasse3.txt")}).importiert, 1);
    EXPECT_EQ(zeilen(QStringLiteral("BKONTOC = 15 and VERWBLZ = '22222022' and VERWKONTO = '222220200'")), 1);

    // an IBAN of no offered bank is named as such
    db().execute(QStringLiteral("delete from OBJBANKEN where BANKNR = 15"));
    db().commitRetaining();
    ob = neu();
    EXPECT_TRUE(ob->DateienVorschau(ordner.path(), {QStringLiteral("jejik_sparkasse3.txt")})
                    .contains(QStringLiteral("\r\rIBAN DE11 2222 2022 0222 2202 00\r")));
}

TEST_F(MT940Kontoauszug, ReversalsTurnTheDirectionAndTheStatementBalances)
{
    // 100,00 + 50,00 credited, the credit reversed (RC), a debit of 20,00 reversed (RD): 120,00
    datei(QStringLiteral("storno.sta"),
          auszug({QStringLiteral(":61:2401020102C50,00NTRFNONREF"), QStringLiteral(":86:166?20Gutschrift"),
                  QStringLiteral(":61:2401020102RC50,00NTRFNONREF"), QStringLiteral(":86:899?00STORNO?20Gutschrift"),
                  QStringLiteral(":61:2401020102RD20,00NTRFNONREF"), QStringLiteral(":86:899?00STORNO?20Lastschrift")},
                 QStringLiteral("100,00"), QStringLiteral("120,00")));
    const OnlineBanking::Import e = ob->importieren(ordner.path(), {QStringLiteral("storno.sta")});
    EXPECT_EQ(e.importiert, 3);
    EXPECT_TRUE(e.warnungen.isEmpty()) << e.warnungen.join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select SH from BAUSZUG940 where VZWECK1 = 'Gutschrift' and GVC = 899")).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(value(QStringLiteral("select SH from BAUSZUG940 where VZWECK1 = 'Lastschrift'")).toString(), QStringLiteral("H"));
}

TEST_F(MT940Kontoauszug, AStatementThatDoesNotBalanceIsNamedWithItsDifference)
{
    datei(QStringLiteral("kaputt.sta"), auszug({QStringLiteral(":61:2401020102C1234,56NTRFNONREF"), QStringLiteral(":86:166?20Miete")},
                                               QStringLiteral("100,00"), QStringLiteral("1344,56")));
    const OnlineBanking::Import e = ob->importieren(ordner.path(), {QStringLiteral("kaputt.sta")});
    EXPECT_EQ(e.importiert, 1);
    EXPECT_EQ(e.warnungen,
              QStringList{QStringLiteral("Der Kontoauszug 00017/001 des Kontos BLZ 870 520 00, Konto 123456789 in der Datei "
                                         "kaputt.sta geht nicht auf: Anfangssaldo 100,00 und Umsätze 1.234,56 ergeben "
                                         "1.334,56, der Schlusssaldo ist 1.344,56 (Differenz 10,00).")});
    // a statement of an account of no offered bank is not checked
    datei(QStringLiteral("fremd.sta"), {QStringLiteral(":20:X"), QStringLiteral(":25:99999999/1"), QStringLiteral(":60F:C240102EUR1,00"),
                                        QStringLiteral(":62F:C240102EUR2,00")});
    EXPECT_TRUE(ob->importieren(ordner.path(), {QStringLiteral("fremd.sta")}).warnungen.isEmpty());
}

TEST_F(MT940Kontoauszug, AStatementCutOffBeforeItsClosingBalanceIsNamedWithItsTurnoversRead)
{
    // twenty of forty turnovers arrived, then the transfer broke off
    QStringList umsaetze;
    for (int i = 1; i <= 20; ++i)
        umsaetze << QStringLiteral(":61:2401020102C%1,00NTRFNONREF").arg(i) << QStringLiteral(":86:166?20Miete %1").arg(i);
    QStringList zeilen = auszug(umsaetze, QStringLiteral("100,00"), QStringLiteral("920,00"));
    zeilen.removeLast();
    zeilen.removeLast(); // no :62F: and no end mark
    datei(QStringLiteral("abgebrochen.sta"), zeilen);
    const OnlineBanking::Import e = ob->importieren(ordner.path(), {QStringLiteral("abgebrochen.sta")});
    EXPECT_EQ(e.importiert, 20);
    ASSERT_EQ(e.warnungen.size(), 1);
    EXPECT_TRUE(e.warnungen[0].startsWith(QStringLiteral("Der Kontoauszug 00017/001 des Kontos BLZ 870 520 00, Konto "
                                                         "123456789 in der Datei abgebrochen.sta endet ohne Schlusssaldo "
                                                         "(eingelesene Umsätze: 20).")))
        << e.warnungen[0].toStdString();
}

TEST_F(MT940Kontoauszug, NoTurnoverIsDroppedSilently)
{
    // without details: before the next turnover, before the closing balance, at the end of the file
    datei(QStringLiteral("ohne.sta"),
          auszug({QStringLiteral(":61:2401020102C1,00NTRFNONREF"), QStringLiteral(":61:2401020102C2,00NTRFNONREF"),
                  QStringLiteral(":86:166?20Zwei"), QStringLiteral(":61:2401020102C3,00NTRFNONREF")},
                 QStringLiteral("100,00"), QStringLiteral("106,00"))
              << QStringLiteral(":20:STARTUMSE") << QStringLiteral(":25:87052000/123456789")
              << QStringLiteral(":60F:C240103EUR106,00") << QStringLiteral(":61:2401030103D4,00NTRFNONREF"));
    const OnlineBanking::Import e = ob->importieren(ordner.path(), {QStringLiteral("ohne.sta")});
    EXPECT_EQ(e.verarbeitet, 4);
    EXPECT_EQ(e.importiert, 4);
    EXPECT_EQ(zeilen(QStringLiteral("VZWECK1 is null and UMSINFO is null and BETRAG in (1, 3, 4)")), 3);
    EXPECT_EQ(zeilen(QStringLiteral("VZWECK1 = 'Zwei'")), 1);
    // the second statement ends with the file: imported, and named
    EXPECT_EQ(e.warnungen,
              QStringList{QStringLiteral("Der Kontoauszug ab Zeile 13 des Kontos BLZ 870 520 00, Konto 123456789 in der Datei "
                                         "ohne.sta endet ohne Schlusssaldo (eingelesene Umsätze: 1). Weitere Umsätze können "
                                         "fehlen; bitte prüfen Sie die Datei und laden Sie den Kontoauszug gegebenenfalls "
                                         "erneut von der Bank.")});
    // read again: all four counted as duplicates
    const OnlineBanking::Import wieder = ob->importieren(ordner.path(), {QStringLiteral("ohne.sta")});
    EXPECT_EQ(wieder.dubletten, 4);
    EXPECT_EQ(wieder.meldung, QStringLiteral("Es wurden insgesamt 4 Umsätze gelesen. Davon wurden 0 Umsätze importiert "
                                             "und 4 bereits importierte Umsätze übersprungen."));
}

TEST_F(MT940Kontoauszug, AnAmountThatIsNoneStopsItsFileNamingFileAndLine)
{
    struct Fall {
        QString zeile;
        int nr; // its line in the file
    };
    const Fall faelle[] = {
        {QStringLiteral(":61:2401020102C43985.66NTRFNONREF"), 7},
        {QStringLiteral(":61:2401020102C1e308NTRFNONREF"), 7},
        {QStringLiteral(":61:2401020102C5,0,0,1NTRFNONREF"), 7},
        {QStringLiteral(":61:2401020102C5") + QChar(0) + QStringLiteral("00,00NTRFNONREF"), 7},
        {QStringLiteral(":61:2401020102C1234567890123456NTRFNONREF"), 7},
        {QStringLiteral(":61:2401020102CNaNNTRFNONREF"), 7},
        {QStringLiteral(":62F:C240102EUR1e308"), 9},
    };
    datei(QStringLiteral("gut.sta"), auszug({QStringLiteral(":61:2401020102C123,45NTRFNONREF"), QStringLiteral(":86:166?20Gut")},
                                            QStringLiteral("100,00"), QStringLiteral("223,45")));
    int runde = 0;
    for (const Fall& f : faelle) {
        // a readable turnover in front of the damaged line: it goes back with its file
        QStringList z = auszug({QStringLiteral(":61:2401020102C7,00NTRFNONREF"), QStringLiteral(":86:166?20Vorher"), f.zeile,
                                QStringLiteral(":86:166?20Kaputt")});
        if (f.zeile.startsWith(QLatin1String(":62F:")))
            z = QStringList{z[0], z[1], z[2], z[3], z[4], z[5], QStringLiteral(":61:2401020102C1,00NTRF"),
                            QStringLiteral(":86:166?20Mehr"), f.zeile};
        datei(QStringLiteral("kaputt.sta"), z);
        const OnlineBanking::Import e =
            ob->importieren(ordner.path(), {QStringLiteral("kaputt.sta"), QStringLiteral("gut.sta")});
        EXPECT_TRUE(e.fehler.startsWith(QStringLiteral("Der Betrag in Zeile %1 der Datei kaputt.sta kann nicht gelesen werden").arg(f.nr)))
            << e.fehler.toStdString();
        EXPECT_TRUE(e.fehler.endsWith(QStringLiteral("Aus dieser Datei wurden keine Umsätze eingelesen.")));
        EXPECT_EQ(e.eingelesen, QStringList{QStringLiteral("gut.sta")});
        db().rollbackRetaining();
        EXPECT_EQ(zeilen(QStringLiteral("VZWECK1 in ('Vorher', 'Kaputt', 'Mehr')")), 0) << f.zeile.toStdString();
        // the good file goes on: its turnover once
        EXPECT_EQ(zeilen(QStringLiteral("VZWECK1 = 'Gut' and BETRAG = 123.45")), 1) << f.zeile.toStdString();
        EXPECT_EQ(e.importiert, runde++ == 0 ? 1 : 0);
    }
    // the NUL byte is shown, not swallowed
    datei(QStringLiteral("kaputt.sta"), auszug({faelle[3].zeile}));
    EXPECT_TRUE(ob->importieren(ordner.path(), {QStringLiteral("kaputt.sta")}).fehler.contains(QStringLiteral(":61:2401020102C5<00>00,00NTRFNONREF")));
}

TEST_F(MT940Kontoauszug, ADatabaseErrorIsReportedInGermanNamingTheFile)
{
    db().executeScript(QStringLiteral("CREATE EXCEPTION E_TEST 'Zeile gesperrt';\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER T_TEST FOR BAUSZUG940 BEFORE INSERT AS BEGIN IF (NEW.BETRAG = 13) THEN "
                                      "EXCEPTION E_TEST; END^\n"
                                      "SET TERM ; ^\n"));
    db().commitRetaining();
    datei(QStringLiteral("a.sta"), auszug({QStringLiteral(":61:2401020102C5,00NTRF"), QStringLiteral(":86:166?20A"),
                                           QStringLiteral(":61:2401020102C13,00NTRF"), QStringLiteral(":86:166?20B")},
                                          QStringLiteral("100,00"), QStringLiteral("118,00")));
    datei(QStringLiteral("b.sta"), auszug({QStringLiteral(":61:2401020102C6,00NTRF"), QStringLiteral(":86:166?20C")},
                                          QStringLiteral("100,00"), QStringLiteral("106,00")));
    const OnlineBanking::Import e = ob->importieren(ordner.path(), {QStringLiteral("a.sta"), QStringLiteral("b.sta")});
    EXPECT_EQ(e.fehler, QStringLiteral("Beim Einlesen der Datei a.sta ist ein Fehler der Datenbank aufgetreten. Aus dieser "
                                       "Datei wurden keine Umsätze eingelesen."));
    EXPECT_EQ(e.eingelesen, QStringList{QStringLiteral("b.sta")});
    db().rollbackRetaining();
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(zeilen(QStringLiteral("VZWECK1 = 'C'")), 1);
}

TEST_F(MT940Kontoauszug, RowsStoredByEarlierVersionsStillCountAsDuplicates)
{
    // the turnover of the file as earlier versions stored it: name ?32 alone, purpose ?20 to ?24
    db().execute(QStringLiteral("insert into BAUSZUG940 (NR, STATUS, DATUM, BETRAG, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, "
                                "VZWECK1, UMSINFO, KUNDEBLZ, KUNDEKONTO, GEBUCHT, GVC, BKONTOC) values (1, 0, '2017-09-14', "
                                "233.15, 'S', '12345678', '1020304050', 'Finanzamt Muenchen Abteilun', "
                                "'EREF+123/123/12345-----L110', '105 Basislastschrift', 'BYLADEMM', "
                                "'DE99 7005 0000 0000 0123 45', 'J', 105, 14)"));
    db().commitRetaining();
    const OnlineBanking::Import e = importieren({QStringLiteral("wolph_details_60-63.sta")});
    EXPECT_EQ(e.verarbeitet, 1);
    EXPECT_EQ(e.importiert, 0);
    EXPECT_EQ(e.dubletten, 1);
    EXPECT_EQ(zeilen(), 1);

    // a new database: the whole texts, and the second import finds the row it wrote
    db().execute(QStringLiteral("delete from BAUSZUG940"));
    db().commitRetaining();
    EXPECT_EQ(importieren({QStringLiteral("wolph_details_60-63.sta")}).importiert, 1);
    EXPECT_EQ(value(QStringLiteral("select NAMEKUNDE from BAUSZUG940")).toString(),
              QStringLiteral("Finanzamt Muenchen Abteilung Erhebung"));
    EXPECT_EQ(importieren({QStringLiteral("wolph_details_60-63.sta")}).dubletten, 1);
}

}
