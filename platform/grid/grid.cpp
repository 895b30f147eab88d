#include "platform/grid/grid.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/messageservice.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/gridparts.h"

namespace zelu::grid {

// ---------------------------------------------------------------- the table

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

// ---------------------------------------------------------------- the grid

namespace {

// The rows the table shows (a partly shown last one counted) are the bound dataset's screenful
// of personal values read in clear at a time.
void sizeDecodeWindow(const Grid* grid) {
  if (!grid->dataset() || !grid->view()) return;
  const int line = std::max(1, grid->view()->verticalHeader()->defaultSectionSize());
  grid->dataset()->setDecodeWindow((grid->view()->viewport()->height() + line - 1) / line);
}

// Sizes the window again when the table's height changes.
class ShownRows : public QObject {
 public:
  explicit ShownRows(Grid* grid) : QObject(grid), grid_(grid) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) sizeDecodeWindow(grid_);
    return false;
  }

 private:
  Grid* grid_;
};

}  // namespace

Grid::Grid(QWidget* parent) : QWidget(parent), own_(std::make_unique<Dataset>()) {
  own_->open();
  dataset_ = own_.get();
  view_ = new GridView(this);
  view_->viewport()->installEventFilter(new ShownRows(this));
  header_ = new GroupHeaderView(this, view_);
  model_ = new GridModel(this);
  view_->setHorizontalHeader(header_);
  view_->setModel(model_);
  attach(own_.get());
  view_->setItemDelegate(new GridDelegate(this));
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setWordWrap(false);
  view_->setAlternatingRowColors(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setMinimumSectionSize(1);
  view_->verticalHeader()->setDefaultSectionSize(18);
  header_->setSectionsMovable(true);
  header_->setSectionsClickable(true);
  header_->setHighlightSections(false);
  header_->setSectionResizeMode(QHeaderView::Interactive);
  header_->setStretchLastSection(false);
  header_->setRowHeight(headerHeight_);

  footer_ = new GridFooter(this);
  footer_->hide();
  fitTimer_ = new QTimer(this);
  fitTimer_->setSingleShot(true);
  fitTimer_->setInterval(0);
  connect(fitTimer_, &QTimer::timeout, this, &Grid::fitColumnsToValues);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_);
  layout->addWidget(footer_);
  setFocusProxy(view_);

  connect(header_, &QHeaderView::sectionClicked, this, [this](int col) { emit titleClick(header_->titleAt(col)); });
  connect(header_, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
    if (layingOut_ || col < 0 || col >= columnCount() || header_->isSectionHidden(col)) return;
    // A stacked group is one column: its columns share the width.
    const QList<int> stack = stackOf(col);
    for (int c : stack.isEmpty() ? QList<int>{col} : stack) columns_[static_cast<size_t>(c)]->width_ = size;
    footer_->update();
  });
  connect(header_, &QHeaderView::sectionMoved, footer_, [this] { footer_->update(); });
}

Grid::~Grid() {
  for (const auto& c : dsConnections_) disconnect(c);
  // The table and its open editor go first, while the rows they write to still exist.
  delete view_;
  view_ = nullptr;
}

QHeaderView* Grid::header() const { return header_; }

void Grid::attach(Dataset* ds) {
  for (const auto& c : dsConnections_) disconnect(c);
  dsConnections_.clear();
  dataset_ = ds;
  editedRow_ = -1;
  model_->attach(ds);
  dsConnections_ << connect(ds, &Dataset::currentRowChanged, this, [this](int row, int) { onDatasetCurrent(row); });
  dsConnections_ << connect(ds, &Dataset::modelReset, this, [this] {
    editedRow_ = -1;
    footersDirty();
    scheduleFit(true);
  });
  dsConnections_ << connect(ds, &Dataset::rowsInserted, this, [this] { footersDirty(); });
  dsConnections_ << connect(ds, &Dataset::rowsRemoved, this, [this](int first, int) {
    if (editedRow_ == first) editedRow_ = -1;
    else if (editedRow_ > first) --editedRow_;
    footersDirty();
  });
  dsConnections_ << connect(ds, &Dataset::rowChanged, this, [this] { footersDirty(); });
  dsConnections_ << connect(ds, &Dataset::readFailed, this, &Grid::readFailed);
  dsConnections_ << connect(ds, &QObject::destroyed, this, [this] {
    if (dataset_ != own_.get()) {
      dsConnections_.clear();
      attach(own_.get());
    }
  });
  onDatasetCurrent(ds->recNo());
  footersDirty();
  sizeDecodeWindow(this);
  scheduleFit(true);
}

