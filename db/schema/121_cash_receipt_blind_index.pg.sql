-- The cash receipts' protected numbers get the blind index (a keyed hash of the clear number,
-- see 103), so the cash-receipt lists find a typed number by its hash instead of reading
-- every stored number of the period in clear. The triggers run with the owner's rights.
ALTER TABLE KA046MS ADD COLUMN CARD_NO_BIX VARCHAR(32);
ALTER TABLE IA035MS ADD COLUMN CARD_NO_BIX VARCHAR(32);
ALTER TABLE IA035MS ADD COLUMN TRACK_TWO_BIX VARCHAR(32);

CREATE OR REPLACE FUNCTION CARD_NO_BLIND_INDEX() RETURNS trigger AS $$
BEGIN
  NEW.CARD_NO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.CARD_NO));
  RETURN NEW;
END
$$ LANGUAGE plpgsql SECURITY DEFINER;

CREATE OR REPLACE FUNCTION IA035MS_BLIND_INDEX() RETURNS trigger AS $$
BEGIN
  NEW.CARD_NO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.CARD_NO));
  NEW.TRACK_TWO_BIX := ZELU_BLIND_INDEX(FN_ZA010MS_04(NEW.TRACK_TWO));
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
  FOREACH fn IN ARRAY ARRAY['CARD_NO_BLIND_INDEX()', 'IA035MS_BLIND_INDEX()'] LOOP
    EXECUTE format('ALTER FUNCTION %I.%s SET search_path = %s', current_schema(), fn, path);
  END LOOP;
END
$$;

-- Rows written before this version, a range of blocks a statement (see 103).
SELECT ZELU_FILL_BY_BLOCKS('ka046ms', 'CARD_NO_BIX = ZELU_BLIND_INDEX(FN_ZA010MS_04(CARD_NO))',
                           'CARD_NO IS NOT NULL AND CARD_NO_BIX IS NULL');
SELECT ZELU_FILL_BY_BLOCKS('ia035ms', 'CARD_NO_BIX = ZELU_BLIND_INDEX(FN_ZA010MS_04(CARD_NO)), '
                                      'TRACK_TWO_BIX = ZELU_BLIND_INDEX(FN_ZA010MS_04(TRACK_TWO))',
                           '(CARD_NO IS NOT NULL AND CARD_NO_BIX IS NULL) OR (TRACK_TWO IS NOT NULL AND TRACK_TWO_BIX IS NULL)');

CREATE TRIGGER KA046MS_BLIND_INDEX BEFORE INSERT OR UPDATE OF CARD_NO ON KA046MS
  FOR EACH ROW EXECUTE FUNCTION CARD_NO_BLIND_INDEX();
CREATE TRIGGER IA035MS_BLIND_INDEX BEFORE INSERT OR UPDATE OF CARD_NO, TRACK_TWO ON IA035MS
  FOR EACH ROW EXECUTE FUNCTION IA035MS_BLIND_INDEX();
