// The test support library is header-only apart from this unit, which keeps
// the static library non-empty for the build tools.
#include "scriptedprompter.h"
#include "tempprogramfolder.h"
#include "typing.h"
