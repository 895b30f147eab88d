-- The lift-gate system's tables as this program reads them: the daily use rows and the
-- blacklist of its schema RFGATE, and the pass log it offers through a database link
-- (gatelink.GATELOG2). Here they are attached databases (see platform/db/gate.h); the gate
-- system fills them, the demo generator stands in for it. IF NOT EXISTS: the demo runs this
-- script again on a new gate file.

-- One row per day and card (season tickets) or member (other tickets). USE_TOTAL counts all
-- passes of the day, the USE_ columns after it the passes at three lifts.
CREATE TABLE IF NOT EXISTS RFGATE.GATEUSE (
  USE_DATE    VARCHAR(8)  NOT NULL,
  GUBUN       VARCHAR(20) NOT NULL,
  TICKET_KIND VARCHAR(40),
  RF_NUMBER   VARCHAR(20),
  MEMBER_NO   VARCHAR(20),
  USE_TOTAL   BIGINT,
  USE_KARUN   BIGINT,
  USE_LUCHEN  BIGINT,
  USE_KUREN   BIGINT
);
CREATE INDEX IF NOT EXISTS RFGATE.GATEUSE_KIND_DATE ON GATEUSE (GUBUN, USE_DATE);
CREATE INDEX IF NOT EXISTS RFGATE.GATEUSE_RF ON GATEUSE (RF_NUMBER, USE_DATE);
CREATE INDEX IF NOT EXISTS RFGATE.GATEUSE_MEMBER ON GATEUSE (MEMBER_NO, USE_DATE);
CREATE INDEX IF NOT EXISTS RFGATE.GATEUSE_DATE ON GATEUSE (USE_DATE);

-- One entry per card (RF_NUMBER, season tickets) or member (MEMBER_NO, other tickets).
CREATE TABLE IF NOT EXISTS RFGATE.BLACKLIST (
  GUBUN       VARCHAR(20),
  TICKET_KIND VARCHAR(40),
  RF_NUMBER   VARCHAR(20),
  MEMBER_NO   VARCHAR(20),
  BLACK_YN    VARCHAR(1),
  SEARCH_YN   VARCHAR(1),
  GATE_USE_YN VARCHAR(1),
  REMARKS     VARCHAR(200),
  I_EMP_NO    VARCHAR(20),
  I_DATE      TIMESTAMP,
  I_IP        VARCHAR(40),
  U_EMP_NO    VARCHAR(20),
  U_DATE      TIMESTAMP,
  U_IP        VARCHAR(40)
);
CREATE INDEX IF NOT EXISTS RFGATE.BLACKLIST_RF ON BLACKLIST (RF_NUMBER);
CREATE INDEX IF NOT EXISTS RFGATE.BLACKLIST_MEMBER ON BLACKLIST (MEMBER_NO);

-- One row per pass; REASON is empty for an accepted pass.
CREATE TABLE IF NOT EXISTS gatelink.GATELOG2 (
  PASSTIME  TIMESTAMP   NOT NULL,
  GATEID    INTEGER,
  GUBUN     VARCHAR(40),
  CARDTYPE  VARCHAR(20),
  SERIALNO  VARCHAR(20),
  REASON    VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS gatelink.GATELOG2_TIME ON GATELOG2 (PASSTIME);
CREATE INDEX IF NOT EXISTS gatelink.GATELOG2_SERIAL ON GATELOG2 (SERIALNO, PASSTIME);
