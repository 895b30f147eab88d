#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/grid/fieldtypes.h"
#include "platform/grid/rowstore.h"

class QSqlQuery;

namespace zelu::db {
class SqlQuery;
}

namespace zelu::grid {

struct Field {
  QString name;  // upper case; looked up case-insensitively
  DataType type = DataType::String;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QString displayFormat;
  int size = 0;  // data width, 0 when not known
};

class Dataset;

// One stored row, seen by a filter.
class Record {
 public:
  Record(const Dataset& ds, int storageRow) : ds_(ds), row_(storageRow) {}
  QVariant value(int field) const;
  QVariant value(const QString& field) const;
  QString text(const QString& field) const { return toText(value(field)); }
  qint64 int64(const QString& field) const { return toInt64(value(field)); }
  TEditStatus status() const;

 private:
  const Dataset& ds_;
  int row_;
};

// In-memory table in place of the client datasets: named fields, rows with their row state
// (TEditStatus), a current row, a sort and a filter over the loaded rows.
//
// Row numbers count the rows a user sees: deleted rows and rows outside the filter are
// left out; they follow the sort. Deleted rows (other than new ones) are kept apart for
// the save until mergeChanges().
class Dataset : public QObject {
  Q_OBJECT
 public:
  explicit Dataset(QObject* parent = nullptr);
  ~Dataset() override;

  // ---- fields
  int addField(const QString& name, DataType type = DataType::String, int size = 0);
  int fieldCount() const { return static_cast<int>(fields_.size()); }
  int fieldIndex(const QString& name) const;  // -1 when absent
  const Field& field(int index) const { return fields_[static_cast<size_t>(index)]; }
  QStringList fieldNames() const;
  void setFieldType(const QString& name, DataType type);
  void setDisplayFormat(const QString& name, const QString& format);
  void setAlignment(const QString& name, Qt::Alignment alignment);
  // Removes all fields and rows.
  void clearFields();

  // ---- open and fill
  bool isOpen() const { return open_; }
  // Opens empty with the declared fields.
  void open();
  // Closes: rows are dropped, fields stay.
  void close();
  // Runs the query when it has not run yet (throws db::DbError when it fails) and loads all
  // of its rows, replacing the present ones, in state Unchanged. Columns are matched with
  // declared fields by name (case-insensitive); a column without a field adds one typed
  // from the query. Declared fields the query lacks stay empty.
  void open(db::SqlQuery& query);
  void open(QSqlQuery& query);
  // The same, but column i fills field i whatever its name; columns beyond the declared
  // fields are dropped.
  void openByPosition(db::SqlQuery& query);
  void openByPosition(QSqlQuery& query);
  // Loads rows the caller makes, as open(query) loads a statement's: `fill` hands each row, the
  // values of `columns` in their order, to `add`. Columns are matched with the declared fields
  // by name (a column without one adds a text field). When `fill` throws, no row is loaded and
  // the exception goes on to the caller.
  using RowSink = std::function<void(const QVariant* row)>;
  void open(const QStringList& columns, const std::function<void(const RowSink& add)>& fill);

  // ---- rows
  int rowCount() const { return static_cast<int>(view_.size()); }
  bool isEmpty() const { return view_.empty(); }
  QVariant value(int row, int field) const;
  QVariant value(int row, const QString& field) const;
  QString text(int row, int field) const { return toText(value(row, field)); }
  QString text(int row, const QString& field) const { return toText(value(row, field)); }
  QString displayText(int row, int field) const;
  qint64 int64(int row, const QString& field) const { return toInt64(value(row, field)); }
  // Sets a value; an unchanged row becomes Updated. Returns false for a bad row or field, and
  // for an edit refused by writable() or a protected (stored) text put into a protected field.
  bool setValue(int row, int field, const QVariant& value);
  bool setValue(int row, const QString& field, const QVariant& value);
  TEditStatus rowStatus(int row) const;
  void setRowStatus(int row, TEditStatus status);
  // A new row (state Inserted) at the end or before `row`; returns its row number and
  // makes it current.
  int appendRow();
  int insertRow(int row);
  // A new row vanishes; any other becomes Deleted and is kept for the save.
  void deleteRow(int row);
  // Removes every row without keeping deletions (a new search).
  void clearRows();

