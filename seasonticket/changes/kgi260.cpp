#include "seasonticket/changes/kgi260.h"

#include <QApplication>
#include <QScopeGuard>

#include "platform/db/dberror.h"
#include "seasonticket/reception/numbering.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

TfrmKGI260::TfrmKGI260(QWidget* parent) : TfrmChangeForm(Screen::Change, parent) {
  setObjectName(QStringLiteral("frmKGI260"));
}

void TfrmKGI260::HandOver() {
  // The outcome is shown after the commit or rollback, never inside the transaction.
  QString error;
  bool saved = false;
  ChangeNumbers = {};
  try {
    ChangeInput = TicketInputFromScreen();
    // The replaced reception's photo stays on the reversal row; the new row takes the one of
    // the kind: the replaced reception's for a reissue or ticket-kind change, else the one
    // registered for the new holder, if any.
    ChangeInput.oldHolderPhoto = seasonticket::HolderPhoto(Image6, Image6Jpeg);
    ChangeInput.newHolderPhoto = NewTicketPhoto(ChangeInput.applyGubun);
    if (ConnectDB()) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
      ChangeNumbers = changesave::SaveChange(FormConnection(), ChangeInput);
      saved = true;
    }
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (saved) {
    wlbSeasonNum1->setText(ChangeNumbers.ticketNo);
    ShowInfoMessage(QStringLiteral("정상적으로 처리 하였습니다."));
    SetMessage(QStringLiteral("자료를 저장했습니다."));
  } else if (!error.isEmpty()) {
    ShowErrorMessage(error);
  }
  bbtCancelClick();
}
