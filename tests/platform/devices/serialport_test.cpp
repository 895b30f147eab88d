/*
 * Writes to a serial port through a pseudo-terminal, so no hardware is needed, and looks up device
 * paths by port number. The port is given its device and speed before it is opened; what arrives
 * at the terminal's other end is compared with what was sent. Failing opens and writes must return
 * false.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/inifile.h"
#include "platform/devices/serialport.h"
#include "tests/support/pty.h"

using zelu::devices::SerialPort;

TEST(SerialPort, WritesEveryByteToTheDevice) {
  zelu::test::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  SerialPort port;
  port.setDevice(pty.slavePath());
  port.setBaudRate(9600);
  QString error;
  ASSERT_TRUE(port.open(&error)) << error.toStdString();
  // Every byte value, twice, and a block larger than one system buffer.
  QByteArray bytes;
  for (int i = 0; i < 512; ++i) bytes.append(static_cast<char>(i & 0xFF));
  bytes += QByteArray(20000, 'x');
  ASSERT_TRUE(port.write(bytes, &error)) << error.toStdString();
  // Comparing all 20512 bytes also catches a line feed expanded to CR LF or a swallowed control
  // byte.
  EXPECT_EQ(pty.waitFor(bytes.size()), bytes);
  port.close();
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(port.write("late", &error));
}

TEST(SerialPort, MissingDeviceDoesNotOpen) {
  SerialPort port;
  port.setDevice(QStringLiteral("/nonexistent/ttyS9"));
  QString error;
  EXPECT_FALSE(port.open(&error));
  // The clerk reads which port, in Korean; the system's own text goes to the log.
  EXPECT_EQ(error, QStringLiteral("직렬 포트(/nonexistent/ttyS9)를 열 수 없습니다.")) << error.toStdString();
  EXPECT_FALSE(port.isOpen());
}

TEST(SerialPort, PortNumberMapsToConfiguredDevice) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ZELU_K.ini"));
  {
    zelu::IniFile ini(path);
    ini.writeString(QStringLiteral("SERIAL"), QStringLiteral("COM3"), QStringLiteral("/dev/ttyUSB0"));
  }
  const zelu::IniFile ini(path);
  EXPECT_EQ(zelu::devices::serialDevicePath(ini, 3), "/dev/ttyUSB0");
  // COM1 has no entry here, so the built-in path is used; port 0 gives an empty path.
  EXPECT_EQ(zelu::devices::serialDevicePath(ini, 1), "/dev/ttyS0");
  EXPECT_EQ(zelu::devices::serialDevicePath(ini, 0), "");
}
