// The deposit and the free registration called as another program would call them: the price
// is the fee menu's, read by the writer, and the codes the fee check requires are there. A bad
// call stores nothing and the money taken goes back.
#include <gtest/gtest.h>

#include "platform/db/storedproc.h"
#include "seasonticket/money/deposit.h"
#include "seasonticket/registration/kgi150_free.h"
#include "tests/seasonticket/registration/savefixture.h"

using zelu::test::TestBackend;

namespace {

// Member kind 60, ticket 10, phase 30, adult: listed at 600,000 and sold at 110,000 in season
// 2026 (menu P1); the same codes with no price (P0); member kind 88 at 1,000 (P88).
class SalePrice : public registrationsave::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    seasondeposit::RegisterDepositWriters();
    kgi150::RegisterFreeRegistrationWriter();
    zelu::db::SqlQuery(tdb->db()).run(
        "INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, "
        "MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) VALUES ('5057', '2026', 'P1', '60', '10', '30', '1', '1', '0', "
        "600000, 110000), ('5057', '2026', 'P0', '60', '10', '30', '1', '1', '0', 0, 0), "
        "('5057', '2026', 'P88', '88', '10', '30', '1', '1', '0', 1000, 1000)");
  }
  static kgi150::ReceptionRecord record(const QString& name, const QString& memberKind) {
    return registrationsave::Record(name, memberKind);
  }
  // 110,000 in cash for the menu P1, under a reserved number.
  seasondeposit::DepositInput deposit() {
    seasondeposit::DepositInput in;
    in.reception = record(QStringLiteral("가격"), "60");
    in.reception.unitAmt = 600000;
    in.reception.saleAmt = in.asked = in.cashTotal = 110000;
    in.salesMethod = "10";
    in.item.menuCode = "P1";
    in.acceptNo = seasonticket::ReserveAcceptNo(tdb->db(), "2026", "20261214");
    return in;
  }
  QString stored() {
    return scalar("SELECT (SELECT COUNT(*) FROM KG220MS) || '/' || (SELECT COUNT(*) FROM KG210MS) || '/' || "
                  "(SELECT COUNT(*) FROM IA010MS) || '/' || (SELECT COUNT(*) FROM IA020MS)");
  }
};

// Each call is refused with its reason, nothing is stored and the money goes back; the call as
// the screen makes it is saved at the menu's price.
TEST_P(SalePrice, TheDepositSellsAtTheMenusPriceOnly) {
  const struct {
    const char* what;
    void (*spoil)(seasondeposit::DepositInput&);
    QString why;
  } cases[] = {
      {"a price handed below the menu's",
       [](seasondeposit::DepositInput& in) { in.reception.saleAmt = in.asked = in.cashTotal = 1000; },
       QStringLiteral("요금이 다른 곳에서 변경되었습니다.")},
      {"a list price handed off the menu's", [](seasondeposit::DepositInput& in) { in.reception.unitAmt = 1; },
       QStringLiteral("요금이 다른 곳에서 변경되었습니다.")},
      {"a menu with no price", [](seasondeposit::DepositInput& in) { in.item.menuCode = "P0"; },
       QStringLiteral("판매 금액이 없습니다.")},
      {"a menu not on the list", [](seasondeposit::DepositInput& in) { in.item.menuCode = "P9"; },
       QStringLiteral("확인된 요금이 지금 입력된 코드의 요금이 아닙니다.")},
      {"the menu of another member kind",
       [](seasondeposit::DepositInput& in) {
         in.item.menuCode = "P88";
         in.reception.unitAmt = in.reception.saleAmt = in.asked = in.cashTotal = 1000;
       },
       QStringLiteral("확인된 요금이 지금 입력된 코드의 요금이 아닙니다.")},
      {"cash beyond the price", [](seasondeposit::DepositInput& in) { in.cashTotal = 150000; },
       QStringLiteral("결제 금액(150,000원)이 판매 금액(110,000원)보다 많습니다.")},
      {"no identification to derive adult/child from", [](seasondeposit::DepositInput& in) { in.reception.idNo7 = "88"; },
       QStringLiteral("대소구분")},
      {"no phase", [](seasondeposit::DepositInput& in) { in.reception.chasu.clear(); }, QStringLiteral("접수차수")},
      {"no ticket kind", [](seasondeposit::DepositInput& in) { in.reception.rateGubun.clear(); }, QStringLiteral("권종구분")},
      {"no issue kind", [](seasondeposit::DepositInput& in) { in.reception.issueGubun.clear(); }, QStringLiteral("발권종류")},
      {"no area", [](seasondeposit::DepositInput& in) { in.reception.areaCode.clear(); }, QStringLiteral("지역코드")},
      {"no named/unnamed", [](seasondeposit::DepositInput& in) { in.reception.signNosign.clear(); },
       QStringLiteral("기명/무기명")},
      {"no member kind in December", [](seasondeposit::DepositInput& in) { in.reception.memGubun.clear(); },
       QStringLiteral("필수입력항목인 회원구분이 선택되지 않았습니다.")},
  };
  const QString before = stored();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seasondeposit::DepositInput in = deposit();
    c.spoil(in);
    int givenBack = 0;
    seasondeposit::DepositHooks hooks;
    hooks.cancel = [&](const seasondeposit::DepositInput&) {
      ++givenBack;
      return seasondeposit::CancelOutcome{};
    };
    const seasondeposit::DepositResult result = seasondeposit::SaveDeposit(tdb->db(), in, hooks);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(givenBack, 1);
    ASSERT_FALSE(result.messages.isEmpty());
    EXPECT_TRUE(result.messages[0].text.contains(c.why)) << result.messages[0].text.toStdString();
    EXPECT_EQ(stored(), before);
  }
  ASSERT_TRUE(seasondeposit::SaveDeposit(tdb->db(), deposit()).saved);
  EXPECT_EQ(scalar("SELECT SEASON_UNIT_AMT || '/' || SEASON_SALE_AMT FROM KG220MS"), "600000/110000");
}

