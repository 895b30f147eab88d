-- The per-row lookups of the earlier ledger's reception list answered from indexes alone: the
-- amount already taken from a deposit by its receptions, a holder's club by the number's blind
-- index, and a number's largest purchase count among the used purchases (the view BB020VE).
-- The first two replace indexes on their leading columns only.
DROP INDEX KG020MS_DEPOSIT;
CREATE INDEX KG020MS_DEPOSIT ON KG020MS (SEASON_YEAR, SEQ_NO, SEASON_TICKET_AMT);
DROP INDEX TMEMMEM_JUMIN_BIX;
CREATE INDEX TMEMMEM_JUMIN_BIX ON TMEMMEM (M_JUMIN_BIX, M_JOB);
CREATE INDEX KG220MS_ID_BIX_USED ON KG220MS (ID_NO_BIX, YEAR_CHASU, USE_YN) WHERE USE_YN = 'Y';