void Grid::setDataset(Dataset* dataset) { attach(dataset ? dataset : own_.get()); }

void Grid::resolveFields() {
  for (auto& c : columns_) c->fieldIndex_ = dataset_ ? dataset_->fieldIndex(c->fieldName_) : -1;
}

// ---------------------------------------------------------------- columns

GridColumn& Grid::addColumn(const QString& fieldName, const QString& title, int width) {
  const QString name = fieldName.isEmpty() ? QStringLiteral("COLUMN%1").arg(columnCount() + 1) : fieldName;
  if (!isBound()) own_->addField(name);
  const int c = columnCount();
  model_->beginColumns(c, c, true);
  columns_.push_back(std::make_unique<GridColumn>(this, name, title.isEmpty() ? name.toUpper() : title, width));
  sortMarks_.push_back(SortMark::None);
  stackIndex_.push_back(-1);
  valueWidths_.push_back(0);
  footerTexts_.append(QString());
  resolveFields();
  model_->endColumns(true);
  applyColumnLayout(c);
  return *columns_.back();
}

void Grid::addColumnsFromFields() {
  for (int f = 0; f < dataset_->fieldCount(); ++f)
    if (columnIndex(dataset_->field(f).name) < 0) addColumn(dataset_->field(f).name);
}

void Grid::clearColumns() {
  if (columns_.empty()) return;
  model_->beginColumns(0, columnCount() - 1, false);
  columns_.clear();
  sortMarks_.clear();
  footerTexts_.clear();
  valueWidths_.clear();
  rebuildStacks();
  model_->endColumns(false);
  if (!isBound()) own_->clearFields();
  header_->setRowHeight(headerHeight_);
  emit header_->geometriesChanged();
}

int Grid::columnIndex(const QString& fieldName) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i]->fieldName_.compare(fieldName, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

QList<int> Grid::visibleColumnsInDisplayOrder() const {
  QList<int> out;
  for (int v = 0; v < header_->count(); ++v) {
    const int l = header_->logicalIndex(v);
    if (l < 0 || l >= columnCount() || !columns_[static_cast<size_t>(l)]->isVisible()) continue;
    // A stacked group shows where its top column is, its columns one after the other.
    const QList<int> stack = stackOf(l);
    if (stack.isEmpty()) out << l;
    else if (stack.first() == l) out << stack;
  }
  return out;
}

bool Grid::groupMode() const {
  for (const auto& c : columns_)
    if (!c->group().isEmpty()) return true;
  return false;
}

QList<int> Grid::stackOf(int col) const {
  const int s = col >= 0 && col < static_cast<int>(stackIndex_.size()) ? stackIndex_[static_cast<size_t>(col)] : -1;
  return s < 0 ? QList<int>() : stacks_[static_cast<size_t>(s)];
}

int Grid::groupAt(const QPoint& pos) const {
  const int at = header_->logicalIndexAt(pos.x());
  if (at < 0) return -1;
  int index = -1;
  QString previous;
  for (int v = 0; v < header_->count(); ++v) {
    const int l = header_->logicalIndex(v);
    if (header_->isSectionHidden(l)) continue;
    const QString& group = column(l).group();
    if (group.isEmpty() || group != previous) ++index;
    previous = group;
    if (l == at) return index;
  }
  return -1;
}

void Grid::rebuildStacks() {
  stacks_.clear();
  stackIndex_.assign(columns_.size(), -1);
  QHash<QString, int> byGroup;
  for (int c = 0; c < columnCount(); ++c) {
    const GridColumn& col = column(c);
    if (!col.isVisible() || !col.isStacked()) continue;
    auto it = byGroup.find(col.group());
    if (it == byGroup.end()) {
      it = byGroup.insert(col.group(), static_cast<int>(stacks_.size()));
      stacks_.emplace_back();
    }
    stacks_[static_cast<size_t>(*it)] << c;
    stackIndex_[static_cast<size_t>(c)] = *it;
  }
  int depth = 1;
  for (const QList<int>& stack : stacks_) depth = std::max(depth, static_cast<int>(stack.size()));
  if (depth != stackDepth_) {
    stackDepth_ = depth;
    view_->verticalHeader()->setDefaultSectionSize(rowLine_ * depth);
    footer_->updateGeometry();
    sizeDecodeWindow(this);
  }
}

void Grid::columnChanged(GridColumn* column, bool layout) {
  int idx = -1;
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].get() == column) idx = static_cast<int>(i);
  if (idx < 0) return;
  if (!isBound() && column->type_) own_->setFieldType(column->fieldName_, *column->type_);
  model_->refreshColumn(idx);
  if (layout) applyColumnLayout(idx);
  footersDirty();
}