// By name, as another program calls it: a ticket of 110,000 handed at 1,000 is refused.
TEST_P(SalePrice, TheDepositByNameRefusesAPriceNotTheMenus) {
  seasondeposit::DepositInput in = deposit();
  in.reception.saleAmt = in.asked = in.cashTotal = 1000;
  zelu::db::ProcParams params = seasonticket::ReceptionParams(in.reception);
  const zelu::db::ProcParams paid = seasondeposit::PaymentParams(in);
  for (const QString& name : paid.names()) params.setValue(name, paid.value(name));
  const QString before = stored();
  zelu::db::DbTransaction tx(tdb->db());
  EXPECT_THROW(zelu::db::WriterRegistry::find("seasondeposit::SaveDeposit")(tdb->db(), params), zelu::db::ProcRefusal);
  tx.commit();
  EXPECT_EQ(stored(), before);
}

// The free registration needs the codes the fee check requires too, by name and as a function.
TEST_P(SalePrice, TheFreeRegistrationRefusesAReceptionWithoutItsCodes) {
  const QString before = stored();
  for (QString kgi150::ReceptionRecord::*code :
       {&kgi150::ReceptionRecord::chasu, &kgi150::ReceptionRecord::rateGubun,
        &kgi150::ReceptionRecord::issueGubun, &kgi150::ReceptionRecord::areaCode,
        &kgi150::ReceptionRecord::signNosign}) {
    kgi150::ReceptionRecord r = record(QStringLiteral("무료"), "30");
    r.*code = QString();
    EXPECT_THROW(kgi150::SaveFreeRegistration(tdb->db(), r), zelu::db::ProcRefusal);
    zelu::db::ProcParams params = seasonticket::ReceptionParams(r);
    zelu::db::DbTransaction tx(tdb->db());
    EXPECT_THROW(zelu::db::WriterRegistry::find("kgi150::SaveFreeRegistration")(tdb->db(), params),
                 zelu::db::ProcRefusal);
    tx.commit();
    EXPECT_EQ(stored(), before);
  }
  EXPECT_EQ(kgi150::SaveFreeRegistration(tdb->db(), record(QStringLiteral("무료"), "30")).acceptNo, "00001");
}

INSTANTIATE_TEST_SUITE_P(Backends, SalePrice, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
