-- Member receivables: the charges members put on their account at the outlets, the
-- settlements and payment rows of their collections, and the card-number prefixes that name a
-- card's acquirer. Collections are posted on business place "9991", POS "91".

-- Receivable occurrences, one row per charge (written by the point-of-sale programs). No unique
-- key: two equal charges of one member, date and place are two charges.
CREATE TABLE KB020MS (
  MEMBER_NO    VARCHAR(10)  NOT NULL,
  SALE_DATE    VARCHAR(8)   NOT NULL,
  UPJANG_CODE  VARCHAR(4)   NOT NULL,
  SALE_AMT     BIGINT       NOT NULL,
  REMARKS      VARCHAR(100),
  I_EMP_NO     VARCHAR(20),
  I_DATE       TIMESTAMP,
  I_IP         VARCHAR(40),
  U_EMP_NO     VARCHAR(20),
  U_DATE       TIMESTAMP,
  U_IP         VARCHAR(40)
);
CREATE INDEX KB020MS_MEMBER ON KB020MS (MEMBER_NO, SALE_DATE);
CREATE INDEX KB020MS_DATE ON KB020MS (SALE_DATE, UPJANG_CODE);

-- Receivable settlements, one row per payment kind of a collection. SALE_DATE is the payment
-- date, REAL_DATE the kind's processing date, REAL_UPJANG the place chosen at the collection;
-- PAY_CODE "125" an easy-check card payment.
CREATE TABLE KB020DS (
  MEMBER_NO    VARCHAR(10)  NOT NULL,
  SALE_DATE    VARCHAR(8)   NOT NULL,
  UPJANG_CODE  VARCHAR(4)   NOT NULL,
  REAL_DATE    VARCHAR(8),
  REAL_UPJANG  VARCHAR(4),
  PAY_CODE     VARCHAR(3)   NOT NULL,
  INCOMING     BIGINT       NOT NULL,
  REMARKS      VARCHAR(100),
  I_EMP_NO     VARCHAR(20),
  I_DATE       TIMESTAMP,
  I_IP         VARCHAR(40),
  U_EMP_NO     VARCHAR(20),
  U_DATE       TIMESTAMP,
  U_IP         VARCHAR(40)
);
CREATE INDEX KB020DS_MEMBER ON KB020DS (MEMBER_NO, REAL_DATE);
CREATE INDEX KB020DS_DATE ON KB020DS (REAL_DATE);
CREATE INDEX KB020DS_SALE ON KB020DS (SALE_DATE, UPJANG_CODE);

-- Receivable payments, one row per payment kind and card row of a collection; all rows of one
-- collection share its bill (BILL_NO counted from 1 per date, place and POS). Easy-check and
-- card rows both carry PAY_CODE "120" and their own row numbers in SEQ_NO; NORMAL_AGREE_YN
-- tells them apart ("N" easy-check, "Y" card). CARD_NO holds the protected form; TRACK_TWO is
-- never filled by this program.
CREATE TABLE KB030MS (
  MEMBER_NO          VARCHAR(10)  NOT NULL,
  IPGUM_DATE         VARCHAR(8)   NOT NULL,
  UPJANG_CODE        VARCHAR(4)   NOT NULL,
  POS_NO             VARCHAR(2)   NOT NULL,
  BILL_NO            VARCHAR(10)  NOT NULL,
  PAY_CODE           VARCHAR(3)   NOT NULL,
  SEQ_NO             INTEGER      NOT NULL,
  SALE_YN            VARCHAR(1)   NOT NULL,
  IPGUM_AMT          BIGINT       NOT NULL,
  REMARKS            VARCHAR(100),
  SLIP_NO            VARCHAR(20),
  AGREE_YN           VARCHAR(1),
  CARD_NO            VARCHAR(400),
  VALID_THRU         VARCHAR(4),
  HALBU_MONTH        INTEGER,
  AGREE_NO           VARCHAR(20),
  ORG_AGREE_NO       VARCHAR(20),
  AGREE_DATE         VARCHAR(8),
  CARD_COMPANY_CODE  VARCHAR(10),
  CARD_COMPANY_NAME  VARCHAR(100),
  ISSUE_COMPANY_CODE VARCHAR(10),
  ISSUE_COMPANY_NAME VARCHAR(100),
  CARD_JOIN_NO       VARCHAR(20),
  NORMAL_AGREE_YN    VARCHAR(1),
  TRACK_TWO          VARCHAR(400),
  I_EMP_NO           VARCHAR(20),
  I_DATE             TIMESTAMP,
  I_IP               VARCHAR(40),
  U_EMP_NO           VARCHAR(20),
  U_DATE             TIMESTAMP,
  U_IP               VARCHAR(40)
);
CREATE INDEX KB030MS_MEMBER ON KB030MS (MEMBER_NO, IPGUM_DATE);
CREATE INDEX KB030MS_BILL ON KB030MS (IPGUM_DATE, UPJANG_CODE, POS_NO, BILL_NO);

-- Card-number prefixes: the first four and the last two digits of a card number name its
-- acquirer, a code of the common-code list "Z0021".
CREATE TABLE KA010MS (
  CARD_NO_CLASS_1   VARCHAR(4)   NOT NULL,
  CARD_NO_CLASS_4   VARCHAR(2)   NOT NULL,
  CARD_COMPANY_CODE VARCHAR(4)   NOT NULL,
  I_EMP_NO          VARCHAR(20),
  I_DATE            TIMESTAMP,
  I_IP              VARCHAR(40),
  U_EMP_NO          VARCHAR(20),
  U_DATE            TIMESTAMP,
  U_IP              VARCHAR(40),
  PRIMARY KEY (CARD_NO_CLASS_1, CARD_NO_CLASS_4)
);

-- The sale line's other taxes 1 and 2, the last parts of the sales amount breakdown.
ALTER TABLE IA010MS ADD COLUMN ETC1_AMT BIGINT;
ALTER TABLE IA010MS ADD COLUMN ETC2_AMT BIGINT;
