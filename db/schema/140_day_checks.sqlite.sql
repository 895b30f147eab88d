-- Written by tools/gen-day-checks.sh from day_columns.txt: change the list and run it.
--
-- Every day column refuses a text that is no calendar day ("YYYYMMDD"). The empty value,
-- NULL or the empty text (which the program reads as the same), is no business of the check:
-- it stays allowed where the column allows it. An update refuses only a value it changes, so
-- a row stored before keeps its other columns editable. The values stored before that are no
-- calendar day are listed in NON_DAY_VALUES (table, column, the row's key columns) and left
-- unchanged.

CREATE TABLE NON_DAY_VALUES (
  TABLE_NAME  VARCHAR(30)  NOT NULL,
  COLUMN_NAME VARCHAR(30)  NOT NULL,
  ROW_KEY     VARCHAR(400)
);

-- A text is a calendar day when SQLite's own calendar, which carries a day past the month's
-- end into the next month ("+0 days"), gives it back unchanged; the year 0000 is none. Only
-- SQLite's own functions: an administrator's sqlite3 can still write the tables. Each
-- trigger runs (WHEN) only for a row holding a non-day; its statements then find which.

-- AA010MS
CREATE TRIGGER AA010MS_DAY_CHECK_INSERT BEFORE INSERT ON AA010MS
  WHEN (NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT))) OR (NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (AA010MS.USE_DATE_FROM).') WHERE NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (AA010MS.USE_DATE_TO).') WHERE NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (AA010MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
CREATE TRIGGER AA010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF USE_DATE_FROM, USE_DATE_TO, CANCEL_DATE ON AA010MS
  WHEN (NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT))) OR (NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (AA010MS.USE_DATE_FROM).') WHERE NEW.USE_DATE_FROM IS NOT OLD.USE_DATE_FROM AND NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (AA010MS.USE_DATE_TO).') WHERE NEW.USE_DATE_TO IS NOT OLD.USE_DATE_TO AND NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (AA010MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE IS NOT OLD.CANCEL_DATE AND NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'AA010MS', 'USE_DATE_FROM', 'APPLICATION_NO=' || COALESCE(CAST(APPLICATION_NO AS VARCHAR(400)), '') FROM AA010MS WHERE USE_DATE_FROM <> '' AND (substr(USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(USE_DATE_FROM, 1, 4) || '-' || substr(USE_DATE_FROM, 5, 2) || '-' || substr(USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(USE_DATE_FROM AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'AA010MS', 'USE_DATE_TO', 'APPLICATION_NO=' || COALESCE(CAST(APPLICATION_NO AS VARCHAR(400)), '') FROM AA010MS WHERE USE_DATE_TO <> '' AND (substr(USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(USE_DATE_TO, 1, 4) || '-' || substr(USE_DATE_TO, 5, 2) || '-' || substr(USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(USE_DATE_TO AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'AA010MS', 'CANCEL_DATE', 'APPLICATION_NO=' || COALESCE(CAST(APPLICATION_NO AS VARCHAR(400)), '') FROM AA010MS WHERE CANCEL_DATE <> '' AND (substr(CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CANCEL_DATE, 1, 4) || '-' || substr(CANCEL_DATE, 5, 2) || '-' || substr(CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(CANCEL_DATE AS TEXT));

-- BA040MS
CREATE TRIGGER BA040MS_DAY_CHECK_INSERT BEFORE INSERT ON BA040MS
  WHEN (NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT))) OR (NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (BA040MS.USE_DATE_FROM).') WHERE NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (BA040MS.USE_DATE_TO).') WHERE NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT));
END;
CREATE TRIGGER BA040MS_DAY_CHECK_UPDATE BEFORE UPDATE OF USE_DATE_FROM, USE_DATE_TO ON BA040MS
  WHEN (NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT))) OR (NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (BA040MS.USE_DATE_FROM).') WHERE NEW.USE_DATE_FROM IS NOT OLD.USE_DATE_FROM AND NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (BA040MS.USE_DATE_TO).') WHERE NEW.USE_DATE_TO IS NOT OLD.USE_DATE_TO AND NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'BA040MS', 'USE_DATE_FROM', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') FROM BA040MS WHERE USE_DATE_FROM <> '' AND (substr(USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(USE_DATE_FROM, 1, 4) || '-' || substr(USE_DATE_FROM, 5, 2) || '-' || substr(USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(USE_DATE_FROM AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'BA040MS', 'USE_DATE_TO', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') FROM BA040MS WHERE USE_DATE_TO <> '' AND (substr(USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(USE_DATE_TO, 1, 4) || '-' || substr(USE_DATE_TO, 5, 2) || '-' || substr(USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(USE_DATE_TO AS TEXT));

-- BB010MS
CREATE TRIGGER BB010MS_DAY_CHECK_INSERT BEFORE INSERT ON BB010MS
  WHEN (NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (BB010MS.USE_DATE_TO).') WHERE NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (BB010MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
CREATE TRIGGER BB010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF USE_DATE_TO, CANCEL_DATE ON BB010MS
  WHEN (NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (BB010MS.USE_DATE_TO).') WHERE NEW.USE_DATE_TO IS NOT OLD.USE_DATE_TO AND NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (BB010MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE IS NOT OLD.CANCEL_DATE AND NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'BB010MS', 'USE_DATE_TO', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') FROM BB010MS WHERE USE_DATE_TO <> '' AND (substr(USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(USE_DATE_TO, 1, 4) || '-' || substr(USE_DATE_TO, 5, 2) || '-' || substr(USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(USE_DATE_TO AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'BB010MS', 'CANCEL_DATE', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') FROM BB010MS WHERE CANCEL_DATE <> '' AND (substr(CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CANCEL_DATE, 1, 4) || '-' || substr(CANCEL_DATE, 5, 2) || '-' || substr(CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(CANCEL_DATE AS TEXT));

-- BB020MS
CREATE TRIGGER BB020MS_DAY_CHECK_INSERT BEFORE INSERT ON BB020MS
  WHEN (NEW.ISSUE_DATE <> '' AND (substr(NEW.ISSUE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ISSUE_DATE, 1, 4) || '-' || substr(NEW.ISSUE_DATE, 5, 2) || '-' || substr(NEW.ISSUE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ISSUE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (BB020MS.ISSUE_DATE).') WHERE NEW.ISSUE_DATE <> '' AND (substr(NEW.ISSUE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ISSUE_DATE, 1, 4) || '-' || substr(NEW.ISSUE_DATE, 5, 2) || '-' || substr(NEW.ISSUE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ISSUE_DATE AS TEXT));
END;
CREATE TRIGGER BB020MS_DAY_CHECK_UPDATE BEFORE UPDATE OF ISSUE_DATE ON BB020MS
  WHEN (NEW.ISSUE_DATE <> '' AND (substr(NEW.ISSUE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ISSUE_DATE, 1, 4) || '-' || substr(NEW.ISSUE_DATE, 5, 2) || '-' || substr(NEW.ISSUE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ISSUE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (BB020MS.ISSUE_DATE).') WHERE NEW.ISSUE_DATE IS NOT OLD.ISSUE_DATE AND NEW.ISSUE_DATE <> '' AND (substr(NEW.ISSUE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ISSUE_DATE, 1, 4) || '-' || substr(NEW.ISSUE_DATE, 5, 2) || '-' || substr(NEW.ISSUE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ISSUE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'BB020MS', 'ISSUE_DATE', 'RF_NUMBER=' || COALESCE(CAST(RF_NUMBER AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') FROM BB020MS WHERE ISSUE_DATE <> '' AND (substr(ISSUE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(ISSUE_DATE, 1, 4) || '-' || substr(ISSUE_DATE, 5, 2) || '-' || substr(ISSUE_DATE, 7, 2), '+0 days') IS NOT CAST(ISSUE_DATE AS TEXT));

-- CA010MS
CREATE TRIGGER CA010MS_DAY_CHECK_INSERT BEFORE INSERT ON CA010MS
  WHEN (NEW.CHECKIN_DATE <> '' AND (substr(NEW.CHECKIN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKIN_DATE, 1, 4) || '-' || substr(NEW.CHECKIN_DATE, 5, 2) || '-' || substr(NEW.CHECKIN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKIN_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (CA010MS.CHECKIN_DATE).') WHERE NEW.CHECKIN_DATE <> '' AND (substr(NEW.CHECKIN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKIN_DATE, 1, 4) || '-' || substr(NEW.CHECKIN_DATE, 5, 2) || '-' || substr(NEW.CHECKIN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKIN_DATE AS TEXT));
END;
CREATE TRIGGER CA010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF CHECKIN_DATE ON CA010MS
  WHEN (NEW.CHECKIN_DATE <> '' AND (substr(NEW.CHECKIN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKIN_DATE, 1, 4) || '-' || substr(NEW.CHECKIN_DATE, 5, 2) || '-' || substr(NEW.CHECKIN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKIN_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (CA010MS.CHECKIN_DATE).') WHERE NEW.CHECKIN_DATE IS NOT OLD.CHECKIN_DATE AND NEW.CHECKIN_DATE <> '' AND (substr(NEW.CHECKIN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKIN_DATE, 1, 4) || '-' || substr(NEW.CHECKIN_DATE, 5, 2) || '-' || substr(NEW.CHECKIN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKIN_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'CA010MS', 'CHECKIN_DATE', 'RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') FROM CA010MS WHERE CHECKIN_DATE <> '' AND (substr(CHECKIN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CHECKIN_DATE, 1, 4) || '-' || substr(CHECKIN_DATE, 5, 2) || '-' || substr(CHECKIN_DATE, 7, 2), '+0 days') IS NOT CAST(CHECKIN_DATE AS TEXT));

-- CA020MS
CREATE TRIGGER CA020MS_DAY_CHECK_INSERT BEFORE INSERT ON CA020MS
  WHEN (NEW.COME_DATE <> '' AND (substr(NEW.COME_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.COME_DATE, 1, 4) || '-' || substr(NEW.COME_DATE, 5, 2) || '-' || substr(NEW.COME_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.COME_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (CA020MS.COME_DATE).') WHERE NEW.COME_DATE <> '' AND (substr(NEW.COME_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.COME_DATE, 1, 4) || '-' || substr(NEW.COME_DATE, 5, 2) || '-' || substr(NEW.COME_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.COME_DATE AS TEXT));
END;
CREATE TRIGGER CA020MS_DAY_CHECK_UPDATE BEFORE UPDATE OF COME_DATE ON CA020MS
  WHEN (NEW.COME_DATE <> '' AND (substr(NEW.COME_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.COME_DATE, 1, 4) || '-' || substr(NEW.COME_DATE, 5, 2) || '-' || substr(NEW.COME_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.COME_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (CA020MS.COME_DATE).') WHERE NEW.COME_DATE IS NOT OLD.COME_DATE AND NEW.COME_DATE <> '' AND (substr(NEW.COME_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.COME_DATE, 1, 4) || '-' || substr(NEW.COME_DATE, 5, 2) || '-' || substr(NEW.COME_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.COME_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'CA020MS', 'COME_DATE', 'RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') FROM CA020MS WHERE COME_DATE <> '' AND (substr(COME_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(COME_DATE, 1, 4) || '-' || substr(COME_DATE, 5, 2) || '-' || substr(COME_DATE, 7, 2), '+0 days') IS NOT CAST(COME_DATE AS TEXT));

-- CB010MS
CREATE TRIGGER CB010MS_DAY_CHECK_INSERT BEFORE INSERT ON CB010MS
  WHEN (NEW.APP_DATE <> '' AND (substr(NEW.APP_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.APP_DATE, 1, 4) || '-' || substr(NEW.APP_DATE, 5, 2) || '-' || substr(NEW.APP_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.APP_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (CB010MS.APP_DATE).') WHERE NEW.APP_DATE <> '' AND (substr(NEW.APP_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.APP_DATE, 1, 4) || '-' || substr(NEW.APP_DATE, 5, 2) || '-' || substr(NEW.APP_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.APP_DATE AS TEXT));
END;
CREATE TRIGGER CB010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF APP_DATE ON CB010MS
  WHEN (NEW.APP_DATE <> '' AND (substr(NEW.APP_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.APP_DATE, 1, 4) || '-' || substr(NEW.APP_DATE, 5, 2) || '-' || substr(NEW.APP_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.APP_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (CB010MS.APP_DATE).') WHERE NEW.APP_DATE IS NOT OLD.APP_DATE AND NEW.APP_DATE <> '' AND (substr(NEW.APP_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.APP_DATE, 1, 4) || '-' || substr(NEW.APP_DATE, 5, 2) || '-' || substr(NEW.APP_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.APP_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'CB010MS', 'APP_DATE', 'RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') || ', APP_DATE=' || COALESCE(CAST(APP_DATE AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') FROM CB010MS WHERE APP_DATE <> '' AND (substr(APP_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(APP_DATE, 1, 4) || '-' || substr(APP_DATE, 5, 2) || '-' || substr(APP_DATE, 7, 2), '+0 days') IS NOT CAST(APP_DATE AS TEXT));

-- CX011MS
CREATE TRIGGER CX011MS_DAY_CHECK_INSERT BEFORE INSERT ON CX011MS
  WHEN (NEW.USE_DATE <> '' AND (substr(NEW.USE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE, 1, 4) || '-' || substr(NEW.USE_DATE, 5, 2) || '-' || substr(NEW.USE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (CX011MS.USE_DATE).') WHERE NEW.USE_DATE <> '' AND (substr(NEW.USE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE, 1, 4) || '-' || substr(NEW.USE_DATE, 5, 2) || '-' || substr(NEW.USE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE AS TEXT));
END;
CREATE TRIGGER CX011MS_DAY_CHECK_UPDATE BEFORE UPDATE OF USE_DATE ON CX011MS
  WHEN (NEW.USE_DATE <> '' AND (substr(NEW.USE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE, 1, 4) || '-' || substr(NEW.USE_DATE, 5, 2) || '-' || substr(NEW.USE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (CX011MS.USE_DATE).') WHERE NEW.USE_DATE IS NOT OLD.USE_DATE AND NEW.USE_DATE <> '' AND (substr(NEW.USE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE, 1, 4) || '-' || substr(NEW.USE_DATE, 5, 2) || '-' || substr(NEW.USE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'CX011MS', 'USE_DATE', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', USE_DATE=' || COALESCE(CAST(USE_DATE AS VARCHAR(400)), '') FROM CX011MS WHERE USE_DATE <> '' AND (substr(USE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(USE_DATE, 1, 4) || '-' || substr(USE_DATE, 5, 2) || '-' || substr(USE_DATE, 7, 2), '+0 days') IS NOT CAST(USE_DATE AS TEXT));

-- DA010MS
CREATE TRIGGER DA010MS_DAY_CHECK_INSERT BEFORE INSERT ON DA010MS
  WHEN (NEW.CHECKIN_DATE <> '' AND (substr(NEW.CHECKIN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKIN_DATE, 1, 4) || '-' || substr(NEW.CHECKIN_DATE, 5, 2) || '-' || substr(NEW.CHECKIN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKIN_DATE AS TEXT))) OR (NEW.CHECKOUT_DATE <> '' AND (substr(NEW.CHECKOUT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKOUT_DATE, 1, 4) || '-' || substr(NEW.CHECKOUT_DATE, 5, 2) || '-' || substr(NEW.CHECKOUT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKOUT_DATE AS TEXT))) OR (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DA010MS.CHECKIN_DATE).') WHERE NEW.CHECKIN_DATE <> '' AND (substr(NEW.CHECKIN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKIN_DATE, 1, 4) || '-' || substr(NEW.CHECKIN_DATE, 5, 2) || '-' || substr(NEW.CHECKIN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKIN_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DA010MS.CHECKOUT_DATE).') WHERE NEW.CHECKOUT_DATE <> '' AND (substr(NEW.CHECKOUT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKOUT_DATE, 1, 4) || '-' || substr(NEW.CHECKOUT_DATE, 5, 2) || '-' || substr(NEW.CHECKOUT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKOUT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DA010MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER DA010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF CHECKIN_DATE, CHECKOUT_DATE, SALE_DATE ON DA010MS
  WHEN (NEW.CHECKIN_DATE <> '' AND (substr(NEW.CHECKIN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKIN_DATE, 1, 4) || '-' || substr(NEW.CHECKIN_DATE, 5, 2) || '-' || substr(NEW.CHECKIN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKIN_DATE AS TEXT))) OR (NEW.CHECKOUT_DATE <> '' AND (substr(NEW.CHECKOUT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKOUT_DATE, 1, 4) || '-' || substr(NEW.CHECKOUT_DATE, 5, 2) || '-' || substr(NEW.CHECKOUT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKOUT_DATE AS TEXT))) OR (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DA010MS.CHECKIN_DATE).') WHERE NEW.CHECKIN_DATE IS NOT OLD.CHECKIN_DATE AND NEW.CHECKIN_DATE <> '' AND (substr(NEW.CHECKIN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKIN_DATE, 1, 4) || '-' || substr(NEW.CHECKIN_DATE, 5, 2) || '-' || substr(NEW.CHECKIN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKIN_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DA010MS.CHECKOUT_DATE).') WHERE NEW.CHECKOUT_DATE IS NOT OLD.CHECKOUT_DATE AND NEW.CHECKOUT_DATE <> '' AND (substr(NEW.CHECKOUT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHECKOUT_DATE, 1, 4) || '-' || substr(NEW.CHECKOUT_DATE, 5, 2) || '-' || substr(NEW.CHECKOUT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHECKOUT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DA010MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'DA010MS', 'CHECKIN_DATE', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') || ', MANAGE_NO=' || COALESCE(CAST(MANAGE_NO AS VARCHAR(400)), '') FROM DA010MS WHERE CHECKIN_DATE <> '' AND (substr(CHECKIN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CHECKIN_DATE, 1, 4) || '-' || substr(CHECKIN_DATE, 5, 2) || '-' || substr(CHECKIN_DATE, 7, 2), '+0 days') IS NOT CAST(CHECKIN_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'DA010MS', 'CHECKOUT_DATE', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') || ', MANAGE_NO=' || COALESCE(CAST(MANAGE_NO AS VARCHAR(400)), '') FROM DA010MS WHERE CHECKOUT_DATE <> '' AND (substr(CHECKOUT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CHECKOUT_DATE, 1, 4) || '-' || substr(CHECKOUT_DATE, 5, 2) || '-' || substr(CHECKOUT_DATE, 7, 2), '+0 days') IS NOT CAST(CHECKOUT_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'DA010MS', 'SALE_DATE', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') || ', MANAGE_NO=' || COALESCE(CAST(MANAGE_NO AS VARCHAR(400)), '') FROM DA010MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- DA030MS
CREATE TRIGGER DA030MS_DAY_CHECK_INSERT BEFORE INSERT ON DA030MS
  WHEN (NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DA030MS.TASK_DATE).') WHERE NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT));
END;
CREATE TRIGGER DA030MS_DAY_CHECK_UPDATE BEFORE UPDATE OF TASK_DATE ON DA030MS
  WHEN (NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DA030MS.TASK_DATE).') WHERE NEW.TASK_DATE IS NOT OLD.TASK_DATE AND NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'DA030MS', 'TASK_DATE', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') || ', MANAGE_NO=' || COALESCE(CAST(MANAGE_NO AS VARCHAR(400)), '') || ', TASK_DATE=' || COALESCE(CAST(TASK_DATE AS VARCHAR(400)), '') FROM DA030MS WHERE TASK_DATE <> '' AND (substr(TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(TASK_DATE, 1, 4) || '-' || substr(TASK_DATE, 5, 2) || '-' || substr(TASK_DATE, 7, 2), '+0 days') IS NOT CAST(TASK_DATE AS TEXT));

-- DA091MS
CREATE TRIGGER DA091MS_DAY_CHECK_INSERT BEFORE INSERT ON DA091MS
  WHEN (NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DA091MS.TASK_DATE).') WHERE NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT));
END;
CREATE TRIGGER DA091MS_DAY_CHECK_UPDATE BEFORE UPDATE OF TASK_DATE ON DA091MS
  WHEN (NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DA091MS.TASK_DATE).') WHERE NEW.TASK_DATE IS NOT OLD.TASK_DATE AND NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'DA091MS', 'TASK_DATE', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') || ', MANAGE_NO=' || COALESCE(CAST(MANAGE_NO AS VARCHAR(400)), '') || ', TASK_DATE=' || COALESCE(CAST(TASK_DATE AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') FROM DA091MS WHERE TASK_DATE <> '' AND (substr(TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(TASK_DATE, 1, 4) || '-' || substr(TASK_DATE, 5, 2) || '-' || substr(TASK_DATE, 7, 2), '+0 days') IS NOT CAST(TASK_DATE AS TEXT));

-- DC020MS
CREATE TRIGGER DC020MS_DAY_CHECK_INSERT BEFORE INSERT ON DC020MS
  WHEN (NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DC020MS.TASK_DATE).') WHERE NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT));
END;
CREATE TRIGGER DC020MS_DAY_CHECK_UPDATE BEFORE UPDATE OF TASK_DATE ON DC020MS
  WHEN (NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DC020MS.TASK_DATE).') WHERE NEW.TASK_DATE IS NOT OLD.TASK_DATE AND NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'DC020MS', 'TASK_DATE', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') || ', MANAGE_NO=' || COALESCE(CAST(MANAGE_NO AS VARCHAR(400)), '') || ', TASK_DATE=' || COALESCE(CAST(TASK_DATE AS VARCHAR(400)), '') FROM DC020MS WHERE TASK_DATE <> '' AND (substr(TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(TASK_DATE, 1, 4) || '-' || substr(TASK_DATE, 5, 2) || '-' || substr(TASK_DATE, 7, 2), '+0 days') IS NOT CAST(TASK_DATE AS TEXT));

-- DC030MS
CREATE TRIGGER DC030MS_DAY_CHECK_INSERT BEFORE INSERT ON DC030MS
  WHEN (NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DC030MS.TASK_DATE).') WHERE NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT));
END;
CREATE TRIGGER DC030MS_DAY_CHECK_UPDATE BEFORE UPDATE OF TASK_DATE ON DC030MS
  WHEN (NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DC030MS.TASK_DATE).') WHERE NEW.TASK_DATE IS NOT OLD.TASK_DATE AND NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'DC030MS', 'TASK_DATE', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') || ', MANAGE_NO=' || COALESCE(CAST(MANAGE_NO AS VARCHAR(400)), '') || ', TASK_DATE=' || COALESCE(CAST(TASK_DATE AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') FROM DC030MS WHERE TASK_DATE <> '' AND (substr(TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(TASK_DATE, 1, 4) || '-' || substr(TASK_DATE, 5, 2) || '-' || substr(TASK_DATE, 7, 2), '+0 days') IS NOT CAST(TASK_DATE AS TEXT));

-- DC040MS
CREATE TRIGGER DC040MS_DAY_CHECK_INSERT BEFORE INSERT ON DC040MS
  WHEN (NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DC040MS.TASK_DATE).') WHERE NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT));
END;
CREATE TRIGGER DC040MS_DAY_CHECK_UPDATE BEFORE UPDATE OF TASK_DATE ON DC040MS
  WHEN (NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (DC040MS.TASK_DATE).') WHERE NEW.TASK_DATE IS NOT OLD.TASK_DATE AND NEW.TASK_DATE <> '' AND (substr(NEW.TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TASK_DATE, 1, 4) || '-' || substr(NEW.TASK_DATE, 5, 2) || '-' || substr(NEW.TASK_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TASK_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'DC040MS', 'TASK_DATE', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') || ', MANAGE_NO=' || COALESCE(CAST(MANAGE_NO AS VARCHAR(400)), '') || ', TASK_DATE=' || COALESCE(CAST(TASK_DATE AS VARCHAR(400)), '') FROM DC040MS WHERE TASK_DATE <> '' AND (substr(TASK_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(TASK_DATE, 1, 4) || '-' || substr(TASK_DATE, 5, 2) || '-' || substr(TASK_DATE, 7, 2), '+0 days') IS NOT CAST(TASK_DATE AS TEXT));

-- FA010MS
CREATE TRIGGER FA010MS_DAY_CHECK_INSERT BEFORE INSERT ON FA010MS
  WHEN (NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (FA010MS.DATE_FROM).') WHERE NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT));
END;
CREATE TRIGGER FA010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF DATE_FROM ON FA010MS
  WHEN (NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (FA010MS.DATE_FROM).') WHERE NEW.DATE_FROM IS NOT OLD.DATE_FROM AND NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'FA010MS', 'DATE_FROM', 'EVENT_NO=' || COALESCE(CAST(EVENT_NO AS VARCHAR(400)), '') FROM FA010MS WHERE DATE_FROM <> '' AND (substr(DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(DATE_FROM, 1, 4) || '-' || substr(DATE_FROM, 5, 2) || '-' || substr(DATE_FROM, 7, 2), '+0 days') IS NOT CAST(DATE_FROM AS TEXT));

-- FA040MS
CREATE TRIGGER FA040MS_DAY_CHECK_INSERT BEFORE INSERT ON FA040MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (FA040MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER FA040MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON FA040MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (FA040MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'FA040MS', 'SALE_DATE', 'EVENT_NO=' || COALESCE(CAST(EVENT_NO AS VARCHAR(400)), '') || ', SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') FROM FA040MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- HA010MS
CREATE TRIGGER HA010MS_DAY_CHECK_INSERT BEFORE INSERT ON HA010MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (HA010MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER HA010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON HA010MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (HA010MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'HA010MS', 'SALE_DATE', 'RSV_NO=' || COALESCE(CAST(RSV_NO AS VARCHAR(400)), '') || ', SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') FROM HA010MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- HA050MS
CREATE TRIGGER HA050MS_DAY_CHECK_INSERT BEFORE INSERT ON HA050MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (HA050MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER HA050MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON HA050MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (HA050MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'HA050MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') FROM HA050MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- IA010MS
CREATE TRIGGER IA010MS_DAY_CHECK_INSERT BEFORE INSERT ON IA010MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA010MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER IA010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON IA010MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA010MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA010MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', POS_NO=' || COALESCE(CAST(POS_NO AS VARCHAR(400)), '') || ', BILL_NO=' || COALESCE(CAST(BILL_NO AS VARCHAR(400)), '') || ', BILL_SEQ=' || COALESCE(CAST(BILL_SEQ AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') FROM IA010MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- IA020MS
CREATE TRIGGER IA020MS_DAY_CHECK_INSERT BEFORE INSERT ON IA020MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA020MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER IA020MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON IA020MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA020MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA020MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', POS_NO=' || COALESCE(CAST(POS_NO AS VARCHAR(400)), '') || ', BILL_NO=' || COALESCE(CAST(BILL_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM IA020MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- IA030MS
CREATE TRIGGER IA030MS_DAY_CHECK_INSERT BEFORE INSERT ON IA030MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT))) OR (NEW.ORG_AGREE_DATE <> '' AND (substr(NEW.ORG_AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ORG_AGREE_DATE, 1, 4) || '-' || substr(NEW.ORG_AGREE_DATE, 5, 2) || '-' || substr(NEW.ORG_AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ORG_AGREE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA030MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA030MS.AGREE_DATE).') WHERE NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA030MS.ORG_AGREE_DATE).') WHERE NEW.ORG_AGREE_DATE <> '' AND (substr(NEW.ORG_AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ORG_AGREE_DATE, 1, 4) || '-' || substr(NEW.ORG_AGREE_DATE, 5, 2) || '-' || substr(NEW.ORG_AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ORG_AGREE_DATE AS TEXT));
END;
CREATE TRIGGER IA030MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE, AGREE_DATE, ORG_AGREE_DATE ON IA030MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT))) OR (NEW.ORG_AGREE_DATE <> '' AND (substr(NEW.ORG_AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ORG_AGREE_DATE, 1, 4) || '-' || substr(NEW.ORG_AGREE_DATE, 5, 2) || '-' || substr(NEW.ORG_AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ORG_AGREE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA030MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA030MS.AGREE_DATE).') WHERE NEW.AGREE_DATE IS NOT OLD.AGREE_DATE AND NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA030MS.ORG_AGREE_DATE).') WHERE NEW.ORG_AGREE_DATE IS NOT OLD.ORG_AGREE_DATE AND NEW.ORG_AGREE_DATE <> '' AND (substr(NEW.ORG_AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ORG_AGREE_DATE, 1, 4) || '-' || substr(NEW.ORG_AGREE_DATE, 5, 2) || '-' || substr(NEW.ORG_AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ORG_AGREE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA030MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', POS_NO=' || COALESCE(CAST(POS_NO AS VARCHAR(400)), '') || ', BILL_NO=' || COALESCE(CAST(BILL_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM IA030MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA030MS', 'AGREE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', POS_NO=' || COALESCE(CAST(POS_NO AS VARCHAR(400)), '') || ', BILL_NO=' || COALESCE(CAST(BILL_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM IA030MS WHERE AGREE_DATE <> '' AND (substr(AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(AGREE_DATE, 1, 4) || '-' || substr(AGREE_DATE, 5, 2) || '-' || substr(AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(AGREE_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA030MS', 'ORG_AGREE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', POS_NO=' || COALESCE(CAST(POS_NO AS VARCHAR(400)), '') || ', BILL_NO=' || COALESCE(CAST(BILL_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM IA030MS WHERE ORG_AGREE_DATE <> '' AND (substr(ORG_AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(ORG_AGREE_DATE, 1, 4) || '-' || substr(ORG_AGREE_DATE, 5, 2) || '-' || substr(ORG_AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(ORG_AGREE_DATE AS TEXT));

-- IA035MS
CREATE TRIGGER IA035MS_DAY_CHECK_INSERT BEFORE INSERT ON IA035MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA035MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA035MS.AGREE_DATE).') WHERE NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
END;
CREATE TRIGGER IA035MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE, AGREE_DATE ON IA035MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA035MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA035MS.AGREE_DATE).') WHERE NEW.AGREE_DATE IS NOT OLD.AGREE_DATE AND NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA035MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', POS_NO=' || COALESCE(CAST(POS_NO AS VARCHAR(400)), '') || ', BILL_NO=' || COALESCE(CAST(BILL_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM IA035MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA035MS', 'AGREE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', POS_NO=' || COALESCE(CAST(POS_NO AS VARCHAR(400)), '') || ', BILL_NO=' || COALESCE(CAST(BILL_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM IA035MS WHERE AGREE_DATE <> '' AND (substr(AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(AGREE_DATE, 1, 4) || '-' || substr(AGREE_DATE, 5, 2) || '-' || substr(AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(AGREE_DATE AS TEXT));

-- IA050DT
CREATE TRIGGER IA050DT_DAY_CHECK_INSERT BEFORE INSERT ON IA050DT
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.IPGO_DATE <> '' AND (substr(NEW.IPGO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGO_DATE, 1, 4) || '-' || substr(NEW.IPGO_DATE, 5, 2) || '-' || substr(NEW.IPGO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGO_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA050DT.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA050DT.IPGO_DATE).') WHERE NEW.IPGO_DATE <> '' AND (substr(NEW.IPGO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGO_DATE, 1, 4) || '-' || substr(NEW.IPGO_DATE, 5, 2) || '-' || substr(NEW.IPGO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGO_DATE AS TEXT));
END;
CREATE TRIGGER IA050DT_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE, IPGO_DATE ON IA050DT
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.IPGO_DATE <> '' AND (substr(NEW.IPGO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGO_DATE, 1, 4) || '-' || substr(NEW.IPGO_DATE, 5, 2) || '-' || substr(NEW.IPGO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGO_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA050DT.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA050DT.IPGO_DATE).') WHERE NEW.IPGO_DATE IS NOT OLD.IPGO_DATE AND NEW.IPGO_DATE <> '' AND (substr(NEW.IPGO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGO_DATE, 1, 4) || '-' || substr(NEW.IPGO_DATE, 5, 2) || '-' || substr(NEW.IPGO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGO_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA050DT', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', DEVICE_ID=' || COALESCE(CAST(DEVICE_ID AS VARCHAR(400)), '') FROM IA050DT WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA050DT', 'IPGO_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', DEVICE_ID=' || COALESCE(CAST(DEVICE_ID AS VARCHAR(400)), '') FROM IA050DT WHERE IPGO_DATE <> '' AND (substr(IPGO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(IPGO_DATE, 1, 4) || '-' || substr(IPGO_DATE, 5, 2) || '-' || substr(IPGO_DATE, 7, 2), '+0 days') IS NOT CAST(IPGO_DATE AS TEXT));

-- IA050MS
CREATE TRIGGER IA050MS_DAY_CHECK_INSERT BEFORE INSERT ON IA050MS
  WHEN (NEW.RETURN_DATE <> '' AND (substr(NEW.RETURN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.RETURN_DATE, 1, 4) || '-' || substr(NEW.RETURN_DATE, 5, 2) || '-' || substr(NEW.RETURN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.RETURN_DATE AS TEXT))) OR (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA050MS.RETURN_DATE).') WHERE NEW.RETURN_DATE <> '' AND (substr(NEW.RETURN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.RETURN_DATE, 1, 4) || '-' || substr(NEW.RETURN_DATE, 5, 2) || '-' || substr(NEW.RETURN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.RETURN_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA050MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER IA050MS_DAY_CHECK_UPDATE BEFORE UPDATE OF RETURN_DATE, SALE_DATE ON IA050MS
  WHEN (NEW.RETURN_DATE <> '' AND (substr(NEW.RETURN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.RETURN_DATE, 1, 4) || '-' || substr(NEW.RETURN_DATE, 5, 2) || '-' || substr(NEW.RETURN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.RETURN_DATE AS TEXT))) OR (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA050MS.RETURN_DATE).') WHERE NEW.RETURN_DATE IS NOT OLD.RETURN_DATE AND NEW.RETURN_DATE <> '' AND (substr(NEW.RETURN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.RETURN_DATE, 1, 4) || '-' || substr(NEW.RETURN_DATE, 5, 2) || '-' || substr(NEW.RETURN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.RETURN_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (IA050MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA050MS', 'RETURN_DATE', 'RETURN_DATE=' || COALESCE(CAST(RETURN_DATE AS VARCHAR(400)), '') || ', RETURN_NO=' || COALESCE(CAST(RETURN_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') FROM IA050MS WHERE RETURN_DATE <> '' AND (substr(RETURN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(RETURN_DATE, 1, 4) || '-' || substr(RETURN_DATE, 5, 2) || '-' || substr(RETURN_DATE, 7, 2), '+0 days') IS NOT CAST(RETURN_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'IA050MS', 'SALE_DATE', 'RETURN_DATE=' || COALESCE(CAST(RETURN_DATE AS VARCHAR(400)), '') || ', RETURN_NO=' || COALESCE(CAST(RETURN_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') FROM IA050MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- JB010MS
CREATE TRIGGER JB010MS_DAY_CHECK_INSERT BEFORE INSERT ON JB010MS
  WHEN (NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT))) OR (NEW.DATE_TO <> '' AND (substr(NEW.DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_TO, 1, 4) || '-' || substr(NEW.DATE_TO, 5, 2) || '-' || substr(NEW.DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_TO AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JB010MS.DATE_FROM).') WHERE NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JB010MS.DATE_TO).') WHERE NEW.DATE_TO <> '' AND (substr(NEW.DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_TO, 1, 4) || '-' || substr(NEW.DATE_TO, 5, 2) || '-' || substr(NEW.DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_TO AS TEXT));
END;
CREATE TRIGGER JB010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF DATE_FROM, DATE_TO ON JB010MS
  WHEN (NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT))) OR (NEW.DATE_TO <> '' AND (substr(NEW.DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_TO, 1, 4) || '-' || substr(NEW.DATE_TO, 5, 2) || '-' || substr(NEW.DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_TO AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JB010MS.DATE_FROM).') WHERE NEW.DATE_FROM IS NOT OLD.DATE_FROM AND NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JB010MS.DATE_TO).') WHERE NEW.DATE_TO IS NOT OLD.DATE_TO AND NEW.DATE_TO <> '' AND (substr(NEW.DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_TO, 1, 4) || '-' || substr(NEW.DATE_TO, 5, 2) || '-' || substr(NEW.DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_TO AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'JB010MS', 'DATE_FROM', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', MENU_CODE=' || COALESCE(CAST(MENU_CODE AS VARCHAR(400)), '') || ', MENU_ITEM1=' || COALESCE(CAST(MENU_ITEM1 AS VARCHAR(400)), '') FROM JB010MS WHERE DATE_FROM <> '' AND (substr(DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(DATE_FROM, 1, 4) || '-' || substr(DATE_FROM, 5, 2) || '-' || substr(DATE_FROM, 7, 2), '+0 days') IS NOT CAST(DATE_FROM AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'JB010MS', 'DATE_TO', 'UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', MENU_CODE=' || COALESCE(CAST(MENU_CODE AS VARCHAR(400)), '') || ', MENU_ITEM1=' || COALESCE(CAST(MENU_ITEM1 AS VARCHAR(400)), '') FROM JB010MS WHERE DATE_TO <> '' AND (substr(DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(DATE_TO, 1, 4) || '-' || substr(DATE_TO, 5, 2) || '-' || substr(DATE_TO, 7, 2), '+0 days') IS NOT CAST(DATE_TO AS TEXT));

-- JH010MS
CREATE TRIGGER JH010MS_DAY_CHECK_INSERT BEFORE INSERT ON JH010MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JH010MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER JH010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON JH010MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JH010MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'JH010MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') FROM JH010MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- JH040MS
CREATE TRIGGER JH040MS_DAY_CHECK_INSERT BEFORE INSERT ON JH040MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JH040MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER JH040MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON JH040MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JH040MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'JH040MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') FROM JH040MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- JI010MS
CREATE TRIGGER JI010MS_DAY_CHECK_INSERT BEFORE INSERT ON JI010MS
  WHEN (NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT))) OR (NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JI010MS.USE_DATE_FROM).') WHERE NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JI010MS.USE_DATE_TO).') WHERE NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT));
END;
CREATE TRIGGER JI010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF USE_DATE_FROM, USE_DATE_TO ON JI010MS
  WHEN (NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT))) OR (NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JI010MS.USE_DATE_FROM).') WHERE NEW.USE_DATE_FROM IS NOT OLD.USE_DATE_FROM AND NEW.USE_DATE_FROM <> '' AND (substr(NEW.USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_FROM, 1, 4) || '-' || substr(NEW.USE_DATE_FROM, 5, 2) || '-' || substr(NEW.USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_FROM AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (JI010MS.USE_DATE_TO).') WHERE NEW.USE_DATE_TO IS NOT OLD.USE_DATE_TO AND NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'JI010MS', 'USE_DATE_FROM', 'PAKAGE_NO=' || COALESCE(CAST(PAKAGE_NO AS VARCHAR(400)), '') FROM JI010MS WHERE USE_DATE_FROM <> '' AND (substr(USE_DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(USE_DATE_FROM, 1, 4) || '-' || substr(USE_DATE_FROM, 5, 2) || '-' || substr(USE_DATE_FROM, 7, 2), '+0 days') IS NOT CAST(USE_DATE_FROM AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'JI010MS', 'USE_DATE_TO', 'PAKAGE_NO=' || COALESCE(CAST(PAKAGE_NO AS VARCHAR(400)), '') FROM JI010MS WHERE USE_DATE_TO <> '' AND (substr(USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(USE_DATE_TO, 1, 4) || '-' || substr(USE_DATE_TO, 5, 2) || '-' || substr(USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(USE_DATE_TO AS TEXT));

-- KA020MS
CREATE TRIGGER KA020MS_DAY_CHECK_INSERT BEFORE INSERT ON KA020MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA020MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KA020MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KA020MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA020MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA020MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', CARD_COMPANY_CODE=' || COALESCE(CAST(CARD_COMPANY_CODE AS VARCHAR(400)), '') FROM KA020MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KA030MS
CREATE TRIGGER KA030MS_DAY_CHECK_INSERT BEFORE INSERT ON KA030MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA030MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA030MS.IPGUM_DATE).') WHERE NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT));
END;
CREATE TRIGGER KA030MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE, IPGUM_DATE ON KA030MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA030MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA030MS.IPGUM_DATE).') WHERE NEW.IPGUM_DATE IS NOT OLD.IPGUM_DATE AND NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA030MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', CARD_COMPANY_CODE=' || COALESCE(CAST(CARD_COMPANY_CODE AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') FROM KA030MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA030MS', 'IPGUM_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', CARD_COMPANY_CODE=' || COALESCE(CAST(CARD_COMPANY_CODE AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') FROM KA030MS WHERE IPGUM_DATE <> '' AND (substr(IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(IPGUM_DATE, 1, 4) || '-' || substr(IPGUM_DATE, 5, 2) || '-' || substr(IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(IPGUM_DATE AS TEXT));

-- KA040MS
CREATE TRIGGER KA040MS_DAY_CHECK_INSERT BEFORE INSERT ON KA040MS
  WHEN (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT))) OR (NEW.IPGUM_PLANDATE <> '' AND (substr(NEW.IPGUM_PLANDATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_PLANDATE, 1, 4) || '-' || substr(NEW.IPGUM_PLANDATE, 5, 2) || '-' || substr(NEW.IPGUM_PLANDATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_PLANDATE AS TEXT))) OR (NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT))) OR (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.COMPARE_DATE <> '' AND (substr(NEW.COMPARE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.COMPARE_DATE, 1, 4) || '-' || substr(NEW.COMPARE_DATE, 5, 2) || '-' || substr(NEW.COMPARE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.COMPARE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.AGREE_DATE).') WHERE NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.IPGUM_PLANDATE).') WHERE NEW.IPGUM_PLANDATE <> '' AND (substr(NEW.IPGUM_PLANDATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_PLANDATE, 1, 4) || '-' || substr(NEW.IPGUM_PLANDATE, 5, 2) || '-' || substr(NEW.IPGUM_PLANDATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_PLANDATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.IPGUM_DATE).') WHERE NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.COMPARE_DATE).') WHERE NEW.COMPARE_DATE <> '' AND (substr(NEW.COMPARE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.COMPARE_DATE, 1, 4) || '-' || substr(NEW.COMPARE_DATE, 5, 2) || '-' || substr(NEW.COMPARE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.COMPARE_DATE AS TEXT));
END;
CREATE TRIGGER KA040MS_DAY_CHECK_UPDATE BEFORE UPDATE OF AGREE_DATE, CANCEL_DATE, IPGUM_PLANDATE, IPGUM_DATE, SALE_DATE, COMPARE_DATE ON KA040MS
  WHEN (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT))) OR (NEW.IPGUM_PLANDATE <> '' AND (substr(NEW.IPGUM_PLANDATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_PLANDATE, 1, 4) || '-' || substr(NEW.IPGUM_PLANDATE, 5, 2) || '-' || substr(NEW.IPGUM_PLANDATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_PLANDATE AS TEXT))) OR (NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT))) OR (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.COMPARE_DATE <> '' AND (substr(NEW.COMPARE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.COMPARE_DATE, 1, 4) || '-' || substr(NEW.COMPARE_DATE, 5, 2) || '-' || substr(NEW.COMPARE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.COMPARE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.AGREE_DATE).') WHERE NEW.AGREE_DATE IS NOT OLD.AGREE_DATE AND NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE IS NOT OLD.CANCEL_DATE AND NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.IPGUM_PLANDATE).') WHERE NEW.IPGUM_PLANDATE IS NOT OLD.IPGUM_PLANDATE AND NEW.IPGUM_PLANDATE <> '' AND (substr(NEW.IPGUM_PLANDATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_PLANDATE, 1, 4) || '-' || substr(NEW.IPGUM_PLANDATE, 5, 2) || '-' || substr(NEW.IPGUM_PLANDATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_PLANDATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.IPGUM_DATE).') WHERE NEW.IPGUM_DATE IS NOT OLD.IPGUM_DATE AND NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA040MS.COMPARE_DATE).') WHERE NEW.COMPARE_DATE IS NOT OLD.COMPARE_DATE AND NEW.COMPARE_DATE <> '' AND (substr(NEW.COMPARE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.COMPARE_DATE, 1, 4) || '-' || substr(NEW.COMPARE_DATE, 5, 2) || '-' || substr(NEW.COMPARE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.COMPARE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA040MS', 'AGREE_DATE', 'AGREE_DATE=' || COALESCE(CAST(AGREE_DATE AS VARCHAR(400)), '') || ', AGREE_NO=' || COALESCE(CAST(AGREE_NO AS VARCHAR(400)), '') || ', CANCEL_YN=' || COALESCE(CAST(CANCEL_YN AS VARCHAR(400)), '') || ', T_ID=' || COALESCE(CAST(T_ID AS VARCHAR(400)), '') FROM KA040MS WHERE AGREE_DATE <> '' AND (substr(AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(AGREE_DATE, 1, 4) || '-' || substr(AGREE_DATE, 5, 2) || '-' || substr(AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(AGREE_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA040MS', 'CANCEL_DATE', 'AGREE_DATE=' || COALESCE(CAST(AGREE_DATE AS VARCHAR(400)), '') || ', AGREE_NO=' || COALESCE(CAST(AGREE_NO AS VARCHAR(400)), '') || ', CANCEL_YN=' || COALESCE(CAST(CANCEL_YN AS VARCHAR(400)), '') || ', T_ID=' || COALESCE(CAST(T_ID AS VARCHAR(400)), '') FROM KA040MS WHERE CANCEL_DATE <> '' AND (substr(CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CANCEL_DATE, 1, 4) || '-' || substr(CANCEL_DATE, 5, 2) || '-' || substr(CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(CANCEL_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA040MS', 'IPGUM_PLANDATE', 'AGREE_DATE=' || COALESCE(CAST(AGREE_DATE AS VARCHAR(400)), '') || ', AGREE_NO=' || COALESCE(CAST(AGREE_NO AS VARCHAR(400)), '') || ', CANCEL_YN=' || COALESCE(CAST(CANCEL_YN AS VARCHAR(400)), '') || ', T_ID=' || COALESCE(CAST(T_ID AS VARCHAR(400)), '') FROM KA040MS WHERE IPGUM_PLANDATE <> '' AND (substr(IPGUM_PLANDATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(IPGUM_PLANDATE, 1, 4) || '-' || substr(IPGUM_PLANDATE, 5, 2) || '-' || substr(IPGUM_PLANDATE, 7, 2), '+0 days') IS NOT CAST(IPGUM_PLANDATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA040MS', 'IPGUM_DATE', 'AGREE_DATE=' || COALESCE(CAST(AGREE_DATE AS VARCHAR(400)), '') || ', AGREE_NO=' || COALESCE(CAST(AGREE_NO AS VARCHAR(400)), '') || ', CANCEL_YN=' || COALESCE(CAST(CANCEL_YN AS VARCHAR(400)), '') || ', T_ID=' || COALESCE(CAST(T_ID AS VARCHAR(400)), '') FROM KA040MS WHERE IPGUM_DATE <> '' AND (substr(IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(IPGUM_DATE, 1, 4) || '-' || substr(IPGUM_DATE, 5, 2) || '-' || substr(IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(IPGUM_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA040MS', 'SALE_DATE', 'AGREE_DATE=' || COALESCE(CAST(AGREE_DATE AS VARCHAR(400)), '') || ', AGREE_NO=' || COALESCE(CAST(AGREE_NO AS VARCHAR(400)), '') || ', CANCEL_YN=' || COALESCE(CAST(CANCEL_YN AS VARCHAR(400)), '') || ', T_ID=' || COALESCE(CAST(T_ID AS VARCHAR(400)), '') FROM KA040MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA040MS', 'COMPARE_DATE', 'AGREE_DATE=' || COALESCE(CAST(AGREE_DATE AS VARCHAR(400)), '') || ', AGREE_NO=' || COALESCE(CAST(AGREE_NO AS VARCHAR(400)), '') || ', CANCEL_YN=' || COALESCE(CAST(CANCEL_YN AS VARCHAR(400)), '') || ', T_ID=' || COALESCE(CAST(T_ID AS VARCHAR(400)), '') FROM KA040MS WHERE COMPARE_DATE <> '' AND (substr(COMPARE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(COMPARE_DATE, 1, 4) || '-' || substr(COMPARE_DATE, 5, 2) || '-' || substr(COMPARE_DATE, 7, 2), '+0 days') IS NOT CAST(COMPARE_DATE AS TEXT));

-- KA041MS
CREATE TRIGGER KA041MS_DAY_CHECK_INSERT BEFORE INSERT ON KA041MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA041MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA041MS.AGREE_DATE).') WHERE NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
END;
CREATE TRIGGER KA041MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE, AGREE_DATE ON KA041MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA041MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA041MS.AGREE_DATE).') WHERE NEW.AGREE_DATE IS NOT OLD.AGREE_DATE AND NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA041MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', AGREE_DATE=' || COALESCE(CAST(AGREE_DATE AS VARCHAR(400)), '') || ', AGREE_NO=' || COALESCE(CAST(AGREE_NO AS VARCHAR(400)), '') FROM KA041MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA041MS', 'AGREE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', AGREE_DATE=' || COALESCE(CAST(AGREE_DATE AS VARCHAR(400)), '') || ', AGREE_NO=' || COALESCE(CAST(AGREE_NO AS VARCHAR(400)), '') FROM KA041MS WHERE AGREE_DATE <> '' AND (substr(AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(AGREE_DATE, 1, 4) || '-' || substr(AGREE_DATE, 5, 2) || '-' || substr(AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(AGREE_DATE AS TEXT));

-- KA046MS
CREATE TRIGGER KA046MS_DAY_CHECK_INSERT BEFORE INSERT ON KA046MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA046MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA046MS.AGREE_DATE).') WHERE NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
END;
CREATE TRIGGER KA046MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE, AGREE_DATE ON KA046MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA046MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA046MS.AGREE_DATE).') WHERE NEW.AGREE_DATE IS NOT OLD.AGREE_DATE AND NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA046MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM KA046MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA046MS', 'AGREE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM KA046MS WHERE AGREE_DATE <> '' AND (substr(AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(AGREE_DATE, 1, 4) || '-' || substr(AGREE_DATE, 5, 2) || '-' || substr(AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(AGREE_DATE AS TEXT));

-- KA100MS
CREATE TRIGGER KA100MS_DAY_CHECK_INSERT BEFORE INSERT ON KA100MS
  WHEN (NEW.POS_ENR_DT <> '' AND (substr(NEW.POS_ENR_DT, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.POS_ENR_DT, 1, 4) || '-' || substr(NEW.POS_ENR_DT, 5, 2) || '-' || substr(NEW.POS_ENR_DT, 7, 2), '+0 days') IS NOT CAST(NEW.POS_ENR_DT AS TEXT))) OR (NEW.TR_DT <> '' AND (substr(NEW.TR_DT, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TR_DT, 1, 4) || '-' || substr(NEW.TR_DT, 5, 2) || '-' || substr(NEW.TR_DT, 7, 2), '+0 days') IS NOT CAST(NEW.TR_DT AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA100MS.POS_ENR_DT).') WHERE NEW.POS_ENR_DT <> '' AND (substr(NEW.POS_ENR_DT, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.POS_ENR_DT, 1, 4) || '-' || substr(NEW.POS_ENR_DT, 5, 2) || '-' || substr(NEW.POS_ENR_DT, 7, 2), '+0 days') IS NOT CAST(NEW.POS_ENR_DT AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA100MS.TR_DT).') WHERE NEW.TR_DT <> '' AND (substr(NEW.TR_DT, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TR_DT, 1, 4) || '-' || substr(NEW.TR_DT, 5, 2) || '-' || substr(NEW.TR_DT, 7, 2), '+0 days') IS NOT CAST(NEW.TR_DT AS TEXT));
END;
CREATE TRIGGER KA100MS_DAY_CHECK_UPDATE BEFORE UPDATE OF POS_ENR_DT, TR_DT ON KA100MS
  WHEN (NEW.POS_ENR_DT <> '' AND (substr(NEW.POS_ENR_DT, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.POS_ENR_DT, 1, 4) || '-' || substr(NEW.POS_ENR_DT, 5, 2) || '-' || substr(NEW.POS_ENR_DT, 7, 2), '+0 days') IS NOT CAST(NEW.POS_ENR_DT AS TEXT))) OR (NEW.TR_DT <> '' AND (substr(NEW.TR_DT, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TR_DT, 1, 4) || '-' || substr(NEW.TR_DT, 5, 2) || '-' || substr(NEW.TR_DT, 7, 2), '+0 days') IS NOT CAST(NEW.TR_DT AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA100MS.POS_ENR_DT).') WHERE NEW.POS_ENR_DT IS NOT OLD.POS_ENR_DT AND NEW.POS_ENR_DT <> '' AND (substr(NEW.POS_ENR_DT, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.POS_ENR_DT, 1, 4) || '-' || substr(NEW.POS_ENR_DT, 5, 2) || '-' || substr(NEW.POS_ENR_DT, 7, 2), '+0 days') IS NOT CAST(NEW.POS_ENR_DT AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KA100MS.TR_DT).') WHERE NEW.TR_DT IS NOT OLD.TR_DT AND NEW.TR_DT <> '' AND (substr(NEW.TR_DT, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TR_DT, 1, 4) || '-' || substr(NEW.TR_DT, 5, 2) || '-' || substr(NEW.TR_DT, 7, 2), '+0 days') IS NOT CAST(NEW.TR_DT AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA100MS', 'POS_ENR_DT', 'SLS_DT=' || COALESCE(CAST(SLS_DT AS VARCHAR(400)), '') || ', BRS_CD=' || COALESCE(CAST(BRS_CD AS VARCHAR(400)), '') || ', POS_NO=' || COALESCE(CAST(POS_NO AS VARCHAR(400)), '') || ', SEQ=' || COALESCE(CAST(SEQ AS VARCHAR(400)), '') || ', MYJ_TR_SNO=' || COALESCE(CAST(MYJ_TR_SNO AS VARCHAR(400)), '') FROM KA100MS WHERE POS_ENR_DT <> '' AND (substr(POS_ENR_DT, 1, 4) = '0000' OR strftime('%Y%m%d', substr(POS_ENR_DT, 1, 4) || '-' || substr(POS_ENR_DT, 5, 2) || '-' || substr(POS_ENR_DT, 7, 2), '+0 days') IS NOT CAST(POS_ENR_DT AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KA100MS', 'TR_DT', 'SLS_DT=' || COALESCE(CAST(SLS_DT AS VARCHAR(400)), '') || ', BRS_CD=' || COALESCE(CAST(BRS_CD AS VARCHAR(400)), '') || ', POS_NO=' || COALESCE(CAST(POS_NO AS VARCHAR(400)), '') || ', SEQ=' || COALESCE(CAST(SEQ AS VARCHAR(400)), '') || ', MYJ_TR_SNO=' || COALESCE(CAST(MYJ_TR_SNO AS VARCHAR(400)), '') FROM KA100MS WHERE TR_DT <> '' AND (substr(TR_DT, 1, 4) = '0000' OR strftime('%Y%m%d', substr(TR_DT, 1, 4) || '-' || substr(TR_DT, 5, 2) || '-' || substr(TR_DT, 7, 2), '+0 days') IS NOT CAST(TR_DT AS TEXT));

-- KB010MS
CREATE TRIGGER KB010MS_DAY_CHECK_INSERT BEFORE INSERT ON KB010MS
  WHEN (NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT))) OR (NEW.DATE_TO <> '' AND (substr(NEW.DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_TO, 1, 4) || '-' || substr(NEW.DATE_TO, 5, 2) || '-' || substr(NEW.DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_TO AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB010MS.DATE_FROM).') WHERE NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB010MS.DATE_TO).') WHERE NEW.DATE_TO <> '' AND (substr(NEW.DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_TO, 1, 4) || '-' || substr(NEW.DATE_TO, 5, 2) || '-' || substr(NEW.DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_TO AS TEXT));
END;
CREATE TRIGGER KB010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF DATE_FROM, DATE_TO ON KB010MS
  WHEN (NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT))) OR (NEW.DATE_TO <> '' AND (substr(NEW.DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_TO, 1, 4) || '-' || substr(NEW.DATE_TO, 5, 2) || '-' || substr(NEW.DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_TO AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB010MS.DATE_FROM).') WHERE NEW.DATE_FROM IS NOT OLD.DATE_FROM AND NEW.DATE_FROM <> '' AND (substr(NEW.DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_FROM, 1, 4) || '-' || substr(NEW.DATE_FROM, 5, 2) || '-' || substr(NEW.DATE_FROM, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_FROM AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB010MS.DATE_TO).') WHERE NEW.DATE_TO IS NOT OLD.DATE_TO AND NEW.DATE_TO <> '' AND (substr(NEW.DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.DATE_TO, 1, 4) || '-' || substr(NEW.DATE_TO, 5, 2) || '-' || substr(NEW.DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.DATE_TO AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KB010MS', 'DATE_FROM', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') FROM KB010MS WHERE DATE_FROM <> '' AND (substr(DATE_FROM, 1, 4) = '0000' OR strftime('%Y%m%d', substr(DATE_FROM, 1, 4) || '-' || substr(DATE_FROM, 5, 2) || '-' || substr(DATE_FROM, 7, 2), '+0 days') IS NOT CAST(DATE_FROM AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KB010MS', 'DATE_TO', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') FROM KB010MS WHERE DATE_TO <> '' AND (substr(DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(DATE_TO, 1, 4) || '-' || substr(DATE_TO, 5, 2) || '-' || substr(DATE_TO, 7, 2), '+0 days') IS NOT CAST(DATE_TO AS TEXT));

-- KB020DS
CREATE TRIGGER KB020DS_DAY_CHECK_INSERT BEFORE INSERT ON KB020DS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.REAL_DATE <> '' AND (substr(NEW.REAL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.REAL_DATE, 1, 4) || '-' || substr(NEW.REAL_DATE, 5, 2) || '-' || substr(NEW.REAL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.REAL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB020DS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB020DS.REAL_DATE).') WHERE NEW.REAL_DATE <> '' AND (substr(NEW.REAL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.REAL_DATE, 1, 4) || '-' || substr(NEW.REAL_DATE, 5, 2) || '-' || substr(NEW.REAL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.REAL_DATE AS TEXT));
END;
CREATE TRIGGER KB020DS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE, REAL_DATE ON KB020DS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT))) OR (NEW.REAL_DATE <> '' AND (substr(NEW.REAL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.REAL_DATE, 1, 4) || '-' || substr(NEW.REAL_DATE, 5, 2) || '-' || substr(NEW.REAL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.REAL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB020DS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB020DS.REAL_DATE).') WHERE NEW.REAL_DATE IS NOT OLD.REAL_DATE AND NEW.REAL_DATE <> '' AND (substr(NEW.REAL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.REAL_DATE, 1, 4) || '-' || substr(NEW.REAL_DATE, 5, 2) || '-' || substr(NEW.REAL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.REAL_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KB020DS', 'SALE_DATE', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') || ', SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') FROM KB020DS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KB020DS', 'REAL_DATE', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') || ', SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') FROM KB020DS WHERE REAL_DATE <> '' AND (substr(REAL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(REAL_DATE, 1, 4) || '-' || substr(REAL_DATE, 5, 2) || '-' || substr(REAL_DATE, 7, 2), '+0 days') IS NOT CAST(REAL_DATE AS TEXT));

-- KB020MS
CREATE TRIGGER KB020MS_DAY_CHECK_INSERT BEFORE INSERT ON KB020MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB020MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KB020MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KB020MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB020MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KB020MS', 'SALE_DATE', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') || ', SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') FROM KB020MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KB030MS
CREATE TRIGGER KB030MS_DAY_CHECK_INSERT BEFORE INSERT ON KB030MS
  WHEN (NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT))) OR (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB030MS.IPGUM_DATE).') WHERE NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB030MS.AGREE_DATE).') WHERE NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
END;
CREATE TRIGGER KB030MS_DAY_CHECK_UPDATE BEFORE UPDATE OF IPGUM_DATE, AGREE_DATE ON KB030MS
  WHEN (NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT))) OR (NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB030MS.IPGUM_DATE).') WHERE NEW.IPGUM_DATE IS NOT OLD.IPGUM_DATE AND NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KB030MS.AGREE_DATE).') WHERE NEW.AGREE_DATE IS NOT OLD.AGREE_DATE AND NEW.AGREE_DATE <> '' AND (substr(NEW.AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.AGREE_DATE, 1, 4) || '-' || substr(NEW.AGREE_DATE, 5, 2) || '-' || substr(NEW.AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.AGREE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KB030MS', 'IPGUM_DATE', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') || ', IPGUM_DATE=' || COALESCE(CAST(IPGUM_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') FROM KB030MS WHERE IPGUM_DATE <> '' AND (substr(IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(IPGUM_DATE, 1, 4) || '-' || substr(IPGUM_DATE, 5, 2) || '-' || substr(IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(IPGUM_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KB030MS', 'AGREE_DATE', 'MEMBER_NO=' || COALESCE(CAST(MEMBER_NO AS VARCHAR(400)), '') || ', IPGUM_DATE=' || COALESCE(CAST(IPGUM_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') FROM KB030MS WHERE AGREE_DATE <> '' AND (substr(AGREE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(AGREE_DATE, 1, 4) || '-' || substr(AGREE_DATE, 5, 2) || '-' || substr(AGREE_DATE, 7, 2), '+0 days') IS NOT CAST(AGREE_DATE AS TEXT));

-- KE010MS
CREATE TRIGGER KE010MS_DAY_CHECK_INSERT BEFORE INSERT ON KE010MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE010MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KE010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KE010MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE010MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KE010MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') FROM KE010MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KE020DT
CREATE TRIGGER KE020DT_DAY_CHECK_INSERT BEFORE INSERT ON KE020DT
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE020DT.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KE020DT_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KE020DT
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE020DT.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KE020DT', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') FROM KE020DT WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KE020MS
CREATE TRIGGER KE020MS_DAY_CHECK_INSERT BEFORE INSERT ON KE020MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE020MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KE020MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KE020MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE020MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KE020MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') FROM KE020MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KE030MS
CREATE TRIGGER KE030MS_DAY_CHECK_INSERT BEFORE INSERT ON KE030MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE030MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KE030MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KE030MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE030MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KE030MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') FROM KE030MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KE040MS
CREATE TRIGGER KE040MS_DAY_CHECK_INSERT BEFORE INSERT ON KE040MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE040MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KE040MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KE040MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KE040MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KE040MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') FROM KE040MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KF030MS
CREATE TRIGGER KF030MS_DAY_CHECK_INSERT BEFORE INSERT ON KF030MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF030MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KF030MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KF030MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF030MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KF030MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') FROM KF030MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KF050MS
CREATE TRIGGER KF050MS_DAY_CHECK_INSERT BEFORE INSERT ON KF050MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF050MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KF050MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KF050MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF050MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KF050MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') FROM KF050MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KF060MS
CREATE TRIGGER KF060MS_DAY_CHECK_INSERT BEFORE INSERT ON KF060MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF060MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KF060MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KF060MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF060MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KF060MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') FROM KF060MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KF060MS_2020
CREATE TRIGGER KF060MS_2020_DAY_CHECK_INSERT BEFORE INSERT ON KF060MS_2020
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF060MS_2020.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KF060MS_2020_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KF060MS_2020
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF060MS_2020.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KF060MS_2020', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') FROM KF060MS_2020 WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KF061MS
CREATE TRIGGER KF061MS_DAY_CHECK_INSERT BEFORE INSERT ON KF061MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF061MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KF061MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KF061MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF061MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KF061MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') FROM KF061MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KF070MS
CREATE TRIGGER KF070MS_DAY_CHECK_INSERT BEFORE INSERT ON KF070MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF070MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KF070MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KF070MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KF070MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KF070MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', GUBUN1=' || COALESCE(CAST(GUBUN1 AS VARCHAR(400)), '') || ', GUBUN2=' || COALESCE(CAST(GUBUN2 AS VARCHAR(400)), '') || ', GUBUN3=' || COALESCE(CAST(GUBUN3 AS VARCHAR(400)), '') FROM KF070MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KG010MS
CREATE TRIGGER KG010MS_DAY_CHECK_INSERT BEFORE INSERT ON KG010MS
  WHEN (NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG010MS.IPGUM_DATE).') WHERE NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT));
END;
CREATE TRIGGER KG010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF IPGUM_DATE ON KG010MS
  WHEN (NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG010MS.IPGUM_DATE).') WHERE NEW.IPGUM_DATE IS NOT OLD.IPGUM_DATE AND NEW.IPGUM_DATE <> '' AND (substr(NEW.IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.IPGUM_DATE, 1, 4) || '-' || substr(NEW.IPGUM_DATE, 5, 2) || '-' || substr(NEW.IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.IPGUM_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG010MS', 'IPGUM_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') FROM KG010MS WHERE IPGUM_DATE <> '' AND (substr(IPGUM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(IPGUM_DATE, 1, 4) || '-' || substr(IPGUM_DATE, 5, 2) || '-' || substr(IPGUM_DATE, 7, 2), '+0 days') IS NOT CAST(IPGUM_DATE AS TEXT));

-- KG011MS
CREATE TRIGGER KG011MS_DAY_CHECK_INSERT BEFORE INSERT ON KG011MS
  WHEN (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG011MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
CREATE TRIGGER KG011MS_DAY_CHECK_UPDATE BEFORE UPDATE OF CANCEL_DATE ON KG011MS
  WHEN (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG011MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE IS NOT OLD.CANCEL_DATE AND NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG011MS', 'CANCEL_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') || ', SEQ_NO_SUB=' || COALESCE(CAST(SEQ_NO_SUB AS VARCHAR(400)), '') FROM KG011MS WHERE CANCEL_DATE <> '' AND (substr(CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CANCEL_DATE, 1, 4) || '-' || substr(CANCEL_DATE, 5, 2) || '-' || substr(CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(CANCEL_DATE AS TEXT));

-- KG015MS
CREATE TRIGGER KG015MS_DAY_CHECK_INSERT BEFORE INSERT ON KG015MS
  WHEN (NEW.FCANCEL_DATE <> '' AND (substr(NEW.FCANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FCANCEL_DATE, 1, 4) || '-' || substr(NEW.FCANCEL_DATE, 5, 2) || '-' || substr(NEW.FCANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FCANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG015MS.FCANCEL_DATE).') WHERE NEW.FCANCEL_DATE <> '' AND (substr(NEW.FCANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FCANCEL_DATE, 1, 4) || '-' || substr(NEW.FCANCEL_DATE, 5, 2) || '-' || substr(NEW.FCANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FCANCEL_DATE AS TEXT));
END;
CREATE TRIGGER KG015MS_DAY_CHECK_UPDATE BEFORE UPDATE OF FCANCEL_DATE ON KG015MS
  WHEN (NEW.FCANCEL_DATE <> '' AND (substr(NEW.FCANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FCANCEL_DATE, 1, 4) || '-' || substr(NEW.FCANCEL_DATE, 5, 2) || '-' || substr(NEW.FCANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FCANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG015MS.FCANCEL_DATE).') WHERE NEW.FCANCEL_DATE IS NOT OLD.FCANCEL_DATE AND NEW.FCANCEL_DATE <> '' AND (substr(NEW.FCANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FCANCEL_DATE, 1, 4) || '-' || substr(NEW.FCANCEL_DATE, 5, 2) || '-' || substr(NEW.FCANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FCANCEL_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG015MS', 'FCANCEL_DATE', 'FRESERVENO=' || COALESCE(CAST(FRESERVENO AS VARCHAR(400)), '') FROM KG015MS WHERE FCANCEL_DATE <> '' AND (substr(FCANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(FCANCEL_DATE, 1, 4) || '-' || substr(FCANCEL_DATE, 5, 2) || '-' || substr(FCANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(FCANCEL_DATE AS TEXT));

-- KG020MS
CREATE TRIGGER KG020MS_DAY_CHECK_INSERT BEFORE INSERT ON KG020MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG020MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
END;
CREATE TRIGGER KG020MS_DAY_CHECK_UPDATE BEFORE UPDATE OF ACCEPT_DATE ON KG020MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG020MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE IS NOT OLD.ACCEPT_DATE AND NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG020MS', 'ACCEPT_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') FROM KG020MS WHERE ACCEPT_DATE <> '' AND (substr(ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(ACCEPT_DATE, 1, 4) || '-' || substr(ACCEPT_DATE, 5, 2) || '-' || substr(ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(ACCEPT_DATE AS TEXT));

-- KG040MS
CREATE TRIGGER KG040MS_DAY_CHECK_INSERT BEFORE INSERT ON KG040MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG040MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG040MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
CREATE TRIGGER KG040MS_DAY_CHECK_UPDATE BEFORE UPDATE OF ACCEPT_DATE, CANCEL_DATE ON KG040MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG040MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE IS NOT OLD.ACCEPT_DATE AND NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG040MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE IS NOT OLD.CANCEL_DATE AND NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG040MS', 'ACCEPT_DATE', 'GROUP_NO=' || COALESCE(CAST(GROUP_NO AS VARCHAR(400)), '') FROM KG040MS WHERE ACCEPT_DATE <> '' AND (substr(ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(ACCEPT_DATE, 1, 4) || '-' || substr(ACCEPT_DATE, 5, 2) || '-' || substr(ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(ACCEPT_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG040MS', 'CANCEL_DATE', 'GROUP_NO=' || COALESCE(CAST(GROUP_NO AS VARCHAR(400)), '') FROM KG040MS WHERE CANCEL_DATE <> '' AND (substr(CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CANCEL_DATE, 1, 4) || '-' || substr(CANCEL_DATE, 5, 2) || '-' || substr(CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(CANCEL_DATE AS TEXT));

-- KG050DT
CREATE TRIGGER KG050DT_DAY_CHECK_INSERT BEFORE INSERT ON KG050DT
  WHEN (NEW.USE_DATE <> '' AND (substr(NEW.USE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE, 1, 4) || '-' || substr(NEW.USE_DATE, 5, 2) || '-' || substr(NEW.USE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG050DT.USE_DATE).') WHERE NEW.USE_DATE <> '' AND (substr(NEW.USE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE, 1, 4) || '-' || substr(NEW.USE_DATE, 5, 2) || '-' || substr(NEW.USE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE AS TEXT));
END;
CREATE TRIGGER KG050DT_DAY_CHECK_UPDATE BEFORE UPDATE OF USE_DATE ON KG050DT
  WHEN (NEW.USE_DATE <> '' AND (substr(NEW.USE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE, 1, 4) || '-' || substr(NEW.USE_DATE, 5, 2) || '-' || substr(NEW.USE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG050DT.USE_DATE).') WHERE NEW.USE_DATE IS NOT OLD.USE_DATE AND NEW.USE_DATE <> '' AND (substr(NEW.USE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE, 1, 4) || '-' || substr(NEW.USE_DATE, 5, 2) || '-' || substr(NEW.USE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG050DT', 'USE_DATE', 'USE_DATE=' || COALESCE(CAST(USE_DATE AS VARCHAR(400)), '') || ', SEQ_NO=' || COALESCE(CAST(SEQ_NO AS VARCHAR(400)), '') || ', EMP_NO=' || COALESCE(CAST(EMP_NO AS VARCHAR(400)), '') || ', RF_NUMBER=' || COALESCE(CAST(RF_NUMBER AS VARCHAR(400)), '') FROM KG050DT WHERE USE_DATE <> '' AND (substr(USE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(USE_DATE, 1, 4) || '-' || substr(USE_DATE, 5, 2) || '-' || substr(USE_DATE, 7, 2), '+0 days') IS NOT CAST(USE_DATE AS TEXT));

-- KG210MS
CREATE TRIGGER KG210MS_DAY_CHECK_INSERT BEFORE INSERT ON KG210MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT))) OR (NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG210MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG210MS.CONFIRM_DATE).') WHERE NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG210MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
CREATE TRIGGER KG210MS_DAY_CHECK_UPDATE BEFORE UPDATE OF ACCEPT_DATE, CONFIRM_DATE, CANCEL_DATE ON KG210MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT))) OR (NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG210MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE IS NOT OLD.ACCEPT_DATE AND NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG210MS.CONFIRM_DATE).') WHERE NEW.CONFIRM_DATE IS NOT OLD.CONFIRM_DATE AND NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG210MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE IS NOT OLD.CANCEL_DATE AND NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG210MS', 'ACCEPT_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM KG210MS WHERE ACCEPT_DATE <> '' AND (substr(ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(ACCEPT_DATE, 1, 4) || '-' || substr(ACCEPT_DATE, 5, 2) || '-' || substr(ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(ACCEPT_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG210MS', 'CONFIRM_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM KG210MS WHERE CONFIRM_DATE <> '' AND (substr(CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CONFIRM_DATE, 1, 4) || '-' || substr(CONFIRM_DATE, 5, 2) || '-' || substr(CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(CONFIRM_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG210MS', 'CANCEL_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM KG210MS WHERE CANCEL_DATE <> '' AND (substr(CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CANCEL_DATE, 1, 4) || '-' || substr(CANCEL_DATE, 5, 2) || '-' || substr(CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(CANCEL_DATE AS TEXT));

-- KG220MS
CREATE TRIGGER KG220MS_DAY_CHECK_INSERT BEFORE INSERT ON KG220MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT))) OR (NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT))) OR (NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT))) OR (NEW.TO_DATE <> '' AND (substr(NEW.TO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TO_DATE, 1, 4) || '-' || substr(NEW.TO_DATE, 5, 2) || '-' || substr(NEW.TO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TO_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT))) OR (NEW.PRINT_DATE <> '' AND (substr(NEW.PRINT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.PRINT_DATE, 1, 4) || '-' || substr(NEW.PRINT_DATE, 5, 2) || '-' || substr(NEW.PRINT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.PRINT_DATE AS TEXT))) OR (NEW.BLOOD_ACCEPT_DATE <> '' AND (substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 5, 2) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.BLOOD_ACCEPT_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.CONFIRM_DATE).') WHERE NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.FROM_DATE).') WHERE NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.TO_DATE).') WHERE NEW.TO_DATE <> '' AND (substr(NEW.TO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TO_DATE, 1, 4) || '-' || substr(NEW.TO_DATE, 5, 2) || '-' || substr(NEW.TO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TO_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.PRINT_DATE).') WHERE NEW.PRINT_DATE <> '' AND (substr(NEW.PRINT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.PRINT_DATE, 1, 4) || '-' || substr(NEW.PRINT_DATE, 5, 2) || '-' || substr(NEW.PRINT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.PRINT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.BLOOD_ACCEPT_DATE).') WHERE NEW.BLOOD_ACCEPT_DATE <> '' AND (substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 5, 2) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.BLOOD_ACCEPT_DATE AS TEXT));
END;
CREATE TRIGGER KG220MS_DAY_CHECK_UPDATE BEFORE UPDATE OF ACCEPT_DATE, CONFIRM_DATE, FROM_DATE, TO_DATE, CANCEL_DATE, PRINT_DATE, BLOOD_ACCEPT_DATE ON KG220MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT))) OR (NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT))) OR (NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT))) OR (NEW.TO_DATE <> '' AND (substr(NEW.TO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TO_DATE, 1, 4) || '-' || substr(NEW.TO_DATE, 5, 2) || '-' || substr(NEW.TO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TO_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT))) OR (NEW.PRINT_DATE <> '' AND (substr(NEW.PRINT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.PRINT_DATE, 1, 4) || '-' || substr(NEW.PRINT_DATE, 5, 2) || '-' || substr(NEW.PRINT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.PRINT_DATE AS TEXT))) OR (NEW.BLOOD_ACCEPT_DATE <> '' AND (substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 5, 2) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.BLOOD_ACCEPT_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE IS NOT OLD.ACCEPT_DATE AND NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.CONFIRM_DATE).') WHERE NEW.CONFIRM_DATE IS NOT OLD.CONFIRM_DATE AND NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.FROM_DATE).') WHERE NEW.FROM_DATE IS NOT OLD.FROM_DATE AND NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.TO_DATE).') WHERE NEW.TO_DATE IS NOT OLD.TO_DATE AND NEW.TO_DATE <> '' AND (substr(NEW.TO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TO_DATE, 1, 4) || '-' || substr(NEW.TO_DATE, 5, 2) || '-' || substr(NEW.TO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TO_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE IS NOT OLD.CANCEL_DATE AND NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.PRINT_DATE).') WHERE NEW.PRINT_DATE IS NOT OLD.PRINT_DATE AND NEW.PRINT_DATE <> '' AND (substr(NEW.PRINT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.PRINT_DATE, 1, 4) || '-' || substr(NEW.PRINT_DATE, 5, 2) || '-' || substr(NEW.PRINT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.PRINT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220MS.BLOOD_ACCEPT_DATE).') WHERE NEW.BLOOD_ACCEPT_DATE IS NOT OLD.BLOOD_ACCEPT_DATE AND NEW.BLOOD_ACCEPT_DATE <> '' AND (substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 5, 2) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.BLOOD_ACCEPT_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG220MS', 'ACCEPT_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG220MS WHERE ACCEPT_DATE <> '' AND (substr(ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(ACCEPT_DATE, 1, 4) || '-' || substr(ACCEPT_DATE, 5, 2) || '-' || substr(ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(ACCEPT_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG220MS', 'CONFIRM_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG220MS WHERE CONFIRM_DATE <> '' AND (substr(CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CONFIRM_DATE, 1, 4) || '-' || substr(CONFIRM_DATE, 5, 2) || '-' || substr(CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(CONFIRM_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG220MS', 'FROM_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG220MS WHERE FROM_DATE <> '' AND (substr(FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(FROM_DATE, 1, 4) || '-' || substr(FROM_DATE, 5, 2) || '-' || substr(FROM_DATE, 7, 2), '+0 days') IS NOT CAST(FROM_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG220MS', 'TO_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG220MS WHERE TO_DATE <> '' AND (substr(TO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(TO_DATE, 1, 4) || '-' || substr(TO_DATE, 5, 2) || '-' || substr(TO_DATE, 7, 2), '+0 days') IS NOT CAST(TO_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG220MS', 'CANCEL_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG220MS WHERE CANCEL_DATE <> '' AND (substr(CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CANCEL_DATE, 1, 4) || '-' || substr(CANCEL_DATE, 5, 2) || '-' || substr(CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(CANCEL_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG220MS', 'PRINT_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG220MS WHERE PRINT_DATE <> '' AND (substr(PRINT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(PRINT_DATE, 1, 4) || '-' || substr(PRINT_DATE, 5, 2) || '-' || substr(PRINT_DATE, 7, 2), '+0 days') IS NOT CAST(PRINT_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG220MS', 'BLOOD_ACCEPT_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG220MS WHERE BLOOD_ACCEPT_DATE <> '' AND (substr(BLOOD_ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(BLOOD_ACCEPT_DATE, 1, 4) || '-' || substr(BLOOD_ACCEPT_DATE, 5, 2) || '-' || substr(BLOOD_ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(BLOOD_ACCEPT_DATE AS TEXT));

-- KG220NB
CREATE TRIGGER KG220NB_DAY_CHECK_INSERT BEFORE INSERT ON KG220NB
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220NB.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER KG220NB_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON KG220NB
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220NB.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG220NB', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', POS_NO=' || COALESCE(CAST(POS_NO AS VARCHAR(400)), '') || ', BILL_NO=' || COALESCE(CAST(BILL_NO AS VARCHAR(400)), '') FROM KG220NB WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- KG220PR
CREATE TRIGGER KG220PR_DAY_CHECK_INSERT BEFORE INSERT ON KG220PR
  WHEN (NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220PR.USE_DATE_TO).') WHERE NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT));
END;
CREATE TRIGGER KG220PR_DAY_CHECK_UPDATE BEFORE UPDATE OF USE_DATE_TO ON KG220PR
  WHEN (NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG220PR.USE_DATE_TO).') WHERE NEW.USE_DATE_TO IS NOT OLD.USE_DATE_TO AND NEW.USE_DATE_TO <> '' AND (substr(NEW.USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.USE_DATE_TO, 1, 4) || '-' || substr(NEW.USE_DATE_TO, 5, 2) || '-' || substr(NEW.USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(NEW.USE_DATE_TO AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG220PR', 'USE_DATE_TO', 'SEASON_TICKET_NO=' || COALESCE(CAST(SEASON_TICKET_NO AS VARCHAR(400)), '') || ', USE_DATE_TO=' || COALESCE(CAST(USE_DATE_TO AS VARCHAR(400)), '') FROM KG220PR WHERE USE_DATE_TO <> '' AND (substr(USE_DATE_TO, 1, 4) = '0000' OR strftime('%Y%m%d', substr(USE_DATE_TO, 1, 4) || '-' || substr(USE_DATE_TO, 5, 2) || '-' || substr(USE_DATE_TO, 7, 2), '+0 days') IS NOT CAST(USE_DATE_TO AS TEXT));

-- KG240MS
CREATE TRIGGER KG240MS_DAY_CHECK_INSERT BEFORE INSERT ON KG240MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG240MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
END;
CREATE TRIGGER KG240MS_DAY_CHECK_UPDATE BEFORE UPDATE OF ACCEPT_DATE ON KG240MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG240MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE IS NOT OLD.ACCEPT_DATE AND NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG240MS', 'ACCEPT_DATE', 'ACCEPT_DATE=' || COALESCE(CAST(ACCEPT_DATE AS VARCHAR(400)), '') FROM KG240MS WHERE ACCEPT_DATE <> '' AND (substr(ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(ACCEPT_DATE, 1, 4) || '-' || substr(ACCEPT_DATE, 5, 2) || '-' || substr(ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(ACCEPT_DATE AS TEXT));

-- KG280MS
CREATE TRIGGER KG280MS_DAY_CHECK_INSERT BEFORE INSERT ON KG280MS
  WHEN (NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG280MS.FROM_DATE).') WHERE NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT));
END;
CREATE TRIGGER KG280MS_DAY_CHECK_UPDATE BEFORE UPDATE OF FROM_DATE ON KG280MS
  WHEN (NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG280MS.FROM_DATE).') WHERE NEW.FROM_DATE IS NOT OLD.FROM_DATE AND NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG280MS', 'FROM_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_GUBUN=' || COALESCE(CAST(ACCEPT_GUBUN AS VARCHAR(400)), '') FROM KG280MS WHERE FROM_DATE <> '' AND (substr(FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(FROM_DATE, 1, 4) || '-' || substr(FROM_DATE, 5, 2) || '-' || substr(FROM_DATE, 7, 2), '+0 days') IS NOT CAST(FROM_DATE AS TEXT));

-- KG290MS
CREATE TRIGGER KG290MS_DAY_CHECK_INSERT BEFORE INSERT ON KG290MS
  WHEN (NEW.CHANGE_DATE <> '' AND (substr(NEW.CHANGE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHANGE_DATE, 1, 4) || '-' || substr(NEW.CHANGE_DATE, 5, 2) || '-' || substr(NEW.CHANGE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHANGE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG290MS.CHANGE_DATE).') WHERE NEW.CHANGE_DATE <> '' AND (substr(NEW.CHANGE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHANGE_DATE, 1, 4) || '-' || substr(NEW.CHANGE_DATE, 5, 2) || '-' || substr(NEW.CHANGE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHANGE_DATE AS TEXT));
END;
CREATE TRIGGER KG290MS_DAY_CHECK_UPDATE BEFORE UPDATE OF CHANGE_DATE ON KG290MS
  WHEN (NEW.CHANGE_DATE <> '' AND (substr(NEW.CHANGE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHANGE_DATE, 1, 4) || '-' || substr(NEW.CHANGE_DATE, 5, 2) || '-' || substr(NEW.CHANGE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHANGE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG290MS.CHANGE_DATE).') WHERE NEW.CHANGE_DATE IS NOT OLD.CHANGE_DATE AND NEW.CHANGE_DATE <> '' AND (substr(NEW.CHANGE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CHANGE_DATE, 1, 4) || '-' || substr(NEW.CHANGE_DATE, 5, 2) || '-' || substr(NEW.CHANGE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CHANGE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG290MS', 'CHANGE_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ORG_ACCEPT_NO=' || COALESCE(CAST(ORG_ACCEPT_NO AS VARCHAR(400)), '') || ', CHANGE_SEQ=' || COALESCE(CAST(CHANGE_SEQ AS VARCHAR(400)), '') || ', NEW_OLD_CHECK=' || COALESCE(CAST(NEW_OLD_CHECK AS VARCHAR(400)), '') FROM KG290MS WHERE CHANGE_DATE <> '' AND (substr(CHANGE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CHANGE_DATE, 1, 4) || '-' || substr(CHANGE_DATE, 5, 2) || '-' || substr(CHANGE_DATE, 7, 2), '+0 days') IS NOT CAST(CHANGE_DATE AS TEXT));

-- KG310MS
CREATE TRIGGER KG310MS_DAY_CHECK_INSERT BEFORE INSERT ON KG310MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT))) OR (NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG310MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG310MS.CONFIRM_DATE).') WHERE NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG310MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
CREATE TRIGGER KG310MS_DAY_CHECK_UPDATE BEFORE UPDATE OF ACCEPT_DATE, CONFIRM_DATE, CANCEL_DATE ON KG310MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT))) OR (NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG310MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE IS NOT OLD.ACCEPT_DATE AND NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG310MS.CONFIRM_DATE).') WHERE NEW.CONFIRM_DATE IS NOT OLD.CONFIRM_DATE AND NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG310MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE IS NOT OLD.CANCEL_DATE AND NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG310MS', 'ACCEPT_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM KG310MS WHERE ACCEPT_DATE <> '' AND (substr(ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(ACCEPT_DATE, 1, 4) || '-' || substr(ACCEPT_DATE, 5, 2) || '-' || substr(ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(ACCEPT_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG310MS', 'CONFIRM_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM KG310MS WHERE CONFIRM_DATE <> '' AND (substr(CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CONFIRM_DATE, 1, 4) || '-' || substr(CONFIRM_DATE, 5, 2) || '-' || substr(CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(CONFIRM_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG310MS', 'CANCEL_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', SALE_YN=' || COALESCE(CAST(SALE_YN AS VARCHAR(400)), '') || ', PAY_CODE=' || COALESCE(CAST(PAY_CODE AS VARCHAR(400)), '') || ', PAY_SEQ=' || COALESCE(CAST(PAY_SEQ AS VARCHAR(400)), '') FROM KG310MS WHERE CANCEL_DATE <> '' AND (substr(CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CANCEL_DATE, 1, 4) || '-' || substr(CANCEL_DATE, 5, 2) || '-' || substr(CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(CANCEL_DATE AS TEXT));

-- KG320MS
CREATE TRIGGER KG320MS_DAY_CHECK_INSERT BEFORE INSERT ON KG320MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT))) OR (NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT))) OR (NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT))) OR (NEW.TO_DATE <> '' AND (substr(NEW.TO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TO_DATE, 1, 4) || '-' || substr(NEW.TO_DATE, 5, 2) || '-' || substr(NEW.TO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TO_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT))) OR (NEW.PRINT_DATE <> '' AND (substr(NEW.PRINT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.PRINT_DATE, 1, 4) || '-' || substr(NEW.PRINT_DATE, 5, 2) || '-' || substr(NEW.PRINT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.PRINT_DATE AS TEXT))) OR (NEW.BLOOD_ACCEPT_DATE <> '' AND (substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 5, 2) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.BLOOD_ACCEPT_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.CONFIRM_DATE).') WHERE NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.FROM_DATE).') WHERE NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.TO_DATE).') WHERE NEW.TO_DATE <> '' AND (substr(NEW.TO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TO_DATE, 1, 4) || '-' || substr(NEW.TO_DATE, 5, 2) || '-' || substr(NEW.TO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TO_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.PRINT_DATE).') WHERE NEW.PRINT_DATE <> '' AND (substr(NEW.PRINT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.PRINT_DATE, 1, 4) || '-' || substr(NEW.PRINT_DATE, 5, 2) || '-' || substr(NEW.PRINT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.PRINT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.BLOOD_ACCEPT_DATE).') WHERE NEW.BLOOD_ACCEPT_DATE <> '' AND (substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 5, 2) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.BLOOD_ACCEPT_DATE AS TEXT));
END;
CREATE TRIGGER KG320MS_DAY_CHECK_UPDATE BEFORE UPDATE OF ACCEPT_DATE, CONFIRM_DATE, FROM_DATE, TO_DATE, CANCEL_DATE, PRINT_DATE, BLOOD_ACCEPT_DATE ON KG320MS
  WHEN (NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT))) OR (NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT))) OR (NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT))) OR (NEW.TO_DATE <> '' AND (substr(NEW.TO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TO_DATE, 1, 4) || '-' || substr(NEW.TO_DATE, 5, 2) || '-' || substr(NEW.TO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TO_DATE AS TEXT))) OR (NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT))) OR (NEW.PRINT_DATE <> '' AND (substr(NEW.PRINT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.PRINT_DATE, 1, 4) || '-' || substr(NEW.PRINT_DATE, 5, 2) || '-' || substr(NEW.PRINT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.PRINT_DATE AS TEXT))) OR (NEW.BLOOD_ACCEPT_DATE <> '' AND (substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 5, 2) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.BLOOD_ACCEPT_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.ACCEPT_DATE).') WHERE NEW.ACCEPT_DATE IS NOT OLD.ACCEPT_DATE AND NEW.ACCEPT_DATE <> '' AND (substr(NEW.ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.ACCEPT_DATE, 1, 4) || '-' || substr(NEW.ACCEPT_DATE, 5, 2) || '-' || substr(NEW.ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.ACCEPT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.CONFIRM_DATE).') WHERE NEW.CONFIRM_DATE IS NOT OLD.CONFIRM_DATE AND NEW.CONFIRM_DATE <> '' AND (substr(NEW.CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CONFIRM_DATE, 1, 4) || '-' || substr(NEW.CONFIRM_DATE, 5, 2) || '-' || substr(NEW.CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CONFIRM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.FROM_DATE).') WHERE NEW.FROM_DATE IS NOT OLD.FROM_DATE AND NEW.FROM_DATE <> '' AND (substr(NEW.FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.FROM_DATE, 1, 4) || '-' || substr(NEW.FROM_DATE, 5, 2) || '-' || substr(NEW.FROM_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.FROM_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.TO_DATE).') WHERE NEW.TO_DATE IS NOT OLD.TO_DATE AND NEW.TO_DATE <> '' AND (substr(NEW.TO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.TO_DATE, 1, 4) || '-' || substr(NEW.TO_DATE, 5, 2) || '-' || substr(NEW.TO_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.TO_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.CANCEL_DATE).') WHERE NEW.CANCEL_DATE IS NOT OLD.CANCEL_DATE AND NEW.CANCEL_DATE <> '' AND (substr(NEW.CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CANCEL_DATE, 1, 4) || '-' || substr(NEW.CANCEL_DATE, 5, 2) || '-' || substr(NEW.CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CANCEL_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.PRINT_DATE).') WHERE NEW.PRINT_DATE IS NOT OLD.PRINT_DATE AND NEW.PRINT_DATE <> '' AND (substr(NEW.PRINT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.PRINT_DATE, 1, 4) || '-' || substr(NEW.PRINT_DATE, 5, 2) || '-' || substr(NEW.PRINT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.PRINT_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (KG320MS.BLOOD_ACCEPT_DATE).') WHERE NEW.BLOOD_ACCEPT_DATE IS NOT OLD.BLOOD_ACCEPT_DATE AND NEW.BLOOD_ACCEPT_DATE <> '' AND (substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.BLOOD_ACCEPT_DATE, 1, 4) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 5, 2) || '-' || substr(NEW.BLOOD_ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.BLOOD_ACCEPT_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG320MS', 'ACCEPT_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG320MS WHERE ACCEPT_DATE <> '' AND (substr(ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(ACCEPT_DATE, 1, 4) || '-' || substr(ACCEPT_DATE, 5, 2) || '-' || substr(ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(ACCEPT_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG320MS', 'CONFIRM_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG320MS WHERE CONFIRM_DATE <> '' AND (substr(CONFIRM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CONFIRM_DATE, 1, 4) || '-' || substr(CONFIRM_DATE, 5, 2) || '-' || substr(CONFIRM_DATE, 7, 2), '+0 days') IS NOT CAST(CONFIRM_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG320MS', 'FROM_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG320MS WHERE FROM_DATE <> '' AND (substr(FROM_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(FROM_DATE, 1, 4) || '-' || substr(FROM_DATE, 5, 2) || '-' || substr(FROM_DATE, 7, 2), '+0 days') IS NOT CAST(FROM_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG320MS', 'TO_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG320MS WHERE TO_DATE <> '' AND (substr(TO_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(TO_DATE, 1, 4) || '-' || substr(TO_DATE, 5, 2) || '-' || substr(TO_DATE, 7, 2), '+0 days') IS NOT CAST(TO_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG320MS', 'CANCEL_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG320MS WHERE CANCEL_DATE <> '' AND (substr(CANCEL_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CANCEL_DATE, 1, 4) || '-' || substr(CANCEL_DATE, 5, 2) || '-' || substr(CANCEL_DATE, 7, 2), '+0 days') IS NOT CAST(CANCEL_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG320MS', 'PRINT_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG320MS WHERE PRINT_DATE <> '' AND (substr(PRINT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(PRINT_DATE, 1, 4) || '-' || substr(PRINT_DATE, 5, 2) || '-' || substr(PRINT_DATE, 7, 2), '+0 days') IS NOT CAST(PRINT_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'KG320MS', 'BLOOD_ACCEPT_DATE', 'SEASON_YEAR=' || COALESCE(CAST(SEASON_YEAR AS VARCHAR(400)), '') || ', ACCEPT_NO=' || COALESCE(CAST(ACCEPT_NO AS VARCHAR(400)), '') || ', USE_YN=' || COALESCE(CAST(USE_YN AS VARCHAR(400)), '') FROM KG320MS WHERE BLOOD_ACCEPT_DATE <> '' AND (substr(BLOOD_ACCEPT_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(BLOOD_ACCEPT_DATE, 1, 4) || '-' || substr(BLOOD_ACCEPT_DATE, 5, 2) || '-' || substr(BLOOD_ACCEPT_DATE, 7, 2), '+0 days') IS NOT CAST(BLOOD_ACCEPT_DATE AS TEXT));

-- QA010MS
CREATE TRIGGER QA010MS_DAY_CHECK_INSERT BEFORE INSERT ON QA010MS
  WHEN (NEW.EMP_RET_DATE <> '' AND (substr(NEW.EMP_RET_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.EMP_RET_DATE, 1, 4) || '-' || substr(NEW.EMP_RET_DATE, 5, 2) || '-' || substr(NEW.EMP_RET_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.EMP_RET_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (QA010MS.EMP_RET_DATE).') WHERE NEW.EMP_RET_DATE <> '' AND (substr(NEW.EMP_RET_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.EMP_RET_DATE, 1, 4) || '-' || substr(NEW.EMP_RET_DATE, 5, 2) || '-' || substr(NEW.EMP_RET_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.EMP_RET_DATE AS TEXT));
END;
CREATE TRIGGER QA010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF EMP_RET_DATE ON QA010MS
  WHEN (NEW.EMP_RET_DATE <> '' AND (substr(NEW.EMP_RET_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.EMP_RET_DATE, 1, 4) || '-' || substr(NEW.EMP_RET_DATE, 5, 2) || '-' || substr(NEW.EMP_RET_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.EMP_RET_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (QA010MS.EMP_RET_DATE).') WHERE NEW.EMP_RET_DATE IS NOT OLD.EMP_RET_DATE AND NEW.EMP_RET_DATE <> '' AND (substr(NEW.EMP_RET_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.EMP_RET_DATE, 1, 4) || '-' || substr(NEW.EMP_RET_DATE, 5, 2) || '-' || substr(NEW.EMP_RET_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.EMP_RET_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'QA010MS', 'EMP_RET_DATE', 'EMP_NO=' || COALESCE(CAST(EMP_NO AS VARCHAR(400)), '') FROM QA010MS WHERE EMP_RET_DATE <> '' AND (substr(EMP_RET_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(EMP_RET_DATE, 1, 4) || '-' || substr(EMP_RET_DATE, 5, 2) || '-' || substr(EMP_RET_DATE, 7, 2), '+0 days') IS NOT CAST(EMP_RET_DATE AS TEXT));

-- QG010MS
CREATE TRIGGER QG010MS_DAY_CHECK_INSERT BEFORE INSERT ON QG010MS
  WHEN (NEW.LAB_BGN_DATE <> '' AND (substr(NEW.LAB_BGN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.LAB_BGN_DATE, 1, 4) || '-' || substr(NEW.LAB_BGN_DATE, 5, 2) || '-' || substr(NEW.LAB_BGN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.LAB_BGN_DATE AS TEXT))) OR (NEW.LAB_END_DATE <> '' AND (substr(NEW.LAB_END_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.LAB_END_DATE, 1, 4) || '-' || substr(NEW.LAB_END_DATE, 5, 2) || '-' || substr(NEW.LAB_END_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.LAB_END_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (QG010MS.LAB_BGN_DATE).') WHERE NEW.LAB_BGN_DATE <> '' AND (substr(NEW.LAB_BGN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.LAB_BGN_DATE, 1, 4) || '-' || substr(NEW.LAB_BGN_DATE, 5, 2) || '-' || substr(NEW.LAB_BGN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.LAB_BGN_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (QG010MS.LAB_END_DATE).') WHERE NEW.LAB_END_DATE <> '' AND (substr(NEW.LAB_END_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.LAB_END_DATE, 1, 4) || '-' || substr(NEW.LAB_END_DATE, 5, 2) || '-' || substr(NEW.LAB_END_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.LAB_END_DATE AS TEXT));
END;
CREATE TRIGGER QG010MS_DAY_CHECK_UPDATE BEFORE UPDATE OF LAB_BGN_DATE, LAB_END_DATE ON QG010MS
  WHEN (NEW.LAB_BGN_DATE <> '' AND (substr(NEW.LAB_BGN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.LAB_BGN_DATE, 1, 4) || '-' || substr(NEW.LAB_BGN_DATE, 5, 2) || '-' || substr(NEW.LAB_BGN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.LAB_BGN_DATE AS TEXT))) OR (NEW.LAB_END_DATE <> '' AND (substr(NEW.LAB_END_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.LAB_END_DATE, 1, 4) || '-' || substr(NEW.LAB_END_DATE, 5, 2) || '-' || substr(NEW.LAB_END_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.LAB_END_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (QG010MS.LAB_BGN_DATE).') WHERE NEW.LAB_BGN_DATE IS NOT OLD.LAB_BGN_DATE AND NEW.LAB_BGN_DATE <> '' AND (substr(NEW.LAB_BGN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.LAB_BGN_DATE, 1, 4) || '-' || substr(NEW.LAB_BGN_DATE, 5, 2) || '-' || substr(NEW.LAB_BGN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.LAB_BGN_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (QG010MS.LAB_END_DATE).') WHERE NEW.LAB_END_DATE IS NOT OLD.LAB_END_DATE AND NEW.LAB_END_DATE <> '' AND (substr(NEW.LAB_END_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.LAB_END_DATE, 1, 4) || '-' || substr(NEW.LAB_END_DATE, 5, 2) || '-' || substr(NEW.LAB_END_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.LAB_END_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'QG010MS', 'LAB_BGN_DATE', 'LAB_NO=' || COALESCE(CAST(LAB_NO AS VARCHAR(400)), '') FROM QG010MS WHERE LAB_BGN_DATE <> '' AND (substr(LAB_BGN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(LAB_BGN_DATE, 1, 4) || '-' || substr(LAB_BGN_DATE, 5, 2) || '-' || substr(LAB_BGN_DATE, 7, 2), '+0 days') IS NOT CAST(LAB_BGN_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'QG010MS', 'LAB_END_DATE', 'LAB_NO=' || COALESCE(CAST(LAB_NO AS VARCHAR(400)), '') FROM QG010MS WHERE LAB_END_DATE <> '' AND (substr(LAB_END_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(LAB_END_DATE, 1, 4) || '-' || substr(LAB_END_DATE, 5, 2) || '-' || substr(LAB_END_DATE, 7, 2), '+0 days') IS NOT CAST(LAB_END_DATE AS TEXT));

-- QI120MS
CREATE TRIGGER QI120MS_DAY_CHECK_INSERT BEFORE INSERT ON QI120MS
  WHEN (NEW.MPCM_BGN_DATE <> '' AND (substr(NEW.MPCM_BGN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.MPCM_BGN_DATE, 1, 4) || '-' || substr(NEW.MPCM_BGN_DATE, 5, 2) || '-' || substr(NEW.MPCM_BGN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.MPCM_BGN_DATE AS TEXT))) OR (NEW.MPCM_END_DATE <> '' AND (substr(NEW.MPCM_END_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.MPCM_END_DATE, 1, 4) || '-' || substr(NEW.MPCM_END_DATE, 5, 2) || '-' || substr(NEW.MPCM_END_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.MPCM_END_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (QI120MS.MPCM_BGN_DATE).') WHERE NEW.MPCM_BGN_DATE <> '' AND (substr(NEW.MPCM_BGN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.MPCM_BGN_DATE, 1, 4) || '-' || substr(NEW.MPCM_BGN_DATE, 5, 2) || '-' || substr(NEW.MPCM_BGN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.MPCM_BGN_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (QI120MS.MPCM_END_DATE).') WHERE NEW.MPCM_END_DATE <> '' AND (substr(NEW.MPCM_END_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.MPCM_END_DATE, 1, 4) || '-' || substr(NEW.MPCM_END_DATE, 5, 2) || '-' || substr(NEW.MPCM_END_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.MPCM_END_DATE AS TEXT));
END;
CREATE TRIGGER QI120MS_DAY_CHECK_UPDATE BEFORE UPDATE OF MPCM_BGN_DATE, MPCM_END_DATE ON QI120MS
  WHEN (NEW.MPCM_BGN_DATE <> '' AND (substr(NEW.MPCM_BGN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.MPCM_BGN_DATE, 1, 4) || '-' || substr(NEW.MPCM_BGN_DATE, 5, 2) || '-' || substr(NEW.MPCM_BGN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.MPCM_BGN_DATE AS TEXT))) OR (NEW.MPCM_END_DATE <> '' AND (substr(NEW.MPCM_END_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.MPCM_END_DATE, 1, 4) || '-' || substr(NEW.MPCM_END_DATE, 5, 2) || '-' || substr(NEW.MPCM_END_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.MPCM_END_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (QI120MS.MPCM_BGN_DATE).') WHERE NEW.MPCM_BGN_DATE IS NOT OLD.MPCM_BGN_DATE AND NEW.MPCM_BGN_DATE <> '' AND (substr(NEW.MPCM_BGN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.MPCM_BGN_DATE, 1, 4) || '-' || substr(NEW.MPCM_BGN_DATE, 5, 2) || '-' || substr(NEW.MPCM_BGN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.MPCM_BGN_DATE AS TEXT));
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (QI120MS.MPCM_END_DATE).') WHERE NEW.MPCM_END_DATE IS NOT OLD.MPCM_END_DATE AND NEW.MPCM_END_DATE <> '' AND (substr(NEW.MPCM_END_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.MPCM_END_DATE, 1, 4) || '-' || substr(NEW.MPCM_END_DATE, 5, 2) || '-' || substr(NEW.MPCM_END_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.MPCM_END_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'QI120MS', 'MPCM_BGN_DATE', 'MPCM_NO=' || COALESCE(CAST(MPCM_NO AS VARCHAR(400)), '') FROM QI120MS WHERE MPCM_BGN_DATE <> '' AND (substr(MPCM_BGN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(MPCM_BGN_DATE, 1, 4) || '-' || substr(MPCM_BGN_DATE, 5, 2) || '-' || substr(MPCM_BGN_DATE, 7, 2), '+0 days') IS NOT CAST(MPCM_BGN_DATE AS TEXT));
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'QI120MS', 'MPCM_END_DATE', 'MPCM_NO=' || COALESCE(CAST(MPCM_NO AS VARCHAR(400)), '') FROM QI120MS WHERE MPCM_END_DATE <> '' AND (substr(MPCM_END_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(MPCM_END_DATE, 1, 4) || '-' || substr(MPCM_END_DATE, 5, 2) || '-' || substr(MPCM_END_DATE, 7, 2), '+0 days') IS NOT CAST(MPCM_END_DATE AS TEXT));

-- SA030MS
CREATE TRIGGER SA030MS_DAY_CHECK_INSERT BEFORE INSERT ON SA030MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (SA030MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER SA030MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON SA030MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (SA030MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'SA030MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') || ', DIVISION=' || COALESCE(CAST(DIVISION AS VARCHAR(400)), '') FROM SA030MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- SA090MS
CREATE TRIGGER SA090MS_DAY_CHECK_INSERT BEFORE INSERT ON SA090MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (SA090MS.SALE_DATE).') WHERE NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
CREATE TRIGGER SA090MS_DAY_CHECK_UPDATE BEFORE UPDATE OF SALE_DATE ON SA090MS
  WHEN (NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (SA090MS.SALE_DATE).') WHERE NEW.SALE_DATE IS NOT OLD.SALE_DATE AND NEW.SALE_DATE <> '' AND (substr(NEW.SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.SALE_DATE, 1, 4) || '-' || substr(NEW.SALE_DATE, 5, 2) || '-' || substr(NEW.SALE_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.SALE_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'SA090MS', 'SALE_DATE', 'SALE_DATE=' || COALESCE(CAST(SALE_DATE AS VARCHAR(400)), '') || ', UPJANG_CODE=' || COALESCE(CAST(UPJANG_CODE AS VARCHAR(400)), '') FROM SA090MS WHERE SALE_DATE <> '' AND (substr(SALE_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(SALE_DATE, 1, 4) || '-' || substr(SALE_DATE, 5, 2) || '-' || substr(SALE_DATE, 7, 2), '+0 days') IS NOT CAST(SALE_DATE AS TEXT));

-- ZX020MS
CREATE TRIGGER ZX020MS_DAY_CHECK_INSERT BEFORE INSERT ON ZX020MS
  WHEN (NEW.CALN_DATE <> '' AND (substr(NEW.CALN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CALN_DATE, 1, 4) || '-' || substr(NEW.CALN_DATE, 5, 2) || '-' || substr(NEW.CALN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CALN_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (ZX020MS.CALN_DATE).') WHERE NEW.CALN_DATE <> '' AND (substr(NEW.CALN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CALN_DATE, 1, 4) || '-' || substr(NEW.CALN_DATE, 5, 2) || '-' || substr(NEW.CALN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CALN_DATE AS TEXT));
END;
CREATE TRIGGER ZX020MS_DAY_CHECK_UPDATE BEFORE UPDATE OF CALN_DATE ON ZX020MS
  WHEN (NEW.CALN_DATE <> '' AND (substr(NEW.CALN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CALN_DATE, 1, 4) || '-' || substr(NEW.CALN_DATE, 5, 2) || '-' || substr(NEW.CALN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CALN_DATE AS TEXT)))
BEGIN
  SELECT RAISE(ABORT, '날짜가 아닌 값은 저장할 수 없습니다 (ZX020MS.CALN_DATE).') WHERE NEW.CALN_DATE IS NOT OLD.CALN_DATE AND NEW.CALN_DATE <> '' AND (substr(NEW.CALN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(NEW.CALN_DATE, 1, 4) || '-' || substr(NEW.CALN_DATE, 5, 2) || '-' || substr(NEW.CALN_DATE, 7, 2), '+0 days') IS NOT CAST(NEW.CALN_DATE AS TEXT));
END;
INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)
  SELECT 'ZX020MS', 'CALN_DATE', 'CALN_DATE=' || COALESCE(CAST(CALN_DATE AS VARCHAR(400)), '') FROM ZX020MS WHERE CALN_DATE <> '' AND (substr(CALN_DATE, 1, 4) = '0000' OR strftime('%Y%m%d', substr(CALN_DATE, 1, 4) || '-' || substr(CALN_DATE, 5, 2) || '-' || substr(CALN_DATE, 7, 2), '+0 days') IS NOT CAST(CALN_DATE AS TEXT));

-- The schema tool says how many values it listed.
{{NOTICE}} SELECT N || ' stored values of day columns are no calendar day. They are left unchanged and ' ||
  'listed in the table NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY): correct each row.' AS NOTICE
  FROM (SELECT COUNT(*) AS N FROM NON_DAY_VALUES) C WHERE N > 0;
