-- Sales: the season-ticket payment rows, the point-of-sale bill tables the season-ticket desk
-- posts to, and the RF card registry the lift gates read. A cancellation writes a negated copy
-- beside each row it undoes, so none of these tables has a unique key.

-- Season-ticket sale and payment rows, one per payment of a reception (SALE_YN follows the
-- reception's state). A cancelled row ("C") and its reversing row ("N") can repeat the same
-- pay code and sequence.
CREATE TABLE KG210MS (
  SEASON_YEAR      VARCHAR(4)   NOT NULL,
  ACCEPT_NO        VARCHAR(5)   NOT NULL,
  SALE_YN          VARCHAR(1)   NOT NULL,
  PAY_CODE         VARCHAR(3)   NOT NULL,
  PAY_SEQ          INTEGER      NOT NULL,
  UNIT_AMT         BIGINT,
  SALE_AMT         BIGINT,
  IPGUM_AMT        BIGINT,
  CHANGE_FEE       BIGINT,
  IPGUM_TOT        BIGINT,
  ACCEPT_DATE      VARCHAR(8),
  MEMBER_NO        VARCHAR(10),
  MEMBER_NAME      VARCHAR(100),
  APPLICANT_NAME   VARCHAR(50),
  SEASON_TICKET_NO VARCHAR(10),
  CONFIRM_DATE     VARCHAR(8),
  CANCEL_DATE      VARCHAR(8),
  AFRESERVENO      VARCHAR(30),
  INTERNET_YN      VARCHAR(1),
  ORG_ACCEPT_NO    VARCHAR(5),
  RF_NUMBER        VARCHAR(20),
  REMARKS          VARCHAR(150),
  TAX_GUBUN        VARCHAR(2),
  TAX_PHONE        VARCHAR(400),
  TAX_COM_GUBUN    VARCHAR(2),
  TAX_PRINT_YN     VARCHAR(1),
  I_EMP_NO         VARCHAR(20),
  I_DATE           TIMESTAMP,
  I_IP             VARCHAR(40),
  U_EMP_NO         VARCHAR(20),
  U_DATE           TIMESTAMP,
  U_IP             VARCHAR(40)
);
CREATE INDEX KG210MS_ACCEPT ON KG210MS (SEASON_YEAR, ACCEPT_NO);

-- Point-of-sale bill lines (sale lines). A bill is SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO;
-- SALE_YN "Y" a sale, "N" its negated cancel copy.
CREATE TABLE IA010MS (
  SALE_DATE         VARCHAR(8)   NOT NULL,
  UPJANG_CODE       VARCHAR(4)   NOT NULL,
  POS_NO            VARCHAR(2)   NOT NULL,
  BILL_NO           VARCHAR(10)  NOT NULL,
  BILL_SEQ          INTEGER      NOT NULL,
  SALE_YN           VARCHAR(1)   NOT NULL,
  MENU_CODE         VARCHAR(20),
  MENU_ITEM1        VARCHAR(10),
  MENU_ITEM2        VARCHAR(10),
  MENU_ITEM3        VARCHAR(10),
  MENU_ITEM4        VARCHAR(10),
  MENU_ITEM5        VARCHAR(10),
  TAX_YN            VARCHAR(1),
  TAX_CALCU_CODE    VARCHAR(2),
  UNIT_AMT          BIGINT,
  SALE_QTY          INTEGER,
  KOREAN_QTY        INTEGER,
  FOREIGN_QTY       INTEGER,
  DC_RATE           INTEGER,
  DC_AMT            BIGINT,
  SALE_AMT          BIGINT,
  NET_AMT           BIGINT,
  TIP_AMT           BIGINT,
  VAT_AMT           BIGINT,
  EXCISE_AMT        BIGINT,
  EDU_AMT           BIGINT,
  VILLAGE_AMT       BIGINT,
  SPORTS_AMT        BIGINT,
  TOUR_AMT          BIGINT,
  ASSOC_AMT         BIGINT,
  MEMBER_GROUP_CODE VARCHAR(10),
  GUEST_TYPE        VARCHAR(10),
  ACCEPT_MEMBER_NO  VARCHAR(20),
  MEMBER_NO         VARCHAR(20),
  MEMBER_ADD_NO     VARCHAR(30),
  TICKET_KIND       VARCHAR(10),
  RF_NUMBER         VARCHAR(20),
  SET_MENU_BILL_SEQ VARCHAR(10),
  REMARKS           VARCHAR(200),
  DC_REMARKS        VARCHAR(200),
  U_EMP_NO          VARCHAR(20),
  U_DATE            TIMESTAMP,
  U_IP              VARCHAR(40)
);
CREATE INDEX IA010MS_BILL ON IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO);

