// "입금취소(현장당일)": the checks and the question here, the cancel itself in the deposit
// service; its messages are shown once its transactions have ended.
#include <QApplication>
#include <QScopeGuard>

#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/money/deposit.h"
#include "seasonticket/posting/depositslips.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/kgi150_deposit.h"
#include "shell/moneyinflight.h"
#include "shell/receipt.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using namespace kgi150;

void TfrmKGI150::ShowApprovalPanel(const QString& text) { formparts::showBusyPanel(this, panApproval, text); }

void TfrmKGI150::HideApprovalPanel() { formparts::showBusyPanel(this, panApproval, {}); }

void TfrmKGI150::bbtDeleteClick() {
  const QString acceptDate = medAcceptDate->Text();
  zelu::db::DbConnection& db = FormConnection();
  const QString season = CurrentSeason();
  const QString acceptNo = edt_AcceptNo->text();
  // The cancel's own check: the money was booked today, whatever reception date was typed.
  if (const QString day = seasondeposit::SameDayCancelDayRefusal(db, season, acceptNo); !day.isEmpty()) {
    ShowErrorMessage(day);
    return;
  }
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

  // To the end of the slips, no close of this screen, the main window or the program goes through.
  const MoneyInFlight inFlight(this);
  const int printerPort = ReadPrinterPort();
  const bool printerOpen = printerPort > 0 && OpenReceiptPrinter(printerPort, 9600);
  seasondeposit::SameDayCancelResult result;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normalCursor = qScopeGuard([this] {
      HideApprovalPanel();
      QApplication::restoreOverrideCursor();
    });
    seasondeposit::SameDayCancelHooks hooks;
    hooks.connect = [](QString* error) { return ConnectDB(error); };
    hooks.progress = [this](const QString& text) {
      if (text.isEmpty())
        HideApprovalPanel();
      else
        ShowApprovalPanel(text);
    };
    result = seasondeposit::CancelSameDay(db, {season, acceptNo, acceptDate, {}, {}}, hooks);
  }
  // One cancel slip per receipt the network cancelled; the customer's and the company's card
  // cancel slips per card, as the change screens print them.
  if (printerOpen) {
    const QString header = seasonslip::SlipHeader(acceptDate, PadLeft(acceptNo, 5));
    for (const seasondeposit::CancelledReceipt& r : result.receipts)
      PrintReceipt(seasonslip::CashReceiptCancelSlip(header, r.business, r.idNo, r.approvalDate, r.approvalNo, r.amount),
                   3, true);
    for (const seasonslip::CardCancel& c : result.cards) {
      PrintReceipt(seasonslip::CardCancelSlip(header, c, false), 3, true);
      PrintReceipt(seasonslip::CardCancelSlip(header, c, true), 3, true);
    }
    CloseReceiptPrinter();
  }
  ShowDepositMessages(result.messages);
  if (result.done) bbtCancelClick();
}
