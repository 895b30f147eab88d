// Compiled with zelu_seasoncommon's include roots: it declares zelu_shell in DEPS, so the
// shell's headers are found.
#include "shell/zzd000.h"
