// The fields both change screens hand to their saves, read before anything is written.
#include "platform/core/appclock.h"
#include "seasonticket/changes/changeform.h"
#include "seasonticket/reception/reception.h"

// Gathers the screen into one plain structure and changes no field, so the save works on a single
// set of values. The replaced reception's values are read first, then those of the change; the age
// comes last because it depends on both.
transferbooking::TransferInput TfrmChangeForm::TicketInputFromScreen() {
  transferbooking::TransferInput in;
  in.seasonYear = medYear->Text();
  // The change date is what the user entered, while today comes from the application clock, so the
  // two may differ.
  in.changeDate = edt_ChangeDate->Text();
  in.today = zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd"));

  in.acceptNo = edt_AcceptNo->text();
  in.groupNo = edt_GroupNo->text();
  in.acceptDate = medAcceptDate->Text();
  in.orgAcceptNo = edt_OrgAcceptNo->text();
  in.ticketNo = wlbSeasonNum->text();
  in.rfNumber = wlbRFNum->text();
  in.memberNo = edtMemberNo->text();
  in.applicantName = edtAcceptName->text();
  in.idNo = medIDNo->Text();
  in.telNo = edtTelNo->text();
  in.email = edtEmail->text();
  in.zipCode = medZipCode->Text();
  in.address1 = wlbAddress1->text();
  in.address2 = edt_Address2->text();
  in.sex = edt_sex->text();
  // Names ending in 0 or 1 hold the replaced reception's values; the similar names without that
  // ending, further down, hold what the change sets.
  in.chasu0 = edtChasu0->text();
  in.memGubun0 = edtGuestGubun0->text();
  in.rateGubun0 = edtRateGubun0->text();
  in.daeso0 = edt_daeso0->text();
  in.applyGubun0 = edtApplyGubun0->text();
  in.applyGubun1 = edtApplyGubun1->text();
  in.acceptGubun0 = edtAcceptGubun0->text();
  in.printGubun0 = edtPrintGubun0->text();
  in.unitAmt1 = edt_UnitAmt1->Value();
  in.saleAmt1 = edt_SaleAmt1->Value();
  in.yearCnt1 = edt_YearCnt1->text();
  in.clubName1 = wlbMenu_Item7->text();
  in.internetYn = edt_Internet_YN->text();
  in.internetRsv = edt_Internet_Rsv->text();
  in.remarks = meoRemarks->toPlainText();
  in.remarks1 = meoRemarks1->toPlainText();
  // On the change screen these old-reception labels are filled by CopyHolderToChange.
  in.areaCode0 = wlbOldAreaGubun->text();
  in.areaName0 = wlbOldAreaName->text();
  in.age0 = lblOldAge->text();
  in.signCode0 = wlbOldSignCode->text();
  in.bloodAcceptDate = wlbBlood_Accept_date->text();
  in.bloodPrintYn = wlbBlood_Print_Yn->text();
  in.orgTicketNo = wlbOrgSeasonTicket_no->text();
  // Comes from the form's own state, not from a field. ClearScreen empties it along with the
  // screen.
  in.replacedAsRead = replacedAsRead_;

  in.changeMemNo = edt_ChangeMemNo->text();
  in.changeMemName = wlb_ChangeMemName->text();
  in.changeAppName = edt_ChangeAppName->text();
  in.changeIdNo = edt_ChangeIDNo->Text();
  in.changeTelNo = edt_ChangeTelNo->text();
  in.changeEmail = edt_ChangeEmail->text();
  in.changeZipCode = edt_ChangeZipCode->Text();
  in.changeAddress1 = wlb_ChangeAddress1->text();
  in.changeAddress2 = wlb_ChangeAddress2->text();
  in.changeSex = edt_ChangeSex->text();
  in.changeDaeso = edt_ChangeDaeso->text();
  in.chasu = edtChasu->text();
  in.memGubun = edtGuestGubun->text();
  in.rateGubun = edtRateGubun->text();
  in.applyGubun = edtApplyGubun->text();
  in.acceptGubun = edtAcceptGubun->text();
  in.printGubun = edtPrintGubun->text();
  in.applyName = wlbApplyName->text();
  in.changeUnitAmt = lbl_ChangeUintAmt->Value();
  in.changeSaleAmt = edt_ChangeSaleAmt->Value();
  // This is the amount to collect, not the signed difference in edt_SubAmt11. The amount keys set
  // it to 0 when the new price is lower.
  in.subAmt = edt_SubAmt->Value();
  in.yearCnt2 = edt_YearCnt2->text();
  in.clubName = wlb_ChangeMJOC->text();
  in.changeRemarks = mmo_ChangeRemarks->toPlainText();
  in.changeRemarks1 = mmo_ChangeRemarks1->toPlainText();
  in.board = rb_Board->isChecked();
  in.capMemberNo = seasonticket::CapMemberNo();
  // The new holder's age: the replaced reception's while the ID is the replaced holder's, else
  // from the ID entered (the transfer screen reads its label instead).
  in.age = in.age0;
  // The old number is cut to seven characters before comparing. An old 9001011234567 against a new
  // 9001011 is the same holder and keeps the old age; a new 8505052 has its age worked out. An ID
  // that is not seven long also keeps the old age.
  if (in.changeIdNo.size() == 7 && in.changeIdNo != in.idNo.left(7))
    in.age = QString::number(changerules::HolderAge(screen_, in.changeIdNo, in.seasonYear, zelu::AppClock::today()));
  return in;
}
