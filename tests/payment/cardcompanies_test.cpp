// The card-company lookups of the payment dialog over the demo common codes, on both
// backends.
#include <gtest/gtest.h>

#include "payment/cardcompanies.h"
#include "platform/db/sqlquery.h"
#include "tests/support/testdb.h"

using namespace zelu;
using namespace zelu::payment;
using namespace zelu::test;

namespace {

class CardCompanies : public ::testing::TestWithParam<TestBackend> {
 protected:
  // GetParam() is the backend of the current run, so a new TestDatabase is built for each test on
  // each backend instead of being shared by the suite.
  void SetUp() override { tdb = std::make_unique<TestDatabase>(GetParam(), true); }
  std::unique_ptr<TestDatabase> tdb;
};

}  // namespace

TEST_P(CardCompanies, PrefixNamesItsCompany) {
  ZELU_REQUIRE_DB(*tdb);
  EXPECT_EQ(CardCompanyNameOfBin(tdb->db(), "941012"), QStringLiteral("비씨카드"));
  EXPECT_EQ(CardCompanyNameOfBin(tdb->db(), "536181"), QStringLiteral("삼성카드"));
  EXPECT_EQ(CardCompanyNameOfBin(tdb->db(), "123456"), "");
  // An empty prefix gives the same empty name as an unknown one, so callers need no check of their
  // own.
  EXPECT_EQ(CardCompanyNameOfBin(tdb->db(), ""), "");
  // A prefix whose company code has no name gives no name.
  db::SqlQuery(tdb->db()).run(
      QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, ITEM1, ITEM2) VALUES ('Z0023', '999999', '999999', '77')"));
  // The inserted row maps 999999 to company 77, so the empty result comes from the missing company
  // name, not from a missing prefix as with 123456.
  EXPECT_EQ(CardCompanyNameOfBin(tdb->db(), "999999"), "");
}

TEST_P(CardCompanies, OnlyOfferedCompaniesInCodeOrder) {
  ZELU_REQUIRE_DB(*tdb);
  const QList<CardCompany> offered = OfferedCardCompanies(tdb->db());
  // Has to be an ASSERT: first() and last() below are undefined on an empty list.
  ASSERT_EQ(offered.size(), 8);
  EXPECT_EQ(offered.first().code, "01");
  EXPECT_EQ(offered.first().name, QStringLiteral("비씨카드"));
  EXPECT_EQ(offered.last().code, "08");
  for (const CardCompany& c : offered) EXPECT_NE(c.name, QStringLiteral("씨티카드"));
}

// Runs every CardCompanies test once per backend; the lambda puts the backend's name into the test
// name in place of an index.
INSTANTIATE_TEST_SUITE_P(Backends, CardCompanies, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return backendName(info.param); });
