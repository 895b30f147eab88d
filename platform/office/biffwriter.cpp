/*
 * Builds spreadsheet records as byte arrays and writes them through a memory buffer to a temporary
 * file that replaces the target only on commit. The order of calls is open, then label and number,
 * then finish. The first failure sets failed_, after which further records are dropped and
 * errorString() keeps its message until the next open.
 */
#include "platform/office/biffwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>

#include "platform/core/cp949.h"
#include "platform/core/detaillog.h"

namespace zelu::office {

namespace {

// Keeps only the low 16 bits, low byte first: 0x0809 is stored as 09 08. Rows and columns beyond
// 0xFFFF would wrap round.
void append16(QByteArray& out, int value) {
  const quint16 v = qToLittleEndian(static_cast<quint16>(value));
  out.append(reinterpret_cast<const char*>(&v), 2);
}

// length counts the body only, not these four bytes, and must equal what the caller appends.
QByteArray header(int type, int length) {
  QByteArray out;
  out.reserve(4 + length);
  append16(out, type);
  append16(out, length);
  return out;
}

// ASCII text is the same in code page 949; only other text goes through the converter.
QByteArray encodeLabel(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80) return cp949::encode(text);
  return text.toLatin1();
}

}  // namespace

QByteArray BiffWriter::bofRecord() {
  QByteArray r = header(0x0809, 8);
  append16(r, 0);       // version
  append16(r, 0x0010);  // a worksheet
  append16(r, 0);       // build
  append16(r, 0);       // year
  return r;
}

QByteArray BiffWriter::labelRecord(int row, int column, const QString& text) {
  QByteArray bytes = encodeLabel(text);
  // The body is 8 bytes plus the text, so this cut keeps its length within 16 bits. The cut is
  // made on the text, not the bytes, so no two-byte character is split.
  if (bytes.size() > kMaxLabelBytes) bytes = cp949::encode(cp949::truncateToBytes(text, kMaxLabelBytes));
  QByteArray r = header(0x0204, 8 + static_cast<int>(bytes.size()));
  append16(r, row);
  append16(r, column);
  append16(r, 0);  // style
  append16(r, static_cast<int>(bytes.size()));
  r.append(bytes);
  return r;
}

QByteArray BiffWriter::numberRecord(int row, int column, double value) {
  // Three 16-bit fields and an 8-byte double make 14.
  QByteArray r = header(0x0203, 14);
  append16(r, row);
  append16(r, column);
  append16(r, 0);
  quint64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  bits = qToLittleEndian(bits);
  r.append(reinterpret_cast<const char*>(&bits), 8);
  return r;
}

QByteArray BiffWriter::eofRecord() { return header(0x000A, 0); }

BiffWriter::~BiffWriter() {
  if (file_.isOpen()) file_.cancelWriting();
}

bool BiffWriter::open(const QString& path) {
  file_.setFileName(path);
  failed_ = false;
  error_.clear();
  buffer_.clear();
  if (!file_.open(QIODevice::WriteOnly)) {
    failed_ = true;
    error_ = LoggedDetail(QStringLiteral("파일(%1)을 쓸 수 없습니다.").arg(QDir::toNativeSeparators(file_.fileName())), file_.errorString());
    return false;
  }
  put(bofRecord());
  return true;
}

void BiffWriter::label(int row, int column, const QString& text) { put(labelRecord(row, column, text)); }

void BiffWriter::number(int row, int column, double value) { put(numberRecord(row, column, value)); }

void BiffWriter::put(const QByteArray& record) {
  if (failed_) return;
  buffer_.append(record);
  // Writes go out in blocks of at least 65536 bytes; finish sends the remainder.
  if (buffer_.size() >= 1 << 16) flush();
}

void BiffWriter::flush() {
  if (failed_ || buffer_.isEmpty()) return;
  if (file_.write(buffer_) != buffer_.size()) {
    failed_ = true;
    error_ = LoggedDetail(QStringLiteral("파일(%1)을 쓸 수 없습니다.").arg(QDir::toNativeSeparators(file_.fileName())), file_.errorString());
  }
  buffer_.clear();
}

// Commit closes the file, so a second call returns false, as does a call after open failed.
bool BiffWriter::finish() {
  put(eofRecord());
  flush();
  if (!file_.isOpen()) return false;
  if (failed_) {
    file_.cancelWriting();
    file_.commit();  // discards the temporary file
    return false;
  }
  if (!file_.commit()) {
    failed_ = true;
    error_ = LoggedDetail(QStringLiteral("파일(%1)을 쓸 수 없습니다.").arg(QDir::toNativeSeparators(file_.fileName())), file_.errorString());
  }
  return !failed_;
}

QString withXlsExtension(const QString& fileName) {
  const QFileInfo info(fileName);
  const QString suffix = info.suffix();
  if (suffix.toLower() == QLatin1String("xls")) return fileName;
  // Tested before the empty suffix, since "a." has one too and would become "a..xls". Only the
  // last extension is replaced: "a.b.csv" gives "a.b.xls", and "a.XLS" stays as it is.
  if (fileName.endsWith('.')) return fileName + QStringLiteral("xls");
  if (suffix.isEmpty()) return fileName + QStringLiteral(".xls");
  return fileName.left(fileName.size() - suffix.size()) + QStringLiteral("xls");
}

}  // namespace zelu::office
