#include "seasonticket/common/deposit.h"

#include <optional>

#include "payment/cardcancel.h"
#include "payment/cardjournal.h"
#include "payment/cardmask.h"
#include "payment/cardsettings.h"
#include "payment/moneytext.h"
#include "payment/payinput.h"
#include "payment/vmcard.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/common/depositslips.h"
#include "seasonticket/common/numbering.h"
#include "seasonticket/common/receptionstate.h"
#include "seasonticket/common/saleprice.h"
#include "seasonticket/common/ticketcards.h"
#include "shell/closedday.h"
#include "shell/receipt.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::DbTransaction;
using zelu::db::SqlQuery;
using seasonpos::UnsettledPayment;

namespace seasondeposit {

namespace {

// The desk's network: the KSNET card reader.
constexpr int kVanKind = 3;

const QString kDone = QStringLiteral("정상적으로 처리 하였습니다.");

bool openConnection(DbConnection& db, const std::function<bool(QString*)>& connect, QString& error) {
  if (connect) return connect(&error);
  if (db.isConnected()) return true;
  if (db.open(&error)) return true;
  if (error.isEmpty()) error = QStringLiteral("데이터베이스와 연결할 수 없습니다.");
  return false;
}

// The text of anything a save can throw.
template <class Work>
QString failureOf(Work&& work) {
  try {
    work();
    return {};
  } catch (const DbError& e) {
    return e.message().isEmpty() ? QStringLiteral("데이터베이스 오류") : e.message();
  } catch (const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    return text.isEmpty() ? QStringLiteral("프로그램 오류") : text;
  } catch (...) {
    return QStringLiteral("프로그램 오류");
  }
}

QString billText(const QString& saleDate, const QString& billNo) {
  return QStringLiteral("%1 %2-%3-%4").arg(saleDate, seasonpos::kSeasonUpjang, seasonpos::kSalePos, billNo);
}

// The sale the desk's payment dialog took the approvals for: their cancels go out as the
// dialog's own cancel sends them.
zelu::payment::CancelSale deskSale(const QString& acceptNo) {
  return {seasonpos::kSeasonUpjang, seasonpos::kSalePos, zelu::payment::DeskTerminalId(),
          static_cast<int>(SafeStrToInt64(acceptNo)), 0, AppPath};
}

// The approvals of a stored deposit are settled here: their rows hold them from now on, so
// the card journal no longer reports them.
void settleApprovals(const DepositInput& in) {
  using zelu::payment::JournalKind;
  for (const TPaymentLine& c : in.cards) zelu::payment::JournalMarkSettled(AppPath, JournalKind::Card, c.ApprovalDate, c.ApprovalNo);
  for (const TPaymentLine& r : in.cashReceipts)
    zelu::payment::JournalMarkSettled(AppPath, JournalKind::CashReceipt, r.ApprovalDate, r.ApprovalNo);
}

// Nothing of the deposit is stored: its approvals are given back and what stays taken is
// recorded. One message tells the clerk all of it.
void giveBack(const DepositInput& in, const DepositHooks& hooks, const QString& heading, const QString& failure,
              DepositResult& result) {
  const CancelOutcome outcome = hooks.cancel ? hooks.cancel(in) : CancelTakenPayments(in, hooks.runCancels);
  result.cancelledApprovals = outcome.cancelled;
  result.stillTaken = outcome.stillTaken;
  QString text = heading + QStringLiteral("\r\r에러내용:\r") + failure;
  if (outcome.stillTaken.isEmpty()) {
    if (outcome.cancelled > 0)
      text += QStringLiteral("\r\r결제 승인 %1건을 모두 취소하였습니다.").arg(outcome.cancelled);
  } else {
    result.recorded = seasonpos::RecordUnsettledPayments(billText(in.reception.acceptDate, in.acceptNo),
                                                         outcome.stillTaken);
    if (outcome.cancelled > 0) text += QStringLiteral("\r\r결제 승인 %1건은 취소하였습니다.").arg(outcome.cancelled);
    text += QStringLiteral("\r\r아래 결제는 취소되지 않았으니 단말기나 현금 창구에서 정산하십시오.");
    for (const UnsettledPayment& p : outcome.stillTaken)
      text += QStringLiteral("\r- ") + seasonpos::DescribeUnsettledPayment(p);
    text += result.recorded ? QStringLiteral("\r\r기록: ") + seasonpos::UnsettledPaymentsPath()
                            : QStringLiteral("\r\r기록 파일에 쓰지 못했습니다: ") + seasonpos::UnsettledPaymentsPath();
  }
  result.messages << Message{MessageKind::Error, text};
}

}  // namespace

DepositHooks DeskHooks(QWidget* screen) {
  DepositHooks hooks;
  hooks.connect = [](QString* error) { return ConnectDB(error); };
  hooks.runCancels = [screen](const zelu::payment::CancelSale& sale,
                              const std::vector<zelu::payment::ApprovalToCancel>& approvals) {
    return zelu::payment::CancelApprovalsWithProgress(screen, sale, approvals);
  };
  return hooks;
}

QList<TPaymentLine> ReadPaymentLines(const QStringList& lines, int& unreadable) {
  QList<TPaymentLine> read;
  for (const QString& text : lines) {
    if (const auto line = TPaymentLine::parse(text))
      read << *line;
    else
      ++unreadable;
  }
  return read;
}

qint64 PaidTotal(const DepositInput& in) {
  qint64 paid = in.cashTotal;
  for (const TPaymentLine& line : in.cards + in.terminals) paid += line.Amount;
  return paid;
}

bool SavePaid(DbConnection& db, const DepositInput& in, const DepositHooks& hooks, const QString& heading,
              const std::function<void()>& write, DepositResult& result) {
  using zelu::payment::thousands;
  QString failure;
  if (const qint64 paid = PaidTotal(in), due = in.asked; paid < due) {
    giveBack(in, hooks, heading,
             QStringLiteral("결제 금액이 모자랍니다. 판매 금액 %1원, 결제 %2원, 미결제 %3원.\r"
                            "전액이 결제되지 않아 판매로 저장하지 않았습니다. 결제한 내역을 정리한 후 전액을 다시 "
                            "결제하십시오.")
                 .arg(thousands(due), thousands(paid), thousands(due - paid)),
             result);
    return false;
  }
  if (!openConnection(db, hooks.connect, failure)) {
    giveBack(in, hooks, heading, failure, result);
    return false;
  }
  failure = failureOf([&] {
    DbTransaction tx(db);
    write();
    tx.commit();
  });
  if (!failure.isEmpty()) {
    giveBack(in, hooks, heading, failure, result);
    return false;
  }
  result.saved = true;
  settleApprovals(in);
  for (int i = 0; i < in.unreadableLines; ++i) result.messages << Message{MessageKind::Error, kPaymentLineFormatError};
  return true;
}

QList<zelu::db::ParamRule> PaymentRules() {
  using zelu::db::ParamKind;
  using zelu::db::Meaning;
  return {{.name = "BILL_NO", .label = "영수증번호", .kind = ParamKind::Code, .length = 5, .required = true,
           .meaning = Meaning::Key, .why = "the bill number reserved for the sale; one already stored is refused"},
          // The screens refuse a payment without a sales method.
          {.name = "SALES_METHOD", .label = "영업방법", .kind = ParamKind::Code, .length = 2, .required = true,
           .meaning = Meaning::Code, .why = "the clerk's sales method; plain cash is refused outside methods 10 and 20"},
          {.name = "MENU_CODE", .label = "메뉴코드", .kind = ParamKind::Code, .length = 20, .meaning = Meaning::Code,
           .why = "the fee menu sold; the writer reads its row and price and refuses one missing or priced for other codes"},
          {.name = "CASH_AMT", .label = "현금", .kind = ParamKind::Amount, .accepts = zelu::db::kTypedNumber,
           .meaning = Meaning::Amount, .why = "the cash the clerk took; with the approvals it must be the menu's price"},
          {.name = "ASKED_AMT", .label = "결제금액", .kind = ParamKind::Amount, .accepts = zelu::db::kTypedNumber,
           .meaning = Meaning::Amount, .why = "the price shown; the writer reads the menu's price and refuses another"}};
}

zelu::db::ProcParams PaymentParams(const DepositInput& in) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("BILL_NO"), in.acceptNo);
  p.setValue(QStringLiteral("SALES_METHOD"), in.salesMethod);
  p.setValue(QStringLiteral("MENU_CODE"), in.item.menuCode);
  p.setValue(QStringLiteral("CASH_AMT"), QString::number(in.cashTotal));
  p.setValue(QStringLiteral("ASKED_AMT"), QString::number(in.asked));
  return p;
}

