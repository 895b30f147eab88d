-- Demo: the gate-use reports, the use ranking and blacklist and the staff card loss and
-- release in the season-ticket menu, granted to the demo level, with staff cards to block and
-- release. The gate system's rows come from the gate demo generator (tools/gatedemo).
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'M10', 'KXI130', '이용현황 및 블랙리스트 관리', 143);
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'M10', 'KXI140', '시즌권 이용현황', 144);
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'M10', 'KGI166', '사원증 분실 등록', 145);
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'M10', 'KGI167', '사원증 분실 해제', 146);
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('ZELU_K', '10', 'KXI130');
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('ZELU_K', '10', 'KXI140');
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('ZELU_K', '10', 'KGI166');
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('ZELU_K', '10', 'KGI167');

-- Staff cards: 김민수 with two valid cards, 남궁민지 with a lost one, 박알바 and 최용역 with
-- a valid card each.
INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN, REASON, I_EMP_NO)
VALUES ('RF20120001', '2012000100', 1, '20231105', 'Y', '카드발급', 'DEMO01'),
       ('RF20120011', '2012000100', 2, '20241102', 'Y', '카드발급', 'DEMO01'),
       ('RF20120002', '2012000200', 1, '20241103', 'L', '사원증분실', 'DEMO01'),
       ('RF16000001', '1600000100', 1, '20241201', 'Y', '카드발급', 'DEMO01'),
       ('RF17000001', '1700000100', 1, '20240105', 'Y', '카드발급', 'DEMO01');
