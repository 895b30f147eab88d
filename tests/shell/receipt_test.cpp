/*
 * Checks how receipt text with tags becomes printer bytes and how those bytes reach the serial
 * port. The ReceiptMarkup tests call the conversion functions alone; the ReceiptPrinterTest tests
 * send through a pseudo terminal that ZELU_K.ini names as COM3, and read the other end. AppPath
 * and the receipt printer port are shared by the whole process, so the fixture closes the port and
 * puts the path back after each test.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/core/cp949.h"
#include "platform/devices/serialport.h"
#include "shell/receipt.h"
#include "shell/zzc000.h"
#include "tests/support/messages.h"
#include "tests/support/pty.h"

namespace {

// fromHex skips characters that are not hex digits, so the spaces only group the bytes for the
// reader.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The program folder with ZELU_K.ini naming the printer port and its device.
class ReceiptPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    savedAppPath = AppPath;
    // The path needs its final slash because the ini file name is appended directly, and it must
    // be set before writeIni uses it.
    AppPath = dir.path() + '/';
    writeIni(3, pty.slavePath());
  }
  void TearDown() override {
    // Closed here while the pseudo terminal still exists; the fixture's members are destroyed only
    // after TearDown.
    CloseReceiptPrinter();
    AppPath = savedAppPath;
  }
  // Each call replaces the whole file, and the file is flushed and closed when f goes out of
  // scope. COM1 and COM5 name devices that don't exist, for the tests of failed opens.
  void writeIni(int port, const QString& device) {
    QFile f(AppPath + "ZELU_K.ini");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QStringLiteral("[CONFIG]\nPRINTER_PORT=%1\n[SERIAL]\nCOM3=%2\nCOM5=/nonexistent/tty\nCOM1=/nonexistent/com1\n")
                .arg(port)
                .arg(device)
                .toUtf8());
  }

  zelu::test::PseudoTerminal pty;
  zelu::test::MessageRecorder messages;
  QTemporaryDir dir;
  QString savedAppPath;
};

}  // namespace

// Inserted text is not searched again, otherwise replacing "a" by "aa" would never end. Matching
// is case-sensitive, and an empty search text leaves the input as it is.
TEST(ReceiptMarkup, ReplaceAllTextScansLeftToRightOnce) {
  EXPECT_EQ(ReplaceAllText("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAllText("abcabc", "bc", "X"), "aXaX");
  EXPECT_EQ(ReplaceAllText("{b}{B}", "{B}", "*"), "{b}*");
  EXPECT_EQ(ReplaceAllText("abc", "", "X"), "abc");
}

TEST(ReceiptMarkup, TagsFrameAndLines) {
  struct Case {
    const char* name;
    QByteArray text;
    // Selects the end of the cut sequence: 1b6431 when true, 1b6433 when false.
    bool cutNow;
    QByteArray bytes;
  };
  const QByteArray end = hex("1b1c700130 1b6431 0a");  // logo, cut at once, final LF
  const Case cases[] = {
      {"every tag in table order", "{N}{B}{I}{U}{L}{C}{R}{S}{X}{Y}{Z}{3}\r", true,
       hex("1b40 1b461b351b2d30 1b45 1b34 1b2d31 1b1d6130 1b1d6131 1b1d6132 1b693030 1b693031 1b693130 "
           "1b693131 1b693232 0a") + end},
      {"emphasis from the middle of a line until {N}", "ab{B}cd\ref{N}gh\r", true,
       hex("1b40") + "ab" + hex("1b45") + "cd\nef" + hex("1b461b351b2d30") + "gh\n" + end},
      {"lower-case and unknown tags print as text", "{b}{Q}{n}\r", true, hex("1b40") + "{b}{Q}{n}\n" + end},
      {"CR LF in the text gives an empty line", "a\r\nb\r", true, hex("1b40") + "a\n\nb\n" + end},
      {"single LF ends a line too", "a\nb\r", true, hex("1b40") + "a\nb\n" + end},
      {"feed before the cut", "x\r", false, hex("1b40") + "x\n" + hex("1b1c700130 1b6433 0a")},
      {"text without a final CR runs into the logo line", "x", true, hex("1b40") + "x" + end},
  };
  for (const Case& c : cases) {
    // Joined because only the bytes matter here; the next test checks where they are split.
    EXPECT_EQ(BuildReceiptWrites(c.text, c.cutNow).join(), c.bytes) << c.name;
  }
}

TEST(ReceiptMarkup, WritesOfTwentyLines) {
  // 45 receipt lines and the logo line: 20, 20, then the last 5 with the logo and cut.
  QByteArray text;
  for (int i = 1; i <= 45; ++i) text += "line " + QByteArray::number(i) + '\r';
  const QList<QByteArray> writes = BuildReceiptWrites(text, true);
  // An ASSERT, since the lines below index the list.
  ASSERT_EQ(writes.size(), 3);
  EXPECT_EQ(writes[0].count('\n'), 20);
  EXPECT_TRUE(writes[0].startsWith(hex("1b40") + "line 1\n"));
  EXPECT_TRUE(writes[1].startsWith("line 21\n"));
  EXPECT_EQ(writes[1].count('\n'), 20);
  EXPECT_EQ(writes[2], "line 41\nline 42\nline 43\nline 44\nline 45\n" + hex("1b1c700130 1b6431 0a"));
  // Exactly 40 lines with the logo: no empty third write.
  QByteArray text39;
  for (int i = 1; i <= 39; ++i) text39 += "l\r";
  // 39 lines and the logo line make 40, which fills two writes of 20 exactly.
  EXPECT_EQ(BuildReceiptWrites(text39, true).size(), 2);
}

// The expected bytes are written out by hand rather than built with BuildReceiptWrites, so a
// change in the tags or in the CP949 encoding shows here. For example 영수증 must arrive as the six
// bytes bfb5bcf6c1f5.
TEST_F(ReceiptPrinterTest, ReceiptGoesToThePortAsGoldenBytes) {
  ASSERT_EQ(ReadPrinterPort(), 3);
  ASSERT_TRUE(OpenReceiptPrinter(3, 9600));
  const QString text = QStringLiteral("{C}{Z}영수증\r{S}{L}합계 {B}1,000{N}원\r");
  ASSERT_TRUE(PrintReceipt(text, 3, true));
  const QByteArray golden = hex(
      "1b40 1b1d6131 1b693131 bfb5bcf6c1f5 0a"
      "1b693030 1b1d6130 c7d5b0e820 1b45 312c303030 1b461b351b2d30 bff8 0a"
      "1b1c700130 1b6431 0a");
  EXPECT_EQ(pty.waitFor(golden.size()), golden);
  EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(ReceiptPrinterTest, LongReceiptArrivesWhole) {
  ASSERT_TRUE(OpenReceiptPrinter(3, 9600));
  QString text;
  for (int i = 1; i <= 45; ++i) text += QStringLiteral("{B}한글 %1{N}\r").arg(i);
  ASSERT_TRUE(PrintReceipt(text, 3, true));
  // The expectation comes from BuildReceiptWrites itself, so this test covers only the sending:
  // the three writes must arrive complete and in order.
  const QByteArray expected = BuildReceiptWrites(zelu::cp949::encode(text), true).join();
  EXPECT_EQ(pty.waitFor(expected.size()), expected);
}

TEST_F(ReceiptPrinterTest, OpeningPortsAndRates) {
  // The rate 10000 is not taken over: the port opens with 9600. The second open, at 19200, works
  // without closing first.
  ASSERT_TRUE(OpenReceiptPrinter(3, 10000));
  EXPECT_EQ(ReceiptPrinterPort().baudRate(), 9600);
  EXPECT_EQ(ReceiptPrinterPort().device(), pty.slavePath());
  ASSERT_TRUE(OpenReceiptPrinter(3, 19200));
  EXPECT_EQ(ReceiptPrinterPort().baudRate(), 19200);
  CloseReceiptPrinter();
  EXPECT_FALSE(ReceiptPrinterPort().isOpen());
  EXPECT_TRUE(messages.boxes().isEmpty());

  // A device that does not exist; port 0 means COM1.
  EXPECT_FALSE(OpenReceiptPrinter(5, 9600));
  EXPECT_EQ(messages.lastText(), "영수증 프린터 포트를 열 수 없습니다.");
  EXPECT_FALSE(ReceiptPrinterPort().isOpen());
  EXPECT_FALSE(OpenReceiptPrinter(0, 9600));
  // The open failed, but the port still names the device it tried, which shows that 0 was taken as
  // COM1.
  EXPECT_EQ(ReceiptPrinterPort().device(), "/nonexistent/com1");
}

TEST_F(ReceiptPrinterTest, PrintingRunFollowsThePrinterPortSetting) {
  {
    // The session opens the port from the ini setting, and the end of its scope closes it again.
    // That is why each session has its own block and the ini file is rewritten before the next
    // one.
    ReceiptPrinterSession run;  // PRINTER_PORT=3
    ASSERT_TRUE(run.isOpen());
    EXPECT_TRUE(PrintReceipt("a\r", 3, true));
  }
  EXPECT_FALSE(ReceiptPrinterPort().isOpen());
  const qsizetype printed = pty.waitFor(1).size();
  EXPECT_GT(printed, 0);

  writeIni(0, pty.slavePath());
  {
    ReceiptPrinterSession run;
    EXPECT_FALSE(run.isOpen());
  }
  EXPECT_TRUE(messages.boxes().isEmpty());  // no printer: no message either

  writeIni(5, pty.slavePath());
  {
    ReceiptPrinterSession run;
    EXPECT_FALSE(run.isOpen());
  }
  EXPECT_EQ(messages.lastText(), "영수증 프린터 포트를 열 수 없습니다.");
  // The total is the same as after the first session, so the two sessions that did not open sent
  // nothing.
  EXPECT_EQ(pty.drain().size(), printed);
}

TEST_F(ReceiptPrinterTest, FailuresSendNothingOrReportTheWrite) {
  ASSERT_TRUE(OpenReceiptPrinter(3, 9600));
  // Port 0 is refused although COM3 is open. Its message differs from the one for a port that is
  // not open, so the texts tell the two failures apart.
  EXPECT_FALSE(PrintReceipt("a\r", 0, true));
  EXPECT_EQ(messages.lastText(), "영수증 프린터로 인쇄를 할 수 없습니다.");
  CloseReceiptPrinter();
  EXPECT_FALSE(PrintReceipt("a\r", 3, true));  // the port is not open
  EXPECT_EQ(messages.lastText(), "영수증 프린터에 자료를 전송할 수 없습니다.");
  EXPECT_TRUE(pty.drain().isEmpty());
}

TEST_F(ReceiptPrinterTest, ClickDuringTheFinalWaitIsNotHandled) {
  QPushButton save(QStringLiteral("저장"));
  save.show();
  int clicks = 0;
  QObject::connect(&save, &QPushButton::clicked, [&] { ++clicks; });
  bool timerRan = false;
  // A click arriving while the printer works: the wait keeps the event loop going (the timer
  // fires) but the screen must not see the click.
  QTimer::singleShot(100, &save, [&] {
    // Shows that the event loop ran during the wait; without it a count of zero clicks would prove
    // nothing.
    timerRan = true;
    QTest::mouseClick(&save, Qt::LeftButton);
    QTest::keyClick(&save, Qt::Key_Space);
  });
  ASSERT_TRUE(OpenReceiptPrinter(3, 9600));
  ASSERT_TRUE(PrintReceipt("a\r", 3, true));
  // Delivers whatever is still queued, so a click that was only put off until after the wait would
  // be counted as well.
  QCoreApplication::processEvents();
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(clicks, 0);
  QTest::mouseClick(&save, Qt::LeftButton);  // after the wait the screen takes clicks again
  EXPECT_EQ(clicks, 1);
}
