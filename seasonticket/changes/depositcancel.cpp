#include "seasonticket/changes/depositcancel.h"

#include <QApplication>
#include <QScopeGuard>

#include "seasonticket/changes/changeform.h"
#include "seasonticket/common/depositslips.h"
#include "seasonticket/common/formparts.h"
#include "seasonticket/common/numbering.h"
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

}  // namespace changedeposit

void TfrmChangeForm::bbtDeleteClick() {
  Guard(bbtipgumcancel);
  if (!ShowQuestionMessage(QStringLiteral("자료를 삭제하시면 복구할 수 없습니다.\r\n삭제 하시겠습니까?"))) return;

  // To the end of the slips, no close of this screen, the main window or the program goes through.
  const MoneyInFlight inFlight(this);
  seasondeposit::SameDayCancelInput in;
  in.seasonYear = medYear->Text();
  in.acceptNo = edt_AcceptNo->text();
  in.acceptDate = medAcceptDate->Text();
  in.changeDate = edt_ChangeDate->Text();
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
