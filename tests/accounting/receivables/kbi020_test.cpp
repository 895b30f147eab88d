// The receivable payment screen and its collection popup driven as the office drives them,
// on both backends: a member with charges at two places (one charged twice alike) and a
// settlement from before the range.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTest>
#include <atomic>
#include <thread>

#include "accounting/closing/kei010.h"
#include "accounting/receivables/kbi020.h"
#include "accounting/receivables/kbi020_popup.h"
#include "accounting/receivables/kbi020_procs.h"
#include "accounting/receivables/receivablemember.h"
#include "platform/db/connection.h"
#include "platform/db/storedproc.h"
#include "platform/grid/gridmodel.h"
#include "shell/k0main.h"
#include "shell/panelinput.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/accounting/closing/closingsteps.h"
#include "tests/support/procrefusal.h"

// Exercises the receivable screen, its collection popup and the procedures behind them against a
// seeded member with 185,000 in charges and 6,000 in settlements. Some tests go the whole way from
// a search through the payment button into the popup; others open the popup directly with a chosen
// total, or call the procedures with parameters. What was stored is then read back with SQL.
// Because the fixture already holds two settlement rows, the counts are taken relative to them.
// The business date is fixed at 2026-12-21, and the date rules are measured against it.
void RegisterScreensUnderTest();
void RegisterClosingScreens();

using zelu::test::TestBackend;

