#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "payment/paymentline.h"
#include "payment/zzh051.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/twnumedit.h"
#include "seasonticket/money/deposit.h"
#include "seasonticket/posting/depositslips.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/posting/unsettledpayments.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/kgi150_deposit.h"
#include "seasonticket/registration/registration.h"
#include "shell/closedday.h"
#include "shell/kxh010.h"
#include "shell/receipt.h"
#include "shell/services.h"
#include "tests/payment/cardsim.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/seasonticket/common/closeinflight.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/receptioncodes.h"
#include "tests/support/pty.h"

using zelu::test::CardSim;
using zelu::test::onModal;
using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;
using zelu::test::typeText;

namespace {

const QString kDone = QStringLiteral("정상적으로 처리 하였습니다.");
const QString kCancelled = QStringLiteral("정상적으로 취소 처리 하였습니다.");
const QString kApplicant = QStringLiteral("박입금");

QByteArray readerKind(const QByteArray& r) { return r.mid(5, 2) + " " + r.mid(9, 4); }

// What the clerk does in the payment dialog.
template <class T = QWidget>
T* child(QWidget* d, const char* name) {
  T* w = d->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}
void typeInto(QWidget* d, const char* field, const QString& text) {
  auto* edit = child<QLineEdit>(d, field);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}
void press(QWidget* d, Qt::Key key) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : d, key);
}
void page(QWidget* d, int index) {
  QTabBar* bar = child<QTabWidget>(d, "pgcPay")->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}
void payByCard(QWidget* d, qint64 amount) {
  page(d, 1);
  typeInto(d, "edtPayCardAmt", QString::number(amount));
  auto* number = child<QLineEdit>(d, "edtPayCardNo");
  number->setFocus();
  number->setText("9410121234561234");  // as the card reader delivers it
  typeInto(d, "edtPayCardValidThru", "2512");
  press(d, Qt::Key_F2);
}
void payCash(QWidget* d, qint64 amount, const QString& idNo = {}) {
  page(d, 0);
  typeInto(d, "edtPayCashAmt", QString::number(amount));
  if (!idNo.isEmpty()) {
    typeInto(d, "edtPayCashNo", idNo);
    press(d, Qt::Key_Return);
  }
  press(d, Qt::Key_F2);
}
void closeDialog(QWidget* d) { QTest::mouseClick(child<QPushButton>(d, "btnClose"), Qt::LeftButton); }

// A stand-in for the payment dialog that hands back fixed lines.
struct FakePayment {
  qint64 cash = 0;
  QStringList receipts, cards, terminals;
};
FakePayment fakePayment;
int fakeDialogsOpened = 0;
bool fakeDialog(const QString&, const QString&, qint64, int, const QString&, int, qint64& cash, QStringList& receipts,
                QStringList& cards, QStringList& terminals) {
  ++fakeDialogsOpened;
  cash = fakePayment.cash;
  receipts = fakePayment.receipts;
  cards = fakePayment.cards;
  terminals = fakePayment.terminals;
  return true;
}

QString cardLine(qint64 amount, const QString& approvalNo) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = "941012******1234";
  l.ApprovalDate = "20261214";
  l.ApprovalNo = approvalNo;
  l.AcquirerCode = "01";
  l.AcquirerName = QStringLiteral("비씨카드");
  l.MerchantNo = "0012345678";
  return l.text();
}
QString receiptLine(qint64 amount, const QString& idNo, int kind, const QString& approvalNo) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = idNo;
  l.Installments = kind;
  l.TrackData = idNo;
  l.ApprovalDate = "20261214";
  l.ApprovalNo = approvalNo;
  return l.text();
}

// The refusal of a posting on a closed sale day, as every desk and office save words it.
QString closedDayRefusal(const QString& day) {
  return kClosedDayText + QStringLiteral(" (마감일자 %1-%2-%3)\r").arg(day.left(4), day.mid(4, 2), day.mid(6)) +
         QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");
}

// A reception date the desk may not take: a closed sale day, a day ahead, or no calendar day.
struct BadDay {
  const char* name;
  QString date;
  bool closed;  // a row of KE010MS for the date
  QString refusal;
};
QList<BadDay> badReceptionDays() {
  return {{"the day closed", "20261214", true, closedDayRefusal("20261214")},
          {"a day ahead", "20261220", false,
           QStringLiteral("접수일자(2026-12-20)가 업무일자(2026-12-14) 이후입니다. 업무일자까지의 날짜로 입력하십시오.")},
          {"month 13", "20261345", false, QStringLiteral("접수일자이(가) 날짜가 아닙니다 (20261345).")},
          {"30 February", "20260230", false, QStringLiteral("접수일자이(가) 날짜가 아닙니다 (20260230).")}};
}

// The new-registration screen on the demo database on 14 December 2026 (season 2026), with
// the receipt printer on a pseudo-terminal and the card reader played by the simulator.
// A deposit of 110,000 won for the registration's holder under bill number `no`, sales method 10.
// The codes the fee check requires: member kind `memberKind`, ticket 10, phase 30, adult; sold
// at the fixture's fee menu `menu` (AddFeeMenus).
void SoldCodes(seasondeposit::DepositInput& in, const QString& memberKind, const QString& menu) {
  in.reception.memGubun = memberKind;
  in.reception.rateGubun = "10";
  in.reception.chasu = "30";
  in.reception.daeso = "1";
  in.reception.issueGubun = "10";
  in.reception.areaCode = "01";
  in.reception.signNosign = "10";
  in.item.menuCode = menu;
}

// The fee menus of season 2026 the deposits are sold at: member kind 60 listed at 600,000 or
// 110,000 and sold at 110,000; member kind 10 at 110,000 and at 1,000.
void AddFeeMenus(zelu::db::DbConnection& db) {
  zelu::db::SqlQuery(db).run(
      "INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, "
      "MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) VALUES ('5057', '2026', 'D600', '60', '10', '30', '1', '1', '0', "
      "600000, 110000), ('5057', '2026', 'D110', '60', '10', '30', '1', '1', '0', 110000, 110000), "
      "('5057', '2026', 'D10', '10', '10', '30', '1', '1', '0', 110000, 110000), "
      "('5057', '2026', 'D1', '10', '10', '30', '1', '1', '0', 1000, 1000)");
}

seasondeposit::DepositInput HolderDeposit(const QString& no) {
  seasondeposit::DepositInput in;
  SoldCodes(in, "60", "D110");
  in.reception.seasonYear = "2026";
  in.reception.acceptDate = "20261214";
  in.reception.applicantName = kApplicant;
  in.reception.idNo7 = "8501011";
  in.reception.telNo = "010-2345-6789";
  in.reception.unitAmt = in.reception.saleAmt = 110000;
  in.acceptNo = no;
  in.salesMethod = "10";
  return in;
}

