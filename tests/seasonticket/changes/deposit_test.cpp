// "입금등록" of the transfer screen driven as the clerk drives it, on both backends: the
// reception loaded, kind "40", the new holder, "요금정보", the payment dialog at the
// card-network simulator, the slips on a receipt printer on a pseudo-terminal, the rows; and a
// save failing after the payment that gives the money back at the network.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "seasonticket/changes/kgi250.h"
#include "seasonticket/lookups/kgh031.h"
#include "seasonticket/posting/unsettledpayments.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/kxh010.h"
#include "shell/receipt.h"
#include "shell/zzc000.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/seasonticket/changes/cardrig.h"
#include "tests/seasonticket/changes/changedays.h"
#include "tests/seasonticket/registration/screenfixture.h"

using zelu::test::jpegOf;
using zelu::test::onModal;
using zelu::test::TestBackend;
using zelu::test::typeText;

namespace {

void type(QDialog* d, const char* name, const QString& text) {
  auto* edit = d->findChild<QLineEdit*>(name);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}
void page(QDialog* d, int index) {
  QTabBar* bar = d->findChild<QTabWidget*>("pgcPay")->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}
// The payment dialog as the clerk fills it: cash with a cash receipt, the rest by card.
void payCashAndCard(QDialog* d, qint64 cash, qint64 card) {
  EXPECT_EQ(d->findChild<QLineEdit*>("edtPayAmt")->text(), QLocale(QLocale::English).toString(cash + card));
  page(d, 0);
  type(d, "edtPayCashAmt", QString::number(cash));
  type(d, "edtPayCashNo", "01012345678");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  page(d, 1);
  type(d, "edtPayCardAmt", QString::number(card));
  d->findChild<QLineEdit*>("edtPayCardNo")->setText("9410121234561234");  // as the reader delivers it
  type(d, "edtPayCardValidThru", "2512");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  QTest::mouseClick(d->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
}

class TransferDeposit : public zelu::test::ScreenTest<TfrmKGI250>, public ::testing::WithParamInterface<TestBackend> {
 protected:
  TransferDeposit() : ScreenTest(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    for (const char* table : {"KG220MS", "KG210MS", "KG290MS", "IA010MS", "IA020MS", "IA030MS", "IA035MS"})
      fx.exec(QStringLiteral("DELETE FROM ") + table);
    fx.exec("DELETE FROM KM010MS WHERE SEASON_YEAR = '2026'");
    fx.exec("DELETE FROM BA040MS WHERE MEMBER_NO LIKE '6%26%'");
    fx.exec("DELETE FROM BB020MS WHERE RF_NUMBER = 'RF00000001'");
    fx.exec(R"(INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, ID_NO,
          TEL_NO, ZIP_CODE, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN, ACCEPT_GUBUN,
          ISSUE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, YEAR_CHASU,
          SEX, ORG_ACCEPT_NO, INTERNET_YN, AREA_CODE, AREA_NAME, AGE, SIGN_NOSIGN, RF_NUMBER, PRINT_YN, PICTURE)
        VALUES ('2026', '00001', 'Y', '20261101', '', '이전주', FN_ZA010MS_03('8503151'),
          FN_ZA010MS_03('010-1111-2222'), '25440', FN_ZA010MS_10('평창군 1'), '1', '20', '10', '10', '10', '11',
          '10', 500000, 1, 450000, 450000, '6026000001', '1', '1', '00001', 'N', '36', '강원', '41', '10',
          'RF00000001', 'Y', :PICTURE))",
            {{"PICTURE", jpegOf(Qt::darkCyan)}});
    fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, "
            "CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, SEASON_TICKET_NO) "
            "VALUES ('2026', '00001', 'Y', '110', 1, 500000, 450000, 450000, 0, 450000, '20261101', '6026000001')");
    fx.exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, USE_YN) VALUES ('RF00000001', '6026000001', 1, 'Y')");
    fx.exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('6026000001', '이전주', '20271120')");
    for (const auto& [mem, sale] : {std::pair{"10", 450000}, {"30", 550000}})
      fx.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, "
              "MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT) VALUES "
              "('5057', '2026', :CODE, '시즌권', :MEM, '10', '20', '1', '1', '0', :UNIT, :SALE, :SALE, 0)",
              {{"CODE", QString(mem) + "1020110"}, {"MEM", mem}, {"UNIT", sale + 50000}, {"SALE", sale}});

    rig.start();
    if (HasFatalFailure()) return;
    show(CreateForm<TfrmKGI250>(), 1024, 768);
  }
  void TearDown() override {
    rig.stop();
    zelu::AppClock::reset();
    ScreenTest::TearDown();
  }
  QStringList rows(const QString& sql) { return zelu::test::RowsAsText(fx.db(), sql); }
  QString scalar(const QString& sql) { return fx.scalar(sql); }
  QString counts() {
    QString s;
    for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS", "KG210MS", "KG220MS", "KG290MS", "BA040MS"})
      s += QString::fromLatin1(t) + '=' + scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)) + ' ';
    return s + "BB020MS=" + scalar("SELECT USE_YN FROM BB020MS WHERE RF_NUMBER = 'RF00000001'");
  }
  void failInserts(const QString& table) { zelu::test::FailInserts(fx.db(), GetParam(), table); }

  // From the empty screen: the reception, kind "40", the new holder from the member lookup, "요금정보", then
  // (after `beforeDeposit`, what the clerk or another desk does meanwhile) "입금등록" paid cash 30,000
  // with a receipt and the rest (110,000) by card. `pay` is the payment dialog's drive.
  void transferToANewHolder(const std::function<void()>& beforeDeposit = {},
                            const std::function<void(QDialog*)>& pay = [](QDialog* d) { payCashAndCard(d, 30000, 110000); }) {
    screen->edt_AcceptNo->setText("00001");
    press(Qt::Key_F3);
    ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
    onModal([](QDialog* d) {
      auto* p = static_cast<TfrmKXH010*>(d);
      for (int r = 0; r < p->rgrGrid->rowCount(); ++r)
        if (p->rgrGrid->cell(r, 0) == "40") p->rgrGrid->setCurrentCell(r, 0);
      QTest::keyClick(p->rgrGrid->view(), Qt::Key_Return);
    });
    screen->sbtApplyGubun->click();
    QApplication::setActiveWindow(screen.get());
    onModal([](QDialog* d) {
      auto* lookup = static_cast<TfrmKGH031*>(d);
      typeText(lookup->edtMemberNo, "김회원");
      QTest::keyClick(lookup->edtMemberNo, Qt::Key_Return);
      QTest::keyClick(lookup->rgrGrid->view(), Qt::Key_Return);
    });
    screen->bbt_ChangeMemNo->click();
    ASSERT_EQ(screen->edt_ChangeAppName->text(), QStringLiteral("김회원"));
    screen->bbtPreview->click();
    ASSERT_EQ(screen->edt_FeeAmt->Value(), 40000);
    ASSERT_EQ(screen->edt_SaleAmt->Value(), 140000);
    if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
      screen->grab().save(dir + "/kgi250-priced.png");  // 1024x768, priced, before the payment
    if (beforeDeposit) beforeDeposit();
    onModal(pay);
    fx.messages.clear();
    screen->bbtipgum->click();
    EXPECT_FALSE(fx.db().inTransaction());
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  }

  zelu::test::CardRig rig;
};

