#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The reporting lines of a closed report that sets a day (or period) beside other windows:
// every line with a row in any window is one row, not only the lines closed on the day, so
// each window's total is the sum of its lines.

// A window's figures per line: a SELECT of GUBUN3 and the named columns, one row per line.
struct ClosedLineWindow {
  QString sql;
  QStringList columns;  // its columns, each a measure of the result under the same name
};

struct ClosedLines {
  QString table;           // the closing table the lines come from (KF060MS, KF061MS)
  QString dayRows;         // SELECT GUBUN1, GUBUN2, GUBUN3 and the day measures, one row per triple
  QStringList dayMeasures;
  QString gate;            // a condition on the table's rows: without such a row there are no lines
  QString lastDay;         // the last day of every window, an expression
  std::vector<ClosedLineWindow> windows;
};

// Columns GUBUN1, GUBUN2, GUBUN3, the day measures, then every window's measures, each 0 where
// the line has no figure. A line takes its division and department from its day rows, or
// from its latest row up to the last day when it has none there.
QString ClosedLinesSql(const ClosedLines& lines);
