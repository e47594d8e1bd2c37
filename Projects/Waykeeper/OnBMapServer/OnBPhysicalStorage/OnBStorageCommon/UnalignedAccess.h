#pragma once

#include <cstdint>

// Values at any byte position of a stored structure, little-endian.
namespace UnalignedAccess {

// Writes the value as 3 bytes; a value above 0xFFFFFF is reported to the assertion handler and its
// low 24 bits are written.
void WriteUInt24(uint8_t* position, uint32_t value);

} // namespace UnalignedAccess
