// The new registration, the fee check and the reception confirm of the earlier registration
// screens, and the shared purchase and duplicate queries on both backends.
#include <QAbstractButton>

#include "seasonticket/reception/receptionderive.h"
#include "shell/kxh010.h"
#include "tests/seasonticket/earlier/entryfixture.h"

namespace {

using earliertest::EntryScreen;
using zelu::test::TestBackend;

const QString kDuplicate = "같은 주민번호로 이미 시즌권 접수등록 되었습니다.";
const QString kPhase = "필수입력항목인 차수가 선택되지 않았습니다.";
const QStringList kMenu = {"60", "10", "1", "1", "1", "0"};

class FeeCheck : public ::testing::Test, public EntryScreen {
 protected:
  void SetUp() override {
    start();
    ZELU_REQUIRE_DATA_MODULE(fx);
  }
  void pick(QAbstractButton* button, const QString& code) {
    zelu::test::onModal([code](QDialog* d) {
      auto* picker = static_cast<TfrmKXH010*>(d);
      for (int r = 0; r < picker->cdsQuery.rowCount(); ++r)
        if (picker->cdsQuery.text(r, 0) == code) picker->cdsQuery.setRecNo(r);
      QTest::keyClick(d, Qt::Key_F10);
    });
    button->click();
  }
  bool locked() const { return !p->bbtAccept->isEnabled() && !p->bbtRate->isEnabled(); }
  bool unlocked() const { return p->bbtAccept->isEnabled() && p->bbtRate->isEnabled(); }
};

TEST_F(FeeCheck, RequiredFieldsInOrderThenTheMenuCodeAndThePrice) {
  openEmpty("KGI170");
  struct Step {
    QWidget* field;
    const char* value;  // what the clerk then puts in
    const char* message;
  };
  // A business number derives nothing, so the age group stays empty for its turn.
  const Step steps[] = {{p->edtAcceptName, "이확인", "필수입력항목인 신청자명이 등록되지 않았습니다."},
                        {p->medIDNo, "1234567891", "필수입력항목인 주민번호가 등록되지 않았습니다."},
                        {p->edtTelNo, "010-1234-5678", "필수입력항목인 전화번호가 등록되지 않았습니다."},
                        {p->edt_daeso, "1", "필수입력항목인 대소구분이 입력되지 않았습니다."},
                        {p->edtChasu, "1", "필수입력항목인 차수가 선택되지 않았습니다."},
                        {p->edtGuestGubun, "60", "필수입력항목인 회원구분이 선택되지 않았습니다."},
                        {p->edtRateGubun, "10", "필수입력항목인 권종구분이 선택되지 않았습니다."},
                        {p->edtPrintGubun, "10", "필수입력항목인 발권종류가 선택되지 않았습니다."}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.message);
    fx.messages.clear();
    p->bbtRate->click();
    EXPECT_EQ(texts(), QStringList{s.message});
    EXPECT_EQ(QApplication::focusWidget(), s.field);
    EXPECT_EQ(p->wlbMenu_Code->text(), "");
    p->SetText(s.field, s.value);
  }
  p->edt_YearCnt1->setText("1");
  p->edt_MjobDC1->setText("0");
  fx.messages.clear();
  p->bbtRate->click();  // no price row
  EXPECT_EQ(texts(), QStringList{});
  EXPECT_EQ(p->wlbMenu_Code->text(), "60101110");
  EXPECT_EQ(p->edt_UnitAmt->Value(), 0);
  EXPECT_EQ(p->wneSeasonTicketAmt->Value(), 0);

  addPrice("2026", kMenu, 350000, 300000);
  p->bbtRate->click();
  EXPECT_EQ(p->wlbMenu_Code->text(), "60101110");
  EXPECT_EQ(p->edt_UnitAmt->Value(), 350000);
  EXPECT_EQ(p->edt_DCAmt->Value(), 50000);
  EXPECT_EQ(p->edt_SaleAmt->Value(), 300000);
  EXPECT_EQ(p->wneSeasonTicketAmt->Value(), 300000);
  EXPECT_TRUE(unlocked());  // the fee check locks nothing
}

