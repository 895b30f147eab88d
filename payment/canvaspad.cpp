/*
 * Opens the serial port for the on-screen pads and converts a signature from canvas to hexadecimal
 * text and from that text back to BMP bytes.
 */
#include "payment/canvaspad.h"

#include "payment/signaturecanvas.h"
#include "platform/core/inifile.h"

namespace zelu::payment {

bool openPadPort(devices::SerialPort& port, const QString& folder, int portNumber, int baud) {
  // The file name is appended directly, so folder must end with a separator.
  const QString device = devices::serialDevicePath(IniFile(folder + QStringLiteral("ZELU_K.ini")), portNumber);
  if (device.isEmpty()) return false;
  port.setDevice(device);
  port.setBaudRate(baud);
  return port.open();
}

QString signatureData(const SignatureCanvas& canvas) {
  const QByteArray bmp = SignatureCanvas::bmpBytes(canvas.picture(QSize(kSignDataWidth, kSignDataHeight)));
  return QString::fromLatin1(bmp.toHex().toUpper());
}

QByteArray bitmapOfSignatureData(const QString& data) {
  for (QChar c : data)
    if (!isxdigit(c.toLatin1())) return {};
  const QByteArray bmp = QByteArray::fromHex(data.toLatin1());
  // A BMP starts with "BM", so usable text starts with 424D; empty text fails here too.
  return bmp.startsWith("BM") ? bmp : QByteArray();
}

}  // namespace zelu::payment
