-- Cash receipts approved outside the points of sale and entered by hand: one row per
-- approval, numbered from 1 within its sales date. CARD_NO holds the protected form
-- (FN_ZA010MS_03), hence its width. The screen writes the U_ audit columns only.
CREATE TABLE KA046MS (
  SALE_DATE     VARCHAR(8)   NOT NULL,
  PAY_SEQ       INTEGER      NOT NULL,
  UPJANG_CODE   VARCHAR(4),
  POS_NO        VARCHAR(2),
  BILL_NO       VARCHAR(4),
  SALE_YN       VARCHAR(1),
  AGREE_YN      VARCHAR(1),
  INDIVIDUAL_YN VARCHAR(1),
  CARD_NO       VARCHAR(400),
  TRACK_TWO     VARCHAR(30),
  AGREE_AMT     BIGINT,
  AGREE_NO      VARCHAR(30),
  AGREE_DATE    VARCHAR(8),
  MESSAGE       VARCHAR(50),
  I_EMP_NO      VARCHAR(20),
  I_DATE        TIMESTAMP,
  I_IP          VARCHAR(40),
  U_EMP_NO      VARCHAR(20),
  U_DATE        TIMESTAMP,
  U_IP          VARCHAR(40),
  PRIMARY KEY (SALE_DATE, PAY_SEQ)
);

-- The list searches by approval date as well as by sales date; a bill is looked up by its key.
CREATE INDEX KA046MS_AGREE_DATE ON KA046MS (AGREE_DATE);
CREATE INDEX KA046MS_BILL ON KA046MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO);

-- The cash-receipt list searches the point-of-sale receipts by approval date too.
CREATE INDEX IA035MS_AGREE_DATE ON IA035MS (AGREE_DATE);
