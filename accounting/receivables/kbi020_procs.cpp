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

qint64 UnrecordedSettlements(zelu::db::DbConnection& db, CollectionRecord record, const QString& memberNo,
                             const QString& ipgumDate, const QString& payCode) {
  const bool line = record == CollectionRecord::PaymentLine;
  const QString settled = QStringLiteral("SELECT SUM(INCOMING) FROM KB020DS WHERE MEMBER_NO = :M AND SALE_DATE = :D") +
                          (line ? QString() : QStringLiteral(" AND PAY_CODE IN (:C, :SETTLED)"));
  const QString recorded =
      line ? QStringLiteral("SELECT SUM(SALE_AMT) FROM IA020MS WHERE SALE_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P "
                            "AND PAY_CODE = '171' AND MEMBER_NO = :M")
           : QStringLiteral("SELECT SUM(IPGUM_AMT) FROM KB030MS WHERE IPGUM_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P "
                            "AND MEMBER_NO = :M AND PAY_CODE = :C");
  // A card row records the card settlements and the easy-check ones ("125") alike.
  const QString alsoSettled = payCode == QLatin1String("120") ? QStringLiteral("125") : payCode;
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE((%1), 0) - COALESCE((%2), 0)").arg(settled, recorded),
        {{QStringLiteral("M"), memberNo},
         {QStringLiteral("D"), ipgumDate},
         {QStringLiteral("U"), kCollectionUpjang},
         {QStringLiteral("P"), kCollectionPos},
         {QStringLiteral("C"), payCode},
         {QStringLiteral("SETTLED"), alsoSettled}});
  return q.next() ? q.str(0).toLongLong() : 0;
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
                                          .filterValue = "Y"},
                               .field = "KBH020 wcbUpjangCode"};
// The member whose receivables the clerk chose on the payment screen: a member of BB010MS.
const ParamRule kMemberRule{.name = "AMEMBER_NO", .label = "회원번호", .kind = ParamKind::Code, .length = 10,
                            .required = true, .master = {.table = "BB010MS", .column = "MEMBER_NO"},
                            .field = "KBI020 edt_Member_No"};
