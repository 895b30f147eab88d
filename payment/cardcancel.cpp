/*
 * Sends cancel requests for approvals already granted and shows how each one is going.
 * CancelApprovalsWithProgress builds a window with one label per approval and hands
 * CancelApprovals a callback that rewrites those labels. CancelApprovals takes the list in order
 * and runs CancelApproval for one entry at a time on a worker thread, through RunCardExchange,
 * while the calling thread keeps handling events. Everything goes by position: entry i of the
 * list, label i and result i belong together.
 */
#include "payment/cardcancel.h"

#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "payment/cardexchange.h"
#include "payment/cardmask.h"
#include "payment/payinput.h"
#include "payment/zzh051.h"
#include "shell/zzc000.h"

namespace zelu::payment {
namespace {

// Every cancel of the desk goes to the card reader (network kind 3) as payment 1 of the bill.
constexpr int kCancelVanKind = 3;
constexpr int kCancelPaySeq = 1;

// Once done is set the seconds are ignored. Carriage returns in the message become spaces so that
// the label stays on one line.
QString stateText(int seconds, bool done, const CancelResult& r) {
  if (!done) return QStringLiteral("취소 중 (%1초)").arg(seconds);
  return r.cancelled ? QStringLiteral("취소됨") : QStringLiteral("취소 실패: ") + QString(r.message).replace('\r', ' ');
}

}  // namespace

// Kinds other than prkCard are worded and masked as cash receipts, where 01012345678 shows as
// 010******78.
QString DescribeApproval(const ApprovalToCancel& a) {
  const bool card = a.kind == prkCard;
  return QStringLiteral("%1 %2 %3원 승인번호 %4")
      .arg(card ? QStringLiteral("신용카드") : QStringLiteral("현금영수증"),
           card ? maskCardNumber(a.line.CardNo) : maskIdNumber(a.line.CardNo), QLocale(QLocale::Korean).toString(a.line.Amount),
           a.line.ApprovalNo);
}

CancelResult CancelApproval(const CancelSale& sale, const ApprovalToCancel& a) {
  const TPaymentLine& row = a.line;
  CancelResult r;
  // References into r, so what the approval call writes to them is already part of the returned
  // result.
  QString& approvalDate = r.approvalDate;
  QString& approvalNo = r.approvalNo;
  QString reportedNo;
  if (a.kind == prkCashReceipt) {
    const QString number = row.TrackData.isEmpty() ? row.CardNo : row.TrackData;
    // The row's own approval date and number name the approval to undo, while approvalDate and
    // approvalNo receive those of the cancel.
    r.cancelled = PaymentApprovalCash(false, GetTodayText(), sale.upjang, sale.posNo, sale.billNo, kCancelPaySeq, number,
                                      row.Amount, CalcVat(row.Amount), row.Installments != 1, row.ApprovalDate,
                                      row.ApprovalNo, sale.terminalId, QString(), 0, sale.folder, kCancelVanKind, approvalDate,
                                      approvalNo, r.resultCode, r.message, reportedNo);
    return r;
  }
  const bool keyed = row.TrackData.isEmpty();
  // The card call fills these too, but CancelResult has no place for them, so they are dropped on
  // return.
  QString acquirerCode, acquirerName, issuerCode, issuerName, merchantNo, signFileName;
  qint64 approvedAmount = 0;
  r.cancelled = PaymentApprovalCard(false, GetTodayText(), sale.upjang, sale.posNo, sale.billNo, kCancelPaySeq,
                                    keyed ? row.CardNo : row.TrackData, keyed, row.Amount, CalcVat(row.Amount), 0,
                                    row.Installments, row.ApprovalDate, row.ApprovalNo, sale.terminalId, QString(),
                                    true, sale.signPadPort, 0, QString(), 0, sale.folder, kCancelVanKind, approvalDate,
                                    approvalNo, acquirerCode, acquirerName, issuerCode, issuerName, approvedAmount,
                                    merchantNo, r.resultCode, r.message, signFileName, reportedNo);
  return r;
}

std::vector<CancelResult> CancelApprovals(const CancelSale& sale, const std::vector<ApprovalToCancel>& approvals,
                                          const CancelProgress& progress) {
  std::vector<CancelResult> results;
  for (int i = 0; i < static_cast<int>(approvals.size()); ++i) {
    CancelResult r;
    // The worker may use r and i by reference because RunCardExchange does not return before the
    // work has ended; from then on r can be read here.
    RunCardExchange([&] { r = CancelApproval(sale, approvals[static_cast<size_t>(i)]); },
                    [&](int seconds) {
                      if (progress) progress(i, seconds, false, CancelResult{});  // r is the worker's until it ends
                    });
    if (progress) progress(i, 0, true, r);
    results.push_back(r);
  }
  return results;
}

std::vector<CancelResult> CancelApprovalsWithProgress(QWidget* parent, const CancelSale& sale,
                                                      const std::vector<ApprovalToCancel>& approvals) {
  QDialog window(parent);
  window.setObjectName(QStringLiteral("frmCancelProgress"));
  window.setWindowTitle(QStringLiteral("승인 취소"));
  window.setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(&window);
  auto* heading = new QLabel(QStringLiteral("저장하지 못한 결제의 승인을 취소합니다. 잠시 기다리십시오."), &window);
  layout->addWidget(heading);
  std::vector<QLabel*> lines;
  for (size_t i = 0; i < approvals.size(); ++i) {
    auto* l = new QLabel(DescribeApproval(approvals[i]) + QStringLiteral(" : 대기"), &window);
    l->setObjectName(QStringLiteral("lblCancel%1").arg(i));
    layout->addWidget(l);
    lines.push_back(l);
  }
  window.setMinimumWidth(520);
  // Opened with show, not exec, since the event loop that keeps it painted runs inside
  // RunCardExchange. It must be open before the first exchange starts: the input blocker there
  // covers the windows it finds at that moment, and so keeps the clerk from closing this one
  // midway.
  window.show();
  window.raise();
  const auto results = CancelApprovals(sale, approvals, [&](int i, int seconds, bool done, const CancelResult& r) {
    lines[static_cast<size_t>(i)]->setText(DescribeApproval(approvals[static_cast<size_t>(i)]) + QStringLiteral(" : ") +
                                           stateText(seconds, done, r));
  });
  window.hide();
  return results;
}

}  // namespace zelu::payment
