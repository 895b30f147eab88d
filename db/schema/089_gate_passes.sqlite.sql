-- The link log's period lists read the period's passes from one index, without the rows.
CREATE INDEX IF NOT EXISTS gatelink.GATELOG2_PASS ON GATELOG2 (PASSTIME, CARDTYPE, SERIALNO, GUBUN, REASON);
