// "등록수정": the shown reception changed or cancelled by the change code, with its main-ticket
// link, in one transaction.
#include <QApplication>
#include <QScopeGuard>

#include "platform/db/dberror.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/registration/kgi160.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

changecode::ChangeInput TfrmKGI160::ReadChangeInput() const {
  return panEntry->ReadChangeInput(medYear->Text(), RegistrationPanel::GridRow(rgrGrid, rgrGrid->currentRow()),
                                   wlbSelectName->text());
}

void TfrmKGI160::bbtipgumClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  if (!ConnectDB()) return;
  const QString code = edtSelect->text();
  // The hand-out date shows today before it is stored.
  if (code == changecode::kHandOut) SetText(medBlood_AcceptDate, GetTodayText());
  // The panel shows the current row: one not read in clear would save its stored values.
  if (!PersonalReadInClear(*rgrGrid->dataset(), rgrGrid->currentRow())) return;
  const changecode::ChangeInput in = ReadChangeInput();
  changecode::ChangeOutcome outcome;
  try {
    outcome = changecode::RunChangeCode(FormConnection(), code, in,
                                        {MainTicketNo, lb_Main_SeasonTicketNo->text(), lb_Main_SeasonTicketName->text()});
  } catch (const zelu::db::DbError& e) {
    // The change and its main-ticket link were rolled back together: the database's own text,
    // shown once the transaction has ended.
    if (!e.message().isEmpty()) ShowErrorMessage(e.message());
    return;
  }
  if (outcome.done()) {
    panEntry->RememberWritten(outcome.written);
    // The link written is the one the next change compares with.
    if (outcome.linkStep != changecode::LinkStep::None) MainTicketNo = lb_Main_SeasonTicketNo->text();
  }
  if (outcome.done() && code == changecode::kIssueAgain) edt_Print_YN->setText(outcome.previousPrintYn);
  ReportChangeOutcome(outcome);
}
