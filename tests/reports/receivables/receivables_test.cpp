// Receivable balances aged by month (KES070 card companies, KES071 guest types, KES080 parent
// members), the transaction inquiry KES090, the drill-down between them through the main
// window's openers, and their print forms, over eight months of receivables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/report/printerservice.h"
#include "reports/receivables/balances.h"
#include "platform/core/appclock.h"
#include "shell/k0main.h"
#include "shell/services.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/cannotrun.h"

void RegisterScreensUnderTest();

namespace {

using zelu::AppClock;
using zelu::test::TestBackend;

class Receivables : public ::testing::TestWithParam<TestBackend> {
 protected:
  Receivables() : fx(GetParam()) {}
  void SetUp() override {
    AppClock::set(QDateTime(QDate(2024, 3, 16), QTime(10, 0)));  // yesterday: 15 March 2024
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    // Card company "03" and guest type "30" have amounts but no code row.
    for (const auto& [head, code, name] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"Z0021", "01", "BC카드"}, {"Z0021", "02", "국민카드"}, {"Z0006", "10", "일반"}, {"Z0006", "20", "법인"}})
      exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:A, :B, :C)", {code, name}, head);
    exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_ENG_NAME, USE_YN) VALUES (:A, :B, :C, 'Y')", {"1001", "프런트", "FRONT"});
    exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES (:A, :B, 'Y')", {"9991", "미수금"});
    // Card charges, deposits and earlier months (after the date, before the month, this
    // month in the monthly table and before 2004 never count).
    for (const auto& r : {Row{"20240301", "01", "100000"}, Row{"20240315", "01", "50000"}, Row{"20240316", "01", "999"},
                          Row{"20240229", "01", "7777"}, Row{"20240310", "02", "30000"}, Row{"20240310", "03", "5000"}})
      exec("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_AMT) VALUES (:A, :B, :C)", r);
    for (const auto& r : {Row{"20240220", "01", "20240305", "40000"}, Row{"20240310", "02", "20240316", "1000"}})
      exec("INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT) VALUES (:A, :B, '1', :C, :D)", r);
    for (const auto& r : {Row{"01", "202402", "80000", "20000"}, Row{"01", "202401", "10000", "0"}, Row{"01", "202309", "5000", "0"},
                          Row{"01", "202308", "3000", "0"}, Row{"01", "202403", "999999", "0"}, Row{"01", "200312", "1", "0"},
                          Row{"02", "202310", "2000", "500"}, Row{"03", "202402", "100", "0"}})
      exec("INSERT INTO KA050MS (CARD_COMPANY_CODE, SALE_MONTH, CHARGE, COLLECTION) VALUES (:A, :B, :C, :D)", r);
    // Card sales of company 01 for the inquiry.
    for (const auto& r : {Row{"0001", "60000"}, Row{"0002", "40000"}})
      exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, CARD_COMPANY_CODE) "
           "VALUES ('20240301', '1001', '01', :A, 'Y', 1, :B, '01')", r);
    // Members: P001 parents M001, M002 and M006 (type 30, no code row); M003 has no parent,
    // M004 an unknown one.
    for (const auto& r : {Row{"P001", "Parent A", "20", "P001"}, Row{"M001", "Member A1", "20", "P001"},
                          Row{"M002", "Member A2", "20", "P001"}, Row{"M003", "Member B", "20", ""},
                          Row{"M004", "Member C", "20", "ZZZZ"}, Row{"P002", "Parent B", "10", "P002"},
                          Row{"M005", "Member D", "10", "P002"}, Row{"M006", "Member E", "30", "P001"}})
      exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE, CAP_MEMBER_NO) VALUES (:A, :B, :C, :D)", r);
    for (const auto& r : {Row{"M001", "20240302", "1001", "20000"}, Row{"M002", "20240315", "1001", "5000"},
                          Row{"M001", "20240310", "9991", "777"}, Row{"M003", "20240305", "1001", "4000"},
                          Row{"M004", "20240305", "1001", "3000"}, Row{"M005", "20240301", "1001", "10000"},
                          Row{"M006", "20240301", "1001", "9000"}})
      exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:A, :B, :C, :D)", r);
    for (const auto& r : {Row{"M001", "20240302", "20240310", "8000"}, Row{"M005", "20240301", "20240316", "500"}})
      exec("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, PAY_CODE, INCOMING) VALUES (:A, :B, '1001', :C, '10', :D)", r);
    for (const auto& r : {Row{"M001", "20240311", "9991", "6000"}, Row{"M002", "20240312", "1001", "1111"}})
      exec("INSERT INTO KB030MS (MEMBER_NO, IPGUM_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, SEQ_NO, SALE_YN, IPGUM_AMT) "
           "VALUES (:A, :B, :C, '01', '1', '10', 1, 'Y', :D)", r);
    for (const auto& r : {Row{"M001", "202402", "10000", "2000"}, Row{"M001", "202309", "3000", "0"},
                          Row{"M001", "202308", "2000", "0"}, Row{"M003", "202401", "1000", "0"}})
      exec("INSERT INTO KB050MS (MEMBER_NO, SALE_MONTH, CHARGE, COLLECTION) VALUES (:A, :B, :C, :D)", r);
  }
  void TearDown() override {
    screen.reset();
    main.reset();
  }
  using Row = std::vector<const char*>;
  void exec(const char* sql, const Row& values, const char* head = nullptr) {
    QVariantMap map;
    const char* names[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < values.size(); ++i) map.insert(names[i], QString::fromUtf8(values[i]));
    QString text = QString::fromLatin1(sql);
    if (head) {
      text = "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, :A, :B)";
      map = {{"H", head}, {"A", values[0]}, {"B", QString::fromUtf8(values[1])}};
    }
    fx.exec(text, map);
  }

  template <class T = TfrmZZS020>
  T* open(const char* program) {
    screen.reset(ScreenFactory::createProgram(program));
    screen->resize(1024, 700);
    screen->show();
    return dynamic_cast<T*>(screen.get());
  }
  // Rows as the grid shows them, cells joined by "|"; the footers likewise.
  static QString rows(zelu::grid::Grid* g) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < g->columnCount(); ++c) cells << g->displayText(r, c);
      out << cells.join('|');
    }
    return out.join('\n');
  }
  static QString footers(zelu::grid::Grid* g) {
    QStringList cells;
    for (int c = 0; c < g->columnCount(); ++c) cells << g->footerText(c);
    return cells.join('|');
  }
  static void doubleClick(zelu::grid::Grid* g, int row, int col) {
    auto* v = g->view();
    g->setCurrentCell(row, col);
    const QPoint at = v->visualRect(v->model()->index(row, col)).center();
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
  }
  // The main window with a menu of the four screens for the logged-in employee.
  TfrmK0Main* startMain() {
    fx.exec("INSERT INTO ZA040MS (PROJECT_ID, MENU_ID, MENU_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'M30', '회계보고서', 1)");
    fx.exec("INSERT INTO ZA130MS (EMP_NO, PROJECT_ID, PROJECT_LEVEL) VALUES ('DEMO01', 'ZELU_K', '10')");
    int seq = 80;
    for (const char* id : {"KES070", "KES071", "KES080", "KES090"}) {
      const QVariantMap v{{"P", id}, {"S", seq++}};
      fx.exec("INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'M30', :P, :P, :S)", v);
      fx.exec("INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('ZELU_K', '10', :P)", v);
    }
    main = std::make_unique<TfrmK0Main>();
    main->resize(1024, 768);
    main->show();
    return main.get();
  }
  static QString pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
  }

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<QWidget> screen;
  std::unique_ptr<TfrmK0Main> main;
};

