#pragma once
// The rows the valid calls of the registered writers name (ValidCall: codes "1", days `today`),
// shared by the tests that call every writer by name.
#include <QString>

#include "platform/db/sqlquery.h"

namespace zelu::test {

// The live reception 00801 of season 2026 with its live payment line.
inline void AddLiveReception(zelu::db::SqlQuery& q, const QString& today) {
  q.run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, SEASON_UNIT_AMT, "
                       "SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, ORG_ACCEPT_NO) "
                       "VALUES ('2026', '00801', 'Y', :D, '가', 1000, 1, 1000, 1000, '6026000801', '00801')"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, "
                       "CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, SEASON_TICKET_NO) "
                       "VALUES ('2026', '00801', 'Y', '110', 1, 1000, 1000, 1000, 0, 1000, :D, '6026000801')"),
        {{"D", today}});
}

// A member, a place and its open day, a fee menu of the season, a card payment, the place, pay code and card company of
// their masters, the kinds' lists, a staff card; the season-ticket writers' receptions: the live 00801 of 2026 with
// its live payment line (a transfer, a change, a change code, a hand-out), a paid reception of
// 2025 and a live premium ticket linked to it (the cancellation, the main-ticket link), a free
// reception of today (the same-day cancels); the web application W9001 with its photo.
// The lists of the kinds a change code's data change stores (code 1 of each).
inline void AddChangeCodeLists(zelu::db::SqlQuery& q) {
  q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0031', '1', '가'), ('K0032', '1', '가'), "
                       "('K0009', '1', '가'), ('K0035', '1', '가'), ('K0053', '1', '가'), ('K0054', '1', '가')"));
}

inline void AddWriterRows(zelu::db::SqlQuery& q, const QString& today) {
  q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('1', '가')"));
  q.run(QStringLiteral("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES (:D, '1', 'N')"), {{"D", today}});
  q.run(QStringLiteral("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, PAY_SEQ, AGREE_YN, "
                       "SALE_AMT, AGREE_NO, AGREE_DATE) VALUES (:D, '1', '1', '1', 1, 'Y', 1, 'Y', 1000, '1', :D)"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1', '가', 'Y'), ('W1', '가', 'Y')"));
  q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '1', '현금'), ('Z0021', '1', '가')"));
  AddChangeCodeLists(q);
  q.run(QStringLiteral("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, USE_YN) VALUES ('RF9001', '90000001', 'Y')"));
  AddLiveReception(q, today);
  // The fee menu "1" of the deposit's reception codes ("1"), priced 1,000 in the clock's season.
  q.run(QStringLiteral("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, "
                       "MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) "
                       "VALUES ('5057', :S, '1', '1', '1', '1', '1', '1', '0', 1000, 1000)"),
        {{"S", today.left(4)}});
  q.run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, CHASU, "
                       "MEM_GUBUN, SEASON_UNIT_AMT, SEASON_SALE_AMT, SEASON_TICKET_NO, INTERNET_YN, PRINT_YN) VALUES "
                       "('2025', '99907', 'Y', '20251101', '가', '20', '60', 1000, 1000, '6125999907', 'N', 'Y'), "
                       "('2025', '99908', 'Y', '20251101', '나', '70', '10', 1000, 1000, '6025999908', 'N', 'Y'), "
                       "('2025', '99909', 'Y', '20251101', '라', '70', '10', 1000, 1000, '6125999909', 'N', 'Y'), "
                       "('2026', '00950', 'Y', :D, '다', '20', '30', 0, 0, '6026000950', 'N', 'N')"),
        {{"D", today}});
  // The paid reception is member 1's: the cancellation's rows copy the member and its name.
  q.run(QStringLiteral("UPDATE KG220MS SET MEMBER_NO = '1' WHERE SEASON_YEAR = '2025' AND ACCEPT_NO = '99907'"));
  q.run(QStringLiteral("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, ACCEPT_DATE) "
                       "VALUES ('2025', '99907', 'Y', '110', 1, 1000, '20251101'), ('2026', '00950', 'Y', '000', 0, 0, :D)"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KG220PR (SEASON_TICKET_NO, MAIN_SEASON_TICKET_NO, USE_DATE_TO) "
                       "VALUES ('6125999907', '6025999908', '20271231'), ('6125999909', '6025999908', '20271231')"));
  q.run(QStringLiteral("INSERT INTO KG091MS (FRESERVE_NO, MEMBER_PHOTO) VALUES ('W9001', :P)"), {{"P", QByteArray("web")}});
  // Member "1" owes 5,000 and settled 2,000 of it today on the collection's bill 1 (its point
  // checked by the office): a collection's valid calls fit what is owed and settled.
  q.run(QStringLiteral("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('1', :D, '1', 5000)"), {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, REAL_UPJANG, PAY_CODE, INCOMING) "
                       "VALUES ('1', :D, '9991', :D, '1', '110', 2000)"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MEMBER_NO, SALE_AMT) "
                       "VALUES (:D, '9991', '91', '1', 1, 'Y', '1', 0)"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES (:D, '9991', 'Y')"), {{"D", today}});
}

}  // namespace zelu::test
