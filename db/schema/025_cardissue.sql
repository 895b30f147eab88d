-- Card issue: the list order of a season ticket in the card printing list.
ALTER TABLE KG220MS ADD COLUMN SEQ_NO INTEGER;
