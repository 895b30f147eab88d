/*
 * Recognises a workbook by its leading bytes, hands it to the reader for that format, and provides
 * the sparse Sheet that readers fill. A Sheet stores just the cells it was given, and lookups are
 * binary searches, so finish() has to run after filling and before the first lookup. open() loads
 * the file and passes the bytes on to fromData(), where the format is chosen.
 */
#include "platform/office/workbookreader.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/core/detaillog.h"

namespace zelu::office {

namespace {

// The size test comes first so that the comparison stays inside short data.
bool startsWith(const QByteArray& data, const char* magic, int length) {
  return data.size() >= length && std::equal(magic, magic + length, data.constData());
}

// An encrypted .xlsx is a compound file holding these streams instead of a zip.
bool isEncryptedPackage(const QByteArray& data) {
  // The stream names are UTF-16LE, two bytes a character: 16 characters make 32 bytes. The length
  // is passed explicitly because a plain C string would end at the first zero byte.
  static const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
  static const QByteArray info = QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
  return data.contains(name) || data.contains(info);
}

}  // namespace

// ---------------------------------------------------------------- Sheet

const Sheet::Cell* Sheet::find(int row, int column) const {
  // lower_bound gives the first row not below the wanted one, so it still has to be compared. With
  // rows 2, 5 and 9, asking for 5 finds it, while asking for 6 lands on 9 and returns nullptr.
  auto r = std::lower_bound(rows.begin(), rows.end(), row, [](const Row& a, int b) { return a.row < b; });
  if (r == rows.end() || r->row != row) return nullptr;
  auto c = std::lower_bound(r->cells.begin(), r->cells.end(), column,
                            [](const Cell& a, int b) { return a.column < b; });
  if (c == r->cells.end() || c->column != column) return nullptr;
  return &*c;
}

QString Sheet::text(int row, int column) const {
  const Cell* c = find(row, column);
  return c ? c->text : QString();
}

QColor Sheet::fill(int row, int column) const {
  const Cell* c = find(row, column);
  // A style of -1, or one beyond the fill table, gives an invalid colour, which means no fill.
  if (!c || c->style < 0 || c->style >= static_cast<int>(styleFills.size())) return {};
  return styleFills[static_cast<size_t>(c->style)];
}

double Sheet::columnWidth(int column) const {
  // Where ranges overlap, the first one in the list wins.
  for (const ColumnWidth& w : widths)
    if (column >= w.first && column <= w.last) return w.width;
  return 0;
}

void Sheet::finish(const CellRange& recorded) {
  auto byRow = [](const Row& a, const Row& b) { return a.row < b.row; };
  if (!std::is_sorted(rows.begin(), rows.end(), byRow)) {
    // The sort must be stable: it leaves equal rows in file order, which decides which cell counts
    // as the later one.
    std::stable_sort(rows.begin(), rows.end(), byRow);
    // Rows given twice are merged: the later cell wins.
    std::vector<Row> merged;
    for (Row& r : rows) {
      if (!merged.empty() && merged.back().row == r.row) {
        // The joined cells may now be out of column order; the loop over the columns below sorts
        // them.
        for (Cell& c : r.cells) merged.back().cells.push_back(std::move(c));
      } else {
        merged.push_back(std::move(r));
      }
    }
    rows = std::move(merged);
  }
  CellRange used = recorded;
  for (Row& r : rows) {
    auto byColumn = [](const Cell& a, const Cell& b) { return a.column < b.column; };
    if (!std::is_sorted(r.cells.begin(), r.cells.end(), byColumn)) {
      std::stable_sort(r.cells.begin(), r.cells.end(), byColumn);
      // Keep the last of equal columns.
      std::vector<Cell> unique;
      for (Cell& c : r.cells) {
        if (!unique.empty() && unique.back().column == c.column) unique.back() = std::move(c);
        else unique.push_back(std::move(c));
      }
      r.cells = std::move(unique);
    }
    if (r.cells.empty()) continue;
    const int first = r.cells.front().column;
    const int last = r.cells.back().column;
    // Without a recorded range the first row that has cells starts it. Otherwise the range only
    // grows: recorded rows 0-4 and columns 0-2 with a cell at row 6, column 3 become rows 0-6 and
    // columns 0-3.
    if (used.isEmpty()) {
      used = {r.row, first, r.row, last};
    } else {
      used.firstRow = std::min(used.firstRow, r.row);
      used.lastRow = std::max(used.lastRow, r.row);
      used.firstColumn = std::min(used.firstColumn, first);
      used.lastColumn = std::max(used.lastColumn, last);
    }
  }
  usedRange = used;
}

// ---------------------------------------------------------------- opening

WorkbookReader::~WorkbookReader() = default;

QString workbookError(const QString& fileName, const QString& reason) {
  return QStringLiteral("%1: %2").arg(fileName, reason);
}

std::unique_ptr<WorkbookReader> WorkbookReader::open(const QString& path, QString* error,
                                                     const WorkbookLimits& limits) {
  const QString name = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = workbookError(name, LoggedDetail(QStringLiteral("파일을 열 수 없습니다."), file.errorString()));
    return nullptr;
  }
  // Checked before readAll(), so an oversized file is refused without being loaded. The shift by
  // 20 turns bytes into megabytes for the message.
  if (file.size() > limits.maxFileBytes) {
    *error = workbookError(name, QStringLiteral("파일이 너무 큽니다. (한도 %1 MB)").arg(limits.maxFileBytes >> 20));
    return nullptr;
  }
  const QByteArray data = file.readAll();
  return fromData(data, name, error, limits);
}

std::unique_ptr<WorkbookReader> WorkbookReader::fromData(const QByteArray& data, const QString& name, QString* error,
                                                         const WorkbookLimits& limits) {
  if (data.isEmpty()) {
    *error = workbookError(name, QStringLiteral("빈 파일입니다."));
    return nullptr;
  }
  // Repeated here because callers can pass bytes directly without going through open().
  if (data.size() > limits.maxFileBytes) {
    *error = workbookError(name, QStringLiteral("파일이 너무 큽니다. (한도 %1 MB)").arg(limits.maxFileBytes >> 20));
    return nullptr;
  }
  // A zip normally starts with a local file header; one without entries starts with the
  // end-of-directory record instead.
  if (startsWith(data, "PK\x03\x04", 4) || startsWith(data, "PK\x05\x06", 4))
    return openXlsx(data, name, error, limits);
  if (startsWith(data, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
    // An encrypted .xlsx shares the compound file signature with .xls, so it has to be told apart
    // before the .xls reader gets it.
    if (isEncryptedPackage(data)) {
      *error = workbookError(name, QStringLiteral("암호가 걸린 통합 문서는 읽을 수 없습니다."));
      return nullptr;
    }
    return openXls(data, name, error, limits);
  }
  *error = workbookError(name, QStringLiteral("Excel 통합 문서(.xls, .xlsx)가 아닙니다."));
  return nullptr;
}

}  // namespace zelu::office
