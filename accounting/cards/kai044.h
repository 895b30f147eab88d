#pragma once
#include "accounting/cards/cardreconcile.h"

// Card reconciliation against the network's transaction file (KAI044): per business place,
// kind and channel the POS transactions, the network's and the difference (KA100MS); below it
// the POS transactions the network's bookkeeping lacks (RealGrid1) or the network transactions
// no POS sale has (RealGrid2), by the selected row. The panel matches or corrects a row
// through PR_KAI043_02.
class TfrmKAI044 : public TCardReconcile {
  Q_OBJECT
 public:
  explicit TfrmKAI044(QWidget* parent = nullptr);

  void edtEnter(QWidget* sender) override;
  void bbtSearchClick() override;
  void rgrGridRowChange() override;
  void GetGridDetail() override;
  void rgrGridDrawCell(int row, int col, zelu::grid::CellStyle& style);
  void RealGrid1DblClick(zelu::grid::Grid* sender) override;
  void bbt_Menu_SaveClick() override;
};
