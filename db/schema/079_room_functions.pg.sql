-- Stand-ins for the room system's balance functions, each the stay's cumulative amount up to
-- and including the date (0 without lines): FN_DC020MS_03 its folio sales (DC020MS),
-- FN_DC040MS_02 its room charges (DC040MS), FN_DC030MS_04 its valid folio payments
-- (ITEM_STAT "N") of one RAISE_GUBUN (DC030MS). SQLite gets the same functions registered by
-- the program (platform/db/roomfunctions.cpp).
CREATE OR REPLACE FUNCTION FN_DC020MS_03(p TEXT, rsv TEXT, manage TEXT, d TEXT) RETURNS BIGINT AS $$
  SELECT COALESCE(SUM(AMT), 0)::BIGINT FROM DC020MS
   WHERE UPJANG_CODE = p AND RSV_NO = rsv AND MANAGE_NO = manage AND TASK_DATE <= d
$$ LANGUAGE sql STABLE;

CREATE OR REPLACE FUNCTION FN_DC040MS_02(p TEXT, rsv TEXT, manage TEXT, d TEXT) RETURNS BIGINT AS $$
  SELECT COALESCE(SUM(AMT), 0)::BIGINT FROM DC040MS
   WHERE UPJANG_CODE = p AND RSV_NO = rsv AND MANAGE_NO = manage AND TASK_DATE <= d
$$ LANGUAGE sql STABLE;

CREATE OR REPLACE FUNCTION FN_DC030MS_04(p TEXT, rsv TEXT, manage TEXT, d TEXT, kind TEXT) RETURNS BIGINT AS $$
  SELECT COALESCE(SUM(PAY_AMT), 0)::BIGINT FROM DC030MS
   WHERE UPJANG_CODE = p AND RSV_NO = rsv AND MANAGE_NO = manage AND TASK_DATE <= d
     AND RAISE_GUBUN = kind AND ITEM_STAT = 'N'
$$ LANGUAGE sql STABLE;
