#pragma once
#include <QLabel>
#include <array>

#include "platform/grid/grid.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzs010.h"

// The daily business report ("영업일보") of one sale date on one screen: the room credit
// carried in, the day's sales, advance receipts, the room credit at the day's end,
// collections by pay code, advance-payment transfers and deferred payments, each in its own
// read-only grid.
class TfrmKZS010 : public TfrmZZS010 {
  Q_OBJECT
 public:
  explicit TfrmKZS010(QWidget* parent = nullptr);

  TwMaskEdit* medSaleDate;
  QLabel* wlbYoil;
  // RealGrid1 ... RealGrid7 in panel order.
  std::array<zelu::grid::Grid*, 7> RealGrid;

  void FormCreate() override;
  void bbtSearchClick() override;
  void medSaleDateChange();
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
};

// The statement of panel 1 ... 7 (parameter SALE_DATE).
QString Kzs010Sql(int panel);
