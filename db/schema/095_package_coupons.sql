-- The package coupon lists look up a reservation's first and last room night.
CREATE INDEX DA030MS_NIGHTS ON DA030MS (RSV_NO, TASK_DATE);
