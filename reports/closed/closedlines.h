#pragma once
#include <QString>
#include <vector>

// The reporting lines of a closed report that sets a day (or period) beside other windows:
// every line with a row in any window is one row, not only the lines closed on the day, so
// each window's total is the sum of its lines.

// A measure of a window: the window's column, the result's name, and optionally the result as
// an expression of the value (%1, 0 where the line has none) and the line's GUBUN3 (%2).
struct ClosedLineMeasure {
  const char* column;
  const char* name = nullptr;  // nullptr: the column's name
  const char* expression = nullptr;
};

// A window's figures per line: a SELECT of GUBUN3 and its measures' columns, one row per line.
struct ClosedLineWindow {
  QString sql;
  std::vector<ClosedLineMeasure> measures;
};

struct ClosedLines {
  QString table;    // the closing table the lines come from (KF060MS, KF061MS)
  QString gate;     // a condition on the table's rows: without such a row there are no lines
  QString lastDay;  // the last day of every window, an expression
  // The day (or period) first: SELECT GUBUN1, GUBUN2, GUBUN3 and its measures, one row per
  // triple; it gives a line its division and department.
  std::vector<ClosedLineWindow> windows;
};

// Columns GUBUN1, GUBUN2, GUBUN3, then every window's measures, each 0 where the line has no
// figure. The windows are joined full on the line, so nesting stays as deep as one window. A
// line without a row in the day window takes its division and department from its latest row
// up to the last day.
QString ClosedLinesSql(const ClosedLines& lines);
