#pragma once
// The data module (frmZZD000) connected to a fresh test database, with the program folder in
// the database's temporary folder, so the shell's services run as they do in the program.
// With demoMonth, the database is the demo's as run-demo.sh makes it, its month dated up to
// the program clock's day.
#include <QFile>
#include <QVariantMap>
#include <memory>

#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "tests/support/messages.h"
#include "tests/support/testdb.h"

namespace zelu::test {

class DataModuleFixture {
 public:
  explicit DataModuleFixture(TestBackend backend = TestBackend::Sqlite, bool demoMonth = false)
      : tdb_(backend, demoMonth, demoMonth) {
    if (!tdb_.available()) return;
    savedAppPath_ = AppPath;
    AppPath = tdb_.folder() + '/';
    dm_ = std::make_unique<TfrmZZD000>(tdb_.dataModuleArgs());
    if (backend == TestBackend::Postgres && !dm_->dbsDB.isConnected()) {
      // ConnectDB takes a first PostgreSQL connection for a SQLite file (it asks the dialect
      // before the connection has set it); open it directly until that is mended.
      messages.clear();
      dm_->dbsDB.open();
    }
    connected_ = dm_->dbsDB.isConnected();
  }
  ~DataModuleFixture() {
    dm_.reset();
    AppPath = savedAppPath_;
    AppClock::reset();
  }

  bool available() const { return tdb_.available() && connected_; }
  TestDatabase& testDb() { return tdb_; }
  db::DbConnection& db() { return dm_->dbsDB; }

  // Runs a statement on the data module's connection.
  void exec(const QString& sql, const QVariantMap& values = {}) {
    db::SqlQuery q(dm_->dbsDB);
    q.run(sql, values);
  }
  QString scalar(const QString& sql, const QVariantMap& values = {}) {
    db::SqlQuery q(dm_->dbsDB);
    q.run(sql, values);
    return q.next() ? q.str(0) : QString();
  }
  // Writes lines into the program's ini file ZELU_K.ini.
  void writeIni(const QByteArray& text) {
    QFile f(AppPath + QStringLiteral("ZELU_K.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
  }

  MessageRecorder messages;

 private:
  TestDatabase tdb_;
  std::unique_ptr<TfrmZZD000> dm_;
  QString savedAppPath_;
  bool connected_ = false;
};

}  // namespace zelu::test
