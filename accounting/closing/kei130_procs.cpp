/*
 * Checks one payment to the outlet and stores it as a numbered, negative line of IA020MS. The
 * contract describes each parameter, and RegisterOutletPaymentProcedure hands name, contract and
 * function to the registry together. The function makes its own checks of day, pay code and amount
 * before it takes the numbering lock, so a refused payment neither waits for the lock nor writes.
 * Lock, read of the last number and insert follow in that order on the caller's connection.
 */
#include "accounting/closing/kei130_procs.h"

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/closedday.h"

namespace {
using zelu::db::ParamKind;
// The names must match the strings PR_KEI130_01 reads from params; a renamed entry has to be
// changed in both places.
const zelu::db::ProcContract kKEI130_01{
    {{.name = "ACASH_CODE", .label = "지급 구분", .kind = ParamKind::Code, .required = true, .values = {"110", "112"},
      .field = "KEI130 chk_OtherCash"},
     {.name = "ASALE_DATE", .label = kOutletPaymentDayLabel, .kind = ParamKind::PostingDay, .required = true,
      .field = "KEI130 edt_MagamDate"},
     {.name = "ASALE_AMT", .label = "지급금액", .kind = ParamKind::Amount, .required = true,
      .meaning = zelu::db::Meaning::Amount,
      .why = "the clerk's typed payment to the outlet; the writer refuses 0 or below and stores it negative",
      .field = "KEI130 edt_ConfrimAmt"},
     // The panel's remarks take at most 50 characters.
     {.name = "AREMARKS", .label = "참고사항", .kind = ParamKind::Text, .length = 50,
      .meaning = zelu::db::Meaning::FreeText, .why = "the clerk's remark of the payment", .field = "KEI130 edt_Remarks"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "an amount above 0; the line numbered under the lock of the payment lines"};
}  // namespace

void PR_KEI130_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  const QString saleDate = params.value(QStringLiteral("ASALE_DATE"));
  bool isNumber = false;
  // A text such as "1,000" or "12.5" leaves isNumber false and the amount 0; the flag is tested
  // further down, after day and code.
  const qint64 amount = params.value(QStringLiteral("ASALE_AMT")).trimmed().toLongLong(&isNumber);
  const QString payCode = params.value(QStringLiteral("ACASH_CODE"));
  RequirePostingDay(db, kOutletPaymentDayLabel, saleDate);
  // Only the two codes make the line a payment to the outlet, which the closing leaves out.
  if (payCode != QLatin1String("110") && payCode != QLatin1String("112"))
    throw zelu::db::ProcRefusal(
        QStringLiteral("지급 구분(%1)은 현금(110)이나 전도금(112)이어야 합니다.").arg(payCode.left(10)));
  // Tested before the sign: an unreadable text has become 0 and would otherwise be reported as an
  // amount of 0.
  if (!isNumber) throw zelu::db::DbError(QStringLiteral("지급금액이 숫자가 아닙니다."));
  // Money paid out is stored negative: a typed amount of 0 or below would be no payment, or
  // money taken from the outlet.
  if (amount <= 0) throw zelu::db::ProcRefusal(QStringLiteral("지급금액(%1)은 0보다 커야 합니다.").arg(amount));

  // Must come before the MAX is read, or two sessions could read the same last number.
  db.dialect().lockForNumbering(db, QStringLiteral("IA020MS"));
  zelu::db::SqlQuery q(db);
  // BILL_NO is cast because text order would rank "9" above "10".
  q.run(QStringLiteral("SELECT MAX(%1) FROM IA020MS WHERE SALE_DATE = :D AND UPJANG_CODE = '9005' AND POS_NO = '82'")
            .arg(db.dialect().castToInteger(QStringLiteral("BILL_NO"))),
        {{QStringLiteral("D"), saleDate}});
  // The first payment of a day finds no number, so last is 0 and the bill becomes "0001"; after 41
  // comes "0042".
  const qint64 last = q.next() ? q.str(0).toLongLong() : 0;
  q.close();
  q.run(QStringLiteral(R"(
    INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, REMARKS,
                         U_EMP_NO, U_DATE, U_IP)
    VALUES (:D, '9005', '82', :BILL, 'Y', :PAY, 1, :AMT, :REMARKS, :EMP, :NOW, :IP))"),
        {{QStringLiteral("D"), saleDate},
         {QStringLiteral("BILL"), QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'))},
         {QStringLiteral("PAY"), payCode},
         {QStringLiteral("AMT"), QVariant::fromValue<qint64>(-amount)},
         {QStringLiteral("REMARKS"), params.value(QStringLiteral("AREMARKS"))},
         {QStringLiteral("EMP"), params.value(QStringLiteral("AU_EMP_NO"))},
         {QStringLiteral("NOW"), zelu::AppClock::now()},
         {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))}});
}

void RegisterOutletPaymentProcedure() {
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KEI130_01"), kKEI130_01, PR_KEI130_01);
}
