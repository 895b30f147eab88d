#pragma once
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzi090.h"

// Use history and blacklist: the season's heaviest gate users ranked by days with use, then
// passes (the first 50), with the holder's data, photo and day-by-day gate use. KXI130 ranks
// season-ticket cards (by RF number) or, in 리프트 mode, members using other tickets, and
// registers the current row in the gate blacklist through PR_JXI130_01; KXI140 (the class
// below) ranks season-ticket cards of current tickets only, optionally of one ticket number,
// and writes nothing.
class TfrmKXI130 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKXI130(QWidget* parent = nullptr) : TfrmKXI130(false, parent) {}

  TwMaskEdit* medFromDate;
  TwMaskEdit* medToDate;
  QRadioButton* rbSeason = nullptr;   // KXI130
  QRadioButton* rbLift = nullptr;
  QRadioButton* rbInclude = nullptr;
  QRadioButton* rbExclude = nullptr;
  TwEdit* edtTicketNo = nullptr;      // KXI140
  zelu::grid::Grid* rgrDetail;
  QLabel* imgPhoto;
  QLabel* lblNoPhoto;
  QLineEdit* edtMemberNo;
  QLineEdit* edtName;
  QLineEdit* edtIdNo;
  QLineEdit* edtTel;
  QLineEdit* edtEmail;
  TwMaskEdit* medZipCode;
  QLineEdit* edtAddress1;
  QLineEdit* edtAddress2;
  QLineEdit* edtTicketNoShown;
  QLineEdit* edtYearChasu;
  QLineEdit* edtClubName;
  QLineEdit* edtTicketAmt;
  QComboBox* cmbBlackYN = nullptr;
  QComboBox* cmbSearchYN = nullptr;
  QComboBox* cmbGateUseYN = nullptr;
  QLineEdit* edtRemarks = nullptr;
  QPushButton* bbtBlackList = nullptr;

  void FormShow() override;
  void bbtSearchClick() override;
  void bbtCancelClick() override;
  void rgrGridRowChange();
  void bbtBlackListClick();

  // The period every search uses: the season's sale start (KG280MS) to today.
  void ResetPeriod();
  bool LiftMode() const { return rbLift && rbLift->isChecked(); }

  // The ranking statement (before the gate names are mapped): members in 리프트 mode, cards
  // otherwise, of current tickets only on KXI140. Binds FROM_DATE, TO_DATE, EXCLUDE and, for
  // cards, TICKET_NO.
  static QString RankingSql(bool lift, bool currentTickets);

 protected:
  TfrmKXI130(bool ticketScreen, QWidget* parent);

 private:
  void ShowRow();
  void ClearPanel();
  bool ticketScreen_;
  bool searching_ = false;
};

class TfrmKXI140 : public TfrmKXI130 {
  Q_OBJECT
 public:
  explicit TfrmKXI140(QWidget* parent = nullptr) : TfrmKXI130(true, parent) {}
};

// Registers PR_JXI130_01, the gate blacklist's save.
void RegisterBlacklistProcedure();
