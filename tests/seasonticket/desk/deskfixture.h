/*
 * Builds one data module per test in SetUp, lets the test seed rows and read results through it,
 * and drops it in TearDown. A derived fixture has to set its flags before this SetUp runs, because
 * both are read there. The row helpers insert straight into the tables, so a total held in two
 * tables agrees only if the test writes both. For a second desk, otherDeskSource asks the test's
 * own connection for the schema, and openOtherDesk then connects with the result.
 */
#pragma once
// The deposit tests' database: a fresh one per test on either backend with the pay-method and
// card-company codes, the clock on 14 December 2031 (season 2031), and small row helpers.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

class DeskTest : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    // sqliteOnly_ is tested first because GetParam() fails in a test that has no parameter.
    fx = std::make_unique<zelu::test::SeasonDataModule>(sqliteOnly_ ? TestBackend::Sqlite : GetParam(), withDemo_);
    // An early return leaves only this SetUp, so a derived one must check fx and fx->available()
    // before adding rows, as DepositBalance does.
    ZELU_REQUIRE_DATA_MODULE(*fx);
    zelu::AppClock::set(QDateTime(QDate(2031, 12, 14), QTime(10, 0)));
    RegisterScreensUnderTest();
    if (!withDemo_)
      for (const auto& [head, code, name] : {std::tuple{"Z0016", "10", "현금입금"}, {"Z0016", "15", "수표입금"},
                                             {"Z0016", "20", "온라인입금"}, {"Z0016", "110", "현금"},
                                             {"Z0021", "01", "비씨카드"}})
        fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, :D, :N)",
                 {{"H", head}, {"D", code}, {"N", QString::fromUtf8(name)}});
  }
  void TearDown() override {
    EXPECT_EQ(zelu::test::dropModalDrives(), 0);
    // Objects handed to deleteLater are destroyed here, while the data module still exists, not
    // after fx is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fx.reset();
  }

  // The ledger keeps CANCEL_AMT negative: a deposit with 50,000 cancelled takes cancel = -50000.
  // An empty reference is stored as NULL.
  void addDeposit(const QString& seq, const QString& date, const QString& name, qint64 cash, qint64 bank = 0,
                  qint64 card = 0, qint64 cancel = 0, const QString& reference = {}) {
    fx->exec("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, PAY_CODE, IPGUM_AMT, IPGUM_AMT_BANK, "
             "IPGUM_AMT_CARD, CANCEL_AMT, REFERENCE) VALUES ('2031', :S, :D, :N, '10', :C, :B, :K, :X, :R)",
             {{"S", seq}, {"D", date}, {"N", name}, {"C", cash}, {"B", bank}, {"K", card}, {"X", cancel},
              {"R", reference.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(reference)}});
  }
  // The line's amount is positive, and the deposit's own CANCEL_AMT is left as it was.
  void addCancelLine(const QString& seq, int sub, qint64 amount) {
    fx->exec("INSERT INTO KG011MS (SEASON_YEAR, SEQ_NO, SEQ_NO_SUB, CANCEL_DATE, CANCEL_AMT, CANCEL_NAME) "
             "VALUES ('2031', :S, :U, '20311201', :A, '취소자')",
             {{"S", seq}, {"U", sub}, {"A", amount}});
  }
  // Writes no SEASON_TICKET_AMT; the ticket number is 6131 followed by acceptNo, so 00001 gives
  // 613100001.
  void addReception(const QString& seq, const QString& acceptNo, const QString& name) {
    fx->exec("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO) "
             "VALUES ('2031', :S, :A, '20311210', :N, :T)",
             {{"S", seq}, {"A", acceptNo}, {"N", name}, {"T", "6131" + acceptNo}});
  }
  QString scalar(const QString& sql) { return fx->scalar(sql); }
  // Where another workstation connects: the test's database, and its schema on PostgreSQL.
  QString otherDeskSource() {
    QString source = fx->testDb().dataSource();
    // Without the search path a new PostgreSQL session would not look in the test's schema for its
    // tables.
    if (GetParam() == TestBackend::Postgres)
      source += QStringLiteral(" options=-csearch_path=%1,public").arg(scalar("SELECT current_schema()"));
    return source;
  }
  // Opens another workstation's connection to `source` in the calling thread, with the
  // personal-data key the program sets.
  bool openOtherDesk(zelu::db::DbConnection& db, const QString& source) const {
    const bool postgres = GetParam() == TestBackend::Postgres;
    db.setDataSource(source);
    db.setUserName(postgres ? qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres") : QStringLiteral("ZELU"));
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
    const QByteArray key = zelu::test::TestDatabase::testKey();
    db.setPersonalDataKey(key);
    if (!db.open()) return false;
    // SET lasts for one session, so each further connection has to set the key itself, after
    // open().
    if (postgres) zelu::db::SqlQuery(db).run("SET zelu.personal_key TO '" + QString::fromLatin1(key.toHex()) + "'");
    return true;
  }
  // Texts come in the order the boxes were shown, which lets a test split a first question from
  // the refusal after it.
  QStringList boxes() const {
    QStringList out;
    for (const auto& b : fx->messages.boxes()) out << b.text;
    return out;
  }

  bool withDemo_ = false;
  bool sqliteOnly_ = false;  // a plain test (TEST_F) on SQLite
  std::unique_ptr<zelu::test::SeasonDataModule> fx;
};

#define DESK_BACKENDS(suite)                                                                                  \
  INSTANTIATE_TEST_SUITE_P(Backends, suite, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres), \
                           [](const auto& info) { return zelu::test::backendName(info.param); })
