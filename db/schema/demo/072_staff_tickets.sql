-- Demo staff tickets of issue year 2016 on their own table pair (no screen creates them): the
-- staff-ticket screen in the season-ticket menu; 직원1 paid in two lines (110, 120) with a cash
-- receipt, an RF card and a photo; 직원2 received on the internet; 직원3 suspended; 직원4 in
-- state "D" (never listed); 직원5 closed earlier (its "C" row beside the reversing "N" row).
-- SEQ_NO is the order the staff-card printing lists them in. Personal columns are written
-- through FN_ZA010MS_03/10, as the program writes them.
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'M10', 'KGI360', '인사시즌권 등록/수정', 131);
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('ZELU_K', '10', 'KGI360');

INSERT INTO KG320MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, ID_NO, TEL_NO, EMAIL, ZIP_CODE,
                     ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, ISSUE_GUBUN,
                     SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, CONFIRM_DATE,
                     FROM_DATE, TO_DATE, YEAR_CHASU, SEX, REMARKS, RF_NUMBER, PRINT_YN, PRINT_DATE, INTERNET_YN,
                     AFRESERVENO, NOTICE2, SEQ_NO, I_EMP_NO)
VALUES ('2016', '00012', 'Y', '20161101', NULL, '직원1', FN_ZA010MS_03('8203031234567'), FN_ZA010MS_03('010-3600-0012'),
        FN_ZA010MS_03('staff1@example.com'), '25555', FN_ZA010MS_10(' '), FN_ZA010MS_10('강원도 평창군 대관령면 올림픽로 715'),
        '1', '10', '10', '10', '10', '11', '10', 400000, 1, 0, 0, '6016900012', '20161101', '20161201', '20190331', '1',
        '1', '인사팀 발급', 'RF36000012', 'Y', '20161105', 'N', NULL, '장기근속', 1, 'DEMO01'),
       ('2016', '00013', 'Y', '20161102', NULL, '직원2', FN_ZA010MS_03('9004042234567'), FN_ZA010MS_03('010-3600-0013'),
        NULL, '25555', FN_ZA010MS_10(' '), FN_ZA010MS_10('강원도 평창군 대관령면 올림픽로 715'),
        '1', '10', '10', '10', '10', '12', '10', 400000, 1, 0, 0, '6016900013', '20161102', '20161201', '20190331', '2',
        '2', NULL, NULL, 'N', NULL, 'Y', 'W2016013', NULL, 2, 'DEMO01'),
       ('2016', '00014', 'L', '20161103', NULL, '직원3', FN_ZA010MS_03('8505051234567'), FN_ZA010MS_03('010-3600-0014'),
        NULL, '25555', FN_ZA010MS_10(' '), FN_ZA010MS_10('강원도 평창군 대관령면 올림픽로 715'),
        '1', '10', '10', '10', '10', '11', '10', 400000, 1, 0, 0, '6016900014', '20161103', '20161201', '20190331', '1',
        '1', '휴직', 'RF36000014', 'N', NULL, 'N', NULL, NULL, 3, 'DEMO01'),
       ('2016', '00015', 'D', '20161104', NULL, '직원4', FN_ZA010MS_03('8806062234567'), FN_ZA010MS_03('010-3600-0015'),
        NULL, '25555', FN_ZA010MS_10(' '), FN_ZA010MS_10('강원도 평창군 대관령면 올림픽로 715'),
        '1', '10', '10', '10', '10', '11', '10', 400000, 1, 0, 0, '6016900015', '20161104', '20161201', '20190331', '1',
        '2', NULL, NULL, 'N', NULL, 'N', NULL, NULL, 4, 'DEMO01'),
       ('2016', '00016', 'C', '20161105', NULL, '직원5', FN_ZA010MS_03('7907071234567'), FN_ZA010MS_03('010-3600-0016'),
        NULL, '25555', FN_ZA010MS_10(' '), FN_ZA010MS_10('강원도 평창군 대관령면 올림픽로 715'),
        '1', '10', '10', '10', '10', '11', '10', 400000, 1, 0, 0, '6016900016', '20161105', '20161201', '20190331', '1',
        '1', '퇴직', NULL, 'N', NULL, 'N', NULL, NULL, 5, 'DEMO01'),
       ('2016', '00016', 'N', '20161120', NULL, '직원5', FN_ZA010MS_03('7907071234567'), FN_ZA010MS_03('010-3600-0016'),
        NULL, '25555', FN_ZA010MS_10(' '), FN_ZA010MS_10('강원도 평창군 대관령면 올림픽로 715'),
        '1', '10', '10', '10', '10', '11', '10', -400000, -1, 0, 0, '6016900016', '20161105', NULL, NULL, '1',
        '1', '퇴직', NULL, NULL, NULL, 'N', NULL, NULL, 6, 'DEMO01');

