/*
 * Streams cells into a temporary .xlsx next to the target and renames it into place once
 * everything has succeeded. The calls run in the order addSheet(), cells, finish(). Cell calls
 * also record the widest text of each column, and those widths are applied when the next sheet
 * starts or the workbook finishes. The first error is kept in error_ and makes finish() fail, so a
 * caller may leave single cell results unchecked.
 */
#include "platform/office/workbookwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

#include "platform/core/detaillog.h"
#include "platform/office/workbookreader.h"
#include "platform/office/xlsxwriterlib.h"

namespace zelu::office {

namespace {
// Zero-based limits of the .xlsx format: 1,048,576 rows and 16,384 columns.
constexpr int kMaxRow = 1048575;
constexpr int kMaxColumn = 16383;
}  // namespace

// A constructor cannot return failure, so it leaves book_ null and the reason in error_;
// addSheet() and finish() then return false.
WorkbookWriter::WorkbookWriter(const QString& path) : path_(path), lxw_(XlsxWriterLib::get()) {
  if (!lxw_) {
    fail(QStringLiteral("libxlsxwriter를 불러올 수 없습니다."));
    return;
  }
  const QFileInfo target(path);
  // The temporary name is created (owner-only) so that no one else can take it first.
  QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                      QStringLiteral("-XXXXXX.part"));
  // The file must survive this object because the library reopens it by name; finish() or the
  // destructor takes care of it from here on.
  part.setAutoRemove(false);
  if (!part.open()) {
    fail(LoggedDetail(QStringLiteral("%1 폴더에 쓸 수 없습니다.").arg(target.absolutePath()), part.errorString()));
    return;
  }
  partPath_ = part.fileName();
  part.close();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  book_ = lxw_->workbook_new_opt(QFile::encodeName(partPath_).constData(), &options);
  if (!book_) fail(QStringLiteral("통합 문서를 만들 수 없습니다."));
}

WorkbookWriter::~WorkbookWriter() {
  if (book_) {
    // libxlsxwriter frees a workbook only by writing it; the result is thrown away.
    lxw_->workbook_close(book_);
  }
  if (!finished_ && !partPath_.isEmpty()) QFile::remove(partPath_);
}

bool WorkbookWriter::fail(const QString& reason) {
  // Later failures are often consequences of the first, so they don't replace its message.
  if (error_.isEmpty()) error_ = reason;
  return false;
}

bool WorkbookWriter::check(int error, int row, int column) {
  if (error == LXW_NO_ERROR) return true;
  return fail(LoggedDetail(QStringLiteral("%1행 %2열을 쓸 수 없습니다.").arg(row + 1).arg(column + 1),
                           QString::fromUtf8(lxw_->lxw_strerror(static_cast<lxw_error>(error)))));
}

bool WorkbookWriter::addSheet(const QString& name) {
  if (!book_) return fail(QStringLiteral("통합 문서를 만들 수 없습니다."));
  // Has to run before sheet_ changes, as the collected widths belong to the previous sheet.
  fitColumns();
  sheet_ = lxw_->workbook_add_worksheet(book_, name.isEmpty() ? nullptr : name.toUtf8().constData());
  widths_.clear();
  if (!sheet_) return fail(QStringLiteral("시트 이름을 쓸 수 없습니다. (%1)").arg(name));
  return true;
}

lxw_format* WorkbookWriter::fillFormat(const QColor& fill) {
  if (!fill.isValid()) return nullptr;
  // Alpha is dropped, so colours that differ only in transparency share one format.
  const QRgb rgb = fill.rgb() & 0xFFFFFF;
  // A reference into the hash: assigning to it stores the new format, and later cells of that
  // colour reuse it on any sheet of the workbook.
  lxw_format*& format = fills_[rgb];
  if (!format) {
    format = lxw_->workbook_add_format(book_);
    lxw_->format_set_pattern(format, LXW_PATTERN_SOLID);
    lxw_->format_set_bg_color(format, rgb);
  }
  return format;
}

void WorkbookWriter::note(int column, int width) {
  if (column >= static_cast<int>(widths_.size())) widths_.resize(static_cast<size_t>(column) + 1, 0);
  widths_[static_cast<size_t>(column)] = std::max(widths_[static_cast<size_t>(column)], width);
}

bool WorkbookWriter::text(int row, int column, const QString& text, const QColor& fill) {
  if (!sheet_) return fail(QStringLiteral("시트가 없습니다."));
  // Checked before the casts and before note(), which would otherwise index or resize widths_ with
  // a bad column.
  if (row < 0 || row > kMaxRow || column < 0 || column > kMaxColumn) return check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, row, column);
  note(column, displayWidth(text));
  return check(lxw_->worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                      text.toUtf8().constData(), fillFormat(fill)),
               row, column);
}

bool WorkbookWriter::number(int row, int column, double value, const QColor& fill) {
  if (!sheet_) return fail(QStringLiteral("시트가 없습니다."));
  if (row < 0 || row > kMaxRow || column < 0 || column > kMaxColumn) return check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, row, column);
  // Measured on the text the readers would give for this value: 12.5 counts four characters.
  note(column, static_cast<int>(numberText(value).size()));
  return check(lxw_->worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value,
                                      fillFormat(fill)),
               row, column);
}

int WorkbookWriter::displayWidth(const QString& text) {
  int width = 0;
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
                      (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
    // A surrogate pair is counted once, at its high half. "가A" gives 2 + 1 = 3.
    if (!ch.isLowSurrogate()) width += wide ? 2 : 1;
  }
  return width;
}

void WorkbookWriter::fitColumns() {
  if (!sheet_) return;
  for (size_t c = 0; c < widths_.size(); ++c) {
    // Columns without any measured text keep the default width. A widest text of 10 gives 12, and
    // the result is capped at 255.
    if (widths_[c] == 0) continue;
    // Two characters of margin, as a spreadsheet program's own fitting leaves.
    const double width = std::min(255, widths_[c] + 2);
    lxw_->worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
  }
}

bool WorkbookWriter::finish() {
  if (!book_) return fail(QStringLiteral("통합 문서를 만들 수 없습니다."));
  // A workbook needs at least one sheet, so an empty one is added under the library's default
  // name.
  if (!sheet_) addSheet(QString());
  fitColumns();
  const lxw_error rc = lxw_->workbook_close(book_);
  // workbook_close() frees the workbook even when it reports an error; clearing the pointer keeps
  // the destructor from closing it again.
  book_ = nullptr;
  if (rc != LXW_NO_ERROR)
    fail(LoggedDetail(QStringLiteral("통합 문서(%1)를 쓸 수 없습니다.").arg(QDir::toNativeSeparators(path_)),
                      QString::fromUtf8(lxw_->lxw_strerror(rc))));
  // This also catches errors from earlier cells whose result the caller ignored.
  if (!error_.isEmpty()) {
    QFile::remove(partPath_);
    return false;
  }
  // Both names are in the same folder, so this is a rename within one file system and replaces an
  // existing target in a single step.
  if (std::rename(QFile::encodeName(partPath_).constData(), QFile::encodeName(path_).constData()) != 0) {
    QFile::remove(partPath_);
    return fail(QStringLiteral("%1 파일을 만들 수 없습니다.").arg(path_));
  }
  finished_ = true;
  return true;
}

}  // namespace zelu::office
