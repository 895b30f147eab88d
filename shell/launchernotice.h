#pragma once
#include <QString>

// Tells the launcher that this program is closing (WM_PROJECTCLOSED): one line
// "WM_PROJECTCLOSED" over a local socket. The socket's name is [LAUNCHER] SERVER_NAME of
// the program's ini, "Tfrm_0Main" by default. No launcher listening is no error. Returns
// true when a launcher took the notice.
bool SendProjectClosed();
QString LauncherServerName();
