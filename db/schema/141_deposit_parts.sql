-- A deposit written by the processing popup names the deposit whose cash it splits: a deposit's
-- cash is split once, and its parts never add up to more than that cash.
ALTER TABLE KG010MS ADD COLUMN ORG_SEQ_NO VARCHAR(10);
CREATE INDEX KG010MS_ORG ON KG010MS (SEASON_YEAR, ORG_SEQ_NO);
