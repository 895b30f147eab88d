/*
 * Turns each lookup popup into one modal call that fills the caller's variables. A call makes the
 * popup, seeds it, runs it through rowChosen and copies the chosen fields while the popup still
 * exists. The outputs are written only after rowChosen answers true, which is what keeps the
 * caller's values on a cancel.
 */
#include "seasonticket/lookups/seasonlookups.h"

#include <memory>

#include "platform/grid/twedit.h"
#include "seasonticket/lookups/kgh030.h"
#include "seasonticket/lookups/kgh031.h"
#include "seasonticket/lookups/kgh034.h"
#include "seasonticket/lookups/kgh036.h"
#include "seasonticket/lookups/kgh037.h"
#include "seasonticket/lookups/kgh070.h"
#include "shell/screenfactory.h"

namespace {
// The unique_ptr takes over the form that CreateForm returns and deletes it when the lookup
// function returns, so texts must be copied out before that.
template <class T>
std::unique_ptr<T> makePopup() {
  return std::unique_ptr<T>(CreateForm<T>());
}

// The popup answered with a row: 확인 on a list never searched, or searched without result,
// answers nothing, so the caller keeps what it holds.
template <class T>
bool rowChosen(T& popup) {
  // The dialog has to run first: RowChosen is asked only after it was accepted.
  return popup.exec() == QDialog::Accepted && popup.RowChosen();
}
}  // namespace

bool ShowMemberHelpFull(MemberHelpRow& row) {
  auto popup = makePopup<TfrmKGH031>();
  popup->edtMemberNo->setText(row.memberNo);
  if (!rowChosen(*popup)) return false;
  // The targets stand in the order of the popup's fields, and the loop below counts eleven of
  // them. A field added or moved needs the same change in this array, the loop limit and
  // TfrmKGH031.
  QString* fields[] = {&row.memberNo, &row.memberName, &row.idNo,      &row.memCode,  &row.memGubun, &row.cancelDate,
                       &row.email,    &row.mobileTel,  &row.homePost, &row.address1, &row.address2};
  for (int i = 0; i < 11; ++i) *fields[i] = popup->CurrentText(i);
  return true;
}

bool ShowMemberHelp(QString& memberNo, QString& memberName, QString& idNo, QString& memCode) {
  auto popup = makePopup<TfrmKGH031>();
  popup->edtMemberNo->setText(memberNo);
  if (!rowChosen(*popup)) return false;
  memberNo = popup->CurrentText(0);
  memberName = popup->CurrentText(1);
  idNo = popup->CurrentText(2);
  memCode = popup->CurrentText(3);
  return true;
}

// acceptNo changes its meaning on the way: name text going in, reception number coming out when
// true is returned. After false it still holds the name text.
bool ShowApplicantHelp(QString& acceptNo, QString& applicantName, QString& telNo, QString& idNo) {
  auto popup = makePopup<TfrmKGH034>();
  popup->edtMemberNo->setText(acceptNo);
  if (!rowChosen(*popup)) return false;
  acceptNo = popup->CurrentText(0);
  applicantName = popup->CurrentText(1);
  telNo = popup->CurrentText(2);
  idNo = popup->CurrentText(3);
  return true;
}

bool ShowApplicantUseHelp(QString& acceptNo, QString& useYn, QString& applicantName, QString& idNo, QString& telNo) {
  auto popup = makePopup<TfrmKGH036>();
  popup->edtMemberNo->setText(acceptNo);
  if (!rowChosen(*popup)) return false;
  acceptNo = popup->CurrentText(0);
  useYn = popup->CurrentText(1);
  applicantName = popup->CurrentText(2);
  idNo = popup->CurrentText(3);
  telNo = popup->CurrentText(4);
  return true;
}

bool ShowMainTicketHelp(const QString& excludedTicketNo, QString& mainTicketNo, QString& mainApplicantName) {
  auto popup = makePopup<TfrmKGH037>();
  // This must be set before the popup runs, because the search binds it. No search text is seeded
  // here.
  popup->ExSeasonTicketNo = excludedTicketNo;
  if (!rowChosen(*popup)) return false;
  // Fields are read by name, so the popup's columns can be reordered without touching this
  // function.
  const zelu::grid::Dataset& rows = popup->cdsQuery;
  mainTicketNo = rows.str(QStringLiteral("SEASON_TICKET_NO"));
  mainApplicantName = rows.str(QStringLiteral("APPLICANT_NAME"));
  return true;
}

bool ShowReceptionStaffHelp(QString& key, QString& empName) {
  auto popup = makePopup<TfrmKGH030>();
  popup->edtEmpName->setText(key);
  if (!rowChosen(*popup)) return false;
  key = popup->CurrentText(0);
  empName = popup->CurrentText(1);
  return true;
}

bool ShowGroupHelp(QString& key, QString& groupName) {
  auto popup = makePopup<TfrmKGH070>();
  popup->edtGroupName->setText(key);
  if (!rowChosen(*popup)) return false;
  key = popup->CurrentText(0);
  groupName = popup->CurrentText(1);
  return true;
}

// The season-ticket lookup made at start-up (TfrmKGH035 is on the start-up list).
void RegisterSeasonLookupForms() {
  // Only the previous-season popup is registered; the Show functions above create their popups
  // when called.
  ScreenFactory::registerScreen<TfrmKGH035>({}, QStringLiteral("TfrmKGH035"));
}