namespace {

class Kbi020 : public ::testing::TestWithParam<TestBackend> {
 protected:
  Kbi020() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('1001', '프런트', '10', 'Y'), "
            "('3010', '렌탈', '30', 'Y'), ('3020', '매점', '30', 'Y'), ('3090', '폐점', '30', 'N')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('J0003', '10', '객실', NULL), "
            "('J0003', '30', '식음', NULL), ('Z0016', '110', '현금', NULL), ('Z0016', '125', '이지체크', NULL), "
            "('Z0021', '01', '비씨카드', '00701234'), ('Z0021', '02', '국민카드', '00702345'), "
            "('Z0023', '941012', '비씨', '941012')");
    fx.exec("UPDATE ZX010MS SET ITEM2 = '01' WHERE HEAD = 'Z0023'");
    fx.exec("INSERT INTO KA010MS (CARD_NO_CLASS_1, CARD_NO_CLASS_4, CARD_COMPANY_CODE) VALUES ('9410', '12', '01')");
    fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0012345678', '김미수'), ('00123456', '박외상')");
    // With a search from 2026-12-01 the first three charges count, 50,000 + 18,000 + 18,000 =
    // 86,000. The one from November brings the member's whole debt to 185,000, so the tests can
    // tell the sum shown from the sum owed.
    charge("20261201", "1001", 50000);
    charge("20261205", "3010", 18000);
    charge("20261205", "3010", 18000);
    charge("20261120", "3010", 99000);  // before the range
    // The second settlement has an amount of zero and is there to be left out of the list. Both
    // rows stay in KB020DS for the whole test, which is why written() takes two off.
    fx.exec("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, PAY_CODE, INCOMING, REMARKS) VALUES "
            "('0012345678', '20261125', '9991', '20261125', '110', 6000, '지난달'), "
            "('0012345678', '20261126', '9991', '20261126', '125', 0, 'zero')");
  }
  // The tester works on the model of the screen's grid, so it goes before the screen does.
  void TearDown() override {
    zelu::test::dropModalDrives();
    tester.reset();
    screen.reset();
  }
  // Each call inserts its own row, so two calls with the same values stand for two separate
  // charges on one day at one place.
  void charge(const char* date, const char* place, qint64 amount, const char* member = "0012345678") {
    fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:M, :D, :U, :A)",
            {{"M", member}, {"D", date}, {"U", place}, {"A", amount}});
  }
  void open() {
    screen.reset(static_cast<TfrmKBI020*>(ScreenFactory::createProgram("KBI020")));
    ASSERT_NE(screen, nullptr);
    screen->resize(1024, 700);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    // The model tester watches the charge grid while the test fills and empties it. In Warning
    // mode a broken model rule is logged and does not stop the run.
    tester = std::make_unique<QAbstractItemModelTester>(screen->rgrGrid->gridModel(),
                                                        QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  // Return in the member field is what starts the search, so both dates have to be in place before
  // the key is sent.
  void search(const QString& from, const QString& to, const QString& member) {
    screen->med_sale_date_from->setText(from);
    screen->med_sale_date_to->setText(to);
    screen->edt_Member_No->setFocus();
    screen->edt_Member_No->setText(member);
    QTest::keyClick(screen->edt_Member_No, Qt::Key_Return);
  }
  // Takes the cell values of every column, so an amount reads 50000 here while the footers, read
  // as text, show 86,000.
  QStringList rows(const zelu::grid::Grid* grid) const {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c) cells << grid->cell(r, c);
      out << cells.join('|');
    }
    return out;
  }
  int count(const char* table) { return fx.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
  // Rows stored since the setup, over the four tables a collection touches. The 2 stands for the
  // settlements seeded in KB020DS; a test that inserts further ones has to compare counts before
  // and after instead.
  int written() { return count("KB030MS") + count("IA010MS") + count("IA020MS") + count("KB020DS") - 2; }

  // Opens the popup without the screen, filling the fields the screen would fill. The total is
  // free to choose, but the writers still check the member's real balance of 179,000, so the
  // totals used with it stay below that.
  std::unique_ptr<TfrmKBH020> popup(qint64 total) {
    return zelu::test::openPopup<TfrmKBH020>([total](TfrmKBH020* p) {
      p->wne_SaleAmt->setValue(total);
      p->wne_NoIpgumAmt->setValue(total);
      p->edtMemberNo->setText("0012345678");
      p->BillNo = "1";
      p->SaleYN = "Y";
    });
  }
  static void type(QWidget* field, const QString& text) {
    field->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
    QTest::keyClicks(field, text);
  }
  static void enter(QWidget* field) { QTest::keyClick(field, Qt::Key_Return); }
  // One easy-check row typed as the clerk does: Enter through the six entry fields.
  static void easyCheckRow(TfrmKBH020* p, const char* amount, const char* cardNo, const char* agreeNo) {
    type(p->wne_CardPartsAmt, amount);
    enter(p->wne_CardPartsAmt);
    type(p->edt_CardPartsNo, cardNo);
    enter(p->edt_CardPartsNo);
    type(p->edt_CardPartsHalbu, "0");
    enter(p->edt_CardPartsHalbu);
    type(p->edt_CardPartsValid, "2812");
    enter(p->edt_CardPartsValid);
    type(p->edt_CardAgreeNo, agreeNo);
    enter(p->edt_CardAgreeNo);
    type(p->medAgreeDate, "20261221");
    // Enter on the last field takes the row into the grid, empties the entry fields and brings the
    // focus back to the amount, so that calls can follow one another directly.
    enter(p->medAgreeDate);
  }

  zelu::test::SeasonDataModule fx;  // with the personal-data key
  // Declared after fx, so the screen is destroyed while the data module it works with still
  // exists.
  std::unique_ptr<TfrmKBI020> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

// Blanks are cut off before the length is looked at: " 123456 " has eight characters as typed but
// counts as six and becomes "00123456". Lengths of 0, 5, 7 and 10 come back unchanged.
TEST(ReceivableMemberNo, SixAndEightCharactersGetTwoZerosOthersStay) {
  const std::pair<const char*, const char*> cases[] = {{" 123456 ", "00123456"}, {"12345678", "0012345678"},
                                                       {"1234567", "1234567"},   {"0012345678", "0012345678"},
                                                       {"12345", "12345"},       {"", ""}};
  for (const auto& [typed, taken] : cases) EXPECT_EQ(ReceivableMemberNo(typed), taken) << typed;
}

// Follows one screen through several searches in a row: a hit, a member whose totals match, an
// empty result and two refused inputs. Each search starts from the state the one before left
// behind, so the order matters.
TEST_P(Kbi020, EachChargeIsItsOwnRowBesideEverySettlementOfTheMember) {
  open();
  EXPECT_EQ(screen->med_sale_date_from->Text(), "20261221");  // from the menu: today
  EXPECT_TRUE(screen->bbtSave->isHidden());
  search("20261201", "20261221", "12345678");  // typed as 8 digits
  EXPECT_EQ(screen->edt_Member_No->text(), "0012345678");
  EXPECT_EQ(screen->wlb_Member_Name->text(), "김미수");
  EXPECT_EQ(rows(screen->rgrGrid), (QStringList{"2026-12-01|프런트|김미수|50000|1001|0012345678",
                                                "2026-12-05|렌탈|김미수|18000|3010|0012345678",
                                                "2026-12-05|렌탈|김미수|18000|3010|0012345678"}));
  EXPECT_EQ(screen->rgrGrid->footerText(3), "86,000");  // the two equal charges count twice
  EXPECT_EQ(screen->rgrGrid->column(3).footerFontColor(), QColor(Qt::blue));
  EXPECT_TRUE(screen->rgrGrid->column(3).isFooterBold());
  // The settlement from before the range shows; the zero one does not.
  EXPECT_EQ(rows(screen->rgrGrid1), (QStringList{"2026-11-25|현금|6000|지난달"}));
  EXPECT_EQ(screen->rgrGrid1->footerText(2), "6,000");
  EXPECT_TRUE(screen->rgrGrid1->column(2).isFooterBold());
  EXPECT_TRUE(screen->bbtIpgum->isEnabled());

  // Settled in full: the totals are equal as numbers, the button is off.
  fx.exec("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, PAY_CODE, INCOMING) VALUES "
          "('0012345678', '20261220', '9991', '20261220', '110', 80000)");
  // The new settlement makes 6,000 + 80,000 = 86,000, the same as the charges in the range. The
  // totals have to be read again for the button to change, so the grid is emptied and the search
  // repeated.
  screen->bbtCancel->click();
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
  search("20261201", "20261221", "0012345678");
  EXPECT_FALSE(screen->bbtIpgum->isEnabled());

  // Nothing found: message, the to-date, number and name emptied, back to search mode.
  screen->bbtCancel->click();
  // This member exists but has neither charges nor settlements, so the number is accepted and it
  // is the result that is empty.
  search("20261101", "20261110", "123456");
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(screen->med_sale_date_to->Text(), "");
  EXPECT_EQ(screen->edt_Member_No->text(), "");
  EXPECT_TRUE(screen->med_sale_date_from->isEnabled());

  // An unknown member and an inverted range stop with their messages.
  search("20261201", "20261221", "999");
  EXPECT_EQ(fx.messages.lastText(), "* 회원번호을(를) 정확히 입력하십시오.");
  search("20261221", "20261201", "12345678");
  EXPECT_EQ(fx.messages.lastText(), "발생일자 범위를을(를) 정확히 입력하십시오.");
}

// A charge at a place without its name row is one to collect, and a settlement under a pay
// code without its name row is one made: both are lines ("(미등록)") and count in the totals.
TEST_P(Kbi020, ChargesAndSettlementsWithoutTheirNameRowsAreLinesAndCount) {
  // Place 7777 and pay code 999 have no name rows in the setup. An inner join to the names would
  // drop both lines, leaving the footers at 86,000 and 6,000 instead of 90,000 and 8,000.
  charge("20261206", "7777", 4000);
  fx.exec("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, PAY_CODE, INCOMING) VALUES "
          "('0012345678', '20261127', '9991', '20261127', '999', 2000)");
  open();
  search("20261201", "20261221", "0012345678");
  EXPECT_TRUE(rows(screen->rgrGrid).contains("2026-12-06|(미등록)|김미수|4000|7777|0012345678"))
      << rows(screen->rgrGrid).join('\n').toStdString();
  EXPECT_EQ(screen->rgrGrid->footerText(3), "90,000");
  EXPECT_EQ(rows(screen->rgrGrid1), (QStringList{"2026-11-25|현금|6000|지난달", "2026-11-27|(미등록)|2000|"}));
  EXPECT_EQ(screen->rgrGrid1->footerText(2), "8,000");
}

TEST_P(Kbi020, SlotsOpenTheScreenSearchedAndThePaymentButtonOpensThePopupWithWhatIsOwed) {
  auto main = std::make_unique<TfrmK0Main>();
  frmK0Main = main.get();
  // The screen takes its dates and member from these slots while it opens, so they are filled
  // before open() and emptied after it. The range ends on 2026-12-10, which still covers the three
  // December charges.
  frmK0Main->SaleDateFrom = "20261201";
  frmK0Main->SaleDateTo = "20261210";
  frmK0Main->MemberNo = "0012345678";
  open();
  frmK0Main->SaleDateFrom.clear();
  frmK0Main->SaleDateTo.clear();
  frmK0Main->MemberNo.clear();
  EXPECT_EQ(screen->rgrGrid->rowCount(), 3);
  EXPECT_FALSE(screen->med_sale_date_from->isEnabled());  // searched: edit mode
  const QString shots = qEnvironmentVariable("ZELU_SCREENSHOT");
  if (!shots.isEmpty()) screen->grab().save(shots + "/KBI020.png");

  QStringList seen;
  // The handler has to be in place before the button is clicked, because the click does not come
  // back until the dialog is closed. It collects what the popup shows and then closes it.
  zelu::test::onModal([&](QDialog* dialog) {
    auto* p = static_cast<TfrmKBH020*>(dialog);
    seen << QString::number(p->wne_SaleAmt->Value()) << QString::number(p->wne_NoIpgumAmt->Value())
         << p->edtMemberNo->text() << p->BillNo << p->SaleYN << p->wcbUpjangType->currentText()
         << p->wcbUpjangCode->currentText();
    if (!shots.isEmpty()) {
      p->wne_CardParts->setFocus();
      p->wne_CardPartsAmt->setValue(12000);
      p->grab().save(shots + "/KBH020.png");
    }
    p->bbtClose->click();
  });
  screen->bbtIpgum->click();
  // What the member owes (185,000 charged, 6,000 settled), not the 86,000 of the charges shown.
  EXPECT_EQ(seen, (QStringList{"179000", "179000", "0012345678", "1", "Y", "10-객실", "1001-프런트"}));
  // The screen goes while the main window it was opened under still exists, and the global pointer
  // is emptied before that window is destroyed at the end of the test.
  screen.reset();
  frmK0Main = nullptr;
}

TEST_P(Kbi020, TheCollectionRoadWritesEveryRowInOneTransaction) {
  // The total is exactly what the kinds entered below come to: 30,000 in cash, 20,000 in two
  // easy-check rows and 10,000 on an approved card.
  auto p = popup(60000);
  // The selection bar and the labels follow the kind entered; the panels open with theirs.
  p->wne_Deposit->setFocus();
  EXPECT_EQ(p->shpSelect->y(), 49);
  EXPECT_EQ(p->KindLabels[TfrmKBH020::pkDeposit]->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(p->KindLabels[TfrmKBH020::pkCash]->palette().color(QPalette::Window), QColor(0x94, 0xB1, 0xE2));
  p->wne_CardParts->setFocus();
  EXPECT_EQ(p->shpSelect->y(), 86);
  EXPECT_EQ(p->pan_Easy->height(), 230);
  EXPECT_FALSE(p->pan_CardParts1->isVisible());
  // Enter walks the tags and wraps from the transfer field to cash.
  enter(p->medOrgDate);
  EXPECT_EQ(QApplication::focusWidget(), p->edtRemarks);
  enter(p->edtRemarks);
  EXPECT_EQ(QApplication::focusWidget(), p->wne_Cash);
  enter(p->wne_Deposit_Trans);
  EXPECT_EQ(QApplication::focusWidget(), p->wne_Cash);

  p->edtRemarks->setText("12월 미수");
  type(p->wne_Cash, "30000");
  enter(p->wne_Cash);
  p->wne_CardParts->setFocus();
  QTest::keyClick(p->wne_CardParts, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), p->wne_CardPartsAmt);
  easyCheckRow(p.get(), "12000", "9410120000000012", "11112222");
  EXPECT_EQ(p->wlb_CardPartsCompName->text(), "");  // cleared with the row
  // This prefix has no row in the card tables, yet the row is accepted. It is stored further down
  // with its company fields empty, while the first card carries its company.
  easyCheckRow(p.get(), "8000", "4579000000000034", "33334444");
  EXPECT_EQ(p->wne_CardParts->Value(), 20000);
  EXPECT_EQ(QApplication::focusWidget(), p->wne_CardPartsAmt);
  p->wne_CardParts1->setFocus();
  QTest::keyClick(p->wne_CardParts1, Qt::Key_Right);
  type(p->wne_CardAmt, "10000");
  enter(p->wne_CardAmt);
  type(p->edt_CardNo, "9410121122220012");
  enter(p->edt_CardNo);
  EXPECT_EQ(p->wlb_CardCompName1->text(), "비씨카드");
  type(p->wne_CardHalbu, "3");
  enter(p->wne_CardHalbu);
  type(p->edt_CardPartsValid1, "2901");
  enter(p->edt_CardPartsValid1);
  type(p->edt_CardAgreeNo1, "55556666");
  enter(p->edt_CardAgreeNo1);
  // The collected and remaining amounts follow the three kinds: 30,000 + 20,000 + 10,000 leaves 0
  // of 60,000.
  EXPECT_EQ(p->wne_IpgumAmt->Value(), 60000);
  EXPECT_EQ(p->wne_NoIpgumAmt->Value(), 0);

  fx.messages.clear();
  p->bbtOK->click();
  EXPECT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.");
  // The message may only appear once the transaction has ended; a box open inside it would hold
  // the database for as long as the clerk leaves it standing.
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(p->result(), QDialog::Accepted);

  auto table = [&](const QString& sql) {
    zelu::db::SqlQuery q(fx.db());
    q.run(sql);
    QStringList out;
    while (q.next()) {
      QStringList cells;
      for (int c = 0; c < q.fieldCount(); ++c) cells << q.str(c);
      out << cells.join('|');
    }
    return out.join('\n').toStdString();
  };
  // One settlement is written for each kind and not for each card, so the easy-check rows of
  // 12,000 and 8,000 become a single line of 20,000 under code 125.
  EXPECT_EQ(table("SELECT SALE_DATE, UPJANG_CODE, REAL_DATE, REAL_UPJANG, PAY_CODE, INCOMING, REMARKS, I_EMP_NO "
                  "FROM KB020DS WHERE SALE_DATE = '20261221' ORDER BY PAY_CODE"),
            "20261221|9991|20261221|1001|110|30000|12월 미수|DEMO01\n"
            "20261221|9991|20261221|1001|120|10000|12월 미수|DEMO01\n"
            "20261221|9991|20261221|1001|125|20000|12월 미수|DEMO01");
  // The bill head carries no amounts of its own. The whole 60,000 stands on the one payment line
  // under code 171, checked next.
  EXPECT_EQ(table("SELECT UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, SALE_AMT, NET_AMT, ETC1_AMT, "
                  "ETC2_AMT, MEMBER_NO FROM IA010MS"),
            "9991|91|1|1|Y|0000000000|0|0|0|0|0012345678");
  EXPECT_EQ(table("SELECT UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, SALE_AMT FROM IA020MS"),
            "9991|91|1|171|1|60000");
  // Here each card has its own row. Easy-check and approved cards share pay code 120 and are told
  // apart by NORMAL_AGREE_YN, with SEQ_NO starting again at 1 for each of the two. The card number
  // is read back through the function that returns it in clear.
  EXPECT_EQ(table("SELECT PAY_CODE, SEQ_NO, IPGUM_AMT, COALESCE(NORMAL_AGREE_YN, '-'), COALESCE(AGREE_YN, '-'), "
                  "FN_ZA010MS_04(CARD_NO), HALBU_MONTH, AGREE_NO, CARD_COMPANY_CODE, CARD_COMPANY_NAME, "
                  "ISSUE_COMPANY_CODE, CARD_JOIN_NO, AGREE_DATE, TRACK_TWO, BILL_NO FROM KB030MS "
                  "ORDER BY PAY_CODE, NORMAL_AGREE_YN, SEQ_NO"),
            "110|1|30000|-|-||||||||||1\n"
            "120|1|12000|N|Y|9410120000000012|0|11112222|01|비씨카드|01|00701234|20261221||1\n"
            "120|2|8000|N|Y|4579000000000034|0|33334444|||||20261221||1\n"
            "120|1|10000|Y|Y|9410121122220012|3|55556666|01|비씨카드|01|00701234|20261221||1");
  // The card numbers are stored protected.
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KB030MS WHERE CARD_NO LIKE '%9410%' OR CARD_NO LIKE '%4579%'"), "0");
}

TEST_P(Kbi020, RefusalsWriteNothingAndKeepThePopupOpen) {
  auto p = popup(50000);
  // One more than the total, to test the limit itself; the exact total is accepted at the end of
  // this test.
  type(p->wne_Cash, "50001");
  p->bbtOK->click();
  EXPECT_EQ(fx.messages.lastText(), "입금금액이 결제총액 보다 클 수 없습니다.");
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), p->wne_Cash);

  // An easy-check amount typed without its rows.
  type(p->wne_Cash, "40000");
  // 40,000 + 10,000 equals the total of 50,000, so the limit check passes and the refusal comes
  // from the missing card rows.
  type(p->wne_CardParts, "10000");
  p->bbtOK->click();
  EXPECT_EQ(fx.messages.lastText(), "이지체크 금액이 카드 내역의 합계와 다릅니다.");
  EXPECT_TRUE(p->isVisible());
  type(p->wne_CardParts, "0");

  // An impossible processing date.
  p->medOrgDate->setText("20261332");
  p->bbtOK->click();
  EXPECT_EQ(fx.messages.lastText(), "처리일자을(를) 정확히 입력하십시오.");
  EXPECT_TRUE(p->isVisible());
  p->medOrgDate->setText("20261221");
  EXPECT_EQ(written(), 0);

  // A failure at the last payment row: nothing of any kind stays, the message, still open.
  type(p->wne_Cash, "30000");
  type(p->wne_Deposit, "20000");
  int calls = 0;
  // Replaces the registered procedure with one that lets the cash row through and fails on the
  // deposit row. By then earlier rows have been written inside the transaction, so finding none
  // afterwards shows that they were rolled back.
  zelu::db::ProcRegistry::add("PR_KBI020_02", {}, [&calls](zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
    if (++calls == 2) throw zelu::db::DbError("payment row refused");
    PR_KBI020_02(db, params);
  });
  p->bbtOK->click();
  // Registering the screens again puts the real procedure back. The replacement refers to the
  // local counter and must not stay registered after this test, and the next attempt needs the
  // real one.
  RegisterScreensUnderTest();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(fx.messages.lastText(), "payment row refused");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(written(), 0);

  // Exactly the total is taken.
  p->bbtOK->click();
  EXPECT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.");
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(count("KB020DS"), 4);
  EXPECT_EQ(count("KB030MS"), 2);
}

