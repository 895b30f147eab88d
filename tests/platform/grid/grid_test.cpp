/*
 * Drives the grid widget with real key presses and mouse clicks and checks what reaches its cells,
 * row states, footers and signals. The fixture supplies an unbound editable grid with three
 * unchanged rows, while the plain tests build their own grids, two of them bound to a dataset that
 * must stay in step with the cursor. Edits go through an editor that is opened by a key, filled
 * and committed with Return, and the event loop has to run before the stored value is read. Screen
 * handlers take part through signals, some of which carry a flag that refuses the action.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "platform/grid/grid.h"
#include "tests/platform/grid/qtprint.h"
#include "platform/grid/gridmodel.h"
#include "tests/support/messages.h"

using namespace zelu::grid;

namespace {

// An editable unbound grid: code (read-only), name (required), amount with a sum footer,
// a "Y"/"N" check column and a pick list; three rows, all unchanged.
class EditGrid : public ::testing::Test {
 protected:
  // Column numbers in the tests follow the order of these calls: CODE 0, NAME 1, AMT 2, USE_YN 3,
  // KIND 4. The amounts are 1000, 2000 and 3000, so the footer starts from a sum of 6000.
  void SetUp() override {
    grid.resize(600, 300);
    grid.addColumn("CODE", "코드", 60).setReadOnly(true);
    grid.addColumn("NAME", "이름", 120).setRequired(true);
    grid.addColumn("AMT", "금액", 90).setType(DataType::Long).setDisplayFormat("#,##0").setFooter(FooterKind::Sum);
    grid.addColumn("USE_YN", "사용", 40).setCheckBox();
    grid.addColumn("KIND", "구분", 80).setPickList({{"일반", "01"}, {"학생", "02"}});
    grid.setEditable(true);
    grid.setFooterVisible(true);
    const char* names[] = {"가", "나", "다"};
    for (int r = 0; r < 3; ++r) {
      grid.appendRow();
      grid.setCell(r, 0, QString("C%1").arg(r));
      grid.setCell(r, 1, QString::fromUtf8(names[r]));
      grid.setCell(r, 2, QString::number((r + 1) * 1000));
      grid.setCell(r, 3, "N");
      grid.setCell(r, 4, "01");
    }
    // Appended rows count as inserted, and stay so when edited. Merging makes them unchanged,
    // without which no test could see a row turn to updated.
    grid.dataset()->mergeChanges();
    grid.show();
    grid.activateWindow();
    grid.setCurrentCell(0, 1);
  }

  // Types text into the current cell as a user does: the first key opens the editor.
  void type(const QString& text) {
    // toLatin1 gives 0 for a Hangul letter, so 'x' is pressed instead just to open the editor; the
    // setText below replaces it.
    QTest::keyClick(grid.view(), text[0].toLatin1() ? text[0].toLatin1() : 'x');
    auto* edit = grid.view()->findChild<QLineEdit*>();
    // A failed assertion leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_NE(edit, nullptr);
    edit->setText(text);  // Hangul cannot be typed key by key; the editor gets the whole text
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();  // the editor commits after its key press
  }

  Grid grid;
  // Must stay declared after grid: members are built in this order, and the tester needs the
  // grid's model to exist. In Fatal mode the first inconsistent model signal ends the whole test
  // program.
  QAbstractItemModelTester tester{grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal};
  zelu::test::MessageRecorder messages;
};

}  // namespace

TEST_F(EditGrid, TypingMarksRowUpdatedAndEnterMovesOnSkippingReadOnly) {
  grid.setSkipReadOnly(true);
  QSignalSpy changed(&grid, &Grid::valueChanged);
  grid.setCurrentCell(1, 2);
  type("2500");
  EXPECT_EQ(grid.cell(1, 2), "2500");
  EXPECT_EQ(grid.displayText(1, 2), "2,500");
  EXPECT_EQ(grid.rowStatus(1), TEditStatus::Updated);
  EXPECT_EQ(grid.rowStatus(0), TEditStatus::Unchanged);
  EXPECT_EQ(changed.count(), 1);
  // 1000 + 2500 + 3000.
  EXPECT_EQ(grid.footerText(2), "6,500");  // the footer follows the edit

  // Enter moved on to the next cell; past the last column the next row starts at its first
  // editable column (CODE is read-only).
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.currentColumn(), 3);
  // The first Enter goes from USE_YN to KIND, the last column; the second wraps to row 2 and
  // passes over CODE to NAME.
  QTest::keyClick(grid.view(), Qt::Key_Return);
  QTest::keyClick(grid.view(), Qt::Key_Return);
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_EQ(grid.currentColumn(), 1);

  // Retyping the same value changes nothing.
  grid.setCurrentCell(0, 2);
  // The value goes through the editor and is committed like any other, so the comparison with the
  // stored value is what keeps the row unchanged.
  type("1000");
  EXPECT_EQ(grid.rowStatus(0), TEditStatus::Unchanged);
}

TEST_F(EditGrid, NewRowIsInsertedAndDeletedRowsAreKept) {
  QSignalSpy posted(&grid, &Grid::rowPosted);
  const int r = grid.appendRow();
  EXPECT_EQ(r, 3);
  EXPECT_EQ(grid.currentRow(), 3);
  EXPECT_EQ(grid.rowStatus(3), TEditStatus::Inserted);
  grid.setCurrentCell(3, 1);
  type("라");
  EXPECT_EQ(grid.rowStatus(3), TEditStatus::Inserted);
  grid.setCurrentCell(0, 1);  // leaving the new row posts it
  // The Enter that committed the name stayed inside the row, so the only post comes from leaving
  // it.
  ASSERT_EQ(posted.count(), 1);
  EXPECT_EQ(posted.at(0).at(0).toInt(), 3);

  bool vetoDelete = true;
  // The handler answers through the pointer while the signal is being emitted, so it must run
  // directly, before deleteRow reads the flag. The same holds for the other handlers that can
  // refuse.
  QObject::connect(&grid, &Grid::beforeDelete, &grid, [&](int, bool* allow) { *allow = !vetoDelete; });
  EXPECT_FALSE(grid.deleteRow(1));
  EXPECT_EQ(grid.rowCount(), 4);
  vetoDelete = false;
  EXPECT_TRUE(grid.deleteRow(1));
  EXPECT_EQ(grid.rowCount(), 3);
  ASSERT_EQ(grid.dataset()->deletedCount(), 1);
  EXPECT_EQ(grid.dataset()->deletedStatus(0), TEditStatus::Deleted);
  EXPECT_EQ(grid.dataset()->deletedValue(0, grid.dataset()->fieldIndex("NAME")).toString(), QString::fromUtf8("나"));
  // The rows left hold 1000 and 3000; the new row's empty amount adds nothing.
  EXPECT_EQ(grid.footerText(2), "4,000");

  bool vetoInsert = true;
  QObject::connect(&grid, &Grid::beforeInsert, &grid, [&](bool* allow) { *allow = !vetoInsert; });
  // A refused insert returns -1 instead of a row number, so callers must check it before using it
  // as an index.
  EXPECT_EQ(grid.appendRow(), -1);
  EXPECT_EQ(grid.rowCount(), 3);
}

TEST_F(EditGrid, VetoedRowExitKeepsTheCursor) {
  bool veto = true;
  int asked = -1;
  QObject::connect(&grid, &Grid::rowExit, &grid, [&](int row, bool* allow) {
    asked = row;
    *allow = !veto;
  });
  // The grid's current row and the dataset's record have to stay together: a refused exit may move
  // neither, whether it was asked for by key or by mouse.
  QTest::keyClick(grid.view(), Qt::Key_Down);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(grid.dataset()->recNo(), 0);
  const QRect cell = grid.view()->visualRect(grid.gridModel()->index(2, 1));
  QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(grid.currentRow(), 0);
  // Moving within the row is no exit.
  QTest::keyClick(grid.view(), Qt::Key_Right);
  EXPECT_EQ(grid.currentColumn(), 2);

  veto = false;
  QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_EQ(grid.dataset()->recNo(), 2);
}

TEST_F(EditGrid, RequiredColumnRefusesToPost) {
  grid.appendRow();
  grid.setCurrentCell(3, 2);
  type("5");
  // NAME is required and empty: the row cannot be left.
  EXPECT_FALSE(grid.setCurrentCell(0, 1));
  EXPECT_EQ(grid.currentRow(), 3);
  EXPECT_EQ(grid.currentColumn(), 1);
  EXPECT_EQ(messages.lastText(), QString::fromUtf8("이름을(를) 입력하여 주십시요."));
  type("마");
  EXPECT_TRUE(grid.setCurrentCell(0, 1));
}

TEST_F(EditGrid, CheckColumnStoresYAndN) {
  grid.setCurrentCell(2, 3);
  EXPECT_EQ(grid.gridModel()->index(2, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  QTest::keyClick(grid.view(), Qt::Key_Space);
  EXPECT_EQ(grid.cell(2, 3), "Y");
  EXPECT_EQ(grid.rowStatus(2), TEditStatus::Updated);
  const QRect cell = grid.view()->visualRect(grid.gridModel()->index(2, 3));
  QStyleOptionViewItem opt;
  opt.rect = cell;
  // The style reserves a place for the check box only when this feature is set; without it there
  // would be no box to aim the click at.
  opt.features = QStyleOptionViewItem::HasCheckIndicator;
  const QRect box = grid.view()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, grid.view());
  // The click has to land on the box itself. It flips the "Y" left by the space key back to "N".
  QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, box.center());
  EXPECT_EQ(grid.cell(2, 3), "N");
}

TEST_F(EditGrid, PickListShowsTextAndStoresCode) {
  EXPECT_EQ(grid.displayText(0, 4), QString::fromUtf8("일반"));
  grid.setCurrentCell(0, 4);
  QTest::keyClick(grid.view(), Qt::Key_F2);
  auto* combo = grid.view()->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("일반"));
  // Entry 1 is the second pair of the pick list, so the text 학생 is shown and its code 02 is
  // stored.
  combo->setCurrentIndex(1);
  QTest::keyClick(combo, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(grid.cell(0, 4), "02");
  EXPECT_EQ(grid.displayText(0, 4), QString::fromUtf8("학생"));
}

// Opens the editor of the first cell of a one-row editable grid, as F2 does.
static QLineEdit* editFirstCell(Grid& grid) {
  // The caller must have added a column first, as cell (0, 0) needs one. The result is null when
  // no line editor opened, so each caller asserts it; the view owns the editor, and it should not
  // be used once Return has closed it.
  grid.setEditable(true);
  grid.appendRow();
  grid.show();
  grid.setCurrentCell(0, 0);
  QTest::keyClick(grid.view(), Qt::Key_F2);
  return grid.view()->findChild<QLineEdit*>();
}

TEST(Grid, EditMaskStoresDigitsOnly) {
  Grid grid;
  grid.addColumn("SALE_DATE", "일자", 90).setEditMask("!9999-99-99;0;_");
  QLineEdit* edit = editFirstCell(grid);
  ASSERT_NE(edit, nullptr);
  // A masked editor takes keys from the cursor on, so typing has to start at the first position;
  // the dashes are passed over by themselves.
  edit->setCursorPosition(0);
  QTest::keyClicks(edit, "20240229");
  EXPECT_EQ(edit->displayText(), "2024-02-29");
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(grid.cell(0, 0), "20240229");

  // The middle part of the mask decides whether literals are stored: with 0 above the dashes were
  // dropped, with 1 here they stay. The leading "!" is left out of Qt's input mask, and each "0"
  // becomes "9".
  EditMask phone("!000-0000;1;_");
  EXPECT_EQ(phone.inputMask(), "999-9999;_");
  EXPECT_EQ(phone.storedText("123-4567"), "123-4567");
}

TEST(Grid, WholeNumberCellCutsATypedFraction) {
  // A "." typed into a whole-won cell never shifts the digits after it into the amount;
  // a cell that takes decimals keeps them.
  const struct {
    DataType type;
    const char* typed;
    const char* stored;
  } cases[] = {
      {DataType::Long, "1234.9", "1234"},   {DataType::Long, "-1,234.99", "-1234"}, {DataType::Long, "1234.9.5", "1234"},
      {DataType::Long, ".5", "0"},          {DataType::Long, "12a34", "1234"},     {DataType::Float, "12.75", "12.75"},
  };
  // For a whole number everything from the first point on is cut, while commas and letters are
  // merely dropped: "-1,234.99" gives -1234, "12a34" gives 1234, and ".5", with nothing before the
  // point, gives 0. Dropping the point as well would turn 1234.9 into 12349.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Grid grid;
    grid.addColumn("AMT", "금액", 90).setType(c.type);
    QLineEdit* edit = editFirstCell(grid);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    // Real key presses are needed here, because setText would go past any check the editor makes
    // on single keys.
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid.cell(0, 0), QString::fromLatin1(c.stored));
  }
}

TEST(Grid, BoundGridFollowsTheDatasetAndBack) {
  // Declared before the grid, so that the dataset outlives the grid bound to it.
  Dataset ds;
  ds.addField("CODE");
  ds.addField("AMT", DataType::Long);
  for (int i = 0; i < 250; ++i) {
    ds.appendRow();
    ds.setValue(i, "CODE", QString("R%1").arg(i));
    ds.setValue(i, "AMT", i);
  }
  ds.mergeChanges();
  // Appending leaves the last row current. Without this step the later last() would not change the
  // row, and there would be no rowChanged to count.
  ds.first();
  Grid grid;
  QAbstractItemModelTester tester(grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  grid.setDataset(&ds);
  grid.addColumn("CODE", "코드");
  grid.addColumn("AMT", "금액").setDisplayFormat("#,##0").setFooter(FooterKind::Sum);
  grid.resize(300, 200);
  grid.show();
  EXPECT_EQ(grid.rowCount(), 250);
  EXPECT_TRUE(grid.isBound());
  // 0 + 1 + ... + 249 = 249 * 250 / 2 = 31125.
  EXPECT_EQ(grid.footerText(1), "31,125");

  QSignalSpy rows(&grid, &Grid::rowChanged);
  ds.last();
  EXPECT_EQ(grid.currentRow(), 249);
  EXPECT_EQ(rows.count(), 1);
  grid.setCurrentCell(10, 0);
  EXPECT_EQ(ds.recNo(), 10);
  EXPECT_EQ(ds.str("CODE"), "R10");

  // The sort of a title click goes through the dataset; the grid shows it.
  grid.sortRows(1, Qt::DescendingOrder);
  EXPECT_EQ(grid.cell(0, 1), "249");
  // The sort moves R10 from row 10 to row 239, and the current record goes with it rather than
  // staying at the row number.
  EXPECT_EQ(ds.str("CODE"), "R10");
  EXPECT_EQ(grid.currentRow(), ds.recNo());

  // A new search replaces the rows; the grid and its footer follow.
  ds.clearRows();
  EXPECT_EQ(grid.rowCount(), 0);
  EXPECT_EQ(grid.footerText(1), "0");
}

// A bound dataset reads personal values in clear a screenful at a time: as many rows as the
// table shows, counted again when the grid grows or its rows get taller.
TEST(Grid, PersonalValuesAreReadInClearForTheRowsTheGridShows) {
  Dataset ds;
  ds.addField("ID");
  for (int i = 0; i < 300; ++i) ds.setValue(ds.appendRow(), "ID", QString("x:%1").arg(i));
  ds.mergeChanges();
  QList<qsizetype> batches;
  const Dataset::Protection protection{{"ID"}, {}, [&](const QStringList& stored) {
                                         batches << stored.size();
                                         QStringList clear;
                                         for (const QString& v : stored) clear << v.mid(2);
                                         return clear;
                                       }};
  Grid grid;
  grid.setDataset(&ds);
  grid.addColumn("ID", "번호");
  const struct {
    int height;
    int rowHeight;
    int from;
  } cases[] = {{200, 18, 0}, {500, 18, 100}, {500, 36, 200}};
  for (const auto& c : cases) {
    grid.setDefaultRowHeight(c.rowHeight);
    grid.resize(300, c.height);
    grid.show();
    // Lets the resize and painting finish first, so the viewport has its final height and no paint
    // reads rows in the middle of the measurement.
    QApplication::processEvents();
    ds.setRecNo(c.from);
    // Setting the protection again forgets the values read so far; the batches noted by earlier
    // painting are then cleared, so the next read is counted alone.
    ds.setProtection(protection);  // nothing read in clear yet
    batches.clear();
    EXPECT_EQ(ds.text(c.from, "ID"), QString::number(c.from));
    const int viewport = grid.view()->viewport()->height();
    // Rounds up, since a partly visible last row needs its value too: with rows of 18 pixels, a
    // height of 180 gives 10 rows and 181 gives 11.
    const int shown = (viewport + c.rowHeight - 1) / c.rowHeight;
    // The current row is the first of the window, so it adds no extra row to the batch. The
    // starting rows leave enough rows below them that the end of the data does not cut the window
    // short.
    EXPECT_EQ(batches, QList<qsizetype>{shown}) << c.height << " " << c.rowHeight;
    EXPECT_TRUE(ds.isDecoded(c.from + shown - 1));
    EXPECT_FALSE(ds.isDecoded(c.from + shown));
  }
}

TEST(Grid, ColumnsHideMoveAndGroup) {
  Grid grid;
  QAbstractItemModelTester tester(grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  grid.addColumn("A", "가");
  grid.addColumn("B", "나").setGroup("묶음");
  grid.addColumn("C", "다").setGroup("묶음");
  grid.addColumn("D", "라");
  grid.show();
  EXPECT_TRUE(grid.groupMode());
  EXPECT_EQ(grid.header()->sizeHint().height(), 42);  // two levels of 21 pixels
  grid.column(2).setVisible(false);
  EXPECT_TRUE(grid.view()->isColumnHidden(2));
  grid.header()->moveSection(3, 0);  // the user drags D to the front
  // Columns keep their own numbers when moved: the order on screen is 3, 0, 1, 2, and the hidden 2
  // is left out.
  EXPECT_EQ(grid.visibleColumnsInDisplayOrder(), QList<int>({3, 0, 1}));

  QSignalSpy titles(&grid, &Grid::titleClick);
  const int x = grid.header()->sectionViewportPosition(0) + 5;
  // Column 0 now stands second on screen, and the signal must still report 0. The height of 30
  // lies in the lower of the two title levels.
  QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {}, QPoint(x, 30));
  ASSERT_EQ(titles.count(), 1);
  EXPECT_EQ(titles.at(0).at(0).toInt(), 0);
  grid.setSortMark(0, SortMark::Descending);
  EXPECT_EQ(grid.header()->sortIndicatorSection(), 0);
  EXPECT_EQ(grid.sortMark(0), SortMark::Descending);
}

TEST(Grid, StylerAndFooterTextFromTheScreen) {
  Grid grid;
  grid.addColumn("NAME", "이름");
  grid.addColumn("AMT", "금액").setType(DataType::Long).setFooter(FooterKind::Sum, "#,##0");
  grid.addColumn("NOTE", "비고").setFooter(FooterKind::Text).setColor(Qt::yellow);
  for (int i = 0; i < 3; ++i) grid.setCell(grid.appendRow(), 1, QString::number(1000000 * (i + 1)));
  // Runs on top of the column's own settings: cell (0, 2) keeps its yellow because the styler
  // leaves its background alone.
  grid.setCellStyler([](int row, int col, CellStyle& s) {
    if (row == 1) s.background = Qt::red;
    if (col == 0) s.bold = true;
  });
  const QModelIndex i11 = grid.gridModel()->index(1, 1);
  EXPECT_EQ(i11.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(grid.gridModel()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
  EXPECT_TRUE(grid.gridModel()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
  // Right alignment was not asked for; it follows from the numeric type.
  EXPECT_EQ(i11.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

  int calls = 0;
  // The handler sets a footer text from inside the calculation. This must not start another one,
  // or the two would call each other without end; the count of 1 checks that.
  QObject::connect(&grid, &Grid::afterCalcFooters, &grid, [&] {
    ++calls;
    grid.setFooterText(2, QStringLiteral("%1건").arg(grid.rowCount()));
  });
  grid.recalcFooters();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(grid.footerText(1), "6,000,000");
  EXPECT_EQ(grid.footerText(2), QString::fromUtf8("3건"));
  EXPECT_EQ(calls, 1);  // nothing changed since: no second calculation
}
