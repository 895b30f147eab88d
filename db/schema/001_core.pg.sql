-- Personal-data functions over pgcrypto. The key is the server setting zelu.personal_key,
-- which the administrator sets (ALTER DATABASE ... SET zelu.personal_key = '...'); the
-- client never sends it. Writing without the setting fails rather than storing clear text.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;

CREATE OR REPLACE FUNCTION FN_ZA010MS_03(v TEXT) RETURNS TEXT AS $$
  SELECT CASE WHEN v IS NULL THEN NULL
         ELSE 'ZP1:' || translate(encode(pgp_sym_encrypt(v, current_setting('zelu.personal_key'),
                                                          'cipher-algo=aes256'), 'base64'), E'\n', '')
         END
$$ LANGUAGE sql VOLATILE;

CREATE OR REPLACE FUNCTION FN_ZA010MS_10(v TEXT) RETURNS TEXT AS $$
  SELECT FN_ZA010MS_03(v)
$$ LANGUAGE sql VOLATILE;

CREATE OR REPLACE FUNCTION FN_ZA010MS_04(v TEXT) RETURNS TEXT AS $$
  SELECT CASE WHEN v LIKE 'ZP1:%'
         THEN pgp_sym_decrypt(decode(substr(v, 5), 'base64'), current_setting('zelu.personal_key'))
         ELSE v END
$$ LANGUAGE sql STABLE;
