-- The other members' identification numbers get the blind index as well (a keyed hash of the
-- clear number, see 103), so their receptions of the earlier ledger are found by number
-- without reading a stored number in clear. The trigger runs with the owner's rights.
ALTER TABLE BB010MS ADD COLUMN ID_NO_BIX VARCHAR(32);

-- Fills a column of rows written before a version, 256 blocks (2 MB) of the table a statement,
-- each statement reading its own range of the blocks the table had before, so the fill reads
-- the table once however large it is. Called by the schema scripts only.
CREATE OR REPLACE FUNCTION ZELU_FILL_BY_BLOCKS(name TEXT, change TEXT, todo TEXT) RETURNS void AS $$
DECLARE
  blocks BIGINT := pg_relation_size(format('%I.%I', current_schema(), name)::regclass)
                   / current_setting('block_size')::BIGINT;
  low BIGINT := 0;
  step CONSTANT BIGINT := 256;
BEGIN
  WHILE low < blocks LOOP
    EXECUTE format('UPDATE %I SET %s WHERE ctid >= $1 AND ctid < $2 AND (%s)', name, change, todo)
      USING format('(%s,0)', low)::tid, format('(%s,0)', low + step)::tid;
    low := low + step;
  END LOOP;
END
$$ LANGUAGE plpgsql;
REVOKE ALL ON FUNCTION ZELU_FILL_BY_BLOCKS(TEXT, TEXT, TEXT) FROM PUBLIC;

SELECT ZELU_FILL_BY_BLOCKS('bb010ms', 'ID_NO_BIX = ZELU_BLIND_INDEX(FN_ZA010MS_04(ID_NO))',
                           'ID_NO IS NOT NULL AND ID_NO_BIX IS NULL');

CREATE TRIGGER BB010MS_BLIND_INDEX BEFORE INSERT OR UPDATE OF ID_NO ON BB010MS
  FOR EACH ROW EXECUTE FUNCTION ID_NO_BLIND_INDEX();
