// The reports read straight from the point-of-sale tables, on a small fixture, on both
// backends: each line, payment and additional amount counted once, the statement chosen by
// the date and "분개조정 전", the pay-code columns, menu kinds, guest counts and the terminal
// walk of a multi-outlet place.
#include <QStandardPaths>
#include <QTest>


#include "platform/db/sqlquery.h"
#include "reports/pos/kes020.h"
#include "reports/pos/kfs005.h"
#include "reports/pos/kfs020.h"
#include "reports/pos/kfs021.h"
#include "reports/pos/kfs030.h"
#include "shell/norowsfound.h"
#include "tests/reports/pos/posreports_fixture.h"

using zelu::test::ClosedReports;
using zelu::test::TestBackend;

namespace {

using zelu::test::PosReports;

TEST_P(PosReports, Kfs020CountsEachLineAndAmountOnce) {
  const char* d = "20261213";
  for (int i = 0; i < 3; ++i) line(d, "7001", "01", 1000, 900, "M1");
  menu("7001", "M1", "11");
  pay(d, "7001", "01", "110", 1000);
  pay(d, "7001", "01", "120", 2000);
  added(d, "7001", "110", 1, 500);  // two amounts of the same value under two pay codes
  added(d, "7001", "120", 1, 500);
  added(d, "7002", "110", 1, 300);  // only additional sales
  adjusted(d, "7003", 1, -200);     // only a negative adjustment
  pay(d, "6001", "01", "150", 700);
  pay(d, "6001", "01", "401", 100);
  pay(d, "6001", "01", "110", 50);
  line(d, "7004", "83", 5000, 5000);  // the adjustment terminal
  pay(d, "7004", "83", "110", 5000);
  pay(d, "7004", "01", "110", 100);
  // The office's cash paid to the deposit-refund outlet: no money taken, no line.
  fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, DIRECT_MANAGE_YN) VALUES ('9005', '보증금환불', 'Y')");
  pay(d, "9005", "82", "110", -3000);

  auto* s = static_cast<TfrmKFS020*>(openAny("KFS020"));
  EXPECT_EQ(s->medSaleDate->Text(), "20261214");
  EXPECT_EQ(s->rgrGrid->column(s->rgrGrid->columnIndex("NULL_A")).title(), "");  // a blank spacer
  EXPECT_TRUE(s->chkOldData->isChecked());
  const QStringList f = {"UPJANG_CODE", "CHA_AMT", "SALE_AMT", "NET_AMT", "IPGUM_AMT_401", "IPGUM_AMT", "IPGUM_AMT_110",
                         "IPGUM_AMT_115", "IPGUM_AMT_120", "IPGUM_AMT_150", "SALE_QTY", "GUB_1"};
  s->chkOldData->setChecked(false);
  s->medSaleDate->setText(d);
  s->bbtSearch->click();
  EXPECT_EQ(pick(s->rgrGrid, f).join('\n').toStdString(),
            QStringList({"6001|-50|0|0|-100|50|50|0|0|0|0|0", "7001|0|4,000|3,700|0|4,000|1,500|0|2,500|0|3|2,700",
                         "7002|0|300|300|0|300|300|0|0|0|0|0", "7003|0|-200|-200|0|-200|0|-200|0|0|0|0",
                         "7004|-100|5,000|5,000|0|5,100|5,100|0|0|0|0|0"})
                .join('\n')
                .toStdString());
  EXPECT_EQ(s->rgrGrid->footerText(s->rgrGrid->columnIndex("SALE_AMT")), "9,100");
  EXPECT_EQ(s->rgrGrid->footerText(s->rgrGrid->columnIndex("IPGUM_AMT")), "9,250");

