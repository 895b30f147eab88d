// "입금등록": the payment of a new registration, its slips, and the sale posted with the
// reception in one transaction. When that transaction fails, the approvals taken in the
// payment dialog are cancelled again and whatever stays taken is recorded locally.
#include "seasonticket/registration/kgi150_deposit.h"

#include <QApplication>
#include <QScopeGuard>

#include "payment/cardmask.h"
#include "payment/cardsettings.h"
#include "payment/payinput.h"
#include "payment/paymentline.h"
#include "payment/vmcard.h"
#include "payment/zzh051.h"
#include "platform/db/dberror.h"
#include "seasonticket/common/depositslips.h"
#include "seasonticket/common/salesposting.h"
#include "seasonticket/common/unsettledpayments.h"
#include "seasonticket/registration/kgi150.h"
#include "shell/receipt.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using namespace kgi150;
using seasonpos::UnsettledPayment;

namespace {

// The desk's network: the KSNET card reader, no signature pad.
constexpr int kVanKind = 3;

QList<TPaymentLine> parsedLines(const QStringList& lines) {
  QList<TPaymentLine> parsed;
  for (const QString& text : lines)
    if (const auto line = TPaymentLine::parse(text)) parsed << *line;
  return parsed;
}

// What a deposit took, to be given back when its save failed.
struct TakenPayments {
  QString billNo;
  qint64 plainCash = 0;
  QList<TPaymentLine> receipts, cards, terminals;
};

// Cancels the approvals of a deposit that could not be saved: each card and cash receipt
// through the card unit (a cancel slip for each cash receipt), and lists what stays taken.
QList<UnsettledPayment> CancelTakenPayments(const TakenPayments& taken, const QString& acceptDate) {
  QList<UnsettledPayment> left;
  const int billNo = static_cast<int>(SafeStrToInt64(taken.billNo));
  const QString terminalId = zelu::payment::DeskTerminalId();
  ReceiptPrinterSession printer;
  const QString header = seasonslip::SlipHeader(acceptDate, taken.billNo);

  for (const TPaymentLine& r : taken.receipts) {
    const QString idNo = r.TrackData.isEmpty() ? r.CardNo : r.TrackData;
    QString approvalDate, approvalNo, resultCode, message, reportedNo;
    if (ApprovalCash(false, GetTodayText(), seasonpos::kSeasonUpjang, seasonpos::kSalePos, billNo, 1, idNo, r.Amount,
                     seasonpos::CashReceiptVat(r.Amount), r.Installments != 1, r.ApprovalDate, r.ApprovalNo, terminalId,
                     QString(), 0, AppPath, kVanKind, approvalDate, approvalNo, resultCode, message, reportedNo)) {
      if (printer.isOpen())
        PrintReceipt(
            seasonslip::CashReceiptCancelSlip(header, r.Installments == 1, idNo, approvalDate, approvalNo, r.Amount), 3,
            true);
    } else {
      left << UnsettledPayment{QStringLiteral("현금영수증"), zelu::payment::maskIdNumber(r.CardNo), r.ApprovalNo,
                               r.Amount, QStringLiteral("승인 취소 실패: ") + message};
    }
  }
  for (const TPaymentLine& c : taken.cards) {
    const bool keyed = c.TrackData.isEmpty();
    QString approvalDate, approvalNo, acquirerCode, acquirerName, issuerCode, issuerName, merchantNo, resultCode,
        message, signFileName, reportedNo;
    qint64 approvedAmount = 0;
    if (!ApprovalCard(false, GetTodayText(), seasonpos::kSeasonUpjang, seasonpos::kSalePos, billNo, 1,
                      keyed ? c.CardNo : c.TrackData, keyed, c.Amount, zelu::payment::CalcVat(c.Amount), 0,
                      c.Installments, c.ApprovalDate, c.ApprovalNo, terminalId, QString(), true, 0, 0, QString(), 0,
                      AppPath, kVanKind, approvalDate, approvalNo, acquirerCode, acquirerName, issuerCode, issuerName,
                      approvedAmount, merchantNo, resultCode, message, signFileName, reportedNo))
      left << UnsettledPayment{QStringLiteral("신용카드"), zelu::payment::maskCardNumber(c.CardNo), c.ApprovalNo,
                               c.Amount, QStringLiteral("승인 취소 실패: ") + message};
  }
  // A payment on a stand-alone terminal is cancelled there; cash is handed back at the desk.
  for (const TPaymentLine& t : taken.terminals)
    left << UnsettledPayment{QStringLiteral("카드단말기"), zelu::payment::maskCardNumber(t.CardNo), t.ApprovalNo,
                             t.Amount, QStringLiteral("단말기에서 취소하십시오")};
  if (taken.plainCash > 0)
    left << UnsettledPayment{QStringLiteral("현금"), QString(), QString(), taken.plainCash,
                             QStringLiteral("현금을 돌려주십시오")};
  return left;
}

}  // namespace

void TfrmKGI150::bbtipgumClick() { RegisterDeposit(); }

