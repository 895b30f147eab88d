// "입금등록": the reception number is reserved, the money taken in the payment dialog under
// that number, the slips printed, and the deposit service posts and saves it. Messages are
// shown only after its transaction has ended.
#include "seasonticket/registration/kgi150_deposit.h"

#include <QApplication>
#include <QScopeGuard>

#include "payment/cardsettings.h"
#include "payment/zzh051.h"
#include "platform/db/dberror.h"
#include "seasonticket/common/commitwrites.h"
#include "seasonticket/money/deposit.h"
#include "seasonticket/posting/depositslips.h"
#include "seasonticket/registration/kgi150.h"
#include "shell/moneyinflight.h"
#include "shell/receipt.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using namespace kgi150;

void kgi150::ShowDepositMessages(const QList<seasondeposit::Message>& messages) {
  for (const seasondeposit::Message& m : messages) {
    if (m.kind == seasondeposit::MessageKind::Error)
      ShowErrorMessage(m.text);
    else
      ShowInfoMessage(m.text);
  }
}

void TfrmKGI150::bbtipgumClick() { RegisterDeposit(); }

void TfrmKGI150::RegisterDeposit() {
  const FeeState fee = CurrentFee();
  if (fee.saleAmt == 0) {
    ShowErrorMessage(QStringLiteral("판매 금액이 없습니다.\r요금 확인을 먼저 하십시오."));
    return;
  }
  // A stored reception (paid, or found by the search) is not paid again.
  if (RefuseSavedReception()) return;
  // The fee is paid only for the codes it was checked for.
  if (RefuseFeeOfOtherCodes()) return;
  // The holder the fee check required may have been emptied since: no money is taken for it.
  if (RefuseMissingHolder()) return;
  // Read before any money is taken: a photo that cannot be stored stops here.
  seasondeposit::DepositInput in;
  in.reception = ReceptionFromScreen();
  in.salesMethod = edtAcceptGubun1->text();
  in.item.menuCode = fee.menuCode;
  const TwEdit* items[5] = {edtGuestGubun, edtRateGubun, edtChasu, edt_daeso, edtApplyGubun};
  for (int i = 0; i < 5; ++i) in.item.menuItems[i] = items[i]->text();
  zelu::db::DbConnection& db = FormConnection();
  const QString season = CurrentSeason();
  if (!ConnectDB()) return;
  // The number the approvals, the slips and the rows carry: reserved before any money is taken,
  // and only for a reception date and a bill (dated today) on calendar days of open sale days
  // not after today (the save checks them again).
  if (!PostingDayOrShowError(db, seasonpos::kAcceptDayLabel, in.reception.acceptDate) ||
      !PostingDayOrShowError(db, seasonpos::kSaleDayLabel, GetTodayText()))
    return;
  QString acceptNo;
  try {
    acceptNo = ReserveAcceptNo(db, season, GetTodayText());
  } catch (const zelu::db::DbError& e) {
    ShowErrorMessage(e.message());
    return;
  }
  edt_AcceptNo->setText(acceptNo);

  // To the end of the slips, no close of this screen, the main window or the program goes through.
  const MoneyInFlight inFlight(this);
  qint64 cashTotal = 0;
  QStringList receiptLines, cardLines, terminalLines;
  const PlainCashRefusal noPlainCash(seasonpos::PlainCashNotRecorded(in.salesMethod));
  DepositPaymentDialog(seasonpos::kSeasonUpjang, seasonpos::kSalePos, fee.saleAmt,
                       static_cast<int>(SafeStrToInt64(acceptNo)), zelu::payment::DeskTerminalId(), 0, cashTotal,
                       receiptLines, cardLines, terminalLines);

  in.acceptNo = acceptNo;
  in.asked = fee.saleAmt;
  in.cashTotal = cashTotal;
  in.cashReceipts = seasondeposit::ReadPaymentLines(receiptLines, in.unreadableLines);
  in.cards = seasondeposit::ReadPaymentLines(cardLines, in.unreadableLines);
  in.terminals = seasondeposit::ReadPaymentLines(terminalLines, in.unreadableLines);
  const qint64 totalPaid = seasondeposit::PaidTotal(in);
  wneSeasonTicketAmt->setValue(totalPaid);
  if (totalPaid == 0) {
    // Nothing taken: the reserved number stays a gap.
    edt_AcceptNo->clear();
    ShowInfoMessage(QStringLiteral("결제 금액이 없습니다."));
    return;
  }

  // Slips: one per cash receipt, a customer and a company copy per card.
  const QString acceptDate = medAcceptDate->Text();
  in.slipHeader = seasonslip::SlipHeader(acceptDate, acceptNo);
  seasonslip::PrintPaymentSlips(in.slipHeader, receiptLines, cardLines,
                                [] { ShowErrorMessage(kPaymentLineFormatError); });

  seasondeposit::DepositResult result;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    result = seasondeposit::SaveDeposit(db, in, seasondeposit::DeskHooks(this));
  }
  if (!result.saved) edt_AcceptNo->clear();  // the reserved number stays a gap
  ShowDepositMessages(result.messages);
  if (result.saved) bbtCancelClick();
}
