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
#include "seasonticket/lookups/seasonlookups.h"
#include "seasonticket/reception/changesql.h"
#include "seasonticket/reception/photocheck.h"
#include "seasonticket/reception/receptionstate.h"
#include "seasonticket/registration/kgi160.h"
#include "seasonticket/registration/kgi160_procs.h"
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

// The shown reception whose photo is removed (its key, its state and the photo its display
// read: ChangeInput.shown), and the writing workstation.
struct ReceptionPhotoDelete {
  changecode::ChangeInput shown = {};
  QString empNo = {};
  QString ip = {};
};

const zelu::db::ProcContract kDeleteReceptionPhotoContract{
    .params = {{.name = "SEASON_YEAR", .label = "시즌년도", .kind = zelu::db::ParamKind::Code, .length = 4, .required = true,
                .meaning = zelu::db::Meaning::Key, .why = "the season of the reception shown"},
               {.name = "ACCEPT_NO", .label = "접수번호", .kind = zelu::db::ParamKind::Code, .length = 5, .required = true,
                .meaning = zelu::db::Meaning::Key, .why = "the reception shown; none in its shown state is refused"},
               {.name = "USE_YN", .label = "접수사용여부", .kind = zelu::db::ParamKind::Code, .length = 1, .required = true,
                .meaning = zelu::db::Meaning::Key,
                .why = "the state of the row shown, part of its key; a row no longer in it is refused"},
               zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    .needs = "the reception shown whole, its row in the shown state still holding the photo its display read (the "
             "bytes are no parameter), and a photo there; the row goes back on the photo check's work list"};

zelu::db::ProcParams DeleteReceptionPhotoContractParams(const ReceptionPhotoDelete& in) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("SEASON_YEAR"), in.shown.seasonYear);
  p.setValue(QStringLiteral("ACCEPT_NO"), in.shown.acceptNo);
  p.setValue(QStringLiteral("USE_YN"), in.shown.rowUseYn);
  p.setValue(QStringLiteral("AU_EMP_NO"), in.empNo);
  p.setValue(QStringLiteral("AU_IP"), in.ip);
  return p;
}

const QStringList kPictureColumn = {QStringLiteral("PICTURE")};

// Removes the photo of the shown reception row in one transaction (begun unless one is open):
// only the photo the display read (a photo replaced meanwhile stays). The row's photo column as
// now stored, which the screen then holds as read. Throws ProcRefusal, nothing written.
changecode::ShownReception DeleteReceptionPhoto(zelu::db::DbConnection& db, const ReceptionPhotoDelete& sent) {
  // The session's login, whoever calls: no caller chooses whose name the row carries.
  ReceptionPhotoDelete in = sent;
  const zelu::db::ProcAudit login = zelu::db::StampedLogin({sent.empNo, sent.ip});
  in.empNo = login.empNo;
  in.ip = login.ip;
  zelu::db::DbTransaction tx(db);
  zelu::db::RequireContract(db, kDeleteReceptionPhotoContract, DeleteReceptionPhotoContractParams(in));
  if (!changecode::ShownWhole(in.shown)) throw zelu::db::ProcRefusal(changecode::kMsgNotShown);
  zelu::db::LockInOrder(db, receptionstate::Locks(in.shown.seasonYear, in.shown.acceptNo));
  changecode::RequireShownRow(db, changecode::TablePair::Receptions, in.shown, kPictureColumn);
  // The stored photo is the one read: none read, none to remove.
  if (in.shown.shown.master.value(kPictureColumn.first()).toByteArray().isEmpty())
    throw zelu::db::ProcRefusal(QStringLiteral("삭제할 사진 자료가 없습니다."));
  const QString acceptNo = changecode::PaddedAcceptNo(in.shown.acceptNo);
  photocheck::BackToWorkList(db, in.shown.seasonYear, acceptNo, in.shown.rowUseYn);
  zelu::db::SqlQuery q(db);
  q.prepare(QStringLiteral("UPDATE KG220MS SET PICTURE = :PICTURE, U_EMP_NO = :U_EMP_NO, U_IP = :U_IP "
                           "WHERE SEASON_YEAR = :SEASON AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN"));
  q.bind(QStringLiteral("PICTURE"), QVariant(QMetaType(QMetaType::QByteArray)));
  q.bind(QStringLiteral("U_EMP_NO"), in.empNo);
  q.bind(QStringLiteral("U_IP"), in.ip);
  q.bind(QStringLiteral("SEASON"), in.shown.seasonYear);
  q.bind(QStringLiteral("ACCEPT_NO"), acceptNo);
  q.bind(QStringLiteral("USE_YN"), in.shown.rowUseYn);
  q.execOrThrow();
  zelu::db::RequireRowsAffected(q);
  q.close();
  const changecode::ShownReception written =
      changecode::ReadBackShown(db, changecode::TablePair::Receptions, in.shown, kPictureColumn);
  tx.commit();
  return written;
}
}  // namespace

