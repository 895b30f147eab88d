// Actions on the shown reception: the fee check, the reception check (F2), the supervisor's
// identification change, the photo delete, the main-ticket choice and the print.
#include <QApplication>
#include <QScopeGuard>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/reportviewer/rdviewer40.h"
#include "platform/reportviewer/serverreportrequest.h"
#include "seasonticket/common/changesql.h"
#include "seasonticket/common/photocheck.h"
#include "seasonticket/common/seasonlookups.h"
#include "seasonticket/registration/kgi160.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {
// Runs a write in the open transaction or one of its own; a failure is rolled back, shown as
// "not saved" with its text, and goes on to the standard error report.
template <class Write>
void saveWith(Write write) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  auto& db = TfrmZZI000::FormConnection();
  if (!db.isConnected()) db.open();
  try {
    zelu::db::DbTransaction tx(db);
    write(db);
    tx.commit();
  } catch (const std::exception& e) {
    ShowErrorMessage(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + QString::fromUtf8(e.what()));
    throw;
  }
}
}  // namespace

// ---------------------------------------------------------------- fee and reception checks

void TfrmKGI160::bbtRateClick() { panEntry->CheckFee(medYear->Text()); }

// F2: the reception check. It never falls back on the grid save of the base form.
void TfrmKGI160::bbtSaveClick() { panEntry->CheckReception(medYear->Text()); }

// ---------------------------------------------------------------- identification change

void TfrmKGI160::bbtChangeIDNOClick() {
  // The number shown beside the button is the shown row's only when its display completed.
  if (!panEntry->RowShownWhole()) {
    ShowErrorMessage(changecode::kMsgNotShown);
    return;
  }
  const changecode::ChangeInput shown = ReadChangeInput();
  const QStringList idNo = {QStringLiteral("ID_NO")};
  changecode::ShownReception written;
  saveWith([&](zelu::db::DbConnection& db) {
    // Never over a number another desk changed since it was read.
    changecode::RequireShownRow(db, changecode::TablePair::Receptions, shown, idNo);
    prcChangIDNO.setParam(QStringLiteral("ASEASON_YEAR"), medYear->Text());
    prcChangIDNO.setParam(QStringLiteral("AACCEPT_NO"), edt_AcceptNo->text());
    prcChangIDNO.setParam(QStringLiteral("AID_NO"), edt_ChangeIDNO->text().left(7));
    prcChangIDNO.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
    prcChangIDNO.setParam(QStringLiteral("AU_IP"), LocalIP);
    prcChangIDNO.exec();
    const QString refusal = prcChangIDNO.param(QStringLiteral("AERROR_MSG"));
    if (!refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
    written = changecode::ReadBackShown(db, changecode::TablePair::Receptions, shown, idNo);
  });
  panEntry->RememberWritten(written);
  ShowInfoMessage(QStringLiteral("주민등록번호 변경이 완료되었습니다"));
  SetMessage(QStringLiteral("자료를 저장했습니다."));
  DataChanged = false;
}

// ---------------------------------------------------------------- photo delete

void TfrmKGI160::bbt_Photo_DelClick() {
  if (!ReceptionShown()) {
    ShowInfoMessage(QStringLiteral("조회된 접수가 없습니다."));
    return;
  }
  const int row = rgrGrid->currentRow();
  if (rgrGrid->cell(row, colPicture) == QLatin1String("N")) return;
  if (!panEntry->RowShownWhole()) {
    ShowErrorMessage(changecode::kMsgNotShown);
    return;
  }
  if (!ShowQuestionMessage(QStringLiteral("사진 자료를 삭제하시겠습니까?"))) return;
  const changecode::ChangeInput shown = ReadChangeInput();
  const QStringList picture = {QStringLiteral("PICTURE")};
  changecode::ShownReception written;
  saveWith([&](zelu::db::DbConnection& db) {
    // Only the photo the display read: a photo replaced meanwhile stays.
    changecode::RequireShownRow(db, changecode::TablePair::Receptions, shown, picture);
    photocheck::BackToWorkList(db, medYear->Text(), edt_AcceptNo->text(), rgrGrid->cell(row, colUseYn));
    zelu::db::SqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE KG220MS SET PICTURE = :PICTURE, U_EMP_NO = :U_EMP_NO, U_IP = :U_IP "
                             "WHERE SEASON_YEAR = :SEASON AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN"));
    q.bind(QStringLiteral("PICTURE"), QVariant(QMetaType(QMetaType::QByteArray)));
    q.bind(QStringLiteral("U_EMP_NO"), LoginEmpNo);
    q.bind(QStringLiteral("U_IP"), LocalIP);
    q.bind(QStringLiteral("SEASON"), medYear->Text());
    q.bind(QStringLiteral("ACCEPT_NO"), edt_AcceptNo->text());
    q.bind(QStringLiteral("USE_YN"), rgrGrid->cell(row, colUseYn));
    q.execOrThrow();
    zelu::db::RequireRowsAffected(q);
    written = changecode::ReadBackShown(db, changecode::TablePair::Receptions, shown, picture);
  });
  panEntry->RememberWritten(written);
  // The held photo goes too, so a modification does not save the deleted photo back.
  ClearPhoto();
  rgrGrid->setCell(row, colPicture, QStringLiteral("N"));
  ShowInfoMessage(QStringLiteral("사진 자료를 삭제했습니다."));
  SetMessage(QStringLiteral("자료를 저장했습니다."));
  DataChanged = false;
}

// ---------------------------------------------------------------- main ticket

void TfrmKGI160::sbtMain_SeasonTicketNoClick() {
  QString mainNo, mainName;
  if (!ShowMainTicketHelp(edt_Season_No->text(), mainNo, mainName)) return;
  lb_Main_SeasonTicketNo->setText(mainNo);
  lb_Main_SeasonTicketName->setText(mainName);
}

void TfrmKGI160::bbtMain_SeasonTicketNo_ClearClick() {
  lb_Main_SeasonTicketNo->clear();
  lb_Main_SeasonTicketName->clear();
}

// ---------------------------------------------------------------- print

void TfrmKGI160::bbtPrintClick() {
  if (!ReceptionShown()) {
    ShowInfoMessage(QStringLiteral("조회된 접수가 없습니다."));
    return;
  }
  // The reception sheet: season, reception number and name, then the state with no blank
  // before it.
  using namespace zelu::report;
  const ReportOptions options = ReportOptions()
                                    .add(medYear->Text())
                                    .add(edt_AcceptNo->text())
                                    .add(edtAcceptName->text())
                                    .add(rgrGrid->cell(rgrGrid->currentRow(), colUseYn), QString())
                                    .wait();
  const ServerReportRequest request = ServerReportRequest::make(ReportHosts::read(AppPath), QStringLiteral("KGS161"), options);
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  Rdviewer401->Print(request);
}
