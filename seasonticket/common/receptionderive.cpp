/*
 * Works out values that a reception screen needs but the reception row does not hold: age,
 * purchase history, cash receipt and membership. The functions keep no state and do not call one
 * another; the three that query use the caller's connection and only read. Each query is shaped so
 * that its first row is the answer, and a result without rows comes back as a default-constructed
 * struct, which the caller has to recognise.
 */
#include "seasonticket/common/receptionderive.h"

#include "platform/db/sqlquery.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace reception {

// For season 2024, "15..." gives 24 - 15 = 9 and "85..." gives 2024 - 1985 = 39. Only the first
// two characters are read, never the century digit further on. An empty text has no first digit
// and takes the 1900s branch with year 0, giving 124.
int SeasonAge(const QString& idNo, const QString& seasonYear) {
  const int yy = idNo.left(2).toInt();
  const QChar first = idNo.isEmpty() ? QChar() : idNo.at(0);
  if (first == QLatin1Char('0') || first == QLatin1Char('1') || first == QLatin1Char('2'))
    return seasonYear.right(2).toInt() - yy;
  return seasonYear.toInt() - (1900 + yy);
}

PurchaseHistory ConsecutivePurchase(zelu::db::DbConnection& db, const QString& idNo, const QString& prevSeason) {
  // Each value is an aggregate, so several receptions of the identification give one row.
  SqlQuery q(db);
  // The cast comes before MAX so that counts compare as numbers: a previous 3 gives 4, a previous
  // 5 gives 6 and is held at 5, and no reception leaves MAX at NULL, which becomes 1. As the rows
  // are already limited to USE_YN = 'Y', that column is either 'Y' or NULL and so tells whether
  // there was a reception at all.
  q.run(QStringLiteral(R"(
    SELECT (SELECT CASE WHEN MAX(CAST(YEAR_CHASU AS INTEGER) + 1) = 6 THEN 5
                        ELSE COALESCE(MAX(CAST(YEAR_CHASU AS INTEGER) + 1), 1) END
              FROM KG220MS WHERE FN_ZA010MS_04(ID_NO) = :ID_NO AND SEASON_YEAR = :PREV AND USE_YN = 'Y') AS CNT,
           (SELECT MAX(YEAR_CHASU)
              FROM KG220MS WHERE FN_ZA010MS_04(ID_NO) = :ID_NO AND SEASON_YEAR = :PREV AND USE_YN = 'Y') AS CNT10,
           (SELECT MAX(USE_YN)
              FROM KG220MS WHERE FN_ZA010MS_04(ID_NO) = :ID_NO AND SEASON_YEAR = :PREV AND USE_YN = 'Y') AS USE_YN,
           (SELECT MAX(M_JOB) FROM TMEMMEM WHERE M_JUMIN = :ID_NO) AS M_JOB,
           (SELECT COUNT(*) FROM TMEMMEM WHERE M_JUMIN = :ID_NO) AS M_CNT)"),
        {{QStringLiteral("ID_NO"), idNo}, {QStringLiteral("PREV"), prevSeason}});
  PurchaseHistory h;
  if (!q.next()) return h;
  h.cnt = QString::number(q.int64(QStringLiteral("CNT")));
  h.cnt10 = q.str(QStringLiteral("CNT10"));
  h.useYn = q.str(QStringLiteral("USE_YN"));
  h.clubName = q.str(QStringLiteral("M_JOB"));
  h.clubCount = QString::number(q.int64(QStringLiteral("M_CNT")));
  return h;
}

