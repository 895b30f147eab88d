#include "seasonticket/money/deposit.h"

#include <optional>

#include "payment/cardcancel.h"
#include "payment/cardjournal.h"
#include "payment/cardmask.h"
#include "payment/cardsettings.h"
#include "payment/payinput.h"
#include "payment/vmcard.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/money/depositwork.h"
#include "seasonticket/posting/depositslips.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionstate.h"
#include "seasonticket/reception/ticketcards.h"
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
using work::kVanKind;
using work::openConnection;

// The same day is the day the money was booked: the bill's date, found by the payment rows
// (a reception date typed earlier, or moved by code 15, does not move it); a reception without
// money on a bill by its date as stored (another desk may have moved it since the screen read it).
QString NotSameDayRefusal(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  const QString today = GetTodayText();
  const QStringList billDates = seasonpos::PostedBillDates(db, seasonYear, seasonticket::PadLeft(acceptNo, 5));
  if (!billDates.isEmpty()) return billDates == QStringList{today} ? QString() : kMsgNotReceptionDay;
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT ACCEPT_DATE FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO "
                       "AND USE_YN = 'Y'"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  if (q.next() && q.str(0) != today) return kMsgNotReceptionDay;
  return {};
}

QString SameDayCancelDayRefusal(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  DbTransaction readOnly(db);  // never committed: the reads end with it
  return NotSameDayRefusal(db, seasonYear, acceptNo);
}

namespace {

// The live reception's date as stored ("" when it is not there: its state check refuses it).
QString storedAcceptDate(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT ACCEPT_DATE FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO "
                       "AND USE_YN = 'Y'"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  return q.next() ? q.str(0) : QString();
}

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
// The change screens' cancel: the reception date is the loaded row's (its field is locked there),
// read by the writer; the change date is the clerk's (today when the row loads), the day the
// cancelled sale lines are dated on.
QList<zelu::db::ParamRule> changeDepositCancelRules() {
  QList<zelu::db::ParamRule> rules = cancelRules();
  rules.last() = {.name = "ACCEPT_DATE", .label = seasonpos::kAcceptDayLabel, .kind = zelu::db::ParamKind::Day,
                  .fact = {.table = "KG220MS", .column = "ACCEPT_DATE",
                           .keys = {{"SEASON_YEAR", "SEASON_YEAR"}, {"ACCEPT_NO", "ACCEPT_NO"}},
                           .condition = "USE_YN = 'Y'"}};
  rules << zelu::db::ParamRule{.name = "CHANGE_DATE", .label = seasonpos::kChangeDayLabel,
                               .kind = zelu::db::ParamKind::PostingDay, .required = true,
                               .field = "KGI250 edt_ChangeDate"};
  return rules;
}
const zelu::db::ProcContract kChangeDepositCancelContract{
    .params = changeDepositCancelRules(),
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

SameDayCancelResult CancelChangeDeposit(DbConnection& db, const SameDayCancelInput& given, const SameDayCancelHooks& hooks) {
  SameDayCancelResult result;
  SameDayCancelInput in = given;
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
    // The reception's date is the stored row's (a date sent must be it, by the contract).
    if (refusal.isEmpty() && in.acceptDate.trimmed().isEmpty())
      in.acceptDate = storedAcceptDate(db, in.seasonYear, acceptNo);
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

void RegisterSameDayCancelWriters() {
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
