// The receivable payments status and the billing letter, driven as the office drives them on
// one small fixture: a member who charged at two places (one charge before the period, one on
// the collection point), paid on a charge date and between charge dates, with settlement
// rows of a named, an easy-check and an unnamed code; a six-digit member; a member without
// payments. Both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "accounting/receivables/kbs040_bank.h"
#include "accounting/receivables/kbs030.h"
#include "accounting/receivables/kbs030_print.h"
#include "accounting/receivables/kbs040.h"
#include "accounting/receivables/kbs040_print.h"
#include "platform/core/appclock.h"
#include "platform/report/printerservice.h"
#include "shell/kbh010.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/support/cannotrun.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

TEST(PaymentBalances, OneValuePerDateOverChargesAndPayments) {
  using Charges = QList<QPair<QString, qint64>>;
  struct Case {
    const char* name;
    Charges charges;
    QList<BalanceLine> payments;
    QList<BalanceLine> expected;
  };
  const Case cases[] = {
      {"payment on a charge date and between charge dates",
       Charges{{"20261120", 2000}, {"20261201", 10000}, {"20261205", 5000}},
       {{"20261203", "예금", 4000, 0}, {"20261201", "현금", 3000, 0}},
       {{"20261201", "현금", 3000, 9000}, {"20261203", "예금", 4000, 5000}}},
      {"two payments of one date share the value",
       Charges{{"20261201", 10000}},
       {{"20261201", "현금", 3000, 0}, {"20261201", "예금", 2000, 0}},
       {{"20261201", "예금", 2000, 5000}, {"20261201", "현금", 3000, 5000}}},
      {"a payment before any charge", Charges{{"20261210", 1000}}, {{"20261205", "현금", 500, 0}},
       {{"20261205", "현금", 500, -500}}},
      {"no payments", Charges{{"20261201", 10000}}, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PaymentBalances(c.charges, c.payments), c.expected) << c.name;
}

TEST(LetterDateText, LeadingZerosOfMonthAndDayAreBlanks) {
  EXPECT_EQ(LetterDateText("20270103"), "2027년    1월    3일");
  EXPECT_EQ(LetterDateText("20271225"), "2027년   12월   25일");
  EXPECT_EQ(LetterDateText("20271005"), "2027년   10월    5일");
}

QString reportPdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}
QString squeezed(QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); }

