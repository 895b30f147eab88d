#include "accounting/receivables/kbi020_procs.h"

#include <QRegularExpression>
#include <QVariantMap>

#include "payment/cardcompanies.h"
#include "payment/cardcontract.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/grid/fieldtypes.h"
#include "shell/closedday.h"

// The procedures that post a member's receivable collection, and the card-company lookup of
// the card rows. They run on the caller's connection inside the caller's transaction; the
// collection popup calls them all in one transaction, so a collection is stored whole or not
// at all. Every row carries the audit columns (AU_EMP_NO, AU_IP, the program's clock). Each
// refuses (ProcRefusal, nothing written) a row booked on a day that is no calendar day or a
// closed sale day: the closing's sums and the carried balances would not count it.

namespace {

using zelu::db::DbError;
using zelu::db::ParamKind;
using zelu::db::ParamRule;
using zelu::db::ProcContract;
using zelu::db::ProcParams;

QString won(qint64 amount) { return zelu::grid::formatInteger(amount, QStringLiteral("#,##0")); }

enum class Kind { Text, Number };

// The classes of the collection's parameters that no rule of their own says.
const QString kMemberWhy = QStringLiteral(
    "the member whose receivables the clerk chose; the checks bound the money by that member's rows");
const QString kBillWhy = QStringLiteral(
    "the collection's bill of the member on the day, written first; a bill the collection did not write is refused");
const QString kPosColumnWhy = QStringLiteral(
    "a point-of-sale column the collection's popup leaves empty; stored as sent, no sum reads it");

// What every row of a collection needs beyond its parameters.
const QString kCollectionRow = QStringLiteral(
    "none beyond its parameters: written with the collection's other rows in the collection's one transaction, "
    "its bill number taken under the payment rows' lock");

// One column of an INSERT and the parameter that fills it.
struct Field {
  const char* column;
  const char* param;
  Kind kind = Kind::Text;
};

// A whole number of a parameter; empty is NULL, anything else that is no whole number fails.
QVariant numberOf(const ProcParams& params, const QString& name) {
  const QString text = params.value(name).trimmed();
  if (text.isEmpty()) return QVariant();
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  if (!ok) throw DbError(QStringLiteral("%1: 숫자가 아닙니다 (%2).").arg(name, text));
  return QVariant::fromValue(value);
}

// The key parameters a row cannot do without.
void require(const ProcParams& params, const char* name) {
  if (params.value(QLatin1String(name)).trimmed().isEmpty())
    throw DbError(QStringLiteral("%1: 값이 없습니다.").arg(QLatin1String(name)));
}

// INSERT INTO table of the fields, the audit columns U_EMP_NO, U_DATE, U_IP appended; extra
// holds columns written as SQL expressions, whose ":A..." names bind the procedure's
// parameters of those names.
void insertRow(zelu::db::DbConnection& db, const char* table, std::initializer_list<Field> fields,
               const ProcParams& params, const QList<QPair<QString, QString>>& extra = {}) {
  QStringList columns, values;
  QVariantMap bound;
  for (const Field& f : fields) {
    columns << QLatin1String(f.column);
    values << QStringLiteral(":") + QLatin1String(f.column);
    const QString param = QLatin1String(f.param);
    bound.insert(QLatin1String(f.column),
                 f.kind == Kind::Number ? numberOf(params, param) : QVariant(params.value(param)));
  }
  for (const auto& [column, expression] : extra) {
    columns << column;
    values << expression;
  }
  columns << QStringLiteral("U_EMP_NO") << QStringLiteral("U_DATE") << QStringLiteral("U_IP");
  values << QStringLiteral(":AU_EMP_NO") << QStringLiteral(":AU_NOW") << QStringLiteral(":AU_IP");
  bound.insert(QStringLiteral("AU_EMP_NO"), params.value(QStringLiteral("AU_EMP_NO")));
  bound.insert(QStringLiteral("AU_IP"), params.value(QStringLiteral("AU_IP")));
  bound.insert(QStringLiteral("AU_NOW"), zelu::AppClock::now());
  zelu::db::SqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
  for (const QString& name : q.parameterNames())
    q.bind(name, bound.contains(name) ? bound.value(name) : QVariant(params.value(name)));
  q.execOrThrow();
}

QString maxCollectionBillNo(zelu::db::DbConnection& db, const QString& ipgumDate) {
  const QString number = db.dialect().castToInteger(QStringLiteral("BILL_NO"));
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral(R"(SELECT MAX(N) FROM (
      SELECT MAX(%1) AS N FROM KB030MS WHERE IPGUM_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P
      UNION ALL
      SELECT MAX(%1) AS N FROM IA010MS WHERE SALE_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P) X)")
            .arg(number),
        {{QStringLiteral("D"), ipgumDate}, {QStringLiteral("U"), kCollectionUpjang}, {QStringLiteral("P"), kCollectionPos}});
  return QString::number((q.next() ? q.str(0).toLongLong() : 0) + 1);
}

}  // namespace

QString SettlementDayRefusal(const QString& ipgumDate, const QString& realDate) {
  if (realDate == ipgumDate) return {};
  const auto shown = [](const QString& d) { return QStringLiteral("%1-%2-%3").arg(d.left(4), d.mid(4, 2), d.mid(6)); };
  return QStringLiteral("처리일자(%1)가 입금일자(%2)와 다릅니다. 처리일자를 입금일자와 같은 날로 입력하십시오.")
      .arg(shown(realDate), shown(ipgumDate));
}

qint64 ReceivableBalance(zelu::db::DbConnection& db, const QString& memberNo) {
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral(R"(
      SELECT COALESCE((SELECT SUM(SALE_AMT) FROM KB020MS WHERE MEMBER_NO = :M AND UPJANG_CODE <> '9991'), 0)
           - COALESCE((SELECT SUM(INCOMING) FROM KB020DS WHERE MEMBER_NO = :M), 0))"),
        {{QStringLiteral("M"), memberNo}});
  return q.next() ? q.str(0).toLongLong() : 0;
}