-- Point-of-sale payment lines of a bill, one per pay code and payment sequence.
CREATE TABLE IA020MS (
  SALE_DATE         VARCHAR(8)   NOT NULL,
  UPJANG_CODE       VARCHAR(4)   NOT NULL,
  POS_NO            VARCHAR(2)   NOT NULL,
  BILL_NO           VARCHAR(10)  NOT NULL,
  SALE_YN           VARCHAR(1)   NOT NULL,
  PAY_CODE          VARCHAR(3)   NOT NULL,
  PAY_SEQ           INTEGER      NOT NULL,
  SALE_AMT          BIGINT,
  MEMBER_NO         VARCHAR(20),
  MEMBER_NAME       VARCHAR(100),
  GOLF_LOCKER_NO    VARCHAR(10),
  GOLF_LOCKER_SEQ   VARCHAR(10),
  HOTEL_UPJANG_CODE VARCHAR(4),
  HOTEL_RSV_NO      VARCHAR(20),
  HOTEL_MANAGE_NO   VARCHAR(20),
  HOTEL_SEQ_NO      VARCHAR(10),
  HOTEL_ROOM_NO     VARCHAR(10),
  REMARKS           VARCHAR(200),
  U_EMP_NO          VARCHAR(20),
  U_DATE            TIMESTAMP,
  U_IP              VARCHAR(40)
);
CREATE INDEX IA020MS_BILL ON IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO);

-- Card approvals of a bill's payments (approved online or taken on a stand-alone terminal).
-- CARD_NO and TRACK_TWO hold the protected form.
CREATE TABLE IA030MS (
  SALE_DATE          VARCHAR(8)   NOT NULL,
  UPJANG_CODE        VARCHAR(4)   NOT NULL,
  POS_NO             VARCHAR(2)   NOT NULL,
  BILL_NO            VARCHAR(10)  NOT NULL,
  BILL_SEQ           INTEGER,
  SALE_YN            VARCHAR(1)   NOT NULL,
  PAY_SEQ            INTEGER      NOT NULL,
  AGREE_YN           VARCHAR(1),
  SALE_AMT           BIGINT,
  CARD_NO            VARCHAR(400),
  TRACK_TWO          VARCHAR(400),
  VALID_THRU         VARCHAR(4),
  HALBU_MONTH        INTEGER,
  AGREE_NO           VARCHAR(20),
  AGREE_DATE         VARCHAR(8),
  ORG_AGREE_NO       VARCHAR(20),
  ORG_AGREE_DATE     VARCHAR(8),
  CARD_COMPANY_CODE  VARCHAR(10),
  CARD_COMPANY_NAME  VARCHAR(100),
  ISSUE_COMPANY_CODE VARCHAR(10),
  ISSUE_COMPANY_NAME VARCHAR(100),
  CARD_JOIN_NO       VARCHAR(20),
  NORMAL_AGREE_YN    VARCHAR(1),
  CARD_REMARKS       VARCHAR(200),
  MESSAGE            VARCHAR(200),
  U_EMP_NO           VARCHAR(20),
  U_DATE             TIMESTAMP,
  U_IP               VARCHAR(40)
);
CREATE INDEX IA030MS_BILL ON IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO);

-- Cash-receipt approvals of a bill's payments. CARD_NO (the identification number) and
-- TRACK_TWO hold personal values and are wide enough for the protected form.
CREATE TABLE IA035MS (
  SALE_DATE     VARCHAR(8)   NOT NULL,
  UPJANG_CODE   VARCHAR(4)   NOT NULL,
  POS_NO        VARCHAR(2)   NOT NULL,
  BILL_NO       VARCHAR(10)  NOT NULL,
  SALE_YN       VARCHAR(1)   NOT NULL,
  PAY_SEQ       INTEGER      NOT NULL,
  AGREE_YN      VARCHAR(1),
  INDIVIDUAL_YN VARCHAR(1),
  CARD_NO       VARCHAR(400),
  TRACK_TWO     VARCHAR(400),
  AGREE_AMT     BIGINT,
  AGREE_NO      VARCHAR(20),
  AGREE_DATE    VARCHAR(8),
  MESSAGE       VARCHAR(200),
  U_EMP_NO      VARCHAR(20),
  U_DATE        TIMESTAMP,
  U_IP          VARCHAR(40)
);
CREATE INDEX IA035MS_BILL ON IA035MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO);

-- RF card registry, one row per issued card; MEMBER_NO is the holder (a season-ticket number,
-- a staff number followed by "00", an attendance holder). USE_YN: "Y" valid, "N" invalid,
-- "L" lost. Rows are added by the card-printing procedures.
CREATE TABLE BB020MS (
  RF_NUMBER  VARCHAR(20)  NOT NULL,
  MEMBER_NO  VARCHAR(20)  NOT NULL,
  SEQ_NO     INTEGER,
  ISSUE_DATE VARCHAR(8),
  USE_YN     VARCHAR(1),
  REASON     VARCHAR(200),
  REMARKS    VARCHAR(200),
  I_EMP_NO   VARCHAR(20),
  I_DATE     TIMESTAMP,
  I_IP       VARCHAR(40),
  U_EMP_NO   VARCHAR(20),
  U_DATE     TIMESTAMP,
  U_IP       VARCHAR(40)
);
CREATE INDEX BB020MS_RF ON BB020MS (RF_NUMBER);
CREATE INDEX BB020MS_MEMBER ON BB020MS (MEMBER_NO);

-- A reception keeps one row per season year, reception number and state.
DROP INDEX KG220MS_ACCEPT;
CREATE UNIQUE INDEX KG220MS_ACCEPT ON KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN);