  // Deleted rows kept for the save, in the order they were deleted.
  int deletedCount() const { return static_cast<int>(deleted_.size()); }
  QVariant deletedValue(int index, int field) const;
  TEditStatus deletedStatus(int index) const {
    return index >= 0 && index < deletedCount() ? status_[static_cast<size_t>(deleted_[static_cast<size_t>(index)])]
                                                : TEditStatus::Unchanged;
  }
  // After a save: forgets deleted rows and sets every row to Unchanged.
  void mergeChanges();
  bool hasChanges() const;

  // ---- values as read
  // A loaded row keeps the values it was read with (a protected field's stored form) whatever
  // is edited since, so that a save can check the stored row still holds them; after
  // mergeChanges() (a committed save) the saved values are the read ones. A protected field
  // saved from its clear text gets a stored form the dataset does not know: a save of that row
  // is refused until it is read again. A new row has no read values.
  bool hasReadValues(int row) const;
  QVariant readValue(int row, int field) const;
  QVariant deletedReadValue(int index, int field) const;
  // Sets a value the stored row is taken to hold as well (a row id of the screen's own): it is
  // the row's read value too, and the row's state stays. False for a protected field.
  bool setValueAsRead(int row, int field, const QVariant& value);
  // Sets only the value the row is taken to have been read with (a value saved from outside the
  // row, shown after the next search). False for a new row or a protected field.
  bool setReadValue(int row, int field, const QVariant& value);
  // An id of the row's record that stays while rows are sorted, filtered or deleted, until the
  // rows are loaded, cleared or merged again; -1 for a bad row.
  int recordId(int row) const { return storageOf(row); }

  // ---- current row
  int recNo() const { return current_; }  // -1 when there is no row
  void setRecNo(int row);
  void first();
  void prior();
  void next();
  void last();
  bool bof() const { return bof_; }
  bool eof() const { return eof_; }
  // Values of the current row.
  QVariant value(const QString& field) const { return value(current_, field); }
  QString str(const QString& field) const { return text(current_, field); }
  qint64 int64(const QString& field) const { return toInt64(value(current_, field)); }
  double number(const QString& field) const { return toDouble(value(current_, field)); }
  bool setValue(const QString& field, const QVariant& value) { return setValue(current_, field, value); }

  // While disabled, moving the current row is not announced (grids do not follow); enabling
  // announces the row reached. Calls nest.
  void disableControls();
  void enableControls();
  bool controlsDisabled() const { return disabled_ > 0; }

  // ---- sort and filter (over the loaded rows; the current record is kept when it stays)
  void sort(int field, Qt::SortOrder order = Qt::AscendingOrder);
  void clearSort();
  int sortField() const { return sortField_; }
  Qt::SortOrder sortOrder() const { return sortOrder_; }
  using Filter = std::function<bool(const Record&)>;
  void setFilter(Filter filter);
  void clearFilter() { setFilter({}); }
  bool isFiltered() const { return static_cast<bool>(filter_); }

  // ---- personal values read in clear only where shown
  // The protected fields hold the stored (protected) values the statement returned; reading
  // one gives its clear text, read in one call of `decode` for the block of rows from the
  // one asked for (a screenful, setDecodeWindow) and the current row. Each row is read in
  // clear once; a derived field is made from the row's clear texts (in the order of
  // `fields`) at that moment, so no value is read twice. Sorting, a filter or totals that
  // read a protected field read all rows in clear in one batch. When `decode` throws, the
  // rows asked for keep their stored text and decodeError() says why.
  struct Protection {
    QStringList fields;
    struct Derived {
      QString field;
      std::function<QString(const QStringList& clear)> make;
    };
    std::vector<Derived> derived;
    std::function<QStringList(const QStringList& stored)> decode;
  };
  void setProtection(Protection protection);
  // Fields the statement returns empty and `fetch` fills, with the personal values and for the
  // same rows: it gets the rows' values of `keys` (one row's after another) and gives back the
  // values of `fields` in the same order. A column of per-row lookups a list seldom shows is
  // read so for a screenful, not for every row the statement returns. When `fetch` throws, the
  // fields stay empty and decodeError() says why.
  struct Lookup {
    QStringList keys;
    QStringList fields;
    std::function<QStringList(const QStringList& keys)> fetch;
  };
  void setLookup(Lookup lookup);
  void setDecodeWindow(int rows) { decodeWindow_ = std::max(rows, 1); }
  // Reads every row not read yet in clear, in one batch (printing, export).
  void decodeAll();
  bool isDecoded(int row) const;  // read in clear, or tried and failed
  // Whether the row's protected fields hold their clear texts; false when reading them failed
  // and they show their stored text. Reads the row in clear first when it was not yet.
  bool isReadInClear(int row) const;
  // Whether the row may be changed or copied into a save. A row not read in clear may not: a
  // value taken from its stored text would be written back as if it were the clear one. The
  // refusal is remembered (editRefused) until the rows are loaded or cleared again.
  bool writable(int row) const;
  bool editRefused() const { return editRefused_; }
  // Why the latest read in clear or lookup of the loaded rows failed; empty when none did.
  QString readFailure() const { return readFailure_; }
  // The value as the statement returned it, protected for a protected field.
  QVariant storedValue(int row, int field) const;
  int decodeCalls() const { return decodeCalls_; }
  QString decodeError() const { return decodeError_; }

