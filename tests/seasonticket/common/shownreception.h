#pragma once
// The reception as a screen's search and display read it, for tests that hand a change its
// input without a screen: the row of the number in the input's state (else its first row) and
// the first payment line in the input's line state, with their stored values.
#include <QVariantMap>

#include "platform/db/sqlquery.h"
#include "seasonticket/common/changecode.h"
#include "seasonticket/common/changesql.h"

namespace zelu::test {

inline changecode::ShownReception ReadAsShown(db::DbConnection& db, const changecode::ChangeInput& in,
                                              changecode::TablePair tables = changecode::TablePair::Receptions) {
  const auto read = [&](const QString& sql, const QString& state, QVariantMap& values) {
    db::SqlQuery q(db);
    q.run(changecode::OnTables(sql, tables), {{QStringLiteral("SEASON_YEAR"), in.seasonYear},
                                              {QStringLiteral("ACCEPT_NO"), changecode::PaddedAcceptNo(in.acceptNo)},
                                              {QStringLiteral("STATE"), state}});
    if (!q.next()) return;
    for (const QString& name : q.fieldNames()) values.insert(name, q.value(name));
  };
  QVariantMap line, master;
  read(QStringLiteral("SELECT * FROM {LINES} WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO "
                      "ORDER BY CASE WHEN SALE_YN = :STATE THEN 0 ELSE 1 END, PAY_CODE, PAY_SEQ"),
       in.rowSaleYn, line);
  read(QStringLiteral("SELECT * FROM {MASTER} WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO "
                      "ORDER BY CASE WHEN USE_YN = :STATE THEN 0 ELSE 1 END, USE_YN"),
       in.rowUseYn, master);
  if (master.isEmpty()) return {};
  QVariantMap cells = line;
  for (auto it = master.cbegin(); it != master.cend(); ++it) cells.insert(it.key(), it.value());
  return changecode::ShownFrom(
      [&cells](const QString& column) -> std::optional<QVariant> {
        if (!cells.contains(column)) return std::nullopt;
        return cells.value(column);
      },
      master.value(QStringLiteral("PICTURE")));
}

// The input with the reception as shown.
inline changecode::ChangeInput AsShown(db::DbConnection& db, changecode::ChangeInput in,
                                       changecode::TablePair tables = changecode::TablePair::Receptions) {
  in.shown = ReadAsShown(db, in, tables);
  return in;
}

}  // namespace zelu::test
