/*
 * Holds a table of rows in memory for a grid and lets callers load, edit, sort, filter and walk
 * it. Rows stay in the store under a storage index until a reload or mergeChanges(), while view_
 * lists the indexes shown, in order; row numbers from callers are turned into storage indexes by
 * storageOf(). status_ and alive_ run parallel to the stored rows and must change with them.
 * Protected and looked-up fields are read on demand and in batches into clear_, with rows_ keeping
 * the stored form. Changes to the whole view are wrapped in a model reset, and cursor moves end in
 * announce().
 */
#include "platform/grid/dataset.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QScopedValueRollback>
#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "platform/db/sqlfunctions.h"
#include "platform/db/sqlquery.h"
#include "platform/db/unreadreason.h"

namespace zelu::grid {

namespace {
// A row's state of reading in clear (Dataset::decoded_).
constexpr quint8 kUnread = 0;
// This and the next value both count as done: clearCell() tests for zero alone, so a failed row is
// not read again until the states are reset.
constexpr quint8 kRead = 1;
constexpr quint8 kReadFailed = 2;  // shows its stored text
}  // namespace

// row_ is a storage index, not a row of the view, because filters run while the view is still
// being built. An index out of range, such as the -1 of an unknown name, gives an invalid
// QVariant.
QVariant Record::value(int field) const {
  return field >= 0 && field < ds_.fieldCount() ? ds_.cell(row_, field) : QVariant();
}
QVariant Record::value(const QString& field) const { return value(ds_.fieldIndex(field)); }
TEditStatus Record::status() const { return ds_.status_[static_cast<size_t>(row_)]; }

Dataset::Dataset(QObject* parent) : QObject(parent) {}
Dataset::~Dataset() = default;

// ---------------------------------------------------------------- fields

int Dataset::addField(const QString& name, DataType type, int size) {
  // A name already present, in whatever case, returns its field and leaves that field's type and
  // size alone.
  const int existing = fieldIndex(name);
  if (existing >= 0) return existing;
  Field f;
  f.name = name.toUpper();
  f.type = type;
  f.alignment = defaultAlignment(type);
  f.size = size;
  const bool hasRows = !status_.empty();
  if (hasRows) emit modelAboutToBeReset();
  fields_.push_back(f);
  rows_.setWidth(fields_.size());  // every stored row gains an empty cell
  resolveProtection();
  if (hasRows) {
    emit modelReset();
  } else {
    emit modelAboutToBeReset();
    emit modelReset();
  }
  return static_cast<int>(fields_.size()) - 1;
}

// A linear search that answers -1 for an unknown name; the methods taking a name rely on their
// index checks to turn that into "nothing".
int Dataset::fieldIndex(const QString& name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

QStringList Dataset::fieldNames() const {
  QStringList names;
  for (const Field& f : fields_) names << f.name;
  return names;
}

void Dataset::setFieldType(const QString& name, DataType type) {
  const int i = fieldIndex(name);
  if (i < 0) return;
  Field& f = fields_[static_cast<size_t>(i)];
  // An alignment still at the old type's default follows the new type; one that differs from it is
  // kept.
  if (f.alignment == defaultAlignment(f.type)) f.alignment = defaultAlignment(type);
  f.type = type;
}

void Dataset::setDisplayFormat(const QString& name, const QString& format) {
  const int i = fieldIndex(name);
  if (i >= 0) fields_[static_cast<size_t>(i)].displayFormat = format;
}

void Dataset::setAlignment(const QString& name, Qt::Alignment alignment) {
  const int i = fieldIndex(name);
  if (i >= 0) fields_[static_cast<size_t>(i)].alignment = alignment;
}

void Dataset::clearFields() {
  emit modelAboutToBeReset();
  fields_.clear();
  rows_.clear();
  rows_.setWidth(0);
  // protection_ and lookup_ survive and go by name, so fields added later are matched to them
  // again by addField() or finishLoad().
  resolveProtection();
  resetClear();
  status_.clear();
  alive_.clear();
  view_.clear();
  deleted_.clear();
  readCopy_.clear();
  // The sort is held as a field index, which means nothing once the fields are gone.
  sortField_ = -1;
  current_ = -1;
  bof_ = eof_ = true;
  emit modelReset();
  announce(true);
}

// ---------------------------------------------------------------- open and fill

void Dataset::open() {
  open_ = true;
}

void Dataset::close() {
  // clearRows() leaves open_ true, so the flag has to be dropped after it.
  clearRows();
  open_ = false;
}

void Dataset::open(db::SqlQuery& query) {
  // A query that has already run is not run again; load() goes on from where it stands.
  if (!query.isActive()) {
    query.raw().setForwardOnly(true);  // no row cache of our own in the driver
    query.execOrThrow();
  }
  load(query.raw(), false);
}

void Dataset::open(QSqlQuery& query) { load(query, false); }

void Dataset::openByPosition(db::SqlQuery& query) {
  if (!query.isActive()) {
    query.raw().setForwardOnly(true);
    query.execOrThrow();
  }
  load(query.raw(), true);
}

void Dataset::openByPosition(QSqlQuery& query) { load(query, true); }

// The field each column fills: by position, or by name, a column without a field adding one
// of its own type.
std::vector<int> Dataset::columnTargets(const QStringList& names, const std::vector<int>& metaTypes, bool byPosition) {
  const int columns = static_cast<int>(names.size());
  std::vector<int> target(static_cast<size_t>(columns), -1);
  if (byPosition) {
    // With five columns and three fields, columns 3 and 4 keep -1 and are dropped; with fewer
    // columns than fields, the remaining fields stay empty.
    for (int i = 0; i < columns && i < fieldCount(); ++i) target[static_cast<size_t>(i)] = i;
    return target;
  }
  for (int i = 0; i < columns; ++i) {
    int f = fieldIndex(names[i]);
    if (f < 0) {
      Field nf;
      nf.name = names[i].toUpper();
      nf.type = dataTypeForMetaType(metaTypes[static_cast<size_t>(i)]);
      nf.alignment = defaultAlignment(nf.type);
      // The field is added at once, so a second column of the same name finds it and shares it;
      // the later column's value then wins in each row.
      fields_.push_back(nf);
      f = fieldCount() - 1;
    }
    target[static_cast<size_t>(i)] = f;
  }
  return target;
}

// Drops the rows for the ones loaded next, which take their place in the store's chunks
// (after modelAboutToBeReset).
void Dataset::startLoad(int expectedRows) {
  rows_.reuse();
  status_.clear();
  alive_.clear();
  view_.clear();
  deleted_.clear();
  readCopy_.clear();
  // The width is set here because columnTargets() may just have added fields.
  rows_.setWidth(fields_.size());
  // QSqlQuery::size() is -1 when the driver cannot tell the number of rows, so nothing is reserved
  // then.
  if (expectedRows > 0) rows_.reserve(static_cast<size_t>(expectedRows));
}

// The order matters: resetClear() sizes its states by status_, and rebuildView() may run a filter
// or sort that reads protected cells, so the rows' states and the slots must be ready before it.
// It also closes the model reset that the caller began.
void Dataset::finishLoad() {
  const size_t rows = rows_.size();
  status_.assign(rows, TEditStatus::Unchanged);
  alive_.assign(rows, 1);
  resolveProtection();
  resetClear();
  open_ = true;
  rebuildView();
  current_ = view_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = view_.empty();
  emit modelReset();
  announce(true);
}

// The reset is announced before columnTargets(), which may add fields, and lasts until
// finishLoad(). Names and types come from the query's record, so a result without rows still
// creates its fields.
template <class Q>
void Dataset::load(Q& query, bool byPosition) {
  emit modelAboutToBeReset();
  const QSqlRecord rec = query.record();
  const int columns = rec.count();
  QStringList names;
  std::vector<int> metaTypes;
  for (int i = 0; i < columns; ++i) {
    names << rec.fieldName(i);
    metaTypes.push_back(rec.field(i).metaType().id());
  }
  const std::vector<int> target = columnTargets(names, metaTypes, byPosition);
  startLoad(query.size());
  // One row's values, packed into the store's block for the row; fields the query lacks
  // stay empty.
  std::vector<QVariant> values(fields_.size());
  // Whether a column is decimal is asked once for the column, not again for each value.
  std::vector<char> decimal(static_cast<size_t>(columns));
  for (int i = 0; i < columns; ++i) decimal[static_cast<size_t>(i)] = db::isDecimalColumn(query, i);
  // A query already standing on a record starts with that one; calling next() first would lose it.
  bool have = query.isValid() || query.next();
  while (have) {
    for (int i = 0; i < columns; ++i)
      if (target[static_cast<size_t>(i)] >= 0)
        values[static_cast<size_t>(target[static_cast<size_t>(i)])] =
            decimal[static_cast<size_t>(i)] ? db::wholeIfDecimal(query.value(i)) : query.value(i);
    rows_.append(values.data());
    have = query.next();
  }
  finishLoad();
}

// Loads rows that a callback hands over one by one. The pointer given to the sink must reach
// columns.size() values in the order of columns; columns without a field of their name add a text
// field.
void Dataset::open(const QStringList& columns, const std::function<void(const RowSink& add)>& fill) {
  emit modelAboutToBeReset();
  const size_t width = static_cast<size_t>(columns.size());
  const std::vector<int> target = columnTargets(columns, std::vector<int>(width, QMetaType::QString), false);
  startLoad(0);
  std::vector<QVariant> values(fields_.size());
  try {
    fill([&](const QVariant* row) {
      for (size_t i = 0; i < width; ++i) values[static_cast<size_t>(target[i])] = row[i];
      rows_.append(values.data());
    });
  } catch (...) {
    // finishLoad() runs on this path too: the model reset begun above must be closed, and status_
    // and the view must match the emptied store before the exception goes on to the caller.
    rows_.reuse();  // none of a failed fill's rows stays
    finishLoad();
    throw;
  }
  finishLoad();
}

// ---------------------------------------------------------------- rows

QVariant Dataset::value(int row, int field) const {
  const int s = storageOf(row);
  if (s < 0 || field < 0 || field >= fieldCount()) return {};
  return cell(s, field);
}

QVariant Dataset::value(int row, const QString& field) const { return value(row, fieldIndex(field)); }

QString Dataset::displayText(int row, int field) const {
  if (field < 0 || field >= fieldCount()) return {};
  const Field& f = fields_[static_cast<size_t>(field)];
  return formatValue(value(row, field), f.type, f.displayFormat);
}

// An index out of range gives plain false, while a refusal over the row's protected values also
// raises editRefused_. An accepted value turns an Unchanged row into Updated, even when it equals
// the old one; an Inserted row stays Inserted.
bool Dataset::setValue(int row, int field, const QVariant& v) {
  const int s = storageOf(row);
  if (s < 0 || field < 0 || field >= fieldCount()) return false;
  if (!slot_.empty() && slot_[static_cast<size_t>(field)] >= 0) {
    // Called for its effect, not its result: an unread row is decoded now, because a later
    // decodeRows() would overwrite the text set below.
    clearCell(s, field);  // the row's other clear texts stay as read
    // Slots below protection_.fields.size() belong to protected fields. Derived and looked-up
    // fields have higher slots and are not tested for the stored form.
    const int slot = slot_[static_cast<size_t>(field)];
    // A protected field holds clear text: a stored value put there would be protected again.
    if (decoded_[static_cast<size_t>(s)] == kReadFailed ||
        (protection_.decode && slot < protection_.fields.size() && db::personal::isStoredForm(toText(v)))) {
      editRefused_ = true;
      return false;
    }
    // The edit goes to clear_ alone, so rows_ still has the stored form that readCell() returns,
    // and no copy of the row is needed.
    clear_[static_cast<size_t>(s) * slots_ + static_cast<size_t>(slot)] = toText(v);
  } else {
    // A row not read yet is not read for an edit of another field: only a failed read refuses.
    if (slots_ > 0 && decoded_[static_cast<size_t>(s)] == kReadFailed) {
      editRefused_ = true;
      return false;
    }
    // Must come before the write, since it copies the row as it stands.
    keepReadValues(s);
    rows_.setValue(static_cast<size_t>(s), static_cast<size_t>(field), v);
  }
  if (status_[static_cast<size_t>(s)] == TEditStatus::Unchanged) status_[static_cast<size_t>(s)] = TEditStatus::Updated;
  emit rowChanged(row, field);
  return true;
}

bool Dataset::setValue(int row, const QString& field, const QVariant& v) { return setValue(row, fieldIndex(field), v); }

TEditStatus Dataset::rowStatus(int row) const {
  const int s = storageOf(row);
  return s < 0 ? TEditStatus::Unchanged : status_[static_cast<size_t>(s)];
}

void Dataset::setRowStatus(int row, TEditStatus status) {
  const int s = storageOf(row);
  // Deleted is refused because that state belongs to deleteRow(), which also takes the row out of
  // view_ and enters it in deleted_.
  if (s < 0 || status == TEditStatus::Deleted) return;
  status_[static_cast<size_t>(s)] = status;
  emit rowChanged(row, -1);
}

// A new row goes at the end of the store, wherever it will stand in the view. status_ must grow
// before growClear(), which takes its size from it.
int Dataset::newStorageRow() {
  open_ = true;
  rows_.setWidth(fields_.size());
  rows_.appendEmpty();
  status_.push_back(TEditStatus::Inserted);
  alive_.push_back(1);
  growClear();
  return static_cast<int>(status_.size()) - 1;
}

int Dataset::appendRow() { return insertRow(rowCount()); }

int Dataset::insertRow(int row) {
  // In a list of three rows, 9 becomes 3, which appends, and -1 becomes 0.
  row = std::clamp(row, 0, rowCount());
  emit rowsAboutToBeInserted(row, row);
  const int s = newStorageRow();
  // The row stands where it was asked for even under a sort or filter; the next rebuildView()
  // moves it to its sorted place or leaves it out.
  view_.insert(view_.begin() + row, s);
  emit rowsInserted(row, row);
  current_ = row;
  bof_ = eof_ = false;
  announce(true);
  return row;
}

void Dataset::deleteRow(int row) {
  const int s = storageOf(row);
  if (s < 0) return;
  emit rowsAboutToBeRemoved(row, row);
  view_.erase(view_.begin() + row);
  // An Inserted row is merely marked dead, so it does not appear among the deleted ones. Another
  // row stays in the store as Deleted, where deletedValue() and deletedReadValue() still reach it.
  if (status_[static_cast<size_t>(s)] == TEditStatus::Inserted) {
    alive_[static_cast<size_t>(s)] = 0;
  } else {
    status_[static_cast<size_t>(s)] = TEditStatus::Deleted;
    deleted_.push_back(s);
  }
  emit rowsRemoved(row, row);
  // With four rows and the cursor on 3, deleting row 1 moves it to 2, still on its record;
  // deleting row 3 moves it to 2 as well, the new last row.
  if (current_ > row || current_ >= rowCount()) --current_;
  if (current_ < 0 && !view_.empty()) current_ = 0;
  eof_ = bof_ = view_.empty();
  // The row under the cursor is another record now: announce it even when its number stays.
  announce(true);
}

// Empties the rows but keeps the fields, sort, filter and protection. Pending edits and deletions
// are dropped, and the dataset counts as open afterwards.
void Dataset::clearRows() {
  emit modelAboutToBeReset();
  rows_.clear();
  clear_.clear();
  decoded_.clear();
  readFailure_.clear();
  editRefused_ = false;
  status_.clear();
  alive_.clear();
  view_.clear();
  deleted_.clear();
  readCopy_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  open_ = true;
  emit modelReset();
  announce(true);
}

// index counts the deletions in the order they were made; mergeChanges() and a reload empty that
// list.
QVariant Dataset::deletedValue(int index, int field) const {
  if (index < 0 || index >= deletedCount() || field < 0 || field >= fieldCount()) return {};
  return cell(deleted_[static_cast<size_t>(index)], field);
}

// Makes the present values the new base: dead and Deleted rows leave the store, the others become
// Unchanged and close up. If row 1 of four goes, rows 0, 2 and 3 become 0, 1 and 2, so storage
// indexes taken before the call no longer hold.
void Dataset::mergeChanges() {
  std::vector<int> newIndex(status_.size(), -1);
  std::vector<bool> keep(status_.size(), false);
  std::vector<TEditStatus> status;
  for (size_t s = 0; s < status_.size(); ++s) {
    if (!alive_[s] || status_[s] == TEditStatus::Deleted) continue;
    newIndex[s] = static_cast<int>(status.size());
    keep[s] = true;
    status.push_back(TEditStatus::Unchanged);
  }
  rows_.keep(keep);
  if (slots_ > 0) {
    // clear_ may reach only to the last row read so far; it is brought to full length so that the
    // loop can move texts from whichever row is kept.
    clear_.resize(keep.size() * slots_);
    size_t to = 0;
    for (size_t s = 0; s < keep.size(); ++s) {
      if (!keep[s]) continue;
      // to is at most s, so packing in place writes only over rows already moved or dropped.
      for (size_t k = 0; k < slots_; ++k) clear_[to * slots_ + k] = std::move(clear_[s * slots_ + k]);
      decoded_[to++] = decoded_[s];
    }
    clear_.resize(to * slots_);
    decoded_.resize(to);
  }
  status_.swap(status);
  alive_.assign(status_.size(), 1);
  deleted_.clear();
  readCopy_.clear();  // what was saved is what the rows now hold
  // view_ holds neither dead nor Deleted rows, so no -1 from newIndex gets into it.
  for (int& s : view_) s = newIndex[static_cast<size_t>(s)];
  if (!view_.empty()) emit rowChanged(0, -1);
  for (int r = 1; r < rowCount(); ++r) emit rowChanged(r, -1);
}

// Copies a row's values before its first change; an existing copy is left alone, or a second edit
// would pass off the first one's result as read. Protected fields enter the copy in stored form.
void Dataset::keepReadValues(int storageRow) {
  const size_t s = static_cast<size_t>(storageRow);
  if (status_[s] == TEditStatus::Inserted || readCopy_.count(storageRow) > 0) return;
  std::vector<QVariant> read(fields_.size());
  for (size_t f = 0; f < read.size(); ++f) read[f] = rows_.value(s, f);
  readCopy_.emplace(storageRow, std::move(read));
}

QVariant Dataset::readCell(int storageRow, int field) const {
  if (status_[static_cast<size_t>(storageRow)] == TEditStatus::Inserted) return {};
  const auto copy = readCopy_.find(storageRow);
  // A copy made before a field was added is shorter than the row; the new field is then taken from
  // the store.
  if (copy != readCopy_.end() && static_cast<size_t>(field) < copy->second.size())
    return copy->second[static_cast<size_t>(field)];
  // Not edited since it was read; a protected field keeps its stored form here in any case.
  return rows_.value(static_cast<size_t>(storageRow), static_cast<size_t>(field));
}

bool Dataset::hasReadValues(int row) const {
  const int s = storageOf(row);
  return s >= 0 && status_[static_cast<size_t>(s)] != TEditStatus::Inserted;
}

QVariant Dataset::readValue(int row, int field) const {
  const int s = storageOf(row);
  if (s < 0 || field < 0 || field >= fieldCount()) return {};
  return readCell(s, field);
}

QVariant Dataset::deletedReadValue(int index, int field) const {
  if (index < 0 || index >= deletedCount() || field < 0 || field >= fieldCount()) return {};
  return readCell(deleted_[static_cast<size_t>(index)], field);
}

// Replaces a value without marking the row as edited. The copy of the read values, if there is
// one, gets it too, so value() and readValue() agree on it. Fields with a clear-text slot are
// refused.
bool Dataset::setValueAsRead(int row, int field, const QVariant& value) {
  const int s = storageOf(row);
  if (s < 0 || field < 0 || field >= fieldCount()) return false;
  if (!slot_.empty() && slot_[static_cast<size_t>(field)] >= 0) return false;
  rows_.setValue(static_cast<size_t>(s), static_cast<size_t>(field), value);
  const auto copy = readCopy_.find(s);
  if (copy != readCopy_.end()) {
    if (copy->second.size() <= static_cast<size_t>(field)) copy->second.resize(fields_.size());
    copy->second[static_cast<size_t>(field)] = value;
  }
  emit rowChanged(row, field);
  return true;
}

// Changes what readValue() answers and leaves the present value and the row's status alone.
// keepReadValues() first makes the copy if there is none, so the row's other fields keep their
// read values.
bool Dataset::setReadValue(int row, int field, const QVariant& value) {
  const int s = storageOf(row);
  if (s < 0 || field < 0 || field >= fieldCount() || status_[static_cast<size_t>(s)] == TEditStatus::Inserted) return false;
  if (!slot_.empty() && slot_[static_cast<size_t>(field)] >= 0) return false;
  keepReadValues(s);
  std::vector<QVariant>& read = readCopy_[s];
  if (read.size() <= static_cast<size_t>(field)) read.resize(fields_.size());
  read[static_cast<size_t>(field)] = value;
  return true;
}

bool Dataset::hasChanges() const {
  if (!deleted_.empty()) return true;
  // alive_ has to be tested as well: a row inserted and then deleted is still marked Inserted. The
  // loop covers the store, so edits in filtered-out rows count too.
  for (size_t s = 0; s < status_.size(); ++s)
    if (alive_[s] && status_[s] != TEditStatus::Unchanged) return true;
  return false;
}

// ---------------------------------------------------------------- current row

void Dataset::announce(bool force) {
  if (disabled_ > 0) {
    // -2 matches no cursor value, the cursor being -1 or a row number, so the last
    // enableControls() is sure to emit; listeners then receive -2 as the previous row.
    if (force) announced_ = -2;  // announce whatever row is current when enabled again
    return;
  }
  // Without force, a cursor that ends on the row last announced emits nothing.
  if (!force && current_ == announced_) return;
  const int previous = announced_;
  announced_ = current_;
  emit currentRowChanged(current_, previous);
}

void Dataset::moveTo(int row) {
  current_ = row;
  announce();
}

void Dataset::setRecNo(int row) {
  if (view_.empty()) return;
  bof_ = eof_ = false;
  // In a list of five rows, 12 becomes 4 and a negative number becomes 0.
  moveTo(std::clamp(row, 0, rowCount() - 1));
}

void Dataset::first() {
  if (view_.empty()) {
    bof_ = eof_ = true;
    return;
  }
  moveTo(0);
  bof_ = true;
  eof_ = false;
}

void Dataset::last() {
  if (view_.empty()) {
    bof_ = eof_ = true;
    return;
  }
  moveTo(rowCount() - 1);
  bof_ = false;
  eof_ = true;
}

void Dataset::next() {
  // On the last row the cursor stays and eof_ goes up. A loop from first() until eof_ over three
  // rows moves twice, and the third next() ends it with the cursor still on row 2.
  if (current_ >= rowCount() - 1) {
    eof_ = true;
    return;
  }
  bof_ = eof_ = false;
  moveTo(current_ + 1);
}

void Dataset::prior() {
  // The mirror of next(): bof_ goes up when there is no earlier row to move to, which includes an
  // empty list.
  if (current_ <= 0) {
    bof_ = true;
    return;
  }
  bof_ = eof_ = false;
  moveTo(current_ - 1);
}

// Calls nest: two disables need two enables before signals flow again.
void Dataset::disableControls() { ++disabled_; }

void Dataset::enableControls() {
  // A surplus call is ignored, so the count cannot go negative and leave a later disableControls()
  // without effect.
  if (disabled_ == 0) return;
  if (--disabled_ == 0) announce();
}

// ---------------------------------------------------------------- sort and filter

void Dataset::rebuildView() {
  // With bulk_ set, the first unread protected cell met by the filter makes clearCell() read the
  // unread rows in one call; the old value comes back on leaving.
  const QScopedValueRollback bulk(bulk_, true);
  view_.clear();
  view_.reserve(status_.size());
  for (size_t s = 0; s < status_.size(); ++s) {
    if (!alive_[s] || status_[s] == TEditStatus::Deleted) continue;
    // A row the filter rejects leaves the view only; it keeps its place and status in the store.
    if (filter_ && !filter_(Record(*this, static_cast<int>(s)))) continue;
    view_.push_back(static_cast<int>(s));
  }
  applySort();
}

void Dataset::applySort() {
  // No sort, or a field index past the end, leaves the rows in storage order.
  if (sortField_ < 0 || sortField_ >= fieldCount()) return;
  const QScopedValueRollback bulk(bulk_, true);
  const int f = sortField_;
  const bool numeric = isNumericType(fields_[static_cast<size_t>(f)].type);
  const bool desc = sortOrder_ == Qt::DescendingOrder;
  if (numeric) {
    // Keys are indexed by storage row, as view_ holds storage indexes, hence the size of status_
    // rather than of view_. Each cell is converted once instead of at every comparison.
    std::vector<double> key(status_.size());
    for (int s : view_) key[static_cast<size_t>(s)] = toDouble(cell(s, f));
    // Stable, so equal keys keep their storage order. Descending swaps the operands, which keeps
    // ties in that same order, where reversing the result would turn them round.
    std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
      return desc ? key[static_cast<size_t>(b)] < key[static_cast<size_t>(a)] : key[static_cast<size_t>(a)] < key[static_cast<size_t>(b)];
    });
  } else {
    std::vector<QString> key(status_.size());
    for (int s : view_) key[static_cast<size_t>(s)] = toText(cell(s, f));
    std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
      // QString::compare() goes by character code and respects case: "B" comes before "a", and the
      // text "10" before "9".
      const int c = key[static_cast<size_t>(a)].compare(key[static_cast<size_t>(b)]);
      return desc ? c > 0 : c < 0;
    });
  }
}

