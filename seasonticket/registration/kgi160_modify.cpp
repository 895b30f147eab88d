// "등록수정": the shown reception changed or cancelled by the change code, in one
// transaction, with the main-ticket link saved after the commit.
#include <QApplication>
#include <QScopeGuard>

#include "platform/db/dberror.h"
#include "seasonticket/common/changecode.h"
#include "seasonticket/common/numbering.h"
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
  changecode::ChangeOutcome outcome;
  try {
    outcome = changecode::RunChangeCode(
        FormConnection(), code, ReadChangeInput(),
        {MainTicketNo, lb_Main_SeasonTicketNo->text(), lb_Main_SeasonTicketName->text()});
  } catch (const zelu::db::DbError& e) {
    // Rolled back (or, from the link step, after the commit): the database's own text.
    if (!e.message().isEmpty()) ShowErrorMessage(e.message());
    return;
  }
  if (outcome.done() && code == changecode::kIssueAgain) edt_Print_YN->setText(outcome.previousPrintYn);
  ReportChangeOutcome(outcome);
}
