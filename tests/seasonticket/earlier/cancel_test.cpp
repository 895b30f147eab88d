// "시즌권취소" on KGI180 driven as the clerk drives it, on both backends: code 70, the
// reception, the sales method, the fee paid in the payment dialog at the card-network
// simulator, the slips on a receipt printer on a pseudo-terminal, the rows; the refusals
// before any money; a failing save that gives the money back. Every box comes before the
// dialog or after the transaction (the message recorder fails the test otherwise).
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "payment/paymentline.h"
#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "platform/grid/twnumedit.h"
#include "seasonticket/earlier/feepayment.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/posting/unsettledpayments.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/kxh010.h"
#include "shell/receipt.h"
#include "shell/zzc000.h"
#include "tests/payment/cardsim.h"
#include "tests/seasonticket/common/closeinflight.h"
#include "tests/seasonticket/earlier/entryfixture.h"
#include "tests/support/pty.h"

using earliertest::EntryScreen;
using zelu::test::TestBackend;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kFeeNotice = QStringLiteral("시즌권 취소입니다, 명의개서료 금액을 확인하세요.");
const QString kDone = QStringLiteral("정상적으로 처리 하였습니다.");

// The payment dialog as the clerk fills it: a page chosen, its fields typed, F2.
void typeInto(QDialog* d, const char* name, const QString& text) {
  auto* edit = d->findChild<QLineEdit*>(name);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}
void page(QDialog* d, int index) {
  QTabBar* bar = d->findChild<QTabWidget*>("pgcPay")->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}
void payCash(QDialog* d, qint64 amount) {
  page(d, 0);
  typeInto(d, "edtPayCashAmt", QString::number(amount));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
}
void payByCard(QDialog* d, qint64 amount) {
  page(d, 1);
  const auto type = [d](const char* name, const QString& text) { typeInto(d, name, text); };
  type("edtPayCardAmt", QString::number(amount));
  d->findChild<QLineEdit*>("edtPayCardNo")->setText("9410121234561234");  // as the reader delivers it
  type("edtPayCardValidThru", "2512");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
}

// A stand-in dialog that hands back fixed lines and remembers what it was asked.
struct Fake {
  qint64 cash = 0;
  QStringList receipts, cards, terminals;
  int opened = 0;
  qint64 amount = 0;
  int billNo = 0;
};
Fake fake;
bool fakeDialog(bool, const QString&, const QString&, qint64 amount, int billNo, const QString&, int, qint64& cash,
                QStringList& receipts, QStringList& cards, QStringList& terminals) {
  ++fake.opened;
  fake.amount = amount;
  fake.billNo = billNo;
  cash = fake.cash;
  receipts = fake.receipts;
  cards = fake.cards;
  terminals = fake.terminals;
  return true;
}

QString line(qint64 amount, const QString& cardNo, int installments, const QString& approvalNo) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = cardNo;
  l.Installments = installments;
  l.ApprovalDate = "20261214";
  l.ApprovalNo = approvalNo;
  l.AcquirerCode = "01";
  l.AcquirerName = QStringLiteral("비씨카드");
  l.MerchantNo = "0012345678";
  return l.text();
}

