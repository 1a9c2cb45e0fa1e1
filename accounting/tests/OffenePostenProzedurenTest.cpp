// The open-items procedures read their items in one select each; their earlier
// bodies read every candidate booking through the one-row procedure. Both run
// here side by side (the earlier ones under the prefix A_) over a mix of
// bookings that takes every branch of the row rule, and must give the same rows.
#include "accounting/tests/BuchungsFixture.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"

#include <algorithm>
#include <random>
#include <tuple>
#include <string>
#include <vector>

using namespace domv;

namespace {

// The earlier bodies, kept here only to compare against.
const char* const kAltZeile = R"sql(
SET TERM ^ ;
CREATE OR ALTER PROCEDURE A_OFFENE_SOLLSTELLUNG_ZEILE (IBNR INTEGER)
RETURNS (BNR INTEGER, LBNR INTEGER, SPLITNR INTEGER, ONR INTEGER, KNR INTEGER, KKLASSE SMALLINT,
    KNRSTR VARCHAR(120), DATUM DATE, TEXT VARCHAR(70), MWST FLOAT, OPGESBETRAG NUMERIC(18,2),
    OPBETRAG NUMERIC(18,2), OPRESTBETRAG NUMERIC(18,2), BEZ VARCHAR(400), LASTERZEUGT SMALLINT,
    ISDEBITOR SMALLINT, ISGN SMALLINT, KSOLL INTEGER, KHABEN INTEGER, ARTSOLL INTEGER, ARTHABEN INTEGER,
    BANKNRSOLL INTEGER, BANKNRHABEN INTEGER, LASTBANK INTEGER, ARTOP INTEGER, KNROP INTEGER,
    BEMERKUNG VARCHAR(4), OPKONTO INTEGER, GN SMALLINT)
AS
DECLARE VARIABLE ONRSOLL INTEGER;
DECLARE VARIABLE ONRHABEN INTEGER;
DECLARE VARIABLE KSTRSOLL VARCHAR(15);
DECLARE VARIABLE KSTRHABEN VARCHAR(15);
DECLARE VARIABLE KSTR VARCHAR(15);
DECLARE VARIABLE LAST SMALLINT;
DECLARE VARIABLE NAME VARCHAR(300);
BEGIN
  SELECT B.BNR, B.LBNR, B.SPLITNR, B.ONRSOLL, B.ONRHABEN, B.KSOLL, B.KHABEN, B.ARTSOLL, B.ARTHABEN,
         B.KSTRSOLL, B.KSTRHABEN, B.DATUM, B.TEXT, B.MWST, B.BETRAG, B.OPBETRAG, B.LASTERZEUGT, B.LASTBANK,
         B.BANKNRSOLL, B.BANKNRHABEN, B.GN
    FROM BUCHUNG B WHERE B.BNR = :IBNR
    INTO :BNR, :LBNR, :SPLITNR, :ONRSOLL, :ONRHABEN, :KSOLL, :KHABEN, :ARTSOLL, :ARTHABEN,
         :KSTRSOLL, :KSTRHABEN, :DATUM, :TEXT, :MWST, :OPGESBETRAG, :OPBETRAG, :LAST, :LASTBANK,
         :BANKNRSOLL, :BANKNRHABEN, :GN;
  IF (BNR IS NULL OR OPBETRAG IS NULL) THEN EXIT;
  ISDEBITOR = 0;
  IF (ARTSOLL BETWEEN 60 AND 64) THEN
  BEGIN ISDEBITOR = 1; ONR = ONRSOLL; KNR = KSOLL; KKLASSE = ARTSOLL; KSTR = KSTRSOLL; KNROP = KHABEN; ARTOP = ARTHABEN; END
  ELSE IF (ARTHABEN BETWEEN 60 AND 64) THEN
  BEGIN ISDEBITOR = 1; ONR = ONRHABEN; KNR = KHABEN; KKLASSE = ARTHABEN; KSTR = KSTRHABEN; KNROP = KSOLL; ARTOP = ARTSOLL; END
  ELSE IF (ARTHABEN = 71) THEN
  BEGIN ISDEBITOR = 2; ONR = ONRSOLL; KNR = KHABEN; KKLASSE = ARTHABEN; KSTR = KSTRHABEN; KNROP = KSOLL; ARTOP = ARTSOLL; END
  ELSE IF (ARTSOLL = 71) THEN
  BEGIN ISDEBITOR = 2; ONR = ONRHABEN; KNR = KSOLL; KKLASSE = ARTSOLL; KSTR = KSTRSOLL; KNROP = KHABEN; ARTOP = ARTHABEN; END
  IF (ISDEBITOR = 0) THEN EXIT;
  IF (SPLITNR IS NOT NULL) THEN
    SELECT S.BETRAG, S.OPBETRAG FROM SPLITBUCH S WHERE S.BNR = :SPLITNR INTO :OPGESBETRAG, :OPBETRAG;
  OPRESTBETRAG = OPBETRAG;
  OPKONTO = KNR;
  ISGN = IIF(GN = 1 OR KNROP = 60090, 1, 0);
  LASTERZEUGT = IIF(ISDEBITOR = 2, -1, COALESCE(LAST, -1));
  IF (LBNR IS NOT NULL) THEN BEGIN BEMERKUNG = 'DTA'; TEXT = LEFT('[S] ' || COALESCE(TEXT, ''), 70); END
  ELSE IF (SPLITNR IS NOT NULL) THEN BEMERKUNG = 'OP..';
  ELSE BEMERKUNG = 'OP';

