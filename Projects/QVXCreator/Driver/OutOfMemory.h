#pragma once

#include <cstddef>

// The handler that the program's operator new calls with the requested size when memory runs out.
// It returns non-zero to have the allocation tried again, 0 to let it fail (std::bad_alloc).
typedef int (*OutOfMemoryHandler)(size_t size);

// Installs the handler (null: none) and returns the one it replaces.
OutOfMemoryHandler SetOutOfMemoryHandler(OutOfMemoryHandler handler);
