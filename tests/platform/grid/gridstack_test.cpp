#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/grid/grid.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/gridparts.h"
#include "shell/exportgrid.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/shell/biffreader.h"
#include "tests/support/messages.h"

using namespace zelu::grid;

namespace {

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void saveShot(const QImage& image, const QString& name) {
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    image.save(QDir(dir).filePath(name));
}

// Pixels inside `rect` of `image` that `test` accepts.
template <class Test>
int countPixels(const QImage& image, const QRect& rect, Test test) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.rect().contains(x, y) && test(QColor(image.pixel(x, y)))) ++n;
  return n;
}

bool isDarkText(const QColor& c) { return qGray(c.rgb()) < 110; }

// A receivable-balance grid of nine groups: "MEMBER" (No. above Name), "THIS MONTH" (four
// amounts one above the other) and seven ageing groups, with a hidden row kind in front.
class BalanceGrid : public ::testing::Test {
 protected:
  static constexpr const char* kAgeing[] = {"Current", "30-59", "60-89", "90-119", "120-149", "150-179", "Over 180"};

  void SetUp() override {
    grid.resize(1000, 400);
    grid.addColumn("GUBUN", "GUBUN", 20).setVisible(false);
    grid.addColumn("ITEM", "No.", 60).setGroup("MEMBER", GroupLayout::Stacked);
    grid.addColumn("ITEM_NAME", "Name", 120).setGroup("MEMBER", GroupLayout::Stacked);
    const char* month[][2] = {{"BEGINNING", "Beginning"}, {"CHARGE", "Charge"}, {"COLLECTION", "Collection"}, {"ENDING", "Ending"}};
    for (auto& m : month) amount(m[0], m[1], "THIS MONTH");
    for (int k = 0; k < 7; ++k) amount(QString("BEFORE_%1").arg(k), "Balance", kAgeing[k]);
    grid.column(3).setFooter(FooterKind::Sum);
    grid.setFooterVisible(true);
    for (int r = 0; r < 3; ++r) {
      grid.appendRow();
      grid.setCell(r, 0, "1");
      grid.setCell(r, 1, QString("C%1").arg(r));
      grid.setCell(r, 2, QString("Card %1").arg(r));
      for (int c = 3; c < grid.columnCount(); ++c) grid.setCell(r, c, QString::number((r + 1) * 1000 + c));
    }
    grid.dataset()->mergeChanges();
    grid.show();
    grid.activateWindow();
    grid.setFocus();
    grid.setCurrentCell(0, 1);
  }

  void amount(const QString& field, const QString& title, const QString& group) {
    grid.addColumn(field, title, 80)
        .setType(DataType::Long)
        .setDisplayFormat("#,##0")
        .setGroup(group, GroupLayout::Stacked);
  }

  // The top column of each group, in display order.
  QList<int> groupTops() const { return {1, 3, 7, 8, 9, 10, 11, 12, 13}; }
  QPoint cellCentre(int row, int col) const { return grid.view()->visualRect(grid.gridModel()->index(row, col)).center(); }

