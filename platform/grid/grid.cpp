/*
 * Builds the grid widget around one dataset pointer, which is either the grid's own rows or a
 * dataset bound from outside, and keeps columns, header, footer and table in step with it. Cell
 * reads and writes go from a grid column through its resolved field index to the dataset, whose
 * signals come back through the connections made in attach(). Per-column state sits in parallel
 * vectors indexed by logical column, so they must grow and shrink together. Layout changes run
 * through applyColumnLayout(), which rebuilds the stacks before it sizes the sections.
 */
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

// ---------------------------------------------------------------- the grid

namespace {

// The rows the table shows (a partly shown last one counted) are the bound dataset's screenful
// of personal values read in clear at a time.
void sizeDecodeWindow(const Grid* grid) {
  if (!grid->dataset() || !grid->view()) return;
  const int line = std::max(1, grid->view()->verticalHeader()->defaultSectionSize());
  // Rounds up: a viewport of 100 px with 18 px rows gives (100 + 17) / 18 = 6, five whole rows and
  // a part of the sixth. The max(1, ...) above keeps the divisor from being zero.
  grid->dataset()->setDecodeWindow((grid->view()->viewport()->height() + line - 1) / line);
}

// Sizes the window again when the table's height changes.
class ShownRows : public QObject {
 public:
  explicit ShownRows(Grid* grid) : QObject(grid), grid_(grid) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) sizeDecodeWindow(grid_);
    // False lets the event go on to the viewport; the filter only listens.
    return false;
  }

 private:
  Grid* grid_;
};

}  // namespace

Grid::Grid(QWidget* parent) : QWidget(parent), own_(std::make_unique<Dataset>()) {
  own_->open();
  // dataset_ is set before the view and model exist, because rowCount() dereferences it without a
  // check.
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
  // The minimum is lowered first, so that the style's own minimum section size does not hold up
  // small row heights.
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
  // Starting a single-shot timer that is still pending restarts it, so a burst of requests ends in
  // one fit.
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
    // Sizes set by applySection() must not be stored: hiding a section also reports a resize, to
    // 0, and would overwrite the declared width.
    if (layingOut_ || col < 0 || col >= columnCount() || header_->isSectionHidden(col)) return;
    // A stacked group is one column: its columns share the width.
    const QList<int> stack = stackOf(col);
    for (int c : stack.isEmpty() ? QList<int>{col} : stack) columns_[static_cast<size_t>(c)]->width_ = size;
    footer_->update();
  });
  connect(header_, &QHeaderView::sectionMoved, footer_, [this] { footer_->update(); });
}

Grid::~Grid() {
  // The dataset must fall silent first: own_ is destroyed after this body, when other members its
  // handlers use are already gone.
  for (const auto& c : dsConnections_) disconnect(c);
  // The table and its open editor go first, while the rows they write to still exist.
  delete view_;
  view_ = nullptr;
}

QHeaderView* Grid::header() const { return header_; }

