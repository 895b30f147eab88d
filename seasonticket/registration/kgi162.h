#pragma once
#include <QCheckBox>
#include <QTimer>

#include "seasonticket/registration/registrationscreenmembers.h"
#include "shell/zzi090.h"

namespace changecode {
struct ChangeInput;
}

// Season-ticket hand-out (KGI162): the registration entry panel locked to change code "20"
// (시즌권불출). The clerk finds the reception, checks the holder against the shown data and
// photo, and records the hand-out date, flag and remark with "일자 등록". Cancelling or closing
// with a shown reception whose hand-out date is not stored yet offers to store it first; after
// a save the screen returns to the search and gives the name field the focus.
// The cash-receipt entry fields move to their own group, GroupBox3; "등록수정" becomes "일자 등록"
// and the screen prints nothing.
class TfrmKGI162 : public TfrmZZI090, public RegistrationScreenMembers {
  Q_OBJECT
 public:
  explicit TfrmKGI162(QWidget* parent = nullptr);

  QGroupBox* GroupBox3;        // the cash-receipt entry fields
  QCheckBox* Checkedt_date;    // use the corrected date instead of today
  TwMaskEdit* medBlood_EdtDate;
  QPlainTextEdit* meoBloodRemarks;
  QTimer* Timer1;
  zelu::db::SqlQuery& qryRegCheck;

  void FormCreate() override;
  void FormShow() override;
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void bbtNewRegClick();
  void bbtCancelClick() override;
  void bbtCloseClick() override;
  void edt_AppNameKeyPress(QChar& key);
  void sbtSelectGubunClick();
  void sbtMemberNoClick();
  void bbtAcceptHelpClick();
  void bbt_Photo_RegClick();
  void edtMemberNoChange(QWidget* sender);
  void edtExit(QWidget* sender) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;
  // The fee check and the reception check (F2).
  void bbtRateClick();
  void bbtSaveClick() override;
  // "일자 등록": the hand-out save.
  void bbtipgumClick();
  void Timer1Timer();

 protected:
  void ClearEntryFields();
  void ApplyFieldStates(const QString& changeCode);
  changecode::ChangeInput ReadChangeInput() const;

 private:
  void BuildButtons();
  void BuildHandOutFields();
  void HideAbsentControls();
  void FieldChanged(QWidget* field);
  // True when the shown reception's hand-out date is not stored (not eight characters).
  bool HandOutDateMissing();
  // The hand-out save in one transaction; its message shown after it. True when stored.
  bool SaveHandOut();
  // The reminders' save: stored, the screen goes back to the search; false when refused.
  bool SaveFromReminder();
  void RestoreHandOutCode();
  // Cancel: the base form's cancel, the entry emptied, the hand-out code restored.
  void ResetToSearch();
};
