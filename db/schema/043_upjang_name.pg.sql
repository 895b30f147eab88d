-- FN_GET_UPJANG_NAME: the name of a business-place code in JA010MS, in use or not (old rows
-- keep their place's name); NULL for an unknown code. SQLite gets the same function
-- registered by the program (platform/db/sqlfunctions.cpp).
CREATE OR REPLACE FUNCTION FN_GET_UPJANG_NAME(v TEXT) RETURNS TEXT AS $$
  SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = v
$$ LANGUAGE sql STABLE;
