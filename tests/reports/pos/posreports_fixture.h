/*
 * Seeds the master rows the point-of-sale reports join to, then lets each test add only the sales,
 * payments and amounts it needs through one-insert helpers. SetUp leaves the transaction tables
 * alone, so the figures a test expects come from its own calls. Sales and payments draw bill
 * numbers from one shared counter. A screen opened here is owned by the fixture, driven by the
 * test through a cast pointer, and read back as joined cell texts.
 */
#pragma once
// The point-of-sale reports on a small fixture, on both backends: ten business places (one
// not directly run, the rooms 1001, 1002 and 4053, the multi-outlet place 9000) and helpers
// that add the day's sales and payment lines, menu rows, additional amounts and adjustments.
#include <QTest>

#include "tests/reports/closedreport_fixture.h"
#include "tests/support/cannotrun.h"

namespace zelu::test {

class PosReports : public ClosedReports {
 protected:
  void SetUp() override {
    ClosedReports::SetUp();
    // A fatal failure or skip in the base returns only from the base's SetUp, so without this
    // check the inserts would run on a fixture that is not ready.
    if (HasFatalFailure() || IsSkipped()) return;
    for (const auto& [code, name, direct, saup2, saup3] :
         std::initializer_list<std::tuple<const char*, const char*, const char*, const char*, const char*>>{
             {"7001", "라운지", "Y", "0301", "030101"}, {"7002", "추가만", "Y", "", "030102"},
             {"7003", "조정만", "Y", "", "030103"},      {"6001", "단체", "Y", "", "600101"},
             {"7004", "조정포스", "Y", "", "030104"},   {"7009", "위탁", "N", "0301", "030109"},
             {"1001", "객실1", "Y", "", ""},            {"1002", "객실2", "Y", "", ""},
             {"4053", "객실별관", "Y", "", ""},         {"9000", "멀티", "Y", "", ""}})
      fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, DIRECT_MANAGE_YN, SAUP_CODE2, SAUP_CODE3) VALUES (:C, :N, :D, :S2, :S3)",
              {{"C", code}, {"N", QString::fromUtf8(name)}, {"D", direct}, {"S2", saup2}, {"S3", saup3}});
    // Only 7001's two department codes get names here; 7009 shares 0301, but its 030109 has none.
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('J0012', '0301', '식음팀')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('J0013', '030101', '라운지')");
  }
  void line(const char* date, const char* place, const char* pos, qint64 sale, qint64 net, const char* menu = "M1",
            qint64 qty = 1, qint64 guests = 0) {
    // Every call is a bill of its own with sequence 1, so three identical calls are three separate
    // sales. VAT is the difference: sale 1000 with net 900 stores 100. All guests go in as Korean.
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, MENU_ITEM1, SALE_QTY, "
            "KOREAN_QTY, FOREIGN_QTY, SALE_AMT, NET_AMT, TIP_AMT, VAT_AMT) VALUES (:D, :P, :POS, :B, 1, 'Y', :M, '01', :Q, :G, 0, :S, :N, 0, :V)",
            {{"D", date}, {"P", place}, {"POS", pos}, {"B", QString::number(++bill)}, {"M", menu}, {"Q", qty},
             {"G", guests}, {"S", sale}, {"N", net}, {"V", sale - net}});
  }
  void pay(const char* date, const char* place, const char* pos, const char* code, qint64 amount) {
    // The counter moves on here too, so a payment never carries the bill number of the sale added
    // before it.
    fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
            "VALUES (:D, :P, :POS, :B, 'Y', :C, 1, :A)",
            {{"D", date}, {"P", place}, {"POS", pos}, {"B", QString::number(++bill)}, {"C", code}, {"A", amount}});
  }
  // A menu row valid from `from` to `to` (every day of the fixture unless given).
  void menu(const char* place, const char* code, const char* kind, const char* from = "20000101", const char* to = "20991231") {
    // Item '01' matches the one line() writes. Two rows of one code with different ranges give a
    // menu whose kind changes by date.
    fx.exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, MENU_GUBUN_CODE, DATE_FROM, DATE_TO) "
            "VALUES (:P, :M, '01', :K, :F, :T)",
            {{"P", place}, {"M", code}, {"K", kind}, {"F", from}, {"T", to}});
  }
  void added(const char* date, const char* place, const char* code, int seq, qint64 amount) {
    // Sale and net take the same amount, so these rows imply no VAT.
    fx.exec("INSERT INTO KE030MS (SALE_DATE, UPJANG_CODE, PAY_CODE, SEQ_NO, SALE_AMT, NET_AMT) VALUES (:D, :P, :C, :S, :A, :A)",
            {{"D", date}, {"P", place}, {"C", code}, {"S", seq}, {"A", amount}});
  }
  void adjusted(const char* date, const char* place, int seq, qint64 amount) {
    fx.exec("INSERT INTO KE040MS (SALE_DATE, UPJANG_CODE, SEQ_NO, SALE_AMT, NET_AMT) VALUES (:D, :P, :S, :A, :A)",
            {{"D", date}, {"P", place}, {"S", seq}, {"A", amount}});
  }
  // Card numbers are personal data: the workstation's key, as the program sets it.
  void usePersonalKey() {
    fx.db().setPersonalDataKey(zelu::test::TestDatabase::testKey());
    // The connection is reopened after the key is set; call this before inserting encrypted card
    // numbers.
    fx.db().close();
    ASSERT_TRUE(fx.db().open());
  }
  QWidget* openAny(const char* program) {
    // Replaces the screen of an earlier call, whose pointer is then dangling.
    any.reset(ScreenFactory::createProgram(program));
    any->resize(1024, 768);
    any->show();
    QApplication::setActiveWindow(any.get());
    return any.get();
  }
  // Rows of a grid as "FIELD=text" of the named fields joined by "|".
  static QStringList pick(zelu::grid::Grid* grid, const QStringList& fields) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      // Formatted text without the field name, as in "7001|4,000".
      for (const QString& f : fields) cells << grid->displayText(r, grid->columnIndex(f));
      out << cells.join('|');
    }
    return out;
  }
  void TearDown() override {
    // The screen must go before the base tears down; left to the destructor, it would outlive
    // that.
    any.reset();
    ClosedReports::TearDown();
  }
  // Raised before use, so each test's first bill is 1.
  int bill = 0;
  std::unique_ptr<QWidget> any;
};

}  // namespace zelu::test
