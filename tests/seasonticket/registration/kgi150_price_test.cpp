// A fee of the new-registration screen belongs to the codes it priced: changing one of them
// (or the identification number that derives adult or child) clears it, "입금등록" and
// "무료등록" take no fee of other codes, and "무료등록" takes only the free member kinds. Driven
// as the clerk drives the screen, on both backends.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>
#include <QTest>

#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/kgi150_deposit.h"
#include "seasonticket/registration/kgi150_free.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/seasonticket/registration/kgi150_fixture.h"

using zelu::test::TestBackend;

namespace {

const QString kNoFee = QStringLiteral("판매 금액이 없습니다.\r요금 확인을 먼저 하십시오.");
const QString kFeeOfOtherCodes =
    QStringLiteral("확인된 요금이 지금 입력된 코드의 요금이 아닙니다.\r요금확인을 다시 하십시오.");

// The payment dialog: every amount asked is paid in cash.
QList<qint64> asked;
bool payInCash(const QString&, const QString&, qint64 amount, int, const QString&, int, qint64& cash, QStringList&,
               QStringList&, QStringList&) {
  asked << amount;
  cash = amount;
  return true;
}

class PricedCodes : public kgi150test::NewRegistration, public ::testing::WithParamInterface<TestBackend> {
 protected:
  PricedCodes() : NewRegistration(GetParam()) {}
  void SetUp() override {
    NewRegistration::SetUp();  // 14 December 2026: season 2026, phase "30"
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* table : {"KG210MS", "IA010MS", "IA020MS"}) fx.exec(QStringLiteral("DELETE FROM ") + table);
    asked.clear();
    kgi150::DepositPaymentDialog = &payInCash;
  }
  void TearDown() override {
    kgi150::DepositPaymentDialog = &ShowPaymentDialog;
    NewRegistration::TearDown();
    zelu::AppClock::reset();
  }
  // A new registration of an adult: member kind, ticket kind and issue kind typed in.
  void enter(const QString& name, const QString& memberKind, const QString& ticketKind) {
    press(Qt::Key_F8);  // back to the search
    search("");
    typeInto(screen->edtAcceptName, name);
    typeIdNo("8501011");
    typeInto(screen->edtTelNo, "010-2345-6789");
    typeInto(screen->edtGuestGubun, memberKind);
    typeInto(screen->edtRateGubun, ticketKind);
    typeInto(screen->edtPrintGubun, "10");
  }
  int stored(const QString& name) {
    return fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE APPLICANT_NAME = :N", {{"N", name}}).toInt();
  }
  // The fee on show: menu code, sale amount and amount to pay.
  QString fee() const {
    return screen->wlbMenu_Code->text() + '/' + QString::number(screen->edt_SaleAmt->Value()) + '/' +
           QString::number(screen->wneSeasonTicketAmt->Value());
  }
};

