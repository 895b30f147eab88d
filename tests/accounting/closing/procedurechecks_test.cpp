// The closing's and the entries' procedures called as their screens call them, but without the
// screens' checks: each refuses a date that is no calendar day, a closed day and a closing out
// of the days' order on its own, says why, and changes nothing.
#include <gtest/gtest.h>

#include <tuple>

#include "shell/closedday.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/accounting/closing/closingsteps.h"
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

// The refusal of a closing step whose previous step did not run last on the day.
QString stepOutOfOrder(const QString& date, const QString& work, const QString& step, const QString& previous) {
  return QStringLiteral("%1의 영업회계 %2 단계(PR_KEI010_%3)는 앞 단계(PR_KEI010_%4)를 마친 뒤에만 실행할 수 있습니다. "
                        "마감여부 파악(PR_KEI010_11)부터 다시 진행하세요.")
      .arg(date, work, step, previous);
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
    // The pay codes of additional sales (Z0016), and a code of another list.
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금'), ('Z0021', '999', '기타')");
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
       {"AdditionalSaleOfLetters", "PR_KEI020_01", zelu::test::WithArg(entry("20261205", true), "ASALE_AMT", "abc"),
        "판매금액이(가) 숫자가 아닙니다 (abc)."},
       {"AdditionalSaleOfAHugeAmount", "PR_KEI020_01",
        zelu::test::WithArg(entry("20261205", true), "ASALE_AMT", "999999999999999999999999999999"),
        "판매금액이(가) 너무 큽니다 (99999999999999999999)."},
       {"AdditionalSaleOfANineCharacterPlace", "PR_KEI020_01",
        zelu::test::WithArg(entry("20261205", true), "AUPJANG_CODE", "100110011"), "영업장이(가) 4자를 넘습니다 (9자)."},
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
       // The additional-sales screen offers today and yesterday only: an open day before them is refused.
       {"AdditionalSaleOfTheDayBeforeYesterday", "PR_KEI020_01", entry("20261204", true),
        "영업일자(2026-12-04)이(가) 업무일자 전날(2026-12-05)보다 앞섭니다."},
       {"AdditionalSaleOfToday", "PR_KEI020_01", entry("20261206", true), ""},
       {"AdditionalSale", "PR_KEI020_01", entry("20261205", true), ""},
       {"Adjustment", "PR_KEI030_01", entry("20261204", false), ""},
       {"PlaceFlagOfAnOpenDay", "PR_KEI010_01", {{"ASALE_DATE", "20261204"}, {"AUPJANG_CODE", "1001"}, {"ACLOSE_YN", "N"}},
        ""},
       {"ReclosingRequest", "PR_KEI010_18",
        {{"ASALE_DATE", "20261203"}, {"ASTAT_GUBUN", "I"}, {"AREMAGAM_REMARKS", "금액 정정"}}, ""}},
      kApprover, [this] { return stored(); });
  EXPECT_EQ(stored(), "2/1/1/Y/3");
  EXPECT_EQ(fx.scalar("SELECT CLOSE_YN FROM KE020MS WHERE SALE_DATE = '20261204'"), "N");
}

