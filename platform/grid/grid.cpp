#include "platform/grid/grid.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "platform/core/messageservice.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/gridparts.h"

namespace zelu::grid {

// ---------------------------------------------------------------- the table

GridView::GridView(Grid* grid) : QTableView(grid), grid_(grid) {}

void GridView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && state() != EditingState && grid_->enterNext_) {
    grid_->moveToNextCell();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void GridView::mousePressEvent(QMouseEvent* event) {
  const QModelIndex target = indexAt(event->position().toPoint());
  if (target.isValid() && currentIndex().isValid() && target.row() != currentIndex().row() &&
      !grid_->leaveRowFor(target.row())) {
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex target = QTableView::moveCursor(action, modifiers);
  if (target.isValid() && currentIndex().isValid() && target.row() != currentIndex().row() &&
      !grid_->leaveRowFor(target.row()))
    return currentIndex();
  return target;
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Enter in an editor commits and, like Enter outside one, goes on to the next cell.
  const bool next = hint == QAbstractItemDelegate::SubmitModelCache && grid_->enterNext_;
  QTableView::closeEditor(editor, next ? QAbstractItemDelegate::NoHint : hint);
  if (next) grid_->moveToNextCell();
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  grid_->viewCurrentChanged(current, previous);
}

void GridView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dx != 0) grid_->footer_->update();
}

// ---------------------------------------------------------------- the grid

Grid::Grid(QWidget* parent) : QWidget(parent), own_(std::make_unique<Dataset>()) {
  own_->open();
  dataset_ = own_.get();
  view_ = new GridView(this);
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
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_);
  layout->addWidget(footer_);
  setFocusProxy(view_);

  connect(header_, &QHeaderView::sectionClicked, this, [this](int col) { emit titleClick(col); });
  connect(header_, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
    if (col >= 0 && col < columnCount()) columns_[static_cast<size_t>(col)]->width_ = size;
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
  });
  dsConnections_ << connect(ds, &Dataset::rowsInserted, this, [this] { footersDirty(); });
  dsConnections_ << connect(ds, &Dataset::rowsRemoved, this, [this](int first, int) {
    if (editedRow_ == first) editedRow_ = -1;
    else if (editedRow_ > first) --editedRow_;
    footersDirty();
  });
  dsConnections_ << connect(ds, &Dataset::rowChanged, this, [this] { footersDirty(); });
  dsConnections_ << connect(ds, &QObject::destroyed, this, [this] {
    if (dataset_ != own_.get()) {
      dsConnections_.clear();
      attach(own_.get());
    }
  });
  onDatasetCurrent(ds->recNo());
  footersDirty();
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
    if (l >= 0 && l < columnCount() && columns_[static_cast<size_t>(l)]->isVisible()) out << l;
  }
  return out;
}

bool Grid::groupMode() const {
  for (const auto& c : columns_)
    if (!c->group().isEmpty()) return true;
  return false;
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
  const GridColumn& c = column(col);
  view_->setColumnWidth(col, c.width());
  view_->setColumnHidden(col, !c.isVisible());
  header_->setRowHeight(headerHeight_);
  emit header_->geometriesChanged();
  header_->viewport()->update();
  footer_->update();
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
  if (currentRow() >= 0 && !leaveRowFor(-1)) return -1;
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
  if (row != currentRow() && !leaveRowFor(row)) return false;
  const QModelIndex idx = model_->index(row, col);
  view_->setCurrentIndex(idx);
  view_->scrollTo(idx);
  return true;
}

bool Grid::leaveRowFor(int newRow) {
  const int row = currentRow();
  if (row < 0 || row == newRow) return true;
  bool allow = true;
  emit rowExit(row, &allow);
  if (!allow) return false;
  return post();
}

bool Grid::post() {
  if (view_->state() == QAbstractItemView::EditingState)
    if (QWidget* ed = view_->indexWidget(view_->currentIndex())) {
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
  const QList<int> order = visibleColumnsInDisplayOrder();
  const int row = currentRow();
  if (order.isEmpty() || row < 0) return;
  bool anyEditable = false;
  for (int c : order) anyEditable = anyEditable || !column(c).isReadOnly();
  const bool skip = skipReadOnly_ && anyEditable;
  int r = row;
  qsizetype p = order.indexOf(currentColumn());
  for (;;) {
    if (++p >= order.size()) {
      p = 0;
      if (++r >= rowCount()) return;  // the last cell: stay
    }
    if (!skip || !column(order[p]).isReadOnly()) break;
  }
  setCurrentCell(r, order[p]);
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

void Grid::setDefaultRowHeight(int pixels) { view_->verticalHeader()->setDefaultSectionSize(pixels); }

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
}

void Grid::footersDirty() {
  footerDirty_ = true;
  if (footerVisible_) footer_->update();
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

void Grid::setCellStyler(CellStyler styler) {
  styler_ = std::move(styler);
  view_->viewport()->update();
}

}  // namespace zelu::grid