class Kgi180Cancel : public ::testing::TestWithParam<TestBackend> {
 protected:
  Kgi180Cancel() : e(GetParam()) {}
  void SetUp() override {
    e.start();
    ZELU_REQUIRE_DATA_MODULE(e.fx);
    for (const char* table : {"KG210MS", "IA010MS", "IA020MS", "IA030MS", "IA035MS"})
      e.fx.exec(QStringLiteral("DELETE FROM ") + table);
    ASSERT_TRUE(pty.ok());
    previousCwd = QDir::currentPath();
    QDir::setCurrent(AppPath);  // the card unit writes its files in the current folder
    QFile::remove(seasonpos::UnsettledPaymentsPath());
    ini("CONFIG", "PRINTER_PORT", "3");
    ini("SERIAL", "COM3", pty.slavePath());
    ini("CARD", "READER_PROGRAM", "");
    sim = std::make_unique<zelu::test::CardSim>(QStringList{"--now", "20261214100000"});
    ASSERT_TRUE(sim->ready()) << sim->error().toStdString();
    ini("CARD", "READER_PORT", QString::number(sim->kscatPort));
    addReception();
    e.open("KGI180");
  }
  void TearDown() override {
    earlier::FeePaymentDialog = &ShowPaymentDialog;
    fake = {};
    CloseReceiptPrinter();
    if (!previousCwd.isEmpty()) QDir::setCurrent(previousCwd);
  }
  void ini(const char* section, const char* key, const QString& value) {
    zelu::IniFile(AppPath + "ZELU_K.ini").writeString(section, key, value);
  }
  // A paid reception of the shown season 2025 in state "Y", with its card.
  void addReception() {
    e.fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, CHASU, "
              "MEM_GUBUN, RATE_GUBUN, ISSUE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, SEASON_UNIT_AMT, SALE_QTY, "
              "SEASON_SALE_AMT, SEASON_TICKET_NO, INTERNET_YN, PRINT_YN, RF_NUMBER) VALUES ('2025', '99907', 'Y', "
              "'20251101', '김취소', FN_ZA010MS_03('8501011234567'), '20', '60', '10', '10', '10', '11', 150000, 1, "
              "120000, '6125999907', 'N', 'Y', 'RF99907')");
    e.fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, ACCEPT_DATE) "
              "VALUES ('2025', '99907', 'Y', '110', 1, 120000, '20251101')");
    e.fx.exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, USE_YN) VALUES ('RF99907', '6125999907', 1, 'Y')");
  }
  // Code 70 picked, the reception found and chosen, the sales method typed (on the fixture's
  // screen, or on one the main window holds).
  void showReception(const QString& salesMethod = "10", RegistrationFamilyForm* s = nullptr) {
    if (!s) s = e.screen.get();
    zelu::test::onModal([](QDialog* d) {
      auto* picker = static_cast<TfrmKXH010*>(d);
      for (int r = 0; r < picker->cdsQuery.rowCount(); ++r)
        if (picker->cdsQuery.text(r, 0) == "70") picker->cdsQuery.setRecNo(r);
      QTest::keyClick(d, Qt::Key_F10);
    });
    s->sbtSelectGubun->click();
    QApplication::setActiveWindow(s->window());
    s->edt_AppName->setFocus();
    s->edt_AppName->clear();
    zelu::test::typeText(s->edt_AppName, QStringLiteral("김취소"));
    QTest::keyClick(s->edt_AppName, Qt::Key_F3);
    ASSERT_GT(s->rgrGrid->rowCount(), 0);
    s->rgrGrid->setCurrentCell(0, 0);
    s->panEntry->edtAcceptGubun1->setFocus();
    s->panEntry->edtAcceptGubun1->clear();
    QTest::keyClicks(s->panEntry->edtAcceptGubun1, salesMethod);
  }
  void press(RegistrationFamilyForm* s = nullptr) {
    if (!s) s = e.screen.get();
    e.fx.messages.clear();
    ASSERT_TRUE(s->bbtipgum1->isVisibleTo(s));
    QTest::mouseClick(s->bbtipgum1, Qt::LeftButton);
    EXPECT_FALSE(e.fx.db().inTransaction());
    EXPECT_EQ(e.fx.messages.boxesInTransaction(), 0);
  }
  // The reception shown again, uncancelled, and nothing posted.
  void undoCancellation() {
    e.fx.exec("UPDATE KG220MS SET USE_YN = 'Y' WHERE ACCEPT_NO = '99907' AND USE_YN = 'C'");
    e.fx.exec("DELETE FROM KG220MS WHERE ACCEPT_NO = '99907' AND USE_YN = 'N'");
    e.fx.exec("DELETE FROM KG210MS WHERE SALE_YN = 'N'");
    e.fx.exec("UPDATE KG210MS SET SALE_YN = 'Y'");
    for (const char* table : {"IA010MS", "IA020MS", "IA030MS", "IA035MS"})
      e.fx.exec(QStringLiteral("DELETE FROM ") + table);
  }
  QString scalar(const QString& sql) { return e.fx.scalar(sql); }
  int count(const QString& table) { return scalar("SELECT COUNT(*) FROM " + table).toInt(); }
  void failInserts(const QString& table) { zelu::test::FailInserts(e.fx.db(), GetParam(), table); }

  EntryScreen e;
  QString previousCwd;
  zelu::test::PseudoTerminal pty;
  std::unique_ptr<zelu::test::CardSim> sim;
};

