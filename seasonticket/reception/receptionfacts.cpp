#include "seasonticket/reception/receptionfacts.h"

#include <QRegularExpression>
#include <optional>

#include "payment/moneytext.h"
#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/receptionderive.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::ProcRefusal;
using zelu::db::SqlQuery;

namespace seasonticket {

namespace {

using R = ReceptionRecord;

// The codes the fee check requires on every day, with its notices, in its order.
struct FeeCode {
  const char* column;
  QString R::*field;
  const char* notice;
};
const QList<FeeCode>& feeCodes() {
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

// A picked code and the common-code list it is picked from.
struct ListCode {
  QString R::*field;
  const char* head;
  const char* label;
};
const QList<ListCode>& listCodes() {
  static const QList<ListCode> codes = {
      {&R::chasu, "K0042", "접수차수"},     {&R::memGubun, "K0043", "회원구분"},   {&R::rateGubun, "K0031", "권종구분"},
      {&R::appGubun, "K0041", "변경구분"},  {&R::issueGubun, "K0032", "발권종류"},
      {&R::freeGubun, "K0035", "무료구분"}, {&R::areaCode, "K0053", "지역코드"},   {&R::signNosign, "K0054", "기명/무기명"}};
  return codes;
}

// The member kinds whose free kind can be picked: any other has none.
const QStringList kFreeKindMemberKinds = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("90"),
                                          QStringLiteral("42"), QStringLiteral("92")};
// The desk's reception method: the new registration sets it and locks it.
const QString kDeskAcceptMethod = QStringLiteral("11");

// A value the writer fixes or reads: one sent that differs is refused.
void requireSame(const QString& sent, const QString& read, const char* label) {
  if (!sent.trimmed().isEmpty() && sent.trimmed() != read)
    throw ProcRefusal(QStringLiteral("%1(%2)이(가) 맞지 않습니다: %3").arg(QString::fromUtf8(label), sent.trimmed(), read));
}

// A column a desk reception leaves empty.
void requireEmpty(const QString& sent, const char* label) {
  if (!sent.trimmed().isEmpty())
    throw ProcRefusal(QStringLiteral("현장 접수에는 %1을(를) 넣을 수 없습니다 (%2).").arg(QString::fromUtf8(label), sent.trimmed()));
}

// The consecutive-purchase count of the holder from the previous season's receptions (gifts,
// issue kind "80", left out) counted in `used`: the highest plus one, 6 staying 5; 1 without one.
QString purchaseCount(DbConnection& db, const R& r, const QString& prevSeason, const QString& used) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT CASE WHEN MAX(CAST(YEAR_CHASU AS INTEGER) + 1) = 6 THEN 5 "
                       "ELSE COALESCE(MAX(CAST(YEAR_CHASU AS INTEGER) + 1), 1) END AS CNT FROM KG220MS "
                       "WHERE APPLICANT_NAME = :APPLICANT_NAME AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO "
                       "AND SEASON_YEAR = :SEASON AND ISSUE_GUBUN <> '80' AND %1")
            .arg(used),
        {{QStringLiteral("APPLICANT_NAME"), r.applicantName}, {QStringLiteral("ID_NO"), r.idNo7.trimmed()},
         {QStringLiteral("SEASON"), prevSeason}});
  return q.next() ? q.str(0) : QStringLiteral("1");
}

}  // namespace

bool MemberKindRequired(const QString& todayText) {
  const QString mmdd = todayText.mid(4, 4);
  return mmdd <= QLatin1String("0311") || mmdd >= QLatin1String("0901");
}

QString MissingFeeCodeRefusal(const ReceptionRecord& r, const QString& todayText) {
  for (const FeeCode& code : feeCodes()) {
    if (!(r.*code.field).trimmed().isEmpty()) continue;
    if (QLatin1String(code.column) == QLatin1String("MEM_GUBUN") && !MemberKindRequired(todayText)) continue;
    return QString::fromUtf8(code.notice);
  }
  return {};
}

QString PhaseOfDay(DbConnection& db, const QString& day) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT DETAIL FROM ZX010MS WHERE HEAD = 'K0042' AND ITEM1 <= :DAY AND ITEM2 >= :DAY ORDER BY DETAIL"),
        {{QStringLiteral("DAY"), day}});
  return q.next() ? q.str(0) : QString();
}