TEST_P(Receivables, BalancesAgedByMonth) {
  // Card companies: "Over 180" holds the sixth month back only; 202308 is in the beginning
  // balance and in no ageing column. Company 03 has no code row: a line of its own.
  auto* card = open<TBalanceList>("KES070");
  EXPECT_EQ(card->medSaleDate->Text(), "20240315");
  card->bbtSearch->click();
  EXPECT_EQ(rows(card->rgrGrid).toStdString(),
            "01|BC카드|78,000|150,000|40,000|188,000|110,000|60,000|10,000|0|0|0|5,000\n"
            "02|국민카드|1,500|30,000|0|31,500|30,000|0|0|0|0|1,500|0\n"
            "03|(미등록)|100|5,000|0|5,100|5,000|100|0|0|0|0|0");
  EXPECT_EQ(footers(card->rgrGrid).toStdString(), "3||79,600|185,000|40,000|224,600|145,000|60,100|10,000|0|0|1,500|5,000");
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();

  // Guest types: every month from M - 6 back in "Over 180"; charges at the receivable desk
  // do not count; type 30 has no code row: a line of its own.
  auto* guest = open<TBalanceList>("KES071");
  guest->bbtSearch->click();
  EXPECT_EQ(rows(guest->rgrGrid).toStdString(),
            "10|일반|0|10,000|0|10,000|10,000|0|0|0|0|0|0\n"
            "20|법인|14,000|32,000|8,000|38,000|24,000|8,000|1,000|0|0|0|5,000\n"
            "30|(미등록)|0|9,000|0|9,000|9,000|0|0|0|0|0|0");

  // Parent members of type 20: M004 (unknown parent) and M003 (no parent) are lines of their
  // own, so the lines add up to the type's line of KES071.
  auto* parent = open<TBalanceList>("KES080");
  parent->edtGuestType->setText("20");
  parent->bbtSearch->click();
  EXPECT_EQ(rows(parent->rgrGrid).toStdString(), std::string("P001|Parent A|13,000|25,000|8,000|30,000|17,000|8,000|0|0|0|0|5,000\n") +
                                                     "ZZZZ|(미등록)|0|3,000|0|3,000|3,000|0|0|0|0|0|0\n"
                                                     "|(미등록)|1,000|4,000|0|5,000|4,000|0|1,000|0|0|0|0");
  EXPECT_EQ(footers(parent->rgrGrid).toStdString(), "3||14,000|32,000|8,000|38,000|24,000|8,000|1,000|0|0|0|5,000");
  EXPECT_EQ(parent->wlbGuestType->text(), "법인");

  // Group mode: nine groups, stacked member and month columns.
  EXPECT_TRUE(parent->rgrGrid->groupMode());
  EXPECT_EQ(parent->rgrGrid->stackOf(2).size(), 4);
  QStringList groups;
  for (int c = 0; c < parent->rgrGrid->columnCount(); ++c)
    if (groups.isEmpty() || groups.last() != parent->rgrGrid->column(c).group()) groups << parent->rgrGrid->column(c).group();
  EXPECT_EQ(groups.join(',').toStdString(), "MEMBER,THIS MONTH,Current,30-59,60-89,90-119,120-149,150-179,Over 180");
}

