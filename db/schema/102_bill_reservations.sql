-- Bill numbers given to a payment before its save, by sale place, POS and sale date. The desks
-- of every season number the bills of one place and day, so a number reserved under one season
-- is passed over by the numbering of any other.
CREATE TABLE KG220NB (
  SALE_DATE    VARCHAR(8)  NOT NULL,
  UPJANG_CODE  VARCHAR(4)  NOT NULL,
  POS_NO       VARCHAR(2)  NOT NULL,
  BILL_NO      VARCHAR(5)  NOT NULL,
  SEASON_YEAR  VARCHAR(4),
  U_EMP_NO     VARCHAR(20),
  U_DATE       TIMESTAMP,
  U_IP         VARCHAR(40),
  PRIMARY KEY (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO)
);
