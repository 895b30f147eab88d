// A card payment's key is one row, and its network match names the payment and moves with it:
// the occurrence adjustment (KAI010) refuses a key another payment carries and carries the
// match of an edited key; the reconciliation (KAI043) matches and lists payments, not bills;
// stored matches get their payment's sequence on upgrade. On both backends.
#include <gtest/gtest.h>

#include <QApplication>

#include "accounting/cards/kai010.h"
#include "accounting/cards/kai043.h"
#include "platform/core/appclock.h"
#include "platform/db/schemarunner.h"
#include "platform/db/storedproc.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twmaskedit.h"
#include "shell/screenfactory.h"
#include "tests/accounting/cards/cardofficefixture.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

// Bill 0003 of place 3010 on 2 December 2026 pays by two cards; the network has the first.
class CardKeys : public CardOfficeTest {
 protected:
  void SetUp() override {
    CardOfficeTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('3010', '스키 렌탈', 'Y')");
    own("0003", 1, 20000, "2222000000006666", "10000003");
    own("0003", 2, 15000, "3333000000007777", "10000004");
    net("10000003", "2222-00**-****-6666", 20000);
  }
  void TearDown() override { screen.reset(); }

  void own(const char* bill, int paySeq, qint64 amount, const char* card, const char* agreeNo) {
    fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT, CARD_NO, "
            "VALID_THRU, AGREE_NO, AGREE_DATE, CARD_COMPANY_CODE, NORMAL_AGREE_YN) "
            "VALUES ('20261202', '3010', '01', :B, 'Y', :S, 'Y', :A, FN_ZA010MS_03(:C), '2812', :N, '20261202', '01', 'Y')",
            {{"B", bill}, {"S", paySeq}, {"A", amount}, {"C", card}, {"N", agreeNo}});
  }
  void net(const char* agreeNo, const char* card, qint64 amount) {
    fx.exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, CANCEL_YN, CARD_COMPANY_NAME) "
            "VALUES ('20261202', :N, :C, :A, 'Y', 'BC')",
            {{"N", agreeNo}, {"C", card}, {"A", amount}});
  }
  // Every network row as "approval no|amount|bill|payment sequence", by approval and amount.
  QStringList matches() {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT AGREE_NO, AGREE_AMT, BILL_NO, PAY_SEQ FROM KA040MS ORDER BY AGREE_NO, AGREE_AMT");
    QStringList out;
    while (q.next()) out << QStringList{q.str(0), q.str(1), q.str(2), q.str(3)}.join('|');
    return out;
  }
  // The own payments as "bill|payment sequence|amount".
  QStringList payments() {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT BILL_NO, PAY_SEQ, SALE_AMT FROM IA030MS ORDER BY BILL_NO, PAY_SEQ");
    QStringList out;
    while (q.next()) out << QStringList{q.str(0), q.str(1), q.str(2)}.join('|');
    return out;
  }

  template <class T>
  T* open(const char* program) {
    screen.reset(ScreenFactory::createProgram(program));
    screen->resize(1024, 700);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return static_cast<T*>(screen.get());
  }
  // KAI043 searched over 1-3 December: the own payments its error list shows, "bill|sequence|amount".
  QStringList unmatchedPayments() {
    auto* kai = open<TfrmKAI043>("KAI043");
    kai->med_sale_date_from->setText("20261201");
    kai->med_sale_date_to->setText("20261203");
    kai->bbtSearch->click();
    QStringList out;
    for (int r = 0; r < kai->RealGrid1->rowCount(); ++r)
      out << QStringList{kai->RealGrid1->cell(r, 5), kai->RealGrid1->cell(r, 6), kai->RealGrid1->cell(r, 7)}.join('|');
    return out;
  }
  // KAI010 on 2 December, approvals on line: one cell of a payment's row set as typed, the row
  // left, and the save answered yes. The box shown last, empty when none.
  QString editKey(int row, int col, const QString& text) {
    auto* kai = open<TfrmKAI010>("KAI010");
    kai->medSaleDate->setText("20261202");
    kai->cbbNormalAgreeYN->setCurrentIndex(TfrmKAI010::Normal);
    kai->bbtSearch->click();
    EXPECT_EQ(kai->rgrGrid->rowCount(), 2);
    EXPECT_TRUE(kai->rgrGrid->setCurrentCell(row, col));
    kai->rgrGrid->setCell(row, col, text);
    EXPECT_TRUE(kai->rgrGrid->setCurrentCell(1 - row, 10));
    fx.messages.clear();
    kai->bbtSave->click();
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    return fx.messages.boxes().size() > 1 ? fx.messages.lastText() : QString();
  }

  std::unique_ptr<QWidget> screen;
};

