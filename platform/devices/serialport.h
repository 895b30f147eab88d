#pragma once
#include <QByteArray>
#include <QSerialPort>
#include <QString>

namespace zelu {
class IniFile;
}

namespace zelu::devices {

// A serial port written synchronously: 8 data bits, no parity, one stop bit, no flow control,
// DTR and RTS held off (the receipt printer's fixed settings). Name and rate are set before
// each opening.
class SerialPort {
 public:
  SerialPort() = default;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // The device path ("/dev/ttyS0", a pseudo-terminal in tests).
  void setDevice(const QString& device) { device_ = device; }
  const QString& device() const { return device_; }
  void setBaudRate(int baudRate) { baudRate_ = baudRate; }
  int baudRate() const { return baudRate_; }

  // False with the system's reason in *error when the port cannot be opened.
  bool open(QString* error = nullptr);
  void close();
  bool isOpen() const { return port_.isOpen(); }

  // Writes all bytes and returns once the system has taken them; false with a reason on
  // failure or when nothing moves within timeoutMs.
  bool write(const QByteArray& bytes, QString* error = nullptr, int timeoutMs = 5000);

 private:
  QSerialPort port_;
  QString device_;
  int baudRate_ = 9600;
};

// The device of a Windows-style port number ("COM3" is 3): key "COM<n>" of section SERIAL
// of the program's ini file, by default "/dev/ttyS<n-1>". Empty for a number below 1.
QString serialDevicePath(const IniFile& ini, int portNumber);

}  // namespace zelu::devices