// The kind's amount field the clerk types into.
const QString kKindFields = QStringLiteral("KBH020 wne_Cash wne_Deposit wne_CardParts wne_CardParts1 wne_Deposit_Trans");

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
    {{.name = "ASALE_DATE", .label = "입금일자", .kind = ParamKind::PostingDay, .required = true,
      .field = "KBH020 medIpgumDate"},
     {.name = "AREAL_DATE", .label = "처리일자", .kind = ParamKind::PostingDay, .required = true},
     kMemberRule,
     {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
      .values = kCollectionPlace},
     kRealPlaceRule,
     {.name = "APAY_CODE", .label = "입금방법", .kind = ParamKind::Code, .length = 3, .required = true,
      .values = kSettlementCodes, .field = kKindFields},
     {.name = "AINCOMING", .label = "입금액", .kind = ParamKind::Amount, .required = true,
      .meaning = zelu::db::Meaning::Amount,
      .why = "the clerk's typed amount of the kind, not below 0; no more than the member's balance (check)",
      .field = kKindFields},
     {.name = "AREMARKS", .label = "참고사항", .kind = ParamKind::Text, .length = 100,
      .meaning = zelu::db::Meaning::FreeText, .why = "the clerk's remark of the collection", .field = "KBH020 edtRemarks"},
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
// What a record of a collection's money (the payment line, a payment row) may hold: what the
// member's settlements of the day hold that no record of its kind holds yet, read under the
// collections' lock. A payment line and a plain kind's row record all of it (sent empty: the
// writer reads it), a card row no more of it. The amount to store, or the refusal.
struct Settled {
  qint64 amount = 0;
  QString refusal;
};
Settled settledAmount(zelu::db::DbConnection& db, CollectionRecord record, const ProcParams& params, const QString& date,
                      const QString& amountParam) {
  db.dialect().lockForNumbering(db, QStringLiteral("KB030MS"));
  const QString member = params.value(QStringLiteral("AMEMBER_NO"));
  const QString payCode = record == CollectionRecord::PaymentRow ? params.value(QStringLiteral("APAY_CODE")) : QString();
  const qint64 left = UnrecordedSettlements(db, record, member, params.value(date), payCode);
  const bool card = payCode == QLatin1String("120");
  const QString what = record == CollectionRecord::PaymentLine ? QStringLiteral("입금 영수증") : QStringLiteral("입금 내역");
  if (!card && left <= 0)
    return {0, QStringLiteral("회원(%1)의 입금일자 미수금 정산 중 %2에 기록할 금액이 없습니다. 정산을 먼저 저장하십시오.")
                   .arg(member.left(20), what)};
  const QString sent = params.value(amountParam).trimmed();
  if (sent.isEmpty()) {
    if (card) return {0, QStringLiteral("입금액이(가) 없습니다.")};
    return {left, {}};
  }
  const qint64 amount = sent.toLongLong();
  if (amount < 0) return {0, QStringLiteral("입금액(%1)이 0보다 작습니다. 받은 금액을 입력하십시오.").arg(won(amount))};
  if (card ? amount <= left : amount == left) return {amount, {}};
  return {0, QStringLiteral("입금액(%1)이 회원(%2)의 입금일자 미수금 정산액 중 %3에 남은 금액(%4)%5")
                 .arg(won(amount), member.left(20), what, won(left),
                      card ? QStringLiteral("보다 큽니다. 정산한 금액까지만 입금할 수 있습니다.")
                           : QStringLiteral("과 다릅니다. 정산한 금액을 입금하십시오."))};
}

// The check above as the contract states it.
zelu::db::ContractCheck settledCheck(CollectionRecord record, const char* dateParam, const char* amountParam) {
  const QString date = QLatin1String(dateParam), amount = QLatin1String(amountParam);
  return {.name = "the collection's settlements of the day",
          .badClass = zelu::db::badclass::kLimitReached,
          .refusal = [record, date, amount](zelu::db::DbConnection& db, const ProcParams& params) {
            return settledAmount(db, record, params, date, amount).refusal;
          },
          // 10,000 more than the member's settlements of the day.
          .breaking = [record, date, amount](zelu::db::DbConnection& db, ProcParams& params) {
            const QString payCode =
                record == CollectionRecord::PaymentRow ? params.value(QStringLiteral("APAY_CODE")) : QString();
            params.setValue(amount, QString::number(UnrecordedSettlements(db, record, params.value(QStringLiteral("AMEMBER_NO")),
                                                                          params.value(date), payCode) +
                                                    10000));
          }};
}

// The amount the record stores: the check said again in the writer's body, for a caller of the
// function itself.
qint64 requireSettled(zelu::db::DbConnection& db, const ProcParams& params, CollectionRecord record, const char* dateParam,
                      const char* amountParam) {
  const Settled settled =
      settledAmount(db, record, params, QLatin1String(dateParam), QLatin1String(amountParam));
  if (!settled.refusal.isEmpty()) throw zelu::db::ProcRefusal(settled.refusal);
  return settled.amount;
}

// The collection's bill ABILL_NO: the latest bill of the day at the collection point (the one the
// collection just wrote, PR_KBI020_01), of the member: its payment line and payment rows belong
// to it, not to an earlier collection's bill.
void requireBill(zelu::db::DbConnection& db, const ProcParams& params, const char* dateParam) {
  const QString number = db.dialect().castToInteger(QStringLiteral("BILL_NO"));
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT 1 FROM IA010MS WHERE SALE_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P AND BILL_NO = :B "
                       "AND MEMBER_NO = :M AND %1 = (SELECT MAX(%1) FROM IA010MS WHERE SALE_DATE = :D AND UPJANG_CODE = :U "
                       "AND POS_NO = :P)")
            .arg(number),
        {{QStringLiteral("D"), params.value(QLatin1String(dateParam))},
         {QStringLiteral("U"), kCollectionUpjang},
         {QStringLiteral("P"), kCollectionPos},
         {QStringLiteral("B"), params.value(QStringLiteral("ABILL_NO")).trimmed()},
         {QStringLiteral("M"), params.value(QStringLiteral("AMEMBER_NO"))}});
  if (!q.next())
    throw zelu::db::ProcRefusal(QStringLiteral("회원(%1)의 입금 영수증(%2)이 입금일자의 마지막 입금 영수증이 아닙니다. ")
                                    .arg(params.value(QStringLiteral("AMEMBER_NO")).left(20),
                                         params.value(QStringLiteral("ABILL_NO")).trimmed().left(10)) +
                                zelu::db::kChangedSinceRead);
}

// A value the writer derives: `derived`, also when sent empty; another one sent is refused.
QString derivedValue(const ProcParams& params, const char* name, const QString& label, const QString& derived) {
  const QString sent = params.value(QLatin1String(name)).trimmed();
  if (sent.isEmpty() || sent == derived) return derived;
  throw zelu::db::ProcRefusal(
      (derived.isEmpty() ? QStringLiteral("%1(%2)은(는) 입력할 수 없습니다.").arg(label, sent.left(20))
                         : QStringLiteral("%1(%2)이(가) %3이(가) 아닙니다.").arg(label, sent.left(20), derived)));
}

