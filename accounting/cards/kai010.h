#pragma once
#include <QStringList>

#include "platform/db/storedproc.h"
#include "platform/grid/grid.h"
#include "shell/changegrid.h"
#include "shell/zzi010.h"

class QLabel;
class QToolButton;
class TwCombo;
class TwEdit;
class TwLabel;
class TwMaskEdit;

// 신용카드 발생조정: the card payment rows of one sales date corrected in a grid. Each row
// changed is recorded with the key it was loaded with and saved through PR_KAI010_01.
class TfrmKAI010 : public TfrmZZI010 {
  Q_OBJECT
 public:
  explicit TfrmKAI010(QWidget* parent = nullptr);

  // The approval kinds of cbbNormalAgreeYN, in the list's order.
  enum Kind { EasyCheck = 0, Normal = 1, Cancelled = 2, All = 3 };

  TwMaskEdit* medSaleDate;
  TwLabel* wlbYoil;
  TwCombo* cbbNormalAgreeYN;
  TwEdit* edt_upjang_code;
  QToolButton* sbt_upjang_code;
  TwLabel* wlb_upjang_code_name;
  zelu::grid::Grid* rgrGrid;
  // Copies of the changed rows in the order found (column 20 "U"), each followed by the key
  // columns of the row as it was entered: the rows to save.
  TChangeGrid ChangeGrid;
  QStringList RowSnapshot;
  zelu::db::StoredProc SQLStoredProc1;

  void FormShow() override;
  void medSaleDateChange();
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edtExit(QWidget* sender) override;
  void sbt_upjang_codeClick();
  void bbtSearchClick() override;
  void bbtSaveClick() override;
  void bbtCancelClick() override;
  void rgrGridRowEnter(int row);
  void rgrGridRowExit(int row);
  void rgrGridCellExit(int row, int col, bool* allow);
  bool rgrGridKeyPress(int col, const QKeyEvent& key);
  void rgrGridKeyDown(int& key);
  void HighlightColumns();

 private:
  QStringList RowTexts(int row) const;
  void SaveChanges();
  int searchedKind_ = EasyCheck;
  QString searchedDate_;
};
