#pragma once
#include <QLabel>
#include <QProgressBar>
#include <vector>

#include "platform/db/storedproc.h"
#include "platform/grid/grid.h"
#include "shell/zzi000.h"

// Network approval-sheet import (KAI041): the card network's approval workbook is read into
// the grid (one row per approval or cancellation, 39 columns), can be corrected there, and is
// saved as PR_KAI040_01 saves sheet rows, set-based (SaveApprovalSheetRows), in one
// transaction; rows already held are skipped.
// Insert adds a row, Ctrl+Delete removes the current one after a question.
class TfrmKAI041 : public TfrmZZI000 {
  Q_OBJECT
 public:
  explicit TfrmKAI041(QWidget* parent = nullptr);

  QPushButton* bbtExcelLoad;
  QPushButton* bbtSave;
  QProgressBar* ProgressBar1;
  QLabel* Label2;
  zelu::grid::Grid* rgrGrid;

  void bbtExcelLoadClick();
  void bbtSaveClick();
  // Reads a sheet chosen in the open dialog into the grid; false when nothing was loaded.
  bool LoadApprovalSheet();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The save's inputs of grid row r.
  zelu::db::ProcParams RowParams(int r) const;
  // The first row that cannot be saved, with the message naming it; -1 when every row can.
  int FirstUnsavableRow(const std::vector<zelu::db::ProcParams>& rows, QString* message) const;
  void GridKeyDown(QKeyEvent* key);
  void ShowProgress(int value);
};
