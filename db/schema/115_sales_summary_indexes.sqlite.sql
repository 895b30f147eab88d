-- The sales summary's sums answered from the indexes alone: a day's closed sales per reporting
-- line in line order (each day's lines summed without a sort, the place's target looked up
-- beside each), and a place's target of a day.
CREATE INDEX KF060MS_LINE_SUMS ON KF060MS (SALE_DATE, GUBUN3, UPJANG_CODE, NET_AMT, TIP_AMT);
CREATE INDEX JH040MS_AMT ON JH040MS (SALE_DATE, UPJANG_CODE, SALE_AMT);