TEST_P(Receivables, RowsWithMonthsOnlyOutsideTheSpanLeftOut) {
  // Card company 04 and parent M007 have monthly rows only from the date's month on and before
  // 2004: no row, though both have their code and member rows.
  exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:A, :B, :C)", {"04", "삼성카드"}, "Z0021");
  exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE, CAP_MEMBER_NO) VALUES (:A, :B, :C, :D)",
       {"M007", "Parent C", "20", "M007"});
  for (const char* month : {"202403", "202405", "200312"}) {
    exec("INSERT INTO KA050MS (CARD_COMPANY_CODE, SALE_MONTH, CHARGE, COLLECTION) VALUES ('04', :A, 700, 0)", {month});
    exec("INSERT INTO KB050MS (MEMBER_NO, SALE_MONTH, CHARGE, COLLECTION) VALUES ('M007', :A, 700, 0)", {month});
  }
  auto* card = open<TBalanceList>("KES070");
  card->bbtSearch->click();
  EXPECT_EQ(card->rgrGrid->rowCount(), 3);
  EXPECT_EQ(footers(card->rgrGrid).toStdString(), "3||79,600|185,000|40,000|224,600|145,000|60,100|10,000|0|0|1,500|5,000");
  auto* parent = open<TBalanceList>("KES080");
  parent->edtGuestType->setText("20");
  parent->bbtSearch->click();
  EXPECT_EQ(rows(parent->rgrGrid).split('\n').first().toStdString(), "P001|Parent A|13,000|25,000|8,000|30,000|17,000|8,000|0|0|0|0|5,000");
  EXPECT_EQ(parent->rgrGrid->rowCount(), 3);
}

