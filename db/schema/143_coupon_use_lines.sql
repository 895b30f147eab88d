-- A coupon's sale lines are read from the account index alone: with the day, outlet, discount
-- and amount in the index, the coupon lists do not visit the sale table's rows.
DROP INDEX IA010MS_ACCEPT_MEMBER;
CREATE INDEX IA010MS_ACCEPT_MEMBER ON IA010MS (ACCEPT_MEMBER_NO, SALE_DATE, UPJANG_CODE, DC_RATE, SALE_AMT);