void Grid::applyColumnLayout(int col) {
  const bool hadStacks = !stacks_.empty();
  rebuildStacks();
  if (hadStacks || !stacks_.empty()) {
    for (int c = 0; c < columnCount(); ++c) applySection(c);
  } else {
    applySection(col);
  }
  header_->setRowHeight(headerHeight_);
  emit header_->geometriesChanged();
  header_->viewport()->update();
  footer_->update();
}

namespace {
// The room a column title needs in the header: a column is never narrower, so no title is cut.
int titleWidth(const QHeaderView* header, const QString& title) {
  int widest = 0;
  for (const QString& line : title.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
    widest = std::max(widest, header->fontMetrics().horizontalAdvance(line));
  return widest == 0 ? 0 : widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
}
}  // namespace

// The section of a column: a stacked group shows in the section of its top column, as wide
// as its widest column; the others have none.
void Grid::applySection(int col) {
  const GridColumn& c = column(col);
  const QList<int> stack = stackOf(col);
  const auto room = [this](int m) {
    return std::max({column(m).width(), titleWidth(header_, column(m).title()), valueWidths_[static_cast<size_t>(m)]});
  };
  int width = room(col);
  for (int m : stack) width = std::max(width, room(m));
  layingOut_ = true;  // the header's resizes here are no widths set by the user
  view_->setColumnWidth(col, width);
  view_->setColumnHidden(col, !c.isVisible() || (!stack.isEmpty() && stack.first() != col));
  layingOut_ = false;
}

// ---------------------------------------------------------------- rows and cells

QVariant Grid::value(int row, int col) const {
  if (col < 0 || col >= columnCount()) return {};
  const int f = columns_[static_cast<size_t>(col)]->fieldIndex_;
  return f < 0 ? QVariant() : dataset_->value(row, f);
}

QString Grid::cell(int row, int col) const { return toText(value(row, col)); }

QString Grid::displayText(int row, int col) const {
  if (col < 0 || col >= columnCount()) return {};
  const GridColumn& c = column(col);
  const QVariant v = value(row, col);
  if (!c.pickList().isEmpty()) return c.pickDisplay(toText(v));
  return formatValue(v, c.type(), c.displayFormat());
}

void Grid::setCell(int row, int col, const QVariant& value) {
  if (col < 0 || col >= columnCount()) return;
  const GridColumn& c = column(col);
  if (c.fieldIndex_ < 0) return;
  QVariant stored = value;
  if (value.typeId() == QMetaType::QString && isNumericType(c.type())) {
    // Numbers typed or copied as text are kept as numbers; an empty cell stays empty.
    QString text = value.toString().trimmed();
    text.remove(QLatin1Char(','));
    bool ok = false;
    if (text.isEmpty()) {
      stored = QVariant();
    } else if (isIntegerType(c.type())) {
      // A whole-number cell drops a typed decimal part (1234.9 is 1234).
      const qsizetype point = text.indexOf(QLatin1Char('.'));
      const auto digit = [](QChar ch) { return ch >= '0' && ch <= '9'; };
      if (point >= 0 && std::all_of(text.begin() + point + 1, text.end(), digit)) {
        text.truncate(point);
        if (text.isEmpty() || text == QLatin1String("-")) text = QStringLiteral("0");
      }
      const qint64 i = text.toLongLong(&ok);
      if (ok) stored = i;
    } else {
      const double d = text.toDouble(&ok);
      if (ok) stored = d;
    }
  }
  dataset_->setValue(row, c.fieldIndex_, stored);
}

int Grid::appendRow() { return insertRow(rowCount()); }

int Grid::insertRow(int row) {
  bool allow = true;
  emit beforeInsert(&allow);
  if (!allow) return -1;
  if (currentRow() >= 0 && !leaveCellFor(-1, -1)) return -1;
  const int r = dataset_->insertRow(row);
  editedRow_ = r;
  const QList<int> order = visibleColumnsInDisplayOrder();
  int col = order.isEmpty() ? 0 : order.first();
  if (skipReadOnly_)
    for (int c : order)
      if (!column(c).isReadOnly()) {
        col = c;
        break;
      }
  syncing_ = true;
  view_->setCurrentIndex(model_->index(r, col));
  syncing_ = false;
  view_->scrollTo(model_->index(r, col));
  return r;
}

bool Grid::deleteRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  bool allow = true;
  emit beforeDelete(row, &allow);
  if (!allow) return false;
  if (view_->state() == QAbstractItemView::EditingState)
    if (QWidget* ed = view_->indexWidget(view_->currentIndex())) view_->closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
  dataset_->deleteRow(row);
  return true;
}

