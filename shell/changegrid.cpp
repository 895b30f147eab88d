#include "shell/changegrid.h"

void TChangeGrid::setColumns(const QStringList& titles) {
  titles_ = titles;
  for (Row& r : rows_) r.cells.resize(titles_.size());
}

int TChangeGrid::appendRow(const QStringList& cells, TEditStatus status) {
  Row r{cells, status};
  r.cells.resize(titles_.size());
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
    if (ok && v == value) return r;
  }
  return -1;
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
  return out;
}

std::vector<zelu::db::ProcRow> TChangeGrid::procRows(const QString& prefix) const {
  std::vector<zelu::db::ProcRow> out;
  out.reserve(rows_.size());
  for (int r = 0; r < rowCount(); ++r) out.push_back(procRow(r, prefix));
  return out;
}
