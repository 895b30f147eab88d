/*
 * Runs the season ticket link functions against KG220PR rows in a fresh database, once per
 * backend. Each test fixes the clock at 15 January 2025 first, because whether a link counts as
 * valid depends on today's date. Rows are seeded through the fixture's connection, the functions
 * under test run on that same connection, and the table is read back to see what they changed.
 * Saving a link also needs the ini entry naming the reference member and that member's row in
 * BB010MS, from which a new link takes its end date.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "seasonticket/common/ticketlink.h"
#include "shell/inipaths.h"
#include "tests/seasonticket/common/seasonfixture.h"

using namespace seasonticket;
using zelu::AppClock;
using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;

namespace {

// The date holds until the data module fixture is destroyed, which resets the clock.
void setToday(int y, int m, int d) { AppClock::set(QDateTime(QDate(y, m, d), QTime(10, 0))); }

class TicketLinks : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    fx = std::make_unique<SeasonDataModule>(GetParam());
    // The macro returns from SetUp on a skip or a failure, and GoogleTest then leaves out the test
    // body, so the tests can use fx without checking it.
    ZELU_REQUIRE_DATA_MODULE(*fx);
  }
  zelu::db::DbConnection& db() { return fx->db(); }
  // Writes the row directly, so a link can be stored already expired; until is yyyyMMdd text.
  void addLink(const char* ticket, const char* main, const char* name, const char* until) {
    fx->exec(QStringLiteral("INSERT INTO KG220PR (SEASON_TICKET_NO, MAIN_SEASON_TICKET_NO, MAIN_APPLICANT_NAME, "
                            "USE_DATE_TO) VALUES (:T, :M, :N, :U)"),
             {{"T", ticket}, {"M", main}, {"N", name}, {"U", until}});
  }
  // Overwrites the whole ini file. The number must match the MEMBER_NO of a BB010MS row for a save
  // to succeed.
  void writeLinkIni() {
    QFile ini(ProgramIniPath());
    ini.open(QIODevice::WriteOnly);
    ini.write("[CONFIG]\nLINK_MEMBER_NO=9999999999\n");
  }
  std::unique_ptr<SeasonDataModule> fx;
};

TEST_P(TicketLinks, MainTicketLinkValidExpiredAndNone) {
  setToday(2025, 1, 15);
  addLink("6124000001", "6024000009", "본회원", "20250115");  // valid through today
  addLink("6124000002", "6024000009", "본회원", "20250114");  // expired yesterday

  struct Case {
    const char* ticket;
    bool linked;
    const char* main;
    bool found;  // FindMainSeasonTicket: linked, or itself the main ticket of a valid link
  };
  // 6024000009 is linked to nothing itself but is the main ticket of 6124000001's valid link, so
  // only FindMainSeasonTicket accepts it, returning the number itself.
  const Case cases[] = {
      {"6124000001", true, "6024000009", true},
      {"6124000002", false, "", false},
      {"6124000003", false, "", false},
      {"6024000009", false, "", true},
  };
  for (const Case& c : cases) {
    // The preset values prove that a failed lookup empties its outputs.
    QString main = "old", name = "old";
    EXPECT_EQ(GetMainSeasonTicket(db(), c.ticket, main, name), c.linked) << c.ticket;
    EXPECT_EQ(main, c.main) << c.ticket;
    EXPECT_EQ(name, c.linked ? "본회원" : "") << c.ticket;
    QString found = "old";
    EXPECT_EQ(FindMainSeasonTicket(db(), c.ticket, found), c.found) << c.ticket;
    EXPECT_EQ(found, c.found ? "6024000009" : "") << c.ticket;
  }
  // An empty ticket number differs from a failed lookup: the outputs keep their values.
  QString untouched = "keep", untouchedName = "keep";
  EXPECT_FALSE(GetMainSeasonTicket(db(), "", untouched, untouchedName));
  EXPECT_EQ(untouched, "keep");
  EXPECT_FALSE(FindMainSeasonTicket(db(), "", untouched));
  EXPECT_EQ(untouched, "keep");

  // Deleting removes only a valid link, and says so only when a row went.
  EXPECT_TRUE(DeleteSeasonTicketLink(db(), "6124000001"));
  EXPECT_FALSE(DeleteSeasonTicketLink(db(), "6124000001"));
  EXPECT_FALSE(DeleteSeasonTicketLink(db(), "6124000002"));
  EXPECT_FALSE(DeleteSeasonTicketLink(db(), ""));
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR"), "1");
  EXPECT_EQ(fx->scalar("SELECT SEASON_TICKET_NO FROM KG220PR"), "6124000002");
}

TEST_P(TicketLinks, SavingALinkInsertsBesideExpiredRowsAndUpdatesTheValidOne) {
  setToday(2025, 1, 15);
  writeLinkIni();
  fx->exec(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('9999999999', '기준', '20251120')"));
  addLink("6124000002", "6024000001", "옛회원", "20250114");

  // Only an expired link: a new row beside it, ending on the reference member's date.
  EXPECT_TRUE(SaveSeasonTicketLink(db(), "6124000002", "6024000009", "본회원"));
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR WHERE SEASON_TICKET_NO = '6124000002'"), "2");
  EXPECT_EQ(fx->scalar("SELECT USE_DATE_TO FROM KG220PR WHERE MAIN_SEASON_TICKET_NO = '6024000009'"), "20251120");
  EXPECT_EQ(fx->scalar("SELECT I_EMP_NO FROM KG220PR WHERE MAIN_SEASON_TICKET_NO = '6024000009'"), "DEMO01");
  QString main, name;
  // Two rows now share this ticket; the lookup must pass over the expired one, whose main ticket
  // is 6024000001.
  ASSERT_TRUE(GetMainSeasonTicket(db(), "6124000002", main, name));
  EXPECT_EQ(main, "6024000009");

  // A valid link: it is updated, the expired one keeps its history; no row is added.
  EXPECT_TRUE(SaveSeasonTicketLink(db(), "6124000002", "6024000077", "새회원"));
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR WHERE SEASON_TICKET_NO = '6124000002'"), "2");
  // The update replaces the main ticket and name but leaves the end date at 20251120.
  EXPECT_EQ(fx->scalar("SELECT USE_DATE_TO FROM KG220PR WHERE MAIN_SEASON_TICKET_NO = '6024000077' "
                       "AND MAIN_APPLICANT_NAME = '새회원' AND U_EMP_NO = 'DEMO01'"),
            "20251120");
  EXPECT_EQ(fx->scalar("SELECT MAIN_SEASON_TICKET_NO || '/' || MAIN_APPLICANT_NAME FROM KG220PR "
                       "WHERE USE_DATE_TO = '20250114'"),
            "6024000001/옛회원");
  EXPECT_FALSE(SaveSeasonTicketLink(db(), "", "6024000077", "새회원"));
}

TEST_P(TicketLinks, SavingALinkWithoutTheReferenceMemberFails) {
  setToday(2025, 1, 15);
  writeLinkIni();  // no such member row
  // The ini names a member that BB010MS lacks, so there is no end date to take: the save throws
  // instead of returning false, and leaves no row.
  EXPECT_THROW(SaveSeasonTicketLink(db(), "6124000005", "6024000009", "본회원"), zelu::db::DbError);
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR"), "0");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, TicketLinks, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
