/*
 * Tells a listening launcher over a local socket that this program is closing, with each wait
 * capped at one second so the shutdown cannot hang on it.
 */
#include "shell/launchernotice.h"

#include <QLocalSocket>

#include "platform/core/inifile.h"
#include "shell/inipaths.h"

QString LauncherServerName() {
  const zelu::IniFile ini(ProgramIniPath());
  const QString name = ini.readString(QStringLiteral("LAUNCHER"), QStringLiteral("SERVER_NAME")).trimmed();
  return name.isEmpty() ? QStringLiteral("Tfrm_0Main") : name;
}

bool SendProjectClosed() {
  QLocalSocket socket;
  socket.connectToServer(LauncherServerName(), QIODevice::WriteOnly);
  if (!socket.waitForConnected(1000)) return false;
  socket.write("WM_PROJECTCLOSED\n");
  if (socket.bytesToWrite() > 0) socket.waitForBytesWritten(1000);
  // Read before disconnecting; zero means the socket passed everything on, not that the launcher
  // has read it.
  const bool sent = socket.bytesToWrite() == 0;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
  return sent;
}
