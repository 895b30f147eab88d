#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "payment/paymentline.h"
#include "payment/paymentrow.h"

class QWidget;

// Cancelling approvals already taken: one row of the payment dialog (F9, or closing with a
// remainder), or every approval of a sale whose save failed. Each cancel runs through the
// card unit without freezing the window (RunCardExchange).
namespace zelu::payment {

// The sale the approvals were taken for, as the payment dialog was opened.
struct CancelSale {
  QString upjang, posNo, terminalId;
  int billNo = 0;
  int signPadPort = 0;
  QString folder;  // program folder, ending in "/"
};

// One approval: a card (prkCard) or cash-receipt (prkCashReceipt) line as paid.
struct ApprovalToCancel {
  int kind = prkCard;
  TPaymentLine line;
};

struct CancelResult {
  bool cancelled = false;
  QString resultCode;
  QString message;  // the network's or the card unit's message
  QString approvalDate, approvalNo;  // of the cancel, when it went through
};

// Cancels one approval and waits for the network; on the calling thread (the card unit's
// entry functions as the payment dialog calls them).
CancelResult CancelApproval(const CancelSale& sale, const ApprovalToCancel& approval);

// Called on the user-interface thread: before each cancel with seconds 0 and then every
// second while it runs, and once more with done set when it has ended.
using CancelProgress = std::function<void(int index, int seconds, bool done, const CancelResult& result)>;

// Cancels the approvals one after the other, in order, while the event loop keeps running
// (see RunCardExchange); a refused cancel does not stop the others. One result per approval.
std::vector<CancelResult> CancelApprovals(const CancelSale& sale, const std::vector<ApprovalToCancel>& approvals,
                                          const CancelProgress& progress = {});

// The same with a modal progress window over parent ("승인 취소"): one line per approval,
// showing the running one with its elapsed seconds and each result as it comes; the window
// closes when the last cancel has ended. No message box is shown.
std::vector<CancelResult> CancelApprovalsWithProgress(QWidget* parent, const CancelSale& sale,
                                                      const std::vector<ApprovalToCancel>& approvals);

// "신용카드 941012******1234 20,000원 승인번호 30000001": one approval as the progress lists it.
QString DescribeApproval(const ApprovalToCancel& approval);

}  // namespace zelu::payment
