// The network approval sheet stores only what it reads right: each field against its column
// before anything is stored, alike rows told apart on the values stored, a full card number
// never kept in clear; the same refusals on both backends.
#include <gtest/gtest.h>

#include <QFile>

#include "accounting/cards/approvalsheet.h"
#include "accounting/cards/kai041.h"
#include "platform/db/schemarunner.h"
#include "shell/createform.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

// A sheet row by its grid columns; the rest as an approval of 30012345 on 2026-12-01.
using Cells = std::vector<std::pair<int, QString>>;

class SheetChecks : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    fx = std::make_unique<zelu::test::DataModuleFixture>(GetParam());
    ZELU_REQUIRE_DB(fx->testDb());
    RegisterScreensUnderTest();
    form.reset(CreateForm<TfrmKAI041>());
  }
  void TearDown() override {
    form.reset();
    fx.reset();
  }
  void setRows(const std::vector<Cells>& rows) {
    form->rgrGrid->clearRows();
    for (const Cells& cells : rows) {
      const int r = form->rgrGrid->appendRow();
      const Cells base{{1, "승인"}, {2, "4518-42**-****-1234"}, {3, "20261201"}, {5, "50000"}, {8, "30012345"}, {16, "비씨카드"}};
      for (const auto& [column, text] : base) form->rgrGrid->setCell(r, column, text);
      for (const auto& [column, text] : cells) form->rgrGrid->setCell(r, column, text);
    }
  }
  QString save() {
    fx->messages.clear();
    form->bbtSave->click();
    return fx->messages.lastText();
  }
  QString count() { return fx->scalar("SELECT COUNT(*) FROM KA040MS"); }

  std::unique_ptr<zelu::test::DataModuleFixture> fx;
  std::unique_ptr<TfrmKAI041> form;
};

