#include <gtest/gtest.h>

#include <QFile>
#include <atomic>
#include <thread>

#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "platform/db/storedproc.h"
#include "seasonticket/reception/ticketlink.h"
#include "shell/inipaths.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/testdb.h"

using namespace seasonticket;
using zelu::AppClock;
using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;

namespace {

void setToday(int y, int m, int d) { AppClock::set(QDateTime(QDate(y, m, d), QTime(10, 0))); }

class TicketLinks : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    fx = std::make_unique<SeasonDataModule>(GetParam());
    ZELU_REQUIRE_DATA_MODULE(*fx);
  }
  zelu::db::DbConnection& db() { return fx->db(); }
  void addLink(const char* ticket, const char* main, const char* name, const char* until) {
    fx->exec(QStringLiteral("INSERT INTO KG220PR (SEASON_TICKET_NO, MAIN_SEASON_TICKET_NO, MAIN_APPLICANT_NAME, "
                            "USE_DATE_TO) VALUES (:T, :M, :N, :U)"),
             {{"T", ticket}, {"M", main}, {"N", name}, {"U", until}});
  }
  // Live premium tickets (phase 70) a link may name as its main ticket; 6024000077 is held by
  // "새회원", the others by "본회원".
  void addMainTickets(std::initializer_list<const char*> tickets) {
    int n = 0;
    for (const char* t : tickets)
      fx->exec(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, CHASU, SEASON_TICKET_NO, "
                              "APPLICANT_NAME) VALUES ('2024', :A, 'Y', '70', :T, :N)"),
               {{"A", QStringLiteral("0090%1").arg(++n)},
                {"T", t},
                {"N", QLatin1String(t) == QLatin1String("6024000077") ? QStringLiteral("새회원") : QStringLiteral("본회원")}});
  }
  // Live premium receptions of the tickets a link is made for.
  void addLinkedTickets(std::initializer_list<const char*> tickets) {
    int n = 0;
    for (const char* t : tickets)
      fx->exec(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, CHASU, SEASON_TICKET_NO, "
                              "APPLICANT_NAME) VALUES ('2024', :A, 'Y', '70', :T, '부회원')"),
               {{"A", QStringLiteral("0080%1").arg(++n)}, {"T", t}});
  }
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
  const Case cases[] = {
      {"6124000001", true, "6024000009", true},
      {"6124000002", false, "", false},
      {"6124000003", false, "", false},
      {"6024000009", false, "", true},
  };
  for (const Case& c : cases) {
    QString main = "old", name = "old";
    EXPECT_EQ(GetMainSeasonTicket(db(), c.ticket, main, name), c.linked) << c.ticket;
    EXPECT_EQ(main, c.main) << c.ticket;
    EXPECT_EQ(name, c.linked ? "본회원" : "") << c.ticket;
    QString found = "old";
    EXPECT_EQ(FindMainSeasonTicket(db(), c.ticket, found), c.found) << c.ticket;
    EXPECT_EQ(found, c.found ? "6024000009" : "") << c.ticket;
  }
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
  addMainTickets({"6024000009", "6024000077"});
  addLinkedTickets({"6124000002"});

  // Only an expired link: a new row beside it, ending on the reference member's date.
  EXPECT_TRUE(SaveSeasonTicketLink(db(), "6124000002", "6024000009", "본회원"));
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR WHERE SEASON_TICKET_NO = '6124000002'"), "2");
  EXPECT_EQ(fx->scalar("SELECT USE_DATE_TO FROM KG220PR WHERE MAIN_SEASON_TICKET_NO = '6024000009'"), "20251120");
  EXPECT_EQ(fx->scalar("SELECT I_EMP_NO FROM KG220PR WHERE MAIN_SEASON_TICKET_NO = '6024000009'"), "DEMO01");
  QString main, name;
  ASSERT_TRUE(GetMainSeasonTicket(db(), "6124000002", main, name));
  EXPECT_EQ(main, "6024000009");

  // A valid link: it is updated, the expired one keeps its history; no row is added.
  EXPECT_TRUE(SaveSeasonTicketLink(db(), "6124000002", "6024000077", "새회원"));
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR WHERE SEASON_TICKET_NO = '6124000002'"), "2");
  EXPECT_EQ(fx->scalar("SELECT USE_DATE_TO FROM KG220PR WHERE MAIN_SEASON_TICKET_NO = '6024000077' "
                       "AND MAIN_APPLICANT_NAME = '새회원' AND U_EMP_NO = 'DEMO01'"),
            "20251120");
  EXPECT_EQ(fx->scalar("SELECT MAIN_SEASON_TICKET_NO || '/' || MAIN_APPLICANT_NAME FROM KG220PR "
                       "WHERE USE_DATE_TO = '20250114'"),
            "6024000001/옛회원");
}

