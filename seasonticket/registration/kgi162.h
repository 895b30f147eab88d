#pragma once
#include <QCheckBox>
#include <QTimer>

#include "seasonticket/registration/kgi160.h"

// Season-ticket hand-out (KGI162): the registration and modification screen locked to change
// code "20" (시즌권불출). The clerk finds the reception, checks the holder against the shown
// data and photo, and records the hand-out date, flag and remark with "일자 등록". Cancelling
// or closing with a shown reception whose hand-out date is not stored yet offers to store it
// first; after a save the screen returns to the search and gives the name field the focus.
class TfrmKGI162 : public TfrmKGI160 {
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
  void rgrGridRowChange() override;
  void bbtCancelClick() override;
  void bbtCloseClick() override;
  void sbtMemberNoClick() override;
  void bbt_Photo_RegClick() override;
  void edtMemberNoChange(QWidget* sender) override;
  // "일자 등록": the hand-out save.
  void bbtipgumClick() override;
  void Timer1Timer();

  // Age in the season by this screen's rule: a first digit "0" or "1" means 2000 to 2019,
  // any other (a "2" too) 1900 + YY.
  static int HandOutAge(const QString& idNo, const QString& seasonYear);

 protected:
  void ClearEntryFields() override;
  void ApplyFieldStates(const QString& changeCode) override;
  void ShowSupervisorPanel() override {}
  // The search: its own select list, no photo reset, and a reset only for short names.
  QString SearchSelect() const override;
  bool ClearsPhotoOnSearch() const override { return false; }
  bool ResetsBeforeSearch(const QString& name, const QString& acceptName) const override;

 private:
  void BuildHandOutFields();
  void BuildHandOutGrid();
  void HideAbsentControls();
  // True when the shown reception's hand-out date is not stored (not eight characters).
  bool HandOutDateMissing();
  // The hand-out save in one transaction; its message shown after it. True when stored.
  bool SaveHandOut();
  // The reminders' save: stored, the screen goes back to the search; false when refused.
  bool SaveFromReminder();
  void RestoreHandOutCode();
};

