#pragma once

// Sort comparisons of fixed-size entries for the common library's quick sort (elements moved as
// bytes), each -1, 0 or 1.

// Entries that start with a rectangle of four signed 32-bit values x0, y0, x1, y1: by the centre x,
// x0 + (x1 - x0) / 2 in integer arithmetic, ascending.
int CompareCentreX(const void* first, const void* second, void* context);
// The same by the centre y, y0 + (y1 - y0) / 2.
int CompareCentreY(const void* first, const void* second, void* context);
// Entries that are one unsigned 32-bit value, ascending.
int CompareUnsigned(const void* first, const void* second, void* context);
