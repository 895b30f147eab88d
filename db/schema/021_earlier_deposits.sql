-- Deposits of the earlier season-ticket ledger and their cancel lines. A customer's money is
-- recorded first as deposits; receptions (KG020MS) point back to a deposit by SEASON_YEAR and
-- SEQ_NO. SEQ_NO is held as text like KG020MS.SEQ_NO, so the two join without a cast on both
-- backends; numbering and ordering read it as an integer.

-- One row per deposit. Deposit total = IPGUM_AMT + IPGUM_AMT_BANK + IPGUM_AMT_CARD; balance =
-- total + CANCEL_AMT (0 or negative, minus the sum of the deposit's cancel lines). PAY_CODE is a
-- code of "Z0016": "10" cash, "15" bank, "20" card transfer, "110" desk entry and web.
-- AFRESERVENO is the web application a deposit came from (empty at the desk); BILL_NO is the
-- POS card row (IA030MS on "9999"/"03") of a card-transfer deposit.
CREATE TABLE KG010MS (
  SEASON_YEAR     VARCHAR(4)   NOT NULL,
  SEQ_NO          VARCHAR(10)  NOT NULL,
  IPGUM_DATE      VARCHAR(8),
  IPGUM_NAME      VARCHAR(30)  NOT NULL,
  IPGUM_NAME_ENG  VARCHAR(100),
  PAY_CODE        VARCHAR(3),
  IPGUM_AMT       BIGINT       NOT NULL DEFAULT 0,
  IPGUM_AMT_BANK  BIGINT       DEFAULT 0,
  IPGUM_AMT_CARD  BIGINT       DEFAULT 0,
  CANCEL_AMT      BIGINT       NOT NULL DEFAULT 0,
  REFERENCE       VARCHAR(200),
  TICKET_NO       VARCHAR(10),
  AFRESERVENO     VARCHAR(30),
  BILL_NO         VARCHAR(10),
  I_EMP_NO        VARCHAR(20),
  I_DATE          TIMESTAMP,
  I_IP            VARCHAR(40),
  U_EMP_NO        VARCHAR(20),
  U_DATE          TIMESTAMP,
  U_IP            VARCHAR(40),
  PRIMARY KEY (SEASON_YEAR, SEQ_NO)
);
CREATE INDEX KG010MS_DATE ON KG010MS (SEASON_YEAR, IPGUM_DATE);
CREATE INDEX KG010MS_WEB ON KG010MS (SEASON_YEAR, AFRESERVENO);

-- Cancel lines of a deposit, numbered 1, 2, 3 … within it; CANCEL_AMT is positive here.
CREATE TABLE KG011MS (
  SEASON_YEAR  VARCHAR(4)   NOT NULL,
  SEQ_NO       VARCHAR(10)  NOT NULL,
  SEQ_NO_SUB   INTEGER      NOT NULL,
  CANCEL_DATE  VARCHAR(8),
  CANCEL_AMT   BIGINT       NOT NULL,
  CANCEL_NAME  VARCHAR(30),
  REFERENCE    VARCHAR(200),
  I_EMP_NO     VARCHAR(20),
  I_DATE       TIMESTAMP,
  I_IP         VARCHAR(40),
  U_EMP_NO     VARCHAR(20),
  U_DATE       TIMESTAMP,
  U_IP         VARCHAR(40),
  PRIMARY KEY (SEASON_YEAR, SEQ_NO, SEQ_NO_SUB)
);
