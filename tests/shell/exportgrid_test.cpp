/*
 * Exports grids to .xls files in a temporary folder and reads each file back with readBiff to
 * compare its cells. ExportGridToExcel answers with one string: the absolute path it wrote, or a
 * message starting with "^" when nothing was saved, so both outcomes are checked on the return
 * value. Each test builds its own grid and folder. Only the save dialog handler is shared, and
 * SaveDialogAnswer replaces it for one block and then puts the former one back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/grid/grid.h"
#include "platform/office/desktop.h"
#include "shell/exportgrid.h"
#include "tests/shell/biffreader.h"

using namespace zelu::grid;
using zelu::test::readBiff;

namespace {
using zelu::test::readFile;

// Answers the save dialog while alive: the name to choose, or a cancel.
class SaveDialogAnswer {
 public:
  explicit SaveDialogAnswer(std::optional<QString> answer) {
    // The handler writes into this object through the captured pointer, so the object has to stay
    // in place until the destructor removes the handler.
    previous_ = zelu::office::setSaveDialogHandler([this, answer](const QString& preset, const QString& filter) {
      preset_ = preset;
      filter_ = filter;
      return answer;
    });
  }
  ~SaveDialogAnswer() { zelu::office::setSaveDialogHandler(previous_); }
  QString preset_, filter_;

 private:
  zelu::office::SaveDialogHandler previous_;
};

// An unbound grid with one column of every kind the export rules tell apart.
struct ExportGrid {
  Grid grid;
  ExportGrid() {
    grid.addColumn("NAME", "이름");
    grid.addColumn("AMT", "금액").setType(DataType::Long).setDisplayFormat("#,##0");
    grid.addColumn("SALE_DATE", "일자").setType(DataType::Long).setDisplayFormat("0000-00-00");
    grid.addColumn("RATE", "율").setType(DataType::Float);
    grid.addColumn("SEQ", "순번").setType(DataType::Byte);
    grid.addColumn("HIDDEN", "숨김").setType(DataType::Small).setVisible(false);
    // The values follow the order of the addColumn calls. The second row is all empty strings, to
    // show what an empty cell becomes in text and number columns.
    const char* rows[][6] = {{"홍길동", "1234567", "20240229", "1.5", "7", "3"}, {"", "", "", "", "", ""}};
    for (auto& r : rows) {
      const int row = grid.appendRow();
      for (int c = 0; c < 6; ++c) grid.setCell(row, c, QString::fromUtf8(r[c]));
    }
  }
};

}  // namespace

TEST(ExportGridToExcel, EveryColumnAndNumbersByDataType) {
  QTemporaryDir dir;
  ExportGrid g;
  // With false the dialog is skipped and the given name is used directly; it has no extension, so
  // the result shows ".xls" being added.
  const QString result = ExportGridToExcel(&g.grid, QString::fromUtf8("신용카드 내역"), false, dir.filePath("KAS010"));
  EXPECT_EQ(result, QDir(dir.path()).absoluteFilePath("KAS010.xls"));
  const auto sheet = readBiff(readFile(result));
  ASSERT_TRUE(sheet.wellFormed);
  // One title, six headings and two rows of six cells make 19 records, so empty cells are written
  // too.
  ASSERT_EQ(sheet.cells.size(), 1 + 6 + 12);
  EXPECT_EQ(sheet.at(0, 0)->text, QString::fromUtf8("신용카드 내역"));
  const char* titles[] = {"이름", "금액", "일자", "율", "순번", "숨김"};  // hidden columns too
  // Headings stand in sheet row 2 and data starts in row 3, so grid row r is sheet row r + 3.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(sheet.at(2, c)->text, QString::fromUtf8(titles[c]));

  EXPECT_EQ(sheet.at(3, 0)->text, QString::fromUtf8("홍길동"));
  ASSERT_TRUE(sheet.at(3, 1)->isNumber());  // long with "#,##0"
  EXPECT_EQ(sheet.at(3, 1)->number, 1234567);
  EXPECT_FALSE(sheet.at(3, 2)->isNumber());  // long whose format holds "-": text
  EXPECT_EQ(sheet.at(3, 2)->text, "20240229");
  EXPECT_TRUE(sheet.at(3, 3)->isNumber());
  EXPECT_EQ(sheet.at(3, 3)->number, 1.5);
  EXPECT_FALSE(sheet.at(3, 4)->isNumber());  // byte is not a number kind
  EXPECT_TRUE(sheet.at(3, 5)->isNumber());
  EXPECT_TRUE(sheet.at(4, 1)->isNumber());  // an empty number cell is 0
  EXPECT_EQ(sheet.at(4, 1)->number, 0);
  EXPECT_EQ(sheet.at(4, 0)->text, "");

  // Without a title there is no record at row 0.
  const auto untitled = readBiff(readFile(ExportGridToExcel(&g.grid, "", false, dir.filePath("b.xls"))));
  EXPECT_EQ(untitled.at(0, 0), nullptr);
  EXPECT_EQ(untitled.cells.size(), 6 + 12);
}

TEST(ExportGridToExcel, DialogNameRuleAndErrors) {
  QTemporaryDir dir;
  ExportGrid g;
  {
    // The chosen "list.txt" becomes "list.xls": the extension is replaced, not appended to.
    SaveDialogAnswer chosen(dir.filePath("list.txt"));
    EXPECT_EQ(ExportGridToExcel(&g.grid, "", true, "KAI050"), QDir(dir.path()).absoluteFilePath("list.xls"));
    EXPECT_EQ(chosen.preset_, "KAI050");
    EXPECT_EQ(chosen.filter_, QString::fromUtf8("Excel 파일(*.xls)"));
    EXPECT_TRUE(QFile::exists(dir.filePath("list.xls")));
    EXPECT_FALSE(QFile::exists(dir.filePath("list.txt")));
  }
  {
    // Cancelling writes nothing, not even under the preset name.
    SaveDialogAnswer cancel(std::nullopt);
    // The preset is a full path here, so a file written under it despite the cancel would be
    // found.
    const QString preset = dir.filePath("KAI060");
    EXPECT_EQ(ExportGridToExcel(&g.grid, "", true, preset), QString::fromUtf8("^저장할 파일 이름을 지정하지 않았습니다."));
    EXPECT_FALSE(QFile::exists(preset + ".xls"));
  }
  // An empty name without the dialog ends in the same message as a cancelled dialog.
  EXPECT_EQ(ExportGridToExcel(&g.grid, "", false, ""), QString::fromUtf8("^저장할 파일 이름을 지정하지 않았습니다."));
  // Missing folders are not created; the failed write has its own message.
  EXPECT_EQ(ExportGridToExcel(&g.grid, "", false, dir.filePath("no/such/dir/x")),
            QString::fromUtf8("^Excel 파일로 저장할 수 없습니다."));
}

TEST(ExportGridToExcel, MoreRowsThanTheFileHoldsAreRefused) {
  QTemporaryDir dir;
  Dataset rows;
  rows.addField("N", DataType::Long);
  // One row over the limit, the smallest count that must be refused.
  for (int i = 0; i < kMaxExportRows + 1; ++i) rows.appendRow();
  Grid grid;
  grid.setDataset(&rows);
  grid.addColumn("N", "N");
  Dataset* ds = &rows;
  const QString path = dir.filePath("big.xls");
  EXPECT_EQ(ExportGridToExcel(&grid, "", false, path), QLatin1Char('^') + ExportRowLimitMessage());
  EXPECT_FALSE(QFile::exists(path));
  ds->deleteRow(0);  // exactly as many rows as the file holds: the last is sheet row 65535
  // After the deletion the last index is kMaxExportRows - 1. Marking that row with 42 proves that
  // the final record is really the last row, not an earlier one.
  ds->setValue(kMaxExportRows - 1, 0, qint64(42));
  const auto sheet = readBiff(readFile(ExportGridToExcel(&grid, "", false, path)));
  ASSERT_TRUE(sheet.wellFormed);
  EXPECT_EQ(sheet.cells.last().row, 65535);
  EXPECT_EQ(sheet.cells.last().number, 42);
}