  -- Name and address with the account in one lookup.
  NAME = NULL;
  BEZ = NULL;
  IF (ISDEBITOR = 2) THEN
    SELECT FIRST 1 K.KBEZ, IIF(L.KNR IS NULL, NULL, TRIM(COALESCE(L.NAME, '')) || ' ' || TRIM(COALESCE(L.VORNAME, '')) || ', '
             || TRIM(COALESCE(L.STRASSE, '')) || ', ' || TRIM(COALESCE(L.PLZ, '')) || ' ' || TRIM(COALESCE(L.ORT, '')))
      FROM KONTEN K LEFT JOIN LIEFERAN L ON L.KNR = K.KNR
      WHERE K.ONR = 0 AND K.KNR = :KNR INTO :NAME, :BEZ;
  ELSE IF (KNR BETWEEN 100000 AND 199999) THEN
    SELECT FIRST 1 K.KBEZ, IIF(W.KNR IS NULL, NULL, TRIM(COALESCE(W.BNAME, '')) || ' ' || TRIM(COALESCE(W.BVNAME, '')) || ', '
             || TRIM(COALESCE(W.BSTR, '')) || ', ' || TRIM(COALESCE(W.BPLZORT, '')))
      FROM KONTEN K LEFT JOIN BEWOHNER W ON W.ONR = K.ONR AND W.KNR = K.KNR
      WHERE K.ONR = :ONR AND K.KNR = :KNR INTO :NAME, :BEZ;
  ELSE IF (KNR BETWEEN 200000 AND 299999) THEN
    SELECT FIRST 1 K.KBEZ, IIF(A.EIGNR IS NULL, NULL, TRIM(COALESCE(A.ENAME, '')) || ' ' || TRIM(COALESCE(A.EVNAME, '')) || ', '
             || TRIM(COALESCE(A.ESTR, '')) || ', ' || TRIM(COALESCE(A.EPLZORT, '')))
      FROM KONTEN K LEFT JOIN EIGENTUEMER E ON E.ONR = K.ONR AND E.KNR = K.KNR LEFT JOIN EIGADR A ON A.EIGNR = E.EIGNR
      WHERE K.ONR = :ONR AND K.KNR = :KNR INTO :NAME, :BEZ;
  ELSE
    SELECT K.KBEZ FROM KONTEN K WHERE K.ONR = :ONR AND K.KNR = :KNR INTO :NAME;
  IF (NAME IS NULL AND ISDEBITOR = 1) THEN
    SELECT K.KBEZ FROM KONTEN K WHERE K.ONR = 0 AND K.KNR = :KNR INTO :NAME;
  KNRSTR = LEFT(TRIM(COALESCE(KSTR, KNR)) || ' ' || TRIM(COALESCE(NAME, '')), 120);
  IF (BEZ IS NULL) THEN BEZ = NAME;
END^
SET TERM ; ^
)sql";
const char* const kAltListe = R"sql(
SET TERM ^ ;
CREATE OR ALTER PROCEDURE A_OFFENE_SOLLSTELLUNGEN (BANKNR INTEGER, DTVON DATE, DTBIS DATE)
RETURNS (BNR INTEGER, LBNR INTEGER, SPLITNR INTEGER, ONR INTEGER, KNR INTEGER, KKLASSE SMALLINT,
    KNRSTR VARCHAR(120), DATUM DATE, TEXT VARCHAR(70), MWST FLOAT, OPGESBETRAG NUMERIC(18,2),
    OPBETRAG NUMERIC(18,2), OPRESTBETRAG NUMERIC(18,2), BEZ VARCHAR(400), LASTERZEUGT SMALLINT,
    ISDEBITOR SMALLINT, ISGN SMALLINT, KSOLL INTEGER, KHABEN INTEGER, ARTSOLL INTEGER, ARTHABEN INTEGER,
    BANKNRSOLL INTEGER, BANKNRHABEN INTEGER, LASTBANK INTEGER, ARTOP INTEGER, KNROP INTEGER,
    BEMERKUNG VARCHAR(4), OPKONTO INTEGER, GN SMALLINT)
