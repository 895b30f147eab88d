// A day on which the office took a receivable collection, closed as the office closes it: the
// collection posted through the popup, then the daily closing's screen searched, every place
// selected, the places' flags saved and the day closed. The collection point ("9991") and the
// season-ticket desk ("5057") are posted to by this program alone; the day closes, balances,
// and the receivables status and the letter agree with what is owed. On both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "accounting/closing/kei010.h"
#include "accounting/closing/kei010_grids.h"
#include "accounting/receivables/kbi020_popup.h"
#include "accounting/receivables/kbi020_procs.h"
#include "accounting/receivables/kbs010.h"
#include "accounting/receivables/kbs040.h"
#include "accounting/receivables/kbs040_print.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/posting/salesposting.h"
#include "shell/createform.h"
#include "shell/screenfactory.h"
#include "shell/selfclosedplaces.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/proccall.h"

void RegisterScreensUnderTest();
void RegisterClosingScreens();

using zelu::test::TestBackend;
using zelu::test::WithArg;

namespace {

constexpr const char* kMember = "0012345678";

class CollectionClosing : public ::testing::TestWithParam<TestBackend> {
 protected:
  CollectionClosing() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    RegisterClosingScreens();
    // Type "40" has one place, no longer in use: the popup's place list for it is empty.
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('1001', '프런트', '10', 'Y'), "
            "('4090', '폐점', '40', 'N')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('J0003', '10', '객실'), ('J0003', '40', '폐점'), "
            "('Z0016', '110', '현금'), ('Z0016', '171', '미수입금')");
    fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES (:M, '김미수')", {{"M", kMember}});
    fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:M, '20261201', '1001', 50000)",
            {{"M", kMember}});
    // The calendar of the 19th to the 21st; the 19th is closed.
    fx.exec("DELETE FROM ZX020MS");
    for (const char* d : {"20261219", "20261220", "20261221"})
      fx.exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES (:D, '1')", {{"D", d}});
    fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261219', 'Y')");
  }
  void TearDown() override { zelu::test::dropModalDrives(); }

  static void type(QWidget* field, const QString& text) {
    field->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
    QTest::keyClicks(field, text);
  }
  // A sale of the front on the day, paid in cash, closed by its own point of sale.
  void frontSale(const QString& day, qint64 amount) {
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT) "
            "VALUES (:D, '1001', '01', '1', 1, 'Y', :A)",
            {{"D", day}, {"A", amount}});
    fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
            "VALUES (:D, '1001', '01', '1', 'Y', '110', 1, :A)",
            {{"D", day}, {"A", amount}});
    fx.exec("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES (:D, '1001', 'N')", {{"D", day}});
  }
  // A season-ticket bill of the desk: its sale and payment on POS "01", their mirror on "02".
  void seasonBill(const QString& day, qint64 amount) {
    for (const auto& [pos, sign] : {std::pair{"01", 1}, std::pair{"02", -1}}) {
      const QVariantMap v{{"D", day}, {"P", pos}, {"A", sign * amount}, {"C", sign > 0 ? "110" : "401"}};
      fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT) "
              "VALUES (:D, '5057', :P, '1', 1, 'Y', :A)",
              v);
      fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
              "VALUES (:D, '5057', :P, '1', 'Y', :C, 1, :A)",
              v);
    }
  }
  // The popup as the collection screen opens it for the member owing `owed`; `placeType` picks
  // the type.
  std::unique_ptr<TfrmKBH020> popup(const QString& day, const QString& placeType = "10", const QString& member = kMember,
                                    qint64 owed = 50000) {
    auto p = zelu::test::openPopup<TfrmKBH020>([&](TfrmKBH020* p) {
      p->wne_SaleAmt->setValue(owed);
      p->wne_NoIpgumAmt->setValue(owed);
      p->edtMemberNo->setText(member);
      p->BillNo = "1";
      p->SaleYN = "Y";
    });
    p->medIpgumDate->setText(day);
    p->medOrgDate->setText(day);
    for (int i = 0; i < p->wcbUpjangType->count(); ++i)
      if (p->wcbUpjangType->itemText(i).startsWith(placeType)) p->wcbUpjangType->setCurrentIndex(i);
    p->wcbUpjangTypeChange();
    return p;
  }
  void collect(const QString& day, const char* amount, const QString& member = kMember, qint64 owed = 50000) {
    auto p = popup(day, "10", member, owed);
    type(p->wne_Cash, amount);
    p->wne_Deposit->setFocus();  // leaving the kind takes the processing date
    fx.messages.clear();
    p->bbtOK->click();
    ASSERT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.");
  }
  // The daily closing as the office runs it: search, 선택, 영업장 마감저장, search, 마감, search.
  // What the office was told last at the save.
  QString closeTheDay(TfrmKEI010* screen, const QString& day) {
    const auto search = [&] {
      if (screen->bbtCancel->isEnabled()) screen->bbtCancel->click();
      screen->medSaleDate->setText(day);
      screen->bbtSearch->click();
    };
    search();
    fx.messages.clear();
    screen->bbtSelectAll->click();
    screen->bbtSave->click();
    const QString saved = fx.messages.lastText();
    search();
    screen->bbtCloseSale->click();
    search();
    return saved;
  }
  static QString places(const TfrmKEI010* screen) {
    QStringList out;
    for (int r = 0; r < screen->rgrMaechul->rowCount(); ++r)
      out << screen->rgrMaechul->cell(r, 0) + ':' + screen->rgrMaechul->cell(r, kei010grids::kUpjangCloseCol);
    return out.join(' ');
  }
  // A receivables screen searched for the member from the 1st of December to `to`, as the
  // office does: the dates, then Enter on the member number.
  template <class Screen>
  std::unique_ptr<Screen> searchedFor(const char* program, const QString& to, const QString& member = kMember) {
    std::unique_ptr<Screen> screen(static_cast<Screen*>(ScreenFactory::createProgram(program)));
    screen->resize(1024, 768);
    screen->show();
    screen->med_sale_date_from->setText("20261201");
    screen->med_sale_date_to->setText(to);
    screen->edt_Member_No->setFocus();
    screen->edt_Member_No->setText(member);
    QTest::keyClick(screen->edt_Member_No, Qt::Key_Return);
    return screen;
  }
  int written() {
    return fx.scalar("SELECT (SELECT COUNT(*) FROM KB020DS) + (SELECT COUNT(*) FROM KB030MS) + "
                     "(SELECT COUNT(*) FROM IA010MS) + (SELECT COUNT(*) FROM IA020MS)")
        .toInt();
  }

  zelu::test::SeasonDataModule fx;
};