// The label a contract's rule gives a parameter, for the writer's own refusal.
QString labelIn(const ProcContract& contract, const QString& name) {
  for (const ParamRule& r : contract.params)
    if (r.name == name) return r.label;
  return name;
}

// A point-of-sale column the collection leaves empty (the writer stores none; another value is
// refused), and one it fixes ("1", "0000000000").
ParamRule leftEmpty(const char* name, const char* label, int length) {
  return {.name = QLatin1String(name), .label = QString::fromUtf8(label), .kind = ParamKind::Code, .length = length,
          .values = {QString()}};
}
ParamRule fixedCode(const char* name, const char* label, int length, const char* value) {
  return {.name = QLatin1String(name), .label = QString::fromUtf8(label), .kind = ParamKind::Code, .length = length,
          .values = {QLatin1String(value)}};
}
// A collection is a payment ("Y"): no screen offers its cancel.
const ParamRule kSaleFlag = fixedCode("ASALE_YN", "판매구분", 1, "Y");
}  // namespace

// PR_KBI020_01: the collection's bill, one IA010MS sale line with every amount 0.
//
//   Inputs: ASALE_DATE (the payment date), AMEMBER_NO (a member of BB010MS), ABILL_NO (the day's
//   next collection number), AU_EMP_NO, AU_IP; the point-of-sale values the collection fixes
//   (AUPJANG_CODE "9991", APOS_NO "91", ABILL_SEQ "1", ASALE_YN "Y", AMENU_CODE "0000000000",
//   AMENU_ITEM1..5 "1", ATAX_YN "N", ATAX_CALCU_CODE "2", the quantities and amounts 0) and the
//   ones it leaves empty (the member's group, guest type, accepting and additional numbers,
//   ticket kind, print count, remarks), stored so whatever is sent: another value is refused.
//   The point-of-sale parameters that have no column here (ATABLE_NO, AKEYIN_YN, AMODIFY_YN,
//   ACOOK_METHOD, ASET_MENU_BILL_SEQ1..5, ASERIES_TICKET_CODE and _NAME) are taken and dropped.
//   No output. The daily closing sums the line's SALE_AMT (0): the collection adds nothing to
//   sales. Refused (ProcRefusal, nothing written): a bill number other than the day's next
//   collection number (read under the collections' numbering lock), and a member with nothing
//   settled on the day that no payment line holds yet.
namespace {
// The sale line's quantities and amounts: 0.
const char* const kBillZeros[] = {"AUNIT_AMT", "ASALE_QTY", "AKOREAN_QTY", "AFOREIGN_QTY", "ADC_RATE",  "ADC_AMT",
                                  "ASALE_AMT", "ANET_AMT",  "ATIP_AMT",    "AVAT_AMT",     "AEXCISE_AMT", "AEDU_AAMT",
                                  "AVILLAGE_AMT", "ASPORTS_AMT", "ATOUR_AMT", "AASSOC_AMT", "AETC1_AMT", "AETC2_AMT"};
// The sale line's fixed codes and the columns it leaves empty, as stored.
const std::pair<const char*, const char*> kBillFixed[] = {
    {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"},       {"ABILL_SEQ", "1"},        {"ASALE_YN", "Y"},
    {"AMENU_CODE", "0000000000"}, {"AMENU_ITEM1", "1"}, {"AMENU_ITEM2", "1"},   {"AMENU_ITEM3", "1"},
    {"AMENU_ITEM4", "1"},     {"AMENU_ITEM5", "1"},    {"ATAX_YN", "N"},          {"ATAX_CALCU_CODE", "2"},
    {"AMEMBER_GROUP_CODE", ""}, {"AGUEST_TYPE", ""},   {"AACCEPT_MEMBER_NO", ""}, {"AMEMBER_ADD_NO", ""},
    {"ATICKET_KIND", ""},     {"ASET_MENU_BILL_SEQ", ""}, {"AREMARKS", ""},      {"ADC_REMARKS", ""}};

ProcContract billLineContract() {
  ProcContract c{{
      {.name = "ASALE_DATE", .label = "입금일자", .kind = ParamKind::PostingDay, .required = true,
       .field = "KBH020 medIpgumDate"},
      {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
       .values = kCollectionPlace},
      {.name = "APOS_NO", .label = "POS번호", .kind = ParamKind::Code, .length = 2, .required = true,
       .values = kCollectionPosList},
      {.name = "ABILL_NO", .label = "영수증번호", .kind = ParamKind::Code, .length = 10, .required = true,
       .meaning = zelu::db::Meaning::Key,
       .why = "the day's next collection number, checked under the collections' lock; another is refused"},
      fixedCode("ABILL_SEQ", "영수증순번", 10, "1"),
      kSaleFlag,
      // The collection's bill sells no menu: the fixed codes of its one zero line.
      fixedCode("AMENU_CODE", "메뉴코드", 20, "0000000000"),
      fixedCode("ATAX_YN", "과세구분", 1, "N"),
      fixedCode("ATAX_CALCU_CODE", "세금계산구분", 2, "2"),
      leftEmpty("AMEMBER_GROUP_CODE", "회원그룹", 10),
      leftEmpty("AGUEST_TYPE", "고객구분", 10),
      leftEmpty("AACCEPT_MEMBER_NO", "접수회원번호", 20),
      kMemberRule,
      leftEmpty("AMEMBER_ADD_NO", "회원추가번호", 30),
      leftEmpty("ATICKET_KIND", "권종", 10),
      leftEmpty("ASET_MENU_BILL_SEQ", "영수증 출력횟수", 10),
      leftEmpty("AREMARKS", "참고사항", 200),
      leftEmpty("ADC_REMARKS", "할인사유", 200),
      zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
   kCollectionRow};
  for (int i = 1; i <= 5; ++i)
    c.params.append({.name = QStringLiteral("AMENU_ITEM%1").arg(i), .label = QStringLiteral("메뉴항목%1").arg(i),
                     .kind = ParamKind::Code, .length = 10, .values = {"1"}});
  // The collection's bill adds nothing to sales: its quantities and amounts are 0, never below.
  const QString nothing = QStringLiteral("the collection's bill records none: stored 0, the writer refuses anything else");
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
  require(params, "AMEMBER_NO");
  // The bill takes the day's next collection number, read under the collections' lock: a number
  // another collection holds would merge two collections into one bill.
  db.dialect().lockForNumbering(db, QStringLiteral("KB030MS"));
  if (const QString next = maxCollectionBillNo(db, date); params.value(QStringLiteral("ABILL_NO")).trimmed() != next)
    throw zelu::db::ProcRefusal(QStringLiteral("영수증번호(%1)가 입금일자의 다음 번호(%2)가 아닙니다. ")
                                    .arg(params.value(QStringLiteral("ABILL_NO")).trimmed().left(10), next) +
                                zelu::db::kChangedSinceRead);
  // The money is the payment line's: a quantity or an amount on the bill would count as a sale
  // of the collection point, and the closed day would not balance.
  ProcParams row = params;
  for (const char* name : kBillZeros) {
    if (const QVariant value = numberOf(params, QLatin1String(name)); value.isValid() && value.toLongLong() != 0)
      throw zelu::db::ProcRefusal(QStringLiteral("입금 영수증의 %1(%2)은(는) 0이어야 합니다. 입금액은 결제 내역에 기록됩니다.")
                                      .arg(QLatin1String(name), won(value.toLongLong())));
    row.setValue(QLatin1String(name), QStringLiteral("0"));
  }
  static const ProcContract contract = billLineContract();
  for (const auto& [name, value] : kBillFixed)
    row.setValue(QLatin1String(name), derivedValue(params, name, labelIn(contract, QLatin1String(name)), QLatin1String(value)));
  // A bill of a collection: the member has settled on the day what no payment line holds yet.
  if (UnrecordedSettlements(db, CollectionRecord::PaymentLine, params.value(QStringLiteral("AMEMBER_NO")), date) <= 0)
    throw zelu::db::ProcRefusal(QStringLiteral("회원(%1)의 입금일자 미수금 정산 중 입금 영수증에 기록할 금액이 없습니다. "
                                               "정산을 먼저 저장하십시오.")
                                    .arg(params.value(QStringLiteral("AMEMBER_NO")).left(20)));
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
            row);
}

// PR_KBI020_03: the bill's payment line, one IA020MS row (pay code "171" receivable
// collection, the amount collected).
//
//   Inputs: ASALE_DATE, ABILL_NO, AMEMBER_NO, ASALE_AMT (whole won), AU_EMP_NO, AU_IP; the
//   values the collection fixes (AUPJANG_CODE "9991", APOS_NO "91", ASALE_YN "Y", APAY_CODE
//   "171", APAY_SEQ "1") and the references it leaves empty (golf, hotel, AREMARKS), stored so
//   whatever is sent: another value is refused. AMEMBER_NAME: the member's name, read from
//   BB010MS (another name is refused). No output. The closing reads the line per pay code.
//   ASALE_AMT is what the member's settlements of the day hold that no payment line holds yet
//   (sent empty, the writer reads it; another amount is refused). Refused (nothing written):
//   a bill other than the day's latest collection bill of the member (PR_KBI020_01), and a
//   day with nothing settled left to record.
namespace {
const ProcContract kKBI020_03{{
    {.name = "ASALE_DATE", .label = "입금일자", .kind = ParamKind::PostingDay, .required = true},
    {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
     .values = kCollectionPlace},
    {.name = "APOS_NO", .label = "POS번호", .kind = ParamKind::Code, .length = 2, .required = true,
     .values = kCollectionPosList},
    {.name = "ABILL_NO", .label = "영수증번호", .kind = ParamKind::Code, .length = 10, .required = true,
     .meaning = zelu::db::Meaning::Key, .why = kBillWhy},
    kSaleFlag,
    fixedCode("APAY_CODE", "입금방법", 3, "171"),
    fixedCode("APAY_SEQ", "결제순번", 10, "1"),
    {.name = "ASALE_AMT", .label = "입금액", .kind = ParamKind::Amount, .meaning = zelu::db::Meaning::Amount,
     .why = "the member's settlements of the day not yet on a line, read by the writer; another amount is refused "
            "(check)"},
    {.name = "AMEMBER_NO", .label = "회원번호", .kind = ParamKind::Code, .length = 20, .required = true,
     .meaning = zelu::db::Meaning::Key, .why = kMemberWhy},
    // The member's name of the members' table, read by the writer: another name is refused.
    {.name = "AMEMBER_NAME", .label = "회원명", .kind = ParamKind::Text, .length = 100,
     .fact = {.table = "BB010MS", .column = "MEMBER_NAME", .keys = {{"AMEMBER_NO", "MEMBER_NO"}}}},
    leftEmpty("AGOLF_LOCKER_NO", "골프 락카번호", 10),
    leftEmpty("AGOLF_LOCKER_SEQ", "골프 락카순번", 10),
    leftEmpty("AHOTEL_UPJANG_CODE", "호텔 영업장", 4),
    leftEmpty("AHOTEL_RSV_NO", "호텔 예약번호", 20),
    leftEmpty("AHOTEL_MANAGE_NO", "호텔 관리번호", 20),
    leftEmpty("AHOTEL_SEQ_NO", "호텔 순번", 10),
    leftEmpty("AHOTEL_ROOM_NO", "호텔 객실번호", 10),
    leftEmpty("AREMARKS", "참고사항", 200),
    zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
   kCollectionRow,
   {settledCheck(CollectionRecord::PaymentLine, "ASALE_DATE", "ASALE_AMT")}};

// The payment line's fixed codes and the references it leaves empty, as stored.
const std::pair<const char*, const char*> kLineFixed[] = {
    {"AUPJANG_CODE", "9991"},   {"APOS_NO", "91"},           {"ASALE_YN", "Y"},          {"APAY_CODE", "171"},
    {"APAY_SEQ", "1"},          {"AGOLF_LOCKER_NO", ""},     {"AGOLF_LOCKER_SEQ", ""},   {"AHOTEL_UPJANG_CODE", ""},
    {"AHOTEL_RSV_NO", ""},      {"AHOTEL_MANAGE_NO", ""},    {"AHOTEL_SEQ_NO", ""},      {"AHOTEL_ROOM_NO", ""},
    {"AREMARKS", ""}};

// The member's name as the members' table holds it.
QString memberName(zelu::db::DbConnection& db, const QString& memberNo) {
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = :M"), {{QStringLiteral("M"), memberNo}});
  return q.next() ? q.str(0).trimmed() : QString();
}
}  // namespace

void PR_KBI020_03(zelu::db::DbConnection& db, ProcParams& params) {
  RequirePostingDay(db, QStringLiteral("입금일자"), params.value(QStringLiteral("ASALE_DATE")));
  require(params, "ABILL_NO");
  require(params, "AMEMBER_NO");
  ProcParams row = params;
  for (const auto& [name, value] : kLineFixed)
    row.setValue(QLatin1String(name), derivedValue(params, name, labelIn(kKBI020_03, QLatin1String(name)), QLatin1String(value)));
  const qint64 amount = requireSettled(db, params, CollectionRecord::PaymentLine, "ASALE_DATE", "ASALE_AMT");
  row.setValue(QStringLiteral("ASALE_AMT"), QString::number(amount));
  requireBill(db, params, "ASALE_DATE");
  row.setValue(QStringLiteral("AMEMBER_NAME"),
               derivedValue(params, "AMEMBER_NAME", QStringLiteral("회원명"),
                            memberName(db, params.value(QStringLiteral("AMEMBER_NO")))));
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
            row);
}

// PR_KBI020_02: one receivable payment row (KB030MS) of a collection: per cash, deposit and
// transfer kind one row, per easy-check and card row one row.
//
//   Inputs: AMEMBER_NO, AIPGUM_DATE, ABILL_NO, APAY_CODE, AIPGUM_AMT (whole won), AREMARKS,
//   ASEQ_NO, AU_EMP_NO, AU_IP, and for a card row ("120") the values typed from the terminal's
//   slip (ACARD_NO, AVALID_THRU, AHALBU_MONTH, AAGREE_NO, AAGREE_DATE) and ANORMAL_AGREE_YN
//   ("N" a terminal easy-check payment, "Y" a card). The writer derives, whatever is sent (sent
//   empty it reads them; another value is refused): AUPJANG_CODE "9991", APOS_NO "91", ASALE_YN
//   "Y"; ASEQ_NO the row's number among the bill's rows of its pay code; AAGREE_YN "Y" on a card
//   row; the card's companies (ACARD_COMPANY_CODE and _NAME, AISSUE_COMPANY_CODE and _NAME,
//   ACARD_JOIN_NO) from the card number as PR_DZM000_92 names them; empty: ASLIP_NO,
//   AORG_AGREE_NO and, on a row of another kind, every card value. AIPGUM_AMT of a cash,
//   deposit or transfer row is its kind's settlement of the day not yet in a row (sent empty,
//   the writer reads it); a card row's no more than the card settlements left. ASALE_DATE,
//   APAY_SEQ, ASALE_AMT, the member, golf and hotel texts are the point of sale's copies and
//   are dropped; ATRACK_TWO is taken and never stored. No output.
//   The card number is stored protected (FN_ZA010MS_03). An approval date, when given, must be
//   a calendar day. Refused (nothing written): a bill other than the day's latest collection
//   bill of the member, and an amount the settlements do not hold.
namespace {
const QStringList kCardValues{"ACARD_NO",           "AVALID_THRU",         "AHALBU_MONTH",       "AAGREE_NO",
                              "AORG_AGREE_NO",      "AAGREE_DATE",         "AAGREE_YN",          "ACARD_COMPANY_CODE",
                              "ACARD_COMPANY_NAME", "AISSUE_COMPANY_CODE", "AISSUE_COMPANY_NAME", "ACARD_JOIN_NO",
                              "ANORMAL_AGREE_YN"};

// The card values of an easy-check or card row as the popup sends them: typed from the terminal's
// slip, or named by the card-company lookup (PR_DZM000_92) of the typed number.
void classifyCardRules(QList<ParamRule>& rules) {
  using zelu::db::Meaning;
  const QString typed = QStringLiteral(
      "typed from the stand-alone terminal's slip on a card row (no card network to check it against); empty on a "
      "row of another kind, another value refused");
  const QString looked = QStringLiteral(
      "on a card row what the card-company lookup names for the card number, read by the writer (another refused); "
      "empty on a row of another kind");
  const std::pair<const char*, const char*> typedFields[] = {{"ACARD_NO", "KBH020 edt_CardPartsNo"},
                                                             {"AVALID_THRU", "KBH020 edt_CardPartsValid"},
                                                             {"AHALBU_MONTH", "KBH020 edt_CardPartsHalbu"},
                                                             {"AAGREE_NO", "KBH020 edt_CardAgreeNo"},
                                                             {"AAGREE_DATE", "KBH020 medAgreeDate"}};
  for (ParamRule& r : rules) {
    r.master = {};
    r.fact = {};
    for (const auto& [name, field] : typedFields)
      if (r.name == QLatin1String(name)) {
        r.meaning = r.kind == ParamKind::Day ? Meaning::Day : r.kind == ParamKind::Count ? Meaning::Amount : Meaning::Code;
        r.why = typed;
        r.field = QLatin1String(field);
      }
    if (r.name == QLatin1String("ACARD_COMPANY_CODE") || r.name == QLatin1String("ACARD_COMPANY_NAME") ||
        r.name == QLatin1String("AISSUE_COMPANY_CODE") || r.name == QLatin1String("AISSUE_COMPANY_NAME") ||
        r.name == QLatin1String("ACARD_JOIN_NO")) {
      r.meaning = r.kind == ParamKind::Text ? Meaning::FreeText : Meaning::Code;
      r.why = looked;
    } else if (r.name == QLatin1String("AORG_AGREE_NO")) {
      r = leftEmpty("AORG_AGREE_NO", "원승인번호", 20);
    } else if (r.name == QLatin1String("AAGREE_YN")) {
      r.meaning = Meaning::Code;
      r.why = QStringLiteral("\"Y\" on a card row, empty on another, read by the writer (another refused)");
    } else if (r.name == QLatin1String("ANORMAL_AGREE_YN")) {
      r.field = QStringLiteral("KBH020 wne_CardParts wne_CardParts1");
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
     .values = kPaymentRowCodes, .field = kKindFields},
    {.name = "ASEQ_NO", .label = "순번", .kind = ParamKind::Count, .max = zelu::db::kIntegerColumnMax,
     .meaning = zelu::db::Meaning::Key,
     .why = "the row's number among the bill's rows of its pay code, read by the writer; another is refused"},
    kSaleFlag,
    {.name = "AIPGUM_AMT", .label = "입금액", .kind = ParamKind::Amount, .meaning = zelu::db::Meaning::Amount,
     .why = "a plain kind's settlement of the day not yet in a row, read by the writer (another refused); a card "
            "row's typed amount, no more than the card settlements left (check)",
     .field = "KBH020 wne_CardPartsAmt"},
    {.name = "AREMARKS", .label = "참고사항", .kind = ParamKind::Text, .length = 100,
     .meaning = zelu::db::Meaning::FreeText, .why = "the clerk's remark of the collection", .field = "KBH020 edtRemarks"},
    leftEmpty("ASLIP_NO", "전표번호", 20),
    zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
   kCollectionRow,
   {settledCheck(CollectionRecord::PaymentRow, "AIPGUM_DATE", "AIPGUM_AMT")}};
  c.params.append(zelu::payment::CardPaymentRules());
  classifyCardRules(c.params);
  return c;
}

// The companies the card-company lookup names for a typed card number.
struct CardCompanies {
  QString acquirerCode = {}, acquirerName = {}, joinNo = {}, issuerCode = {}, issuerName = {};
  QString error = {};  // why none: a number too short, or of no known acquirer
};
CardCompanies lookUpCardCompanies(zelu::db::DbConnection& db, const QString& cardNo) {
  QString digits = cardNo;
  digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  if (digits.size() < 6) return {.error = QStringLiteral("카드번호가 짧습니다.")};
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral(R"(SELECT T1.CARD_COMPANY_CODE, T2.DETAIL_NAME, T2.ITEM1
                            FROM KA010MS T1
                            JOIN ZX010MS T2 ON T2.HEAD = 'Z0021' AND T2.DETAIL = T1.CARD_COMPANY_CODE
                           WHERE T1.CARD_NO_CLASS_1 = :FIRST4 AND T1.CARD_NO_CLASS_4 = :LAST2)"),
        {{QStringLiteral("FIRST4"), digits.left(4)}, {QStringLiteral("LAST2"), digits.right(2)}});
  if (!q.next()) return {.error = QStringLiteral("카드사를 찾을 수 없는 카드번호입니다.")};
  CardCompanies found{.acquirerCode = q.str(0), .acquirerName = q.str(1), .joinNo = q.str(2)};
  q.close();
  const zelu::payment::CardCompany issuer = zelu::payment::CardCompanyOfBin(db, digits.left(6));
  found.issuerCode = issuer.code;
  found.issuerName = issuer.name;
  return found;
}

// The row's number among the bill's rows of its pay code and grid (easy-check "N", card "Y"):
// one more than they are.
QString nextPaymentRowNo(zelu::db::DbConnection& db, const ProcParams& params) {
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) FROM KB030MS WHERE IPGUM_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P "
                       "AND BILL_NO = :B AND PAY_CODE = :C AND COALESCE(NORMAL_AGREE_YN, '-') = :N"),
        {{QStringLiteral("D"), params.value(QStringLiteral("AIPGUM_DATE"))},
         {QStringLiteral("U"), kCollectionUpjang},
         {QStringLiteral("P"), kCollectionPos},
         {QStringLiteral("B"), params.value(QStringLiteral("ABILL_NO")).trimmed()},
         {QStringLiteral("C"), params.value(QStringLiteral("APAY_CODE"))},
         {QStringLiteral("N"), params.value(QStringLiteral("APAY_CODE")) == QLatin1String("120")
                                   ? params.value(QStringLiteral("ANORMAL_AGREE_YN"))
                                   : QStringLiteral("-")}});
  return QString::number((q.next() ? q.str(0).toLongLong() : 0) + 1);
}
}  // namespace

