-- Daily sales targets per business place, kept by the resort's planning system and only read
-- here: JH040MS in thousands of won (the sales summary), JH010MS in won (the audit report).
CREATE TABLE JH040MS (
  SALE_DATE   VARCHAR(8)  NOT NULL,
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  SALE_AMT    BIGINT,
  PRIMARY KEY (SALE_DATE, UPJANG_CODE)
);

CREATE TABLE JH010MS (
  SALE_DATE   VARCHAR(8)  NOT NULL,
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  SALE_AMT    BIGINT,
  PRIMARY KEY (SALE_DATE, UPJANG_CODE)
);