// Prints the screen's form to a PDF and returns its text.
template <class Screen>
QString printToPdf(Screen* screen, const char* name) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QString::fromLatin1(name));
  zelu::report::PrinterService::instance().setOutputFile(path);
  screen->bbtPrint->click();
  zelu::report::PrinterService::instance().setOutputFile({});
  if (qEnvironmentVariableIsSet("ZELU_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("ZELU_KEEP_PDF") + "/" + name);
  return reportPdfText(path);
}

class ReceivableReports : public ::testing::TestWithParam<TestBackend> {
 protected:
  ReceivableReports() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2027, 1, 3), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    // Telephone and address lines are personal data: the workstation's key, as the program sets it.
    fx.db().setPersonalDataKey(zelu::test::TestDatabase::testKey());
    fx.db().close();
    ASSERT_TRUE(fx.db().open());
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2) VALUES ('Z0016', '110', '현금', NULL, NULL), "
            "('Z0016', '115', '예금', NULL, NULL), ('Z0016', '125', '이지체크', NULL, NULL), "
            "('Z0016', '120', '신용카드', NULL, NULL), "
            "('K0007', '01', '301-0123-4567-81', '(주)젤루리조트', '농협은행'), "
            "('K0007', '02', '1005-801-234567', '(주)젤루리조트', '우리은행')");
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1001', '리조트 프런트', 'Y'), "
            "('3010', '스키 렌탈', 'Y'), ('9991', '미수금 수금', 'Y')");
    fx.exec("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2, ADDRESS3) VALUES ('254400', 1, '강원도', '평창군', '대관령면')");
    fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, TEL_NO) VALUES ('0012345678', '김회원', FN_ZA010MS_03('033-330-1234')), "
            "('123456', '박육자', NULL), ('0000000002', '이무입', NULL)");
    fx.exec("INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, HOME_POST, HOME_ADDRESS1, HOME_ADDRESS2) VALUES "
            "('0012345678', '김회원', '254400', FN_ZA010MS_10('강원도 평창군 대관령면'), FN_ZA010MS_10('올림픽로 715'))");
    charge("0012345678", "20261120", "1001", 2000);  // before the period: it still counts
    charge("0012345678", "20261201", "1001", 6000);
    charge("0012345678", "20261201", "1001", 4000);
    charge("0012345678", "20261201", "3010", 7000);
    charge("0012345678", "20261202", "9991", 1000);  // the collection point is no charge
    charge("0012345678", "20261205", "1001", 5000);
    charge("0000000002", "20261210", "3010", 9000);
    pay("0012345678", "20261201", "110", 3000);
    pay("0012345678", "20261203", "115", 4000);
    // Settlements: easy-check as stored ("125"; its payment row is a "120"), an unnamed code.
    settle("0012345678", "20261204", "110", 50000, "객실");
    settle("0012345678", "20261204", "125", 20000, "");
    settle("0012345678", "20261204", "999", 7000, "");
    settle("0012345678", "20261130", "110", 1000, "");
    settle("123456", "20261210", "110", 3000, "렌탈");
    fx.exec("INSERT INTO KB030MS (MEMBER_NO, IPGUM_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, SEQ_NO, SALE_YN, IPGUM_AMT) "
            "VALUES ('0012345678', '20261204', '9991', '91', '5', '120', 1, 'Y', 20000)");
  }
  void charge(const char* member, const char* date, const char* place, qint64 amount) {
    fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:M, :D, :U, :A)",
            {{"M", member}, {"D", date}, {"U", place}, {"A", amount}});
  }
  void pay(const char* member, const char* date, const char* code, qint64 amount) {
    fx.exec("INSERT INTO KB030MS (MEMBER_NO, IPGUM_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, SEQ_NO, SALE_YN, IPGUM_AMT) "
            "VALUES (:M, :D, '9991', '91', '1', :C, 1, 'Y', :A)",
            {{"M", member}, {"D", date}, {"C", code}, {"A", amount}});
  }
  void settle(const char* member, const char* date, const char* code, qint64 amount, const char* remarks) {
    fx.exec("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, PAY_CODE, INCOMING, REMARKS) "
            "VALUES (:M, :D, '9991', :D, :C, :A, :R)",
            {{"M", member}, {"D", date}, {"C", code}, {"A", amount}, {"R", remarks}});
  }
  template <class T>
  T* open(const char* id) {
    screen.reset(ScreenFactory::createProgram(id));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return static_cast<T*>(screen.get());
  }
  static QStringList rows(zelu::grid::Grid* grid, int columns) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < columns; ++c) cells << grid->displayText(r, c);
      out << cells.join('|');
    }
    return out;
  }
  // The lines of the member's billing letter for December 2026: date, place, charged, paid and
  // the unpaid balance after the line.
  static QStringList letterLines(const char* member) {
    TfrmKBP040 form;
    form.RunFormCreate();
    form.Open("20261201", "20261231", member);
    QStringList lines;
    for (int r = 0; r < form.cdsQuery.rowCount(); ++r) {
      QStringList cells;
      for (const char* f : {"SALE_DATE", "UPJANG_NAME", "SALE_AMT", "IPGUM_AMT", "MI_IPGUM_AMT"})
        cells << form.cdsQuery.text(r, QString::fromLatin1(f));
      lines << cells.join('|');
    }
    return lines;
  }
  void shot(const char* name) {
    if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
      screen->grab().save(dir + "/" + name);
  }

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<QWidget> screen;
};