TEST_F(FeeCheck, ConfirmCases) {
  addPrice("2026", kMenu, 350000, 300000);
  addReception("2026", "00911", "9001011234568", "1");  // one row: a duplicate
  addReception("2026", "00912", "1301015234562", "1", "C");  // closed and reversed: two rows
  addReception("2026", "00912", "1301015234562", "1", "N");
  struct Case {
    const char *idNo, *chasu;
    QStringList messages;
    bool lockedAfter;
    qint64 amount;
  };
  const Case cases[] = {
      {"9001011234568", "1", {kDuplicate, kDuplicate}, false, 300000},  // from the fee check, then its own
      {"1301015234562", "1", {}, true, 300000},
      {"1301015234562", "", {kPhase}, true, 0},  // the fee check stops; the confirm goes on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 '%2'").arg(c.idNo, c.chasu).toStdString());
    openEmpty("KGI170");
    fillEntry(c.idNo, c.chasu);
    press(Qt::Key_F2);
    EXPECT_EQ(texts(), c.messages);
    EXPECT_EQ(locked(), c.lockedAfter);
    if (!c.lockedAfter) { EXPECT_TRUE(unlocked()); }
    EXPECT_EQ(p->wneSeasonTicketAmt->Value(), c.amount);
  }
  // F2 after a confirm runs its checks again; the buttons stay locked.
  fx.messages.clear();
  p->edtAcceptName->setText("");
  press(Qt::Key_F2);
  EXPECT_EQ(texts(), QStringList{"필수입력항목인 신청자명이 등록되지 않았습니다."});
  EXPECT_TRUE(locked());
}

TEST_F(FeeCheck, Kgi180ConfirmsOnF2PricesTheCurrentSeasonAndChecksTheShownOne) {
  addPrice("2025", kMenu, 900000, 800000);  // the shown season's price is not used
  addReception("2026", "00921", "7707075", "1");  // current season: no duplicate here
  openEmpty("KGI180");
  ASSERT_EQ(screen->medYear->Text(), "2025");
  ASSERT_FALSE(screen->bbtSave->isVisible());
  fillEntry("7707075");
  press(Qt::Key_F2);
  EXPECT_EQ(texts(), QStringList{});
  EXPECT_EQ(p->wneSeasonTicketAmt->Value(), 0);
  EXPECT_TRUE(locked());

  addPrice("2026", kMenu, 350000, 300000);
  addReception("2025", "00922", "7707075", "1");  // the shown season's reception
  press(Qt::Key_F2);
  EXPECT_EQ(p->wneSeasonTicketAmt->Value(), 300000);
  EXPECT_EQ(texts(), (QStringList{kDuplicate, kDuplicate}));
}

TEST_F(FeeCheck, NewRegistrationPresetsTodayThePhaseAndTheKinds) {
  fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ) VALUES "
          "('2026', '00931', 'Y', '100', 1)");
  fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO) VALUES "
          "('2026', '00931', 'Y', '김연속', FN_ZA010MS_03('8505052234565'))");
  struct Case {
    QDate today;
    const char *chasu, *chasuName;
  };
  const Case cases[] = {{QDate(2026, 12, 14), "30", "정상판매"}, {QDate(2026, 6, 15), "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today.toString().toStdString());
    zelu::AppClock::set(QDateTime(c.today, QTime(10, 0)));
    open("KGI170");
    screen->medYear->setText("2026");
    search("김");  // one syllable that matches: a new registration, not the row
    EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
    EXPECT_EQ(p->medAcceptDate->Text(), c.today.toString("yyyyMMdd"));
    EXPECT_EQ(p->edtChasu->text(), c.chasu);
    EXPECT_EQ(p->wlbSaleName->text(), c.chasuName);
    EXPECT_EQ(p->edtApplyGubun->text(), "10");
    EXPECT_EQ(p->wlbApplyName->text(), "신규");
    EXPECT_EQ(p->edtGuestGubun->text(), "60");
    EXPECT_EQ(p->wlbGuestName->text(), "일반");
    EXPECT_EQ(p->edtAcceptGubun->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), p->edtAcceptName);
  }
}

// The clerk's road on KGI170: a short name starts a new registration, the applicant is typed,
// the kinds are picked, the fee is checked and F2 confirms the reception.
TEST_F(FeeCheck, ClerkRegistersANewApplicantOnKgi170) {
  fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ) VALUES "
          "('2026', '00941', 'Y', '100', 1)");
  fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO) VALUES "
          "('2026', '00941', 'Y', '김연속', FN_ZA010MS_03('8505052234565'))");
  // Member 60, ticket 10, phase 30, adult, 0 years, no club.
  addPrice("2026", {"60", "10", "30", "1", "0", "0"}, 450000, 400000);
  open("KGI170");
  search("김");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 0);
  using zelu::test::typeText;
  typeText(p->edtAcceptName, "이신규");
  p->medIDNo->setFocus();
  QTest::keyClick(p->medIDNo, Qt::Key_Home);
  typeText(p->medIDNo, "9001011234568");
  p->edtTelNo->setFocus();  // leaving the number checks it: a right one asks nothing
  typeText(p->edtTelNo, "010-4444-5555");
  EXPECT_EQ(p->lblDaeSo->text(), "대인");
  EXPECT_EQ(p->wlbMenu_Item6->text(), "0년");
  pick(p->sbtRateGubun, "10");
  EXPECT_EQ(p->edtPrintGubun->text(), "10");  // the issue kind follows the ticket kind
  EXPECT_EQ(p->wlbMenu_Item1->text(), "시즌권");
  fx.messages.clear();
  p->bbtRate->click();
  EXPECT_EQ(p->wlbMenu_Code->text(), "601030100");
  EXPECT_EQ(p->edt_SaleAmt->Value(), 400000);
  press(Qt::Key_F2);
  EXPECT_EQ(texts(), QStringList{});
  EXPECT_TRUE(locked());
  // Nothing is written.
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE APPLICANT_NAME = '이신규'"), "0");
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty()) {
    screen->resize(1024, 768);
    screen->grab().save(dir + "/kgi170_confirmed.png");
  }
}

