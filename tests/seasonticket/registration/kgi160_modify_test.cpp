#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/core/appclock.h"
#include "seasonticket/common/changecode.h"
#include "seasonticket/registration/kgi160.h"
#include "seasonticket/registration/registration.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

using zelu::test::SeasonDataModule;
using zelu::test::typeText;

namespace {

// "등록수정" on the registration and modification screen: the demo database, season 2026.
class ModifyByCode : public ::testing::Test {
 protected:
  ModifyByCode() : fx(zelu::test::TestBackend::Sqlite, true) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterRegistrationScreens();
    screen.reset(static_cast<TfrmKGI160*>(ScreenFactory::createProgram("KGI160")));
    ASSERT_NE(screen, nullptr);
    screen->resize(1280, 820);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, EMAIL, "
            "ADDRESS1, ADDRESS2, CHASU, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_NO, YEAR_CHASU, "
            "INTERNET_YN, RF_NUMBER, PRINT_YN) VALUES ('2026', '90007', 'Y', '20261102', '박해지', "
            "FN_ZA010MS_03('8203152'), FN_ZA010MS_03('010-2222-3333'), FN_ZA010MS_03(' '), FN_ZA010MS_10(' '), "
            "FN_ZA010MS_10('강원도 평창군 올림픽로 715'), '20', 500000, 1, 450000, '6126000007', '1', 'N', 'RF7', 'Y')");
    for (int seq : {1, 2})
      fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, "
              "IPGUM_AMT, CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE) VALUES ('2026', '90007', 'Y', '120', :Q, 500000, "
              "450000, :P, 0, :P, '20261102')",
              {{"Q", seq}, {"P", seq == 1 ? 150000 : 300000}});
    fx.exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, USE_YN) VALUES ('RF7', '6126000007', 1, 'Y')");
  }
  void TearDown() override {
    EXPECT_EQ(zelu::test::dropModalDrives(), 0);
    screen.reset();
    zelu::AppClock::reset();
  }
  // The clerk's change code, then the search by name.
  void findWithCode(const QString& code, const QString& name) {
    screen->edtSelect->setText(code);
    screen->wlbSelectName->setText(QStringLiteral("해지"));
    QApplication::setActiveWindow(screen.get());
    screen->edt_AppName->setFocus();
    screen->edt_AppName->clear();
    typeText(screen->edt_AppName, name);
    QTest::keyClick(screen->edt_AppName, Qt::Key_F3);
  }

  SeasonDataModule fx;
  std::unique_ptr<TfrmKGI160> screen;
};

TEST_F(ModifyByCode, CancellationWithTheTenPercentFeeThenASecondPressIsRefused) {
  findWithCode("60", QStringLiteral("박해지"));
  ASSERT_EQ(screen->edt_AcceptNo->text(), "90007");
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  EXPECT_EQ(fx.scalar("SELECT USE_YN || '/' || CANCEL_DATE FROM KG220MS WHERE ACCEPT_NO = '90007' AND USE_YN <> 'N'"), "C/20261214");
  EXPECT_EQ(fx.scalar("SELECT SALE_QTY || '/' || SEASON_SALE_AMT FROM KG220MS WHERE ACCEPT_NO = '90007' AND USE_YN = 'N'"), "-1/-450000");
  // Ten per cent of each payment: 15000 and 30000, 45000 in all.
  EXPECT_EQ(fx.scalar("SELECT SUM(CHANGE_FEE) FROM KG210MS WHERE ACCEPT_NO = '90007' AND SALE_YN = 'N'"), "45000");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG210MS WHERE ACCEPT_NO = '90007' AND SALE_YN = 'C'"), "2");
  EXPECT_EQ(fx.scalar("SELECT USE_YN || '/' || REASON FROM BB020MS WHERE RF_NUMBER = 'RF7'"), QStringLiteral("N/해지"));

  // The screen still shows the reception: a second press writes nothing.
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
  EXPECT_EQ(fx.messages.lastText(), changecode::kMsgAlreadyCancelled);
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE ACCEPT_NO = '90007'"), "2");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG210MS WHERE ACCEPT_NO = '90007'"), "4");
}

TEST_F(ModifyByCode, OnSiteCancelOfAWebReceptionAndAnUnknownCodeAreRefused) {
  fx.exec("UPDATE KG220MS SET INTERNET_YN = 'Y' WHERE ACCEPT_NO = '90007'");
  findWithCode("30", QStringLiteral("박해지"));
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("현장접수된 자료가 아닙니다."));
  EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Info);
  screen->edtSelect->setText("4");
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  EXPECT_EQ(fx.messages.lastText(), changecode::kMsgUnknownCode);
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE ACCEPT_NO = '90007' AND USE_YN = 'Y'"), "1");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG210MS WHERE ACCEPT_NO = '90007' AND SALE_YN = 'Y'"), "2");
}

}  // namespace
