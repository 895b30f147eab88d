-- Card issue: the daily rate table and the staff's daily lift use.

-- KG240MS: one row per date of the four daily rates, whole numbers: 통합 (RATE10) and 패통
-- (RATE50), each for non-members (NOMEM61) and members (MEM60).
CREATE TABLE KG240MS (
  ACCEPT_DATE     VARCHAR(8)   NOT NULL PRIMARY KEY,
  RATE10_NOMEM61  BIGINT,
  RATE10_MEM60    BIGINT,
  RATE50_NOMEM61  BIGINT,
  RATE50_MEM60    BIGINT,
  I_EMP_NO        VARCHAR(20),
  I_DATE          TIMESTAMP,
  I_IP            VARCHAR(40),
  U_EMP_NO        VARCHAR(20),
  U_DATE          TIMESTAMP,
  U_IP            VARCHAR(40)
);

-- KG050DT: the lift use of staff and A/B staff cards per day, filled from the lift-gate system
-- outside this program; the office only adds remarks and corrects DEPT_NAME and WORK_GUBUN.
-- STAFF_GUBUN "A/B" or "임직원"; WORK_GUBUN "업무" or "복리후생"; SUM_YN "Y"/"N".
-- A row is found by USE_DATE, SEQ_NO, EMP_NO and RF_NUMBER together.
CREATE TABLE KG050DT (
  USE_DATE     VARCHAR(8)    NOT NULL,
  STAFF_GUBUN  VARCHAR(10),
  WORK_GUBUN   VARCHAR(20),
  DEPT_NAME    VARCHAR(50),
  EMP_NO       VARCHAR(20),
  EMP_NAME     VARCHAR(50),
  RF_NUMBER    VARCHAR(20),
  USE_CNT      INTEGER,
  REMARKS      VARCHAR(100),
  SEQ_NO       INTEGER       NOT NULL,
  SUM_YN       VARCHAR(1),
  U_EMP_NO     VARCHAR(20),
  U_DATE       TIMESTAMP,
  U_IP         VARCHAR(40)
);
CREATE INDEX KG050DT_USE_DATE ON KG050DT (USE_DATE);
