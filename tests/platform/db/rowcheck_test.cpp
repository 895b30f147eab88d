/*
 * Tests the checks that stop a save from writing over a row that changed after it was read.
 * SameStoredValue compares one stored value with one read value and is tested on values alone.
 * RequireUnchanged holds a whole ReadRow against the table, and RequireRowsAffected judges a write
 * by the rows it matched. The last two run on SQLite and on PostgreSQL, each test starting from a
 * table seeded with member M1.
 */
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

TEST(SameStoredValue, EmptyNumbersAndPadding) {
  // Null, empty and blank text count as one value, trailing padding is ignored, and a number
  // equals its text, so 450000 matches "450000". Bytes that are not valid text must still differ
  // by content.
  struct Case {
    QVariant stored, read;
    bool same;
  } cases[] = {
      {QVariant(), QString(), true},
      {QString(""), QVariant(), true},
      {QString("  "), QString(), true},
      {QVariant::fromValue<qint64>(450000), QString("450000"), true},
      {QVariant::fromValue<qint64>(470000), QString("450000"), false},
      {QVariant(450000.0), QVariant::fromValue<qint64>(450000), true},
      {QString("0101   "), QString("0101"), true},
      {QString("0101"), QString("0102"), false},
      {QString("A"), QVariant(), false},
      {QByteArray("\xff\xd8jpeg"), QByteArray("\xff\xd8jpeg"), true},
      {QByteArray("\xff\xd8jpeg"), QByteArray("\xff\xd8gif"), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SameStoredValue(c.stored, c.read), c.same) << c.stored.toString().toStdString() << " / "
                                                           << c.read.toString().toStdString();
}

class RowCheck : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    tdb = std::make_unique<TestDatabase>(GetParam());
    SqlQuery(tdb->db()).run(
        "INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, TEL_NO, REMARKS) VALUES ('M1', '홍길동', '010-1', NULL)");
  }
  // Only the telephone varies: the key and the null REMARKS match the seeded row, so a refusal can
  // come from TEL_NO alone.
  ReadRow asRead(const QString& tel) const {
    return {"BB010MS", {{"MEMBER_NO", "M1"}}, {{"TEL_NO", tel}, {"REMARKS", QString()}}};
  }
  std::unique_ptr<TestDatabase> tdb;
};

TEST_P(RowCheck, ARowChangedOrGoneSinceItWasReadIsRefused) {
  DbTransaction tx(tdb->db());
  EXPECT_NO_THROW(RequireUnchanged(tdb->db(), asRead("010-1")));
  try {
    RequireUnchanged(tdb->db(), asRead("010-0"));
    ADD_FAILURE() << "a changed telephone passed";
  } catch (const ProcRefusal& e) {
    EXPECT_EQ(e.message(), kChangedSinceRead);
  }
  // The values still fit M1 and only the key names an absent row, so this refusal is for the
  // missing row.
  ReadRow gone = asRead("010-1");
  gone.key["MEMBER_NO"] = "M2";
  EXPECT_THROW(RequireUnchanged(tdb->db(), gone), ProcRefusal);
}

TEST_P(RowCheck, AWriteThatMatchedNoRowIsRefused) {
  DbTransaction tx(tdb->db());
  SqlQuery q(tdb->db());
  q.run("UPDATE BB010MS SET REMARKS = 'x' WHERE MEMBER_NO = 'M1'");
  EXPECT_NO_THROW(RequireRowsAffected(q));
  // The same query object is run again, so the check has to go by its latest statement, which
  // matches no row.
  q.run("UPDATE BB010MS SET REMARKS = 'x' WHERE MEMBER_NO = 'M2'");
  EXPECT_THROW(RequireRowsAffected(q), ProcRefusal);
}

INSTANTIATE_TEST_SUITE_P(Backends, RowCheck, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
