-- Demo receptions the earlier registration screens list (a reception shows there with its sale
-- lines): 김시즌 of season 2026 and 이연속 of season 2025 get theirs, and season 2025 gains
-- a reception paid in two lines with a photo, an internet reception, one whose name and
-- address are longer than their grid columns, and one in state "D" (KGI180 never lists it).
-- Numbers stay below the ones the tests write, and season 2026 keeps its next number.
-- Personal columns are written through FN_ZA010MS_03/10, as the program writes them.

-- The zip code of 윤인터넷's address in the zip list, which names the first address line.
INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2, ADDRESS3, POST_BOX) SELECT '06164', 1, '서울특별시', '강남구', '영동대로 513', '삼성동 159' WHERE NOT EXISTS (SELECT 1 FROM ZX035MS WHERE ZIP_CODE = '06164');

-- 한사진 (paid in two lines, with a club, notes and an RF card; the photo follows), 윤인터넷
-- (received on the internet), a name (19 bytes) and an address (73 and 66 bytes) longer than
-- their grid columns (16, 60), and 조취소 in state "D", listed by the screens that list every state.
INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, EMAIL, ZIP_CODE,
                     ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN, ACCEPT_GUBUN,
                     ISSUE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO,
                     CONFIRM_DATE, FROM_DATE, TO_DATE, CANCEL_DATE, YEAR_CHASU, D_NAME, SEX, REMARKS, NOTICE2,
                     ORG_ACCEPT_NO, RF_NUMBER, PRINT_YN, INTERNET_YN, AFRESERVENO, AREA_CODE, AREA_NAME, AGE,
                     SIGN_NOSIGN, EQUIPMENT)
VALUES ('2025', '00008', 'Y', '20251103', '한사진', FN_ZA010MS_03('7304041'), FN_ZA010MS_03('010-4321-8765'),
        FN_ZA010MS_03('han@example.com'), '25440', FN_ZA010MS_10('강원도 평창군 대관령면 올림픽로 715'),
        FN_ZA010MS_10('젤루빌리지 3동 105호'), '1', '20', '60', '10', '10', '11', '10', 600000, 1, 456000, 456000,
        '6125000008', '20251104', '20251104', '20260331', NULL, '1', '젤루 보드 동호회', '1',
        '카드와 현금으로 나누어 입금', '사진 등록 완료', '00008', 'RF20250008', 'Y', 'N', NULL, '36', '강원', '48',
        '10', '2'),
       ('2025', '00009', 'Y', '20250915', '윤인터넷', FN_ZA010MS_03('9512121'), FN_ZA010MS_03('010-9876-0009'),
        FN_ZA010MS_03('yoon@example.com'), '06164', FN_ZA010MS_10('서울특별시 강남구 영동대로 513'),
        FN_ZA010MS_10('10층'), '1', '10', '60', '20', '10', '21', '20', 450000, 1, 315000, 315000, '6125000009',
        '20250915', '20250915', '20260331', NULL, '1', NULL, '1', NULL, NULL, '00009', NULL, NULL, 'Y',
        'W2025091500123', '11', '서울', '30', '10', '1'),
       ('2025', '00010', 'Y', '20251201', '알렉산드라 몽고메리', FN_ZA010MS_03('8808082'),
        FN_ZA010MS_03('010-1010-2020'), FN_ZA010MS_03('alexandra.montgomery@example.com'), '25440',
        FN_ZA010MS_10('강원도 평창군 대관령면 올림픽로 715 젤루리조트 콘도미니엄 본관 관리사무소'),
        FN_ZA010MS_10('서울특별시 강남구 테헤란로 152 강남파이낸스센터 23층 2301호 영업팀'), '1', '30', '60', '10',
        '10', '11', '10', 600000, 1, 600000, 600000, '6125000010', '20251201', '20251201', '20260331', NULL, '1',
        NULL, '2', NULL, NULL, '00010', NULL, NULL, 'N', NULL, '36', '강원', '37', '10', '1'),
       ('2025', '00005', 'D', '20251010', '조취소', FN_ZA010MS_03('8111111'), FN_ZA010MS_03('010-5050-0005'),
        FN_ZA010MS_03('cho@example.com'), '04524', FN_ZA010MS_10(' '), FN_ZA010MS_10('서울특별시 중구 세종대로 110'),
        '1', '20', '60', '30', '10', '11', '30', 300000, 1, 240000, 240000, '6125000005', '20251010', '20251010',
        '20260331', '20251012', '1', NULL, '1', NULL, NULL, '00005', NULL, NULL, 'N', NULL, '11', '서울', '44', '10',
        '1');

-- The sale lines: 김시즌 and 이연속 get theirs; 한사진 paid by card, then the rest in cash.
INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, CHANGE_FEE,
                     IPGUM_TOT, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO, CONFIRM_DATE, CANCEL_DATE, AFRESERVENO,
                     INTERNET_YN, ORG_ACCEPT_NO)
VALUES ('2026', '00001', 'Y', '120', 1, 600000, 480000, 480000, 0, 480000, '20261105', '김시즌', '6126000001',
        '20261105', NULL, NULL, 'N', '00001'),
       ('2025', '00007', 'Y', '110', 1, 600000, 480000, 480000, 0, 480000, '20251020', '이연속', '6125000007',
        '20251020', NULL, NULL, 'N', '00007'),
       ('2025', '00008', 'Y', '120', 1, 600000, 456000, 300000, 0, 300000, '20251103', '한사진', '6125000008',
        '20251103', NULL, NULL, 'N', '00008'),
       ('2025', '00008', 'Y', '110', 2, 600000, 456000, 156000, 0, 456000, '20251104', '한사진', '6125000008',
        '20251104', NULL, NULL, 'N', '00008'),
       ('2025', '00009', 'Y', '120', 1, 450000, 315000, 315000, 0, 315000, '20250915', '윤인터넷', '6125000009',
        '20250915', NULL, 'W2025091500123', 'Y', '00009'),
       ('2025', '00010', 'Y', '110', 1, 600000, 600000, 600000, 0, 600000, '20251201', '알렉산드라 몽고메리',
        '6125000010', '20251201', NULL, NULL, 'N', '00010'),
       ('2025', '00005', 'D', '110', 1, 300000, 240000, 240000, 0, 240000, '20251010', '조취소', '6125000005',
        '20251010', '20251012', NULL, 'N', '00005');