// A night ticket priced 300,000: every priced code the clerk changes afterwards clears the fee,
// and "입금등록" then takes nothing. Priced again, the season ticket is paid and stored at its own
// price under its own menu code.
TEST_P(PricedCodes, AChangedCodeClearsTheFeeAndThePaymentTakesOnlyTheFeeOfItsCodes) {
  const QString name = QStringLiteral("박야간");
  struct Change {
    const char* what;
    std::function<void()> change;
  };
  const Change changes[] = {
      {"ticket kind", [&] { typeInto(screen->edtRateGubun, "10"); }},
      {"member kind", [&] { typeInto(screen->edtGuestGubun, "10"); }},
      {"phase", [&] { typeInto(screen->edtChasu, "20"); }},
      {"adult or child", [&] { typeInto(screen->edt_daeso, "2"); }},
      {"identification number", [&] { typeIdNo("1501013"); }},
  };
  for (const Change& c : changes) {
    enter(name, "60", "30");
    click(screen->bbtRate);
    ASSERT_EQ(fee(), "603030110/300000/300000") << c.what;
    c.change();
    EXPECT_EQ(fee(), "/0/0") << c.what;
    fx.messages.clear();
    click(screen->bbtipgum);
    EXPECT_EQ(fx.messages.lastText(), kNoFee) << c.what;
    EXPECT_TRUE(asked.isEmpty()) << c.what;
    EXPECT_EQ(stored(name), 0) << c.what;
  }

  // The confirmation (F2) goes with the fee it confirmed.
  enter(name, "60", "30");
  press(Qt::Key_F2);
  ASSERT_TRUE(screen->ReceptionConfirmed());
  ASSERT_FALSE(screen->bbtRate->isEnabled());
  typeInto(screen->edtRateGubun, "10");
  EXPECT_EQ(fee(), "/0/0");
  EXPECT_FALSE(screen->ReceptionConfirmed());
  EXPECT_TRUE(screen->bbtRate->isEnabled());
  EXPECT_TRUE(screen->bbtAccept->isEnabled());

  // Priced again for the season ticket: paid and stored at its price.
  click(screen->bbtRate);
  ASSERT_EQ(fee(), "601030110/600000/600000");
  click(screen->bbtipgum);
  ASSERT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  EXPECT_EQ(asked, QList<qint64>{600000});
  EXPECT_EQ(fx.scalar("SELECT RATE_GUBUN || '/' || SEASON_UNIT_AMT || '/' || SEASON_SALE_AMT FROM KG220MS "
                      "WHERE APPLICANT_NAME = :N",
                      {{"N", name}}),
            "10/600000/600000");
  EXPECT_EQ(fx.scalar("SELECT MENU_CODE || '/' || MENU_ITEM2 || '/' || SALE_AMT FROM IA010MS WHERE POS_NO = '01'"),
            "601030110/10/600000");
}

// "무료등록" takes only the free member kinds, at the fee checked for the codes on screen; a
// refusal writes nothing and leaves the entry for the clerk to mend.
TEST_P(PricedCodes, FreeRegistrationTakesOnlyAFreeMemberKindAtItsCheckedFee) {
  struct Case {
    const char* name;
    const char* memberKind;
    bool feeChecked;
    const char* changedMemberKind;  // typed after the fee check
    const char* changedPhase;
    QString refusal;  // empty: saved
  };
  const Case cases[] = {
      {"무료일반", "60", false, nullptr, nullptr, kgi150::kNotFreeMemberKind},
      {"무료변경", "30", true, "60", nullptr, kgi150::kNotFreeMemberKind},
      {"무료미확인", "30", false, nullptr, nullptr, kFeeOfOtherCodes},
      {"무료차수", "30", true, nullptr, "20", kFeeOfOtherCodes},
      {"무료정상", "30", true, nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    enter(name, c.memberKind, "10");
    if (c.feeChecked) {
      click(screen->bbtRate);
      ASSERT_EQ(screen->edt_SaleAmt->Value(), 0) << c.name;
    }
    if (c.changedMemberKind) typeInto(screen->edtGuestGubun, c.changedMemberKind);
    if (c.changedPhase) typeInto(screen->edtChasu, c.changedPhase);
    fx.messages.clear();
    click(screen->bbtipgum1);
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다.")) << c.name;
      EXPECT_EQ(fx.scalar("SELECT MEM_GUBUN || '/' || SEASON_UNIT_AMT FROM KG220MS WHERE APPLICANT_NAME = :N",
                          {{"N", name}}),
                "30/0")
          << c.name;
      continue;
    }
    EXPECT_EQ(fx.messages.lastText(), c.refusal) << c.name;
    EXPECT_EQ(stored(name), 0) << c.name;
    EXPECT_EQ(screen->edtAcceptName->text(), name) << c.name;
  }
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG210MS"), "1");

  // The save itself refuses a member kind that is not free.
  kgi150::ReceptionRecord paying;
  paying.seasonYear = "2026";
  paying.acceptDate = "20261214";
  paying.applicantName = QStringLiteral("무료직접");
  paying.memGubun = "60";
  paying.unitAmt = 600000;
  EXPECT_THROW(kgi150::SaveFreeRegistration(fx.db(), paying), zelu::db::DbError);
  EXPECT_EQ(stored(paying.applicantName), 0);
  EXPECT_FALSE(fx.db().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Backends, PricedCodes, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
