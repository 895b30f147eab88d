-- A blind index beside the protected identification and telephone numbers: a keyed hash of the
-- clear text (HMAC-SHA256 under a key derived from the personal-data key, 32 hexadecimal
-- digits), so equality searches, duplicate counts and joins on a number find their rows through
-- an index without reading any stored number in clear. It gives away which rows hold equal
-- numbers, nothing of the numbers themselves. The index key is derived once from the stored
-- key and kept beside it, where only the functions' owner reads it; the columns are filled by
-- triggers running with the owner's rights.
DO $$
DECLARE
  private TEXT := current_schema() || '_private';
  crypto TEXT;
BEGIN
  SELECT n.nspname INTO crypto FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  EXECUTE format('ALTER TABLE %I.PERSONAL_KEY ADD COLUMN INDEX_KEY BYTEA '
                 'GENERATED ALWAYS AS (%I.hmac(''zelu blind index'', KEY_TEXT, ''sha256'')) STORED', private, crypto);
END
$$;

CREATE OR REPLACE FUNCTION ZELU_BLIND_INDEX(v TEXT) RETURNS TEXT AS $$
DECLARE
  k BYTEA;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT INDEX_KEY INTO k FROM PERSONAL_KEY;
  IF k IS NULL THEN
    RAISE EXCEPTION 'the personal-data key is not set on this server';
  END IF;
  RETURN substr(encode(hmac(convert_to(v, 'UTF8'), k, 'sha256'), 'hex'), 1, 32);
END
$$ LANGUAGE plpgsql STABLE SECURITY DEFINER;

ALTER TABLE KG020MS ADD COLUMN ID_NO_BIX VARCHAR(32);
ALTER TABLE KG220MS ADD COLUMN ID_NO_BIX VARCHAR(32);
ALTER TABLE KG220MS ADD COLUMN TEL_NO_BIX VARCHAR(32);
ALTER TABLE KG320MS ADD COLUMN ID_NO_BIX VARCHAR(32);
ALTER TABLE KG320MS ADD COLUMN TEL_NO_BIX VARCHAR(32);
ALTER TABLE TMEMMEM ADD COLUMN M_JUMIN_BIX VARCHAR(32);

-- For the tables whose only number looked up is ID_NO.
CREATE OR REPLACE FUNCTION ID_NO_BLIND_INDEX() RETURNS trigger AS $$
BEGIN
  NEW.ID_NO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.ID_NO));
  RETURN NEW;
END
$$ LANGUAGE plpgsql SECURITY DEFINER;

-- For the receptions and their staff-ticket twin.
CREATE OR REPLACE FUNCTION KG220MS_BLIND_INDEX() RETURNS trigger AS $$
BEGIN
  NEW.ID_NO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.ID_NO));
  NEW.TEL_NO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.TEL_NO));
  RETURN NEW;
END
$$ LANGUAGE plpgsql SECURITY DEFINER;

-- The club members' numbers are kept in clear by the member system.
CREATE OR REPLACE FUNCTION TMEMMEM_BLIND_INDEX() RETURNS trigger AS $$
BEGIN
  NEW.M_JUMIN_BIX := ZELU_BLIND_INDEX(NEW.M_JUMIN);
  RETURN NEW;
END
$$ LANGUAGE plpgsql SECURITY DEFINER;

DO $$
DECLARE
  path TEXT;
  fn TEXT;
BEGIN
  SELECT format('%I, %I, %I, pg_temp', current_schema(), current_schema() || '_private', n.nspname) INTO path
    FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  FOREACH fn IN ARRAY ARRAY['ZELU_BLIND_INDEX(TEXT)', 'ID_NO_BLIND_INDEX()', 'KG220MS_BLIND_INDEX()',
                            'TMEMMEM_BLIND_INDEX()'] LOOP
    EXECUTE format('ALTER FUNCTION %I.%s SET search_path = %s', current_schema(), fn, path);
  END LOOP;
END
$$;

