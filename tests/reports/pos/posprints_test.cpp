// The point-of-sale reports on paper, read back from the PDF: the deposit detail and the
// hotel and leisure sales print their stacked lines and their own headings, their lines and
// totals agreeing with the screen; and the business-place lookup of the POS sales screen.
#include <QStandardPaths>

#include "reports/pos/kes020.h"
#include "shell/kah030.h"
#include "tests/reports/pos/posreports_fixture.h"
#include "tests/seasonticket/common/modal.h"

namespace {

using zelu::test::TestBackend;

class PosPrints : public zelu::test::PosReports {
 protected:
  void SetUp() override {
    PosReports::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* tool : {"pdftotext", "pdftoppm"})
      if (QStandardPaths::findExecutable(tool).isEmpty()) ZELU_CANNOT_RUN(std::string(tool) + " not installed (poppler-utils)");
  }
  // Each expected text is on the page, in the order given.
  static void expectInOrder(const QString& text, const std::vector<const char*>& expected) {
    qsizetype at = 0;
    for (const char* e : expected) {
      const qsizetype found = text.indexOf(QString::fromUtf8(e), at);
      EXPECT_GE(found, 0) << e << "\n" << text.toStdString();
      if (found >= 0) at = found;
    }
  }
};

// A stack's columns share one slot wherever they stand in the list, each on the next line;
// other columns keep slots of their own, side-by-side groups included.
TEST(PrintColumnSlots, StacksShareASlotLineByLine) {
  using zelu::grid::GroupLayout;
  const std::vector<ClosedReportColumn> columns = {
      {"A", "a", 50, ClosedColumnKind::Text},
      {"B", "b", 100, ClosedColumnKind::Amount, StackTitle(0), GroupLayout::Stacked},
      {"C", "c", 100, ClosedColumnKind::Amount, StackTitle(1), GroupLayout::Stacked},
      {"D", "d", 150, ClosedColumnKind::Amount, StackTitle(0), GroupLayout::Stacked},
      {"E", "e", 100, ClosedColumnKind::Amount, "매출"},
      {"F", "f", 100, ClosedColumnKind::Amount, StackTitle(0), GroupLayout::Stacked},
  };
  const PrintColumnSlots placed = LayOutPrintColumns(columns, 1000);  // slots 50 + 150 + 100 + 100 = 400
  EXPECT_EQ(placed.lines, 3);
  EXPECT_EQ(placed.line, (std::vector<int>{-1, 0, 0, 1, -1, 2}));
  EXPECT_EQ(placed.x, (std::vector<double>{0, 125, 500, 125, 750, 125}));
  EXPECT_EQ(placed.width, (std::vector<double>{125, 375, 250, 375, 250, 375}));
}

TEST_P(PosPrints, Kfp021TwoLinesAPlaceAndItsOwnHeadings) {
  const char* d = "20261213";
  pay(d, "7001", "01", "110", 100);
  pay(d, "7001", "01", "999", 50);  // outside the eighteen columns
  pay(d, "7001", "01", "410", 7);   // second line
  pay(d, "7002", "01", "120", 1200);
  pay(d, "7002", "01", "420", 30);
  open("KFS021");
  search(d);
  ASSERT_EQ(rows().size(), 3);
  const QString total = rows().last();
  EXPECT_EQ(total.toStdString(), "총계||1,387|100|1,200|0|0|0|0|0|0|0|0|0|0|0|0|0|7|30|0");

  const QString text = printedText(screen->bbtPrint, "kfp021");
  // The headings: the upper line's nine codes above the lower line's, with the paper's two
  // names for 410 and 420.
  expectInOrder(text, {"입금상세현황", "마감일자 : 2026-12-13 일요일"});
  expectInOrder(text, {"현금", "신용카드", "예약대체(입금)", "영업장코드", "영업장명", "입금금액", "상품권", "Refund1",
                       "객실선수금대체", "단체선수금대체", "예약(판매)"});
  EXPECT_FALSE(text.contains(QStringLiteral("선수금대체(객실)"))) << text.toStdString();
  // Each place on two lines, the grand total last with the screen's figures.
  expectInOrder(text, {"7001 라운지 157 100 0 0 0 0 0 0 0 0 0 0 0 0 0 0 7 0 0",
                       "7002 추가만 1,230 0 1,200 0 0 0 0 0 0 0 0 0 0 0 0 0 0 30 0",
                       "총계 1,387 100 1,200 0 0 0 0 0 0 0 0 0 0 0 0 0 7 30 0", "1/1"});
}

