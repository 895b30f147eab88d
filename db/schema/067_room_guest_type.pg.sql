-- The room system's guest types are three characters ("900" house use, "910" complimentary).
-- SQLite keeps any length in the column already.
ALTER TABLE DA010MS ALTER COLUMN GUEST_TYPE TYPE VARCHAR(3);
