/*
 * Checks a season ticket's amounts before it is sold: the codes that decide the fee must be filled
 * in, the reception must match its stored price row, and the money taken must equal the price. The
 * price checks return the text to show, empty when nothing is wrong.
 */
#include "seasonticket/money/saleprice.h"

#include "payment/moneytext.h"
#include "platform/db/sqlquery.h"

namespace seasonticket {

namespace {

const QString kPriceOfOtherCodes =
    QStringLiteral("확인된 요금이 지금 입력된 코드의 요금이 아닙니다.\r요금확인을 다시 하십시오.");

}  // namespace

QList<zelu::db::ParamRule> PricedReceptionRules(zelu::db::ParamKind acceptDay) {
  static const QStringList kFeeCodes = {"CHASU", "RATE_GUBUN", "ISSUE_GUBUN", "AREA_CODE", "SIGN_NOSIGN"};
  QList<zelu::db::ParamRule> rules = ReceptionRules(acceptDay);
  // Only rules ReceptionRules already returns are tightened; a listed name it lacks adds no rule.
  for (zelu::db::ParamRule& rule : rules)
    if (kFeeCodes.contains(rule.name)) rule.required = true;
  return rules;
}

QString SalePriceRefusal(zelu::db::DbConnection& db, const ReceptionRecord& r, const QString& menuCode) {
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, UNIT_AMT, SALE_AMT FROM KM010MS "
                       "WHERE UPJANG_CODE = '5057' AND SEASON_YEAR = :SEASON AND MENU_CODE = :MENU_CODE"),
        {{QStringLiteral("SEASON"), r.seasonYear}, {QStringLiteral("MENU_CODE"), menuCode.trimmed()}});
  if (!q.next()) return kPriceOfOtherCodes;
  // The menu's items are the codes it prices: a cheaper menu is never sold for other codes.
  const QString codes[] = {r.memGubun, r.rateGubun, r.chasu, r.daeso};
  // Columns pair with codes[] by position, so the SELECT order and the array must change together.
  for (int i = 0; i < 4; ++i)
    if (q.str(i).trimmed() != codes[i].trimmed()) return kPriceOfOtherCodes;
  const qint64 unitAmt = q.int64(QStringLiteral("UNIT_AMT"));
  const qint64 saleAmt = q.int64(QStringLiteral("SALE_AMT"));
  q.close();
  // Tested before the comparison, otherwise a reception holding 0 would match a row priced 0 and
  // pass.
  if (saleAmt <= 0) return QStringLiteral("판매 금액이 없습니다.\r요금 확인을 먼저 하십시오.");
  if (r.saleAmt != saleAmt || r.unitAmt != unitAmt)
    return QStringLiteral("요금이 다른 곳에서 변경되었습니다. 다시 조회하십시오.\r요금표: 금액 %1원, 판매금액 %2원")
        .arg(zelu::payment::thousands(unitAmt), zelu::payment::thousands(saleAmt));
  return {};
}

QString PaidAgainstPriceRefusal(qint64 paid, qint64 price) {
  if (paid == price) return {};
  // Paid 90000 against 100000 picks "적" (less); 110000 picks "많" (more).
  return QStringLiteral("결제 금액(%1원)이 판매 금액(%2원)보다 %3습니다.")
      .arg(zelu::payment::thousands(paid), zelu::payment::thousands(price),
           paid < price ? QStringLiteral("적") : QStringLiteral("많"));
}

}  // namespace seasonticket
