#pragma once
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QProgressBar>

#include "platform/db/storedproc.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumlabel.h"
#include "shell/taskpanel.h"
#include "shell/zzi010.h"

// Daily closing (KEI010): the sales of every place of a date with the office's close flags,
// the payments by pay code and the day's receivables; the sales side (판매계) against the
// payment side (입금계); saving the flags, closing the date and cancelling a closing in one
// transaction each; and the re-closing requests an ordinary user files before a cancellation
// and an approver approves before the date may be closed again.
class TfrmKEI010 : public TfrmZZI010 {
  Q_OBJECT
 public:
  explicit TfrmKEI010(QWidget* parent = nullptr);

  TwMaskEdit* medSaleDate;
  TwLabel* wlbSaleDate;
  TwLabel* wlbSlipNo;
  QPushButton* bbt_RemagamConfirm;
  TwNumLabel* nlbDeposit;
  TwNumLabel* nlbMaechul;
  TwNumLabel* nlbIpgum;
  zelu::grid::Grid* rgrMaechul;
  zelu::grid::Grid* rgrIpgum;
  zelu::grid::Grid* rgrMisu;
  QPushButton* bbtSelectAll;
  QPushButton* bbtSeletNone;
  QPushButton* bbtReverse;
  QPushButton* bbtMakeSlip;
  QPushButton* bbtDeleteSlip;
  QPushButton* bbtCloseSale;
  QPushButton* bbtCancelClose;
  // The task panel over the grids while a job runs: the step's caption and the gauge.
  TaskPanel* panTask;
  QLabel* lblTask;
  QProgressBar* prbTask;
  // The re-closing panel.
  QGroupBox* panRemagam;
  TwEdit* edt_Remarks;
  zelu::grid::Grid* rgrMagam;
  QPushButton* bbt_SaveConfirmN;
  QPushButton* bbt_SaveConfirmY;
  QPushButton* bbt_MagamPanClose;

  bool DataChanged = false;

  void FormShow() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  void bbtSaveClick() override;
  void bbtCancelClick() override;
  void bbtCloseClick() override;
  void bbtSelectAllClick();
  void bbtSeletNoneClick();
  void bbtReverseClick();
  void bbtMakeSlipClick();
  void bbtDeleteSlipClick();
  void bbtCloseSaleClick();
  void bbtCancelCloseClick();
  void bbt_RemagamConfirmClick();
  void bbt_SaveConfirmNClick(QPushButton* sender);
  void bbt_MagamPanCloseClick();

  // The button states and status line of a searched date (see kButtonStates).
  void UpdateButtonStates(bool closed, bool slipPresent, bool allChecked);

 private:
  void BuildGrids();
  void BuildTaskPanel();
  void BuildRemagamPanel();
  void medSaleDateChange();
  // Fills the grid with the query's rows (each field's text in column order). The query must
  // give as many fields as the grid has columns. Throws DbError.
  void FillGridFromQuery(zelu::grid::Grid* grid, zelu::db::SqlQuery& query, const QString& queryName);
  void SetButtonsEnabled(bool select, bool save, bool cancelClose, bool closeSale, bool deleteSlip, bool makeSlip);
  void ShowTaskCaption(const QString& text);
  void ExecuteJob(int kind, const QString& title);
  void SaveUpjangCloseFlags();
  void RunClosingSteps(int editStatus);
  void FillRemagamList();
  void SetAllFlags(const std::function<QString(const QString&)>& change, bool alwaysChanged);

  zelu::db::SqlQuery& qryMaechul;
  zelu::db::SqlQuery& qryIpgum;
  zelu::db::SqlQuery& qryMisu;
  zelu::db::SqlQuery& qryQuery1;
  zelu::db::SqlQuery& qryRemagam;
  zelu::db::StoredProc prcSave;
  zelu::db::StoredProc prcRemagam;
  // Each listed place's 마감여부 as the last search read it.
  QHash<QString, QString> readFlags_;
};
