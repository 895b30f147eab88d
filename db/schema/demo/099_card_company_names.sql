-- Demo: every card company the demo's approvals name has its name, also the foreign-card
-- company "99" of the approval of 13 December.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ)
SELECT 'Z0021', '99', '해외카드', 99 WHERE NOT EXISTS (SELECT 1 FROM ZX010MS WHERE HEAD = 'Z0021' AND DETAIL = '99');
