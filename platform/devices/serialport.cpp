/*
 * Drives a serial line synchronously: the port is opened with one fixed framing and both output
 * signals switched off, and a block of bytes is written by waiting inside the call until the
 * port's buffer is empty. The caller sets the device and rate, opens, writes and closes. A failing
 * call returns false with a sentence for the clerk in the optional error string. A separate
 * function turns a port number into a device path for setDevice().
 */
#include "platform/devices/serialport.h"

#include "platform/core/detaillog.h"
#include "platform/core/inifile.h"

namespace zelu::devices {

namespace {
// The port's failure as the clerk reads it, naming the device; the port's own text is logged.
void fail(QString* error, const QString& shown, const QString& detail) {
  const QString message = LoggedDetail(shown, detail);
  if (error) *error = message;
}
}  // namespace

bool SerialPort::open(QString* error) {
  // Closing first lets a device or rate changed since the last opening take effect.
  if (port_.isOpen()) port_.close();
  port_.setPortName(device_);
  const bool configured = port_.setBaudRate(baudRate_) && port_.setDataBits(QSerialPort::Data8) &&
                          port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
                          port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!configured || !port_.open(QIODevice::ReadWrite)) {
    fail(error, QStringLiteral("직렬 포트(%1)를 열 수 없습니다.").arg(device_), port_.errorString());
    port_.close();
    return false;
  }
  // A device without modem lines (a pseudo-terminal) cannot switch them: that is no failure.
  auto lineOff = [this](bool done) {
    // The tolerated error is cleared, or write() would log it as the cause of a later timeout.
    const bool ok = done || port_.error() == QSerialPort::UnsupportedOperationError;
    if (ok) port_.clearError();
    return ok;
  };
  if (!lineOff(port_.setDataTerminalReady(false)) || !lineOff(port_.setRequestToSend(false))) {
    fail(error, QStringLiteral("직렬 포트(%1)의 신호선을 설정할 수 없습니다.").arg(device_), port_.errorString());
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
    if (error) *error = QStringLiteral("직렬 포트(%1)가 열려 있지 않습니다.").arg(device_);
    return false;
  }
  if (port_.write(bytes) != bytes.size()) {
    fail(error, QStringLiteral("직렬 포트(%1)에 쓸 수 없습니다.").arg(device_), port_.errorString());
    return false;
  }
  // The timeout applies to one wait, not the whole block: a slow line that keeps moving may take
  // longer in total.
  while (port_.bytesToWrite() > 0) {
    if (!port_.waitForBytesWritten(timeoutMs)) {
      fail(error, QStringLiteral("직렬 포트(%1)에 쓰지 못했습니다. (응답 시간 초과)").arg(device_),
           port_.error() == QSerialPort::NoError ? QStringLiteral("write timed out") : port_.errorString());
      return false;
    }
  }
  return true;
}

QString serialDevicePath(const IniFile& ini, int portNumber) {
  if (portNumber < 1) return {};
  // An entry left empty counts as missing.
  const QString configured = ini.readString(QStringLiteral("SERIAL"), QStringLiteral("COM%1").arg(portNumber));
  return configured.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(portNumber - 1) : configured;
}

}  // namespace zelu::devices
