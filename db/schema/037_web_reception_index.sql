-- The web reservation number of a reception is set only on receptions made from a web
-- application; the index holds only those, so its statistics do not count the desk's
-- receptions (all without a number) as one huge key and the look-ups by application number
-- (the web reception list, the procedure's check) use it instead of scanning the season.
DROP INDEX KG220MS_AFRESERVENO;
CREATE INDEX KG220MS_AFRESERVENO ON KG220MS (AFRESERVENO) WHERE AFRESERVENO IS NOT NULL;
