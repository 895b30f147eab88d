#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>

#include "platform/db/connection.h"

namespace zelu::test {

enum class TestBackend { Sqlite, Postgres };
std::string backendName(TestBackend b);
inline void PrintTo(TestBackend b, std::ostream* os) { *os << backendName(b); }

// A fresh database built from the program's schema scripts: a temporary SQLite file, or a
// schema of its own on the test PostgreSQL server (ZELU_TEST_PG conninfo, ZELU_TEST_PG_USER),
// dropped again at the end. The personal-data key is a test key. withDemo adds the demo data
// of fixed days; datedDemo also its month dated up to the clock's today, as the demo database
// has it (the tour's). With lastScript, only the scripts up to that number: a database of an
// earlier version for an upgrade test.
class TestDatabase {
 public:
  explicit TestDatabase(TestBackend backend = TestBackend::Sqlite, bool withDemo = false, bool datedDemo = false,
                        int lastScript = 0);
  ~TestDatabase();

  // False when the backend is not available here (PostgreSQL without ZELU_TEST_PG); error()
  // is empty then, except under CI, where a missing server is an error.
  bool available() const { return available_; }
  QString error() const { return error_; }
  db::DbConnection& db() { return *db_; }
  TestBackend backend() const { return backend_; }
  // SQLite file path or the PostgreSQL data source.
  QString dataSource() const { return dataSource_; }
  QString folder() const { return dir_.path(); }
  // The launcher arguments a data module connects to this database with: the data source (on
  // PostgreSQL with the test's schema first on its search path), the user and the clerk.
  QStringList dataModuleArgs() const;

  static bool postgresConfigured();
  static QByteArray testKey();

 private:
  TestBackend backend_;
  QTemporaryDir dir_;
  std::unique_ptr<db::DbConnection> db_;
  QString dataSource_;
  QString pgSchema_;
  bool available_ = false;
  QString error_;
};

// The rows a statement gives, each as "col1/col2/..." (a float's ".0" dropped).
QStringList RowsAsText(zelu::db::DbConnection& db, const QString& sql);

// Every later insert into the table fails with "주입한 실패" (a trigger FAIL_IT).
void FailInserts(zelu::db::DbConnection& db, TestBackend backend, const QString& table);

}  // namespace zelu::test

// Skips the test when its backend is not set up on this machine (PostgreSQL outside CI); fails
// on any other problem, and under CI.
#define ZELU_REQUIRE_DB(tdb)                                                          \
  do {                                                                                \
    if (!(tdb).available()) {                                                         \
      if ((tdb).error().isEmpty()) GTEST_SKIP() << "PostgreSQL test server not set";  \
      FAIL() << (tdb).error().toStdString();                                          \
    }                                                                                 \
  } while (0)
