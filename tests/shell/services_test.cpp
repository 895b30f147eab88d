#include <gtest/gtest.h>

#include <QLabel>
#include <stdexcept>

#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "shell/services.h"
#include "tests/shell/datamodule_fixture.h"

using zelu::AppClock;
using zelu::test::DataModuleFixture;
using zelu::test::TestBackend;

namespace {
void setToday(int y, int m, int d) { AppClock::set(QDateTime(QDate(y, m, d), QTime(10, 0))); }
}  // namespace

TEST(SeasonYear, SwitchesAtTheEndOfJune) {
  struct Case {
    QDate today;
    const char* season;
    const char* previous;
  };
  const Case cases[] = {
      {{2025, 6, 29}, "2024", "2023"},  // the day before the switch: still the season before
      {{2025, 6, 30}, "2025", "2024"},
      {{2024, 6, 28}, "2023", "2022"},  // a leap year switches a day earlier
      {{2024, 6, 29}, "2024", "2023"},
      {{2025, 1, 1}, "2024", "2023"},
      {{2025, 12, 31}, "2025", "2024"},
      {{2026, 6, 29}, "2025", "2024"},
  };
  for (const Case& c : cases) {
    AppClock::set(QDateTime(c.today, QTime(0, 0, 1)));
    EXPECT_EQ(GetSeasonYear(), c.season) << c.today.toString().toStdString();
    EXPECT_EQ(GetPrevSeasonYear(), c.previous) << c.today.toString().toStdString();
  }
  AppClock::reset();
}

TEST(DateTexts, CheckDateText) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"20240229", true},  {"2024 02 29", true}, {" 2024 0229 ", true}, {"20230229", false},
      {"20241301", false}, {"20240001", false},  {"20240100", false},   {"2024-1-1", false},
      {"00010101", true},  {"00000101", false},  {"2024011", false},    {"202401011", false},
      {"2024ab01", false}, {"", false},          {"19000229", false},   {"20000229", true},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckDateText(c.text), c.valid) << c.text;
}

TEST(DateTexts, AddDaysWeekdaysAndTheDatabaseDateCheck) {
  EXPECT_EQ(AddDaysToDateText("20240228", 1), "20240229");
  EXPECT_EQ(AddDaysToDateText("20240301", -1), "20240229");
  EXPECT_EQ(AddDaysToDateText("20241231", 1), "20250101");
  EXPECT_EQ(AddDaysToDateText("2024-12-31", 0), "20241231");
  EXPECT_EQ(AddDaysToDateText("", 5), "");
  EXPECT_THROW(AddDaysToDateText("20240230", 1), std::invalid_argument);
  EXPECT_THROW(AddDaysToDateText("abc", 1), std::invalid_argument);

  EXPECT_EQ(GetEnglishWeekdayName("20240303"), "SUNDAY");
  EXPECT_EQ(GetEnglishWeekdayName("20240309"), "SATURDAY");
  EXPECT_EQ(GetEnglishWeekdayName("2024-03-03"), "");
  EXPECT_EQ(GetEnglishWeekdayName("20240230"), "");

  for (const char* good : {"20240229", "99991231", "00010101"}) EXPECT_TRUE(IsOracleDate(good)) << good;
  for (const char* bad : {"20230229", "", "2024021", "2024 02 29", "00000101", "20241301"})
    EXPECT_FALSE(IsOracleDate(bad)) << bad;

  EXPECT_TRUE(IsYes("Y"));
  for (const char* no : {"y", "N", "", "Y "}) EXPECT_FALSE(IsYes(no)) << no;
}

TEST(MaskCardNo, ShowsNoIdentifierInFull) {
  struct Case {
    const char* card;
    const char* masked;
  };
  const Case cases[] = {
      {"1234567890123456", "1234-5678-XXXX-3456"},
      {"941012******1234", "9410-12**-XXXX-1234"},  // as the card network hands it back
      {"123456789012345", "1234-XXXXXX-12345"},
      {"12345678901234", "1234-XXXXXX-1234"},
      {"8501011234567", "850101-1XXXXXX"},
      {"01012345678", "010XXXX5678"},
      {"010-1234-5678", "010-XXXX-5678"},
      {"1234567890", "123XXX7890"},
      {"123456789012345678", "123XXXXXXXXXXX5678"},
      {"8501011", "8501011"},
      {"1234", "1234"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskCardNo(c.card), c.masked) << c.card;
}

// One card reads alike whether it comes in full, masked by the network with or without its
// dashes: only the first six and last four digits show.
TEST(MaskCardNoSixFour, ReadsAlikeInFullAndAsTheNetworkMasksIt) {
  struct Case {
    const char* card;
    const char* masked;
  };
  const Case cases[] = {
      {"9410851111222233", "9410-85XX-XXXX-2233"},
      {"941085******2233", "9410-85XX-XXXX-2233"},
      {"9410-85**-****-2233", "9410-85XX-XXXX-2233"},
      {"376012345671234", "3760-XXXXXX-X1234"},
      {"010-1234-5678", "010-XXXX-5678"},  // not a card number: as MaskCardNo writes it
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskCardNoSixFour(c.card), c.masked) << c.card;
}

class SharedServices : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    fx = std::make_unique<DataModuleFixture>(GetParam());
    if (!fx->available()) {
      if (!fx->testDb().available() && fx->testDb().error().isEmpty()) GTEST_SKIP() << "PostgreSQL test server not set";
      FAIL() << "data module did not connect: " << fx->testDb().error().toStdString()
             << fx->messages.lastText().toStdString();
    }
  }
  // The scratch query's statement, to see whether a call went to the database.
  QString scratchSql() const { return frmZZD000->qryQuery.sql(); }
  void markScratch() { frmZZD000->qryQuery.prepare(QStringLiteral("SELECT 'untouched'")); }

  std::unique_ptr<DataModuleFixture> fx;
};

