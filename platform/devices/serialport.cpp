#include "platform/devices/serialport.h"

#include "platform/core/inifile.h"

namespace zelu::devices {

bool SerialPort::open(QString* error) {
  if (port_.isOpen()) port_.close();
  port_.setPortName(device_);
  const bool configured = port_.setBaudRate(baudRate_) && port_.setDataBits(QSerialPort::Data8) &&
                          port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
                          port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!configured || !port_.open(QIODevice::ReadWrite)) {
    if (error) *error = port_.errorString();
    port_.close();
    return false;
  }
  // A device without modem lines (a pseudo-terminal) cannot switch them: that is no failure.
  auto lineOff = [this](bool done) {
    const bool ok = done || port_.error() == QSerialPort::UnsupportedOperationError;
    if (ok) port_.clearError();
    return ok;
  };
  if (!lineOff(port_.setDataTerminalReady(false)) || !lineOff(port_.setRequestToSend(false))) {
    if (error) *error = port_.errorString();
    port_.close();
    return false;
  }
  return true;
}

void SerialPort::close() {
  if (port_.isOpen()) port_.close();
}

bool SerialPort::write(const QByteArray& bytes, QString* error, int timeoutMs) {
  if (!port_.isOpen()) {
    if (error) *error = QStringLiteral("port is not open");
    return false;
  }
  if (port_.write(bytes) != bytes.size()) {
    if (error) *error = port_.errorString();
    return false;
  }
  while (port_.bytesToWrite() > 0) {
    if (!port_.waitForBytesWritten(timeoutMs)) {
      if (error) *error = port_.error() == QSerialPort::NoError ? QStringLiteral("write timed out") : port_.errorString();
      return false;
    }
  }
  return true;
}

QString serialDevicePath(const IniFile& ini, int portNumber) {
  if (portNumber < 1) return {};
  const QString configured = ini.readString(QStringLiteral("SERIAL"), QStringLiteral("COM%1").arg(portNumber));
  return configured.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(portNumber - 1) : configured;
}

}  // namespace zelu::devices