AS
DECLARE VARIABLE HAUS INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE VON DATE;
DECLARE VARIABLE BIS DATE;
BEGIN
  VON = COALESCE(DTVON, DATE '1900-01-01');
  BIS = COALESCE(DTBIS, DATE '2999-12-31');
  FOR SELECT O.ONR FROM OBJBANKEN O WHERE O.BANKNR = :BANKNR
      UNION SELECT H.ONR FROM OBJEKTE H WHERE H.LEVBANKNR = :BANKNR OR H.LEVBANKNR2 = :BANKNR
      INTO :HAUS DO
  BEGIN
    FOR SELECT B.BNR FROM BUCHUNG B
        WHERE (B.ONRSOLL = :HAUS OR B.ONRHABEN = :HAUS) AND B.OPBETRAG IS NOT NULL AND B.LBNR IS NULL
          AND B.DATUM BETWEEN :VON AND :BIS
          AND ((B.SPLITNR IS NULL AND B.OPBETRAG <> 0)
            OR (B.SPLITNR = B.BNR AND EXISTS (SELECT 1 FROM SPLITBUCH S WHERE S.BNR = B.BNR AND S.OPBETRAG <> 0)))
        INTO :NR DO
    BEGIN
      EXECUTE PROCEDURE A_OFFENE_SOLLSTELLUNG_ZEILE(:NR)
          RETURNING_VALUES :BNR, :LBNR, :SPLITNR, :ONR, :KNR, :KKLASSE, :KNRSTR, :DATUM, :TEXT, :MWST, :OPGESBETRAG, :OPBETRAG,
               :OPRESTBETRAG, :BEZ, :LASTERZEUGT, :ISDEBITOR, :ISGN, :KSOLL, :KHABEN, :ARTSOLL, :ARTHABEN, :BANKNRSOLL,
               :BANKNRHABEN, :LASTBANK, :ARTOP, :KNROP, :BEMERKUNG, :OPKONTO, :GN;
      IF (ISDEBITOR > 0 AND ONR = HAUS) THEN SUSPEND;
    END
  END

  FOR SELECT S.LBNR, S.ONR, S.DATUM, S.TEXT, S.BETRAG, S.OPBETRAG FROM SLEVBUCH S
      WHERE S.BANKNR = :BANKNR AND S.OPBETRAG <> 0 AND S.DATUM BETWEEN :VON AND :BIS
      INTO :LBNR, :ONR, :DATUM, :TEXT, :OPGESBETRAG, :OPBETRAG DO
  BEGIN
    BNR = LBNR; SPLITNR = NULL; KNR = 0; KKLASSE = 0; KNRSTR = 'Sammel-LEV'; MWST = 0;
    OPRESTBETRAG = OPBETRAG; BEZ = NULL; LASTERZEUGT = 1; ISDEBITOR = 1; ISGN = 0;
    KSOLL = NULL; KHABEN = NULL; ARTSOLL = NULL; ARTHABEN = NULL; BANKNRSOLL = NULL; BANKNRHABEN = NULL;
    LASTBANK = BANKNR; ARTOP = NULL; KNROP = NULL; BEMERKUNG = 'DTA'; OPKONTO = NULL; GN = 0;
    SUSPEND;
  END
