#pragma once
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/db/storedproc.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/changegrid.h"
#include "shell/zzi010.h"

// 카드미수금 입금 (KAI040): the card usage of each sales day and card company (KA020MS) above,
// the deposits the card company paid against the selected usage row (KA030MS) below, edited
// in place. New deposits carry "I" until written; changes and deletions of loaded deposits
// wait in ChangeGrid as "U" and "D" copies until "저장(F2)". Every write goes through
// PR_KAI040_01, in one transaction per save or per change of usage row.
class TfrmKAI040 : public TfrmZZI010 {
  Q_OBJECT
 public:
  explicit TfrmKAI040(QWidget* parent = nullptr);

  // Lower-list columns; ChangeGrid has the same seven.
  enum DepositColumn { kIpgumDate, kIpgumAmt, kCommission, kSeqNo, kSaleDate, kCardCompany, kStatus, kDepositColumns };

  QLabel* lblSaleDate;
  TwMaskEdit* med_sale_date_from;
  TwMaskEdit* med_sale_date_to;
  QLabel* lblCardCompany;
  TwEdit* edt_card_company_code;
  QToolButton* sbt_card_company_code;
  TwLabel* wlb_card_company_name;
  zelu::grid::Grid* rgrGrid;   // usage rows
  zelu::grid::Grid* rgrGrid1;  // deposits of the selected usage row
  QPushButton* bbtAdd;
  QPushButton* bbtDelete;
  QAction* popHotkeyAdd;
  QAction* popHotkeyDelete;
  TChangeGrid ChangeGrid;
  zelu::db::StoredProc prcProc;

  void FormShow() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void sbt_card_company_codeClick();
  void bbtSearchClick() override;
  void bbtSaveClick() override;
  void bbtCancelClick() override;
  void bbtAddClick();
  void bbtDeleteClick();
  // Before another usage row is selected: false keeps the current one.
  bool rgrGridRowExit();
  void rgrGridRowChange();
  void GetGridDetail();
  void rgrGrid1RowEnter();
  // The check of leaving a deposit row; false keeps the cursor (and stops a save).
  bool rgrGrid1RowExit(int row);
  void Column_Edit(bool editable);
  // False when some deposit has an amount and a commission that are both 0.
  bool CheckDepositAmounts() const;
  // False (with the message, on the row when it is listed) when a deposit about to be written
  // is dated on no calendar day.
  bool CheckDepositDates();

 private:
  QStringList DepositRow(int row) const;
  // Writes every "I" deposit in one transaction; afterwards they are loaded rows with their
  // numbers. False (with the error shown) when the write failed; nothing is written then.
  bool WriteNewDeposits();
  // One deposit row to write: its cells, its state ("I", "U", "D") and, for a loaded row, the
  // values it was read with (ChangeGrid's).
  struct DepositWrite {
    QStringList cells;
    QString status;
    zelu::db::ProcRow read;
  };
  // Inside the caller's transaction: locks the rows the writes declare, in one order, then runs
  // the procedure for each in turn; `written(i)` follows write i.
  void WriteDeposits(const std::vector<DepositWrite>& writes, const std::function<void(int)>& written);
  // Sets the procedure's parameters for one deposit row.
  void SetDeposit(const DepositWrite& write);
  // Records a change or delete of a loaded deposit in ChangeGrid, once per deposit.
  void RecordDepositChange(int row, const QStringList& change, zelu::grid::TEditStatus status);
  // A listed deposit whose deletion waits for the save.
  bool DeletionPending(int row) const;
  QStringList snapshot_;
  bool filling_ = false;
};
