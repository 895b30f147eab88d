// "입금취소(현장당일)": on the reception day, the cash receipts of a registration are cancelled
// at the card network and every row of its sale is reversed. Each cancelled receipt is
// reversed and committed before the next one is tried, so the database never holds a receipt
// as live that the network has cancelled, and a cancel pressed again goes on with the rest.
#include <QApplication>
#include <QScopeGuard>

#include "payment/cardmask.h"
#include "payment/cardsettings.h"
#include "payment/vmcard.h"
#include "platform/db/dberror.h"
#include "seasonticket/common/depositslips.h"
#include "seasonticket/common/salesposting.h"
#include "seasonticket/common/unsettledpayments.h"
#include "seasonticket/registration/kgi150.h"
#include "shell/receipt.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using namespace kgi150;

void TfrmKGI150::ShowApprovalPanel(const QString& text) {
  if (!panApproval) {
    panApproval = new QLabel(this);
    panApproval->setObjectName(QStringLiteral("panApproval"));
    panApproval->setAlignment(Qt::AlignCenter);
    panApproval->setFrameShape(QFrame::Box);
    panApproval->setAutoFillBackground(true);
    QFont busy = font();
    busy.setPointSize(busy.pointSize() + 2);
    busy.setBold(true);
    panApproval->setFont(busy);
  }
  panApproval->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  panApproval->resize(320, 80);
  panApproval->move((width() - panApproval->width()) / 2, (height() - panApproval->height()) / 2);
  panApproval->raise();
  panApproval->show();
  panApproval->repaint();
}

void TfrmKGI150::HideApprovalPanel() {
  if (panApproval) panApproval->hide();
}

void TfrmKGI150::bbtDeleteClick() {
  const QString acceptDate = medAcceptDate->Text();
  if (acceptDate != GetTodayText()) {
    ShowErrorMessage(QStringLiteral("접수일자와 취소일자가 일치하지 않습니다."));
    return;
  }
  zelu::db::DbConnection& db = FormConnection();
  const QString season = CurrentSeason();
  const QString acceptNo = edt_AcceptNo->text();
  // A cancelled reception has its row and the reversal copy.
  const int rows = seasonpos::ReceptionRowCount(db, season, acceptNo);
  if (rows >= 2) {
    ShowErrorMessage(QStringLiteral("입금 취소된 자료입니다."));
    return;
  }
  if (rows == 0) {
    ShowInfoMessage(QStringLiteral("저장된 자료가 없습니다."));
    return;
  }
  if (!ShowQuestionMessage(QStringLiteral("자료를 삭제하시면 복구할 수 없습니다.\r\n삭제 하시겠습니까?"))) return;

  seasonpos::PosBill bill;
  bill.saleDate = acceptDate;
  bill.billNo = PadLeft(acceptNo, 5);
  const int printerPort = ReadPrinterPort();
  const bool printerOpen = printerPort > 0 && OpenReceiptPrinter(printerPort, 9600);
  const QString header = printerOpen ? seasonslip::SlipHeader(acceptDate, bill.billNo) : QString();

  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto atEnd = qScopeGuard([this, printerOpen] {
    HideApprovalPanel();
    QApplication::restoreOverrideCursor();
    if (printerOpen) CloseReceiptPrinter();
  });
  if (!ConnectDB()) return;

  // Cash receipts: cancelled at the network, then reversed and committed one by one.
  for (const seasonpos::LiveCashReceipt& r : seasonpos::LiveCashReceipts(db, bill)) {
    ShowApprovalPanel(QStringLiteral("현금영수증 취소 중입니다.\r잠시 기다리십시오."));
    QString approvalDate, approvalNo, resultCode, message, reportedNo;
    const QString idNo = r.idNo();
    if (!ApprovalCash(false, GetTodayText(), seasonpos::kSeasonUpjang, seasonpos::kSalePos, 0, 1, idNo, r.amount,
                      seasonpos::CashReceiptVat(r.amount), r.individualYn != QLatin1String("N"), r.agreeDate,
                      r.agreeNo, zelu::payment::DeskTerminalId(), QString(), 0, AppPath, 3, approvalDate, approvalNo,
                      resultCode, message, reportedNo)) {
      HideApprovalPanel();
      ShowErrorMessage(QStringLiteral("현금영수증 승인 취소를 하지 못했습니다.\r") + message);
      return;
    }
    try {
      zelu::db::DbTransaction tx(db);
      seasonpos::ReverseCashReceiptPayment(db, bill, season, r, approvalNo, approvalDate);
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      // The network has cancelled the receipt but the database still holds it as live.
      HideApprovalPanel();
      const seasonpos::UnsettledPayment p{QStringLiteral("현금영수증"), zelu::payment::maskIdNumber(idNo), r.agreeNo,
                                          r.amount,
                                          QStringLiteral("승인 취소됨(취소 승인번호 %1), 취소 자료 저장 실패").arg(approvalNo)};
      seasonpos::RecordUnsettledPayments(
          QStringLiteral("%1 %2-%3-%4").arg(acceptDate, seasonpos::kSeasonUpjang, seasonpos::kSalePos, bill.billNo),
          {p});
      ShowErrorMessage(e.message() + QStringLiteral("\r\r현금영수증은 취소되었으나 취소 자료를 저장하지 못했습니다.\r- ") +
                       seasonpos::DescribeUnsettledPayment(p) + QStringLiteral("\r\r기록: ") +
                       seasonpos::UnsettledPaymentsPath());
      return;
    }
    if (printerOpen)
      PrintReceipt(seasonslip::CashReceiptCancelSlip(header, r.individualYn == QLatin1String("N"), idNo, approvalDate,
                                                     approvalNo, r.amount),
                   3, true);
  }
  HideApprovalPanel();

  // Cards, the remaining payment and sale lines, the season-ticket rows and the reception.
  try {
    zelu::db::DbTransaction tx(db);
    const QList<seasonpos::LiveCardApproval> cards = seasonpos::LiveCardApprovals(db, bill);
    if (!cards.isEmpty()) ShowApprovalPanel(QStringLiteral("신용카드 취소 중입니다.\r잠시 기다리십시오."));
    for (const seasonpos::LiveCardApproval& c : cards) seasonpos::ReverseCardPayment(db, bill, c);
    HideApprovalPanel();
    seasonpos::ReverseRemainingPaymentLines(db, bill);
    seasonpos::ReverseSaleLines(db, bill);
    seasonpos::ReverseSeasonPayments(db, season, acceptNo);
    seasonpos::ReverseReception(db, season, acceptNo, acceptDate);
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    if (!e.message().isEmpty()) ShowErrorMessage(e.message());
    return;
  }
  ShowInfoMessage(QStringLiteral("정상적으로 취소 처리 하였습니다."));
  bbtCancelClick();
}