// Enter never posts the collection nor closes the popup: not on 종료, not in a read-only
// field, from no field of the popup; only 처리 or F10 posts.
TEST_P(Kbi020, EnterNeitherPostsNorClosesThePopup) {
  const auto stillOpen = [&](TfrmKBH020* p, QWidget* field) {
    EXPECT_TRUE(p->isVisible()) << field->objectName().toStdString();
    EXPECT_NE(fx.messages.lastText(), "정상적으로 처리 하였습니다.") << field->objectName().toStdString();
    EXPECT_EQ(written(), 0) << field->objectName().toStdString();
  };
  {
    // Every field the focus can reach.
    auto p = popup(50000);
    // An amount that could be posted is in place, so an Enter that reached the posting code would
    // store rows and be noticed.
    type(p->wne_Cash, "10000");
    for (QWidget* field : TabOrderIn(p.get())) {
      // The panels of the card kinds show only while their kind is selected, so fields hidden at
      // this moment are passed over. The second half of the test opens those panels on purpose.
      if (!field->isVisible()) continue;
      field->setFocus();
      enter(field);
      stillOpen(p.get(), field);
    }
  }
  // The named roads: 종료 and the read-only card-company fields of both card panels; F10 posts.
  auto p = popup(50000);
  type(p->wne_Cash, "10000");
  for (auto [kind, field] : {std::pair<QWidget*, QWidget*>{p->wne_Cash, p->bbtClose},
                             {p->wne_CardParts, p->edt_CardPartsComp}, {p->wne_CardParts1, p->edt_CardComp1}}) {
    // Focus on the kind first brings up its panel; only then can the field inside it take the
    // focus. The assertion after it makes sure that Enter really goes to the field meant.
    kind->setFocus();
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
    enter(field);
    stillOpen(p.get(), field);
  }
  QTest::keyClick(p.get(), Qt::Key_F10);
  EXPECT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.");
  EXPECT_FALSE(p->isVisible());
}

