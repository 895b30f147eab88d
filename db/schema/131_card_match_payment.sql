-- A network approval matched to an own card payment names the payment, not only its bill: the
-- payment's sequence beside the bill's key, so a bill's second card payment without a network
-- row stays open once the first is matched. Stored matches get the sequence where one payment
-- of the bill fits: the one payment of the matched approval number (its own or its original,
-- blanks aside), else the bill's only payment of that sale flag. A match left without it stands
-- for its whole bill, as before.
ALTER TABLE KA040MS ADD COLUMN PAY_SEQ INTEGER;
UPDATE KA040MS
   SET PAY_SEQ = (SELECT MIN(O.PAY_SEQ) FROM IA030MS O
                   WHERE O.SALE_DATE = KA040MS.SALE_DATE AND O.UPJANG_CODE = KA040MS.UPJANG_CODE
                     AND O.POS_NO = KA040MS.POS_NO AND O.BILL_NO = KA040MS.BILL_NO AND O.SALE_YN = KA040MS.SALE_YN
                     AND (TRIM(O.AGREE_NO) = TRIM(KA040MS.AGREE_NO) OR TRIM(O.ORG_AGREE_NO) = TRIM(KA040MS.AGREE_NO)))
 WHERE SALE_DATE IS NOT NULL
   AND (SELECT COUNT(DISTINCT O.PAY_SEQ) FROM IA030MS O
         WHERE O.SALE_DATE = KA040MS.SALE_DATE AND O.UPJANG_CODE = KA040MS.UPJANG_CODE
           AND O.POS_NO = KA040MS.POS_NO AND O.BILL_NO = KA040MS.BILL_NO AND O.SALE_YN = KA040MS.SALE_YN
           AND (TRIM(O.AGREE_NO) = TRIM(KA040MS.AGREE_NO) OR TRIM(O.ORG_AGREE_NO) = TRIM(KA040MS.AGREE_NO))) = 1;
UPDATE KA040MS
   SET PAY_SEQ = (SELECT MIN(O.PAY_SEQ) FROM IA030MS O
                   WHERE O.SALE_DATE = KA040MS.SALE_DATE AND O.UPJANG_CODE = KA040MS.UPJANG_CODE
                     AND O.POS_NO = KA040MS.POS_NO AND O.BILL_NO = KA040MS.BILL_NO AND O.SALE_YN = KA040MS.SALE_YN)
 WHERE SALE_DATE IS NOT NULL AND PAY_SEQ IS NULL
   AND (SELECT COUNT(DISTINCT O.PAY_SEQ) FROM IA030MS O
         WHERE O.SALE_DATE = KA040MS.SALE_DATE AND O.UPJANG_CODE = KA040MS.UPJANG_CODE
           AND O.POS_NO = KA040MS.POS_NO AND O.BILL_NO = KA040MS.BILL_NO AND O.SALE_YN = KA040MS.SALE_YN) = 1;
-- Whether a payment is matched is read from the index alone.
DROP INDEX KA040MS_SALE;
CREATE INDEX KA040MS_SALE ON KA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, AGREE_DATE, AGREE_NO, PAY_SEQ);