void RequireRecordedCash(const DepositInput& in) {
  qint64 plainCash = in.cashTotal;
  for (const TPaymentLine& r : in.cashReceipts) plainCash -= r.Amount;
  if (plainCash > 0)
    if (const QString why = seasonpos::PlainCashNotRecorded(in.salesMethod); !why.isEmpty())
      throw zelu::db::ProcRefusal(why);
}

namespace {

const zelu::db::ProcContract kDepositContract{
    .params = seasonticket::PricedReceptionRules(zelu::db::ParamKind::PostingDay) + PaymentRules(),
    .needs = "a sale amount above 0, the fee menu's price of the reception's codes, paid exactly; the codes the fee "
             "check requires; the holder's name, identification and telephone; the bill "
             "number reserved and not yet stored; today an open sale day; plain cash only under sales method "
             "10 or 20; a new reception"};

zelu::db::ProcParams DepositContractParams(const DepositInput& in) {
  zelu::db::ProcParams p = seasonticket::ReceptionParams(in.reception);
  const zelu::db::ProcParams paid = PaymentParams(in);
  for (const QString& name : paid.names()) p.setValue(name, paid.value(name));
  return p;
}

}  // namespace

DepositResult SaveDeposit(DbConnection& db, const DepositInput& in, const DepositHooks& hooks) {
  DepositResult result;
  const seasonticket::ReceptionRecord& r = in.reception;
  const bool saved = SavePaid(db, in, hooks, QStringLiteral("입금 자료를 저장하지 못했습니다."), [&] {
    zelu::db::RequireContract(db, kDepositContract, DepositContractParams(in));
    // Money taken now is booked today: the bill and the payment rows are dated on the business
    // date, the reception keeps the date typed (a posting day by the contract). The business
    // date must be a sale day still open (a closing may have run since the screen asked), else
    // nothing is stored and the approvals go back.
    const QString businessDate = GetTodayText();
    // A deposit is the price of a reception, paid in full.
    if (r.saleAmt <= 0) throw zelu::db::ProcRefusal(QStringLiteral("판매 금액이 없습니다.\r요금 확인을 먼저 하십시오."));
    // A reception without its holder is no registration: the money goes back. The codes and
    // the price are the fee check's, read here, in its order: a price handed is the menu's.
    for (const QString& why : {seasonticket::PaidAgainstPriceRefusal(PaidTotal(in), r.saleAmt),
                               seasonticket::MissingHolderRefusal(r), seasonticket::MissingFeeCodeRefusal(r, businessDate),
                               seasonticket::SalePriceRefusal(db, r, in.item.menuCode)})
      if (!why.isEmpty()) throw zelu::db::ProcRefusal(why);
    RequireRecordedCash(in);
    RequirePostingDay(db, seasonpos::kSaleDayLabel, businessDate);
    // The reserved number is the bill number of the approvals; it is never stored twice.
    if (seasonticket::AcceptNoInUse(db, r.seasonYear, in.acceptNo))
      throw DbError(QStringLiteral("접수번호 %1은(는) 이미 저장된 접수입니다.").arg(in.acceptNo));
    // Reserved on another day, the number may be another season's bill of today.
    if (seasonticket::BillNoInUse(db, businessDate, in.acceptNo))
      throw DbError(QStringLiteral("영수증번호 %1은(는) 오늘 이미 다른 영수증에 쓰였습니다. 다시 입금하십시오.").arg(in.acceptNo));
    const seasonticket::ReceptionNumbers numbers{
        in.acceptNo, seasonticket::GetNextTicketNo(db, r.seasonYear, seasonticket::TicketSeriesFor(r.memGubun))};

    seasonpos::DepositPosting d;
    d.bill.saleDate = businessDate;
    d.bill.billNo = numbers.acceptNo;
    d.salesMethod = in.salesMethod;
    d.item = in.item;
    d.unitAmt = r.unitAmt;
    d.saleAmt = r.saleAmt;
    d.payment.seasonYear = r.seasonYear;
    d.payment.acceptNo = numbers.acceptNo;
    d.payment.acceptDate = businessDate;
    d.payment.memberNo = r.memberNo;
    d.payment.memberName = r.memberName;
    d.payment.applicantName = r.applicantName;
    d.payment.seasonTicketNo = numbers.ticketNo;
    d.payment.remarks = r.remarks;
    d.cashTotal = in.cashTotal;
    d.cashReceipts = in.cashReceipts;
    d.cards = in.cards;
    d.terminals = in.terminals;
    const seasonpos::PostingResult posted = seasonpos::PostDeposit(db, d, seasonpos::PaymentRowWriter(d));
    seasonticket::SaveReception(db, r, numbers);
    if (hooks.alsoWrite) hooks.alsoWrite(db, numbers);
    result.numbers = numbers;
    result.postedPayments = posted.posted;
    result.receptionSaved = true;
  }, result);
  if (!saved) {
    result.numbers = {};
    result.postedPayments = 0;
    result.receptionSaved = false;
    return result;
  }
  result.messages << Message{MessageKind::Info, kDone};
  return result;
}