TEST_P(ReceivableReports, PaymentsStatusListsSettlementsAndPrintsTheSameRows) {
  auto* s = open<TfrmKBS030>("KBS030");
  EXPECT_EQ(s->med_ipgum_date_from->Text(), "20270103");
  s->med_ipgum_date_from->setText("20261201");
  s->med_ipgum_date_to->setText("20261231");
  s->bbtSearch->click();
  // The settlement under a code without its name is listed and counted ("(미등록)").
  EXPECT_EQ(rows(s->rgrGrid, 6), (QStringList{"0012345678|김회원|2026-12-04|현금|50,000|객실",
                                              "0012345678|김회원|2026-12-04|이지체크|20,000|",
                                              "0012345678|김회원|2026-12-04|(미등록)|7,000|",
                                              "123456|박육자|2026-12-10|현금|3,000|렌탈"}));
  EXPECT_EQ(s->rgrGrid->footerText(0), "4");
  EXPECT_EQ(s->rgrGrid->footerText(4), "80,000");
  for (int c = 6; c < 10; ++c) EXPECT_FALSE(s->rgrGrid->column(c).isVisible()) << c;
  shot("kbs030.png");

  // The print's lines are the list's rows.
  TfrmKBP030 form;
  form.RunFormCreate();
  form.Open("20261201", "20261231", "");
  ASSERT_EQ(form.cdsQuery.rowCount(), 4);
  qint64 sum = 0;
  for (int r = 0; r < 4; ++r) sum += form.cdsQuery.int64(r, "IPGUM_AMT");
  EXPECT_EQ(sum, 80000);
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  const QString text = printToPdf(s, "KBP030.pdf");
  for (const char* line : {"고객미수금 입금현황", "발생일자 : 2026-12-01 ~ 2026-12-31", "0012345678 김회원 20261204 현금 50,000 객실",
                           "0012345678 김회원 20261204 이지체크 20,000", "0012345678 김회원 20261204 (미등록) 7,000",
                           "123456 박육자 20261210 현금 3,000 렌탈", "합 계 : 4", "80,000"})
    EXPECT_TRUE(squeezed(text).contains(squeezed(QString::fromUtf8(line)))) << line << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("신용카드"));

  // A six-digit member number is searched as typed.
  s->edt_Member_No->setFocus();
  s->edt_Member_No->setText("123456");
  QTest::keyClick(s->edt_Member_No, Qt::Key_Return);
  EXPECT_EQ(s->edt_Member_No->text(), "123456");
  EXPECT_EQ(s->wlb_Member_Name->text(), "박육자");
  EXPECT_EQ(rows(s->rgrGrid, 5), (QStringList{"123456|박육자|2026-12-10|현금|3,000"}));
  // Another member typed after the search (its name shown on leaving the field) is not printed
  // over the searched member's rows.
  s->edt_Member_No->setText("0012345678");
  s->wlb_Member_Name->setText("김회원");
  const QString searched = printToPdf(s, "KBP030-member.pdf");
  EXPECT_TRUE(squeezed(searched).contains(squeezed(QStringLiteral("회 원 명 : 박육자")))) << searched.toStdString();
  EXPECT_FALSE(searched.contains(QStringLiteral("김회원"))) << searched.toStdString();

  fx.messages.clear();
  s->med_ipgum_date_to->setText("20261131");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "* 발생일자을(를) 정확히 입력하십시오.");
  s->med_ipgum_date_from->setText("20261231");
  s->med_ipgum_date_to->setText("20261201");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "발생일자 범위를을(를) 정확히 입력하십시오.");
}

// Answers the bank popup with its second account.
void chooseSecondAccount() {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    auto* popup = qobject_cast<TfrmKBH040*>(QApplication::activeModalWidget());
    if (!popup || !popup->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    EXPECT_EQ(popup->cdsQuery.rowCount(), 2);
    popup->rgrGrid->setCurrentCell(1, 0);
    popup->bbtOK->click();
  });
  timer->start();
}

