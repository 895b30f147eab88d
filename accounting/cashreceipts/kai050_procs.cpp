#include "accounting/cashreceipts/kai050_procs.h"

#include "platform/core/appclock.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlquery.h"
#include "shell/closedday.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace {

const char* const kInsertSql = R"(
INSERT INTO KA046MS (SALE_DATE, PAY_SEQ, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, AGREE_YN, INDIVIDUAL_YN, CARD_NO,
                     TRACK_TWO, AGREE_AMT, AGREE_NO, AGREE_DATE, MESSAGE, U_EMP_NO, U_DATE, U_IP)
VALUES (:SALE_DATE, :PAY_SEQ, :UPJANG_CODE, :POS_NO, :BILL_NO, 'Y', :AGREE_YN, :INDIVIDUAL_YN,
        FN_ZA010MS_03(COALESCE(:CARD_NO, ' ')), :TRACK_TWO, :AGREE_AMT, :AGREE_NO, :AGREE_DATE, :MESSAGE,
        :U_EMP_NO, :U_DATE, :U_IP))";

const char* const kUpdateSql = R"(
UPDATE KA046MS
   SET SALE_DATE = :SALE_DATE, PAY_SEQ = :PAY_SEQ, UPJANG_CODE = :UPJANG_CODE, POS_NO = :POS_NO,
       BILL_NO = :BILL_NO, SALE_YN = 'Y', AGREE_YN = :AGREE_YN, INDIVIDUAL_YN = :INDIVIDUAL_YN,
       CARD_NO = FN_ZA010MS_03(COALESCE(:CARD_NO, ' ')), TRACK_TWO = :TRACK_TWO, AGREE_AMT = :AGREE_AMT,
       AGREE_NO = :AGREE_NO, AGREE_DATE = :AGREE_DATE, MESSAGE = :MESSAGE, U_EMP_NO = :U_EMP_NO,
       U_DATE = :U_DATE, U_IP = :U_IP
 WHERE SALE_DATE = :OLD_SALE_DATE AND PAY_SEQ = :OLD_PAY_SEQ)";

int NextPaySeq(DbConnection& db, const QString& saleDate) {
  db.dialect().lockForNumbering(db, QStringLiteral("KA046MS"));
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(MAX(PAY_SEQ), 0) + 1 AS PAY_SEQ FROM KA046MS WHERE SALE_DATE = :SALE_DATE"),
        {{QStringLiteral("SALE_DATE"), saleDate}});
  return q.next() ? static_cast<int>(q.int64(QStringLiteral("PAY_SEQ"))) : 1;
}

}  // namespace

int SaveCashReceipt(DbConnection& db, const CashReceiptEntry& e, const CashReceiptKey& shown, const QString& empNo,
                    const QString& ip) {
  // The lists read both dates as days.
  RequireCalendarDay(QStringLiteral("영업일자"), e.saleDate, true);
  RequireCalendarDay(QStringLiteral("승인일자"), e.agreeDate, true);
  zelu::db::DbTransaction tx(db);
  const bool isNew = shown.saleDate.isEmpty();
  const int paySeq = !isNew && shown.saleDate == e.saleDate ? shown.paySeq : NextPaySeq(db, e.saleDate);
  SqlQuery q(db);
  q.prepare(QString::fromUtf8(isNew ? kInsertSql : kUpdateSql));
  q.bind(QStringLiteral("SALE_DATE"), e.saleDate);
  q.bind(QStringLiteral("PAY_SEQ"), paySeq);
  q.bind(QStringLiteral("UPJANG_CODE"), e.upjangCode);
  q.bind(QStringLiteral("POS_NO"), e.posNo.isEmpty() ? e.posNo : e.posNo.rightJustified(2, QLatin1Char('0'), true));
  q.bind(QStringLiteral("BILL_NO"), e.billNo.isEmpty() ? e.billNo : e.billNo.rightJustified(4, QLatin1Char('0'), true));
  q.bind(QStringLiteral("AGREE_YN"), e.agreeYn);
  q.bind(QStringLiteral("INDIVIDUAL_YN"), e.individualYn);
  q.bind(QStringLiteral("CARD_NO"), e.cardNo);
  q.bind(QStringLiteral("TRACK_TWO"), e.trackTwo);
  q.bind(QStringLiteral("AGREE_AMT"), e.agreeAmt);
  q.bind(QStringLiteral("AGREE_NO"), e.agreeNo);
  q.bind(QStringLiteral("AGREE_DATE"), e.agreeDate);
  q.bind(QStringLiteral("MESSAGE"), e.message);
  q.bind(QStringLiteral("U_EMP_NO"), empNo);
  q.bind(QStringLiteral("U_DATE"), zelu::AppClock::now().toString(Qt::ISODate));
  q.bind(QStringLiteral("U_IP"), ip);
  if (!isNew) {
    q.bind(QStringLiteral("OLD_SALE_DATE"), shown.saleDate);
    q.bind(QStringLiteral("OLD_PAY_SEQ"), shown.paySeq);
  }
  q.execOrThrow();
  tx.commit();
  return paySeq;
}

void DeleteCashReceipt(DbConnection& db, const CashReceiptKey& key) {
  zelu::db::DbTransaction tx(db);
  SqlQuery q(db);
  q.run(QStringLiteral("DELETE FROM KA046MS WHERE SALE_DATE = :SALE_DATE AND PAY_SEQ = :PAY_SEQ"),
        {{QStringLiteral("SALE_DATE"), key.saleDate}, {QStringLiteral("PAY_SEQ"), key.paySeq}});
  tx.commit();
}
