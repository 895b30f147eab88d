// The card sales lists (KAS046, KAS020, KAS030, KAS011, KAS042) on one small fixture, on both
// backends: rows and footers compared as text, the prints to PDF.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

#include "accounting/cards/cardsalesprint.h"
#include "accounting/cards/kas020.h"
#include "accounting/cards/kas042.h"
#include "accounting/cards/kas046.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "platform/report/printerservice.h"
#include "shell/createform.h"
#include "shell/norowsfound.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/cannotrun.h"

// Each test stores payments through addOwn and addNetwork, opens one program after another, fills
// its search fields, clicks its buttons and compares whole grids as text. The path is always
// database, search, grid: nothing is handed to a screen directly, so an expected line covers the
// query as well as the formatting. Screens have to be registered before open can create one, and
// the pointer open returns is good only until the next open, which destroys that screen. The
// detail grids follow the record of the list's query, so the tests move that record instead of
// clicking a row.
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

// The test parameter picks the backend and is handed straight to fx. Expected texts are therefore
// the same for both backends, including the order of the lines.
class CardLists : public ::testing::TestWithParam<TestBackend> {
 protected:
  CardLists() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    // The gaps in these rows matter as much as the rows. Company "99" has no "Z0021" detail, place
    // 7777 has no name, and only POS 01 of 1001 and POS 02 of 3010 have a terminal. Adding one of
    // these here would take the point out of the tests on unnamed and unregistered lines.
    for (const char* sql : {"INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '프런트')",
                            "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('3010', '렌탈')",
                            "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')",
                            "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '02', '국민카드')",
                            "INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('1001', '01', '1001000101')",
                            "INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('3010', '02', '3010000102')"})
      fx.exec(QString::fromUtf8(sql));
  }
  // Amounts are stored as given, so a cancellation needs both saleYn "N" and a negative amount.
  // PAY_SEQ is always 1, so rows differ by bill number or sale flag. The bill number also serves
  // as approval number, which is why it appears twice in a detail line: bill 0001 gives
  // "...|0001|1|15,000|...|0001".
  void addOwn(const QString& date, const QString& place, const QString& pos, const QString& bill, const QString& saleYn,
              const QString& normal, qint64 amount, const QString& company, const QString& cardNo = "4579721234567890") {
    // :S, :D and :B each fill two columns, so sale and approval always agree in flag and date. Any
    // company other than "01" and "02" is named 해외카드, an empty one too. The card number passes
    // through FN_ZA010MS_03 before it is stored.
    fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT, CARD_NO, "
            "VALID_THRU, AGREE_NO, AGREE_DATE, CARD_COMPANY_CODE, CARD_COMPANY_NAME, CARD_JOIN_NO, NORMAL_AGREE_YN) "
            "VALUES (:D, :P, :POS, :B, :S, 1, :S, :A, FN_ZA010MS_03(:C), '2812', :B, :D, :CC, :CN, '0011', :N)",
            {{"D", date}, {"P", place}, {"POS", pos}, {"B", bill}, {"S", saleYn}, {"A", QVariant::fromValue(amount)},
             {"C", cardNo}, {"CC", company}, {"CN", company == "01" ? "비씨카드" : company == "02" ? "국민카드" : "해외카드"},
             {"N", normal}});
  }
  // The date and the amount each go into both the approval and the sale column. The card number is
  // stored as passed, already masked. With the default agreeNo two equal calls store two equal
  // rows, which the status test uses for a doubled approval; a test that needs distinct approvals
  // must pass its own numbers.
  void addNetwork(const QString& date, const QString& place, const QString& cancelYn, const QString& tid, qint64 amount,
                  const QString& cardNo = "457972******7890", const QString& agreeNo = "1") {
    fx.exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, CANCEL_YN, TID_GUBUN, SALE_DATE, UPJANG_CODE, "
            "SALE_AMT) VALUES (:D, :NO, :C, :A, :Y, :T, :D, :P, :A)",
            {{"D", date}, {"NO", agreeNo}, {"C", cardNo}, {"A", QVariant::fromValue(amount)}, {"Y", cancelYn}, {"T", tid},
             {"P", place}});
  }
  template <class T>
  T* open(const char* program) {
    // reset destroys the screen opened before, so pointers from an earlier open must not be used
    // after this.
    screen.reset(ScreenFactory::createProgram(program));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    if (qEnvironmentVariableIsSet("ZELU_SCREENSHOT")) shotName = program;
    // The cast is unchecked: T has to be the class the program code creates, or a base of it such
    // as TCardSalesList.
    return static_cast<T*>(screen.get());
  }
  void shot() {
    if (!shotName.isEmpty()) screen->grab().save(qEnvironmentVariable("ZELU_SCREENSHOT") + "/" + shotName + ".png");
  }
  // Empty cells stay as empty parts between the bars, so a line without a name begins with "|".
  // Hiding or adding a column changes the expected texts of its grid.
  static QStringList rows(zelu::grid::Grid* grid, bool visibleOnly = true) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c)
        if (!visibleOnly || grid->column(c).isVisible()) cells << grid->displayText(r, c);
      out << cells.join('|');
    }
    return out;
  }
  // A visible column without a footer adds an empty part: "2||||10,000||" is seven columns with
  // totals in the first and fifth.
  static QString footers(zelu::grid::Grid* grid) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
      if (grid->column(c).isVisible()) cells << grid->footerText(c);
    return cells.join('|');
  }

  // Members are destroyed in reverse order, so the screen goes before the database it reads. Keep
  // fx declared above screen.
  zelu::test::SeasonDataModule fx;
  std::unique_ptr<QWidget> screen;
  QString shotName;
};

