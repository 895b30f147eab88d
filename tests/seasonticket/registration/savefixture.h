#pragma once
// The registration saves without a screen: a database of each backend, the desk's clerk, and
// several desks saving at once on their own connections.
#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/registration/kgi150_save.h"
#include "shell/zzc000.h"
#include "tests/support/receptioncodes.h"
#include "tests/support/testdb.h"

namespace registrationsave {

// A registration of a 30-year-old holder on the sale day 2026-12-14, with the codes the fee check
// requires (adult, phase 30, ticket 10).
inline kgi150::ReceptionRecord Record(const QString& name, const QString& memberKind,
                                      const QString& season = QStringLiteral("2026")) {
  kgi150::ReceptionRecord r;
  r.seasonYear = season;
  r.acceptDate = QStringLiteral("20261214");
  r.applicantName = name;
  r.idNo7 = QStringLiteral("8807071");
  r.telNo = QStringLiteral("010-4444-5555");
  r.daeso = QStringLiteral("1");
  r.chasu = QStringLiteral("30");
  r.memGubun = memberKind;
  r.rateGubun = QStringLiteral("10");
  r.issueGubun = QStringLiteral("10");
  r.areaCode = QStringLiteral("01");
  r.signNosign = QStringLiteral("10");
  r.sex = QStringLiteral("1");
  return r;
}

class SaveTest : public ::testing::TestWithParam<zelu::test::TestBackend> {
 protected:
  void SetUp() override {
    tdb = std::make_unique<zelu::test::TestDatabase>(GetParam());
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));  // season 2026
    LoginEmpNo = "E100";
    LocalIP = "10.1.2.3";
    if (tdb->available()) zelu::test::AddReceptionCodeLists(tdb->db());
  }
  void TearDown() override { zelu::AppClock::reset(); }
  QString scalar(const QString& sql) {
    zelu::db::SqlQuery q(tdb->db());
    q.run(sql);
    return q.next() ? q.str(0) : QString();
  }

  // Runs `each` saves on each of `desks` connections of the shared server, the desks in
  // threads at once; a save that throws counts as a failure. Expects none, and no desk error.
  void saveAtOnce(int desks, int each, const std::function<void(zelu::db::DbConnection&, int desk, int i)>& save) {
    const QString source =
        tdb->dataSource() + QStringLiteral(" options=-csearch_path=%1,public").arg(scalar("SELECT current_schema()"));
    std::atomic<int> failures{0};
    std::vector<QString> firstError(desks);
    std::vector<std::thread> threads;
    for (int d = 0; d < desks; ++d) {
      threads.emplace_back([&, d] {
        zelu::db::DbConnection db(QStringLiteral("desk%1").arg(d));
        db.setDataSource(source);
        db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres")));
        db.setPassword(qEnvironmentVariable("PGPASSWORD"));
        db.setPersonalDataKey(zelu::test::TestDatabase::testKey());
        QString error;
        if (!db.open(&error)) {
          failures += each;
          firstError[d] = error;
          return;
        }
        try {
          zelu::db::SqlQuery key(db);
          key.run(QStringLiteral("SET zelu.personal_key TO '%1'")
                      .arg(QString::fromLatin1(zelu::test::TestDatabase::testKey().toHex())));
        } catch (const zelu::db::DbError& e) {
          failures += each;
          firstError[d] = e.message();
          return;
        }
        for (int i = 0; i < each; ++i) {
          try {
            save(db, d, i);
          } catch (const zelu::db::DbError& e) {
            ++failures;
            if (firstError[d].isEmpty()) firstError[d] = e.message();
          }
        }
        db.close();
      });
    }
    for (std::thread& t : threads) t.join();
    for (const QString& e : firstError) EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(failures.load(), 0);
  }

  std::unique_ptr<zelu::test::TestDatabase> tdb;
};

}  // namespace registrationsave
