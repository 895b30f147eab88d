/*
 * An entry in the ini wins over the platform's own device name; a blank entry counts as none.
 */
#include "shell/serialports.h"

#include "platform/core/inifile.h"
#include "shell/inipaths.h"

QString SerialPortDevice(int port) {
  const zelu::IniFile ini(ProgramIniPath());
  const QString mapped = ini.readString(QStringLiteral("SERIAL"), QStringLiteral("COM%1").arg(port)).trimmed();
  if (!mapped.isEmpty()) return mapped;
#ifdef Q_OS_WIN
  return QStringLiteral("COM%1").arg(port);
#else
  // ttyS devices count from 0.
  return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}
