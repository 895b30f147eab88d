#pragma once
#include <QLabel>

#include "accounting/cardmatchpanel.h"
#include "platform/grid/grid.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// Card reconciliation against the network's transaction file (KAI044): per business place,
// kind and channel the POS transactions, the network's and the difference (KA100MS); below it
// the POS transactions the network's bookkeeping lacks (RealGrid1) or the network transactions
// no POS sale has (RealGrid2), by the selected row. The panel matches or corrects a row
// through PR_KAI043_02.
class TfrmKAI044 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKAI044(QWidget* parent = nullptr);

  QLabel* lblSaleDate;
  TwMaskEdit* med_sale_date_from;
  TwMaskEdit* med_sale_date_to;
  zelu::grid::Grid* RealGrid1;
  zelu::grid::Grid* RealGrid2;
  CardMatchPanel* panEachMenu;
  zelu::db::SqlQuery& qryDetail;

  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void GetGridDetail();
  void rgrGridDrawCell(int row, int col, zelu::grid::CellStyle& style);
  void RealGrid1DblClick(zelu::grid::Grid* sender);
  void bbt_Menu_SaveClick();
  void bbt_Menu_CancelClick();
  void bbtExcelClick() override;

 private:
  bool searching_ = false;
};
