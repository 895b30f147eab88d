// The closing's and the entries' procedures called as their screens call them, but without the
// screens' checks: each refuses a date that is no calendar day, a closed day and a closing out
// of the days' order on its own, says why, and changes nothing.
#include <gtest/gtest.h>

#include "shell/closedday.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/proccall.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

using Params = zelu::test::ProcArgs;

// An additional-sales row (withPayCode) or an adjustment of place 1001, as the entry screens send it.
Params entry(const QString& date, bool withPayCode) {
  Params p{{"ASALE_DATE", date},     {"AUPJANG_CODE", "1001"}, {"ASEQ_NO", ""},        {"ASALE_AMT", "1100"},
           {"ANET_AMT", "1000"},     {"AVAT_AMT", "100"},      {"AREMARKS", "추가"},   {"AEDITSTATUS", "2"}};
  if (withPayCode) p << std::pair{QStringLiteral("APAY_CODE"), QStringLiteral("110")};
  return p;
}

// The first closing step of a date, closing ("2") or cancelling ("3"), by an approver.
Params closingStep(const QString& date, const QString& status) {
  return {{"ASALE_DATE", date}, {"AUPJANG_CODE", "%"}, {"AEDITSTATUS", status}};
}

// By an approver, so the approval rule lets every closing step through.
const Params kApprover{{"AU_EMP_NO", "APR01"}, {"AU_IP", "10.0.0.1"}};

class ClosingProcedureChecks : public ::testing::TestWithParam<TestBackend> {
 protected:
  ClosingProcedureChecks() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 6), QTime(9, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    ASSERT_TRUE(fx.available());
    RegisterScreensUnderTest();
    fx.writeIni("[CONFIG]\nCLOSE_APPROVER_EMP_NO=APR01\n");
    for (QDate d(2026, 12, 1); d <= QDate(2026, 12, 31); d = d.addDays(1))
      fx.exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES (:D, '1')", {{"D", d.toString("yyyyMMdd")}});
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '콘도')");
    // 1 to 3 December closed in order; the place's close row of the 3rd and of the 4th.
    fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261201', 'Y'), ('20261202', 'Y'), ('20261203', 'Y')");
    fx.exec("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES ('20261203', '1001', 'Y'), "
            "('20261204', '1001', 'Y')");
  }

  QString stored() {
    return fx.scalar("SELECT COUNT(*) FROM KE030MS") + "/" + fx.scalar("SELECT COUNT(*) FROM KE040MS") + "/" +
           fx.scalar("SELECT COUNT(*) FROM KE020DT") + "/" +
           fx.scalar("SELECT CLOSE_YN FROM KE020MS WHERE SALE_DATE = '20261203'") + "/" +
           fx.scalar("SELECT COUNT(*) FROM KE010MS");
  }

  zelu::test::DataModuleFixture fx;
};

TEST_P(ClosingProcedureChecks, ANonDayAClosedDayOrAClosingOutOfOrderIsRefusedByTheProcedureItself) {
  const QString closed = kClosedDayText + QStringLiteral(" (마감일자 2026-12-03)\r") +
                         QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");
  ASSERT_EQ(stored(), "0/0/0/Y/3");
  zelu::test::ExpectRefusals(
      fx.db(),
      {{"AdditionalSaleOfNoDay", "PR_KEI020_01", entry("20261345", true), "영업일자이(가) 날짜가 아닙니다 (20261345)."},
       {"AdditionalSaleOfTheThirtyFirstOfNovember", "PR_KEI020_01", entry("20261131", true),
        "영업일자이(가) 날짜가 아닙니다 (20261131)."},
       {"AdjustmentUndated", "PR_KEI030_01", entry("", false), "조정일자이(가) 없습니다."},
       {"AdditionalSaleOfLetters", "PR_KEI020_01", zelu::test::WithArg(entry("20261204", true), "ASALE_AMT", "abc"),
        "판매금액이(가) 숫자가 아닙니다 (abc)."},
       {"AdditionalSaleOfAHugeAmount", "PR_KEI020_01",
        zelu::test::WithArg(entry("20261204", true), "ASALE_AMT", "999999999999999999999999999999"),
        "판매금액이(가) 너무 큽니다 (99999999999999999999)."},
       {"AdditionalSaleOfANineCharacterPlace", "PR_KEI020_01",
        zelu::test::WithArg(entry("20261204", true), "AUPJANG_CODE", "100110011"), "영업장이(가) 4자를 넘습니다 (9자)."},
       {"AdjustmentOfAClosedDay", "PR_KEI030_01", entry("20261203", false), closed},
       {"ReclosingRequestOfNoDay", "PR_KEI010_18",
        {{"ASALE_DATE", "20261345"}, {"ASTAT_GUBUN", "I"}, {"AREMAGAM_REMARKS", "금액 정정"}},
        "마감일자이(가) 날짜가 아닙니다 (20261345)."},
       {"PlaceFlagOfAClosedDay", "PR_KEI010_01", {{"ASALE_DATE", "20261203"}, {"AUPJANG_CODE", "1001"}, {"ACLOSE_YN", "N"}},
        closed},
       {"ClosingAfterAnOpenDay", "PR_KEI010_11", closingStep("20261205", "2"),
        "20261204의 영업회계 마감취소가 되어있습니다. 20261204의 영업회계 마감를 진행하세요"},
       {"CancellingBeforeAClosedDay", "PR_KEI010_11", closingStep("20261202", "3"),
        "20261203의 영업회계 마감이 완료되었습니다. 20261203의 영업회계 마감취소를 진행하세요"},
       // In order, on open calendar days, each goes through.
       {"ClosingTheNextDay", "PR_KEI010_11", closingStep("20261204", "2"), ""},
       {"CancellingTheLastClosedDay", "PR_KEI010_11", closingStep("20261203", "3"), ""},
       {"AdditionalSale", "PR_KEI020_01", entry("20261204", true), ""},
       {"Adjustment", "PR_KEI030_01", entry("20261204", false), ""},
       {"PlaceFlagOfAnOpenDay", "PR_KEI010_01", {{"ASALE_DATE", "20261204"}, {"AUPJANG_CODE", "1001"}, {"ACLOSE_YN", "N"}},
        ""},
       {"ReclosingRequest", "PR_KEI010_18",
        {{"ASALE_DATE", "20261203"}, {"ASTAT_GUBUN", "I"}, {"AREMAGAM_REMARKS", "금액 정정"}}, ""}},
      kApprover, [this] { return stored(); });
  EXPECT_EQ(stored(), "1/1/1/Y/3");
  EXPECT_EQ(fx.scalar("SELECT CLOSE_YN FROM KE020MS WHERE SALE_DATE = '20261204'"), "N");
}

INSTANTIATE_TEST_SUITE_P(Backends, ClosingProcedureChecks, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