// Approvals count +1 and cancels -1 within one bill: approved and cancelled gives 0 and is not
// found, approved again gives 1 and is found. The bill number is taken through KG220MS, so a
// number without a reception in that season becomes NULL and matches no bill. A season without its
// K0040 row finds nothing either, because the date limits are then NULL.
CashReceiptApproval ReadCashReceiptApproval(zelu::db::DbConnection& db, const QString& seasonYear,
                                            const QString& acceptNo) {
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
    SELECT UPJANG_CODE, POS_NO, SALE_DATE, BILL_NO, PAY_SEQ, SALE_YN, AGREE_YN, AGREE_AMT, AGREE_NO, AGREE_DATE
      FROM (SELECT UPJANG_CODE, POS_NO, SALE_DATE, BILL_NO, MAX(PAY_SEQ) AS PAY_SEQ, MAX(SALE_YN) AS SALE_YN,
                   MAX(AGREE_YN) AS AGREE_YN, SUM(AGREE_AMT) AS AGREE_AMT, MAX(AGREE_NO) AS AGREE_NO,
                   MAX(AGREE_DATE) AS AGREE_DATE,
                   SUM(CASE SALE_YN WHEN 'Y' THEN 1 WHEN 'N' THEN -1 END) AS CNT
              FROM IA035MS
             WHERE SALE_DATE >= (SELECT ITEM1 FROM ZX010MS WHERE HEAD = 'K0040' AND DETAIL_NAME = :SEASON_YEAR)
               AND SALE_DATE <= (SELECT ITEM2 FROM ZX010MS WHERE HEAD = 'K0040' AND DETAIL_NAME = :SEASON_YEAR)
               AND UPJANG_CODE = '5057'
               AND BILL_NO = (SELECT MAX(ACCEPT_NO) FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO)
             GROUP BY UPJANG_CODE, POS_NO, SALE_DATE, BILL_NO) R
     WHERE CNT > 0)"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  CashReceiptApproval a;
  if (!q.next()) return a;
  a.found = true;
  a.agreeDate = q.str(QStringLiteral("AGREE_DATE"));
  a.agreeNo = q.str(QStringLiteral("AGREE_NO"));
  a.agreeYn = q.str(QStringLiteral("AGREE_YN"));
  a.agreeAmt = q.int64(QStringLiteral("AGREE_AMT"));
  return a;
}

qint64 AmountOf(const QString& text) { return SafeStrToInt64(text); }

// idNo7 must be exactly the first seven characters of the clear number, since it is compared with
// SUBSTR(..., 1, 7). The count is per member number and cancel date, not per person: one number in
// both tables with the same cancel date gives "2", while two different numbers give two rows, of
// which the lower number is read.
Membership ResortMembership(DbConnection& db, const QString& name, const QString& idNo7, const QString& today) {
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
    SELECT MEMBER_NO, MEMBER_NAME, ID_NO, CANCEL_DATE, COUNT(*) AS CNT
      FROM (SELECT MEMBER_NO, MEMBER_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) AS ID_NO,
                   (SELECT CANCEL_DATE FROM AA010MS WHERE APPLICATION_NO = A.APPLICATION_NO) AS CANCEL_DATE
              FROM BA020MS A
             WHERE MEMBER_NAME = :MEMBER_NAME AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO
               AND (SELECT USE_DATE_TO FROM AA010MS WHERE APPLICATION_NO = A.APPLICATION_NO) >= :TODAY
            UNION ALL
            SELECT MEMBER_NO, MEMBER_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) AS ID_NO, CANCEL_DATE
              FROM BB010MS A
             WHERE MEMBER_NAME = :MEMBER_NAME AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO
               AND USE_DATE_TO >= :TODAY AND SUBSTR(MEMBER_NO, 1, 2) <> '00') M
     GROUP BY MEMBER_NO, MEMBER_NAME, ID_NO, CANCEL_DATE
     ORDER BY MEMBER_NO)"),
        {{QStringLiteral("MEMBER_NAME"), name}, {QStringLiteral("ID_NO"), idNo7}, {QStringLiteral("TODAY"), today}});
  // Without a match both texts stay empty; the count is not "0", so callers have to test for
  // empty.
  if (!q.next()) return {};
  return {q.str(QStringLiteral("CNT")), q.str(QStringLiteral("CANCEL_DATE"))};
}

}  // namespace reception
