#pragma once
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzi090.h"

namespace zelu::db {
class DbConnection;
}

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

  // The list and detail statements on db's backend (bound :FROM_TIME, :TO_TIME and
  // :RF_NUMBER), before the gate layer names the schemas.
  static QString ListSql(const zelu::db::DbConnection& db);
  static QString DetailSql(const zelu::db::DbConnection& db);

 private:
  void ShowDetail();
  bool searching_ = false;
};