// The age group prices the ticket: the digit after the birth date gives the century, so holders
// born in 1925 and 1928 are adults on the registration screens and pay the adult fee.
class AgePricing : public ::testing::TestWithParam<TestBackend>, public EntryScreen {
 protected:
  AgePricing() : EntryScreen(GetParam()) {}
  void SetUp() override {
    start();
    ZELU_REQUIRE_DATA_MODULE(fx);
  }
};

TEST_P(AgePricing, AHolderBornInThe1920sPaysTheAdultFee) {
  addPrice("2026", kMenu, 350000, 300000);                            // adult
  addPrice("2026", {"60", "10", "1", "2", "1", "0"}, 250000, 200000);  // child
  struct Case {
    const char *screen, *idNo, *age;  // KGI180 takes the first seven digits
  };
  for (const Case& c : {Case{"KGI170", "2503151234566", "101"}, Case{"KGI180", "2811152", "98"}}) {
    SCOPED_TRACE(c.screen);
    openEmpty(c.screen);
    fillEntry(c.idNo, "1", {});
    EXPECT_EQ(p->lblAge->text(), c.age);
    EXPECT_EQ(p->edt_daeso->text(), "1");
    EXPECT_EQ(p->lblDaeSo->text(), "대인");
    p->bbtRate->click();
    EXPECT_EQ(p->wlbMenu_Code->text(), "60101110");
    EXPECT_EQ(p->edt_SaleAmt->Value(), 300000);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, AgePricing, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// The purchase view and the duplicate query answer alike on both backends.
class SharedQueries : public ::testing::TestWithParam<TestBackend>, public EntryScreen {
 protected:
  SharedQueries() : EntryScreen(GetParam()) {}
  void SetUp() override {
    start();
    ZELU_REQUIRE_DATA_MODULE(fx);
  }
};

TEST_P(SharedQueries, PurchaseViewConsecutivePurchaseAndDuplicate) {
  using reception::MasterTable;
  auto& db = fx.db();
  addReception("2024", "00951", "9001011234568", "2");
  addReception("2025", "00951", "9001011234568", "4");
  addReception("2025", "00952", "9001011234568", "9", "C");  // closed and reversed
  addReception("2025", "00952", "9001011234568", "9", "N");
  EXPECT_EQ(reception::ViewedPurchase(db, "9001011234568").cnt, "4");
  EXPECT_EQ(reception::ViewedPurchase(db, "1301015234562").cnt, "0");
  // Two receptions of the season share seven digits: one value, the highest.
  addReception("2025", "00953", "7707075", "2");
  addReception("2025", "00954", "7707075", "3");
  const reception::PurchaseHistory h = reception::ConsecutivePurchase(db, MasterTable::Receptions, "7707075", "2025");
  EXPECT_EQ(h.cnt, "4");
  EXPECT_EQ(h.cnt10, "3");
  EXPECT_EQ(h.useYn, "Y");
  EXPECT_EQ(reception::ConsecutivePurchase(db, MasterTable::Receptions, "7707075", "2024").cnt, "1");
  // One row of a reception number is a duplicate; a closed one with its reversal is not.
  EXPECT_TRUE(reception::HasSingleRowReception(db, MasterTable::Receptions, "2025", "9001011234568"));
  addReception("2025", "00951", "9001011234568", "4", "N");
  EXPECT_FALSE(reception::HasSingleRowReception(db, MasterTable::Receptions, "2025", "9001011234568"));
  EXPECT_FALSE(reception::HasSingleRowReception(db, MasterTable::Receptions, "2023", "9001011234568"));
}

INSTANTIATE_TEST_SUITE_P(Backends, SharedQueries, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) {
                           return std::string(info.param == TestBackend::Sqlite ? "Sqlite" : "Postgres");
                         });

}  // namespace