  Grid grid;
  QAbstractItemModelTester tester{grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

}  // namespace

TEST_F(BalanceGrid, StackedGroupsLayOutHeaderCellsAndGroupIndex) {
  EXPECT_EQ(grid.stackDepth(), 4);
  EXPECT_EQ(grid.stackOf(5), QList<int>({3, 4, 5, 6}));
  EXPECT_TRUE(grid.stackOf(0).isEmpty());
  EXPECT_EQ(grid.view()->rowHeight(0), 18 * 4);  // the rows follow the deepest stack
  EXPECT_EQ(grid.header()->sizeHint().height(), 21 * 5);  // group title over four titles
  // Every field stays a column of its own, in display order (the export walks these).
  EXPECT_EQ(grid.visibleColumnsInDisplayOrder(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(grid.header()->sectionSize(1), 120);  // the widest of No. and Name

  // Each stacked cell is its own line of its group's cell, and a point finds it back.
  const QRect top = grid.view()->visualRect(grid.gridModel()->index(1, 3));
  for (int i = 0; i < 4; ++i) {
    const QRect line = grid.view()->visualRect(grid.gridModel()->index(1, 3 + i));
    EXPECT_EQ(line.left(), top.left());
    EXPECT_NEAR(line.top(), top.top() + 18 * i, 1);
    EXPECT_EQ(grid.view()->indexAt(line.center()), grid.gridModel()->index(1, 3 + i));
  }

  // A title click names the column whose title is under the mouse.
  QSignalSpy titles(&grid, &Grid::titleClick);
  const struct {
    int section, y, column;
  } clicks[] = {{1, 10, 1}, {1, 30, 1}, {1, 90, 2}, {3, 30, 3}, {3, 50, 4}, {3, 70, 5}, {3, 95, 6}, {13, 60, 13}};
  for (const auto& c : clicks) {
    const int x = grid.header()->sectionViewportPosition(c.section) + 10;
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {}, QPoint(x, c.y));
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.takeLast().at(0).toInt(), c.column) << "section " << c.section << " y " << c.y;
  }

  // The group under points of each group, 0 … 8; outside every group -1.
  const QList<int> tops = groupTops();
  for (int g = 0; g < tops.size(); ++g) {
    const int left = grid.header()->sectionViewportPosition(tops[g]);
    for (int dx : {1, grid.header()->sectionSize(tops[g]) - 2})
      for (int y : {2, 40, 100}) EXPECT_EQ(grid.groupAt(QPoint(left + dx, y)), g) << "group " << g;
  }
  const int end = grid.header()->sectionViewportPosition(13) + grid.header()->sectionSize(13);
  EXPECT_EQ(grid.groupAt(QPoint(end + 5, 10)), -1);

  // Hiding a column takes it out of its stack; the rows shrink with the deepest stack.
  grid.column(4).setVisible(false);
  grid.column(5).setVisible(false);
  EXPECT_EQ(grid.stackOf(3), QList<int>({3, 6}));
  EXPECT_EQ(grid.view()->rowHeight(0), 18 * 2);
  grid.column(4).setVisible(true);
  grid.column(5).setVisible(true);
  EXPECT_EQ(grid.view()->rowHeight(0), 18 * 4);

  grid.grab();  // paints header, stacked cells and footer without complaint
  saveShot(grid.grab().toImage(), "grid_stacked.png");
}

TEST_F(BalanceGrid, KeysMoveThroughStackedCells) {
  const struct {
    int key;
    Qt::KeyboardModifiers mods;
    int row, col;
  } steps[] = {
      {Qt::Key_Down, {}, 0, 2},      // No. → Name below it
      {Qt::Key_Down, {}, 1, 1},      // the stack's last line → next row's first
      {Qt::Key_Up, {}, 0, 2},        // and back
      {Qt::Key_Right, {}, 0, 5},     // at the same height in THIS MONTH: Collection
      {Qt::Key_Down, {}, 0, 6},      // Ending
      {Qt::Key_Left, {}, 0, 2},      // Name again
      {Qt::Key_Right, {}, 0, 5},
      {Qt::Key_Up, {}, 0, 4},
      {Qt::Key_Tab, {}, 0, 5},       // Tab goes through every cell in display order
      {Qt::Key_Backtab, {}, 0, 4},
      {Qt::Key_Right, {}, 0, 7},     // a group of one column
      {Qt::Key_Left, {}, 0, 3},
      {Qt::Key_End, {}, 0, 13},
      {Qt::Key_Tab, {}, 1, 1},       // past the last cell: the next row
      {Qt::Key_Home, {}, 1, 1},
      {Qt::Key_End, Qt::ControlModifier, 2, 13},
  };
  for (const auto& s : steps) {
    QTest::keyClick(grid.view(), Qt::Key(s.key), s.mods);
    EXPECT_EQ(grid.currentRow(), s.row) << "key " << s.key;
    EXPECT_EQ(grid.currentColumn(), s.col) << "key " << s.key;
  }
  // Enter goes on in the same order.
  grid.setCurrentCell(1, 2);
  QTest::keyClick(grid.view(), Qt::Key_Return);
  EXPECT_EQ(grid.currentColumn(), 3);
  QTest::keyClick(grid.view(), Qt::Key_Return);
  EXPECT_EQ(grid.currentColumn(), 4);
}

TEST_F(BalanceGrid, EditingAStackedCellWritesItsFieldAndRowState) {
  grid.setEditable(true);
  QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cellCentre(1, 5));
  ASSERT_EQ(grid.currentRow(), 1);
  ASSERT_EQ(grid.currentColumn(), 5);
  QTest::keyClick(grid.view(), '7');
  auto* edit = grid.view()->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(grid.view()->visualRect(grid.gridModel()->index(1, 5)).contains(edit->geometry()));
  QTest::keyClicks(edit, "00");
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(grid.cell(1, 5), "700");
  EXPECT_EQ(grid.cell(1, 4), "2004");  // the cells above and below keep theirs
  EXPECT_EQ(grid.cell(1, 6), "2006");
  EXPECT_EQ(grid.rowStatus(1), TEditStatus::Updated);
  EXPECT_EQ(grid.rowStatus(0), TEditStatus::Unchanged);
  EXPECT_EQ(grid.currentColumn(), 6);  // Enter went on down the stack
  EXPECT_EQ(grid.footerText(3), "6,009");
}

