-- What tells the approval sheet's rows apart: the cancel time beside the cancel date, and the
-- sheet's own amount of the row, kept when a manual match splits the row (the split-off rest
-- carries none), so a sheet read again finds each of its rows once.
ALTER TABLE KA040MS ADD COLUMN CANCEL_TIME VARCHAR(6);
ALTER TABLE KA040MS ADD COLUMN SHEET_AMT BIGINT;
UPDATE KA040MS SET SHEET_AMT = AGREE_AMT;
