// Lookup-popup wrappers: each popup answers one question, made with no owner, shown
// modally and freed afterwards.
#include <memory>

#include "shell/createform.h"
#include "shell/kah030.h"
#include "shell/kbh010.h"
#include "shell/kxh010.h"
#include "shell/kxh020.h"
#include "shell/sah090.h"
#include "shell/services.h"

namespace {
// The unique_ptr takes over the pointer from CreateForm, so the popup is deleted on each way out
// of the calling function; results must be copied out of it before the return.
template <class T>
std::unique_ptr<T> makePopup() {
  return std::unique_ptr<T>(CreateForm<T>());
}
}  // namespace

// The out parameters are written only after Accepted: on a cancel the result is false, and detail
// and detailName keep the caller's values.
bool ShowCommonCodeHelp(const QString& head, QString& detail, QString& detailName) {
  auto popup = makePopup<TfrmKXH010>();
  popup->wlbHead->setText(head);
  if (popup->exec() != QDialog::Accepted) return false;
  detail = popup->CurrentText(0);
  detailName = popup->CurrentText(1);
  return true;
}

// upjangName works both ways: its text prefills the search field, and an accepted choice
// overwrites it.
bool ShowUpjangHelp(QString& upjangCode, QString& upjangName) {
  auto popup = makePopup<TfrmKAH030>();
  popup->edt_Upjang_Name->setText(upjangName);
  if (popup->exec() != QDialog::Accepted) return false;
  upjangCode = popup->CurrentText(0);
  upjangName = popup->CurrentText(1);
  return true;
}

bool ShowAddressHelp(const QString& address3, QString& zipCode, QString& address) {
  auto popup = makePopup<TfrmKXH020>();
  popup->edt_Address3->setText(address3);
  if (popup->exec() != QDialog::Accepted) return false;
  zipCode = popup->ResultZipCode;
  address = popup->ResultAddress;
  return true;
}

// key goes in as the name to look for and comes back as CurrentText(0), so a caller that still
// needs the typed text must copy it first.
bool ShowMemberNameHelp(QString& key, QString& memberName, QString& gradeName) {
  auto popup = makePopup<TfrmKBH010>();
  popup->edt_Member_Name->setText(key);
  if (popup->exec() != QDialog::Accepted) return false;
  key = popup->CurrentText(0);
  memberName = popup->CurrentText(1);
  gradeName = popup->CurrentText(2);
  return true;
}

// The caption and query must be in place before exec(), which returns only once the popup is
// closed.
bool ShowBasicHelp(const QString& caption, const QString& sql, QString& code, QString& name) {
  auto popup = makePopup<TfrmSAH090>();
  popup->HelpCaption = caption;
  popup->HelpSQL = sql;
  popup->edtR_Help_Form->clear();
  if (popup->exec() != QDialog::Accepted) return false;
  code = popup->ResultCode;
  name = popup->ResultName;
  return true;
}
