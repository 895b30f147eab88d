#include "seasonticket/changes/kgi260.h"


#include "platform/db/dberror.h"
#include "shell/zzc000.h"

TfrmKGI260::TfrmKGI260(QWidget* parent) : TfrmChangeForm(Screen::Change, parent) {
  setObjectName(QStringLiteral("frmKGI260"));
}

void TfrmKGI260::HandOver() {
  // The outcome is shown after the commit or rollback, never inside the transaction.
  QString error;
  bool saved = false;
  try {
    auto& db = FormConnection();
    zelu::db::DbTransaction tx(db);
    SaveChangeSaleLines();
    SaveChangeTicket();
    tx.commit();
    saved = true;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (saved) {
    ShowInfoMessage(QStringLiteral("정상적으로 처리 하였습니다."));
    SetMessage(QStringLiteral("자료를 저장했습니다."));
  } else if (!error.isEmpty()) {
    ShowErrorMessage(error);
  }
  bbtCancelClick();
}
