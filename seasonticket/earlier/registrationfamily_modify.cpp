// "등록수정" of the earlier registration screens: the shown reception's holder data changed,
// suspended, resumed, released for reprint or closed by the change code, in one transaction.
// The outcome is shown once the transaction has ended; the grid keeps what it showed until
// the next search.
#include <QApplication>
#include <QScopeGuard>

#include "platform/db/dberror.h"
#include "seasonticket/earlier/registrationfamily.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

changecode::ChangeInput RegistrationFamilyForm::ReadChangeInput() const {
  return panEntry->ReadChangeInput(medYear->Text(), RegistrationPanel::GridRow(rgrGrid, rgrGrid->currentRow()),
                                   wlbSelectName->text());
}

void RegistrationFamilyForm::bbtipgumClick() {
  // Only a screen with rules shows the button; the others cannot reach the action.
  if (!variant_.changeRules || bbtipgum->isHidden() || !bbtipgum->isEnabled()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  if (!ConnectDB()) return;
  const QString code = edtSelect->text();
  // The panel shows the current row: one not read in clear would save its stored values.
  if (!PersonalReadInClear(*rgrGrid->dataset(), rgrGrid->currentRow())) return;
  const changecode::ChangeInput in = ReadChangeInput();
  changecode::ChangeOutcome outcome;
  try {
    outcome = changecode::RunChangeCode(FormConnection(), *variant_.changeRules, code, in);
  } catch (const zelu::db::DbError& e) {
    // Everything was rolled back: the database's own text, shown after the transaction.
    if (!e.message().isEmpty()) ShowErrorMessage(e.message());
    return;
  }
  if (outcome.done()) panEntry->RememberWritten(outcome.written);
  if (outcome.done() && code == changecode::kIssueAgain) panEntry->edt_Print_YN->setText(outcome.previousPrintYn);
  RegistrationPanel::ReportChangeOutcome(outcome);
}