// A bill's second card payment without a network row stays on the error list once the first
// is matched, and is matched by a later comparison even under the first one's approval number.
TEST_P(CardKeys, EveryUnmatchedPaymentOfABillIsListedAndMatchedOnItsOwn) {
  compare();
  EXPECT_EQ(matches(), QStringList({"10000003|20000|0003|1"}));
  EXPECT_EQ(unmatchedPayments(), QStringList({"0003|2|15000"}));

  // The network's row of the second payment, under a number the own row lacks: the panel pairs them.
  net("10000014", "3333-00**-****-7777", 15000);
  fx.exec("UPDATE IA030MS SET AGREE_NO = '10000014' WHERE PAY_SEQ = 2");
  auto* kai = open<TfrmKAI043>("KAI043");
  kai->med_sale_date_from->setText("20261201");
  kai->med_sale_date_to->setText("20261203");
  kai->bbtSearch->click();
  ASSERT_EQ(kai->RealGrid2->rowCount(), 1);
  ASSERT_EQ(kai->RealGrid1->rowCount(), 1);
  for (zelu::grid::Grid* grid : {kai->RealGrid2, kai->RealGrid1}) {
    grid->setCurrentCell(0, 0);
    emit grid->view()->doubleClicked(grid->gridModel()->index(0, 0));
  }
  EXPECT_EQ(kai->panEachMenu->lbl_PaySeq->text(), "2");
  kai->panEachMenu->bbt_Menu_Save->click();
  EXPECT_EQ(kai->Message(), "자료를 저장했습니다.") << fx.messages.lastText().toStdString();
  EXPECT_EQ(matches(), QStringList({"10000003|20000|0003|1", "10000014|15000|0003|2"}));
  EXPECT_EQ(kai->RealGrid1->rowCount(), 0);
}

TEST_P(CardKeys, ALaterComparisonMatchesTheSecondPaymentOfOneApprovalNumber) {
  fx.exec("UPDATE IA030MS SET AGREE_NO = '10000003' WHERE PAY_SEQ = 2");
  compare();
  EXPECT_EQ(unmatchedPayments(), QStringList({"0003|2|15000"}));
  net("10000003", "3333-00**-****-7777", 15000);
  compare();
  EXPECT_EQ(matches(), QStringList({"10000003|15000|0003|2", "10000003|20000|0003|1"}));
  EXPECT_EQ(unmatchedPayments(), QStringList());
}

