-- The last four digits of each own card approval's readable card number, as every receipt
-- prints them: the card reconciliation matches the network's masked numbers on them without
-- reading each stored number in clear. Kept by a trigger on every write of CARD_NO (the whole
-- readable text when it is shorter than four characters).
ALTER TABLE IA030MS ADD COLUMN CARD_LAST4 VARCHAR(4);

CREATE OR REPLACE FUNCTION IA030MS_CARD_LAST4() RETURNS trigger AS $$
DECLARE
  plain TEXT;
BEGIN
  plain := FN_ZA010MS_04(NEW.CARD_NO);
  NEW.CARD_LAST4 := CASE WHEN LENGTH(plain) >= 4 THEN SUBSTR(plain, LENGTH(plain) - 3, 4) ELSE plain END;
  RETURN NEW;
END
$$ LANGUAGE plpgsql;

UPDATE IA030MS
   SET CARD_LAST4 = (SELECT CASE WHEN LENGTH(P) >= 4 THEN SUBSTR(P, LENGTH(P) - 3, 4) ELSE P END
                       FROM (SELECT FN_ZA010MS_04(IA030MS.CARD_NO) AS P) R)
 WHERE CARD_NO IS NOT NULL;

CREATE TRIGGER IA030MS_CARD_LAST4 BEFORE INSERT OR UPDATE OF CARD_NO ON IA030MS
  FOR EACH ROW EXECUTE FUNCTION IA030MS_CARD_LAST4();