TEST_P(CardLists, SalesStatusShowsBothSidesPerDateAndPlace) {
  // 12-12 at the front: online sale and its cancel, a check-terminal sale; the network has
  // the online sale twice and the check-terminal one. 12-13 at the rental: own rows only.
  addOwn("20261212", "1001", "01", "0001", "Y", "Y", 50000, "01");
  addOwn("20261212", "1001", "01", "0001", "N", "Y", -50000, "01");
  addOwn("20261212", "1001", "01", "0002", "Y", "Y", 20000, "01");
  addOwn("20261212", "1001", "02", "0003", "Y", "N", 7000, "02");
  addNetwork("20261212", "1001", "Y", "N", 50000);
  addNetwork("20261212", "1001", "Y", "N", 20000);
  addNetwork("20261212", "1001", "Y", "N", 20000);
  addNetwork("20261212", "1001", "Y", "Y", 7000);
  // 3,000,000,000 is above the signed 32-bit limit of 2,147,483,647, so a narrower sum or column
  // would show here.
  addOwn("20261213", "3010", "02", "0001", "Y", "Y", 3000000000, "02");
  auto* s = open<TfrmKAS046>("KAS046");
  s->medSaleDateFrom->setText("20261212");
  s->medSaleDateTo->setText("20261213");
  s->bbtSearch->click();
  // A cancellation counts as minus one in this list: the own online side is 1 - 1 + 1 = 1 payment
  // and 50,000 - 50,000 + 20,000 = 20,000. The network has 3 and 90,000, so the difference is -2
  // and -70,000. The terminal columns agree at 7,000, and the last six columns add both groups:
  // 27,000 against 97,000.
  EXPECT_EQ(rows(s->rgrGrid), QStringList({
                                  "2026-12-12|1001|프런트|1|20,000|3|90,000|-2|-70,000|1|7,000|1|7,000|0|0|2|27,000|4|97,000|-2|-70,000",
                                  "2026-12-13|3010|렌탈|1|3,000,000,000|0|0|1|3,000,000,000|0|0|0|0|0|0|1|3,000,000,000|0|0|1|3,000,000,000",
                              }));
  EXPECT_EQ(footers(s->rgrGrid), "|||2|3,000,020,000|3|90,000|-1|2,999,930,000|1|7,000|1|7,000|0|0|3|3,000,027,000|4|97,000|-1|2,999,930,000");
  EXPECT_FALSE(s->bbtSearch->isEnabled());
  shot();
  // A disabled button ignores click(), so the list has to be cancelled before the second search
  // can run.
  s->bbtCancel->click();
  EXPECT_EQ(s->rgrGrid->rowCount(), 0);
  fx.messages.clear();
  s->medSaleDateFrom->setText("20261201");
  s->medSaleDateTo->setText("20261201");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
}

