// The advance-payment lists, each as its statement, columns, messages and print labels
// (declared in kcs010.h, so they link from there).
#include "accounting/closing/kcs010.h"

// Every received receipt of the range is a line, also one whose reservation is in neither
// reservation table (its reservation columns empty), as the one-date lists and the closing
// count it. The reservation's penalty shows once, on its first receipt listed.
const char* const kKcs010Sql = R"(
SELECT SUBSTR(C1.RSV_NO, 3, 8) AS RSV_NO,
       CASE WHEN R.RSV_NO IS NOT NULL THEN
              SUBSTR(R.CHECKIN_DATE, 5, 2) || '/' || SUBSTR(R.CHECKIN_DATE, 7, 2) || ' ' ||
              COALESCE(U.UPJANG_NAME, '') || ' ' || COALESCE(R.ROOM_TYPE, '') || ' ' ||
              CASE WHEN R.ROOM_VIEW = 'XX' THEN '' ELSE COALESCE(R.ROOM_VIEW, '') END || ' ' ||
              COALESCE(CAST(R.NIGHTS AS VARCHAR(5)), '') || '박 ' ||
              SUBSTR('  ' || CAST(R.ROOM_CNT AS VARCHAR(3)), LENGTH(CAST(R.ROOM_CNT AS VARCHAR(3)))) || '실 ' ||
              CASE WHEN R.CHECKIN_YN = 'Y' THEN 'CHECKIN Y' ELSE ' ' END
            ELSE
              SUBSTR(G.COME_DATE, 5, 2) || '/' || SUBSTR(G.COME_DATE, 7, 2) || ' ' || COALESCE(G.COME_TIME, '') || ' ' ||
              COALESCE(CC.DETAIL_NAME, '') || ' ' || CASE WHEN G.CHECKIN_YN = 'Y' THEN 'CHECKIN Y' ELSE ' ' END
       END AS RSV_INFO,
       M.MEMBER_NO, M.MEMBER_NAME, COALESCE(R.GUEST_NAME, G.GUEST_NAME) AS GUEST_NAME, C1.APP_DATE,
       COALESCE(P.DETAIL_NAME, '') || ' ' || CASE WHEN C1.I_EMP_NO = 'INT' THEN '(Internet)' ELSE '' END
         AS IPGUM_CODE_NAME,
       C1.RSV_AMT,
       CASE WHEN ROW_NUMBER() OVER (PARTITION BY C1.RSV_NO ORDER BY C1.APP_DATE, C1.PAY_CODE, C1.RSV_AMT) = 1
            THEN PN.REFUND_AMT END AS REFUND_AMT,
       COALESCE(R.CHECKIN_YN, G.CHECKIN_YN) AS CHECKIN_YN
  FROM CB010MS C1
  LEFT JOIN CA010MS R ON R.RSV_NO = C1.RSV_NO
  LEFT JOIN CA020MS G ON G.RSV_NO = C1.RSV_NO
  LEFT JOIN JA010MS U ON U.UPJANG_CODE = R.UPJANG_CODE
  LEFT JOIN ZX010MS CC ON CC.HEAD = 'C0101' AND CC.DETAIL = G.COURSE_CODE
  LEFT JOIN BB010MS M ON M.MEMBER_NO = COALESCE(R.MEMBER_NO, G.MEMBER_NO)
  LEFT JOIN ZX010MS P ON P.HEAD = 'Z0016' AND P.DETAIL = C1.PAY_CODE
  LEFT JOIN (SELECT RSV_NO, SUM(REFUND_AMT) AS REFUND_AMT FROM CB020MS GROUP BY RSV_NO) PN ON PN.RSV_NO = C1.RSV_NO
 WHERE C1.IPGUM_YN = 'Y' AND C1.APP_DATE BETWEEN :F AND :T
 ORDER BY C1.RSV_NO, C1.APP_DATE, C1.PAY_CODE, C1.RSV_AMT)";