QString CollectionBeyondBalanceRefusal(zelu::db::DbConnection& db, const QString& memberNo, qint64 amount) {
  const qint64 owed = ReceivableBalance(db, memberNo);
  if (amount <= owed) return {};
  return QStringLiteral("입금금액(%1)이 미입금액(%2)보다 큽니다. 미입금액까지만 입금할 수 있습니다.").arg(won(amount), won(owed));
}

QString CollectionPaymentBeyondSettledRefusal(zelu::db::DbConnection& db, CollectionRecord record, const QString& memberNo,
                                              const QString& ipgumDate, qint64 amount) {
  // What the member's settlements of the day hold that the records of this kind do not yet.
  const QString recorded =
      record == CollectionRecord::PaymentLine
          ? QStringLiteral("SELECT SUM(SALE_AMT) FROM IA020MS WHERE SALE_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P "
                           "AND PAY_CODE = '171' AND MEMBER_NO = :M")
          : QStringLiteral("SELECT SUM(IPGUM_AMT) FROM KB030MS WHERE IPGUM_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P "
                           "AND MEMBER_NO = :M");
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE((SELECT SUM(INCOMING) FROM KB020DS WHERE MEMBER_NO = :M AND SALE_DATE = :D), 0) "
                       "- COALESCE((%1), 0)")
            .arg(recorded),
        {{QStringLiteral("M"), memberNo},
         {QStringLiteral("D"), ipgumDate},
         {QStringLiteral("U"), kCollectionUpjang},
         {QStringLiteral("P"), kCollectionPos}});
  const qint64 left = q.next() ? q.str(0).toLongLong() : 0;
  if (amount <= left) return {};
  return QStringLiteral("입금액(%1)이 회원(%2)의 입금일자 미수금 정산액 중 남은 금액(%3)보다 큽니다. "
                        "미입금액까지만 입금할 수 있습니다.")
      .arg(won(amount), memberNo, won(left));
}

QString PeekCollectionBillNo(zelu::db::DbConnection& db, const QString& ipgumDate) {
  return maxCollectionBillNo(db, ipgumDate);
}

QString NextCollectionBillNo(zelu::db::DbConnection& db, const QString& ipgumDate) {
  // The payment rows' table carries the lock: every collection writes there under it.
  db.dialect().lockForNumbering(db, QStringLiteral("KB030MS"));
  return maxCollectionBillNo(db, ipgumDate);
}

