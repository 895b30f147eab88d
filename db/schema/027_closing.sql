-- The daily closing: the office's per-place close flags, the re-closing requests and the
-- users who approve them, and the closed figures the closing procedures write for a sales
-- date (each closing step first removes what it wrote for the date, so a re-close replaces).

-- Users of the resort's programs (employee number and name), read for the approver's name.
CREATE TABLE ZA010MS (
  EMP_NO    VARCHAR(20)  NOT NULL PRIMARY KEY,
  EMP_NAME  VARCHAR(50),
  I_EMP_NO  VARCHAR(20),
  I_DATE    TIMESTAMP,
  I_IP      VARCHAR(40),
  U_EMP_NO  VARCHAR(20),
  U_DATE    TIMESTAMP,
  U_IP      VARCHAR(40)
);

-- Close rows per sales date and business place: the place's own closing makes the row; its
-- CLOSE_YN is the office's check that the place's figures are final.
CREATE TABLE KE020MS (
  SALE_DATE   VARCHAR(8)  NOT NULL,
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  CLOSE_YN    VARCHAR(1),
  I_EMP_NO    VARCHAR(20),
  I_DATE      TIMESTAMP,
  I_IP        VARCHAR(40),
  U_EMP_NO    VARCHAR(20),
  U_DATE      TIMESTAMP,
  U_IP        VARCHAR(40),
  PRIMARY KEY (SALE_DATE, UPJANG_CODE)
);

-- Re-closing requests: UPJANG_GUBUN "00" a request on the whole day; CONFIRM_YN "Y" approved
-- by CONFIRM_ID, "N" open.
CREATE TABLE KE020DT (
  SALE_DATE       VARCHAR(8)   NOT NULL,
  SEQ_NO          INTEGER      NOT NULL,
  UPJANG_GUBUN    VARCHAR(2),
  REMAGAM_REMARKS VARCHAR(200),
  CONFIRM_ID      VARCHAR(20),
  CONFIRM_YN      VARCHAR(1),
  I_EMP_NO        VARCHAR(20),
  I_DATE          TIMESTAMP,
  I_IP            VARCHAR(40),
  U_EMP_NO        VARCHAR(20),
  U_DATE          TIMESTAMP,
  U_IP            VARCHAR(40),
  PRIMARY KEY (SALE_DATE, SEQ_NO)
);

-- Advance receipts of a closed date.
CREATE TABLE KF030MS (
  SALE_DATE   VARCHAR(8)  NOT NULL PRIMARY KEY,
  DEPOSIT_AMT BIGINT,
  I_EMP_NO    VARCHAR(20),
  I_DATE      TIMESTAMP,
  I_IP        VARCHAR(40),
  U_EMP_NO    VARCHAR(20),
  U_DATE      TIMESTAMP,
  U_IP        VARCHAR(40)
);

-- Customer receivables of a closed date per place: carried over, the day's additions and
-- reductions (negative), and the cumulative balance.
CREATE TABLE KF050MS (
  SALE_DATE    VARCHAR(8)  NOT NULL,
  UPJANG_CODE  VARCHAR(4)  NOT NULL,
  UNPAID_TRANS BIGINT,
  UNPAID_ADD   BIGINT,
  UNPAID_SUB   BIGINT,
  UNPAID_SUM   BIGINT,
  I_EMP_NO     VARCHAR(20),
  I_DATE       TIMESTAMP,
  I_IP         VARCHAR(40),
  U_EMP_NO     VARCHAR(20),
  U_DATE       TIMESTAMP,
  U_IP         VARCHAR(40),
  PRIMARY KEY (SALE_DATE, UPJANG_CODE)
);

