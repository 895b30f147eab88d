-- The lists read their personal fields as stored and ask for the clear text of the rows shown
-- in one call: the batch reading function takes the stored values as an array and returns
-- their clear texts in the same order, reading the key once a call. It runs with the owner's
-- rights and, as the single reading function, may be called by the desks' role only.
DO $$
DECLARE
  private TEXT := current_schema() || '_private';
  crypto TEXT;
BEGIN
  SELECT n.nspname INTO crypto FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  EXECUTE format($f$
    CREATE OR REPLACE FUNCTION %1$I.ZELU_CLEAR_TEXTS(v TEXT[]) RETURNS TEXT[] AS $b$
      SELECT pg_catalog.array_agg(
               CASE
                 WHEN u.x IS NULL OR NOT pg_catalog.starts_with(u.x, 'ZP') THEN u.x
                 WHEN NOT (pg_catalog.starts_with(u.x, 'ZP2:') OR pg_catalog.starts_with(u.x, 'ZP1:')) THEN u.x
                 WHEN k.KEY_TEXT IS NULL THEN %1$I.ZELU_PERSONAL_FAULT('the personal-data key is not set on this server')
                 WHEN pg_catalog.starts_with(u.x, 'ZP2:')
                   THEN %1$I.ZELU_OPEN_ZP2(pg_catalog.decode(pg_catalog.substr(u.x, 5), 'base64'), k.CIPHER_KEY, k.MAC_KEY)
                 ELSE %2$I.pgp_sym_decrypt(pg_catalog.decode(pg_catalog.substr(u.x, 5), 'base64'), k.KEY_TEXT)
               END ORDER BY u.o)
        FROM pg_catalog.unnest(v) WITH ORDINALITY AS u(x, o)
        LEFT JOIN (SELECT KEY_TEXT, CIPHER_KEY, MAC_KEY FROM %3$I.PERSONAL_KEY LIMIT 1) k ON TRUE
    $b$ LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp$f$, current_schema(), crypto, private);
END
$$;

REVOKE ALL ON FUNCTION ZELU_CLEAR_TEXTS(TEXT[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ZELU_CLEAR_TEXTS(TEXT[]) TO zelu_desk;
