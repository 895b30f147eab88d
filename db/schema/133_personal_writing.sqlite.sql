-- A SQLite file has no roles (see 105). The club members' numbers are kept in clear by the
-- member system: they get no hash under the protected columns' key, and the desks find a
-- holder's club by the holder's number read in clear. The hashes stored so far are dropped,
-- and secure_delete overwrites their pages.
DROP TRIGGER TMEMMEM_BLIND_INDEX_INSERT;
DROP TRIGGER TMEMMEM_BLIND_INDEX_UPDATE;
DROP INDEX TMEMMEM_JUMIN_BIX;
ALTER TABLE TMEMMEM DROP COLUMN M_JUMIN_BIX;
CREATE INDEX TMEMMEM_JUMIN ON TMEMMEM (M_JUMIN, M_JOB);