  // On paper: the rows the screen shows, three lines a place, and "합  계" repeating the footers.
  for (const char* tool : {"pdftotext", "pdftoppm"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) ZELU_CANNOT_RUN(std::string(tool) + " not installed (poppler-utils)");
  const QString text = printedText(s->bbtPrint, "kfp020");
  const char* expectedLines[] = {"6001 단체 -50 0 0", "7001 라운지 0 4,000 3,700 0 300", "7002 추가만 0 300 300",
                                 "7003 조정만 0 -200 -200", "7004 조정포스 -100 5,000 5,000",
                                 "합 계 9,100 8,800 0 300 0 0 0 0 0 0 -100 9,250 6,950 -200 2,500"};
  for (const char* expected : expectedLines)
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  for (size_t i = 1; i < std::size(expectedLines); ++i)
    EXPECT_LT(text.indexOf(QString::fromUtf8(expectedLines[i - 1])), text.indexOf(QString::fromUtf8(expectedLines[i])));
  for (const char* expected : {"매출 및 입금현황", "마감일자 : 2026-12-13 일요일", "멀티업장대체", "선수금대체(예약)", "1/1", "KFP020"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

  // Before adjustments: terminal 83 left out; a place without sales lines shows zeros there.
  s->chkOldData->setChecked(true);
  s->bbtSearch->click();
  EXPECT_EQ(pick(s->rgrGrid, {"UPJANG_CODE", "SALE_AMT", "IPGUM_AMT"}).join(' ').toStdString(),
            "6001|0|50 7001|4,000|4,000 7004|0|100");

  // Empty result: the message, the date cleared.
  s->medSaleDate->setText("20200101");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "조회할 내용이 없습니다.");
  EXPECT_EQ(s->medSaleDate->Text(), "");
}

// A menu that kept last year's row (another kind) beside this year's: each line takes the row
// valid on its day, once, in KFS020 and in KFS030/KFS040. A place whose whole day was a refund
// is listed with its figures, so the footers and the printed "합  계" are the sums of the
// places listed.
TEST_P(PosReports, EachLineReadsTheMenuRowOfItsDayAndEveryPlaceWithAFigureIsListed) {
  const char* d = "20261213";
  fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, DIRECT_MANAGE_YN, SAUP_CODE2, SAUP_CODE3) "
          "VALUES ('8001', '렌탈', 'Y', '0502', '050201')");
  for (const char* place : {"7001", "8001"}) {
    menu(place, "M1", "22", "20250101", "20251231");  // last year's row: rental
    menu(place, "M1", "31", "20260101", "20261231");  // this year's: food
    for (int i = 0; i < 3; ++i) line(d, place, "01", 1000, 900, "M1");
    pay(d, place, "01", "110", 3000);
  }
  line(d, "7002", "01", -300, -300, "M1");  // a refund, the place's whole day
  pay(d, "7002", "01", "110", -300);

