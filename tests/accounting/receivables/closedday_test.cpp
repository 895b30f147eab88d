// A receivable collection whose date or processing date is a closed day, posted through the
// collection popup as the clerk does: refused with the way through the re-closing request,
// after the rollback, and nothing of the collection is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "accounting/receivables/kbi020_popup.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "shell/closedday.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/proccall.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;
using zelu::test::WithArg;

namespace {

class ClosedDayCollection : public ::testing::TestWithParam<TestBackend> {
 protected:
  ClosedDayCollection() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('1001', '프런트', '10', 'Y')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('J0003', '10', '객실'), ('Z0016', '110', '현금')");
    fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0012345678', '김미수')");
    fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('0012345678', '20261101', '1001', 50000)");
  }
  static void type(QWidget* field, const QString& text) {
    field->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
    QTest::keyClicks(field, text);
  }
  int written() {
    return fx.scalar("SELECT (SELECT COUNT(*) FROM KB020DS) + (SELECT COUNT(*) FROM KB030MS) + "
                     "(SELECT COUNT(*) FROM IA010MS) + (SELECT COUNT(*) FROM IA020MS)")
        .toInt();
  }

  zelu::test::SeasonDataModule fx;
};

TEST_P(ClosedDayCollection, ACollectionFeedingAClosedDayIsRefused) {
  struct Case {
    const char* name;
    QStringList closed;
    const char* collectionDate;
    const char* processingDate;
    const char* refusedDay;  // null: refused as processed apart
  };
  const Case cases[] = {
      {"CollectedOnAClosedDay", {"20261220"}, "20261220", "20261220", "2026-12-20"},
      {"CollectedOnAClosedDayBeforeAnother", {"20261219", "20261220"}, "20261219", "20261219", "2026-12-19"},
      {"CollectedInAClosedMonth", {"20261130"}, "20261130", "20261130", "2026-11-30"},
      // A processing date apart from the collection's is refused first: the two would fall on
      // different closings.
      {"ProcessedOnAClosedDay", {"20261220"}, "20261221", "20261220", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx.exec("DELETE FROM KE010MS");
    for (const QString& day : c.closed) fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", day}});
    auto p = zelu::test::openPopup<TfrmKBH020>([](TfrmKBH020* popup) {
      popup->wne_SaleAmt->setValue(50000);
      popup->wne_NoIpgumAmt->setValue(50000);
      popup->edtMemberNo->setText("0012345678");
      popup->BillNo = "1";
      popup->SaleYN = "Y";
    });
    type(p->medIpgumDate, c.collectionDate);
    type(p->medOrgDate, c.processingDate);
    type(p->wne_Cash, "30000");
    QTest::keyClick(p->wne_Cash, Qt::Key_Return);
    fx.messages.clear();
    p->bbtOK->click();
    EXPECT_EQ(fx.messages.lastText(),
              c.refusedDay ? kClosedDayText + QStringLiteral(" (마감일자 %1)\r").arg(c.refusedDay) +
                                 QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.")
                           : QStringLiteral("현 금: 처리일자(2026-12-20)가 입금일자(2026-12-21)와 다릅니다. "
                                            "처리일자를 입금일자와 같은 날로 입력하십시오."));
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(written(), 0);
  }
}

// The collection's procedures called as the popup calls them, without its check: each refuses
// a closed day, a date that is no calendar day, a negative amount and a code longer than its
// column on its own, alike on both backends, and nothing is written.
TEST_P(ClosedDayCollection, EachCollectionProcedureRefusesWhatThePopupRefusesOnItsOwn) {
  fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261220', 'Y')");
  using Params = zelu::test::ProcArgs;
  const Params settlement{{"ASALE_DATE", "20261221"}, {"AMEMBER_NO", "0012345678"}, {"AUPJANG_CODE", "9991"},
                          {"AREAL_DATE", "20261221"}, {"AREAL_UPJANG", "1001"},     {"APAY_CODE", "120"},
                          {"AINCOMING", "30000"},     {"AREMARKS", ""}};
  const Params bill{{"ASALE_DATE", "20261221"}, {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"},   {"ABILL_NO", "1"},
                    {"ABILL_SEQ", "1"},         {"ASALE_YN", "Y"},        {"AMENU_CODE", "0000000000"},
                    {"ASALE_AMT", "0"},         {"AMEMBER_NO", "0012345678"}};
  const Params payLine{{"ASALE_DATE", "20261221"}, {"AUPJANG_CODE", "9991"}, {"APOS_NO", "91"},  {"ABILL_NO", "1"},
                       {"ASALE_YN", "Y"},          {"APAY_CODE", "171"},     {"APAY_SEQ", "1"}, {"ASALE_AMT", "30000"},
                       {"AMEMBER_NO", "0012345678"}};
  const Params payment{{"AMEMBER_NO", "0012345678"}, {"AIPGUM_DATE", "20261221"}, {"AUPJANG_CODE", "9991"},
                       {"APOS_NO", "91"},            {"ABILL_NO", "1"},            {"ASALE_YN", "Y"},
                       {"APAY_CODE", "120"},         {"ASEQ_NO", "1"},             {"AIPGUM_AMT", "30000"},
                       {"AAGREE_NO", "30012345"},    {"AAGREE_DATE", "20261221"},  {"ANORMAL_AGREE_YN", "Y"}};
  const QString closed = kClosedDayText + QStringLiteral(" (마감일자 2026-12-20)\r") +
                         QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");
  zelu::test::ExpectRefusals(
      fx.db(),
      {{"SettlementOnAClosedDay", "PR_KBI020_04", WithArg(settlement, "ASALE_DATE", "20261220"), closed},
       {"SettlementProcessedOnAClosedDay", "PR_KBI020_04", WithArg(settlement, "AREAL_DATE", "20261220"), closed},
       {"SettlementOnNoDay", "PR_KBI020_04", WithArg(settlement, "ASALE_DATE", "20261345"),
        "입금일자이(가) 날짜가 아닙니다 (20261345)."},
       {"SettlementProcessedOnNoDay", "PR_KBI020_04", WithArg(settlement, "AREAL_DATE", "20260230"),
        "처리일자이(가) 날짜가 아닙니다 (20260230)."},
       {"SettlementUndated", "PR_KBI020_04", WithArg(settlement, "AREAL_DATE", ""), "처리일자이(가) 없습니다."},
       {"BillOnAClosedDay", "PR_KBI020_01", WithArg(bill, "ASALE_DATE", "20261220"), closed},
       {"BillOnNoDay", "PR_KBI020_01", WithArg(bill, "ASALE_DATE", "20261345"), "입금일자이(가) 날짜가 아닙니다 (20261345)."},
       {"PayLineOnAClosedDay", "PR_KBI020_03", WithArg(payLine, "ASALE_DATE", "20261220"), closed},
       {"PaymentOnAClosedDay", "PR_KBI020_02", WithArg(payment, "AIPGUM_DATE", "20261220"), closed},
       {"PaymentOnNoDay", "PR_KBI020_02", WithArg(payment, "AIPGUM_DATE", "20261301"),
        "입금일자이(가) 날짜가 아닙니다 (20261301)."},
       {"CardApprovedOnNoDay", "PR_KBI020_02", WithArg(payment, "AAGREE_DATE", "20261345"),
        "승인일자이(가) 날짜가 아닙니다 (20261345)."},
       {"SettlementOfANegativeAmount", "PR_KBI020_04", WithArg(settlement, "AINCOMING", "-10000"),
        "입금액에 음수는 입력할 수 없습니다 (-10000)."},
       {"PaymentOfANegativeAmount", "PR_KBI020_02", WithArg(payment, "AIPGUM_AMT", "-10000"),
        "입금액에 음수는 입력할 수 없습니다 (-10000)."},
       {"SettlementOfATenCharacterPayCode", "PR_KBI020_04", WithArg(settlement, "APAY_CODE", "1101101101"),
        "입금방법이(가) 3자를 넘습니다 (10자)."},
       // The smallest qint64 is negative too; a count beyond its INTEGER column is refused alike on both
       // backends (SQLite would store it, PostgreSQL fail); a count kept in text is a whole number.
       {"SettlementOfTheSmallestQint64", "PR_KBI020_04", WithArg(settlement, "AINCOMING", "-9223372036854775808"),
        "입금액에 음수는 입력할 수 없습니다 (-9223372036854775808)."},
       {"PaymentOfTheSmallestQint64", "PR_KBI020_02", WithArg(payment, "AIPGUM_AMT", "-9223372036854775808"),
        "입금액에 음수는 입력할 수 없습니다 (-9223372036854775808)."},
       {"BillOfAQuantityBeyondItsColumn", "PR_KBI020_01", bill + Params{{"ASALE_QTY", "2147483648"}},
        "수량이(가) 너무 큽니다 (2147483648)."},
       // The bill's one payment line is its first, and the collection prints no receipt count.
       {"PayLineOfASequenceBeyondItsColumn", "PR_KBI020_03", WithArg(payLine, "APAY_SEQ", "2147483648"),
        "결제순번이(가) 처리할 수 없는 값입니다 (2147483648)."},
       {"PaymentOfInstalmentsBeyondTheirColumn", "PR_KBI020_02", payment + Params{{"AHALBU_MONTH", "2147483648"}},
        "할부개월이(가) 너무 큽니다 (2147483648)."},
       {"BillOfAPrintCountThatIsNoNumber", "PR_KBI020_01", bill + Params{{"ASET_MENU_BILL_SEQ", "1회"}},
        "영수증 출력횟수이(가) 처리할 수 없는 값입니다 (1회)."},
       {"BillOfAPrintCount", "PR_KBI020_01", bill + Params{{"ASET_MENU_BILL_SEQ", "2"}},
        "영수증 출력횟수이(가) 처리할 수 없는 값입니다 (2)."},
       // On open calendar days each writes its row.
       {"Settlement", "PR_KBI020_04", settlement, ""},
       // A bill of the collection records no quantity and no amount: the money is its payment line's.
       {"BillOfAQuantity", "PR_KBI020_01", bill + Params{{"ASALE_QTY", "2147483647"}},
        "입금 영수증의 ASALE_QTY(2,147,483,647)은(는) 0이어야 합니다. 입금액은 결제 내역에 기록됩니다."},
       {"Bill", "PR_KBI020_01", bill, ""},
       {"PayLine", "PR_KBI020_03", payLine, ""},
       {"Payment", "PR_KBI020_02", payment, ""}},
      {{"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}}, [this] { return QString::number(written()); });
  EXPECT_EQ(written(), 4);
}

INSTANTIATE_TEST_SUITE_P(Backends, ClosedDayCollection, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
