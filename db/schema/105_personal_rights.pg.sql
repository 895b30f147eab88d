-- Reading personal data in clear is the desks' right, not every role's: the reading function
-- and the blind index (which tells whether a guessed number is stored) may be called by the
-- role zelu_desk only, which the desks' login roles are given. A role that may only select
-- the tables reads the protected text. The triggers that read a stored number keep working for
-- every writer: they run with the owner's rights. Creating the role needs CREATEROLE; an
-- administrator may create it beforehand (CREATE ROLE zelu_desk NOLOGIN).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelu_desk') THEN
    CREATE ROLE zelu_desk NOLOGIN;
  END IF;
EXCEPTION WHEN duplicate_object OR unique_violation THEN
  NULL;  -- created meanwhile by another session
END
$$;

REVOKE ALL ON FUNCTION FN_ZA010MS_04(TEXT) FROM PUBLIC;
REVOKE ALL ON FUNCTION ZELU_BLIND_INDEX(TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION FN_ZA010MS_04(TEXT) TO zelu_desk;
GRANT EXECUTE ON FUNCTION ZELU_BLIND_INDEX(TEXT) TO zelu_desk;

DO $$
DECLARE
  path TEXT;
BEGIN
  SELECT format('%I, %I, %I, pg_temp', current_schema(), current_schema() || '_private', n.nspname) INTO path
    FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  EXECUTE format('ALTER FUNCTION %I.IA030MS_CARD_LAST4() SECURITY DEFINER SET search_path = %s', current_schema(), path);
END
$$;
