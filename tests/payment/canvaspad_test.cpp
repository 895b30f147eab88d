// The on-screen signature pads: connected on the serial device their port number maps to,
// signed with the mouse, bitmaps written where the dialogs expect them.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "payment/canvasksnetpad.h"
#include "payment/canvasnicepad.h"
#include "payment/canvaspad.h"
#include "payment/signaturecanvas.h"
#include "payment/signaturedialogs.h"
#include "platform/core/appclock.h"
#include "platform/core/inifile.h"
#include "tests/payment/modaldriver.h"
#include "tests/support/pty.h"

using namespace zelu;
using namespace zelu::payment;
using namespace zelu::test;

namespace {

// Each test gets its own temporary folder and pseudo-terminal. The ini file in that folder maps
// COM5 to the terminal's slave end, so opening port 5 can succeed, and COM6 to a path that doesn't
// exist, so opening port 6 must fail.
class CanvasPads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(pty_.ok());
    folder = dir_.path() + QLatin1Char('/');
    IniFile ini(folder + "ZELU_K.ini");
    ini.writeString("SERIAL", "COM5", pty_.slavePath());
    ini.writeString("SERIAL", "COM6", folder + "no-such-device");
  }

  static void sign(SignatureCanvas* canvas) {
    canvas->addStroke(QPolygonF{QPointF(10, 10), QPointF(100, 80), QPointF(200, 20)});
  }
  static QImage bitmap(const QByteArray& bytes) { return QImage::fromData(bytes, "BMP"); }
  // A missing file reads as an empty array, which decodes to a null image, so a bitmap that was
  // never written fails the size check instead of crashing the test.
  QByteArray file(const QString& name) const {
    QFile f(folder + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Ends in a slash, so file names can be appended directly.
  QString folder;

 private:
  QTemporaryDir dir_;
  PseudoTerminal pty_;
};

}  // namespace

TEST_F(CanvasPads, NicePadWritesBothBitmapsWhenConfirmedWithASignature) {
  CanvasNicePad pad(folder);
  QWidget host;
  auto* canvas = static_cast<SignatureCanvas*>(pad.createView(&host));
  canvas->resize(413, 198);
  EXPECT_EQ(pad.Open(6, 115200), 0);  // nothing at that device
  // The failed open leaves the pad without a device, so input is refused.
  EXPECT_EQ(pad.StartInput('B', "text"), -1);
  ASSERT_EQ(pad.Open(5, 115200), 1);
  ASSERT_EQ(pad.StartInput('B', QStringLiteral("9410121234561234   30000     금액:30,000원")), 1);
  // ArrvData stays at 2 while a signature is awaited, even after a Confirm on an empty canvas, and
  // turns 1 once a signed canvas is confirmed.
  EXPECT_EQ(pad.ArrvData(), 2);
  pad.Confirm();  // nothing signed yet
  EXPECT_EQ(pad.ArrvData(), 2);
  sign(canvas);
  pad.Confirm();
  EXPECT_EQ(pad.ArrvData(), 1);

  const QImage drawn = bitmap(file("SignDataBmp1.bmp"));
  EXPECT_EQ(drawn.size(), QSize(413, 198));
  const QImage small = bitmap(file("SignDataBmp2.bmp"));
  EXPECT_EQ(small.size(), QSize(kSignDataWidth, kSignDataHeight));
  EXPECT_EQ(small.depth(), 1);

  // The first four characters count the rest: a string of 1004 characters must begin with "1000".
  const QString data = pad.ReadData(1);
  EXPECT_EQ(data.left(4).toInt(), data.size() - 4);  // the length, then the data
  EXPECT_EQ(bitmap(bitmapOfSignatureData(data.mid(4))).size(), small.size());
}

TEST_F(CanvasPads, KsnetPadReportsTheSignatureAndSavesIt) {
  CanvasKsnetPad pad(folder);
  QWidget host;
  auto* canvas = static_cast<SignatureCanvas*>(pad.createView(&host));
  canvas->resize(413, 198);
  pad.Open(6, 38400);
  EXPECT_EQ(pad.IsOpen(), 0);
  pad.Open(5, 38400);
  ASSERT_EQ(pad.IsOpen(), 1);
  // Success is 0 here, whereas the Nice pad's StartInput returns 1.
  ASSERT_EQ(pad.StartSignature(QStringLiteral("금액:30,000원"), QStringLiteral("(일시불)"), " ", "sign"), 0);
  QSignalSpy signed_(&pad, &KsnetSignPad::RecvSignData);
  sign(canvas);
  pad.Confirm();
  // QSignalSpy::wait counts only signals that arrive while it runs, so RecvSignData has to come
  // from the event loop after Confirm has returned.
  ASSERT_TRUE(signed_.wait(2000));
  const QString data = signed_.first().first().toString();
  pad.SaveSignature(data, folder + "saved.bmp");
  EXPECT_EQ(bitmap(file("saved.bmp")).size(), QSize(kSignDataWidth, kSignDataHeight));
  pad.SaveSignature(QStringLiteral("not a signature"), folder + "bad.bmp");
  EXPECT_FALSE(QFile::exists(folder + "bad.bmp"));
}

TEST_F(CanvasPads, CustomerSignsWithTheMouseInTheNiceDialog) {
  // The working directory and the clock are process-wide; both are restored before the first
  // ASSERT, so a failure can't leak them into later tests.
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder);
  // The fixed time, down to the millisecond, makes the expected file name predictable:
  // 14:05:09.123 ends it in 140509123.
  AppClock::set(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9, 123)));
  SignatureRequest request;
  request.port = 5;
  request.cardNo = QStringLiteral("9410121234561234");
  request.amount = 30000;
  request.folder = folder;
  SignatureDialogs dialogs;  // the on-screen pads
  // The signing steps are handed over beforehand because niceSignature returns only with the
  // result.
  ModalDriver driver([](QWidget* dialog) {
    QWidget* pad = dialog->findChild<QWidget*>("ocxSignPad");
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(20, 20));
    // Nine moves, from (30, 27) to (270, 87) by integer division, lead to the release at (300, 95)
    // on the same slope.
    for (int x = 30; x < 300; x += 30) {
      // A move has no button of its own, so the held left button is passed as the button state.
      QMouseEvent move(QEvent::MouseMove, QPointF(x, 20 + x / 4), pad->mapToGlobal(QPointF(x, 20 + x / 4)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(pad, &move);
    }
    QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(300, 95));
    QTest::keyClick(keyboardOf(dialog), Qt::Key_Return);
  });
  const SignatureResult r = dialogs.niceSignature(request);
  QDir::setCurrent(previous);
  AppClock::reset();
  ASSERT_EQ(r.outcome, SignatureResult::Outcome::Signed);
  EXPECT_EQ(r.signFileName, "20240303140509123.bmp");
  EXPECT_FALSE(bitmap(file(r.signFileName)).isNull());
  EXPECT_FALSE(QFile::exists(folder + "SignDataBmp1.bmp"));
  // The length is zero-padded to four digits: 96 characters of data give "0096".
  EXPECT_TRUE(r.signData.startsWith(QStringLiteral("%1").arg(r.signData.size() - 4, 4, 10, QLatin1Char('0'))));
}
