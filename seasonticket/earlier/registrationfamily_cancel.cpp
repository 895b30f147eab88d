// "시즌권취소": the shown reception cancelled against a fee. The fee is taken in the payment
// dialog under a reserved bill number and its slips printed; the deposit service posts the
// fee sale and reverses the reception in one transaction. Every box comes before the money is
// taken or after that transaction has ended.
#include <QApplication>
#include <QScopeGuard>

#include "payment/cardsettings.h"
#include "payment/zzh051.h"
#include "platform/db/dberror.h"
#include "seasonticket/earlier/feepayment.h"
#include "seasonticket/earlier/registrationfamily.h"
#include "seasonticket/money/feecancel.h"
#include "seasonticket/posting/depositslips.h"
#include "seasonticket/reception/numbering.h"
#include "shell/closedday.h"
#include "shell/moneyinflight.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

void RegistrationFamilyForm::bbtipgum1Click() { CancelSeasonTicket(); }

void RegistrationFamilyForm::CancelSeasonTicket() {
  RegistrationPanel* p = panEntry;
  if (p->edtAcceptGubun1->text().isEmpty()) {
    ShowInfoMessage(QStringLiteral("필수입력항목인 영업방법 항목이  등록되지 않았습니다."));
    p->edtAcceptGubun1->setFocus(Qt::OtherFocusReason);
    return;
  }
  p->edt_FeeAmt->setValue(seasondeposit::kCancellationFee);
  ShowInfoMessage(QStringLiteral("시즌권 취소입니다, 명의개서료 금액을 확인하세요."));
  const qint64 saleAmt = p->edt_SaleAmt->Value();
  if (saleAmt == 0) {
    ShowErrorMessage(QStringLiteral("시즌권취소시 명의개서료 금액이 없습니다.\r요금 확인을 먼저 하십시오."));
    return;
  }

  // Everything read before any money is taken (a photo that cannot be stored stops here). The
  // reversal is the same in every copy; only KGI180 shows the button.
  const changecode::ChangeRules& rules = variant_.changeRules ? *variant_.changeRules : earlier::Kgi180ChangeRules();
  // The panel shows the current row: one not read in clear would save its stored values.
  if (!PersonalReadInClear(*rgrGrid->dataset(), rgrGrid->currentRow())) return;
  seasondeposit::CancellationInput in;
  in.rules = &rules;
  in.reception = ReadChangeInput();
  in.memberName = p->wlbMemberName->text();
  in.fee = p->edt_FeeAmt->Value();
  in.paid.reception.seasonYear = in.reception.seasonYear;
  // The fee is money taken today: its bill, slips and rows are of the business date, whatever
  // date the reception shows.
  in.paid.reception.acceptDate = GetTodayText();
  in.paid.salesMethod = p->edtAcceptGubun1->text();
  in.paid.item.menuCode = p->wlbMenu_Code->text();
  const TwEdit* items[5] = {p->edtGuestGubun, p->edtRateGubun, p->edtChasu, p->edt_daeso, p->edtApplyGubun};
  for (int i = 0; i < 5; ++i) in.paid.item.menuItems[i] = items[i]->text();

  zelu::db::DbConnection& db = FormConnection();
  if (!ConnectDB()) return;
  changecode::ChangeOutcome check;
  try {
    check = changecode::CheckCancellable(db, rules, in.reception);
    if (check.done()) {
      const QString closed = PostingDayRefusal(db, seasonpos::kSaleDayLabel, in.paid.reception.acceptDate);
      if (!closed.isEmpty()) check = {changecode::ChangeStatus::Refused, closed, {}, {}};
    }
    // The bill number of the dialog, the slips and every POS row: reserved, so no other
    // desk's bill or reception takes it.
    if (check.done())
      in.paid.acceptNo = seasonticket::ReserveAcceptNo(db, in.reception.seasonYear, in.paid.reception.acceptDate);
  } catch (const zelu::db::DbError& e) {
    ShowErrorMessage(e.message());
    return;
  }
  if (!check.done()) return RegistrationPanel::ReportChangeOutcome(check);

  // To the end of the slips, no close of this screen, the main window or the program goes through.
  const MoneyInFlight inFlight(this);
  qint64 cashTotal = 0;
  QStringList receiptLines, cardLines, terminalLines;
  const PlainCashRefusal noPlainCash(seasonpos::PlainCashNotRecorded(in.paid.salesMethod));
  earlier::FeePaymentDialog(true, seasonpos::kSeasonUpjang, seasonpos::kSalePos, saleAmt,
                            static_cast<int>(SafeStrToInt64(in.paid.acceptNo)), zelu::payment::DeskTerminalId(), 0,
                            cashTotal, receiptLines, cardLines, terminalLines);
  in.paid.asked = saleAmt;
  in.paid.cashTotal = cashTotal;
  in.paid.cashReceipts = seasondeposit::ReadPaymentLines(receiptLines, in.paid.unreadableLines);
  in.paid.cards = seasondeposit::ReadPaymentLines(cardLines, in.paid.unreadableLines);
  in.paid.terminals = seasondeposit::ReadPaymentLines(terminalLines, in.paid.unreadableLines);
  // Terminal payments count: money taken on the terminal is recorded like any other.
  const qint64 paid = seasondeposit::PaidTotal(in.paid);
  p->wneSeasonTicketAmt->setValue(paid);
  if (paid == 0) {
    ShowInfoMessage(QStringLiteral("결제 금액이 없습니다."));
    return;
  }

  in.paid.slipHeader = seasonslip::SlipHeader(in.paid.reception.acceptDate, in.paid.acceptNo);
  seasonslip::PrintPaymentSlips(in.paid.slipHeader, receiptLines, cardLines,
                                [] { ShowErrorMessage(kPaymentLineFormatError); });

  seasondeposit::DepositResult result;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    result = seasondeposit::SaveCancellation(db, in, seasondeposit::DeskHooks(this));
  }
  for (const seasondeposit::Message& m : result.messages) {
    if (m.kind == seasondeposit::MessageKind::Error)
      ShowErrorMessage(m.text);
    else
      ShowInfoMessage(m.text);
  }
  if (result.saved) bbtCancelClick();
}