class DepositDesk : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    AddFeeMenus(fx.db());
    zelu::test::AddReceptionCodeLists(fx.db());
    // The checks count every sale line, POS line and guest account: none but the desk's.
    for (const char* table : {"KG210MS", "IA010MS", "IA020MS", "BA040MS"}) fx.exec(QStringLiteral("DELETE FROM ") + table);
    // The demo's own card approvals stay: the checks count the rows beyond them.
    demoCards = scalar("SELECT COUNT(*) FROM IA030MS").toInt();
    ASSERT_TRUE(pty.ok());
    // The card unit writes its signature bitmap in the current folder.
    previousCwd = QDir::currentPath();
    QDir::setCurrent(AppPath);
    ini("CONFIG", "PRINTER_PORT", "3");
    ini("SERIAL", "COM3", pty.slavePath());
    ini("CARD", "READER_PROGRAM", "");
    startSimulator();
    screen.reset(CreateForm<TfrmKGI150>());
    screen->resize(1260, 760);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  }
  void TearDown() override {
    EXPECT_EQ(zelu::test::dropModalDrives(), 0) << "a popup the test expected never opened";
    kgi150::DepositPaymentDialog = &ShowPaymentDialog;
    screen.reset();
    CloseReceiptPrinter();
    if (!previousCwd.isEmpty()) QDir::setCurrent(previousCwd);
  }
  void ini(const char* section, const char* key, const QString& value) {
    zelu::IniFile(AppPath + "ZELU_K.ini").writeString(section, key, value);
  }
  void startSimulator(const QStringList& args = {}) {
    sim.reset();
    sim = std::make_unique<CardSim>(QStringList{"--now", "20261214100000"} + args);
    ASSERT_TRUE(sim->ready()) << sim->error().toStdString();
    ini("CARD", "READER_PORT", QString::number(sim->kscatPort));
  }

  // Back to the search (F8, when an entry is open), then the name and F3.
  void search(const QString& name) {
    QApplication::setActiveWindow(screen.get());
    QTest::keyClick(screen.get(), Qt::Key_F8);
    screen->edt_AppName->setFocus();
    screen->edt_AppName->clear();
    typeText(screen->edt_AppName, name);
    QTest::keyClick(screen->edt_AppName, Qt::Key_F3);
  }
  void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->clear();
    typeText(field, text);
  }
  void typeIdNo(const QString& digits) {
    screen->medIDNo->setFocus();
    screen->medIDNo->clear();
    screen->medIDNo->setCursorPosition(0);
    QTest::keyClicks(screen->medIDNo, digits);
  }
  // Picks a code in the picker that the button opens.
  void pick(QAbstractButton* button, const QString& code) {
    onModal([code](QDialog* d) {
      auto* picker = static_cast<TfrmKXH010*>(d);
      for (int r = 0; r < picker->cdsQuery.rowCount(); ++r)
        if (picker->cdsQuery.text(r, 0) == code) picker->cdsQuery.setRecNo(r);
      QTest::keyClick(d, Qt::Key_F10);
    });
    QApplication::setActiveWindow(screen.get());
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // A new registration typed in, with the fee the fee check finds for its codes.
  void enterRegistration(qint64 saleAmt = 110000) {
    search("");
    screen->edtAcceptName->setFocus();
    typeText(screen->edtAcceptName, kApplicant);
    typeIdNo("8501011");
    typeInto(screen->edtTelNo, "010-2345-6789");
    const std::pair<QLineEdit*, const char*> codes[] = {
        {screen->edtGuestGubun, "60"}, {screen->edtRateGubun, "10"}, {screen->edtChasu, "30"},
        {screen->edt_daeso, "1"},      {screen->edtPrintGubun, "10"}, {screen->edtAreaGubun, "01"},
        {screen->edtSignGubun, "10"}};
    for (const auto& [field, code] : codes) field->setText(QString::fromLatin1(code));
    screen->panEntry->ShowFee("D600", 600000, saleAmt);
  }
  void click(QPushButton* button) {
    QApplication::setActiveWindow(screen.get());
    QTest::mouseClick(button, Qt::LeftButton);
  }
  QString scalar(const QString& sql) { return fx.scalar(sql, {{"N", kApplicant}}); }
  bool postgres() const { return GetParam() == TestBackend::Postgres; }
  // The database goes away: the server ends this desk's session (PostgreSQL), or the file
  // can no longer be opened (SQLite).
  void loseConnection() {
    if (postgres()) {
      const QString pid = fx.scalar("SELECT pg_backend_pid()");
      zelu::db::SqlQuery(fx.testDb().db()).run("SELECT pg_terminate_backend(:PID)", {{"PID", pid.toLongLong()}});
    } else {
      fx.db().close();
      fx.db().setDataSource(fx.testDb().folder() + "/gone/test.db");
    }
  }
  // The texts of a column joined in the order of the inner query.
  QString joined(const QString& expr, const QString& separator) const {
    return (postgres() ? QStringLiteral("STRING_AGG(%1, '%2')") : QStringLiteral("GROUP_CONCAT(%1, '%2')"))
        .arg(expr, separator);
  }
  // Every insert into the table fails with the message, as a database refusing it.
  void failInserts(const QString& table, const QString& message) {
    if (postgres()) {
      fx.exec(QStringLiteral("CREATE FUNCTION FAIL_%1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '%2'; END $$ "
                             "LANGUAGE plpgsql")
                  .arg(table, message));
      fx.exec(QStringLiteral("CREATE TRIGGER FAIL_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION FAIL_%1()")
                  .arg(table));
    } else {
      fx.exec(QStringLiteral("CREATE TRIGGER FAIL_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, '%2'); END")
                  .arg(table, message));
    }
  }
  // The rows the desk wrote: the demo's card approvals are not counted.
  int rows(const char* table) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt() -
           (QLatin1String(table) == QLatin1String("IA030MS") ? demoCards : 0);
  }
  QString acceptNo() { return scalar("SELECT MIN(ACCEPT_NO) FROM KG220MS WHERE SEASON_YEAR = '2026' AND APPLICANT_NAME = :N"); }
  QString boxes() const {
    QString all;
    for (const auto& box : fx.messages.boxes()) all += box.text + QStringLiteral(" | ");
    return all;
  }
  int count(const QString& text) const {
    int n = 0;
    for (const auto& box : fx.messages.boxes()) n += box.text.startsWith(text);
    return n;
  }

  // A saved registration paid with the given lines, as a deposit leaves it.
  QString addPaidRegistration(qint64 cash, const QStringList& receipts, const QStringList& cards,
                              const QString& payCode = {}, const QStringList& terminals = {}) {
    const QString no = kgi150::PadLeft(QString::number(fx.scalar("SELECT COALESCE(MAX(CAST(ACCEPT_NO AS INTEGER)), 0) + 1 "
                                                                 "FROM KG220MS WHERE SEASON_YEAR = '2026'")
                                                           .toInt()),
                                       5);
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, SEASON_UNIT_AMT, "
            "SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, CHASU, MEM_GUBUN, RATE_GUBUN, "
            "APP_GUBUN, ACCEPT_GUBUN, ISSUE_GUBUN, ORG_ACCEPT_NO, PRINT_YN, INTERNET_YN) "
            "VALUES ('2026', :A, 'Y', '20261214', :N, 600000, 1, 110000, 110000, '6026900001', '30', '60', '10', "
            "'10', '11', '10', :A, 'N', 'N')",
            {{"A", no}, {"N", kApplicant}});
    if (!payCode.isEmpty()) {
      seasonpos::SeasonPayment p;
      p.seasonYear = "2026";
      p.acceptNo = no;
      p.payCode = payCode;
      p.acceptDate = "20261214";
      p.seasonTicketNo = "6026900001";
      seasonpos::WriteSeasonPayment(fx.db(), p);
      return no;
    }
    seasonpos::DepositPosting d;
    d.bill.saleDate = "20261214";
    d.bill.billNo = no;
    d.salesMethod = "10";
    d.payment.seasonYear = "2026";
    d.payment.acceptNo = no;
    d.payment.acceptDate = "20261214";
    d.payment.seasonTicketNo = "6026900001";
    d.cashTotal = cash;
    d.cashReceiptLines = receipts;
    d.cardLines = cards;
    d.terminalLines = terminals;
    seasonpos::PostDeposit(fx.db(), d);
    return no;
  }
  // Nothing of the registration is stored: no POS, approval, payment or buyer row, no reception.
  void expectNothingStored() {
    for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS", "KG210MS", "BA040MS"}) EXPECT_EQ(rows(t), 0) << t;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE APPLICANT_NAME = :N"), "0");
  }
  // What the card reader was sent so far, each as "kind code" ("IC 0200" a card approval,
  // "IC 0420" its cancel).
  QStringList readerKinds() const {
    QStringList kinds;
    for (const auto& r : sim->requests()) kinds << readerKind(r.bytes);
    return kinds;
  }
  // The daily closing as the case leaves it: the date closed, or no day closed at all.
  void leave(const BadDay& day) {
    fx.exec("DELETE FROM KE010MS");
    if (day.closed) fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", day.date}});
  }
  // The clerk finds the registration and presses "입금취소(현장당일)".
  void cancelShown() {
    search(kApplicant);
    click(screen->BitBtn2);
  }

  SeasonDataModule fx{GetParam(), true};
  int demoCards = 0;
  QString previousCwd;
  zelu::test::PseudoTerminal pty;
  std::unique_ptr<CardSim> sim;
  std::unique_ptr<TfrmKGI150> screen;
};

