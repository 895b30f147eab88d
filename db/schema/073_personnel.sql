-- The personnel system's tables that the staff, visitor and attendance card screens read.
-- They are written by the personnel system, never by this program. Staff numbers are 8
-- characters; dates "YYYYMMDD". The employees QA010MS and the photo tables QA010DT, QG011DT and
-- QI120DT exist already.

-- QA160MS: departments.
CREATE TABLE QA160MS (
  AFF_DEPT_CODE  VARCHAR(10) NOT NULL PRIMARY KEY,
  AFF_DEPT_NAME  VARCHAR(50)
);

-- QG010MS: part-timers; LAB_END_DATE null while employed. LAB_CLAS is a "Q051" code,
-- WORK_AREA the department worked in, DEPT_CODE the department that hired.
CREATE TABLE QG010MS (
  LAB_NO          VARCHAR(8)  NOT NULL PRIMARY KEY,
  LAB_K_NAME      VARCHAR(50),
  LAB_E_NAME      VARCHAR(50),
  LAB_FIRST_NAME  VARCHAR(50),
  LAB_CLAS        VARCHAR(10),
  CONT_TYPE       VARCHAR(10),
  WORK_AREA       VARCHAR(10),
  DEPT_CODE       VARCHAR(10),
  LAB_BGN_DATE    VARCHAR(8),
  LAB_END_DATE    VARCHAR(8)
);

-- QI120MS: contractors ("17..."), facility free-use cards ("13...") and the staff of the
-- outside staffing firm ("81..."); MPCM_END_DATE null while the contract runs.
CREATE TABLE QI120MS (
  MPCM_NO             VARCHAR(8)  NOT NULL PRIMARY KEY,
  MPCM_K_NAME         VARCHAR(50),
  MPCM_E_NAME         VARCHAR(50),
  MPCM_FIRST_NAME     VARCHAR(50),
  MPCM_AFF_DEPT_CODE  VARCHAR(10),
  MPCM_REM            VARCHAR(100),
  MPCM_BGN_DATE       VARCHAR(8),
  MPCM_END_DATE       VARCHAR(8)
);

-- QG310MS: attendance-card holders. ACCEPT_NO is the numeric management number (관리번호),
-- WORK_NAME the managing department, MEMBER_NO the key of the holder's cards in BB020MS.
CREATE TABLE QG310MS (
  ACCEPT_NO   VARCHAR(4)  NOT NULL PRIMARY KEY,
  LAB_NO      VARCHAR(8),
  LAB_K_NAME  VARCHAR(50),
  LAB_E_NAME  VARCHAR(50),
  MEMBER_NO   VARCHAR(20),
  WORK_NAME   VARCHAR(100),
  WORK_REM    VARCHAR(100),
  USE_YN      VARCHAR(1)
);
