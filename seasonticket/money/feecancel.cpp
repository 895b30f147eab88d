#include "seasonticket/money/feecancel.h"

#include "shell/closedday.h"

#include <memory>

#include <QSqlRecord>

#include "platform/db/dberror.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowlocks.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/money/saleprice.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/changesql.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/zzc000.h"

namespace seasondeposit {

seasonpos::SeasonRowWriter FeeRowWriter(const CancellationInput& in, const QString& businessDate) {
  const changecode::ChangeInput& r = in.reception;
  seasonpos::SeasonPayment base;
  base.seasonYear = r.seasonYear;
  base.acceptNo = changecode::PaddedAcceptNo(r.acceptNo);
  base.saleYn = QStringLiteral("N");
  base.acceptDate = businessDate;
  base.cancelDate = businessDate;
  base.memberNo = r.memberNo;
  base.memberName = in.memberName;
  base.applicantName = r.applicantName;
  base.seasonTicketNo = r.seasonTicketNo;
  base.afReserveNo = r.internetNo;
  base.rfNumber = r.rfNumber;
  base.remarks = r.remarks;
  // One rule for every amount column: the cancellation's amounts (unit, sale, paid back and
  // its total, fee) are on its first row only; a row of a further payment carries 0. A sum
  // over the rows of any column then counts the cancellation once.
  auto first = std::make_shared<bool>(true);
  return [base, first, unitAmt = r.unitAmt, saleAmt = r.saleAmt, fee = in.fee](zelu::db::DbConnection& db,
                                                                               const QString& payCode, int paySeq,
                                                                               qint64) {
    seasonpos::SeasonPayment p = base;
    p.payCode = payCode;
    p.paySeq = paySeq;
    if (*first) {
      p.unitAmt = -unitAmt;
      p.saleAmt = -saleAmt;
      p.paidAmt = -saleAmt;
      p.changeFee = fee;
      *first = false;
    }
    seasonpos::WriteSeasonPayment(db, p);
  };
}

namespace {

using zelu::db::ParamKind;

using zelu::db::Meaning;

// A column of the live reception row the fee rows copy: the writer reads it under the
// reception's lock; a value sent must be the stored one.
zelu::db::StoredFact receptionColumn(const char* column) {
  return {.table = "KG220MS", .column = column, .keys = {{"SEASON_YEAR", "SEASON_YEAR"}, {"ACCEPT_NO", "ACCEPT_NO"}},
          .condition = "USE_YN = 'Y'"};
}

// The reception's fields the fee rows copy, by column name.
const QList<std::pair<zelu::db::ParamRule, QString changecode::ChangeInput::*>>& receptionFields() {
  using C = changecode::ChangeInput;
  static const QList<std::pair<zelu::db::ParamRule, QString C::*>> fields = {
      {{.name = "SEASON_YEAR", .label = "시즌년도", .kind = ParamKind::Code, .length = 4, .required = true,
        .meaning = Meaning::Key, .why = "the season of the reception shown"},
       &C::seasonYear},
      {{.name = "ACCEPT_NO", .label = "접수번호", .kind = ParamKind::Code, .length = 5, .required = true,
        .meaning = Meaning::Key, .why = "the reception shown; one not live or not in its shown state is refused"},
       &C::acceptNo},
      {{.name = "MEMBER_NO", .label = "회원번호", .kind = ParamKind::Code, .length = 10,
        .fact = receptionColumn("MEMBER_NO")},
       &C::memberNo},
      {{.name = "APPLICANT_NAME", .label = "신청자명", .kind = ParamKind::Text, .length = 50,
        .fact = receptionColumn("APPLICANT_NAME")},
       &C::applicantName},
      {{.name = "SEASON_TICKET_NO", .label = "시즌권번호", .kind = ParamKind::Code, .length = 10,
        .fact = receptionColumn("SEASON_TICKET_NO")},
       &C::seasonTicketNo},
      {{.name = "AFRESERVENO", .label = "인터넷접수", .kind = ParamKind::Code, .length = 30,
        .fact = receptionColumn("AFRESERVENO")},
       &C::internetNo},
      {{.name = "RF_NUMBER", .label = "RF번호", .kind = ParamKind::Code, .length = 20, .fact = receptionColumn("RF_NUMBER")},
       &C::rfNumber},
      {{.name = "REMARKS", .label = "접수참고사항", .kind = ParamKind::Text, .length = 150, .meaning = Meaning::FreeText,
        .why = "the clerk's remark on the cancellation's fee rows, shown from the reception and open to editing",
        .field = "KGI180 meoRemarks"},
       &C::remarks}};
  return fields;
}

// The amounts the fee rows carry: the cancellation's fixed fee, and the ticket's negated.
const zelu::db::ParamRule kFee{.name = "CHANGE_FEE", .label = "수수료", .kind = ParamKind::Amount,
                               .accepts = zelu::db::kTypedNumber, .max = kCancellationFee, .meaning = Meaning::Amount,
                               .why = "the cancellation's fee, fixed at 20,000: the writer records it, and refuses another "
                                      "sent (none sent: the writer's)"};
const zelu::db::ParamRule kUnitAmt{.name = "SEASON_UNIT_AMT", .label = "금액", .kind = ParamKind::Amount,
                                   .accepts = zelu::db::kTypedNumber, .fact = receptionColumn("SEASON_UNIT_AMT")};
const zelu::db::ParamRule kSaleAmt{.name = "SEASON_SALE_AMT", .label = "판매금액", .kind = ParamKind::Amount,
                                   .accepts = zelu::db::kTypedNumber, .fact = receptionColumn("SEASON_SALE_AMT")};
// The name of the reception's member, as the display shows it.
const zelu::db::ParamRule kMemberName{
    .name = "MEMBER_NAME", .label = "회원명", .kind = ParamKind::Text, .length = 100,
    .fact = {.table = "BB010MS", .column = "MEMBER_NAME", .keys = {{"MEMBER_NO", "MEMBER_NO"}}}};

// The payment's rules as the cancellation holds them: the bill number is one a desk reserved
// today for the reception's season and no bill or reception holds yet; the money is the
// reception's stored sale amount; the menu code is the reception's, built from its stored codes.
QList<zelu::db::ParamRule> cancellationPaymentRules() {
  QList<zelu::db::ParamRule> rules = PaymentRules();
  for (zelu::db::ParamRule& rule : rules) {
    if (rule.name == QLatin1String("BILL_NO"))
      rule.why = QStringLiteral("the bill number a desk reserved today for the reception's season (the approvals carry "
                                "it); one not reserved, or already a bill's or a reception's, is refused");
    else if (rule.name == QLatin1String("CASH_AMT"))
      rule.why = QStringLiteral("the cash the clerk took; with the approvals it must be the reception's stored sale amount");
    else if (rule.name == QLatin1String("ASKED_AMT"))
      rule.why = QStringLiteral("the amount the payment was asked for; the writer takes the reception's stored sale amount");
    else if (rule.name == QLatin1String("MENU_CODE"))
      rule = {.name = "MENU_CODE", .label = "메뉴코드", .kind = ParamKind::Code, .length = 20, .meaning = Meaning::Code,
              .why = "the fee menu of the reception: the writer builds it, and the sale line's five items, from the "
                     "stored reception's codes; what is sent is not used"};
  }
  return rules;
}

const zelu::db::ProcContract kCancellationContract{
    .params = [] {
      QList<zelu::db::ParamRule> rules;
      for (const auto& [rule, field] : receptionFields()) rules << rule;
      return rules << kFee << kUnitAmt << kSaleAmt << kMemberName << cancellationPaymentRules();
    }(),
    .needs = "money taken, in full; the reception shown whole, still in its shown state, in a state a "
             "cancellation accepts, on an open day; today an open sale day; plain cash only under sales method 10 "
             "or 20"};

zelu::db::ProcParams cancellationParams(const CancellationInput& in) {
  zelu::db::ProcParams p = PaymentParams(in.paid);
  for (const auto& [rule, field] : receptionFields()) p.setValue(rule.name, in.reception.*field);
  p.setValue(kFee.name, QString::number(in.fee));
  p.setValue(kUnitAmt.name, QString::number(in.reception.unitAmt));
  p.setValue(kSaleAmt.name, QString::number(in.reception.saleAmt));
  p.setValue(kMemberName.name, in.memberName);
  return p;
}

// The live reception of the key as a screen shows it, with the parameters over its fields.
CancellationInput cancellationFromParams(zelu::db::DbConnection& db, const zelu::db::ProcParams& params) {
  CancellationInput in;
  in.paid = PaymentFromParams(params);
  in.rules = &changecode::RegistrationRules();
  changecode::ChangeInput& r = in.reception;
  for (const auto& [rule, field] : receptionFields()) r.*field = params.value(rule.name);
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT * FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = 'Y'"),
        {{QStringLiteral("SEASON_YEAR"), r.seasonYear}, {QStringLiteral("ACCEPT_NO"), r.acceptNo}});
  if (q.next()) {
    const QSqlRecord row = q.raw().record();
    r.shown = changecode::ShownFrom(
        [&row](const QString& column) -> std::optional<QVariant> {
          if (row.indexOf(column) < 0) return std::nullopt;
          return row.value(column);
        },
        row.value(QStringLiteral("PICTURE")));
    r.rowUseYn = QStringLiteral("Y");
    r.acceptDate = row.value(QStringLiteral("ACCEPT_DATE")).toString();
    r.chasu = row.value(QStringLiteral("CHASU")).toString();
    r.idNoUntouched = r.zipCodeUntouched = true;
  }
  const QString fee = params.value(kFee.name).trimmed();
  in.fee = fee.isEmpty() ? kCancellationFee : fee.toLongLong();
  r.unitAmt = params.value(kUnitAmt.name).trimmed().toLongLong();
  r.saleAmt = params.value(kSaleAmt.name).trimmed().toLongLong();
  in.memberName = params.value(kMemberName.name);
  in.paid.reception.seasonYear = r.seasonYear;
  in.paid.reception.acceptDate = GetTodayText();
  return in;
}

// The cancellation as the stored reception row holds it, read under the reception's lock: the
// amounts it reverses (a handed amount that differs, another desk changed the row since it was
// shown, is refused), the columns its fee rows copy, the fee menu and its items, with the
// member's name. A row no longer
// in its shown state is left to the reversal, which refuses it.
CancellationInput storedCancellation(zelu::db::DbConnection& db, const CancellationInput& in) {
  const changecode::ChangeInput& r = in.reception;
  zelu::db::LockInOrder(db, receptionstate::Locks(r.seasonYear, r.acceptNo, in.rules->tables));
  zelu::db::SqlQuery q(db);
  q.run(changecode::OnTables(QStringLiteral("SELECT SEASON_UNIT_AMT, SEASON_SALE_AMT, MEMBER_NO, APPLICANT_NAME, "
                                            "SEASON_TICKET_NO, AFRESERVENO, RF_NUMBER, MEM_GUBUN, RATE_GUBUN, CHASU, "
                                            "DAESO_GUBUN, YEAR_CHASU, D_NAME, APP_GUBUN FROM {MASTER} WHERE SEASON_YEAR "
                                            "= :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN"),
                             in.rules->tables),
        {{QStringLiteral("SEASON_YEAR"), r.seasonYear},
         {QStringLiteral("ACCEPT_NO"), changecode::PaddedAcceptNo(r.acceptNo)},
         {QStringLiteral("USE_YN"), r.rowUseYn}});
  if (!q.next()) return in;
  const qint64 unitAmt = q.int64(QStringLiteral("SEASON_UNIT_AMT")), saleAmt = q.int64(QStringLiteral("SEASON_SALE_AMT"));
  if (unitAmt != r.unitAmt || saleAmt != r.saleAmt)
    throw zelu::db::ProcRefusal(QStringLiteral("시즌권 금액이 다른 곳에서 변경되었습니다. 다시 조회하십시오."));
  CancellationInput stored = in;
  stored.reception.memberNo = q.str(QStringLiteral("MEMBER_NO"));
  stored.reception.applicantName = q.str(QStringLiteral("APPLICANT_NAME"));
  stored.reception.seasonTicketNo = q.str(QStringLiteral("SEASON_TICKET_NO"));
  stored.reception.internetNo = q.str(QStringLiteral("AFRESERVENO"));
  stored.reception.rfNumber = q.str(QStringLiteral("RF_NUMBER"));
  // The fee menu the display builds from the reception's codes: its member kind, ticket kind,
  // phase, age group, years bought in a row and club flag.
  stored.paid.item.menuCode = seasonticket::FeeMenuCode(
      q.str(QStringLiteral("MEM_GUBUN")), q.str(QStringLiteral("RATE_GUBUN")), q.str(QStringLiteral("CHASU")),
      q.str(QStringLiteral("DAESO_GUBUN")), q.str(QStringLiteral("YEAR_CHASU")),
      q.str(QStringLiteral("D_NAME")).isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
  // The sale line's five items, as the display shows them from the same row: member kind,
  // ticket kind, phase, age group and change kind.
  const char* const items[] = {"MEM_GUBUN", "RATE_GUBUN", "CHASU", "DAESO_GUBUN", "APP_GUBUN"};
  for (int i = 0; i < 5; ++i) stored.paid.item.menuItems[i] = q.str(QString::fromLatin1(items[i]));
  q.close();
  stored.memberName = changecode::MemberName(db, stored.reception.memberNo);
  return stored;
}

}  // namespace

DepositResult SaveCancellation(zelu::db::DbConnection& db, const CancellationInput& given, const DepositHooks& hooks) {
  DepositResult result;
  const bool saved = SavePaid(db, given.paid, hooks, QStringLiteral("시즌권 취소 자료를 저장하지 못했습니다."), [&] {
    zelu::db::RequireContract(db, kCancellationContract, cancellationParams(given));
    const CancellationInput in = storedCancellation(db, given);
    // A cancellation is paid for: the reception's sale amount as stored, taken exactly, plain
    // cash only where the sales method records it.
    if (PaidTotal(in.paid) <= 0) throw zelu::db::ProcRefusal(QStringLiteral("결제 금액이 없습니다."));
    // The fee is the cancellation's own.
    if (in.fee != kCancellationFee)
      throw zelu::db::ProcRefusal(QStringLiteral("시즌권 취소 수수료는 %1원입니다.").arg(kCancellationFee));
    if (const QString why = seasonticket::PaidAgainstPriceRefusal(PaidTotal(in.paid), in.reception.saleAmt);
        !why.isEmpty())
      throw zelu::db::ProcRefusal(why);
    RequireRecordedCash(in.paid);
    // Money taken today is booked today, never on the reception's date nor in a closed day.
    const QString businessDate = GetTodayText();
    RequirePostingDay(db, seasonpos::kSaleDayLabel, businessDate);
    // The bill number the approvals carry is one a desk reserved today for the season, not yet
    // a bill or a reception.
    if (!seasonticket::AcceptNoReserved(db, in.reception.seasonYear, businessDate, in.paid.acceptNo) ||
        seasonticket::AcceptNoInUse(db, in.reception.seasonYear, in.paid.acceptNo) ||
        seasonticket::BillNoInUse(db, businessDate, in.paid.acceptNo))
      throw zelu::db::ProcRefusal(
          QStringLiteral("영수증번호 %1은(는) 오늘 이 시즌에 받은 번호가 아니거나 이미 쓰였습니다. 다시 입금하십시오.")
              .arg(in.paid.acceptNo));
    seasonpos::DepositPosting d;
    d.bill.saleDate = businessDate;
    d.bill.billNo = in.paid.acceptNo;
    d.salesMethod = in.paid.salesMethod;
    d.item = in.paid.item;
    d.unitAmt = in.reception.unitAmt;
    d.saleAmt = in.reception.saleAmt;
    d.cashTotal = in.paid.cashTotal;
    d.cashReceipts = in.paid.cashReceipts;
    d.cards = in.paid.cards;
    d.terminals = in.paid.terminals;
    result.postedPayments = seasonpos::PostDeposit(db, d, FeeRowWriter(in, businessDate)).posted;
    changecode::ReverseFeeCancellation(db, *in.rules, in.reception, businessDate);
  }, result);
  if (!saved) {
    result.postedPayments = 0;
    return result;
  }
  result.messages << Message{MessageKind::Info, QStringLiteral("정상적으로 처리 하였습니다.")};
  return result;
}

void RegisterCancellationWriter() {
  zelu::db::WriterRegistry::add(QStringLiteral("seasondeposit::SaveCancellation"), kCancellationContract,
                                [](zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
                                  RequireSaved(SaveCancellation(db, cancellationFromParams(db, params), QuietHooks()));
                                });
}

}  // namespace seasondeposit
