#include "accounting/cards/kai040_procs.h"

#include "accounting/cards/vanapprovalsheet.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlquery.h"

using zelu::db::DbError;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

QVariantMap auditValues(const ProcParams& p) {
  return {{QStringLiteral("EMP_NO"), p.value(QStringLiteral("AU_EMP_NO"))},
          {QStringLiteral("IP"), p.value(QStringLiteral("AU_IP"))},
          {QStringLiteral("NOW"), zelu::AppClock::now()}};
}

qint64 amountOf(const ProcParams& p, const QString& name) {
  qint64 amount = 0;
  if (!VanApprovalSheet::Amount(p.value(name), &amount)) throw DbError(QStringLiteral("금액이 숫자가 아닙니다: ") + p.value(name));
  return amount;
}

void saveDeposit(zelu::db::DbConnection& db, ProcParams& p) {
  QVariantMap v = auditValues(p);
  v.insert(QStringLiteral("SALE_DATE"), p.value(QStringLiteral("ASALE_DATE")));
  v.insert(QStringLiteral("CARD"), p.value(QStringLiteral("ACARD_COMPANY_CODE")));
  v.insert(QStringLiteral("SEQ_NO"), p.value(QStringLiteral("ASEQ_NO")));
  v.insert(QStringLiteral("IPGUM_DATE"), p.value(QStringLiteral("AIPGUM_DATE")));
  v.insert(QStringLiteral("IPGUM_AMT"), amountOf(p, QStringLiteral("AIPGUM_AMT")));
  v.insert(QStringLiteral("COMMISSION"), amountOf(p, QStringLiteral("ACOMMISSION")));
  v.insert(QStringLiteral("SLIP_NO"), p.value(QStringLiteral("ASLIP_NO")));
  SqlQuery q(db);
  const QString status = p.value(QStringLiteral("ASTATUS"));
  if (status == QLatin1String("I")) {
    q.run(QStringLiteral("SELECT COUNT(*) FROM KA020MS WHERE SALE_DATE = :SALE_DATE AND CARD_COMPANY_CODE = :CARD"), v);
    if (!q.next() || q.value(0).toLongLong() == 0) throw DbError(QStringLiteral("입금할 카드사용 자료가 없습니다."));
    db.dialect().lockForNumbering(db, QStringLiteral("KA030MS"));
    q.run(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM KA030MS WHERE SALE_DATE = :SALE_DATE AND CARD_COMPANY_CODE = :CARD")
              .arg(db.dialect().castToInteger(QStringLiteral("SEQ_NO"))),
          v);
    q.next();
    const QString seqNo = QString::number(q.value(0).toLongLong());
    v.insert(QStringLiteral("SEQ_NO"), seqNo);
    q.run(QStringLiteral(R"(
INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT, COMMISSION, SLIP_NO,
                     I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
VALUES (:SALE_DATE, :CARD, :SEQ_NO, :IPGUM_DATE, :IPGUM_AMT, :COMMISSION, :SLIP_NO, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
          v);
    p.setValue(QStringLiteral("ASEQ_NO"), seqNo);
  } else if (status == QLatin1String("U")) {
    q.run(QStringLiteral(R"(
UPDATE KA030MS SET IPGUM_DATE = :IPGUM_DATE, IPGUM_AMT = :IPGUM_AMT, COMMISSION = :COMMISSION,
                   U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
 WHERE SALE_DATE = :SALE_DATE AND CARD_COMPANY_CODE = :CARD AND SEQ_NO = :SEQ_NO)"),
          v);
    if (q.numRowsAffected() != 1) throw DbError(QStringLiteral("수정할 입금 자료가 없습니다."));
  } else if (status == QLatin1String("D")) {
    q.run(QStringLiteral("DELETE FROM KA030MS WHERE SALE_DATE = :SALE_DATE AND CARD_COMPANY_CODE = :CARD AND SEQ_NO = :SEQ_NO"),
          v);
  } else {
    throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  }
}

// An empty key value is NULL in the table: compared with IS NULL, the others on the index.
QString keyTerm(const QString& column, const QString& value, const QString& param) {
  return value.isEmpty() ? column + QStringLiteral(" IS NULL") : column + QStringLiteral(" = :") + param;
}

// A sheet row is one network transaction: its card, approval date and number, kind, amount and
// cancel date and time, and its place (ASHEET_SEQ, from 1) among the sheet's rows alike in all
// of these. It is stored unless that many alike rows are stored already, so a sheet read again
// adds nothing and two equal partial cancellations of one approval stay two. The stored amount
// compared is the sheet's (SHEET_AMT), which a manual match's split keeps. Rows stored before
// the cancel time was kept match any time.
void saveSheetRow(zelu::db::DbConnection& db, ProcParams& p) {
  if (p.value(QStringLiteral("ASTATUS")) != QLatin1String("I")) throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  const QString cancelYn = p.value(QStringLiteral("ACANCEL_YN"));
  qint64 amount = amountOf(p, QStringLiteral("AAGREE_AMT"));
  if (cancelYn == QLatin1String("N")) amount = -qAbs(amount);
  QVariantMap v = auditValues(p);
  const QString cardNo = p.value(QStringLiteral("ACARD_NO"));
  const QString agreeDate = p.value(QStringLiteral("AAGREE_DATE"));
  const QString agreeNo = p.value(QStringLiteral("AAGREE_NO"));
  const QString cancelDate = p.value(QStringLiteral("ACANCEL_DATE"));
  const QString cancelTime = p.value(QStringLiteral("ACANCEL_TIME"));
  const qint64 sheetSeq = qMax<qint64>(1, p.value(QStringLiteral("ASHEET_SEQ")).toLongLong());
  v.insert(QStringLiteral("CARD_NO"), cardNo);
  v.insert(QStringLiteral("AGREE_DATE"), agreeDate);
  v.insert(QStringLiteral("AGREE_NO"), agreeNo);
  v.insert(QStringLiteral("CANCEL_YN"), cancelYn);
  v.insert(QStringLiteral("CANCEL_DATE"), cancelDate);
  v.insert(QStringLiteral("CANCEL_TIME"), cancelTime);
  v.insert(QStringLiteral("AGREE_AMT"), amount);
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) FROM KA040MS WHERE %1 AND %2 AND %3 AND %4 AND %5 AND SHEET_AMT = :AGREE_AMT "
                       "AND (CANCEL_TIME IS NULL OR %6)")
            .arg(keyTerm(QStringLiteral("AGREE_DATE"), agreeDate, QStringLiteral("AGREE_DATE")),
                 keyTerm(QStringLiteral("AGREE_NO"), agreeNo, QStringLiteral("AGREE_NO")),
                 keyTerm(QStringLiteral("CARD_NO"), cardNo, QStringLiteral("CARD_NO")),
                 keyTerm(QStringLiteral("CANCEL_YN"), cancelYn, QStringLiteral("CANCEL_YN")),
                 keyTerm(QStringLiteral("CANCEL_DATE"), cancelDate, QStringLiteral("CANCEL_DATE")),
                 keyTerm(QStringLiteral("CANCEL_TIME"), cancelTime, QStringLiteral("CANCEL_TIME"))),
        v);
  q.next();
  if (q.value(0).toLongLong() >= sheetSeq) {
    p.setValue(QStringLiteral("AINSERTED"), QStringLiteral("0"));
    return;
  }
  q.close();
  const auto put = [&](const char* column, const char* param) {
    v.insert(QString::fromLatin1(column), p.value(QString::fromLatin1(param)));
  };
  put("CARD_COMPANY_NAME", "ACARD_COMPANY_NAME");
  put("T_ID", "AT_ID");
  put("IPGUM_PLANDATE", "AIPGUM_PLANDATE");
  put("IPGUM_DATE", "AIPGUM_DATE");
  put("COMPARE_DATE", "ACOMPARE_DATE");
  put("TID_GUBUN", "ATID_GUBUN");
  q.run(QStringLiteral(R"(
INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, SHEET_AMT, CANCEL_YN, CANCEL_DATE, CANCEL_TIME, CARD_COMPANY_NAME,
                     CARD_COMPANY_CODE, T_ID, IPGUM_PLANDATE, IPGUM_DATE, TID_GUBUN, COMPARE_DATE,
                     I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
VALUES (:AGREE_DATE, :AGREE_NO, :CARD_NO, :AGREE_AMT, :AGREE_AMT, :CANCEL_YN, :CANCEL_DATE, :CANCEL_TIME, :CARD_COMPANY_NAME,
        (SELECT MIN(DETAIL) FROM ZX010MS WHERE HEAD = 'Z0021' AND DETAIL_NAME = :CARD_COMPANY_NAME),
        :T_ID, :IPGUM_PLANDATE, :IPGUM_DATE, :TID_GUBUN, :COMPARE_DATE, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
        v);
  p.setValue(QStringLiteral("AINSERTED"), QStringLiteral("1"));
}

}  // namespace

void PR_KAI040_01(zelu::db::DbConnection& db, ProcParams& params) {
  if (params.contains(QStringLiteral("AAGREE_NO"))) saveSheetRow(db, params);
  else if (params.contains(QStringLiteral("ACOMMISSION"))) saveDeposit(db, params);
  else throw DbError(QStringLiteral("PR_KAI040_01: 알 수 없는 매개변수입니다."));
}