// A key edit to the key of another payment of the bill is refused before anything is stored; a
// key edit to a free key moves the payment's match along in the same save.
TEST_P(CardKeys, AnEditedKeyIsUniqueAndCarriesItsMatch) {
  compare();
  const QString taken = QStringLiteral("같은 키의 카드 발생 자료가 이미 있습니다.");
  const struct {
    int row, col;
    const char* text;
    bool refused;
    QStringList payments, matches, unmatched;
  } cases[] = {
      // 순번2 of the second payment onto the first's.
      {1, 4, "1", true, {"0003|1|20000", "0003|2|15000"}, {"10000003|20000|0003|1"}, {"0003|2|15000"}},
      // The matched payment to a free sequence, then to another bill.
      {0, 4, "3", false, {"0003|2|15000", "0003|3|20000"}, {"10000003|20000|0003|3"}, {"0003|2|15000"}},
      {1, 3, "0009", false, {"0003|2|15000", "0009|3|20000"}, {"10000003|20000|0009|3"}, {"0003|2|15000"}},
      {1, 4, "2", false, {"0003|2|15000", "0009|2|20000"}, {"10000003|20000|0009|2"}, {"0003|2|15000"}},
      // The open payment onto the moved one's bill.
      {0, 3, "0009", true, {"0003|2|15000", "0009|2|20000"}, {"10000003|20000|0009|2"}, {"0003|2|15000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.col) + " " + c.text);
    const QString shown = editKey(c.row, c.col, c.text);
    if (c.refused) EXPECT_TRUE(shown.startsWith(taken)) << shown.toStdString();
    else EXPECT_EQ(shown, "");
    EXPECT_EQ(payments(), c.payments);
    EXPECT_EQ(matches(), c.matches);
    EXPECT_EQ(unmatchedPayments(), c.unmatched);
  }
}

// Matches stored before the payment's sequence was kept get it where one payment fits: the one
// of the matched approval number (own or original), else the bill's only payment of its flag.
TEST_P(CardKeys, TheUpgradeNamesTheMatchedPaymentWhereOneFits) {
  zelu::test::TestDatabase tdb(GetParam(), false, false, 130);
  ZELU_REQUIRE_DB(tdb);
  zelu::db::SqlQuery q(tdb.db());
  const auto row = [&](const char* bill, const char* saleYn, int seq, const char* agreeNo, const char* orgNo) {
    q.run("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, AGREE_NO, "
          "ORG_AGREE_NO) VALUES ('20261202', '3010', '01', :B, :Y, :S, 1000, :N, :O)",
          {{"B", bill}, {"Y", saleYn}, {"S", seq}, {"N", agreeNo}, {"O", orgNo ? QString(orgNo) : QString()}});
  };
  const auto match = [&](const char* agreeNo, const char* bill, const char* saleYn) {
    q.run("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, AGREE_AMT, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN) "
          "VALUES ('20261202', :N, 1000, :D, '3010', '01', :B, :Y)",
          {{"N", agreeNo}, {"D", bill ? QString("20261202") : QString()}, {"B", bill ? QString(bill) : QString()},
           {"Y", saleYn ? QString(saleYn) : QString()}});
  };
  row("0001", "Y", 1, "A1", nullptr);
  row("0001", "Y", 2, "A2", nullptr);
  match("A2 ", "0001", "Y");  // the payment of its number (a blank after it)
  row("0002", "Y", 1, "B1", nullptr);
  match("ZZ", "0002", "Y");  // matched by hand under another number: the bill's only payment
  row("0003", "Y", 1, "C1", nullptr);
  row("0003", "Y", 2, "C1", nullptr);
  match("C1", "0003", "Y");  // two payments of its number: left open
  row("0004", "Y", 1, "D1", nullptr);
  row("0004", "N", 1, "D9", "D1");
  row("0004", "Y", 2, "D2", nullptr);
  match("D1", "0004", "N");  // a cancellation by its original number
  match("X1", "0005", "Y");  // a bill without rows
  match("U1", nullptr, nullptr);  // unmatched
  QString error;
  ASSERT_TRUE(zelu::db::SchemaRunner().apply(tdb.db(), false, &error)) << error.toStdString();
  EXPECT_EQ(zelu::test::RowsAsText(tdb.db(), "SELECT TRIM(AGREE_NO), COALESCE(PAY_SEQ, 0) FROM KA040MS ORDER BY 1"),
            QStringList({"A2/2", "C1/0", "D1/1", "U1/0", "X1/0", "ZZ/1"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, CardKeys, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
