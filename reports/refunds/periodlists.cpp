/*
 * Describes four search screens as data: a statement, its grid columns, its footers and some
 * switches, looked up by program id. The form in rangereport.cpp does the work: it builds its
 * widgets from the description and, on a search, binds the two dates and opens the statement. The
 * parts are tied by name alone, so an alias renamed in a statement must be renamed in the columns
 * and footers too. The constants are initialised in the order they stand, and kLists takes its
 * values from those above it, so it has to come last.
 */
#include "reports/refunds/periodlists.h"

#include <array>

namespace {

// Point-of-sale payment lines of the transfer pay codes in the period at the place (every
// place when it is empty). {CODES} is the screen's fixed pay-code set.
const char* const kTransferSql = R"(
SELECT SUBSTR(A.SALE_DATE, 1, 4) || '-' || SUBSTR(A.SALE_DATE, 5, 2) || '-' || SUBSTR(A.SALE_DATE, 7, 2) AS SALE_DATE,
       A.UPJANG_CODE, J.UPJANG_NAME, A.PAY_CODE, C.DETAIL_NAME AS PAY_NAME, A.SALE_AMT, A.MEMBER_NO, A.MEMBER_NAME,
       A.HOTEL_ROOM_NO
  FROM IA020MS A
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE
  LEFT JOIN ZX010MS C ON C.HEAD = 'Z0016' AND C.DETAIL = A.PAY_CODE
 WHERE A.PAY_CODE IN ({CODES})
   AND A.SALE_DATE BETWEEN :TASK_DATE_FROM AND :TASK_DATE_TO
   AND A.UPJANG_CODE = COALESCE(:UPJANG_CODE, A.UPJANG_CODE)
 ORDER BY A.SALE_DATE, A.UPJANG_CODE, A.POS_NO, A.BILL_NO, A.PAY_SEQ)";

// The codes are put into the text, not bound, because one parameter stands for one value and
// cannot fill an IN list. They must therefore be constants already quoted for SQL, as here, and
// not something typed in a screen. The replacement works on a copy, so kTransferSql serves both
// sets.
QByteArray TransferSql(const char* codes) { return QByteArray(kTransferSql).replace("{CODES}", codes); }
// Turns the condition into A.PAY_CODE IN ('410', '211', '400', '420', '430'). The array must stay
// alive and unchanged: kLists is given the result of constData(), a pointer into these bytes.
const QByteArray kRoomTransferSql = TransferSql("'410', '211', '400', '420', '430'");
// Shares no code with the set above, so a payment line falls in at most one of the two lists: a
// '410' line shows in KHS020, a '440' line in KHS030.
const QByteArray kReservationTransferSql = TransferSql("'440', '330', '331'");

// Deferred payments ("140") at the golf places, each once, with the first visit of its locker
// that day (time and course empty without one): a payment is listed whether or not the locker
// was seen, and never twice for two visits.
const char* const kDeferredSql = R"(
SELECT A.SALE_DATE, A.UPJANG_CODE, J.UPJANG_NAME, H.COME_TIME, H.COME_COURSE, A.MEMBER_NO, A.MEMBER_NAME,
       A.GOLF_LOCKER_NO, A.PAY_CODE, C.DETAIL_NAME AS PAY_NAME, A.SALE_AMT
  FROM IA020MS A
  LEFT JOIN (SELECT SALE_DATE, LOCKER_NO, COME_TIME, COME_COURSE,
                    ROW_NUMBER() OVER (PARTITION BY SALE_DATE, LOCKER_NO ORDER BY COME_TIME, COME_COURSE) AS VISIT_NO
               FROM HA010MS WHERE SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO) H
         ON H.SALE_DATE = A.SALE_DATE AND H.LOCKER_NO = A.GOLF_LOCKER_NO AND H.VISIT_NO = 1
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE
  LEFT JOIN ZX010MS C ON C.HEAD = 'Z0016' AND C.DETAIL = A.PAY_CODE
 WHERE A.PAY_CODE = '140' AND A.UPJANG_CODE IN ('2002', '2003', '2004', '2005')
   AND A.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
 ORDER BY A.SALE_DATE, A.UPJANG_CODE, COALESCE(H.COME_TIME, ''), COALESCE(H.COME_COURSE, ''), A.POS_NO, A.BILL_NO,
          A.PAY_SEQ)";

