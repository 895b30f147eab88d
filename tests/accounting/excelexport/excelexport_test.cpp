/*
 * Checks a grid exported to a workbook by reading the written file back and comparing cells, fills
 * and row counts. A helper points the hand-off folder at a temporary directory and swaps the
 * document opener, both process-wide settings, for the length of one export. The same expectations
 * then serve a grid filled by hand and one bound to a dataset. The last test makes first the
 * writing, then the opening fail.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "accounting/excelexport/excelautomationexport.h"
#include "platform/grid/dataset.h"
#include "platform/grid/grid.h"
#include "platform/office/desktop.h"
#include "platform/office/handoff.h"
#include "platform/office/workbookreader.h"
#include "tests/support/messages.h"

using namespace zelu::grid;
using namespace zelu::office;

namespace {

// Name, a hidden card number between name and amount, amount.
const QVariant kRows[][3] = {{"홍길동", "4512340000001234", qint64(5000000000)}, {"김철수", "0012", qint64(-3000)}};

void addColumns(Grid& grid) {
  grid.addColumn("NAME", "고객명");
  grid.addColumn("CARD_NO", "카드번호").setVisible(false);
  grid.addColumn("AMT", "금액").setType(DataType::Long).setDisplayFormat("#,##0");
}

// Exports the grid with the desktop's opener catching the file, then reads that file back.
struct Export {
  QTemporaryDir dir;
  // Built before the constructor body runs the export, so messages raised during it are recorded
  // here.
  zelu::test::MessageRecorder boxes;
  Sheet sheet;
  bool answer = false;
  explicit Export(Grid& grid) {
    setHandOffFolder(dir.path());
    QString opened;
    // The lambda refers to a local variable, so the previous handler must be back before the
    // constructor ends.
    auto previous = setOpenDocumentHandler([&](const QString& path) {
      opened = path;
      return true;
    });
    answer = ExcelAutomationExport(&grid, "KCS011");
    setOpenDocumentHandler(previous);
    setHandOffFolder({});
    QString error;
    auto reader = WorkbookReader::open(opened, &error);
    EXPECT_TRUE(reader && reader->readSheet(0, &sheet, &error)) << error.toStdString();
  }
};

void expectTitles(const Sheet& s) {
  const QStringList titles{"고객명", "카드번호", "금액"};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(s.text(0, c), titles[c]);
    EXPECT_EQ(s.fill(0, c), QColor(0xFF, 0xFF, 0x00)) << c;
  }
}

void expectRows(const Sheet& s) {
  // ASSERT leaves only this helper; the calling test carries on after a wrong row count.
  ASSERT_EQ(s.usedRange.rowCount(), 3);
  EXPECT_EQ(s.text(1, 0), QStringLiteral("홍길동"));
  EXPECT_EQ(s.text(1, 1), QStringLiteral("4512340000001234"));  // the hidden column, in its place
  // 5000000000 does not fit in 32 bits, and the text read back has no grouping commas despite the
  // column's #,##0 format.
  EXPECT_EQ(s.text(1, 2), QStringLiteral("5000000000"));
  EXPECT_EQ(s.text(2, 2), QStringLiteral("-3000"));
  EXPECT_FALSE(s.fill(1, 0).isValid());
}

}  // namespace

TEST(ExcelAutomationExport, UnboundGridTitlesOnYellowHiddenColumnAndValues) {
  Grid grid;
  addColumns(grid);
  for (const auto& row : kRows) {
    const int r = grid.appendRow();
    for (int c = 0; c < 3; ++c) grid.setCell(r, c, row[c]);
  }
  Export out(grid);
  EXPECT_TRUE(out.answer);
  EXPECT_TRUE(out.boxes.boxes().isEmpty());
  expectTitles(out.sheet);
  expectRows(out.sheet);
}

TEST(ExcelAutomationExport, ListEndsOnItsLastRecordAndAnEmptyOneGivesTheTitleRow) {
  Dataset rows;
  rows.addField("NAME");
  rows.addField("CARD_NO");
  rows.addField("AMT", DataType::Long);
  rows.open();
  Grid grid;
  grid.setDataset(&rows);
  addColumns(grid);
  {
    Export empty(grid);
    EXPECT_TRUE(empty.answer);
    EXPECT_EQ(empty.sheet.usedRange.rowCount(), 1);
    expectTitles(empty.sheet);
  }
  for (const auto& row : kRows) {
    const int r = rows.appendRow();
    for (int c = 0; c < 3; ++c) rows.setValue(r, c, row[c]);
  }
  // Starts the export from the first record, so the final check shows that the cursor moved: with
  // two records the last one is number 1.
  rows.setRecNo(0);
  Export out(grid);
  expectTitles(out.sheet);
  expectRows(out.sheet);
  EXPECT_EQ(rows.recNo(), 1);
}

TEST(ExcelAutomationExport, AFailingWriterOrOpenerGivesTheMessage) {
  Grid grid;
  addColumns(grid);
  grid.setCell(grid.appendRow(), 0, "홍길동");
  zelu::test::MessageRecorder boxes;
  // No folder can be created under /proc, so writing fails here; the next export gets a usable
  // folder and meets only the refusing opener.
  setHandOffFolder("/proc/no-such-folder");
  EXPECT_FALSE(ExcelAutomationExport(&grid));
  setHandOffFolder({});
  auto previous = setOpenDocumentHandler([](const QString&) { return false; });
  QTemporaryDir dir;
  setHandOffFolder(dir.path());
  EXPECT_FALSE(ExcelAutomationExport(&grid));
  setHandOffFolder({});
  setOpenDocumentHandler(previous);
  // One message for each failed export.
  ASSERT_EQ(boxes.boxes().size(), 2);
  for (const auto& box : boxes.boxes()) {
    EXPECT_EQ(box.kind, zelu::MessageService::Kind::Info);
    EXPECT_EQ(box.text, QStringLiteral("Excel이 설치되어 있지 않습니다."));
  }
  EXPECT_EQ(grid.rowCount(), 1);
}
