// Compiled with zelu_seasonmoney's include roots: it declares zelu_shell and zelu_seasonreception
// in DEPS, so their headers are found.
#include "seasonticket/reception/receptionstate.h"
#include "shell/zzd000.h"