TEST_P(SharedServices, CodeToNameLookups) {
  fx->exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0031', '10', '주중권')"));
  fx->exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0006', '20', '정회원')"));
  fx->exec(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('5057', '시즌권', 'Y')"));
  fx->exec(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('3020', '구 매점', 'N')"));
  fx->exec(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE) VALUES ('1000000001', '김회원', '20')"));
  fx->exec(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE) VALUES ('1000000002', '이회원', '99')"));
  fx->exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('47260001', '박직원')"));
  fx->exec(QStringLiteral("INSERT INTO DZ021MS (DONG_GUBUN, DONG_SHORT_NAME) VALUES ('A', '가동')"));
  fx->exec(QStringLiteral("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2, ADDRESS3) "
                          "VALUES ('560123', 1, '전라북도', '젤루군', '리조트로 1')"));

  EXPECT_EQ(GetCommonCodeName("K0031", "10"), "주중권");
  EXPECT_EQ(GetCommonCodeName("K0031", "99"), "");
  EXPECT_EQ(GetUpjangName("5057"), "시즌권");
  EXPECT_EQ(GetUpjangName("3020"), "");  // no longer in use
  EXPECT_EQ(GetMemberName("1000000001"), "김회원");
  EXPECT_EQ(GetMemberName("1000000002"), "이회원");  // a grade without a code row still finds the member
  EXPECT_EQ(GetEmployeeName("47260001"), "박직원");
  EXPECT_EQ(GetDongShortName("A"), "가동");
  EXPECT_EQ(GetZipAddress("560123"), "전라북도 젤루군 리조트로 1");
  EXPECT_EQ(GetZipAddress("560999"), "");
  // The group table comes with the desk screens: a failed read gives empty.
  EXPECT_EQ(GetGroupName("00001"), "");
  EXPECT_TRUE(fx->messages.boxes().isEmpty());

  // A blank key, and a zip code of another length, never reach the database.
  markScratch();
  EXPECT_EQ(GetCommonCodeName("K0031", "  "), "");
  EXPECT_EQ(GetUpjangName(""), "");
  EXPECT_EQ(GetMemberName(" "), "");
  EXPECT_EQ(GetEmployeeName(""), "");
  EXPECT_EQ(GetGroupName(""), "");
  EXPECT_EQ(GetDongShortName(""), "");
  EXPECT_EQ(GetZipAddress("56012"), "");
  EXPECT_EQ(scratchSql(), "SELECT 'untouched'");
}

TEST_P(SharedServices, SeasonDateToMaxIsNeverLaterThanToday) {
  setToday(2025, 2, 10);  // eleven months back is March 2024: code "24"
  EXPECT_EQ(GetSeasonDateToMax(), "");
  fx->exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, ITEM4) VALUES ('E0004', '24', '20250105')"));
  EXPECT_EQ(GetSeasonDateToMax(), "20250105");
  fx->exec(QStringLiteral("UPDATE ZX010MS SET ITEM4 = '20250331' WHERE HEAD = 'E0004'"));
  EXPECT_EQ(GetSeasonDateToMax(), "20250210");
  fx->exec(QStringLiteral("UPDATE ZX010MS SET ITEM4 = NULL WHERE HEAD = 'E0004'"));
  EXPECT_EQ(GetSeasonDateToMax(), "20250210");
  setToday(2025, 12, 10);  // now January 2025: code "25", no row
  EXPECT_EQ(GetSeasonDateToMax(), "");
}

TEST_P(SharedServices, DayClosedIsARowWhateverItsFlag) {
  fx->exec(QStringLiteral("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20250105', 'Y')"));
  fx->exec(QStringLiteral("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20250106', 'N')"));
  EXPECT_TRUE(IsDayClosed("20250105"));
  EXPECT_TRUE(IsDayClosed("20250106"));
  EXPECT_FALSE(IsDayClosed("20250107"));
}

TEST_P(SharedServices, LookupNameToLabelShowsTheFirstRow) {
  fx->exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('47260001', '박직원')"));
  QLabel label(QStringLiteral("old"));
  LookupNameToLabel(&label, QStringLiteral("SELECT EMP_K_NAME AS NAME FROM QA010MS WHERE EMP_NO = :param"),
                    QStringLiteral("47260001"));
  EXPECT_EQ(label.text(), "박직원");
  LookupNameToLabel(&label, QStringLiteral("SELECT EMP_K_NAME AS NAME FROM QA010MS WHERE EMP_NO = :param"),
                    QStringLiteral("nobody"));
  EXPECT_EQ(label.text(), "");
  EXPECT_THROW(LookupNameToLabel(&label, QStringLiteral("SELECT NAME FROM NO_SUCH_TABLE WHERE X = :param"), "1"),
               zelu::db::DbError);
}

INSTANTIATE_TEST_SUITE_P(Backends, SharedServices, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
