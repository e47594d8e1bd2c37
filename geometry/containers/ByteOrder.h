#pragma once

// Byte-order helpers for reading binary blocks written with the other byte order.

// Reverses the size bytes at address (nothing for size < 1).
void swapBytes(void* address, int size);
// Reverses each of count consecutive items of itemSize bytes.
void swapBytesArray(void* address, int itemSize, int count);
