-- Season-ticket desk tables that the season-ticket lookups read: the groups and the reception
-- rows of the earlier ledger.

-- Groups (a club, a company) handled by one clerk of the desk.
CREATE TABLE KG040MS (
  GROUP_NO       VARCHAR(5)  NOT NULL PRIMARY KEY,
  GROUP_NAME     VARCHAR(60),
  DELEGATE_NAME  VARCHAR(60),
  DELEGATE_TEL   VARCHAR(20),
  DELEGATE_EMAIL VARCHAR(60),
  ACCEPT_DATE    VARCHAR(8),
  CANCEL_DATE    VARCHAR(8),
  CHARGE_EMP_NO  VARCHAR(10),
  REMARKS        VARCHAR(200),
  I_EMP_NO       VARCHAR(20),
  I_DATE         TIMESTAMP,
  I_IP           VARCHAR(40),
  U_EMP_NO       VARCHAR(20),
  U_DATE         TIMESTAMP,
  U_IP           VARCHAR(40)
);

-- Reception rows of the earlier ledger; each hangs off the deposit (SEASON_YEAR, SEQ_NO)
-- that paid for it.
CREATE TABLE KG020MS (
  SEASON_YEAR        VARCHAR(4)  NOT NULL,
  SEQ_NO             VARCHAR(10),
  ACCEPT_NO          VARCHAR(10) NOT NULL,
  ACCEPT_DATE        VARCHAR(8),
  MEMBER_NO          VARCHAR(10),
  APPLICANT_NAME     VARCHAR(40),
  APPLICANT_NAME_ENG VARCHAR(100),
  SEX                VARCHAR(1),
  ID_NO              VARCHAR(400),
  TEL_NO             VARCHAR(400),
  EMAIL              VARCHAR(400),
  ZIP_CODE           VARCHAR(6),
  ADDRESS1           VARCHAR(1000),
  ADDRESS2           VARCHAR(1000),
  DAESO_GUBUN        VARCHAR(1),
  ACCEPT_GUBUN       VARCHAR(2),
  ISSUE_GUBUN        VARCHAR(1),
  RATE_GUBUN         VARCHAR(1),
  SEASON_TICKET_AMT  BIGINT,
  REMARKS            VARCHAR(200),
  SEASON_TICKET_NO   VARCHAR(10),
  AFRESERVENO        VARCHAR(30),
  I_EMP_NO           VARCHAR(20),
  I_DATE             TIMESTAMP,
  I_IP               VARCHAR(40),
  U_EMP_NO           VARCHAR(20),
  U_DATE             TIMESTAMP,
  U_IP               VARCHAR(40),
  PRIMARY KEY (SEASON_YEAR, ACCEPT_NO)
);
CREATE INDEX KG020MS_TICKET ON KG020MS (SEASON_TICKET_NO);