// Every step of the closing called on its own, by an ordinary user, as another program on the
// server could: each refuses what the first step refuses, and a closed day keeps its figures.
TEST_P(ClosingProcedureChecks, EveryClosingStepRefusesOnItsOwnADayInTheWrongStateOrOrder) {
  // The 4th: place 1001 checked, place 1002 sold and unchecked. The 3rd's closed figures.
  fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT) VALUES "
          "('20261204', '1001', '01', '1', 1, 'Y', 1000), ('20261204', '1002', '01', '2', 1, 'Y', 2000)");
  fx.exec("INSERT INTO KF060MS (SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('20261203', '1001', 500)");
  fx.exec("INSERT INTO KF061MS (SALE_DATE, UPJANG_CODE, NET_AMT) VALUES ('20261203', '1001', 450)");
  fx.exec("INSERT INTO KF070MS (SALE_DATE, GUBUN1, TOTAL_AMT) VALUES ('20261203', '10', 500)");
  const auto figures = [this] {
    return fx.scalar("SELECT COUNT(*) FROM KF060MS") + "/" + fx.scalar("SELECT COUNT(*) FROM KF061MS") + "/" +
           fx.scalar("SELECT COUNT(*) FROM KF070MS") + "/" + fx.scalar("SELECT COUNT(*) FROM KE010MS") + "/" +
           fx.scalar("SELECT COUNT(*) FROM KE020MS");
  };
  const Params ordinary{{"AU_EMP_NO", "EMP01"}, {"AU_IP", "10.0.0.2"}};
  for (const char* step : {"PR_KEI010_11", "PR_KEI010_12", "PR_KEI010_13", "PR_KEI010_14", "PR_KEI010_15",
                           "PR_KEI010_16", "PR_KEI010_17", "PR_KEI010_02"}) {
    SCOPED_TRACE(step);
    zelu::test::ExpectRefusals(
        fx.db(),
        {{"ClosingAClosedDay", step, closingStep("20261203", "2"), "20261203은(는) 이미 영업회계 마감되었습니다."},
         {"CancellingAnOpenDay", step, closingStep("20261204", "3"), "20261204은(는) 영업회계 마감되지 않았습니다."},
         {"ClosingAfterAnOpenDay", step, closingStep("20261205", "2"),
          "20261204의 영업회계 마감취소가 되어있습니다. 20261204의 영업회계 마감를 진행하세요"},
         {"CancellingBeforeAClosedDay", step, closingStep("20261202", "3"),
          "20261203의 영업회계 마감이 완료되었습니다. 20261203의 영업회계 마감취소를 진행하세요"},
         {"ReopeningWithoutARequest", step, closingStep("20261203", "3"),
          "영업회계 전체마감 사유를 입력하시고 다시 마감취소 버튼을 눌러주시기 바랍니다."},
         {"ClosingWithAPlaceUnchecked", step, closingStep("20261204", "2"),
          "영업장의 '마감여부'가 모두 체크되어야 영업회계 마감이 가능합니다."}},
        ordinary, figures);
  }
  EXPECT_EQ(figures(), "1/1/1/3/2");
  // Once every place is checked, the day closes in order: its last step alone is refused, the
  // whole run closes it.
  fx.exec("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES ('20261204', '1002', 'Y')");
  EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KEI010_02", closingStep("20261204", "2") + ordinary),
            stepOutOfOrder("20261204", "마감", "02", "17"));
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KE010MS WHERE SALE_DATE = '20261204'"), "0");
  const zelu::test::LoggedInAs login(ordinary);
  zelu::db::DbTransaction tx(fx.db());
  EXPECT_EQ(zelu::test::RunClosingSteps(fx.db(), "20261204", true), "");
  tx.commit();
  EXPECT_EQ(fx.scalar("SELECT CLOSE_YN FROM KE010MS WHERE SALE_DATE = '20261204'"), "Y");
}