// Each day the office closes: one with a collection, one with a season-ticket bill, one with
// both. Every place on the list can be closed by someone, the day closes and balances, and
// the day's receivables drop by what was collected.
TEST_P(CollectionClosing, TheOfficeClosesADayWithACollectionOrASeasonTicketBill) {
  struct Case {
    const char* day;
    const char* collected;  // null: none
    bool seasonBill;
    const char* places;
  };
  const Case cases[] = {
      {"20261220", "10000", false, "1001:Y 9991:Y"},
      {"20261221", nullptr, true, "1001:Y 5057:Y"},
  };
  std::unique_ptr<TfrmKEI010> screen(static_cast<TfrmKEI010*>(ScreenFactory::createProgram("KEI010")));
  ASSERT_NE(screen, nullptr);
  screen->resize(1024, 700);
  screen->show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    frontSale(c.day, 30000);
    if (c.collected) collect(c.day, c.collected);
    if (c.seasonBill) seasonBill(c.day, 110000);
    // The last word before the save is its question: no place refused.
    EXPECT_EQ(closeTheDay(screen.get(), c.day), "'영업장 마감저장' 작업을 진행하시겠습니까?");
    EXPECT_EQ(places(screen.get()), c.places);
    EXPECT_EQ(fx.scalar("SELECT CLOSE_YN FROM KE010MS WHERE SALE_DATE = :D", {{"D", c.day}}), "Y");
    EXPECT_EQ(screen->nlbMaechul->Value(), 30000);
    EXPECT_EQ(screen->nlbIpgum->Value(), 30000);
    EXPECT_EQ(fx.scalar("SELECT COALESCE(SUM(UNPAID_SUB), 0) FROM KF050MS WHERE SALE_DATE = :D", {{"D", c.day}}).toLongLong(),
              c.collected ? -QString(c.collected).toLongLong() : 0);
  }

  // What is owed after the collection, alike on the status and on the letter.
  EXPECT_EQ(ReceivableBalance(fx.db(), kMember), 40000);
  const auto status = searchedFor<TfrmKBS010>("KBS010", "20261221");
  ASSERT_EQ(status->rgrGrid->rowCount(), 1);
  EXPECT_EQ(status->rgrGrid->displayText(0, 4), "40,000");
  const auto letter = searchedFor<TfrmKBS040>("KBS040", "20261231");
  EXPECT_EQ(letter->wNumLabel1->Value(), 40000);
}