TEST_P(Kgi180Cancel, TheClerkCancelsATicketPayingTheFeeByCard) {
  showReception();
  EXPECT_EQ(e.p->edt_SaleAmt->Value(), 120000);
  zelu::test::onModal([](QDialog* d) {
    EXPECT_EQ(d->findChild<QLineEdit*>("edtPayAmt")->text(), "120,000");  // the clerk sees what is charged
    payByCard(d, 120000);
    QTest::mouseClick(d->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
  });
  press();
  EXPECT_EQ(e.texts(), (QStringList{kFeeNotice, kDone}));

  // One approval at the network, under the reserved bill number every row carries.
  ASSERT_EQ(sim->requests().size(), 1);
  const QString bill = scalar("SELECT LAST_ACCEPT_NO FROM KG220NO WHERE SEASON_YEAR = '2025'");
  EXPECT_EQ(scalar("SELECT DISTINCT BILL_NO FROM IA020MS"), bill);
  EXPECT_EQ(scalar("SELECT PAY_SEQ || '/' || SALE_AMT || '/' || NORMAL_AGREE_YN FROM IA030MS"), "1/120000/Y");
  EXPECT_EQ(scalar("SELECT PAY_CODE || '/' || PAY_SEQ || '/' || SALE_AMT || '/' || IPGUM_AMT || '/' || CHANGE_FEE "
                   "FROM KG210MS WHERE SALE_YN = 'N'"),
            "120/1/-120000/-120000/20000");
  EXPECT_EQ(scalar("SELECT SALE_YN FROM KG210MS WHERE PAY_CODE = '110'"), "C");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE ACCEPT_NO = '99907' AND USE_YN IN ('C', 'N')"), "2");
  EXPECT_EQ(scalar("SELECT USE_YN FROM BB020MS WHERE RF_NUMBER = 'RF99907'"), "N");

  // Both card slips: the printer's frame, CP949 text, the number masked on both copies.
  const QByteArray printed = pty.drain();
  const QByteArray slip = zelu::cp949::encode(QStringLiteral("신용카드 승인전표"));
  EXPECT_EQ(printed.count(slip), 2);
  EXPECT_TRUE(printed.startsWith(QByteArray::fromHex("1b40 1b693131") + slip)) << printed.left(16).toHex().toStdString();
  EXPECT_TRUE(printed.contains(zelu::cp949::encode(QStringLiteral("(회사용)"))));
  EXPECT_EQ(printed.count(zelu::cp949::encode(QStringLiteral("카드번호 : "))), 2);
  EXPECT_EQ(printed.count("-XXXX-1234"), 2);
  EXPECT_TRUE(printed.contains(("5057-01-" + bill).toLatin1()));
  EXPECT_FALSE(printed.contains("9410121234561234"));

  // Back in search mode with an empty entry panel.
  EXPECT_TRUE(e.screen->edt_AppName->isEnabled());
  EXPECT_TRUE(e.p->edt_AcceptNo->text().isEmpty());
  EXPECT_FALSE(e.screen->bbtipgum1->isVisibleTo(e.screen.get()));
}

TEST_P(Kgi180Cancel, RefusedBeforeTheDialogNothingTaken) {
  earlier::FeePaymentDialog = &fakeDialog;
  showReception("");
  press();
  EXPECT_EQ(e.texts(), QStringList{QStringLiteral("필수입력항목인 영업방법 항목이  등록되지 않았습니다.")});
  EXPECT_EQ(QApplication::focusWidget(), e.p->edtAcceptGubun1);

  QTest::keyClicks(e.p->edtAcceptGubun1, "10");
  e.p->edt_SaleAmt->setValue(0);
  press();
  EXPECT_EQ(e.texts(), (QStringList{kFeeNotice, QStringLiteral("시즌권취소시 명의개서료 금액이 없습니다.\r요금 확인을 먼저 하십시오.")}));

  // Closed meanwhile by the other code-70 road ("등록수정").
  e.p->edt_SaleAmt->setValue(120000);
  e.fx.exec("UPDATE KG220MS SET USE_YN = 'C' WHERE ACCEPT_NO = '99907'");
  press();
  EXPECT_EQ(e.texts(), (QStringList{kFeeNotice, changecode::kMsgAlreadyCancelled}));
  EXPECT_EQ(fake.opened, 0);

  // Nothing paid: the dialog was asked for the sale amount, nothing printed or written.
  e.fx.exec("UPDATE KG220MS SET USE_YN = 'Y' WHERE ACCEPT_NO = '99907'");
  press();
  EXPECT_EQ(e.texts(), (QStringList{kFeeNotice, QStringLiteral("결제 금액이 없습니다.")}));
  EXPECT_EQ(fake.opened, 1);
  EXPECT_EQ(fake.amount, 120000);
  EXPECT_EQ(QString::number(fake.billNo).rightJustified(5, '0'),
            scalar("SELECT LAST_ACCEPT_NO FROM KG220NO WHERE SEASON_YEAR = '2025'"));
  for (const char* t : {"IA010MS", "IA020MS", "IA030MS"}) EXPECT_EQ(count(t), 0) << t;
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN <> 'Y'"), "0");
  EXPECT_TRUE(pty.drain().isEmpty());
}

// The fee is money taken today: a reception of 2025-11-01 cancelled on 2026-12-14 books its
// bill, rows and slips on 2026-12-14. A closed sale day, or a suspended reception, is refused
// before the dialog: nothing taken.
TEST_P(Kgi180Cancel, TheFeeIsBookedTodayAndRefusedBeforeTheDialogOnAClosedDayOrASuspension) {
  earlier::FeePaymentDialog = &fakeDialog;
  e.fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', 'Y')");
  showReception();
  press();
  EXPECT_EQ(e.texts(), (QStringList{kFeeNotice, QStringLiteral("일마감 작업이 처리되었으로 더 이상 입력할 수 없습니다. (마감일자 2026-12-14)\r일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.")}));
  e.fx.exec("DELETE FROM KE010MS");  // the closing cancelled
  e.fx.exec("UPDATE KG220MS SET USE_YN = 'L' WHERE ACCEPT_NO = '99907'");
  e.fx.exec("UPDATE KG210MS SET SALE_YN = 'L'");
  QTest::mouseClick(e.screen->bbtCancel, Qt::LeftButton);  // back to the search
  showReception();
  press();
  EXPECT_EQ(e.texts(), (QStringList{kFeeNotice, receptionstate::kMsgSuspended}));
  EXPECT_EQ(fake.opened, 0);
  EXPECT_EQ(count("IA010MS"), 0);

  e.fx.exec("UPDATE KG220MS SET USE_YN = 'Y' WHERE ACCEPT_NO = '99907'");
  e.fx.exec("UPDATE KG210MS SET SALE_YN = 'Y'");
  fake = {0, {}, {line(120000, "9410121234561234", 0, "30000001")}, {}};
  QTest::mouseClick(e.screen->bbtCancel, Qt::LeftButton);
  showReception();
  EXPECT_EQ(e.p->medAcceptDate->Text(), "20251101");
  press();
  ASSERT_EQ(e.texts().value(e.texts().size() - 1), kDone);
  EXPECT_EQ(scalar("SELECT DISTINCT SALE_DATE FROM IA010MS"), "20261214");
  EXPECT_EQ(scalar("SELECT DISTINCT ACCEPT_DATE FROM KG210MS WHERE SALE_YN = 'N'"), "20261214");
  EXPECT_TRUE(pty.drain().contains("2026-12-14"));
}

// Under a sales method whose posting records no plain cash, the payment dialog refuses a cash
// line before it is taken, saying why; the card taken instead is posted as before.
TEST_P(Kgi180Cancel, PlainCashIsRefusedWhereNoRowWouldRecordIt) {
  showReception("30");
  qint64 paidAfterCash = -1;
  zelu::test::onModal([&](QDialog* d) {
    payCash(d, 120000);
    paidAfterCash = d->findChild<TwNumEdit*>("edtPaidAmt")->Value();
    payByCard(d, 120000);
    QTest::mouseClick(d->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
  });
  press();
  EXPECT_EQ(paidAfterCash, 0);
  EXPECT_TRUE(e.texts().contains(seasonpos::PlainCashNotRecorded("30"))) << e.texts().join('|').toStdString();
  EXPECT_EQ(e.texts().value(e.texts().size() - 1), kDone);
  EXPECT_EQ(sim->requests().size(), 1);
  EXPECT_EQ(scalar("SELECT PAY_CODE || '/' || SALE_AMT || '/' || IPGUM_AMT FROM KG210MS WHERE SALE_YN = 'N'"),
            "120/-120000/-120000");
  EXPECT_EQ(scalar("SELECT PAY_SEQ || '/' || SALE_AMT || '/' || NORMAL_AGREE_YN FROM IA030MS"), "1/120000/Y");
}

// Two cards and a cash receipt: five slips in order; port 0 prints nothing and still posts.
TEST_P(Kgi180Cancel, SlipsInOrderAndNoneWithoutAPrinter) {
  earlier::FeePaymentDialog = &fakeDialog;
  fake = {20000, {line(20000, "01012345678", 1, "R1")},
          {line(50000, "9410121234561234", 0, "C1"), line(50000, "5310121234565678", 3, "C2")}, {}};
  showReception();
  press();
  ASSERT_EQ(e.texts().value(e.texts().size() - 1), kDone);
  const QString printed = zelu::cp949::decode(pty.drain());
  QStringList order;
  for (const QString& part : printed.split(QStringLiteral("\x1b@"), Qt::SkipEmptyParts))
    order << (part.contains(QStringLiteral("현금(지출증빙)")) ? "receipt"
              : part.contains(QStringLiteral("XXXX-1234")) ? QString(part.contains(QStringLiteral("(고객용)")) ? "1c" : "1k")
                                                          : QString(part.contains(QStringLiteral("(고객용)")) ? "2c" : "2k"));
  EXPECT_EQ(order, (QStringList{"receipt", "1c", "1k", "2c", "2k"}));
  EXPECT_TRUE(printed.contains(QStringLiteral("할부기간 : 3개월 할부")));
  EXPECT_EQ(scalar("SELECT INDIVIDUAL_YN FROM IA035MS"), "N");

  ini("CONFIG", "PRINTER_PORT", "0");
  e.fx.exec("DELETE FROM BB020MS");
  e.fx.exec("UPDATE KG220MS SET USE_YN = 'Y' WHERE ACCEPT_NO = '99907' AND USE_YN = 'C'");
  e.fx.exec("DELETE FROM KG220MS WHERE ACCEPT_NO = '99907' AND USE_YN = 'N'");
  e.fx.exec("DELETE FROM KG210MS WHERE SALE_YN = 'N'");
  e.fx.exec("UPDATE KG210MS SET SALE_YN = 'Y'");
  showReception();
  press();
  EXPECT_EQ(e.texts().value(e.texts().size() - 1), kDone);
  EXPECT_EQ(zelu::cp949::decode(pty.drain()), printed);  // nothing more came
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT BILL_NO) FROM IA020MS"), "2");  // each cancellation its own bill
}

// The save fails after the money was taken: nothing stays, the card approval is cancelled at
// the network, the terminal payment is recorded and named in the one message.
TEST_P(Kgi180Cancel, AFailedSaveGivesTheMoneyBack) {
  earlier::FeePaymentDialog = &fakeDialog;
  fake = {0, {}, {line(100000, "9410121234561234", 0, "30000001")}, {line(20000, "5310121234565678", 0, "T0001")}};
  failInserts("KG220MS");
  showReception();
  press();
  ASSERT_EQ(e.texts().size(), 2);
  const QString message = e.texts().value(e.texts().size() - 1);
  EXPECT_TRUE(message.contains("주입한 실패")) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("결제 승인 1건은 취소하였습니다."))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("카드단말기 531012******5678 승인번호 T0001 20,000원"))) << message.toStdString();
  for (const char* t : {"IA010MS", "IA020MS", "IA030MS"}) EXPECT_EQ(count(t), 0) << t;
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN <> 'Y'"), "0");
  EXPECT_EQ(scalar("SELECT USE_YN FROM KG220MS WHERE ACCEPT_NO = '99907'"), "Y");
  EXPECT_EQ(scalar("SELECT USE_YN FROM BB020MS"), "Y");
  ASSERT_EQ(sim->requests().size(), 1);
  EXPECT_TRUE(sim->requests()[0].bytes.contains("30000001"));
  QFile record(seasonpos::UnsettledPaymentsPath());
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(record.readAll()).contains(QStringLiteral("카드단말기")));
  EXPECT_EQ(e.p->edt_AcceptNo->text(), "99907");  // the entry stays
}

