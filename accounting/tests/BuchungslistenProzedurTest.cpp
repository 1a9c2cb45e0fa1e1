// The booking lists' procedure builds its rows in one select per case; its
// earlier body read every booking by its key and built the row statement by
// statement. Both run here side by side (the earlier one as A_GET_LAST_BUCHUNG)
// over a mix of bookings that takes every branch of the row rule, and must give
// the same rows in the same order.
#include "accounting/tests/BuchungsFixture.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace domv;

namespace {

// The earlier body, kept here only to compare against.
const char* const kAltListe = R"sql(
SET TERM ^ ;
CREATE OR ALTER PROCEDURE A_GET_LAST_BUCHUNG (AKTHAUS INTEGER, ABDATUM DATE, ANZEIGE SMALLINT, LETZT20 SMALLINT,
    B1 INTEGER, B2 INTEGER, B3 INTEGER, B4 INTEGER, B5 INTEGER, B6 INTEGER, B7 INTEGER, B8 INTEGER, B9 INTEGER, B10 INTEGER, B11 INTEGER, B12 INTEGER, B13 INTEGER, B14 INTEGER, B15 INTEGER, B16 INTEGER, B17 INTEGER, B18 INTEGER, B19 INTEGER, B20 INTEGER)
RETURNS (BNR INTEGER, DATUM DATE, WDATUM DATE, ONR SMALLINT, BELEGNR INTEGER, KSOLLSTR VARCHAR(120),
    TEXT VARCHAR(70), BETRAG NUMERIC(18,2), MWST FLOAT, KHABENSTR VARCHAR(120), BEMERKUNG CHAR(5),
    OPBETRAG NUMERIC(18,2), LBNR INTEGER)
AS
DECLARE VARIABLE XBNR INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE ONRSOLL INTEGER;
DECLARE VARIABLE ONRHABEN INTEGER;
DECLARE VARIABLE KSOLL INTEGER;
DECLARE VARIABLE KHABEN INTEGER;
DECLARE VARIABLE KSTRSOLL VARCHAR(15);
DECLARE VARIABLE KSTRHABEN VARCHAR(15);
DECLARE VARIABLE SOLLTXT VARCHAR(120);
DECLARE VARIABLE HABENTXT VARCHAR(120);
DECLARE VARIABLE KNRSTR VARCHAR(15);
DECLARE VARIABLE KBEZ VARCHAR(88);
DECLARE VARIABLE BSTRSOLL VARCHAR(15);
DECLARE VARIABLE BSTRHABEN VARCHAR(15);
DECLARE VARIABLE BANKSOLL INTEGER;
DECLARE VARIABLE BANKHABEN INTEGER;
DECLARE VARIABLE SPLITNR INTEGER;
DECLARE VARIABLE SBETRAG NUMERIC(18,2);
DECLARE VARIABLE SOPBETRAG NUMERIC(18,2);
DECLARE VARIABLE HATSPLIT SMALLINT;
DECLARE VARIABLE BANK INTEGER;
DECLARE VARIABLE SONR INTEGER;
DECLARE VARIABLE FALL SMALLINT;
DECLARE VARIABLE ARTOP INTEGER;
DECLARE VARIABLE ARTSOLL SMALLINT;
DECLARE VARIABLE ARTHABEN SMALLINT;
DECLARE VARIABLE AUSGABETEIL SMALLINT;
DECLARE C_ALLE CURSOR FOR (
  SELECT B.BNR
  FROM BUCHUNG B
  WHERE B.DATUM >= :ABDATUM
    AND ((:ANZEIGE = 2 AND B.BETRAG <> 0)
      OR (:ANZEIGE <> 2
          AND ((B.SPLITNR IS NULL AND (B.BETRAG <> 0 OR :ANZEIGE = 0))
            OR EXISTS (SELECT 1 FROM SPLITBUCH S WHERE S.BNR = B.BNR AND (S.BETRAG <> 0 OR :ANZEIGE = 0)))
          AND (:ANZEIGE = 1 OR ((B.ARTSOLL = 20 OR B.ARTHABEN = 20) AND B.LBNR IS NULL))))
  ORDER BY B.BNR DESC);
DECLARE C_HAUS CURSOR FOR (
  SELECT B.BNR
  FROM BUCHUNG B
  WHERE (B.ONRSOLL = :AKTHAUS OR B.ONRHABEN = :AKTHAUS) AND B.DATUM >= :ABDATUM
    AND ((:ANZEIGE = 2 AND B.BETRAG <> 0)
      OR (:ANZEIGE <> 2
          AND ((B.SPLITNR IS NULL AND B.BETRAG <> 0)
            OR EXISTS (SELECT 1 FROM SPLITBUCH S WHERE S.BNR = B.BNR AND S.BETRAG <> 0))
          AND (:ANZEIGE = 1 OR ((B.ARTSOLL = 20 OR B.ARTHABEN = 20) AND B.LBNR IS NULL))))
  ORDER BY B.BNR DESC);
DECLARE C_EINE CURSOR FOR (
  SELECT B.BNR, B.DATUM, B.WDATUM, B.ONRSOLL, B.ONRHABEN, B.BELEGNR, B.TEXT, B.BETRAG, B.MWST, B.OPBETRAG,
         B.LBNR, B.SPLITNR, B.BSTRSOLL, B.BSTRHABEN, B.BANKNRSOLL, B.BANKNRHABEN, B.KSOLL, B.KHABEN,
         B.KSTRSOLL, B.KSTRHABEN, B.ARTOP, B.ARTSOLL, B.ARTHABEN
  FROM BUCHUNG B
  WHERE B.BNR = :XBNR);
BEGIN
  -- FALL: 0 the list, 1 all houses, 2 one house
  FALL = 0;
  NR = 0;
  IF (LETZT20 <> 0 AND AKTHAUS = -1) THEN
  BEGIN
    FALL = 1;
    OPEN C_ALLE;
  END
  ELSE IF (LETZT20 <> 0) THEN
  BEGIN
    FALL = 2;
    OPEN C_HAUS;
  END

