// What a failed statement tells the clerk: Korean on both backends, by what went wrong; a message
// of the system's own SQL functions as it was raised; never the driver's English.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/core/detaillog.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

class ErrorText : public ::testing::TestWithParam<TestBackend> {};

// Three English words in a row: a driver's sentence ("UNIQUE constraint failed", "relation ... does not exist").
const QRegularExpression kEnglish(QStringLiteral("\\b[A-Za-z]{2,} [A-Za-z]{2,} [A-Za-z]{2,}\\b|QSQLITE|QPSQL"));

}  // namespace

TEST_P(ErrorText, FailedStatementsSpeakKorean) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  SqlQuery(tdb.db()).run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('T1', 'A', '하나')"));
  struct Case {
    const char* sql;
    QString shown;  // what the message starts with
  };
  const Case cases[] = {
      {"SELECT * FROM NO_SUCH_TABLE", QStringLiteral("데이터베이스 작업을 처리하지 못했습니다.")},
      {"SELECT NO_SUCH_COLUMN FROM ZX010MS", QStringLiteral("데이터베이스 작업을 처리하지 못했습니다.")},
      {"INSERT INTO ZX010MS (HEAD, DETAIL) VALUES ('T1', 'A')", QStringLiteral("같은 키의 자료가 이미 있어 저장할 수 없습니다.")},
      {"INSERT INTO ZX010MS (HEAD, DETAIL) VALUES ('T1', NULL)",
       QStringLiteral("자료가 데이터베이스의 규칙에 맞지 않아 저장할 수 없습니다.")},
      // The date functions raise their own Korean message, naming the text.
      {"SELECT YMD_ADD_DAYS('20230230', 1)", QStringLiteral("날짜 형식과 맞지 않습니다: 20230230")},
  };
  for (const Case& c : cases) {
    SqlQuery q(tdb.db());
    q.prepare(QString::fromLatin1(c.sql));
    ASSERT_FALSE(q.exec()) << c.sql;
    const QString shown = q.lastError();
    EXPECT_TRUE(shown.startsWith(c.shown)) << c.sql << ": " << shown.toStdString();
    EXPECT_FALSE(kEnglish.match(shown).hasMatch()) << c.sql << ": " << shown.toStdString();
    // The thrown error reads the same.
    try {
      SqlQuery(tdb.db()).run(QString::fromLatin1(c.sql));
      ADD_FAILURE() << c.sql << " did not throw";
    } catch (const DbError& e) {
      EXPECT_EQ(e.message(), shown) << c.sql;
    }
  }
}

// A lost connection is told as such, not by the driver.
TEST_P(ErrorText, DriverErrorsWithoutACodeSpeakKorean) {
  const Backend backend = GetParam() == TestBackend::Postgres ? Backend::Postgres : Backend::Sqlite;
  const QSqlError cases[] = {
      QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("disk I/O error"), QSqlError::StatementError,
                QStringLiteral("10")),
      QSqlError(QStringLiteral("Unable to open database"), QStringLiteral("unable to open database file"),
                QSqlError::ConnectionError, QStringLiteral("14")),
      QSqlError(QStringLiteral("Unable to connect"), QStringLiteral("server closed the connection unexpectedly"),
                QSqlError::ConnectionError),
      QSqlError(QStringLiteral("Driver not loaded"), QStringLiteral("Driver not loaded"), QSqlError::ConnectionError),
  };
  for (const QSqlError& e : cases) {
    const QString shown = errorText(e, backend);
    EXPECT_TRUE(zelu::HasHangul(shown)) << e.text().toStdString() << " -> " << shown.toStdString();
    EXPECT_FALSE(kEnglish.match(shown).hasMatch()) << e.text().toStdString() << " -> " << shown.toStdString();
  }
}

// A deadlock or a snapshot conflict ended the whole save: the clerk reads that nothing was saved
// and to try again.
TEST(ErrorTextOfConflicts, SayNothingWasSavedAndToTryAgain) {
  for (const char* code : {"40P01", "40001"}) {
    const QString shown = errorText(QSqlError(QStringLiteral("could not execute"), QStringLiteral("ERROR:  conflict"),
                                              QSqlError::StatementError, QString::fromLatin1(code)),
                                    Backend::Postgres);
    EXPECT_TRUE(shown.contains(QStringLiteral("저장되지 않았습니다")) && shown.contains(QStringLiteral("다시 시도")))
        << code << ": " << shown.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ErrorText, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
