#include <gtest/gtest.h>

#include <QTest>

#include "payment/kbh050.h"
#include "platform/core/appclock.h"
#include "shell/services.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

using zelu::test::openPopup;
using zelu::test::SeasonDataModule;

namespace {

// Season 2026 (today 14 December 2026); the previous season is 2025.
class CustomerLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
  }
  void addReception(const QString& season, const QString& acceptNo, const QString& tel, const QString& idNo = "9001011") {
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, TEL_NO) "
            "VALUES (:S, :A, 'Y', '이연속', FN_ZA010MS_03(:I), FN_ZA010MS_03(:T))",
            {{"S", season}, {"A", acceptNo}, {"I", idNo}, {"T", tel}});
  }
  // The popup as the registration screen opens it for 이연속, born 1990-01-01.
  std::unique_ptr<TfrmKBH050> openLookup() {
    return zelu::test::openPopup<TfrmKBH050>([](TfrmKBH050* p) {
      p->CustomerLookupName = QStringLiteral("이연속");
      p->CustomerLookupIdNo = QStringLiteral("9001011");
    });
  }
  int questions() const {
    int n = 0;
    for (const auto& box : fx.messages.boxes()) n += box.text == QStringLiteral("시즌권 신규 등록하시겠습니까?");
    return n;
  }
  SeasonDataModule fx;
};

TEST_F(CustomerLookup, PreviousSeasonSearchShowsOneRowOfGreatestValues) {
  // Nobody last season: still one (empty) row, found flag "1", OK gives an empty telephone.
  auto empty = openLookup();
  EXPECT_EQ(empty->windowTitle(), "고객정보 Help");
  EXPECT_EQ(empty->cdsQuery.rowCount(), 1);
  EXPECT_EQ(empty->CurrentText(0), "");
  EXPECT_EQ(empty->CustomerLookupResult, "1");
  QTest::keyClick(empty.get(), Qt::Key_F10);
  EXPECT_EQ(empty->result(), QDialog::Accepted);
  EXPECT_EQ(empty->CurrentText(2), "");

  addReception("2025", "00001", "010-1111-1111");
  addReception("2025", "00002", "010-2222-2222");
  addReception("2024", "00001", "010-9999-9999");                 // an older season
  addReception("2025", "00003", "010-8888-8888", "9001012");      // someone else
  auto found = openLookup();
  ASSERT_EQ(found->cdsQuery.rowCount(), 1);
  EXPECT_EQ(found->CurrentText(0), "이연속");
  EXPECT_EQ(found->CurrentText(1), "9001011");
  EXPECT_EQ(found->CurrentText(2), "010-2222-2222");
  EXPECT_EQ(found->focusWidget(), found->rgrGrid->view());
  QTest::keyClick(found->rgrGrid->view(), Qt::Key_Return);  // Enter on the row answers OK
  EXPECT_EQ(found->result(), QDialog::Accepted);
  EXPECT_EQ(questions(), 0);
}

TEST_F(CustomerLookup, NewRegistrationLooksAtTheCurrentSeason) {
  addReception("2025", "00001", "010-1111-1111");
  addReception("2026", "00004", "010-4444-4444");
  auto popup = openLookup();
  EXPECT_FALSE(popup->ChkBox->isChecked());
  QTest::mouseClick(popup->ChkBox, Qt::LeftButton);  // ticked: a new customer, asked once
  EXPECT_EQ(questions(), 1);
  EXPECT_EQ(popup->CustomerLookupResult, "0");
  EXPECT_EQ(popup->CurrentText(2), "010-4444-4444");
  QTest::mouseClick(popup->bbtSearch, Qt::LeftButton);
  EXPECT_EQ(popup->CustomerLookupResult, "0");
  EXPECT_EQ(questions(), 2);
  EXPECT_EQ(popup->CurrentText(2), "010-4444-4444");

  // Space takes the tick back: last season again; Space ticks it again.
  QTest::keyClick(popup->ChkBox, Qt::Key_Space);
  EXPECT_FALSE(popup->ChkBox->isChecked());
  EXPECT_EQ(popup->CustomerLookupResult, "1");
  EXPECT_EQ(popup->CurrentText(2), "010-1111-1111");
  QTest::keyClick(popup->ChkBox, Qt::Key_Space);
  EXPECT_TRUE(popup->ChkBox->isChecked());
  EXPECT_EQ(popup->CustomerLookupResult, "0");
  EXPECT_EQ(questions(), 3);
}

// A key that does not tick the box decides nothing: the returning customer stays one, with
// last season's row, and no question comes.
TEST_F(CustomerLookup, KeysThatDoNotTickTheBoxDecideNothing) {
  addReception("2025", "00001", "010-1111-1111");
  addReception("2026", "00004", "010-4444-4444");
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Return, Qt::Key_Up, Qt::Key_Backtab}) {
    auto popup = openLookup();
    popup->ChkBox->setFocus();
    QTest::keyClick(popup->ChkBox, key);
    EXPECT_FALSE(popup->ChkBox->isChecked()) << key;
    EXPECT_EQ(popup->CustomerLookupResult, "1") << key;
    EXPECT_EQ(popup->CurrentText(2), "010-1111-1111") << key;
    EXPECT_EQ(questions(), 0) << key;
    EXPECT_TRUE(popup->isVisible()) << key;
    QTest::keyClick(popup.get(), Qt::Key_F10);
    EXPECT_EQ(popup->result(), QDialog::Accepted) << key;
    EXPECT_EQ(popup->CustomerLookupResult, "1") << key;
  }
}

}  // namespace
