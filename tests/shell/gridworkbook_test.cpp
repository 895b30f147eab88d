/*
 * Hands a grid over as a workbook and checks the file cell by cell. The handler for opening
 * documents is replaced, so handOver learns the path of the file instead of starting a program,
 * and WorkbookReader loads it from there. The same fixture rows go through an unbound grid and a
 * dataset-bound one, and expectFixture holds both to the same result. The open handler and the
 * hand-off folder are shared settings, so each test has to put them back.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTemporaryDir>

#include "platform/grid/grid.h"
#include "platform/grid/gridmodel.h"
#include "platform/office/desktop.h"
#include "platform/office/handoff.h"
#include "platform/office/workbookreader.h"
#include "shell/gridworkbook.h"

using namespace zelu::grid;
using namespace zelu::office;

namespace {

// Columns: name, hidden card number, amount (whole won), rate (decimal), long Korean note.
// Row 1 leaves the amount and the note empty.
const char* kTitles[] = {"고객명", "카드번호", "금액", "율", "비고"};
const QVariant kRows[][5] = {
    {"홍길동", "4512340000001234", qint64(1234567), 1.5, "강원도 평창군 대관령면 스키장 매표소 앞 카드 단말기"},
    {"김철수", "9410000000000001", QVariant(), 12.25, QVariant()},
    {"이영희", "0012", qint64(-5000), 0.0, "짧음"},
};
// The texts expected for kRows: the amount has no separators although its column shows "#,##0",
// 0.0 reads "0", a null reads as empty, and "0012" keeps its leading zeros.
const char* kExpected[][5] = {
    {"홍길동", "4512340000001234", "1234567", "1.5", "강원도 평창군 대관령면 스키장 매표소 앞 카드 단말기"},
    {"김철수", "9410000000000001", "", "12.25", ""},
    {"이영희", "0012", "-5000", "0", "짧음"},
};

// The order must match the values in kRows, which are set by column index. The hidden card number
// is expected in the file like the others.
void addColumns(Grid& grid) {
  grid.addColumn("NAME", kTitles[0]);
  grid.addColumn("CARD_NO", kTitles[1]).setVisible(false);
  grid.addColumn("AMT", kTitles[2]).setType(DataType::Long).setDisplayFormat("#,##0");
  grid.addColumn("RATE", kTitles[3]).setType(DataType::Float);
  grid.addColumn("NOTE", kTitles[4]);
}

// Hands the grid over with the open hook catching the file, then reads that file back.
Sheet handOver(Grid& grid) {
  QString opened;
  auto previous = setOpenDocumentHandler([&](const QString& path) {
    opened = path;
    return true;
  });
  QString error;
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
  // going on also lets the handler be restored, which matters since it refers to the local
  // variable opened.
  EXPECT_TRUE(HandGridToSpreadsheet(&grid, QColor(0xFF, 0xFF, 0x00), "KCS011", &error)) << error.toStdString();
  setOpenDocumentHandler(previous);
  Sheet sheet;
  auto reader = WorkbookReader::open(opened, &error);
  EXPECT_TRUE(reader && reader->readSheet(0, &sheet, &error)) << error.toStdString();
  return sheet;
}

void expectFixture(const Sheet& s) {
  // One title row and three data rows. A failed ASSERT leaves only this function, not the calling
  // test.
  ASSERT_EQ(s.usedRange.rowCount(), 4);
  ASSERT_EQ(s.usedRange.columnCount(), 5);
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(s.text(0, c), QString::fromUtf8(kTitles[c]));
    EXPECT_EQ(s.fill(0, c), QColor(0xFF, 0xFF, 0x00)) << c;
    EXPECT_FALSE(s.fill(1, c).isValid());
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(s.text(r + 1, c), QString::fromUtf8(kExpected[r][c])) << r << "," << c;
  // The long Korean note is wider than the short amounts, both wider than nothing.
  EXPECT_GT(s.columnWidth(4), s.columnWidth(2));
  EXPECT_GT(s.columnWidth(2), 0);
}

struct HandOffFolder {
  QTemporaryDir dir;
  HandOffFolder() { setHandOffFolder(dir.path()); }
  // This body runs before dir is destroyed, so the setting is reset before the folder is deleted.
  ~HandOffFolder() { setHandOffFolder({}); }
};

}  // namespace

TEST(HandGridToSpreadsheet, UnboundGridCellForCell) {
  HandOffFolder folder;
  Grid grid;
  addColumns(grid);
  for (const auto& row : kRows) {
    const int r = grid.appendRow();
    for (int c = 0; c < 5; ++c) grid.setCell(r, c, row[c]);
  }
  expectFixture(handOver(grid));
}

TEST(HandGridToSpreadsheet, BoundGridOverItsRowsCurrentRowUnmoved) {
  HandOffFolder folder;
  Dataset rows;
  for (const char* f : {"NAME", "CARD_NO"}) rows.addField(f);
  rows.addField("AMT", DataType::Long);
  rows.addField("RATE", DataType::Float);
  rows.addField("NOTE");
  rows.open();
  for (const auto& row : kRows) {
    const int r = rows.appendRow();
    for (int c = 0; c < 5; ++c) rows.setValue(r, c, row[c]);
  }
  Grid grid;
  grid.setDataset(&rows);
  addColumns(grid);
  QAbstractItemModelTester tester(grid.gridModel());
  // The middle row is current, so ending on either the first or the last row would be noticed.
  rows.setRecNo(1);
  int moves = 0;
  // Connected after setRecNo, so that move is not counted. The counter also catches a walk over
  // the rows that returns to row 1, which recNo alone would miss.
  QObject::connect(&rows, &Dataset::currentRowChanged, [&] { ++moves; });
  expectFixture(handOver(grid));
  EXPECT_EQ(rows.recNo(), 1);
  EXPECT_EQ(moves, 0);
}

TEST(HandGridToSpreadsheet, EmptyGridTitlesOnlyAndFailuresAnswerFalse) {
  HandOffFolder folder;
  Grid grid;
  addColumns(grid);
  const Sheet s = handOver(grid);
  EXPECT_EQ(s.usedRange.rowCount(), 1);
  EXPECT_EQ(s.text(0, 4), QString::fromUtf8("비고"));

  // A handler that answers false makes the whole hand-over answer false.
  auto previous = setOpenDocumentHandler([](const QString&) { return false; });
  EXPECT_FALSE(HandGridToSpreadsheet(&grid, Qt::yellow));
  setOpenDocumentHandler(previous);
  // Folders cannot be created under /proc, so writing the file fails; the HandOffFolder destructor
  // resets this path as well.
  setHandOffFolder("/proc/no-such-folder");
  QString error;
  EXPECT_FALSE(HandGridToSpreadsheet(&grid, Qt::yellow, {}, &error));
  EXPECT_FALSE(error.isEmpty());
}
