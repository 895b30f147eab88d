-- The protecting function refuses a value that is protected already: such a value was not read
-- in clear (a desk without the reading right, a value under another key), and protecting it
-- again would store the protected text in place of the person's value. The function keeps its
-- rights and its owner's search path.
CREATE OR REPLACE FUNCTION FN_ZA010MS_03(v TEXT) RETURNS TEXT AS $$
DECLARE
  k RECORD;
  iv BYTEA;
  sealed BYTEA;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  IF starts_with(v, 'ZP2:') OR starts_with(v, 'ZP1:') OR starts_with(v, 'ZE1:') THEN
    RAISE EXCEPTION '개인정보를 읽지 못한 값(보호된 값)은 저장할 수 없습니다.';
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
  crypto TEXT;
BEGIN
  SELECT n.nspname INTO crypto FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  EXECUTE format('ALTER FUNCTION %I.FN_ZA010MS_03(TEXT) SET search_path = %I, %I, pg_temp', current_schema(),
                 current_schema() || '_private', crypto);
END
$$;
