SET TERM ^ ;
-- The evaluation of an owners' meeting's ballots: one row per agenda item of
-- meeting IVERNR of house IONR, in agenda order (HTP, UTP), with the item's own
-- columns (TEXT as stored, the description in rich text).
--
-- Counting: every ballot row (VERERG) of an item counts once, as the answer it
-- holds ('J' in SJA yes, SNEIN no, SENTHALTUNG abstention, SNOTAVA not present;
-- a row with more than one mark counts as the first of these). The *_KOEPFE
-- columns count participants (one vote per head, the statutory rule), the
-- *_ANTEILE columns add the participants' co-ownership shares under the meeting's
-- voting key (VEREIG.EIGANTEIL). TEILNEHMER is the meeting's number of
-- participants; ANTEILE_GESAMT the house's total of the voting key (OBJEKTE.GA<n>
-- for key n, key 52 when the meeting has none): all co-ownership shares, present
-- or not.
--
-- Decision of an item that is voted on (ABSTIMMUNG 'J'), ANGENOMMEN 'J' or 'N'
-- and ERGEBNIS "angenommen" or "abgelehnt":
--   simple majority: more yes than no votes by heads; abstentions and absent
--     participants are no votes cast, a tie is no majority;
--   double-qualified majority (DOPPQUAL 'J', as for structural changes whose
--     costs all owners bear): more than two thirds of the votes cast (yes and no,
--     by heads) are yes, and the yes voters hold more than half of all
--     co-ownership shares (ANTEILE_GESAMT); with no total the second part is not
--     met.
-- An item not voted on has no counts, ANGENOMMEN NULL and ERGEBNIS empty.
CREATE OR ALTER PROCEDURE VERSAMMLUNG_ERG (IONR INTEGER, IVERNR INTEGER)
RETURNS (ID INTEGER, HTP SMALLINT, UTP SMALLINT, KURZBEZ VARCHAR(120), TEXT BLOB SUB_TYPE TEXT,
         ABSTIMMUNG CHAR(1), DOPPQUAL CHAR(1), IMPBESCHL CHAR(1), TEILNEHMER INTEGER,
         JA_KOEPFE INTEGER, NEIN_KOEPFE INTEGER, ENTHALTUNG_KOEPFE INTEGER, NICHTANWESEND_KOEPFE INTEGER,
         JA_ANTEILE DOUBLE PRECISION, NEIN_ANTEILE DOUBLE PRECISION, ENTHALTUNG_ANTEILE DOUBLE PRECISION,
         NICHTANWESEND_ANTEILE DOUBLE PRECISION, ANTEILE_GESAMT DOUBLE PRECISION, ANGENOMMEN CHAR(1),
         ERGEBNIS VARCHAR(20))
