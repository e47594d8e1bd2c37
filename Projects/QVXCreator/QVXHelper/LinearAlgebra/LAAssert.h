#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// The linear-algebra kit reports a failed consistency check with the path of the class's header, so
// that a report names the class whichever source file found it.
#define LA_ASSERT(cond, header) ((cond) ? (void)0 : AssertionFailed(header, __LINE__))
