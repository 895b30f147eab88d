/*
 * Turns an approval workbook into rows of text of a fixed width. Read opens the file, picks a
 * sheet and passes the date columns of each row through DateText. Amounts stay as the cell's text
 * until a caller hands them to Amount.
 */
#include "accounting/cards/vanapprovalsheet.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/office/workbookreader.h"

namespace VanApprovalSheet {

QString DateText(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression separated(QStringLiteral(R"(^(\d{4})\s*[-./]\s*(\d{1,2})\s*[-./]\s*(\d{1,2})\.?(\s.*)?$)"));
  const auto m = separated.match(t);
  if (m.hasMatch())
    return m.captured(1) + m.captured(2).rightJustified(2, QLatin1Char('0')) + m.captured(3).rightJustified(2, QLatin1Char('0'));
  return t;
}

bool Amount(const QString& text, qint64* amount) {
  QString t = text;
  t.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
  if (t.isEmpty()) {
    *amount = 0;
    return true;
  }
  // At most 18 digits, so the conversion below cannot overflow a qint64. "-1,500" arrives here as
  // "-1500"; a refused text such as "12.5" leaves *amount untouched.
  static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]{1,18}$"));
  if (!number.match(t).hasMatch()) return false;
  *amount = t.toLongLong();
  return true;
}

bool Read(const QString& path, Rows* out, QString* error) {
  out->rows.clear();
  auto reader = zelu::office::WorkbookReader::open(path, error);
  if (!reader) return false;
  zelu::office::Sheet sheet;
  const int active = reader->activeSheet();
  // An active sheet index outside the list of sheets falls back to sheet 0.
  if (!reader->readSheet(active >= 0 && active < reader->sheetNames().size() ? active : 0, &sheet, error)) return false;
  const zelu::office::CellRange& used = sheet.usedRange;
  if (used.isEmpty()) return true;
  out->rows.reserve(used.rowCount());
  for (int r = used.firstRow; r <= used.lastRow; ++r) {
    if (r == used.firstRow && sheet.text(r, 0).trimmed() == QStringLiteral("구분")) continue;
    QStringList row;
    row.reserve(kColumns);
    // Cells are read from column A whatever the first used column is, so an index means the same
    // column in every row.
    for (int c = 0; c < kColumns; ++c) row << sheet.text(r, c);
    for (int c : kDateColumns) row[c] = DateText(row[c]);
    out->rows << row;
  }
  return true;
}

}  // namespace VanApprovalSheet
