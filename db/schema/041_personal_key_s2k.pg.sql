-- Protected values are written with a salted key derivation instead of the iterated one. The
-- key is a random text of 32 characters or more, so stretching it adds nothing, while the
-- iterated derivation made every read of a protected value cost about a quarter millisecond: a
-- month of card rows read in clear took over a minute. Rows written earlier carry their own
-- derivation in the value and stay readable.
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
  RETURN 'ZP1:' || translate(encode(pgp_sym_encrypt(v, k, 'cipher-algo=aes256, s2k-mode=1'::TEXT), 'base64'), E'\n', '');
END
$$ LANGUAGE plpgsql VOLATILE SECURITY DEFINER;

-- The replaced function keeps the fixed search_path of the others.
DO $$
DECLARE
  path TEXT;
BEGIN
  SELECT format('%I, %I, pg_temp', current_schema() || '_private', n.nspname) INTO path
    FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  EXECUTE format('ALTER FUNCTION %I.FN_ZA010MS_03(TEXT) SET search_path = %s', current_schema(), path);
END
$$;
