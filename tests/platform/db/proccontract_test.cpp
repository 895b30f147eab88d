#include <gtest/gtest.h>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/proccontract.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestDatabase;

namespace {

// A contract of every kind, as a procedure states it; the posting-day rule is a stand-in that
// names the day it was asked about.
const ProcContract kContract{
    {{.name = "ASALE_DATE", .label = "매출일자", .kind = ParamKind::PostingDay, .required = true},
     {.name = "ABASE_DATE", .label = "기준일자", .kind = ParamKind::Day},
     {.name = "AUPJANG_CD", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true},
     {.name = "AKIND", .label = "구분", .kind = ParamKind::Code, .values = {"1", "2"}},
     {.name = "AREMARKS", .label = "비고", .kind = ParamKind::Text, .length = 5},
     {.name = "AAMT", .label = "금액", .kind = ParamKind::Amount, .required = true, .statuses = {"1", "2"}},
     {.name = "AADJ_AMT", .label = "조정금액", .kind = ParamKind::Amount, .negative = true},
     {.name = "AQTY", .label = "수량", .kind = ParamKind::Count},
     {.name = "ASHEET_NO", .label = "시트번호", .kind = ParamKind::Code, .required = true, .onlyWith = "ASHEET_ROW"}},
    "none"};

ProcParams Valid() {
  ProcParams p;
  for (const auto& [n, v] : std::initializer_list<std::pair<const char*, const char*>>{
           {"ASALE_DATE", "20161201"}, {"AUPJANG_CD", "1001"}, {"AAMT", " 1000 "}, {"AEDITSTATUS", "2"}})
    p.setValue(n, v);
  return p;
}

class ProcContractCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPostingDayRule([](DbConnection&, const QString& label, const QString& day) {
      return day == "20161201" ? QString() : label + " 닫힌 날 " + day;
    });
  }
  void TearDown() override { SetPostingDayRule({}); }
  TestDatabase tdb;
};

}  // namespace