// The receipts of the one-date lists; each appends its own condition.
#define KCS_RECEIPTS                                                                    \
  "SELECT C1.APP_DATE, P.DETAIL_NAME, C1.RSV_AMT, C1.IPGUM_NAME, SUBSTR(C1.RSV_NO, 3, 8) AS RSV_NO, C1.USE_YN\n" \
  "  FROM CB010MS C1\n"                                                                 \
  "  LEFT JOIN ZX010MS P ON P.HEAD = 'Z0016' AND P.DETAIL = C1.PAY_CODE\n"

const char* const kKcs011Sql = KCS_RECEIPTS R"( WHERE C1.APP_DATE = :D AND C1.IPGUM_YN = 'Y'
 ORDER BY C1.RSV_NO, C1.APP_DATE)";

// Each received receipt ("Y": as the closing counts advance receipts) once, however many
// advance-payment rows its checked-out stay has; a receipt not received is no advance.
const char* const kKcs012Sql = KCS_RECEIPTS R"( WHERE C1.IPGUM_YN = 'Y' AND EXISTS (
   SELECT 1 FROM DA010MS D JOIN DC030MS DC
       ON DC.UPJANG_CODE = D.UPJANG_CODE AND DC.RSV_NO = D.RSV_NO AND DC.MANAGE_NO = D.MANAGE_NO
    WHERE D.RSV_NO = C1.RSV_NO AND D.OUT_YN = 'Y' AND D.CHECKOUT_DATE = :D
      AND DC.ITEM_STAT = 'N' AND DC.RAISE_GUBUN = '20')
 ORDER BY C1.RSV_NO, C1.APP_DATE)";

// The received receipts of the reservations whose latest golf visit is the date.
const char* const kKcs013Sql = KCS_RECEIPTS R"( WHERE C1.IPGUM_YN = 'Y'
   AND (SELECT MAX(H.SALE_DATE) FROM HA010MS H WHERE H.RSV_NO = C1.RSV_NO) = :D
 ORDER BY C1.RSV_NO, C1.APP_DATE)";

// The room stays' advance-payment rows of the range, each a line as the closing counts it, also
// one whose stay row is missing (its stay columns empty); NIGTHS is filled by the screen.
const char* const kKcs020Sql = R"(
SELECT U.UPJANG_NAME, DC.RSV_NO, DC.MANAGE_NO, D.ROOM_NO, D.GUEST_NAME, D.CHECKIN_DATE,
       CAST(NULL AS INTEGER) AS NIGTHS, D.CHECKOUT_DATE, D.MEMBER_NO, D.MEMBER_NAME, DC.TASK_DATE, DC.PAY_AMT,
       P.DETAIL_NAME
  FROM DC030MS DC
  LEFT JOIN DA010MS D ON D.UPJANG_CODE = DC.UPJANG_CODE AND D.RSV_NO = DC.RSV_NO AND D.MANAGE_NO = DC.MANAGE_NO
  LEFT JOIN JA010MS U ON U.UPJANG_CODE = DC.UPJANG_CODE
  LEFT JOIN ZX010MS P ON P.HEAD = 'Z0016' AND P.DETAIL = DC.PAY_CODE
 WHERE DC.ITEM_STAT = 'N' AND DC.RAISE_GUBUN = '20' AND DC.TASK_DATE BETWEEN :F AND :T
 ORDER BY DC.UPJANG_CODE, DC.TASK_DATE, DC.RSV_NO, DC.MANAGE_NO)";

