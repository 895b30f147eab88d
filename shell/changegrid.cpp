/*
 * Holds edited grid rows in memory and turns them into procedure rows for a save. Titles, cells
 * and read values are matched by position, so appending a row or changing the columns resizes both
 * lists to the title count. Columns must therefore be set before rows are appended: with no
 * titles, a row is cut to nothing. WriteChanges hands the complete set of rows over for locking
 * and then executes them one at a time in the order held.
 */
#include "shell/changegrid.h"

#include "platform/grid/dataset.h"

void TChangeGrid::setColumns(const QStringList& titles) {
  titles_ = titles;
  for (Row& r : rows_) {
    r.cells.resize(titles_.size());
    if (r.read) r.read->resize(titles_.size());
  }
}

int TChangeGrid::appendRow(const QStringList& cells, TEditStatus status) { return appendRow(cells, status, std::nullopt); }

int TChangeGrid::appendRow(const QStringList& cells, TEditStatus status, const std::optional<QStringList>& read, int record) {
  Row r{cells, status, read, record};
  r.cells.resize(titles_.size());
  if (r.read) r.read->resize(titles_.size());
  rows_.push_back(std::move(r));
  return rowCount() - 1;
}

void TChangeGrid::setRow(int row, const QStringList& cells, TEditStatus status) {
  if (row < 0 || row >= rowCount()) return;
  Row& r = rows_[static_cast<size_t>(row)];
  r.cells = cells;
  r.cells.resize(titles_.size());
  r.status = status;
}

void TChangeGrid::removeRow(int row) {
  if (row >= 0 && row < rowCount()) rows_.erase(rows_.begin() + row);
}

void TChangeGrid::truncate(int count) {
  // A count equal to or above the present one changes nothing, so this resize can only shrink the
  // list.
  if (count >= 0 && count < rowCount()) rows_.resize(static_cast<size_t>(count));
}

QString TChangeGrid::cell(int row, int col) const {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return {};
  return rows_[static_cast<size_t>(row)].cells.value(col);
}

void TChangeGrid::setCell(int row, int col, const QString& text) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  rows_[static_cast<size_t>(row)].cells[col] = text;
}

int TChangeGrid::findNumber(int col, double value) const {
  for (int r = 0; r < rowCount(); ++r) {
    bool ok = false;
    const double v = cell(r, col).toDouble(&ok);
    // The conversion flag keeps a blank or non-numeric cell from matching 0. Numbers are compared
    // rather than text, so "7" and "7.0" both match 7.
    if (ok && v == value) return r;
  }
  return -1;
}

QString TChangeGrid::readCell(int row, int col) const {
  if (row < 0 || row >= rowCount() || !rows_[static_cast<size_t>(row)].read) return {};
  return rows_[static_cast<size_t>(row)].read->value(col);
}

int TChangeGrid::findRecord(int record) const {
  // Copies without a record hold -1, so searching for -1 would otherwise return the first of them.
  if (record < 0) return -1;
  for (int r = 0; r < rowCount(); ++r)
    if (rows_[static_cast<size_t>(r)].record == record) return r;
  return -1;
}

QList<QPair<int, QString>> TChangeGrid::valuesGivenBack(int row, const zelu::db::ProcParams& params,
                                                       const QString& prefix) const {
  QList<QPair<int, QString>> out;
  // The row must exist: unlike cell(), this indexes directly.
  const Row& r = rows_[static_cast<size_t>(row)];
  for (int c = 0; c < columnCount(); ++c) {
    // A column whose parameter is absent is passed over, so it isn't reported as changed to an
    // empty value.
    if (titles_[c].isEmpty() || !params.contains(prefix + titles_[c])) continue;
    const QString value = params.value(prefix + titles_[c]);
    if (value != r.cells.value(c)) out.append({c, value});
  }
  return out;
}

void TChangeGrid::clear() {
  rows_.clear();
  titles_.clear();
}

zelu::db::ProcRow TChangeGrid::procRow(int row, const QString& prefix) const {
  zelu::db::ProcRow out;
  const Row& r = rows_[static_cast<size_t>(row)];
  for (int c = 0; c < columnCount(); ++c) out.values.append({prefix + titles_[c], r.cells.value(c)});
  out.editStatus = static_cast<int>(r.status);
  // The flag comes from the optional itself, so a row whose read values are all empty still counts
  // as read from the database.
  out.hasReadValues = r.read.has_value();
  if (r.read)
    for (int c = 0; c < columnCount(); ++c)
      if (!titles_[c].isEmpty()) out.readValues.append({prefix + titles_[c], r.read->value(c)});
  return out;
}

std::vector<zelu::db::ProcRow> TChangeGrid::procRows(const QString& prefix) const {
  std::vector<zelu::db::ProcRow> out;
  out.reserve(rows_.size());
  for (int r = 0; r < rowCount(); ++r) out.push_back(procRow(r, prefix));
  return out;
}

void WriteChanges(zelu::db::StoredProc& proc, const TChangeGrid& changes, const QString& prefix,
                  const zelu::db::ProcAudit& audit, const std::function<void()>& execute,
                  const std::function<void(int row)>& written) {
  proc.lockRows(changes.procRows(prefix), audit);
  for (int r = 0; r < changes.rowCount(); ++r) {
    proc.execRow(changes.procRow(r, prefix), audit, execute);
    // Runs only after execRow has returned. If that throws, neither this row nor the later ones
    // are reported.
    if (written) written(r);
  }
}

void PassReadValues(zelu::db::StoredProc& proc, const zelu::grid::Dataset& ds, int row, const QStringList& fields) {
  for (const QString& field : fields) {
    // Field SALE_DATE, for example, becomes ASALE_DATE and then RASALE_DATE.
    const QString param = zelu::db::ReadParam(QStringLiteral("A") + field);
    // Without read values the parameter is removed, not set empty, so one left by an earlier use
    // of the same proc does not go along with this row.
    if (ds.hasReadValues(row))
      proc.setParam(param, zelu::grid::toText(ds.readValue(row, ds.fieldIndex(field))));
    else
      proc.params().remove(param);
  }
}