  WHILE (1 = 1) DO
  BEGIN
    IF (FALL = 0) THEN
    BEGIN
      -- the next place of the list that names a booking
      XBNR = -1;
      WHILE (XBNR = -1 AND NR < 20) DO
      BEGIN
        NR = NR + 1;
        XBNR = COALESCE(CASE NR WHEN 1 THEN B1 WHEN 2 THEN B2 WHEN 3 THEN B3 WHEN 4 THEN B4 WHEN 5 THEN B5
            WHEN 6 THEN B6 WHEN 7 THEN B7 WHEN 8 THEN B8 WHEN 9 THEN B9 WHEN 10 THEN B10 WHEN 11 THEN B11
            WHEN 12 THEN B12 WHEN 13 THEN B13 WHEN 14 THEN B14 WHEN 15 THEN B15 WHEN 16 THEN B16
            WHEN 17 THEN B17 WHEN 18 THEN B18 WHEN 19 THEN B19 ELSE B20 END, -1);
      END
      IF (XBNR = -1) THEN LEAVE;
    END
    ELSE IF (FALL = 1) THEN
    BEGIN
      FETCH C_ALLE INTO :XBNR;
      IF (ROW_COUNT = 0) THEN LEAVE;
    END
    ELSE
    BEGIN
      FETCH C_HAUS INTO :XBNR;
      IF (ROW_COUNT = 0) THEN LEAVE;
    END