// ---------------------------------------------------------------- current cell

int Grid::currentRow() const {
  const QModelIndex i = view_->currentIndex();
  return i.isValid() ? i.row() : dataset_->recNo();
}

int Grid::currentColumn() const { return view_->currentIndex().column(); }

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

bool Grid::leaveRowFor(int newRow) {
  const int row = currentRow();
  if (row < 0 || row == newRow) return true;
  bool allow = true;
  emit rowExit(row, &allow);
  if (!allow) return false;
  return postRow();
}

bool Grid::post() { return askCellExit() && postRow(); }

bool Grid::postRow() {
  if (QWidget* ed = openEditor()) {
    view_->commitData(ed);
    view_->QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
  }
  const int row = currentRow();
  if (row < 0 || row != editedRow_) return true;
  bool anyValue = false;
  for (int c = 0; c < columnCount() && !anyValue; ++c) anyValue = !cell(row, c).isEmpty();
  if (anyValue) {
    for (int c : visibleColumnsInDisplayOrder()) {
      if (!column(c).isRequired() || !cell(row, c).isEmpty()) continue;
      view_->setCurrentIndex(model_->index(row, c));
      MessageService::show(MessageService::Kind::Info, column(c).title() + QStringLiteral("을(를) 입력하여 주십시요."));
      return false;
    }
  }
  editedRow_ = -1;
  emit rowPosted(row);
  return true;
}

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

void Grid::onDatasetCurrent(int row) {
  if (syncing_) return;
  syncing_ = true;
  if (editedRow_ >= 0 && editedRow_ != row) editedRow_ = -1;
  if (row < 0 || row >= model_->rowCount()) {
    view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
  } else {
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
  const bool skip = skipReadOnly_ && anyEditable;
  int r = row;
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

// ---------------------------------------------------------------- options

void Grid::setEditable(bool on) {
  editable_ = on;
  view_->setEditTriggers(on ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed
                            : QAbstractItemView::NoEditTriggers);
  if (columnCount() > 0) model_->refreshColumn(0);
}

void Grid::setHeaderHeight(int pixels) {
  headerHeight_ = pixels;
  header_->setRowHeight(pixels);
  emit header_->geometriesChanged();
}

void Grid::setDefaultRowHeight(int pixels) {
  rowLine_ = pixels;
  view_->verticalHeader()->setDefaultSectionSize(pixels * stackDepth_);
  sizeDecodeWindow(this);
}

void Grid::setSelectionColors(const QColor& background, const QColor& text) {
  QPalette p = view_->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Highlight, background);
    p.setColor(group, QPalette::HighlightedText, text);
  }
  view_->setPalette(p);
}

// ---------------------------------------------------------------- footers

void Grid::setFooterVisible(bool on) {
  footerVisible_ = on;
  footer_->setVisible(on);
  scheduleFit(false);
}

void Grid::footersDirty() {
  footerDirty_ = true;
  if (footerVisible_) footer_->update();
  scheduleFit(false);
}

void Grid::recalcFooters() {
  if (calculating_) return;
  calculating_ = true;
  const int rows = rowCount();
  for (int c = 0; c < columnCount(); ++c) {
    const GridColumn& col = column(c);
    const int f = col.fieldIndex_;
    QString text;
    switch (col.footer()) {
      case FooterKind::None: break;
      case FooterKind::Text: text = footerTexts_[c]; break;
      case FooterKind::Count: text = formatInteger(rows, col.footerFormat()); break;
      case FooterKind::Sum:
        text = isIntegerType(col.type()) ? formatInteger(dataset_->sumInt64(f), col.footerFormat())
                                         : formatNumber(dataset_->sum(f), col.footerFormat());
        break;
      case FooterKind::Average:
        text = rows == 0 ? QString() : formatNumber(dataset_->sum(f) / rows, col.footerFormat());
        break;
      case FooterKind::Max:
      case FooterKind::Min: {
        if (rows == 0 || f < 0) break;
        double best = toDouble(dataset_->value(0, f));
        for (int r = 1; r < rows; ++r) {
          const double v = toDouble(dataset_->value(r, f));
          best = col.footer() == FooterKind::Max ? std::max(best, v) : std::min(best, v);
        }
        text = formatNumber(best, col.footerFormat());
        break;
      }
    }
    footerTexts_[c] = text;
  }
  footerDirty_ = false;
  emit afterCalcFooters();
  calculating_ = false;
  footer_->update();
}