// The whole road as the clerk goes it: applicant typed, member kind picked, fee checked, paid
// with cash and a cash receipt and by card at the card reader, slips printed, rows saved.
TEST_P(DepositDesk, TheClerksRoadFromAnEmptyScreenToAPaidReception) {
  search("");
  typeInto(screen->edtAcceptName, kApplicant);
  typeIdNo("8501011");
  typeInto(screen->edtTelNo, "010-2345-6789");
  pick(screen->sbtGuestGubun, "10");
  typeInto(screen->edtRateGubun, "10");
  typeInto(screen->edtPrintGubun, "10");
  click(screen->bbtRate);
  ASSERT_EQ(screen->edt_SaleAmt->Value(), 420000) << boxes().toStdString();
  ASSERT_TRUE(screen->bbtipgum->isVisibleTo(screen.get()));
  onModal([](QDialog* d) {
    payCash(d, 20000, "01012345678");
    payByCard(d, 400000);
    closeDialog(d);
  });
  click(screen->bbtipgum);
  ASSERT_EQ(fx.messages.lastText(), kDone) << boxes().toStdString();

  const QString no = acceptNo();
  EXPECT_EQ(scalar("SELECT SEASON_SALE_AMT || '/' || MEM_GUBUN || '/' || RATE_GUBUN || '/' || FN_ZA010MS_04(ID_NO) "
                   "|| '/' || USE_YN FROM KG220MS WHERE APPLICANT_NAME = :N"),
            "420000/10/10/8501011/Y");
  EXPECT_EQ(scalar("SELECT " + joined("PAY_CODE || ':' || PAY_SEQ || ':' || IPGUM_AMT || ':' || SALE_AMT", ",") + " FROM "
                   "(SELECT K.* FROM KG210MS K JOIN KG220MS R ON R.SEASON_YEAR = K.SEASON_YEAR AND R.ACCEPT_NO = "
                   "K.ACCEPT_NO AND R.SEASON_TICKET_NO = K.SEASON_TICKET_NO WHERE R.APPLICANT_NAME = :N "
                   "ORDER BY K.PAY_SEQ) P"),
            "110:1:20000:420000,120:2:400000:420000");
  EXPECT_EQ(scalar("SELECT PAY_SEQ || '/' || AGREE_AMT || '/' || INDIVIDUAL_YN || '/' || FN_ZA010MS_04(CARD_NO) "
                   "FROM IA035MS WHERE BILL_NO = '" + no + "'"),
            "1/20000/Y/01012345678");
  EXPECT_EQ(scalar("SELECT PAY_SEQ || '/' || SALE_AMT || '/' || NORMAL_AGREE_YN FROM IA030MS "
                   "WHERE SALE_DATE = '20261214'"),
            "2/400000/Y");
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || SUM(SALE_AMT) FROM IA010MS WHERE MENU_CODE IN ('101030110', "
                   "'000000000')"),
            "4/0");
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || SUM(SALE_AMT) FROM IA020MS"), "4/0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM BA040MS B JOIN KG220MS R ON R.SEASON_TICKET_NO = B.MEMBER_NO "
                   "WHERE R.APPLICANT_NAME = :N"),
            "1");
  QStringList kinds;
  for (const auto& r : sim->requests()) kinds << readerKind(r.bytes);
  EXPECT_EQ(kinds, (QStringList{"HK 0200", "IC 0200"}));
  const QByteArray printed = pty.drain();
  EXPECT_EQ(printed.count(zelu::cp949::encode(QStringLiteral("현금(소득공제)"))), 1);
  EXPECT_EQ(printed.count(zelu::cp949::encode(QStringLiteral("신용카드 승인전표"))), 2);
  EXPECT_TRUE(screen->edtAcceptName->text().isEmpty());
}

TEST_P(DepositDesk, CardPaymentPrintsBothSlipsAndPostsTheSale) {
  enterRegistration();
  const QString billNo = kgi150::PeekNextAcceptNo(fx.db(), "2026", "20261214");
  onModal([](QDialog* d) {
    EXPECT_EQ(child<QLineEdit>(d, "edtPayAmt")->text(), "110,000");
    payByCard(d, 110000);
    closeDialog(d);
  });
  click(screen->bbtipgum);
  ASSERT_EQ(fx.messages.lastText(), kDone);
  EXPECT_EQ(count(QString()), 1);

  const QString no = acceptNo();
  EXPECT_EQ(no, billNo);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA010MS WHERE BILL_NO = '" + no + "'"), "2");
  EXPECT_EQ(scalar("SELECT SUM(SALE_AMT) || '/' || MAX(SALE_AMT) || '/' || MAX(NET_AMT) FROM IA010MS"),
            "0/110000/100000");
  EXPECT_EQ(rows("IA020MS"), 2);
  EXPECT_EQ(scalar("SELECT PAY_CODE || '/' || PAY_SEQ || '/' || SALE_AMT FROM IA020MS WHERE POS_NO = '01'"),
            "120/1/110000");
  EXPECT_EQ(rows("IA030MS"), 1);
  EXPECT_EQ(rows("IA035MS"), 0);
  EXPECT_EQ(scalar("SELECT NORMAL_AGREE_YN || '/' || SALE_AMT || '/' || PAY_SEQ FROM IA030MS "
                   "WHERE SALE_DATE = '20261214'"),
            "Y/110000/1");
  EXPECT_EQ(rows("KG210MS"), 1);
  // The payment row carries the ticket number the reception got.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS K JOIN KG220MS R ON R.SEASON_YEAR = K.SEASON_YEAR AND "
                   "R.ACCEPT_NO = K.ACCEPT_NO AND R.SEASON_TICKET_NO = K.SEASON_TICKET_NO "
                   "WHERE K.PAY_CODE = '120' AND K.IPGUM_AMT = 110000 AND K.SALE_AMT = 110000 AND R.USE_YN = 'Y' "
                   "AND R.SEASON_SALE_AMT = 110000 AND R.APPLICANT_NAME = :N"),
            "1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM BA040MS B JOIN KG220MS R ON R.SEASON_TICKET_NO = B.MEMBER_NO "
                   "WHERE R.APPLICANT_NAME = :N"),
            "1");
  EXPECT_TRUE(screen->edtAcceptName->text().isEmpty());  // the entry is cleared

  // The printer got the customer copy and then the company copy, both masked.
  TPaymentLine line;
  line.Amount = 110000;
  line.CardNo = scalar("SELECT FN_ZA010MS_04(CARD_NO) FROM IA030MS WHERE SALE_DATE = '20261214'");
  line.ApprovalDate = scalar("SELECT AGREE_DATE FROM IA030MS WHERE SALE_DATE = '20261214'");
  line.ApprovalNo = scalar("SELECT AGREE_NO FROM IA030MS WHERE SALE_DATE = '20261214'");
  line.AcquirerName = scalar("SELECT CARD_COMPANY_NAME FROM IA030MS WHERE SALE_DATE = '20261214'");
  line.MerchantNo = scalar("SELECT CARD_JOIN_NO FROM IA030MS WHERE SALE_DATE = '20261214'");
  const QString header = seasonslip::SlipHeader("20261214", billNo);
  const QByteArray customer =
      BuildReceiptWrites(zelu::cp949::encode(seasonslip::CardSlip(header, line, false)), true).join();
  const QByteArray printed = pty.drain();
  ASSERT_TRUE(printed.startsWith(customer)) << printed.toHex().toStdString();
  EXPECT_TRUE(customer.startsWith(QByteArray::fromHex("1b40 1b693131") +
                                  zelu::cp949::encode(QStringLiteral("신용카드 승인전표"))));
  EXPECT_TRUE(customer.endsWith(QByteArray::fromHex("1b1c700130 1b6431 0a")));
  const QByteArray company = printed.mid(customer.size());
  EXPECT_TRUE(company.startsWith(QByteArray::fromHex("1b40 1b693131") +
                                 zelu::cp949::encode(QStringLiteral("신용카드 승인전표")) +
                                 QByteArray::fromHex("1b693030") + zelu::cp949::encode(QStringLiteral("(회사용)"))));
  EXPECT_TRUE(company.contains(zelu::cp949::encode(QStringLiteral("   카드번호 : ") + MaskCardNo(line.CardNo))));
  EXPECT_TRUE(company.contains(zelu::cp949::encode(header)));
  EXPECT_FALSE(printed.contains("9410121234561234"));
  EXPECT_FALSE(printed.contains("12345612"));

  // The approval was the only request; the card unit got the desk's terminal id.
  const auto sent = sim->requests();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(readerKind(sent[0].bytes), "IC 0200");
  EXPECT_TRUE(sent[0].bytes.contains("DPT0QM4720"));
}