    BNR = NULL;
    OPEN C_EINE;
    FETCH C_EINE INTO :BNR, :DATUM, :WDATUM, :ONRSOLL, :ONRHABEN, :BELEGNR, :TEXT, :BETRAG, :MWST, :OPBETRAG,
                      :LBNR, :SPLITNR, :BSTRSOLL, :BSTRHABEN, :BANKSOLL, :BANKHABEN, :KSOLL, :KHABEN, :KSTRSOLL, :KSTRHABEN,
                      :ARTOP, :ARTSOLL, :ARTHABEN;
    IF (ROW_COUNT = 0) THEN BNR = NULL;
    CLOSE C_EINE;

    IF (BNR IS NOT NULL) THEN
    BEGIN
      KNRSTR = NULL; KBEZ = NULL;
      SELECT KNRSTR, KBEZ FROM KONTEN WHERE ONR = :ONRSOLL AND KNR = :KSOLL INTO :KNRSTR, :KBEZ;
      SOLLTXT = SUBSTRING(TRIM(COALESCE(KNRSTR, KSTRSOLL, KSOLL)) || ' ' || COALESCE(KBEZ, '') FROM 1 FOR 120);
      KNRSTR = NULL; KBEZ = NULL;
      SELECT KNRSTR, KBEZ FROM KONTEN WHERE ONR = :ONRHABEN AND KNR = :KHABEN INTO :KNRSTR, :KBEZ;
      HABENTXT = SUBSTRING(TRIM(COALESCE(KNRSTR, KSTRHABEN, KHABEN)) || ' ' || COALESCE(KBEZ, '') FROM 1 FOR 120);

      IF (ONRSOLL = 0) THEN ONR = ONRHABEN; ELSE ONR = ONRSOLL;
      IF (ONR = 0) THEN ONR = NULL;
      BEMERKUNG = '';
      AUSGABETEIL = 0;
      IF (SPLITNR IS NULL AND ARTOP > 0 AND ARTSOLL = 1 AND ARTHABEN = 20) THEN
        IF (ARTOP = BNR OR EXISTS (SELECT 1 FROM BUCHUNG F WHERE F.BNR = :ARTOP AND F.ARTOP = :ARTOP)) THEN
          AUSGABETEIL = 1;
      IF (ANZEIGE = 2) THEN
      BEGIN
        IF (SPLITNR IS NOT NULL) THEN
        BEGIN
          IF (COALESCE(OPBETRAG, 0) <> 0) THEN BEMERKUNG = 'OP..'; ELSE BEMERKUNG = '..';
        END
        ELSE IF (AUSGABETEIL = 1) THEN BEMERKUNG = '..';
        ELSE IF (OPBETRAG IS NOT NULL) THEN BEMERKUNG = 'OP';
      END
      ELSE
      BEGIN
        HATSPLIT = 0;
        IF (SPLITNR IS NOT NULL) THEN
        BEGIN
          SBETRAG = NULL; SOPBETRAG = NULL;
          SELECT 1, BETRAG, OPBETRAG FROM SPLITBUCH WHERE BNR = :BNR INTO :HATSPLIT, :SBETRAG, :SOPBETRAG;
          IF (HATSPLIT = 1) THEN BEGIN BETRAG = SBETRAG; OPBETRAG = SOPBETRAG; END
          IF (OPBETRAG IS NOT NULL AND OPBETRAG <> 0) THEN BEMERKUNG = 'OP..'; ELSE BEMERKUNG = '..';
        END
        ELSE IF (AUSGABETEIL = 1) THEN BEMERKUNG = '..';
        ELSE IF (OPBETRAG IS NOT NULL) THEN BEMERKUNG = 'OP';
      END

