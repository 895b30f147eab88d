/*
 * Undoes both outcomes of a photo check for one reception with two statements in the caller's
 * transaction.
 */
#include "seasonticket/reception/photocheck.h"

#include "platform/db/sqlquery.h"

namespace photocheck {

void BackToWorkList(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo,
                    const QString& useYn) {
  const QVariantMap key{{QStringLiteral("SEASON_YEAR"), seasonYear},
                        {QStringLiteral("ACCEPT_NO"), acceptNo},
                        {QStringLiteral("USE_YN"), useYn}};
  zelu::db::SqlQuery q(db);
  // Only a 'Y' is changed, so a row without the mark keeps what it holds.
  q.run(QStringLiteral("UPDATE KG220MS SET M_VIRTUALID = 'N' WHERE SEASON_YEAR = :SEASON_YEAR "
                       "AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN AND M_VIRTUALID = 'Y'"),
        key);
  // The entry is found by season and number alone, and having none to delete is normal.
  q.run(QStringLiteral("DELETE FROM KG220PT WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
}

}  // namespace photocheck
