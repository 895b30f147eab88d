-- Demo: the RF card use list in the season-ticket menu, granted to the demo level, and the
-- registry history of two cards it shows beside their gate use (the gate demo generator makes
-- the use rows for every card of BB020MS): one card back in use for a second season, one lost
-- and replaced.
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'M10', 'KGS311', 'RF카드 사용현황 조회', 149);
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('ZELU_K', '10', 'KGS311');

INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN, REASON, REMARKS, I_EMP_NO)
VALUES ('RF25000301', '6025000301', 1, '20241102', 'N', '시즌 종료', '2024 시즌권', 'DEMO01'),
       ('RF25000301', '6025000301', 2, '20251101', 'Y', '재등록', '2025 시즌권, 같은 카드', 'DEMO01'),
       ('RF25000302', '6025000302', 1, '20251103', 'L', '카드분실', '분실 신고 후 재발급', 'DEMO01'),
       ('RF25000303', '6025000302', 1, '20251120', 'Y', '재발급', NULL, 'DEMO01');