void TfrmKGI150::RegisterDeposit() {
  const FeeState fee = CurrentFee();
  const qint64 saleAmt = fee.saleAmt;
  if (saleAmt == 0) {
    ShowErrorMessage(QStringLiteral("판매 금액이 없습니다.\r요금 확인을 먼저 하십시오."));
    return;
  }
  zelu::db::DbConnection& db = FormConnection();
  const QString season = CurrentSeason();
  // The number the payment and the slips carry; the rows take it again inside the save.
  const QString billNo = PadLeft(PeekNextAcceptNo(db, season), 5);
  // A stored reception (paid, or found by the search) is not paid again.
  if (RefuseSavedReception()) return;

  qint64 cashTotal = 0;
  QStringList receiptLines, cardLines, terminalLines;
  DepositPaymentDialog(seasonpos::kSeasonUpjang, seasonpos::kSalePos, saleAmt, static_cast<int>(SafeStrToInt64(billNo)),
                       zelu::payment::DeskTerminalId(), 0, cashTotal, receiptLines, cardLines, terminalLines);

  TakenPayments taken;
  taken.billNo = billNo;
  taken.receipts = parsedLines(receiptLines);
  taken.cards = parsedLines(cardLines);
  taken.terminals = parsedLines(terminalLines);
  qint64 totalPaid = cashTotal;
  for (const TPaymentLine& line : taken.cards + taken.terminals) totalPaid += line.Amount;
  wneSeasonTicketAmt->setValue(totalPaid);
  if (totalPaid == 0) {
    ShowInfoMessage(QStringLiteral("결제 금액이 없습니다."));
    return;
  }
  taken.plainCash = cashTotal;
  for (const TPaymentLine& r : taken.receipts) taken.plainCash -= r.Amount;

  // Slips: one per cash receipt, a customer and a company copy per card.
  const QString acceptDate = medAcceptDate->Text();
  const int printerPort = ReadPrinterPort();
  if (printerPort > 0 && OpenReceiptPrinter(printerPort, 9600)) {
    const QString header = seasonslip::SlipHeader(acceptDate, billNo);
    for (const QString& text : receiptLines) {
      if (const auto line = TPaymentLine::parse(text))
        PrintReceipt(seasonslip::CashReceiptSlip(header, *line), 3, true);
      else
        ShowErrorMessage(kPaymentLineFormatError);
    }
    for (const QString& text : cardLines) {
      if (const auto line = TPaymentLine::parse(text)) {
        PrintReceipt(seasonslip::CardSlip(header, *line, false), 3, true);
        PrintReceipt(seasonslip::CardSlip(header, *line, true), 3, true);
      } else {
        ShowErrorMessage(kPaymentLineFormatError);
      }
    }
    CloseReceiptPrinter();
  }

  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  if (!ConnectDB()) return;
  QString failure;
  try {
    zelu::db::DbTransaction tx(db);
    // Numbered once inside the transaction: the reception and every payment row carry the same
    // reception and ticket numbers.
    const ReceptionRecord record = ReceptionFromScreen();
    const ReceptionNumbers numbers = TakeReceptionNumbers(db, season, record.memGubun);
    const QString& acceptNo = numbers.acceptNo;
    edt_AcceptNo->setText(acceptNo);

    seasonpos::DepositPosting d;
    d.bill.saleDate = acceptDate;
    d.bill.billNo = acceptNo;
    d.salesMethod = edtAcceptGubun1->text();
    d.item.menuCode = fee.menuCode;
    const TwEdit* items[5] = {edtGuestGubun, edtRateGubun, edtChasu, edt_daeso, edtApplyGubun};
    for (int i = 0; i < 5; ++i) d.item.menuItems[i] = items[i]->text();
    d.unitAmt = fee.unitAmt;
    d.saleAmt = saleAmt;
    d.payment.seasonYear = season;
    d.payment.acceptNo = acceptNo;
    d.payment.acceptDate = acceptDate;
    d.payment.memberNo = edtMemberNo->text();
    d.payment.memberName = record.memberName;
    d.payment.applicantName = edtAcceptName->text();
    d.payment.seasonTicketNo = numbers.ticketNo;
    d.payment.remarks = meoRemarks->toPlainText();
    d.cashTotal = cashTotal;
    d.cashReceiptLines = receiptLines;
    d.cardLines = cardLines;
    d.terminalLines = terminalLines;
    const seasonpos::PostingResult posted = seasonpos::PostDeposit(db, d);
    for (int i = 0; i < posted.badLines; ++i) ShowErrorMessage(kPaymentLineFormatError);
    if (saleAmt > 0)
      SaveReception(db, record, numbers);
    else
      ShowInfoMessage(QStringLiteral("시즌권 판매 가격이 0원입니다. 확인하세요."));
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    failure = e.message();
  } catch (const std::exception& e) {
    failure = QString::fromStdString(e.what());
  }
  if (!failure.isNull()) {
    normalCursor.dismiss();
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) ShowErrorMessage(failure);
    // Nothing of this deposit is stored: its approvals are cancelled again.
    const QList<UnsettledPayment> left = CancelTakenPayments(taken, acceptDate);
    if (left.isEmpty()) {
      ShowErrorMessage(QStringLiteral("입금 자료를 저장하지 못하여 결제 승인을 모두 취소하였습니다."));
      return;
    }
    const QString billText =
        QStringLiteral("%1 %2-%3-%4").arg(acceptDate, seasonpos::kSeasonUpjang, seasonpos::kSalePos, billNo);
    const bool recorded = seasonpos::RecordUnsettledPayments(billText, left);
    QString text = QStringLiteral("입금 자료를 저장하지 못했습니다.\r아래 결제는 취소되지 않았으니 단말기나 현금 창구에서 "
                                  "정산하십시오.\r");
    for (const UnsettledPayment& p : left) text += QStringLiteral("\r- ") + seasonpos::DescribeUnsettledPayment(p);
    text += recorded ? QStringLiteral("\r\r기록: ") + seasonpos::UnsettledPaymentsPath()
                     : QStringLiteral("\r\r기록 파일에 쓰지 못했습니다: ") + seasonpos::UnsettledPaymentsPath();
    ShowErrorMessage(text);
    return;
  }
  ShowInfoMessage(QStringLiteral("정상적으로 처리 하였습니다."));
  bbtCancelClick();
}
