-- The refund, transfer, deferred-payment, event and package reports read these tables of the
-- resort's event and room systems; nothing here writes them but the package-master save.

-- Sale lines of an event (banquet), per sale date and outlet.
CREATE TABLE FA040MS (
  EVENT_NO    VARCHAR(20) NOT NULL,
  SALE_DATE   VARCHAR(8)  NOT NULL,
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  SALE_AMT    BIGINT,
  NET_AMT     BIGINT,
  VAT_AMT     BIGINT
);
CREATE INDEX FA040MS_DATE ON FA040MS (SALE_DATE);

-- Package definitions: a package ("53" + 8) of a master ("52" + 8), its price and validity,
-- and the guest type, season and room type that pick it for a stay.
CREATE TABLE JI010MS (
  PAKAGE_NO     VARCHAR(10) NOT NULL PRIMARY KEY,
  PAKAGE_NAME   VARCHAR(100),
  PKG_MASTER_NO VARCHAR(10),
  SALE_AMT      BIGINT,
  USE_DATE_FROM VARCHAR(8),
  USE_DATE_TO   VARCHAR(8),
  GUEST_TYPE    VARCHAR(3),
  SEASON_CODE   VARCHAR(2),
  ROOM_TYPE     VARCHAR(10)
);
CREATE INDEX JI010MS_PICK ON JI010MS (GUEST_TYPE, SEASON_CODE, ROOM_TYPE);

-- Season code of a business place on a day.
CREATE TABLE CX011MS (
  UPJANG_CODE VARCHAR(4) NOT NULL,
  USE_DATE    VARCHAR(8) NOT NULL,
  SEASON_CODE VARCHAR(2),
  PRIMARY KEY (UPJANG_CODE, USE_DATE)
);

-- Package coupons issued to a stay on a day; the third character of GUEST_TYPE is the coupon
-- count.
CREATE TABLE DA091MS (
  TASK_DATE   VARCHAR(8)  NOT NULL,
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  RSV_NO      VARCHAR(20) NOT NULL,
  MANAGE_NO   VARCHAR(5)  NOT NULL,
  SEQ_NO      VARCHAR(5)  NOT NULL,
  GUEST_TYPE  VARCHAR(3),
  COUPON_NO   VARCHAR(20)
);
CREATE INDEX DA091MS_DATE ON DA091MS (TASK_DATE);

-- A stay's room nights and their room amounts.
CREATE TABLE DA030MS (
  TASK_DATE   VARCHAR(8)  NOT NULL,
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  RSV_NO      VARCHAR(20) NOT NULL,
  MANAGE_NO   VARCHAR(5)  NOT NULL,
  UNIT_AMT    BIGINT
);
CREATE INDEX DA030MS_RSV ON DA030MS (UPJANG_CODE, RSV_NO, TASK_DATE);

-- Coupon uses are found by the coupon number the sale line carries.
CREATE INDEX IA010MS_ACCEPT_MEMBER ON IA010MS (ACCEPT_MEMBER_NO);
