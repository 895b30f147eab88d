#pragma once
#include <QByteArray>
#include <QString>

#include "platform/devices/serialport.h"

class SignatureCanvas;

// What the two on-screen pads share: the pad's serial connection and the form of the
// signature data.
namespace zelu::payment {

// The pad is connected on the device of its port number (key COM<n> of section SERIAL of the
// program's ini file in folder, as for the other serial devices). False when it cannot be
// opened.
bool openPadPort(devices::SerialPort& port, const QString& folder, int portNumber, int baud);

// Size of the picture carried in the signature data.
inline constexpr int kSignDataWidth = 128;
inline constexpr int kSignDataHeight = 64;
// The signature data: the bytes of a one-bit BMP of the signature, written in hexadecimal.
QString signatureData(const SignatureCanvas& canvas);
// The BMP bytes of signature data; empty when the text is not such data.
QByteArray bitmapOfSignatureData(const QString& data);

}  // namespace zelu::payment
