#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/storedproc.h"
#include "platform/grid/fieldtypes.h"

namespace zelu::grid {
class Dataset;
}

// The changes a grid-editing screen has recorded since its last save: copies of grid rows,
// each with its row state, in the order they are to be written. The column titles name the
// procedure parameters that receive the cells (with a prefix for the keyboard input base).
// A copy of a row read from the database carries the values it was read with too, which go
// to the procedure as ReadParam(parameter) ("R" + parameter) so that it can refuse a row
// changed since (zelu::db::RequireUnchangedSinceRead); a new row carries none. A copy may
// name its grid record (Dataset::recordId), so that a later copy of the row replaces it.
class TChangeGrid {
 public:
  using TEditStatus = zelu::grid::TEditStatus;

  void setColumns(const QStringList& titles);
  const QStringList& columns() const { return titles_; }
  int columnCount() const { return static_cast<int>(titles_.size()); }
  int rowCount() const { return static_cast<int>(rows_.size()); }

  // Appends a copy of cells (cut or padded to the columns), with the values the row was read
  // with (none for a new row) and its record (-1: none); returns its row number.
  int appendRow(const QStringList& cells, TEditStatus status);
  int appendRow(const QStringList& cells, TEditStatus status, const std::optional<QStringList>& read, int record = -1);
  // Replaces a copy's cells and state; it keeps its read values and record.
  void setRow(int row, const QStringList& cells, TEditStatus status);
  void removeRow(int row);
  // Keeps the first count rows.
  void truncate(int count);
  QString cell(int row, int col) const;
  void setCell(int row, int col, const QString& text);
  TEditStatus rowStatus(int row) const { return rows_[static_cast<size_t>(row)].status; }
  // The first row whose cell in col holds the same number as value; -1 when none.
  int findNumber(int col, double value) const;
  // The copy of a grid record; -1 when none.
  int findRecord(int record) const;
  int record(int row) const { return rows_[static_cast<size_t>(row)].record; }
  bool hasReadValues(int row) const { return rows_[static_cast<size_t>(row)].read.has_value(); }
  QString readCell(int row, int col) const;
  // The cells of a row the procedure left other values in, read from its parameters after it
  // ran (a number it gave a new row): (column, value).
  QList<QPair<int, QString>> valuesGivenBack(int row, const zelu::db::ProcParams& params, const QString& prefix = {}) const;
  void clearRows() { rows_.clear(); }
  void clear();

  // The rows as procedure rows: the parameter of column n is prefix + its title.
  std::vector<zelu::db::ProcRow> procRows(const QString& prefix = {}) const;
  zelu::db::ProcRow procRow(int row, const QString& prefix = {}) const;

 private:
  struct Row {
    QStringList cells;
    TEditStatus status;
    std::optional<QStringList> read;
    int record = -1;
  };
  QStringList titles_;
  std::vector<Row> rows_;
};

// The save of the grid-editing bases, inside the caller's transaction: first takes what the
// changes' procedure declares it locks for each row, in one order (StoredProc::lockRows), then
// writes each change in order through execRow (`execute` as there) and tells `written` its row
// number.
void WriteChanges(zelu::db::StoredProc& proc, const TChangeGrid& changes, const QString& prefix,
                  const zelu::db::ProcAudit& audit, const std::function<void()>& execute = {},
                  const std::function<void(int row)>& written = {});

// For a screen that writes one listed row through a procedure of its own (a panel filled from
// the row): passes the values the row was read with for `fields`, each as ReadParam("A" +
// field), so that the procedure refuses a row changed since the search
// (zelu::db::RequireUnchangedSinceRead). A new row (-1, or one added) passes none.
void PassReadValues(zelu::db::StoredProc& proc, const zelu::grid::Dataset& ds, int row, const QStringList& fields);
