-- The balance lists read the last months of the monthly receivable tables for their ageing
-- columns; the month index carrying the key and the amounts answers that without the rows.
CREATE INDEX KA050MS_MONTH_AMOUNTS ON KA050MS (SALE_MONTH, CARD_COMPANY_CODE, CHARGE, COLLECTION);
CREATE INDEX KB050MS_MONTH_AMOUNTS ON KB050MS (SALE_MONTH, MEMBER_NO, CHARGE, COLLECTION);