TEST_P(Receivables, SearchChecksAndEmptyResults) {
  auto* parent = open<TBalanceList>("KES080");
  const struct {
    const char* date;
    const char* guestType;
    const char* message;
  } cases[] = {{"", "20", "영업일자을(를) 정확히 입력하십시오."},
               {"20240230", "20", "영업일자을(를) 정확히 입력하십시오."},
               {"20240315", "99", "고객유형을(를) 정확히 입력하십시오."},
               {"20230101", "20", "조회할 내용이 없습니다."}};
  for (const auto& c : cases) {
    fx.messages.clear();
    parent->medSaleDate->setText(c.date);
    parent->edtGuestType->setText(c.guestType);
    parent->bbtSearch->click();
    EXPECT_EQ(fx.messages.lastText().toStdString(), c.message) << c.date << " " << c.guestType;
  }
  EXPECT_EQ(parent->rgrGrid->footerText(0), "0");

  auto* inquiry = open<TfrmKES090>("KES090");
  EXPECT_EQ(inquiry->medDateFrom->Text(), "20240301");
  EXPECT_EQ(inquiry->medDateTo->Text(), "20240315");
  EXPECT_TRUE(inquiry->rbtGL->isChecked());
  EXPECT_EQ(inquiry->lblSearchWord->text(), "*회원번호");
  fx.messages.clear();
  inquiry->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "회원번호을(를) 정확히 입력하십시오.");
  inquiry->rbtCard->click();
  EXPECT_EQ(inquiry->lblSearchWord->text(), "*카드사");
  inquiry->edtSearchWord->setText("99");  // no code row, no rows
  inquiry->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "카드사을(를) 정확히 입력하십시오.");
  // Amounts but no code row: a line of the balance list, so it is searched ("(미등록)"); none
  // of its rows lies in the period.
  inquiry->edtSearchWord->setText("03");
  inquiry->bbtSearch->click();
  EXPECT_EQ(inquiry->wlbSearchWord->text(), "(미등록)");
  EXPECT_EQ(fx.messages.lastText(), "조회할 내용이 없습니다.");
  inquiry->medDateTo->setText("2024031");
  inquiry->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "종료 영업일자을(를) 정확히 입력하십시오.");
}

TEST_P(Receivables, TransactionLinesOfCardAndParent) {
  auto* inquiry = open<TfrmKES090>("KES090");
  inquiry->rbtCard->click();
  inquiry->edtSearchWord->setText("01");
  inquiry->bbtSearch->click();
  EXPECT_EQ(inquiry->wlbSearchWord->text(), "BC카드");
  EXPECT_EQ(rows(inquiry->rgrGrid).toStdString(),
            "2024-03-01|1001|FRONT|0301||100,000|0\n"
            "2024-03-05||||2024-02-20|0|40,000");
  EXPECT_EQ(footers(inquiry->rgrGrid).toStdString(), "2|||||100,000|40,000");
  // Every member under the parent, also one whose guest type has no code row, and a charge at
  // a place without its name row.
  exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:A, :B, :C, :D)",
       {"M001", "20240303", "7777", "1200"});
  inquiry->rbtGL->click();
  inquiry->edtSearchWord->setText("P001");
  inquiry->bbtSearch->click();
  EXPECT_EQ(rows(inquiry->rgrGrid).toStdString(),
            "2024-03-01|1001|FRONT|0301||9,000|0\n"
            "2024-03-02|1001|FRONT|0302||20,000|0\n"
            "2024-03-03|7777||0303||1,200|0\n"
            "2024-03-11|9991|미수금||2024-03-11|0|6,000\n"
            "2024-03-15|1001|FRONT|0315||5,000|0");
  EXPECT_EQ(footers(inquiry->rgrGrid).toStdString(), "5|||||35,200|6,000");
  EXPECT_EQ(inquiry->rgrGrid->column(6).title(), "Collectoin");
}

