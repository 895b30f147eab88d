-- A cheaper protected form. The cipher key and the check key are derived once from the stored
-- key and kept beside it (as the blind index key is); a value is written as "ZP2:" and the
-- base64 of a random IV, the AES-256-CBC cipher text and the first 16 bytes of an HMAC-SHA256
-- over both, so a changed value is refused instead of read. The reading function runs with
-- the owner's rights with every name qualified, so it needs no search_path of its own;
-- values of the earlier forms ("ZP1:", salted or iterated key
-- derivation) stay readable, and the upgrade below re-writes them.
DO $$
DECLARE
  private TEXT := current_schema() || '_private';
  crypto TEXT;
BEGIN
  SELECT n.nspname INTO crypto FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  EXECUTE format('ALTER TABLE %I.PERSONAL_KEY ADD COLUMN CIPHER_KEY BYTEA '
                 'GENERATED ALWAYS AS (%I.hmac(''zelu cipher'', KEY_TEXT, ''sha256'')) STORED', private, crypto);
  EXECUTE format('ALTER TABLE %I.PERSONAL_KEY ADD COLUMN MAC_KEY BYTEA '
                 'GENERATED ALWAYS AS (%I.hmac(''zelu check'', KEY_TEXT, ''sha256'')) STORED', private, crypto);
END
$$;

-- Raises its text: the SQL functions below stop a statement through it.
CREATE OR REPLACE FUNCTION ZELU_PERSONAL_FAULT(message TEXT) RETURNS TEXT AS $$
BEGIN
  RAISE EXCEPTION '%', message;
END
$$ LANGUAGE plpgsql VOLATILE;

CREATE OR REPLACE FUNCTION FN_ZA010MS_03(v TEXT) RETURNS TEXT AS $$
DECLARE
  k RECORD;
  iv BYTEA;
  sealed BYTEA;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT CIPHER_KEY, MAC_KEY INTO k FROM PERSONAL_KEY;
  IF k.CIPHER_KEY IS NULL THEN
    RAISE EXCEPTION 'the personal-data key is not set on this server';
  END IF;
  iv := gen_random_bytes(16);
  sealed := iv || encrypt_iv(convert_to(v, 'UTF8'), k.CIPHER_KEY, iv, 'aes-cbc/pad:pkcs');
  RETURN 'ZP2:' || translate(encode(sealed || substr(hmac(sealed, k.MAC_KEY, 'sha256'), 1, 16), 'base64'), E'\n', '');
END
$$ LANGUAGE plpgsql VOLATILE SECURITY DEFINER;

DO $$
DECLARE
  private TEXT := current_schema() || '_private';
  crypto TEXT;
  path TEXT;
