// The grid's table: keys, clicks and cursor moves, stacked cells, the editor's close.
#include "platform/grid/grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "platform/grid/gridparts.h"

namespace zelu::grid {

GridView::GridView(Grid* grid) : QTableView(grid), grid_(grid) {}

namespace {

bool opensEditor(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return false;
    default: return !event->text().isEmpty();
  }
}

}  // namespace

void GridView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && state() != EditingState && grid_->enterNext_) {
    grid_->moveToNextCell();
    event->accept();
    return;
  }
  // A typed key opens the editor and goes on into it: the column's hook sees it here, once.
  const QModelIndex current = currentIndex();
  if (state() != EditingState && current.isValid() && (editTriggers() & AnyKeyPressed) && opensEditor(event) &&
      (current.flags() & Qt::ItemIsEditable)) {
    const GridColumn::KeyHook& hook = grid_->column(current.column()).keyHook();
    if (hook) {
      if (!hook(current.row(), current.column(), *event)) {
        event->accept();
        return;
      }
      forwardingKey_ = true;
      QTableView::keyPressEvent(event);
      forwardingKey_ = false;
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void GridView::mousePressEvent(QMouseEvent* event) {
  // The click took the focus from an open editor, which closed: refused, it opens again.
  const QPersistentModelIndex closedByClick = std::exchange(closedByFocus_, {});
  const QModelIndex target = indexAt(event->position().toPoint());
  if (target.isValid() && currentIndex().isValid() && target != currentIndex() &&
      !grid_->leaveCellFor(target.row(), target.column())) {
    if (closedByClick == currentIndex() && state() != EditingState) edit(currentIndex());
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
}

QModelIndex GridView::cursorTarget(CursorAction action, Qt::KeyboardModifiers modifiers) {
  return grid_->stacks_.empty() ? QTableView::moveCursor(action, modifiers) : stackedTarget(action, modifiers);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex target = cursorTarget(action, modifiers);
  if (target.isValid() && currentIndex().isValid() && target != currentIndex() &&
      !grid_->leaveCellFor(target.row(), target.column()))
    return currentIndex();
  return target;
}

// The keys in a grid with stacked groups: up and down go through a stack before the next
// row, left and right go to the neighbouring column at the same height, Tab through every
// cell in display order.
QModelIndex GridView::stackedTarget(CursorAction action, Qt::KeyboardModifiers modifiers) const {
  const QList<int> order = grid_->visibleColumnsInDisplayOrder();
  const int rows = model()->rowCount();
  if (order.isEmpty() || rows == 0) return {};
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return model()->index(0, order.first());
  const int row = current.row();
  const int col = current.column();
  auto at = [this](int r, int c) { return model()->index(r, c); };
  const QList<int> stack = grid_->stackOf(col);
  const qsizetype pos = stack.indexOf(col);
  switch (action) {
    case MoveDown:
      if (pos >= 0 && pos + 1 < stack.size()) return at(row, stack[pos + 1]);
      return row + 1 < rows ? at(row + 1, stack.isEmpty() ? col : stack.first()) : current;
    case MoveUp:
      if (pos > 0) return at(row, stack[pos - 1]);
      return row > 0 ? at(row - 1, stack.isEmpty() ? col : stack.last()) : current;
    case MoveLeft:
    case MoveRight: {
      QList<int> sections;  // the columns that have a section: plain columns and stack tops
      for (int c : order)
        if (grid_->stackOf(c).value(0, c) == c) sections << c;
      const int here = stack.isEmpty() ? col : stack.first();
      const qsizetype s = sections.indexOf(here) + (action == MoveRight ? 1 : -1);
      if (s < 0 || s >= sections.size()) return current;
      const QList<int> next = grid_->stackOf(sections[s]);
      if (next.isEmpty()) return at(row, sections[s]);
      // The line of the next group at the height where this cell starts.
      const qsizetype line = std::max<qsizetype>(pos, 0) * next.size() / std::max<qsizetype>(stack.size(), 1);
      return at(row, next[std::min(line, next.size() - 1)]);
    }
    case MoveNext:
    case MovePrevious: {
      qsizetype p = order.indexOf(col) + (action == MoveNext ? 1 : -1);
      int r = row;
      if (p >= order.size()) p = 0, ++r;
      if (p < 0) p = order.size() - 1, --r;
      return r >= 0 && r < rows ? at(r, order[p]) : current;
    }
    case MoveHome:
      return at(modifiers & Qt::ControlModifier ? 0 : row, order.first());
    case MoveEnd:
      return at(modifiers & Qt::ControlModifier ? rows - 1 : row, order.last());
    case MovePageUp:
    case MovePageDown: {
      const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(row)));
      const int r = action == MovePageDown ? std::min(rows - 1, row + page) : std::max(0, row - page);
      return at(r, col);
    }
  }
  return current;
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Enter in an editor commits and, like Enter outside one, goes on to the next cell; Tab
  // goes on to the next cell in display order. The editor's text is in the cell already;
  // when the cell's exit is refused the editor stays open with it.
  const bool enter = hint == QAbstractItemDelegate::SubmitModelCache && grid_->enterNext_;
  const bool tab = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
  if (!enter && !tab) {
    const bool focusToTable = QApplication::focusWidget() == this || QApplication::focusWidget() == viewport();
    closedByFocus_ = hint == QAbstractItemDelegate::NoHint && focusToTable ? currentIndex() : QModelIndex();
    QTableView::closeEditor(editor, hint);
    return;
  }
  const QModelIndex from = currentIndex();
  const QModelIndex target = enter ? grid_->nextCellIndex()
                                   : cursorTarget(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                                                  Qt::NoModifier);
  const bool moves = target.isValid() && from.isValid() && target != from;
  if (moves && !grid_->leaveCellFor(target.row(), target.column())) return;
  if (indexWidget(from) == editor) QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (!moves) return;
  setCurrentIndex(target);
  scrollTo(target);
  if (tab && (target.flags() & Qt::ItemIsEditable)) edit(target);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  grid_->viewCurrentChanged(current, previous);
}

void GridView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dx != 0) grid_->footer_->update();
  if (dy != 0) grid_->scheduleFit(false);  // other rows in view
}

void GridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  grid_->scheduleFit(false);  // more rows in view
}

QRect GridView::visualRect(const QModelIndex& index) const {
  const QList<int> stack = index.isValid() ? grid_->stackOf(index.column()) : QList<int>();
  if (stack.size() < 2) return QTableView::visualRect(index);
  const QRect cell = QTableView::visualRect(index.siblingAtColumn(stack.first()));
  return stackedRect(cell, static_cast<int>(stack.indexOf(index.column())), static_cast<int>(stack.size()));
}

QModelIndex GridView::indexAt(const QPoint& point) const {
  const QModelIndex index = QTableView::indexAt(point);
  const QList<int> stack = index.isValid() ? grid_->stackOf(index.column()) : QList<int>();
  if (stack.size() < 2) return index;
  const QRect cell = QTableView::visualRect(index);
  const int i = std::clamp(static_cast<int>((point.y() - cell.top()) * stack.size() / std::max(1, cell.height())), 0,
                           static_cast<int>(stack.size()) - 1);
  return index.siblingAtColumn(stack[i]);
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  const QList<int> stack = index.isValid() ? grid_->stackOf(index.column()) : QList<int>();
  QTableView::scrollTo(stack.isEmpty() ? index : index.siblingAtColumn(stack.first()), hint);
}

bool GridView::isIndexHidden(const QModelIndex& index) const {
  if (!grid_->stackOf(index.column()).isEmpty()) return isRowHidden(index.row());
  return QTableView::isIndexHidden(index);
}

}  // namespace zelu::grid