END^
SET TERM ; ^
)sql";
const char* const kAltKonto = R"sql(
SET TERM ^ ;
CREATE OR ALTER PROCEDURE A_OFFENE_SOLLSTELLUNGEN_KONTO (IONR INTEGER, IKNR INTEGER, ISSOLL VARCHAR(1), BANKNR INTEGER)
RETURNS (BNR INTEGER, LBNR INTEGER, SPLITNR INTEGER, ONR INTEGER, KNR INTEGER, KKLASSE SMALLINT,
    KNRSTR VARCHAR(120), DATUM DATE, TEXT VARCHAR(70), MWST FLOAT, OPGESBETRAG NUMERIC(18,2),
    OPBETRAG NUMERIC(18,2), OPRESTBETRAG NUMERIC(18,2), BEZ VARCHAR(400), LASTERZEUGT SMALLINT,
    ISDEBITOR SMALLINT, ISGN SMALLINT, KSOLL INTEGER, KHABEN INTEGER, ARTSOLL INTEGER, ARTHABEN INTEGER,
    BANKNRSOLL INTEGER, BANKNRHABEN INTEGER, LASTBANK INTEGER, ARTOP INTEGER, KNROP INTEGER,
    BEMERKUNG VARCHAR(4), OPKONTO INTEGER, GN SMALLINT)
AS
DECLARE VARIABLE NR INTEGER;
BEGIN
  FOR SELECT B.BNR FROM BUCHUNG B
      WHERE ((B.KSOLL = :IKNR AND (:IONR = 0 OR B.ONRSOLL = :IONR))
          OR (B.KHABEN = :IKNR AND (:IONR = 0 OR B.ONRHABEN = :IONR)))
        AND B.OPBETRAG IS NOT NULL AND (B.SPLITNR IS NULL OR B.SPLITNR = B.BNR)
      ORDER BY B.DATUM, B.BNR
      INTO :NR DO
  BEGIN
    EXECUTE PROCEDURE A_OFFENE_SOLLSTELLUNG_ZEILE(:NR)
        RETURNING_VALUES :BNR, :LBNR, :SPLITNR, :ONR, :KNR, :KKLASSE, :KNRSTR, :DATUM, :TEXT, :MWST, :OPGESBETRAG, :OPBETRAG,
               :OPRESTBETRAG, :BEZ, :LASTERZEUGT, :ISDEBITOR, :ISGN, :KSOLL, :KHABEN, :ARTSOLL, :ARTHABEN, :BANKNRSOLL,
               :BANKNRHABEN, :LASTBANK, :ARTOP, :KNROP, :BEMERKUNG, :OPKONTO, :GN;
    BEGIN
      IF (ISDEBITOR > 0 AND KNR = IKNR AND OPBETRAG <> 0
          AND (ISSOLL IS DISTINCT FROM 'J' OR OPBETRAG > 0) AND (ISSOLL IS DISTINCT FROM 'N' OR OPBETRAG < 0)
          AND (COALESCE(BANKNR, -1) = -1
            OR EXISTS (SELECT 1 FROM OBJBANKEN O WHERE O.ONR = :ONR AND O.BANKNR = :BANKNR)
            OR EXISTS (SELECT 1 FROM OBJEKTE H WHERE H.ONR = :ONR AND (H.LEVBANKNR = :BANKNR OR H.LEVBANKNR2 = :BANKNR)))) THEN
        SUSPEND;
    END
  END
