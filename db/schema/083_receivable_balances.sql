-- The parent member whose account carries a member's receivables (the balance and
-- transaction reports sum a parent's members under it).
ALTER TABLE BB010MS ADD COLUMN CAP_MEMBER_NO VARCHAR(10);
CREATE INDEX BB010MS_CAP ON BB010MS (CAP_MEMBER_NO);
CREATE INDEX KA020MS_COMPANY ON KA020MS (CARD_COMPANY_CODE, SALE_DATE);