QString Grid::footerText(int col) {
  if (footerDirty_ && !calculating_) recalcFooters();
  return footerTexts_.value(col);
}

void Grid::setFooterText(int col, const QString& text) {
  if (col < 0 || col >= footerTexts_.size()) return;
  footerTexts_[col] = text;
  footer_->update();
  if (!calculating_) scheduleFit(false);
}

void Grid::setFooterColor(const QColor& background) {
  footerColor_ = background;
  footer_->update();
}

// ---------------------------------------------------------------- sorting

void Grid::sortRows(int col, Qt::SortOrder order) {
  if (col < 0 || col >= columnCount() || column(col).fieldIndex_ < 0) return;
  dataset_->sort(column(col).fieldIndex_, order);
}

void Grid::setSortMark(int col, SortMark mark) {
  if (col < 0 || col >= columnCount()) return;
  sortMarks_[static_cast<size_t>(col)] = mark;
  if (mark == SortMark::None) {
    if (header_->sortIndicatorSection() == col) header_->setSortIndicatorShown(false);
    return;
  }
  header_->setSortIndicatorShown(true);
  header_->setSortIndicator(col, mark == SortMark::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

SortMark Grid::sortMark(int col) const {
  return col >= 0 && col < columnCount() ? sortMarks_[static_cast<size_t>(col)] : SortMark::None;
}

bool Grid::hasBlankRepeats() const {
  for (const auto& c : columns_)
    if (c->blankRepeats()) return true;
  return false;
}

void Grid::setCellStyler(CellStyler styler) {
  styler_ = std::move(styler);
  view_->viewport()->update();
}

// ---------------------------------------------------------------- widths of the values shown

void Grid::scheduleFit(bool reset) {
  fitReset_ = fitReset_ || reset;
  if (fitTimer_) fitTimer_->start();
}

bool Grid::isFreeText(const QString& text) {
  bool letter = false;
  bool space = false;
  for (const QChar ch : text) {
    letter = letter || ch.isLetter();
    space = space || ch.isSpace();
  }
  return letter && (space || text.size() > 12);
}

int Grid::valueWidth(int row, int col) const {
  const QModelIndex index = model_->index(row, col);
  if (!index.isValid() || !view_) return 0;
  QStyleOptionViewItem option;
  view_->initViewItemOption(&option);
  return view_->itemDelegateForIndex(index)->sizeHint(option, index).width() + (view_->showGrid() ? 1 : 0);
}

bool Grid::isCellCut(int row, int col) const {
  const QModelIndex index = model_->index(row, col);
  if (!index.isValid() || !view_) return false;
  return valueWidth(row, col) > view_->visualRect(index).width() + (view_->showGrid() ? 1 : 0);
}

int Grid::footerWidth(int col) {
  if (!footerVisible_) return 0;
  const QString text = footerText(col);
  if (text.isEmpty()) return 0;
  QFont font = footer_->font();
  font.setBold(column(col).isFooterBold());
  return QFontMetrics(font).horizontalAdvance(text) + 7;  // the footer cell's margins and line
}

void Grid::fitColumnsToValues() {
  if (!fitTimer_ || !view_) return;
  fitTimer_->stop();
  const bool reset = std::exchange(fitReset_, false);
  // The rows in view (a partly shown last one counted).
  const int rows = rowCount();
  const int top = std::max(0, view_->rowAt(0));
  int bottom = view_->rowAt(view_->viewport()->height() - 1);
  if (bottom < 0) {
    const int line = std::max(1, view_->verticalHeader()->defaultSectionSize());
    bottom = std::min(rows - 1, top + std::max(1, view_->viewport()->height() / line));
  }
  bool changed = false;
  for (int c = 0; c < columnCount(); ++c) {
    int need = 0;
    if (column(c).isVisible()) {
      need = footerWidth(c);
      for (int r = top; r <= bottom; ++r) {
        const int w = valueWidth(r, c);
        need = std::max(need, isFreeText(model_->index(r, c).data().toString()) ? std::min(w, kFreeTextWidth) : w);
      }
    }
    int& kept = valueWidths_[static_cast<size_t>(c)];
    if (!reset) need = std::max(need, kept);
    if (need == kept) continue;
    kept = need;
    changed = true;
  }
  if (!changed) return;
  for (int c = 0; c < columnCount(); ++c) applySection(c);
  emit header_->geometriesChanged();
  header_->viewport()->update();
  footer_->update();
}

}  // namespace zelu::grid
