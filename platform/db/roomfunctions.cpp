/*
 * Registers SQL functions for SQLite, each answered by a SUM query that runs with the function's
 * own arguments. Placeholders ?1 to ?5 take these by position, so the count given at registration
 * has to match the query.
 */
#include "platform/db/roomfunctions.h"

#include "platform/db/sqlfunctions.h"

namespace zelu::db {

namespace {

// Keeps the pointer, not a copy of the text, so the SQL must outlive the registration, as a
// literal does.
SqliteScalar cumulative(const char* sql) {
  return [sql](const QVariantList& args) -> QVariant {
    const QVariant sum = sqliteCallerValue(sql, args);
    return sum.isNull() ? QVariant(qint64(0)) : QVariant(sum.toLongLong());
  };
}

}  // namespace

void addRoomFunctions() {
  addSqliteFunction(QStringLiteral("FN_DC020MS_03"), 4,
                    cumulative("SELECT SUM(AMT) FROM DC020MS WHERE UPJANG_CODE = ?1 AND RSV_NO = ?2 "
                               "AND MANAGE_NO = ?3 AND TASK_DATE <= ?4"));
  addSqliteFunction(QStringLiteral("FN_DC040MS_02"), 4,
                    cumulative("SELECT SUM(AMT) FROM DC040MS WHERE UPJANG_CODE = ?1 AND RSV_NO = ?2 "
                               "AND MANAGE_NO = ?3 AND TASK_DATE <= ?4"));
  addSqliteFunction(QStringLiteral("FN_DC030MS_04"), 5,
                    cumulative("SELECT SUM(PAY_AMT) FROM DC030MS WHERE UPJANG_CODE = ?1 AND RSV_NO = ?2 "
                               "AND MANAGE_NO = ?3 AND TASK_DATE <= ?4 AND RAISE_GUBUN = ?5 AND ITEM_STAT = 'N'"));
}

}  // namespace zelu::db