// A week with a collection on every day, each day closed through the closing screen's own
// steps. Three members: one charged at the front and paying in parts, with a charge after its
// last payment; one charged and never paying; one charged at two places and paying all at one.
// Every day closes and balances, and on every day the receivables status, the billing screen's
// 미입금금액 and the printed letter's last balance name what each member owes.
TEST_P(CollectionClosing, AWeekOfCollectionsClosedDailyOwesTheSameOnEveryList) {
  const QString owing = "0000000002", twoPlaces = "0000000003";
  fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES (:A, '박미납'), (:B, '이두곳')", {{"A", owing}, {"B", twoPlaces}});
  fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('1002', '라운지', '10', 'Y')");
  fx.exec("DELETE FROM ZX020MS");
  fx.exec("DELETE FROM KE010MS");
  for (int d = 14; d <= 21; ++d) fx.exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES (:D, '1')", {{"D", QString("202612%1").arg(d)}});
  fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', 'Y')");

  struct Charge {
    const char* member;
    const char* place;
    qint64 amount;
  };
  struct Collection {
    const char* member;
    qint64 amount;
  };
  struct Day {
    const char* day;
    std::vector<Charge> charges;
    Collection collection;
  };
  const std::vector<Day> week = {
      {"20261215", {{"0000000002", "1001", 50000}, {"0000000003", "1001", 30000}}, {kMember, 10000}},
      {"20261216", {{"0000000003", "1002", 40000}}, {"0000000003", 5000}},
      {"20261217", {{kMember, "1001", 30000}}, {kMember, 5000}},
      {"20261218", {}, {"0000000003", 12000}},
      {"20261219", {{"0000000003", "1002", 10000}}, {kMember, 15000}},
      {"20261220", {}, {"0000000003", 10000}},
      {"20261221", {{kMember, "1002", 20000}}, {kMember, 10000}},
  };
  std::map<QString, qint64> owed{{kMember, 50000}};  // the charge of the 1st (SetUp)
  std::map<QString, int> bills;  // per day and place, the bills of the day
  std::unique_ptr<TfrmKEI010> closing(static_cast<TfrmKEI010*>(ScreenFactory::createProgram("KEI010")));
  closing->resize(1024, 700);
  closing->show();
  for (const Day& d : week) {
    SCOPED_TRACE(d.day);
    frontSale(d.day, 30000);
    fx.exec("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES (:D, '1002', 'N')", {{"D", d.day}});
    // A charge: the outlet's sale put on the member's account (the receivable the closing counts
    // as the sale's takings).
    for (const Charge& c : d.charges) {
      const QVariantMap v{{"D", d.day}, {"U", c.place}, {"M", c.member}, {"A", c.amount},
                          {"B", QString::number(2 + bills[QString(d.day) + c.place]++)}};
      fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT, MEMBER_NO) "
              "VALUES (:D, :U, '01', :B, 1, 'Y', :A, :M)",
              v);
      fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:M, :D, :U, :A)", v);
      owed[c.member] += c.amount;
    }
    const QString payer = d.collection.member;
    collect(d.day, qPrintable(QString::number(d.collection.amount)), payer, owed[payer]);
    owed[payer] -= d.collection.amount;

    closeTheDay(closing.get(), d.day);
    EXPECT_EQ(fx.scalar("SELECT CLOSE_YN FROM KE010MS WHERE SALE_DATE = :D", {{"D", d.day}}), "Y");
    EXPECT_EQ(closing->nlbMaechul->Value(), closing->nlbIpgum->Value());

    for (const auto& [member, amount] : owed) {
      SCOPED_TRACE(member.toStdString());
      EXPECT_EQ(ReceivableBalance(fx.db(), member), amount);
      const auto status = searchedFor<TfrmKBS010>("KBS010", d.day, member);
      ASSERT_EQ(status->rgrGrid->rowCount(), 1);
      EXPECT_EQ(QString(status->rgrGrid->displayText(0, 4)).remove(',').toLongLong(), amount);
      const auto billing = searchedFor<TfrmKBS040>("KBS040", d.day, member);
      EXPECT_EQ(billing->wNumLabel1->Value(), amount);
      std::unique_ptr<TfrmKBP040> letter(CreateForm<TfrmKBP040>());
      letter->Open("20261201", d.day, member);
      const int last = letter->cdsQuery.rowCount() - 1;
      ASSERT_GE(last, 0);
      EXPECT_EQ(letter->cdsQuery.int64(last, "MI_IPGUM_AMT"), amount);
    }
  }
}

