#pragma once
// The replaced reception's row as the change screens' search and display read it (its live row,
// else its first), for tests that hand a transfer or change its input without a screen.
#include <QStringList>
#include <QVariantMap>

#include "platform/db/sqlquery.h"
#include "seasonticket/changes/transferbooking.h"
#include "seasonticket/common/changesql.h"

namespace zelu::test {

inline QVariantMap ReplacedAsRead(db::DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  QStringList selected;
  for (const QString& c : transferbooking::ReplacedColumns())
    selected << (transferbooking::ReplacedClearColumns().contains(c) ? QStringLiteral("FN_ZA010MS_04(%1) AS %1").arg(c)
                                                                     : c);
  db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT %1 FROM KG220MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A "
                       "ORDER BY CASE USE_YN WHEN 'Y' THEN 0 ELSE 1 END, USE_YN")
            .arg(selected.join(QStringLiteral(", "))),
        {{QStringLiteral("S"), seasonYear}, {QStringLiteral("A"), changecode::PaddedAcceptNo(acceptNo)}});
  QVariantMap row;
  if (q.next())
    for (const QString& c : transferbooking::ReplacedColumns()) row.insert(c, q.value(c));
  return row;
}

}  // namespace zelu::test