// Under a sales method whose posting records no plain cash, the dialog refuses cash without a
// receipt before it is taken, saying why; a card under the same method is stored as before.
TEST_P(DepositDesk, PlainCashIsRefusedWhereNoRowWouldRecordIt) {
  enterRegistration();
  screen->edtAcceptGubun1->setText("30");
  qint64 paidAfterCash = -1;
  onModal([&](QDialog* d) {
    payCash(d, 110000);
    paidAfterCash = child<TwNumEdit>(d, "edtPaidAmt")->Value();
    payByCard(d, 110000);
    closeDialog(d);
  });
  click(screen->bbtipgum);
  EXPECT_EQ(paidAfterCash, 0);
  EXPECT_TRUE(boxes().contains(seasonpos::PlainCashNotRecorded("30"))) << boxes().toStdString();
  ASSERT_EQ(fx.messages.lastText(), kDone) << boxes().toStdString();
  EXPECT_EQ(scalar("SELECT PAY_CODE || '/' || IPGUM_AMT FROM KG210MS"), "120/110000");
  EXPECT_EQ(rows("IA030MS"), 1);
  EXPECT_TRUE(seasonpos::PlainCashNotRecorded("10").isEmpty());
  EXPECT_TRUE(seasonpos::PlainCashNotRecorded("20").isEmpty());
}

// The clerk closes the screen while the deposit's slips print: the close waits for the
// action, which saves (or fails and gives back what it can) on a living screen; then the
// screen goes.
TEST_P(DepositDesk, ClosingDuringTheSlipsWaitsForTheDeposit) {
  kgi150::DepositPaymentDialog = &fakeDialog;
  for (const bool saveFails : {false, true}) {
    SCOPED_TRACE(saveFails ? "failed save" : "saved");
    if (saveFails) {
      failInserts("IA030MS", "주입한 실패");
      screen.reset(CreateForm<TfrmKGI150>());
      screen->resize(1260, 760);
      screen->show();
    }
    fakePayment = {0, {}, {cardLine(110000, saveFails ? "30000012" : "30000011")}, {}};
    enterRegistration();
    QPointer<TfrmKGI150> shown = screen.get();
    bool closedAtOnce = true;
    const zelu::test::OnFirstSlip closing(pty, [&] { closedAtOnce = shown->close(); });
    fx.messages.clear();
    click(screen->bbtipgum);
    ASSERT_FALSE(shown.isNull());
    EXPECT_FALSE(closedAtOnce);
    EXPECT_EQ(fx.messages.lastText() == kDone, !saveFails) << boxes().toStdString();
    EXPECT_EQ(rows("IA030MS"), 1);  // the first deposit's; the failed one leaves none
    screen.release();  // the held-back close frees the screen
    EXPECT_TRUE(QTest::qWaitFor([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return shown.isNull();
    }));
  }
}

// The same inside the main window, the screen opened from its menu: the tab, the main window or
// the program asked to close during the slips. The close is held back with a message, the
// deposit is saved (or its card given back) on the living screen, and the close is done
// afterwards.
TEST_P(DepositDesk, InTheMainWindowEveryCloseWaitsForTheDeposit) {
  using zelu::test::CloseRoute;
  RegisterRegistrationScreens();
  screen.reset();
  kgi150::DepositPaymentDialog = &fakeDialog;
  const struct {
    CloseRoute route;
    bool saveFails;
  } cases[] = {{CloseRoute::TabClose, false},   {CloseRoute::CloseProgram, false}, {CloseRoute::MainWindow, false},
               {CloseRoute::AllWindows, false}, {CloseRoute::Quit, false},         {CloseRoute::MainWindow, true},
               {CloseRoute::Quit, true}};
  int approval = 30000200;
  bool failing = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(zelu::test::routeName(c.route)) + (c.saveFails ? ", failed save" : ""));
    if (c.saveFails && !failing) failInserts("IA030MS", "주입한 실패");  // the failing cases come last
    failing = c.saveFails;
    fakePayment = {0, {}, {cardLine(110000, QString::number(++approval))}, {}};
    const int cardsBefore = rows("IA030MS");
    const qsizetype networkBefore = sim->requests().size();
    zelu::test::DeskInMainWindow desk;
    auto* shown = qobject_cast<TfrmKGI150*>(desk.open("KGI150"));
    ASSERT_NE(shown, nullptr);
    screen.reset(shown);  // the fixture's helpers drive the screen the tab holds
    enterRegistration();
    fx.messages.clear();
    const auto out = desk.closeDuringTheSlips(c.route, pty, [&] {
      click(shown->bbtipgum);
      (void)screen.release();  // the tab owns it
    });
    EXPECT_TRUE(out.asked);
    EXPECT_TRUE(out.heldScreen && out.heldMain);
    EXPECT_EQ(out.heldMessage, MoneyInFlight::HeldMessage());
    EXPECT_EQ(fx.messages.lastText() == kDone, !c.saveFails) << boxes().toStdString();
    EXPECT_EQ(rows("IA030MS") - cardsBefore, c.saveFails ? 0 : 1);
    EXPECT_EQ(sim->requests().size() - networkBefore, c.saveFails ? 1 : 0);  // the card given back
    EXPECT_TRUE(out.screenGone);
    EXPECT_EQ(out.mainVisible, zelu::test::mainStays(c.route));
    EXPECT_EQ(out.programEnded, c.route == CloseRoute::Quit);
  }
}

