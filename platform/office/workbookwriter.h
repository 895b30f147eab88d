#pragma once
#include <QColor>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes an .xlsx workbook with libxlsxwriter in its constant-memory mode: named sheets,
// text and number cells, a fill colour per cell and column widths fitted to the contents.
namespace zelu::office {

struct XlsxWriterLib;

class WorkbookWriter {
 public:
  // Nothing is created at `path` until finish() succeeds: the workbook is written beside it
  // under a temporary name and moved into place at the end.
  explicit WorkbookWriter(const QString& path);
  ~WorkbookWriter();  // an unfinished workbook is discarded with its temporary file
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;

  // Starts the next sheet; later cells go there. Rows must come in ascending order within a
  // sheet (the constant-memory mode writes each row out when the next one starts).
  bool addSheet(const QString& name);
  // Zero-based row and column; an invalid fill means none.
  bool text(int row, int column, const QString& text, const QColor& fill = {});
  bool number(int row, int column, double value, const QColor& fill = {});
  // Fits the column widths, writes the file and moves it into place. False on any failure,
  // with no file left at `path`.
  bool finish();
  QString errorString() const { return error_; }

  // Display width of a text: East Asian wide characters (Hangul syllables) count two.
  static int displayWidth(const QString& text);

 private:
  bool fail(const QString& reason);
  bool check(int error, int row, int column);
  lxw_format* fillFormat(const QColor& fill);
  void fitColumns();
  void note(int column, int width);

  QString path_;
  QString partPath_;
  const XlsxWriterLib* lxw_;
  lxw_workbook* book_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  QHash<QRgb, lxw_format*> fills_;
  std::vector<int> widths_;  // of the current sheet, per column
  QString error_;
  bool finished_ = false;
};

}  // namespace zelu::office