  auto* s = static_cast<TfrmKFS020*>(openAny("KFS020"));
  s->chkOldData->setChecked(false);
  s->medSaleDate->setText(d);
  s->bbtSearch->click();
  EXPECT_EQ(pick(s->rgrGrid, {"UPJANG_CODE", "CHA_AMT", "SALE_AMT", "NET_AMT", "VAT_AMT", "IPGUM_AMT", "IPGUM_AMT_110",
                              "SALE_QTY", "GUB_2", "GUB_3", "GUB_GITA"})
                .join('\n')
                .toStdString(),
            QStringList({"7001|0|3,000|2,700|300|3,000|3,000|3|0|2,700|0", "7002|0|-300|-300|0|-300|-300|0|0|0|-300",
                         "8001|0|3,000|2,700|300|3,000|3,000|3|0|2,700|0"})
                .join('\n')
                .toStdString());
  const std::pair<const char*, const char*> footers[] = {{"CHA_AMT", "0"},     {"SALE_AMT", "5,700"}, {"NET_AMT", "5,100"},
                                                         {"IPGUM_AMT", "5,700"}, {"SALE_QTY", "6"},     {"GUB_3", "5,400"}};
  for (const auto& [field, total] : footers)
    EXPECT_EQ(s->rgrGrid->footerText(s->rgrGrid->columnIndex(field)), total) << field;
  for (const char* tool : {"pdftotext", "pdftoppm"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) ZELU_CANNOT_RUN(std::string(tool) + " not installed (poppler-utils)");
  const QString text = printedText(s->bbtPrint, "kfp020-menu");
  for (const char* expected : {"7002 추가만 0 -300 -300", "합 계 5,700 5,100 0 600 0 0 0 0 0 0 0 5,700 5,700"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

  // The department lists: the lines once, under this year's kind (food, "31").
  const struct {
    const char* program;
    const char* rows;
  } lists[] = {
      {"KFS030", "식음팀|라운지|0|2,700|0|300|3,000|0|0|3,000\n|소계|0|2,700|0|300|3,000|0|0|3,000\n"
                 "|총계|0|2,700|0|300|3,000|0|0|3,000"},
      {"KFS040", "||0|2,700|0|300|3,000|0|0|3,000\n|소계|0|2,700|0|300|3,000|0|0|3,000\n"
                 "|총계|0|2,700|0|300|3,000|0|0|3,000"},
  };
  for (const auto& c : lists) {
    SCOPED_TRACE(c.program);
    open(c.program);
    search(d);
    EXPECT_EQ(rows().join('\n').toStdString(), c.rows);
  }
}

TEST_P(PosReports, Kfs020ChoosesTheEarlierStatementUpTo20141019) {
  EXPECT_EQ(Kfs020VariantFor("20141019", true), Kfs020Variant::Earlier);
  EXPECT_EQ(Kfs020VariantFor("20141020", false), Kfs020Variant::Reference);
  EXPECT_EQ(Kfs020VariantFor("20141020", true), Kfs020Variant::BeforeAdjustment);
  for (const char* d : {"20141019", "20141020"}) {
    adjusted(d, "7003", 1, -100);  // two adjustments of the same amount: -100 + -100 = -200 in both statements
    adjusted(d, "7003", 2, -100);
    pay(d, "7003", "01", "402", 50);  // counted only after 20141019
  }
  auto* s = static_cast<TfrmKFS020*>(openAny("KFS020"));
  s->chkOldData->setChecked(false);
  for (const auto& [d, expected] : {std::pair{"20141019", "7003|-200|-200"}, std::pair{"20141020", "7003|-200|-150"}}) {
    s->medSaleDate->setText(d);
    s->bbtSearch->click();
    EXPECT_EQ(pick(s->rgrGrid, {"UPJANG_CODE", "IPGUM_AMT_115", "IPGUM_AMT"}).join(' ').toStdString(), expected) << d;
  }
}

TEST_P(PosReports, Kfs021PayCodesOfDirectlyRunPlaces) {
  const char* d = "20261213";
  pay(d, "7001", "01", "110", 100);
  pay(d, "7001", "01", "999", 50);  // outside the eighteen columns
  pay(d, "7001", "01", "410", 7);
  pay(d, "7009", "01", "110", 1000);  // not directly run
  // The office's cash paid to the deposit-refund outlet: no money taken, no line.
  fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, DIRECT_MANAGE_YN) VALUES ('9005', '보증금환불', 'Y')");
  pay(d, "9005", "82", "110", -3000);
  pay(d, "9005", "82", "112", -500);
  open("KFS021");
  search(d);
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  ASSERT_EQ(rows().size(), 2) << rows().join('\n').toStdString();
  EXPECT_EQ(rows()[0].toStdString(), "7001|라운지|157|100|0|0|0|0|0|0|0|0|0|0|0|0|0|0|7|0|0");
  EXPECT_EQ(rows()[1].toStdString(), "총계||157|100|0|0|0|0|0|0|0|0|0|0|0|0|0|0|7|0|0");
  search("20200101");  // nothing: an empty grid, no box, the status line says so
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  EXPECT_EQ(screen->Message(), NoRowsFoundText);
  // KES020's payments of the outlet's office POS: the payments to the outlet are none.
  zelu::db::SqlQuery q(fx.db());
  q.run(Kes020PaymentsSql(), {{"SALE_DATE", d}, {"UPJANG_CODE", "9005"}, {"POS_NO", "82"}});
  EXPECT_FALSE(q.next());
}

TEST_P(PosReports, Kfs030MenuKindsAndRollup) {
  const char* d = "20261213";
  menu("7001", "M32", "32");
  menu("7001", "M31", "31");
  line(d, "7001", "01", 1000, 900, "M32");
  line(d, "7001", "01", 500, 450, "M31");
  line(d, "7001", "01", 9999, 9999, "NOMENU");  // no menu row: counted, in no kind column
  menu("7009", "M31", "31");
  line(d, "7009", "01", 800, 800, "M31");  // not directly run
  open("KFS030");
  search(d);
  EXPECT_EQ(rows().join('\n').toStdString(),
            "식음팀|라운지|0|11,349|0|150|500|0|0|11,499\n|소계|0|11,349|0|150|500|0|0|11,499\n|총계|0|11,349|0|150|500|0|0|11,499");
  open("KFS040");
  search(d);
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  EXPECT_EQ(screen->Message(), NoRowsFoundText);
}

TEST_P(PosReports, Kfs005GuestsOnceAnd4053Under1002) {
  const char* d = "20261213";
  line(d, "1001", "01", 100, 100);
  line(d, "1001", "01", 200, 200);
  fx.exec("INSERT INTO SA090MS (SALE_DATE, UPJANG_CODE, D_GUESTS) VALUES ('20261213', '1001', 30)");
  line(d, "1002", "01", 0, 0);  // a zero room line: left out
  line(d, "4053", "01", 400, 400, "M1", 2);
  line(d, "7001", "01", 0, 0, "M1", 5);  // a zero line of another place: listed
  auto* s = static_cast<TfrmKFS005*>(openAny("KFS005"));
  s->medTaskDateFrom->setText(d);
  s->bbtSearch->click();
  EXPECT_EQ(pick(s->rgrGrid, {"GUBUN", "SALE_QTY", "NET_AMT", "TOT"}).join(' ').toStdString(),
            "객실1|30|300|300 객실별관|2|400|400 라운지|5|0|0");
  EXPECT_EQ(s->cdsQuery.text(1, QStringLiteral("UPJANG_CODE")), "4053");
  EXPECT_EQ(s->rgrGrid->footerText(0), "3");
  EXPECT_EQ(s->rgrGrid->footerText(s->rgrGrid->columnIndex("NET_AMT")), "700");
  s->medTaskDateFrom->setText("20200101");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
}

// The card payments of a terminal of an outlet without its name row are its detail too.
TEST_P(PosReports, Kes020ShowsTheCardsOfAnOutletWithoutItsNameRow) {
  const char* d = "20261214";
  usePersonalKey();
  fx.exec("INSERT INTO JA020MS (UPJANG_CODE, MULTI_UPJANG_CODE) VALUES ('9000', '7777')");
  line(d, "7777", "01", 700, 700);
  fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, CARD_NO, AGREE_NO) "
          "VALUES ('20261214', '7777', '01', '78', 'Y', 1, 700, FN_ZA010MS_03('1234567812345678'), 'A2')");
  auto* s = static_cast<TfrmKES020*>(openAny("KES020"));
  s->edt_upjang_code->setFocus();
  QTest::keyClicks(s->edt_upjang_code, "9000");
  QTest::keyClick(s->edt_upjang_code, Qt::Key_Return);
  ASSERT_GT(s->rgrGrid->rowCount(), 0);
  s->rgrGrid->setCurrentCell(0, 1);
  ASSERT_EQ(s->rgrGrid2->rowCount(), 1);
  EXPECT_EQ(s->rgrGrid2->displayText(0, 4), "700");
}