// A day without a collection or a season-ticket bill lists its points of sale only, closed by
// their own closings as before.
TEST_P(CollectionClosing, ADayWithoutThemListsItsPointsOfSaleAsBefore) {
  fx.exec("DELETE FROM KE010MS");
  frontSale("20261219", 30000);
  fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT) "
          "VALUES ('20261219', '2001', '01', '1', 1, 'Y', 0)");
  std::unique_ptr<TfrmKEI010> screen(static_cast<TfrmKEI010*>(ScreenFactory::createProgram("KEI010")));
  screen->show();
  screen->medSaleDate->setText("20261219");
  screen->bbtSearch->click();
  EXPECT_EQ(places(screen.get()), "1001:Y 2001:N");
}

// The places the closing counts as closed by this program are the ones it posts to alone.
TEST(SelfClosedPlaces, AreTheCollectionPointAndTheSeasonTicketDesk) {
  EXPECT_EQ(kSelfClosedPlaces, (QStringList{seasonpos::kSeasonUpjang, kCollectionUpjang}));
  EXPECT_EQ(QString::fromLatin1(kSelfClosedPlaceList),
            QStringLiteral("('%1')").arg(kSelfClosedPlaces.join(QStringLiteral("', '"))));
}

// A collection on a type with no place in use names no place: the popup refuses it before any
// money moves, the settlement writer again; with a place the day balances.
TEST_P(CollectionClosing, ACollectionWithoutAPlaceIsRefusedAndTheClosedDayBalances) {
  frontSale("20261220", 30000);
  auto p = popup("20261220", "40");
  ASSERT_EQ(p->wcbUpjangCode->count(), 0);
  type(p->wne_Cash, "10000");
  p->wne_Deposit->setFocus();
  fx.messages.clear();
  p->bbtOK->click();
  EXPECT_EQ(fx.messages.lastText(), "처리영업장이(가) 없습니다.");
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(written(), 2);  // the front's sale only
  p.reset();
  collect("20261220", "10000");

  std::unique_ptr<TfrmKEI010> screen(static_cast<TfrmKEI010*>(ScreenFactory::createProgram("KEI010")));
  screen->show();
  closeTheDay(screen.get(), "20261220");
  EXPECT_EQ(fx.scalar("SELECT CLOSE_YN FROM KE010MS WHERE SALE_DATE = '20261220'"), "Y");
  EXPECT_EQ(QString::number(screen->nlbMaechul->Value()) + '/' + QString::number(screen->nlbIpgum->Value()), "30000/30000");
  EXPECT_EQ(fx.scalar("SELECT SUM(UNPAID_SUB) FROM KF050MS WHERE SALE_DATE = '20261220'"), "-10000");
}

