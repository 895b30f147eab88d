-- The sales summary's sums answered from the indexes alone: a day's closed sales per place
-- with its reporting line, in the targets' order, so that the targets are merged in, and a
-- place's target of a day.
CREATE INDEX KF060MS_PLACE_SUMS ON KF060MS (SALE_DATE, UPJANG_CODE, GUBUN3, NET_AMT, TIP_AMT);
CREATE INDEX JH040MS_AMT ON JH040MS (SALE_DATE, UPJANG_CODE, SALE_AMT);
