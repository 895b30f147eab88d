/*
 * Turns a Rollup into the text of one SQL statement, without running it. ROLLUP_FINE groups the
 * source, ROLLUP_ROWS unions one SELECT per level over those groups, and the outer SELECT numbers
 * the result. Measures carry their result names from ROLLUP_FINE on, so the higher levels refer to
 * them by measureName and not by source column.
 */
#include "platform/db/rollup.h"

#include <QRegularExpression>

#include "platform/db/dberror.h"

namespace zelu::db {

namespace {

// Names enter the SQL unquoted, so one with a blank, dot or quote is refused. The name is handed
// back to allow the check inside an expression.
const QString& checkedName(const QString& name) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!identifier.match(name).hasMatch()) throw DbError(QStringLiteral("not a column name: \"%1\"").arg(name));
  return name;
}

QString measureName(const RollupMeasure& m) {
  if (!m.name.isEmpty()) return checkedName(m.name);
  if (m.column.isEmpty()) throw DbError(QStringLiteral("a count of rows needs a result name"));
  return checkedName(m.column);
}

QString function(RollupAggregate aggregate) {
  switch (aggregate) {
    case RollupAggregate::Sum: return QStringLiteral("SUM");
    case RollupAggregate::Count: return QStringLiteral("COUNT");
    case RollupAggregate::Min: return QStringLiteral("MIN");
    case RollupAggregate::Max: return QStringLiteral("MAX");
  }
  return {};
}

// The measure over the source rows.
QString finestAggregate(const RollupMeasure& m) {
  return QStringLiteral("%1(%2)").arg(function(m.aggregate), m.column.isEmpty() ? QStringLiteral("*") : checkedName(m.column));
}

// The measure of a higher level over the finest groups: counts are added up.
QString higherAggregate(const RollupMeasure& m) {
  // Over no groups SUM gives NULL, which becomes the count 0. The cast keeps the type of COUNT,
  // since PostgreSQL sums BIGINT into NUMERIC.
  if (m.aggregate == RollupAggregate::Count)
    return QStringLiteral("CAST(COALESCE(SUM(%1), 0) AS BIGINT)").arg(measureName(m));
  return QStringLiteral("%1(%2)").arg(function(m.aggregate), measureName(m));
}

}  // namespace

QString rollupSql(const Rollup& rollup) {
  if (rollup.groups.isEmpty()) throw DbError(QStringLiteral("a rollup needs at least one group"));
  const QStringList& groups = rollup.groups;
  for (const QString& g : groups) checkedName(g);
  QStringList finest = groups;
  QStringList names;
  for (const RollupMeasure& m : rollup.measures) {
    finest << finestAggregate(m) + QStringLiteral(" AS ") + measureName(m);
    names << measureName(m);
  }

  // Level k keeps the first k groups; level n is the finest, read as it is.
  QStringList levels;
  const auto n = groups.size();
  // The finest level has to come first: a union takes its column names from its first SELECT, and
  // only there do groups and measures stand under their own names. With groups A, B the levels are
  // (A, B), (A, NULL), (NULL, NULL), with flags 0 0, 0 1, 1 1.
  for (qsizetype k = n; k >= 0; --k) {
    QStringList columns;
    for (qsizetype i = 0; i < n; ++i) columns << (i < k ? groups[i] : QStringLiteral("NULL"));
    for (const RollupMeasure& m : rollup.measures) columns << (k == n ? measureName(m) : higherAggregate(m));
    for (qsizetype i = 0; i < n; ++i)
      columns << QStringLiteral("%1 AS GROUPING_%2").arg(i < k ? 0 : 1).arg(groups[i]);
    QString level = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ROLLUP_FINE");
    // Level 0 has aggregates and no GROUP BY, which yields one row even from an empty ROLLUP_FINE.
    if (k > 0 && k < n) level += QStringLiteral(" GROUP BY ") + groups.mid(0, k).join(QStringLiteral(", "));
    levels << level;
  }

  QStringList figures;
  // One nonzero sum keeps a group: 0 and 5 stay, while 10 and -10 in a single measure sum to 0 and
  // don't count as a figure.
  for (const RollupMeasure& m : rollup.measures)
    if (m.aggregate == RollupAggregate::Sum) figures << QStringLiteral("COALESCE(%1, 0) <> 0").arg(finestAggregate(m));
  if (rollup.figuresOnly && figures.isEmpty()) throw DbError(QStringLiteral("lines with figures need a summed measure"));
  const QString having = rollup.figuresOnly ? QStringLiteral(" HAVING ") + figures.join(QStringLiteral(" OR ")) : QString();

  QStringList order;
  // The flag sorts before the value, so a group whose own value is NULL (flag 0) comes after the
  // other values but before the subtotal (flag 1), though both show NULL.
  for (const QString& g : groups)
    order << QStringLiteral("GROUPING_%1, CASE WHEN %1 IS NULL THEN 1 ELSE 0 END, %1").arg(g);

  // All texts go in by one arg call, which replaces in a single pass, so a "%1" inside the source
  // stays untouched.
  return QStringLiteral(
             "WITH ROLLUP_FINE AS MATERIALIZED (\n"
             "  SELECT %1 FROM (%2) ROLLUP_SOURCE GROUP BY %3%6),\n"
             "ROLLUP_ROWS AS (\n  %4)\n"
             "SELECT ROLLUP_ROWS.*, ROW_NUMBER() OVER (ORDER BY %5) AS ROLLUP_SEQ FROM ROLLUP_ROWS ORDER BY ROLLUP_SEQ")
      .arg(finest.join(QStringLiteral(", ")), rollup.source, groups.join(QStringLiteral(", ")),
           levels.join(QStringLiteral("\n  UNION ALL\n  ")), order.join(QStringLiteral(", ")), having);
}

}  // namespace zelu::db
