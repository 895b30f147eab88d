#pragma once
#include <QStringList>
#include <QToolButton>
#include <optional>
#include <vector>

#include "platform/db/storedproc.h"
#include "platform/grid/grid.h"
#include "shell/changegrid.h"
#include "shell/zzi010.h"

// The grid-editing screen: the search fills an unbound grid from qryQuery (cell n = field n
// as text), the user edits, adds and deletes rows, and the save writes the recorded changes
// row by row through prcProc, in one transaction. Also the input-field behaviour of the
// screens built on it: focus colours, Enter to the next control, F1 to the lookup button
// named after the field.
//
// A derived screen declares one rgrGrid column per query field, in the field order, puts
// its entry panels into panel1Layout() above the grid, names its procedure and its
// parameters, binds its input fields, and sets the search SQL before the base search:
//
//   TfrmKXI300() {
//     setObjectName("frmKXI300");
//     rgrGrid->addColumn("DETAIL", "코드", 60).setReadOnly(true);
//     rgrGrid->addColumn("DETAIL_NAME", "코드명", 150).setRequired(true);
//     rgrGrid->addColumn("SORT_SEQ", "순서", 60).setType(DataType::Long)
//         .setFooter(FooterKind::Sum);
//     rgrGrid->setFooterVisible(true);
//     prcProc.setProcName("PR_KXI300_01");
//     prcProc.declareParams({"AHEAD", "ADETAIL", "ADETAIL_NAME", "ASORT_SEQ",
//                            "AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
//     prcProc.declareOutput("AERROR_MSG");
//     BindEdit(edtHead);                     // focus colours, Enter, F1 -> sbtHead
//   }
//   void bbtSearchClick() override {
//     qryQuery.prepare("SELECT DETAIL, DETAIL_NAME, SORT_SEQ FROM ZX010MS WHERE HEAD = :HEAD");
//     qryQuery.bind("HEAD", edtHead->text());
//     prcProc.setParam("AHEAD", edtHead->text());   // kept for every saved row
//     TfrmZZI090::bbtSearchClick();
//   }
//
// The pending rows sit in ChangeGrid, whose column n is titled "A" + field n: that title is
// the parameter that receives the cell. A failed or refused save keeps them all.
//
// A loaded row's copy carries the values the row was read with, which reach the procedure as
// "RA" + field (zelu::db::ReadParam): the procedure refuses a row another desk changed or
// removed since the search (zelu::db::RequireUnchangedSinceRead, kChangedSinceRead) and a
// write that matched no row. A new row carries none; the values its procedure leaves in its
// parameters (the number it gave the row) go into the grid row once the save has committed,
// so that a row corrected after its save is written as the stored row.
class TfrmZZI090 : public TfrmZZI010 {
  Q_OBJECT
 public:
  explicit TfrmZZI090(QWidget* parent = nullptr);
  ~TfrmZZI090() override;

  QToolButton* sbtFirst;
  QToolButton* sbtPrior;
  QToolButton* sbtNext;
  QToolButton* sbtLast;
  QPushButton* bbtAdd;
  QPushButton* bbtDelete;
  QAction* popHotkeyAdd;
  QAction* popHotkeyDelete;
  QFrame* panMaster;
  QFrame* Panel1;
  zelu::grid::Grid* rgrGrid;
  zelu::db::SqlQuery& qryTemp;
  zelu::db::StoredProc prcProc;

  // Changes recorded since the last save (TEditStatus per row); the last column is RowID.
  TChangeGrid ChangeGrid;
  QStringList FieldNames;
  bool DataChanged = false;
  int RowSerial = 0;
  int BlockAnchorRow = -1, BlockAnchorCol = -1, BlockEndRow = -1, BlockEndCol = -1;
  QColor BlockBackColor;
  QColor BlockFontColor;
  static constexpr int CellMargin = 4;

  // The layout of Panel1: entry panels go above the grid (insertWidget(0, ...)).
  QVBoxLayout* panel1Layout() const { return panel1Layout_; }
  // The grid column holding the row id; -1 before the first search.
  int RowIdColumn() const { return rowIdColumn_; }

  void FormCreate() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  virtual void bbtAddClick();
  virtual void bbtDeleteClick();
  void bbtSaveClick() override;
  void bbtCancelClick() override;

  // Grid events.
  virtual void GridEnter();
  virtual void GridKeyDown(int key, Qt::KeyboardModifiers shift);
  virtual void GridKeyUp(int key, Qt::KeyboardModifiers shift);
  virtual void GridColumnTitleClick(int col);
  virtual void GridDrawCell(int row, int col, zelu::grid::CellStyle& style);
  virtual void rgrGridAfterCalcFooters();
  virtual void GridAfterPost(int row);
  virtual void GridBeforeDelete(int row, bool& allow);
  virtual void GridBeforeInsert(bool& /*allow*/) {}
  virtual void rgrGridValueChanged(int row, int col);

  // Overridable steps of the save.
  virtual void SaveChanges();
  virtual void SaveRows(zelu::grid::Grid* grid, TChangeGrid& changes, zelu::db::StoredProc& proc);
  virtual void ExecSaveProc();

 protected:
  void ClearSortMarks(int index, zelu::grid::Grid* grid);
  void PrepareChangeGrid();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStringList RowCells(int row) const;
  std::optional<QStringList> RowReadCells(int row) const;
  bool RowHasId(int row) const;
  int RowWithId(double id) const;
  struct GivenBack {
    double rowId;
    int column;
    QString value;
  };
  std::vector<GivenBack> givenBack_;  // of the save running, applied once it has committed
  QVBoxLayout* panel1Layout_;
  int rowIdColumn_ = -1;
};
