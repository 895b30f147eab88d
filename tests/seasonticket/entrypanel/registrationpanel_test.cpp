#include <gtest/gtest.h>

#include "platform/grid/grid.h"
#include "seasonticket/entrypanel/registrationpanel.h"
#include "tests/seasonticket/common/seasonfixture.h"

using zelu::test::SeasonDataModule;

namespace {

// A found reception as the registration screens' grids hold it: the load reads each cell by
// its field name, so the grid's column order does not matter.
struct RowCase {
  bool handOut;
  const char* age;         // lblAge after the load
  const char* orgTicket;   // wlbOrgSeasonTicket_no
  const char* handOutDay;  // medBlood_AcceptDate
};

class RegistrationPanelLoad : public ::testing::TestWithParam<RowCase> {
 protected:
  RegistrationPanelLoad() : fx(zelu::test::TestBackend::Sqlite, true) {}
  SeasonDataModule fx;
};

TEST_P(RegistrationPanelLoad, ReadsCellsByFieldNameWhateverTheColumnOrder) {
  ZELU_REQUIRE_DATA_MODULE(fx);
  const RowCase& c = GetParam();
  RegistrationPanel panel;
  panel.Build(RegistrationPanel::Layout::Modification);
  panel.lblAge->setText("31");
  panel.edt_CompanyName->setText(QStringLiteral("그대로"));

  // The fields in an order of their own, the hand-out's selected fields only (no company).
  zelu::grid::Grid grid;
  const QList<std::pair<const char*, const char*>> row = {
      {"SEASON_SALE_AMT", "450000"}, {"YEAR_CHASU", "3"},          {"APPLICANT_NAME", "김배치"},
      {"ACCEPT_NO", "00042"},          {"SEASON_UNIT_AMT", "600000"}, {"AGE", "44"},
      {"SEASON_TICKET_NO", "6126000421"}, {"ORG_SEASON_TICKET_NO", "6126000111"},
      {"BLOOD_ACCEPT_DATE", "20261201"}, {"D_NAME", ""},             {"INTERNET_YN", "Y"}};
  for (const auto& [field, value] : row) grid.addColumn(QString::fromLatin1(field));
  const int r = grid.appendRow();
  for (int col = 0; col < row.size(); ++col) grid.setCell(r, col, QString::fromUtf8(row[col].second));

  panel.LoadRow(RegistrationPanel::GridRow(&grid, r), {.seasonYear = "2026", .handOut = c.handOut});

  EXPECT_EQ(panel.edt_AcceptNo->text(), "00042");
  EXPECT_EQ(panel.edtAcceptName->text(), QStringLiteral("김배치"));
  EXPECT_EQ(panel.edt_UnitAmt->Value(), 600000);
  EXPECT_EQ(panel.edt_SaleAmt->Value(), 450000);
  EXPECT_EQ(panel.edt_DCAmt->Value(), 150000);
  EXPECT_EQ(panel.edt_YearCnt1->text(), "3");
  EXPECT_EQ(panel.edt_YearCnt10->text(), "2");
  EXPECT_EQ(panel.wlbInternet_YN1->text(), "Internet");
  EXPECT_EQ(panel.edt_CompanyName->text(), QStringLiteral("그대로"));  // not selected: left as it was
  EXPECT_EQ(panel.lblAge->text(), c.age);
  EXPECT_EQ(panel.wlbOrgSeasonTicket_no->text(), c.orgTicket);
  EXPECT_EQ(panel.medBlood_AcceptDate->Text(), c.handOutDay);
  EXPECT_EQ(panel.medBlood_AcceptDate1->Text(), "20261201");

  // A name the grid spells its own way is read through an alias.
  zelu::grid::Grid other;
  other.addColumn("SEASON_TICKET_AMT");
  other.setCell(other.appendRow(), 0, "300000");
  const auto cells = RegistrationPanel::GridRow(&other, 0, {{"SEASON_SALE_AMT", "SEASON_TICKET_AMT"}});
  EXPECT_EQ(cells("SEASON_SALE_AMT"), std::optional<QString>("300000"));
  EXPECT_EQ(cells("ACCEPT_NO"), std::nullopt);
  EXPECT_EQ(RegistrationPanel::GridRow(&other, 1)("SEASON_TICKET_AMT"), std::nullopt);  // no such row
}

INSTANTIATE_TEST_SUITE_P(Screens, RegistrationPanelLoad,
                         ::testing::Values(RowCase{false, "44", "6126000111", ""},
                                           RowCase{true, "31", "6126000421", "20261201"}));

}  // namespace