AS
DECLARE VARIABLE SCHLUESSEL INTEGER;
BEGIN
  SELECT COUNT(*) FROM VEREIG P WHERE P.ONR = :IONR AND P.VERNR = :IVERNR INTO :TEILNEHMER;
  SELECT COALESCE(V.USCHL, 52) FROM VERSAMMLUNG V WHERE V.ONR = :IONR AND V.VERNR = :IVERNR INTO :SCHLUESSEL;
  SELECT CASE :SCHLUESSEL
           WHEN 50 THEN O.GA50
           WHEN 51 THEN O.GA51
           WHEN 52 THEN O.GA52
           WHEN 53 THEN O.GA53
           WHEN 54 THEN O.GA54
           WHEN 55 THEN O.GA55
           WHEN 56 THEN O.GA56
           WHEN 57 THEN O.GA57
           WHEN 58 THEN O.GA58
           WHEN 59 THEN O.GA59
           WHEN 60 THEN O.GA60
           WHEN 61 THEN O.GA61
           WHEN 62 THEN O.GA62
           WHEN 63 THEN O.GA63
           WHEN 64 THEN O.GA64
           WHEN 65 THEN O.GA65
           WHEN 66 THEN O.GA66
           WHEN 67 THEN O.GA67
           WHEN 68 THEN O.GA68
           WHEN 69 THEN O.GA69
           WHEN 70 THEN O.GA70
           WHEN 71 THEN O.GA71
           WHEN 72 THEN O.GA72
           WHEN 73 THEN O.GA73
           WHEN 74 THEN O.GA74
           WHEN 75 THEN O.GA75
           WHEN 76 THEN O.GA76
           WHEN 77 THEN O.GA77
           WHEN 78 THEN O.GA78
           WHEN 79 THEN O.GA79
           WHEN 80 THEN O.GA80
           WHEN 81 THEN O.GA81
           WHEN 82 THEN O.GA82
           WHEN 83 THEN O.GA83
           WHEN 84 THEN O.GA84
           WHEN 85 THEN O.GA85
           WHEN 86 THEN O.GA86
           WHEN 87 THEN O.GA87
           WHEN 88 THEN O.GA88
           WHEN 89 THEN O.GA89
           WHEN 90 THEN O.GA90
           WHEN 91 THEN O.GA91
           WHEN 92 THEN O.GA92
           WHEN 93 THEN O.GA93
           WHEN 94 THEN O.GA94
           WHEN 95 THEN O.GA95
           WHEN 96 THEN O.GA96
           WHEN 97 THEN O.GA97
           WHEN 98 THEN O.GA98
           WHEN 99 THEN O.GA99
         END
    FROM OBJEKTE O WHERE O.ONR = :IONR INTO :ANTEILE_GESAMT;
  ANTEILE_GESAMT = COALESCE(ANTEILE_GESAMT, 0);
  FOR SELECT T.ID, T.HTP, T.UTP, T.KURZBEZ, T.TEXT, T.ABSTIMMUNG, T.DOPPQUAL, T.IMPBESCHL
        FROM VERTHEMEN T
       WHERE T.ONR = :IONR AND T.VERNR = :IVERNR
       ORDER BY T.HTP, T.UTP
        INTO :ID, :HTP, :UTP, :KURZBEZ, :TEXT, :ABSTIMMUNG, :DOPPQUAL, :IMPBESCHL
  DO BEGIN
    JA_KOEPFE = NULL; NEIN_KOEPFE = NULL; ENTHALTUNG_KOEPFE = NULL; NICHTANWESEND_KOEPFE = NULL;
    JA_ANTEILE = NULL; NEIN_ANTEILE = NULL; ENTHALTUNG_ANTEILE = NULL; NICHTANWESEND_ANTEILE = NULL;
    ANGENOMMEN = NULL;
    ERGEBNIS = '';
    IF (ABSTIMMUNG = 'J') THEN
    BEGIN
      SELECT COALESCE(SUM(IIF(A.ANTWORT = 1, 1, 0)), 0), COALESCE(SUM(IIF(A.ANTWORT = 2, 1, 0)), 0),
             COALESCE(SUM(IIF(A.ANTWORT = 3, 1, 0)), 0), COALESCE(SUM(IIF(A.ANTWORT = 4, 1, 0)), 0),
             COALESCE(SUM(IIF(A.ANTWORT = 1, A.ANTEIL, 0)), 0), COALESCE(SUM(IIF(A.ANTWORT = 2, A.ANTEIL, 0)), 0),
             COALESCE(SUM(IIF(A.ANTWORT = 3, A.ANTEIL, 0)), 0), COALESCE(SUM(IIF(A.ANTWORT = 4, A.ANTEIL, 0)), 0)
        FROM (SELECT CASE WHEN E.SJA = 'J' THEN 1 WHEN E.SNEIN = 'J' THEN 2
                          WHEN E.SENTHALTUNG = 'J' THEN 3 WHEN E.SNOTAVA = 'J' THEN 4 ELSE 0 END AS ANTWORT,
                     CAST(COALESCE(P.EIGANTEIL, 0) AS DOUBLE PRECISION) AS ANTEIL
                FROM VERERG E
                LEFT JOIN VEREIG P ON P.NR = E.EIGID
               WHERE E.THEMAID = :ID) A
        INTO :JA_KOEPFE, :NEIN_KOEPFE, :ENTHALTUNG_KOEPFE, :NICHTANWESEND_KOEPFE,
             :JA_ANTEILE, :NEIN_ANTEILE, :ENTHALTUNG_ANTEILE, :NICHTANWESEND_ANTEILE;
      IF (DOPPQUAL = 'J') THEN
        ANGENOMMEN = IIF(JA_KOEPFE * 3 > (JA_KOEPFE + NEIN_KOEPFE) * 2
                         AND ANTEILE_GESAMT > 0 AND JA_ANTEILE * 2 > ANTEILE_GESAMT, 'J', 'N');
      ELSE
        ANGENOMMEN = IIF(JA_KOEPFE > NEIN_KOEPFE, 'J', 'N');
      ERGEBNIS = IIF(ANGENOMMEN = 'J', 'angenommen', 'abgelehnt');
    END
    SUSPEND;
  END
END^
SET TERM ; ^