// A card company and a parent member without their name rows are lines of the balance lists;
// their drill-down shows their transactions, the footer their stored total.
TEST_P(Receivables, TransactionsOfAWordWithoutItsNameRow) {
  exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, CARD_COMPANY_CODE) "
       "VALUES ('20240310', '1001', '01', :A, 'Y', 1, :B, '03')",
       {"0003", "5000"});
  auto* inquiry = open<TfrmKES090>("KES090");
  inquiry->rbtCard->click();
  inquiry->edtSearchWord->setText("03");
  fx.messages.clear();
  inquiry->bbtSearch->click();
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  EXPECT_EQ(inquiry->wlbSearchWord->text(), "(미등록)");
  EXPECT_EQ(rows(inquiry->rgrGrid).toStdString(), "2024-03-10|1001|FRONT|0310||5,000|0");
  EXPECT_EQ(footers(inquiry->rgrGrid).toStdString(), "1|||||5,000|0");
  inquiry->rbtGL->click();
  inquiry->edtSearchWord->setText("ZZZZ");  // M004's parent, not a member itself
  inquiry->bbtSearch->click();
  EXPECT_EQ(inquiry->wlbSearchWord->text(), "(미등록)");
  EXPECT_NE(fx.messages.lastText(), "회원번호을(를) 정확히 입력하십시오.");
}