      IF (ANZEIGE = 0) THEN
      BEGIN
        -- the cash view reads no open amounts; a bank side shows its bank text alone
        OPBETRAG = NULL;
        IF (BEMERKUNG <> '..') THEN BEMERKUNG = '';
        IF (BANKSOLL IS NOT NULL AND BANKHABEN IS NOT NULL) THEN
        BEGIN KSOLLSTR = BSTRSOLL; KHABENSTR = BSTRHABEN; END
        ELSE IF (BANKSOLL IS NOT NULL) THEN
        BEGIN KHABENSTR = BSTRSOLL; KSOLLSTR = HABENTXT; ONR = NULLIF(ONRHABEN, 0); END
        ELSE IF (BANKHABEN IS NOT NULL) THEN
        BEGIN KHABENSTR = BSTRHABEN; KSOLLSTR = SOLLTXT; ONR = NULLIF(ONRSOLL, 0); END
        ELSE
        BEGIN KSOLLSTR = SOLLTXT; KHABENSTR = HABENTXT; END
      END
      ELSE
      BEGIN
        KSOLLSTR = SOLLTXT; KHABENSTR = HABENTXT;
        IF (BANKSOLL IS NOT NULL) THEN KSOLLSTR = SUBSTRING(KSOLLSTR || ' ' || COALESCE(BSTRSOLL, '') FROM 1 FOR 120);
        IF (BANKHABEN IS NOT NULL) THEN KHABENSTR = SUBSTRING(KHABENSTR || ' ' || COALESCE(BSTRHABEN, '') FROM 1 FOR 120);
      END
      SUSPEND;
    END
  END
  IF (FALL = 1) THEN CLOSE C_ALLE;
  IF (FALL = 2) THEN CLOSE C_HAUS;
  IF (FALL = 0) THEN EXIT;

  IF (ANZEIGE = 0) THEN
    FOR SELECT L.LBNR, L.DATUM, L.BELEGNR, L.TEXT, L.BETRAG, L.BANKNR, L.ONR, K.KURZBEZ
        FROM SLEVBUCH L LEFT JOIN BANKEN K ON K.NR = L.BANKNR
        WHERE L.DATUM >= :ABDATUM AND L.OPBETRAG IS NULL
        ORDER BY L.LBNR DESC
        INTO :LBNR, :DATUM, :BELEGNR, :TEXT, :BETRAG, :BANK, :SONR, :KHABENSTR DO
    BEGIN
      BNR = LBNR; WDATUM = DATUM; KSOLLSTR = ''; BEMERKUNG = 'SLE'; MWST = NULL; OPBETRAG = NULL;
      IF (AKTHAUS <> -1) THEN
      BEGIN
        IF (SONR = AKTHAUS OR EXISTS (SELECT 1 FROM OBJBANKEN O WHERE O.ONR = :AKTHAUS AND O.BANKNR = :BANK)) THEN
        BEGIN
          ONR = AKTHAUS;
          SUSPEND;
        END
      END
      ELSE
      BEGIN
        ONR = NULL;
        SELECT MAX(O.ONR) FROM OBJBANKEN O WHERE O.BANKNR = :BANK INTO :ONR;
        IF (ONR IS NULL) THEN ONR = SONR;
        SUSPEND;
      END
    END
END^
SET TERM ; ^
)sql";

using Zeilen = std::vector<std::string>; // a row's values joined by " | "

