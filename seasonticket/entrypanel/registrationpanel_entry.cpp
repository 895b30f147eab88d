// The applicant entry of the registration panel: the change handler that fills and derives
// fields, the exit check of the identification, the fee and reception checks and a new
// registration's defaults. Where screens differ, their ApplicantRules say how.
#include "platform/db/sqlquery.h"
#include "seasonticket/entrypanel/registrationpanel.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/receptionfacts.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzi000.h"

using zelu::db::SqlQuery;

namespace {
const QString kDuplicate = QStringLiteral("같은 주민번호로 이미 시즌권 접수등록 되었습니다.");
// The lengths tested in IdNumberLeft, 13 and 7, count the digits of these masks without the dash.
const QString kResidentMask = QStringLiteral("999999-9999999;0; ");
const QString kBusinessMask = QStringLiteral("999-99-99999;0; ");
const QString kSevenDigitMask = QStringLiteral("999999-9;0; ");

zelu::db::DbConnection& entryDb() { return TfrmZZI000::FormConnection(); }

// The first empty required field gives its notice and the focus; true when all are filled.
struct Required {
  QWidget* field;
  // The caller reads the text itself because the controls differ: the code edits give it through
  // text(), the identification field through Text().
  QString text;
  const char* notice;
};
// The order of the list decides which gap is reported, and the fields after the first empty one
// are not looked at.
bool checkRequired(std::initializer_list<Required> fields) {
  for (const Required& r : fields) {
    if (!r.text.isEmpty()) continue;
    ShowInfoMessage(QString::fromUtf8(r.notice));
    r.field->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

// A common code's own value and name; both empty when the code list lacks it.
seasonticket::CodeValue existingCode(const QString& head, const QString& code) {
  SqlQuery q(entryDb());
  q.run(QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
        {{QStringLiteral("HEAD"), head}, {QStringLiteral("DETAIL"), code}});
  // Callers write the returned code into a field, so a code dropped from the list leaves that
  // field empty instead of holding a value the list no longer knows.
  if (!q.next()) return {};
  return {q.str(QStringLiteral("DETAIL")), q.str(QStringLiteral("DETAIL_NAME"))};
}
}  // namespace

// The rules are read anew at each event and check below, so they need to be in place before the
// first field changes.
void RegistrationPanel::SetApplicantRules(ApplicantRules rules) { rules_ = std::move(rules); }

// ---------------------------------------------------------------- change handler

void RegistrationPanel::FieldChanged(QWidget* sender, bool receptionLoaded) {
  if (sender == edtMemberNo) {
    SqlQuery q(entryDb());
    q.run(QStringLiteral("SELECT FN_ZA010MS_04(ID_NO) AS ID_NO, FN_ZA010MS_04(MOBILE_TEL) AS MOBILE_TEL, "
                         "FN_ZA010MS_04(E_MAIL) AS E_MAIL, HOME_POST, FN_ZA010MS_04(HOME_ADDRESS1) AS HOME_ADDRESS1, "
                         "FN_ZA010MS_04(HOME_ADDRESS2) AS HOME_ADDRESS2 FROM BA020MS WHERE MEMBER_NO = :MEMBER_NO"),
          {{QStringLiteral("MEMBER_NO"), edtMemberNo->text()}});
    const bool found = q.next();
    // An unknown member number yields empty strings for all six columns, which clears the contacts
    // of a member entered earlier instead of leaving them beside the new number.
    const auto value = [&](const char* column) { return found ? q.str(QString::fromLatin1(column)) : QString(); };
    const QString idNo = value("ID_NO"), tel = value("MOBILE_TEL"), email = value("E_MAIL"), post = value("HOME_POST"),
                  address1 = value("HOME_ADDRESS1"), address2 = value("HOME_ADDRESS2");
    // The values are already in locals, so no query stays open here while the fields below are
    // set.
    q.close();
    // The identification derives its fields before the contacts follow.
    SetText(medIDNo, rules_.memberIdFirstSeven ? idNo.left(7) : idNo);
    SetText(edtTelNo, tel);
    SetText(edtEmail, email);
    SetText(medZipCode, post);
    wlbAddress1->setText(address1);
    SetText(edtAddress2, address2);
  } else if (sender == medIDNo) {
    IdNumberChanged(receptionLoaded);
  } else if (auto* field = qobject_cast<TwEdit*>(sender)) {
    CodeFieldChanged(field);
  }
}

void RegistrationPanel::IdNumberChanged(bool receptionLoaded) {
  const QString idNo = medIDNo->Text();
  // A length outside the rules, such as a half-typed number, stops here and leaves the previously
  // derived age, sex and purchase fields as they are.
  if (!rules_.deriveLengths.contains(idNo.size())) return;
  // Age in the season: the season year minus the birth year.
  const int age = seasonticket::AgeInYear(idNo, GetSeasonYear().toInt());
  const seasonticket::CodeValue ageGroup = seasonticket::AgeGroupFor(age);
  // CheckFee requires this code and passes it to the price lookup, so the age group derived here
  // takes part in choosing the fee.
  SetText(edt_daeso, ageGroup.code);
  lblDaeSo->setText(ageGroup.name);
  wlbMenu_Item4->setText(ageGroup.name);
  lblAge->setText(QString::number(age));
  // When no sex can be told from the number, the code and label keep their earlier content.
  if (const auto sex = seasonticket::SexFor(idNo)) {
    SetText(edt_sex, sex->code);
    lblSex->setText(sex->name);
  }
  // A loaded reception keeps the consecutive purchase and club of its row.
  if (receptionLoaded) return;
  // A screen's own purchase rule replaces the standard lookup entirely; without one, the history
  // comes from the Receptions table, asked with the previous season year.
  const reception::PurchaseHistory h =
      rules_.purchase ? rules_.purchase(idNo)
                      : reception::ConsecutivePurchase(entryDb(), reception::MasterTable::Receptions, idNo, GetPrevSeasonYear());
  wlbMenu_Item6->setText(h.cnt + QStringLiteral("년"));
  // This count and the club count set last are both part of the FeeMenu that CheckFee builds, so a
  // change here can change the price.
  edt_YearCnt1->setText(h.cnt);
  if (rules_.seasonReceptionShown) {
    // Only a positive count is shown as it came: "3" stays "3", while "-1" becomes "0".
    edt_YearCnt10->setText(SafeStrToInt64(h.cnt10) > 0 ? h.cnt10 : QStringLiteral("0"));
    edt_Use_YN->setText(h.useYn);
  }
  wlbMenu_Item7->setText(h.clubName);
  edt_MjobDC1->setText(h.clubCount);
}

void RegistrationPanel::CodeFieldChanged(TwEdit* field) {
  struct CodeField {
    TwEdit* field;
    const char* head;
    QLabel* name;
    QLabel* feeName;
  };
  // Each row ties a code field to its code list head and name label; the first three also repeat
  // the name in a menu label, and nullptr marks those without one. A new code field needs a row
  // here, since a sender that matches none is ignored.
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
    const QString name = CodeName(QString::fromLatin1(f.head), field->text());
    f.name->setText(name);
    if (f.feeName) f.feeName->setText(name);
    return;
  }
}

void RegistrationPanel::IdNumberLeft() {
  const QString text = medIDNo->Text();
  if (text.isEmpty()) return;
  // Under the seven-digit rule only the length counts; otherwise CheckIdNumber decides.
  const bool accepted = rules_.sevenDigitId ? text.size() == 7 : CheckIdNumber(text, false);
  // The question appears only for a number that was not accepted. Answering no empties the field
  // and returns the focus to it; answering yes keeps the number and goes on to the mask.
  if (!accepted && !ShowQuestionMessage(QStringLiteral("주민/사업자번호가 틀립니다. 계속 하시겠습니까?"))) {
    SetText(medIDNo, QString());
    medIDNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (rules_.sevenDigitId) {
    // A number of another length that the user chose to keep leaves the current mask unchanged.
    if (text.size() == 7) medIDNo->setEditMask(kSevenDigitMask);
    return;
  }
  // A resident number keeps its thirteen digits, anything else is read as a business number.
  medIDNo->setEditMask(text.size() == 13 ? kResidentMask : kBusinessMask);
}

// ---------------------------------------------------------------- fee and reception checks

void RegistrationPanel::CheckFee(const QString& seasonYear) {
  // The age group is not typed but derived by IdNumberChanged, so an identification whose length
  // derives nothing can stop here even with everything else filled in.
  if (!checkRequired({{edtAcceptName, edtAcceptName->text(), "필수입력항목인 신청자명이 등록되지 않았습니다."},
                      {medIDNo, medIDNo->Text(), "필수입력항목인 주민번호가 등록되지 않았습니다."},
                      {edtTelNo, edtTelNo->text(), "필수입력항목인 전화번호가 등록되지 않았습니다."},
                      {edt_daeso, edt_daeso->text(), "필수입력항목인 대소구분이 입력되지 않았습니다."},
                      {edtChasu, edtChasu->text(), "필수입력항목인 차수가 선택되지 않았습니다."},
                      {edtGuestGubun, edtGuestGubun->text(), "필수입력항목인 회원구분이 선택되지 않았습니다."},
                      {edtRateGubun, edtRateGubun->text(), "필수입력항목인 권종구분이 선택되지 않았습니다."},
                      {edtPrintGubun, edtPrintGubun->text(), "필수입력항목인 발권종류가 선택되지 않았습니다."}}))
    return;
  // The values go in by position, so their order must match FeeMenu. The last two, the purchase
  // and club counts, are not among the required fields and may be empty.
  const reception::FeeMenu menu{edtGuestGubun->text(), edtRateGubun->text(), edtChasu->text(),
                                edt_daeso->text(),     edt_YearCnt1->text(), edt_MjobDC1->text()};
  // The price is the current season's, whatever season the screen shows. No price row leaves
  // the amounts at 0; the confirm then looks again.
  const reception::FeeAmounts fee = reception::LookUpFee(entryDb(), menu, GetSeasonYear());
  ShowFee(menu.code(), fee.unitAmt, fee.saleAmt);
  // The result is not needed: the notice is the whole effect, and the fee just shown stays on
  // screen.
  DuplicateReception(seasonYear);
}

bool RegistrationPanel::DuplicateReception(const QString& seasonYear) {
  // The season is the caller's, unlike the price lookup in CheckFee, which uses GetSeasonYear().
  const bool duplicate = reception::HasSingleRowReception(entryDb(), rules_.masterTable, seasonYear, medIDNo->Text());
  if (duplicate) ShowErrorMessage(kDuplicate);
  return duplicate;
}

void RegistrationPanel::CheckReception(const QString& seasonYear) {
  if (!checkRequired({{edtAcceptName, edtAcceptName->text(), "필수입력항목인 신청자명이 등록되지 않았습니다."},
                      {medIDNo, medIDNo->Text(), "필수입력항목인 주민번호가 등록되지 않았습니다."},
                      {edtTelNo, edtTelNo->text(), "필수입력항목인 전화번호가 등록되지 않았습니다."}}))
    return;
  // An amount of 0 covers both a fee not yet looked up and a lookup that found no price, so either
  // case triggers a lookup now; an amount already shown is kept.
  if (wneSeasonTicketAmt->Value() == 0) CheckFee(seasonYear);
  if (DuplicateReception(seasonYear)) return;
  // Reached only when the required fields are filled and no duplicate was found; the returns above
  // leave both buttons untouched.
  SetEnabled({bbtAccept, bbtRate}, false);
}

// ---------------------------------------------------------------- new registration

void RegistrationPanel::NewRegistrationDefaults(const NewEntryDefaults& defaults) {
  SetText(medAcceptDate, GetTodayText());
  // The reception phase whose date window holds today.
  SetText(edtChasu, seasonticket::PhaseOfDay(entryDb(), GetTodayText()));
  // Going through existingCode rather than writing "10" directly leaves the field empty when the
  // list has no such entry.
  SetText(edtApplyGubun, existingCode(QStringLiteral("K0041"), QStringLiteral("10")).code);
  // With this flag the code from K0035 replaces whatever edtGuestGubun11 held, whereas the accept
  // kind further down is filled only if still empty.
  if (defaults.freeAndAcceptKinds) {
    const seasonticket::CodeValue freeKind = existingCode(QStringLiteral("K0035"), QStringLiteral("92"));
    SetText(edtGuestGubun11, freeKind.code);
    wlbGuestName11->setText(freeKind.name);
  }
  // The general member kind, unless a member (or a member kind) is already there.
  if ((defaults.memberKindWithoutMemberNo ? edtMemberNo : edtGuestGubun)->text().isEmpty())
    SetText(edtGuestGubun, existingCode(QStringLiteral("K0043"), QStringLiteral("60")).code);
  if (defaults.freeAndAcceptKinds && edtAcceptGubun->text().isEmpty())
    SetText(edtAcceptGubun, existingCode(QStringLiteral("K0009"), QStringLiteral("11")).code);
  // Entry starts at the applicant name, which is also the first field both checks ask for.
  edtAcceptName->setFocus(Qt::OtherFocusReason);
}
