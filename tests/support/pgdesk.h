#pragma once
// Another desk's connection to the test's PostgreSQL schema, for tests of two desks at once.
#include <QString>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"

namespace zelu::test {

// The test schema's data source for another connection.
inline QString DeskDataSource(zelu::db::DbConnection& db) {
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT current_schema()"));
  q.next();
  return qEnvironmentVariable("ZELU_TEST_PG") + QStringLiteral(" options=-csearch_path=%1,public").arg(q.str(0));
}

// A desk's own connection, opened on the thread that uses it; the server looks for a deadlock
// after 100 ms of waiting rather than a second, so that a deadlock costs the run little.
inline std::unique_ptr<zelu::db::DbConnection> OpenDesk(const QString& dataSource, const QString& name) {
  auto db = std::make_unique<zelu::db::DbConnection>(name);
  db->setDataSource(dataSource);
  db->setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres")));
  db->setPassword(qEnvironmentVariable("PGPASSWORD"));
  QString error;
  if (!db->open(&error)) throw zelu::db::DbError(QStringLiteral("not open: ") + error);
  zelu::db::SqlQuery(*db).run(QStringLiteral("SET deadlock_timeout TO '100ms'"));
  return db;
}

}  // namespace zelu::test