DepositHooks QuietHooks() {
  DepositHooks hooks;
  hooks.connect = [](QString*) { return true; };
  hooks.cancel = [](const DepositInput&) { return CancelOutcome{}; };
  return hooks;
}

void RequireSaved(const DepositResult& result) {
  if (result.saved) return;
  throw zelu::db::ProcRefusal(result.messages.isEmpty() ? QStringLiteral("저장하지 못했습니다.")
                                                        : result.messages.front().text);
}

DepositInput PaymentFromParams(const zelu::db::ProcParams& params) {
  DepositInput in;
  in.acceptNo = params.value(QStringLiteral("BILL_NO"));
  in.salesMethod = params.value(QStringLiteral("SALES_METHOD"));
  in.item.menuCode = params.value(QStringLiteral("MENU_CODE"));
  in.cashTotal = params.value(QStringLiteral("CASH_AMT")).trimmed().toLongLong();
  in.asked = params.value(QStringLiteral("ASKED_AMT")).trimmed().toLongLong();
  return in;
}


CancelOutcome CancelTakenPayments(const DepositInput& in, const CancelRunner& run) {
  using zelu::payment::ApprovalToCancel;
  CancelOutcome outcome;
  const zelu::payment::CancelSale sale = deskSale(in.acceptNo);
  std::vector<ApprovalToCancel> approvals;
  for (const TPaymentLine& r : in.cashReceipts) approvals.push_back({prkCashReceipt, r});
  for (const TPaymentLine& c : in.cards) approvals.push_back({prkCard, c});
  const std::vector<zelu::payment::CancelResult> results =
      run ? run(sale, approvals) : zelu::payment::CancelApprovals(sale, approvals);

  ReceiptPrinterSession printer;
  for (size_t i = 0; i < approvals.size(); ++i) {
    const TPaymentLine& line = approvals[i].line;
    const bool receipt = approvals[i].kind == prkCashReceipt;
    const zelu::payment::CancelResult done = i < results.size() ? results[i] : zelu::payment::CancelResult{};
    if (done.cancelled) {
      ++outcome.cancelled;
      if (receipt && printer.isOpen())
        PrintReceipt(seasonslip::CashReceiptCancelSlip(in.slipHeader, line.Installments == 1,
                                                       line.TrackData.isEmpty() ? line.CardNo : line.TrackData,
                                                       done.approvalDate, done.approvalNo, line.Amount),
                     3, true);
    } else {
      outcome.stillTaken << UnsettledPayment{receipt ? QStringLiteral("현금영수증") : QStringLiteral("신용카드"),
                                             receipt ? zelu::payment::maskIdNumber(line.CardNo)
                                                     : zelu::payment::maskCardNumber(line.CardNo),
                                             line.ApprovalNo, line.Amount, QStringLiteral("승인 취소 실패: ") + done.message};
    }
  }
  // A payment on a stand-alone terminal is cancelled there; cash is handed back at the desk.
  for (const TPaymentLine& t : in.terminals)
    outcome.stillTaken << UnsettledPayment{QStringLiteral("카드단말기"), zelu::payment::maskCardNumber(t.CardNo),
                                           t.ApprovalNo, t.Amount, QStringLiteral("단말기에서 승인 취소하십시오")};
  qint64 plainCash = in.cashTotal;
  for (const TPaymentLine& r : in.cashReceipts) plainCash -= r.Amount;
  if (plainCash > 0)
    outcome.stillTaken << UnsettledPayment{QStringLiteral("현금"), QString(), QString(), plainCash,
                                           QStringLiteral("현금을 돌려주십시오")};
  return outcome;
}