// Makes ds the dataset shown. The old connections are cut first, so the previous dataset can no
// longer move this grid's cursor or edited row. ds must not be null; setDataset() turns null into
// the grid's own rows.
void Grid::attach(Dataset* ds) {
  for (const auto& c : dsConnections_) disconnect(c);
  dsConnections_.clear();
  dataset_ = ds;
  editedRow_ = -1;
  model_->attach(ds);
  dsConnections_ << connect(ds, &Dataset::currentRowChanged, this, [this](int row, int) { onDatasetCurrent(row); });
  dsConnections_ << connect(ds, &Dataset::modelReset, this, [this] {
    // After a reset the old row numbers mean nothing, so no row counts as edited any more.
    editedRow_ = -1;
    footersDirty();
    scheduleFit(true);
  });
  dsConnections_ << connect(ds, &Dataset::rowsInserted, this, [this] { footersDirty(); });
  dsConnections_ << connect(ds, &Dataset::rowsRemoved, this, [this](int first, int) {
    // Keeps editedRow_ on the same row: with row 5 edited, removing row 2 makes it 4, removing row
    // 5 clears it, and removing row 7 leaves it.
    if (editedRow_ == first) editedRow_ = -1;
    else if (editedRow_ > first) --editedRow_;
    footersDirty();
  });
  dsConnections_ << connect(ds, &Dataset::rowChanged, this, [this] { footersDirty(); });
  dsConnections_ << connect(ds, &Dataset::readFailed, this, &Grid::readFailed);
  dsConnections_ << connect(ds, &QObject::destroyed, this, [this] {
    // A bound dataset deleted by its owner sends the grid back to its own rows, so dataset_ does
    // not stay dangling. The connection handles are dropped first, as their sender is going away.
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

// Columns find their field by name and cache the index; -1 marks a column without a field, which
// reads as empty and ignores writes. The cache has to be renewed whenever the fields' positions
// may have changed.
void Grid::resolveFields() {
  for (auto& c : columns_) c->fieldIndex_ = dataset_ ? dataset_->fieldIndex(c->fieldName_) : -1;
}

// ---------------------------------------------------------------- columns

GridColumn& Grid::addColumn(const QString& fieldName, const QString& title, int width) {
  // With two columns present, an unnamed third one becomes COLUMN3.
  const QString name = fieldName.isEmpty() ? QStringLiteral("COLUMN%1").arg(columnCount() + 1) : fieldName;
  // The field has to exist before resolveFields() below looks it up by name. A bound dataset gets
  // no new field.
  if (!isBound()) own_->addField(name);
  const int c = columnCount();
  model_->beginColumns(c, c, true);
  // The columns are held by pointer, so the reference returned here outlives later growth of the
  // vector, until clearColumns().
  columns_.push_back(std::make_unique<GridColumn>(this, name, title.isEmpty() ? name.toUpper() : title, width));
  sortMarks_.push_back(SortMark::None);
  stackIndex_.push_back(-1);
  valueWidths_.push_back(0);
  footerTexts_.append(QString());
  resolveFields();
  model_->endColumns(true);
  // Runs after endColumns(), as the header needs a section for the new column before it can be
  // sized.
  applyColumnLayout(c);
  return *columns_.back();
}

void Grid::addColumnsFromFields() {
  for (int f = 0; f < dataset_->fieldCount(); ++f)
    if (columnIndex(dataset_->field(f).name) < 0) addColumn(dataset_->field(f).name);
}

void Grid::clearColumns() {
  // Without columns the range 0 to -1 announced below would not be a valid one.
  if (columns_.empty()) return;
  model_->beginColumns(0, columnCount() - 1, false);
  columns_.clear();
  sortMarks_.clear();
  footerTexts_.clear();
  valueWidths_.clear();
  // With no columns left this also brings the stack depth, and with it the row height, back to a
  // single line.
  rebuildStacks();
  model_->endColumns(false);
  if (!isBound()) own_->clearFields();
  header_->setRowHeight(headerHeight_);
  emit header_->geometriesChanged();
}

// Ignores case; when two columns show the same field, the first one is found.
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

// Counts runs of equal group titles over the shown sections: titles "", "G", "G", "" get the
// indexes 0, 1, 1, 2. The same title met again after another column starts a new group.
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

// Gathers the visible stacked columns by group title, in logical order, so moving sections does
// not change which column is on top. Columns with the same title share a stack even when they are
// not neighbours.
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
  // Every row is as tall as the deepest stack: stacks of two and three columns give depth 3, so 3
  // x 18 = 54 px with the default line height. Fewer rows then fit, hence the new decode window.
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
  // A column that is not in columns_, such as one still being constructed, has nothing to refresh.
  if (idx < 0) return;
  if (!isBound() && column->type_) own_->setFieldType(column->fieldName_, *column->type_);
  model_->refreshColumn(idx);
  if (layout) applyColumnLayout(idx);
  footersDirty();
}

void Grid::applyColumnLayout(int col) {
  // Noted before the rebuild: when the last stack dissolves, its lower columns need their sections
  // back, so every section is laid out again, not just col's.
  const bool hadStacks = !stacks_.empty();
  rebuildStacks();
  if (hadStacks || !stacks_.empty()) {
    for (int c = 0; c < columnCount(); ++c) applySection(c);
  } else {
    applySection(col);
  }
  header_->setRowHeight(headerHeight_);
  // The table lays out its header and viewport again on this signal; a new header height alone
  // would not move the cells.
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
  // A widest line of 60 px with a header margin of 4 needs 60 + 2 * 4 + 2 = 70 px. An empty title
  // asks for no room.
  return widest == 0 ? 0 : widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
}
}  // namespace

// The section of a column: a stacked group shows in the section of its top column, as wide
// as its widest column; the others have none.
void Grid::applySection(int col) {
  const GridColumn& c = column(col);
  const QList<int> stack = stackOf(col);
  const auto room = [this](int m) {
    // The largest demand wins: declared width 80, title 70 and values 95 give 95. A width the user
    // dragged smaller is therefore widened again at the next layout.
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

QString Grid::readCell(int row, int col) const {
  if (col < 0 || col >= columnCount()) return {};
  const int f = columns_[static_cast<size_t>(col)]->fieldIndex_;
  return f < 0 ? QString() : toText(dataset_->readValue(row, f));
}

QString Grid::displayText(int row, int col) const {
  if (col < 0 || col >= columnCount()) return {};
  const GridColumn& c = column(col);
  const QVariant v = value(row, col);
  // A pick list takes precedence over the display format.
  if (!c.pickList().isEmpty()) return c.pickDisplay(toText(v));
  return formatValue(v, c.type(), c.displayFormat());
}

void Grid::setCell(int row, int col, const QVariant& value) {
  if (col < 0 || col >= columnCount()) return;
  const GridColumn& c = column(col);
  if (c.fieldIndex_ < 0) return;
  // Text that does not parse as a number, or overflows the integer range, is stored just as it was
  // passed in, commas and blanks included.
  QVariant stored = value;
  if (value.typeId() == QMetaType::QString && isNumericType(c.type())) {
    // Numbers typed or copied as text are kept as numbers; an empty cell stays empty.
    QString text = value.toString().trimmed();
    // Thousands separators would make the conversion fail: "1,234.9" is read as "1234.9".
    text.remove(QLatin1Char(','));
    bool ok = false;
    if (text.isEmpty()) {
      stored = QVariant();
    } else if (isIntegerType(c.type())) {
      // A whole-number cell drops a typed decimal part (1234.9 is 1234).
      const qsizetype point = text.indexOf(QLatin1Char('.'));
      const auto digit = [](QChar ch) { return ch >= '0' && ch <= '9'; };
      // Only digits may follow the point, so "12.5x" is not cut to 12 but fails below and stays
      // text.
      if (point >= 0 && std::all_of(text.begin() + point + 1, text.end(), digit)) {
        text.truncate(point);
        // For ".5" or "-.5" nothing or a bare sign is left before the point; both become 0.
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

// Asks beforeInsert first and then settles the cell being left; a refusal of either gives -1 with
// no row added.
int Grid::insertRow(int row) {
  bool allow = true;
  emit beforeInsert(&allow);
  if (!allow) return -1;
  if (currentRow() >= 0 && !leaveCellFor(-1, -1)) return -1;
  const int r = dataset_->insertRow(row);
  // The new row counts as edited from the start, so it is posted when left even if nothing was
  // typed.
  editedRow_ = r;
  const QList<int> order = visibleColumnsInDisplayOrder();
  int col = order.isEmpty() ? 0 : order.first();
  // Starts in the first editable column shown; if all are read-only, the first visible column
  // stays the target.
  if (skipReadOnly_)
    for (int c : order)
      if (!column(c).isReadOnly()) {
        col = c;
        break;
      }
  // Leaving the old cell was settled above, so syncing_ is set just for this move of the current
  // index.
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
  // An open editor is closed with its text dropped before the row goes, so it cannot write into
  // the row that moves up into its place.
  if (view_->state() == QAbstractItemView::EditingState)
    if (QWidget* ed = view_->indexWidget(view_->currentIndex())) view_->closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
  dataset_->deleteRow(row);
  return true;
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
  // pixels is the height of one line, not of the row: 20 with a stack depth of 3 gives rows of 60
  // px.
  view_->verticalHeader()->setDefaultSectionSize(pixels * stackDepth_);
  sizeDecodeWindow(this);
}

void Grid::setSelectionColors(const QColor& background, const QColor& text) {
  QPalette p = view_->palette();
  // Setting both groups keeps the selection's colours when the focus is in another window.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Highlight, background);
    p.setColor(group, QPalette::HighlightedText, text);
  }
  view_->setPalette(p);
}

// ---------------------------------------------------------------- sorting

void Grid::sortRows(int col, Qt::SortOrder order) {
  if (col < 0 || col >= columnCount() || column(col).fieldIndex_ < 0) return;
  // The dataset sorts by field index, which can differ from the column index.
  dataset_->sort(column(col).fieldIndex_, order);
}

void Grid::setSortMark(int col, SortMark mark) {
  if (col < 0 || col >= columnCount()) return;
  sortMarks_[static_cast<size_t>(col)] = mark;
  if (mark == SortMark::None) {
    // The header has a single sort indicator, so clearing one column's mark must not hide the
    // arrow standing on another.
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
  // Cells already on screen keep their old colours until they are painted again.
  view_->viewport()->update();
}

}  // namespace zelu::grid
