#pragma once
#include "payment/cardcancel.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

#include "payment/paymentline.h"
#include "platform/db/connection.h"
#include "platform/db/proccontract.h"
#include "platform/db/storedproc.h"
#include "seasonticket/posting/depositslips.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/posting/unsettledpayments.h"
#include "seasonticket/reception/reception.h"

// The season-ticket deposit and its same-day cancel, without any window: a screen takes the
// money in the payment dialog, hands the paid lines here, and shows the messages of the result
// once the transaction has ended. Nothing here opens a box.
namespace seasondeposit {

enum class MessageKind { Info, Error };
struct Message {
  MessageKind kind = MessageKind::Info;
  QString text;
  bool operator==(const Message&) const = default;
};

// A paid registration as the screen gathered it.
struct DepositInput {
  seasonticket::ReceptionRecord reception;
  QString acceptNo;        // reserved before the payment (ReserveAcceptNo): the approvals' bill number
  QString salesMethod;     // "10" cash posted to POS; "20" cash only on the season-ticket row
  seasonpos::SaleItem item;
  qint64 cashTotal = 0;    // cash with and without receipt
  QList<TPaymentLine> cashReceipts, cards, terminals;
  qint64 asked = 0;         // the amount the payment dialog was opened for
  int unreadableLines = 0;  // lines of the dialog that did not parse: neither posted nor numbered
  QString slipHeader;       // header of the cancel slips printed when the save fails
};

// The lines of the payment dialog that parse; the others are counted in unreadable.
QList<TPaymentLine> ReadPaymentLines(const QStringList& lines, int& unreadable);

// What could not be given back after a failed save.
struct CancelOutcome {
  int cancelled = 0;                              // approvals cancelled at the card network
  QList<seasonpos::UnsettledPayment> stillTaken;  // money that stays taken
};

struct DepositResult {
  bool saved = false;
  seasonticket::ReceptionNumbers numbers;  // stored: the reception under in.acceptNo, its ticket
  bool receptionSaved = false;             // false when the sale amount was not above 0
  int postedPayments = 0;
  int cancelledApprovals = 0;
  QList<seasonpos::UnsettledPayment> stillTaken;
  bool recorded = true;                    // false when the record of what stays taken failed
  QList<Message> messages;                 // to show in this order
};

// Gives the approvals of an unsaved deposit back; the default cancels each card and cash
// receipt through the card unit.
using ApprovalCanceller = std::function<CancelOutcome(const DepositInput&)>;
// Runs the cancels of a list of approvals and gives one result per approval; the screen's
// shows their progress (CancelApprovalsWithProgress), the default none.
using CancelRunner = std::function<std::vector<zelu::payment::CancelResult>(
    const zelu::payment::CancelSale&, const std::vector<zelu::payment::ApprovalToCancel>&)>;

struct DepositHooks {
  // Opens the connection when it is closed; false with the message to show. Default: opens
  // the given connection.
  std::function<bool(QString* error)> connect;
  ApprovalCanceller cancel;
  // How the default canceller runs the network cancels.
  CancelRunner runCancels;
  // Rows a calling screen adds inside the same transaction, after the reception.
  std::function<void(zelu::db::DbConnection&, const seasonticket::ReceptionNumbers&)> alsoWrite;
};

// The hooks of a desk screen: the data module's connection, and the cancels after a failed
// save shown in a progress window over the screen, one line per approval.
DepositHooks DeskHooks(QWidget* screen);

// The frame of every save of money taken: the connection, `write` in one transaction, the
// commit; then the approvals are settled and a message follows for each unreadable line.
// Money taken short of in.asked (the dialog hands back less when it was closed with a
// remainder and a cancel failed or a terminal payment was left) is no sale: nothing is
// written. When that or anything else fails everything is rolled back, the approvals are
// cancelled and what stays taken is recorded, with one error message starting with
// `heading`. True when committed.
bool SavePaid(zelu::db::DbConnection& db, const DepositInput& in, const DepositHooks& hooks, const QString& heading,
              const std::function<void()>& write, DepositResult& result);

// The money of the paid lines: the cash total (with the cash receipts), the cards and the
// terminal payments.
qint64 PaidTotal(const DepositInput& in);

// Posts every payment, numbers the ticket, saves the reception under in.acceptNo and commits,
// all in one transaction, whose first check is the deposit's contract (the reception's and
// the payment's rules, the fee check's codes, the reception date a posting day); a sale amount
// of 0, one paid short or beyond it, a member kind missing on a day it is required, a menu that
// does not price the reception's codes at the amounts handed (SalePriceRefusal), plain cash a
// sales method does not record, a holder missing or a closed sale day are refused there too
// (the closing may run after the screen's own check). When anything fails (no connection, a
// database error, an exception) everything is rolled back, the approvals are cancelled and what
// stays taken is recorded; the result then carries one error message that says so.
DepositResult SaveDeposit(zelu::db::DbConnection& db, const DepositInput& in, const DepositHooks& hooks = {});

// What the payment of a deposit or a fee accepts, beside what it pays for: BILL_NO (acceptNo),
// SALES_METHOD, MENU_CODE, CASH_AMT (cashTotal) and ASKED_AMT (asked); its values by those
// names, and a payment from them (no lines: cash only).
QList<zelu::db::ParamRule> PaymentRules();
zelu::db::ProcParams PaymentParams(const DepositInput& in);
DepositInput PaymentFromParams(const zelu::db::ProcParams& params);
// Plain cash is taken only under a sales method that records it (PlainCashNotRecorded): the
// payment dialog refuses it elsewhere, and so does every writer of money taken.
void RequireRecordedCash(const DepositInput& in);
// The hooks of a writer called by parameters: the caller's open connection, nothing taken at
// a network to give back.
DepositHooks QuietHooks();
// Throws zelu::db::ProcRefusal with the first message of a result that was not saved.
void RequireSaved(const DepositResult& result);
// Registers SaveDeposit, CancelSameDay and CancelChangeDeposit with their contracts
// (zelu::db::WriterRegistry).
void RegisterDepositWriters();
// The cancels' part of it: CancelSameDay and CancelChangeDeposit.
void RegisterSameDayCancelWriters();

// The default canceller: every card and cash receipt cancelled through the card unit (a
// cancel slip per cash receipt when the receipt printer is set up); terminal payments and
// cash cannot be cancelled from the desk and stay taken.
CancelOutcome CancelTakenPayments(const DepositInput& in, const CancelRunner& run = {});

// ---------------------------------------------------------------- same-day cancel

struct SameDayCancelInput {
  QString seasonYear, acceptNo, acceptDate;
  // The change screens' cancel: the sale lines' cancel date, and the header of the cancel
  // slips.
  QString changeDate, slipHeader;
};

// One cash receipt as the card network cancelled it, for its cancel slip.
struct CancelledReceipt {
  QString idNo;
  bool business = false;
  QString approvalDate, approvalNo;
  qint64 amount = 0;
};

struct SameDayCancelHooks {
  std::function<bool(QString* error)> connect;
  // Shows what is being done (the screen's busy panel); an empty text hides it.
  std::function<void(const QString&)> progress;
  // Cancels one cash receipt at the card network; false with the network's message.
  std::function<bool(const seasonpos::LiveCashReceipt&, QString& approvalDate, QString& approvalNo,
                     QString& message)>
      cancelCashReceipt;
  // Cancels one online card payment at the card network; false
  // with the network's message. The reply fills the slip's acquirer, date, number, amount and
  // merchant.
  std::function<bool(const seasonpos::LiveCardApproval&, seasonslip::CardCancel& reply, QString& message)> cancelCard;
};

struct SameDayCancelResult {
  bool done = false;
  QList<CancelledReceipt> receipts;  // cancelled at the network and reversed
  QList<seasonslip::CardCancel> cards;  // online cards cancelled at the network: their cancel slips
  QStringList slips;                 // the change screens' cancel: its slips, in order, to print
  QList<Message> messages;
};

// Refusals of the same-day and the change screens' deposit cancel besides the reception's
// state (receptionstate).
inline const QString kMsgBillNotLive =
    QStringLiteral("입금 영수증(매출 자료)을 찾을 수 없거나 이미 취소되었습니다. 다시 조회한 후 처리하세요.");
inline const QString kMsgSeveralBills = QStringLiteral("입금이 여러 영수증에 나뉘어 있어 취소할 수 없습니다.");
// The same-day cancel of a reception whose money was not booked today.
inline const QString kMsgNotReceptionDay = QStringLiteral("접수일자와 취소일자가 일치하지 않습니다.");

// Why the same-day cancel may not act on the reception today: the day its money was booked
// (its bill's date, by its payment rows; the reception's stored date when it has no bill) is not
// today. "" when it is. Inside the caller's transaction; CancelSameDay checks it before anything
// goes to the network. Throws zelu::db::DbError.
QString NotSameDayRefusal(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo);
// The same in a transaction of its own that writes nothing: the screen's early refusal.
QString SameDayCancelDayRefusal(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo);

// Its first check, before anything goes to the network, is its contract (the reception's key
// and date). Acts only on a live reception (receptionstate, SameDayCancel) whose money was booked
// today (NotSameDayRefusal), whose bill is live and whose
// reversal lands on open sale days (seasonpos::ReversalDayRefusal): the bill is found by the
// reception's payment rows (the date the money was taken), not by the reception date, which
// code 15 may have moved; a refusal sends nothing to the network and changes nothing. Cancels
// every live cash receipt and then every online card at the card network (a card as the
// payment dialog's own cancel sends it), reversing each one on the bill and on its season-ticket
// row and committing it before the next, so a cancel the network stops part way leaves the bill
// and the rows holding the same money; then reverses the terminal payments, the remaining POS
// rows, the season-ticket rows and the reception in one transaction. Every transaction checks
// the reception's state again; a cancel that stopped part way goes on with the rest when
// repeated. An approval the network cancelled whose reversal could not be stored is recorded as
// unsettled (and is not sent again on the next try: the approval journal knows it); a terminal
// payment, which only the terminal can void, is recorded as still taken and named in an error
// message.
SameDayCancelResult CancelSameDay(zelu::db::DbConnection& db, const SameDayCancelInput& in,
                                  const SameDayCancelHooks& hooks = {});

// "입금취소" of the change screens, in one transaction. Before anything goes to the network the
// transaction checks its contract (the reception's key and date, the change date a posting day
// when given), the reception's state (receptionstate, ChangeDepositCancel) and finds the
// bill by its payment rows as the same-day cancel does (the change date the transfer posted it
// under, not the reception date), and checks the days the cancel writes on: the bill's and the
// rows' own days open, the change date a calendar day of an open sale day (a closing may have
// run since the screen checked); a refusal rolls back and sends nothing. Then each live cash
// receipt (on the cancel terminal id) and each card of the bill is cancelled (online cards as
// the payment dialog's own cancel sends them, a terminal payment with its own approval), each
// followed by its negative POS, approval and KG210MS copies and its slips;
// then the remaining payment and sale lines, the reception's other KG210MS rows, the rows to
// 'C' (cancel date the change date), the reception's 'N' copy and its 'C' state. Every select
// skips rows that already have their 'N' copy, so the cancel can run again. A refused cancel
// commits what the networks confirmed so far and stops with a message naming what is still
// live. A failed write rolls back, and the cancels the networks confirmed are recorded as
// unsettled. A terminal payment, which only the terminal can void, is recorded as still taken
// and named in an error message. The slips are printed by the caller, after the transaction.
SameDayCancelResult CancelChangeDeposit(zelu::db::DbConnection& db, const SameDayCancelInput& in,
                                        const SameDayCancelHooks& hooks = {});

}  // namespace seasondeposit
