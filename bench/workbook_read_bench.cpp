// Workbook reader benchmark: a month of card-network approvals, 20,000 rows × 39 columns
// (texts in the shared-string table, numbers, dates), read through WorkbookReader (open,
// active sheet, every cell as text) against unzipping the same sheet XML with QuaZip and
// scanning every token with QXmlStreamReader, bare, in the same run. Prints the ratio.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>
#include <map>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include "bench/runonce.h"
#include "bench/ratioreporter.h"
#include "platform/office/workbookreader.h"

namespace {

// Builds one xlsx package by hand, saves it to a temporary folder, and reads that same file in two
// ways. The cell texts are collected into a shared-string table while the sheet XML is generated,
// and the parts are then zipped in memory. Both benchmarks fetch the path before their loop, so
// building the workbook stays out of the timing. The bare side scans the sheet part alone, while
// the reader also has to turn each cell into text.
constexpr int kRows = 20000;
// Columns A to AM. The sheet's dimension is written out as A1:AM20000 in approvalsWorkbook(), so
// it has to be changed together with these two constants.
constexpr int kColumns = 39;

// Turns a zero-based column into its letters. There is no zero digit in this numbering, hence the
// c - 1 in each step: column 38 becomes 39, gives 'M' (38 % 26 = 12), goes on with 38 / 26 = 1,
// gives 'A', and ends as "AM".
QString columnName(int c) {
  QString name;
  for (++c; c > 0; c = (c - 1) / 26) name.prepend(QChar('A' + (c - 1) % 26));
  return name;
}

// An approvals workbook as a spreadsheet program saves one: shared strings, a date style.
QByteArray approvalsWorkbook() {
  QStringList shared;
  QHash<QString, int> index;
  // Returns a text's position in the shared-string table, adding it on first sight. The size is
  // read before the append, so the stored index is the place the text then takes.
  auto sst = [&](const QString& s) {
    auto it = index.find(s);
    if (it == index.end()) {
      it = index.insert(s, static_cast<int>(shared.size()));
      shared << s;
    }
    return *it;
  };
  QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:AM20000"/><sheetData>)";
  for (int r = 1; r <= kRows; ++r) {
    sheet += "<row r=\"" + QByteArray::number(r) + "\">";
    for (int c = 0; c < kColumns; ++c) {
      const QByteArray ref = (columnName(c) + QString::number(r)).toLatin1();
      if (c == 2 || c == 9 || c == 28) {  // dates
        // Style 1 is the second entry of cellXfs in styles.xml, a date format; without it the cell
        // would be a plain number. The serials run over 31 days, 45292 to 45322.
        sheet += "<c r=\"" + ref + "\" s=\"1\"><v>" + QByteArray::number(45292 + r % 31) + "</v></c>";
      } else if (c == 4 || c == 5 || c == 32) {  // amounts
        sheet += "<c r=\"" + ref + "\"><v>" + QByteArray::number(1000 * (r % 500) + c) + "</v></c>";
      } else {
        // Repeats on purpose, as real approvals do: the card number has 10,000 different values,
        // two columns hold one fixed text, and the other 30 have 200 each. That makes 16,002
        // shared strings for 660,000 text cells.
        const QString text = c == 0 ? QStringLiteral("승인") : c == 1 ? QStringLiteral("4512-34**-****-%1").arg(r % 10000, 4, 10, QChar('0'))
                           : c == 15 ? QStringLiteral("비씨카드") : QStringLiteral("값%1-%2").arg(c).arg(r % 200);
        sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(sst(text)) + "</v></c>";
      }
    }
    sheet += "</row>";
  }
  sheet += "</sheetData></worksheet>";
  QByteArray strings = R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
  // Can be written only after the sheet loop, when the table is complete, and in list order, since
  // cells refer to strings by position. The texts go in unescaped, so they must not contain & or
  // <.
  for (const QString& s : shared) strings += "<si><t>" + s.toUtf8() + "</t></si>";
  strings += "</sst>";
  const QByteArray rels = R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  const QByteArray ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const QList<QPair<QString, QByteArray>> parts = {
      {"_rels/.rels", rels + "<Relationship Id=\"rId1\" Type=\"" + ns + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="승인" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels", rels + "<Relationship Id=\"rId1\" Type=\"" + ns + "worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
                                         "<Relationship Id=\"rId2\" Type=\"" + ns + "sharedStrings\" Target=\"sharedStrings.xml\"/>" +
                                         "<Relationship Id=\"rId3\" Type=\"" + ns + "styles\" Target=\"styles.xml\"/></Relationships>"},
      {"xl/styles.xml", R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)"},
      {"xl/sharedStrings.xml", strings},
      {"xl/worksheets/sheet1.xml", sheet},
  };
  QByteArray out;
  QBuffer buffer(&out);
  QuaZip zip(&buffer);
  zip.open(QuaZip::mdCreate);
  // Each entry is closed before the next is opened, as the archive writes one entry at a time.
  for (const auto& [name, data] : parts) {
    QuaZipFile f(&zip);
    f.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
    f.write(data);
    f.close();
  }
  // Closing writes the zip directory, so the bytes in out are a readable archive only from here
  // on.
  zip.close();
  return out;
}

// The statics make and save the workbook on the first call; later calls return the same path. The
// file is closed when the lambda returns, and the folder lasts until the program ends.
QString fixturePath() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString p = dir.filePath(QStringLiteral("approvals.xlsx"));
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(approvalsWorkbook());
    return p;
  }();
  return path;
}

void BareUnzipScan(benchmark::State& state) {
  const QString path = fixturePath();
  qint64 tokens = 0;
  for (auto _ : state) {
    QuaZip zip(path);
    zip.open(QuaZip::mdUnzip);
    // Just the sheet part is unzipped; the shared strings and styles are left alone.
    zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml"));
    QuaZipFile file(&zip);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    // Reset in each pass, so the counter shows the tokens of one scan and not a running sum.
    tokens = 0;
    while (!xml.atEnd()) {
      xml.readNext();
      ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
  }
  state.counters["tokens"] = static_cast<double>(tokens);
}

void OurReader(benchmark::State& state) {
  const QString path = fixturePath();
  for (auto _ : state) {
    QString error;
    auto reader = zelu::office::WorkbookReader::open(path, &error);
    zelu::office::Sheet sheet;
    // The null test comes first, so a failed open reports its error without calling readSheet.
    if (!reader || !reader->readSheet(reader->activeSheet(), &sheet, &error)) state.SkipWithError(qPrintable(error));
    qint64 chars = 0;
    // Adding up the text lengths makes the reader deliver each cell as text, and the sum is kept
    // alive below so the loop cannot be optimized away.
    for (int r = 0; r < sheet.usedRange.rowCount(); ++r)
      for (int c = 0; c < kColumns; ++c) chars += sheet.text(r, c).size();
    benchmark::DoNotOptimize(chars);
  }
  // Counts cells, 780,000 per iteration.
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

BENCHMARK(BareUnzipScan)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));
BENCHMARK(OurReader)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The first two names must match the benchmark functions registered above.
  bench::RatioReporter reporter("OurReader", "BareUnzipScan", "reader / bare unzip + XML scan, 20,000 x 39");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
