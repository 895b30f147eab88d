-- Reception numbers given to a payment before its save: the highest one per season. The
-- numbering counts it beside the stored receptions, so no other desk takes a number that a
-- payment carries; a payment given up leaves its number unused (a gap).
CREATE TABLE KG220NO (
  SEASON_YEAR     VARCHAR(4)  NOT NULL PRIMARY KEY,
  LAST_ACCEPT_NO  VARCHAR(5)  NOT NULL,
  U_EMP_NO        VARCHAR(20),
  U_DATE          TIMESTAMP,
  U_IP            VARCHAR(40)
);
