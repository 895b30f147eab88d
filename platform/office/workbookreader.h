#pragma once
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Reading .xls and .xlsx workbooks: one interface over both formats, every cell as text.
namespace zelu::office {

// Bounds that keep a hostile or oversized file from exhausting memory or time.
struct WorkbookLimits {
  qint64 maxUnpackedBytes = 512LL * 1024 * 1024;  // all parts of an .xlsx together, unzipped
  qint64 maxCells = 8'000'000;                     // cells of one sheet (and strings of the workbook)
  qint64 maxFileBytes = 256LL * 1024 * 1024;       // the file itself
  int maxSeconds = 60;                             // an .xls is given up after this long
};

// Zero-based rows and columns; empty when lastRow < firstRow.
struct CellRange {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = -1;
  int lastColumn = -1;
  bool isEmpty() const { return lastRow < firstRow || lastColumn < firstColumn; }
  int rowCount() const { return isEmpty() ? 0 : lastRow - firstRow + 1; }
  int columnCount() const { return isEmpty() ? 0 : lastColumn - firstColumn + 1; }
};

// One sheet read in. Cell text follows one rule for both formats: strings as they are,
// numbers as their shortest decimal text ("1234567890123", "5", "12.5"), date-formatted
// numbers as "YYYY-MM-DD" (" HH:MM:SS" added when there is a time), booleans "TRUE" or
// "FALSE", formulas by their stored value, and "" for a cell that is not there.
class Sheet {
 public:
  QString name;
  // The used range as the file records it, widened to every cell found.
  CellRange usedRange;

  QString text(int row, int column) const;
  // The cell's solid fill colour (.xlsx only); invalid when it has none.
  QColor fill(int row, int column) const;
  // Column width in characters as the file sets it; 0 when it sets none.
  double columnWidth(int column) const;

  // ---- filled by the readers
  struct Cell {
    int column;
    int style;  // the format's index, -1 when none
    QString text;
  };
  struct Row {
    int row;
    std::vector<Cell> cells;  // ascending columns
  };
  std::vector<Row> rows;  // ascending rows after finish()
  std::vector<QColor> styleFills;  // fill per style index
  struct ColumnWidth {
    int first, last;
    double width;
  };
  std::vector<ColumnWidth> widths;
  // Sorts rows and cells when the file had them out of order and fixes the used range.
  void finish(const CellRange& recorded);

 private:
  const Cell* find(int row, int column) const;
};

class WorkbookReader {
 public:
  virtual ~WorkbookReader();

  // Opens a workbook file; the format is taken from the contents, not the name. On failure
  // returns nullptr and sets *error to a message naming the file and the reason.
  static std::unique_ptr<WorkbookReader> open(const QString& path, QString* error,
                                              const WorkbookLimits& limits = {});
  // The same from bytes already in memory; `name` is used in messages.
  static std::unique_ptr<WorkbookReader> fromData(const QByteArray& data, const QString& name, QString* error,
                                                  const WorkbookLimits& limits = {});
  static std::unique_ptr<WorkbookReader> openXlsx(const QByteArray& data, const QString& name, QString* error,
                                                  const WorkbookLimits& limits = {});
  static std::unique_ptr<WorkbookReader> openXls(const QByteArray& data, const QString& name, QString* error,
                                                 const WorkbookLimits& limits = {});

  virtual QStringList sheetNames() const = 0;
  // The sheet a spreadsheet program shows first: the workbook's active tab in .xlsx, the first
  // sheet in .xls.
  virtual int activeSheet() const = 0;
  // Reads one sheet; false with *error set when it cannot be read.
  virtual bool readSheet(int index, Sheet* sheet, QString* error) = 0;
};

// "<file>: <reason>" — the form of every reader error.
QString workbookError(const QString& fileName, const QString& reason);

// ---- the shared text rules (also used by the tests)
// A number as its shortest decimal text with at most 15 significant digits.
QString numberText(double value);
// A spreadsheet date serial as "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
QString dateText(double serial, bool date1904 = false);
// True for a number format code that shows a date or time.
bool isDateFormatCode(const QString& code);
bool isBuiltinDateFormat(int numFmtId);

}  // namespace zelu::office
