// The posting-day check every writer of money shares: a calendar day of an open sale day not
// after the business date, or why not, on both backends.
#include <gtest/gtest.h>

#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/closedday.h"
#include "tests/support/testdb.h"

using zelu::test::TestBackend;
using zelu::test::TestDatabase;

// GoogleTest finds this overload by argument-dependent lookup, so it stands in the global
// namespace beside QString and not in the unnamed one below.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class PostingDay : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    // Makes 2026-12-14 the business date that the refusal of 20261215 quotes.
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    tdb = std::make_unique<TestDatabase>(GetParam());
  }
  // The clock is shared by the whole process; a date left set would reach later tests.
  void TearDown() override { zelu::AppClock::reset(); }
  std::unique_ptr<TestDatabase> tdb;
};

TEST_P(PostingDay, ACalendarDayOfAnOpenSaleDayOrWhyNot) {
  ZELU_REQUIRE_DB(*tdb);
  zelu::db::SqlQuery(tdb->db()).run("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261213', 'Y')");
  const QString closed = kClosedDayText + QStringLiteral(" (마감일자 2026-12-13)\r") +
                         QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");
  struct Case {
    const char* day;
    QString refusal;
  };
  // The two accepted days are the business date itself and a leap day long past. A real date is
  // quoted with dashes in its refusal, while text that is no date, such as month 13 or seven
  // digits, is quoted as it came. Empty text has a message of its own.
  const Case cases[] = {
      {"20261214", ""},
      {"20240229", ""},
      {"20261215", QStringLiteral("매출일자(2026-12-15)가 업무일자(2026-12-14) 이후입니다. 업무일자까지의 날짜로 입력하십시오.")},
      {"20261213", closed},
      {"20261345", QStringLiteral("매출일자이(가) 날짜가 아닙니다 (20261345).")},
      {"20260230", QStringLiteral("매출일자이(가) 날짜가 아닙니다 (20260230).")},
      {"2026", QStringLiteral("매출일자이(가) 날짜가 아닙니다 (2026).")},
      {"2016011", QStringLiteral("매출일자이(가) 날짜가 아닙니다 (2016011).")},
      {"", QStringLiteral("매출일자이(가) 없습니다.")},
  };
  for (const Case& c : cases) {
    const QString day = QString::fromLatin1(c.day);
    EXPECT_EQ(PostingDayRefusal(tdb->db(), QStringLiteral("매출일자"), day), c.refusal) << c.day;
    // The writers' form throws the same text, or nothing.
    QString thrown;
    // thrown stays empty when nothing is thrown, so one comparison covers accepted and refused
    // days. Another exception type is not caught and fails the test.
    try {
      RequirePostingDay(tdb->db(), QStringLiteral("매출일자"), day);
    } catch (const zelu::db::ProcRefusal& e) {
      thrown = e.message();
    }
    EXPECT_EQ(thrown, c.refusal) << c.day;
  }
}

// Each backend gets its own run of the test, named by backendName.
INSTANTIATE_TEST_SUITE_P(Backends, PostingDay, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