  // ---- totals over the visible rows
  qint64 sumInt64(int field) const;
  double sum(int field) const;

 signals:
  void modelAboutToBeReset();
  void modelReset();
  void rowsAboutToBeInserted(int first, int last);
  void rowsInserted(int first, int last);
  void rowsAboutToBeRemoved(int first, int last);
  void rowsRemoved(int first, int last);
  // A value or the state of a row changed (field -1: the state only).
  void rowChanged(int row, int field);
  // A read in clear (protectedValues) or a lookup failed, with its reason; once a failed call.
  void readFailed(bool protectedValues, const QString& reason) const;
  void currentRowChanged(int row, int previous);

 private:
  friend class Record;
  template <class Q>
  void load(Q& query, bool byPosition);
  std::vector<int> columnTargets(const QStringList& names, const std::vector<int>& metaTypes, bool byPosition);
  void startLoad(int expectedRows);
  void finishLoad();
  QVariant cell(int storageRow, int field) const {
    if (!slot_.empty() && slot_[static_cast<size_t>(field)] >= 0) return clearCell(storageRow, field);
    return rows_.value(static_cast<size_t>(storageRow), static_cast<size_t>(field));
  }
  QVariant clearCell(int storageRow, int field) const;
  void resolveProtection();
  void decodeRows(const std::vector<int>& storageRows) const;
  void lookUpRows(const std::vector<int>& storageRows) const;
  void reportFailure(bool protectedValues, const QString& reason) const;
  void resetClear();
  void growClear();
  int storageOf(int row) const { return row >= 0 && row < rowCount() ? view_[static_cast<size_t>(row)] : -1; }
  int newStorageRow();
  void rebuildView();
  void applySort();
  void moveTo(int row);
  void announce(bool force = false);
  void resetCurrentAfterReset(int storageRow);
  void keepReadValues(int storageRow);
  QVariant readCell(int storageRow, int field) const;

  std::vector<Field> fields_;
  RowStore rows_;                      // storage rows, fields_.size() cells each
  std::vector<TEditStatus> status_;    // per storage row
  std::vector<quint8> alive_;          // 0: a new row that was deleted again
  std::vector<int> view_;              // row number → storage row
  std::vector<int> deleted_;           // storage rows in state Deleted
  // Storage row → its values as read, kept from its first edit on (until merged or reloaded).
  std::unordered_map<int, std::vector<QVariant>> readCopy_;
  int current_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  bool open_ = false;
  int disabled_ = 0;
  int announced_ = -1;
  int sortField_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  Filter filter_;

  Protection protection_;
  Lookup lookup_;
  std::vector<int> slot_;              // field → its place among a row's clear texts, or -1
  size_t slots_ = 0;                   // clear texts a row: the protected fields, the derived, the looked up
  mutable std::vector<QString> clear_;   // storage row × slots_
  mutable std::vector<quint8> decoded_;  // per storage row: kUnread, kRead, kReadFailed
  mutable std::vector<int> viewPos_;     // storage row → row number, rebuilt when stale
  mutable bool bulk_ = false;            // sorting or filtering: read all rows at once
  mutable int decodeCalls_ = 0;
  mutable QString decodeError_;
  mutable QString readFailure_;
  mutable bool editRefused_ = false;
  int decodeWindow_ = 40;
};

}  // namespace zelu::grid
