// The card entries of a closed day as the office makes them: a deposit dated on it, a void of
// its approvals, a change of its card amounts. Each is refused with the way through the
// re-closing request, after the rollback, and nothing is stored. And the card procedures
// called as their screens call them, without the screens' checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "accounting/cards/kai010.h"
#include "accounting/cards/kai040.h"
#include "accounting/cards/kas010.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "platform/db/rowcheck.h"
#include "shell/closedday.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/proccall.h"

// Drives the card screens and the procedures beneath them on both backends, around one 13000
// payment of 12 December with that day and the 13th closed. The screen tests open a screen, type
// and press its button as the office does, then compare the boxes shown and the rows stored. The
// procedure tests hand argument lists to ExpectRefusals together with a lambda that reads the
// stored rows into one string. The cases of one table share a database and run in order, so an
// accepted call changes what the later ones meet.
void RegisterScreensUnderTest();

using zelu::test::ProcArgs;
using zelu::test::TestBackend;
using zelu::test::WithArg;

namespace {

// The day is given with dashes, "2026-12-13", as the message prints it, while the calls carry
// "20261213". The text is compared whole, including the carriage return.
QString refusalOf(const char* day) {
  // The arg call binds to the middle literal alone, so kClosedDayText is joined on untouched.
  return kClosedDayText + QStringLiteral(" (마감일자 %1)\r").arg(QString::fromLatin1(day)) +
         QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");
}

// A deposit of the usage row (12 December, card company "01") as 카드미수금 입금 writes it.
ProcArgs depositCall(const QString& status, const QString& seqNo, const QString& date) {
  // The key stays on the seeded usage row. A new deposit goes with status "I" and an empty number,
  // a change or delete with "U" or "D" and the number of the deposit meant.
  return {{"ASALE_DATE", "20261212"}, {"ACARD_COMPANY_CODE", "01"}, {"AIPGUM_DATE", date}, {"ASEQ_NO", seqNo},
          {"AIPGUM_AMT", "13000"},    {"ACOMMISSION", "0"},         {"ASLIP_NO", ""},      {"ASTATUS", status}};
}

// The card payment of bill 0001 as the occurrence correction sends it, its approval date edited.
ProcArgs correctionCall(const QString& agreeDate) {
  // The AKEY_ values name the row as it was read and the plain ones what it is to become. They are
  // equal here and the rest repeats the seeded row, so the approval date is the one value that can
  // differ.
  return {{"ASALE_DATE", "20261212"}, {"AKEY_UPJANG_CODE", "1001"}, {"AKEY_POS_NO", "01"},
          {"AKEY_BILL_NO", "0001"},   {"AKEY_PAY_SEQ", "1"},        {"AKEY_SALE_YN", "Y"},
          {"AUPJANG_CODE", "1001"},   {"APOS_NO", "01"},            {"ABILL_NO", "0001"},
          {"APAY_SEQ", "1"},          {"ASALE_AMT", "13000"},       {"ACARD_NO", "4579721234567890"},
          {"AAGREE_DATE", agreeDate}, {"AVALID_THRU", "2812"},      {"AHALBU_MONTH", "0"},
          {"AAGREE_NO", "30012345"},  {"AORG_AGREE_NO", ""},        {"ACARD_COMPANY_CODE", "01"},
          {"ACARD_COMPANY_NAME", "비씨카드"}, {"AISSUE_COMPANY_CODE", ""}, {"AISSUE_COMPANY_NAME", ""},
          {"ACARD_JOIN_NO", ""},      {"ANORMAL_AGREE_YN", "Y"},    {"ASALE_YN", "Y"},
          {"AAGREE_YN", "Y"},         {"ASTATUS", "U"}};
}

// The reconciliation panel's correction ("1") or match ("2") of the same payment's approval.
ProcArgs panelCall(const char* kind, const QString& agreeDate, const QString& compareDate = {}) {
  // The card number, approval number and amount are those of the seeded payment, so a refusal
  // comes from the dates or from an argument the caller replaces.
  return {{"AGUBUN", kind},        {"ASALE_DATE", "20261212"},         {"AUPJANG_CODE", "1001"},
          {"APOS_NO", "01"},       {"ABILL_NO", "0001"},               {"ASALE_YN", "Y"},
          {"APAY_SEQ", "1"},       {"AAGREE_DATE", agreeDate},         {"ACARD_NO", "4579721234567890"},
          {"AAGREE_NO", "30012345"}, {"ASALE_AMT", "13000"},           {"ASPARE_AMT", ""},
          {"ACANCEL_YN", ""},      {"ACARD_COMPANY_CODE", ""},         {"ACOMPARE_DATE", compareDate},
          {"AREMARKS", "확인"}};
}

// The automatic comparison of a period.
ProcArgs comparisonCall(const QString& from, const QString& to) {
  // Both ends are passed on as given, so an impossible or reversed period reaches the procedure.
  return {{"AGUBUN", "2"}, {"ASALE_DATE_FROM", from}, {"ASALE_DATE_TO", to}};
}

class ClosedDayCards : public ::testing::TestWithParam<TestBackend> {
 public:
  ClosedDayCards() : fx(GetParam()) {}
  void SetUp() override {
    // The fixed clock puts both closed days in the past and leaves the business date, the 14th,
    // open.
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '프런트')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')");
    // The card number is stored through FN_ZA010MS_03, while the calls above pass it in plain
    // digits.
    fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT, "
            "CARD_NO, VALID_THRU, HALBU_MONTH, AGREE_NO, AGREE_DATE, CARD_COMPANY_CODE, CARD_COMPANY_NAME, NORMAL_AGREE_YN) "
            "VALUES ('20261212', '1001', '01', '0001', 1, 'Y', 1, 'Y', 13000, FN_ZA010MS_03('4579721234567890'), '2812', 0, "
            "'30012345', '20261212', '01', '비씨카드', 'Y')");
    // This row is what the deposit screen lists for the day; its count and amount agree with the
    // single payment.
    fx.exec("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT) VALUES ('20261212', '01', 1, 13000)");
    // The 12th holds the payment and the 13th has no sales. The day named in a refusal therefore
    // tells which date was checked: the deposit's own date or the payment's sale date.
    fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261212', 'Y'), ('20261213', 'Y')");
  }
  // The cast is unchecked, so T must be the class the factory builds for that program name.
  // Opening another screen deletes the previous one, and pointers from an earlier call must not be
  // used afterwards.
  template <class T>
  T* open(const char* program) {
    screen.reset(ScreenFactory::createProgram(program));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return static_cast<T*>(screen.get());
  }
  // Types into a cell as a user does: the first key opens the editor, Enter leaves it.
  static void type(zelu::grid::Grid* grid, int row, int col, const QString& text) {
    // setCurrentCell returns false when the cell being left refuses its content. A failed ASSERT
    // ends this helper only, not the test that called it.
    ASSERT_TRUE(grid->setCurrentCell(row, col));
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), text[0].toLatin1());
    QLineEdit* edit = nullptr;
    // Hidden line edits can be among the view's children, so only a visible one is taken as the
    // open editor.
    for (QLineEdit* e : grid->view()->findChildren<QLineEdit*>())
      if (e->isVisible()) edit = e;
    ASSERT_NE(edit, nullptr);
    // The opening key may already stand in the editor. Selecting everything first lets the full
    // text replace it, so the first character is not doubled.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    // Lets events queued by leaving the editor run before the caller moves to another cell.
    QApplication::processEvents();
  }

  // A deposit of the usage day, dated on the closed 13 December.
  void deposit() {
    auto* form = open<TfrmKAI040>("KAI040");
    form->med_sale_date_from->setText("20261212");
    form->med_sale_date_to->setText("20261212");
    form->bbtSearch->click();
    ASSERT_EQ(form->rgrGrid->rowCount(), 1);
    form->bbtAdd->click();
    // The usage day is closed as well, but the refusal expected names the 13th, the date typed
    // here.
    type(form->rgrGrid1, 0, TfrmKAI040::kIpgumDate, "20261213");
    type(form->rgrGrid1, 0, TfrmKAI040::kIpgumAmt, "13000");
    // Drops the boxes of the search and the typing, so that what remains afterwards comes from the
    // save alone.
    fx.messages.clear();
    form->bbtSave->click();
  }
  // A void of the closed day's approval.
  void voidApproval() {
    auto* kas = open<TfrmKAS010>("KAS010");
    kas->medSaleDateFrom->setText("20261212");
    kas->medSaleDateTo->setText("20261212");
    // This field matches approval numbers as well as card numbers, and the void takes its number
    // from it too.
    kas->edtCardNo->setText("30012345");
    kas->bbtSearch->click();
    ASSERT_EQ(kas->rgrGrid->rowCount(), 1);
    fx.messages.clear();
    kas->btnVoid->click();
  }
  // A change of the closed day's card amount.
  void correctAmount() {
    auto* kai = open<TfrmKAI010>("KAI010");
    kai->medSaleDate->setText("20261212");
    kai->cbbNormalAgreeYN->setCurrentIndex(TfrmKAI010::Normal);
    kai->bbtSearch->click();
    ASSERT_EQ(kai->rgrGrid->rowCount(), 1);
    // Column 5 is the amount: 13000 would become 5000 if the save went through.
    type(kai->rgrGrid, 0, 5, "5000");
    ASSERT_TRUE(kai->rgrGrid->setCurrentCell(0, 10));
    fx.messages.clear();
    kai->bbtSave->click();
  }
  // Gives payments, their total and the deposits, "1/13000/0" as seeded. Each entry would show if
  // stored: a deposit as "1/13000/1", a void as "2/0/0" because it adds a row of -13000, the
  // changed amount as "1/5000/0".
  QString cards() {
    return fx.scalar("SELECT COUNT(*) || '/' || SUM(SALE_AMT) FROM IA030MS") + "/" +
           fx.scalar("SELECT COUNT(*) FROM KA030MS");
  }

  zelu::test::SeasonDataModule fx;
  // Declared after fx so that it is destroyed first: the screen goes while the data module still
  // exists.
  std::unique_ptr<QWidget> screen;
};

