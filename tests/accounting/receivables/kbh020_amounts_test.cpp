// A collection only lowers a member's balance: the popup refuses a negative amount in any kind
// and on any card row, writes nothing and stays open; on both backends.
#include <gtest/gtest.h>

#include <QTest>

#include "accounting/receivables/kbi020_popup.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

// Drives the collection popup through its own input fields with amounts below zero and checks that
// pressing bbtOK is refused. The fixture seeds one member with one charge of 50,000, and the test
// opens the popup with that total, so that no amount typed here exceeds what may be collected and
// the sign alone is left to object to. After each press the test reads the last message, the
// popup's visibility and a row count over four tables. The kinds are tried first, then the
// easy-check rows.
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class Kbh020Amounts : public ::testing::TestWithParam<TestBackend> {
 protected:
  Kbh020Amounts() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('3010', '렌탈', '30', 'Y')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('J0003', '30', '식음')");
    fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0012345678', '김미수')");
    fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('0012345678', '20261205', "
            "'3010', 50000)");
  }
  void TearDown() override { zelu::test::dropModalDrives(); }
  // Adds up the rows of the four tables a collection writes to. The setup puts nothing in them, so
  // zero means that the popup stored nothing; the seeded charge in KB020MS is deliberately not
  // counted.
  int written() {
    return fx.scalar("SELECT (SELECT COUNT(*) FROM KB030MS) + (SELECT COUNT(*) FROM KB020DS) + "
                     "(SELECT COUNT(*) FROM IA010MS) + (SELECT COUNT(*) FROM IA020MS)")
        .toInt();
  }
  // Selecting the old content first makes the typed text replace it; otherwise the keys would be
  // added to the amount already in the field.
  static void type(QWidget* field, const QString& text) {
    field->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
    QTest::keyClicks(field, text);
  }

  zelu::test::SeasonDataModule fx;
};

TEST_P(Kbh020Amounts, ANegativeAmountIsNoCollection) {
  auto p = zelu::test::openPopup<TfrmKBH020>([](TfrmKBH020* p) {
    p->wne_SaleAmt->setValue(50000);
    p->wne_NoIpgumAmt->setValue(50000);
    p->edtMemberNo->setText("0012345678");
    p->BillNo = "1";
    p->SaleYN = "Y";
  });
  // Each kind on its own (a negative cash beside a positive deposit included), then an
  // easy-check row of a negative amount under a positive kind total.
  const struct {
    TwNumEdit* field;
    const char* amount;
    TwNumEdit* other;
    const char* message;
  } cases[] = {
      {p->wne_Cash, "-10000", nullptr, "현 금 금액을(를) 정확히 입력하십시오."},
      {p->wne_Cash, "-10000", p->wne_Deposit, "현 금 금액을(를) 정확히 입력하십시오."},
      {p->wne_Deposit, "-1", nullptr, "예 금 금액을(를) 정확히 입력하십시오."},
      {p->wne_Deposit_Trans, "-5000", nullptr, "선수금대체 금액을(를) 정확히 입력하십시오."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // All kinds go back to zero because one popup serves every case, and an amount left from the
    // case before could cause the refusal instead.
    for (TwNumEdit* kind : p->KindAmounts) kind->setValue(0);
    type(c.field, QString::fromLatin1(c.amount));
    if (c.other) type(c.other, "20000");
    // The first two cases expect the same text, so a message left over from the first would let
    // the second pass unnoticed.
    fx.messages.clear();
    p->bbtOK->click();
    EXPECT_EQ(fx.messages.lastText(), c.message);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(written(), 0);
  }

  // The two rows give -10,000 + 30,000 = 20,000, a positive total for the kind. A check of the
  // kind totals alone would accept that, so the refusal has to come from looking at each row, and
  // its message names row 1.
  for (TwNumEdit* kind : p->KindAmounts) kind->setValue(0);
  p->wne_CardParts->setFocus();
  for (const char* amount : {"-10000", "30000"}) {
    // Enter through the entry fields; the approval date's adds the row.
    for (const auto& [field, text] : {std::pair<QWidget*, QString>{p->wne_CardPartsAmt, amount},
                                      {p->edt_CardPartsNo, "9410120000001234"}, {p->edt_CardPartsHalbu, "0"},
                                      {p->edt_CardPartsValid, "2812"}, {p->edt_CardAgreeNo, "12345678"},
                                      {p->medAgreeDate, "20261221"}}) {
      type(field, text);
      QTest::keyClick(field, Qt::Key_Return);
    }
  }
  ASSERT_EQ(p->rgr_CardEasyGrid->rowCount(), 2);
  EXPECT_EQ(p->wne_CardParts->Value(), 20000);
  p->bbtOK->click();
  EXPECT_EQ(fx.messages.lastText(), "이지체크 1번 금액을(를) 정확히 입력하십시오.");
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(written(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, Kbh020Amounts, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
