SET TERM ^ ;
-- The number of direct debits of a bank code (A_BLZ given, A_KONTO empty) or of
-- one collecting account (A_BLZ empty): the rows GET_LASTSCHRIFTEN lists as of
-- today. 0 for a bank without debits.
CREATE OR ALTER PROCEDURE GET_ANZ_LASTSCHRIFTEN (A_BLZ VARCHAR(11), A_KONTO INTEGER, IS_DTA CHAR(1))
RETURNS (ANZ INTEGER)
AS
BEGIN
  SELECT COUNT(*) FROM GET_LASTSCHRIFTEN(CURRENT_DATE, :A_BLZ, :A_KONTO, :IS_DTA) INTO :ANZ;
  SUSPEND;
END^
SET TERM ; ^
