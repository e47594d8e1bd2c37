#pragma once

#include "ZtString/ZtString.h"

// Names and folders the system gives the program. Each is empty when the system cannot tell.

// The computer's host name (at most 99 characters).
ZtString GetComputerName();
// The name of the user the program runs for (at most 99 characters).
ZtString GetUserName();
// The folder of the running program's file, ending with its separator; "/" when the path holds
// no folder.
ZtString GetProgramFolder();