TEST_P(ReceivableReports, BillingListShowsPaymentsWithTheRunningBalanceAndPrintsTheLetter) {
  auto* s = open<TfrmKBS040>("KBS040");
  EXPECT_FALSE(s->bbtExcel->isVisible());
  EXPECT_FALSE(s->Panel1->isEnabled());
  s->med_sale_date_from->setText("20261201");
  s->med_sale_date_to->setText("20261231");
  // The member is required.
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "* 회원번호을(를) 정확히 입력하십시오.");

  s->edt_Member_No->setFocus();
  s->edt_Member_No->setText("0012345678");
  QTest::keyClick(s->edt_Member_No, Qt::Key_Return);
  EXPECT_EQ(rows(s->rgrGrid, 3), (QStringList{"2026-12-01|리조트 프런트|10,000", "2026-12-01|스키 렌탈|7,000",
                                              "2026-12-05|리조트 프런트|5,000"}));
  EXPECT_EQ(s->rgrGrid->footerText(0), "3");
  EXPECT_EQ(s->rgrGrid->footerText(2), "22,000");
  EXPECT_TRUE(s->Panel1->isEnabled());
  EXPECT_EQ(s->wLabel2->text(), "033-330-1234");
  EXPECT_EQ(s->med_Zip_Code->Text(), "254400");
  EXPECT_EQ(s->wlb_Address1->text(), "강원도 평창군 대관령면");
  EXPECT_EQ(s->edt_Address2->text(), "올림픽로 715");
  // The front's charges from its first one, payments of every place.
  EXPECT_EQ(rows(s->RealGrid1, 4), (QStringList{"2026-12-01|현금|3,000|9,000", "2026-12-03|예금|4,000|5,000",
                                                "2026-12-04|신용카드|20,000|-15,000"}));
  // What the member owes at the period's end, as the letter's last line: whichever row.
  EXPECT_EQ(s->wNumLabel1->Value(), -3000);
  s->rgrGrid->setCurrentCell(1, 1);
  EXPECT_EQ(rows(s->RealGrid1, 4), (QStringList{"2026-12-01|현금|3,000|4,000", "2026-12-03|예금|4,000|0",
                                                "2026-12-04|신용카드|20,000|-20,000"}));
  EXPECT_EQ(s->wNumLabel1->Value(), -3000);

  // The postal code: three digits, a dash, three digits held as six; unknown codes cleared.
  s->med_Zip_Code->setFocus();
  s->med_Zip_Code->clear();
  QTest::keyClicks(s->med_Zip_Code, "123456");
  EXPECT_EQ(s->med_Zip_Code->text(), "123-456");
  EXPECT_EQ(s->med_Zip_Code->Text(), "123456");
  s->edt_Address2->setFocus();
  EXPECT_EQ(s->med_Zip_Code->Text(), "");
  EXPECT_EQ(s->wlb_Address1->text(), "");
  s->med_Zip_Code->setFocus();
  s->med_Zip_Code->home(false);
  QTest::keyClicks(s->med_Zip_Code, "254400");
  s->edt_Address2->setFocus();
  EXPECT_EQ(s->med_Zip_Code->Text(), "254400");
  EXPECT_EQ(s->wlb_Address1->text(), "강원도 평창군 대관령면");

  chooseSecondAccount();
  s->bbt_bank->click();
  EXPECT_EQ(s->wlb_bank->text(), "우리은행");
  EXPECT_EQ(s->wlb_gaejano->text(), "1005-801-234567");
  EXPECT_EQ(s->wlb_yaegumju->text(), "(주)젤루리조트");
  shot("kbs040.png");

  // The letter's lines: the day's payments on its first line, the balance after each line.
  // The payments of 12-03 and 12-04 (after the first date) are on the line of the next date.
  EXPECT_EQ(letterLines("0012345678"), (QStringList{"20261201|리조트 프런트|10000|3000|9000", "20261201|스키 렌탈|7000|0|16000",
                                                    "20261205|리조트 프런트|5000|24000|-3000"}));
  // Another member typed after the search: the letter still goes to the member searched.
  s->edt_Member_No->setText("0099999999");
  s->edtExit(s->edt_Member_No);  // leaving the field names the member typed
  ASSERT_NE(s->wlb_Member_Name->text(), "김회원");
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  const QString text = printToPdf(s, "KBP040.pdf");
  for (const char* line : {"고객 미수금 청구", "수 신 인 : 김회원 고객님 귀하", "주 소 : 254400 강원도 평창군 대관령면",
                           "올림픽로 715", "발생일자 : 2026-12-01 ~ 2026-12-31", "2026-12-01 리조트 프런트 10,000 3,000 9,000",
                           "2026-12-05 리조트 프런트 5,000 24,000 -3,000", "은 행 : 우리은행", "계좌번호 : 1005-801-234567",
                           "예금주 : (주)젤루리조트", "2027년 1월 3일", "젤 루 리 조 트", "대표자 : XXX"})
    EXPECT_TRUE(squeezed(text).contains(squeezed(QString::fromUtf8(line)))) << line << "\n" << text.toStdString();

  // A member without payments: charges only, an empty payments grid, and all of them owed.
  s->edt_Member_No->setFocus();
  s->edt_Member_No->setText("0000000002");
  QTest::keyClick(s->edt_Member_No, Qt::Key_Return);
  EXPECT_EQ(rows(s->rgrGrid, 3), (QStringList{"2026-12-10|스키 렌탈|9,000"}));
  EXPECT_EQ(s->RealGrid1->rowCount(), 0);
  EXPECT_EQ(s->wNumLabel1->Value(), 9000);
  EXPECT_EQ(letterLines("0000000002"), (QStringList{"20261210|스키 렌탈|9000|0|9000"}));
}

