-- The daily business reports: the daily figures per business place and guest type, the
-- archived closing figures of 2020, and the room system's folio sales and room charges that
-- its balance functions add up (FN_DC020MS_03, FN_DC040MS_02, FN_DC030MS_04).

-- Daily sales of a business place by guest type (DIVISION, named by ZX010MS head "S0008");
-- written by the resort's point-of-sale summary, only read here.
CREATE TABLE SA030MS (
  SALE_DATE   VARCHAR(8)  NOT NULL,
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  DIVISION    VARCHAR(10) NOT NULL,
  GUESTS      BIGINT,
  SALE_AMT    BIGINT,
  NET_AMT     BIGINT,
  PRIMARY KEY (SALE_DATE, UPJANG_CODE, DIVISION)
);

-- The closing figures of 2020, moved out of KF060MS into an archive of the same columns.
CREATE TABLE KF060MS_2020 (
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

-- Folio sales (DC020MS) and room charges (DC040MS) of a stay per task date, as the room
-- system posts them.
CREATE TABLE DC020MS (
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  RSV_NO      VARCHAR(20) NOT NULL,
  MANAGE_NO   VARCHAR(5)  NOT NULL,
  TASK_DATE   VARCHAR(8)  NOT NULL,
  AMT         BIGINT
);
CREATE INDEX DC020MS_STAY ON DC020MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE);

CREATE TABLE DC040MS (
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  RSV_NO      VARCHAR(20) NOT NULL,
  MANAGE_NO   VARCHAR(5)  NOT NULL,
  TASK_DATE   VARCHAR(8)  NOT NULL,
  AMT         BIGINT
);
CREATE INDEX DC040MS_STAY ON DC040MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE);