TEST_P(TransferDeposit, TheClerkTransfersATicketToANewHolder) {
  transferToANewHolder();
  QStringList texts;
  for (const auto& box : fx.messages.boxes()) texts << box.text;
  // The old card's notice and the outcome, nothing after them: the screen's cancel loads no row.
  EXPECT_EQ(texts, (QStringList{QStringLiteral("시즌권 사용 불가  처리 합니다."),
                                QStringLiteral("정상적으로 처리 하였습니다.")}));
  const QString bill = scalar("SELECT ACCEPT_NO FROM KG220MS WHERE USE_YN = 'Y'");
  EXPECT_EQ(counts(), "IA010MS=4 IA020MS=4 IA030MS=1 IA035MS=1 KG210MS=4 KG220MS=3 KG290MS=2 BA040MS=" +
                          scalar("SELECT COUNT(*) FROM BA040MS") + " BB020MS=N");
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT BILL_NO) || '/' || MIN(BILL_NO) FROM IA020MS"), "1/" + bill);
  // The fee spread over cash and card, the shortfall made up on the last line.
  EXPECT_EQ(rows("SELECT PAY_CODE, IPGUM_AMT, CHANGE_FEE, IPGUM_TOT, SEASON_TICKET_NO FROM KG210MS "
                 "WHERE ACCEPT_NO = '" + bill + "' ORDER BY PAY_SEQ"),
            (QStringList{"110/21429/8571/30000/6026000002", "120/78571/31429/110000/6026000002"}));
  EXPECT_EQ(rows("SELECT ACCEPT_NO, USE_YN, SEASON_TICKET_NO, APPLICANT_NAME FROM KG220MS ORDER BY ACCEPT_NO, USE_YN"),
            (QStringList{QStringLiteral("00001/C/6026000001/이전주"), QStringLiteral("00001/T/6026000001/이전주"),
                         bill + QStringLiteral("/Y/6026000002/김회원")}));
  EXPECT_EQ(rows("SELECT CHANGE_SEQ, NEW_OLD_CHECK, CHANGE_CODE, CHANGE_FEE FROM KG290MS ORDER BY NEW_OLD_CHECK DESC"),
            (QStringList{"1/O/10/0", "1/N/40/40000"}));
  EXPECT_EQ(scalar("SELECT USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = '6026000001'"), "20261214");
  EXPECT_EQ(scalar("SELECT MEMBER_NAME FROM BA040MS WHERE MEMBER_NO = '6026000002'"), QStringLiteral("김회원"));

  // Two approvals at the network; the receipt slip, then both card copies, masked.
  EXPECT_EQ(rig.sim->requests().size(), 2);
  const QString printed = zelu::cp949::decode(rig.pty.drain());
  EXPECT_EQ(printed.count(QStringLiteral("신용카드 승인전표")), 2);
  EXPECT_EQ(printed.count(QStringLiteral("-XXXX-1234")), 2);
  EXPECT_FALSE(printed.contains("9410121234561234"));
  EXPECT_TRUE(printed.contains(QStringLiteral("(회사용)")));
  // The reader took the signature of the 110,000 won card, so the company copy leaves no room for one.
  const QString company = printed.mid(printed.indexOf(QStringLiteral("(회사용)")));
  EXPECT_FALSE(company.contains(QStringLiteral("---- 고객서명"))) << company.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("2026-11-01 10:00 5057-01-") + bill));  // the replaced reception's date
  EXPECT_LT(printed.indexOf(QStringLiteral("현금")), printed.indexOf(QStringLiteral("신용카드 승인전표")));
  EXPECT_EQ(screen->edt_AcceptNo->text(), "");  // ready for the next clerk's reception
}

