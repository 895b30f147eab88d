#pragma once
#include <QString>

#include "shell/zzc000.h"

// The program's own ini file (the executable's name with ".ini") and the launcher's Main.ini,
// both in the program folder.
inline QString ProgramIniPath() { return AppPath + QStringLiteral("ZELU_K.ini"); }
inline QString MainIniPath() { return AppPath + QStringLiteral("Main.ini"); }
