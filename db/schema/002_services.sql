-- Season-ticket receptions, main-ticket links, the closing state of a sales date, and the
-- tables the photo loaders read.

-- Reception and holder master. One season year and reception number keeps the current row
-- and, after a cancellation, the cancelled row ("C") and its reversing row ("N"); a
-- suspension sets every row of the number to "L". The state completes the key: season year,
-- reception number and state are unique together (the index is made unique in 005_sales).
CREATE TABLE KG220MS (
  SEASON_YEAR          VARCHAR(4)   NOT NULL,
  ACCEPT_NO            VARCHAR(5)   NOT NULL,
  USE_YN               VARCHAR(1)   NOT NULL,
  GROUP_NO             VARCHAR(5),
  ACCEPT_DATE          VARCHAR(8),
  MEMBER_NO            VARCHAR(10),
  APPLICANT_NAME       VARCHAR(50),
  APPLICANT_NAME_ENG   VARCHAR(100),
  ID_NO                VARCHAR(400),
  TEL_NO               VARCHAR(400),
  EMAIL                VARCHAR(400),
  ZIP_CODE             VARCHAR(6),
  ADDRESS1             VARCHAR(1000),
  ADDRESS2             VARCHAR(1000),
  DAESO_GUBUN          VARCHAR(2),
  CHASU                VARCHAR(2),
  MEM_GUBUN            VARCHAR(2),
  RATE_GUBUN           VARCHAR(2),
  APP_GUBUN            VARCHAR(2),
  ACCEPT_GUBUN         VARCHAR(2),
  ISSUE_GUBUN          VARCHAR(2),
  FREE_GUBUN           VARCHAR(2),
  DNAME_GUBUN          VARCHAR(10),
  ETC_GUBUN            VARCHAR(10),
  SEASON_UNIT_AMT      BIGINT,
  SALE_QTY             INTEGER,
  SEASON_SALE_AMT      BIGINT,
  SEASON_TICKET_AMT    BIGINT,
  PICTURE              {{BLOB}},
  SEASON_TICKET_NO     VARCHAR(10),
  CONFIRM_DATE         VARCHAR(8),
  FROM_DATE            VARCHAR(8),
  TO_DATE              VARCHAR(8),
  YEAR_CHASU           VARCHAR(4),
  D_NAME               VARCHAR(100),
  SEX                  VARCHAR(1),
  REMARKS              VARCHAR(150),
  ORG_ACCEPT_NO        VARCHAR(5),
  CANCEL_DATE          VARCHAR(8),
  RF_NUMBER            VARCHAR(20),
  PRINT_YN             VARCHAR(1),
  PRINT_DATE           VARCHAR(8),
  INTERNET_YN          VARCHAR(1),
  AFRESERVENO          VARCHAR(30),
  NOTICE1              VARCHAR(150),
  NOTICE2              VARCHAR(150),
  NOTICE3              VARCHAR(150),
  AREA_CODE            VARCHAR(2),
  AREA_NAME            VARCHAR(100),
  AGE                  VARCHAR(3),
  ORG_SEASON_TICKET_NO VARCHAR(10),
  SIGN_NOSIGN          VARCHAR(2),
  BLOOD_ACCEPT_DATE    VARCHAR(8),
  BLOOD_PRINT_YN       VARCHAR(1),
  BLOOD_REMARKS        VARCHAR(150),
  PARENTS_NAME         VARCHAR(50),
  PARENTS_BIRTH        VARCHAR(8),
  EQUIPMENT            VARCHAR(1),
  FAMILY_NAME          VARCHAR(100),
  COMPANY_NAME         VARCHAR(60),
  COMPANY_NO           VARCHAR(10),
  COMPANY_PERSON1      VARCHAR(20),
  COMPANY_PERSON2      VARCHAR(20),
  COM_EMP_NAME         VARCHAR(50),
  M_VIRTUALID          VARCHAR(1),
  I_EMP_NO             VARCHAR(20),
  I_DATE               TIMESTAMP,
  I_IP                 VARCHAR(40),
  U_EMP_NO             VARCHAR(20),
  U_DATE               TIMESTAMP,
  U_IP                 VARCHAR(40)
);
CREATE INDEX KG220MS_ACCEPT ON KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN);
CREATE INDEX KG220MS_TICKET ON KG220MS (SEASON_TICKET_NO);
CREATE INDEX KG220MS_RF ON KG220MS (RF_NUMBER);
CREATE INDEX KG220MS_NAME ON KG220MS (SEASON_YEAR, APPLICANT_NAME);

-- Main-ticket links. A ticket may keep expired rows beside its valid one, so the ticket
-- number alone is not unique.
CREATE TABLE KG220PR (
  SEASON_TICKET_NO      VARCHAR(10) NOT NULL,
  MAIN_SEASON_TICKET_NO VARCHAR(10),
  MAIN_APPLICANT_NAME   VARCHAR(50),
  USE_DATE_TO           VARCHAR(8)  NOT NULL,
  I_EMP_NO              VARCHAR(20),
  I_DATE                TIMESTAMP,
  I_IP                  VARCHAR(40),
  U_EMP_NO              VARCHAR(20),
  U_DATE                TIMESTAMP,
  U_IP                  VARCHAR(40)
);
CREATE INDEX KG220PR_TICKET ON KG220PR (SEASON_TICKET_NO, USE_DATE_TO);
CREATE INDEX KG220PR_MAIN ON KG220PR (MAIN_SEASON_TICKET_NO, USE_DATE_TO);

-- Closing state of a sales date: a row exists once the day has been closed.
CREATE TABLE KE010MS (
  SALE_DATE VARCHAR(8) NOT NULL PRIMARY KEY,
  CLOSE_YN  VARCHAR(1),
  SLIP_NO   VARCHAR(20),
  I_EMP_NO  VARCHAR(20),
  I_DATE    TIMESTAMP,
  I_IP      VARCHAR(40),
  U_EMP_NO  VARCHAR(20),
  U_DATE    TIMESTAMP,
  U_IP      VARCHAR(40)
);

-- Buildings (short names of room buildings).
CREATE TABLE DZ021MS (
  DONG_GUBUN      VARCHAR(10) NOT NULL PRIMARY KEY,
  DONG_SHORT_NAME VARCHAR(50)
);

-- Photos, each a JPEG stream written by other programs (the web site, staff and member
-- administration).
CREATE TABLE KG090MS (
  MEMBER_NO    VARCHAR(10) NOT NULL PRIMARY KEY,
  MEMBER_PHOTO {{BLOB}}
);

CREATE TABLE KG091MS (
  FRESERVE_NO  VARCHAR(30) NOT NULL PRIMARY KEY,
  MEMBER_NO    VARCHAR(10),
  MEMBER_PHOTO {{BLOB}}
);

CREATE TABLE BX010MS (
  MEMBER_NO    VARCHAR(10) NOT NULL PRIMARY KEY,
  MEMBER_PHOTO {{BLOB}}
);

CREATE TABLE QA010DT (
  EMP_NO  VARCHAR(20) NOT NULL PRIMARY KEY,
  EMP_PIC {{BLOB}}
);

CREATE TABLE QG011DT (
  LAB_NO  VARCHAR(20) NOT NULL PRIMARY KEY,
  LAB_IMG {{BLOB}}
);

CREATE TABLE QI120DT (
  MPCM_NO  VARCHAR(20) NOT NULL PRIMARY KEY,
  MPCM_PIC {{BLOB}}
);
