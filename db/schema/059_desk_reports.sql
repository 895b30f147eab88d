-- Season calendar of the desk's reports and the error list of the photo check.

-- Season calendar, kept outside this system: the first sales date of each reception kind of a
-- season ("YYYYMMDD"). Report launchers take the season's start from the row with SALE_YN "Y"
-- and ACCEPT_GUBUN "10".
CREATE TABLE KG280MS (
  SEASON_YEAR   VARCHAR(4)  NOT NULL,
  ACCEPT_GUBUN  VARCHAR(2)  NOT NULL,
  FROM_DATE     VARCHAR(8),
  SALE_YN       VARCHAR(1),
  PRIMARY KEY (SEASON_YEAR, ACCEPT_GUBUN)
);

-- Receptions of KG220MS whose holder photo was found faulty; a row keeps the reception out of
-- the photo-check work lists until it is deleted. The listed values are copied in; TEL_NO is
-- stored in its protected form (FN_ZA010MS_03) and read back through FN_ZA010MS_04.
CREATE TABLE KG220PT (
  SEASON_YEAR       VARCHAR(4)   NOT NULL,
  ACCEPT_NO         VARCHAR(10)  NOT NULL,
  SEASON_TICKET_NO  VARCHAR(10),
  APPLICANT_NAME    VARCHAR(50),
  TEL_NO            VARCHAR(400),
  YEAR_CHASU        VARCHAR(4),
  U_EMP_NO          VARCHAR(20),
  U_DATE            TIMESTAMP,
  U_IP              VARCHAR(40),
  PRIMARY KEY (SEASON_YEAR, ACCEPT_NO)
);