// ---------------------------------------------------------------- same-day cancel

namespace {

bool cancelCashReceiptAtNetwork(const seasonpos::LiveCashReceipt& r, const QString& terminalId, QString& approvalDate,
                                QString& approvalNo, QString& message) {
  QString resultCode, reportedNo;
  return ApprovalCash(false, GetTodayText(), seasonpos::kSeasonUpjang, seasonpos::kSalePos, 0, 1, r.idNo(), r.amount,
                      seasonpos::CalcIncludedVat(r.amount), r.individualYn != QLatin1String("N"), r.agreeDate,
                      r.agreeNo, terminalId, QString(), 0, AppPath, kVanKind, approvalDate, approvalNo, resultCode,
                      message, reportedNo);
}

// A card of the desk's deposit cancelled with the values the payment dialog's own cancel sends
// for it: the card number as the network reported it (or the track when one was kept), the
// dialog's terminal and bill.
bool cancelDeskCardAtNetwork(const seasonpos::LiveCardApproval& c, const QString& acceptNo,
                             seasonslip::CardCancel& reply, QString& message) {
  TPaymentLine line;
  line.CardNo = c.cardNo;
  line.TrackData = c.trackTwo.trimmed();
  line.Amount = c.amount;
  line.Installments = c.installments;
  line.ApprovalDate = c.agreeDate;
  line.ApprovalNo = c.agreeNo;
  const zelu::payment::CancelResult r = zelu::payment::CancelApproval(deskSale(acceptNo), {prkCard, line});
  message = r.message;
  if (!r.cancelled) return false;
  reply.approvalDate = r.approvalDate;
  reply.approvalNo = r.approvalNo;
  return true;
}

// An approval the network already cancelled (a cancel whose rows could not be written): the
// approval journal holds the cancel's date and number, and the network is not asked again.
bool journalCancelled(zelu::payment::JournalKind kind, const QString& agreeDate, const QString& agreeNo,
                      QString& cancelDate, QString& cancelNo) {
  const auto done = zelu::payment::JournalCancelled(AppPath, kind, agreeDate, agreeNo);
  if (!done) return false;
  cancelDate = done->approvalDate;
  cancelNo = done->approvalNo;
  return true;
}

// One receipt's or card's cancel: from the journal when the network already granted it, else
// through the hook or the card unit.
bool cancelReceipt(const SameDayCancelHooks& hooks, const seasonpos::LiveCashReceipt& r, const QString& terminalId,
                   QString& approvalDate, QString& approvalNo, QString& message) {
  if (journalCancelled(zelu::payment::JournalKind::CashReceipt, r.agreeDate, r.agreeNo, approvalDate, approvalNo))
    return true;
  return hooks.cancelCashReceipt ? hooks.cancelCashReceipt(r, approvalDate, approvalNo, message)
                                 : cancelCashReceiptAtNetwork(r, terminalId, approvalDate, approvalNo, message);
}
bool cancelCard(const SameDayCancelHooks& hooks, const seasonpos::LiveCardApproval& c, const QString& acceptNo,
                seasonslip::CardCancel& reply, QString& message) {
  if (journalCancelled(zelu::payment::JournalKind::Card, c.agreeDate, c.agreeNo, reply.approvalDate, reply.approvalNo))
    return true;
  return hooks.cancelCard ? hooks.cancelCard(c, reply, message) : cancelDeskCardAtNetwork(c, acceptNo, reply, message);
}

seasonpos::UnsettledPayment liveReceipt(const seasonpos::LiveCashReceipt& r, const QString& reason = {}) {
  return {QStringLiteral("현금영수증"), zelu::payment::maskIdNumber(r.idNo()), r.agreeNo, r.amount, reason};
}
seasonpos::UnsettledPayment liveCard(const seasonpos::LiveCardApproval& c, const QString& reason = {}) {
  return {c.online ? QStringLiteral("신용카드") : QStringLiteral("카드단말기"), zelu::payment::maskCardNumber(c.cardNo),
          c.agreeNo, c.amount, reason};
}

QString listed(const QList<UnsettledPayment>& payments) {
  QString text;
  for (const UnsettledPayment& p : payments) text += QStringLiteral("\r- ") + seasonpos::DescribeUnsettledPayment(p);
  return text;
}

// Terminal payments of a cancelled bill: the money stays on the customer's card until the
// clerk voids it at the terminal. Recorded, and named in an error message.
QString voidAtTerminal(const QString& bill, const QList<UnsettledPayment>& atTerminal) {
  const bool recorded = seasonpos::RecordUnsettledPayments(bill, atTerminal);
  return QStringLiteral("카드단말기 결제는 단말기에서 승인 취소하십시오.") + listed(atTerminal) +
         (recorded ? QStringLiteral("\r\r기록: ") : QStringLiteral("\r\r기록 파일에 쓰지 못했습니다: ")) +
         seasonpos::UnsettledPaymentsPath();
}

}  // namespace

