-- The last four digits of each own card approval's readable card number, as every receipt
-- prints them: the card reconciliation matches the network's masked numbers on them without
-- reading each stored number in clear. Kept by triggers on every write of CARD_NO (the whole
-- readable text when it is shorter than four characters).
ALTER TABLE IA030MS ADD COLUMN CARD_LAST4 VARCHAR(4);

UPDATE IA030MS
   SET CARD_LAST4 = (SELECT CASE WHEN LENGTH(P) >= 4 THEN SUBSTR(P, LENGTH(P) - 3, 4) ELSE P END
                       FROM (SELECT FN_ZA010MS_04(IA030MS.CARD_NO) AS P) R)
 WHERE CARD_NO IS NOT NULL;

CREATE TRIGGER IA030MS_CARD_LAST4_INSERT AFTER INSERT ON IA030MS WHEN NEW.CARD_NO IS NOT NULL
BEGIN
  UPDATE IA030MS
     SET CARD_LAST4 = (SELECT CASE WHEN LENGTH(P) >= 4 THEN SUBSTR(P, LENGTH(P) - 3, 4) ELSE P END
                         FROM (SELECT FN_ZA010MS_04(NEW.CARD_NO) AS P) R)
   WHERE ROWID = NEW.ROWID;
END;

CREATE TRIGGER IA030MS_CARD_LAST4_UPDATE AFTER UPDATE OF CARD_NO ON IA030MS
BEGIN
  UPDATE IA030MS
     SET CARD_LAST4 = (SELECT CASE WHEN LENGTH(P) >= 4 THEN SUBSTR(P, LENGTH(P) - 3, 4) ELSE P END
                         FROM (SELECT FN_ZA010MS_04(NEW.CARD_NO) AS P) R)
   WHERE ROWID = NEW.ROWID;
END;
