/*
 * Walks an export held in memory record by record: a 2-byte type, a 2-byte length, both
 * little-endian, then the data. Label and number records become cells; other types are stepped
 * over by their length. A test passes the bytes from readFile to readBiff and checks wellFormed
 * first, since a damaged file still returns the cells read up to the damage.
 */
#pragma once
// Reads the records of a grid export file back, for tests.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstring>

#include "platform/core/cp949.h"

namespace zelu::test {

struct BiffCell {
  int type = 0;  // 0x0204 LABEL, 0x0203 NUMBER
  int row = 0;
  int col = 0;
  QString text;
  double number = 0;
  bool isNumber() const { return type == 0x0203; }
};

struct BiffSheet {
  bool wellFormed = false;  // BOF first, EOF last, every record complete
  QList<BiffCell> cells;
  // The first match wins if a cell was written twice. The pointer goes into cells, so it lasts
  // only while the sheet does.
  const BiffCell* at(int row, int col) const {
    for (const BiffCell& c : cells)
      if (c.row == row && c.col == col) return &c;
    return nullptr;
  }
};

// A file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline BiffSheet readBiff(const QByteArray& bytes) {
  BiffSheet sheet;
  auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
  qsizetype pos = 0;
  bool sawBof = false, sawEof = false;
  while (pos + 4 <= bytes.size()) {
    const int type = u16(pos), len = u16(pos + 2);
    if (pos + 4 + len > bytes.size()) return sheet;
    const qsizetype d = pos + 4;
    if (pos == 0) sawBof = type == 0x0809 && len == 8;
    // An EOF record with anything after it, even its own data, leaves this false.
    if (type == 0x000A) sawEof = pos + 4 == bytes.size();
    if (type == 0x0204) {
      BiffCell c{type, u16(d), u16(d + 2), cp949::decode(bytes.mid(d + 8, u16(d + 6))), 0};
      sheet.cells << c;
    } else if (type == 0x0203) {
      quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + d + 6);
      BiffCell c{type, u16(d), u16(d + 2), {}, 0};
      std::memcpy(&c.number, &bits, 8);
      sheet.cells << c;
    }
    pos += 4 + len;
  }
  // One to three stray bytes at the end stop the loop with pos short of the size.
  sheet.wellFormed = sawBof && sawEof && pos == bytes.size();
  return sheet;
}

}  // namespace zelu::test
