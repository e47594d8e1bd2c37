#pragma once

// Orders two items of the ordered containers: negative when a comes before b, 0 when they are
// equal, positive when a comes after b.
typedef int (*ItemCompareFunction)(const void* a, const void* b);
