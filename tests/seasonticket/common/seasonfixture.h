#pragma once
// The data module (frmZZD000) on a fresh test database, with the program folder in the
// database's temporary folder and the test's personal-data key, so rows written with
// FN_ZA010MS_03 read back in clear through the program's connection.
#include <QDir>
#include <QFile>
#include <QVariantMap>
#include <memory>

#include "platform/core/appclock.h"
#include "platform/core/messageservice.h"
#include "platform/db/sqlquery.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "tests/support/messages.h"
#include "tests/support/testdb.h"

namespace zelu::test {

class SeasonDataModule {
 public:
  explicit SeasonDataModule(TestBackend backend = TestBackend::Sqlite, bool withDemo = false)
      : tdb_(backend, withDemo) {
    if (!tdb_.available()) return;
    savedAppPath_ = AppPath;
    AppPath = tdb_.folder() + '/';
    QDir().mkpath(AppPath + QStringLiteral("data"));
    QFile key(AppPath + QStringLiteral("data/personal.key"));
    key.open(QIODevice::WriteOnly);
    key.write(TestDatabase::testKey().toHex());
    key.close();
    dm_ = connectDataModule();
    connected_ = dm_->dbsDB.isConnected();
  }
  // Another workstation's data module on the same database: a connection of its own with the
  // same personal-data key. The program's one data module (frmZZD000) stays this fixture's.
  std::unique_ptr<TfrmZZD000> secondDataModule() {
    TfrmZZD000* const first = frmZZD000;
    auto second = connectDataModule();
    frmZZD000 = first;
    MessageService::setTransactionProbe([first] { return first->dbsDB.inTransaction(); });
    return second;
  }
  ~SeasonDataModule() {
    dm_.reset();
    AppPath = savedAppPath_;
    AppClock::reset();
  }

  bool available() const { return tdb_.available() && connected_; }
  // Why the fixture is not available: empty when PostgreSQL is simply not set up here.
  QString error() const { return tdb_.available() ? messages.lastText() : tdb_.error(); }
  TestDatabase& testDb() { return tdb_; }
  db::DbConnection& db() { return dm_->dbsDB; }

  void exec(const QString& sql, const QVariantMap& values = {}) {
    db::SqlQuery q(dm_->dbsDB);
    q.run(sql, values);
  }
  QString scalar(const QString& sql, const QVariantMap& values = {}) {
    db::SqlQuery q(dm_->dbsDB);
    q.run(sql, values);
    return q.next() ? q.str(0) : QString();
  }

  MessageRecorder messages;

 private:
  std::unique_ptr<TfrmZZD000> connectDataModule() {
    const TestBackend backend = tdb_.backend();
    auto dm = std::make_unique<TfrmZZD000>(tdb_.dataModuleArgs());
    if (backend == TestBackend::Postgres && !dm->dbsDB.isConnected()) {
      messages.clear();
      dm->dbsDB.open();
    }
    if (dm->dbsDB.isConnected() && backend == TestBackend::Postgres)
      db::SqlQuery(dm->dbsDB).run(
          QStringLiteral("SET zelu.personal_key TO '%1'").arg(QString::fromLatin1(TestDatabase::testKey().toHex())));
    return dm;
  }

  TestDatabase tdb_;
  std::unique_ptr<TfrmZZD000> dm_;
  QString savedAppPath_;
  bool connected_ = false;
};

// The sale days from 2026-12-01 on are open, but `day` (when given), which the daily closing has
// closed: its row of the closing-state table.
inline void CloseOnly(db::DbConnection& db, const QString& day) {
  db::SqlQuery(db).run(QStringLiteral("DELETE FROM KE010MS WHERE SALE_DATE >= '20261201'"));
  if (!day.isEmpty())
    db::SqlQuery(db).run(QStringLiteral("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')"),
                         {{QStringLiteral("D"), day}});
}

}  // namespace zelu::test

// Skips the test when PostgreSQL is not set up on this machine; fails on any other problem.
#define ZELU_REQUIRE_DATA_MODULE(fx)                                                             \
  do {                                                                                           \
    if (!(fx).available()) {                                                                     \
      if (!(fx).testDb().available() && (fx).testDb().error().isEmpty())                         \
        GTEST_SKIP() << "PostgreSQL test server not set";                                        \
      FAIL() << "data module did not connect: " << (fx).error().toStdString();                   \
    }                                                                                            \
  } while (0)
