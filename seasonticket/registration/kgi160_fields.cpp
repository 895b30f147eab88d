// The entry fields of the registration and modification screen: code pickers and their
// follow-ups, the member, address and applicant lookups, the shared change handler with the
// derivations from the identification number, the identification check on leaving it, and
// the photo registration.

#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/applicant.h"
#include "seasonticket/common/formparts.h"
#include "seasonticket/common/seasonlookups.h"
#include "seasonticket/registration/kgi160.h"
#include "seasonticket/registration/kgi160_derive.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

// ---------------------------------------------------------------- code pickers

// A chosen code goes into the field and its name into the label; a cancelled picker changes
// nothing.
void TfrmKGI160::PickCode(const QString& head, TwEdit* field, QLabel* label) {
  QString code, name;
  if (!ShowCommonCodeHelp(head, code, name)) return;
  SetText(field, code);
  label->setText(name);
}

void TfrmKGI160::sbtSelectGubunClick() { PickCode(QStringLiteral("K0071"), edtSelect, wlbSelectName); }
void TfrmKGI160::sbtSaleGubunClick() { PickCode(QStringLiteral("K0042"), edtChasu, wlbSaleName); }
void TfrmKGI160::sbtApplyGubunClick() { PickCode(QStringLiteral("K0041"), edtApplyGubun, wlbApplyName); }
void TfrmKGI160::sbtGuestGubunClick() { PickCode(QStringLiteral("K0043"), edtGuestGubun, wlbGuestName); }
void TfrmKGI160::sbtAcceptGubunClick() { PickCode(QStringLiteral("K0009"), edtAcceptGubun, wlbAcceptName); }
void TfrmKGI160::sbtAcceptGubun1Click() { PickCode(QStringLiteral("K0081"), edtAcceptGubun1, wlbAcceptName1); }
void TfrmKGI160::sbtGuestGubun11Click() { PickCode(QStringLiteral("K0035"), edtGuestGubun11, wlbGuestName11); }
void TfrmKGI160::sbrAreaGubunClick() { PickCode(QStringLiteral("K0053"), edtAreaGubun, wlbAreaName); }
void TfrmKGI160::sbrSignGubunClick() { PickCode(QStringLiteral("K0054"), edtSignGubun, wlbSignName); }
void TfrmKGI160::sbtTaxComGubunClick() { PickCode(QStringLiteral("K0073"), edtTaxComGubun, wlbTaxComGubunName); }

void TfrmKGI160::sbtRateGubunClick() {
  PickCode(QStringLiteral("K0031"), edtRateGubun, wlbRateGubunName);
  // Picked or not: the issue kind follows the ticket kind now in the field.
  const QString kind = edtRateGubun->text();
  if (kind == QLatin1String("10") || kind == QLatin1String("20") || kind == QLatin1String("30")) {
    qryTemp.run(QStringLiteral("SELECT DETAIL FROM ZX010MS WHERE HEAD = 'K0032' AND DETAIL = :DETAIL"),
                {{QStringLiteral("DETAIL"), kind}});
    const QString issue = qryTemp.next() ? qryTemp.str(QStringLiteral("DETAIL")) : QString();
    qryTemp.close();
    SetText(edtPrintGubun, issue);
  } else if (kind == QLatin1String("50")) {
    sbtPrintGubunClick();
  }
}

void TfrmKGI160::sbtPrintGubunClick() {
  PickCode(QStringLiteral("K0032"), edtPrintGubun, wlbPrintName);
  if (seasonticket::TicketAndIssueDiffer(edtRateGubun->text(), edtPrintGubun->text()))
    ShowInfoMessage(QStringLiteral("권종과 발권이 다릅니다."));
}

void TfrmKGI160::sbtTaxGubunClick() {
  PickCode(QStringLiteral("K0072"), edtTaxGubun, wlbTaxGubunName);
  // Kind "3" is issued to the tax office's own number for a private person.
  if (edtTaxGubun->text() != QLatin1String("3")) return;
  SetText(edtTaxPhone, QStringLiteral("010-000-1234"));
  SetText(edtTaxComGubun, QStringLiteral("1"));
  wlbTaxComGubunName->setText(QStringLiteral("개인"));
}

