-- The link log's period lists read the period's passes from one index (see
-- 089_gate_passes.sqlite.sql); the link schema as in 077_gate.pg.sql.
DO $$
DECLARE
  l TEXT := CASE WHEN current_schema() = 'public' THEN '' ELSE current_schema() || '_' END || 'gatelink';
BEGIN
  EXECUTE format('CREATE INDEX IF NOT EXISTS GATELOG2_PASS ON %I.GATELOG2 (PASSTIME, CARDTYPE, SERIALNO, GUBUN, REASON)', l);
END
$$;
