/*
 * Turns tagged receipt text into printer commands and sends them through one shared serial port.
 * PrintReceipt encodes the text as CP949, BuildReceiptWrites frames it, replaces the tags and cuts
 * it into blocks, and the blocks go out one by one with pauses. PrintReceipt does not open the
 * port: OpenReceiptPrinter or a ReceiptPrinterSession has to do so first. Failures to open or
 * write are shown to the user here and also returned as false.
 */
#include "shell/receipt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "platform/devices/serialport.h"
#include "shell/inipaths.h"
#include "shell/zzc000.h"

namespace {

// ReceiptMarkup tags and their printer commands, in the order they are replaced.
struct Tag {
  const char* tag;
  QByteArray bytes;
};
const QList<Tag>& receiptTags() {
  static const QList<Tag> tags = {
      {"{N}", QByteArray("\x1B\x46\x1B\x35\x1B\x2D\x30", 7)},  // emphasis, highlight, underline off
      {"{B}", QByteArray("\x1B\x45", 2)},                      // emphasis on
      {"{I}", QByteArray("\x1B\x34", 2)},                      // highlight (reverse) on
      {"{U}", QByteArray("\x1B\x2D\x31", 3)},                  // underline on
      {"{L}", QByteArray("\x1B\x1D\x61\x30", 4)},              // align left
      {"{C}", QByteArray("\x1B\x1D\x61\x31", 4)},              // centre
      {"{R}", QByteArray("\x1B\x1D\x61\x32", 4)},              // align right
      {"{S}", QByteArray("\x1B\x69\x30\x30", 4)},              // size 1 x 1
      {"{X}", QByteArray("\x1B\x69\x30\x31", 4)},              // double width
      {"{Y}", QByteArray("\x1B\x69\x31\x30", 4)},              // double height
      {"{Z}", QByteArray("\x1B\x69\x31\x31", 4)},              // double height and width
      {"{3}", QByteArray("\x1B\x69\x32\x32", 4)},              // triple height and width
  };
  return tags;
}

const QByteArray kInitialise("\x1B\x40", 2);
const QByteArray kLogo("\x1B\x1C\x70\x01\x30", 5);  // stored logo number 1, normal size
const QByteArray kCutNow("\x1B\x64\x31", 3);
const QByteArray kFeedAndCut("\x1B\x64\x33", 3);
constexpr int kLinesPerWrite = 20;
constexpr int kPauseMs = 50;
constexpr int kFinalWaitMs = 900;

QByteArray replaceAllBytes(const QByteArray& source, const QByteArray& find, const QByteArray& replace) {
  // An empty search text would match at the same place forever.
  if (find.isEmpty()) return source;
  QByteArray out;
  qsizetype from = 0;
  for (qsizetype at = source.indexOf(find); at >= 0; at = source.indexOf(find, from)) {
    out += source.mid(from, at - from);
    out += replace;
    // The search resumes behind the match and never looks at the inserted bytes, so replacing CR
    // by CR LF comes to an end.
    from = at + find.size();
  }
  return out + source.mid(from);
}

// Swallows keyboard and mouse input while installed: the screen keeps repainting during the
// printer's final wait, but a second click on save or print cannot re-enter it.
class InputBlocker : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::ContextMenu: return true;
      // Everything else passes, so timers, queued calls and close requests are still handled
      // during the wait.
      default: return false;
    }
  }
};

void waitPaintingOnly(int ms) {
  InputBlocker blocker;
  // Installed on the application, the filter sees the events of all windows, not just those of one
  // form.
  if (qApp) qApp->installEventFilter(&blocker);
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The short sleep keeps the loop from using a full processor core while no events arrive.
    QThread::msleep(5);
  }
  if (qApp) qApp->removeEventFilter(&blocker);
}

bool isPrinterBaudRate(int rate) {
  static const int rates[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
  return std::find(std::begin(rates), std::end(rates), rate) != std::end(rates);
}

}  // namespace

zelu::devices::SerialPort& ReceiptPrinterPort() {
  static zelu::devices::SerialPort port;
  return port;
}

int ReadPrinterPort() {
  // A missing entry reads as 0, which ReceiptPrinterSession takes as no printer.
  return zelu::IniFile(ProgramIniPath()).readInteger(QStringLiteral("CONFIG"), QStringLiteral("PRINTER_PORT"), 0);
}