TEST_F(BalanceGrid, ExportWritesOneColumnPerField) {
  QTemporaryDir dir;
  const QString file = ExportGridToExcel(&grid, "Accounts Receivable Balance 1", false, dir.filePath("KES070"));
  const auto sheet = zelu::test::readBiff(readFile(file));
  ASSERT_TRUE(sheet.wellFormed);
  ASSERT_EQ(sheet.cells.size(), 1 + 14 + 3 * 14);
  const char* titles[] = {"GUBUN", "No.", "Name", "Beginning", "Charge", "Collection", "Ending"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(sheet.at(2, c)->text, titles[c]);
  EXPECT_EQ(sheet.at(4, 2)->text, "Card 1");
  EXPECT_EQ(sheet.at(4, 5)->number, 2005);
  EXPECT_EQ(sheet.at(5, 13)->number, 3013);
}

// Sale rows of two terminals: the terminal number is drawn once per run of equal numbers in
// the rows as shown.
TEST(GridBlankRepeats, RepeatsDrawnBlankAsShownAfterSortAndFilter) {
  QTemporaryDir dir;
  Grid grid;
  QAbstractItemModelTester tester(grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  grid.resize(400, 250);
  grid.addColumn("POS_NO", "POS번호", 70).setBlankRepeats().setFooter(FooterKind::Count);
  grid.addColumn("AMT", "판매금액", 90).setType(DataType::Long).setDisplayFormat("#,##0").setFooter(FooterKind::Sum);
  const char* pos[] = {"0001", "0002", "0001", "0002"};
  for (int r = 0; r < 4; ++r) {
    grid.appendRow();
    grid.setCell(r, 0, pos[r]);
    grid.setCell(r, 1, QString::number((r + 1) * 100));
  }
  grid.setFooterVisible(true);
  grid.show();

  auto shown = [&] {
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r) out << grid.gridModel()->index(r, 0).data().toString();
    return out.join('|');
  };
  auto stored = [&] {
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r) out << grid.cell(r, 0);
    return out.join('|');
  };
  EXPECT_EQ(shown(), "0001|0002|0001|0002");  // loaded order: nothing repeats

  grid.sortRows(0, Qt::AscendingOrder);
  EXPECT_EQ(shown(), "0001||0002|");
  EXPECT_EQ(stored(), "0001|0001|0002|0002");
  EXPECT_EQ(grid.footerText(0), "4");
  EXPECT_EQ(grid.footerText(1), "1,000");
  // What is painted: the repeated cell holds no text, the one above it does.
  grid.setCurrentCell(3, 1);
  const QImage shot = grid.view()->viewport()->grab().toImage();
  const QRect first = grid.view()->visualRect(grid.gridModel()->index(0, 0));
  const QRect repeat = grid.view()->visualRect(grid.gridModel()->index(1, 0));
  EXPECT_GT(countPixels(shot, first.adjusted(1, 1, -1, -1), isDarkText), 0);
  EXPECT_EQ(countPixels(shot, repeat.adjusted(1, 1, -1, -1), isDarkText), 0);
  saveShot(grid.grab().toImage(), "grid_repeats.png");

  // The export holds every value.
  const auto sheet = zelu::test::readBiff(readFile(ExportGridToExcel(&grid, {}, false, dir.filePath("KES020"))));
  ASSERT_TRUE(sheet.wellFormed);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(sheet.at(3 + r, 0)->text, grid.cell(r, 0));

  grid.sortRows(1, Qt::AscendingOrder);  // by amount: the terminals alternate again
  EXPECT_EQ(shown(), "0001|0002|0001|0002");
  grid.sortRows(1, Qt::DescendingOrder);
  EXPECT_EQ(shown(), "0002|0001|0002|0001");
  grid.dataset()->setFilter([](const Record& r) { return r.int64("AMT") != 300; });
  EXPECT_EQ(shown(), "0002||0001");  // 400, 200, 100 as shown

  // A changed cell redraws the row below it.
  QSignalSpy changed(grid.gridModel(), &QAbstractItemModel::dataChanged);
  grid.setCell(1, 0, "0001");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 2);
  EXPECT_EQ(shown(), "0002|0001|");
}