BEGIN
  SELECT n.nspname INTO crypto FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  path := format('%I, %I, pg_temp', private, crypto);
  EXECUTE format('ALTER FUNCTION %I.FN_ZA010MS_03(TEXT) SET search_path = %s', current_schema(), path);
  EXECUTE format('ALTER FUNCTION %I.ZELU_PERSONAL_FAULT(TEXT) SET search_path = pg_catalog, pg_temp', current_schema());
  -- The opening of a "ZP2:" value's bytes b: the check compared, then the cipher text read.
  EXECUTE format($f$
    CREATE OR REPLACE FUNCTION %1$I.ZELU_OPEN_ZP2(b BYTEA, ck BYTEA, mk BYTEA) RETURNS TEXT AS $b$
      SELECT CASE
        WHEN pg_catalog.byteaeq(pg_catalog.substr(b, pg_catalog.length(b) - 15),
                                pg_catalog.substr(%2$I.hmac(pg_catalog.substr(b, 1, pg_catalog.length(b) - 16), mk, 'sha256'), 1, 16))
        THEN pg_catalog.convert_from(%2$I.decrypt_iv(pg_catalog.substr(b, 17, pg_catalog.length(b) - 32), ck,
                                                     pg_catalog.substr(b, 1, 16), 'aes-cbc/pad:pkcs'), 'UTF8')
        ELSE %1$I.ZELU_PERSONAL_FAULT('a protected value does not authenticate under this server''s key')
      END
    $b$ LANGUAGE sql IMMUTABLE$f$, current_schema(), crypto);
  -- PL/pgSQL keeps the plan of its key query for the session, where a SQL function with the
  -- owner's rights plans its query again on every call (about four times the cost). Every name
  -- is qualified, so no search_path is set for it. Its cost is declared at half the default:
  -- the cipher itself takes a few microseconds, the call around it most of the rest.
  EXECUTE format($f$
    CREATE OR REPLACE FUNCTION %1$I.FN_ZA010MS_04(v TEXT) RETURNS TEXT AS $b$
    DECLARE
      k RECORD;
    BEGIN
      IF v IS NULL OR NOT pg_catalog.starts_with(v, 'ZP') THEN
        RETURN v;
      END IF;
      IF NOT (pg_catalog.starts_with(v, 'ZP2:') OR pg_catalog.starts_with(v, 'ZP1:')) THEN
        RETURN v;
      END IF;
      SELECT KEY_TEXT, CIPHER_KEY, MAC_KEY INTO k FROM %3$I.PERSONAL_KEY;
      IF k.KEY_TEXT IS NULL THEN
        RAISE EXCEPTION 'the personal-data key is not set on this server';
      END IF;
      IF pg_catalog.starts_with(v, 'ZP2:') THEN
        RETURN %1$I.ZELU_OPEN_ZP2(pg_catalog.decode(pg_catalog.substr(v, 5), 'base64'), k.CIPHER_KEY, k.MAC_KEY);
      END IF;
      RETURN %2$I.pgp_sym_decrypt(pg_catalog.decode(pg_catalog.substr(v, 5), 'base64'), k.KEY_TEXT);
    END
    $b$ LANGUAGE plpgsql STABLE SECURITY DEFINER COST 50$f$, current_schema(), crypto, private);
  EXECUTE format('ALTER FUNCTION %I.FN_ZA010MS_04(TEXT) RESET search_path', current_schema());
END
$$;

-- Every protected value of the earlier forms re-written in the new one, a table at a time. One
-- statement writes all protected columns of a row (text of 400 characters or more), so each
-- row gets one new version and its blind-index trigger runs once, on values already re-written.
-- The statements walk the blocks the table had before, a range a statement (ZELU_FILL_BY_BLOCKS,
-- see 103), so the upgrade reads the table once however large it is. Each table is analysed
-- afterwards, so the planner knows its new values at once. A server holding such values
-- without its key is refused: they could not be read.
DO $$
DECLARE
  t RECORD;
  changes TEXT;
  earlier TEXT;
  held BOOLEAN;
  keyless BOOLEAN;
BEGIN
  EXECUTE format('SELECT NOT EXISTS (SELECT 1 FROM %I.PERSONAL_KEY)', current_schema() || '_private') INTO keyless;
  FOR t IN SELECT table_name, array_agg(column_name::TEXT ORDER BY column_name) AS columns
             FROM information_schema.columns
            WHERE table_schema = current_schema() AND data_type = 'character varying'
              AND character_maximum_length >= 400
              AND table_name IN (SELECT table_name FROM information_schema.tables
                                  WHERE table_schema = current_schema() AND table_type = 'BASE TABLE')
            GROUP BY table_name ORDER BY table_name LOOP
    SELECT string_agg(format('%1$I = CASE WHEN %1$I LIKE ''ZP1:%%'' THEN FN_ZA010MS_03(FN_ZA010MS_04(%1$I)) '
                             'ELSE %1$I END', c), ', '),
           string_agg(format('%I LIKE ''ZP1:%%''', c), ' OR ')
      INTO changes, earlier FROM unnest(t.columns) AS c;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE %s)', t.table_name, earlier) INTO held;
    IF NOT held THEN
      CONTINUE;
    END IF;
    IF keyless THEN
      RAISE EXCEPTION 'the personal-data key is not set on this server: set it (zelu-schema --server-key-file) '
                      'before this upgrade, which re-writes the protected values of %', t.table_name;
    END IF;
    PERFORM ZELU_FILL_BY_BLOCKS(t.table_name, changes, earlier);
    EXECUTE format('ANALYZE %I', t.table_name);
  END LOOP;
END
$$;
