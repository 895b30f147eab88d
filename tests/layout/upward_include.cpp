// Compiled with zelu_db's include roots, as a platform/db file is: the shell is above the
// platform, so its headers must not be found.
#include "shell/zzd000.h"