// What is owed is the member's charges less its settlements, whatever the dates shown: the
// popup offers it and refuses more; the writer refuses more than the balance left, or less
// than nothing, and stores nothing then.
TEST_P(Kbi020, ThePopupOffersWhatIsOwedAndTheWriterRefusesMore) {
  fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0055555555', '최잔액')");
  // 10,000 charged less 6,000 settled leaves 4,000, the amount the popup must offer and the most
  // it may take.
  charge("20261210", "3010", 10000, "0055555555");
  fx.exec("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, PAY_CODE, INCOMING) "
          "VALUES ('0055555555', '20261211', '9991', '20261211', '110', 6000)");
  open();
  search("20261201", "20261221", "0055555555");
  QStringList offered;
  zelu::test::onModal([&](QDialog* dialog) {
    auto* p = static_cast<TfrmKBH020*>(dialog);
    offered << QString::number(p->wne_SaleAmt->Value()) << QString::number(p->wne_NoIpgumAmt->Value());
    // Both attempts run inside the handler: 10,000 is refused and leaves the popup open, then
    // 4,000 is posted and closes it, which lets the click on the payment button return.
    type(p->wne_Cash, "10000");
    p->bbtOK->click();
    offered << fx.messages.lastText();
    type(p->wne_Cash, "4000");
    p->bbtOK->click();
  });
  screen->bbtIpgum->click();
  EXPECT_EQ(offered, (QStringList{"4000", "4000", "입금금액이 결제총액 보다 클 수 없습니다."}));
  EXPECT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.");
  EXPECT_EQ(ReceivableBalance(fx.db(), "0055555555"), 0);

  // Calls the settlement writer directly, going round the popup's own checks, to show that the
  // limit is kept there as well. The member's balance is 0 by now, so an amount of 1 is already
  // too much.
  const auto settle = [&](const char* amount) {
    zelu::db::ProcParams params;
    for (const auto& [name, value] : {std::pair{"ASALE_DATE", "20261221"}, {"AMEMBER_NO", "0055555555"},
                                      {"AUPJANG_CODE", "9991"}, {"AREAL_DATE", "20261221"}, {"AREAL_UPJANG", "3010"},
                                      {"APAY_CODE", "110"}, {"AINCOMING", amount}})
      params.setValue(name, value);
    return zelu::test::RefusalOf(fx.db(), PR_KBI020_04, params);
  };
  const int before = count("KB020DS");
  EXPECT_EQ(settle("1"), "입금금액(1)이 미입금액(0)보다 큽니다. 미입금액까지만 입금할 수 있습니다.");
  EXPECT_EQ(settle("-500"), "입금금액(-500)이 0보다 작습니다. 받은 금액을 입력하십시오.");
  EXPECT_EQ(count("KB020DS"), before);
}

