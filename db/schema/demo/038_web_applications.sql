-- Demo: the web receptions screen in the season-ticket menu, granted to the demo level, and
-- web applications of every method paid, unpaid and cancelled, most with a web photo (the
-- demo holder's photo). None is received yet.
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'M10', 'KGS178', 'HomePage접수처리', 40);
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('ZELU_K', '10', 'KGS178');
INSERT INTO KG015MS (FRESERVENO, FRESERVEDATE, RECEIVE_DATE, RECEIVE_NAME, APPROVAL_TIME, APPROVAL_NO, FCASH,
                     FCOMPLETECODE, FAPPSTATE, FRESERVESTATE, FBANK, FTOTALPRICE, FCANCEL_DATE, FCODE, FCASU, FCHASU,
                     FISMEMBER, FMEM_GU, FMEMBERNO, FMEMBERID, FMEMBERNAME, FMEMBERNAME_ENG, JUMIN1, JUMIN2, FJUMINNO,
                     FZIPCODE, FADDRESS, FMOBILE, FEMAIL, RECEIPT_KIND, DAESO_KIND, SEASON_KIND, MEM_NAME, TAX_GUBUN,
                     TAX_PHONE, TAX_COM_GUBUN, AREA_CODE, AREA_NAME, AGE, COMPANY_NAME, COMPANY_NO, COMPANY_PERSON1,
                     COMPANY_PERSON2)