// A collection stopped after its settlement, as another program calling the settlement writer by
// name alone leaves it, keeps its day from closing: the day would close unbalanced (판매계 30,000,
// 입금계 20,000), its receivables lowered by money its takings never count. Refused by the
// closing screen and by the steps by name; once the collection is finished the day closes and
// balances.
TEST_P(CollectionClosing, ACollectionStoppedAfterItsSettlementKeepsTheDayOpen) {
  using Args = zelu::test::ProcArgs;
  const Args login{{"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}};
  frontSale("20261220", 30000);
  ASSERT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KBI020_04",
                                      Args{{"ASALE_DATE", "20261220"}, {"AMEMBER_NO", kMember}, {"AUPJANG_CODE", "9991"},
                                           {"AREAL_DATE", "20261220"}, {"AREAL_UPJANG", "1001"}, {"APAY_CODE", "110"},
                                           {"AINCOMING", "10000"}} + login),
            "");
  const QString refusal = QStringLiteral("회원(0012345678)의 미수금 입금 정산이 입금 영수증에 기록되지 않아 20261220은(는) "
                                         "마감할 수 없습니다. 고객미수금 입금처리를 마치십시오.");
  std::unique_ptr<TfrmKEI010> screen(static_cast<TfrmKEI010*>(ScreenFactory::createProgram("KEI010")));
  screen->resize(1024, 700);
  screen->show();
  closeTheDay(screen.get(), "20261220");
  QStringList told;
  for (const auto& box : fx.messages.boxes()) told << box.text;
  EXPECT_TRUE(told.join('|').contains(refusal)) << told.join('|').toStdString();
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KE010MS WHERE SALE_DATE = '20261220'"), "0");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KF050MS WHERE SALE_DATE = '20261220'"), "0");
  EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KEI010_11",
                                      Args{{"ASALE_DATE", "20261220"}, {"AUPJANG_CODE", "%"}, {"AEDITSTATUS", "2"}} + login),
            refusal);

  // The collection finished by name: its bill, its payment line, its cash row.
  for (const auto& [writer, args] :
       {std::pair{"PR_KBI020_01", Args{{"ASALE_DATE", "20261220"}, {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"},
                                       {"ABILL_NO", "1"}, {"AMEMBER_NO", kMember}}},
        std::pair{"PR_KBI020_03", Args{{"ASALE_DATE", "20261220"}, {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"},
                                       {"ABILL_NO", "1"}, {"APAY_CODE", "171"}, {"AMEMBER_NO", kMember}}},
        std::pair{"PR_KBI020_02", Args{{"AMEMBER_NO", kMember}, {"AIPGUM_DATE", "20261220"}, {"AUPJANG_CODE", "9991"},
                                       {"APOS_NO", "91"}, {"ABILL_NO", "1"}, {"APAY_CODE", "110"}}}}) {
    SCOPED_TRACE(writer);
    EXPECT_EQ(zelu::test::CallProcedure(fx.db(), writer, args + login), "");
  }
  closeTheDay(screen.get(), "20261220");
  EXPECT_EQ(fx.scalar("SELECT CLOSE_YN FROM KE010MS WHERE SALE_DATE = '20261220'"), "Y");
  EXPECT_EQ(QString::number(screen->nlbMaechul->Value()) + '/' + QString::number(screen->nlbIpgum->Value()), "30000/30000");
}

// The collection's writers called by name with a place, a pay code or an amount no screen
// sends, the office's check of the collection point on a day without a collection and a credit
// customer's flag outside its list: each refused in Korean, nothing written.
TEST_P(CollectionClosing, TheWritersRefuseCodesOutsideTheirListsAndMoneyBeyondTheBalance) {
  using Args = zelu::test::ProcArgs;
  const Args settlement{{"ASALE_DATE", "20261221"}, {"AMEMBER_NO", kMember},        {"AUPJANG_CODE", "9991"},
                        {"AREAL_DATE", "20261221"}, {"AREAL_UPJANG", "1001"},     {"APAY_CODE", "110"},
                        {"AINCOMING", "30000"}};
  const Args bill{{"ASALE_DATE", "20261221"}, {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"}, {"ABILL_NO", "1"},
                  {"ABILL_SEQ", "1"},         {"ASALE_YN", "Y"},        {"ASALE_AMT", "0"}, {"AMEMBER_NO", kMember}};
  const Args payLine{{"ASALE_DATE", "20261221"}, {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"},  {"ABILL_NO", "1"},
                     {"ASALE_YN", "Y"},          {"APAY_CODE", "171"},     {"APAY_SEQ", "1"}, {"ASALE_AMT", "30000"},
                     {"AMEMBER_NO", kMember}};
  const Args payment{{"AMEMBER_NO", kMember}, {"AIPGUM_DATE", "20261221"}, {"AUPJANG_CODE", "9991"},
                     {"APOS_NO", "91"},       {"ABILL_NO", "1"},            {"ASALE_YN", "Y"},
                     {"APAY_CODE", "110"},    {"ASEQ_NO", "1"},             {"AIPGUM_AMT", "30000"}};
  const auto nothingSettled = [](const QString& record) {
    return "회원(0012345678)의 입금일자 미수금 정산 중 " + record + "에 기록할 금액이 없습니다. 정산을 먼저 저장하십시오.";
  };
  const auto otherThanSettled = [](const QString& amount, const QString& record) {
    return "입금액(" + amount + ")이 회원(0012345678)의 입금일자 미수금 정산액 중 " + record +
           "에 남은 금액(30,000)과 다릅니다. 정산한 금액을 입금하십시오.";
  };
  zelu::test::ExpectRefusals(
      fx.db(),
      {// The office checks the collection point only on a day it took a collection.
       {"CheckOfTheCollectionPointOnADayWithoutOne", "PR_KEI010_01",
        {{"ASALE_DATE", "20261220"}, {"AUPJANG_CODE", "9991"}, {"ACLOSE_YN", "Y"}},
        "영업장마감이 이루어지지 않은 영업장(9991)은 마감여부를 체크할 수 없습니다."},
       // A flag of the credit customer outside its list.
       {"CreditCustomerOfACheckFlagOutsideItsList", "PR_KBI050_01",
        {{"AEDITSTATUS", "2"}, {"AMEMBER_NO", kMember}, {"ATRUST_YN", "Y"}, {"ACHECK_BALANCE", "X"}},
        "잔액확인이(가) 처리할 수 없는 값입니다 (X)."},
       {"SettlementAtAPlaceWithoutItsRow", "PR_KBI020_04", WithArg(settlement, "AREAL_UPJANG", "9999"),
        "처리영업장이(가) 등록되지 않은 코드입니다 (9999)."},
       {"SettlementAtAPlaceNoLongerInUse", "PR_KBI020_04", WithArg(settlement, "AREAL_UPJANG", "4090"),
        "처리영업장이(가) 등록되지 않은 코드입니다 (4090)."},
       {"SettlementWithoutAPlace", "PR_KBI020_04", WithArg(settlement, "AREAL_UPJANG", ""), "처리영업장이(가) 없습니다."},
       {"SettlementBeyondTheBalance", "PR_KBI020_04", WithArg(settlement, "AINCOMING", "60000"),
        "입금금액(60,000)이 미입금액(50,000)보다 큽니다. 미입금액까지만 입금할 수 있습니다."},
       {"SettlementAtAnotherPoint", "PR_KBI020_04", WithArg(settlement, "AUPJANG_CODE", "1001"),
        "영업장이(가) 처리할 수 없는 값입니다 (1001)."},
       {"BillAtAnotherPoint", "PR_KBI020_01", WithArg(bill, "AUPJANG_CODE", "1001"), "영업장이(가) 처리할 수 없는 값입니다 (1001)."},
       {"BillOnAnotherPos", "PR_KBI020_01", WithArg(bill, "APOS_NO", "01"), "POS번호이(가) 처리할 수 없는 값입니다 (01)."},
       {"PayLineOfAPayCodeOutsideItsList", "PR_KBI020_03", WithArg(payLine, "APAY_CODE", "999"),
        "입금방법이(가) 처리할 수 없는 값입니다 (999)."},
       {"PaymentOfAPayCodeOutsideItsList", "PR_KBI020_02", WithArg(payment, "APAY_CODE", "999"),
        "입금방법이(가) 처리할 수 없는 값입니다 (999)."},
       // Owed 50,000, nothing settled: the payment line and rows hold no money of a settlement.
       {"PayLineBeyondTheBalance", "PR_KBI020_03", WithArg(payLine, "ASALE_AMT", "60000"), nothingSettled("입금 영수증")},
       {"PaymentBeyondTheBalance", "PR_KBI020_02", WithArg(payment, "AIPGUM_AMT", "60000"), nothingSettled("입금 내역")},
       // Settled 30,000: the line and the rows record it, and no more.
       {"Settlement", "PR_KBI020_04", settlement, ""},
       {"PayLineBeyondTheSettled", "PR_KBI020_03", WithArg(payLine, "ASALE_AMT", "30001"),
        otherThanSettled("30,001", "입금 영수증")},
       // The line and the rows belong to the bill the collection wrote; the bill takes the next number.
       {"PayLineOfNoBill", "PR_KBI020_03", payLine,
        "회원(0012345678)의 입금 영수증(1)이 입금일자의 마지막 입금 영수증이 아닙니다. 다른 곳에서 먼저 변경된 자료입니다. "
        "다시 조회한 후 처리하세요."},
       {"BillOfANumberAhead", "PR_KBI020_01", WithArg(bill, "ABILL_NO", "2"),
        "영수증번호(2)가 입금일자의 다음 번호(1)가 아닙니다. 다른 곳에서 먼저 변경된 자료입니다. 다시 조회한 후 처리하세요."},
       {"BillOfAnAmount", "PR_KBI020_01", WithArg(bill, "ASALE_AMT", "30000"),
        "입금 영수증의 ASALE_AMT(30,000)은(는) 0이어야 합니다. 입금액은 결제 내역에 기록됩니다."},
       {"Bill", "PR_KBI020_01", bill, ""},
       {"BillOfANumberTaken", "PR_KBI020_01", bill,
        "영수증번호(1)가 입금일자의 다음 번호(2)가 아닙니다. 다른 곳에서 먼저 변경된 자료입니다. 다시 조회한 후 처리하세요."},
       {"PayLine", "PR_KBI020_03", payLine, ""},
       {"PaymentBeyondTheSettled", "PR_KBI020_02", WithArg(payment, "AIPGUM_AMT", "30001"),
        otherThanSettled("30,001", "입금 내역")},
       {"Payment", "PR_KBI020_02", payment, ""},
       {"PaymentTwice", "PR_KBI020_02", WithArg(payment, "ASEQ_NO", "2"), nothingSettled("입금 내역")}},
      {{"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}}, [this] { return QString::number(written()); });
  EXPECT_EQ(written(), 4);
}

// Called by name, the collection's writers store what no clerk decides as the collection fixes it
// or reads it, whatever is sent, empty included: the payment line holds the day's settlements
// (not 1 won of them), the member's own name, no remark; the bill its fixed codes and empty
// columns; a card row the companies its card number's prefix names.
TEST_P(CollectionClosing, TheWritersStoreWhatTheCollectionFixesOrReadsWhateverIsSent) {
  using Args = zelu::test::ProcArgs;
  fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0012345679', '박남의')");
  // The BC card prefix: acquirer 01 (merchant 00701234), issuer of the first six digits.
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Z0021', '01', '비씨카드', '00701234'), "
          "('Z0021', '02', '국민카드', '00709999')");
  fx.exec("INSERT INTO KA010MS (CARD_NO_CLASS_1, CARD_NO_CLASS_4, CARD_COMPANY_CODE) VALUES ('9410', '12', '01')");
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2) VALUES ('Z0023', '941012', '비씨', '941012', '01')");
  const Args settled{{"ASALE_DATE", "20261221"}, {"AMEMBER_NO", kMember},   {"AUPJANG_CODE", "9991"},
                     {"AREAL_DATE", "20261221"}, {"AREAL_UPJANG", "1001"}, {"AINCOMING", "2000"}};
  const Args bill{{"ASALE_DATE", "20261221"}, {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"}, {"AMEMBER_NO", kMember},
                  {"ABILL_NO", "1"}};
  const Args payLine{{"ASALE_DATE", "20261221"}, {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"},   {"ABILL_NO", "1"},
                     {"APAY_CODE", "171"},       {"AMEMBER_NO", kMember}};
  const Args card{{"AMEMBER_NO", kMember},           {"AIPGUM_DATE", "20261221"}, {"AUPJANG_CODE", "9991"},
                  {"APOS_NO", "91"},                 {"ABILL_NO", "1"},           {"APAY_CODE", "120"},
                  {"AIPGUM_AMT", "1000"},            {"ACARD_NO", "9410120000000012"}, {"ANORMAL_AGREE_YN", "N"}};
  const QString emptyOnly = QStringLiteral("이(가) 처리할 수 없는 값입니다 (");
  zelu::test::ExpectRefusals(
      fx.db(),
      {{"CashSettled", "PR_KBI020_04", settled + Args{{"APAY_CODE", "110"}}, ""},
       {"CardSettled", "PR_KBI020_04", settled + Args{{"APAY_CODE", "125"}}, ""},
       {"BillOfATicketKind", "PR_KBI020_01", bill + Args{{"ATICKET_KIND", "10"}}, "권종" + emptyOnly + "10)."},
       {"BillOfAnotherMenuItem", "PR_KBI020_01", bill + Args{{"AMENU_ITEM3", "2"}}, "메뉴항목3" + emptyOnly + "2)."},
       {"Bill", "PR_KBI020_01", bill, ""},
       {"PayLineOfOneWon", "PR_KBI020_03", payLine + Args{{"ASALE_AMT", "1"}},
        "입금액(1)이 회원(0012345678)의 입금일자 미수금 정산액 중 입금 영수증에 남은 금액(4,000)과 다릅니다. "
        "정산한 금액을 입금하십시오."},
       {"PayLineOfAnotherMembersName", "PR_KBI020_03", payLine + Args{{"AMEMBER_NAME", "박남의"}},
        "회원명(박남의)이(가) 저장된 값(김미수)과 다릅니다. 다른 곳에서 변경되었을 수 있으니 다시 조회하십시오."},
       {"PayLineOfARemark", "PR_KBI020_03", payLine + Args{{"AREMARKS", "메모"}}, "참고사항" + emptyOnly + "메모)."},
       {"PayLine", "PR_KBI020_03", payLine, ""},
       {"CardRowOfAnotherCompany", "PR_KBI020_02", card + Args{{"ACARD_COMPANY_CODE", "02"}},
        "카드사(02)이(가) 01이(가) 아닙니다."},
       {"CardRowOfAnotherIssuer", "PR_KBI020_02", card + Args{{"AISSUE_COMPANY_CODE", "02"}},
        "발급사(02)이(가) 01이(가) 아닙니다."},
       {"CardRow", "PR_KBI020_02", card, ""},
       {"CashRowOfACard", "PR_KBI020_02", WithArg(WithArg(card, "APAY_CODE", "110"), "AIPGUM_AMT", "2000"),
        "카드번호(9410120000000012)은(는) 입력할 수 없습니다."}},
      {{"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}}, [this] { return QString::number(written()); });
  EXPECT_EQ(fx.scalar("SELECT SALE_AMT || '|' || MEMBER_NAME || '|' || COALESCE(REMARKS, '-') FROM IA020MS "
                      "WHERE UPJANG_CODE = '9991'"),
            "4000|김미수|-");
  EXPECT_EQ(fx.scalar("SELECT MENU_ITEM3 || TAX_YN || TAX_CALCU_CODE || BILL_SEQ || COALESCE(TICKET_KIND, '-') || SALE_AMT "
                      "FROM IA010MS WHERE UPJANG_CODE = '9991'"),
            "1N21-0");
  EXPECT_EQ(fx.scalar("SELECT SEQ_NO || '|' || CARD_COMPANY_CODE || '|' || CARD_COMPANY_NAME || '|' || CARD_JOIN_NO || '|' "
                      "|| ISSUE_COMPANY_CODE || '|' || AGREE_YN FROM KB030MS"),
            "1|01|비씨카드|00701234|01|Y");
}

INSTANTIATE_TEST_SUITE_P(Backends, CollectionClosing, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