// A registration whose name, identification number or telephone was emptied after the fee
// check: the screen refuses before the payment dialog takes money (the number's change takes
// the fee with it), and the save called directly refuses it too and gives the approvals back.
TEST_P(DepositDesk, ADepositWithoutItsHolderTakesNoMoneyAndStoresNothing) {
  kgi150::DepositPaymentDialog = &fakeDialog;
  fakePayment = {0, {}, {cardLine(110000, "30000021")}, {}};
  const QString noFee = QStringLiteral("판매 금액이 없습니다.\r요금 확인을 먼저 하십시오.");
  const struct {
    QLineEdit* field;
    QString notice;
    bool feeGoes;
  } cases[] = {{screen->edtAcceptName, QStringLiteral("필수입력항목인 신청자명이 등록되지 않았습니다."), false},
               {screen->medIDNo, QStringLiteral("필수입력항목인 주민번호가 등록되지 않았습니다."), true},
               {screen->edtTelNo, QStringLiteral("필수입력항목인 전화번호가 등록되지 않았습니다."), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice.toStdString());
    enterRegistration();
    c.field->clear();
    fakeDialogsOpened = 0;
    fx.messages.clear();
    click(screen->bbtipgum);
    EXPECT_EQ(fakeDialogsOpened, 0);
    EXPECT_EQ(boxes(), (c.feeGoes ? noFee : c.notice) + QStringLiteral(" | "));
    if (!c.feeGoes) {
      EXPECT_EQ(QApplication::focusWidget(), c.field);
    }
    EXPECT_TRUE(screen->edt_AcceptNo->text().isEmpty());

    seasondeposit::DepositInput in;
    in.reception = screen->ReceptionFromScreen();
    in.reception.unitAmt = in.reception.saleAmt = in.asked = 110000;
    in.item.menuCode = "D110";
    in.acceptNo = kgi150::ReserveAcceptNo(fx.db(), "2026", "20261214");
    in.salesMethod = "10";
    int unreadable = 0;
    in.cards = seasondeposit::ReadPaymentLines(fakePayment.cards, unreadable);
    int givenBack = 0;
    seasondeposit::DepositHooks hooks;
    hooks.cancel = [&](const seasondeposit::DepositInput& taken) {
      givenBack += int(taken.cards.size());
      return seasondeposit::CancelOutcome{int(taken.cards.size()), {}};
    };
    const seasondeposit::DepositResult result = seasondeposit::SaveDeposit(fx.db(), in, hooks);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(givenBack, 1);
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_TRUE(result.messages[0].text.contains(c.notice)) << result.messages[0].text.toStdString();
    expectNothingStored();
  }
}

// A deposit its screen would not send, handed to the save directly: a menu of other codes,
// money short of the price (the dialog asked less), plain cash a sales method does not record,
// a reception found by the search (stored already), a name longer than its column. Refused in
// the save's transaction with the reason, the money given back, nothing stored.
TEST_P(DepositDesk, ADepositItsScreenWouldNotSendIsRefusedAndGivesTheMoneyBack) {
  const struct {
    void (*spoil)(seasondeposit::DepositInput&);
    QString why;
  } cases[] = {
      {[](seasondeposit::DepositInput& in) { in.item.menuCode = "D10"; },
       QStringLiteral("확인된 요금이 지금 입력된 코드의 요금이 아닙니다.")},
      {[](seasondeposit::DepositInput& in) { in.asked = in.cashTotal = 50000; }, QStringLiteral("판매 금액(110,000원)")},
      {[](seasondeposit::DepositInput& in) { in.salesMethod = "30"; }, seasonpos::PlainCashNotRecorded("30")},
      {[](seasondeposit::DepositInput& in) { in.reception.rowAcceptNo = "00009"; },
       QStringLiteral("조회된 접수건은 다시 등록할 수 없습니다.")},
      {[](seasondeposit::DepositInput& in) { in.reception.applicantName = QString(51, QChar(0xAE40)); },
       QStringLiteral("신청자명이(가) 50자를 넘습니다")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why.toStdString());
    seasondeposit::DepositInput in = HolderDeposit(kgi150::ReserveAcceptNo(fx.db(), "2026", "20261214"));
    in.asked = in.cashTotal = 110000;
    c.spoil(in);
    const int receptions = rows("KG220MS");
    int givenBack = 0;
    seasondeposit::DepositHooks hooks;
    hooks.cancel = [&](const seasondeposit::DepositInput&) {
      ++givenBack;
      return seasondeposit::CancelOutcome{};
    };
    const seasondeposit::DepositResult result = seasondeposit::SaveDeposit(fx.db(), in, hooks);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(givenBack, 1);
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_TRUE(result.messages[0].text.contains(c.why)) << result.messages[0].text.toStdString();
    expectNothingStored();
    EXPECT_EQ(rows("KG220MS"), receptions);
  }
}

TEST_P(DepositDesk, ADatabaseFailureCancelsTheApprovals) {
  failInserts("IA030MS", "주입한 실패");
  enterRegistration();
  onModal([](QDialog* d) {
    payCash(d, 10000);
    payCash(d, 20000, "01012345678");
    payByCard(d, 80000);
    closeDialog(d);
  });
  click(screen->bbtipgum);
  expectNothingStored();
  // Both approvals are cancelled at the network; the cash receipt's cancel slip is printed.
  EXPECT_EQ(readerKinds(), (QStringList{"HK 0200", "IC 0200", "HK 0420", "IC 0420"}));
  const QByteArray printed = pty.drain();
  EXPECT_EQ(printed.count(zelu::cp949::encode(QStringLiteral("신용카드 승인전표"))), 2);
  EXPECT_EQ(printed.count(zelu::cp949::encode(QStringLiteral("시즌권 취소"))), 1);
  // One message tells the database's error, that the approvals were cancelled and that the
  // cash cannot be cancelled here (it is recorded).
  ASSERT_EQ(fx.messages.boxes().size(), 1) << boxes().toStdString();
  const QString last = fx.messages.lastText();
  EXPECT_TRUE(last.contains("주입한 실패")) << last.toStdString();
  EXPECT_TRUE(last.contains(QStringLiteral("결제 승인 2건은 취소하였습니다."))) << last.toStdString();
  EXPECT_TRUE(last.contains(QStringLiteral("현금 10,000원"))) << last.toStdString();
  EXPECT_FALSE(last.contains(QStringLiteral("신용카드")));
  EXPECT_FALSE(last.contains(QStringLiteral("현금영수증")));
  QFile record(seasonpos::UnsettledPaymentsPath());
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  const QString recorded = QString::fromUtf8(record.readAll());
  EXPECT_TRUE(recorded.contains(QStringLiteral("\t현금\t\t\t10000\t"))) << recorded.toStdString();
  EXPECT_EQ(recorded.count('\n'), 1);
  EXPECT_EQ(screen->edtAcceptName->text(), kApplicant);  // the entry stays
}

// Cancels refused after a failed save: the approvals stay live and are recorded, masked.
TEST_P(DepositDesk, ApprovalsThatCannotBeCancelledAreRecordedMasked) {
  failInserts("KG220MS", "injected");
  startSimulator({"--refuse-from", "3"});
  enterRegistration();
  onModal([](QDialog* d) {
    payCash(d, 30000, "01012345678");
    payByCard(d, 80000);
    closeDialog(d);
  });
  click(screen->bbtipgum);
  EXPECT_EQ(sim->requests().size(), 4);
  const QString last = fx.messages.lastText();
  EXPECT_TRUE(last.contains(QStringLiteral("현금영수증 010******78 승인번호 30000001 30,000원"))) << last.toStdString();
  EXPECT_TRUE(last.contains(QStringLiteral("신용카드 941012******1234 승인번호 30000002 80,000원")));
  QFile record(seasonpos::UnsettledPaymentsPath());
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  const QByteArray recorded = record.readAll();
  EXPECT_EQ(recorded.count('\n'), 2);
  EXPECT_FALSE(recorded.contains("01012345678"));
  EXPECT_FALSE(recorded.contains("9410121234561234"));
  EXPECT_TRUE(recorded.contains("20261214 5057-01-"));
  EXPECT_EQ(rows("KG210MS"), 0);
}