TEST_P(PosPrints, Kfp030AndKfp040HeadTheMenuKindsOthers) {
  const char* d = "20261213";
  menu("7001", "M31", "31");
  menu("7001", "M99", "99");
  line(d, "7001", "01", 500, 450, "M31");
  line(d, "7001", "01", 200, 200, "M99");
  fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, DIRECT_MANAGE_YN, SAUP_CODE2, SAUP_CODE3) "
          "VALUES ('8001', '렌탈', 'Y', '0103', '010301')");
  menu("8001", "M33", "33");
  line(d, "8001", "01", 300, 300, "M33");
  const struct {
    const char* program;
    const char* screenTitles;  // the menu-kind columns on screen
    const char* title;
    const char* rows;
  } cases[] = {
      {"KFS030", "식료|음료|기타", "린델 식음&직영 매출(식/음료)",
       "식음팀 라운지 0 650 0 50 500 0 200 700 소계 0 650 0 50 500 0 200 700 총계 0 650 0 50 500 0 200 700"},
      {"KFS040", "기타1|기타2|기타3", "레져부문 매출 조회", "소계 0 300 0 0 0 300 0 300 총계 0 300 0 0 0 300 0 300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    open(c.program);
    search(d);
    QStringList titles;
    for (int col = 6; col <= 8; ++col) titles << screen->rgrGrid->column(col).title();
    EXPECT_EQ(titles.join('|').toStdString(), c.screenTitles);
    ASSERT_FALSE(rows().isEmpty());
    const QString text = printedText(screen->bbtPrint, QString::fromLatin1(c.program).toLower());
    expectInOrder(text, {c.title, "마감일자 : 2026-12-13 일요일", "구분", "매출", "사업부", "업장명", "이용객수", "NET", "SVC",
                         "VAT", "기타1", "기타2", "기타3", "계", c.rows, "1/1"});
    EXPECT_FALSE(text.contains(QStringLiteral("식료"))) << text.toStdString();
  }
}

TEST_P(PosPrints, Kes020LooksThePlaceUp) {
  const char* d = "20261214";
  fx.exec("INSERT INTO JA020MS (UPJANG_CODE, MULTI_UPJANG_CODE) VALUES ('9000', '7001')");
  line(d, "7001", "01", 1000, 1000);
  auto* s = static_cast<TfrmKES020*>(openAny("KES020"));

  // A code typed without leaving the edit: Enter looks its name up, then searches.
  s->edt_upjang_code->setFocus();
  QTest::keyClicks(s->edt_upjang_code, "9000");
  QTest::keyClick(s->edt_upjang_code, Qt::Key_Return);
  EXPECT_EQ(s->wlb_upjang_code_name->text(), "멀티");
  EXPECT_EQ(s->rgrGrid->rowCount(), 3) << fx.messages.lastText().toStdString();

  // F1 in the code edit opens the lookup; the chosen place fills code and name.
  QTest::keyClick(s, Qt::Key_F8);
  ASSERT_TRUE(s->edt_upjang_code->isEnabled());
  s->edt_upjang_code->clear();
  s->edt_upjang_code->setFocus();
  zelu::test::onModal([](QDialog* dialog) {
    auto* popup = static_cast<TfrmKAH030*>(dialog);
    QTest::keyClick(popup->edt_Upjang_Name, Qt::Key_Return);  // every place, by code
    int row = 0;
    while (row < popup->rgrGrid->rowCount() && popup->rgrGrid->displayText(row, 0) != "9000") ++row;
    ASSERT_LT(row, popup->rgrGrid->rowCount());
    popup->rgrGrid->setCurrentCell(row, 0);
    QTest::keyClick(popup->rgrGrid->view(), Qt::Key_Return);
  });
  QTest::keyClick(s->edt_upjang_code, Qt::Key_F1);
  EXPECT_EQ(zelu::test::dropModalDrives(), 0);
  EXPECT_EQ(s->edt_upjang_code->text(), "9000");
  EXPECT_EQ(s->wlb_upjang_code_name->text(), "멀티");
  EXPECT_EQ(s->rgrGrid->rowCount(), 0);  // a lookup does not search

  // Closed without a choice: code and name stay, the focus back in the edit.
  zelu::test::onModal([](QDialog* dialog) { dialog->reject(); });
  QTest::keyClick(s->edt_upjang_code, Qt::Key_F1);
  EXPECT_EQ(s->edt_upjang_code->text(), "9000");
  EXPECT_EQ(s->wlb_upjang_code_name->text(), "멀티");
  EXPECT_EQ(s->focusWidget(), s->edt_upjang_code);
}

INSTANTIATE_TEST_SUITE_P(Backends, PosPrints, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
