-- The daily closing's run of a sales date: which of its eight steps (PR_KEI010_11 to _17, then
-- _02) has run last and whether the run closes ("2") or cancels ("3"). The first step starts
-- the run, each later step needs the one before it of the same run, the last step ends it: a
-- step called out of its order finds no run to continue and is refused.
CREATE TABLE KE010DT (
  SALE_DATE   VARCHAR(8)  NOT NULL PRIMARY KEY,
  EDIT_STATUS VARCHAR(1)  NOT NULL,
  STEP_NO     VARCHAR(2)  NOT NULL,
  I_EMP_NO    VARCHAR(20),
  I_DATE      TIMESTAMP,
  I_IP        VARCHAR(40),
  U_EMP_NO    VARCHAR(20),
  U_DATE      TIMESTAMP,
  U_IP        VARCHAR(40)
);
