-- Golf front desk payment lines (written by the golf system; PAY_CODE a code of "Z0016").
CREATE TABLE HA050MS (
  SALE_DATE    VARCHAR(8)  NOT NULL,
  UPJANG_CODE  VARCHAR(4),
  PAY_CODE     VARCHAR(3),
  PAY_AMT      BIGINT
);
CREATE INDEX HA050MS_DATE ON HA050MS (SALE_DATE, PAY_CODE);
