-- The card comparison's lookups answered from the indexes alone: an own approval by its date,
-- number, amount and last four digits, with the key it is matched under; an own cancellation
-- by its original approval; whether a network row already carries an own row's key under the
-- same approval.
DROP INDEX IA030MS_AGREE;
CREATE INDEX IA030MS_AGREE ON IA030MS (AGREE_DATE, AGREE_NO, SALE_AMT, CARD_LAST4, SALE_YN, SALE_DATE, UPJANG_CODE,
                                       POS_NO, BILL_NO, PAY_SEQ);
CREATE INDEX IA030MS_ORG_AGREE ON IA030MS (ORG_AGREE_DATE, ORG_AGREE_NO) WHERE SALE_YN = 'N';
DROP INDEX KA040MS_SALE;
CREATE INDEX KA040MS_SALE ON KA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, AGREE_DATE, AGREE_NO);
