#pragma once

// Inside the library only. The string library has its own assertion handler: AssertionFailed,
// GetAssertionHandler and SetAssertionHandler of the header below are defined in the library and
// kept inside it, so that its checks (and those of the container templates it expands) go to its
// own handler and not to the map compiler's. The default handler ignores every report, and the
// library exports nothing that replaces it; an operation whose check failed then leaves without
// reading or writing outside its buffers.
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