// The cursor follows its record: the storage row it stood on is looked up in the new view. If the
// filter has removed that row, the cursor goes to row 0, or to -1 when nothing is shown.
void Dataset::resetCurrentAfterReset(int storageRow) {
  current_ = view_.empty() ? -1 : 0;
  for (size_t r = 0; r < view_.size(); ++r)
    if (view_[r] == storageRow) current_ = static_cast<int>(r);
  bof_ = eof_ = view_.empty();
  emit modelReset();
  announce(true);  // row numbers moved: grids must look again
}

void Dataset::sort(int field, Qt::SortOrder order) {
  if (field < 0 || field >= fieldCount()) return;
  // Must be taken before the rebuild, while current_ still refers to the old view.
  const int keep = storageOf(current_);
  emit modelAboutToBeReset();
  sortField_ = field;
  sortOrder_ = order;
  rebuildView();
  resetCurrentAfterReset(keep);
}

void Dataset::clearSort() {
  const int keep = storageOf(current_);
  emit modelAboutToBeReset();
  // Without a sort field, rebuildView() leaves the rows in storage order, with the filter still
  // applied.
  sortField_ = -1;
  rebuildView();
  resetCurrentAfterReset(keep);
}

void Dataset::setFilter(Filter filter) {
  const int keep = storageOf(current_);
  emit modelAboutToBeReset();
  // An empty function means no filter, so the rebuild shows the rows that are neither dead nor
  // deleted.
  filter_ = std::move(filter);
  rebuildView();
  resetCurrentAfterReset(keep);
}

