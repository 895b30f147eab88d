-- The network approval sheet's card numbers are kept as the network masks them: a number stored
-- readable in full (13 to 19 digits, dashes and blanks aside) keeps its first six and last four
-- digits, the rest "*". Values and numbers are stored without surrounding blanks, so a sheet
-- read again finds the rows stored before.
UPDATE KA040MS
   SET CARD_NO = SUBSTR(REPLACE(REPLACE(CARD_NO, '-', ''), ' ', ''), 1, 6)
                 || SUBSTR('*********', 1, LENGTH(REPLACE(REPLACE(CARD_NO, '-', ''), ' ', '')) - 10)
                 || SUBSTR(REPLACE(REPLACE(CARD_NO, '-', ''), ' ', ''), LENGTH(REPLACE(REPLACE(CARD_NO, '-', ''), ' ', '')) - 3, 4)
 WHERE CARD_NO IS NOT NULL
   AND LENGTH(REPLACE(REPLACE(CARD_NO, '-', ''), ' ', '')) BETWEEN 13 AND 19
   AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(
         REPLACE(REPLACE(CARD_NO, '-', ''), ' ', ''),
         '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''), '8', ''), '9', '') = '';
UPDATE KA040MS SET AGREE_NO = TRIM(AGREE_NO) WHERE AGREE_NO <> TRIM(AGREE_NO);
UPDATE KA040MS SET T_ID = TRIM(T_ID) WHERE T_ID <> TRIM(T_ID);