void PR_KBI020_02(zelu::db::DbConnection& db, ProcParams& params) {
  RequirePostingDay(db, QStringLiteral("입금일자"), params.value(QStringLiteral("AIPGUM_DATE")));
  require(params, "AMEMBER_NO");
  require(params, "ABILL_NO");
  require(params, "APAY_CODE");
  const bool card = params.value(QStringLiteral("APAY_CODE")) == QLatin1String("120");
  static const ProcContract contract = paymentRowContract();
  ProcParams row = params;
  for (const auto& [name, value] :
       {std::pair{"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"}, {"ASALE_YN", "Y"}, {"ASLIP_NO", ""}, {"AORG_AGREE_NO", ""}})
    row.setValue(QLatin1String(name), derivedValue(params, name, labelIn(contract, QLatin1String(name)), QLatin1String(value)));
  if (card) {
    RequireCalendarDay(QStringLiteral("승인일자"), params.value(QStringLiteral("AAGREE_DATE")), false);
    const QString normal = params.value(QStringLiteral("ANORMAL_AGREE_YN"));
    if (normal != QLatin1String("Y") && normal != QLatin1String("N"))
      throw zelu::db::ProcRefusal(QStringLiteral("정상승인구분이(가) 없습니다. 이지체크(N)인지 신용카드(Y)인지 입력하십시오."));
    row.setValue(QStringLiteral("AAGREE_YN"), derivedValue(params, "AAGREE_YN", labelIn(contract, QStringLiteral("AAGREE_YN")),
                                                           QStringLiteral("Y")));
    const CardCompanies companies = lookUpCardCompanies(db, params.value(QStringLiteral("ACARD_NO")));
    for (const auto& [name, label, value] :
         {std::tuple{"ACARD_COMPANY_CODE", "카드사", companies.acquirerCode},
          {"ACARD_COMPANY_NAME", "카드사명", companies.acquirerName},
          {"ACARD_JOIN_NO", "가맹점번호", companies.joinNo},
          {"AISSUE_COMPANY_CODE", "발급사", companies.issuerCode},
          {"AISSUE_COMPANY_NAME", "발급사명", companies.issuerName}})
      row.setValue(QLatin1String(name), derivedValue(params, name, QString::fromUtf8(label), value));
  } else {
    // A cash, deposit or transfer row carries no card.
    for (const QString& name : kCardValues)
      row.setValue(name, derivedValue(params, name.toLatin1().constData(), labelIn(contract, name), QString()));
  }
  const qint64 amount = requireSettled(db, params, CollectionRecord::PaymentRow, "AIPGUM_DATE", "AIPGUM_AMT");
  row.setValue(QStringLiteral("AIPGUM_AMT"), QString::number(amount));
  requireBill(db, params, "AIPGUM_DATE");
  row.setValue(QStringLiteral("ASEQ_NO"), derivedValue(params, "ASEQ_NO", QStringLiteral("순번"), nextPaymentRowNo(db, row)));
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
            row,
            {{QStringLiteral("CARD_NO"), row.value(QStringLiteral("ACARD_NO")).isEmpty()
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
//   AERROR_MSG. Reads only. PR_KBI020_02 names a card row's companies the same way.
namespace {
const ProcContract kDZM000_92{{{.name = "ACARD_NO", .label = "카드번호", .kind = ParamKind::Code, .length = 20, .required = true,
                                .meaning = zelu::db::Meaning::Code,
                                .why = "the card number typed at an easy-check row; a lookup that writes nothing",
                                .field = "KBH020 rgr_CardEasyGrid"}},
                              "reads only"};
}  // namespace

void PR_DZM000_92(zelu::db::DbConnection& db, ProcParams& params) {
  const CardCompanies found = lookUpCardCompanies(db, params.value(QStringLiteral("ACARD_NO")));
  params.setValue(QStringLiteral("ACARD_COMPANY_CODE"), found.acquirerCode);
  params.setValue(QStringLiteral("ACARD_COMPANY_NAME"), found.acquirerName);
  params.setValue(QStringLiteral("ACARD_JOIN_NO"), found.joinNo);
  params.setValue(QStringLiteral("AISSUE_COMPANY_CODE"), found.issuerCode);
  params.setValue(QStringLiteral("AISSUE_COMPANY_NAME"), found.issuerName);
  params.setValue(QStringLiteral("AERROR_MSG"), found.error);
}

void RegisterCollectionProcedures() {
  using zelu::db::ProcRegistry;
  ProcRegistry::add(QStringLiteral("PR_KBI020_01"), billLineContract(), PR_KBI020_01);
  ProcRegistry::add(QStringLiteral("PR_KBI020_02"), paymentRowContract(), PR_KBI020_02);
  ProcRegistry::add(QStringLiteral("PR_KBI020_03"), kKBI020_03, PR_KBI020_03);
  ProcRegistry::add(QStringLiteral("PR_KBI020_04"), kKBI020_04, PR_KBI020_04);
  ProcRegistry::add(QStringLiteral("PR_DZM000_92"), kDZM000_92, PR_DZM000_92);
}
