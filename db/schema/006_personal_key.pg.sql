-- The personal-data key leaves the server setting zelu.personal_key, which every login role
-- can read with current_setting, for a table in a schema of its own (this schema's name with
-- "_private") that only the owner of the protecting functions may use. The functions run with
-- their owner's rights under a fixed search_path; any role may call them, none reads the key.
-- The owner sets the key once with ZELU_SET_PERSONAL_KEY (zelu-schema --server-key-file).
DO $$
DECLARE
  private TEXT := current_schema() || '_private';
BEGIN
  EXECUTE format('CREATE SCHEMA %I', private);
  EXECUTE format('REVOKE ALL ON SCHEMA %I FROM PUBLIC', private);
  EXECUTE format('CREATE TABLE %I.PERSONAL_KEY (ONLY_ROW INTEGER NOT NULL PRIMARY KEY CHECK (ONLY_ROW = 1), '
                 'KEY_TEXT TEXT NOT NULL)', private);
  EXECUTE format('REVOKE ALL ON TABLE %I.PERSONAL_KEY FROM PUBLIC', private);
  -- A server that kept the key in the setting goes on reading the rows written under it.
  IF COALESCE(current_setting('zelu.personal_key', true), '') <> '' THEN
    EXECUTE format('INSERT INTO %I.PERSONAL_KEY (ONLY_ROW, KEY_TEXT) VALUES (1, $1)', private)
      USING current_setting('zelu.personal_key');
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION FN_ZA010MS_03(v TEXT) RETURNS TEXT AS $$
DECLARE
  k TEXT;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT KEY_TEXT INTO k FROM PERSONAL_KEY;
  IF k IS NULL THEN
    RAISE EXCEPTION 'the personal-data key is not set on this server';
  END IF;
  RETURN 'ZP1:' || translate(encode(pgp_sym_encrypt(v, k, 'cipher-algo=aes256'::TEXT), 'base64'), E'\n', '');
END
$$ LANGUAGE plpgsql VOLATILE SECURITY DEFINER;

CREATE OR REPLACE FUNCTION FN_ZA010MS_04(v TEXT) RETURNS TEXT AS $$
DECLARE
  k TEXT;
BEGIN
  IF v IS NULL OR v NOT LIKE 'ZP1:%' THEN
    RETURN v;
  END IF;
  SELECT KEY_TEXT INTO k FROM PERSONAL_KEY;
  IF k IS NULL THEN
    RAISE EXCEPTION 'the personal-data key is not set on this server';
  END IF;
  RETURN pgp_sym_decrypt(decode(substr(v, 5), 'base64'), k);
END
$$ LANGUAGE plpgsql STABLE SECURITY DEFINER;

-- Sets the key once; a different key later is refused, since the rows written under the first
-- would become unreadable. Only the owner may call it.
CREATE OR REPLACE FUNCTION ZELU_SET_PERSONAL_KEY(k TEXT) RETURNS VOID AS $$
DECLARE
  kept TEXT;
BEGIN
  IF k IS NULL OR length(k) < 32 THEN
    RAISE EXCEPTION 'the personal-data key must be at least 32 characters long';
  END IF;
  SELECT KEY_TEXT INTO kept FROM PERSONAL_KEY;
  IF kept IS NULL THEN
    INSERT INTO PERSONAL_KEY (ONLY_ROW, KEY_TEXT) VALUES (1, k);
  ELSIF kept <> k THEN
    RAISE EXCEPTION 'this server already holds another personal-data key';
  END IF;
END
$$ LANGUAGE plpgsql VOLATILE SECURITY DEFINER;

REVOKE ALL ON FUNCTION ZELU_SET_PERSONAL_KEY(TEXT) FROM PUBLIC;

-- The fixed search_path: the key's schema, then pgcrypto's, then pg_temp last (pg_catalog is
-- searched first anyway), so no role's own objects stand in for the ones the functions use.
DO $$
DECLARE
  path TEXT;
  fn TEXT;
BEGIN
  SELECT format('%I, %I, pg_temp', current_schema() || '_private', n.nspname) INTO path
    FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  FOREACH fn IN ARRAY ARRAY['FN_ZA010MS_03', 'FN_ZA010MS_04', 'ZELU_SET_PERSONAL_KEY'] LOOP
    EXECUTE format('ALTER FUNCTION %I.%s(TEXT) SET search_path = %s', current_schema(), fn, path);
  END LOOP;
END
$$;
