// The grid's current cell: moving it, the cell's and the row's exits, posting a row.
#include "platform/grid/grid.h"

#include "platform/core/messageservice.h"
#include "platform/grid/gridmodel.h"

namespace zelu::grid {

// With no current cell in the view the dataset's record number stands in, so the row can be known
// while currentColumn() is -1.
int Grid::currentRow() const {
  const QModelIndex i = view_->currentIndex();
  return i.isValid() ? i.row() : dataset_->recNo();
}

int Grid::currentColumn() const { return view_->currentIndex().column(); }

// The exits are asked before the cursor moves; a refusal or a target outside the grid returns
// false and leaves the cursor where it is.
bool Grid::setCurrentCell(int row, int col) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return false;
  if (!leaveCellFor(row, col)) return false;
  const QModelIndex idx = model_->index(row, col);
  view_->setCurrentIndex(idx);
  view_->scrollTo(idx);
  return true;
}

QWidget* Grid::openEditor() const {
  return view_->state() == QAbstractItemView::EditingState ? view_->indexWidget(view_->currentIndex()) : nullptr;
}

// The cell is asked before its row. From (3,1) to (3,4) only the cell exit runs; from (3,1) to
// (4,1) the row exit and the posting follow, unless the cell refuses.
bool Grid::leaveCellFor(int newRow, int newCol) {
  const QModelIndex current = view_->currentIndex();
  if (current.isValid() && (current.row() != newRow || current.column() != newCol) && !askCellExit()) return false;
  return leaveRowFor(newRow);
}

// The cell's exit sees the text typed so far: an open editor is committed first (and stays
// open). Refused, the cursor and the editor stay; an editor that the screen's message closed
// (it took the focus) opens again with the text.
bool Grid::askCellExit() {
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return true;
  if (askingExit_) return false;  // a move while the screen checks the cell waits for it
  QWidget* editor = openEditor();
  if (editor) view_->commitData(editor);
  bool allow = true;
  askingExit_ = true;
  emit cellExit(current.row(), current.column(), &allow);
  askingExit_ = false;
  if (!allow && editor) {
    if (QWidget* open = openEditor()) open->setFocus();
    else view_->edit(current);
  }
  return allow;
}

// Two checks can hold the cursor: a rowExit handler clearing allow, then postRow() finding a
// required cell empty.
bool Grid::leaveRowFor(int newRow) {
  const int row = currentRow();
  if (row < 0 || row == newRow) return true;
  bool allow = true;
  emit rowExit(row, &allow);
  if (!allow) return false;
  return postRow();
}

// Posts in place: the cell exit is asked, but rowExit is not emitted because the cursor stays on
// the row.
bool Grid::post() { return askCellExit() && postRow(); }

bool Grid::postRow() {
  // The open editor is committed before editedRow_ is tested, since the commit runs
  // GridModel::setData(), which may be what marks the row as edited.
  if (QWidget* ed = openEditor()) {
    view_->commitData(ed);
    view_->QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
  }
  const int row = currentRow();
  if (row < 0 || row != editedRow_) return true;
  // A row with no value in any column, hidden ones included, skips the required check and is
  // posted as it is.
  bool anyValue = false;
  for (int c = 0; c < columnCount() && !anyValue; ++c) anyValue = !cell(row, c).isEmpty();
  if (anyValue) {
    for (int c : visibleColumnsInDisplayOrder()) {
      if (!column(c).isRequired() || !cell(row, c).isEmpty()) continue;
      // Puts the cursor on the first empty required cell in display order. The index is set
      // directly, past setCurrentCell() and its exit questions.
      view_->setCurrentIndex(model_->index(row, c));
      MessageService::show(MessageService::Kind::Info, column(c).title() + QStringLiteral("을(를) 입력하여 주십시요."));
      return false;
    }
  }
  // Cleared before the signal, so a handler that calls post() again finds nothing left to post for
  // this row.
  editedRow_ = -1;
  emit rowPosted(row);
  return true;
}

// Carries a move in the view to the dataset. syncing_ keeps the dataset's answer from coming back
// through onDatasetCurrent(); -1 stands for no row.
void Grid::viewCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
  const int row = current.isValid() ? current.row() : -1;
  const int prev = previous.isValid() ? previous.row() : -1;
  if (row != prev) {
    if (!syncing_ && row >= 0 && dataset_->recNo() != row) {
      syncing_ = true;
      dataset_->setRecNo(row);
      syncing_ = false;
    }
    emit rowChanged(row, prev);
  }
  if (current.isValid()) emit cellEnter(row, current.column());
}

// The other direction: the dataset moved by itself, so the view follows without asking the exits.
// syncing_ stops viewCurrentChanged() from writing the row back.
void Grid::onDatasetCurrent(int row) {
  if (syncing_) return;
  syncing_ = true;
  if (editedRow_ >= 0 && editedRow_ != row) editedRow_ = -1;
  if (row < 0 || row >= model_->rowCount()) {
    view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
  } else {
    // The cursor keeps its column; without one it takes the first visible column, or 0 when all
    // are hidden.
    int col = view_->currentIndex().column();
    if (col < 0) {
      const QList<int> order = visibleColumnsInDisplayOrder();
      col = order.isEmpty() ? 0 : order.first();
    }
    if (col < columnCount()) {
      const QModelIndex idx = model_->index(row, col);
      view_->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      view_->scrollTo(idx);
    }
  }
  syncing_ = false;
}

void Grid::moveToNextCell() {
  const QModelIndex next = nextCellIndex();
  if (next.isValid()) setCurrentCell(next.row(), next.column());
}

QModelIndex Grid::nextCellIndex() const {
  const QList<int> order = visibleColumnsInDisplayOrder();
  const int row = currentRow();
  if (order.isEmpty() || row < 0) return {};
  bool anyEditable = false;
  for (int c : order) anyEditable = anyEditable || !column(c).isReadOnly();
  // Read-only cells are skipped only if some visible column can be edited; otherwise the cursor
  // walks through them all.
  const bool skip = skipReadOnly_ && anyEditable;
  int r = row;
  // A current column that is not in the display order gives -1, so the search starts at the row's
  // first visible column. With the order {0, 2, 1} and column 2 current, the next candidate is
  // column 1.
  qsizetype p = order.indexOf(currentColumn());
  for (;;) {
    if (++p >= order.size()) {
      p = 0;
      if (++r >= rowCount()) return {};  // the last cell: stay
    }
    if (!skip || !column(order[p]).isReadOnly()) break;
  }
  return model_->index(r, order[p]);
}

}  // namespace zelu::grid