// The dialog closed with a remainder hands back what it could not cancel: short of the price it
// is no sale; the money stays taken, is recorded and named with what to do.
TEST_P(DepositDesk, APaymentShortOfThePriceIsNoSale) {
  const struct {
    const char* name;
    std::function<void(QWidget*)> pay;  // in the dialog, before it is closed
    QString named;                      // how the message names what stays taken
    qsizetype requests;
  } cases[] = {
      // The card's cancel is refused in the dialog and again after the refused save.
      {"a card whose cancel failed", [](QWidget* d) { payByCard(d, 50000); },
       QStringLiteral("신용카드 941012******1234 승인번호 30000001 50,000원 (승인 취소 실패: "), 3},
      {"a terminal payment", [](QWidget* d) {
         page(d, 1);
         ::typeInto(d, "edtPayCardAmt", "50000");
         child<QLineEdit>(d, "edtPayCardNo")->setText("5361811234567890");
         ::typeInto(d, "edtPayCardApprovalNo", "77001234");
         press(d, Qt::Key_F3);
       },
       QStringLiteral("카드단말기 536181******7890 승인번호 77001234 50,000원 (단말기에서 승인 취소하십시오)"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(seasonpos::UnsettledPaymentsPath());
    const auto stored = [&] { return rows("KG210MS") + rows("KG220MS") + rows("IA010MS") + rows("IA020MS") + rows("IA030MS"); };
    const int before = stored();
    startSimulator({"--refuse-from", "2"});
    enterRegistration();
    fx.messages.clear();
    onModal([&c](QDialog* d) {
      c.pay(d);
      closeDialog(d);  // the rest stays due: cancel everything? Yes; what is left: close anyway
    });
    click(screen->bbtipgum);
    EXPECT_EQ(count(kDone), 0) << boxes().toStdString();
    const QString last = fx.messages.lastText();
    EXPECT_TRUE(last.contains(QStringLiteral("판매 금액 110,000원, 결제 50,000원, 미결제 60,000원"))) << last.toStdString();
    EXPECT_TRUE(last.contains(c.named)) << last.toStdString();
    EXPECT_EQ(sim->requests().size(), c.requests);
    EXPECT_EQ(stored(), before);
    QFile record(seasonpos::UnsettledPaymentsPath());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll().count('\n'), 1);
    EXPECT_EQ(screen->edtAcceptName->text(), kApplicant);  // the entry stays for the next try
  }
}

TEST_P(DepositDesk, AnUnparsableLineShowsItsBoxTwiceAndIsNotPosted) {
  fakePayment = {0, {}, {"60000|941012", cardLine(110000, "30000009")}, {}};
  kgi150::DepositPaymentDialog = &fakeDialog;
  enterRegistration();
  click(screen->bbtipgum);
  EXPECT_EQ(count(kPaymentLineFormatError), 2);
  EXPECT_EQ(fx.messages.lastText(), kDone);
  EXPECT_EQ(scalar("SELECT PAY_CODE || '/' || PAY_SEQ || '/' || IPGUM_AMT FROM KG210MS"), "120/1/110000");
  EXPECT_EQ(screen->wneSeasonTicketAmt->Value(), 0);  // cleared with the entry
  // Two slips of the good card only.
  EXPECT_EQ(pty.drain().count(zelu::cp949::encode(QStringLiteral("신용카드 승인전표"))), 2);
}

TEST_P(DepositDesk, DepositChecksBeforeTheDialog) {
  kgi150::DepositPaymentDialog = &fakeDialog;
  fakePayment = {};
  enterRegistration(0);
  click(screen->bbtipgum);
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("판매 금액이 없습니다.\r요금 확인을 먼저 하십시오."));
  screen->edt_SaleAmt->setValue(110000);
  click(screen->bbtipgum);
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("결제 금액이 없습니다."));
  EXPECT_EQ(rows("KG210MS"), 0);
  addPaidRegistration(110000, {}, {});
  search(kApplicant);  // a stored reception is shown
  click(screen->bbtipgum);
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("입금이 완료된 상태입니다. 확인하세요.")) << boxes().toStdString();
}

TEST_P(DepositDesk, SameDayCancelOfTwoCashReceiptsGoesOnAfterARefusal) {
  const QString no = addPaidRegistration(
      110000, {receiptLine(50000, "01012345678", 0, "40000001"), receiptLine(60000, "2208123456", 1, "40000002")}, {});
  startSimulator({"--refuse-from", "2"});
  cancelShown();
  EXPECT_TRUE(fx.messages.lastText().startsWith(QStringLiteral("현금영수증 승인 취소를 하지 못했습니다.\r")));
  ASSERT_EQ(sim->requests().size(), 2);
  // The first receipt is cancelled and reversed; the second stays live; the reception too.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA035MS WHERE SALE_YN = 'N'"), "1");
  EXPECT_EQ(scalar("SELECT AGREE_NO FROM IA035MS WHERE SALE_YN = 'N'"), "30000001");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'Y'"), "1");
  EXPECT_EQ(scalar("SELECT USE_YN FROM KG220MS WHERE APPLICANT_NAME = :N"), "Y");
  EXPECT_FALSE(screen->findChild<QLabel*>("panApproval")->isVisible());

  startSimulator();
  fx.messages.clear();
  click(screen->BitBtn2);
  EXPECT_EQ(fx.messages.lastText(), kCancelled);
  const auto sent = sim->requests();
  ASSERT_EQ(sent.size(), 1);  // only the receipt still live
  EXPECT_EQ(readerKind(sent[0].bytes), "HK 0420");
  EXPECT_TRUE(sent[0].bytes.contains("40000002"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA035MS WHERE SALE_YN = 'N'"), "2");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'N'"), "2");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'C'"), "2");
  EXPECT_EQ(scalar("SELECT SUM(SALE_AMT) FROM IA020MS WHERE POS_NO = '01'"), "0");
  EXPECT_EQ(scalar("SELECT SUM(SALE_AMT) FROM IA010MS"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA010MS WHERE SALE_YN = 'N'"), "4");
  EXPECT_EQ(scalar("SELECT " + joined("USE_YN", "") + " FROM (SELECT USE_YN FROM KG220MS WHERE ACCEPT_NO = '" + no +
                   "' AND SEASON_YEAR = '2026' ORDER BY USE_YN) R"),
            "CN");
  // One cancel slip per cancelled receipt.
  EXPECT_EQ(pty.drain().count(zelu::cp949::encode(QStringLiteral("시즌권 취소"))), 2);

  // Pressed once more on the cancelled registration.
  fx.messages.clear();
  cancelShown();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("입금 취소된 자료입니다."));
  EXPECT_EQ(sim->requests().size(), 1);
}

TEST_P(DepositDesk, SameDayCancelOfACardPaymentAndOfAFreeRegistration) {
  addPaidRegistration(0, {}, {cardLine(110000, "30000007")});
  cancelShown();
  EXPECT_EQ(fx.messages.lastText(), kCancelled);
  // The card is cancelled at the network, and its reversal carries the cancel's approval.
  ASSERT_EQ(sim->requests().size(), 1);
  EXPECT_TRUE(sim->requests()[0].bytes.contains("30000007"));
  EXPECT_EQ(scalar("SELECT ORG_AGREE_NO || '/' || CARD_REMARKS || '/' || SALE_AMT || '/' || "
                   "CASE WHEN AGREE_NO = '30000007' THEN 'same' ELSE 'cancel' END FROM IA030MS "
                   "WHERE SALE_DATE = '20261214' AND SALE_YN = 'N'"),
            "30000007/VOID/-110000/cancel");
  EXPECT_EQ(scalar("SELECT PAY_SEQ || '/' || IPGUM_AMT FROM KG210MS WHERE SALE_YN = 'N'"), "1/-110000");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'C'"), "1");
  EXPECT_EQ(scalar("SELECT SALE_QTY FROM KG220MS WHERE USE_YN = 'N' AND APPLICANT_NAME = :N"), "-1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE USE_YN = 'C' AND APPLICANT_NAME = :N"), "1");
  // The customer's and the company's card cancel slips.
  EXPECT_EQ(pty.drain().count(zelu::cp949::encode(QStringLiteral("신용카드 취소전표"))), 2);

  fx.exec("DELETE FROM KG220MS WHERE APPLICANT_NAME = :N", {{"N", kApplicant}});
  fx.exec("DELETE FROM KG210MS");
  addPaidRegistration(0, {}, {}, "000");
  fx.messages.clear();
  cancelShown();
  EXPECT_EQ(fx.messages.lastText(), kCancelled);
  EXPECT_EQ(scalar("SELECT " + joined("SALE_YN || PAY_CODE || PAY_SEQ", ",") + " FROM "
                   "(SELECT * FROM KG210MS ORDER BY SALE_YN) P"),
            "C0000,N0001");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE APPLICANT_NAME = :N"), "2");
}

