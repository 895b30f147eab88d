#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/closedday.h"

// PR_KEI130_01: a payment of the office to the deposit-refund outlet.
//
//   Inputs (text): ACASH_CODE ("110" cash, "112" an advance), ASALE_DATE (YYYYMMDD),
//   ASALE_AMT (whole won, positive as typed), AREMARKS, AU_EMP_NO, AU_IP. No output.
//
//   Writes one IA020MS line on business place "9005", POS "82": BILL_NO the largest of that
//   date, place and POS plus one (four digits), PAY_SEQ 1, SALE_YN "Y", PAY_CODE ACASH_CODE,
//   REMARKS, the audit columns, and SALE_AMT = -ASALE_AMT: money paid out is negative, so the
//   outlet's unpaid deposits (sold deposits plus payments) fall as it is paid.
//   The number is taken under the numbering lock inside the caller's transaction, so two
//   workstations saving at once get different bills. A missing date or an amount that is no
//   whole number fails with a DbError, a closed date with its refusal, before anything is
//   written.
void PR_KEI130_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  const QString saleDate = params.value(QStringLiteral("ASALE_DATE"));
  bool isNumber = false;
  const qint64 amount = params.value(QStringLiteral("ASALE_AMT")).trimmed().toLongLong(&isNumber);
  if (saleDate.size() != 8) throw zelu::db::DbError(QStringLiteral("지급일자가 없습니다."));
  if (!isNumber) throw zelu::db::DbError(QStringLiteral("지급금액이 숫자가 아닙니다."));
  RequireOpenDays(db, {saleDate});

  db.dialect().lockForNumbering(db, QStringLiteral("IA020MS"));
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT MAX(%1) FROM IA020MS WHERE SALE_DATE = :D AND UPJANG_CODE = '9005' AND POS_NO = '82'")
            .arg(db.dialect().castToInteger(QStringLiteral("BILL_NO"))),
        {{QStringLiteral("D"), saleDate}});
  const qint64 last = q.next() ? q.str(0).toLongLong() : 0;
  q.close();
  q.run(QStringLiteral(R"(
    INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, REMARKS,
                         U_EMP_NO, U_DATE, U_IP)
    VALUES (:D, '9005', '82', :BILL, 'Y', :PAY, 1, :AMT, :REMARKS, :EMP, :NOW, :IP))"),
        {{QStringLiteral("D"), saleDate},
         {QStringLiteral("BILL"), QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'))},
         {QStringLiteral("PAY"), params.value(QStringLiteral("ACASH_CODE"))},
         {QStringLiteral("AMT"), QVariant::fromValue<qint64>(-amount)},
         {QStringLiteral("REMARKS"), params.value(QStringLiteral("AREMARKS"))},
         {QStringLiteral("EMP"), params.value(QStringLiteral("AU_EMP_NO"))},
         {QStringLiteral("NOW"), zelu::AppClock::now()},
         {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))}});
}
