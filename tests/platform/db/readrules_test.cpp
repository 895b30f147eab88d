// The read vocabulary's tests of stored text, on both backends: a code compared so that an
// empty code finds the empty ones, and a text tested for a positive whole number without a
// cast, so that a text that is no number leaves its row out and never fails the statement.
#include <gtest/gtest.h>

#include "platform/db/readrules.h"
#include "platform/db/sqlquery.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

// The keys of RR's rows whose condition holds, in key order, one text.
QString Matching(DbConnection& db, const QString& condition, const QVariant& code = {}) {
  SqlQuery q(db);
  q.prepare(QStringLiteral("SELECT K FROM RR WHERE %1 ORDER BY K").arg(condition));
  if (condition.contains(QLatin1String(":CODE"))) q.bind(QStringLiteral("CODE"), code);
  q.execOrThrow();
  QStringList keys;
  while (q.next()) keys << q.str(0);
  return keys.join(QLatin1Char(','));
}

TEST(ReadRules, StoredTextsAnswerAlikeOnBothBackends) {
  for (TestBackend backend : {TestBackend::Sqlite, TestBackend::Postgres}) {
    SCOPED_TRACE(backend == TestBackend::Sqlite ? "sqlite" : "postgres");
    TestDatabase tdb(backend);
    ZELU_REQUIRE_DB(tdb);
    SqlQuery q(tdb.db());
    q.run("CREATE TABLE RR (K VARCHAR(2), T VARCHAR(8))");
    q.run("INSERT INTO RR (K, T) VALUES ('a', '1'), ('b', '00012'), ('c', ' 7 '), ('d', '0'), ('e', '000'), "
          "('f', ''), ('g', NULL), ('h', 'A1'), ('i', '1.5'), ('j', '-3'), ('k', '1 2'), ('l', 'X')");
    EXPECT_EQ(Matching(tdb.db(), PositiveWholeNumber("T")).toStdString(), "a,b,c");
    EXPECT_EQ(Matching(tdb.db(), SameCode("T", ":CODE"), QStringLiteral("X")).toStdString(), "l");
    EXPECT_EQ(Matching(tdb.db(), SameCode("T", ":CODE"), QVariant(QMetaType(QMetaType::QString))).toStdString(), "f,g");
    EXPECT_EQ(Matching(tdb.db(), SameCode("T", ":CODE"), QString()).toStdString(), "f,g");
  }
}

}  // namespace
