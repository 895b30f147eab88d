#include "reports/closed/closedlines.h"

QString ClosedLinesSql(const ClosedLines& lines) {
  // Every window's lines with their figures, and the day's lines with zeros, added per line.
  QStringList measures;
  for (const ClosedLineWindow& w : lines.windows) measures << w.columns;
  QStringList parts;
  const auto part = [&](const QString& sql, const QStringList& columns) {
    QStringList select{QStringLiteral("GUBUN3")};
    for (const QString& m : measures) select << (columns.contains(m) ? m : QStringLiteral("0 AS ") + m);
    parts << QStringLiteral("SELECT %1 FROM (%2) P").arg(select.join(QStringLiteral(", ")), sql);
  };
  part(lines.dayRows, {});
  for (const ClosedLineWindow& w : lines.windows) part(w.sql, w.columns);
  QStringList sums, outer;
  for (const QString& m : measures) {
    sums << QStringLiteral("SUM(U.%1) AS %1").arg(m);
    outer << QStringLiteral("COALESCE(X.%1, 0) AS %1").arg(m);
  }
  QStringList day;
  for (const QString& m : lines.dayMeasures) day << QStringLiteral("COALESCE(D.%1, 0) AS %1").arg(m);
  // The latest row's triple of a line, the same row for both names.
  const QString latest = QStringLiteral(
      "(SELECT L.%1 FROM %2 L WHERE L.GUBUN3 = X.GUBUN3 AND L.SALE_DATE <= %3 "
      "ORDER BY L.SALE_DATE DESC, L.GUBUN1 DESC, L.GUBUN2 DESC LIMIT 1)");
  return QStringLiteral(R"(
SELECT COALESCE(D.GUBUN1, %1) AS GUBUN1, COALESCE(D.GUBUN2, %2) AS GUBUN2, X.GUBUN3, %3
  FROM (SELECT U.GUBUN3, %4
          FROM (%5) U
         WHERE EXISTS (SELECT 1 FROM %6 WHERE %7)
         GROUP BY U.GUBUN3) X
  LEFT JOIN (%8) D ON D.GUBUN3 = X.GUBUN3)")
      .arg(latest.arg(QStringLiteral("GUBUN1"), lines.table, lines.lastDay),
           latest.arg(QStringLiteral("GUBUN2"), lines.table, lines.lastDay), (day + outer).join(QStringLiteral(", ")),
           sums.join(QStringLiteral(", ")), parts.join(QStringLiteral("\n UNION ALL\n")), lines.table, lines.gate,
           lines.dayRows);
}