namespace {

// Card rows being corrected: an approval date checked when its cell is left and a validity
// that takes digits only. The check may show a box (here: a field of the window that takes
// the focus, as a message box does).
class CellChecks : public ::testing::Test {
 public:
  void SetUp() override {
    window.resize(500, 240);
    grid.setGeometry(0, 0, 500, 200);
    box.setGeometry(0, 210, 100, 20);
    grid.addColumn("CODE", "코드", 60);
    grid.addColumn("AGREE_DATE", "승인일자", 90);
    grid.addColumn("VALID_THRU", "유효기간", 60).setKeyHook([this](int, int, const QKeyEvent& key) {
      hookKeys << key.key();
      const bool keep = (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) || key.key() == Qt::Key_Backspace ||
                        key.key() == Qt::Key_Tab || key.key() == Qt::Key_Return || key.key() == Qt::Key_Escape;
      if (!keep) zelu::MessageService::show(zelu::MessageService::Kind::Info, "0 ~ 9 까지의 숫자를 입력하시기 바랍니다.");
      return keep;
    });
    grid.addColumn("AMT", "금액", 80).setType(DataType::Long);
    grid.setEditable(true);
    for (int r = 0; r < 3; ++r) {
      grid.appendRow();
      grid.setCell(r, 0, QString("C%1").arg(r));
      grid.setCell(r, 1, "20240101");
      grid.setCell(r, 2, "2612");
    }
    grid.dataset()->mergeChanges();
    QObject::connect(&grid, &Grid::cellExit, &grid, [this](int row, int col, bool* allow) {
      exits << QPoint(col, row);
      if (col == 1 && grid.cell(row, col).size() != 8) {
        *allow = false;
        if (showsBox) box.setFocus();
      }
    });
    window.show();
    window.activateWindow();
    grid.setFocus();
    grid.setCurrentCell(0, 1);
    exits.clear();
  }