namespace {

// The bill of the reception's desk payments, found by its payment rows (the date the money was
// taken, which a change of the reception date leaves as it was), or why the cancel (op) may not
// act on the reception: the reception's state must be one op accepts, and a bill only while it is
// live (a reception with no money on POS has no bill). Inside a transaction, before anything
// goes to the card network.
QString depositBill(DbConnection& db, receptionstate::Operation op, const SameDayCancelInput& in,
                    std::optional<seasonpos::PosBill>& bill) {
  bill.reset();
  const QString refusal = receptionstate::Check(db, op, in.seasonYear, in.acceptNo);
  if (!refusal.isEmpty()) return refusal;
  const QString billNo = seasonticket::PadLeft(in.acceptNo, 5);
  const QStringList dates = seasonpos::PostedBillDates(db, in.seasonYear, billNo);
  if (dates.isEmpty()) return {};
  if (dates.size() > 1) return kMsgSeveralBills;
  seasonpos::PosBill found;
  found.saleDate = dates.front();
  found.billNo = billNo;
  if (!seasonpos::BillIsLive(db, found)) return kMsgBillNotLive;
  bill = found;
  return {};
}

// Inside each transaction after the first: the reception may still be cancelled (another desk
// may have changed it meanwhile); a refusal rolls the transaction back.
void recheck(DbConnection& db, const SameDayCancelInput& in) {
  const QString refusal =
      receptionstate::Check(db, receptionstate::Operation::SameDayCancel, in.seasonYear, in.acceptNo);
  if (!refusal.isEmpty()) throw DbError(refusal);
}

// An approval the network cancelled whose reversal was not stored: recorded as unsettled and
// named to the clerk with the database's message.
QString cancelledButNotStored(const QString& bill, const QString& failure, const QString& what,
                              const UnsettledPayment& p) {
  const bool recorded = seasonpos::RecordUnsettledPayments(bill, {p});
  return failure + QStringLiteral("\r\r%1은(는) 취소되었으나 취소 자료를 저장하지 못했습니다.\r- ").arg(what) +
         seasonpos::DescribeUnsettledPayment(p) +
         (recorded ? QStringLiteral("\r\r기록: ") : QStringLiteral("\r\r기록 파일에 쓰지 못했습니다: ")) +
         seasonpos::UnsettledPaymentsPath();
}

}  // namespace

namespace {
// The money of the reception is given back: the card printed for its ticket ends with it, so a
// refunded ticket opens no gate.
void endReceptionCards(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT SEASON_TICKET_NO FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR "
                       "AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = 'Y'"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  while (q.next())
    if (!q.str(0).trimmed().isEmpty()) ticketcards::EndTicketCards(db, q.str(0), QStringLiteral("입금취소"));
}
}  // namespace

namespace {
// The reception a cancel of its deposit acts on, and for the change screens' cancel the change
// date the closed rows are dated on (a day money lands on).
QList<zelu::db::ParamRule> cancelRules() {
  using zelu::db::ParamKind;
  using zelu::db::Meaning;
  return {{.name = "SEASON_YEAR", .label = "시즌년도", .kind = ParamKind::Code, .length = 4, .required = true,
           .meaning = Meaning::Key, .why = "the season of the reception the clerk cancels"},
          {.name = "ACCEPT_NO", .label = "접수번호", .kind = ParamKind::Code, .length = 5, .required = true,
           .meaning = Meaning::Key, .why = "the reception the clerk cancels; one not live is refused"},
          {.name = "ACCEPT_DATE", .label = seasonpos::kAcceptDayLabel, .kind = ParamKind::Day, .required = true,
           .meaning = Meaning::Day, .why = "the reception's date as shown; the same day is read from its bill"}};
}
const zelu::db::ProcContract kSameDayCancelContract{
    .params = cancelRules(),
    .needs = "the reception live, its money booked today (its bill's date; its stored date without a bill), its bill "
             "one and live, the days its reversal lands on open"};
const zelu::db::ProcContract kChangeDepositCancelContract{
    .params = cancelRules() << zelu::db::ParamRule{.name = "CHANGE_DATE", .label = seasonpos::kChangeDayLabel,
                                                   .kind = zelu::db::ParamKind::PostingDay},
    .needs = "the reception in a state the change screens' deposit cancel accepts, its bill one and live, the days "
             "its reversal lands on open"};

zelu::db::ProcParams cancelParams(const SameDayCancelInput& in) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("SEASON_YEAR"), in.seasonYear);
  p.setValue(QStringLiteral("ACCEPT_NO"), in.acceptNo);
  p.setValue(QStringLiteral("ACCEPT_DATE"), in.acceptDate);
  p.setValue(QStringLiteral("CHANGE_DATE"), in.changeDate);
  return p;
}
}  // namespace