TEST_P(CardLists, PlaceCompanyAndTerminalListsWithTheirDetail) {
  // Each amount fits in 32 bits but their sum of 4,000,000,000 does not, which tests the addition
  // itself.
  addOwn("20261212", "1001", "01", "0001", "Y", "Y", 2000000000, "01");
  addOwn("20261212", "1001", "01", "0002", "Y", "Y", 2000000000, "02");
  addOwn("20261213", "3010", "02", "0001", "Y", "Y", 15000, "99", "5107371234561234");  // outside "Z0021"
  addOwn("20261213", "3010", "02", "0002", "N", "Y", -5000, "02", "9410851111222233");

  auto* p = open<TfrmKAS020>("KAS020");
  p->medDateFrom->setText("20261212");
  p->medDateTo->setText("20261213");
  p->bbtSearch->click();
  // Unlike the status list, a cancellation counts here as one more payment: the rental has 2, with
  // 15,000 - 5,000 = 10,000. The total is a grid row of its own, not a footer.
  EXPECT_EQ(rows(p->rgrGrid), QStringList({"프런트|2|4,000,000,000", "렌탈|2|10,000", "총계|4|4,000,010,000"}));
  EXPECT_EQ(rows(p->RealGrid1).size(), 2);  // the first place's payments
  shot();
  p->cdsQuery.setRecNo(1);  // the rental: its payment outside "Z0021" is counted and detailed
  EXPECT_EQ(rows(p->RealGrid1), QStringList({"2026-12-13|02|0001|1|15,000|5107-37XX-XXXX-1234|0001",
                                             "2026-12-13|02|0002|1|-5,000|9410-85XX-XXXX-2233|0002"}));
  EXPECT_EQ(footers(p->RealGrid1), "2||||10,000||");
  // Record numbers start at 0, so 2 is the total row, which belongs to no place and has no detail.
  p->cdsQuery.setRecNo(2);
  EXPECT_EQ(p->RealGrid1->rowCount(), 0);
  // One card company.
  p->edtCode->setText("02");
  p->bbtSearch->click();
  EXPECT_EQ(rows(p->rgrGrid), QStringList({"프런트|1|2,000,000,000", "렌탈|1|-5,000", "총계|2|1,999,995,000"}));

  auto* c = open<TfrmKAS030>("KAS030");
  c->medDateFrom->setText("20261212");
  c->medDateTo->setText("20261213");
  c->bbtSearch->click();
  EXPECT_EQ(rows(c->rgrGrid), QStringList({"비씨카드|1|2,000,000,000", "국민카드|2|1,999,995,000", "해외카드|1|15,000"}));
  EXPECT_EQ(footers(c->rgrGrid), "3|4|4,000,010,000");  // 64-bit totals
  EXPECT_EQ(c->cdsQuery.recNo(), 2);  // left on the last row: its payment, though not a "Z0021" code
  EXPECT_EQ(rows(c->RealGrid1), QStringList({"2026-12-13|렌탈|02|0001|1|15,000|5107-37XX-XXXX-1234|0001"}));
  // A company's detail spans the places, so it has a place column that the place list's detail
  // lacks.
  c->cdsQuery.setRecNo(1);
  EXPECT_EQ(rows(c->RealGrid1), QStringList({"2026-12-12|프런트|01|0002|1|2,000,000,000|4579-72XX-XXXX-7890|0002",
                                             "2026-12-13|렌탈|02|0002|1|-5,000|9410-85XX-XXXX-2233|0002"}));

  auto* t = open<TfrmKAS011>("KAS011");
  t->medDateFrom->setText("20261213");
  t->bbtSearch->click();
  // Only the date-from is set, and the two payments of the day before at 1001 stay out.
  EXPECT_EQ(rows(t->rgrGrid), QStringList({"3010000102|렌탈|02|10,000"}));
  EXPECT_EQ(footers(t->rgrGrid), "1|||10,000");
  EXPECT_EQ(rows(t->RealGrid1), QStringList({"2026-12-13|02|0001|1|15,000|5107-37XX-XXXX-1234|0001",
                                             "2026-12-13|02|0002|1|-5,000|9410-85XX-XXXX-2233|0002"}));
  fx.messages.clear();
  t->edtCode->setText("999");
  t->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  // A search without a result also clears the code, so the next search would not be limited by it.
  EXPECT_TRUE(t->edtCode->text().isEmpty());
}