  QLineEdit* editor() const {
    for (QLineEdit* e : grid.view()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
  // Starts typing into the current cell: the first key opens the editor.
  QLineEdit* typeInto(const QString& text) {
    QTest::keyClick(grid.view(), text[0].toLatin1());
    QLineEdit* edit = editor();
    if (edit) QTest::keyClicks(edit, text.mid(1));
    return edit;
  }

  QWidget window;
  Grid grid{&window};
  QLineEdit box{&window};
  bool showsBox = false;
  QAbstractItemModelTester tester{grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal};
  zelu::test::MessageRecorder messages;
  QList<QPoint> exits;  // (column, row) of each exit asked
  QList<int> hookKeys;
};

}  // namespace

TEST_F(CellChecks, RefusedExitKeepsCursorAndTypedTextWhateverTheWay) {
  const struct {
    const char* way;
    std::function<void(CellChecks&)> leave;
  } ways[] = {
      {"Tab", [](CellChecks& t) { QTest::keyClick(t.editor(), Qt::Key_Tab); }},
      {"Enter", [](CellChecks& t) { QTest::keyClick(t.editor(), Qt::Key_Return); }},
      {"arrow down", [](CellChecks& t) { QTest::keyClick(t.editor(), Qt::Key_Down); }},
      {"click", [](CellChecks& t) {
         const QPoint p = t.grid.view()->visualRect(t.grid.gridModel()->index(2, 3)).center();
         QTest::mouseClick(t.grid.view()->viewport(), Qt::LeftButton, {}, p);
       }},
      {"setCurrentCell", [](CellChecks& t) { EXPECT_FALSE(t.grid.setCurrentCell(0, 2)); }},
      {"post", [](CellChecks& t) { EXPECT_FALSE(t.grid.post()); }},
  };
  for (bool box : {false, true}) {
    for (const auto& w : ways) {
      SCOPED_TRACE(std::string(w.way) + (box ? ", the check shows a box" : ""));
      showsBox = box;
      grid.setFocus();
      QLineEdit* edit = typeInto("2024");
      ASSERT_NE(edit, nullptr);
      w.leave(*this);
      QApplication::processEvents();
      ASSERT_EQ(exits.size(), 1);
      EXPECT_EQ(exits.takeFirst(), QPoint(1, 0));
      EXPECT_EQ(grid.currentRow(), 0);
      EXPECT_EQ(grid.currentColumn(), 1);
      EXPECT_EQ(grid.cell(0, 1), "2024");  // the typed text is in the cell, and in the editor still open
      QLineEdit* open = editor();  // a click or the box took the focus: the editor opens again
      EXPECT_EQ(open == edit, !box && std::string(w.way) != "click");
      ASSERT_NE(open, nullptr);
      EXPECT_EQ(open->text(), "2024");
      EXPECT_TRUE(grid.view()->visualRect(grid.gridModel()->index(0, 1)).contains(open->geometry()));
      EXPECT_TRUE(open->hasFocus());
      QTest::keyClick(open, Qt::Key_Escape);  // the editor closes; the cell keeps what was committed
      QApplication::processEvents();
    }
  }
}

TEST_F(CellChecks, AllowedExitMovesAndAsksOncePerCell) {
  QLineEdit* edit = typeInto("20240229");
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(exits, QList<QPoint>({QPoint(1, 0)}));
  EXPECT_EQ(grid.cell(0, 1), "20240229");
  EXPECT_EQ(grid.currentColumn(), 2);
  EXPECT_EQ(grid.rowStatus(0), TEditStatus::Updated);

  // Arrow, click and code each ask once for the cell being left; the row exit comes after.
  QList<QString> order;
  QObject::connect(&grid, &Grid::cellExit, &grid, [&](int, int, bool*) { order << "cell"; });
  QObject::connect(&grid, &Grid::rowExit, &grid, [&](int, bool*) { order << "row"; });
  exits.clear();
  QTest::keyClick(grid.view(), Qt::Key_Down);
  QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, grid.view()->visualRect(grid.gridModel()->index(2, 0)).center());
  EXPECT_TRUE(grid.setCurrentCell(2, 3));
  EXPECT_TRUE(grid.setCurrentCell(2, 3));  // staying is no exit
  EXPECT_EQ(exits, QList<QPoint>({QPoint(2, 0), QPoint(2, 1), QPoint(0, 2)}));
  EXPECT_EQ(order, QList<QString>({"cell", "row", "cell", "row", "cell"}));
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_EQ(grid.currentColumn(), 3);
}

TEST_F(CellChecks, KeyHookSeesEachTypedKeyAndDropsOthers) {
  grid.setCurrentCell(0, 2);
  hookKeys.clear();
  // A dropped key that would open the editor: no editor, cell unchanged, the hook saw it once.
  QTest::keyClick(grid.view(), Qt::Key_A);
  EXPECT_EQ(hookKeys, QList<int>({Qt::Key_A}));
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(grid.cell(0, 2), "2612");
  EXPECT_EQ(messages.boxes().size(), 1);
  // Kept keys open the editor and go into it; a dropped one inside the editor changes nothing.
  QTest::keyClick(grid.view(), Qt::Key_1);
  QLineEdit* edit = editor();
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_X);
  QTest::keyClick(edit, Qt::Key_2);
  EXPECT_EQ(edit->text(), "12");
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(hookKeys, QList<int>({Qt::Key_A, Qt::Key_1, Qt::Key_X, Qt::Key_2, Qt::Key_Return}));
  EXPECT_EQ(grid.cell(0, 2), "12");
  EXPECT_EQ(messages.boxes().size(), 2);
  // Keys of other columns and moving keys are not the hook's.
  grid.setCurrentCell(1, 3);
  QTest::keyClick(grid.view(), Qt::Key_Left);
  QTest::keyClick(grid.view(), Qt::Key_Right);
  typeInto("5");
  EXPECT_EQ(hookKeys.size(), 5);
}