-- 직원1's photo: the demo holder photo of the earlier receptions.
UPDATE KG320MS SET PICTURE = (SELECT PICTURE FROM KG220MS WHERE SEASON_YEAR = '2025' AND ACCEPT_NO = '00008' AND USE_YN = 'Y')
 WHERE SEASON_YEAR = '2016' AND ACCEPT_NO = '00012' AND USE_YN = 'Y';

INSERT INTO KG310MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, CHANGE_FEE, IPGUM_TOT,
                     ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO, CONFIRM_DATE, INTERNET_YN, AFRESERVENO, ORG_ACCEPT_NO,
                     RF_NUMBER, TAX_GUBUN, TAX_PHONE, TAX_COM_GUBUN, TAX_PRINT_YN, I_EMP_NO)
VALUES ('2016', '00012', 'Y', '110', 1, 400000, 0, 0, 0, 0, '20161101', '직원1', '6016900012', '20161101', 'N', NULL, '00012',
        'RF36000012', '1', FN_ZA010MS_03('010-3600-0012'), '1', 'Y', 'DEMO01'),
       ('2016', '00012', 'Y', '120', 2, 0, 0, 0, 0, 0, '20161101', '직원1', '6016900012', '20161101', 'N', NULL, '00012',
        'RF36000012', '1', FN_ZA010MS_03('010-3600-0012'), '1', 'Y', 'DEMO01'),
       ('2016', '00013', 'Y', '110', 1, 400000, 0, 0, 0, 0, '20161102', '직원2', '6016900013', '20161102', 'Y', 'W2016013', '00013',
        NULL, NULL, NULL, NULL, NULL, 'DEMO01'),
       ('2016', '00014', 'L', '110', 1, 400000, 0, 0, 0, 0, '20161103', '직원3', '6016900014', '20161103', 'N', NULL, '00014',
        'RF36000014', NULL, NULL, NULL, NULL, 'DEMO01'),
       ('2016', '00015', 'D', '110', 1, 400000, 0, 0, 0, 0, '20161104', '직원4', '6016900015', '20161104', 'N', NULL, '00015',
        NULL, NULL, NULL, NULL, NULL, 'DEMO01'),
       ('2016', '00016', 'C', '110', 1, 400000, 0, 0, 0, 0, '20161105', '직원5', '6016900016', '20161105', 'N', NULL, '00016',
        NULL, NULL, NULL, NULL, NULL, 'DEMO01'),
       ('2016', '00016', 'N', '110', 1, -400000, 0, 0, 20000, 0, '20161120', '직원5', '6016900016', '20161105', 'N', NULL, '00016',
        NULL, NULL, NULL, NULL, NULL, 'DEMO01');

-- The RF cards of 직원1 (in use) and 직원3 (suspended with the ticket).
INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN, REASON, I_EMP_NO)
VALUES ('RF36000012', '6016900012', 1, '20161105', 'Y', '발급', 'DEMO01'),
       ('RF36000014', '6016900014', 1, '20161103', 'L', '정지', 'DEMO01');
