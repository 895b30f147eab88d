-- Card-network data: what the card companies owe and paid, the KSNET network's approvals and
-- transaction file, and the BC card deposit lines. The own side is IA030MS (POS card approvals).
-- Card company codes are the common codes of head "Z0021".

-- Card usage per sales day and card company (filled by the daily closing).
CREATE TABLE KA020MS (
  SALE_DATE          VARCHAR(8)   NOT NULL,
  CARD_COMPANY_CODE  VARCHAR(10)  NOT NULL,
  USE_CNT            INTEGER,
  USE_AMT            BIGINT,
  I_EMP_NO           VARCHAR(20),
  I_DATE             TIMESTAMP,
  I_IP               VARCHAR(40),
  U_EMP_NO           VARCHAR(20),
  U_DATE             TIMESTAMP,
  U_IP               VARCHAR(40),
  PRIMARY KEY (SALE_DATE, CARD_COMPANY_CODE)
);

-- Deposits a card company paid against one usage row, with the commission it kept. SEQ_NO numbers
-- the deposits of one usage row.
CREATE TABLE KA030MS (
  SALE_DATE          VARCHAR(8)   NOT NULL,
  CARD_COMPANY_CODE  VARCHAR(10)  NOT NULL,
  SEQ_NO             VARCHAR(10)  NOT NULL,
  IPGUM_DATE         VARCHAR(8),
  IPGUM_AMT          BIGINT,
  COMMISSION         BIGINT,
  SLIP_NO            VARCHAR(20),
  I_EMP_NO           VARCHAR(20),
  I_DATE             TIMESTAMP,
  I_IP               VARCHAR(40),
  U_EMP_NO           VARCHAR(20),
  U_DATE             TIMESTAMP,
  U_IP               VARCHAR(40),
  PRIMARY KEY (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO)
);
CREATE INDEX KA030MS_IPGUM ON KA030MS (IPGUM_DATE, CARD_COMPANY_CODE);

-- KSNET approvals, one row per approval ("Y") or cancellation ("N", amount negated). SALE_DATE and
-- the four own keys stay empty until the row is matched to an IA030MS row; COMPARE_DATE is set
-- once the row took part in a comparison. No unique key: the network may send a row twice.
CREATE TABLE KA040MS (
  AGREE_DATE         VARCHAR(8),
  AGREE_NO           VARCHAR(20),
  CARD_NO            VARCHAR(400),
  AGREE_AMT          BIGINT,
  CANCEL_YN          VARCHAR(1),
  CANCEL_DATE        VARCHAR(8),
  CARD_COMPANY_NAME  VARCHAR(100),
  CARD_COMPANY_CODE  VARCHAR(10),
  T_ID               VARCHAR(20),
  IPGUM_PLANDATE     VARCHAR(8),
  IPGUM_DATE         VARCHAR(8),
  TID_GUBUN          VARCHAR(1),
  REMARKS            VARCHAR(200),
  SALE_DATE          VARCHAR(8),
  UPJANG_CODE        VARCHAR(4),
  POS_NO             VARCHAR(2),
  BILL_NO            VARCHAR(10),
  SALE_YN            VARCHAR(1),
  SALE_AMT           BIGINT,
  COMPARE_DATE       VARCHAR(8),
  I_EMP_NO           VARCHAR(20),
  I_DATE             TIMESTAMP,
  I_IP               VARCHAR(40),
  U_EMP_NO           VARCHAR(20),
  U_DATE             TIMESTAMP,
  U_IP               VARCHAR(40)
);
CREATE INDEX KA040MS_AGREE ON KA040MS (AGREE_DATE, AGREE_NO);
CREATE INDEX KA040MS_SALE ON KA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN);

-- BC card deposit lines of the KICC deposit file.
CREATE TABLE KA041MS (
  SALE_DATE          VARCHAR(8),
  CARD_NO            VARCHAR(16),
  AGREE_NO           VARCHAR(8),
  SALE_AMT           BIGINT,
  HALBU_MONTH        VARCHAR(2),
  AGREE_DATE         VARCHAR(8),
  I_EMP_NO           VARCHAR(20),
  I_DATE             TIMESTAMP,
  I_IP               VARCHAR(40),
  U_EMP_NO           VARCHAR(20),
  U_DATE             TIMESTAMP,
  U_IP               VARCHAR(40)
);
CREATE INDEX KA041MS_SALE ON KA041MS (SALE_DATE, AGREE_NO);

-- KSNET transaction file, loaded outside the program. Three kinds of row: a POS row with a network
-- transaction (TR_DT filled), a POS row without one (TR_DT empty, MYJ_TR_EXS_YN "N") and a
-- network-only row (SLS_DT shorter than 8 characters). TR_GUBUN "D" and a TMN_NO starting with
-- "D" mark the leased line.
CREATE TABLE KA100MS (
  SLS_DT             VARCHAR(8),
  BRS_CD             VARCHAR(10),
  POS_NO             VARCHAR(2),
  SEQ                VARCHAR(6),
  BLNG_NO            VARCHAR(10),
  MYJ_TR_SNO         VARCHAR(23),
  CRD_NO             VARCHAR(400),
  POS_ENR_DT         VARCHAR(8),
  POS_ENR_TM         VARCHAR(6),
  TR_DT              VARCHAR(8),
  TR_TM              VARCHAR(6),
  APRV_AMT           BIGINT,
  APRV_NO            VARCHAR(20),
  TR_GUBUN           VARCHAR(1),
  TMN_NO             VARCHAR(20),
  POS_TR_EXS_YN      VARCHAR(1),
  MYJ_TR_EXS_YN      VARCHAR(1),
  I_EMP_NO           VARCHAR(20),
  I_DATE             TIMESTAMP,
  I_IP               VARCHAR(40),
  U_EMP_NO           VARCHAR(20),
  U_DATE             TIMESTAMP,
  U_IP               VARCHAR(40)
);
CREATE INDEX KA100MS_SLS ON KA100MS (SLS_DT);
CREATE INDEX KA100MS_TR ON KA100MS (TR_DT);

-- The own card approvals as the reconciliation reads them: by bill key and by approval.
CREATE INDEX IA030MS_SALEKEY ON IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN);
CREATE INDEX IA030MS_AGREE ON IA030MS (AGREE_DATE, AGREE_NO);