qint64 Dataset::sumInt64(int field) const {
  qint64 total = 0;
  if (field < 0 || field >= fieldCount()) return 0;
  const QScopedValueRollback bulk(bulk_, true);
  // Totals run over view_, so rows that are filtered out or deleted do not count.
  for (int s : view_) total += toInt64(cell(s, field));
  return total;
}

double Dataset::sum(int field) const {
  double total = 0;
  if (field < 0 || field >= fieldCount()) return 0;
  const QScopedValueRollback bulk(bulk_, true);
  for (int s : view_) total += toDouble(cell(s, field));
  return total;
}

// ---------------------------------------------------------------- personal values

void Dataset::setProtection(Protection protection) {
  emit modelAboutToBeReset();
  protection_ = std::move(protection);
  resolveProtection();
  resetClear();
  emit modelReset();
}

// As with setProtection(), the slots and clear texts start afresh, including those of the
// protected fields.
void Dataset::setLookup(Lookup lookup) {
  emit modelAboutToBeReset();
  lookup_ = std::move(lookup);
  resolveProtection();
  resetClear();
  emit modelReset();
}

// Gives each name a place in a row's block of slots_ texts: protected fields first, then derived,
// then looked-up. Two protected, one derived and two looked-up names take slots 0-1, 2 and 3-4, so
// slots_ is 5. With neither kind in force slot_ stays empty, which the setters test before
// indexing it.
void Dataset::resolveProtection() {
  slot_.clear();
  slots_ = 0;
  const bool protecting = !protection_.fields.isEmpty() && protection_.decode;
  const bool lookingUp = !lookup_.fields.isEmpty() && lookup_.fetch;
  if (!protecting && !lookingUp) return;
  slot_.assign(fields_.size(), -1);
  int k = 0;
  const auto place = [&](const QString& name) {
    const int f = fieldIndex(name);
    if (f >= 0) slot_[static_cast<size_t>(f)] = k;
    // The count moves on even for a name without a field, because decodeRows() and lookUpRows()
    // place texts by position in the lists.
    ++k;
  };
  if (protecting) {
    for (const QString& name : protection_.fields) place(name);
    for (const Protection::Derived& d : protection_.derived) place(d.field);
  }
  if (lookingUp)
    for (const QString& name : lookup_.fields) place(name);
  slots_ = static_cast<size_t>(k);
}

