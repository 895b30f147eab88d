#include "seasonticket/changes/depositcancel.h"

#include <QApplication>
#include <QScopeGuard>

#include "seasonticket/changes/changeform.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/posting/depositslips.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/closedday.h"
#include "shell/moneyinflight.h"
#include "shell/receipt.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

namespace changedeposit {

void ShowMessages(const QList<seasondeposit::Message>& messages) {
  for (const seasondeposit::Message& m : messages) {
    if (m.kind == seasondeposit::MessageKind::Error)
      ShowErrorMessage(m.text);
    else
      ShowInfoMessage(m.text);
  }
}

QString CancelRefusal(zelu::db::DbConnection& db, const seasondeposit::SameDayCancelInput& in) {
  zelu::db::DbTransaction readOnly(db);  // never committed: the reads' locks end with it
  const QString state =
      receptionstate::Check(db, receptionstate::Operation::ChangeDepositCancel, in.seasonYear, in.acceptNo);
  if (!state.isEmpty()) return state;
  if (const QString day = PostingDayRefusal(db, seasonpos::kChangeDayLabel, in.changeDate); !day.isEmpty())
    return day;
  return ClosedDayRefusal(db, seasonpos::PostedBillDates(db, in.seasonYear, seasonticket::PadLeft(in.acceptNo, 5)));
}

}  // namespace changedeposit

void TfrmChangeForm::bbtDeleteClick() {
  Guard(bbtipgumcancel);
  seasondeposit::SameDayCancelInput in;
  in.seasonYear = medYear->Text();
  in.acceptNo = edt_AcceptNo->text();
  in.acceptDate = medAcceptDate->Text();
  in.changeDate = edt_ChangeDate->Text();
  // A cancel that would be refused is said before the question; the cancel checks the state again.
  if (!ConnectDB()) return;
  if (const QString refusal = changedeposit::CancelRefusal(FormConnection(), in); !refusal.isEmpty()) {
    ShowErrorMessage(refusal);
    return;
  }
  if (!ShowQuestionMessage(QStringLiteral("자료를 삭제하시면 복구할 수 없습니다.\r\n삭제 하시겠습니까?"))) return;

  // To the end of the slips, no close of this screen, the main window or the program goes through.
  const MoneyInFlight inFlight(this);
  const int printerPort = ReadPrinterPort();
  const bool printerOpen = printerPort > 0 && OpenReceiptPrinter(printerPort, 9600);
  if (printerOpen) in.slipHeader = seasonslip::SlipHeader(in.acceptDate, seasonticket::PadLeft(in.acceptNo, 5));

  seasondeposit::SameDayCancelResult result;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normalCursor = qScopeGuard([this] {
      formparts::showBusyPanel(this, panApproval, {});
      QApplication::restoreOverrideCursor();
    });
    seasondeposit::SameDayCancelHooks hooks;
    hooks.connect = [](QString* error) { return ConnectDB(error); };
    hooks.progress = [this](const QString& text) { formparts::showBusyPanel(this, panApproval, text); };
    result = seasondeposit::CancelChangeDeposit(FormConnection(), in, hooks);
  }
  // The slips of the cancels the networks confirmed, once the transaction has ended.
  if (printerOpen) {
    for (const QString& slip : result.slips) PrintReceipt(slip, 3, true);
    CloseReceiptPrinter();
  }
  changedeposit::ShowMessages(result.messages);
  if (result.done) bbtCancelClick();
}