// A payment at a place without its name row is a line of its own in every list ("(미등록)")
// and of every detail, so each list's total is the sum of its lines and each line's detail adds
// up to it.
TEST_P(CardLists, APlaceWithoutItsNameRowKeepsItsLineAndDetail) {
  // The place gets a terminal row, so its missing name is the only gap and the terminal list can
  // still show a TID.
  fx.exec("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('7777', '01', '7777000101')");
  addOwn("20261213", "7777", "01", "0005", "Y", "Y", 3000, "01");
  addOwn("20261213", "1001", "01", "0006", "Y", "Y", 4000, "01");
  const struct {
    const char* program;
    QStringList rows;
    // In the company list this is row 0, because the unnamed place shares that line with 1001:
    // 4,000 + 3,000 = 7,000.
    int unnamed;  // the row of the place without its name
    const char* detail;
  } cases[] = {
      {"KAS020", {"프런트|1|4,000", "(미등록)|1|3,000", "총계|2|7,000"}, 1, "2026-12-13|01|0005|1|3,000|4579-72XX-XXXX-7890|0005"},
      {"KAS030", {"비씨카드|2|7,000"}, 0, "2026-12-13|(미등록)|01|0005|1|3,000|4579-72XX-XXXX-7890|0005"},
      {"KAS011", {"1001000101|프런트|01|4,000", "7777000101|(미등록)|01|3,000"}, 1,
       "2026-12-13|01|0005|1|3,000|4579-72XX-XXXX-7890|0005"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    auto* s = open<TCardSalesList>(c.program);
    s->medDateFrom->setText("20261213");
    // medDateTo can be null in the shared base class, so it is tested before use.
    if (s->medDateTo) s->medDateTo->setText("20261213");
    s->bbtSearch->click();
    EXPECT_EQ(rows(s->rgrGrid), c.rows);
    s->cdsQuery.setRecNo(c.unnamed);
    // The company line's detail holds the payment of 1001 as well, so the check is for
    // containment, not equality.
    EXPECT_TRUE(rows(s->RealGrid1).contains(QString::fromUtf8(c.detail))) << rows(s->RealGrid1).join('\n').toStdString();
  }
}

// A payment without a card company is a line of the company list with its detail, and a card
// company outside the code list is found by the place list as its detail finds it: each list's
// total is the stored payments' total under its conditions.
TEST_P(CardLists, ALineWithoutACardCompanyKeepsItsDetail) {
  addOwn("20261213", "1001", "01", "0006", "Y", "Y", 4000, "01");
  addOwn("20261213", "3010", "02", "0007", "Y", "Y", 2500, "");
  addOwn("20261213", "3010", "02", "0008", "Y", "Y", 1500, "99");
  // addOwn has named this payment 해외카드; without the update its line would not have the empty name
  // expected below.
  fx.exec("UPDATE IA030MS SET CARD_COMPANY_NAME = NULL WHERE CARD_COMPANY_CODE IS NULL");
  // The total is read from the table, not from a screen: 4,000 + 2,500 + 1,500 = 8,000, which the
  // footer must match.
  const QString stored = fx.scalar("SELECT SUM(SALE_AMT) FROM IA030MS WHERE SALE_DATE = '20261213'");
  ASSERT_EQ(stored, "8000");

  auto* c = open<TfrmKAS030>("KAS030");
  c->medDateFrom->setText("20261213");
  c->medDateTo->setText("20261213");
  c->bbtSearch->click();
  EXPECT_EQ(rows(c->rgrGrid), QStringList({"비씨카드|1|4,000", "해외카드|1|1,500", "|1|2,500"}));
  EXPECT_EQ(footers(c->rgrGrid), "3|3|8,000");
  c->cdsQuery.setRecNo(2);
  EXPECT_EQ(rows(c->RealGrid1), QStringList({"2026-12-13|렌탈|02|0007|1|2,500|4579-72XX-XXXX-7890|0007"}));
  EXPECT_EQ(footers(c->RealGrid1), "1|||||2,500||");
  c->cdsQuery.setRecNo(1);
  EXPECT_EQ(rows(c->RealGrid1), QStringList({"2026-12-13|렌탈|02|0008|1|1,500|4579-72XX-XXXX-7890|0008"}));

  auto* p = open<TfrmKAS020>("KAS020");
  p->medDateFrom->setText("20261213");
  p->medDateTo->setText("20261213");
  p->edtCode->setText("99");
  p->bbtSearch->click();
  EXPECT_EQ(rows(p->rgrGrid), QStringList({"렌탈|1|1,500", "총계|1|1,500"}));
  EXPECT_EQ(rows(p->RealGrid1), QStringList({"2026-12-13|02|0008|1|1,500|4579-72XX-XXXX-7890|0008"}));
}

// A card payment at a POS without its terminal row is still a line of the terminal list (no
// TID) with its detail, so the list's total is the day's card sales.
TEST_P(CardLists, APosWithoutItsTerminalRowKeepsItsLineAndDetail) {
  addOwn("20261213", "1001", "01", "0006", "Y", "Y", 4000, "01");
  // POS 03 has no JA010DT row, while its place does have a name.
  addOwn("20261213", "1001", "03", "0007", "Y", "Y", 2500, "01");
  auto* t = open<TfrmKAS011>("KAS011");
  t->medDateFrom->setText("20261213");
  t->bbtSearch->click();
  EXPECT_EQ(rows(t->rgrGrid), QStringList({"1001000101|프런트|01|4,000", "|프런트|03|2,500"}));
  EXPECT_EQ(footers(t->rgrGrid), "2|||6,500");
  t->cdsQuery.setRecNo(1);
  EXPECT_EQ(rows(t->RealGrid1), QStringList({"2026-12-13|03|0007|1|2,500|4579-72XX-XXXX-7890|0007"}));
}

TEST_P(CardLists, PrintsListThePeriodWithMaskedCardNumbers) {
  // The print mask keeps the first six and last four digits, like the grids, but with stars and no
  // dashes.
  EXPECT_EQ(MaskCardNoForPrint("4579721234567890"), "457972******7890");
  addOwn("20261212", "1001", "01", "0001", "Y", "Y", 120000, "01");
  addOwn("20261212", "3010", "02", "0002", "N", "Y", -20000, "02", "9410851111222233");
  addOwn("20261212", "3010", "02", "0003", "Y", "Y", 5000, "99");  // outside "Z0021": a line of its own
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) ZELU_CANNOT_RUN("pdftotext is not installed");
  for (const char* program : {"KAS020", "KAS030"}) {
    SCOPED_TRACE(program);
    auto* s = open<TCardSalesList>(program);
    s->medDateFrom->setText("20261212");
    s->medDateTo->setText("20261212");
    s->bbtSearch->click();
    const QString pdf = fx.testDb().folder() + "/" + program + ".pdf";
    // The printer service is one shared instance, so the output file is set just before the click
    // and reset right after it.
    zelu::report::PrinterService::instance().setOutputFile(pdf);
    s->bbtPrint->click();
    zelu::report::PrinterService::instance().setOutputFile(QString());
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const bool byPlace = std::string(program) == "KAS020";
    EXPECT_TRUE(text.contains(byPlace ? "영업장별 카드매출현황" : "카드사별 카드매출현황")) << text.toStdString();
    EXPECT_TRUE(text.contains("457972******7890"));
    EXPECT_TRUE(text.contains("941085******2233"));
    EXPECT_FALSE(text.contains("4579721234567890"));
    EXPECT_TRUE(text.contains("승인취소"));
    // Two dates of the period plus 3 rows with 2 dates each make 8.
    EXPECT_EQ(text.count("2026-12-12"), 8) << text.toStdString();  // the period, three rows of sale and approval dates
    // The sum of the printed rows, the list's total.
    EXPECT_TRUE(text.contains("105,000"));
    EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  }
}