TEST_P(ClosedDayCards, ACardEntryOfAClosedDayIsRefusedAndNothingIsStored) {
  struct Case {
    const char* name;
    // A pointer to member lets the loop run each entry on the same fixture, so all three start
    // from the same untouched rows.
    void (ClosedDayCards::*save)();
    const char* refusedDay;
  };
  const Case cases[] = {
      {"DepositDatedOnAClosedDay", &ClosedDayCards::deposit, "2026-12-13"},
      {"VoidOfAClosedDay", &ClosedDayCards::voidApproval, "2026-12-12"},
      {"AmountCorrectedOnAClosedDay", &ClosedDayCards::correctAmount, "2026-12-12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (this->*c.save)();
    QStringList shown;
    // The confirming question is left out; what remains must be exactly one box, the refusal.
    for (const auto& b : fx.messages.boxes())
      if (b.kind != zelu::MessageService::Kind::Question) shown << b.text;
    EXPECT_EQ(shown, QStringList{refusalOf(c.refusedDay)});
    // Counts boxes shown while a transaction was open; zero means the user is never kept waiting
    // on a message with rows still locked.
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_EQ(cards(), "1/13000/0");
  }
}

// What no closing figure counts stays correctable on a closed day: the approval number.
TEST_P(ClosedDayCards, AnApprovalNumberOfAClosedDayIsStillCorrected) {
  auto* kai = open<TfrmKAI010>("KAI010");
  kai->medSaleDate->setText("20261212");
  kai->cbbNormalAgreeYN->setCurrentIndex(TfrmKAI010::All);
  kai->bbtSearch->click();
  ASSERT_EQ(kai->rgrGrid->rowCount(), 1);
  type(kai->rgrGrid, 0, 10, "30099999");
  ASSERT_TRUE(kai->rgrGrid->setCurrentCell(0, 5));
  fx.messages.clear();
  kai->bbtSave->click();
  // The amount is read along with the number to show that the correction changed nothing else.
  EXPECT_EQ(fx.scalar("SELECT AGREE_NO || '/' || SALE_AMT FROM IA030MS"), "30099999/13000");
}

// Each procedure refuses on its own a date that is no calendar day, or a comparison period out
// of order, and stores nothing; the same calls with calendar days go through.
TEST_P(ClosedDayCards, ACardProcedureRefusesADateThatIsNoCalendarDayOnItsOwn) {
  // The deposit is redated to the business date: a day ahead would be refused too.
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
  // 12000 and 1000 commission make up the 13000 used. depositCall sends 13000 and no commission,
  // so the accepted redating changes the amount too.
  fx.exec("INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT, COMMISSION) "
          "VALUES ('20261212', '01', '1', '20261214', 12000, 1000)");
  fx.exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT) VALUES ('20261212', '30012345', '4579721234567890', 13000)");
  // COALESCE keeps a NULL column from turning the whole joined string into NULL, which would hide
  // the other values.
  const auto stored = [this] {
    return fx.scalar("SELECT SEQ_NO || '|' || IPGUM_DATE || '|' || IPGUM_AMT FROM KA030MS") + " / " +
           fx.scalar("SELECT AGREE_DATE || '|' || COALESCE(CARD_REMARKS, '') FROM IA030MS") + " / " +
           fx.scalar("SELECT COALESCE(SALE_DATE, '-') || '|' || COALESCE(COMPARE_DATE, '-') FROM KA040MS");
  };
  ASSERT_EQ(stored(), "1|20261214|12000 / 20261212| / -|-");
  const ProcArgs audit{{"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}};
  // An empty last text means the call must go through. Those three stand at the end, so every
  // refusal before them is measured against the same untouched rows.
  zelu::test::ExpectRefusals(
      fx.db(),
      {{"NewDepositOfNoDay", "PR_KAI040_01", depositCall("I", "", "20261345"), "입금일자이(가) 날짜가 아닙니다 (20261345)."},
       {"NewDepositOfTheThirtiethOfFebruary", "PR_KAI040_01", depositCall("I", "", "20260230"),
        "입금일자이(가) 날짜가 아닙니다 (20260230)."},
       {"NewDepositUndated", "PR_KAI040_01", depositCall("I", "", ""), "입금일자이(가) 없습니다."},
       {"DepositRedatedToNoDay", "PR_KAI040_01", depositCall("U", "1", "2026121"), "입금일자이(가) 날짜가 아닙니다 (2026121)."},
       {"DepositUndated", "PR_KAI040_01", depositCall("U", "1", ""), "입금일자이(가) 없습니다."},
       {"NewDepositOnAClosedDay", "PR_KAI040_01", depositCall("I", "", "20261213"), refusalOf("2026-12-13")},
       {"ApprovalDateCorrectedToNoDay", "PR_KAI010_01", correctionCall("20261345"), "승인일자이(가) 날짜가 아닙니다 (20261345)."},
       {"ApprovalDateCorrectedToNothing", "PR_KAI010_01", correctionCall(""), "승인일자이(가) 없습니다."},
       {"PanelApprovalDateOfNoDay", "PR_KAI043_02", panelCall("1", "20261345"), "승인일자이(가) 날짜가 아닙니다 (20261345)."},
       {"PanelMatchComparedOnNoDay", "PR_KAI043_02", panelCall("2", "20261212", "20261232"),
        "비교일자이(가) 날짜가 아닙니다 (20261232)."},
       {"ComparisonFromNoDay", "PR_KAI043_03", comparisonCall("20261345", "20261231"), "비교기간이(가) 날짜가 아닙니다 (20261345)."},
       {"ComparisonToNoDay", "PR_KAI043_03", comparisonCall("20261201", "20261232"), "비교기간이(가) 날짜가 아닙니다 (20261232)."},
       {"ComparisonPeriodReversed", "PR_KAI043_03", comparisonCall("20261231", "20261201"),
        "비교기간의 시작일자가 종료일자보다 늦습니다 (20261231 ~ 20261201)."},
       {"DepositRedated", "PR_KAI040_01", depositCall("U", "1", "20261215"), ""},
       {"ApprovalDateCorrected", "PR_KAI010_01", correctionCall("20261211"), ""},
       {"Comparison", "PR_KAI043_03", comparisonCall("20261201", "20261231"), ""}},
      audit, stored);
  // The deposit has its new date and amount and the payment its new approval date. The network row
  // got the business date as comparison date but no sale date: it is dated 20261212, the payment
  // by now 20261211.
  EXPECT_EQ(stored().toStdString(), "1|20261215|13000 / 20261211| / -|20261215");
}

// Called by name: a deposit delete that finds no deposit, and a payment paired with a second
// network approval, are refused and store nothing.
TEST_P(ClosedDayCards, ADeleteOfNoDepositOrAPaymentPairedTwiceIsRefused) {
  fx.exec("INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT, COMMISSION) "
          "VALUES ('20261212', '01', '1', '20261214', 12000, 1000)");
  // The two approvals differ in their number alone.
  fx.exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT) VALUES "
          "('20261212', '30012345', '4579721234567890', 13000), ('20261212', '30099999', '4579721234567890', 13000)");
  // Deposits, paired network approvals, all network approvals: "1 / 0 / 2" at the start.
  const auto stored = [this] {
    return fx.scalar("SELECT COUNT(*) FROM KA030MS") + " / " +
           fx.scalar("SELECT COUNT(*) FROM KA040MS WHERE SALE_DATE IS NOT NULL") + " / " +
           fx.scalar("SELECT COUNT(*) FROM KA040MS");
  };
  // The order matters: the second approval is refused because the match before it has already
  // paired the payment. The first delete asks for number 2 where only 1 exists; the last one
  // removes number 1.
  zelu::test::ExpectRefusals(
      fx.db(),
      {{"DeleteOfADepositThatIsNotThere", "PR_KAI040_01", depositCall("D", "2", "20261214"), zelu::db::kChangedSinceRead},
       {"MatchOfThePayment", "PR_KAI043_02", panelCall("2", "20261212"), ""},
       {"MatchOfThePaymentToASecondApproval", "PR_KAI043_02", WithArg(panelCall("2", "20261212"), "AAGREE_NO", "30099999"),
        "이미 다른 KSNET 승인(승인일자 20261212, 승인번호 30012345)과 대사된 결제입니다. "
        "(판매일자 20261212, 업장 1001, POS 01, BILL 0001)"},
       {"DeleteOfTheDeposit", "PR_KAI040_01", depositCall("D", "1", "20261214"), ""}},
      {{"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}}, stored);
  EXPECT_EQ(stored(), "0 / 1 / 2");
}

// Runs every test of the fixture once per backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, ClosedDayCards, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