SameDayCancelResult CancelSameDay(DbConnection& db, const SameDayCancelInput& in, const SameDayCancelHooks& hooks) {
  SameDayCancelResult result;
  const auto progress = [&hooks](const QString& text) {
    if (hooks.progress) hooks.progress(text);
  };
  const auto error = [&result](const QString& text) {
    if (!text.isEmpty()) result.messages << Message{MessageKind::Error, text};
  };
  QString failure;
  if (!openConnection(db, hooks.connect, failure)) {
    error(failure);
    return result;
  }
  // Before anything goes to the card network: the reception's state, its bill and what of the
  // bill is still live.
  std::optional<seasonpos::PosBill> bill;
  QList<seasonpos::LiveCashReceipt> receipts;
  QList<seasonpos::LiveCardApproval> cards;
  QString refusal;
  failure = failureOf([&] {
    DbTransaction tx(db);
    refusal = zelu::db::ContractRefusal(db, kSameDayCancelContract, cancelParams(in));
    if (refusal.isEmpty()) refusal = depositBill(db, receptionstate::Operation::SameDayCancel, in, bill);
    if (refusal.isEmpty()) refusal = NotSameDayRefusal(db, in.seasonYear, in.acceptNo);
    // The reversal is dated on the bill's and the rows' own days: none may be closed.
    if (refusal.isEmpty()) refusal = seasonpos::ReversalDayRefusal(db, in.seasonYear, in.acceptNo, bill);
    if (!refusal.isEmpty()) return;  // rolled back
    if (bill) {
      receipts = seasonpos::LiveCashReceipts(db, *bill);
      cards = seasonpos::LiveCardApprovals(db, *bill);
    }
    tx.commit();
  });
  if (!failure.isEmpty() || !refusal.isEmpty()) {
    error(failure.isEmpty() ? refusal : failure);
    return result;
  }
  const QString billName = billText(bill ? bill->saleDate : in.acceptDate, seasonticket::PadLeft(in.acceptNo, 5));

  // Cash receipts: cancelled at the network, then reversed and committed one by one, so the
  // database never holds a receipt as live that the network has cancelled.
  for (const seasonpos::LiveCashReceipt& r : receipts) {
    progress(QStringLiteral("현금영수증 취소 중입니다.\r잠시 기다리십시오."));
    QString approvalDate, approvalNo, message;
    const bool cancelled =
        cancelReceipt(hooks, r, zelu::payment::DeskTerminalId(), approvalDate, approvalNo, message);
    progress({});
    if (!cancelled) {
      error(QStringLiteral("현금영수증 승인 취소를 하지 못했습니다.\r") + message);
      return result;
    }
    result.receipts << CancelledReceipt{r.idNo(), r.individualYn == QLatin1String("N"), approvalDate, approvalNo,
                                        r.amount};
    failure = failureOf([&] {
      DbTransaction tx(db);
      recheck(db, in);
      seasonpos::ReverseCashReceiptPayment(db, *bill, in.seasonYear, r, approvalNo, approvalDate);
      tx.commit();
    });
    if (!failure.isEmpty()) {
      // The network has cancelled the receipt but the database still holds it as live.
      error(cancelledButNotStored(
          billName, failure, QStringLiteral("현금영수증"),
          liveReceipt(r, QStringLiteral("승인 취소됨(취소 승인번호 %1), 취소 자료 저장 실패").arg(approvalNo))));
      return result;
    }
  }

  // Online cards: cancelled at the network as the payment dialog cancels them, and reversed
  // one by one as the receipts are. A payment keyed on a stand-alone terminal cannot be
  // cancelled from here: it is reversed with the rest, recorded as still taken and named to
  // the clerk, who voids it at the terminal.
  QList<UnsettledPayment> atTerminal;
  for (const seasonpos::LiveCardApproval& c : cards) {
    if (!c.online) {
      atTerminal << liveCard(c, QStringLiteral("카드단말기에서 승인 취소 필요"));
      continue;
    }
    progress(QStringLiteral("신용카드 취소 중입니다.\r잠시 기다리십시오."));
    seasonslip::CardCancel reply{c.acquirerName, c.cardNo, c.agreeDate, c.agreeNo, c.merchantNo, c.installments,
                                 c.amount, false};
    QString message;
    const bool cancelled = cancelCard(hooks, c, in.acceptNo, reply, message);
    progress({});
    if (!cancelled) {
      error(QStringLiteral("신용카드 승인 취소를 하지 못했습니다.\r") + message + QStringLiteral("\r- ") +
            seasonpos::DescribeUnsettledPayment(liveCard(c)));
      return result;
    }
    // The slips show the stored card; the network's reply gives the cancel's approval.
    reply.cardNo = c.cardNo;
    reply.installments = c.installments;
    result.cards << reply;
    failure = failureOf([&] {
      DbTransaction tx(db);
      recheck(db, in);
      seasonpos::ReverseCardPayment(db, *bill, c, reply.approvalNo, reply.approvalDate);
      seasonpos::ReverseSeasonPayment(db, in.seasonYear, bill->billNo, seasonpos::kPayCard, c.paySeq,
                                      seasonpos::SeasonRowReversal::Closed);
      tx.commit();
    });
    if (!failure.isEmpty()) {
      error(cancelledButNotStored(
          billName, failure, QStringLiteral("신용카드"),
          liveCard(c, QStringLiteral("승인 취소됨(취소 승인번호 %1), 취소 자료 저장 실패").arg(reply.approvalNo))));
      return result;
    }
  }

  // The terminal payments, the remaining payment and sale lines, the season-ticket rows and
  // the reception.
  failure = failureOf([&] {
    DbTransaction tx(db);
    recheck(db, in);
    if (bill) {
      for (const seasonpos::LiveCardApproval& c : seasonpos::LiveCardApprovals(db, *bill))
        seasonpos::ReverseCardPayment(db, *bill, c);
      seasonpos::ReverseRemainingPaymentLines(db, *bill);
      seasonpos::ReverseSaleLines(db, *bill);
    }
    seasonpos::ReverseSeasonPayments(db, in.seasonYear, in.acceptNo);
    endReceptionCards(db, in.seasonYear, in.acceptNo);
    // Cancelled on the day its money was booked, today, whatever reception date it keeps.
    seasonpos::ReverseReception(db, in.seasonYear, in.acceptNo, GetTodayText());
    tx.commit();
  });
  progress({});
  if (!failure.isEmpty()) {
    error(failure);
    return result;
  }
  result.done = true;
  result.messages << Message{MessageKind::Info, QStringLiteral("정상적으로 취소 처리 하였습니다.")};
  if (!atTerminal.isEmpty()) error(voidAtTerminal(billName, atTerminal));
  return result;
}