TEST_F(ProcContractCheck, FirstBrokenRuleIsRefusedNamingItsField) {
  ASSERT_TRUE(tdb.available());
  const struct {
    const char* param;
    QString value;
    QString refusal;
  } cases[] = {
      {"AREMARKS", "", ""},  // valid as given
      {"ASALE_DATE", "20161202", "매출일자 닫힌 날 20161202"},
      {"ASALE_DATE", "", "매출일자이(가) 없습니다."},
      {"ABASE_DATE", "2016011", "기준일자이(가) 날짜가 아닙니다 (2016011)."},
      {"ABASE_DATE", "20160230", "기준일자이(가) 날짜가 아닙니다 (20160230)."},
      {"AUPJANG_CD", " ", "영업장이(가) 없습니다."},
      {"AUPJANG_CD", "10011", "영업장이(가) 4자를 넘습니다 (5자)."},
      {"AKIND", "3", "구분이(가) 처리할 수 없는 값입니다 (3)."},
      {"AREMARKS", "가나다라마바", "비고이(가) 5자를 넘습니다 (6자)."},
      {"AAMT", "-10000", "금액에 음수는 입력할 수 없습니다 (-10000)."},
      {"AAMT", "abc", "금액이(가) 숫자가 아닙니다 (abc)."},
      {"AAMT", "1.5", "금액이(가) 숫자가 아닙니다 (1.5)."},
      {"AAMT", "999999999999999999999999999999", "금액이(가) 너무 큽니다 (99999999999999999999)."},
      {"AADJ_AMT", "-5000", ""},
      {"AADJ_AMT", "- 5", "조정금액이(가) 숫자가 아닙니다 (- 5)."},
      {"AQTY", "-1", "수량에 음수는 입력할 수 없습니다 (-1)."},
      {"AQTY", "9223372036854775808", "수량이(가) 너무 큽니다 (9223372036854775808)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.param) + "=" + c.value.toStdString());
    ProcParams p = Valid();
    p.setValue(c.param, c.value);
    EXPECT_EQ(ContractRefusal(tdb.db(), kContract, p).toStdString(), c.refusal.toStdString());
  }
  // A delete passes only its key: the amount's rule holds for inserts and updates.
  ProcParams del = Valid();
  del.setValue("AEDITSTATUS", "3");
  del.setValue("AAMT", "");
  EXPECT_EQ(ContractRefusal(tdb.db(), kContract, del), "");
  // A rule of the other caller's parameters holds only when the call passes them.
  ProcParams sheet = Valid();
  sheet.setValue("ASHEET_ROW", "1");
  EXPECT_EQ(ContractRefusal(tdb.db(), kContract, sheet), "시트번호이(가) 없습니다.");
  SetPostingDayRule({});
  EXPECT_THROW(ContractRefusal(tdb.db(), kContract, Valid()), DbError);
}

TEST_F(ProcContractCheck, RegistryChecksTheContractBeforeTheProcedureRuns) {
  ASSERT_TRUE(tdb.available());
  int runs = 0;
  ProcRegistry::add("PR_TST086_01", kContract, [&runs](DbConnection&, ProcParams&) { ++runs; });
  EXPECT_TRUE(ProcRegistry::names().contains("PR_TST086_01"));
  EXPECT_EQ(ProcRegistry::contract("pr_tst086_01").params.size(), kContract.params.size());

  // The refusal reaches the caller where it reads refusals: AERROR_MSG when it passes one, else
  // thrown, never a silent return a caller would take for a write.
  ProcParams bad = Valid();
  bad.setValue("AAMT", "abc");
  try {
    ProcRegistry::find("PR_TST086_01")(tdb.db(), bad);
    ADD_FAILURE() << "not refused";
  } catch (const ProcRefusal& e) {
    EXPECT_EQ(e.message(), "금액이(가) 숫자가 아닙니다 (abc).");
  }
  bad.setValue("AERROR_MSG", "");
  ProcRegistry::find("PR_TST086_01")(tdb.db(), bad);
  EXPECT_EQ(bad.value("AERROR_MSG"), "금액이(가) 숫자가 아닙니다 (abc).");
  EXPECT_EQ(runs, 0);

  // The stored-procedure component meets the same check.
  StoredProc proc(tdb.db(), "PR_TST086_01");
  proc.declareOutput("AERROR_MSG");
  const ProcParams valid = Valid();
  for (const QString& n : valid.names()) proc.setParam(n, valid.value(n));
  proc.setParam("AUPJANG_CD", "");
  EXPECT_THROW(proc.execRow({}, {}), ProcRefusal);
  EXPECT_EQ(runs, 0);
  proc.setParam("AUPJANG_CD", "1001");
  proc.execRow({}, {});
  EXPECT_EQ(runs, 1);
  // A caller that declares no AERROR_MSG and runs exec() gets the refusal thrown.
  StoredProc plain(tdb.db(), "PR_TST086_01");
  for (const QString& n : valid.names()) plain.setParam(n, valid.value(n));
  plain.setParam("AAMT", "abc");
  EXPECT_THROW(plain.exec(), ProcRefusal);
  EXPECT_EQ(runs, 1);
}

namespace {
// The rules of meaning: a code of its master (a common-code list, a master valid on a day), a day
// between another parameter's day and the business date, an amount that is what its parts make,
// a count that fits an INTEGER column, and a check that reads the database.
ProcContract MeaningContract() {
  return {{{.name = "ABASE_DATE", .label = "기준일자", .kind = ParamKind::Day},
           {.name = "ACARD", .label = "카드사", .kind = ParamKind::Code,
            .master = {.table = "ZX010MS", .column = "DETAIL", .filterColumn = "HEAD", .filterValue = "Z0090",
                       .validFrom = "ITEM1", .validTo = "ITEM2", .dayParam = "ABASE_DATE"}},
           {.name = "AGIVE_DATE", .label = "지급일자", .kind = ParamKind::Day, .notBefore = "ABASE_DATE",
            .notAfter = kBusinessDay},
           {.name = "APAY_CODE", .label = "입금방법", .kind = ParamKind::Code, .length = 3,
            .master = {.table = "ZX010MS", .column = "DETAIL", .filterColumn = "HEAD", .filterValue = "Z0016"}},
           {.name = "APRICE", .label = "차액", .kind = ParamKind::Amount, .negative = true},
           {.name = "AFEE", .label = "수수료", .kind = ParamKind::Amount},
           {.name = "ATOTAL", .label = "입금액", .kind = ParamKind::Amount,
            .equals = {.plus = {"APRICE", "AFEE"}, .label = "차액과 수수료의 합계"}},
           {.name = "AQTY", .label = "수량", .kind = ParamKind::Count, .max = kIntegerColumnMax},
           {.name = "AAMT", .label = "금액", .kind = ParamKind::Amount}},
          "none",
          {{.name = "at most two rows of the day",
            .badClass = badclass::kLimitReached,
            .refusal = [](DbConnection& db, const ProcParams& p) -> QString {
              SqlQuery q(db);
              q.run("SELECT COUNT(*) AS N FROM ZX010MS WHERE HEAD = 'Z0091' AND DETAIL_NAME = :D", {{"D", p.value("ABASE_DATE")}});
              q.next();
              return q.int64("N") >= 2 ? QStringLiteral("두 번까지만 처리할 수 있습니다.") : QString();
            },
            .breaking = [](DbConnection&, ProcParams&) {}}}};
}
}  // namespace

TEST_F(ProcContractCheck, RulesOfMeaningRefuseWhatNamesNothingOrIsOutOfRange) {
  ASSERT_TRUE(tdb.available());
  DbConnection& db = tdb.db();
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  SqlQuery q(db);
  q.run("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금'), ('Z0021', '999', '가')");
  // A card company valid through November (its validity in ITEM1 and ITEM2).
  q.run("INSERT INTO ZX010MS (HEAD, DETAIL, ITEM1, ITEM2) VALUES ('Z0090', '7', '20260101', '20261130')");
  const ProcContract contract = MeaningContract();
  const auto valid = [] {
    ProcParams p;
    for (const auto& [n, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ABASE_DATE", "20261105"}, {"AGIVE_DATE", "20261110"}, {"APAY_CODE", "110"}, {"ACARD", "7"},
             {"APRICE", "100000"}, {"AFEE", "40000"}, {"ATOTAL", " 140000 "}, {"AQTY", "2147483647"}})
      p.setValue(n, v);
    return p;
  };
  const struct {
    const char* param;
    QString value;
    QString refusal;
  } cases[] = {
      {"AQTY", "2147483647", ""},
      {"AGIVE_DATE", "20261104", "지급일자(2026-11-04)이(가) 기준일자(2026-11-05)보다 앞섭니다."},
      {"AGIVE_DATE", "20261105", ""},
      {"AGIVE_DATE", "20261214", ""},
      {"AGIVE_DATE", "20261215", "지급일자(2026-12-15)이(가) 업무일자(2026-12-14) 이후입니다."},
      {"AGIVE_DATE", "", ""},
      {"ABASE_DATE", "", ""},  // no base day: the business date alone bounds the day; any card of the list
      {"APAY_CODE", "999", "입금방법이(가) 등록되지 않은 코드입니다 (999)."},  // a code of another list
      {"APAY_CODE", "", ""},
      {"ACARD", "8", "카드사이(가) 등록되지 않은 코드입니다 (8)."},
      {"ABASE_DATE", "20261201", "카드사이(가) 등록되지 않은 코드입니다 (7)."},  // no longer valid on the day
      {"ATOTAL", "140001", "입금액(140001)이(가) 차액과 수수료의 합계(140000)와(과) 다릅니다."},
      {"ATOTAL", "100000", "입금액(100000)이(가) 차액과 수수료의 합계(140000)와(과) 다릅니다."},
      // Parts that fit qint64 but whose sum does not: refused, never wrapped round to match.
      {"APRICE", "9223372036854775807", "차액과 수수료의 합계이(가) 너무 큽니다."},
      {"AQTY", "2147483648", "수량이(가) 너무 큽니다 (2147483648)."},
      {"AAMT", "-9223372036854775808", "금액에 음수는 입력할 수 없습니다 (-9223372036854775808)."},
      {"AQTY", "-9223372036854775808", "수량에 음수는 입력할 수 없습니다 (-9223372036854775808)."},
      {"AAMT", "-0", ""},
      {"AFEE", "abc", "수수료이(가) 숫자가 아닙니다 (abc)."},  // the form first, then what derives from it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.param) + "=" + c.value.toStdString());
    ProcParams p = valid();
    p.setValue(c.param, c.value);
    EXPECT_EQ(ContractRefusal(db, contract, p).toStdString(), c.refusal.toStdString());
  }
  // One field alone, as a screen asks before it sends: its form, then its meaning.
  ProcParams p = valid();
  p.setValue("APAY_CODE", "999");
  p.setValue("AFEE", "abc");
  EXPECT_EQ(RuleRefusal(db, contract, "APAY_CODE", p), "입금방법이(가) 등록되지 않은 코드입니다 (999).");
  EXPECT_EQ(RuleRefusal(db, contract, "AGIVE_DATE", p), "");
  EXPECT_EQ(RuleRefusal(db, contract, "ANONE", p), "");
  // The check runs last, with the database as the writer's transaction sees it.
  q.run("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0091', '1', '20261105')");
  EXPECT_EQ(ContractRefusal(db, contract, valid()), "");
  q.run("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0091', '2', '20261105')");
  EXPECT_EQ(ContractRefusal(db, contract, valid()), "두 번까지만 처리할 수 있습니다.");
  zelu::AppClock::reset();
}
