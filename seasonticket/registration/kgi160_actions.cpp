// Actions on the shown reception: the fee check, the reception check (F2), the supervisor's
// identification change, the photo delete, the main-ticket choice and the print.
#include <QApplication>
#include <QScopeGuard>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/reportviewer/rdviewer40.h"
#include "platform/reportviewer/serverreportrequest.h"
#include "seasonticket/common/applicant.h"
#include "seasonticket/common/seasonlookups.h"
#include "seasonticket/registration/kgi160.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {
const QString kDuplicate = QStringLiteral("같은 주민번호로 이미 시즌권 접수등록 되었습니다.");

// The first empty required field gives its notice and the focus; true when all are filled.
struct Required {
  QWidget* field;
  QString text;
  const char* notice;
};
bool checkRequired(std::initializer_list<Required> fields) {
  for (const Required& r : fields) {
    if (!r.text.isEmpty()) continue;
    ShowInfoMessage(QString::fromUtf8(r.notice));
    r.field->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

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

void TfrmKGI160::bbtRateClick() {
  if (!checkRequired({{edtAcceptName, edtAcceptName->text(), "필수입력항목인 신청자명이 등록되지 않았습니다."},
                      {medIDNo, medIDNo->Text(), "필수입력항목인 주민번호가 등록되지 않았습니다."},
                      {edtTelNo, edtTelNo->text(), "필수입력항목인 전화번호가 등록되지 않았습니다."},
                      {edt_daeso, edt_daeso->text(), "필수입력항목인 대소구분이 입력되지 않았습니다."},
                      {edtChasu, edtChasu->text(), "필수입력항목인 차수가 선택되지 않았습니다."},
                      {edtGuestGubun, edtGuestGubun->text(), "필수입력항목인 회원구분이 선택되지 않았습니다."},
                      {edtRateGubun, edtRateGubun->text(), "필수입력항목인 권종구분이 선택되지 않았습니다."},
                      {edtPrintGubun, edtPrintGubun->text(), "필수입력항목인 발권종류가 선택되지 않았습니다."}}))
    return;
  wlbMenu_Code->setText(seasonticket::FeeMenuCode(edtGuestGubun->text(), edtRateGubun->text(), edtChasu->text(),
                                                  edt_daeso->text(), edt_YearCnt1->text(), edt_MjobDC1->text()));
  qryTemp.run(QStringLiteral(R"(
    SELECT MENU_CODE, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT FROM KM010MS
     WHERE UPJANG_CODE = '5057' AND MENU_CODE = :MENU_CODE AND SEASON_YEAR = :SEASON
       AND MENU_ITEM1 = :MEM_GUBUN AND MENU_ITEM2 = :RATE_GUBUN AND MENU_ITEM3 = :CHASU_GUBUN
       AND MENU_ITEM4 = :DAESO_GUBUN AND MENU_ITEM5 = :YEAR_GUBUN AND MENU_ITEM6 = :DONG_GUBUN)"),
              {{QStringLiteral("MENU_CODE"), wlbMenu_Code->text()},
               {QStringLiteral("SEASON"), GetSeasonYear()},
               {QStringLiteral("MEM_GUBUN"), edtGuestGubun->text()},
               {QStringLiteral("RATE_GUBUN"), edtRateGubun->text()},
               {QStringLiteral("CHASU_GUBUN"), edtChasu->text()},
               {QStringLiteral("DAESO_GUBUN"), edt_daeso->text()},
               {QStringLiteral("YEAR_GUBUN"), edt_YearCnt1->text()},
               {QStringLiteral("DONG_GUBUN"), edt_MjobDC1->text()}});
  qint64 unitAmt = 0, saleAmt = 0;
  if (qryTemp.next()) {
    unitAmt = qryTemp.int64(QStringLiteral("UNIT_AMT"));
    saleAmt = qryTemp.int64(QStringLiteral("SALE_AMT"));
  }
  qryTemp.close();
  edt_UnitAmt->setValue(unitAmt);
  edt_DCAmt->setValue(unitAmt - saleAmt);
  edt_SaleAmt->setValue(saleAmt);
  wneSeasonTicketAmt->setValue(unitAmt - (unitAmt - saleAmt));
  DuplicateReception();
}

bool TfrmKGI160::DuplicateReception() {
  qryTemp.run(QStringLiteral(R"(
    SELECT ACCEPT_NO, CNT FROM (SELECT ACCEPT_NO, COUNT(*) AS CNT FROM KG220MS
                                 WHERE SEASON_YEAR = :SEASON AND FN_ZA010MS_04(ID_NO) = :ID_NO
                                 GROUP BY ACCEPT_NO) R
     WHERE CNT = 1)"),
              {{QStringLiteral("SEASON"), medYear->Text()}, {QStringLiteral("ID_NO"), medIDNo->Text()}});
  const bool duplicate = qryTemp.next() && qryTemp.str(QStringLiteral("CNT")) == QLatin1String("1");
  qryTemp.close();
  if (duplicate) ShowErrorMessage(kDuplicate);
  return duplicate;
}

// F2: the reception check. It never falls back on the grid save of the base form.
void TfrmKGI160::bbtSaveClick() {
  if (!checkRequired({{edtAcceptName, edtAcceptName->text(), "필수입력항목인 신청자명이 등록되지 않았습니다."},
                      {medIDNo, medIDNo->Text(), "필수입력항목인 주민번호가 등록되지 않았습니다."},
                      {edtTelNo, edtTelNo->text(), "필수입력항목인 전화번호가 등록되지 않았습니다."}}))
    return;
  if (wneSeasonTicketAmt->Value() == 0) bbtRateClick();
  if (DuplicateReception()) return;
  SetEnabled({bbtAccept, bbtRate}, false);
}

// ---------------------------------------------------------------- identification change

void TfrmKGI160::bbtChangeIDNOClick() {
  saveWith([this](zelu::db::DbConnection&) {
    prcChangIDNO.setParam(QStringLiteral("ASEASON_YEAR"), medYear->Text());
    prcChangIDNO.setParam(QStringLiteral("AACCEPT_NO"), edt_AcceptNo->text());
    prcChangIDNO.setParam(QStringLiteral("AID_NO"), edt_ChangeIDNO->text().left(7));
    prcChangIDNO.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
    prcChangIDNO.setParam(QStringLiteral("AU_IP"), LocalIP);
    prcChangIDNO.exec();
    const QString refusal = prcChangIDNO.param(QStringLiteral("AERROR_MSG"));
    if (!refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
  });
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
  if (!ShowQuestionMessage(QStringLiteral("사진 자료를 삭제하시겠습니까?"))) return;
  saveWith([&](zelu::db::DbConnection& db) {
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
  });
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