SameDayCancelResult CancelChangeDeposit(DbConnection& db, const SameDayCancelInput& in, const SameDayCancelHooks& hooks) {
  SameDayCancelResult result;
  const auto progress = [&hooks](const QString& text) {
    if (hooks.progress) hooks.progress(text);
  };
  QString failure;
  if (!openConnection(db, hooks.connect, failure)) {
    result.messages << Message{MessageKind::Error, failure};
    return result;
  }
  const QString acceptNo = seasonticket::PadLeft(in.acceptNo, 5);
  // The bill the transfer or change posted (under its change date, whatever the reception date
  // shows now), found when the transaction has checked the reception's state.
  std::optional<seasonpos::PosBill> found;

  QList<UnsettledPayment> confirmed;  // cancelled at the network: recorded when their rows are lost
  QList<UnsettledPayment> atTerminal;  // reversed here, voided only at the terminal
  QString refusal;                    // a refused cancel, and what is still live after it
  failure = failureOf([&] {
    DbTransaction tx(db);
    // Before anything goes to the network: a refusal rolls back and sends nothing. The reversals
    // land on the bill's and the rows' own days and the closed rows on the change date: each
    // must be an open sale day (a closing may have run since the screen asked).
    refusal = zelu::db::ContractRefusal(db, kChangeDepositCancelContract, cancelParams(in));
    if (refusal.isEmpty()) refusal = depositBill(db, receptionstate::Operation::ChangeDepositCancel, in, found);
    if (refusal.isEmpty()) refusal = seasonpos::ReversalDayRefusal(db, in.seasonYear, acceptNo, found);
    if (!refusal.isEmpty()) return;
    const seasonpos::PosBill bill = found.value_or(seasonpos::PosBill{});
    const QList<seasonpos::LiveCashReceipt> receipts =
        found ? seasonpos::LiveCashReceipts(db, bill) : QList<seasonpos::LiveCashReceipt>{};
    const QList<seasonpos::LiveCardApproval> cards =
        found ? seasonpos::LiveCardApprovals(db, bill) : QList<seasonpos::LiveCardApproval>{};
    // The refused approval and every one after it stay live; what the networks cancelled so
    // far is kept, so the rows match them and a second press goes on with the rest.
    const auto refuse = [&](const QString& heading, const QString& message, qsizetype receipt, qsizetype card) {
      QList<UnsettledPayment> live;
      for (qsizetype i = receipt; i < receipts.size(); ++i) live << liveReceipt(receipts[i]);
      for (qsizetype i = card; i < cards.size(); ++i) live << liveCard(cards[i]);
      refusal = heading + message + QStringLiteral("\r\r취소되지 않은 결제:") + listed(live) +
                QStringLiteral("\r\r입금취소를 다시 누르면 나머지를 취소합니다.");
      tx.commit();
    };

    for (qsizetype i = 0; i < receipts.size(); ++i) {
      const seasonpos::LiveCashReceipt& r = receipts[i];
      progress(QStringLiteral("현금영수증 취소 중입니다.\r잠시 기다리십시오."));
      QString approvalDate, approvalNo, message;
      const bool cancelled =
          cancelReceipt(hooks, r, zelu::payment::CancelTerminalId(), approvalDate, approvalNo, message);
      if (!cancelled) return refuse(QStringLiteral("현금영수증 승인 취소를 하지 못했습니다.\r"), message, i, 0);
      confirmed << liveReceipt(r, QStringLiteral("승인 취소됨(취소 승인번호 %1), 취소 자료 저장 실패").arg(approvalNo));
      seasonpos::ReverseCashReceiptPayment(db, bill, in.seasonYear, r, approvalNo, approvalDate,
                                           seasonpos::SeasonRowReversal::SameSequence);
      result.slips << seasonslip::CashReceiptCancelSlip(in.slipHeader, r.individualYn == QLatin1String("N"), r.idNo(),
                                                        approvalDate, approvalNo, r.amount, true);
    }
    progress({});

    for (qsizetype i = 0; i < cards.size(); ++i) {
      const seasonpos::LiveCardApproval& c = cards[i];
      progress(QStringLiteral("신용카드 취소 중입니다.\r잠시 기다리십시오."));
      // A payment keyed on a stand-alone terminal is cancelled there; its own approval and
      // stored values serve.
      seasonslip::CardCancel slip{c.acquirerName, c.cardNo, c.agreeDate, c.agreeNo, c.merchantNo, c.installments,
                                  c.amount, false};
      if (c.online) {
        QString message;
        const bool cancelled = cancelCard(hooks, c, acceptNo, slip, message);
        if (!cancelled) return refuse(QStringLiteral("신용카드 승인 취소를 하지 못했습니다.\r"), message, receipts.size(), i);
        confirmed << liveCard(c, QStringLiteral("승인 취소됨(취소 승인번호 %1), 취소 자료 저장 실패").arg(slip.approvalNo));
      } else {
        atTerminal << liveCard(c, QStringLiteral("카드단말기에서 승인 취소 필요"));
      }
      slip.cardNo = c.cardNo;
      slip.installments = c.installments;
      seasonpos::ReverseCardPayment(db, bill, c, slip.approvalNo, slip.approvalDate);
      seasonpos::ReverseSeasonPayment(db, in.seasonYear, acceptNo, seasonpos::kPayCard, c.paySeq);
      result.slips << seasonslip::CardCancelSlip(in.slipHeader, slip, false)
                   << seasonslip::CardCancelSlip(in.slipHeader, slip, true);
    }
    progress({});

    if (found) {
      seasonpos::ReverseRemainingPaymentLines(db, bill);
      seasonpos::ReverseSaleLines(db, bill);
    }
    seasonpos::ReverseUnreversedSeasonPayments(db, in.seasonYear, acceptNo);
    seasonpos::CloseSeasonPayments(db, in.seasonYear, acceptNo, in.changeDate);
    endReceptionCards(db, in.seasonYear, acceptNo);
    seasonpos::ReverseReception(db, in.seasonYear, acceptNo, in.acceptDate);
    tx.commit();
    result.done = true;
  });
  progress({});
  if (!failure.isEmpty()) {
    result.done = false;
    QString text = failure;
    if (!confirmed.isEmpty()) {
      // The networks hold these cancels while the database still holds the payments as live.
      const bool recorded =
          seasonpos::RecordUnsettledPayments(billText(found ? found->saleDate : in.acceptDate, acceptNo), confirmed);
      text += QStringLiteral("\r\r승인은 취소되었으나 취소 자료를 저장하지 못했습니다.") + listed(confirmed) +
              (recorded ? QStringLiteral("\r\r기록: ") : QStringLiteral("\r\r기록 파일에 쓰지 못했습니다: ")) +
              seasonpos::UnsettledPaymentsPath();
    }
    result.messages << Message{MessageKind::Error, text};
  }
  if (!refusal.isEmpty()) result.messages << Message{MessageKind::Error, refusal};
  if (result.done && !atTerminal.isEmpty())
    result.messages << Message{MessageKind::Error,
                               voidAtTerminal(billText(found ? found->saleDate : in.acceptDate, acceptNo), atTerminal)};
  if (result.done) result.messages << Message{MessageKind::Info, kDone};
  return result;
}

