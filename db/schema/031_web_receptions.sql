-- Web season-ticket applications and the change history of tickets.
--
-- KG015MS: one row per application made on the resort's web site, written by the web site
-- only (this program never writes it). Dates and times are text beginning with "YYYYMMDD".
-- FMEMBERID and FJUMINNO hold the protected form (FN_ZA010MS_03) and are read only through
-- FN_ZA010MS_04. FCASH: "Bank", "Card", "NoBank", "Cbank"; FCOMPLETECODE: "Y" paid, "N" not
-- paid, "C" cancelled.
CREATE TABLE KG015MS (
  FRESERVENO       VARCHAR(6)    NOT NULL PRIMARY KEY,
  FRESERVEDATE     VARCHAR(20),
  RECEIVE_DATE     VARCHAR(20),
  RECEIVE_NAME     VARCHAR(30),
  APPROVAL_TIME    VARCHAR(20),
  APPROVAL_NO      VARCHAR(20),
  FCASH            VARCHAR(10),
  FCOMPLETECODE    VARCHAR(1),
  FAPPSTATE        VARCHAR(20),
  FRESERVESTATE    VARCHAR(20),
  FBANK            VARCHAR(50),
  FTOTALPRICE      BIGINT,
  FCANCEL_DATE     VARCHAR(8),
  FCODE            VARCHAR(1),
  FCASU            VARCHAR(2),
  FCHASU           VARCHAR(4),
  FISMEMBER        VARCHAR(10),
  FMEM_GU          VARCHAR(30),
  FMEMBERNO        VARCHAR(20),
  FMEMBERID        VARCHAR(400),
  FMEMBERNAME      VARCHAR(100),
  FMEMBERNAME_ENG  VARCHAR(100),
  JUMIN1           VARCHAR(6),
  JUMIN2           VARCHAR(7),
  FJUMINNO         VARCHAR(400),
  FZIPCODE         VARCHAR(7),
  FADDRESS         VARCHAR(300),
  FMOBILE          VARCHAR(20),
  FEMAIL           VARCHAR(100),
  FAPPNAME         VARCHAR(100),
  RECEIPT_KIND     VARCHAR(10),
  DAESO_KIND       VARCHAR(10),
  SEASON_KIND      VARCHAR(20),
  MEM_NAME         VARCHAR(50),
  TAX_GUBUN        VARCHAR(1),
  TAX_PHONE        VARCHAR(20),
  TAX_COM_GUBUN    VARCHAR(1),
  AREA_CODE        VARCHAR(2),
  AREA_NAME        VARCHAR(20),
  AGE              INTEGER,
  COMPANY_NAME     VARCHAR(50),
  COMPANY_NO       VARCHAR(10),
  COMPANY_PERSON1  VARCHAR(20),
  COMPANY_PERSON2  VARCHAR(20)
);
CREATE INDEX KG015MS_RECEIVE ON KG015MS (RECEIVE_DATE);

-- KG290MS: one pair of rows per change of a ticket ('O' the holder before, 'N' after).
-- ORG_ACCEPT_NO is the first reception of the chain of changes. ID_NO, TEL_NO, EMAIL go
-- through FN_ZA010MS_03, the address lines through FN_ZA010MS_10. Only the insert is audited.
CREATE TABLE KG290MS (
  SEASON_YEAR        VARCHAR(4)    NOT NULL,
  ORG_ACCEPT_NO      VARCHAR(10)   NOT NULL,
  CHANGE_SEQ         INTEGER       NOT NULL,
  NEW_OLD_CHECK      VARCHAR(1)    NOT NULL,
  CHANGE_DATE        VARCHAR(8),
  CHANGE_CODE        VARCHAR(2),
  CHANGE_FEE         BIGINT        DEFAULT 0,
  MEMBER_NO          VARCHAR(20),
  APPLICANT_NAME     VARCHAR(100),
  ID_NO              VARCHAR(400),
  TEL_NO             VARCHAR(400),
  EMAIL              VARCHAR(400),
  ZIP_CODE           VARCHAR(7),
  ADDRESS1           VARCHAR(1000),
  ADDRESS2           VARCHAR(1000),
  SEASON_UNIT_AMT    BIGINT,
  SEASON_SALE_AMT    BIGINT,
  SEASON_TICKET_AMT  BIGINT,
  SEASON_TICKET_NO   VARCHAR(10),
  I_EMP_NO           VARCHAR(20),
  I_DATE             TIMESTAMP,
  I_IP               VARCHAR(40),
  PRIMARY KEY (SEASON_YEAR, ORG_ACCEPT_NO, CHANGE_SEQ, NEW_OLD_CHECK)
);
CREATE INDEX KG290MS_DATE ON KG290MS (CHANGE_DATE);

CREATE INDEX KG220MS_AFRESERVENO ON KG220MS (AFRESERVENO);
