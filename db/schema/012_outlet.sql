-- The business calendar and the deposit-refund outlet (business place "9005"): the refunds
-- of deposits and the closings of the refund machines. The outlet's sales and the cash the
-- office pays out to it are point-of-sale rows (IA010MS, IA020MS).

-- One row per calendar day. YOIL_CODE is the weekday: "1" Sunday to "7" Saturday.
CREATE TABLE ZX020MS (
  CALN_DATE   VARCHAR(8)   NOT NULL PRIMARY KEY,
  YOIL_CODE   VARCHAR(1)   NOT NULL,
  REMARKS     VARCHAR(100),
  I_EMP_NO    VARCHAR(20),
  I_DATE      TIMESTAMP,
  I_IP        VARCHAR(40),
  U_EMP_NO    VARCHAR(20),
  U_DATE      TIMESTAMP,
  U_IP        VARCHAR(40)
);

-- Deposit refunds paid back at the outlet, one row per refunded item. SALE_YN "Y" a refund,
-- any other value its cancel; RETURN_AMT is the amount paid back (negated on a cancel).
CREATE TABLE IA050MS (
  RETURN_DATE  VARCHAR(8)   NOT NULL,
  RETURN_NO    VARCHAR(10)  NOT NULL,
  SALE_YN      VARCHAR(1)   NOT NULL,
  SALE_DATE    VARCHAR(8),
  UPJANG_CODE  VARCHAR(4),
  POS_NO       VARCHAR(2),
  BILL_NO      VARCHAR(10),
  RETURN_AMT   BIGINT,
  REMARKS      VARCHAR(200),
  I_EMP_NO     VARCHAR(20),
  I_DATE       TIMESTAMP,
  I_IP         VARCHAR(40),
  U_EMP_NO     VARCHAR(20),
  U_DATE       TIMESTAMP,
  U_IP         VARCHAR(40)
);
CREATE INDEX IA050MS_RETURN ON IA050MS (RETURN_DATE, RETURN_NO);

-- Closings of the refund machines: per machine and sales day, the items and amounts it
-- confirmed and the cash deposited, booked on IPGO_DATE. DEVICE_ID "9" is the counter's own
-- machine, whose confirmed items count as refunds of the sales day.
CREATE TABLE IA050DT (
  SALE_DATE       VARCHAR(8)   NOT NULL,
  DEVICE_ID       VARCHAR(10)  NOT NULL,
  IPGO_DATE       VARCHAR(8),
  CONFIRM_CNT     INTEGER,
  CONFIRM_AMT     BIGINT,
  DEPOSIT_AMOUNT  BIGINT,
  REMARKS         VARCHAR(200),
  I_EMP_NO        VARCHAR(20),
  I_DATE          TIMESTAMP,
  I_IP            VARCHAR(40),
  U_EMP_NO        VARCHAR(20),
  U_DATE          TIMESTAMP,
  U_IP            VARCHAR(40)
);
CREATE INDEX IA050DT_SALE ON IA050DT (SALE_DATE, DEVICE_ID);
CREATE INDEX IA050DT_IPGO ON IA050DT (IPGO_DATE);