// PR_KBI020_04: one settlement row (KB020DS) of a payment kind of a collection.
//
//   Inputs: ASALE_DATE (payment date), AMEMBER_NO, AUPJANG_CODE ("9991"), AREAL_DATE (the
//   kind's processing date), AREAL_UPJANG (the place chosen at the collection), APAY_CODE
//   (the settlement code: "110", "115", "125" easy-check, "120", "400"), AINCOMING (whole won),
//   AREMARKS, AU_EMP_NO, AU_IP. No output.
//   Writes one KB020DS row, I_ and U_ audit columns alike. The member's unpaid balance is the
//   sum of its charges less the sum of these rows' INCOMING (ReceivableBalance). Refused
//   (ProcRefusal, nothing written): a date refused by RequirePostingDay, a processing date
//   other than the payment date (SettlementDayRefusal), no place or one that is no business
//   place in use (the closing subtracts the settlement at its place), an amount below 0 or above
//   the balance, read under the collections' numbering lock.
namespace {
// The settlement codes of the collection's five kinds.
const QStringList kSettlementCodes{"110", "115", "120", "125", "400"};
const QStringList kCollectionPlace{kCollectionUpjang};
const QStringList kCollectionPosList{kCollectionPos};

// The place a settlement counts at on the closing's receivables: a business place in use, as the
// popup lists them. Without one the closing would subtract it nowhere.
const ParamRule kRealPlaceRule{.name = "AREAL_UPJANG", .label = "처리영업장", .kind = ParamKind::Code, .length = 4,
                               .required = true,
                               .master = {.table = "JA010MS", .column = "UPJANG_CODE", .filterColumn = "USE_YN",
                                          .filterValue = "Y"}};

QString lockedBalanceRefusal(zelu::db::DbConnection& db, const ProcParams& params) {
  // Read under the collections' lock: two desks collecting at once never take more together
  // than is owed.
  db.dialect().lockForNumbering(db, QStringLiteral("KB030MS"));
  return CollectionBeyondBalanceRefusal(db, params.value(QStringLiteral("AMEMBER_NO")),
                                        params.value(QStringLiteral("AINCOMING")).trimmed().toLongLong());
}

// A member who owes 1,000 less than the call collects.
void oweLessThanCollected(zelu::db::DbConnection& db, ProcParams& params) {
  const qint64 incoming = params.value(QStringLiteral("AINCOMING")).trimmed().toLongLong();
  zelu::db::SqlQuery(db).run(
      QStringLiteral("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:M, :D, '1', :A)"),
      {{QStringLiteral("M"), params.value(QStringLiteral("AMEMBER_NO"))},
       {QStringLiteral("D"), params.value(QStringLiteral("ASALE_DATE"))},
       {QStringLiteral("A"), incoming - 1000 - ReceivableBalance(db, params.value(QStringLiteral("AMEMBER_NO")))}});
}

const ProcContract kKBI020_04{
    {{.name = "ASALE_DATE", .label = "입금일자", .kind = ParamKind::PostingDay, .required = true},
     {.name = "AREAL_DATE", .label = "처리일자", .kind = ParamKind::PostingDay, .required = true},
     {.name = "AMEMBER_NO", .label = "회원번호", .kind = ParamKind::Code, .length = 10, .required = true,
      .meaning = zelu::db::Meaning::Key, .why = kMemberWhy},
     {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
      .values = kCollectionPlace},
     kRealPlaceRule,
     {.name = "APAY_CODE", .label = "입금방법", .kind = ParamKind::Code, .length = 3, .required = true,
      .values = kSettlementCodes},
     {.name = "AINCOMING", .label = "입금액", .kind = ParamKind::Amount, .required = true,
      .meaning = zelu::db::Meaning::Amount,
      .why = "the clerk's typed amount of the kind, not below 0; no more than the member's balance (check)"},
     {.name = "AREMARKS", .label = "참고사항", .kind = ParamKind::Text, .length = 100,
      .meaning = zelu::db::Meaning::FreeText, .why = "the clerk's remark of the collection"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the processing date the payment date; written with the collection's other rows in its one transaction",
    {{.name = "a collection beyond the balance",
      .badClass = zelu::db::badclass::kLimitReached,
      .refusal = lockedBalanceRefusal,
      .breaking = oweLessThanCollected}}};
}  // namespace

void PR_KBI020_04(zelu::db::DbConnection& db, ProcParams& params) {
  const QString saleDate = params.value(QStringLiteral("ASALE_DATE"));
  const QString realDate = params.value(QStringLiteral("AREAL_DATE"));
  RequirePostingDay(db, QStringLiteral("입금일자"), saleDate);
  RequirePostingDay(db, QStringLiteral("처리일자"), realDate);
  if (const QString refusal = SettlementDayRefusal(saleDate, realDate); !refusal.isEmpty())
    throw zelu::db::ProcRefusal(refusal);
  require(params, "AMEMBER_NO");
  require(params, "APAY_CODE");
  require(params, "AINCOMING");
  const qint64 incoming = numberOf(params, QStringLiteral("AINCOMING")).toLongLong();
  if (incoming < 0)
    throw zelu::db::ProcRefusal(QStringLiteral("입금금액(%1)이 0보다 작습니다. 받은 금액을 입력하십시오.").arg(won(incoming)));
  // Said again here for a caller of the function itself, which passes no contract.
  if (const QString refusal = zelu::db::RuleRefusal(db, kKBI020_04, kRealPlaceRule.name, params); !refusal.isEmpty())
    throw zelu::db::ProcRefusal(refusal);
  if (const QString refusal = lockedBalanceRefusal(db, params); !refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
  insertRow(db, "KB020DS",
            {{"MEMBER_NO", "AMEMBER_NO"},
             {"SALE_DATE", "ASALE_DATE"},
             {"UPJANG_CODE", "AUPJANG_CODE"},
             {"REAL_DATE", "AREAL_DATE"},
             {"REAL_UPJANG", "AREAL_UPJANG"},
             {"PAY_CODE", "APAY_CODE"},
             {"INCOMING", "AINCOMING", Kind::Number},
             {"REMARKS", "AREMARKS"},
             {"I_EMP_NO", "AU_EMP_NO"},
             {"I_IP", "AU_IP"}},
            params, {{QStringLiteral("I_DATE"), QStringLiteral(":AU_NOW")}});
}

QString CollectionPlaceRefusal(zelu::db::DbConnection& db, const QString& place) {
  ProcParams params;
  params.setValue(kRealPlaceRule.name, place);
  return zelu::db::RuleRefusal(db, kKBI020_04, kRealPlaceRule.name, params);
}

namespace {
// The check of a record of a collection's money (the payment line, a payment row): its amount
// no more than the day's settlements of the member not yet recorded so, read under the
// collections' lock.
zelu::db::ContractCheck settledCheck(CollectionRecord record, const char* dateParam, const char* amountParam) {
  const QString date = QLatin1String(dateParam), amount = QLatin1String(amountParam);
  return {.name = "a collection beyond the balance",
          .badClass = zelu::db::badclass::kLimitReached,
          .refusal = [record, date, amount](zelu::db::DbConnection& db, const ProcParams& params) {
            db.dialect().lockForNumbering(db, QStringLiteral("KB030MS"));
            return CollectionPaymentBeyondSettledRefusal(db, record, params.value(QStringLiteral("AMEMBER_NO")),
                                                         params.value(date), params.value(amount).trimmed().toLongLong());
          },
          // A member owing 50,000 with nothing settled, collected 60,000.
          .breaking = [date, amount](zelu::db::DbConnection& db, ProcParams& params) {
            zelu::db::SqlQuery(db).run(
                QStringLiteral("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:M, :D, '1', 50000)"),
                {{QStringLiteral("M"), params.value(QStringLiteral("AMEMBER_NO"))}, {QStringLiteral("D"), params.value(date)}});
            params.setValue(amount, QStringLiteral("60000"));
          }};
}

// The check above said again in the writer's body, for a caller of the function itself.
void requireSettled(zelu::db::DbConnection& db, const ProcParams& params, CollectionRecord record, const char* dateParam,
                    const char* amountParam) {
  if (const QString refusal = settledCheck(record, dateParam, amountParam).refusal(db, params); !refusal.isEmpty())
    throw zelu::db::ProcRefusal(refusal);
}

// The collection's bill line of ABILL_NO on the day at the collection point, of the member:
// its payment line and payment rows belong to a bill the collection wrote.
void requireBill(zelu::db::DbConnection& db, const ProcParams& params, const char* dateParam) {
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT 1 FROM IA010MS WHERE SALE_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P AND BILL_NO = :B "
                       "AND MEMBER_NO = :M"),
        {{QStringLiteral("D"), params.value(QLatin1String(dateParam))},
         {QStringLiteral("U"), kCollectionUpjang},
         {QStringLiteral("P"), kCollectionPos},
         {QStringLiteral("B"), params.value(QStringLiteral("ABILL_NO")).trimmed()},
         {QStringLiteral("M"), params.value(QStringLiteral("AMEMBER_NO"))}});
  if (!q.next())
    throw zelu::db::ProcRefusal(QStringLiteral("회원(%1)의 입금 영수증(%2)이 없습니다. ")
                                    .arg(params.value(QStringLiteral("AMEMBER_NO")).left(20),
                                         params.value(QStringLiteral("ABILL_NO")).trimmed().left(10)) +
                                zelu::db::kChangedSinceRead);
}
}  // namespace

// PR_KBI020_01: the collection's bill, one IA010MS sale line with every amount 0.
//
//   Inputs: the sale line's values as the point of sale sends them (ASALE_DATE, AUPJANG_CODE
//   "9991", APOS_NO "91", ABILL_NO, ABILL_SEQ, ASALE_YN, AMENU_CODE, AMENU_ITEM1..5, ATAX_YN,
//   ATAX_CALCU_CODE, the quantities and amounts, AMEMBER_NO, the member and remark texts,
//   AU_EMP_NO, AU_IP). The point-of-sale parameters that have no column here (ATABLE_NO,
//   AKEYIN_YN, AMODIFY_YN, ACOOK_METHOD, ASET_MENU_BILL_SEQ1..5, ASERIES_TICKET_CODE and
//   _NAME) are taken and dropped. AEDU_AAMT fills EDU_AMT. No output.
//   The daily closing sums the line's SALE_AMT (0): the collection adds nothing to sales. Refused
//   (ProcRefusal, nothing written): a quantity or an amount other than 0, and a bill number other
//   than the day's next collection number (read under the collections' numbering lock).
namespace {
const QStringList kSaleFlags{"Y", "N"};
ProcContract billLineContract() {
  ProcContract c{{
      {.name = "ASALE_DATE", .label = "입금일자", .kind = ParamKind::PostingDay, .required = true},
      {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
       .values = kCollectionPlace},
      {.name = "APOS_NO", .label = "POS번호", .kind = ParamKind::Code, .length = 2, .required = true,
       .values = kCollectionPosList},
      {.name = "ABILL_NO", .label = "영수증번호", .kind = ParamKind::Code, .length = 10, .required = true,
       .meaning = zelu::db::Meaning::Key,
       .why = "the day's next collection number, checked under the collections' lock; another is refused"},
      {.name = "ABILL_SEQ", .label = "영수증순번", .kind = ParamKind::Count, .max = zelu::db::kIntegerColumnMax,
       .meaning = zelu::db::Meaning::Key, .why = "the bill's one line (1)"},
      {.name = "ASALE_YN", .label = "판매구분", .kind = ParamKind::Code, .required = true, .values = kSaleFlags},
      // The collection's bill sells no menu: the popup's fixed codes of its one zero line.
      {.name = "AMENU_CODE", .label = "메뉴코드", .kind = ParamKind::Code, .length = 20, .values = {"0000000000"}},
      {.name = "ATAX_YN", .label = "과세구분", .kind = ParamKind::Code, .length = 1, .values = {"N"}},
      {.name = "ATAX_CALCU_CODE", .label = "세금계산구분", .kind = ParamKind::Code, .length = 2, .values = {"2"}},
      {.name = "AMEMBER_GROUP_CODE", .label = "회원그룹", .kind = ParamKind::Code, .length = 10,
       .meaning = zelu::db::Meaning::Code, .why = kPosColumnWhy},
      {.name = "AGUEST_TYPE", .label = "고객구분", .kind = ParamKind::Code, .length = 10, .meaning = zelu::db::Meaning::Code,
       .why = kPosColumnWhy},
      {.name = "AACCEPT_MEMBER_NO", .label = "접수회원번호", .kind = ParamKind::Code, .length = 20,
       .meaning = zelu::db::Meaning::Code, .why = kPosColumnWhy},
      {.name = "AMEMBER_NO", .label = "회원번호", .kind = ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Key,
       .why = kMemberWhy},
      {.name = "AMEMBER_ADD_NO", .label = "회원추가번호", .kind = ParamKind::Code, .length = 30,
       .meaning = zelu::db::Meaning::Code, .why = kPosColumnWhy},
      {.name = "ATICKET_KIND", .label = "권종", .kind = ParamKind::Code, .length = 10, .meaning = zelu::db::Meaning::Code,
       .why = kPosColumnWhy},
      // A count kept in text (VARCHAR(10)): a whole number, so it reads as one.
      {.name = "ASET_MENU_BILL_SEQ", .label = "영수증 출력횟수", .kind = ParamKind::Count, .max = 9999999999,
       .meaning = zelu::db::Meaning::Amount, .why = kPosColumnWhy},
      {.name = "AREMARKS", .label = "참고사항", .kind = ParamKind::Text, .length = 200,
       .meaning = zelu::db::Meaning::FreeText, .why = kPosColumnWhy},
      {.name = "ADC_REMARKS", .label = "할인사유", .kind = ParamKind::Text, .length = 200,
       .meaning = zelu::db::Meaning::FreeText, .why = kPosColumnWhy},
      zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
   kCollectionRow};
  for (int i = 1; i <= 5; ++i)
    c.params.append({.name = QStringLiteral("AMENU_ITEM%1").arg(i), .label = QStringLiteral("메뉴항목%1").arg(i),
                     .kind = ParamKind::Code, .length = 10, .values = {"1"}});
  // The collection's bill adds nothing to sales: its quantities and amounts are 0, never below.
  const QString nothing = QStringLiteral("the collection's bill records none: the writer refuses anything but 0");
  for (const auto& [name, label] : {std::pair{"ASALE_QTY", "수량"}, {"AKOREAN_QTY", "내국인수"},
                                    {"AFOREIGN_QTY", "외국인수"}, {"ADC_RATE", "할인율"}})
    c.params.append({.name = QString::fromLatin1(name), .label = QString::fromUtf8(label), .kind = ParamKind::Count,
                     .max = zelu::db::kIntegerColumnMax, .meaning = zelu::db::Meaning::Amount, .why = nothing});
  for (const auto& [name, label] :
       {std::pair{"AUNIT_AMT", "단가"}, {"ADC_AMT", "할인금액"}, {"ASALE_AMT", "판매금액"}, {"ANET_AMT", "공급가"},
        {"ATIP_AMT", "봉사료"}, {"AVAT_AMT", "부가세"}, {"AEXCISE_AMT", "특소세"}, {"AEDU_AAMT", "교육세"},
        {"AVILLAGE_AMT", "농특세"}, {"ASPORTS_AMT", "체육기금"}, {"ATOUR_AMT", "관광기금"}, {"AASSOC_AMT", "협회비"},
        {"AETC1_AMT", "기타세금1"}, {"AETC2_AMT", "기타세금2"}})
    c.params.append({.name = QString::fromLatin1(name), .label = QString::fromUtf8(label), .kind = ParamKind::Amount,
                     .meaning = zelu::db::Meaning::Amount, .why = nothing});
  return c;
}
}  // namespace

void PR_KBI020_01(zelu::db::DbConnection& db, ProcParams& params) {
  const QString date = params.value(QStringLiteral("ASALE_DATE"));
  RequirePostingDay(db, QStringLiteral("입금일자"), date);
  require(params, "ABILL_NO");
  // The bill takes the day's next collection number, read under the collections' lock: a number
  // another collection holds would merge two collections into one bill.
  db.dialect().lockForNumbering(db, QStringLiteral("KB030MS"));
  if (const QString next = maxCollectionBillNo(db, date); params.value(QStringLiteral("ABILL_NO")).trimmed() != next)
    throw zelu::db::ProcRefusal(QStringLiteral("영수증번호(%1)가 입금일자의 다음 번호(%2)가 아닙니다. ")
                                    .arg(params.value(QStringLiteral("ABILL_NO")).trimmed().left(10), next) +
                                zelu::db::kChangedSinceRead);
  // The money is the payment line's: a quantity or an amount on the bill would count as a sale
  // of the collection point, and the closed day would not balance.
  for (const char* name : {"AUNIT_AMT", "ASALE_QTY", "AKOREAN_QTY", "AFOREIGN_QTY", "ADC_RATE", "ADC_AMT", "ASALE_AMT",
                           "ANET_AMT", "ATIP_AMT", "AVAT_AMT", "AEXCISE_AMT", "AEDU_AAMT", "AVILLAGE_AMT", "ASPORTS_AMT",
                           "ATOUR_AMT", "AASSOC_AMT", "AETC1_AMT", "AETC2_AMT"})
    if (const QVariant value = numberOf(params, QLatin1String(name)); value.isValid() && value.toLongLong() != 0)
      throw zelu::db::ProcRefusal(QStringLiteral("입금 영수증의 %1(%2)은(는) 0이어야 합니다. 입금액은 결제 내역에 기록됩니다.")
                                      .arg(QLatin1String(name), won(value.toLongLong())));
  insertRow(db, "IA010MS",
            {{"SALE_DATE", "ASALE_DATE"},
             {"UPJANG_CODE", "AUPJANG_CODE"},
             {"POS_NO", "APOS_NO"},
             {"BILL_NO", "ABILL_NO"},
             {"BILL_SEQ", "ABILL_SEQ", Kind::Number},
             {"SALE_YN", "ASALE_YN"},
             {"MENU_CODE", "AMENU_CODE"},
             {"MENU_ITEM1", "AMENU_ITEM1"},
             {"MENU_ITEM2", "AMENU_ITEM2"},
             {"MENU_ITEM3", "AMENU_ITEM3"},
             {"MENU_ITEM4", "AMENU_ITEM4"},
             {"MENU_ITEM5", "AMENU_ITEM5"},
             {"TAX_YN", "ATAX_YN"},
             {"TAX_CALCU_CODE", "ATAX_CALCU_CODE"},
             {"UNIT_AMT", "AUNIT_AMT", Kind::Number},
             {"SALE_QTY", "ASALE_QTY", Kind::Number},
             {"KOREAN_QTY", "AKOREAN_QTY", Kind::Number},
             {"FOREIGN_QTY", "AFOREIGN_QTY", Kind::Number},
             {"DC_RATE", "ADC_RATE", Kind::Number},
             {"DC_AMT", "ADC_AMT", Kind::Number},
             {"SALE_AMT", "ASALE_AMT", Kind::Number},
             {"NET_AMT", "ANET_AMT", Kind::Number},
             {"TIP_AMT", "ATIP_AMT", Kind::Number},
             {"VAT_AMT", "AVAT_AMT", Kind::Number},
             {"EXCISE_AMT", "AEXCISE_AMT", Kind::Number},
             {"EDU_AMT", "AEDU_AAMT", Kind::Number},
             {"VILLAGE_AMT", "AVILLAGE_AMT", Kind::Number},
             {"SPORTS_AMT", "ASPORTS_AMT", Kind::Number},
             {"TOUR_AMT", "ATOUR_AMT", Kind::Number},
             {"ASSOC_AMT", "AASSOC_AMT", Kind::Number},
             {"ETC1_AMT", "AETC1_AMT", Kind::Number},
             {"ETC2_AMT", "AETC2_AMT", Kind::Number},
             {"MEMBER_GROUP_CODE", "AMEMBER_GROUP_CODE"},
             {"GUEST_TYPE", "AGUEST_TYPE"},
             {"ACCEPT_MEMBER_NO", "AACCEPT_MEMBER_NO"},
             {"MEMBER_NO", "AMEMBER_NO"},
             {"MEMBER_ADD_NO", "AMEMBER_ADD_NO"},
             {"TICKET_KIND", "ATICKET_KIND"},
             {"SET_MENU_BILL_SEQ", "ASET_MENU_BILL_SEQ"},
             {"REMARKS", "AREMARKS"},
             {"DC_REMARKS", "ADC_REMARKS"}},
            params);
}

// PR_KBI020_03: the bill's payment line, one IA020MS row (pay code "171" receivable
// collection, the amount collected).
//
//   Inputs: ASALE_DATE, AUPJANG_CODE, APOS_NO, ABILL_NO, ASALE_YN, APAY_CODE, APAY_SEQ,
//   ASALE_AMT (whole won), AMEMBER_NO, AMEMBER_NAME, the golf and hotel references, AREMARKS,
//   AU_EMP_NO, AU_IP. No output. The closing reads the line per pay code. Refused (nothing
//   written): a bill the collection did not write for the member (PR_KBI020_01), and an amount
//   beyond the member's settlements of the day not yet on a payment line.
namespace {
// The bill's payment line is a receivable collection, pay code "171".
const QStringList kCollectionPayLineCodes{"171"};
const ProcContract kKBI020_03{{
    {.name = "ASALE_DATE", .label = "입금일자", .kind = ParamKind::PostingDay, .required = true},
    {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
     .values = kCollectionPlace},
    {.name = "APOS_NO", .label = "POS번호", .kind = ParamKind::Code, .length = 2, .required = true,
     .values = kCollectionPosList},
    {.name = "ABILL_NO", .label = "영수증번호", .kind = ParamKind::Code, .length = 10, .required = true,
     .meaning = zelu::db::Meaning::Key, .why = kBillWhy},
    {.name = "ASALE_YN", .label = "판매구분", .kind = ParamKind::Code, .required = true, .values = kSaleFlags},
    {.name = "APAY_CODE", .label = "입금방법", .kind = ParamKind::Code, .length = 3, .required = true,
     .values = kCollectionPayLineCodes},
    {.name = "APAY_SEQ", .label = "결제순번", .kind = ParamKind::Count, .max = zelu::db::kIntegerColumnMax,
     .meaning = zelu::db::Meaning::Key, .why = "the bill's one payment line (1)"},
    {.name = "ASALE_AMT", .label = "입금액", .kind = ParamKind::Amount, .required = true,
     .meaning = zelu::db::Meaning::Amount,
     .why = "the collected total, not below 0; no more than the member's settlements of the day not yet on a line (check)"},
    {.name = "AMEMBER_NO", .label = "회원번호", .kind = ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Key,
     .why = kMemberWhy},
    // The member's name of the members' table (the popup sends none): another name is refused.
    {.name = "AMEMBER_NAME", .label = "회원명", .kind = ParamKind::Text, .length = 100,
     .fact = {.table = "BB010MS", .column = "MEMBER_NAME", .keys = {{"AMEMBER_NO", "MEMBER_NO"}}}},
    {.name = "AGOLF_LOCKER_NO", .label = "골프 락카번호", .kind = ParamKind::Code, .length = 10,
     .meaning = zelu::db::Meaning::Code, .why = kPosColumnWhy},
    {.name = "AGOLF_LOCKER_SEQ", .label = "골프 락카순번", .kind = ParamKind::Code, .length = 10,
     .meaning = zelu::db::Meaning::Code, .why = kPosColumnWhy},
    {.name = "AHOTEL_UPJANG_CODE", .label = "호텔 영업장", .kind = ParamKind::Code, .length = 4,
     .meaning = zelu::db::Meaning::Code, .why = kPosColumnWhy},
    {.name = "AHOTEL_RSV_NO", .label = "호텔 예약번호", .kind = ParamKind::Code, .length = 20,
     .meaning = zelu::db::Meaning::Code, .why = kPosColumnWhy},
    {.name = "AHOTEL_MANAGE_NO", .label = "호텔 관리번호", .kind = ParamKind::Code, .length = 20,
     .meaning = zelu::db::Meaning::Code, .why = kPosColumnWhy},
    {.name = "AHOTEL_SEQ_NO", .label = "호텔 순번", .kind = ParamKind::Code, .length = 10,
     .meaning = zelu::db::Meaning::Code, .why = kPosColumnWhy},
    {.name = "AHOTEL_ROOM_NO", .label = "호텔 객실번호", .kind = ParamKind::Code, .length = 10,
     .meaning = zelu::db::Meaning::Code, .why = kPosColumnWhy},
    {.name = "AREMARKS", .label = "참고사항", .kind = ParamKind::Text, .length = 200,
     .meaning = zelu::db::Meaning::FreeText, .why = "the clerk's remark of the collection"},
    zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
   kCollectionRow,
   {settledCheck(CollectionRecord::PaymentLine, "ASALE_DATE", "ASALE_AMT")}};
}  // namespace

void PR_KBI020_03(zelu::db::DbConnection& db, ProcParams& params) {
  RequirePostingDay(db, QStringLiteral("입금일자"), params.value(QStringLiteral("ASALE_DATE")));
  require(params, "ABILL_NO");
  require(params, "ASALE_AMT");
  requireSettled(db, params, CollectionRecord::PaymentLine, "ASALE_DATE", "ASALE_AMT");
  requireBill(db, params, "ASALE_DATE");
  insertRow(db, "IA020MS",
            {{"SALE_DATE", "ASALE_DATE"},
             {"UPJANG_CODE", "AUPJANG_CODE"},
             {"POS_NO", "APOS_NO"},
             {"BILL_NO", "ABILL_NO"},
             {"SALE_YN", "ASALE_YN"},
             {"PAY_CODE", "APAY_CODE"},
             {"PAY_SEQ", "APAY_SEQ", Kind::Number},
             {"SALE_AMT", "ASALE_AMT", Kind::Number},
             {"MEMBER_NO", "AMEMBER_NO"},
             {"MEMBER_NAME", "AMEMBER_NAME"},
             {"GOLF_LOCKER_NO", "AGOLF_LOCKER_NO"},
             {"GOLF_LOCKER_SEQ", "AGOLF_LOCKER_SEQ"},
             {"HOTEL_UPJANG_CODE", "AHOTEL_UPJANG_CODE"},
             {"HOTEL_RSV_NO", "AHOTEL_RSV_NO"},
             {"HOTEL_MANAGE_NO", "AHOTEL_MANAGE_NO"},
             {"HOTEL_SEQ_NO", "AHOTEL_SEQ_NO"},
             {"HOTEL_ROOM_NO", "AHOTEL_ROOM_NO"},
             {"REMARKS", "AREMARKS"}},
            params);
}

// PR_KBI020_02: one receivable payment row (KB030MS) of a collection: per cash, deposit and
// transfer kind one row, per easy-check and card row one row.
//
//   Inputs: AMEMBER_NO, AIPGUM_DATE, AUPJANG_CODE, APOS_NO, ABILL_NO, ASALE_YN, APAY_CODE,
//   ASEQ_NO, AIPGUM_AMT (whole won), AREMARKS, ASLIP_NO, AAGREE_YN, the card values ACARD_NO,
//   AVALID_THRU, AHALBU_MONTH, AAGREE_NO, AORG_AGREE_NO, AAGREE_DATE, ACARD_COMPANY_CODE and
//   _NAME, AISSUE_COMPANY_CODE and _NAME, ACARD_JOIN_NO, ANORMAL_AGREE_YN ("N" a terminal
//   easy-check payment, "Y" a card), AU_EMP_NO, AU_IP. ASALE_DATE, APAY_SEQ, ASALE_AMT and the
//   member, golf and hotel texts are the point of sale's copies of these and are dropped.
//   No output.
//   The card number is stored protected (FN_ZA010MS_03); ATRACK_TWO is taken and never
//   stored. An approval date, when given, must be a calendar day. Refused (nothing written): a
//   bill the collection did not write for the member, and an amount beyond the member's
//   settlements of the day not yet on a payment row.
namespace {
// The card values of an easy-check or card row as the popup sends them: typed from the terminal's
// slip, or named by the card-company lookup (PR_DZM000_92) of the typed number.
void classifyCardRules(QList<ParamRule>& rules) {
  using zelu::db::Meaning;
  const QString typed = QStringLiteral("typed from the stand-alone terminal's slip; no card network to check it against");
  for (ParamRule& r : rules) {
    if (r.name == QLatin1String("ACARD_COMPANY_CODE")) {
      // The acquirer the lookup names: a card company of the common codes.
      r.master = {.table = "ZX010MS", .column = "DETAIL", .filterColumn = "HEAD", .filterValue = "Z0021"};
    } else if (r.name == QLatin1String("ACARD_COMPANY_NAME")) {
      r.fact = {.table = "ZX010MS", .column = "DETAIL_NAME", .keys = {{"ACARD_COMPANY_CODE", "DETAIL"}},
                .condition = "HEAD = 'Z0021'"};
    } else if (r.name == QLatin1String("ACARD_JOIN_NO")) {
      r.fact = {.table = "ZX010MS", .column = "ITEM1", .keys = {{"ACARD_COMPANY_CODE", "DETAIL"}},
                .condition = "HEAD = 'Z0021'"};
    } else if (r.name == QLatin1String("AISSUE_COMPANY_CODE") || r.name == QLatin1String("AISSUE_COMPANY_NAME")) {
      r.meaning = r.kind == ParamKind::Text ? Meaning::FreeText : Meaning::Code;
      r.why = QStringLiteral("the issuer the lookup names for the typed card's first six digits; shown, not summed");
    } else if (r.name == QLatin1String("AAGREE_DATE")) {
      r.meaning = Meaning::Day;
      r.why = QStringLiteral("the approval day ") + typed + QStringLiteral("; a calendar day");
    } else if (r.name == QLatin1String("ACARD_NO") || r.name == QLatin1String("AVALID_THRU") ||
               r.name == QLatin1String("AAGREE_NO") || r.name == QLatin1String("AORG_AGREE_NO")) {
      r.meaning = Meaning::Code;
      r.why = typed;
    }
  }
}

// The payment rows' codes: cash, bank deposit, a card (easy-check or credit), an advance transfer.
const QStringList kPaymentRowCodes{"110", "115", "120", "400"};
ProcContract paymentRowContract() {
  ProcContract c{{
    {.name = "AMEMBER_NO", .label = "회원번호", .kind = ParamKind::Code, .length = 10, .required = true,
     .meaning = zelu::db::Meaning::Key, .why = kMemberWhy},
    {.name = "AIPGUM_DATE", .label = "입금일자", .kind = ParamKind::PostingDay, .required = true},
    {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
     .values = kCollectionPlace},
    {.name = "APOS_NO", .label = "POS번호", .kind = ParamKind::Code, .length = 2, .required = true,
     .values = kCollectionPosList},
    {.name = "ABILL_NO", .label = "영수증번호", .kind = ParamKind::Code, .length = 10, .required = true,
     .meaning = zelu::db::Meaning::Key, .why = kBillWhy},
    {.name = "APAY_CODE", .label = "입금방법", .kind = ParamKind::Code, .length = 3, .required = true,
     .values = kPaymentRowCodes},
    {.name = "ASEQ_NO", .label = "순번", .kind = ParamKind::Count, .required = true, .max = zelu::db::kIntegerColumnMax,
     .meaning = zelu::db::Meaning::Key, .why = "the row's number in its kind: 1, or the card row's number in the grid"},
    {.name = "ASALE_YN", .label = "판매구분", .kind = ParamKind::Code, .required = true, .values = kSaleFlags},
    {.name = "AIPGUM_AMT", .label = "입금액", .kind = ParamKind::Amount, .required = true,
     .meaning = zelu::db::Meaning::Amount,
     .why = "the kind's or card row's typed amount, not below 0; no more than the member's settlements of the day not yet "
            "in rows (check)"},
    {.name = "AREMARKS", .label = "참고사항", .kind = ParamKind::Text, .length = 100,
     .meaning = zelu::db::Meaning::FreeText, .why = "the clerk's remark of the collection"},
    {.name = "ASLIP_NO", .label = "전표번호", .kind = ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Code,
     .why = "the accounting slip's number, given by the slip export later; the popup sends none"},
    zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
   kCollectionRow,
   {settledCheck(CollectionRecord::PaymentRow, "AIPGUM_DATE", "AIPGUM_AMT")}};
  c.params.append(zelu::payment::CardPaymentRules());
  classifyCardRules(c.params);
  return c;
}
}  // namespace

void PR_KBI020_02(zelu::db::DbConnection& db, ProcParams& params) {
  RequirePostingDay(db, QStringLiteral("입금일자"), params.value(QStringLiteral("AIPGUM_DATE")));
  RequireCalendarDay(QStringLiteral("승인일자"), params.value(QStringLiteral("AAGREE_DATE")), false);
  require(params, "AMEMBER_NO");
  require(params, "ABILL_NO");
  require(params, "APAY_CODE");
  require(params, "ASEQ_NO");
  require(params, "AIPGUM_AMT");
  requireSettled(db, params, CollectionRecord::PaymentRow, "AIPGUM_DATE", "AIPGUM_AMT");
  requireBill(db, params, "AIPGUM_DATE");
  insertRow(db, "KB030MS",
            {{"MEMBER_NO", "AMEMBER_NO"},
             {"IPGUM_DATE", "AIPGUM_DATE"},
             {"UPJANG_CODE", "AUPJANG_CODE"},
             {"POS_NO", "APOS_NO"},
             {"BILL_NO", "ABILL_NO"},
             {"PAY_CODE", "APAY_CODE"},
             {"SEQ_NO", "ASEQ_NO", Kind::Number},
             {"SALE_YN", "ASALE_YN"},
             {"IPGUM_AMT", "AIPGUM_AMT", Kind::Number},
             {"REMARKS", "AREMARKS"},
             {"SLIP_NO", "ASLIP_NO"},
             {"AGREE_YN", "AAGREE_YN"},
             {"VALID_THRU", "AVALID_THRU"},
             {"HALBU_MONTH", "AHALBU_MONTH", Kind::Number},
             {"AGREE_NO", "AAGREE_NO"},
             {"ORG_AGREE_NO", "AORG_AGREE_NO"},
             {"AGREE_DATE", "AAGREE_DATE"},
             {"CARD_COMPANY_CODE", "ACARD_COMPANY_CODE"},
             {"CARD_COMPANY_NAME", "ACARD_COMPANY_NAME"},
             {"ISSUE_COMPANY_CODE", "AISSUE_COMPANY_CODE"},
             {"ISSUE_COMPANY_NAME", "AISSUE_COMPANY_NAME"},
             {"CARD_JOIN_NO", "ACARD_JOIN_NO"},
             {"NORMAL_AGREE_YN", "ANORMAL_AGREE_YN"},
             {"I_EMP_NO", "AU_EMP_NO"},
             {"I_IP", "AU_IP"}},
            params,
            {{QStringLiteral("CARD_NO"), params.value(QStringLiteral("ACARD_NO")).isEmpty()
                                             ? QStringLiteral("NULL")
                                             : QStringLiteral("FN_ZA010MS_03(:ACARD_NO)")},
             {QStringLiteral("I_DATE"), QStringLiteral(":AU_NOW")}});
}

// PR_DZM000_92: the companies of a card number typed at a terminal payment.
//
//   Input: ACARD_NO (digits; other characters are ignored). Outputs: ACARD_COMPANY_CODE and
//   ACARD_COMPANY_NAME, the acquirer: the card-prefix row (KA010MS) of the first four and the
//   last two digits, named by its "Z0021" common code; ACARD_JOIN_NO, the merchant number:
//   ITEM1 of that "Z0021" row; AISSUE_COMPANY_CODE and AISSUE_COMPANY_NAME, the issuer: the
//   card-prefix code of the first six digits, as the payment unit reads it. A number shorter
//   than six digits, or one whose acquirer is not known, gives empty outputs and a text in
//   AERROR_MSG. Reads only.
namespace {
const ProcContract kDZM000_92{{{.name = "ACARD_NO", .label = "카드번호", .kind = ParamKind::Code, .length = 20, .required = true,
                                .meaning = zelu::db::Meaning::Code,
                                .why = "the card number typed at an easy-check row; a lookup that writes nothing",
                                .field = "KBH020 rgr_CardEasyGrid"}},
                              "reads only"};
}  // namespace

void PR_DZM000_92(zelu::db::DbConnection& db, ProcParams& params) {
  static const QStringList outputs{QStringLiteral("ACARD_COMPANY_CODE"), QStringLiteral("ACARD_COMPANY_NAME"),
                                   QStringLiteral("AISSUE_COMPANY_CODE"), QStringLiteral("AISSUE_COMPANY_NAME"),
                                   QStringLiteral("ACARD_JOIN_NO"), QStringLiteral("AERROR_MSG")};
  for (const QString& name : outputs) params.setValue(name, QString());
  QString digits = params.value(QStringLiteral("ACARD_NO"));
  digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  if (digits.size() < 6) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("카드번호가 짧습니다."));
    return;
  }
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral(R"(SELECT T1.CARD_COMPANY_CODE, T2.DETAIL_NAME, T2.ITEM1
                            FROM KA010MS T1
                            JOIN ZX010MS T2 ON T2.HEAD = 'Z0021' AND T2.DETAIL = T1.CARD_COMPANY_CODE
                           WHERE T1.CARD_NO_CLASS_1 = :FIRST4 AND T1.CARD_NO_CLASS_4 = :LAST2)"),
        {{QStringLiteral("FIRST4"), digits.left(4)}, {QStringLiteral("LAST2"), digits.right(2)}});
  if (!q.next()) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("카드사를 찾을 수 없는 카드번호입니다."));
    return;
  }
  params.setValue(QStringLiteral("ACARD_COMPANY_CODE"), q.str(0));
  params.setValue(QStringLiteral("ACARD_COMPANY_NAME"), q.str(1));
  params.setValue(QStringLiteral("ACARD_JOIN_NO"), q.str(2));
  q.close();
  const zelu::payment::CardCompany issuer = zelu::payment::CardCompanyOfBin(db, digits.left(6));
  params.setValue(QStringLiteral("AISSUE_COMPANY_CODE"), issuer.code);
  params.setValue(QStringLiteral("AISSUE_COMPANY_NAME"), issuer.name);
}

void RegisterCollectionProcedures() {
  using zelu::db::ProcRegistry;
  ProcRegistry::add(QStringLiteral("PR_KBI020_01"), billLineContract(), PR_KBI020_01);
  ProcRegistry::add(QStringLiteral("PR_KBI020_02"), paymentRowContract(), PR_KBI020_02);
  ProcRegistry::add(QStringLiteral("PR_KBI020_03"), kKBI020_03, PR_KBI020_03);
  ProcRegistry::add(QStringLiteral("PR_KBI020_04"), kKBI020_04, PR_KBI020_04);
  ProcRegistry::add(QStringLiteral("PR_DZM000_92"), kDZM000_92, PR_DZM000_92);
}
