#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace zelu::db {

enum class RollupAggregate { Sum, Count, Min, Max };

struct RollupMeasure {
  RollupAggregate aggregate = RollupAggregate::Sum;
  QString column;  // a column of the source; empty with Count: every row (COUNT(*))
  QString name;    // the result column; empty: the source column's name
};

// The rows of GROUP BY ROLLUP(groups...) over a source statement, the same on SQLite and
// PostgreSQL. The finest groups are computed once by one GROUP BY over the source; every
// higher level is grouped from those (UNION ALL), so the source rows are read only once.
struct Rollup {
  QString source;      // a SELECT; it may hold :NAME parameters, bound on the statement
  QStringList groups;  // grouping columns of the source, outermost first
  std::vector<RollupMeasure> measures;
  // Leave out, before any total, the finest groups whose every Sum measure is zero or empty:
  // the rows a report lists are then the lines that show a figure, and every total is the sum
  // of the lines listed under it. An empty result keeps only the grand total.
  bool figuresOnly = false;
};

// The statement of a rollup. Its columns: the groups, the measures, one flag
// GROUPING_<group> per group (1 where the row totals over that group's values, as
// GROUPING() gives it), and ROLLUP_SEQ, the row's place in this order:
// groups by their values (NULL last), inside each group its rows, then its subtotal,
// then the higher subtotals, the grand total last. The statement is ordered by ROLLUP_SEQ;
// a statement selecting from it as a subquery orders by ROLLUP_SEQ again.
// The grand total is there also for an empty source (sums NULL, counts 0).
// Texts order by the database's collation (byte order on SQLite, C.UTF-8 on our servers).
// Throws DbError when a group, column or name is not a plain column name.
QString rollupSql(const Rollup& rollup);

}  // namespace zelu::db
