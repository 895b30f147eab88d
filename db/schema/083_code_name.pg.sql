-- FN_GET_CODE_NAME: the DETAIL_NAME of a code within a code list of ZX010MS; NULL when there
-- is no such row. SQLite gets the same function registered by the program
-- (platform/db/sqlfunctions.cpp).
CREATE OR REPLACE FUNCTION FN_GET_CODE_NAME(h TEXT, d TEXT) RETURNS TEXT AS $$
  SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = h AND DETAIL = d
$$ LANGUAGE sql STABLE;
