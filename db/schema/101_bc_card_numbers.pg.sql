-- The BC deposit lines' card numbers are kept in their protected form, which is longer.
ALTER TABLE KA041MS ALTER COLUMN CARD_NO TYPE VARCHAR(400);