constexpr KcsColumn kKcs010Columns[] = {
    {"RSV_NO", "예약번호", 70, 52, false},       {"RSV_INFO", "예약정보", 290, 172, false},
    {"MEMBER_NO", "회원번호", 70, 55, false},    {"MEMBER_NAME", "회원명", 70, 60, false},
    {"GUEST_NAME", "내장/투숙", 70, 60, false},  {"APP_DATE", "입금일자", 75, 64, false, true},
    {"IPGUM_CODE_NAME", "입금구분", 120, 90, false}, {"RSV_AMT", "입금금액", 85, 78, true},
    {"REFUND_AMT", "위약금액", 85, 70, true},    {"CHECKIN_YN", "입실여부", 55, 45, false},
};
constexpr KcsColumn kKcs020Columns[] = {
    {"UPJANG_NAME", "영업장명", 90, 62, false}, {"RSV_NO", "예약번호", 90, 70, false},
    {"MANAGE_NO", "관리번호", 55, 36, false},   {"ROOM_NO", "객실번호", 55, 45, false},
    {"GUEST_NAME", "투숙자명", 70, 60, false},  {"CHECKIN_DATE", "입실일자", 75, 74, false, true},
    {"NIGTHS", "박수", 35, 24, false},          {"CHECKOUT_DATE", "퇴실일자", 75, 74, false, true},
    {"MEMBER_NO", "회원번호", 75, 50, false},   {"MEMBER_NAME", "회원명", 70, 48, false},
    {"TASK_DATE", "입금일자", 75, 74, false, true},   {"PAY_AMT", "입금금액", 85, 65, true},
    {"DETAIL_NAME", "입금구분", 90, 70, false},
};
constexpr KcsColumn kReceiptColumns[] = {
    {"APP_DATE", "입금일자", 80, 70, false, true}, {"DETAIL_NAME", "입금방법", 110, 90, false},
    {"RSV_AMT", "예약금", 100, 80, true},    {"IPGUM_NAME", "입금자명", 140, 110, false},
    {"RSV_NO", "예약번호", 80, 70, false},   {"USE_YN", "사용여부", 60, 50, false},
};

const char* const kDalmok = "(주)달목펼마산리조트";
const char* const kDalmokEng = "DALMOK PYEOLMASAN RESORT";
const char* const kCheckOutDateError = "날짜 형식과 맞지 않습니다.\r퇴실일자를 확인하시고 다시 입력하시기 바랍니다.";
const char* const kOneDateEmpty = "조회할 내용이 없습니다.";

const KcsList kKcs010{"frmKCS010", "예약선수금 현황", "frmKCP010", "* 기     간", "기    간   : ", kKcs010Sql,
                      kKcs010Columns, 10, true, true, false, false, nullptr, "기간 범위를을(를) 정확히 입력하십시오.",
                      "검색된 결과가 없습니다.", "(주)젤루펼마산리조트", "ZELU PYEOLMASAN RESORT"};
const KcsList kKcs011{"frmKCS011", "예약선수금 입금현황", "frmKCP011", " * 입금일자", "입금일자   : ", kKcs011Sql,
                      kReceiptColumns, 6, false, false, false, false,
                      "날짜 형식과 맞지 않습니다.\r입금일자를 확인하시고 다시 입력하시기 바랍니다.", nullptr,
                      kOneDateEmpty, kDalmok, kDalmokEng};
const KcsList kKcs012{"frmKCS012", "예약선수금 현황(퇴실기준)", "frmKCP012", " * 퇴실일자", "퇴실일자   : ",
                      kKcs012Sql, kReceiptColumns, 6, false, false, false, false, kCheckOutDateError, nullptr, kOneDateEmpty,
                      kDalmok, kDalmokEng};
const KcsList kKcs013{"frmKCS013", "골프선수금 현황(정산기준)", "frmKCP013", " * 정산일자", "정산일자   : ",
                      kKcs013Sql, kReceiptColumns, 6, false, false, false, false, kCheckOutDateError, nullptr, kOneDateEmpty,
                      nullptr, nullptr};
const KcsList kKcs020{"frmKCS020", "객실선수금 현황", "frmKCP020", "* 기     간", "기    간   : ", kKcs020Sql,
                      kKcs020Columns, 13, true, true, true, true, nullptr, "기 간  범위를을(를) 정확히 입력하십시오.",
                      "검색된 결과가 없습니다.", kDalmok, kDalmokEng};