// Money collected lands on the business date or an open day before it, never ahead; and the
// settlement on the same day as its payment line. The popup says so first, each writer again.
TEST_P(Kbi020, ADayAheadOrApartIsRefusedByThePopupAndByEveryWriter) {
  const QString ahead = "입금일자(2027-01-15)가 업무일자(2026-12-21) 이후입니다. 업무일자까지의 날짜로 입력하십시오.";
  struct Case {
    const char* ipgum;
    const char* real;
    QString refusal;  // empty: stored
  };
  // The popup compares the collection date with the business date, and the processing date with
  // the collection date. In the second case the processing date also lies ahead, but the
  // difference between the two days is what gets reported.
  const Case cases[] = {
      {"20270115", "20270115", ahead},
      {"20261221", "20270115", "현 금: 처리일자(2027-01-15)가 입금일자(2026-12-21)와 다릅니다. 처리일자를 입금일자와 같은 날로 입력하십시오."},
      {"20261220", "20261221", "현 금: 처리일자(2026-12-21)가 입금일자(2026-12-20)와 다릅니다. 처리일자를 입금일자와 같은 날로 입력하십시오."},
      {"20261220", "20261220", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.real);
    auto p = popup(50000);
    p->medIpgumDate->setText(c.ipgum);
    p->medOrgDate->setText(c.real);
    type(p->wne_Cash, "1000");
    // The processing date is kept per kind and taken over when the focus leaves that kind. Without
    // this step the press would not be testing the date just entered.
    p->wne_Deposit->setFocus();  // leaving the kind takes the processing date
    ASSERT_EQ(p->RealDates[TfrmKBH020::pkCash], c.real);
    fx.messages.clear();
    const int before = written();
    p->bbtOK->click();
    EXPECT_EQ(fx.messages.lastText(), c.refusal.isEmpty() ? "정상적으로 처리 하였습니다." : c.refusal);
    // A stored cash collection adds four rows: a bill head, a payment line, a settlement and a
    // payment row. A refusal adds none.
    EXPECT_EQ(written() - before, c.refusal.isEmpty() ? 4 : 0);
  }

  // The writers called by name with what the popup refuses.
  using Writer = void (*)(zelu::db::DbConnection&, zelu::db::ProcParams&);
  const std::pair<Writer, const char*> writers[] = {
      {PR_KBI020_01, "ASALE_DATE"}, {PR_KBI020_02, "AIPGUM_DATE"}, {PR_KBI020_03, "ASALE_DATE"}, {PR_KBI020_04, "ASALE_DATE"}};
  for (const auto& [writer, dateParam] : writers) {
    zelu::db::ProcParams params;
    // One parameter set covers what the four writers need between them. Everything in it is
    // acceptable, so the date changed afterwards is the only cause for a refusal.
    for (const auto& [name, value] :
         {std::pair{"AMEMBER_NO", "0012345678"}, {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"}, {"ABILL_NO", "9"},
          {"ASALE_YN", "Y"}, {"APAY_CODE", "110"}, {"ASEQ_NO", "1"}, {"AIPGUM_AMT", "1000"}, {"ASALE_AMT", "1000"},
          {"AINCOMING", "1000"}, {"ASALE_DATE", "20261221"}, {"AIPGUM_DATE", "20261221"}, {"AREAL_DATE", "20261221"}})
      params.setValue(name, value);
    params.setValue(dateParam, "20270115");
    // The settlement writer also compares its two dates. Moving both ahead keeps them equal, so
    // the refusal is about the day ahead and not about the difference.
    if (writer == PR_KBI020_04) params.setValue("AREAL_DATE", "20270115");
    EXPECT_EQ(zelu::test::RefusalOf(fx.db(), writer, params), ahead) << dateParam;
  }
  zelu::db::ProcParams apart;
  for (const auto& [name, value] : {std::pair{"ASALE_DATE", "20261221"}, {"AMEMBER_NO", "0012345678"},
                                    {"AUPJANG_CODE", "9991"}, {"AREAL_DATE", "20261220"}, {"APAY_CODE", "110"},
                                    {"AINCOMING", "1000"}})
    apart.setValue(name, value);
  EXPECT_EQ(zelu::test::RefusalOf(fx.db(), PR_KBI020_04, apart),
            "처리일자(2026-12-20)가 입금일자(2026-12-21)와 다릅니다. 처리일자를 입금일자와 같은 날로 입력하십시오.");
  // These four rows come from the one accepted case above; the direct calls to the writers added
  // nothing.
  EXPECT_EQ(written(), 4);
}

// Whatever dates the popup is given, each day a collection lands on balances on the daily
// closing: its payment line and its settlement count on one day.
TEST_P(Kbi020, EveryClosedDayACollectionLandsOnBalances) {
  // The calendar is cut down to the three days under test, all of them before the business date.
  fx.exec("DELETE FROM ZX020MS");
  const QStringList days{"20261218", "20261219", "20261220"};
  for (const QString& d : days) fx.exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES (:D, '1')", {{"D", d}});
  // The list mixes pairs of different days with one pair of equal days. The popup refuses the
  // former, so the last assertion would hold trivially if nothing at all were stored; the count
  // check before the closing rules that out.
  const std::pair<const char*, const char*> collections[] = {
      {"20261219", "20261218"}, {"20261218", "20261219"}, {"20261220", "20261220"}, {"20261219", "20261220"}};
  for (const auto& [ipgum, real] : collections) {
    auto p = popup(50000);
    p->medIpgumDate->setText(ipgum);
    p->medOrgDate->setText(real);
    type(p->wne_Cash, "10000");
    p->wne_Deposit->setFocus();
    p->bbtOK->click();
  }
  ASSERT_GT(count("KB020DS"), 2);  // at least one collection landed
  RegisterClosingScreens();
  QStringList totals, expected;
  for (const QString& d : days) {
    {
      // The steps of each day are committed before the closing screen is opened, so the screen
      // reads finished figures.
      zelu::db::DbTransaction tx(fx.db());
      ASSERT_EQ(zelu::test::RunClosingSteps(fx.db(), d, true), "") << d.toStdString();
      tx.commit();
    }
    std::unique_ptr<TfrmKEI010> closing(static_cast<TfrmKEI010*>(ScreenFactory::createProgram("KEI010")));
    closing->show();
    closing->medSaleDate->setText(d);
    closing->bbtSearch->click();
    totals << d + ' ' + QString::number(closing->nlbMaechul->Value()) + '/' + QString::number(closing->nlbIpgum->Value());
    // The expected text repeats the first figure on both sides of the slash, so the lists match
    // exactly when both figures of each day agree, whatever their size. The day in front shows
    // which one does not.
    expected << d + ' ' + QString::number(closing->nlbMaechul->Value()) + '/' + QString::number(closing->nlbMaechul->Value());
  }
  EXPECT_EQ(totals, expected);
}

TEST_P(Kbi020, CardCompanyLookupByPrefix) {
  struct Case {
    const char* cardNo;
    const char* expected;  // acquirer code|name|issuer code|issuer name|merchant|error?
  };
  const Case cases[] = {
      {"9410120000000012", "01|비씨카드|01|비씨카드|00701234|"},
      {"9410-1200-0000-0012", "01|비씨카드|01|비씨카드|00701234|"},
      {"9410990000000099", "|||||error"},  // no prefix row for these last digits
      {"94101", "|||||error"},             // too short
  };
  for (const Case& c : cases) {
    zelu::db::StoredProc proc(fx.db(), "PR_DZM000_92");
    // The lookup reports a failure through this output parameter, so a card without a match gives
    // empty fields and a message here.
    proc.declareOutput("AERROR_MSG");
    proc.setParam("ACARD_NO", c.cardNo);
    proc.exec();
    QStringList out;
    for (const char* name : {"ACARD_COMPANY_CODE", "ACARD_COMPANY_NAME", "AISSUE_COMPANY_CODE",
                             "AISSUE_COMPANY_NAME", "ACARD_JOIN_NO"})
      out << proc.param(name);
    // Only the presence of a message is compared, not its wording. A number with hyphens must give
    // the same result as the plain one.
    out << (proc.param("AERROR_MSG").isEmpty() ? "" : "error");
    EXPECT_EQ(out.join('|').toStdString(), c.expected) << c.cardNo;
  }
}

// Workstations collecting at once on the same day never share a bill number.
TEST_P(Kbi020, CollectionsAtOnceGetDifferentBillNumbers) {
  QString source = fx.testDb().dataSource();
  // Each desk opens a connection of its own, which would not start in the schema the fixture works
  // in. The search path is therefore passed along with the connection options.
  if (GetParam() == TestBackend::Postgres)
    source += " options=-csearch_path=" + fx.scalar("SELECT current_schema()") + ",public";
  constexpr int kDesks = 3, kEach = 4;
  // Atomic because all desks add to it. The threads only count failures, and the checks are made
  // on the main thread after they have finished.
  std::atomic<int> failures{0};
  std::vector<std::thread> desks;
  for (int desk = 0; desk < kDesks; ++desk)
    desks.emplace_back([&, desk] {
      zelu::db::DbConnection db(QStringLiteral("collect%1").arg(desk));
      db.setDataSource(source);
      db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres"));
      if (!db.open()) {
        ++failures;
        return;
      }
      for (int i = 0; i < kEach; ++i) {
        try {
          // Settlement, bill number, bill head and payment row share one transaction. If the
          // number were taken in a transaction of its own, another desk could read the same one
          // before these rows are stored.
          zelu::db::DbTransaction tx(db);
          // The settlement the payment row records, as the popup writes it first.
          zelu::db::ProcParams settlement;
          for (const auto& [name, value] :
               {std::pair{"ASALE_DATE", "20261221"}, {"AMEMBER_NO", "0012345678"}, {"AUPJANG_CODE", "9991"},
                {"AREAL_DATE", "20261221"}, {"AREAL_UPJANG", "1001"}, {"APAY_CODE", "110"}, {"AINCOMING", "1000"}})
            settlement.setValue(name, value);
          PR_KBI020_04(db, settlement);
          zelu::db::ProcParams params;
          for (const auto& [name, value] :
               {std::pair{"AMEMBER_NO", "0012345678"}, {"AIPGUM_DATE", "20261221"}, {"AUPJANG_CODE", "9991"},
                {"APOS_NO", "91"}, {"ASALE_YN", "Y"}, {"APAY_CODE", "110"}, {"ASEQ_NO", "1"},
                {"AIPGUM_AMT", "1000"}})
            params.setValue(name, value);
          // The number is taken once and used for both the bill head and the payment row, so the
          // two belong together. All desks ask for the same day, which makes them compete for the
          // next number.
          params.setValue("ABILL_NO", NextCollectionBillNo(db, "20261221"));
          zelu::db::ProcParams bill;
          for (const auto& [name, value] : {std::pair{"ASALE_DATE", "20261221"}, {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"},
                                            {"ABILL_SEQ", "1"}, {"ASALE_YN", "Y"}, {"AMEMBER_NO", "0012345678"}})
            bill.setValue(name, value);
          bill.setValue("ABILL_NO", params.value("ABILL_NO"));
          PR_KBI020_01(db, bill);
          PR_KBI020_02(db, params);
          tx.commit();
        } catch (const zelu::db::DbError&) {
          ++failures;
        }
      }
    });
  // All desks have to be done before the rows are counted; they also use local variables of this
  // test by reference.
  for (std::thread& t : desks) t.join();
  EXPECT_EQ(failures.load(), 0);
  // Three desks with four collections each give 12 rows, and the second figure counts the
  // different bill numbers. One number used twice would read 12/11. The 12,000 collected stays
  // below the balance, so no desk is refused for the amount.
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT BILL_NO) FROM KB030MS"), "12/12");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT BILL_NO) FROM IA010MS"), "12/12");
}

INSTANTIATE_TEST_SUITE_P(Backends, Kbi020, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
