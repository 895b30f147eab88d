#include "platform/grid/rowstore.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <algorithm>
#include <cstring>
#include <new>

namespace zelu::grid {

namespace {
enum Kind : quint8 { kNull, kNumber, kReal, kText, kNullText, kBytes, kDate };
}

struct RowStore::Slot {
  quint16 type;    // the value's meta type id
  quint8 kind;     // Kind
  quint8 unused;
  quint32 length;  // UTF-16 units of a text, bytes of a byte array
  qint64 data;     // the number, the date's day, or the offset of the text in the row's tail
};

namespace {
// The first chunk holds a small list; later ones double up to the largest.
constexpr size_t kFirstChunk = 4096;
constexpr size_t kLargestChunk = size_t(1) << 20;
}  // namespace

void RowStore::release(Row& row) {
  delete[] row.wide;  // a packed row lies in a chunk
  row = Row();
}

void RowStore::dropRows() {
  for (Row& r : rows_) release(r);
  rows_.clear();
}

void RowStore::clear() {
  dropRows();
  for (const Chunk& c : chunks_) ::operator delete(c.data);
  chunks_.clear();
  chunk_ = used_ = 0;
}

void RowStore::reuse() {
  dropRows();
  chunk_ = used_ = 0;
}

void* RowStore::allocate(size_t bytes) {
  bytes = (bytes + 15) & ~size_t(15);
  for (; chunk_ < chunks_.size(); ++chunk_, used_ = 0) {
    if (chunks_[chunk_].size - used_ >= bytes) {
      void* at = chunks_[chunk_].data + used_;
      used_ += bytes;
      return at;
    }
  }
  const size_t size = std::max(bytes, chunks_.empty() ? kFirstChunk : std::min(chunks_.back().size * 2, kLargestChunk));
  chunks_.push_back({static_cast<char*>(::operator new(size)), size});
  chunk_ = chunks_.size() - 1;
  used_ = bytes;
  return chunks_.back().data;
}

bool RowStore::pack(const QVariant* values, Row& row) {
  const size_t width = width_;
  size_t tail = 0;
  for (size_t c = 0; c < width; ++c) {
    const QVariant& v = values[c];
    const int type = v.typeId();
    if (type < 0 || type > 0xFFFF) return false;
    if (v.isNull()) continue;
    switch (type) {
      case QMetaType::QString:
        tail += static_cast<size_t>(static_cast<const QString*>(v.constData())->size()) * 2;
        break;
      case QMetaType::QByteArray:
        tail += (static_cast<size_t>(static_cast<const QByteArray*>(v.constData())->size()) + 1) & ~size_t(1);
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Bool:
      case QMetaType::Double:
      case QMetaType::QDate:
        break;
      default:
        return false;
    }
  }
  static_assert(sizeof(Slot) == 16);
  auto* block = static_cast<Slot*>(allocate(width * sizeof(Slot) + tail));
  char* out = reinterpret_cast<char*>(block + width);
  size_t at = 0;
  for (size_t c = 0; c < width; ++c) {
    const QVariant& v = values[c];
    Slot& s = block[c];
    s.type = static_cast<quint16>(v.typeId());
    s.unused = 0;
    s.length = 0;
    s.data = 0;
    if (v.isNull()) {
      s.kind = kNull;
      continue;
    }
    switch (v.typeId()) {
      case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(v.constData());
        s.kind = text.isNull() ? kNullText : kText;
        s.length = static_cast<quint32>(text.size());
        s.data = static_cast<qint64>(at);
        std::memcpy(out + at, text.constData(), static_cast<size_t>(text.size()) * 2);
        at += static_cast<size_t>(text.size()) * 2;
        break;
      }
      case QMetaType::QByteArray: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
        s.kind = kBytes;
        s.length = static_cast<quint32>(bytes.size());
        s.data = static_cast<qint64>(at);
        std::memcpy(out + at, bytes.constData(), static_cast<size_t>(bytes.size()));
        at += (static_cast<size_t>(bytes.size()) + 1) & ~size_t(1);
        break;
      }
      case QMetaType::Double:
        s.kind = kReal;
        std::memcpy(&s.data, v.constData(), sizeof(double));
        break;
      case QMetaType::QDate:
        s.kind = kDate;
        s.data = static_cast<const QDate*>(v.constData())->toJulianDay();
        break;
      case QMetaType::Int:
        s.kind = kNumber;
        s.data = *static_cast<const int*>(v.constData());
        break;
      case QMetaType::UInt:
        s.kind = kNumber;
        s.data = *static_cast<const uint*>(v.constData());
        break;
      case QMetaType::Bool:
        s.kind = kNumber;
        s.data = *static_cast<const bool*>(v.constData()) ? 1 : 0;
        break;
      default:  // qlonglong and qulonglong, kept by their bits
        s.kind = kNumber;
        std::memcpy(&s.data, v.constData(), sizeof(qint64));
        break;
    }
  }
  row.packed = block;
  return true;
}

QVariant RowStore::value(size_t row, size_t column) const {
  const Row& r = rows_[row];
  if (r.wide) return r.wide[column];
  const Slot& s = r.packed[column];
  const char* tail = reinterpret_cast<const char*>(r.packed + width_);
  switch (s.kind) {
    case kText:
      return QString(reinterpret_cast<const QChar*>(tail + s.data), static_cast<qsizetype>(s.length));
    case kNullText:
      return QVariant(QString());
    case kBytes:
      return QByteArray(tail + s.data, static_cast<qsizetype>(s.length));
    case kReal: {
      double d;
      std::memcpy(&d, &s.data, sizeof d);
      return d;
    }
    case kDate:
      return QDate::fromJulianDay(s.data);
    case kNumber:
      switch (s.type) {
        case QMetaType::Int: return static_cast<int>(s.data);
        case QMetaType::UInt: return static_cast<uint>(s.data);
        case QMetaType::ULongLong: return static_cast<qulonglong>(s.data);
        case QMetaType::Bool: return s.data != 0;
        default: return static_cast<qlonglong>(s.data);
      }
    default:
      return QVariant(QMetaType(s.type));
  }
}

void RowStore::setWidth(size_t width) {
  if (width == width_) return;
  for (size_t r = 0; r < rows_.size(); ++r) {
    auto* cells = new QVariant[width];
    for (size_t c = 0; c < width && c < width_; ++c) cells[c] = value(r, c);
    release(rows_[r]);
    rows_[r].wide = cells;
  }
  width_ = width;
}

void RowStore::setValue(size_t row, size_t column, const QVariant& v) {
  Row& r = rows_[row];
  if (!r.wide) {
    auto* cells = new QVariant[width_];
    for (size_t c = 0; c < width_; ++c) cells[c] = value(row, c);
    release(r);
    r.wide = cells;
  }
  r.wide[column] = v;
}

void RowStore::appendEmpty() {
  Row r;
  r.wide = new QVariant[width_];
  rows_.push_back(r);
}

void RowStore::append(const QVariant* values) {
  Row r;
  if (!pack(values, r)) {
    r.wide = new QVariant[width_];
    for (size_t c = 0; c < width_; ++c) r.wide[c] = values[c];
  }
  rows_.push_back(r);
}

void RowStore::keep(const std::vector<bool>& flags) {
  size_t to = 0;
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (r < flags.size() && flags[r])
      rows_[to++] = rows_[r];
    else
      release(rows_[r]);
  }
  rows_.resize(to);
}

}  // namespace zelu::grid
