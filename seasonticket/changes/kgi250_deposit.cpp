// "입금등록" of the transfer screen: the new reception number is reserved, the money taken in
// the payment dialog under it, the slips printed, and the booking writes every row of the
// change in one transaction. Messages are shown only after that transaction has ended.
#include <QApplication>
#include <QScopeGuard>

#include "payment/cardsettings.h"
#include "platform/db/dberror.h"
#include "seasonticket/changes/depositcancel.h"
#include "seasonticket/changes/kgi250.h"
#include "seasonticket/posting/depositslips.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/reception.h"
#include "shell/moneyinflight.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using transferbooking::TransferInput;

TransferInput TfrmKGI250::TransferFromScreen() {
  TransferInput in = TicketInputFromScreen();
  in.amountDue = edt_SaleAmt->Value();
  in.fee = edt_FeeAmt->Value();
  in.keepOldTicket = chk_OldTicketYN->isChecked();
  in.notice3 = wlbNotice3->text();
  in.remarks3 = meoRemarks3->toPlainText();
  in.areaCode = edtAreaGubun->text();
  in.areaName = wlbAreaName->text();
  in.age = lblNewAge->text();
  in.signCode = edtSignGubun->text();
  // The replaced holder's photo stays on the reversal row; the new row takes the new
  // holder's (if one was registered) on a transfer. Throws when a picture cannot be stored.
  in.oldHolderPhoto = seasonticket::HolderPhoto(Image6, Image6Jpeg);
  in.newHolderPhoto = NewTicketPhoto(in.applyGubun);

  // The fee menu of the new ticket, built from its codes when the pricing left none.
  if (wlbMenu_Code->text().size() < 10)
    wlbMenu_Code->setText(in.memGubun + in.rateGubun + in.chasu + in.changeDaeso + in.yearCnt2 +
                          edt_MjobDC2->text());
  in.paid.item.menuCode = wlbMenu_Code->text();
  const QString items[5] = {in.memGubun, in.rateGubun, in.chasu, in.changeDaeso, in.applyGubun};
  for (int i = 0; i < 5; ++i) in.paid.item.menuItems[i] = items[i];
  in.paid.salesMethod = QStringLiteral("10");
  in.paid.reception.seasonYear = in.seasonYear;
  in.paid.reception.acceptDate = in.changeDate;
  return in;
}

void TfrmKGI250::SaveTransferDeposit() {
  // Everything read before any money is taken: a photo that cannot be stored stops here.
  TransferInput in;
  try {
    in = TransferFromScreen();
  } catch (const std::exception& e) {
    ShowErrorMessage(QString::fromUtf8(e.what()));
    return;
  }
  zelu::db::DbConnection& db = FormConnection();
  if (!ConnectDB()) return;
  // The reception's state and the change date are checked before the number is reserved and the
  // dialog opens: a refused transfer takes no money. The booking checks them again.
  // The number the approvals, the slips and the rows carry: reserved before any money is taken,
  // with the change date as sale date.
  try {
    if (const QString refusal = transferbooking::RefusalBeforePayment(db, in); !refusal.isEmpty()) {
      ShowErrorMessage(refusal);
      return;
    }
    in.paid.acceptNo = seasonticket::ReserveAcceptNo(db, in.seasonYear, in.changeDate);
  } catch (const zelu::db::DbError& e) {
    ShowErrorMessage(e.message());
    return;
  }
  edt_AcceptNo1->setText(in.paid.acceptNo);

  // To the end of the slips, no close of this screen, the main window or the program goes through.
  const MoneyInFlight inFlight(this);
  qint64 cashTotal = 0;
  QStringList receiptLines, cardLines, terminalLines;
  kgi250::TransferPaymentDialog(seasonpos::kSeasonUpjang, seasonpos::kSalePos, in.amountDue,
                                static_cast<int>(SafeStrToInt64(in.paid.acceptNo)), zelu::payment::DeskTerminalId(),
                                0, cashTotal, receiptLines, cardLines, terminalLines);
  in.paid.asked = in.amountDue;
  in.paid.cashTotal = cashTotal;
  in.paid.cashReceipts = seasondeposit::ReadPaymentLines(receiptLines, in.paid.unreadableLines);
  in.paid.cards = seasondeposit::ReadPaymentLines(cardLines, in.paid.unreadableLines);
  in.paid.terminals = seasondeposit::ReadPaymentLines(terminalLines, in.paid.unreadableLines);
  // Terminal payments count: money taken only at the terminal is booked like any other.
  if (seasondeposit::PaidTotal(in.paid) == 0) {
    edt_AcceptNo1->clear();  // the reserved number stays a gap
    ShowInfoMessage(QStringLiteral("결제 금액이 없습니다."));
    return;
  }

  // Slips: the replaced reception's date in the header; cash receipts, then two per card.
  in.paid.slipHeader = seasonslip::SlipHeader(in.acceptDate, in.paid.acceptNo);
  seasonslip::PrintPaymentSlips(in.paid.slipHeader, receiptLines, cardLines,
                                [] { ShowErrorMessage(kPaymentLineFormatError); });

  transferbooking::TransferResult result;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    result = transferbooking::SaveTransfer(db, in, seasondeposit::DeskHooks(this));
  }
  if (result.deposit.saved) {
    LastTransfer = result.numbers;
    wlbSeasonNum1->setText(result.numbers.ticketNo);
  } else {
    edt_AcceptNo1->clear();
  }
  changedeposit::ShowMessages(result.deposit.messages);
  if (result.deposit.saved) bbtCancelClick();
}