// A link the lookup would not offer, or one that would last for ever, is refused in Korean and
// stores nothing: no ticket, a main ticket that is no live premium ticket (cancelled since the
// lookup, of another phase, unknown, the ticket itself), no reference member.
TEST_P(TicketLinks, ALinkTheLookupWouldNotOfferIsRefused) {
  setToday(2025, 1, 15);
  writeLinkIni();
  fx->exec(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('9999999999', '기준', '20251120')"));
  addMainTickets({"6024000009", "6124000005"});
  fx->exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, CHASU, SEASON_TICKET_NO) VALUES "
           "('2024', '00911', 'C', '70', '6024000011'), ('2024', '00912', 'Y', '20', '6024000012')");
  // The tickets linked: no reception, a cancelled one, one of phase 20.
  fx->exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, CHASU, SEASON_TICKET_NO) VALUES "
           "('2024', '00921', 'C', '70', '6124000021'), ('2024', '00922', 'Y', '20', '6124000022')");
  const struct {
    const char *ticket, *main, *why;
  } cases[] = {{"", "6024000009", "시즌권번호"},         {"6124000005", "6024000011", "6024000011"},
               {"6124000005", "6024000012", "6024000012"}, {"6124000005", "6024000099", "6024000099"},
               {"6124000005", "6124000005", "6124000005"}, {"6124000020", "6024000009", "6124000020"},
               {"6124000021", "6024000009", "6124000021"}, {"6124000022", "6024000009", "6124000022"}};
  for (const auto& c : cases) {
    try {
      SaveSeasonTicketLink(db(), c.ticket, c.main, "본회원");
      ADD_FAILURE() << c.main << " linked";
    } catch (const zelu::db::ProcRefusal& e) {
      EXPECT_TRUE(e.message().contains(c.why)) << e.message().toStdString();
    }
  }
  fx->exec("DELETE FROM BB010MS WHERE MEMBER_NO = '9999999999'");  // no reference member: the link would have no end
  EXPECT_THROW(SaveSeasonTicketLink(db(), "6124000005", "6024000009", "본회원"), zelu::db::ProcRefusal);
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR"), "0");
}

// The link keeps the main ticket's holder as the main reception stores it: a name sent that is
// not the stored one (another desk renamed the holder since the lookup, or a caller's own) is
// refused, by function and by name, storing nothing; a name not sent is read.
TEST_P(TicketLinks, TheMainHolderIsTheStoredOne) {
  setToday(2025, 1, 15);
  writeLinkIni();
  fx->exec(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('9999999999', '기준', '20251120')"));
  addMainTickets({"6024000009"});
  addLinkedTickets({"6124000005"});
  try {
    SaveSeasonTicketLink(db(), "6124000005", "6024000009", "딴사람");
    ADD_FAILURE() << "a holder off the main reception linked";
  } catch (const zelu::db::ProcRefusal& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("다시 조회하십시오"))) << e.message().toStdString();
  }
  zelu::db::ProcParams byName;
  byName.setValue(QStringLiteral("SEASON_TICKET_NO"), QStringLiteral("6124000005"));
  byName.setValue(QStringLiteral("MAIN_SEASON_TICKET_NO"), QStringLiteral("6024000009"));
  byName.setValue(QStringLiteral("MAIN_APPLICANT_NAME"), QStringLiteral("딴사람"));
  RegisterTicketLinkWriter();
  EXPECT_THROW(zelu::db::WriterRegistry::find(QStringLiteral("seasonticket::SaveSeasonTicketLink"))(db(), byName),
               zelu::db::ProcRefusal);
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR"), "0");

  EXPECT_TRUE(SaveSeasonTicketLink(db(), "6124000005", "6024000009", ""));
  EXPECT_EQ(fx->scalar("SELECT MAIN_APPLICANT_NAME FROM KG220PR WHERE SEASON_TICKET_NO = '6124000005'"), "본회원");
}