VALUES
  ('260101', '20261201093000', '20261201101500', '김웹일', NULL, NULL, 'Bank', 'Y', '입금완료', '예약완료',
   '신한 562-000-111111', 480000, NULL, 'N', '01', '2', '일반', '일반', NULL, FN_ZA010MS_03('web0101'), '김웹일',
   'KIM WEBIL', '850505', '1234567', FN_ZA010MS_03('850505-1234567'), '253-701', '강원도 평창군 대관령면 올림픽로 1',
   '010-2101-0101', 'web0101@example.com', '택배', '대인', '통합권I', '설원클럽', '1', '010-2101-0101', '1', '01',
   '서울', 41, NULL, NULL, NULL, NULL),
  ('260102', '20261202110000', '20261202', '이카드', '20261202111230', '30012345', 'Card', 'Y', '카드승인', '예약완료',
   NULL, 600000, NULL, 'N', '01', '5', '정회원', '정회원', '0012345678', FN_ZA010MS_03('web0102'), '이카드', 'LEE CARD',
   '790101', '2345678', FN_ZA010MS_03('790101-2345678'), '04524', '서울특별시 중구 세종대로 110', '010-2102-0102',
   'web0102@example.com', '현장', '대인', '패밀리통합권I', NULL, '3', NULL, NULL, '01', '서울', 47, '젤루상사',
   '1208812345', '박동료', '최동료'),
  ('260103', '20261203140000', '20261204', '박무통', NULL, NULL, 'NoBank', 'Y', '입금완료', '예약완료', NULL, 300000,
   NULL, 'N', '02', '1', '대학(원)생', '대학생', NULL, FN_ZA010MS_03('web0103'), '박무통', 'PARK MUTONG', '030303',
   '3456789', FN_ZA010MS_03('030303-3456789'), '220-120', '강원도 원주시 일산로 20', '010-2103-0103',
   'web0103@example.com', '택배', '대인', '젤린통합권I', NULL, '1', '010-2103-0103', '1', '02', '강원', 23, NULL, NULL,
   NULL, NULL),
  ('260104', '20261205090000', '20261205', '최미입', NULL, NULL, 'NoBank', 'N', '입금대기', '예약완료', NULL, 250000,
   NULL, 'N', '02', '1', '일반', '청소년', NULL, FN_ZA010MS_03('web0104'), '최미입', 'CHOI MIIP', '100101', '3000001',
   FN_ZA010MS_03('100101-3000001'), '253-701', '강원도 평창군 대관령면 올림픽로 5', '010-2104-0104',
   'web0104@example.com', '현장', '소인', '통합권II', NULL, '3', NULL, NULL, '02', '강원', 16, NULL, NULL, NULL, NULL),
  ('260105', '20261206090000', '20261206', '정계좌', NULL, NULL, 'Bank', 'N', '입금대기', '예약완료',
   '신한 562-000-222222', 480000, NULL, 'N', '02', '1', '일반', '일반', NULL, FN_ZA010MS_03('web0105'), '정계좌',
   'JUNG GYEJWA', '880808', '2000002', FN_ZA010MS_03('880808-2000002'), '04524', '서울특별시 중구 세종대로 9',
   '010-2105-0105', 'web0105@example.com', '택배', '대인', '통합권I', NULL, '3', NULL, NULL, '01', '서울', 38, NULL,
   NULL, NULL, NULL),
  ('260106', '20261207090000', '20261207', '한취소', '20261207091000', '30019999', 'Card', 'C', '승인취소', '예약취소',
   NULL, 480000, '20261208', 'N', '02', '1', '일반', '시니어', NULL, FN_ZA010MS_03('web0106'), '한취소', 'HAN CHWISO',
   '550505', '1000003', FN_ZA010MS_03('550505-1000003'), '253-701', '강원도 평창군 대관령면 올림픽로 7',
   '010-2106-0106', 'web0106@example.com', '현장', '대인', '젤린통합권II', NULL, '3', NULL, NULL, '02', '강원', 71,
   NULL, NULL, NULL, NULL),
  ('260107', '20261208090000', '20261208', '오취소', NULL, NULL, 'Bank', 'C', '환불', '예약취소', '신한 562-000-333333',
   480000, '20261209', 'N', '02', '1', '일반', '일반', NULL, FN_ZA010MS_03('web0107'), '오취소', 'OH CHWISO', '900909',
   '2000004', FN_ZA010MS_03('900909-2000004'), '04524', '서울특별시 중구 세종대로 7', '010-2107-0107',
   'web0107@example.com', '택배', '대인', '통합권I', NULL, '3', NULL, NULL, '01', '서울', 36, NULL, NULL, NULL, NULL),
  ('260108', '20261209090000', '20261209', '윤무취', NULL, NULL, 'NoBank', 'C', '환불', '예약취소', NULL, 300000,
   '20261210', 'N', '02', '1', '일반', '무료소인', '0012345678', FN_ZA010MS_03('web0108'), '윤무취', 'YOON MUCHWI',
   '150101', '4000005', FN_ZA010MS_03('150101-4000005'), '253-701', '강원도 평창군 대관령면 올림픽로 8',
   '010-2108-0108', 'web0108@example.com', '현장', '소인', '패밀리통합권II', NULL, '3', NULL, NULL, '02', '강원', 11,
   NULL, NULL, NULL, NULL),
  ('260109', '20261210090000', '20261210', '서미카', '20261210091000', NULL, 'Card', 'N', '승인대기', '예약완료', NULL,
   600000, NULL, 'N', '02', '1', '창립회원', '창립회원', NULL, FN_ZA010MS_03('web0109'), '서미카', 'SEO MIKA', '770707',
   '1000006', FN_ZA010MS_03('770707-1000006'), '04524', '서울특별시 중구 세종대로 3', '010-2109-0109',
   'web0109@example.com', '현장', '대인', '통합권II', NULL, '3', NULL, NULL, '01', '서울', 49, NULL, NULL, NULL, NULL);
-- The web photos: the demo holder's photo for every application but 260105 and 260109.
INSERT INTO KG091MS (FRESERVE_NO, MEMBER_NO, MEMBER_PHOTO)
SELECT W.FRESERVENO, NULL, R.PICTURE
  FROM KG015MS W, KG220MS R
 WHERE W.FRESERVENO LIKE '2601%' AND W.FRESERVENO NOT IN ('260105', '260109')
   AND R.SEASON_YEAR = '2025' AND R.ACCEPT_NO = '00008' AND R.PICTURE IS NOT NULL;