// Double-clicks by group: "THIS MONTH"/"Current" hand over mode 0 (KES071 the date itself),
// "Over 180" mode 6; the target tab replaces an open one and empties the hand-over fields.
// A drill-down into KES090 counts its months back from the date the balance list searched,
// whatever day it is now (the clock moved on after the search): "THIS MONTH" and "MEMBER" the
// searched month up to that date, "30-59" the month before, "Over 180" six months back.
TEST_P(Receivables, DrillDownsCountTheMonthsBackFromTheSearchedDate) {
  TfrmK0Main* w = startMain();
  const struct {
    const char* program;
    const char* guestType;
    int column;
    const char* from;
    const char* to;
  } cases[] = {
      {"KES070", nullptr, 3, "20240301", "20240315"},  {"KES070", nullptr, 12, "20230901", "20230930"},
      {"KES080", "20", 1, "20240301", "20240315"},     {"KES080", "20", 7, "20240201", "20240229"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " column " + std::to_string(c.column));
    AppClock::set(QDateTime(QDate(2024, 3, 16), QTime(10, 0)));
    ASSERT_TRUE(w->OpenProgram(c.program, c.program));
    auto* list = dynamic_cast<TBalanceList*>(w->ProgramScreen(c.program));
    ASSERT_NE(list, nullptr);
    list->medSaleDate->setText("20240315");
    if (c.guestType) list->edtGuestType->setText(c.guestType);
    list->bbtSearch->click();
    ASSERT_GT(list->rgrGrid->rowCount(), 0);
    AppClock::set(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
    doubleClick(list->rgrGrid, 0, c.column);
    auto* inquiry = dynamic_cast<TfrmKES090*>(w->ProgramScreen("KES090"));
    ASSERT_NE(inquiry, nullptr);
    EXPECT_EQ(inquiry->medDateFrom->Text(), c.from);
    EXPECT_EQ(inquiry->medDateTo->Text(), c.to);
    EXPECT_TRUE(w->KES090SaleDate.isEmpty());
    w->closeProgram("KES090");
    w->closeProgram(c.program);
  }
}

TEST_P(Receivables, DrillDownThroughTheOpeners) {
  TfrmK0Main* w = startMain();
  ASSERT_TRUE(w->OpenProgram("KES070", "KES070"));
  auto* card = dynamic_cast<TBalanceList*>(w->ProgramScreen("KES070"));
  ASSERT_NE(card, nullptr);
  card->bbtSearch->click();
  ASSERT_EQ(card->rgrGrid->rowCount(), 3);
  doubleClick(card->rgrGrid, 0, 12);  // Over 180
  auto* inquiry = dynamic_cast<TfrmKES090*>(w->ProgramScreen("KES090"));
  ASSERT_NE(inquiry, nullptr);
  EXPECT_TRUE(inquiry->rbtCard->isChecked());
  EXPECT_EQ(inquiry->edtSearchWord->text(), "01");
  EXPECT_EQ(inquiry->medDateFrom->Text(), "20230901");
  EXPECT_EQ(inquiry->medDateTo->Text(), "20230930");
  EXPECT_EQ(w->KES090Mode, -1);
  EXPECT_TRUE(w->KES090SearchWord.isEmpty() && w->KES090Kind.isEmpty());

  QPointer<QWidget> before = inquiry;
  doubleClick(card->rgrGrid, 0, 3);  // THIS MONTH: the default period
  inquiry = dynamic_cast<TfrmKES090*>(w->ProgramScreen("KES090"));
  ASSERT_NE(inquiry, nullptr);
  EXPECT_NE(inquiry, before.data());
  EXPECT_EQ(inquiry->medDateFrom->Text(), "20240301");
  EXPECT_EQ(inquiry->medDateTo->Text(), "20240315");
  EXPECT_EQ(inquiry->rgrGrid->rowCount(), 2);

  ASSERT_TRUE(w->OpenProgram("KES071", "KES071"));
  auto* guest = dynamic_cast<TBalanceList*>(w->ProgramScreen("KES071"));
  guest->bbtSearch->click();
  guest->medSaleDate->setText("20240101");  // typed after the search: the drill-downs keep the searched date
  doubleClick(guest->rgrGrid, 1, 6);  // Current of type 20
  auto* parent = dynamic_cast<TBalanceList*>(w->ProgramScreen("KES080"));
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->medSaleDate->Text(), "20240315");
  EXPECT_EQ(parent->edtGuestType->text(), "20");
  EXPECT_EQ(parent->rgrGrid->rowCount(), 3);
  EXPECT_TRUE(w->KES080SaleDate.isEmpty() && w->KES080GuestType.isEmpty());
  doubleClick(guest->rgrGrid, 1, 12);  // Over 180: six calendar months back
  parent = dynamic_cast<TBalanceList*>(w->ProgramScreen("KES080"));
  EXPECT_EQ(parent->medSaleDate->Text(), "20230915");

  // From a parent member to its members' lines.
  parent->medSaleDate->setText("20240315");
  parent->bbtSearch->click();
  doubleClick(parent->rgrGrid, 0, 1);  // MEMBER
  inquiry = dynamic_cast<TfrmKES090*>(w->ProgramScreen("KES090"));
  ASSERT_NE(inquiry, nullptr);
  EXPECT_TRUE(inquiry->rbtGL->isChecked());
  EXPECT_EQ(inquiry->edtSearchWord->text(), "P001");
  EXPECT_EQ(inquiry->wlbSearchWord->text(), "Parent A");
  EXPECT_EQ(inquiry->rgrGrid->rowCount(), 4);
  if (!qEnvironmentVariableIsEmpty("ZELU_SCREENSHOTS")) {
    w->grab().save(qEnvironmentVariable("ZELU_SCREENSHOTS") + "/kes090.png");
    w->OpenProgram("KES080", "KES080");
    w->grab().save(qEnvironmentVariable("ZELU_SCREENSHOTS") + "/kes080.png");
  }

  // Mode 1 opened on 15 March 2024: February 2024, by the calendar.
  AppClock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
  OpenProgramKES090(1, "P001", "2");
  inquiry = dynamic_cast<TfrmKES090*>(w->ProgramScreen("KES090"));
  EXPECT_EQ(inquiry->medDateFrom->Text(), "20240201");
  EXPECT_EQ(inquiry->medDateTo->Text(), "20240229");

  // From the menu: "GL" and an empty search word, nothing searched.
  w->closeProgram("KES090");
  ASSERT_TRUE(w->OpenProgram("KES090", "KES090"));
  inquiry = dynamic_cast<TfrmKES090*>(w->ProgramScreen("KES090"));
  EXPECT_TRUE(inquiry->rbtGL->isChecked());
  EXPECT_TRUE(inquiry->edtSearchWord->text().isEmpty());
  EXPECT_EQ(inquiry->medDateFrom->Text(), "20240301");
  EXPECT_EQ(inquiry->medDateTo->Text(), "20240314");
}

