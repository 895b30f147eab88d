#pragma once
// One fuzz input through a workbook reader: open it, then read every sheet.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "platform/office/workbookreader.h"

namespace fuzzoffice {

using Opener = std::unique_ptr<zelu::office::WorkbookReader> (*)(const QByteArray&, const QString&, QString*,
                                                                   const zelu::office::WorkbookLimits&);

inline int readAll(Opener open, const uint8_t* data, size_t size) {
  using namespace zelu::office;
  // Smaller limits than the program's keep each run short; the checks are the same.
  WorkbookLimits limits;
  limits.maxUnpackedBytes = 32 << 20;
  limits.maxCells = 200'000;
  QString error;
  auto reader = open(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                     QStringLiteral("fuzz"), &error, limits);
  if (!reader) return 0;
  const int sheets = static_cast<int>(reader->sheetNames().size());
  for (int i = 0; i < sheets && i < 16; ++i) {
    Sheet sheet;
    if (!reader->readSheet(i, &sheet, &error)) continue;
    const CellRange& r = sheet.usedRange;
    (void)sheet.text(r.firstRow, r.firstColumn);
    (void)sheet.fill(r.lastRow, r.lastColumn);
    (void)sheet.columnWidth(r.firstColumn);
  }
  return 0;
}

}  // namespace fuzzoffice