DeskPrice ReadDeskReceptionFacts(DbConnection& db, ReceptionRecord& r) {
  // The season of the business date: every query of the desk works on it.
  const QString season = GetSeasonYear();
  requireSame(r.seasonYear, season, "시즌년도");
  r.seasonYear = season;

  // No group, web application or workplace; the desk's reception method.
  requireEmpty(r.groupNo, "그룹번호");
  requireSame(r.internetYn, QStringLiteral("N"), "인터넷접수 여부");
  r.internetYn = QStringLiteral("N");
  requireEmpty(r.afReserveNo, "인터넷 예약번호");
  for (const QString* company : {&r.companyName, &r.companyNo, &r.companyPerson1, &r.companyPerson2})
    requireEmpty(*company, "직장 정보");
  requireSame(r.acceptGubun, kDeskAcceptMethod, "접수방법");
  r.acceptGubun = kDeskAcceptMethod;
  if (!r.freeGubun.trimmed().isEmpty() && !kFreeKindMemberKinds.contains(r.memGubun.trimmed()))
    throw ProcRefusal(QStringLiteral("회원구분 %1에는 무료구분을 넣을 수 없습니다.").arg(r.memGubun.trimmed()));

  // Every picked code is a code of its list; the area's name is its row's.
  r.areaName.clear();
  for (const ListCode& c : listCodes()) {
    QString& code = r.*c.field;
    code = code.trimmed();
    if (code.isEmpty()) continue;
    const std::optional<QString> name = changecode::ListedCodeName(db, c.head, code);
    if (!name) throw ProcRefusal(QStringLiteral("%1 코드(%2)가 목록에 없습니다.").arg(QString::fromUtf8(c.label), code));
    if (c.field == &R::areaCode) r.areaName = *name;
  }

  // Age, adult/child and sex from the identification's seven digits.
  const QString idNo = r.idNo7.trimmed();
  static const QRegularExpression sevenDigits(QStringLiteral("^[0-9]{7}$"));
  r.age.clear();
  r.daeso.clear();
  r.sex.clear();
  if (sevenDigits.match(idNo).hasMatch()) {
    const int age = AgeInYear(idNo, AgeYearOfSeason(season, zelu::AppClock::today()));
    r.age = QString::number(age);
    r.daeso = AgeGroupFor(age).code;
    if (const auto sex = SexFor(idNo)) r.sex = sex->code;
  }

  // The consecutive-purchase count of the previous season.
  const QString prevSeason = GetPrevSeasonYear();
  const QString counted = purchaseCount(db, r, prevSeason, QStringLiteral("USE_YN IN ('Y', 'L')"));
  const QString sentCount = r.yearChasu.trimmed();
  if (sentCount.isEmpty()) {
    r.yearChasu = counted;
  } else if (sentCount != counted && sentCount != QLatin1String("1") &&
             sentCount != purchaseCount(db, r, prevSeason, QStringLiteral("USE_YN = 'Y'"))) {
    throw ProcRefusal(QStringLiteral("연속구매(%1)가 지난 시즌의 구매로 센 %2년과 다릅니다.").arg(sentCount, counted));
  } else {
    r.yearChasu = sentCount;
  }

  // The club of the holder: the sixth item of the fee menu.
  const reception::ClubMembership club = reception::ReadClubMembership(db, r.applicantName, idNo);
  r.clubName = club.firstJob;
  r.dnameGubun = club.firstKind;
  const QString clubFlag = club.found() ? QStringLiteral("1") : QStringLiteral("0");

  // The resort member it names, and the installation's buyer number.
  r.memberNo = r.memberNo.trimmed();
  r.memberName.clear();
  if (!r.memberNo.isEmpty()) {
    SqlQuery q(db);
    q.run(QStringLiteral("SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = :MEMBER_NO "
                         "UNION ALL SELECT MEMBER_NAME FROM BA020MS WHERE MEMBER_NO = :MEMBER_NO"),
          {{QStringLiteral("MEMBER_NO"), r.memberNo}});
    if (!q.next()) throw ProcRefusal(QStringLiteral("회원번호(%1)의 회원이 없습니다.").arg(r.memberNo));
    r.memberName = q.str(0);
  }
  r.capMemberNo = CapMemberNo();

  // The holder and the codes the fee check requires, before the fee is read.
  for (const QString& why : {MissingHolderRefusal(r), MissingFeeCodeRefusal(r, GetTodayText())})
    if (!why.isEmpty()) throw ProcRefusal(why);

  // The fee menu of the six items; the years item caps the count at 5 (compared as text).
  const QString years = r.yearChasu > QLatin1String("5") ? QStringLiteral("5") : r.yearChasu;
  DeskPrice price;
  price.menuCode = r.menuCode.trimmed().isEmpty()
                       ? FeeMenuCode(r.memGubun, r.rateGubun, r.chasu, r.daeso, years, clubFlag)
                       : r.menuCode.trimmed();
  r.menuCode = price.menuCode;
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT MENU_CODE, UNIT_AMT, SALE_AMT FROM KM010MS WHERE UPJANG_CODE = '5057' "
                       "AND SEASON_YEAR = :SEASON AND MENU_CODE = :MENU_CODE AND MENU_ITEM1 = :MEM AND MENU_ITEM2 = :RATE AND MENU_ITEM3 = :CHASU "
                       "AND MENU_ITEM4 = :DAESO AND MENU_ITEM5 = :YEARS AND MENU_ITEM6 = :CLUB ORDER BY MENU_CODE"),
        {{QStringLiteral("SEASON"), season}, {QStringLiteral("MENU_CODE"), price.menuCode}, {QStringLiteral("MEM"), r.memGubun}, {QStringLiteral("RATE"), r.rateGubun},
         {QStringLiteral("CHASU"), r.chasu}, {QStringLiteral("DAESO"), r.daeso}, {QStringLiteral("YEARS"), years},
         {QStringLiteral("CLUB"), clubFlag}});
  if (q.next()) {
    price.found = true;
    price.unitAmt = q.int64(QStringLiteral("UNIT_AMT"));
    price.saleAmt = q.int64(QStringLiteral("SALE_AMT"));
  }
  q.close();
  // A price sent is the menu's: none for codes the list does not price; a menu without a price
  // leaves nothing to sell, which the deposit refuses.
  const bool priceSent = r.unitAmt != 0 || r.saleAmt != 0;
  if (priceSent && !price.found)
    throw ProcRefusal(QStringLiteral("확인된 요금이 지금 입력된 코드의 요금이 아닙니다.\r요금확인을 다시 하십시오."));
  if (priceSent && price.saleAmt > 0 && (r.unitAmt != price.unitAmt || r.saleAmt != price.saleAmt))
    throw ProcRefusal(QStringLiteral("요금이 다른 곳에서 변경되었습니다. 다시 조회하십시오.\r요금표: 금액 %1원, 판매금액 %2원")
                          .arg(zelu::payment::thousands(price.unitAmt), zelu::payment::thousands(price.saleAmt)));
  r.unitAmt = price.unitAmt;
  r.saleAmt = price.saleAmt;
  return price;
}

}  // namespace seasonticket
