#pragma once
#include <QAbstractItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/grid/dataset.h"
#include "platform/grid/gridcolumn.h"

namespace zelu::grid {

class GridModel;
class GridFooter;
class GroupHeaderView;
class Grid;

// The table inside a Grid. Keys and clicks go here (QTest::keyClick(grid->view(), ...)).
class GridView : public QTableView {
  Q_OBJECT
 public:
  explicit GridView(Grid* grid);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;

 public:
  // A stacked cell lies inside its group's column: these place it there.
  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  bool isIndexHidden(const QModelIndex& index) const override;

 private:
  friend class Grid;
  friend class GridDelegate;
  // Where a cursor action leads, nothing asked.
  QModelIndex cursorTarget(CursorAction action, Qt::KeyboardModifiers modifiers);
  QModelIndex stackedTarget(CursorAction action, Qt::KeyboardModifiers modifiers) const;
  Grid* grid_;
  bool forwardingKey_ = false;  // the key that opens an editor has been through the key hook
  QPersistentModelIndex closedByFocus_;  // the cell whose editor a click on the table closed
};

// Colours a cell may get from the screen's hook.
struct CellStyle {
  QColor background;
  QColor foreground;
  bool bold = false;
};

enum class SortMark { None, Ascending, Descending };

// The screens' grid: a QTableView over a model of a Dataset, with
// a two-level header and a footer row under it. A stacked group shows its columns one above
// the other in one section of the table; each stays a column of its own everywhere else
// (cells, footers, exports, the current cell).
//
// Unbound (the default) the grid owns its dataset and every column adds a field to it;
// cells are read and written through cell()/setCell(). Bound (setDataset) the columns show
// fields of a dataset owned elsewhere, and the grid follows that dataset's current row.
// Cells are painted, never made into widgets: 100,000 rows stay smooth.
class Grid : public QWidget {
  Q_OBJECT
 public:
  explicit Grid(QWidget* parent = nullptr);
  ~Grid() override;

  // ---- data
  void setDataset(Dataset* dataset);  // nullptr: back to the grid's own rows
  Dataset* dataset() const { return dataset_; }
  bool isBound() const { return dataset_ != own_.get(); }
  GridModel* gridModel() const { return model_; }
  GridView* view() const { return view_; }
  QHeaderView* header() const;

  // ---- columns
  // Adds a column on a field (unbound: the field is created, typed String unless set).
  GridColumn& addColumn(const QString& fieldName, const QString& title = {}, int width = 80);
  // One column per dataset field not shown yet, titled with the field name.
  void addColumnsFromFields();
  void clearColumns();
  int columnCount() const { return static_cast<int>(columns_.size()); }
  GridColumn& column(int index) { return *columns_[static_cast<size_t>(index)]; }
  const GridColumn& column(int index) const { return *columns_[static_cast<size_t>(index)]; }
  int columnIndex(const QString& fieldName) const;  // -1 when absent
  // Visible columns in the order the user sees them (columns can be moved).
  QList<int> visibleColumnsInDisplayOrder() const;
  // True when a column carries a group title: the header shows two levels.
  bool groupMode() const;
  // The visible columns of col's stacked group, top to bottom; empty when col is not stacked.
  QList<int> stackOf(int col) const;
  // Lines in a row: the number of columns of the deepest stacked group, 1 without stacks.
  int stackDepth() const { return stackDepth_; }
  // Index, in display order, of the group whose column lies under a point of the view's
  // viewport (x alone counts); a column without a group is a group of its own. -1 outside.
  int groupAt(const QPoint& pos) const;

  // ---- rows and cells (by grid column)
  int rowCount() const { return dataset_->rowCount(); }
  QString cell(int row, int col) const;         // stored text
  // The text of the value the row was read with (Dataset::readValue); empty for a new row.
  QString readCell(int row, int col) const;
  QString displayText(int row, int col) const;  // as shown (format, pick list)
  QVariant value(int row, int col) const;
  void setCell(int row, int col, const QVariant& value);  // from code: no valueChanged
  TEditStatus rowStatus(int row) const { return dataset_->rowStatus(row); }
  void setRowStatus(int row, TEditStatus status) { dataset_->setRowStatus(row, status); }
  // Row operations as the user would do them: the before-events may refuse (-1 / false).
  int appendRow();
  int insertRow(int row);
  bool deleteRow(int row);
  void clearRows() { dataset_->clearRows(); }

  // ---- current cell
  int currentRow() const;
  int currentColumn() const;
  // Moves as a user would: leaving the row asks rowExit and posts it. False when refused.
  bool setCurrentCell(int row, int col);
  // Posts the current row when it was edited or added: required columns are checked
  // (message "<title>을(를) 입력하여 주십시요.") and rowPosted follows. False when refused.
  bool post();

  // ---- options
  void setEditable(bool on);
  bool isEditable() const { return editable_; }
  void setEnterMovesToNextCell(bool on) { enterNext_ = on; }
  void setSkipReadOnly(bool on) { skipReadOnly_ = on; }
  void setHeaderHeight(int pixels);
  void setDefaultRowHeight(int pixels);
  void setSelectionColors(const QColor& background, const QColor& text);

