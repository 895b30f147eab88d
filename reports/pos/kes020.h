#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/grid/grid.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzs010.h"

// POS sales and deposits: one business place's day through its terminals, the sales of every
// terminal split by the member places of the multi-outlet place, and for the chosen terminal
// row its payments by pay code and its card lines (card numbers masked). Input and result
// states: a search that finds rows locks the inputs until cancel (F8).
class TfrmKES020 : public TfrmZZS010 {
  Q_OBJECT
 public:
  explicit TfrmKES020(QWidget* parent = nullptr);

  QLabel* lblSaleDate;
  TwMaskEdit* medSaleDate;
  QLabel* wlbYoil;
  QLabel* lbl_upjang_code;
  QLineEdit* edt_upjang_code;
  QLabel* wlb_upjang_code_name;
  QToolButton* sbt_upjang_code;
  QPushButton* bbtCancel;
  QAction* popHotkeyCancel;
  zelu::grid::Grid* rgrGrid;
  zelu::grid::Grid* rgrGrid1;
  zelu::grid::Grid* rgrGrid2;

  void FormCreate() override;
  void bbtSearchClick() override;
  virtual void bbtCancelClick();
  void sbt_upjang_codeClick();
  void rgrGridRowChange();
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

 private:
  void SetInputEnabled(bool on);
  void LoadDetails();
  zelu::db::SqlQuery& SQLQuery1;
  zelu::db::SqlQuery& SQLQuery2;
};

QString Kes020SalesSql();     // SALE_DATE, UPJANG_CODE
QString Kes020PaymentsSql();  // SALE_DATE, UPJANG_CODE, POS_NO
QString Kes020CardsSql();     // SALE_DATE, UPJANG_CODE, POS_NO