class BuchungslistenProzedurTest : public test::BuchungsTest {
protected:
    void SetUp() override
    {
        BuchungsTest::SetUp();
        if (!db.isConnected())
            return;
        // Houses 1 to 3 with a bank each (bank 7 kept by houses 2 and 3); accounts
        // with and without number text or name; some bookings name accounts that
        // their house has no row for.
        haus(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
        haus(3, QDate(2024, 1, 1), QDate(2024, 12, 31));
        bank(2, 6, 1810, QStringLiteral("Volksbank"));
        bank(3, 7, 1820, QStringLiteral("Postbank"));
        bank(2, 7, 1820, QStringLiteral("Postbank"));
        for (int onr : {0, 1, 2, 3}) {
            for (int knr : {4000, 60000, 100101})
                konto(onr, knr, knr == 4000 ? 1 : knr == 60000 ? 10 : 60);
        }
        db.execute(QStringLiteral("update KONTEN set KNRSTR = null where KNR = 60000 and ONR in (1, 3)"));
        db.execute(QStringLiteral("update KONTEN set KBEZ = null where KNR = 100101 and ONR = 2"));
        // only in house 0: the bookings of the other houses keep its number text
        konto(0, 55555, 10);
        db.execute(QStringLiteral("update KONTEN set KNRSTR = 'Z-55555' where KNR = 55555"));
        // Collective orders: of a bank a house keeps, of its own house, not yet
        // booked (open amount), of a bank no house keeps, before the period.
        const char* sammler[] = {"(1, '2024-05-02', 'Sammler 1', 5, 75, 1, null, 11)", "(2, '2024-05-03', 'Sammler 2', 7, 80, 3, null, 12)",
                                 "(3, '2024-05-04', 'Sammler 3', 6, 85, 2, 85, 13)", "(4, '2024-05-05', 'Sammler 4', 99, 90, 2, null, null)",
                                 "(5, '2023-01-05', 'Sammler 5', 5, 95, 1, null, 14)"};
        for (const char* s : sammler)
            db.execute(QStringLiteral("insert into SLEVBUCH (LBNR, DATUM, TEXT, BANKNR, BETRAG, ONR, OPBETRAG, BELEGNR) values %1")
                           .arg(QLatin1String(s)));
        db.commitRetaining();
        schema::runScript(db, QString::fromUtf8(kAltListe));
    }

    // A deterministic mix: houses 0 to 3 on either side, bank sides with and
    // without their text, accounts with and without a row, amounts of 0, open
    // amounts (none, zero, some), split bookings (first part with its SPLITBUCH
    // row, later parts, a SPLITBUCH row of an unsplit booking), expense parts by
    // ARTOP (first, later, a broken chain), collective members, dates around
    // the periods asked for.
    std::vector<int> buchungenMischen(int anzahl)
    {
        std::mt19937 zufall(1302);
        auto eins = [&](std::initializer_list<int> l) { return *(l.begin() + zufall() % l.size()); };
        auto vielleicht = [&](int teiler, const QVariant& v) { return zufall() % unsigned(teiler) == 0 ? QVariant() : v; };
        Query ins(db, QStringLiteral(
                          "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BANKNRSOLL, BANKNRHABEN, "
                          "DATUM, WDATUM, BETRAG, MWST, TEXT, BELEGNR, OPNR, OPBETRAG, SPLITNR, ARTOP, LBNR, GN) values (:BNR, :OS, :OH, "
                          ":KS, :KH, :AS, :AH, :NS, :NH, :D, :W, :B, :M, :T, :BEL, :OPNR, :OP, :SP, :AO, :LB, 0)"));
        Query split(db, QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:BNR, :B, :OP)"));
        std::vector<int> nummern;
        int bnr = 2000;
        int letzterSplit = -1;
        int ersteAusgabe = -1;
        for (int i = 0; i < anzahl; ++i) {
            ++bnr;
            nummern.push_back(bnr);
            const int hausSoll = int(zufall() % 4);
            const int hausHaben = zufall() % 4 == 0 ? int(zufall() % 4) : hausSoll;
            int ks = eins({4000, 60000, 100101, 1800, 1810, 1820, 55555});
            int kh = eins({4000, 60000, 100101, 1800, 1810, 1820, 55555});
            int artSoll = ks >= 1800 && ks <= 1820 ? 20 : ks == 4000 ? 1 : ks == 100101 ? 60 : 10;
            int artHaben = kh >= 1800 && kh <= 1820 ? 20 : kh == 4000 ? 1 : kh == 100101 ? 60 : 10;
            QVariant artop = vielleicht(2, -1);
            const int art = int(zufall() % 12);
            if (art < 3) { // an expense paid from the bank, alone or in parts
                ks = 4000, artSoll = 1, kh = 1800, artHaben = 20;
                if (art == 0 || ersteAusgabe < 0)
                    ersteAusgabe = bnr;
                artop = art == 2 ? QVariant(bnr - 1) : QVariant(ersteAusgabe);
            }
            const double betrag = zufall() % 9 == 0 ? 0.0 : 5.0 + int(zufall() % 5000) / 10.0;
            QVariant splitNr;
            const int s = int(zufall() % 7);
            if (s == 0 || s == 6) {
                split.bind(QStringLiteral("BNR"), bnr);
                split.bind(QStringLiteral("B"), zufall() % 5 == 0 ? 0.0 : betrag * 2);
                split.bind(QStringLiteral("OP"), eins({0, 1, 2}) == 0 ? QVariant() : zufall() % 2 ? QVariant(0.0) : QVariant(betrag));
                split.exec();
                if (s == 0) {
                    splitNr = bnr;
                    letzterSplit = bnr;
                }
            } else if (s == 1 && letzterSplit > 0) {
                splitNr = letzterSplit;
            }
            const QDate datum = QDate(2024, 3, 1).addDays(int(zufall() % 120));
            // A bank side names its bank, or is left to the account's (none where
            // the house keeps no such account); now and then another side names one.
            auto bankNr = [&](int art) { return art == 20 || zufall() % 10 == 0 ? vielleicht(3, eins({kBank, 6, 7, 99})) : QVariant(); };
            ins.bind(QStringLiteral("BNR"), bnr);
            ins.bind(QStringLiteral("OS"), hausSoll);
            ins.bind(QStringLiteral("OH"), hausHaben);
            ins.bind(QStringLiteral("KS"), ks);
            ins.bind(QStringLiteral("KH"), kh);
            ins.bind(QStringLiteral("AS"), artSoll);
            ins.bind(QStringLiteral("AH"), artHaben);
            ins.bind(QStringLiteral("NS"), bankNr(artSoll));
            ins.bind(QStringLiteral("NH"), bankNr(artHaben));
            ins.bind(QStringLiteral("D"), datum);
            ins.bind(QStringLiteral("W"), vielleicht(5, datum.addDays(2)));
            ins.bind(QStringLiteral("B"), betrag);
            ins.bind(QStringLiteral("M"), zufall() % 3 == 0 ? QVariant(19.0) : QVariant());
            ins.bind(QStringLiteral("T"), vielleicht(7, QStringLiteral("Buchung %1").arg(i)));
            ins.bind(QStringLiteral("BEL"), vielleicht(2, i));
            ins.bind(QStringLiteral("OPNR"), bnr);
            const int op = int(zufall() % 4);
            ins.bind(QStringLiteral("OP"), op == 0 ? QVariant(0.0) : op == 1 ? QVariant(betrag / 2) : QVariant());
            ins.bind(QStringLiteral("SP"), splitNr);
            ins.bind(QStringLiteral("AO"), artop);
            ins.bind(QStringLiteral("LB"), zufall() % 8 == 0 ? QVariant(int(zufall() % 4) + 1) : QVariant());
            ins.exec();
        }
        // The insert rule fills the sides' number and bank texts; some rows lack
        // them, and some carry a bank text without a bank.
        db.execute(QStringLiteral("update BUCHUNG set KSTRSOLL = null where mod(BNR, 5) = 1"));
        db.execute(QStringLiteral("update BUCHUNG set KSTRHABEN = null where mod(BNR, 6) = 2"));
        db.execute(QStringLiteral("update BUCHUNG set BSTRSOLL = null where mod(BNR, 7) = 3"));
        db.execute(QStringLiteral("update BUCHUNG set BSTRHABEN = 'Text ' || BNR where mod(BNR, 4) = 0 and BANKNRHABEN is null"));
        db.commitRetaining();
        return nummern;
    }

    Zeilen zeilen(const QString& sql, const SqlParams& p)
    {
        return test::zeilenAlsText(db, sql, p);
    }
    // Both bodies with the same arguments; the first differing row for the message.
    void vergleichen(const QString& args, const SqlParams& p, const std::string& fall, int& gelistet)
    {
        const Zeilen neu = zeilen(QStringLiteral("select * from GET_LAST_BUCHUNG(%1)").arg(args), p);
        const Zeilen alt = zeilen(QStringLiteral("select * from A_GET_LAST_BUCHUNG(%1)").arg(args), p);
        std::string unterschied;
        for (size_t i = 0; i < std::max(neu.size(), alt.size()) && unterschied.empty(); ++i) {
            const std::string n = i < neu.size() ? neu[i] : "<keine Zeile>";
            const std::string a = i < alt.size() ? alt[i] : "<keine Zeile>";
            if (n != a)
                unterschied = "row " + std::to_string(i) + "\n neu: " + n + "\n alt: " + a;
        }
        EXPECT_TRUE(neu == alt) << fall << ": " << neu.size() << " rows against " << alt.size() << "\n" << unterschied;
        gelistet += int(neu.size());
    }
};

TEST_F(BuchungslistenProzedurTest, EveryCaseGivesTheRowsOfTheEarlierBody)
{
    const std::vector<int> nummern = buchungenMischen(1200);
    const QString leer = QStringLiteral(", null").repeated(20);
    const QList<QVariant> ansichten{0, 1, 2, 3, QVariant()};
    // The periods: one house (every house, one without bookings) or all houses.
    int gelistet = 0;
    for (const QVariant& anzeige : ansichten)
        for (int haus : {-1, 0, 1, 2, 3, 99})
            for (const QDate& ab : {QDate(2024, 3, 1), QDate(2024, 5, 20)})
                for (int letzt : {1, 4}) {
                    const SqlParams p{{QStringLiteral("H"), haus}, {QStringLiteral("D"), ab}, {QStringLiteral("A"), anzeige},
                                      {QStringLiteral("L"), letzt}};
                    vergleichen(QStringLiteral(":H, :D, :A, :L") + leer, p,
                                "view " + anzeige.toString().toStdString() + " house " + std::to_string(haus) + " from "
                                    + ab.toString(Qt::ISODate).toStdString(),
                                gelistet);
                }
    EXPECT_GT(gelistet, 10000);

    // The last-20 lists: every booking in lists of twenty in a shuffled order,
    // with empty places, unknown numbers and a number twice.
    std::vector<QVariant> plaetze(nummern.begin(), nummern.end());
    for (const QVariant& v : {QVariant(-1), QVariant(), QVariant(999999), QVariant(nummern[7])})
        for (int i = 0; i < 15; ++i)
            plaetze.push_back(v);
    std::shuffle(plaetze.begin(), plaetze.end(), std::mt19937(77));
    int listenZeilen = 0;
    for (size_t von = 0; von < plaetze.size(); von += 20) {
        QString args = QStringLiteral(":H, :D, :A, :L");
        // LETZT20 0 or empty both ask for the list
        SqlParams p{{QStringLiteral("H"), int(von % 3) - 1}, {QStringLiteral("D"), QDate(2024, 5, 1)},
                    {QStringLiteral("L"), von % 40 ? QVariant(0) : QVariant()}};
        for (size_t i = 0; i < 20; ++i) {
            args += QStringLiteral(", :B%1").arg(i + 1);
            p.insert(QStringLiteral("B%1").arg(i + 1), von + i < plaetze.size() ? plaetze[von + i] : QVariant(-1));
        }
        for (const QVariant& anzeige : ansichten) {
            SqlParams mitAnsicht = p;
            mitAnsicht.insert(QStringLiteral("A"), anzeige);
            vergleichen(args, mitAnsicht, "list from place " + std::to_string(von) + " view " + anzeige.toString().toStdString(),
                        listenZeilen);
        }
    }
    EXPECT_GT(listenZeilen, 4000);
}

}