TEST(GridFooterStyle, ColoursBoldAndRowBackgroundAreDrawn) {
  Grid grid;
  grid.resize(420, 160);
  grid.addColumn("CNT", "건수", 80).setFooter(FooterKind::Count, "#,##0");
  grid.addColumn("AMT1", "발생금액", 110).setType(DataType::Long).setFooter(FooterKind::Sum, "#,##0").setFooterStyle(Qt::blue, true);
  grid.addColumn("AMT2", "입금액", 110).setType(DataType::Long).setFooter(FooterKind::Sum, "#,##0").setFooterStyle(Qt::blue);
  for (int r = 0; r < 3; ++r) {
    grid.appendRow();
    grid.setCell(r, 1, "1111111");
    grid.setCell(r, 2, "1111111");
  }
  const QColor skyBlue(0xA6, 0xCA, 0xF0);
  grid.setFooterVisible(true);
  grid.setFooterColor(skyBlue);
  grid.show();
  QApplication::processEvents();
  EXPECT_EQ(grid.footerText(1), grid.footerText(2));

  const QImage shot = grid.grab().toImage();
  saveShot(shot, "grid_footer.png");
  const auto* footer = grid.findChild<GridFooter*>();
  ASSERT_NE(footer, nullptr);
  const int x0 = grid.view()->viewport()->mapTo(&grid, QPoint(0, 0)).x();
  auto footerCell = [&](int col) {
    return QRect(x0 + grid.header()->sectionViewportPosition(col), footer->y(), grid.header()->sectionSize(col), footer->height())
        .adjusted(2, 2, -2, -2);
  };
  auto blue = [](const QColor& c) { return c.blue() > 150 && c.red() < 90 && c.green() < 90; };
  auto sky = [&](const QColor& c) { return c == skyBlue; };
  const int boldInk = countPixels(shot, footerCell(1), blue);
  const int plainInk = countPixels(shot, footerCell(2), blue);
  EXPECT_GT(plainInk, 0);
  EXPECT_GT(boldInk, plainInk);                        // the same text, drawn bold
  EXPECT_EQ(countPixels(shot, footerCell(0), blue), 0);  // the grid's own text colour
  EXPECT_GT(countPixels(shot, footerCell(0), isDarkText), 0);
  const QRect whole = footerCell(0);
  EXPECT_GT(countPixels(shot, whole, sky), whole.width() * whole.height() / 2);  // the row's background
  // The cells keep their own background.
  const QRect cell = grid.view()->visualRect(grid.gridModel()->index(0, 0)).translated(grid.view()->viewport()->mapTo(&grid, QPoint(0, 0)));
  EXPECT_EQ(countPixels(shot, cell, sky), 0);
}
