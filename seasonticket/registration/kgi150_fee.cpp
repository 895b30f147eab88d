// The fee check ("요금확인") and the reception confirmation (F2) of the new-registration
// screen, and what the payment buttons read from the screen.
#include "seasonticket/registration/kgi150_fee.h"

#include <vector>

#include "platform/db/sqlquery.h"
#include "seasonticket/money/saleprice.h"
#include "seasonticket/reception/receptionderive.h"
#include "seasonticket/reception/receptionstate.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/kgi150_derive.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace kgi150 {

bool IsFreeTicketMemberKind(const QString& memberKind) { return InCodeList(memberKind, kFreeTicketMemberKinds); }

QString FeeYearsItem(const QString& yearCount) {
  return SafeStrToInt64(yearCount) > 5 ? QStringLiteral("5") : yearCount;
}

bool MemberKindRequired(const QString& todayText) { return seasonticket::MemberKindRequired(todayText); }

QString FeeItems::menuCode() const { return FeeMenuCode(memGubun, rateGubun, chasu, daeso, years, clubFlag); }

FeePrice ReadFeePrice(DbConnection& db, const QString& seasonYear, const FeeItems& items) {
  const reception::FeeAmounts a = reception::LookUpFee(
      db, {items.memGubun, items.rateGubun, items.chasu, items.daeso, items.years, items.clubFlag}, seasonYear);
  return FeePrice{a.unitAmt, a.saleAmt, a.found};
}

bool HolderReceivedThisSeason(DbConnection& db, const QString& seasonYear, const QString& applicantName,
                              const QString& idNo7) {
  SqlQuery q(db);
  // Receptions the holder still holds: a cancelled or transferred one is no reason to ask.
  q.run(QStringLiteral(R"(
    SELECT ACCEPT_NO, CNT FROM (
      SELECT R.ACCEPT_NO, COUNT(*) AS CNT FROM KG220MS R
       WHERE R.SEASON_YEAR = :SEASON AND R.APPLICANT_NAME = :APPLICANT_NAME AND R.ID_NO_BIX = ZELU_BLIND_INDEX(:ID_NO)
         AND %1
       GROUP BY R.ACCEPT_NO) RECEIVED
     WHERE CNT >= 1)")
            .arg(receptionstate::Held(QStringLiteral("R"))),
        {{QStringLiteral("SEASON"), seasonYear},
         {QStringLiteral("APPLICANT_NAME"), applicantName},
         {QStringLiteral("ID_NO"), idNo7}});
  return q.next() && SafeStrToInt64(q.str(QStringLiteral("CNT"))) >= 1;
}

}  // namespace kgi150

using namespace kgi150;

