-- Card issue: the list order of a season ticket in the card printing list.
ALTER TABLE KG220MS ADD COLUMN SEQ_NO INTEGER;
-- The season extension of the card printing finds the tickets whose validity ends soon
-- without reading the rows (and their photos).
CREATE INDEX KG220MS_SEASON_TO ON KG220MS (SEASON_YEAR, USE_YN, TO_DATE);
