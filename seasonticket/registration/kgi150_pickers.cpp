// The code pickers of the new-registration screen with their follow-up rules, and the member,
// zip-code and photo buttons.

#include "platform/db/dberror.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/kgi150_derive.h"
#include "seasonticket/registration/kgi150_save.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using namespace kgi150;

// These seven pickers differ only in code group, field and label, and apply no rule to the code
// afterwards. The member, ticket and issue kind have handlers of their own below because their
// codes affect other fields or need a check.
void TfrmKGI150::sbtSaleGubunClick() { PickCode(QStringLiteral("K0042"), edtChasu, wlbSaleName); }
void TfrmKGI150::sbtGuestGubun11Click() { PickCode(QStringLiteral("K0035"), edtGuestGubun11, wlbGuestName11); }
void TfrmKGI150::sbtApplyGubunClick() { PickCode(QStringLiteral("K0041"), edtApplyGubun, wlbApplyName); }
void TfrmKGI150::sbtAcceptGubunClick() { PickCode(QStringLiteral("K0009"), edtAcceptGubun, wlbAcceptName); }
void TfrmKGI150::sbtAcceptGubun1Click() { PickCode(QStringLiteral("K0081"), edtAcceptGubun1, wlbAcceptName1); }
void TfrmKGI150::sbtAreaGubunClick() { PickCode(QStringLiteral("K0053"), edtAreaGubun, wlbAreaName); }
void TfrmKGI150::sbtSignGubunClick() { PickCode(QStringLiteral("K0054"), edtSignGubun, wlbSignName); }

void TfrmKGI150::sbtGuestGubunClick() {
  PickCode(QStringLiteral("K0043"), edtGuestGubun, wlbGuestName);
  // The member kind now in the field decides the ticket, issue and free kinds, picked or not.
  const MemberKindDefaults d = DefaultsForMemberKind(edtGuestGubun->text());
  // Both are emptied first, so a member kind without a default leaves them blank instead of
  // keeping the codes of the kind chosen before.
  SetText(edtRateGubun, QString());
  SetText(edtPrintGubun, QString());
  wlbRateGubunName->clear();
  wlbPrintName->clear();
  // SetCode reads the code back from ZX010MS, so a default that is not in the table leaves field
  // and label empty.
  if (!d.rateGubun.isEmpty()) SetCode(edtRateGubun, QStringLiteral("K0031"), d.rateGubun, wlbRateGubunName);
  if (!d.printGubun.isEmpty()) SetCode(edtPrintGubun, QStringLiteral("K0032"), d.printGubun, wlbPrintName);
  for (QWidget* w : std::initializer_list<QWidget*>{edtGuestGubun11, sbtGuestGubun11, wlbGuestName11})
    w->setEnabled(d.freeKindEnabled);
  // For a member kind without a free kind the handler ends here, and the reception, area and sign
  // codes stay as they are.
  if (!d.freeKindEnabled) {
    SetText(edtGuestGubun11, QString());
    wlbGuestName11->clear();
    return;
  }
  SetCode(edtGuestGubun11, QStringLiteral("K0035"), d.freeGubun, wlbGuestName11);
  // These three are dereferenced without a test, so DefaultsForMemberKind has to fill them
  // whenever it sets freeKindEnabled.
  SetCode(edtAcceptGubun, QStringLiteral("K0009"), *d.acceptGubun, wlbAcceptName);
  SetCode(edtAreaGubun, QStringLiteral("K0053"), *d.areaGubun, wlbAreaName);
  SetCode(edtSignGubun, QStringLiteral("K0054"), *d.signGubun, wlbSignName);
}

void TfrmKGI150::sbtRateGubunClick() {
  PickCode(QStringLiteral("K0031"), edtRateGubun, wlbRateGubunName);
  const TicketKindFollowUp next = FollowUpForTicketKind(edtRateGubun->text());
  // The issue code is set before the picker opens, so a choice made there comes last. Going
  // through sbtPrintGubunClick also brings its comparison of the two kinds.
  if (next.printGubun) SetCode(edtPrintGubun, QStringLiteral("K0032"), *next.printGubun, wlbPrintName);
  if (next.openIssuePicker) sbtPrintGubunClick();
}

void TfrmKGI150::sbtPrintGubunClick() {
  PickCode(QStringLiteral("K0032"), edtPrintGubun, wlbPrintName);
  // This only informs; both codes stay as picked.
  if (TicketAndIssueDiffer(edtRateGubun->text(), edtPrintGubun->text()))
    ShowInfoMessage(QStringLiteral("권종과 발권이 다릅니다."));
}

void TfrmKGI150::sbtMemberNoClick() {
  // For display only: the free registration's save takes its own numbers through
  // TakeReceptionNumbers, so the number saved can differ from this one.
  const QString next = PeekNextAcceptNo(FormConnection(), CurrentSeason(), medAcceptDate->Text());
  MemberHelpRow member;
  // Closing the lookup without a member leaves the entry untouched.
  if (!ShowMemberHelpFull(member)) {
    medIDNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A member who already holds this season's ticket is refused before anything of him is
  // filled in.
  if (MemberForNumber(FormConnection(), member.memberNo, GetSeasonYear(), edt_AcceptNo->text()).refused) {
    ShowErrorMessage(QStringLiteral("이미 시즌권으로 등록되어 있는 회원번호입니다."));
    if (edtMemberNo->isEnabled()) edtMemberNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  SetText(edtAcceptName, member.memberName);
  // A cancelled member is announced but not refused; the fields below are still filled in.
  if (member.cancelDate.size() > 4) {
    ShowInfoMessage(QStringLiteral("해약된 회원입니다."));
    wlbGuestName1->setText(member.cancelDate);
  }
  SetText(edtMemberNo, member.memberNo);
  wlbMemberName->setText(member.memberName);
  SetText(edtGuestGubun, member.memCode);
  wlbGuestName->setText(member.memGubun);
  // The lookup shows "YYMMDD-N******": the birth date and the sex digit.
  SetText(medIDNo, member.idNo.left(6) + member.idNo.mid(7, 1));
  // The fourth character of the season year: 2024 gives 4.
  medIDNo1->setText(GetSeasonYear().mid(3, 1));
  medIDNo2->setText(next);
  SetText(edtEmail, member.email);
  SetText(edtTelNo, member.mobileTel);
  SetText(medZipCode, member.homePost);
  wlbAddress1->setText(member.address1);
  SetText(edtAddress2, member.address2);
}

void TfrmKGI150::sbtZipCodeClick() { panEntry->PickAddress(); }

void TfrmKGI150::bbt_Photo_RegClick() {
  formparts::PhotoFile photo;
  // When no photo is opened, the one on screen stays.
  if (formparts::OpenPhotoFile(this, dlgOpenPic, photo)) ShowPhoto(photo.picture, photo.jpeg);
}