// The closing finds every place the day holds, however many bill lines each has and whichever
// of the bills or the additional sales names it: one left unchecked, or checked "N", keeps the
// day open.
TEST_P(ClosingProcedureChecks, AClosingStepFindsTheUncheckedPlaceAmongEveryPlaceOfTheDay) {
  // The 4th: bills at 1001 (checked in the setup), 1003 and 1005, additional sales only at 1004.
  for (const char* place : {"1003", "1005"})
    for (int bill = 1; bill <= 3; ++bill)
      fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT) "
              "VALUES ('20261204', :U, '01', :B, 1, 'Y', 1000)",
              {{"U", place}, {"B", QString::number(bill)}});
  fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT) "
          "VALUES ('20261204', '1001', '01', '9', 1, 'Y', 1000), ('20261205', '1009', '01', '1', 1, 'Y', 1000)");
  fx.exec("INSERT INTO KE030MS (SALE_DATE, UPJANG_CODE, PAY_CODE, SEQ_NO, SALE_AMT) VALUES ('20261204', '1004', '110', 1, 500)");
  const QString unchecked = QStringLiteral("영업장의 '마감여부'가 모두 체크되어야 영업회계 마감이 가능합니다.");
  const struct {
    const char* name;
    QStringList checked;  // the places of the 4th flagged "Y" besides 1001
    QString refusal;
  } cases[] = {
      {"TheLastPlaceOfTheBillsUnchecked", {"1003", "1004"}, unchecked},
      {"APlaceOfAdditionalSalesOnlyUnchecked", {"1003", "1005"}, unchecked},
      {"AMiddlePlaceUnchecked", {"1004", "1005"}, unchecked},
      {"EveryPlaceChecked", {"1003", "1004", "1005"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fx.exec("DELETE FROM KE020MS WHERE SALE_DATE = '20261204' AND UPJANG_CODE <> '1001'");
    for (const char* place : {"1003", "1004", "1005"})
      fx.exec("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES ('20261204', :U, :Y)",
              {{"U", place}, {"Y", c.checked.contains(QLatin1String(place)) ? "Y" : "N"}});
    EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KEI010_11", closingStep("20261204", "2") + kApprover), c.refusal);
  }
}

// The steps of one closing run in their order, each after the one before it on the same day,
// whoever calls them: the last step alone does not close a day without its figures (the next
// day would carry the receivables of the day before), a cancelling step alone does not empty a
// closed day's figures, and a step skipped, run twice or of the other run is refused.
TEST_P(ClosingProcedureChecks, EveryClosingStepRunsOnlyAfterTheStepBeforeItOnTheSameDay) {
  // The 3rd closed carrying 5,000 of receivables at place 1001, with its figures; 7,000 charged
  // on the 4th.
  fx.exec("INSERT INTO KF050MS (SALE_DATE, UPJANG_CODE, UNPAID_TRANS, UNPAID_ADD, UNPAID_SUB, UNPAID_SUM) "
          "VALUES ('20261203', '1001', 5000, 0, 0, 5000)");
  fx.exec("INSERT INTO KF060MS (SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('20261203', '1001', 500)");
  fx.exec("INSERT INTO KF061MS (SALE_DATE, UPJANG_CODE, NET_AMT) VALUES ('20261203', '1001', 450)");
  fx.exec("INSERT INTO KF070MS (SALE_DATE, GUBUN1, TOTAL_AMT) VALUES ('20261203', '10', 500)");
  fx.exec("INSERT INTO KF030MS (SALE_DATE, DEPOSIT_AMT) VALUES ('20261203', 900)");
  fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('0000000001', '20261204', '1001', 7000)");
  const auto figures = [this] {
    return fx.scalar("SELECT COUNT(*) FROM KF060MS") + "/" + fx.scalar("SELECT COUNT(*) FROM KF061MS") + "/" +
           fx.scalar("SELECT COUNT(*) FROM KF070MS") + "/" + fx.scalar("SELECT COUNT(*) FROM KF050MS") + "/" +
           fx.scalar("SELECT COUNT(*) FROM KF030MS") + "/" + fx.scalar("SELECT COUNT(*) FROM KE010MS");
  };
  ASSERT_EQ(figures(), "1/1/1/1/1/3");
  std::vector<zelu::test::ProcCase> alone{
      {"LastStepClosingAlone", "PR_KEI010_02", closingStep("20261204", "2"), stepOutOfOrder("20261204", "마감", "02", "17")}};
  for (const auto& [name, step, previous] : {std::tuple{"PR_KEI010_12", "12", "11"}, {"PR_KEI010_13", "13", "12"},
                                             {"PR_KEI010_14", "14", "13"}, {"PR_KEI010_15", "15", "14"}})
    alone.push_back({"CancellingStepAlone", name, closingStep("20261203", "3"),
                     stepOutOfOrder("20261203", "마감취소", step, previous)});
  zelu::test::ExpectRefusals(fx.db(), alone, kApprover, figures);
  EXPECT_EQ(fx.scalar("SELECT UNPAID_SUM FROM KF050MS WHERE SALE_DATE = '20261203'"), "5000");

  // A run of the 4th started: a step skipped, the other run's step, a step run twice.
  ASSERT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KEI010_11", closingStep("20261204", "2") + kApprover), "");
  zelu::test::ExpectRefusals(
      fx.db(),
      {{"StepSkipped", "PR_KEI010_13", closingStep("20261204", "2"), stepOutOfOrder("20261204", "마감", "13", "12")},
       {"FirstStepDone", "PR_KEI010_12", closingStep("20261204", "2"), ""},
       {"StepTwice", "PR_KEI010_12", closingStep("20261204", "2"), stepOutOfOrder("20261204", "마감", "12", "11")}},
      kApprover, figures);
  // Begun again from the first step, the run closes the day: the 4th carries 12,000.
  const zelu::test::LoggedInAs login(kApprover);
  zelu::db::DbTransaction tx(fx.db());
  EXPECT_EQ(zelu::test::RunClosingSteps(fx.db(), "20261204", true), "");
  tx.commit();
  EXPECT_EQ(fx.scalar("SELECT UNPAID_SUM FROM KF050MS WHERE SALE_DATE = '20261204' AND UPJANG_CODE = '1001'"), "12000");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KE010DT"), "0");
}

// A run of the closing or of its cancellation stopped half way and committed, as another program
// calling the steps by name may leave it, has changed no figure: a closed day keeps its sales,
// takings, receivables and advances until the last step of its cancellation, and an open day has
// none until the last step of its closing. The whole run, in one transaction or step by step,
// changes them at its last step.
TEST_P(ClosingProcedureChecks, ARunStoppedHalfWayChangesNoFigure) {
  fx.exec("INSERT INTO KF050MS (SALE_DATE, UPJANG_CODE, UNPAID_TRANS, UNPAID_ADD, UNPAID_SUB, UNPAID_SUM) "
          "VALUES ('20261203', '1001', 5000, 0, 0, 5000)");
  fx.exec("INSERT INTO KF060MS (SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('20261203', '1001', 500)");
  fx.exec("INSERT INTO KF061MS (SALE_DATE, UPJANG_CODE, NET_AMT) VALUES ('20261203', '1001', 450)");
  fx.exec("INSERT INTO KF070MS (SALE_DATE, GUBUN1, TOTAL_AMT) VALUES ('20261203', '10', 500)");
  fx.exec("INSERT INTO KF030MS (SALE_DATE, DEPOSIT_AMT) VALUES ('20261203', 900)");
  // The 4th: a sale of place 1001 (checked in SetUp) and a charge of 7,000.
  fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT) VALUES "
          "('20261204', '1001', '01', '1', 1, 'Y', 1000)");
  fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) VALUES "
          "('20261204', '1001', '01', '1', 'Y', '110', 1, 1000)");
  fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('0000000001', '20261204', '1001', 7000)");
  const auto figures = [this](const char* day) {
    const QVariantMap d{{"D", day}};
    QStringList out;
    for (const char* table : {"KF060MS", "KF061MS", "KF070MS", "KF050MS", "KF030MS", "KE010MS"})
      out << fx.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SALE_DATE = :D").arg(QLatin1String(table)), d);
    return out.join('/');
  };
  ASSERT_EQ(figures("20261203"), "1/1/1/1/1/1");
  ASSERT_EQ(figures("20261204"), "0/0/0/0/0/0");
  const char* const steps[] = {"PR_KEI010_11", "PR_KEI010_12", "PR_KEI010_13", "PR_KEI010_14",
                               "PR_KEI010_15", "PR_KEI010_16", "PR_KEI010_17"};
  // Each step committed on its own, all but the last: the cancellation of the 3rd, then the
  // closing of the 4th.
  for (const auto& [day, status] : {std::pair{"20261203", "3"}, std::pair{"20261204", "2"}})
    for (const char* step : steps) {
      SCOPED_TRACE(std::string(day) + " " + step);
      EXPECT_EQ(zelu::test::CallProcedure(fx.db(), step, closingStep(day, status) + kApprover), "");
      EXPECT_EQ(figures("20261203"), "1/1/1/1/1/1");
      EXPECT_EQ(figures("20261204"), "0/0/0/0/0/0");
    }
  EXPECT_EQ(fx.scalar("SELECT UNPAID_SUM FROM KF050MS WHERE SALE_DATE = '20261203'"), "5000");
  EXPECT_EQ(fx.scalar("SELECT CLOSE_YN FROM KE010MS WHERE SALE_DATE = '20261203'"), "Y");

  // The 4th's run ends with its last step: the day closes with its figures, carrying 12,000.
  EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KEI010_02",
                                      Params{{"ASALE_DATE", "20261204"}, {"ACLOSE_YN", "Y"}, {"AEDITSTATUS", "2"}} + kApprover),
            "");
  EXPECT_EQ(figures("20261204"), "1/1/1/1/1/1");
  EXPECT_EQ(fx.scalar("SELECT UNPAID_SUM FROM KF050MS WHERE SALE_DATE = '20261204'"), "12000");
  // Cancelled whole in one transaction, from the last closed day back: the 4th, then the 3rd.
  const zelu::test::LoggedInAs login(kApprover);
  for (const char* day : {"20261204", "20261203"}) {
    SCOPED_TRACE(day);
    zelu::db::DbTransaction tx(fx.db());
    EXPECT_EQ(zelu::test::RunClosingSteps(fx.db(), day, false), "");
    tx.commit();
    EXPECT_EQ(figures(day), "0/0/0/0/0/0");
  }
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KE010DT"), "0");
}