// A member's 10,000 paid as 6,000 cash and 4,000 under a code without its name row, a charge
// at a place without its name row, a payment after the period's last charge: the payments
// list, the screen's payments and balance and the letter count every payment; the letter's
// paid column holds them and its last balance is what the member owes (0).
TEST_P(ReceivableReports, EveryPaymentAndChargeCountsWhetherOrNotItsCodeHasAName) {
  fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0000000003', '최미등')");
  charge("0000000003", "20261201", "1001", 10000);
  charge("0000000003", "20261202", "5555", 3000);  // a place without its name row
  pay("0000000003", "20261201", "110", 6000);
  pay("0000000003", "20261201", "999", 4000);  // a code without its name row
  pay("0000000003", "20261210", "110", 3000);  // after the period's last charge
  settle("0000000003", "20261201", "110", 6000, "");
  settle("0000000003", "20261201", "999", 4000, "");

  auto* status = open<TfrmKBS030>("KBS030");
  status->med_ipgum_date_from->setText("20261201");
  status->med_ipgum_date_to->setText("20261201");
  status->edt_Member_No->setText("0000000003");
  status->bbtSearch->click();
  EXPECT_EQ(rows(status->rgrGrid, 5),
            (QStringList{"0000000003|최미등|2026-12-01|현금|6,000", "0000000003|최미등|2026-12-01|(미등록)|4,000"}));
  EXPECT_EQ(status->rgrGrid->footerText(4), "10,000");

  auto* s = open<TfrmKBS040>("KBS040");
  s->med_sale_date_from->setText("20261201");
  s->med_sale_date_to->setText("20261231");
  s->edt_Member_No->setFocus();
  s->edt_Member_No->setText("0000000003");
  QTest::keyClick(s->edt_Member_No, Qt::Key_Return);
  EXPECT_EQ(rows(s->rgrGrid, 3), (QStringList{"2026-12-01|리조트 프런트|10,000", "2026-12-02|(미등록)|3,000"}));
  EXPECT_EQ(s->rgrGrid->footerText(2), "13,000");
  EXPECT_EQ(rows(s->RealGrid1, 4), (QStringList{"2026-12-01|(미등록)|4,000|0", "2026-12-01|현금|6,000|0",
                                                "2026-12-10|현금|3,000|-3,000"}));
  EXPECT_EQ(s->RealGrid1->footerText(2), "13,000");

  EXPECT_EQ(letterLines("0000000003"), (QStringList{"20261201|리조트 프런트|10000|10000|0", "20261202|(미등록)|3000|3000|0"}));
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  const QString text = printToPdf(s, "KBP040-unnamed.pdf");
  for (const char* line : {"2026-12-01 리조트 프런트 10,000 10,000 0", "2026-12-02 (미등록) 3,000 3,000 0"})
    EXPECT_TRUE(squeezed(text).contains(squeezed(QString::fromUtf8(line)))) << line << "\n" << text.toStdString();
}

