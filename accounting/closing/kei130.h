#pragma once
#include <QCheckBox>
#include <QGroupBox>

#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "shell/zzi090.h"

// Deposit-refund outlet payments (KEI130): day by day for business place "9005" the items
// sold (a deposit of 1000 each), the refunds, the refund machines' closings and the cash the
// office paid out, with running totals from the date from. A double-click on a day opens the
// payment panel, whose save records a payment through PR_KEI130_01. The base's row saving is
// not used: its save, new and delete buttons are hidden.
class TfrmKEI130 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKEI130(QWidget* parent = nullptr);

  TwMaskEdit* med_BEGIN;
  TwMaskEdit* med_END;
  QPushButton* bbtExcel;

  QGroupBox* panConfirmSave;
  TwMaskEdit* edt_MagamDate;
  TwNumEdit* edt_ConfrimAmt;
  TwEdit* edt_Remarks;
  QCheckBox* chk_OtherCash;
  QPushButton* bbt_Menu_Save;
  QPushButton* bbt_Menu_Cancel;
  zelu::grid::Grid* rgrIpgumSearch;
  zelu::db::SqlQuery& qryIpgum;
  zelu::db::StoredProc prcJibulIpgum;

  void FormShow() override;
  void bbtSearchClick() override;
  void GridDrawCell(int row, int col, zelu::grid::CellStyle& style) override;
  void rgrGridDblClick();
  void bbt_Menu_SaveClick();
  void bbt_Menu_CancelClick();
  void edt_ConfrimAmtChange();
  void bbtCancelClick() override;
  void bbtExcelClick();

  // The day list: parameters F (date from), T (date to) and F120 (120 days before F).
  static QString ListSql();

 private:
  void BuildPaymentPanel();
  // Hides the payment panel and empties its amount and remarks.
  void ClosePaymentPanel();
  void GridDrawCellOf(zelu::grid::Grid* grid, int row, int col, zelu::grid::CellStyle& style);
};