// Two equal partial cancellations of one approval, the second written otherwise: both stored,
// once, however often the sheet is read.
TEST_P(SheetChecks, AlikeRowsAreCountedOnTheValuesStored) {
  const struct {
    const char* name;
    Cells first, second;
  } cases[] = {
      {"signed and unsigned", {{5, "-20000"}}, {{5, "20000"}}},
      {"thousands separator", {{5, "20,000"}}, {{5, "20000"}}},
      {"trailing blank in the approval number", {{8, "30012345 "}}, {{8, "30012345"}}},
      {"blanks around the card number", {{2, " 4518-42**-****-1234"}}, {}},
      {"date written with dashes", {{3, "2026-12-01"}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fx->exec("DELETE FROM KA040MS");
    const Cells cancel{{1, "취소"}, {5, "20000"}, {10, "20261202"}, {11, "101010"}};
    Cells first = cancel, second = cancel;
    first.insert(first.end(), c.first.begin(), c.first.end());
    second.insert(second.end(), c.second.begin(), c.second.end());
    setRows({{{5, "60000"}}, first, second});
    for (int read = 1; read <= 2; ++read) {
      EXPECT_EQ(save(), "등록이 완료되었습니다.") << "read " << read;
      EXPECT_EQ(count(), "3") << "read " << read;
      EXPECT_EQ(fx->scalar("SELECT SUM(AGREE_AMT) FROM KA040MS"), "20000") << "read " << read;
      EXPECT_EQ(fx->scalar("SELECT COUNT(DISTINCT AGREE_NO || CARD_NO || AGREE_DATE) FROM KA040MS"), "1");
    }
  }
}

// A value that does not fit its column stops the save before anything is stored, naming the
// line and the field, alike on both backends (no database error text).
TEST_P(SheetChecks, AFieldThatDoesNotFitItsColumnStopsTheSave) {
  const QString thirty(30, QLatin1Char('7'));
  const struct {
    Cells cells;
    QString refusal;
  } cases[] = {
      {{{3, "어제"}}, "2번째 줄의 거래일자이(가) 날짜가 아닙니다 (어제)."},
      {{{3, "20261345"}}, "2번째 줄의 거래일자이(가) 날짜가 아닙니다 (20261345)."},
      {{{3, ""}}, "2번째 줄의 거래일자가 없습니다."},
      {{{5, "0"}}, "2번째 줄의 승인금액이 0입니다."},
      {{{5, "-50,000"}}, "2번째 줄의 승인의 승인금액이 음수입니다."},
      {{{1, "취소"}, {10, "20260230"}}, "2번째 줄의 취소일자이(가) 날짜가 아닙니다 (20260230)."},
      {{{29, "2026-13-01"}}, "2번째 줄의 입금예정일이(가) 날짜가 아닙니다 (20261301)."},
      {{{30, "내일"}}, "2번째 줄의 실입금일자이(가) 날짜가 아닙니다 (내일)."},
      {{{8, thirty}}, "2번째 줄의 승인번호이(가) 20자를 넘습니다 (30자)."},
      {{{20, thirty}}, "2번째 줄의 단말기이(가) 20자를 넘습니다 (30자)."},
      {{{39, "YES"}}, "2번째 줄의 일반단말기여부이(가) 1자를 넘습니다 (3자)."},
      {{{11, "10:15:30:00"}}, "2번째 줄의 취소시각이(가) 6자를 넘습니다 (8자)."},
      {{{16, QStringLiteral("비씨") + QChar(0) + QStringLiteral("카드")}}, "2번째 줄의 매입사에 제어 문자가 있습니다."},
      {{{2, QStringLiteral("4518") + QChar(0) + QStringLiteral("421234")}}, "2번째 줄의 카드번호에 제어 문자가 있습니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal.toStdString());
    setRows({{{8, "30012340"}}, c.cells});
    EXPECT_EQ(save(), c.refusal);
    EXPECT_EQ(fx->messages.boxes().size(), 1);
    EXPECT_EQ(count(), "0");
    EXPECT_EQ(form->rgrGrid->currentRow(), 1);
  }
  // The procedure refuses the same on its own, before anything is written.
  zelu::db::ProcParams p;
  for (auto [name, value] : {std::pair{"ACARD_NO", "4518-42**-****-1234"}, {"AAGREE_DATE", "20261345"},
                             {"AAGREE_NO", "30012345"}, {"ACANCEL_YN", "Y"}, {"AAGREE_AMT", "1000"}, {"ASTATUS", "I"}})
    p.setValue(name, QString::fromUtf8(value));
  zelu::db::DbTransaction tx(fx->db());
  try {
    SaveApprovalSheetRows(fx->db(), std::span(&p, 1));
    ADD_FAILURE() << "stored";
  } catch (const zelu::db::DbError& e) {
    EXPECT_EQ(e.message(), "거래일자이(가) 날짜가 아닙니다 (20261345).");
  }
  EXPECT_EQ(count(), "0");
}

// A row without its approval date or number is refused by the writer itself, called as the screen
// calls it or by name as another program could, with the check the screen calls: the comparison
// reads approvals by their date and number and would never see it.
TEST_P(SheetChecks, ARowWithoutItsApprovalDateOrNumberIsRefusedByTheWriter) {
  const auto row = [](const char* date, const char* number) {
    zelu::db::ProcParams p;
    for (auto [name, value] : {std::pair{"ACARD_NO", "4518-42**-****-1234"}, {"AAGREE_DATE", date}, {"AAGREE_NO", number},
                               {"ACANCEL_YN", "Y"}, {"AAGREE_AMT", "1000"}, {"ASTATUS", "I"}, {"AU_EMP_NO", "DEMO01"}})
      p.setValue(name, QString::fromUtf8(value));
    return p;
  };
  const struct {
    const char* name;
    zelu::db::ProcParams row;
    QString refusal;  // the writer's; the screen's check says it as ApprovalSheetRowProblem does
    QString problem;
  } cases[] = {
      {"NoDate", row("", "30012345"), "거래일자이(가) 없습니다.", "거래일자가 없습니다"},
      {"BlankDate", row("  ", "30012345"), "거래일자이(가) 없습니다.", "거래일자가 없습니다"},
      {"NoNumber", row("20261201", ""), "승인번호이(가) 없습니다.", "승인번호가 없습니다"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ApprovalSheetRowProblem(c.row), c.problem);
    {
      zelu::db::ProcParams p = c.row;
      zelu::db::DbTransaction tx(fx->db());
      try {
        SaveApprovalSheetRows(fx->db(), std::span(&p, 1));
        tx.commit();
        ADD_FAILURE() << "stored";
      } catch (const zelu::db::DbError& e) {
        EXPECT_EQ(e.message(), c.refusal);
      }
    }
    zelu::db::ProcParams byName = c.row;
    byName.setValue("AERROR_MSG", "");
    {
      zelu::db::DbTransaction tx(fx->db());
      zelu::db::ProcRegistry::find("PR_KAI040_01")(fx->db(), byName);
      if (byName.value("AERROR_MSG").isEmpty()) tx.commit();
      EXPECT_EQ(byName.value("AERROR_MSG"), c.refusal);
    }
    EXPECT_EQ(count(), "0");
  }
  // A whole sheet with one such row among good ones stores none of them.
  {
    std::vector<zelu::db::ProcParams> sheet{row("20261201", "30012345"), row("", "30012346"), row("20261201", "30012347")};
    zelu::db::DbTransaction tx(fx->db());
    EXPECT_THROW(SaveApprovalSheetRows(fx->db(), sheet), zelu::db::ProcRefusal);
  }
  EXPECT_EQ(count(), "0");
  // With both it is stored.
  zelu::db::ProcParams p = row("20261201", "30012345");
  zelu::db::DbTransaction tx(fx->db());
  SaveApprovalSheetRows(fx->db(), std::span(&p, 1));
  tx.commit();
  EXPECT_EQ(count(), "1");
}

// Called by name, a sheet row is stored unmatched: a comparison day sent is not taken.
TEST_P(SheetChecks, ASheetRowIsStoredWithoutAComparisonDay) {
  zelu::db::ProcParams p;
  for (auto [name, value] : {std::pair{"ACARD_NO", "4518-42**-****-1234"}, {"AAGREE_DATE", "20261201"},
                             {"AAGREE_NO", "30012345"}, {"ACANCEL_YN", "Y"}, {"AAGREE_AMT", "1000"}, {"ASTATUS", "I"},
                             {"ACOMPARE_DATE", "20261202"}, {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}})
    p.setValue(name, QString::fromUtf8(value));
  zelu::db::ProcRegistry::find("PR_KAI040_01")(fx->db(), p);
  EXPECT_EQ(fx->scalar("SELECT AGREE_NO || '|' || COALESCE(COMPARE_DATE, '-') FROM KA040MS"), "30012345|-");
}

// A card number the sheet gives in full is kept as the network masks one, never in clear; the
// upgrade masks the numbers stored before, so the sheet read again adds nothing.
TEST_P(SheetChecks, AFullCardNumberIsKeptMasked) {
  setRows({{{2, "4518-4400-1234-9876"}}, {{2, "9410123456781234"}, {8, "30012346"}}, {{2, "5310-11**-****-9012"}, {8, "30012347"}}});
  EXPECT_EQ(save(), "등록이 완료되었습니다.");
  EXPECT_EQ(zelu::test::RowsAsText(fx->db(), "SELECT CARD_NO FROM KA040MS ORDER BY AGREE_NO").join(','),
            "451844******9876,941012******1234,5310-11**-****-9012");
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KA040MS WHERE CARD_NO LIKE '%44001234%' OR CARD_NO LIKE '%12345678%'"), "0");

  // Rows stored in clear before, one with blanks around its approval number.
  fx->exec("DELETE FROM KA040MS");
  fx->exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, SHEET_AMT, CANCEL_YN, CARD_COMPANY_NAME) VALUES "
           "('20261201', '30012345 ', '4518-4400-1234-9876', 50000, 50000, 'Y', '비씨카드'), "
           "('20261201', '30012346', '9410123456781234', 50000, 50000, 'Y', '비씨카드'), "
           "('20261201', '30012347', '5310-11**-****-9012', 50000, 50000, 'Y', '비씨카드')");
  QFile f(QStringLiteral(":/schema/132_network_card_numbers.sql"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  for (const QString& statement : zelu::db::SchemaRunner::splitStatements(QString::fromUtf8(f.readAll())))
    fx->exec(statement);
  EXPECT_EQ(zelu::test::RowsAsText(fx->db(), "SELECT AGREE_NO || '|' || CARD_NO FROM KA040MS ORDER BY AGREE_NO").join(','),
            "30012345|451844******9876,30012346|941012******1234,30012347|5310-11**-****-9012");
  EXPECT_EQ(save(), "등록이 완료되었습니다.");
  EXPECT_EQ(count(), "3");
}

TEST(MaskedCardNo, KeepsTheFirstSixAndLastFourDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"4518440012349876", "451844******9876"}, {"4518-4400-1234-9876", "451844******9876"},
      {"3782 822463 10005", "378282*****0005"}, {"4518-42**-****-1234", "4518-42**-****-1234"},
      {"123456789012", "123456789012"},         {"", ""}};
  for (auto [in, out] : cases) EXPECT_EQ(MaskedCardNo(QString::fromUtf8(in)), out) << in;
}

}  // namespace

// A save with no sheet loaded, or with every row deleted, stores nothing and says so instead
// of reporting a registration.
TEST_P(SheetChecks, AnEmptyGridSaysThereIsNothingToSave) {
  for (const std::vector<Cells>& rows : {std::vector<Cells>{}, std::vector<Cells>{{}}}) {
    setRows(rows);
    while (form->rgrGrid->rowCount() > 0) form->rgrGrid->deleteRow(0);
    EXPECT_EQ(save(), "저장할 자료가 없습니다.");
    EXPECT_EQ(fx->messages.boxes().size(), 1);
    EXPECT_EQ(count(), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, SheetChecks, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
