// "등록수정": the shown reception changed or cancelled by the change code, with its main-ticket
// link, in one transaction.
#include <QApplication>
#include <QScopeGuard>

#include "platform/db/dberror.h"
#include "seasonticket/common/changecode.h"
#include "seasonticket/common/numbering.h"
#include "seasonticket/registration/kgi160.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

changecode::ChangeInput TfrmKGI160::ReadChangeInput() const {
  changecode::ChangeInput in;
  const int r = rgrGrid->currentRow();
  const auto rowCell = [&](const char* field) {
    const int c = rgrGrid->columnIndex(QString::fromLatin1(field));
    return rgrGrid->rowCount() > 0 && r >= 0 && c >= 0 ? rgrGrid->cell(r, c) : QString();
  };
  in.seasonYear = medYear->Text();
  in.acceptNo = edt_AcceptNo->text();
  in.rowUseYn = rowCell("USE_YN");
  in.rowSaleYn = rowCell("SALE_YN");
  in.seasonTicketNo = edt_Season_No->text();
  in.rfNumber = wlbRF_Number->text();
  in.changeName = wlbSelectName->text();
  in.chasu = edtChasu->text();
  in.groupNo = edt_GroupNo->text();
  in.acceptDate = medAcceptDate->Text();
  in.memberNo = edtMemberNo->text();
  in.applicantName = edtAcceptName->text();
  in.idNo = medIDNo->Text();
  in.telNo = edtTelNo->text();
  in.email = edtEmail->text();
  in.zipCode = medZipCode->Text();
  in.address1 = wlbAddress1->text();
  in.address2 = edtAddress2->text();
  in.daeso = edt_daeso->text();
  in.memGubun = edtGuestGubun->text();
  in.rateGubun = edtRateGubun->text();
  in.appGubun = edtApplyGubun->text();
  in.acceptGubun = edtAcceptGubun->text();
  in.issueGubun = edtPrintGubun->text();
  in.freeGubun = edtGuestGubun11->text();
  in.unitAmt = edt_UnitAmt->Value();
  in.saleAmt = edt_SaleAmt->Value();
  in.photoJpeg = seasonticket::HolderPhoto(HeldPhoto(), HeldPhotoJpeg());
  in.yearChasu = edt_YearCnt1->text();
  in.clubName = wlbMenu_Item7->text();
  in.sex = edt_sex->text();
  in.remarks = meoRemarks->toPlainText();
  in.remarks1 = meoRemarks1->toPlainText();
  in.remarks3 = meoRemarks3->toPlainText();
  in.orgAcceptNo = edt_OrgAcceptNo->text();
  in.areaCode = edtAreaGubun->text();
  in.areaName = wlbAreaName->text();
  in.age = lblAge->text();
  in.orgSeasonTicketNo = wlbOrgSeasonTicket_no->text();
  in.signNosign = edtSignGubun->text();
  in.storedHandOutDate = medBlood_AcceptDate1->Text();
  in.storedHandOutFlag = wlbBlood_Print_Yn->text();
  in.equipment = rb_ski->isChecked() ? QStringLiteral("1") : rb_board->isChecked() ? QStringLiteral("2") : QString();
  in.familyName = edt_FAMILY_NAME->text();
  in.companyName = edt_CompanyName->text();
  in.companyNo = edt_CompanyNo->text();
  in.companyPerson1 = edt_CompanyPerson1->text();
  in.companyPerson2 = edt_CompanyPerson2->text();
  in.internetYn = wlbInternet_YN->text();
  in.internetNo = wlbInternet_Number->text();
  in.taxGubun = edtTaxGubun->text();
  in.taxPhone = edtTaxPhone->toPlainText();
  in.taxComGubun = edtTaxComGubun->text();
  in.handOutFlag = CbxBlood_PrintYN->currentText();
  return in;
}

void TfrmKGI160::ReportChangeOutcome(const changecode::ChangeOutcome& outcome) {
  switch (outcome.status) {
    case changecode::ChangeStatus::Done:
      ShowInfoMessage(QStringLiteral("정상적으로 처리 하였습니다."));
      break;
    case changecode::ChangeStatus::Refused:
      ShowInfoMessage(outcome.message);
      break;
    case changecode::ChangeStatus::Failed:
      ShowErrorMessage(outcome.message);
      break;
  }
}

void TfrmKGI160::bbtipgumClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  if (!ConnectDB()) return;
  const QString code = edtSelect->text();
  // The hand-out date shows today before it is stored.
  if (code == changecode::kHandOut) SetText(medBlood_AcceptDate, GetTodayText());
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
  if (outcome.done() && code == changecode::kIssueAgain) edt_Print_YN->setText(outcome.previousPrintYn);
  ReportChangeOutcome(outcome);
}