-- Closed daily sales per place with the place's division triple (GUBUN1 division, GUBUN2
-- department, GUBUN3 reporting line; empty for a place without a business-place row).
CREATE TABLE KF060MS (
  SALE_DATE   VARCHAR(8)  NOT NULL,
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  GUBUN1      VARCHAR(10),
  GUBUN2      VARCHAR(10),
  GUBUN3      VARCHAR(10),
  GUESTS      BIGINT,
  SALE_AMT    BIGINT,
  NET_AMT     BIGINT,
  TIP_AMT     BIGINT,
  VAT_AMT     BIGINT,
  EXCISE_AMT  BIGINT,
  EDU_AMT     BIGINT,
  VILLAGE_AMT BIGINT,
  SPORTS_AMT  BIGINT,
  TOUR_AMT    BIGINT,
  ASSOC_AMT   BIGINT,
  ETC1_AMT    BIGINT,
  ETC2_AMT    BIGINT,
  I_EMP_NO    VARCHAR(20),
  I_DATE      TIMESTAMP,
  I_IP        VARCHAR(40),
  U_EMP_NO    VARCHAR(20),
  U_DATE      TIMESTAMP,
  U_IP        VARCHAR(40),
  PRIMARY KEY (SALE_DATE, UPJANG_CODE)
);
CREATE INDEX KF060MS_GUBUN ON KF060MS (SALE_DATE, GUBUN1, GUBUN2, GUBUN3);

-- Closed daily figures of the audit report, per place and triple.
CREATE TABLE KF061MS (
  SALE_DATE   VARCHAR(8)  NOT NULL,
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  GUBUN1      VARCHAR(10),
  GUBUN2      VARCHAR(10),
  GUBUN3      VARCHAR(10),
  GUESTS      BIGINT,
  NET_AMT     BIGINT,
  TIP_AMT     BIGINT,
  VAT_AMT     BIGINT,
  I_EMP_NO    VARCHAR(20),
  I_DATE      TIMESTAMP,
  I_IP        VARCHAR(40),
  U_EMP_NO    VARCHAR(20),
  U_DATE      TIMESTAMP,
  U_IP        VARCHAR(40),
  PRIMARY KEY (SALE_DATE, UPJANG_CODE)
);

-- Closed daily collections per division triple, by collection kind, and their total.
CREATE TABLE KF070MS (
  SALE_DATE        VARCHAR(8)  NOT NULL,
  GUBUN1           VARCHAR(10),
  GUBUN2           VARCHAR(10),
  GUBUN3           VARCHAR(10),
  DEPOSIT_AMT      BIGINT,
  CASH_AMT         BIGINT,
  CARD_AMT         BIGINT,
  DEFERED_AMT      BIGINT,
  TRANSPER_DEPOSIT BIGINT,
  REFUND1_AMT      BIGINT,
  REFUND2_AMT      BIGINT,
  TICKET_AMT       BIGINT,
  ETC_AMT          BIGINT,
  TRANSPER_UPJANG  BIGINT,
  TOTAL_AMT        BIGINT,
  I_EMP_NO         VARCHAR(20),
  I_DATE           TIMESTAMP,
  I_IP             VARCHAR(40),
  U_EMP_NO         VARCHAR(20),
  U_DATE           TIMESTAMP,
  U_IP             VARCHAR(40)
);
CREATE INDEX KF070MS_DATE ON KF070MS (SALE_DATE, GUBUN1, GUBUN2, GUBUN3);

-- Monthly card-receivable figures per card company ("YYYYMM"): usage and deposits.
CREATE TABLE KA050MS (
  CARD_COMPANY_CODE VARCHAR(10) NOT NULL,
  SALE_MONTH        VARCHAR(6)  NOT NULL,
  CHARGE            BIGINT,
  COLLECTION        BIGINT,
  I_EMP_NO          VARCHAR(20),
  I_DATE            TIMESTAMP,
  I_IP              VARCHAR(40),
  U_EMP_NO          VARCHAR(20),
  U_DATE            TIMESTAMP,
  U_IP              VARCHAR(40),
  PRIMARY KEY (CARD_COMPANY_CODE, SALE_MONTH)
);
CREATE INDEX KA050MS_MONTH ON KA050MS (SALE_MONTH);

-- Monthly customer-receivable figures per member ("YYYYMM"): charges and collections.
CREATE TABLE KB050MS (
  MEMBER_NO  VARCHAR(10) NOT NULL,
  SALE_MONTH VARCHAR(6)  NOT NULL,
  CHARGE     BIGINT,
  COLLECTION BIGINT,
  I_EMP_NO   VARCHAR(20),
  I_DATE     TIMESTAMP,
  I_IP       VARCHAR(40),
  U_EMP_NO   VARCHAR(20),
  U_DATE     TIMESTAMP,
  U_IP       VARCHAR(40),
  PRIMARY KEY (MEMBER_NO, SALE_MONTH)
);
CREATE INDEX KB050MS_MONTH ON KB050MS (SALE_MONTH);
