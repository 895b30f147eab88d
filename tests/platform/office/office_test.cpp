/*
 * Checks the writer of old binary .xls files, the rule for naming them, and the hooks that replace
 * the save dialog and the opening of a document. The record builders are compared with exact bytes
 * first; the file test then uses those same builders to say what a finished file must hold. The
 * hooks are shared by the whole process, so a test that sets one puts the previous one back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/office/biffwriter.h"
#include "platform/office/desktop.h"

using zelu::office::BiffWriter;

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }
}  // namespace

TEST(BiffRecords, LayoutByteForByte) {
  // A record starts with a two-byte type and a two-byte length, low byte first, and the length
  // leaves out these four bytes. The label below has length 11: row, column, format and text size
  // take 8, its text 3. Column 258 is 0x0102 and so appears as 02 01.
  EXPECT_EQ(BiffWriter::bofRecord(), hex("0908 0800 0000 1000 0000 0000"));
  EXPECT_EQ(BiffWriter::eofRecord(), hex("0a00 0000"));
  // "가A" in CP949 is B0 A1 41: three bytes.
  EXPECT_EQ(BiffWriter::labelRecord(3, 258, QString::fromUtf8("가A")),
            hex("0402 0b00 0300 0201 0000 0300 b0a1 41"));
  // 1234 as an IEEE double is 40 93 48 00 00 00 00 00, written little-endian.
  EXPECT_EQ(BiffWriter::numberRecord(65535, 1, 1234), hex("0302 0e00 ffff 0100 0000 0000 0000 0048 9340"));
  EXPECT_EQ(BiffWriter::numberRecord(0, 0, -0.5), hex("0302 0e00 0000 0000 0000 0000 0000 0000 e0bf"));
  EXPECT_EQ(BiffWriter::labelRecord(0, 0, ""), hex("0402 0800 0000 0000 0000 0000"));
}

TEST(BiffRecords, LongTextIsCutAtACharacterBoundary) {
  const QString text = QString("A") + QString(40000, QChar(0xAC00));  // 1 + 80000 bytes
  const QByteArray r = BiffWriter::labelRecord(0, 0, text);
  // The text size sits at offset 10, after the four header bytes and three two-byte fields. The
  // casts to quint8 keep a byte above 127 from being sign-extended and spoiling the sum.
  const int n = static_cast<quint8>(r[10]) | static_cast<quint8>(r[11]) << 8;
  EXPECT_EQ(n, BiffWriter::kMaxLabelBytes);  // 65527 = 1 + 32763 syllables of two bytes
  EXPECT_EQ(r.size(), 12 + n);
  const int length = static_cast<quint8>(r[2]) | static_cast<quint8>(r[3]) << 8;
  // 8 + 65527 is 65535, the largest length the two-byte field can hold.
  EXPECT_EQ(length, 8 + n);
}

TEST(BiffWriterFile, WritesAFreshFileAndReportsFailures) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.xls");
  {
    // The inner scope closes the old file, so its bytes are on disk before the writer opens the
    // same path.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(1000, 'x'));  // an existing longer file is replaced, not patched
  }
  BiffWriter w;
  ASSERT_TRUE(w.open(path));
  w.label(0, 0, "T");
  // Rows 1 and 2 are skipped, and the expected bytes show that nothing is written for them.
  w.number(3, 0, 5);
  ASSERT_TRUE(w.finish());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), BiffWriter::bofRecord() + BiffWriter::labelRecord(0, 0, "T") +
                             BiffWriter::numberRecord(3, 0, 5) + BiffWriter::eofRecord());

  BiffWriter bad;
  EXPECT_FALSE(bad.open(dir.filePath("no/such/folder/out.xls")));
  // After a failed open, finish() must report failure too, so a caller that checks only the end
  // still learns of it.
  EXPECT_FALSE(bad.finish());
}

TEST(XlsExtension, TheNameRule) {
  // Only the last extension is replaced, and an .xls in any case is kept as typed. Dots in a
  // folder name do not count, so "/tmp/x.y/report" gains an extension.
  const char* cases[][2] = {
      {"KAS020", "KAS020.xls"},       {"list.txt", "list.xls"},        {"LIST.XLS", "LIST.XLS"},
      {"a.Xls", "a.Xls"},             {"/tmp/x.y/report", "/tmp/x.y/report.xls"},
      {"name.", "name.xls"},          {"two.dots.csv", "two.dots.xls"}, {"목록.xlsx", "목록.xls"},
  };
  for (auto& c : cases)
    EXPECT_EQ(zelu::office::withXlsExtension(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

TEST(Desktop, HooksStandInForDialogAndShell) {
  auto prevSave = zelu::office::setSaveDialogHandler([](const QString& preset, const QString&) {
    return std::optional<QString>(preset + "-chosen");
  });
  EXPECT_EQ(zelu::office::askSaveFileName(nullptr, "KAS020", "x").value_or(""), "KAS020-chosen");
  // An empty optional stands for a dialog closed without a choice.
  zelu::office::setSaveDialogHandler([](const QString&, const QString&) { return std::optional<QString>(); });
  EXPECT_FALSE(zelu::office::askSaveFileName(nullptr, "KAS020", "x").has_value());
  zelu::office::setSaveDialogHandler(prevSave);

  QString opened;
  auto prevOpen = zelu::office::setOpenDocumentHandler([&](const QString& p) {
    opened = p;
    return true;
  });
  EXPECT_TRUE(zelu::office::openDocument("/tmp/a.xls"));
  EXPECT_EQ(opened, "/tmp/a.xls");
  // The handler refers to the local variable opened, so it must be taken out before this test
  // returns.
  zelu::office::setOpenDocumentHandler(prevOpen);
}