void RegisterKGI160Writers() {
  // The given reception row as now stored, as a display that just read it.
  zelu::db::WriterRegistry::add(
      QStringLiteral("DeleteReceptionPhoto"), kDeleteReceptionPhotoContract,
      [](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
        ReceptionPhotoDelete in{.empNo = p.value(QStringLiteral("AU_EMP_NO")), .ip = p.value(QStringLiteral("AU_IP"))};
        in.shown.seasonYear = p.value(QStringLiteral("SEASON_YEAR"));
        in.shown.acceptNo = p.value(QStringLiteral("ACCEPT_NO"));
        in.shown.rowUseYn = p.value(QStringLiteral("USE_YN"));
        zelu::db::SqlQuery q(db);
        q.run(QStringLiteral("SELECT PICTURE FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO "
                             "AND USE_YN = :USE_YN"),
              {{QStringLiteral("SEASON_YEAR"), in.shown.seasonYear},
               {QStringLiteral("ACCEPT_NO"), changecode::PaddedAcceptNo(in.shown.acceptNo)},
               {QStringLiteral("USE_YN"), in.shown.rowUseYn}});
        in.shown.shown.master = {{QStringLiteral("ACCEPT_NO"), changecode::PaddedAcceptNo(in.shown.acceptNo)},
                                 {kPictureColumn.first(), q.next() ? q.value(QStringLiteral("PICTURE"))
                                                                   : QVariant(QMetaType(QMetaType::QByteArray))}};
        q.close();
        DeleteReceptionPhoto(db, in);
      });
}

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
  const QString newIdNo = edt_ChangeIDNO->text().left(7);
  // The procedure's own rule, before any transaction.
  if (const QString refusal = IdChangeNumberRefusal(newIdNo); !refusal.isEmpty()) {
    ShowErrorMessage(refusal);
    edt_ChangeIDNO->setFocus();
    return;
  }
  const changecode::ChangeInput shown = ReadChangeInput();
  const QStringList idNo = {QStringLiteral("ID_NO")};
  changecode::ShownReception written;
  saveWith([&](zelu::db::DbConnection& db) {
    // The reception's rows before the shown one is read, in the one order every writer keeps.
    zelu::db::LockInOrder(db, receptionstate::Locks(medYear->Text(), edt_AcceptNo->text()));
    // Never over a number another desk changed since it was read.
    changecode::RequireShownRow(db, changecode::TablePair::Receptions, shown, idNo);
    prcChangIDNO.setParam(QStringLiteral("ASEASON_YEAR"), medYear->Text());
    prcChangIDNO.setParam(QStringLiteral("AACCEPT_NO"), edt_AcceptNo->text());
    prcChangIDNO.setParam(QStringLiteral("AID_NO"), newIdNo);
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
  changecode::ShownReception written;
  saveWith([&](zelu::db::DbConnection& db) {
    written = DeleteReceptionPhoto(db, {.shown = shown, .empNo = LoginEmpNo, .ip = LocalIP});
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
