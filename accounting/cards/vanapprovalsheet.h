#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The card network's approval workbook: one row per approval or cancellation, columns A to AM
// (1 to 39) read as text. The rows are those of the used range of the active sheet (the first
// when the file names none), wherever that range starts; a first row whose column 1 reads
// "구분" is the sheet's heading and is left out. Columns 3, 10, 29 and 30 are dates and come
// out as "YYYYMMDD", whether the cell holds a date or a text with separators.
namespace VanApprovalSheet {

constexpr int kColumns = 39;
// Zero-based indexes into a row of the dates.
constexpr int kDateColumns[] = {2, 9, 28, 29};

struct Rows {
  QList<QStringList> rows;  // kColumns texts each
};

// Reads a workbook file (.xls or .xlsx, told by its contents). False with *error "<file>:
// <reason>" when it cannot be read.
bool Read(const QString& path, Rows* out, QString* error);

// A date cell's text as "YYYYMMDD": "2026-12-01", "2026.12.1", "2026/12/01 13:05:00" and
// "20261201" all give "20261201"; anything else is returned trimmed, unchanged.
QString DateText(const QString& text);

// An amount cell's text as whole won: blanks and thousands separators dropped, an optional
// sign, empty as 0; false for anything else (decimals included).
bool Amount(const QString& text, qint64* amount);

}  // namespace VanApprovalSheet
