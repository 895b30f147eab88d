#pragma once
// The data module (frmZZD000) on a fresh test database, with the program folder in the
// database's temporary folder and the test's personal-data key, so rows written with
// FN_ZA010MS_03 read back in clear through the program's connection.
#include <QDir>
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
    QString source = tdb_.dataSource();
    if (backend == TestBackend::Postgres) {
      // The data module's own connection must see the test's schema.
      db::SqlQuery q(tdb_.db());
      q.run(QStringLiteral("SELECT current_schema()"));
      q.next();
      source += QStringLiteral(" options=-csearch_path=%1,public").arg(q.str(0));
    }
    const QString user = backend == TestBackend::Postgres ? qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres")
                                                          : QStringLiteral("ZELU");
    dm_ = std::make_unique<TfrmZZD000>(QStringList{source, user, QStringLiteral("DEMO01"), QStringLiteral("홍길동")});
    if (backend == TestBackend::Postgres && !dm_->dbsDB.isConnected()) {
      messages.clear();
      dm_->dbsDB.open();
    }
    connected_ = dm_->dbsDB.isConnected();
    if (connected_ && backend == TestBackend::Postgres)
      exec(QStringLiteral("SET zelu.personal_key TO '%1'").arg(QString::fromLatin1(TestDatabase::testKey().toHex())));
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
