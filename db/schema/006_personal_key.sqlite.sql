-- The check value of the workstation key this file's personal data is written under (an HMAC
-- of a fixed text). A desk with another key is refused at connect instead of mixing rows under
-- two keys. Kept here when the schema runs with a key, else by the first desk that connects.
CREATE TABLE PERSONAL_KEY_CHECK (
  ONLY_ROW    INTEGER     NOT NULL PRIMARY KEY CHECK (ONLY_ROW = 1),
  CHECK_VALUE VARCHAR(64) NOT NULL
);

INSERT INTO PERSONAL_KEY_CHECK (ONLY_ROW, CHECK_VALUE)
SELECT 1, ZELU_KEY_CHECK() WHERE ZELU_KEY_CHECK() IS NOT NULL;