void Dataset::resetClear() {
  // A row's clear texts get their place when it is read in clear (the first rows shown, as
  // a rule), not a string a field for every row of a long list.
  clear_.clear();
  decoded_.assign(status_.size(), kUnread);
  readFailure_.clear();
  editRefused_ = false;
}

void Dataset::growClear() {
  // A new row holds nothing stored: it has nothing to read.
  clear_.resize(status_.size() * slots_);
  // resize() fills in the added entries only, so the rows before keep their state.
  decoded_.resize(status_.size(), kRead);
}

// Asks without starting a read; a row whose reading failed counts as decoded here.
bool Dataset::isDecoded(int row) const {
  const int s = storageOf(row);
  return s >= 0 && (slots_ == 0 || decoded_[static_cast<size_t>(s)] != kUnread);
}

// Unlike isDecoded(), this reads the row if need be, and that row alone. A missing row, or a
// dataset without slots, answers true.
bool Dataset::isReadInClear(int row) const {
  const int s = storageOf(row);
  if (s < 0 || slots_ == 0) return true;
  if (decoded_[static_cast<size_t>(s)] == kUnread) decodeRows({s});
  return decoded_[static_cast<size_t>(s)] != kReadFailed;
}

bool Dataset::writable(int row) const {
  if (isReadInClear(row)) return true;
  // Raises the same flag as a refused setValue(), so a check made before editing leaves the same
  // trace.
  editRefused_ = true;
  return false;
}

