#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Small procedures shared by the common library. Header-only, so that the container templates can
// use them wherever they are expanded.

// Comparison of two elements for QuickSort: negative, 0 or positive; context is passed through.
typedef int (*WkCompareProc)(const void* first, const void* second, void* context);

// Sorts count elements of width bytes at base in place with the C library's quick sort. Elements
// are moved as bytes. A missing comparison function is reported and nothing is sorted.
inline void QuickSort(void* base, int32_t count, size_t width, WkCompareProc compare, void* context)
{
    if (compare == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    if (base == nullptr || count < 2 || width == 0)
        return;
    qsort_r(base, static_cast<size_t>(count), width, compare, context);
}