// The change history fails to insert after the payment: nothing stays, the card and the cash
// receipt are cancelled at the network, the receipt's cancel slip prints, the message says so.
TEST_P(TransferDeposit, AFailedBookingGivesTheMoneyBack) {
  failInserts("KG290MS");
  const QString before = counts();
  transferToANewHolder();
  EXPECT_EQ(counts(), before);
  ASSERT_EQ(fx.messages.boxes().size(), 1);
  const QString message = fx.messages.lastText();
  EXPECT_TRUE(message.contains("주입한 실패")) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("결제 승인 2건을 모두 취소하였습니다."))) << message.toStdString();
  ASSERT_EQ(rig.sim->requests().size(), 4);
  const QString printed = zelu::cp949::decode(rig.pty.drain());
  EXPECT_TRUE(printed.contains(QStringLiteral("시즌권 취소"))) << printed.toStdString();
  EXPECT_EQ(screen->edt_AcceptNo->text(), "00001");  // the entry stays
}

// "입금등록" that would be refused takes no money: the reception's state, the day's closing and the
// change date are checked before the number is reserved and the payment dialog opens. The
// dialog never opens, the card network gets no request, no row and no reserved number is written.
TEST_P(TransferDeposit, ARefusedTransferOpensNoPaymentDialog) {
  // The change-date cases, and a reception another desk suspends while the clerk prices it.
  auto cases = zelu::test::RefusedChangeDays();
  cases.push_back({"suspended at another desk", "", "", receptionstate::kMsgSuspended});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto meanwhile = [&] {
      zelu::test::CloseOnly(fx.db(), c.closedDay);
      if (!c.typed.isEmpty()) zelu::test::typeDate(screen->edt_ChangeDate, c.typed);
      if (c.refusal == receptionstate::kMsgSuspended) {
        fx.exec("UPDATE KG220MS SET USE_YN = 'L' WHERE ACCEPT_NO = '00001'");
        fx.exec("UPDATE KG210MS SET SALE_YN = 'L' WHERE ACCEPT_NO = '00001'");
      }
    };
    const QString before = counts();
    const QString reserved = scalar("SELECT COUNT(*) FROM KG220NB");
    transferToANewHolder(meanwhile);
    EXPECT_EQ(zelu::test::dropModalDrives(), 1);  // the payment dialog's drive found no dialog
    EXPECT_EQ(rig.sim->requests().size(), 0);
    ASSERT_EQ(fx.messages.boxes().size(), 1);
    EXPECT_TRUE(fx.messages.lastText().contains(c.refusal)) << fx.messages.lastText().toStdString();
    EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220NB"), reserved);
    EXPECT_EQ(screen->edt_AcceptNo1->text(), "00001");  // no number reserved for the new reception
    // Back as it was for the next case.
    fx.exec("UPDATE KG220MS SET USE_YN = 'Y' WHERE ACCEPT_NO = '00001'");
    fx.exec("UPDATE KG210MS SET SALE_YN = 'Y' WHERE ACCEPT_NO = '00001'");
    zelu::test::CloseOnly(fx.db(), {});
    screen->bbtCancel->click();
  }
}

