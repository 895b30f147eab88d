#pragma once
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzi090.h"

// Season-ticket gate passes from the link log: passes per day and card over the period, and
// every pass of the chosen card over the whole period with the lift's name. Opened as KGS301;
// reads only.
class TfrmKGS303 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKGS303(QWidget* parent = nullptr);

  TwMaskEdit* medFromDate;
  TwMaskEdit* medToDate;
  TwEdit* edtRfNumber;
  zelu::grid::Grid* rgrDetail;

  void bbtSearchClick() override;
  void bbtCancelClick() override;
  void rgrGridRowChange();

  // The list and detail statements (bound :FROM_TIME, :TO_TIME and :RF_NUMBER).
  static QString ListSql();
  static QString DetailSql();

 private:
  void ShowDetail();
  bool searching_ = false;
};