// Prints to PDF: the month heads of the date, the customer prints' figures those of their
// lists, KEP080's own company labels, and KEP090's total equal to the screen's footers.
TEST_P(Receivables, PrintsToPdf) {
  for (const char* tool : {"pdftotext"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) ZELU_CANNOT_RUN(std::string(tool) + " not installed (poppler-utils)");
  QTemporaryDir dir;
  auto& printer = zelu::report::PrinterService::instance();
  const auto print = [&](QWidget* s, const char* name) {
    const QString pdf = dir.filePath(QString::fromLatin1(name));
    printer.setOutputFile(pdf);
    fx.messages.clear();
    static_cast<TfrmZZS010*>(s)->bbtPrint->click();
    printer.setOutputFile({});
    EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
    return pdfText(pdf);
  };
  auto* card = open<TBalanceList>("KES070");
  QString text = print(card, "kep070.pdf");  // printed from the date as typed, no search needed
  for (const char* expected : {"Mar Feb Jan Dec Nov Oct Sep", "TODAY", "Beginnig", "Over 180", "Period : 2024-03-01 ~ 2024-03-15",
                               "01 BC카드 78,000 150,000 40,000 188,000 110,000 60,000 10,000 0 0 0 5,000",
                               "03 (미등록) 100 5,000 0 5,100 5,000 100 0 0 0 0 0",
                               "TOTAL 79,600 185,000 40,000 224,600 145,000 60,100 10,000 0 0 1,500 5,000", "KEP070",
                               "ZELU PYEOLMASAN RESORT"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

  auto* guest = open<TBalanceList>("KES071");
  text = print(guest, "kep071.pdf");
  // The list's own figures: collections 8,000 (KB020DS), ending 14,000 + 32,000 - 8,000 = 38,000.
  EXPECT_TRUE(text.contains("20 법인 14,000 32,000 8,000 38,000 24,000")) << text.toStdString();

  auto* parent = open<TBalanceList>("KES080");
  parent->edtGuestType->setText("20");
  parent->bbtSearch->click();
  parent->medSaleDate->setText("20240101");  // the print keeps the last search
  text = print(parent, "kep080.pdf");
  for (const char* expected : {"Guest Type : 20[법인]", "P001 Parent A 13,000 25,000 8,000 30,000", "DALMOK PYEOLMASAN RESORT",
                               "(주)달목펼마산리조트"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("ZELU PYEOLMASAN RESORT"));

  auto* inquiry = open<TfrmKES090>("KES090");
  inquiry->edtSearchWord->setText("P001");
  inquiry->bbtSearch->click();
  text = print(inquiry, "kep090.pdf");
  for (const char* expected : {"Date Locatoin Bill Invoice Charge Collection", "Member No. : P001[Parent A]",
                               "TOTAL 34,000 6,000", "2024-03-11 미수금 2024-03-11 0 6,000"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_EQ(footers(inquiry->rgrGrid).toStdString(), "4|||||34,000|6,000");
}

TEST(ReceivableStatements, MonthNamesAndSumWrapping) {
  EXPECT_EQ(AgeingMonthNames("20240315").join(' '), "Mar Feb Jan Dec Nov Oct Sep");
  EXPECT_EQ(AgeingMonthNames("20240831").join(' '), "Aug Jul Jun May Apr Mar Feb");
  const QString sum = TransactionSumSql(TransactionCardSql());
  EXPECT_TRUE(sum.startsWith("SELECT  SUM(CHARGE)     AS CHARGE,\n        SUM(COLLECTION) AS COLLECTION\nFROM    (\n"));
  EXPECT_FALSE(sum.contains("ORDER BY"));
}

INSTANTIATE_TEST_SUITE_P(Backends, Receivables, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
