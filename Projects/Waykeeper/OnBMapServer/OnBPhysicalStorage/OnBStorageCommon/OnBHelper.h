#pragma once

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>

// The stored texts of the QVX records, by text coding: 0 Latin-1 and 1 UTF-8, each ended by a zero
// byte; 2 UTF-16 little-endian (unaligned), ended by a zero unit.
//
// Both operations read at most `available` bytes from text (every byte up to the terminator when
// it is not given). Another coding, and a text whose terminator does not lie within the available
// bytes, are reported to the assertion handler and give 0 and the empty text.
namespace OnBHelper {

const size_t kUnbounded = static_cast<size_t>(-1);

// The bytes the text takes, terminator included.
uint32_t GetStringSize(const uint8_t* text, uint32_t coding, size_t available = kUnbounded);
ZtString DecodeString(const uint8_t* text, uint32_t coding, size_t available = kUnbounded);

} // namespace OnBHelper