// The clerk sets the fee to 0 and clicks "입금등록" without Enter (140,000 would be taken with a
// fee of 0 recorded), or types 100,000 into "입금합계" (a fee of 40,000 recorded and never taken):
// the booking's own check refuses before the payment dialog opens, and nothing is written.
TEST_P(TransferDeposit, AnAmountThatIsNotTheDifferencePlusTheFeeTakesNoMoney) {
  const struct {
    const char* label;
    qint64 fee, total;
    QString refusal;
  } cases[] = {
      {"fee 0 without Enter", 0, 140000, QStringLiteral("입금합계(140000)이(가) 양도차액과 수수료의 합계(100000)와(과) 다릅니다.")},
      {"total typed over", 40000, 100000, QStringLiteral("입금합계(100000)이(가) 양도차액과 수수료의 합계(140000)와(과) 다릅니다.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString before = counts();
    transferToANewHolder([&] {
      screen->edt_FeeAmt->setValue(c.fee);
      screen->edt_SaleAmt->setValue(c.total);
    });
    EXPECT_EQ(zelu::test::dropModalDrives(), 1);  // the payment dialog's drive found no dialog
    EXPECT_EQ(rig.sim->requests().size(), 0);
    EXPECT_EQ(fx.messages.boxes().size(), 1);
    EXPECT_EQ(fx.messages.lastText(), c.refusal);
    EXPECT_EQ(counts(), before);
    screen->bbtCancel->click();
  }
}

// The day's closing runs while the payment dialog is open: the booking refuses the closed day,
// keeps nothing, and the approvals the dialog took are cancelled at the network.
TEST_P(TransferDeposit, AClosingWhileTheDialogIsOpenGivesTheMoneyBack) {
  const QString before = counts();
  transferToANewHolder({}, [this](QDialog* d) {
    zelu::test::CloseOnly(fx.db(), "20261214");
    payCashAndCard(d, 30000, 110000);
  });
  EXPECT_EQ(counts(), before);
  ASSERT_EQ(fx.messages.boxes().size(), 1);
  const QString message = fx.messages.lastText();
  EXPECT_TRUE(message.contains(QStringLiteral("(마감일자 2026-12-14)"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("결제 승인 2건을 모두 취소하였습니다."))) << message.toStdString();
  EXPECT_EQ(rig.sim->requests().size(), 4);  // two approvals, two cancels
}

INSTANTIATE_TEST_SUITE_P(Backends, TransferDeposit, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