// Every approval of a card and day with a repeated amount is listed once, its other amounts
// and cancellations too, so the footer is what the card was charged; another card of the day
// without a repeat is not listed.
TEST_P(CardLists, DoublePaymentsListEveryApprovalOfTheCardAndDayOnce) {
  // A card and day is listed when one amount occurs at least twice, and then with all its
  // approvals: 10,000 + 10,000 + 5,000 gives 25,000. The last case repeats an amount across two
  // days, which is no repeat within either.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, qint64>> approvals;  // date, amount of one card
    QStringList rows;
    const char* footer;
  };
  const Case cases[] = {
      {"two of 10,000 and one of 5,000", {{"20261212", 10000}, {"20261212", 10000}, {"20261212", 5000}},
       {"2026-12-12|457972******7890|1|10,000|2026-12-12", "2026-12-12|457972******7890|2|10,000|2026-12-12",
        "2026-12-12|457972******7890|3|5,000|2026-12-12"},
       "|||25,000|"},
      {"two of 10,000 and two of 5,000",
       {{"20261212", 10000}, {"20261212", 10000}, {"20261212", 5000}, {"20261212", 5000}},
       {"2026-12-12|457972******7890|1|10,000|2026-12-12", "2026-12-12|457972******7890|2|10,000|2026-12-12",
        "2026-12-12|457972******7890|3|5,000|2026-12-12", "2026-12-12|457972******7890|4|5,000|2026-12-12"},
       "|||30,000|"},
      {"an approval, its cancellation and a new approval",
       {{"20261212", 10000}, {"20261212", -10000}, {"20261212", 10000}},
       {"2026-12-12|457972******7890|1|10,000|2026-12-12", "2026-12-12|457972******7890|2|-10,000|2026-12-12",
        "2026-12-12|457972******7890|3|10,000|2026-12-12"},
       "|||10,000|"},
      {"the same amount on two days", {{"20261212", 10000}, {"20261213", 10000}}, {}, "|||0|"},
  };
  auto* s = open<TfrmKAS042>("KAS042");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One screen serves all cases, so the approvals of the case before have to go first.
    fx.exec("DELETE FROM KA040MS");
    int n = 0;
    // Each approval gets its own number in the order of the case, and a negative amount gets the
    // cancel flag "N".
    for (const auto& [date, amount] : c.approvals)
      addNetwork(date, "1001", amount < 0 ? "N" : "Y", "N", amount, "457972******7890", QString::number(++n));
    addNetwork("20261212", "1001", "Y", "N", 7000, "941085******2233", "9");
    fx.messages.clear();
    s->medSaleDateFrom->setText("20261201");
    s->medSaleDateTo->setText("20261231");
    s->bbtSearch->click();
    EXPECT_EQ(rows(s->rgrGrid), c.rows);
    EXPECT_EQ(footers(s->rgrGrid).toStdString(), c.footer);
    EXPECT_TRUE(fx.messages.boxes().isEmpty());
    EXPECT_EQ(s->Message(), c.rows.isEmpty() ? NoRowsFoundText : QString());  // no box, the status line
  }
  s->medSaleDateFrom->setText("20261213");
  s->medSaleDateTo->setText("20261212");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "발생일자 범위를을(를) 정확히 입력하십시오.");

  // Enter leads from the date-from on to the date-to and from there to the search.
  s->medSaleDateFrom->setText("20261201");
  s->medSaleDateTo->setText("20261231");
  // The table still holds the last case, which lists nothing. The empty message after the first
  // Enter shows that no search ran, and the text after the second shows that one did, so a case
  // with rows must not be put last.
  s->SetMessage(QString());
  QTest::keyClick(s->medSaleDateFrom, Qt::Key_Return);
  EXPECT_EQ(s->Message(), QString());
  QTest::keyClick(s->medSaleDateTo, Qt::Key_Return);
  EXPECT_EQ(s->Message(), NoRowsFoundText);
}

INSTANTIATE_TEST_SUITE_P(Backends, CardLists, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
