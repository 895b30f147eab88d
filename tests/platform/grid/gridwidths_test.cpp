// Column widths follow the values in view: amounts, dates and codes are never cut, free text
// is cut only past a limit and then shows whole as a tooltip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include "platform/grid/grid.h"
#include "platform/grid/gridmodel.h"
#include "tests/support/cutvalues.h"

using namespace zelu::grid;

namespace {

const QString kRemark = QStringLiteral("고객 요청으로 다음 시즌까지 보관하고 환불은 창구에서 현금으로 처리함 (담당 홍길동)");

// A list as the screens declare it: columns as narrow as their titles, then loaded.
class NarrowGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.resize(900, 300);
    grid.addColumn("ACCEPT_DATE", "일자", 30).setType(DataType::Date).setDisplayFormat("yyyy-mm-dd");
    grid.addColumn("CODE", "코드", 30);
    grid.addColumn("SALE_AMT", "금액", 30).setType(DataType::Long).setDisplayFormat("#,##0").setFooter(FooterKind::Sum);
    grid.addColumn("REMARKS", "비고", 60);
    grid.addColumn("JAN_AMT", "잔액", 40)
        .setType(DataType::Long)
        .setDisplayFormat("#,##0")
        .setGroup("금액", GroupLayout::Stacked);
    grid.addColumn("DC_AMT", "할인", 40).setType(DataType::Long).setDisplayFormat("#,##0").setGroup("금액", GroupLayout::Stacked);
    grid.setFooterVisible(true);
    grid.show();
    Load(3, 120960000);
  }
  void Load(int rows, qint64 amount, const QString& remark = kRemark) {
    grid.clearRows();
    for (int r = 0; r < rows; ++r) {
      grid.appendRow();
      grid.setCell(r, 0, "20261214");
      grid.setCell(r, 1, "KGS070-0001");
      grid.setCell(r, 2, amount);
      grid.setCell(r, 3, remark);
      grid.setCell(r, 4, amount * 10);
      grid.setCell(r, 5, -amount);
    }
    grid.dataset()->mergeChanges();
    QApplication::processEvents();
  }
  int Width(int col) const { return grid.header()->sectionSize(col); }

  Grid grid;
};

}  // namespace

TEST_F(NarrowGrid, AmountsDatesCodesAndFootersAreShownWhole) {
  EXPECT_EQ(zelu::test::CutGridValues(&grid), QStringList());
  EXPECT_EQ(grid.displayText(0, 2), "120,960,000");
  EXPECT_EQ(grid.footerText(2), "362,880,000");
  EXPECT_FALSE(grid.isCellCut(0, 4));  // a stacked line, in its group's section
  EXPECT_FALSE(grid.isCellCut(0, 5));
}

TEST_F(NarrowGrid, LongFreeTextIsCutAtTheLimitWithItsWholeTextAsTooltip) {
  EXPECT_EQ(Width(3), Grid::kFreeTextWidth);
  EXPECT_TRUE(grid.isCellCut(0, 3));
  EXPECT_EQ(grid.gridModel()->index(0, 3).data(Qt::ToolTipRole).toString(), kRemark);
  EXPECT_FALSE(grid.gridModel()->index(0, 2).data(Qt::ToolTipRole).isValid());  // shown whole
  // Short free text widens its column as any value does.
  Load(3, 1, QStringLiteral("현금 환불"));
  EXPECT_FALSE(grid.isCellCut(0, 3));
  EXPECT_FALSE(grid.gridModel()->index(0, 3).data(Qt::ToolTipRole).isValid());
}

TEST_F(NarrowGrid, WidthsFollowThePageShown) {
  // A new search with narrow values gives the columns back their declared width (their title's
  // room at least).
  const int wide = Width(2);
  Load(3, 5);
  EXPECT_LT(Width(2), wide);
  EXPECT_EQ(zelu::test::CutGridValues(&grid), QStringList());

  // A wide amount far below the rows in view widens its column only once scrolled into view.
  Load(400, 5);
  grid.setCurrentCell(0, 0);  // back to the top: the appended rows left the last in view
  QApplication::processEvents();
  const int narrow = Width(4);
  grid.setCell(399, 4, qint64(98765432100000));
  QApplication::processEvents();
  EXPECT_EQ(Width(4), narrow);
  EXPECT_LT(Width(4), grid.valueWidth(399, 4));
  grid.setCurrentCell(399, 4);
  QApplication::processEvents();
  EXPECT_EQ(zelu::test::CutGridValues(&grid), QStringList());
  EXPECT_GE(Width(4), grid.valueWidth(399, 4));
}

TEST_F(NarrowGrid, CellsChangedInPlaceWidenTheirColumn) {
  grid.setCell(1, 1, "KGS070-0001-ABCDEFGH");  // a long code, no spaces
  grid.setCell(2, 0, "20261231");
  grid.setCell(0, 5, qint64(-9876543210));
  QApplication::processEvents();
  EXPECT_EQ(zelu::test::CutGridValues(&grid), QStringList());
}
