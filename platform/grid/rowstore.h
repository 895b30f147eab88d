#pragma once
#include <QVariant>
#include <cstddef>
#include <vector>

namespace zelu::grid {

// The rows of a dataset, one block each. A row read from a query is packed: a code per cell
// (its type, null or not) and where its data ends, followed by the data, texts of Latin-1
// characters one byte a character; a cell's QVariant is made only when it is asked for, so a wide list loads without
// keeping a value object and a string block per cell. Packed rows are laid one after another
// in large chunks rather than allocated one by one (a row allocation per row among the
// driver's freed strings sends the allocator down its slow path), and a reload reuses the
// chunks. A number, date or empty value set into a cell with room for it stays packed (an
// empty cell keeps room for a number); a row otherwise edited, added, or holding a type the
// packed form does not keep is wide: a QVariant per cell.
class RowStore {
 public:
  RowStore() = default;
  ~RowStore() { clear(); }
  RowStore(const RowStore&) = delete;
  RowStore& operator=(const RowStore&) = delete;
  RowStore(RowStore&& other) noexcept { swap(other); }
  RowStore& operator=(RowStore&& other) noexcept {
    swap(other);
    return *this;
  }
  void swap(RowStore& other) noexcept {
    rows_.swap(other.rows_);
    std::swap(width_, other.width_);
    chunks_.swap(other.chunks_);
    std::swap(chunk_, other.chunk_);
    std::swap(used_, other.used_);
    codes_.swap(other.codes_);
  }

  size_t size() const { return rows_.size(); }
  size_t width() const { return width_; }
  // Drops the rows and frees their memory.
  void clear();
  // Drops the rows but keeps their chunks for the rows read next (a new search).
  void reuse();
  // Sets the number of cells a row holds; rows already stored gain empty cells at the end.
  void setWidth(size_t width);
  void reserve(size_t rows) { rows_.reserve(rows); }

  QVariant value(size_t row, size_t column) const;
  void setValue(size_t row, size_t column, const QVariant& value);
  // A row of empty cells.
  void appendEmpty();
  // A row of width() values, packed when their types allow.
  void append(const QVariant* values);
  // Keeps the rows whose flag is set, in their order.
  void keep(const std::vector<bool>& flags);

 private:
  struct Row {
    char* packed = nullptr;    // one block: the cells' codes and ends, then their data
    QVariant* wide = nullptr;  // width values
  };
  struct Chunk {
    char* data;
    size_t size;
  };
  static void release(Row& row);
  bool pack(const QVariant* values, Row& row);
  void* allocate(size_t bytes);
  void dropRows();

  std::vector<Row> rows_;
  size_t width_ = 0;
  std::vector<Chunk> chunks_;  // packed rows, laid one after another
  size_t chunk_ = 0;           // the chunk being filled
  size_t used_ = 0;            // bytes taken in it
  std::vector<quint8> codes_;  // the row being packed
};

}  // namespace zelu::grid
