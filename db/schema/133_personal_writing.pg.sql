-- Writing personal data is the desks' right, as reading is (see 105): the protecting functions
-- may be called by the role zelu_desk only, and the triggers that hash a written number for its
-- blind index, or keep the last digits of a card number, refuse a writer outside that role (or
-- the functions' owner), so no other role learns whether a guessed number is stored by writing
-- it and reading its hash, or reads part of a protected value it copied.
REVOKE ALL ON FUNCTION FN_ZA010MS_03(TEXT) FROM PUBLIC;
REVOKE ALL ON FUNCTION FN_ZA010MS_10(TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION FN_ZA010MS_03(TEXT) TO zelu_desk;
GRANT EXECUTE ON FUNCTION FN_ZA010MS_10(TEXT) TO zelu_desk;

-- Called by the triggers, which run with the owner's rights: session_user is the writer.
CREATE OR REPLACE FUNCTION ZELU_DESK_WRITES() RETURNS VOID AS $$
BEGIN
  IF NOT (pg_has_role(session_user, 'zelu_desk', 'USAGE') OR session_user = current_user) THEN
    RAISE EXCEPTION 'personal data is written by the desks'' role (zelu_desk) only';
  END IF;
END
$$ LANGUAGE plpgsql STABLE;

CREATE OR REPLACE FUNCTION ID_NO_BLIND_INDEX() RETURNS trigger AS $$
BEGIN
  IF NEW.ID_NO IS NOT NULL THEN
    PERFORM ZELU_DESK_WRITES();
  END IF;
  NEW.ID_NO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.ID_NO));
  RETURN NEW;
END
$$ LANGUAGE plpgsql SECURITY DEFINER;

CREATE OR REPLACE FUNCTION KG220MS_BLIND_INDEX() RETURNS trigger AS $$
BEGIN
  IF NEW.ID_NO IS NOT NULL OR NEW.TEL_NO IS NOT NULL THEN
    PERFORM ZELU_DESK_WRITES();
  END IF;
  NEW.ID_NO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.ID_NO));
  NEW.TEL_NO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.TEL_NO));
  RETURN NEW;
END
$$ LANGUAGE plpgsql SECURITY DEFINER;

CREATE OR REPLACE FUNCTION CARD_NO_BLIND_INDEX() RETURNS trigger AS $$
BEGIN
  IF NEW.CARD_NO IS NOT NULL THEN
    PERFORM ZELU_DESK_WRITES();
  END IF;
  NEW.CARD_NO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.CARD_NO));
  RETURN NEW;
END
$$ LANGUAGE plpgsql SECURITY DEFINER;

CREATE OR REPLACE FUNCTION IA035MS_BLIND_INDEX() RETURNS trigger AS $$
BEGIN
  IF NEW.CARD_NO IS NOT NULL OR NEW.TRACK_TWO IS NOT NULL THEN
    PERFORM ZELU_DESK_WRITES();
  END IF;
  NEW.CARD_NO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.CARD_NO));
  NEW.TRACK_TWO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.TRACK_TWO));
  RETURN NEW;
END
$$ LANGUAGE plpgsql SECURITY DEFINER;

CREATE OR REPLACE FUNCTION IA030MS_CARD_LAST4() RETURNS trigger AS $$
DECLARE
  plain TEXT;
BEGIN
  IF NEW.CARD_NO IS NOT NULL THEN
    PERFORM ZELU_DESK_WRITES();
  END IF;
  plain := FN_ZA010MS_04(NEW.CARD_NO);
  NEW.CARD_LAST4 := CASE WHEN LENGTH(plain) >= 4 THEN SUBSTR(plain, LENGTH(plain) - 3, 4) ELSE plain END;
  RETURN NEW;
END
$$ LANGUAGE plpgsql SECURITY DEFINER;

-- The replaced functions keep the fixed search_path of 103.
DO $$
DECLARE
  path TEXT;
  fn TEXT;
BEGIN
  SELECT format('%I, %I, %I, pg_temp', current_schema(), current_schema() || '_private', n.nspname) INTO path
    FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  FOREACH fn IN ARRAY ARRAY['ZELU_DESK_WRITES()', 'ID_NO_BLIND_INDEX()', 'KG220MS_BLIND_INDEX()', 'CARD_NO_BLIND_INDEX()',
                            'IA035MS_BLIND_INDEX()', 'IA030MS_CARD_LAST4()'] LOOP
    EXECUTE format('ALTER FUNCTION %I.%s SET search_path = %s', current_schema(), fn, path);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION ZELU_DESK_WRITES() FROM PUBLIC;

-- The club members' numbers are kept in clear by the member system: a hash of them under the
-- protected columns' key let any role that reads the tables find a protected number by joining
-- the two hashes. The desks find a holder's club by the holder's number read in clear.
DROP TRIGGER TMEMMEM_BLIND_INDEX ON TMEMMEM;
DROP FUNCTION TMEMMEM_BLIND_INDEX();
DROP INDEX TMEMMEM_JUMIN_BIX;
ALTER TABLE TMEMMEM DROP COLUMN M_JUMIN_BIX;
CREATE INDEX TMEMMEM_JUMIN ON TMEMMEM (M_JUMIN, M_JOB);