// Goes past the clear texts: a protected field gives its stored form, without a read being started
// and without an edit made since.
QVariant Dataset::storedValue(int row, int field) const {
  const int s = storageOf(row);
  if (s < 0 || field < 0 || field >= fieldCount()) return {};
  return rows_.value(static_cast<size_t>(s), static_cast<size_t>(field));
}

void Dataset::decodeAll() {
  std::vector<int> rows;
  for (size_t s = 0; s < decoded_.size(); ++s)
    if (decoded_[s] == kUnread) rows.push_back(static_cast<int>(s));
  decodeRows(rows);
}

// The field must have a slot, since slot_ is used unchecked at the end. An unread row is read
// first, together with others likely to be needed.
QVariant Dataset::clearCell(int storageRow, int field) const {
  const size_t s = static_cast<size_t>(storageRow);
  if (!decoded_[s]) {
    std::vector<int> rows;
    if (bulk_) {
      // A sort, filter or total reads every row: all of them at once.
      for (size_t r = 0; r < decoded_.size(); ++r)
        if (!decoded_[r]) rows.push_back(static_cast<int>(r));
    } else {
      // The screenful from the row asked for, and the current row.
      if (viewPos_.size() != status_.size()) viewPos_.assign(status_.size(), -1);
      // viewPos_ remembers where a storage row stood in the view. It is checked against view_ and
      // rebuilt when it proves stale, so the methods that change the view need not maintain it.
      int at = viewPos_[s];
      if (at < 0 || at >= rowCount() || view_[static_cast<size_t>(at)] != storageRow) {
        std::fill(viewPos_.begin(), viewPos_.end(), -1);
        for (size_t r = 0; r < view_.size(); ++r) viewPos_[static_cast<size_t>(view_[r])] = static_cast<int>(r);
        at = viewPos_[s];
      }
      // If decodeWindow_ were 30, asking for view row 100 would read rows 100 to 129, less those
      // already read. A row not in the view, such as a deleted one, brings no neighbours.
      rows.push_back(storageRow);
      if (at >= 0)
        for (int r = at + 1; r < std::min(rowCount(), at + decodeWindow_); ++r)
          if (!decoded_[static_cast<size_t>(view_[static_cast<size_t>(r)])]) rows.push_back(view_[static_cast<size_t>(r)]);
      const int current = storageOf(current_);
      if (current >= 0 && current != storageRow && !decoded_[static_cast<size_t>(current)] &&
          std::find(rows.begin(), rows.end(), current) == rows.end())
        rows.push_back(current);
    }
    decodeRows(rows);
  }
  return clear_[s * slots_ + static_cast<size_t>(slot_[static_cast<size_t>(field)])];
}

