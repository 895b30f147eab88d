-- A season-ticket card taken out of use by its ticket's suspension (change code 80) carries
-- SUSPEND_YN "Y" while it is invalid ("N"): the resumption (code 85) makes only such a card
-- valid again, so a card ended for good (code 75, a cancellation, a change) stays ended.
ALTER TABLE BB020MS ADD COLUMN SUSPEND_YN VARCHAR(1);