-- Fills columns of rows written before a version, 256 blocks (2 MB) of the table a statement,
-- each statement reading its own range of the blocks the table had before, so the fill reads
-- the table once however large it is (a re-written row no longer matches, wherever its new
-- version lands). Called by the schema scripts only, with their own fixed text.
CREATE OR REPLACE FUNCTION ZELU_FILL_BY_BLOCKS(name TEXT, change TEXT, todo TEXT) RETURNS void AS $$
DECLARE
  blocks BIGINT := pg_relation_size(format('%I.%I', current_schema(), name)::regclass)
                   / current_setting('block_size')::BIGINT;
  low BIGINT := 0;
  step CONSTANT BIGINT := 256;
BEGIN
  WHILE low < blocks LOOP
    EXECUTE format('UPDATE %I SET %s WHERE ctid >= $1 AND ctid < $2 AND (%s)', name, change, todo)
      USING format('(%s,0)', low)::tid, format('(%s,0)', low + step)::tid;
    low := low + step;
  END LOOP;
END
$$ LANGUAGE plpgsql;
REVOKE ALL ON FUNCTION ZELU_FILL_BY_BLOCKS(TEXT, TEXT, TEXT) FROM PUBLIC;

-- Rows written before this version.
SELECT ZELU_FILL_BY_BLOCKS('kg020ms', 'ID_NO_BIX = ZELU_BLIND_INDEX(FN_ZA010MS_04(ID_NO))',
                           'ID_NO IS NOT NULL AND ID_NO_BIX IS NULL');
SELECT ZELU_FILL_BY_BLOCKS(name, 'ID_NO_BIX = ZELU_BLIND_INDEX(FN_ZA010MS_04(ID_NO)), '
                                 'TEL_NO_BIX = ZELU_BLIND_INDEX(FN_ZA010MS_04(TEL_NO))',
                           '(ID_NO IS NOT NULL AND ID_NO_BIX IS NULL) OR (TEL_NO IS NOT NULL AND TEL_NO_BIX IS NULL)')
  FROM (VALUES ('kg220ms'), ('kg320ms')) AS receptions (name);
SELECT ZELU_FILL_BY_BLOCKS('tmemmem', 'M_JUMIN_BIX = ZELU_BLIND_INDEX(M_JUMIN)',
                           'M_JUMIN IS NOT NULL AND M_JUMIN_BIX IS NULL');

CREATE TRIGGER KG020MS_BLIND_INDEX BEFORE INSERT OR UPDATE OF ID_NO ON KG020MS
  FOR EACH ROW EXECUTE FUNCTION ID_NO_BLIND_INDEX();
CREATE TRIGGER KG320MS_BLIND_INDEX BEFORE INSERT OR UPDATE OF ID_NO, TEL_NO ON KG320MS
  FOR EACH ROW EXECUTE FUNCTION KG220MS_BLIND_INDEX();
CREATE TRIGGER KG220MS_BLIND_INDEX BEFORE INSERT OR UPDATE OF ID_NO, TEL_NO ON KG220MS
  FOR EACH ROW EXECUTE FUNCTION KG220MS_BLIND_INDEX();
CREATE TRIGGER TMEMMEM_BLIND_INDEX BEFORE INSERT OR UPDATE OF M_JUMIN ON TMEMMEM
  FOR EACH ROW EXECUTE FUNCTION TMEMMEM_BLIND_INDEX();

CREATE INDEX KG020MS_ID_BIX ON KG020MS (ID_NO_BIX, SEASON_YEAR);
CREATE INDEX KG220MS_ID_BIX ON KG220MS (ID_NO_BIX, SEASON_YEAR);
CREATE INDEX KG320MS_ID_BIX ON KG320MS (ID_NO_BIX, SEASON_YEAR);
CREATE INDEX KG220MS_TEL_BIX ON KG220MS (TEL_NO_BIX);
CREATE INDEX TMEMMEM_JUMIN_BIX ON TMEMMEM (M_JUMIN_BIX);

-- The purchase-count view carries the index for its readers' joins.
CREATE OR REPLACE VIEW BB020VE AS
  SELECT ID_NO,
         CAST(COALESCE(NULLIF(TRIM(YEAR_CHASU), ''), '0') AS INTEGER) AS CNT,
         ID_NO_BIX
    FROM KG220MS
   WHERE USE_YN = 'Y';