END^
SET TERM ; ^
)sql";
const char* const kAltDirekt = R"sql(
SET TERM ^ ;
CREATE OR ALTER PROCEDURE A_OFFENE_SOLLSTELLUNGEN_DIREKT (IBNR INTEGER)
RETURNS (BNR INTEGER, LBNR INTEGER, SPLITNR INTEGER, ONR INTEGER, KNR INTEGER, KKLASSE SMALLINT,
    KNRSTR VARCHAR(120), DATUM DATE, TEXT VARCHAR(70), MWST FLOAT, OPGESBETRAG NUMERIC(18,2),
    OPBETRAG NUMERIC(18,2), OPRESTBETRAG NUMERIC(18,2), BEZ VARCHAR(400), LASTERZEUGT SMALLINT,
    ISDEBITOR SMALLINT, ISGN SMALLINT, KSOLL INTEGER, KHABEN INTEGER, ARTSOLL INTEGER, ARTHABEN INTEGER,
    BANKNRSOLL INTEGER, BANKNRHABEN INTEGER, LASTBANK INTEGER, ARTOP INTEGER, KNROP INTEGER,
    BEMERKUNG VARCHAR(4), OPKONTO INTEGER, GN SMALLINT)
AS
BEGIN
  EXECUTE PROCEDURE A_OFFENE_SOLLSTELLUNG_ZEILE(:IBNR)
      RETURNING_VALUES :BNR, :LBNR, :SPLITNR, :ONR, :KNR, :KKLASSE, :KNRSTR, :DATUM, :TEXT, :MWST, :OPGESBETRAG, :OPBETRAG,
               :OPRESTBETRAG, :BEZ, :LASTERZEUGT, :ISDEBITOR, :ISGN, :KSOLL, :KHABEN, :ARTSOLL, :ARTHABEN, :BANKNRSOLL,
               :BANKNRHABEN, :LASTBANK, :ARTOP, :KNROP, :BEMERKUNG, :OPKONTO, :GN;
  IF (ISDEBITOR > 0) THEN SUSPEND;
END^
SET TERM ; ^
)sql";

using Zeilen = std::vector<std::string>; // a row's values joined by " | "

class OffenePostenProzedurenTest : public test::BuchungsTest {
protected:
    static constexpr int kBank2 = 6;
    // Accounts by kind: tenants with and without a tenant row or account row,
    // owners with and without an address, other debtors (one only in house 0),
    // suppliers with and without a supplier row or account.
    const QList<int> debitoren{100101, 100201, 100301, 100401, 200101, 200201, 200301, 98100, 98200};
    const QList<int> kreditoren{71001, 71002, 71003};
    const QList<int> gegenkonten{60000, 60090, 4000, 1800, 4100};

