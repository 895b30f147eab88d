/*
 * Stores a paid deposit as one unit: the bill and payment rows, the reception and its numbers go
 * into a single transaction. SavePaid is the frame around it: it checks the amount, connects, runs
 * the caller's write step and commits. If one of these fails, giveBack cancels the approvals
 * already taken, records what could not be cancelled and composes one message. DepositHooks decide
 * how to connect and cancel, so the desk screen and the registered writer share the same path.
 * Approvals are marked settled only after the commit.
 */
#include "seasonticket/money/deposit.h"

#include "payment/cardcancel.h"
#include "payment/cardjournal.h"
#include "payment/cardmask.h"
#include "payment/moneytext.h"
#include "payment/payinput.h"
#include "payment/vmcard.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/money/depositwork.h"
#include "seasonticket/money/saleprice.h"
#include "seasonticket/posting/depositslips.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionstate.h"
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

using work::billText;
using work::deskSale;
using work::failureOf;
using work::kDone;
using work::openConnection;

namespace {

// The approvals of a stored deposit are settled here: their rows hold them from now on, so
// the card journal no longer reports them.
void settleApprovals(const DepositInput& in) {
  using zelu::payment::JournalKind;
  // Called only after the commit. Marked earlier, an approval would vanish from the journal's
  // report even if the deposit was then rolled back.
  for (const TPaymentLine& c : in.cards) zelu::payment::JournalMarkSettled(AppPath, JournalKind::Card, c.ApprovalDate, c.ApprovalNo);
  for (const TPaymentLine& r : in.cashReceipts)
    zelu::payment::JournalMarkSettled(AppPath, JournalKind::CashReceipt, r.ApprovalDate, r.ApprovalNo);
}

// Nothing of the deposit is stored: its approvals are given back and what stays taken is
// recorded. One message tells the clerk all of it.
void giveBack(const DepositInput& in, const DepositHooks& hooks, const QString& heading, const QString& failure,
              DepositResult& result) {
  // A cancel hook replaces the whole cancelling step; without one, the payments are cancelled here
  // through the optional runner.
  const CancelOutcome outcome = hooks.cancel ? hooks.cancel(in) : CancelTakenPayments(in, hooks.runCancels);
  result.cancelledApprovals = outcome.cancelled;
  result.stillTaken = outcome.stillTaken;
  QString text = heading + QStringLiteral("\r\r에러내용:\r") + failure;
  if (outcome.stillTaken.isEmpty()) {
    if (outcome.cancelled > 0)
      text += QStringLiteral("\r\r결제 승인 %1건을 모두 취소하였습니다.").arg(outcome.cancelled);
  } else {
    // Recording comes before the text is finished, because the last line of the message depends on
    // whether the file could be written.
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

// The cancel hook is left empty, so a failure goes through CancelTakenPayments with the progress
// display. The lambda keeps the screen pointer, so the screen must outlive the hooks.
DepositHooks DeskHooks(QWidget* screen) {
  DepositHooks hooks;
  hooks.connect = [](QString* error) { return ConnectDB(error); };
  hooks.runCancels = [screen](const zelu::payment::CancelSale& sale,
                              const std::vector<zelu::payment::ApprovalToCancel>& approvals) {
    return zelu::payment::CancelApprovalsWithProgress(screen, sale, approvals);
  };
  return hooks;
}

// Lines that do not parse are left out and counted. The count is added to, not reset, so the
// caller must start it at a known value and may sum over several calls.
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

// Cash receipts are not added, because their amounts are part of cashTotal. Cash of 50,000 with a
// receipt for 30,000 and a card of 20,000 makes 70,000, not 100,000.
qint64 PaidTotal(const DepositInput& in) {
  qint64 paid = in.cashTotal;
  for (const TPaymentLine& line : in.cards + in.terminals) paid += line.Amount;
  return paid;
}

// Runs write inside a transaction and answers whether it was committed. On false, giveBack has
// already run and put its message into the result, so the caller must not cancel the approvals
// again. write reports a refusal by throwing; returning normally leads to the commit.
bool SavePaid(DbConnection& db, const DepositInput& in, const DepositHooks& hooks, const QString& heading,
              const std::function<void()>& write, DepositResult& result) {
  using zelu::payment::thousands;
  QString failure;
  // Only a shortfall is caught here, before the database is touched: 100,000 asked and 70,000 paid
  // reports 30,000 unpaid. An overpayment passes and is left to the checks inside write.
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
  // An exception from write skips the commit and comes back as the text tested below. The
  // transaction lives only inside this lambda, so the approvals are given back after it has ended
  // and not while it is open.
  failure = failureOf([&] {
    DbTransaction tx(db);
    write();
    tx.commit();
  });
  if (!failure.isEmpty()) {
    giveBack(in, hooks, heading, failure, result);
    return false;
  }
  // From here on the deposit counts as stored, so nothing below may lead to giveBack.
  result.saved = true;
  settleApprovals(in);
  // Payment lines that could not be read do not undo the deposit; the clerk gets one message for
  // each of them.
  for (int i = 0; i < in.unreadableLines; ++i) result.messages << Message{MessageKind::Error, kPaymentLineFormatError};
  return true;
}

// These rules describe the five values that PaymentParams writes and PaymentFromParams reads. The
// names must agree in all three places.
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

// Amounts are written as plain digits without separators, so that toLongLong can read them back.
// Card, receipt and terminal lines are not carried, so a deposit rebuilt from these values has
// cash only.
zelu::db::ProcParams PaymentParams(const DepositInput& in) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("BILL_NO"), in.acceptNo);
  p.setValue(QStringLiteral("SALES_METHOD"), in.salesMethod);
  p.setValue(QStringLiteral("MENU_CODE"), in.item.menuCode);
  p.setValue(QStringLiteral("CASH_AMT"), QString::number(in.cashTotal));
  p.setValue(QStringLiteral("ASKED_AMT"), QString::number(in.asked));
  return p;
}

// Plain cash is the cash not covered by a cash receipt. With 50,000 in cash and receipts for
// 50,000 nothing is left and the sales method is not asked about; with receipts for 30,000, the
// remaining 20,000 must be allowed by the method or the deposit is refused.
void RequireRecordedCash(const DepositInput& in) {
  qint64 plainCash = in.cashTotal;
  for (const TPaymentLine& r : in.cashReceipts) plainCash -= r.Amount;
  if (plainCash > 0)
    if (const QString why = seasonpos::PlainCashNotRecorded(in.salesMethod); !why.isEmpty())
      throw zelu::db::ProcRefusal(why);
}

namespace {

// The payment's rules, the bill number held to the numbers a desk reserved for the season.
QList<zelu::db::ParamRule> DepositPaymentRules() {
  // A copy of the shared rules is changed, and only the reason given for BILL_NO; its kind, length
  // and required flag stay as they are.
  QList<zelu::db::ParamRule> rules = PaymentRules();
  for (zelu::db::ParamRule& rule : rules)
    if (rule.name == QLatin1String("BILL_NO"))
      rule.why = "the bill number a desk reserved for the season before the payment; one not reserved as sent, or "
                 "already stored, is refused";
  return rules;
}

const zelu::db::ProcContract kDepositContract{
    .params = seasonticket::PricedReceptionRules(zelu::db::ParamKind::PostingDay) + DepositPaymentRules(),
    .needs = "a sale amount above 0, the fee menu's price of the reception's six items, paid exactly; the codes the "
             "fee check requires; the holder's name, identification and telephone; the bill number reserved for "
             "the season and not yet stored; today an open sale day; plain cash only under sales method 10 or 20; "
             "a new desk reception as the reception writer reads it"};

// The payment's values are set last, so a name found in both sets ends up with the payment's
// value.
zelu::db::ProcParams DepositContractParams(const DepositInput& in) {
  zelu::db::ProcParams p = seasonticket::ReceptionParams(in.reception);
  const zelu::db::ProcParams paid = PaymentParams(in);
  for (const QString& name : paid.names()) p.setValue(name, paid.value(name));
  return p;
}

}  // namespace

// Makes a new reception together with its payment. The checks, the ticket number and the writes
// run in that order inside SavePaid's transaction, and each refusal is thrown so that the
// approvals are given back. The result holds numbers only if everything was committed.
DepositResult SaveDeposit(DbConnection& db, const DepositInput& in, const DepositHooks& hooks) {
  DepositResult result;
  const bool saved = SavePaid(db, in, hooks, QStringLiteral("입금 자료를 저장하지 못했습니다."), [&] {
    // Checked inside write, so a breach of the contract takes the same way out as a failed insert
    // and the payments are given back.
    zelu::db::RequireContract(db, kDepositContract, DepositContractParams(in));
    // The reception as the writer reads it: the season, the derived columns, the fee menu's price.
    seasonticket::ReceptionRecord r = in.reception;
    // The input is const, so the work goes on in a copy. The menu code is set on it before the
    // facts are read, and the amounts used below are taken from this copy and not from the
    // caller's input.
    r.menuCode = in.item.menuCode;
    const seasonticket::DeskPrice price = seasonticket::ReadDeskReceptionFacts(db, r);
    // Money taken now is booked today: the bill and the payment rows are dated on the business
    // date, the reception keeps the date typed (a posting day by the contract). The business
    // date must be a sale day still open (a closing may have run since the screen asked), else
    // nothing is stored and the approvals go back.
    const QString businessDate = GetTodayText();
    // The menu sold prices the reception's six items, at the price shown.
    const QString& menuCode = price.menuCode;
    if (!price.found)
      throw zelu::db::ProcRefusal(QStringLiteral("확인된 요금이 지금 입력된 코드의 요금이 아닙니다.\r요금확인을 다시 하십시오."));
    // A deposit is the price of a reception, paid in full.
    if (r.saleAmt <= 0) throw zelu::db::ProcRefusal(QStringLiteral("판매 금액이 없습니다.\r요금 확인을 먼저 하십시오."));
    // A reception without its holder is no registration: the money goes back.
    for (const QString& why : {seasonticket::PaidAgainstPriceRefusal(PaidTotal(in), r.saleAmt),
                               in.asked != 0 ? seasonticket::PaidAgainstPriceRefusal(in.asked, r.saleAmt) : QString(),
                               seasonticket::MissingHolderRefusal(r), seasonticket::MissingFeeCodeRefusal(r, businessDate)})
      if (!why.isEmpty()) throw zelu::db::ProcRefusal(why);
    RequireRecordedCash(in);
    RequirePostingDay(db, seasonpos::kSaleDayLabel, businessDate);
    // The bill number is one a desk reserved for the season before the payment, as reserved.
    if (!seasonticket::AcceptNoReserved(db, r.seasonYear, QString(), in.acceptNo))
      throw zelu::db::ProcRefusal(
          QStringLiteral("영수증번호 %1은(는) 이 시즌에 받은 번호가 아닙니다. 다시 입금하십시오.").arg(in.acceptNo));
    // The reserved number is the bill number of the approvals; it is never stored twice.
    if (seasonticket::AcceptNoInUse(db, r.seasonYear, in.acceptNo))
      throw DbError(QStringLiteral("접수번호 %1은(는) 이미 저장된 접수입니다.").arg(in.acceptNo));
    // Reserved on another day, the number may be another season's bill of today.
    if (seasonticket::BillNoInUse(db, businessDate, in.acceptNo))
      throw DbError(QStringLiteral("영수증번호 %1은(는) 오늘 이미 다른 영수증에 쓰였습니다. 다시 입금하십시오.").arg(in.acceptNo));
    // The ticket number is drawn only after the checks above, so a deposit they refuse does not
    // get this far. The bill number is different: it was reserved before the payment and is used
    // as both bill and reception number.
    const seasonticket::ReceptionNumbers numbers{
        in.acceptNo, seasonticket::GetNextTicketNo(db, r.seasonYear, seasonticket::TicketSeriesFor(r.memGubun))};

    seasonpos::DepositPosting d;
    d.bill.saleDate = businessDate;
    d.bill.billNo = numbers.acceptNo;
    d.salesMethod = in.salesMethod;
    // The menu and the sale line's five items are the reception's own, as the screen's code
    // fields show them: whatever the caller sends.
    d.item.menuCode = menuCode;
    // The position counts: each value goes to the menuItems entry of the same index, so the order
    // must stay as it is.
    const QString items[5] = {r.memGubun, r.rateGubun, r.chasu, r.daeso, r.appGubun};
    for (int i = 0; i < 5; ++i) d.item.menuItems[i] = items[i];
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
    // The money is posted before the reception is saved, but both use the same connection and
    // transaction, so a failure in SaveReception undoes the posting as well.
    const seasonpos::PostingResult posted = seasonpos::PostDeposit(db, d, seasonpos::PaymentRowWriter(d));
    seasonticket::SaveReception(db, r, numbers);
    // Extra rows of the caller belong to the same transaction: if the hook throws, the bill and
    // the reception are not stored either. It runs last so that it can use the final numbers.
    if (hooks.alsoWrite) hooks.alsoWrite(db, numbers);
    result.numbers = numbers;
    result.postedPayments = posted.posted;
    result.receptionSaved = true;
  }, result);
  if (!saved) {
    // The write step fills these before the commit. If the commit itself fails they would name
    // rows that do not exist, so they are cleared.
    result.numbers = {};
    result.postedPayments = 0;
    result.receptionSaved = false;
    return result;
  }
  result.messages << Message{MessageKind::Info, kDone};
  return result;
}

// Hooks for a caller that brings its own open connection and has no approvals to give back.
// Connecting reports success without doing anything, and cancelling returns an empty outcome.
// giveBack then records nothing, and its message holds only the heading and the failure.
DepositHooks QuietHooks() {
  DepositHooks hooks;
  hooks.connect = [](QString*) { return true; };
  hooks.cancel = [](const DepositInput&) { return CancelOutcome{}; };
  return hooks;
}

// Turns a failed result back into an exception for callers that expect one. On failure giveBack
// has added the single message, so the first one carries the reason.
void RequireSaved(const DepositResult& result) {
  if (result.saved) return;
  throw zelu::db::ProcRefusal(result.messages.isEmpty() ? QStringLiteral("저장하지 못했습니다.")
                                                        : result.messages.front().text);
}

// Text that is no number is read as 0. With an asked amount of 0, SaveDeposit skips the comparison
// with the price shown and compares only the paid total with the menu's price.
DepositInput PaymentFromParams(const zelu::db::ProcParams& params) {
  DepositInput in;
  in.acceptNo = params.value(QStringLiteral("BILL_NO"));
  in.salesMethod = params.value(QStringLiteral("SALES_METHOD"));
  in.item.menuCode = params.value(QStringLiteral("MENU_CODE"));
  in.cashTotal = params.value(QStringLiteral("CASH_AMT")).trimmed().toLongLong();
  in.asked = params.value(QStringLiteral("ASKED_AMT")).trimmed().toLongLong();
  return in;
}


// Tries to cancel each approval and reports two things: how many were cancelled, and which
// payments remain taken. It does not throw for a failed cancel; that payment goes on the list with
// the reason.
CancelOutcome CancelTakenPayments(const DepositInput& in, const CancelRunner& run) {
  using zelu::payment::ApprovalToCancel;
  CancelOutcome outcome;
  const zelu::payment::CancelSale sale = deskSale(in.acceptNo);
  std::vector<ApprovalToCancel> approvals;
  for (const TPaymentLine& r : in.cashReceipts) approvals.push_back({prkCashReceipt, r});
  for (const TPaymentLine& c : in.cards) approvals.push_back({prkCard, c});
  // Results are matched to approvals by index, cash receipts first and then cards, so a runner
  // must answer in the order it was given. Without a runner the cancels run directly, with no
  // progress display.
  const std::vector<zelu::payment::CancelResult> results =
      run ? run(sale, approvals) : zelu::payment::CancelApprovals(sale, approvals);

  ReceiptPrinterSession printer;
  for (size_t i = 0; i < approvals.size(); ++i) {
    const TPaymentLine& line = approvals[i].line;
    const bool receipt = approvals[i].kind == prkCashReceipt;
    // If the runner returned fewer results than approvals, the rest get a default result instead
    // of a read past the end.
    const zelu::payment::CancelResult done = i < results.size() ? results[i] : zelu::payment::CancelResult{};
    if (done.cancelled) {
      ++outcome.cancelled;
      // Only a cancelled cash receipt prints a slip, and only with an open printer. The cancel is
      // counted before this, so a printer that is not open does not change the outcome.
      if (receipt && printer.isOpen())
        PrintReceipt(seasonslip::CashReceiptCancelSlip(in.slipHeader, line.Installments == 1,
                                                       line.TrackData.isEmpty() ? line.CardNo : line.TrackData,
                                                       done.approvalDate, done.approvalNo, line.Amount),
                     3, true);
    } else {
      // Numbers are masked at this point because giveBack both shows these entries to the clerk
      // and writes them to the record.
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

void RegisterDepositWriters() {
  // The adapter rebuilds the input from named values and runs the same SaveDeposit as the desk,
  // under the same contract object. It uses the connection it is given, and RequireSaved makes a
  // refusal reach the registry's caller as an exception.
  zelu::db::WriterRegistry::add(QStringLiteral("seasondeposit::SaveDeposit"), kDepositContract,
                                [](DbConnection& db, zelu::db::ProcParams& params) {
                                  DepositInput in = PaymentFromParams(params);
                                  in.reception = seasonticket::ReceptionFromParams(params);
                                  RequireSaved(SaveDeposit(db, in, QuietHooks()));
                                });
  RegisterSameDayCancelWriters();
}

}  // namespace seasondeposit