void RegisterDepositWriters() {
  zelu::db::WriterRegistry::add(QStringLiteral("seasondeposit::SaveDeposit"), kDepositContract,
                                [](DbConnection& db, zelu::db::ProcParams& params) {
                                  DepositInput in = PaymentFromParams(params);
                                  in.reception = seasonticket::ReceptionFromParams(params);
                                  RequireSaved(SaveDeposit(db, in, QuietHooks()));
                                });
  // The cancels by parameters reach no card network: an approval to cancel is refused.
  SameDayCancelHooks offline;
  offline.connect = [](QString*) { return true; };
  offline.cancelCashReceipt = [](const seasonpos::LiveCashReceipt&, QString&, QString&, QString& message) {
    message = QStringLiteral("카드 승인 취소를 할 수 없습니다.");
    return false;
  };
  offline.cancelCard = [](const seasonpos::LiveCardApproval&, seasonslip::CardCancel&, QString& message) {
    message = QStringLiteral("카드 승인 취소를 할 수 없습니다.");
    return false;
  };
  const auto input = [](const zelu::db::ProcParams& params) {
    return SameDayCancelInput{params.value(QStringLiteral("SEASON_YEAR")), params.value(QStringLiteral("ACCEPT_NO")),
                              params.value(QStringLiteral("ACCEPT_DATE")), params.value(QStringLiteral("CHANGE_DATE")),
                              {}};
  };
  const auto requireDone = [](const SameDayCancelResult& result) {
    if (result.done) return;
    QStringList texts;
    for (const Message& m : result.messages) texts << m.text;
    throw zelu::db::ProcRefusal(texts.isEmpty() ? QStringLiteral("취소하지 못했습니다.") : texts.join(QLatin1Char('\r')));
  };
  zelu::db::WriterRegistry::add(QStringLiteral("seasondeposit::CancelSameDay"), kSameDayCancelContract,
                                [=](DbConnection& db, zelu::db::ProcParams& params) {
                                  requireDone(CancelSameDay(db, input(params), offline));
                                });
  zelu::db::WriterRegistry::add(QStringLiteral("seasondeposit::CancelChangeDeposit"), kChangeDepositCancelContract,
                                [=](DbConnection& db, zelu::db::ProcParams& params) {
                                  requireDone(CancelChangeDeposit(db, input(params), offline));
                                });
}

}  // namespace seasondeposit