// The clerk closes the screen while the slips print (the printer's wait lets events through):
// the close waits for the action, which saves or gives the money back on a living screen, and
// the screen goes once the action has ended.
TEST_P(Kgi180Cancel, ClosingDuringTheSlipsWaitsForTheAction) {
  for (const bool saveFails : {false, true}) {
    SCOPED_TRACE(saveFails ? "failed save" : "saved");
    earlier::FeePaymentDialog = &fakeDialog;
    fake = {20000, {}, {line(100000, "9410121234561234", 0, saveFails ? "30000002" : "30000001")}, {}};
    if (saveFails) {
      undoCancellation();
      failInserts("KG220MS");
    }
    QPointer<RegistrationFamilyForm> screen = e.screen.get();
    showReception();
    bool closedAtOnce = true;
    const zelu::test::OnFirstSlip closing(pty, [&] { closedAtOnce = screen->close(); });
    press();
    ASSERT_FALSE(screen.isNull());
    EXPECT_FALSE(closedAtOnce);
    EXPECT_EQ(e.texts().value(e.texts().size() - 1).startsWith(kDone), !saveFails);
    EXPECT_EQ(count("IA020MS") > 0, !saveFails);
    if (saveFails) { EXPECT_EQ(sim->requests().size(), 1); }  // the card approval given back
    e.screen.release();  // the held-back close frees the screen
    EXPECT_TRUE(QTest::qWaitFor([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return screen.isNull();
    }));
    if (!saveFails) e.open("KGI180");
  }
}