// An additional sale of 0 is refused, as its screen's row check says, whoever calls; an
// adjustment has no such rule.
TEST_P(ClosingProcedureChecks, AnAdditionalSaleOfNothingIsRefused) {
  using zelu::test::WithArg;
  const auto nothing = [](Params p) { return WithArg(WithArg(WithArg(p, "ASALE_AMT", "0"), "ANET_AMT", "0"), "AVAT_AMT", "0"); };
  zelu::test::ExpectRefusals(
      fx.db(),
      {{"AdditionalSaleOfNothing", "PR_KEI020_01", nothing(entry("20261205", true)),
        QStringLiteral("판매금액을(를) 정확히 입력하십시오.")},
       {"NegativeAdditionalSale", "PR_KEI020_01",
        WithArg(WithArg(WithArg(entry("20261205", true), "ASALE_AMT", "-5000"), "ANET_AMT", "-4500"), "AVAT_AMT", "-500"),
        ""},
       {"AdjustmentOfNothing", "PR_KEI030_01", nothing(entry("20261204", false)), ""}},
      kApprover, [this] { return stored(); });
  EXPECT_EQ(fx.scalar("SELECT SUM(SALE_AMT) FROM KE030MS"), "-5000");
}

// A place with no business-place row, or a pay code outside the list "Z0016", is refused whoever
// calls: the entry screens could never list or correct such a row, yet the closing would sum it.
TEST_P(ClosingProcedureChecks, APlaceOrPayCodeThatNamesNothingIsRefused) {
  using zelu::test::WithArg;
  zelu::test::ExpectRefusals(
      fx.db(),
      {{"AdditionalSaleOfNoPlace", "PR_KEI020_01", WithArg(entry("20261205", true), "AUPJANG_CODE", "9999"),
        QStringLiteral("영업장이(가) 등록되지 않은 코드입니다 (9999).")},
       {"AdjustmentOfNoPlace", "PR_KEI030_01", WithArg(entry("20261204", false), "AUPJANG_CODE", "9999"),
        QStringLiteral("영업장이(가) 등록되지 않은 코드입니다 (9999).")},
       {"PayCodeOfAnotherList", "PR_KEI020_01", WithArg(entry("20261205", true), "APAY_CODE", "999"),
        QStringLiteral("입금방법이(가) 등록되지 않은 코드입니다 (999).")},
       {"PayCodeOfNoList", "PR_KEI020_01", WithArg(entry("20261205", true), "APAY_CODE", "123"),
        QStringLiteral("입금방법이(가) 등록되지 않은 코드입니다 (123).")},
       {"AdditionalSaleOfItsPlaceAndPayCode", "PR_KEI020_01", entry("20261205", true), ""}},
      kApprover, [this] { return stored(); });
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KE030MS WHERE UPJANG_CODE <> '1001' OR PAY_CODE <> '110'"), "0");
}

