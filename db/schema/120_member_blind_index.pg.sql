-- The other members' identification numbers get the blind index as well (a keyed hash of the
-- clear number, see 103), so their receptions of the earlier ledger are found by number
-- without reading a stored number in clear. The trigger runs with the owner's rights.
ALTER TABLE BB010MS ADD COLUMN ID_NO_BIX VARCHAR(32);

-- Rows written before this version, a range of blocks a statement (see 103).
SELECT ZELU_FILL_BY_BLOCKS('bb010ms', 'ID_NO_BIX = ZELU_BLIND_INDEX(FN_ZA010MS_04(ID_NO))',
                           'ID_NO IS NOT NULL AND ID_NO_BIX IS NULL');

CREATE TRIGGER BB010MS_BLIND_INDEX BEFORE INSERT OR UPDATE OF ID_NO ON BB010MS
  FOR EACH ROW EXECUTE FUNCTION ID_NO_BLIND_INDEX();
