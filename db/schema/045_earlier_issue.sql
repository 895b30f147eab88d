-- Issue rows of the earlier season-ticket ledger and the view of consecutive purchases.

-- One row per issued (or ready) ticket of a KG020MS reception, found by the ticket number.
-- TICKET_PUB_DATE "YYYYMMDD" (readers trim it); ISSUE_YN "Y" issued, "N" not issued;
-- AVAILABLE_YN "Y" usable, "N" not usable. I_EMP_NO is the clerk who issued the ticket.
CREATE TABLE KG030MS (
  SEASON_TICKET_NO  VARCHAR(10)  NOT NULL PRIMARY KEY,
  TICKET_PUB_DATE   VARCHAR(8),
  ISSUE_YN          VARCHAR(1),
  AVAILABLE_YN      VARCHAR(1),
  REMARKS           VARCHAR(200),
  I_EMP_NO          VARCHAR(20),
  I_DATE            TIMESTAMP,
  I_IP              VARCHAR(40),
  U_EMP_NO          VARCHAR(20),
  U_DATE            TIMESTAMP,
  U_IP              VARCHAR(40)
);

-- Consecutive purchases per applicant: one row per reception in use of KG220MS, ID_NO in its
-- protected form as stored, CNT the reception's consecutive-purchase count. Readers compare
-- FN_ZA010MS_04(ID_NO) with a plain number and take the largest CNT.
CREATE VIEW BB020VE AS
  SELECT ID_NO,
         CAST(COALESCE(NULLIF(TRIM(YEAR_CHASU), ''), '0') AS INTEGER) AS CNT
    FROM KG220MS
   WHERE USE_YN = 'Y';

-- The receptions of a deposit, summed for its balance on every reception row.
CREATE INDEX KG020MS_DEPOSIT ON KG020MS (SEASON_YEAR, SEQ_NO);