// ---------------------------------------------------------------- lookups

void TfrmKGI160::sbtMemberNoClick() {
  MemberHelpRow member;
  if (!ShowMemberHelpFull(member)) {
    medIDNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  SetText(edtMemberNo, member.memberNo);
  wlbMemberName->setText(member.memberName);
  SetText(edtGuestGubun, member.memCode);
  wlbGuestName->setText(member.memGubun);
  // The lookup shows "YYMMDD-N******": the birth date and the sex digit.
  SetText(medIDNo, member.idNo.left(6) + member.idNo.mid(7, 1));
  SetText(edtEmail, member.email);
  SetText(edtTelNo, member.mobileTel);
  SetText(medZipCode, member.homePost);
  wlbAddress1->setText(member.address1);
  SetText(edtAddress2, member.address2);
  if (zelu::cp949::byteLength(edtAcceptName->text()) < 4) SetText(edtAcceptName, member.memberName);
}

void TfrmKGI160::sbtZipCodeClick() {
  QString zipCode, address;
  if (!ShowAddressHelp(QString(), zipCode, address)) {
    medZipCode->setFocus(Qt::OtherFocusReason);
    return;
  }
  SetText(medZipCode, zipCode);
  wlbAddress1->setText(address);
}

void TfrmKGI160::bbtAcceptHelpClick() {
  QString acceptNo, useYn, name, idNo, telNo;
  if (ShowApplicantUseHelp(acceptNo, useYn, name, idNo, telNo)) {
    edt_AcceptNo->setText(acceptNo);
    lbl_AcceptName->setText(name);
  }
  bbtSearch->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- change handler

void TfrmKGI160::edtMemberNoChange(QWidget* sender) {
  if (sender == edtMemberNo) {
    qryTemp.run(QStringLiteral(
                    "SELECT FN_ZA010MS_04(ID_NO) AS ID_NO, FN_ZA010MS_04(MOBILE_TEL) AS MOBILE_TEL, "
                    "FN_ZA010MS_04(E_MAIL) AS E_MAIL, HOME_POST, FN_ZA010MS_04(HOME_ADDRESS1) AS HOME_ADDRESS1, "
                    "FN_ZA010MS_04(HOME_ADDRESS2) AS HOME_ADDRESS2 FROM BA020MS WHERE MEMBER_NO = :MEMBER_NO"),
                {{QStringLiteral("MEMBER_NO"), edtMemberNo->text()}});
    const bool found = qryTemp.next();
    const auto value = [&](const char* column) { return found ? qryTemp.str(QString::fromLatin1(column)) : QString(); };
    const QString idNo = value("ID_NO"), tel = value("MOBILE_TEL"), email = value("E_MAIL"), post = value("HOME_POST"),
                  address1 = value("HOME_ADDRESS1"), address2 = value("HOME_ADDRESS2");
    qryTemp.close();
    SetText(medIDNo, idNo.left(7));
    SetText(edtTelNo, tel);
    SetText(edtEmail, email);
    SetText(medZipCode, post);
    wlbAddress1->setText(address1);
    SetText(edtAddress2, address2);
  } else if (sender == medIDNo) {
    IdNumberChanged();
  } else if (auto* field = qobject_cast<TwEdit*>(sender)) {
    CodeFieldChanged(field);
  }
}

void TfrmKGI160::IdNumberChanged() {
  const QString idNo = medIDNo->Text();
  if (idNo.size() != 7 && idNo.size() != 13) return;
  const int age = kgi160::SeasonAge(idNo, GetSeasonYear());
  const seasonticket::CodeValue ageGroup = seasonticket::AgeGroupFor(age);
  SetText(edt_daeso, ageGroup.code);
  lblDaeSo->setText(ageGroup.name);
  wlbMenu_Item4->setText(ageGroup.name);
  lblAge->setText(QString::number(age));
  if (const auto sex = seasonticket::SexFor(idNo)) {
    SetText(edt_sex, sex->code);
    lblSex->setText(sex->name);
  }
  // A loaded reception keeps the consecutive purchase and club of its row.
  if (rgrGrid->rowCount() > 0) return;
  const kgi160::PurchaseHistory h = kgi160::ConsecutivePurchase(FormConnection(), idNo, GetPrevSeasonYear());
  wlbMenu_Item6->setText(h.cnt + QStringLiteral("년"));
  edt_YearCnt1->setText(h.cnt);
  edt_YearCnt10->setText(h.cnt10 > QLatin1String("0") ? h.cnt10 : QStringLiteral("0"));
  edt_Use_YN->setText(h.useYn);
  wlbMenu_Item7->setText(h.clubName);
  edt_MjobDC1->setText(h.clubCount);
}

void TfrmKGI160::CodeFieldChanged(TwEdit* field) {
  struct CodeField {
    TwEdit* field;
    const char* head;
    QLabel* name;
    QLabel* feeName;
  };
  const CodeField fields[] = {
      {edtChasu, "K0042", wlbSaleName, wlbMenu_Item5},
      {edtGuestGubun, "K0043", wlbGuestName, wlbMenu_Item2},
      {edtRateGubun, "K0031", wlbRateGubunName, wlbMenu_Item1},
      {edtApplyGubun, "K0041", wlbApplyName, nullptr},
      {edtAcceptGubun, "K0009", wlbAcceptName, nullptr},
      {edtAcceptGubun1, "K0081", wlbAcceptName1, nullptr},
      {edtPrintGubun, "K0032", wlbPrintName, nullptr},
      {edtGuestGubun11, "K0035", wlbGuestName11, nullptr},
      {edtTaxGubun, "K0072", wlbTaxGubunName, nullptr},
      {edtTaxComGubun, "K0073", wlbTaxComGubunName, nullptr}};
  for (const CodeField& f : fields) {
    if (f.field != field) continue;
    qryTemp.run(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
                {{QStringLiteral("HEAD"), QString::fromLatin1(f.head)}, {QStringLiteral("DETAIL"), field->text()}});
    const QString name = qryTemp.next() ? qryTemp.str(QStringLiteral("DETAIL_NAME")) : QString();
    qryTemp.close();
    f.name->setText(name);
    if (f.feeName) f.feeName->setText(name);
    return;
  }
}

// ---------------------------------------------------------------- leaving the identification field

void TfrmKGI160::edtExit(QWidget* sender) {
  TfrmZZI090::edtExit(sender);
  if (sender != medIDNo || medIDNo->Text().isEmpty()) return;
  const QString text = medIDNo->Text();
  if (!CheckIdNumber(text, false) && !ShowQuestionMessage(QStringLiteral("주민/사업자번호가 틀립니다. 계속 하시겠습니까?"))) {
    SetText(medIDNo, QString());
    medIDNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A resident number keeps its thirteen digits, anything else is read as a business number.
  medIDNo->setEditMask(text.size() == 13 ? QStringLiteral("999999-9999999;0; ") : QStringLiteral("999-99-99999;0; "));
}

// ---------------------------------------------------------------- photo registration

void TfrmKGI160::bbt_Photo_RegClick() {
  if (RadioButton2->isChecked()) {
    // The applicant's photo of the previous season.
    SQLQuery7.run(QStringLiteral("SELECT PICTURE FROM KG220MS WHERE SEASON_YEAR = :PREV AND APPLICANT_NAME = "
                                 ":APPLICANT_NAME AND FN_ZA010MS_04(ID_NO) = :ID_NO AND USE_YN = 'Y' LIMIT 1"),
                  {{QStringLiteral("PREV"), GetPrevSeasonYear()},
                   {QStringLiteral("APPLICANT_NAME"), edtAcceptName->text()},
                   {QStringLiteral("ID_NO"), medIDNo->Text()}});
    const QByteArray jpeg = SQLQuery7.next() ? SQLQuery7.bytes(QStringLiteral("PICTURE")) : QByteArray();
    SQLQuery7.close();
    ShowPhoto(DecodeJpegPhoto(jpeg), jpeg);
    return;
  }
  formparts::PhotoFile photo;
  if (formparts::OpenPhotoFile(this, dlgOpenPic, photo)) ShowPhoto(photo.picture, photo.jpeg);
}
