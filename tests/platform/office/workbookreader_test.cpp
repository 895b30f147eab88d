/*
 * Reads .xlsx and .xls workbooks and compares cell texts, used ranges, fills and error messages
 * with expected values. Most .xlsx files are put together in memory from XML parts, saved to a
 * temporary folder and opened from there, while the .xls is a stored file with the same sheets.
 * Reading has two stages, opening the workbook and then reading one sheet by index, and either can
 * fail with a message. Both formats are held to one table of common cells, so a change in how
 * values become text shows up in each.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/office/workbookreader.h"
#include "tests/platform/office/xlsxparts.h"
#include "tests/support/testpaths.h"

using namespace zelu::office;

namespace {

// Styles: 1 a built-in date, 2 a custom date and time, 3 a yellow fill.
const QByteArray kStyles = R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd\ hh:mm:ss"/></numFmts>
<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>
<fill><patternFill patternType="solid"><fgColor rgb="FFFFFF00"/><bgColor indexed="64"/></patternFill></fill></fills>
<cellStyleXfs count="1"><xf numFmtId="0" fillId="0"/></cellStyleXfs>
<cellXfs count="4"><xf numFmtId="0" fillId="0"/><xf numFmtId="14" fillId="0"/><xf numFmtId="164" fillId="0"/><xf numFmtId="0" fillId="2"/></cellXfs>
</styleSheet>)";

// Cells refer to these strings by position, from 0. The second is split into two formatted runs
// that must be joined to "비씨 카드", the space at the start of the second run included, while the
// phonetic text in rPh must be left out.
const QByteArray kShared = R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">
<si><t>카드번호</t></si><si><r><t>비씨</t></r><r><rPr><b/></rPr><t xml:space="preserve"> 카드</t></r><rPh sb="0" eb="1"><t>ignored</t></rPh></si>
<si><t>승인</t></si></sst>)";

// The approvals sheet: used range C3:F6, holes at C5 and F3.
const QByteArray kApprovals = xlsxparts::worksheet("C3:F6",
    R"(<row r="3"><c r="C3" t="s"><v>0</v></c><c r="D3" t="inlineStr"><is><t>인라인 글</t></is></c><c r="E3" t="s" s="3"><v>1</v></c></row>
<row r="4"><c r="C4"><v>1234567890123</v></c><c r="D4"><v>5</v></c><c r="E4"><v>12.5</v></c><c r="F4" s="1"><v>45292</v></c></row>
<row r="5"><c r="D5" s="2"><v>45292.75</v></c><c r="E5" t="b"><v>1</v></c><c r="F5"><f>D4+E4</f><v>17.5</v></c></row>
<row r="6"><c r="C6"><v>0.30000000000000004</v></c><c r="D6" t="str"><f>C3</f><v>합계</v></c><c r="E6" t="e"><v>#DIV/0!</v></c><c r="F6" t="b"><v>0</v></c></row>)");

// A1 refers to shared string 2, "승인", and B2 holds a plain number.
const QByteArray kFirst = xlsxparts::worksheet("A1:B2", R"(<row r="1"><c r="A1" t="s"><v>2</v></c></row><row r="2"><c r="B2"><v>7</v></c></row>)");

QByteArray readerFixture() {
  // The 1 makes the second sheet the active one, so a reader that simply takes the first sheet is
  // caught.
  return xlsxparts::workbook({{"첫시트", kFirst}, {"승인내역", kApprovals}}, 1, kShared, kStyles);
}

struct Expect {
  int row, column;
  const char* text;
};
// Cells both formats read alike (zero-based rows and columns).
const Expect kCommon[] = {
    {2, 2, "카드번호"}, {2, 4, "비씨 카드"}, {2, 5, ""}, {3, 2, "1234567890123"}, {3, 3, "5"}, {3, 4, "12.5"},
    {3, 5, "2024-01-01"}, {4, 2, ""}, {4, 3, "2024-01-01 18:00:00"}, {0, 0, ""}, {10, 10, ""},
};

std::unique_ptr<WorkbookReader> openOk(const QString& path) {
  QString error;
  auto reader = WorkbookReader::open(path, &error);
  // A failed expectation does not stop the test, and the null reader is still returned, so callers
  // assert on it before using it.
  EXPECT_TRUE(reader) << error.toStdString();
  return reader;
}

Sheet readOk(WorkbookReader& reader, int index) {
  Sheet sheet;
  QString error;
  EXPECT_TRUE(reader.readSheet(index, &sheet, &error)) << error.toStdString();
  return sheet;
}

}  // namespace

TEST(WorkbookReader, XlsxCellsByTheTextRule) {
  QTemporaryDir dir;
  auto reader = openOk(xlsxparts::save(QDir(dir.path()), "reader.xlsx", readerFixture()));
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->sheetNames(), QStringList({"첫시트", "승인내역"}));
  EXPECT_EQ(reader->activeSheet(), 1);
  const Sheet s = readOk(*reader, reader->activeSheet());
  EXPECT_EQ(s.name, "승인내역");
  // C3:F6 becomes row 2 and column 2 counted from zero, with four rows and four columns.
  EXPECT_EQ(s.usedRange.firstRow, 2);
  EXPECT_EQ(s.usedRange.firstColumn, 2);
  EXPECT_EQ(s.usedRange.rowCount(), 4);
  EXPECT_EQ(s.usedRange.columnCount(), 4);
  for (const Expect& e : kCommon) EXPECT_EQ(s.text(e.row, e.column), QString::fromUtf8(e.text)) << e.row << "," << e.column;
  // Formula cells give their stored result, so F5 reads "17.5" and not "D4+E4". Booleans read as
  // TRUE and FALSE, an error cell as its code, and 0.30000000000000004 loses its rounding noise.
  const Expect xlsxOnly[] = {{2, 3, "인라인 글"}, {4, 4, "TRUE"}, {5, 5, "FALSE"}, {4, 5, "17.5"},
                             {5, 2, "0.3"},      {5, 3, "합계"},    {5, 4, "#DIV/0!"}};
  for (const Expect& e : xlsxOnly) EXPECT_EQ(s.text(e.row, e.column), QString::fromUtf8(e.text)) << e.row << "," << e.column;
  // E3 uses style 3, whose fill color FFFFFF00 starts with the alpha byte, leaving yellow. C3
  // names no style, so it has no color at all.
  EXPECT_EQ(s.fill(2, 4), QColor(0xFF, 0xFF, 0x00));
  EXPECT_FALSE(s.fill(2, 2).isValid());

  const Sheet first = readOk(*reader, 0);
  EXPECT_EQ(first.text(0, 0), "승인");
  EXPECT_EQ(first.text(1, 1), "7");
}

// The committed .xls holds the same workbook, converted by LibreOffice.
TEST(WorkbookReader, XlsFixtureReadsToTheSameTexts) {
  auto reader = openOk(zelu::test::SourcePath(QStringLiteral("tests/platform/office/data/reader.xls")));
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->sheetNames(), QStringList({"첫시트", "승인내역"}));
  EXPECT_EQ(reader->activeSheet(), 0);  // .xls: the first sheet
  const Sheet s = readOk(*reader, 1);
  EXPECT_EQ(s.usedRange.firstRow, 2);
  EXPECT_EQ(s.usedRange.firstColumn, 2);
  EXPECT_EQ(s.usedRange.rowCount(), 4);
  for (const Expect& e : kCommon) EXPECT_EQ(s.text(e.row, e.column), QString::fromUtf8(e.text)) << e.row << "," << e.column;
  EXPECT_EQ(readOk(*reader, 0).text(1, 1), "7");
}

TEST(WorkbookReader, NumberAndDateTexts) {
  // Whole numbers keep all their digits at 13 places, but 1e20 changes to exponent form. 0.1 + 0.2
  // is not exactly 0.3 as a double, and the text must hide that.
  const std::pair<double, const char*> numbers[] = {
      {1234567890123, "1234567890123"}, {5, "5"}, {12.5, "12.5"}, {-0.25, "-0.25"}, {0, "0"},
      {0.1 + 0.2, "0.3"}, {1e20, "1e+20"}, {-3, "-3"}};
  for (auto [v, t] : numbers) EXPECT_EQ(numberText(v), t) << v;
  EXPECT_EQ(dateText(45292), "2024-01-01");
  // The fraction is the part of the day gone by, so .5 is noon; a serial without a fraction shows
  // no time at all.
  EXPECT_EQ(dateText(45292.5), "2024-01-01 12:00:00");
  // Excel counts a February 29 in 1900 that never existed, as serial 60. The serials on both sides
  // of it must still meet the calendar: 59 is February 28 and 61 is March 1.
  EXPECT_EQ(dateText(59), "1900-02-28");
  EXPECT_EQ(dateText(61), "1900-03-01");
  // The flag selects the 1904 date system, in which day 0 is 1904-01-01.
  EXPECT_EQ(dateText(0, true), "1904-01-01");
  EXPECT_EQ(dateText(1.99999999), "1900-01-02");  // rounds to the next day, not 24:00:00
  // Date letters count only outside quotes and color brackets: the d in [Red] and the word "day"
  // in quotes do not make a date, but the elapsed hours in [h] do.
  for (const char* code : {"yyyy-mm-dd", "[$-412]yyyy\"년\" m\"월\"", "hh:mm", "[h]:mm"})
    EXPECT_TRUE(isDateFormatCode(QString::fromUtf8(code))) << code;
  for (const char* code : {"#,##0", "0.00E+00", "[Red]#,##0", "\"day\"0", "General", "#,##0;[Red]-#,##0"})
    EXPECT_FALSE(isDateFormatCode(QString::fromUtf8(code))) << code;
}

// Sheet XML without row or cell numbers, cells out of order: placed as a program would.
TEST(WorkbookReader, CellsWithoutReferencesAndOutOfOrder) {
  QTemporaryDir dir;
  // The first row and its cells carry no references, so they take the first places, A1 and B1. Row
  // 5 comes before row 2 and C5 before A5, so a reader that counts cells in file order would
  // misplace them.
  const QByteArray sheet = xlsxparts::worksheet({}, R"(<row><c><v>1</v></c><c><v>2</v></c></row>
<row r="5"><c r="C5"><v>3</v></c><c r="A5"><v>4</v></c></row><row r="2"><c r="B2"><v>5</v></c></row>)");
  auto reader = openOk(xlsxparts::save(QDir(dir.path()), "order.xlsx", xlsxparts::workbook({{"S", sheet}}, 7)));
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->activeSheet(), 0);  // an active tab out of range falls back to the first
  const Sheet s = readOk(*reader, 0);
  EXPECT_EQ(s.text(0, 1), "2");
  EXPECT_EQ(s.text(4, 0), "4");
  EXPECT_EQ(s.text(4, 2), "3");
  EXPECT_EQ(s.text(1, 1), "5");
  // The cells reach down to row 5 and across to column C, which gives five rows and three columns
  // although rows 3 and 4 are absent.
  EXPECT_EQ(s.usedRange.rowCount(), 5);
  EXPECT_EQ(s.usedRange.columnCount(), 3);
}

namespace {

QByteArray compoundFile(const QStringList& streams) {
  // A compound file header and a directory naming the streams: the shape of an encrypted
  // .xlsx (its package sits in "EncryptedPackage").
  QByteArray data(512 * 3, '\0');
  data.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
  int at = 1024;
  for (const QString& s : streams) {
    // Names are stored as UTF-16, two bytes per character, and overwrite zeros of the same length,
    // so the size of the data does not change.
    QByteArray name(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    data.replace(at, name.size(), name);
    at += 128;
  }
  return data;
}

}  // namespace

TEST(WorkbookReader, BadInputGivesOneClearError) {
  QTemporaryDir dir;
  const QDir d(dir.path());
  const QByteArray good = readerFixture();
  // The cell is never closed before its row ends. The expected message names the sheet part and
  // the line where the XML breaks.
  QByteArray brokenXml = xlsxparts::workbook({{"S", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row>"}}, 0);
  // 40 MB of zeros packs into a small file, so only the unpacked size can give it away; the limit
  // set below is 16 MB.
  QByteArray zeros(40 << 20, '\0');
  const QByteArray bomb = xlsxparts::workbook({{"S", zeros}}, 0);
  zeros.clear();
  struct Case {
    const char* file;
    QByteArray data;
    const char* reason;
  };
  // Cutting the good workbook in half loses the zip directory, which sits at the end of the file.
  // The last case has the stream name of an .xls but nothing behind it, so it must fail as damaged
  // and not as an unknown format.
  const Case cases[] = {
      {"empty.xlsx", {}, "빈 파일입니다."},
      {"text.xlsx", "카드번호,승인번호\n1234,5678\n", "Excel 통합 문서(.xls, .xlsx)가 아닙니다."},
      {"truncated.xlsx", good.left(good.size() / 2), "압축 파일이 손상되었습니다."},
      {"broken.xlsx", brokenXml, "XML이 손상되었습니다. (xl/worksheets/sheet1.xml, 1행)"},
      {"encrypted.xlsx", compoundFile({"Root Entry", "EncryptionInfo", "EncryptedPackage"}),
       "암호가 걸린 통합 문서는 읽을 수 없습니다."},
      {"bomb.xlsx", bomb, "압축을 푼 크기가 한도(16 MB)를 넘습니다."},
      {"notworkbook.xlsx", xlsxparts::zip({{"word/document.xml", "<w/>"}}),
       "Excel 통합 문서가 아닙니다. (xl/workbook.xml 부분이 없습니다)"},
      {"garbage.xls", compoundFile({"Root Entry", "Workbook"}), "파일이 손상되었습니다."},
  };
  WorkbookLimits limits;
  limits.maxUnpackedBytes = 16 << 20;
  for (const Case& c : cases) {
    const QString path = xlsxparts::save(d, c.file, c.data);
    QString error;
    auto reader = WorkbookReader::open(path, &error, limits);
    Sheet sheet;
    // Some faults show only when the sheet is read, so a workbook that opens is read as well, and
    // the message may come from either stage.
    if (reader) reader->readSheet(reader->activeSheet(), &sheet, &error);
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.file) + ": " + QString::fromUtf8(c.reason)))
        << c.file << ": " << error.toStdString();
    // The reader's or the file system's own English stays in the log.
    EXPECT_FALSE(error.contains(QRegularExpression("[A-Za-z]{2,} [A-Za-z]{2,} [A-Za-z]{2,}"))) << error.toStdString();
  }
  QString error;
  EXPECT_FALSE(WorkbookReader::open(d.filePath("missing.xlsx"), &error, limits));
  EXPECT_EQ(error, QStringLiteral("missing.xlsx: 파일을 열 수 없습니다."));
}

TEST(WorkbookReader, CellLimitRefusesAHugeSheet) {
  QTemporaryDir dir;
  QByteArray rows;
  // arg() fills every %1 with the same row number, so row 100 holds 100 in A100. The sheet has 100
  // rows of two cells.
  for (int r = 1; r <= 100; ++r) rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c><c r=\"B%1\"><v>1</v></c></row>").arg(r).toUtf8();
  const QString path = xlsxparts::save(QDir(dir.path()), "big.xlsx", xlsxparts::workbook({{"S", xlsxparts::worksheet({}, rows)}}, 0));
  WorkbookLimits limits;
  // The 200 cells alone would fit in 250, yet this limit must refuse the sheet and 300 must accept
  // it, so what is counted comes to more than the cells with a value.
  limits.maxCells = 250;
  QString error;
  auto reader = WorkbookReader::open(path, &error, limits);
  ASSERT_TRUE(reader);
  Sheet s;
  EXPECT_FALSE(reader->readSheet(0, &s, &error));
  EXPECT_EQ(error, "big.xlsx: 셀 수가 한도(250개)를 넘습니다.");
  // A refused sheet is left without rows, so a caller cannot take part of it for the whole.
  EXPECT_TRUE(s.rows.empty());
  limits.maxCells = 300;
  // The limits are given when the workbook is opened, so the new one takes a new reader.
  reader = WorkbookReader::open(path, &error, limits);
  EXPECT_TRUE(reader->readSheet(0, &s, &error));
  EXPECT_EQ(s.text(99, 0), "100");
}
