#pragma once
#include "cardissue/gateperiod.h"
#include "shell/zzs020.h"

namespace zelu::db {
class SqlQuery;
}

// RF카드 사용현황 조회: the gate system's daily use rows (RFGATE.GATEUSE) of a period, with the
// passes at three lifts, and for the current row the card's RF card registry rows (season
// tickets) or its POS sale lines of that day (day tickets), the two in one place. Excel saves
// the list and hands the registry rows to the spreadsheet program.
class TfrmKGS311 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKGS311(QWidget* parent = nullptr);

  TGatePeriodPanel panel;
  zelu::grid::Grid* rgrRegistry;
  zelu::grid::Grid* rgrSales;

  void bbtSearchClick() override;
  void bbtExcelClick() override;
  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void rgrGridRowChange();

 private:
  bool CheckPeriod();
  void ShowDetail();
  void ClearDetail();
  zelu::db::SqlQuery* detailQuery_ = nullptr;
};
