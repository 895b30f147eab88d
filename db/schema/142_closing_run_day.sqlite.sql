-- KE010DT.SALE_DATE refuses a text that is no calendar day, as the listed day columns do (the
-- generated checks of 140 run before this table exists).
CREATE TRIGGER KE010DT_DAY_CHECK_INSERT BEFORE INSERT ON KE010DT
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE010DT.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KE010DT_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KE010DT
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE010DT.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
