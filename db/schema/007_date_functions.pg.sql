-- Date arithmetic on "YYYYMMDD" text, the same functions SQLite gets registered by the
-- program: YMD_ADD_MONTHS, YMD_ADD_DAYS, YMD_FIRST_DAY. A NULL argument gives NULL (STRICT);
-- a text that is no calendar day fails the statement with a message naming it.

-- The calendar day of a "YYYYMMDD" text, checked without relying on the server's date style.
CREATE OR REPLACE FUNCTION YMD_TO_DATE(v TEXT) RETURNS DATE AS $$
DECLARE
  y INTEGER;
  m INTEGER;
  d INTEGER;
BEGIN
  IF v ~ '^[0-9]{8}$' THEN
    y := substr(v, 1, 4)::INTEGER;
    m := substr(v, 5, 2)::INTEGER;
    d := substr(v, 7, 2)::INTEGER;
    IF y >= 1 AND m BETWEEN 1 AND 12 AND d >= 1
       AND d <= extract(DAY FROM (make_date(y, m, 1) + INTERVAL '1 month' - INTERVAL '1 day')) THEN
      RETURN make_date(y, m, d);
    END IF;
  END IF;
  RAISE EXCEPTION '날짜 형식과 맞지 않습니다: %', v;
END
$$ LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE;

-- Moved by whole months: the day is kept where the target month has it, otherwise the
-- target month's last day; a month's last day always goes to the target month's last day.
CREATE OR REPLACE FUNCTION YMD_ADD_MONTHS(v TEXT, n INTEGER) RETURNS TEXT AS $$
DECLARE
  d DATE := YMD_TO_DATE(v);
  r DATE := (d + make_interval(months => n))::DATE;
BEGIN
  IF extract(DAY FROM d + 1) = 1 THEN
    r := ((r - extract(DAY FROM r)::INTEGER + 1) + INTERVAL '1 month')::DATE - 1;
  END IF;
  RETURN to_char(r, 'YYYYMMDD');
END
$$ LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE;

CREATE OR REPLACE FUNCTION YMD_ADD_DAYS(v TEXT, n INTEGER) RETURNS TEXT AS $$
  SELECT to_char(YMD_TO_DATE(v) + n, 'YYYYMMDD')
$$ LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE;

CREATE OR REPLACE FUNCTION YMD_FIRST_DAY(v TEXT) RETURNS TEXT AS $$
  SELECT to_char(date_trunc('month', YMD_TO_DATE(v)::TIMESTAMP), 'YYYYMMDD')
$$ LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE;
