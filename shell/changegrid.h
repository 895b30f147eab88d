#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/storedproc.h"
#include "platform/grid/fieldtypes.h"

// The changes a grid-editing screen has recorded since its last save: copies of grid rows,
// each with its row state, in the order they are to be written. The column titles name the
// procedure parameters that receive the cells (with a prefix for the keyboard input base).
class TChangeGrid {
 public:
  using TEditStatus = zelu::grid::TEditStatus;

  void setColumns(const QStringList& titles);
  const QStringList& columns() const { return titles_; }
  int columnCount() const { return static_cast<int>(titles_.size()); }
  int rowCount() const { return static_cast<int>(rows_.size()); }

  // Appends a copy of cells (cut or padded to the columns); returns its row number.
  int appendRow(const QStringList& cells, TEditStatus status);
  void setRow(int row, const QStringList& cells, TEditStatus status);
  void removeRow(int row);
  // Keeps the first count rows.
  void truncate(int count);
  QString cell(int row, int col) const;
  void setCell(int row, int col, const QString& text);
  TEditStatus rowStatus(int row) const { return rows_[static_cast<size_t>(row)].status; }
  // The first row whose cell in col holds the same number as value; -1 when none.
  int findNumber(int col, double value) const;
  void clearRows() { rows_.clear(); }
  void clear();

  // The rows as procedure rows: the parameter of column n is prefix + its title.
  std::vector<zelu::db::ProcRow> procRows(const QString& prefix = {}) const;
  zelu::db::ProcRow procRow(int row, const QString& prefix = {}) const;

 private:
  struct Row {
    QStringList cells;
    TEditStatus status;
  };
  QStringList titles_;
  std::vector<Row> rows_;
};