// Package sales ("53" + 8 in the account) at the room, food, leisure and sauna places, per
// sale date, package, detail and room, split by outlet. A 10-character bill is a reservation:
// the room is its stay's of that day. A line with MENU_ITEM3 "1" counts no package; the third
// character of MENU_ITEM2 is the coupon count. The member is the largest among the package
// stays (guest types 6.. and 7..) in that room with a night on the day.
const char* const kPackageSalesSql = R"(
SELECT L.SALE_DATE, L.PKG_NAME, L.PKG_DETAIL_NAME, L.ROOM_NO,
       CAST(SUM(L.QTY) AS BIGINT) AS PKG_QTY, CAST(SUM(L.COUPON_QTY) AS BIGINT) AS COUPON_QTY,
       MAX(CASE WHEN L.UPJANG_CODE IN ('1001', '1002', '1003') THEN L.MENU_ITEM3 END) AS ROOM_TYPE,
       CAST(SUM(CASE WHEN L.UPJANG_CODE IN ('1001', '1002', '1003') AND L.MENU_CODE = 'D1001' THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS ROOM_AMT,
       CAST(SUM(CASE WHEN L.UPJANG_CODE IN ('3002', '3003', '3006', '3013') THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS FOOD_AMT,
       CAST(SUM(CASE WHEN L.UPJANG_CODE = '5001' THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS LIFT_AMT,
       CAST(SUM(CASE WHEN L.UPJANG_CODE = '5003' THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS RENTAL_AMT,
       CAST(SUM(CASE WHEN L.UPJANG_CODE = '5002' THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS GONDORA_AMT,
       CAST(SUM(CASE WHEN L.UPJANG_CODE = '4053' THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS SAUNA_AMT,
       CAST(SUM(CASE WHEN L.UPJANG_CODE = '5073' THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS SAINT_AMT,
       CAST(SUM(CASE WHEN L.UPJANG_CODE = '5012' THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS WATER_AMT,
       CAST(SUM(CASE WHEN L.UPJANG_CODE = '5008' THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS SNOW_AMT,
       CAST(SUM(CASE WHEN L.UPJANG_CODE IN ('1001', '1002', '1003') AND L.MENU_ITEM1 = 'D2' THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS ROOM_TEL,
       CAST(SUM(CASE WHEN L.UPJANG_CODE IN ('1001', '1002', '1003') AND L.MENU_ITEM1 = 'D3' THEN L.SALE_AMT ELSE 0 END) AS BIGINT) AS ROOM_ETC,
       CAST(SUM(L.SALE_AMT) AS BIGINT) AS TOT_AMT, MAX(L.MEMBER_NO) AS MEMBER_NO, MAX(L.MEMBER_NAME) AS MEMBER_NAME
  FROM (SELECT A.SALE_DATE, A.UPJANG_CODE, A.MENU_CODE, A.MENU_ITEM1, A.MENU_ITEM3, COALESCE(A.SALE_AMT, 0) AS SALE_AMT,
               B.MEMBER_NAME AS PKG_NAME, P.PAKAGE_NAME AS PKG_DETAIL_NAME,
               CASE WHEN LENGTH(A.BILL_NO) = 10
                    THEN (SELECT MAX(S.ROOM_NO) FROM DA010MS S
                           WHERE S.RSV_NO = A.BILL_NO AND S.MANAGE_NO = CAST(A.BILL_SEQ AS VARCHAR(5)) AND S.SALE_DATE = A.SALE_DATE)
                    ELSE A.BILL_NO END AS ROOM_NO,
               CASE WHEN A.MENU_ITEM3 = '1' THEN 0 ELSE COALESCE(A.SALE_QTY, 0) END AS QTY,
               CASE WHEN SUBSTR(A.MENU_ITEM2, 3, 1) BETWEEN '0' AND '9' THEN CAST(SUBSTR(A.MENU_ITEM2, 3, 1) AS INTEGER) ELSE 0 END AS COUPON_QTY,
               (SELECT MAX(S.MEMBER_NO) FROM DA010MS S
                 WHERE S.ROOM_NO = A.BILL_NO AND SUBSTR(S.GUEST_TYPE, 1, 1) IN ('6', '7')
                   AND EXISTS (SELECT 1 FROM DA030MS N WHERE N.UPJANG_CODE = S.UPJANG_CODE AND N.RSV_NO = S.RSV_NO
                                                       AND N.TASK_DATE = A.SALE_DATE)) AS MEMBER_NO,
               (SELECT MAX(M.MEMBER_NAME) FROM DA010MS S JOIN BB010MS M ON M.MEMBER_NO = S.MEMBER_NO
                 WHERE S.ROOM_NO = A.BILL_NO AND SUBSTR(S.GUEST_TYPE, 1, 1) IN ('6', '7')
                   AND EXISTS (SELECT 1 FROM DA030MS N WHERE N.UPJANG_CODE = S.UPJANG_CODE AND N.RSV_NO = S.RSV_NO
                                                       AND N.TASK_DATE = A.SALE_DATE)) AS MEMBER_NAME
          FROM IA010MS A
          LEFT JOIN JI010MS P ON P.PAKAGE_NO = A.ACCEPT_MEMBER_NO
          LEFT JOIN BA040MS B ON B.MEMBER_NO = P.PKG_MASTER_NO
         WHERE A.SALE_DATE BETWEEN :TASK_DATE_FROM AND :TASK_DATE_TO
           AND SUBSTR(A.UPJANG_CODE, 1, 1) IN ('5', '1', '3', '4')
           AND SUBSTR(A.ACCEPT_MEMBER_NO, 1, 2) = '53' AND LENGTH(A.ACCEPT_MEMBER_NO) = 10) L
 GROUP BY L.SALE_DATE, L.PKG_NAME, L.PKG_DETAIL_NAME, L.ROOM_NO
 ORDER BY L.SALE_DATE, L.PKG_NAME, L.PKG_DETAIL_NAME, L.ROOM_NO)";

// Serves both transfer lists, since they run the same template. The first item has to equal an
// alias in kTransferSql; the trailing true marks an amount, which the form reads as a whole
// number, groups by thousands and aligns right.
const std::vector<RangeColumn> kTransferColumns = {
    {"SALE_DATE", "판매일자", 80},   {"UPJANG_CODE", "영업장코드", 70}, {"UPJANG_NAME", "영업장명", 120},
    {"PAY_CODE", "입금코드", 60},    {"PAY_NAME", "입금코드명", 110},   {"SALE_AMT", "판매 금액", 90, true},
    {"MEMBER_NO", "회원번호", 90},   {"MEMBER_NAME", "회원 이름", 100}, {"HOTEL_ROOM_NO", "객실 번호", 70}};
// One name gives the number of rows, two give the sum of the second field under the first column.
// Three payments of 10,000, 20,000 and 5,000 show 3 under SALE_DATE and 35,000 under SALE_AMT.
const std::vector<RangeFooter> kTransferFooters = {{"SALE_DATE"}, {"SALE_AMT", "SALE_AMT"}};

// Members left out keep the defaults of RangeReport. KHS060 names its date parameters because
// kDeferredSql calls them SALE_DATE_FROM and SALE_DATE_TO. KHS050 puts the sum of PKG_QTY under
// SALE_DATE, not a row count: rows of 2, 0 and 1 packages show 3. Its TOT_AMT also covers places
// without a column, so 100,000 in ROOM_AMT, 20,000 in FOOD_AMT and 5,000 at an unlisted place make
// 125,000. A further list needs the array size raised.
const std::array<RangeReport, 4> kLists = {{
    {.programId = "KHS020",
     .caption = "선수금대체(객실) 현황",
     .sql = kRoomTransferSql.constData(),
     .columns = kTransferColumns,
     .footers = kTransferFooters,
     .dateMessages = false,
     .toDateKeys = false,
     .excel = false,
     .strip = "Daily_410"},
    {.programId = "KHS030",
     .caption = "선수금대체(예약) 현황",
     .sql = kReservationTransferSql.constData(),
     .columns = kTransferColumns,
     .footers = kTransferFooters,
     .dateMessages = false,
     .toDateKeys = false,
     .excel = false,
     .strip = "KHS030"},
    {.programId = "KHS060",
     .caption = "VRKD 후불 조회",
     .sql = kDeferredSql,
     .columns = {{"SALE_DATE", "영업일자", 70},
                 {"UPJANG_CODE", "영업장", 50},
                 {"UPJANG_NAME", "영업장명", 110},
                 {"COME_TIME", "시간", 45},
                 {"COME_COURSE", "코스", 40},
                 {"MEMBER_NO", "회원번호", 85},
                 {"MEMBER_NAME", "내장객명", 90},
                 {"GOLF_LOCKER_NO", "락카번호", 65},
                 {"PAY_CODE", "결재코드", 60},
                 {"PAY_NAME", "결재코드명", 100},
                 {"SALE_AMT", "후불금액", 90, true}},
     .fromParam = "SALE_DATE_FROM",
     .toParam = "SALE_DATE_TO",
     .showPlace = false},
    {.programId = "KHS050",
     .caption = "패키지 실적조회(투숙일분개) ",
     .sql = kPackageSalesSql,
     .columns = {{"SALE_DATE", "영업일자", 70},        {"PKG_NAME", "패키지명", 120},
                 {"PKG_DETAIL_NAME", "패키지상세", 120}, {"ROOM_NO", "객실번호", 60},
                 {"PKG_QTY", "패키지 수량", 70, true},   {"COUPON_QTY", "쿠폰 수량", 60, true},
                 {"ROOM_TYPE", "객실 타입", 60},         {"ROOM_AMT", "객실 합계", 80, true},
                 {"FOOD_AMT", "식음료 합계", 80, true},  {"LIFT_AMT", "리프트 합계", 80, true},
                 {"RENTAL_AMT", "렌탈  합계", 80, true}, {"GONDORA_AMT", "곤도라 합계", 80, true},
                 {"SAUNA_AMT", "사우나 합계", 80, true}, {"SAINT_AMT", "세인트휴 합계", 80, true},
                 {"WATER_AMT", "물썰매합계", 80, true},  {"SNOW_AMT", "눈썰매합계", 80, true},
                 {"ROOM_TEL", "객실전화료", 80, true},   {"ROOM_ETC", "객실_기타", 80, true},
                 {"TOT_AMT", "총 합계", 90, true},       {"MEMBER_NO", "고객구분번호", 90},
                 {"MEMBER_NAME", "고객구분명", 110}},
     .footers = {{"SALE_DATE", "PKG_QTY"}, {"FOOD_AMT", "FOOD_AMT"}},
     .yesterday = true,
     .showPlace = false},
}};

}  // namespace

// Compares the id exactly and with case: "KHS060" finds the third entry, "khs060" none. The result
// points into kLists, so the caller does not own it and it stays valid while the program runs. A
// static initialiser in another file must not call this, as the table may not be built yet.
const RangeReport* PeriodList(const QString& programId) {
  // The loop variable must be a reference: with a copy, the returned address would be that of a
  // local gone on return.
  for (const RangeReport& r : kLists)
    if (programId == QLatin1String(r.programId)) return &r;
  // KHS051 and KHS052 would come here, as they have forms of their own instead of a description.
  return nullptr;
}