// A same-day cancel of a payment keyed on the stand-alone terminal: reversed, recorded as
// still taken and named to the clerk; nothing goes to the network for it.
TEST_P(DepositDesk, SameDayCancelNamesATerminalPaymentToVoid) {
  addPaidRegistration(0, {}, {}, {}, {cardLine(110000, "T0000009")});
  cancelShown();
  EXPECT_TRUE(sim->requests().isEmpty());
  EXPECT_TRUE(fx.messages.lastText().startsWith(QStringLiteral("카드단말기 결제는 단말기에서 승인 취소하십시오.")))
      << boxes().toStdString();
  EXPECT_TRUE(fx.messages.lastText().contains("T0000009"));
  EXPECT_TRUE(boxes().contains(kCancelled));
  QFile record(seasonpos::UnsettledPaymentsPath());
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(record.readAll()).contains("T0000009"));
}

TEST_P(DepositDesk, SameDayCancelRefusals) {
  addPaidRegistration(110000, {}, {});
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
  cancelShown();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("접수일자와 취소일자가 일치하지 않습니다."));
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(18, 0)));
  fx.messages.answerNext(false);
  fx.messages.clear();
  click(screen->BitBtn2);
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("자료를 삭제하시면 복구할 수 없습니다.\r\n삭제 하시겠습니까?"))
      << boxes().toStdString();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE APPLICANT_NAME = :N"), "1");
  search("");
  click(screen->BitBtn2);
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("저장된 자료가 없습니다.")) << boxes().toStdString();
}

// The connection is lost between the card approvals and the save: the approvals go back to the
// card network (the second cancel is refused and recorded) and the clerk gets one message.
TEST_P(DepositDesk, ConnectionLostAfterTheApprovalsCancelsThemAndRecordsWhatStays) {
  startSimulator({"--refuse-from", "4"});
  enterRegistration();
  onModal([this](QDialog* d) {
    payByCard(d, 60000);
    payByCard(d, 50000);
    closeDialog(d);
    loseConnection();
  });
  click(screen->bbtipgum);
  QStringList kinds;
  for (const auto& r : sim->requests()) kinds << readerKind(r.bytes);
  EXPECT_EQ(kinds, (QStringList{"IC 0200", "IC 0200", "IC 0420", "IC 0420"}));
  ASSERT_EQ(fx.messages.boxes().size(), 1) << boxes().toStdString();
  const QString last = fx.messages.lastText();
  EXPECT_TRUE(last.startsWith(QStringLiteral("입금 자료를 저장하지 못했습니다."))) << last.toStdString();
  EXPECT_TRUE(last.contains(QStringLiteral("결제 승인 1건은 취소하였습니다.")));
  EXPECT_TRUE(last.contains(QStringLiteral("신용카드 941012******1234 승인번호 30000002 50,000원"))) << last.toStdString();
  QFile record(seasonpos::UnsettledPaymentsPath());
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  const QString recorded = QString::fromUtf8(record.readAll());
  EXPECT_EQ(recorded.count('\n'), 1) << recorded.toStdString();
  EXPECT_TRUE(recorded.contains("\t30000002\t50000\t")) << recorded.toStdString();
  EXPECT_TRUE(screen->edt_AcceptNo->text().isEmpty());
  EXPECT_EQ(screen->edtAcceptName->text(), kApplicant);  // the entry stays
}

// Two desks pay at once: each reception is stored under the number its slips carry, none is
// shared, and a payment given up leaves a gap and nothing else.
TEST_P(DepositDesk, TwoDesksPayingAtOnceKeepTheirSlipNumbers) {
  enterRegistration();
  zelu::db::DbConnection& other = fx.testDb().db();  // the second desk's own connection
  QString otherNo, gap, shownNo;
  onModal([&](QDialog* d) {
    shownNo = screen->edt_AcceptNo->text();
    // While this desk's dialog is open the other desk takes a number, pays and saves, then
    // takes one more and gives that payment up.
    otherNo = kgi150::ReserveAcceptNo(other, "2026", "20261214");
    seasondeposit::DepositInput in;
    in.reception.seasonYear = "2026";
    in.reception.acceptDate = "20261214";
    in.reception.applicantName = QStringLiteral("옆창구");
    in.reception.idNo7 = "8501011";
    in.reception.telNo = "010-2345-6789";
    SoldCodes(in, "10", "D10");
    in.reception.unitAmt = in.reception.saleAmt = 110000;
    in.acceptNo = otherNo;
    in.salesMethod = "10";
    in.cashTotal = 110000;
    const seasondeposit::DepositResult saved = seasondeposit::SaveDeposit(other, in);
    EXPECT_TRUE(saved.saved) << (saved.messages.isEmpty() ? "" : saved.messages[0].text.toStdString());
    gap = kgi150::ReserveAcceptNo(other, "2026", "20261214");
    payByCard(d, 110000);
    closeDialog(d);
  });
  click(screen->bbtipgum);
  ASSERT_EQ(fx.messages.lastText(), kDone) << boxes().toStdString();

  const QString mine = acceptNo();
  EXPECT_EQ(mine, shownNo);
  EXPECT_EQ(otherNo.toInt(), mine.toInt() + 1);
  EXPECT_EQ(gap.toInt(), mine.toInt() + 2);
  // The slips carry the stored number.
  EXPECT_TRUE(pty.drain().contains(zelu::cp949::encode(seasonslip::SlipHeader("20261214", mine).left(30))));
  EXPECT_EQ(scalar("SELECT BILL_NO FROM IA030MS WHERE SALE_DATE = '20261214'"), mine);
  EXPECT_EQ(scalar("SELECT ACCEPT_NO FROM KG220MS WHERE APPLICANT_NAME = '옆창구'"), otherNo);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT ACCEPT_NO FROM KG220MS GROUP BY ACCEPT_NO HAVING COUNT(*) > 1) D"), "0");
  for (const char* t : {"KG220MS", "KG210MS"})
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ACCEPT_NO = '%2'").arg(t, gap)), "0") << t;
  for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS"})
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BILL_NO = '%2'").arg(t, gap)), "0") << t;
  // The gap is never handed out again.
  EXPECT_EQ(kgi150::ReserveAcceptNo(other, "2026", "20261214").toInt(), gap.toInt() + 1);
}

// An exception inside the save after the approvals: rolled back, the approvals cancelled at
// the simulator, one message.
TEST_P(DepositDesk, AnExceptionInsideTheSaveCancelsTheApprovals) {
  const QString no = kgi150::ReserveAcceptNo(fx.db(), "2026", "20261214");
  qint64 cash = 0;
  QStringList receipts, cards, terminals;
  onModal([](QDialog* d) {
    payCash(d, 20000, "01012345678");
    payByCard(d, 90000);
    closeDialog(d);
  });
  ShowPaymentDialog("5057", "01", 110000, no.toInt(), "DPT0QM4720", 0, cash, receipts, cards, terminals);
  seasondeposit::DepositInput in = HolderDeposit(no);
  in.cashTotal = cash;
  in.cashReceipts = {*TPaymentLine::parse(receipts.value(0))};
  in.cards = {*TPaymentLine::parse(cards.value(0))};
  seasondeposit::DepositHooks hooks;
  hooks.alsoWrite = [](zelu::db::DbConnection&, const seasonticket::ReceptionNumbers&) {
    throw std::runtime_error("photo conversion failed");
  };
  const seasondeposit::DepositResult result = seasondeposit::SaveDeposit(fx.db(), in, hooks);
  EXPECT_FALSE(result.saved);
  EXPECT_FALSE(fx.db().inTransaction());
  EXPECT_EQ(result.cancelledApprovals, 2);
  EXPECT_TRUE(result.stillTaken.isEmpty());
  ASSERT_EQ(result.messages.size(), 1);
  EXPECT_TRUE(result.messages[0].text.contains("photo conversion failed"));
  EXPECT_TRUE(result.messages[0].text.contains(QStringLiteral("결제 승인 2건을 모두 취소하였습니다.")));
  EXPECT_EQ(readerKinds(), (QStringList{"HK 0200", "IC 0200", "HK 0420", "IC 0420"}));
  expectNothingStored();
}