// A row added with a number is refused, whoever calls: the number names a row the caller meant
// to change, and adding one instead would count the entry twice.
TEST_P(ClosingProcedureChecks, ARowNumberThatNamesNoRowToChangeIsRefused) {
  using zelu::test::WithArg;
  const QString noRow = QStringLiteral("새로 추가하는 행에는 순번을 지정할 수 없습니다. 다시 조회하십시오.");
  zelu::test::ExpectRefusals(
      fx.db(),
      {{"AdditionalSaleAddedWithANumber", "PR_KEI020_01", WithArg(entry("20261205", true), "ASEQ_NO", "9"), noRow},
       {"AdjustmentAddedWithANumber", "PR_KEI030_01", WithArg(entry("20261204", false), "ASEQ_NO", "9"), noRow},
       {"AdditionalSaleAddedWithItsOwnNumber", "PR_KEI020_01", WithArg(entry("20261205", true), "ASEQ_NO", "1"), noRow},
       {"AdditionalSaleAdded", "PR_KEI020_01", entry("20261205", true), ""},
       {"AdjustmentAdded", "PR_KEI030_01", entry("20261204", false), ""}},
      kApprover, [this] { return stored(); });
  EXPECT_EQ(fx.scalar("SELECT SEQ_NO FROM KE030MS"), "1");
  EXPECT_EQ(fx.scalar("SELECT SEQ_NO FROM KE040MS"), "1");
}