// A letter of a past month states what the member owed at the month's end: payments made after
// it are not set against the month's charges, whenever the letter is printed. Charged 10,000 on
// 11-05, paid on 11-20; charged 8,000 on 12-05, paid on 12-10; printed on 12-14.
TEST_P(ReceivableReports, ALetterOfAPastMonthCountsThePaymentsOfThatMonth) {
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0000000004', '정월말')");
  charge("0000000004", "20261105", "1001", 10000);
  pay("0000000004", "20261120", "110", 10000);
  charge("0000000004", "20261205", "1001", 8000);
  pay("0000000004", "20261210", "110", 8000);
  struct Case {
    const char* from;
    const char* to;
    QStringList lines;  // date, place, charged, paid, unpaid after the line
    const char* printed;
  };
  const Case cases[] = {
      {"20261101", "20261130", {"20261105|리조트 프런트|10000|10000|0"}, "2026-11-05 리조트 프런트 10,000 10,000 0"},
      {"20261201", "20261231", {"20261205|리조트 프런트|8000|8000|0"}, "2026-12-05 리조트 프런트 8,000 8,000 0"},
      // Paid after the period: the period's end still owed its charge.
      {"20261101", "20261115", {"20261105|리조트 프런트|10000|0|10000"}, "2026-11-05 리조트 프런트 10,000 0 10,000"},
      // Two months: the payment of 11-20 comes after the first date, on the next date's line.
      {"20261101", "20261231", {"20261105|리조트 프런트|10000|0|10000", "20261205|리조트 프런트|8000|18000|0"},
       "2026-12-05 리조트 프런트 8,000 18,000 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "~" + c.to);
    TfrmKBP040 form;
    form.RunFormCreate();
    form.Open(c.from, c.to, "0000000004");
    QStringList lines;
    for (int r = 0; r < form.cdsQuery.rowCount(); ++r) {
      QStringList cells;
      for (const char* f : {"SALE_DATE", "UPJANG_NAME", "SALE_AMT", "IPGUM_AMT", "MI_IPGUM_AMT"})
        cells << form.cdsQuery.text(r, QString::fromLatin1(f));
      lines << cells.join('|');
    }
    EXPECT_EQ(lines.join('\n').toStdString(), c.lines.join('\n').toStdString());
  }
  // The November letter as printed.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  auto* s = open<TfrmKBS040>("KBS040");
  s->med_sale_date_from->setText("20261101");
  s->med_sale_date_to->setText("20261130");
  s->edt_Member_No->setFocus();
  s->edt_Member_No->setText("0000000004");
  QTest::keyClick(s->edt_Member_No, Qt::Key_Return);
  ASSERT_EQ(rows(s->rgrGrid, 3), QStringList{"2026-11-05|리조트 프런트|10,000"});
  const QString text = printToPdf(s, "KBP040-november.pdf");
  EXPECT_TRUE(squeezed(text).contains(squeezed(QString::fromUtf8(cases[0].printed)))) << text.toStdString();
  EXPECT_FALSE(text.contains("18,000")) << text.toStdString();
  EXPECT_FALSE(text.contains("-8,000")) << text.toStdString();
  EXPECT_TRUE(squeezed(text).contains(squeezed(QStringLiteral("2026년 12월 14일")))) << text.toStdString();
}

// A lookup that found nothing answers nothing: 확인(F10) on an empty member list, before or
// after a search, or on an empty account list keeps the member and the account the letter has.
TEST_P(ReceivableReports, AnEmptyLookupKeepsTheMemberAndTheAccount) {
  auto* s = open<TfrmKBS040>("KBS040");
  s->med_sale_date_from->setText("20261201");
  s->med_sale_date_to->setText("20261231");
  s->edt_Member_No->setFocus();
  s->edt_Member_No->setText("0012345678");
  QTest::keyClick(s->edt_Member_No, Qt::Key_Return);
  chooseSecondAccount();
  s->bbt_bank->click();
  ASSERT_EQ(s->wlb_bank->text(), "우리은행");

  for (const QString& name : {QString(), QStringLiteral("없는회원")}) {
    zelu::test::onModal([name](QDialog* d) {
      auto* p = static_cast<TfrmKBH010*>(d);
      if (!name.isEmpty()) {
        p->edt_Member_Name->setText(name);
        QTest::keyClick(p->edt_Member_Name, Qt::Key_Return);
      }
      QTest::keyClick(p->edt_Member_Name, Qt::Key_F10);
      if (p->isVisible()) p->bbtClose->click();
    });
    s->bbt_Member_No->click();
    EXPECT_EQ(s->edt_Member_No->text(), "0012345678") << name.toStdString();
    EXPECT_EQ(s->wlb_Member_Name->text(), "김회원") << name.toStdString();
  }

  fx.exec("DELETE FROM ZX010MS WHERE HEAD = 'K0007'");
  zelu::test::onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKBH040*>(d);
    QTest::keyClick(p->rgrGrid->view(), Qt::Key_F10);
    if (p->isVisible()) p->bbtClose->click();
  });
  s->bbt_bank->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(s->wlb_bank->text(), "우리은행");
  EXPECT_EQ(s->wlb_gaejano->text(), "1005-801-234567");
  EXPECT_EQ(s->wlb_yaegumju->text(), "(주)젤루리조트");
}

INSTANTIATE_TEST_SUITE_P(Backends, ReceivableReports, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