// The same inside the main window, the screen opened from its menu: the tab, the main window or
// the program asked to close during the slips. The close is held back with a message, the save
// completes (or gives the card back) on the living screen, and the close is done afterwards.
TEST_P(Kgi180Cancel, InTheMainWindowEveryCloseWaitsForTheAction) {
  using zelu::test::CloseRoute;
  e.screen.reset();
  earlier::FeePaymentDialog = &fakeDialog;
  const struct {
    CloseRoute route;
    bool saveFails;
  } cases[] = {{CloseRoute::TabClose, false},   {CloseRoute::CloseProgram, false}, {CloseRoute::MainWindow, false},
               {CloseRoute::AllWindows, false}, {CloseRoute::Quit, false},         {CloseRoute::MainWindow, true},
               {CloseRoute::Quit, true}};
  int approval = 30000100;
  bool failing = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(zelu::test::routeName(c.route)) + (c.saveFails ? ", failed save" : ""));
    undoCancellation();
    if (c.saveFails && !failing) failInserts("KG220MS");  // the failing cases come last
    failing = c.saveFails;
    fake = {20000, {}, {line(100000, "9410121234561234", 0, QString::number(++approval))}, {}};
    const qsizetype networkBefore = sim->requests().size();
    zelu::test::DeskInMainWindow desk;
    auto* screen = qobject_cast<RegistrationFamilyForm*>(desk.open("KGI180"));
    ASSERT_NE(screen, nullptr);
    showReception("10", screen);
    const auto out = desk.closeDuringTheSlips(c.route, pty, [&] { press(screen); });
    EXPECT_TRUE(out.asked);
    EXPECT_TRUE(out.heldScreen && out.heldMain);
    EXPECT_EQ(out.heldMessage, MoneyInFlight::HeldMessage());
    EXPECT_EQ(e.texts().value(e.texts().size() - 1).startsWith(kDone), !c.saveFails) << e.texts().join('|').toStdString();
    EXPECT_EQ(count("IA020MS") > 0, !c.saveFails);
    EXPECT_EQ(sim->requests().size() - networkBefore, c.saveFails ? 1 : 0);  // the card given back
    EXPECT_TRUE(out.screenGone);
    EXPECT_EQ(out.mainVisible, zelu::test::mainStays(c.route));
    EXPECT_EQ(out.programEnded, c.route == CloseRoute::Quit);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, Kgi180Cancel, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
