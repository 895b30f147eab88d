#include "seasonticket/money/saleprice.h"

#include "payment/moneytext.h"
#include "platform/db/sqlquery.h"

namespace seasonticket {

namespace {

// The codes the fee check requires on every day, with its notices, in its order.
struct FeeCode {
  const char* column;
  QString ReceptionRecord::*field;
  const char* notice;
};
const QList<FeeCode>& feeCodes() {
  using R = ReceptionRecord;
  static const QList<FeeCode> codes = {
      {"DAESO_GUBUN", &R::daeso, "필수입력항목인 대소구분이 입력되지 않았습니다."},
      {"CHASU", &R::chasu, "필수입력항목인 차수가 선택되지 않았습니다."},
      {"MEM_GUBUN", &R::memGubun, "필수입력항목인 회원구분이 선택되지 않았습니다."},
      {"RATE_GUBUN", &R::rateGubun, "필수입력항목인 권종구분이 선택되지 않았습니다."},
      {"ISSUE_GUBUN", &R::issueGubun, "필수입력항목인 발권종류가 선택되지 않았습니다."},
      {"AREA_CODE", &R::areaCode, "필수입력항목인 지역코드가 선택되지 않았습니다."},
      {"SIGN_NOSIGN", &R::signNosign, "필수입력항목인 기명/무기명 코드가 선택되지 않았습니다."}};
  return codes;
}
const char* const kMemberKind = "MEM_GUBUN";

const QString kPriceOfOtherCodes =
    QStringLiteral("확인된 요금이 지금 입력된 코드의 요금이 아닙니다.\r요금확인을 다시 하십시오.");

}  // namespace

QList<zelu::db::ParamRule> PricedReceptionRules(zelu::db::ParamKind acceptDay) {
  QList<zelu::db::ParamRule> rules = ReceptionRules(acceptDay);
  for (zelu::db::ParamRule& rule : rules)
    for (const FeeCode& code : feeCodes())
      if (rule.name == QLatin1String(code.column) && rule.name != QLatin1String(kMemberKind)) rule.required = true;
  return rules;
}

bool MemberKindRequired(const QString& todayText) {
  const QString mmdd = todayText.mid(4, 4);
  return mmdd <= QLatin1String("0311") || mmdd >= QLatin1String("0901");
}

QString MissingFeeCodeRefusal(const ReceptionRecord& r, const QString& todayText) {
  for (const FeeCode& code : feeCodes()) {
    if (!(r.*code.field).trimmed().isEmpty()) continue;
    if (QLatin1String(code.column) == QLatin1String(kMemberKind) && !MemberKindRequired(todayText)) continue;
    return QString::fromUtf8(code.notice);
  }
  return {};
}

QString SalePriceRefusal(zelu::db::DbConnection& db, const ReceptionRecord& r, const QString& menuCode) {
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, UNIT_AMT, SALE_AMT FROM KM010MS "
                       "WHERE UPJANG_CODE = '5057' AND SEASON_YEAR = :SEASON AND MENU_CODE = :MENU_CODE"),
        {{QStringLiteral("SEASON"), r.seasonYear}, {QStringLiteral("MENU_CODE"), menuCode.trimmed()}});
  if (!q.next()) return kPriceOfOtherCodes;
  // The menu's items are the codes it prices: a cheaper menu is never sold for other codes.
  const QString codes[] = {r.memGubun, r.rateGubun, r.chasu, r.daeso};
  for (int i = 0; i < 4; ++i)
    if (q.str(i).trimmed() != codes[i].trimmed()) return kPriceOfOtherCodes;
  const qint64 unitAmt = q.int64(QStringLiteral("UNIT_AMT"));
  const qint64 saleAmt = q.int64(QStringLiteral("SALE_AMT"));
  q.close();
  if (saleAmt <= 0) return QStringLiteral("판매 금액이 없습니다.\r요금 확인을 먼저 하십시오.");
  if (r.saleAmt != saleAmt || r.unitAmt != unitAmt)
    return QStringLiteral("요금이 다른 곳에서 변경되었습니다. 다시 조회하십시오.\r요금표: 금액 %1원, 판매금액 %2원")
        .arg(zelu::payment::thousands(unitAmt), zelu::payment::thousands(saleAmt));
  return {};
}

QString PaidAgainstPriceRefusal(qint64 paid, qint64 price) {
  if (paid == price) return {};
  return QStringLiteral("결제 금액(%1원)이 판매 금액(%2원)보다 %3습니다.")
      .arg(zelu::payment::thousands(paid), zelu::payment::thousands(price),
           paid < price ? QStringLiteral("적") : QStringLiteral("많"));
}

}  // namespace seasonticket
