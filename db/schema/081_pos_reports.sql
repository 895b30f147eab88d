-- Tables kept by the point-of-sale and planning systems and only read by the sales reports.

-- Menu master: a menu row per business place, menu code and five menu items, valid from
-- DATE_FROM to DATE_TO; MENU_GUBUN_CODE is the menu kind ("31" food, "33" beverage, ...).
CREATE TABLE JB010MS (
  UPJANG_CODE     VARCHAR(4)   NOT NULL,
  MENU_CODE       VARCHAR(20)  NOT NULL,
  MENU_ITEM1      VARCHAR(10),
  MENU_ITEM2      VARCHAR(10),
  MENU_ITEM3      VARCHAR(10),
  MENU_ITEM4      VARCHAR(10),
  MENU_ITEM5      VARCHAR(10),
  MENU_GUBUN_CODE VARCHAR(10),
  DATE_FROM       VARCHAR(8),
  DATE_TO         VARCHAR(8)
);
CREATE INDEX JB010MS_MENU ON JB010MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1);

-- Daily figures per business place: the day's guest count.
CREATE TABLE SA090MS (
  SALE_DATE   VARCHAR(8)  NOT NULL,
  UPJANG_CODE VARCHAR(4)  NOT NULL,
  D_GUESTS    INTEGER,
  PRIMARY KEY (SALE_DATE, UPJANG_CODE)
);

-- Members of a multi-outlet business place: MULTI_UPJANG_CODE's sales belong to UPJANG_CODE.
CREATE TABLE JA020MS (
  UPJANG_CODE       VARCHAR(4)  NOT NULL,
  MULTI_UPJANG_CODE VARCHAR(4)  NOT NULL,
  PRIMARY KEY (UPJANG_CODE, MULTI_UPJANG_CODE)
);

-- The day's payment lines by pay code for the per-place sums of the reports.
CREATE INDEX IA020MS_DAY_PAY ON IA020MS (SALE_DATE, PAY_CODE, UPJANG_CODE);
