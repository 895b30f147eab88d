/*
 * Builds a throwaway database for a test, reads its rows back as text and can make its inserts
 * fail. The constructor works in a fixed order: data source and key, open, a PostgreSQL schema of
 * its own, the scripts, then the demo data. An early return leaves available_ false, with error_
 * empty only for an unset server outside CI. The destructor drops the PostgreSQL schemas, while
 * the SQLite file goes with dir_.
 */
#include "tests/support/testdb.h"

#include <QUuid>

#include "tests/support/cannotrun.h"

#include "platform/db/dberror.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"

namespace zelu::test {

std::string backendName(TestBackend b) { return b == TestBackend::Sqlite ? "Sqlite" : "Postgres"; }

bool underCi() {
  const QString ci = qEnvironmentVariable("CI").toLower();
  return ci == QLatin1String("true") || ci == QLatin1String("1") || ci == QLatin1String("yes");
}

bool TestDatabase::postgresConfigured() { return !qEnvironmentVariableIsEmpty("ZELU_TEST_PG"); }

QByteArray TestDatabase::testKey() { return QByteArray(32, '\x5c'); }

TestDatabase::TestDatabase(TestBackend backend, bool withDemo, bool datedDemo, int lastScript)
    : backend_(backend), db_(std::make_unique<db::DbConnection>()) {
  if (backend == TestBackend::Postgres) {
    if (!postgresConfigured()) {
      // Under CI the PostgreSQL half must run: a missing server is an error there, not a skip.
      if (underCi()) error_ = QStringLiteral("PostgreSQL test server not set (ZELU_TEST_PG) under CI");
      return;
    }
    dataSource_ = qEnvironmentVariable("ZELU_TEST_PG");
    db_->setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres")));
    db_->setPassword(qEnvironmentVariable("PGPASSWORD"));
  } else {
    dataSource_ = dir_.filePath(QStringLiteral("test.db"));
  }
  db_->setDataSource(dataSource_);
  db_->setPersonalDataKey(testKey());
  if (!db_->open(&error_)) return;
  try {
    if (backend == TestBackend::Postgres) {
      // Id128 gives 32 hex digits without dashes; 16 of them after "t_" make an 18-character name
      // that needs no quotes and leaves room for the suffixes the destructor adds.
      pgSchema_ = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
      db::SqlQuery q(*db_);
      q.run(QStringLiteral("SET client_min_messages TO warning"));
      q.run(QStringLiteral("CREATE SCHEMA %1").arg(pgSchema_));
      // Unqualified names are now created in the new schema and looked up there first.
      q.run(QStringLiteral("SET search_path TO %1, public").arg(pgSchema_));
    }
  } catch (const db::DbError& e) {
    error_ = e.message();
    return;
  }
  db::SchemaRunner runner;
  runner.setDatedDemo(datedDemo);
  if (!runner.applyThrough(*db_, lastScript > 0 ? lastScript : runner.programVersion(), &error_)) return;
  // The server gets the same 32 bytes as the connection, as 64 hex digits; a lastScript of 1 to 5
  // skips this step.
  if (backend == TestBackend::Postgres && (lastScript == 0 || lastScript >= 6)) {
    // As the administrator does once: the server's key, before any personal data is written.
    try {
      db::SchemaRunner::setServerPersonalKey(*db_, QString::fromLatin1(testKey().toHex()));
    } catch (const db::DbError& e) {
      error_ = e.message();
      return;
    }
  }
  if (withDemo && !runner.apply(*db_, true, &error_)) return;
  available_ = true;
}

TestDatabase::~TestDatabase() {
  // The name is empty on SQLite or after an earlier failure. The rollback comes first because
  // PostgreSQL refuses a DROP inside a failed transaction.
  if (!pgSchema_.isEmpty() && db_->isConnected()) {
    db_->rollback();
    db::SqlQuery q(*db_);
    q.prepare(QStringLiteral("DROP SCHEMA IF EXISTS %1, %1_private, %1_rfgate, %1_gatelink CASCADE").arg(pgSchema_));
    q.exec();
  }
}

QStringList TestDatabase::dataModuleArgs() const {
  // The search_path set in the constructor holds for that session only, so a new connection must
  // carry it in its conninfo.
  if (backend_ == TestBackend::Postgres)
    return {dataSource_ + QStringLiteral(" options=-csearch_path=%1,public").arg(pgSchema_),
            qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres"), QStringLiteral("DEMO01"), QStringLiteral("홍길동")};
  return {dataSource_, QStringLiteral("ZELU"), QStringLiteral("DEMO01"), QStringLiteral("홍길동")};
}

QStringList RowsAsText(zelu::db::DbConnection& db, const QString& sql) {
  zelu::db::SqlQuery q(db);
  q.run(sql);
  QStringList out;
  const int fields = q.fieldCount();  // the record is built anew on every call
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < fields; ++i) {
      QString cell = q.str(i);
      // Works on the cell's text: "1000.0" becomes "1000", "1000.5" stays.
      if (cell.endsWith(QLatin1String(".0"))) cell.chop(2);
      cells << cell;
    }
    out << cells.join(QLatin1Char('/'));
  }
  return out;
}

// The trigger's name is fixed, so the same schema takes only one such call.
void FailInserts(zelu::db::DbConnection& db, TestBackend backend, const QString& table) {
  zelu::db::SqlQuery q(db);
  if (backend == TestBackend::Postgres) {
    q.run(QStringLiteral("CREATE FUNCTION FAIL_IT() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '주입한 실패'; "
                         "END $$ LANGUAGE plpgsql"));
    q.run(QStringLiteral("CREATE TRIGGER FAIL_IT BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION FAIL_IT()").arg(table));
  } else {
    // ABORT undoes the failing statement but keeps the transaction open; PostgreSQL's exception
    // fails the whole transaction unless a savepoint catches it.
    q.run(QStringLiteral("CREATE TRIGGER FAIL_IT BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, '주입한 실패'); END")
              .arg(table));
  }
}

}  // namespace zelu::test
