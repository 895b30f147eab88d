#pragma once
#include <QLabel>
#include <QToolButton>

#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzi010.h"

// Customer receivable payment (KBI020): a member's receivable occurrences of a range of
// occurrence dates, each charge its own row, beside every settlement recorded for the member;
// "입금처리" opens the collection popup for the total. Opened from the menu, or by the
// receivables status screen with a date range and a member in the main window's parameter
// slots, in which case it searches at once.
class TfrmKBI020 : public TfrmZZI010 {
  Q_OBJECT
 public:
  explicit TfrmKBI020(QWidget* parent = nullptr);

  QLabel* lbl_sale_date;
  TwMaskEdit* med_sale_date_from;
  TwMaskEdit* med_sale_date_to;
  QLabel* lbl_member_no;
  TwEdit* edt_Member_No;
  QToolButton* bbt_Member_No;
  TwLabel* wlb_Member_Name;
  zelu::grid::Grid* rgrGrid;
  zelu::grid::Grid* rgrGrid1;
  QPushButton* bbtIpgum;
  QPushButton* bbtIpgumCancel;
  zelu::db::SqlQuery& qryQuery1;

  void FormShow() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbt_Member_NoClick();
  void bbtSearchClick() override;
  void bbtCancelClick() override;
  void rgrGridRowChange();
  void GetGridDetail();
  void bbtIpgumClick(QPushButton* sender);

  // The occurrences of a member in a date range, one row per charge: parameters F, T, M.
  static const char* const OccurrenceSql;

 private:
  // The largest collection bill of today plus one (the popup takes the real number when it
  // posts).
  QString GetNextBillNo();
  // Sum of a money column over the grid's rows.
  static qint64 ColumnSum(const zelu::grid::Grid* grid, int col);
  void ApplyMemberNoRule();
  void UpdatePaymentButton();
  bool shown_ = false;
};