bool OpenReceiptPrinter(int port, int baudRate) {
  auto& printer = ReceiptPrinterPort();
  // Closing first lets the device and speed be set on a closed port, whether or not an earlier
  // user left it open.
  printer.close();
  // A port of 0 or less falls back to port 1 here, so a caller that treats 0 as no printer must
  // test it beforehand.
  printer.setDevice(zelu::devices::serialDevicePath(zelu::IniFile(ProgramIniPath()), port <= 0 ? 1 : port));
  // A speed outside the list becomes 9600.
  printer.setBaudRate(isPrinterBaudRate(baudRate) ? baudRate : 9600);
  if (!printer.open()) {
    ShowErrorMessage(QStringLiteral("영수증 프린터 포트를 열 수 없습니다."));
    return false;
  }
  return true;
}

void CloseReceiptPrinter() { ReceiptPrinterPort().close(); }

bool IsReceiptPrinterReady() { return true; }

QString ReplaceAllText(const QString& source, const QString& find, const QString& replace) {
  // As in replaceAllBytes, an empty search text would never let the loop end.
  if (find.isEmpty()) return source;
  QString out;
  qsizetype from = 0;
  for (qsizetype at = source.indexOf(find); at >= 0; at = source.indexOf(find, from)) {
    out += QStringView(source).mid(from, at - from);
    out += replace;
    from = at + find.size();
  }
  out += QStringView(source).mid(from);
  return out;
}

QList<QByteArray> BuildReceiptWrites(const QByteArray& text, bool cutNow) {
  // The logo and cut commands follow the text directly, so without a final line break in the text
  // they share its last line.
  QByteArray framed = kInitialise + text + kLogo + (cutNow ? kCutNow : kFeedAndCut);
  // Replacing tags in encoded text cannot split a Korean character, because the brace is not a
  // valid second byte in CP949. The commands contain no brace or line break, so later passes and
  // the line split leave them whole.
  for (const Tag& t : receiptTags()) framed = replaceAllBytes(framed, t.tag, t.bytes);
  framed = replaceAllBytes(framed, "\r", "\r\n");
  // Lines end at CR LF, a single CR or a single LF; a break at the very end adds no line.
  QList<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < framed.size(); ++i) {
    const char c = framed[i];
    if (c != '\r' && c != '\n') continue;
    lines << framed.mid(start, i - start);
    // The LF of a CR LF pair is skipped so that the pair ends one line, not two.
    if (c == '\r' && i + 1 < framed.size() && framed[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < framed.size()) lines << framed.mid(start);

  QList<QByteArray> writes;
  QByteArray buffer;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    buffer += lines[n] + '\n';
    // Lines are counted from 1 here: 45 lines give blocks of 20, 20 and 5, the last one added
    // after the loop.
    if ((n + 1) % kLinesPerWrite == 0) {
      writes << buffer;
      buffer.clear();
    }
  }
  if (!buffer.isEmpty()) writes << buffer;
  return writes;
}

bool PrintReceipt(const QString& text, int tries, bool cutNow) {
  bool ready = false;
  // The loop stops at the first ready answer; with tries at 0 or below it never asks, and the
  // print is refused.
  for (int i = 0; i < tries && !ready; ++i) ready = IsReceiptPrinterReady();
  if (!ready) {
    ShowErrorMessage(QStringLiteral("영수증 프린터로 인쇄를 할 수 없습니다."));
    return false;
  }
  const QList<QByteArray> writes = BuildReceiptWrites(zelu::cp949::encode(text), cutNow);
  auto& port = ReceiptPrinterPort();
  for (qsizetype i = 0; i < writes.size(); ++i) {
    // Blocks already sent are not taken back when a later one fails, so part of the receipt may
    // have been printed.
    if (!port.write(writes[i])) {
      ShowErrorMessage(QStringLiteral("영수증 프린터에 자료를 전송할 수 없습니다."));
      return false;
    }
    // Pause after every full block of 20 lines.
    if (writes[i].count('\n') == kLinesPerWrite) QThread::msleep(kPauseMs);
  }
  // The caller gets control back only after this wait, so a port it closes next stays open at
  // least 900 ms after the last write.
  waitPaintingOnly(kFinalWaitMs);
  return true;
}

ReceiptPrinterSession::ReceiptPrinterSession() {
  const int port = ReadPrinterPort();
  // Without a configured port nothing is opened and no message appears.
  if (port > 0) open_ = OpenReceiptPrinter(port, 9600);
}

ReceiptPrinterSession::~ReceiptPrinterSession() {
  // This closes the shared port, so sessions must not be nested: the end of an inner one would
  // close the port under the outer one.
  if (open_) CloseReceiptPrinter();
}