// Many desks reserving and saving at the same time never share a number.
TEST_P(DepositDesk, ConcurrentDesksNeverShareANumber) {
  QString source = fx.testDb().dataSource();
  if (postgres()) source += " options=-csearch_path=" + fx.scalar("SELECT current_schema()") + ",public";
  constexpr int kDesks = 4, kEach = 5;
  const int before = scalar("SELECT COUNT(*) FROM KG220MS WHERE SEASON_YEAR = '2026'").toInt();
  std::atomic<int> failures{0};
  std::vector<std::thread> desks;
  for (int desk = 0; desk < kDesks; ++desk) {
    desks.emplace_back([&, desk] {
      zelu::db::DbConnection db(QStringLiteral("desk%1").arg(desk));
      db.setDataSource(source);
      db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres"));
      db.setPersonalDataKey(zelu::test::TestDatabase::testKey());
      if (!db.open()) {
        ++failures;
        return;
      }
      if (postgres()) zelu::db::SqlQuery(db).run("SET zelu.personal_key TO '" + zelu::test::TestDatabase::testKey().toHex() + "'");
      for (int i = 0; i < kEach; ++i) {
        seasondeposit::DepositInput in;
        in.reception.seasonYear = "2026";
        in.reception.acceptDate = "20261214";
        in.reception.applicantName = QStringLiteral("동시%1").arg(desk);
        in.reception.idNo7 = "8501011";
        in.reception.telNo = "010-2345-6789";
        SoldCodes(in, "10", "D1");
        in.reception.unitAmt = in.reception.saleAmt = 1000;
        in.salesMethod = "10";
        in.cashTotal = 1000;
        try {
          in.acceptNo = seasonticket::ReserveAcceptNo(db, "2026", "20261214");
        } catch (const zelu::db::DbError&) {
          ++failures;
          continue;
        }
        if (!seasondeposit::SaveDeposit(db, in).saved) ++failures;
      }
    });
  }
  for (std::thread& t : desks) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT ACCEPT_NO) || '/' || COUNT(DISTINCT SEASON_TICKET_NO) "
                   "FROM KG220MS WHERE SEASON_YEAR = '2026'"),
            QStringLiteral("%1/%1/%1").arg(before + kDesks * kEach));
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT BILL_NO) FROM IA020MS"), QString::number(kDesks * kEach));
}

// A reception date on a closed sale day, after today or that is no calendar day is refused
// before the payment dialog opens, with nothing reserved, taken or stored.
TEST_P(DepositDesk, ADepositOnAClosedOrNoDayIsRefusedBeforeTheDialog) {
  kgi150::DepositPaymentDialog = &fakeDialog;
  fakePayment = {0, {}, {cardLine(110000, "30000009")}, {}};
  for (const BadDay& c : badReceptionDays()) {
    SCOPED_TRACE(c.name);
    leave(c);
    enterRegistration();
    screen->medAcceptDate->setText(c.date);
    ASSERT_EQ(screen->medAcceptDate->Text(), c.date);
    fakeDialogsOpened = 0;
    fx.messages.clear();
    click(screen->bbtipgum);
    EXPECT_EQ(fakeDialogsOpened, 0);
    EXPECT_EQ(boxes(), c.refusal + QStringLiteral(" | "));
    EXPECT_TRUE(screen->edt_AcceptNo->text().isEmpty());
    expectNothingStored();
    EXPECT_TRUE(sim->requests().isEmpty());
  }
}

// Money taken now lands on today whatever earlier open day the reception is dated: the bill and
// the payment rows are dated today, the reception keeps its date; with today closed nothing is
// taken.
TEST_P(DepositDesk, MoneyTakenForAnEarlierReceptionDateIsBookedToday) {
  kgi150::DepositPaymentDialog = &fakeDialog;
  fakePayment = {0, {}, {cardLine(110000, "30000011")}, {}};
  fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', 'Y')");
  enterRegistration();
  screen->medAcceptDate->setText("20261212");
  fakeDialogsOpened = 0;
  click(screen->bbtipgum);
  EXPECT_EQ(fakeDialogsOpened, 0);
  EXPECT_EQ(boxes(), closedDayRefusal("20261214") + QStringLiteral(" | "));
  expectNothingStored();

  fx.exec("DELETE FROM KE010MS");
  fx.messages.clear();
  click(screen->bbtipgum);
  EXPECT_EQ(fx.messages.lastText(), kDone);
  EXPECT_EQ(scalar("SELECT ACCEPT_DATE FROM KG220MS WHERE APPLICANT_NAME = :N"), "20261212");
  const QString days = "SELECT COUNT(*) || '/' || MIN(%1) || '/' || MAX(%1) FROM %2";
  EXPECT_EQ(scalar(days.arg("SALE_DATE", "IA010MS")), "2/20261214/20261214");
  EXPECT_EQ(scalar(days.arg("SALE_DATE", "IA020MS")), "2/20261214/20261214");
  EXPECT_EQ(scalar(days.arg("ACCEPT_DATE || CONFIRM_DATE", "KG210MS")), "1/2026121420261214/2026121420261214");
  // Its number is held as a bill number of today, the day the other seasons' desks pass over.
  EXPECT_EQ(scalar(days.arg("SALE_DATE", "KG220NB")), "1/20261214/20261214");
}

// The day is closed while the money is taken: the save refuses it inside its transaction,
// nothing is stored, the approvals go back to the network and the clerk reads why, never the
// success message.
TEST_P(DepositDesk, AClosingWhileTheMoneyIsTakenRefusesTheSaveAndGivesTheApprovalsBack) {
  enterRegistration();
  onModal([this](QDialog* d) {
    payCash(d, 20000, "01012345678");
    payByCard(d, 90000);
    fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', 'Y')");
    closeDialog(d);
  });
  click(screen->bbtipgum);
  expectNothingStored();
  EXPECT_EQ(readerKinds(), (QStringList{"HK 0200", "IC 0200", "HK 0420", "IC 0420"}));
  EXPECT_EQ(count(kDone), 0) << boxes().toStdString();
  const QString last = fx.messages.lastText();
  EXPECT_TRUE(last.contains(closedDayRefusal("20261214"))) << last.toStdString();
  EXPECT_TRUE(last.contains(QStringLiteral("결제 승인 2건을 모두 취소하였습니다."))) << last.toStdString();
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(screen->edtAcceptName->text(), kApplicant);  // the entry stays
}

// A free registration is booked on its reception date: refused before the question on a closed
// sale day, a day ahead or a date that is no calendar day, with nothing stored.
TEST_P(DepositDesk, AFreeRegistrationOnAClosedOrNoDayIsRefusedBeforeTheQuestion) {
  for (const BadDay& c : badReceptionDays()) {
    SCOPED_TRACE(c.name);
    leave(c);
    search("");
    typeInto(screen->edtAcceptName, kApplicant);
    typeInto(screen->edtGuestGubun, "30");
    screen->panEntry->ShowFee("3010201100", 600000, 0);
    screen->medAcceptDate->setText(c.date);
    fx.messages.clear();
    click(screen->bbtipgum1);
    EXPECT_EQ(boxes(), c.refusal + QStringLiteral(" | "));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE APPLICANT_NAME = :N"), "0");
    EXPECT_EQ(rows("KG210MS"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, DepositDesk, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
