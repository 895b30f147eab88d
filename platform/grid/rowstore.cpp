#include "platform/grid/rowstore.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QString>
#include <QStringEncoder>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

namespace zelu::grid {

namespace {
// A packed row: a code a cell (what it holds and how it is kept), then the end of each cell's
// bytes in the row's data (16 bits: a row of more data is kept wide), then the data. A cell's
// bytes start where the one before ends (a UTF-16 text at the next even place). Numbers that
// fit 32 bits take 4 bytes; texts of Latin-1 characters one byte a character, others UTF-16.
enum Code : quint8 {
  cInvalid,      // QVariant()
  cInt,          // 4 bytes
  cUInt,         // 4 bytes
  cLong,         // qlonglong in 4 bytes
  cLongWide,     // qlonglong in 8 bytes
  cULong,        // 8 bytes
  cBool,         // 1 byte
  cReal,         // 8 bytes
  cDate,         // Julian day, 8 bytes
  cLatin1,       // a text, one byte a character
  cUtf16,        // a text, UTF-16
  cNullText,     // QString() held by a valid variant
  cBytes,        // a byte array
  cDateTime,     // milliseconds since 1970 UTC, 8 bytes, in local time
  cDateTimeUtc,  // the same, in UTC
  cTime,         // milliseconds since midnight, 4 bytes
  cNullAny,      // a null value of another type: its type id, 4 bytes
  cNullOf = 0x80 // or'd with the code of the type: a null value of that type
};

Code codeOfType(int type) {
  switch (type) {
    case QMetaType::Int: return cInt;
    case QMetaType::UInt: return cUInt;
    case QMetaType::LongLong: return cLongWide;
    case QMetaType::ULongLong: return cULong;
    case QMetaType::Bool: return cBool;
    case QMetaType::Double: return cReal;
    case QMetaType::QDate: return cDate;
    case QMetaType::QString: return cUtf16;
    case QMetaType::QByteArray: return cBytes;
    case QMetaType::QDateTime: return cDateTime;
    case QMetaType::QTime: return cTime;
    default: return cInvalid;
  }
}

int typeOfCode(quint8 code) {
  switch (code) {
    case cInt: return QMetaType::Int;
    case cUInt: return QMetaType::UInt;
    case cLong:
    case cLongWide: return QMetaType::LongLong;
    case cULong: return QMetaType::ULongLong;
    case cBool: return QMetaType::Bool;
    case cReal: return QMetaType::Double;
    case cDate: return QMetaType::QDate;
    case cLatin1:
    case cUtf16:
    case cNullText: return QMetaType::QString;
    case cBytes: return QMetaType::QByteArray;
    case cDateTime:
    case cDateTimeUtc: return QMetaType::QDateTime;
    case cTime: return QMetaType::QTime;
    default: return QMetaType::UnknownType;
  }
}

size_t headerSize(size_t width) { return ((width + 1) & ~size_t(1)) + 2 * width; }

// The first chunk holds a small list; later ones double up to the largest.
constexpr size_t kFirstChunk = 4096;
constexpr size_t kLargestChunk = size_t(1) << 20;

// Largest chunks of the stores dropped, kept for the next ones up to a bound: their pages are
// the process's already, so a list searched again or the next list opened does not have every
// page of its rows given to it anew.
constexpr size_t kPooledChunks = 64;
struct ChunkPool {
  std::mutex lock;
  std::vector<char*> chunks;
};
ChunkPool& chunkPool() {
  static auto* pool = new ChunkPool;  // never destroyed: a store may be dropped after statics are
  return *pool;
}
char* newChunk(size_t size) {
  if (size == kLargestChunk) {
    ChunkPool& pool = chunkPool();
    const std::lock_guard hold(pool.lock);
    if (!pool.chunks.empty()) {
      char* chunk = pool.chunks.back();
      pool.chunks.pop_back();
      return chunk;
    }
  }
  return static_cast<char*>(::operator new(size));
}
void dropChunk(char* chunk, size_t size) {
  if (size == kLargestChunk) {
    ChunkPool& pool = chunkPool();
    const std::lock_guard hold(pool.lock);
    if (pool.chunks.size() < kPooledChunks) {
      pool.chunks.push_back(chunk);
      return;
    }
  }
  ::operator delete(chunk);
}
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
  for (const Chunk& c : chunks_) dropChunk(c.data, c.size);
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
  chunks_.push_back({newChunk(size), size});
  chunk_ = chunks_.size() - 1;
  used_ = bytes;
  return chunks_.back().data;
}

namespace {
// The code a value is packed under and the bytes its data takes at most (a UTF-16 text may
// need a pad byte); false when the value is kept only as a value object.
bool cellCode(const QVariant& v, quint8& out, size_t& bytes) {
  const int type = v.typeId();
  Code code = codeOfType(type);
  bytes = 0;
  if (v.isNull() && code == cInvalid && type != QMetaType::UnknownType) {
    out = cNullAny;
    bytes = 4;
    return true;
  }
  if (code == cInvalid && type != QMetaType::UnknownType) return false;
  if (v.isNull()) {
    // An empty cell keeps room for a number set after the load (a list's row number), so
    // setting it leaves the row packed.
    out = static_cast<quint8>(code | cNullOf);
    if (code == cInvalid) bytes = 8;
    return true;
  }
  switch (code) {
    case cDateTime: {
      const QDateTime& at = *static_cast<const QDateTime*>(v.constData());
      if (!at.isValid()) return false;
      if (at.timeSpec() == Qt::UTC)
        code = cDateTimeUtc;
      else if (at.timeSpec() != Qt::LocalTime)
        return false;
      bytes = 8;
      break;
    }
    case cTime:
      if (!static_cast<const QTime*>(v.constData())->isValid()) return false;
      bytes = 4;
      break;
    case cInt:
    case cUInt: bytes = 4; break;
    case cLongWide: {
      const qlonglong n = *static_cast<const qlonglong*>(v.constData());
      if (n >= INT32_MIN && n <= INT32_MAX) {
        code = cLong;
        bytes = 4;
      } else {
        bytes = 8;
      }
      break;
    }
    case cULong:
    case cReal:
    case cDate: bytes = 8; break;
    case cBool: bytes = 1; break;
    case cUtf16: {
      const QString& text = *static_cast<const QString*>(v.constData());
      if (text.isNull()) {
        code = cNullText;
      } else if (QtPrivate::isLatin1(QStringView(text))) {
        code = cLatin1;
        bytes = static_cast<size_t>(text.size());
      } else {
        bytes = static_cast<size_t>(text.size()) * 2 + 1;
      }
      break;
    }
    case cBytes: bytes = static_cast<size_t>(static_cast<const QByteArray*>(v.constData())->size()); break;
    default: break;
  }
  out = code;
  return true;
}

// Whether a cell of this code is read from where its data starts alone, whatever its end.
bool isFixedSize(quint8 code) { return code != cLatin1 && code != cUtf16 && code != cBytes; }

// Writes the value's data under its code at `at` of the row's data; the end of what it wrote.
size_t writeCell(char* out, size_t at, quint8 code, const QVariant& v) {
  const void* p = v.constData();
  switch (code) {
    case cInt:
    case cUInt:
    case cLong:  // little-endian: the low half of the number
      std::memcpy(out + at, p, 4);
      return at + 4;
    case cLongWide:
    case cULong:
    case cReal:
      std::memcpy(out + at, p, 8);
      return at + 8;
    case cDate: {
      const qint64 day = static_cast<const QDate*>(p)->toJulianDay();
      std::memcpy(out + at, &day, 8);
      return at + 8;
    }
    case cDateTime:
    case cDateTimeUtc: {
      const qint64 ms = static_cast<const QDateTime*>(p)->toMSecsSinceEpoch();
      std::memcpy(out + at, &ms, 8);
      return at + 8;
    }
    case cTime: {
      const qint32 ms = static_cast<const QTime*>(p)->msecsSinceStartOfDay();
      std::memcpy(out + at, &ms, 4);
      return at + 4;
    }
    case cNullAny: {
      const qint32 type = v.typeId();
      std::memcpy(out + at, &type, 4);
      return at + 4;
    }
    case cBool:
      out[at] = *static_cast<const bool*>(p) ? 1 : 0;
      return at + 1;
    case cLatin1: {
      const QString& text = *static_cast<const QString*>(p);
      const qsizetype n = text.size();
      if (n < 32) {  // a short text: cheaper than the encoder's call
        const QChar* from = text.constData();
        for (qsizetype i = 0; i < n; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>(from[i].unicode());
        return at + static_cast<size_t>(n);
      }
      thread_local QStringEncoder latin1(QStringEncoder::Latin1, QStringEncoder::Flag::Stateless);
      return static_cast<size_t>(latin1.appendToBuffer(out + at, text) - out);
    }
    case cUtf16: {
      const QString& text = *static_cast<const QString*>(p);
      at += at & 1;
      std::memcpy(out + at, text.constData(), static_cast<size_t>(text.size()) * 2);
      return at + static_cast<size_t>(text.size()) * 2;
    }
    case cBytes: {
      const QByteArray& bytes = *static_cast<const QByteArray*>(p);
      std::memcpy(out + at, bytes.constData(), static_cast<size_t>(bytes.size()));
      return at + static_cast<size_t>(bytes.size());
    }
    case cInvalid | cNullOf:
      return at + 8;  // the room an empty cell keeps
    default:
      return at;
  }
}

// Sets a cell of a packed row in place when the value is of a fixed size that fits the cell's
// room: the row stays packed (a list numbering the rows it loaded keeps them lean).
bool setPacked(char* block, size_t width, size_t column, const QVariant& v) {
  quint8 code = cInvalid;
  size_t bytes = 0;
  if (!cellCode(v, code, bytes) || !isFixedSize(code)) return false;
  if (code == (cInvalid | cNullOf)) bytes = 0;  // an empty cell needs no room of its own
  const auto* ends = reinterpret_cast<const quint16*>(block + ((width + 1) & ~size_t(1)));
  const size_t start = column == 0 ? 0 : ends[column - 1];
  if (ends[column] - start < bytes) return false;
  block[column] = static_cast<char>(code);
  if (bytes > 0) writeCell(block + headerSize(width), start, code, v);
  return true;
}
}  // namespace

bool RowStore::pack(const QVariant* values, Row& row) {
  const size_t width = width_;
  codes_.resize(width);
  // First the codes and the room the data takes.
  size_t data = 0;
  for (size_t c = 0; c < width; ++c) {
    size_t bytes = 0;
    if (!cellCode(values[c], codes_[c], bytes)) return false;
    data += bytes;
  }
  if (data > 0xFFFF) return false;
  const size_t header = headerSize(width);
  char* block = static_cast<char*>(allocate(header + data));
  std::memcpy(block, codes_.data(), width);
  auto* ends = reinterpret_cast<quint16*>(block + ((width + 1) & ~size_t(1)));
  char* out = block + header;
  size_t at = 0;
  for (size_t c = 0; c < width; ++c) {
    at = writeCell(out, at, codes_[c], values[c]);
    ends[c] = static_cast<quint16>(at);
  }
  row.packed = block;
  return true;
}

QVariant RowStore::value(size_t row, size_t column) const {
  const Row& r = rows_[row];
  if (r.wide) return r.wide[column];
  const char* block = r.packed;
  const quint8 code = static_cast<quint8>(block[column]);
  if (code & cNullOf) {
    const int type = typeOfCode(code & ~cNullOf);
    return type == QMetaType::UnknownType ? QVariant() : QVariant(QMetaType(type));
  }
  const auto* ends = reinterpret_cast<const quint16*>(block + ((width_ + 1) & ~size_t(1)));
  const char* data = block + headerSize(width_);
  size_t at = column == 0 ? 0 : ends[column - 1];
  const size_t end = ends[column];
  const auto read = [&](auto n) {
    std::memcpy(&n, data + at, sizeof n);
    return n;
  };
  switch (code) {
    case cInt: return read(qint32());
    case cUInt: return read(quint32());
    case cLong: return static_cast<qlonglong>(read(qint32()));
    case cLongWide: return read(qlonglong());
    case cULong: return read(qulonglong());
    case cReal: return read(double());
    case cDate: return QDate::fromJulianDay(read(qint64()));
    case cDateTime: return QDateTime::fromMSecsSinceEpoch(read(qint64()), Qt::LocalTime);
    case cDateTimeUtc: return QDateTime::fromMSecsSinceEpoch(read(qint64()), Qt::UTC);
    case cTime: return QTime::fromMSecsSinceStartOfDay(read(qint32()));
    case cNullAny: return QVariant(QMetaType(read(qint32())));
    case cBool:
      return data[at] != 0;
    case cLatin1:
      return QString::fromLatin1(data + at, static_cast<qsizetype>(end - at));
    case cUtf16:
      at += at & 1;
      return QString(reinterpret_cast<const QChar*>(data + at), static_cast<qsizetype>((end - at) / 2));
    case cNullText:
      return QVariant(QString());
    case cBytes:
      return QByteArray(data + at, static_cast<qsizetype>(end - at));
    default:
      return {};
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
  if (!r.wide && setPacked(r.packed, width_, column, v)) return;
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
