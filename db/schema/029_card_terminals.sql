-- Point-of-sale terminals of the business places: the card terminal id (TID) each POS pays
-- through. Several rows per business place.
CREATE TABLE JA010DT (
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  POS_NO      VARCHAR(2)  NOT NULL,
  CARD_TID    VARCHAR(10),
  I_EMP_NO    VARCHAR(20),
  I_DATE      TIMESTAMP,
  I_IP        VARCHAR(40),
  U_EMP_NO    VARCHAR(20),
  U_DATE      TIMESTAMP,
  U_IP        VARCHAR(40),
  PRIMARY KEY (UPJANG_CODE, POS_NO)
);

-- The card lists read a period's card payments by approval number (void) and by date.
CREATE INDEX IA030MS_VOID ON IA030MS (AGREE_NO, SALE_DATE);