namespace {

const QString kFeeIdMask = QStringLiteral("999999-9;0; ");
const QString kTicketIssued = QStringLiteral("시즌권 발급이 완료되어 수정할수 없습니다.");
const QString kSameHolder = QStringLiteral("신청자명 / 생년월일이 같습니다. 계속 하시겠습니까?");
const QString kFeeOfOtherCodes =
    QStringLiteral("확인된 요금이 지금 입력된 코드의 요금이 아닙니다.\r요금확인을 다시 하십시오.");

QString fieldText(QWidget* field) {
  if (auto* m = qobject_cast<TwMaskEdit*>(field)) return m->Text().trimmed();
  if (auto* e = qobject_cast<TwEdit*>(field)) return e->text().trimmed();
  return {};
}

struct Required {
  QWidget* field;
  const char* notice;
};

// The first empty field shows its notice and takes the focus; false then.
bool requiredFilled(const std::vector<Required>& fields) {
  for (const Required& r : fields) {
    if (!fieldText(r.field).isEmpty()) continue;
    ShowInfoMessage(QString::fromUtf8(r.notice));
    r.field->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

}  // namespace

// The holder every registration needs: the first empty one of name, identification number
// and telephone shows its notice and takes the focus (the saves refuse the same).
bool TfrmKGI150::RefuseMissingHolder() {
  return !requiredFilled({{edtAcceptName, "필수입력항목인 신청자명이 등록되지 않았습니다."},
                          {medIDNo, "필수입력항목인 주민번호가 등록되지 않았습니다."},
                          {edtTelNo, "필수입력항목인 전화번호가 등록되지 않았습니다."}});
}

// ---------------------------------------------------------------- fee check

// A reception that has its season ticket is neither priced nor confirmed again; checked
// first, so the stored fee stays on show.
bool TfrmKGI150::TicketIssued() {
  if (edt_Season_No->text().isEmpty()) return false;
  ShowErrorMessage(kTicketIssued);
  return true;
}

void TfrmKGI150::bbtRateClick() {
  if (TicketIssued()) return;
  if (RefuseMissingHolder()) return;
  std::vector<Required> order = {
      {edt_daeso, "필수입력항목인 대소구분이 입력되지 않았습니다."},
      {edtChasu, "필수입력항목인 차수가 선택되지 않았습니다."}};
  if (MemberKindRequired(GetTodayText())) order.push_back({edtGuestGubun, "필수입력항목인 회원구분이 선택되지 않았습니다."});
  order.insert(order.end(), {{edtRateGubun, "필수입력항목인 권종구분이 선택되지 않았습니다."},
                             {edtPrintGubun, "필수입력항목인 발권종류가 선택되지 않았습니다."},
                             {edtAcceptGubun1, "필수입력항목인 영업방법 코드가 선택되지 않았습니다."},
                             {edtAreaGubun, "필수입력항목인 지역코드가 선택되지 않았습니다."},
                             {edtSignGubun, "필수입력항목인 기명/무기명 코드가 선택되지 않았습니다."}});
  if (!requiredFilled(order)) return;

  const FeeItems items{edtGuestGubun->text(), edtRateGubun->text(), edtChasu->text(),
                       edt_daeso->text(),     FeeYearsItem(edt_YearCnt1->text()), edt_MjobDC1->text()};
  // Without a price row every amount is 0, and the payment finds nothing to pay. The fee
  // belongs to these codes: a change of any of them clears it.
  // Priced in the season the ticket is sold for, as the deposit reads the price again.
  const FeePrice price = ReadFeePrice(FormConnection(), CurrentSeason(), items);
  panEntry->ShowFee(items.menuCode(), price.unitAmt, price.saleAmt);

  if (HolderReceivedThisSeason(FormConnection(), medYear->Text(), edtAcceptName->text(), medIDNo->Text())) {
    if (ShowQuestionMessage(kSameHolder)) {
      bbtipgum->setFocus(Qt::OtherFocusReason);
    } else {
      SetText(medIDNo, QString());
      medIDNo->setEditMask(kFeeIdMask);
      medIDNo->setFocus(Qt::OtherFocusReason);
    }
  }

  const bool free = IsFreeTicketMemberKind(edtGuestGubun->text());
  bbtipgum->setVisible(!free);
  bbtipgum1->setVisible(free);
}

// ---------------------------------------------------------------- reception confirmation (F2)

// F2 stays bound while its button is hidden, so it does not run the base guard; nor does it
// ever fall back on the grid save of the base form.
void TfrmKGI150::bbtSaveClick() {
  SetMessage(QString());
  // The panel shows the current application: one not read in clear would be received with its
  // stored values.
  if (!PersonalReadInClear(*rgrGrid->dataset(), rgrGrid->currentRow())) return;
  if (TicketIssued()) return;
  if (RefuseMissingHolder() ||
      !requiredFilled({{edtAcceptGubun1, "필수입력항목인 영업방법 항목이  등록되지 않았습니다."}}))
    return;
  // The fee check's own stops do not end the confirmation.
  if (wneSeasonTicketAmt->Value() == 0) bbtRateClick();

  if (HolderReceivedThisSeason(FormConnection(), medYear->Text(), edtAcceptName->text(), medIDNo->Text()) &&
      !ShowQuestionMessage(kSameHolder)) {
    SetText(medIDNo, QString());
    medIDNo->setFocus(Qt::OtherFocusReason);
  }

  // Confirmed: the fee stays as checked until the screen is cancelled or a code it priced
  // changes. A number emptied by the question took the fee with it: nothing is confirmed.
  if (!panEntry->FeeBelongsToCodes()) return;
  bbtAccept->setEnabled(false);
  bbtRate->setEnabled(false);
  receptionConfirmed_ = true;
}

// A code the fee priced changed: the fee is gone, and with it the confirmation.
void TfrmKGI150::FeeCleared() {
  if (!receptionConfirmed_) return;
  receptionConfirmed_ = false;
  bbtAccept->setEnabled(true);
  bbtRate->setEnabled(true);
}

bool TfrmKGI150::RefuseFeeOfOtherCodes() {
  if (panEntry->FeeBelongsToCodes()) return false;
  ShowErrorMessage(kFeeOfOtherCodes);
  bbtRate->setFocus(Qt::OtherFocusReason);
  return true;
}

// ---------------------------------------------------------------- what the payments read

TfrmKGI150::FeeState TfrmKGI150::CurrentFee() const {
  return {wlbMenu_Code->text(), edt_UnitAmt->Value(), edt_DCAmt->Value(), edt_SaleAmt->Value(),
          wneSeasonTicketAmt->Value()};
}

bool TfrmKGI150::ReceptionShownFromGrid() const { return rgrGrid->rowCount() > 0; }

bool TfrmKGI150::RefuseSavedReception() {
  if (!edt_Season_No->text().isEmpty()) {
    ShowInfoMessage(QStringLiteral("입금이 완료된 상태입니다. 확인하세요."));
    return true;
  }
  // A found reception is stored already: saving it again would clash with its own key.
  if (ReceptionShownFromGrid()) {
    ShowInfoMessage(QStringLiteral("조회된 접수건은 다시 등록할 수 없습니다. 신규 접수하십시오."));
    return true;
  }
  return false;
}

ReceptionRecord TfrmKGI150::ReceptionFromScreen() const {
  ReceptionRecord r;
  r.seasonYear = medYear->Text();
  r.acceptDate = medAcceptDate->Text();
  if (ReceptionShownFromGrid()) {
    const int row = rgrGrid->currentRow();
    r.rowAcceptNo = rgrGrid->cell(row, 0);
    r.useYn = rgrGrid->cell(row, 31);
  }
  r.groupNo = edt_GroupNo->text();
  r.memberNo = edtMemberNo->text();
  r.applicantName = edtAcceptName->text();
  r.idNo7 = medIDNo->Text();
  r.telNo = edtTelNo->text();
  r.email = edtEmail->text();
  r.zipCode = medZipCode->Text();
  r.address1 = wlbAddress1->text();
  r.address2 = edtAddress2->text();
  r.daeso = edt_daeso->text();
  r.chasu = edtChasu->text();
  r.memGubun = edtGuestGubun->text();
  r.rateGubun = edtRateGubun->text();
  r.appGubun = edtApplyGubun->text();
  r.acceptGubun = edtAcceptGubun->text();
  r.issueGubun = edtPrintGubun->text();
  r.freeGubun = edtGuestGubun11->text();
  r.dnameGubun = edt_MjobGubun->text();
  r.unitAmt = edt_UnitAmt->Value();
  r.saleAmt = edt_SaleAmt->Value();
  r.photoJpeg = HolderPhoto(HeldPhoto(), HeldPhotoJpeg());
  r.yearChasu = edt_YearCnt1->text();
  r.clubName = wlbMenu_Item7->text();
  r.sex = edt_sex->text();
  r.remarks = meoRemarks->toPlainText();
  r.remarks1 = meoRemarks1->toPlainText();
  r.remarks3 = meoRemarks3->toPlainText();
  r.areaCode = edtAreaGubun->text();
  r.areaName = wlbAreaName->text();
  r.age = lblAge->text();
  r.signNosign = edtSignGubun->text();
  r.parentsName = edt_ParentsName->text();
  r.parentsBirth = edt_ParentsBirth->text();
  r.equipment = rb_ski->isChecked() ? QStringLiteral("1") : rb_board->isChecked() ? QStringLiteral("2") : QString();
  r.familyName = edt_FAMILY_NAME->text();
  r.capMemberNo = CapMemberNo();
  r.memberName = wlbMemberName->text();
  return r;
}