// Fills the clear texts of the given rows and sets their states. Failures are caught here,
// reported by signal and not thrown to the caller, who may be in the middle of reading a cell.
void Dataset::decodeRows(const std::vector<int>& storageRows) const {
  if (storageRows.empty() || slots_ == 0) return;
  // A row's clear texts get their place when it is first read (see resetClear).
  const size_t last = static_cast<size_t>(*std::max_element(storageRows.begin(), storageRows.end()));
  if (clear_.size() < (last + 1) * slots_) clear_.resize((last + 1) * slots_);
  decodeError_.clear();
  lookUpRows(storageRows);
  if (protection_.fields.isEmpty() || !protection_.decode) {
    // With no protected fields the lookup was the whole work. The rows count as read even if it
    // failed, so edits are not refused on its account.
    for (int s : storageRows) decoded_[static_cast<size_t>(s)] = kRead;
    return;
  }
  const qsizetype protectedCount = protection_.fields.size();
  std::vector<int> source;
  for (const QString& name : protection_.fields) source.push_back(fieldIndex(name));
  // The values go out as one flat list, row after row: two rows of three fields make six strings,
  // the second row's at 3 to 5. A null or a missing field sends an empty string to hold its
  // position.
  QStringList stored;
  stored.reserve(static_cast<qsizetype>(storageRows.size()) * protectedCount);
  for (int s : storageRows)
    for (int f : source) {
      const QVariant v = f < 0 ? QVariant() : rows_.value(static_cast<size_t>(s), static_cast<size_t>(f));
      stored << (v.isNull() ? QString() : v.toString());
    }
  QStringList clear;
  ++decodeCalls_;
  QString failure;
  try {
    clear = protection_.decode(stored);
    // Texts are matched to rows by position alone, so an answer of another length could put one
    // row's values into another; it is handled as a failure.
    if (clear.size() != stored.size()) throw std::runtime_error("the personal values were not all read");
  } catch (const std::exception& e) {
    decodeError_ = QString::fromUtf8(e.what());
    failure = db::personal::unreadReason(e);
    clear = stored;  // shown as stored; not asked again
  }
  for (size_t i = 0; i < storageRows.size(); ++i) {
    const size_t s = static_cast<size_t>(storageRows[i]);
    const QStringList row = clear.mid(static_cast<qsizetype>(i) * protectedCount, protectedCount);
    QString* out = &clear_[s * slots_];
    // A value the reading gave back still protected (a form this database does not open) is
    // not read either.
    bool read = failure.isEmpty();
    for (qsizetype k = 0; k < protectedCount; ++k) {
      out[k] = row[k];
      if (read && db::personal::isStoredForm(row[k])) {
        read = false;
        failure = db::personal::otherKeyReason();
      }
    }
    // Derived texts are made from the row's protected texts, passed in the order of
    // protection_.fields, and stored right after them.
    for (size_t d = 0; d < protection_.derived.size(); ++d)
      out[static_cast<size_t>(protectedCount) + d] = protection_.derived[d].make(row);
    decoded_[s] = read ? kRead : kReadFailed;
  }
  // Reported once for the batch and after the loop, so a slot that reads cells finds these rows
  // done and does not start the same read again.
  if (!failure.isEmpty()) reportFailure(true, failure);
}

