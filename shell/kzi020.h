#pragma once
#include <QPair>
#include <vector>

#include "platform/grid/grid.h"
#include "shell/changegrid.h"
#include "shell/kzi000.h"

// The keyboard input screen with a grid and a data panel: the search loads qryQuery into
// rgrGrid (cell n = field n), the fields of panData show the current row and write back into
// it, and the save writes the recorded changes through prcKProc in one transaction.
//
// A field is bound to the grid column whose title equals the field's Hint (a Tw widget's
// Hint, or a "Hint" property). A derived screen declares its columns, builds panData, names
// its procedure and sets its options in its constructor, and sets the search SQL before the
// base search:
//
//   TfrmKXI500() {
//     setObjectName("frmKXI500");
//     rgrGrid->addColumn("PAY_CODE", "결제코드", 60).setReadOnly(true).setRequired(true);
//     rgrGrid->addColumn("PAY_NAME", "결제명", 150).setRequired(true);
//     edtPayCode = new TwEdit(panData); edtPayCode->setHint("결제코드");
//     edtPayName = new TwEdit(panData); edtPayName->setHint("결제명");
//     BindEdits(panData);
//     prcKProc.setProcName("PR_KXI500_01");
//     prcKProc.declareParams({"APAY_CODE", "APAY_NAME", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
//     prcKProc.declareOutput("AERROR_MSG");
//     FollowReadOnly = true;
//   }
//   void bbtSearchClick() override {
//     qryQuery.prepare("SELECT PAY_CODE, PAY_NAME FROM ... WHERE ...");
//     TfrmKZI020::bbtSearchClick();
//   }
//   bool ValidateRow() override { ... ShowInfoMessage(hint + "을(를) 정확히 입력하십시오."); ... }
//
// A loaded row is written once a save, as it is last, with the values it was read with: they
// reach the procedure as "RA" + field (zelu::db::ReadParam), which refuses a row another desk
// changed or removed since the search (zelu::db::RequireUnchangedSinceRead, kChangedSinceRead)
// and a write that matched no row. A new row carries none; the values its procedure leaves in
// its parameters (the number it gave the row) go into the grid row once the save has
// committed, so that a correction right after the save writes the stored row.
class TfrmKZI020 : public TfrmKZI000 {
  Q_OBJECT
 public:
  explicit TfrmKZI020(QWidget* parent = nullptr);
  ~TfrmKZI020() override;

  QPushButton* bbtAdd;
  QPushButton* bbtDelete;
  QAction* popHotkeyAdd;
  QAction* popHotkeyDelete;
  zelu::grid::Grid* rgrGrid;
  QFrame* panData;

  // Rows to write (column n titled with field n of the search); new rows are added by the save.
  TChangeGrid ChangeGrid;
  bool AllColumnsReadOnly = false;
  bool NewRowPending = false;
  bool MoveBackward = false;
  bool EditWhenEmpty = false;   // a search that finds nothing still edits, with a first new row
  bool FollowReadOnly = false;  // panel fields take the read-only state of their columns

  // The layout of panMain: rgrGrid, then panData.
  QVBoxLayout* mainLayout() const { return mainLayout_; }

  void FormCreate() override;
  void bbtSearchClick() override;
  virtual void bbtAddClick();
  virtual void bbtDeleteClick();
  void bbtSaveClick() override;
  void bbtCancelClick() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edtExit(QWidget* sender) override;

  // Grid events.
  virtual void rgrGridEnter();
  virtual void rgrGridExit();
  virtual void rgrGridKeyDown(int key, Qt::KeyboardModifiers shift);
  virtual void rgrGridCellEnter(int row, int col);
  virtual void rgrGridRowChange(int row);
  virtual void rgrGridAfterPost(int row);
  virtual void rgrGridRowEnter(int row);
  virtual void rgrGridRowExit(int row, bool& allow);
  virtual void rgrGridValueChanged(int row, int col);

  // Checks the current row before it is left, before an add and before a save; a refusal
  // shows its own message.
  virtual bool ValidateRow() { return true; }
  virtual void SaveRows();
  // Loaded rows edited or deleted, or rows the clerk typed into, since the last search, save or
  // cancel (a row the screen itself fills in is none); the panel's fields are written into the
  // current row first.
  bool HoldsUnsavedRows() override;
  // Appends a copy of a grid row (-1: the current one) to ChangeGrid with a state.
  void CopyRowToChanges(zelu::grid::TEditStatus state, int row = -1);

  // The fields bound to grid columns: (field, column).
  QList<QPair<QWidget*, int>> BoundControls() const;
  // Writes the panel's fields into the current row (a changed loaded row is recorded); whether
  // a field differed from its cell.
  bool WritePanelToRow();
  // The required columns of the current row: false, with the message, when one is empty.
  bool CheckRequired();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool PanelUsable() const;
  void FocusPanelOrGrid();
  void LoadRowIntoPanel(int row);
  QVBoxLayout* mainLayout_;
  struct GivenBack {
    int record;
    int column;
    QString value;
  };
  std::vector<GivenBack> givenBack_;  // of the save running, applied once it has committed
  bool loadingPanel_ = false;
  bool typed_ = false;  // the clerk typed into a field or a cell since the last search, save or cancel
  bool skipping_ = false;
};
