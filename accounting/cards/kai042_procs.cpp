#include "accounting/cards/kai042_procs.h"

#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"

// One deposit line of the BC file; a line already held (same day, approval number, card and
// amount) is not added again. The card number is stored protected.
void PR_KAI042_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  const QString amountText = params.value(QStringLiteral("ASALE_AMT")).trimmed();
  bool ok = true;
  const qint64 amount = amountText.toLongLong(&ok);
  if (amountText.isEmpty()) throw zelu::db::DbError(QStringLiteral("판매금액이 없습니다."));
  if (!ok) throw zelu::db::DbError(QStringLiteral("판매금액이 숫자가 아닙니다: ") + amountText);
  const QVariantMap values{
      {QStringLiteral("SALE_DATE"), params.value(QStringLiteral("ASALE_DATE"))},
      {QStringLiteral("CARD_NO"), params.value(QStringLiteral("ACARD_NO"))},
      {QStringLiteral("AGREE_NO"), params.value(QStringLiteral("AAGREE_NO"))},
      {QStringLiteral("SALE_AMT"), QVariant::fromValue(amount)},
      {QStringLiteral("HALBU_MONTH"), params.value(QStringLiteral("AHALBU_MONTH"))},
      {QStringLiteral("AGREE_DATE"), params.value(QStringLiteral("AAGREE_DATE"))},
      {QStringLiteral("EMP_NO"), params.value(QStringLiteral("AU_EMP_NO"))},
      {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
      {QStringLiteral("NOW"), zelu::AppClock::now()}};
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
