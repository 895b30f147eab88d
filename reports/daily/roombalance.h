#pragma once
#include <QString>

// The room credit of the stays in house on a date, per business place: over the stays of
// DA010MS with check-in on or before the date and check-out after it, not cancelled ("C"),
// their folio sales and room charges less their advance payments of kind "30", each the
// room system's cumulative figure up to the date. Columns UPJANG_CODE, STAYS, BALANCE.
// `date` is an SQL expression of the statement (":SALE_DATE", "YMD_ADD_DAYS(:SALE_DATE, -1)").
inline QString RoomBalanceSql(const QString& date) {
  return QStringLiteral(R"(SELECT A.UPJANG_CODE, COUNT(*) AS STAYS,
       SUM(FN_DC020MS_03(A.UPJANG_CODE, A.RSV_NO, A.MANAGE_NO, %1) + FN_DC040MS_02(A.UPJANG_CODE, A.RSV_NO, A.MANAGE_NO, %1))
         - SUM(FN_DC030MS_04(A.UPJANG_CODE, A.RSV_NO, A.MANAGE_NO, %1, '30')) AS BALANCE
  FROM DA010MS A
 WHERE A.CHECKIN_DATE <= %1 AND A.CHECKOUT_DATE > %1 AND (A.OUT_YN IS NULL OR A.OUT_YN <> 'C')
 GROUP BY A.UPJANG_CODE)")
      .arg(date);
}