// A re-closing request's reason is longer than 3 bytes in code page 949, whoever files it.
TEST_P(ClosingProcedureChecks, AReclosingReasonOfThreeBytesOrLessIsRefused) {
  const QString refusal = QStringLiteral("재마감사유를 올바르게 입력하지 않았습니다. 확인하시기 바랍니다.");
  const auto request = [](const char* reason) {
    return Params{{"ASALE_DATE", "20261203"}, {"ASTAT_GUBUN", "I"}, {"AREMAGAM_REMARKS", QString::fromUtf8(reason)}};
  };
  zelu::test::ExpectRefusals(fx.db(),
                             {{"Empty", "PR_KEI010_18", request(""), refusal},
                              {"TwoLetters", "PR_KEI010_18", request("ab"), refusal},
                              {"ThreeLettersInBlanks", "PR_KEI010_18", request(" abc "), refusal},
                              {"OneKoreanCharacter", "PR_KEI010_18", request("가"), refusal},
                              {"FourLetters", "PR_KEI010_18", request("abcd"), ""},
                              {"TwoKoreanCharacters", "PR_KEI010_18", request("정정"), ""}},
                             kApprover, [this] { return fx.scalar("SELECT COUNT(*) FROM KE020DT"); });
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KE020DT"), "2");
}

INSTANTIATE_TEST_SUITE_P(Backends, ClosingProcedureChecks, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
