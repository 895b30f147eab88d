#include "accounting/cards/kai042_procs.h"

#include "accounting/cards/bcdepositfile.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/sqlquery.h"

// One deposit line of the BC file; a line already held (same day, approval number, card and
// amount) is not added again. The card number is stored protected.
using zelu::db::Meaning;
using zelu::db::ParamKind;
const zelu::db::ProcContract kKAI042_01 = [] {
  zelu::db::ProcContract c{
    {{.name = "ASALE_DATE", .label = "매출일자", .kind = ParamKind::Day, .required = true, .meaning = Meaning::Day,
      .why = "the file line's sale day: any calendar day"},
     {.name = "ACARD_NO", .label = "카드번호", .kind = ParamKind::Code, .length = 16, .required = true, .meaning = Meaning::Code,
      .why = "the file line's card number: 16 digits by the line check"},
     {.name = "AAGREE_NO", .label = "승인번호", .kind = ParamKind::Code, .length = 8, .required = true, .meaning = Meaning::Code,
      .why = "the file line's approval number: 8 digits by the line check"},
     {.name = "ASALE_AMT", .label = "판매금액", .kind = ParamKind::Amount, .required = true, .meaning = Meaning::Amount,
      .why = "the file line's amount: above 0 by the line check"},
     {.name = "AHALBU_MONTH", .label = "할부기간", .kind = ParamKind::Code, .length = 2, .meaning = Meaning::Code,
      .why = "the file line's instalment months: up to 2 digits by the line check"},
     {.name = "AAGREE_DATE", .label = "승인일자", .kind = ParamKind::Day, .meaning = Meaning::Day,
      .why = "not taken: a deposit line's one date is its sale day and approval day; the writer stores ASALE_DATE"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the deposit file's line checks (16-digit card, 8-digit approval number, an amount above 0)"};
  // The lines of the day's file the clerk reads into the grid and saves.
  for (zelu::db::ParamRule& r : c.params)
    if (r.meaning != Meaning::Session && r.name != QLatin1String("AAGREE_DATE")) r.field = QStringLiteral("KAI042 RealGrid1");
  return c;
}();

void PR_KAI042_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  BcDepositLine line;
  line.saleDate = params.value(QStringLiteral("ASALE_DATE")).trimmed();
  // A deposit line carries one date, its sale day and approval day alike: the approval day sent
  // is not taken.
  line.agreeDate = line.saleDate;
  line.cardNo = params.value(QStringLiteral("ACARD_NO")).trimmed();
  line.agreeNo = params.value(QStringLiteral("AAGREE_NO")).trimmed();
  line.saleAmt = params.value(QStringLiteral("ASALE_AMT")).trimmed();
  line.halbuMonth = params.value(QStringLiteral("AHALBU_MONTH")).trimmed();
  // The file's checks, on the values stored: both backends refuse the same lines alike.
  if (const QString problem = BcDepositProblem(line); !problem.isEmpty()) throw zelu::db::DbError(problem + QLatin1Char('.'));
  const qint64 amount = line.saleAmt.toLongLong();
  const QVariantMap values{
      {QStringLiteral("SALE_DATE"), line.saleDate},
      {QStringLiteral("CARD_NO"), line.cardNo},
      {QStringLiteral("AGREE_NO"), line.agreeNo},
      {QStringLiteral("SALE_AMT"), QVariant::fromValue(amount)},
      {QStringLiteral("HALBU_MONTH"), line.halbuMonth},
      {QStringLiteral("AGREE_DATE"), line.agreeDate},
      {QStringLiteral("EMP_NO"), params.value(QStringLiteral("AU_EMP_NO"))},
      {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
      {QStringLiteral("NOW"), zelu::AppClock::now()}};
  // A line held is looked for and the new one stored under the table's lock: two desks saving
  // one file at once store each line once.
  db.dialect().lockForNumbering(db, QStringLiteral("KA041MS"));
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral(R"(
SELECT COUNT(*) FROM KA041MS
 WHERE SALE_DATE = :SALE_DATE AND COALESCE(AGREE_NO, '') = COALESCE(:AGREE_NO, '')
   AND COALESCE(FN_ZA010MS_04(CARD_NO), '') = COALESCE(:CARD_NO, '') AND COALESCE(SALE_AMT, -1) = :SALE_AMT)"),
        values);
  if (q.next() && q.value(0).toLongLong() > 0) return;
  q.run(QStringLiteral(R"(
INSERT INTO KA041MS (SALE_DATE, CARD_NO, AGREE_NO, SALE_AMT, HALBU_MONTH, AGREE_DATE,
                     I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
VALUES (:SALE_DATE, FN_ZA010MS_03(:CARD_NO), :AGREE_NO, :SALE_AMT, :HALBU_MONTH, :AGREE_DATE, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
        values);
}