    void SetUp() override
    {
        BuchungsTest::SetUp();
        if (!db.isConnected())
            return;
        // House 2 collects through bank 5 without keeping it; house 3 keeps bank 6 only.
        haus(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
        haus(3, QDate(2024, 1, 1), QDate(2024, 12, 31));
        db.execute(QStringLiteral("update OBJEKTE set LEVBANKNR2 = 5 where ONR = 2"));
        bank(3, kBank2, 1810, QStringLiteral("Volksbank"));
        for (int onr : {1, 2, 3}) {
            konto(onr, 100101, 60);
            konto(onr, 100201, 61);
            konto(onr, 100401, 60);
            konto(onr, 200101, 62);
            konto(onr, 200201, 64);
            konto(onr, 200301, 62);
            konto(onr, 98100, 63);
            konto(onr, 4000, 1);
            konto(onr, 60000, 10);
            konto(onr, 60090, 10);
            mieter(onr, 100101, 1, QStringLiteral("J"), QStringLiteral("N"));
            mieter(onr, 100301, 1, QStringLiteral("J"), QStringLiteral("N")); // no account row in the house
            db.execute(QStringLiteral("update BEWOHNER set BNAME = 'Maier', BVNAME = 'Jörg', BSTR = 'Gartenweg 1', "
                                      "BPLZORT = '12345 Bad Anders' where ONR = :O and KNR = 100101"),
                       {{QStringLiteral("O"), onr}});
            db.execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, EIGNR) values (:O, 200101, 1) matching (ONR, KNR)"),
                       {{QStringLiteral("O"), onr}});
            db.execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, EIGNR) values (:O, 200201, 99) matching (ONR, KNR)"),
                       {{QStringLiteral("O"), onr}});
        }
        db.execute(QStringLiteral("update KONTEN set KBEZ = null where KNR = 100401"));
        db.execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, ESTR, EPLZORT) "
                                  "values (1, 'Schulz', 'Eva', 'Ring 2', '54321 Neustadt')"));
        konto(0, 98200, 63);
        konto(0, 100401, 60);
        db.execute(QStringLiteral("update KONTEN set KBEZ = 'Sammelkonto' where ONR = 0 and KNR in (98200, 100401)"));
        konto(0, 71002, 71);
        db.execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, VORNAME, STRASSE, PLZ, ORT) "
                                  "values (71001, 'Dachdecker', 'Max', 'Weg 3', '10115', 'Berlin')"));
        db.commitRetaining();
        for (const char* text : {kAltZeile, kAltListe, kAltKonto, kAltDirekt})
            schema::runScript(db, QString::fromUtf8(text));
    }

    // A deterministic mix of bookings over houses 0 to 3: either side may be
    // the debtor or supplier account, with any open amount (none, zero, either
    // sign), split (with an open or a closed SPLITBUCH row) or not, drawn by a
    // collective or not.
    void buchungenMischen(int anzahl)
    {
        std::mt19937 zufall(4711);
        auto eins = [&](const auto& liste) { return liste[int(zufall() % unsigned(liste.size()))]; };
        auto klasse = [](int knr) {
            if (knr >= 71000 && knr < 72000)
                return 71;
            if (knr == 100201)
                return 61;
            if (knr == 200201)
                return 64;
            if (knr >= 200000)
                return 62;
            if (knr >= 98000 && knr < 99000)
                return 63;
            if (knr >= 100000)
                return 60;
            return knr == 1800 ? 20 : knr == 4000 ? 1 : 10;
        };
        Query ins(db, QStringLiteral(
                          "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, DATUM, WDATUM, BETRAG, "
                          "MWST, TEXT, OPNR, OPBETRAG, SPLITNR, LBNR, LASTERZEUGT, LASTBANK, GN) values (:BNR, :OS, :OH, :KS, :KH, "
                          ":AS, :AH, :D, :D, :B, :M, :T, :BNR, :OP, :SP, :LB, :LE, :LBK, :GN)"));
        Query split(db, QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:BNR, :B, :OP)"));
        int bnr = 1000;
        int letzterSplit = -1;
        for (int i = 0; i < anzahl; ++i) {
            ++bnr;
            const bool debitorSoll = zufall() % 2 == 0;
            const int art = int(zufall() % 10);
            int konto = art < 7 ? eins(debitoren) : eins(kreditoren);
            int gegen = eins(gegenkonten);
            if (art == 9) // neither side an open-item account
                konto = 4100;
            const int ks = debitorSoll ? konto : gegen;
            const int kh = debitorSoll ? gegen : konto;
            const int haus = int(zufall() % 4);
            const int anderesHaus = zufall() % 5 == 0 ? int(zufall() % 4) : haus;
            const double betrag = 10.0 + int(zufall() % 9000) / 10.0;
            const int op = int(zufall() % 6);
            const QVariant opBetrag = op == 0 ? QVariant() : op == 1 ? QVariant(0.0) : op == 2 ? QVariant(-betrag / 2) : QVariant(betrag);
            QVariant splitNr;
            const int s = int(zufall() % 8);
            if (s == 0) {
                split.bind(QStringLiteral("BNR"), bnr);
                split.bind(QStringLiteral("B"), betrag * 2);
                split.bind(QStringLiteral("OP"), zufall() % 3 == 0 ? QVariant(0.0) : QVariant(betrag + 5));
                split.exec();
                splitNr = bnr;
                letzterSplit = bnr;
            } else if (s == 1 && letzterSplit > 0) {
                splitNr = letzterSplit;
            }
            ins.bind(QStringLiteral("BNR"), bnr);
            ins.bind(QStringLiteral("OS"), debitorSoll ? haus : anderesHaus);
            ins.bind(QStringLiteral("OH"), debitorSoll ? anderesHaus : haus);
            ins.bind(QStringLiteral("KS"), ks);
            ins.bind(QStringLiteral("KH"), kh);
            ins.bind(QStringLiteral("AS"), klasse(ks));
            ins.bind(QStringLiteral("AH"), klasse(kh));
            ins.bind(QStringLiteral("D"), QDate(2023, 1, 1).addDays(int(zufall() % 700)));
            ins.bind(QStringLiteral("B"), betrag);
            ins.bind(QStringLiteral("M"), zufall() % 3 == 0 ? QVariant(19.0) : QVariant());
            ins.bind(QStringLiteral("T"), zufall() % 7 == 0 ? QVariant() : QVariant(QStringLiteral("Posten %1").arg(i)));
            ins.bind(QStringLiteral("OP"), opBetrag);
            ins.bind(QStringLiteral("SP"), splitNr);
            ins.bind(QStringLiteral("LB"), zufall() % 6 == 0 ? QVariant(int(zufall() % 3) + 1) : QVariant());
            ins.bind(QStringLiteral("LE"), zufall() % 3 == 0 ? QVariant() : QVariant(int(zufall() % 2)));
            ins.bind(QStringLiteral("LBK"), zufall() % 2 == 0 ? QVariant(kBank) : QVariant());
            ins.bind(QStringLiteral("GN"), int(zufall() % 4 == 0));
            ins.exec();
        }
        db.commitRetaining();
    }

    Zeilen zeilen(const QString& sql, const SqlParams& p = {})
    {
        return test::zeilenAlsText(db, sql, p);
    }
    // The rows only one side has (empty when both have the same), for the failure message.
    static std::string unterschied(const Zeilen& neu, const Zeilen& alt)
    {
        std::string out;
        for (const auto& [von, zu, name] : {std::tuple{&neu, &alt, "nur neu: "}, std::tuple{&alt, &neu, "nur alt: "}})
            for (const std::string& z : *von)
                if (std::find(zu->begin(), zu->end(), z) == zu->end())
                    out += name + z + "\n";
        return out;
    }
    // The order the bank's list gives its rows in: date, house, account, number.
    static Zeilen listenOrdnung(Zeilen z)
    {
        auto schluessel = [](const std::string& zeile) {
            const QStringList w = QString::fromStdString(zeile).split(QStringLiteral(" | "));
            return std::tuple{w[7], w[3].toInt(), w[4].toInt(), w[0].toInt()};
        };
        std::stable_sort(z.begin(), z.end(), [&](const std::string& a, const std::string& b) { return schluessel(a) < schluessel(b); });
        return z;
    }
    static Zeilen sortiert(Zeilen z)
    {
        std::sort(z.begin(), z.end(), [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
        return z;
    }
};

TEST_F(OffenePostenProzedurenTest, EveryListGivesTheRowsOfTheEarlierBodies)
{
    buchungenMischen(1500);
    const QVariant keins;
    int gelistet = 0;
    // The bank's list: every bank, with and without a period, one open to the
    // last day there is and one that ends before it begins; its rows in the
    // list's order (the first rows are read apart from the rest).
    const QVariant letzterTag(QDate(9999, 12, 31));
    for (int bank : {kBank, kBank2, 99}) {
        for (const auto& [von, bis] : {std::pair{keins, keins}, std::pair{QVariant(QDate(2023, 6, 1)), QVariant(QDate(2024, 2, 29))},
                                       std::pair{QVariant(QDate(2023, 3, 1)), letzterTag},
                                       std::pair{QVariant(QDate(2024, 1, 1)), QVariant(QDate(2023, 12, 31))}}) {
            const SqlParams p{{QStringLiteral("B"), bank}, {QStringLiteral("V"), von}, {QStringLiteral("I"), bis}};
            const Zeilen neu = zeilen(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN(:B, :V, :I)"), p);
            const Zeilen alt = zeilen(QStringLiteral("select * from A_OFFENE_SOLLSTELLUNGEN(:B, :V, :I)"), p);
            EXPECT_TRUE(sortiert(neu) == sortiert(alt)) << "bank " << bank << "\n" << unterschied(neu, alt);
            EXPECT_TRUE(neu == listenOrdnung(neu)) << "bank " << bank << " from " << von.toString().toStdString();
            gelistet += int(neu.size());
        }
    }
    EXPECT_GT(gelistet, 300);

    // The account lists in their order: each account, house, side and bank filter.
    int kontoZeilen = 0;
    for (int knr : debitoren + kreditoren + QList<int>{4100}) {
        for (int onr : {0, 1, 2, 3}) {
            for (const QVariant& seite : {QVariant(QStringLiteral("J")), QVariant(QStringLiteral("N")), QVariant()}) {
                for (const QVariant& bank : {QVariant(), QVariant(-1), QVariant(kBank), QVariant(kBank2)}) {
                    const SqlParams p{{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("S"), seite},
                                      {QStringLiteral("B"), bank}};
                    const Zeilen neu = zeilen(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_KONTO(:O, :K, :S, :B)"), p);
                    const Zeilen alt = zeilen(QStringLiteral("select * from A_OFFENE_SOLLSTELLUNGEN_KONTO(:O, :K, :S, :B)"), p);
                    ASSERT_TRUE(neu == alt)
                        << "account " << knr << " house " << onr << " side " << seite.toString().toStdString() << " bank "
                        << bank.toString().toStdString() << "\n" << unterschied(neu, alt);
                    kontoZeilen += int(neu.size());
                }
            }
        }
    }
    EXPECT_GT(kontoZeilen, 300);

    // One item: every booking number, and one that does not exist.
    const Zeilen alle = zeilen(QStringLiteral("select BNR from BUCHUNG union all select 999999 from RDB$DATABASE"));
    int direkt = 0;
    for (const std::string& b : alle) {
        const SqlParams p{{QStringLiteral("B"), std::stoi(b)}};
        const Zeilen neu = zeilen(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_DIREKT(:B)"), p);
        const Zeilen alt = zeilen(QStringLiteral("select * from A_OFFENE_SOLLSTELLUNGEN_DIREKT(:B)"), p);
        ASSERT_TRUE(neu == alt) << "booking " << b << "\n" << unterschied(neu, alt);
        direkt += int(neu.size());
    }
    EXPECT_GT(direkt, 500);
}

// The fixture's own items (posted through the posting routines) come out alike too.
TEST_F(OffenePostenProzedurenTest, PostedItemsGiveTheRowsOfTheEarlierBodies)
{
    const int split = miete(400.0, 100.0, QDate(2024, 4, 1));
    buchen(kAufwand, 1, kKreditor, 71, 119.0);
    miete(300.0);
    db.commitRetaining();
    const SqlParams p{{QStringLiteral("B"), kBank}};
    const Zeilen neu = zeilen(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN(:B, null, null)"), p);
    EXPECT_EQ(sortiert(neu), sortiert(zeilen(QStringLiteral("select * from A_OFFENE_SOLLSTELLUNGEN(:B, null, null)"), p)));
    EXPECT_FALSE(neu.empty());
    EXPECT_EQ(zeilen(QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_DIREKT(:B)"), {{QStringLiteral("B"), split}}),
              zeilen(QStringLiteral("select * from A_OFFENE_SOLLSTELLUNGEN_DIREKT(:B)"), {{QStringLiteral("B"), split}}));
}

}