  // ---- footers (one row under the cells)
  void setFooterVisible(bool on);
  bool isFooterVisible() const { return footerVisible_; }
  // Computes every footer, then emits afterCalcFooters so the screen can rewrite texts.
  void recalcFooters();
  QString footerText(int col);
  void setFooterText(int col, const QString& text);
  // Background of the footer row (invalid: the grid's button colour).
  void setFooterColor(const QColor& background);
  QColor footerColor() const { return footerColor_; }

  // ---- sorting by a column (the dataset is sorted) and the title's sort mark
  void sortRows(int col, Qt::SortOrder order);
  void setSortMark(int col, SortMark mark);
  SortMark sortMark(int col) const;

  // ---- colouring hook: called for every painted cell
  using CellStyler = std::function<void(int row, int col, CellStyle& style)>;
  void setCellStyler(CellStyler styler);
  const CellStyler& cellStyler() const { return styler_; }

  // ---- column widths follow the values shown
  // Every column is widened to the widest value of the rows in view and to its footer, so
  // amounts, dates and codes are never cut; free text widens up to kFreeTextWidth and shows
  // its whole text as a tooltip where it is cut. Runs by itself (once per turn of the event
  // loop) after rows are loaded, changed or scrolled into view; call it to have it at once.
  void fitColumnsToValues();
  static constexpr int kFreeTextWidth = 200;
  // Words rather than a value: a letter and a space, or a long run of text. Such a cell may
  // be cut.
  static bool isFreeText(const QString& text);
  // The room (px) the shown text of a cell needs, margins and grid line included.
  int valueWidth(int row, int col) const;
  // True when the cell's shown text is wider than its cell.
  bool isCellCut(int row, int col) const;

 signals:
  void cellEnter(int row, int col);
  // Before the current cell is left (keys, mouse, setCurrentCell, and before rowExit or a
  // post), with an open editor's text already in the cell; set *allow to false to keep the
  // cursor, and the editor with its text, in that cell.
  void cellExit(int row, int col, bool* allow);
  void rowChanged(int row, int previous);
  // Before the current row is left; set *allow to false to keep the cursor on it.
  void rowExit(int row, bool* allow);
  // After the user changed a cell (typing, check box, pick list).
  void valueChanged(int row, int col);
  void rowPosted(int row);
  // The dataset shown could not read values in clear or look them up (Dataset::readFailed).
  void readFailed(bool protectedValues, const QString& reason);
  void beforeInsert(bool* allow);
  void beforeDelete(int row, bool* allow);
  void titleClick(int col);
  void afterCalcFooters();

 private:
  friend class GridColumn;
  friend class GridModel;
  friend class GridFooter;
  friend class GridView;
  void viewCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
  void columnChanged(GridColumn* column, bool layout);
  void applyColumnLayout(int col);
  void resolveFields();
  void attach(Dataset* ds);
  void onDatasetCurrent(int row);
  bool leaveCellFor(int newRow, int newCol);
  bool askCellExit();
  bool leaveRowFor(int newRow);
  bool postRow();
  QWidget* openEditor() const;
  void markEdited(int row) { editedRow_ = row; }
  bool hasBlankRepeats() const;
  QModelIndex nextCellIndex() const;
  void moveToNextCell();
  void rebuildStacks();
  void applySection(int col);
  void footersDirty();
  // A fit of the column widths on the next turn of the event loop; reset: from the declared
  // widths again (new rows), else only wider.
  void scheduleFit(bool reset);
  int footerWidth(int col);

  std::unique_ptr<Dataset> own_;
  Dataset* dataset_ = nullptr;
  GridModel* model_ = nullptr;
  GridView* view_ = nullptr;
  GroupHeaderView* header_ = nullptr;
  GridFooter* footer_ = nullptr;
  std::vector<std::unique_ptr<GridColumn>> columns_;
  std::vector<SortMark> sortMarks_;
  std::vector<QList<int>> stacks_;  // stacked groups: their visible columns, top to bottom
  std::vector<int> stackIndex_;     // per column: its entry in stacks_, or -1
  std::vector<int> valueWidths_;    // per column: the room its shown values need
  QTimer* fitTimer_ = nullptr;
  bool fitReset_ = false;
  int stackDepth_ = 1;
  int rowLine_ = 18;                // height of one line of a row
  QColor footerColor_;
  bool askingExit_ = false;
  bool layingOut_ = false;
  QStringList footerTexts_;
  QList<QMetaObject::Connection> dsConnections_;
  CellStyler styler_;
  bool editable_ = false;
  bool enterNext_ = true;
  bool skipReadOnly_ = false;
  bool footerVisible_ = false;
  bool footerDirty_ = true;
  bool calculating_ = false;
  bool syncing_ = false;
  bool allowMove_ = false;
  int editedRow_ = -1;  // row edited or added since it was entered (posted when left)
  int lastRow_ = -1;
  int headerHeight_ = 21;
};

}  // namespace zelu::grid