void Dataset::reportFailure(bool protectedValues, const QString& reason) const {
  // Stored before the signal, so the reason is already in place when a slot runs.
  readFailure_ = reason;
  emit readFailed(protectedValues, reason);
}

// Fetches the looked-up fields of the given rows in one call. Three rows with two keys send six
// strings, and with one looked-up field three must come back, in the same order. Keys are taken
// from the store, so a protected key field goes out in its stored form.
void Dataset::lookUpRows(const std::vector<int>& storageRows) const {
  if (lookup_.fields.isEmpty() || !lookup_.fetch) return;
  std::vector<int> source;
  for (const QString& name : lookup_.keys) source.push_back(fieldIndex(name));
  QStringList keys;
  keys.reserve(static_cast<qsizetype>(storageRows.size() * source.size()));
  for (int s : storageRows)
    for (int f : source) {
      const QVariant v = f < 0 ? QVariant() : rows_.value(static_cast<size_t>(s), static_cast<size_t>(f));
      keys << (v.isNull() ? QString() : v.toString());
    }
  const qsizetype width = lookup_.fields.size();
  QStringList found;
  try {
    found = lookup_.fetch(keys);
    if (found.size() != static_cast<qsizetype>(storageRows.size()) * width)
      throw std::runtime_error("the looked-up values were not all read");
  } catch (const std::exception& e) {
    decodeError_ = QString::fromUtf8(e.what());
    reportFailure(false, db::personal::unreadReason(e));
    return;  // left empty; not asked again
  }
  // The looked-up fields come last in a row's clear texts.
  const size_t first = slots_ - static_cast<size_t>(width);
  // Answer i belongs to storageRows[i], which need be neither adjacent nor in order, so the target
  // is found through the storage index.
  for (size_t i = 0; i < storageRows.size(); ++i) {
    QString* out = &clear_[static_cast<size_t>(storageRows[i]) * slots_ + first];
    for (qsizetype k = 0; k < width; ++k) out[k] = found[static_cast<qsizetype>(i) * width + k];
  }
}

}  // namespace zelu::grid