// The link writer holds the linked ticket's reception and links before it reads the valid
// link, by function and by name: a second caller linking the same ticket waits and then updates
// the link the first stored, so one ticket never has two valid links.
TEST_P(TicketLinks, TwoCallersLinkingOneTicketLeaveOneValidLink) {
  setToday(2025, 1, 15);
  writeLinkIni();
  fx->exec(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('9999999999', '기준', '20251120')"));
  addMainTickets({"6024000009", "6024000077"});
  addLinkedTickets({"6124000005"});
  RegisterTicketLinkWriter();
  const auto locks = zelu::db::WriterRegistry::locksOf(QStringLiteral("seasonticket::SaveSeasonTicketLink"));
  ASSERT_TRUE(locks);
  zelu::db::ProcParams params;
  params.setValue(QStringLiteral("SEASON_TICKET_NO"), QStringLiteral("6124000005"));
  const zelu::db::SaveLocks declared = locks(params);
  ASSERT_EQ(declared.rows.size(), 2u);
  EXPECT_EQ(declared.rows[0].table, "KG220MS");
  EXPECT_EQ(declared.rows[1].table, "KG220PR");
  if (GetParam() != TestBackend::Postgres) return;  // a SQLite write transaction holds the whole file

  // Another workstation links the ticket while this one holds its new link uncommitted: it
  // waits for the commit (or, holding no lock, finishes at once) and then finds that link.
  QString source = fx->testDb().dataSource() +
                   QStringLiteral(" options=-csearch_path=%1,public").arg(fx->scalar("SELECT current_schema()"));
  std::atomic<qint64> secondPid{0};
  std::atomic<bool> secondDone{false};
  QString secondError;
  {
    zelu::db::DbTransaction first(db());
    ASSERT_TRUE(SaveSeasonTicketLink(db(), "6124000005", "6024000009", ""));
    std::thread second([&] {
      zelu::db::DbConnection other(QStringLiteral("secondlinkdesk"));
      other.setDataSource(source);
      other.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres"));
      other.setPassword(qEnvironmentVariable("PGPASSWORD"));
      other.setPersonalDataKey(zelu::test::TestDatabase::testKey());
      if (!other.open()) {
        secondError = QStringLiteral("no connection");
      } else {
        zelu::db::SqlQuery q(other);
        q.run(QStringLiteral("SELECT pg_backend_pid()"));
        q.next();
        secondPid = q.str(0).toLongLong();
        q.close();
        try {
          zelu::db::DbTransaction tx(other);
          SaveSeasonTicketLink(other, "6124000005", "6024000077", "");
          tx.commit();
        } catch (const zelu::db::DbError& e) {
          secondError = e.message();
        }
        other.close();
      }
      secondDone = true;
    });
    for (;;) {
      if (secondDone) break;
      if (secondPid && fx->scalar("SELECT COUNT(*) FROM pg_locks WHERE pid = :P AND NOT granted",
                                  {{"P", qint64(secondPid)}}) != "0")
        break;
      std::this_thread::yield();
    }
    first.commit();
    second.join();
  }
  EXPECT_EQ(secondError, "");
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR WHERE SEASON_TICKET_NO = '6124000005'"), "1");
  EXPECT_EQ(fx->scalar("SELECT MAIN_SEASON_TICKET_NO FROM KG220PR WHERE SEASON_TICKET_NO = '6124000005'"), "6024000077");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, TicketLinks, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
