-- Credit customers, prepaid cards, events and the members' home contact view, read by the
-- receivable reports and the credit and deferred-payment inquiry.

-- Members allowed to buy on credit at the outlets (one row per member), kept by the office and
-- read by the point-of-sale programs. C_CODE is a client code the office screen does not
-- offer; CHECK_BALANCE the balance-check flag ("N" from the office screen).
CREATE TABLE KB010MS (
  MEMBER_NO     VARCHAR(10)  NOT NULL PRIMARY KEY,
  C_CODE        VARCHAR(10),
  DATE_FROM     VARCHAR(8),
  DATE_TO       VARCHAR(8),
  TEL_NO        VARCHAR(20),
  REMARKS       VARCHAR(100),
  TRUST_YN      VARCHAR(1),
  CHECK_BALANCE VARCHAR(1)   NOT NULL,
  I_EMP_NO      VARCHAR(20),
  I_DATE        TIMESTAMP,
  I_IP          VARCHAR(40),
  U_EMP_NO      VARCHAR(20),
  U_DATE        TIMESTAMP,
  U_IP          VARCHAR(40)
);

-- Prepaid cards sold by the resort's affiliates (written by the card sale programs): card
-- numbers begin with "907315".
CREATE TABLE BB040MS (
  SUNBUL_CARDNO VARCHAR(20)  NOT NULL PRIMARY KEY,
  SEQ_NO        INTEGER,
  COMPANY_NAME  VARCHAR(100)
);

-- Events (banquets) of the event system: the organiser's member number; YUS_NOTAX "F" marks an
-- event whose sales are not tax-free. A point-of-sale payment line of an event carries the
-- event number in its MEMBER_NO.
CREATE TABLE FA010MS (
  EVENT_NO   VARCHAR(20)  NOT NULL PRIMARY KEY,
  EVENT_NAME VARCHAR(100),
  MEMBER_NO  VARCHAR(20),
  DATE_FROM  VARCHAR(8),
  YUS_NOTAX  VARCHAR(1)
);

-- Members with their home contact data: postal code and address lines of the resort member
-- row of the same number, telephone of the member account. The address lines and the
-- telephone keep their protected form: read them through FN_ZA010MS_04.
CREATE VIEW BB010VE AS
SELECT B.MEMBER_NO, A.HOME_POST, A.HOME_ADDRESS1, A.HOME_ADDRESS2, B.TEL_NO AS HOME_TEL
  FROM BB010MS B
  LEFT JOIN BA020MS A ON A.MEMBER_NO = B.MEMBER_NO;
