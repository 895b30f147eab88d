-- The sales summary's covering indexes in bytewise order: the merge of a year's closed sales
-- with their places' targets, and the range of days read, compare the date and place texts
-- without the database's collation (they are digits, so the order is the same), which costs
-- less. The collation-ordered pair of 115 stays for the reads that compare in the collation.
CREATE INDEX KF060MS_BYTEWISE_SUMS ON KF060MS (SALE_DATE COLLATE "C", UPJANG_CODE COLLATE "C", GUBUN3, NET_AMT, TIP_AMT);
CREATE INDEX JH040MS_BYTEWISE_AMT ON JH040MS (SALE_DATE COLLATE "C", UPJANG_CODE COLLATE "C", SALE_AMT);
