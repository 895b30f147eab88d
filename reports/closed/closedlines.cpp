/*
 * Builds the text of one SELECT that sets several windows side by side. The first loop chains the
 * windows with full joins on GUBUN3, the second turns their measures into result columns, and the
 * last statement adds division, department and the gate. Windows go by position as W0, W1 and so
 * on; W0 must exist and carry GUBUN1 and GUBUN2.
 */
#include "reports/closed/closedlines.h"

#include <QStringList>

QString ClosedLinesSql(const ClosedLines& lines) {
  QStringList keys, select, from;
  for (size_t i = 0; i < lines.windows.size(); ++i) {
    const ClosedLineWindow& w = lines.windows[i];
    const QString alias = QStringLiteral("W%1").arg(i);
    // A line may be missing from W0, so W2 joins on COALESCE(W0.GUBUN3, W1.GUBUN3); joining on W0
    // alone would split a line found only in W1 and W2 into two rows.
    const QString key = keys.isEmpty() ? QString() : keys.size() == 1 ? keys.first()
                                                   : QStringLiteral("COALESCE(%1)").arg(keys.join(QStringLiteral(", ")));
    from << (i == 0 ? QStringLiteral("(%1) %2").arg(w.sql, alias)
                    : QStringLiteral("FULL JOIN (%1) %2 ON %2.GUBUN3 = %3").arg(w.sql, alias, key));
    keys << alias + QStringLiteral(".GUBUN3");
  }
  const QString line = keys.size() == 1 ? keys.first() : QStringLiteral("COALESCE(%1)").arg(keys.join(QStringLiteral(", ")));
  for (const ClosedLineWindow& w : lines.windows) {
    const QString alias = QStringLiteral("W%1").arg(&w - lines.windows.data());
    for (const ClosedLineMeasure& m : w.measures) {
      const QString value = QStringLiteral("COALESCE(%1.%2, 0)").arg(alias, QLatin1String(m.column));
      const QString name = QLatin1String(m.name ? m.name : m.column);
      select << (m.expression ? QString::fromLatin1(m.expression).arg(value, line) : value) + QStringLiteral(" AS ") + name;
    }
  }
  // The latest row's triple of a line without a day row, the same row for both names.
  const QString latest = QStringLiteral(
      "(SELECT L.%1 FROM %2 L WHERE L.GUBUN3 = %3 AND L.SALE_DATE <= %4 "
      "ORDER BY L.SALE_DATE DESC, L.GUBUN1 DESC, L.GUBUN2 DESC LIMIT 1)");
  // One arg call fills all the markers, so a "%1" inside the inserted SQL is not taken for a
  // marker.
  return QStringLiteral(R"(
SELECT COALESCE(W0.GUBUN1, %1) AS GUBUN1, COALESCE(W0.GUBUN2, %2) AS GUBUN2, %3 AS GUBUN3, %4
  FROM %5
 WHERE EXISTS (SELECT 1 FROM %6 WHERE %7))")
      .arg(latest.arg(QStringLiteral("GUBUN1"), lines.table, line, lines.lastDay),
           latest.arg(QStringLiteral("GUBUN2"), lines.table, line, lines.lastDay), line, select.join(QStringLiteral(", ")),
           from.join(QStringLiteral("\n  ")), lines.table, lines.gate);
}