TEST_P(PosReports, Kes020TerminalsPaymentsAndCards) {
  const char* d = "20261214";
  usePersonalKey();
  fx.exec("INSERT INTO JA020MS (UPJANG_CODE, MULTI_UPJANG_CODE) VALUES ('9000', '7001')");
  fx.exec("INSERT INTO JA020MS (UPJANG_CODE, MULTI_UPJANG_CODE) VALUES ('9000', '7002')");
  line(d, "7001", "01", 1000, 1000);
  line(d, "7002", "01", 500, 500);
  line(d, "7001", "02", 300, 300);
  pay(d, "7001", "01", "120", 800);
  pay(d, "7001", "01", "000", 200);  // never shown
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '120', '신용카드')");
  fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, CARD_NO, AGREE_NO) "
          "VALUES ('20261214', '7001', '01', '77', 'Y', 1, 800, FN_ZA010MS_03('1234567812345678'), 'A1')");
  auto* s = static_cast<TfrmKES020*>(openAny("KES020"));
  s->edt_upjang_code->setFocus();
  QTest::keyClicks(s->edt_upjang_code, "9000");
  QTest::keyClick(s->edt_upjang_code, Qt::Key_Return);  // looked up without leaving the edit
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  ASSERT_EQ(s->rgrGrid->rowCount(), 6);
  QStringList shown;
  for (int r = 0; r < 6; ++r) shown << s->rgrGrid->cell(r, 0) + ":" + s->rgrGrid->displayText(r, 1) + ":" + s->rgrGrid->displayText(r, 2);
  EXPECT_EQ(shown.join(' ').toStdString(), "01:라운지:1,000 01:추가만:500 01:소계:1,500 02:라운지:300 02:소계:300 합계::1,800");
  EXPECT_TRUE(s->rgrGrid->column(0).blankRepeats());
  EXPECT_FALSE(s->bbtSearch->isEnabled());
  EXPECT_FALSE(s->edt_upjang_code->isEnabled());
  ASSERT_EQ(s->rgrGrid1->rowCount(), 1);
  EXPECT_EQ(s->rgrGrid1->displayText(0, 0), "신용카드");
  ASSERT_EQ(s->rgrGrid2->rowCount(), 1);
  EXPECT_EQ(s->rgrGrid2->cell(0, 5), "1234-5678-XXXX-5678");
  // The card number arrives as stored; the masked one is made from one read in clear.
  const zelu::grid::Dataset* cards = s->rgrGrid2->dataset();
  const QString stored = cards->storedValue(0, cards->fieldIndex("STORED_CARD_NO")).toString();
  EXPECT_TRUE(stored.startsWith("ZE1:") || stored.startsWith("ZP2:")) << stored.toStdString();
  EXPECT_EQ(cards->decodeCalls(), 1);
  s->rgrGrid->setCurrentCell(2, 1);  // a subtotal row: both details empty
  EXPECT_EQ(s->rgrGrid1->rowCount(), 0);
  EXPECT_EQ(s->rgrGrid2->rowCount(), 0);
  QTest::keyClick(s, Qt::Key_F8);
  EXPECT_TRUE(s->bbtSearch->isEnabled());
  EXPECT_EQ(s->rgrGrid->rowCount(), 0);

  // A place without members: the message, back to input with the code cleared.
  s->edt_upjang_code->setText("7001");
  s->edtExit(s->edt_upjang_code);
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(s->edt_upjang_code->text(), "");
  EXPECT_TRUE(s->bbtSearch->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Backends, PosReports, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
