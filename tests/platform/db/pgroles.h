#pragma once
// PostgreSQL tests of the roles: a connection as a given role, and a throw-away login role.
#include <gtest/gtest.h>

#include <QUuid>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"

namespace zelu::test {

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

// The first column of the first row of a statement, as text (empty without a row).
inline QString scalar(DbConnection& db, const QString& sql, const QVariantMap& values = {}) {
  SqlQuery q(db);
  q.run(sql, values);
  return q.next() ? q.str(0) : QString();
}

// A connection of the given role to the test database's schema.
inline bool openAs(DbConnection& db, const QString& schema, const QString& user, const QString& extra = {}) {
  db.setDataSource(qEnvironmentVariable("ZELU_TEST_PG") + QStringLiteral(" options=-csearch_path=%1,public").arg(schema) +
                   extra);
  db.setUserName(user);
  db.setPassword(qEnvironmentVariable("PGPASSWORD"));
  QString error;
  const bool ok = db.open(&error);
  EXPECT_TRUE(ok) << error.toStdString();
  return ok;
}

// A plain login role of the test, with the rights a desk has on the tables and, as a desk, the
// desks' role; dropped again.
class DeskRole {
 public:
  DeskRole(DbConnection& admin, const QString& schema, bool desk = true)
      : admin_(admin), name_(QStringLiteral("zelu_desk_") + QUuid::createUuid().toString(QUuid::Id128).left(12)) {
    SqlQuery q(admin_);
    q.run(QStringLiteral("CREATE ROLE %1 LOGIN").arg(name_));
    q.run(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, name_));
    q.run(QStringLiteral("GRANT SELECT, INSERT ON BB010MS TO %1").arg(name_));
    if (desk) q.run(QStringLiteral("GRANT zelu_desk TO %1").arg(name_));
  }
  // More rights on the schema's tables ("SELECT ON ALL TABLES IN SCHEMA s", "UPDATE ON T").
  void grant(const QString& rights) {
    SqlQuery(admin_).run(QStringLiteral("GRANT %1 TO %2").arg(rights, name_));
  }
  ~DeskRole() {
    SqlQuery q(admin_);
    q.prepare(QStringLiteral("DROP OWNED BY %1").arg(name_));
    q.exec();
    q.prepare(QStringLiteral("DROP ROLE %1").arg(name_));
    q.exec();
  }
  const QString& name() const { return name_; }

 private:
  DbConnection& admin_;
  QString name_;
};

}  // namespace zelu::test
