#pragma once

#include <cstdint>

// Handles of the engine's tables (materials, terrain tiles): the slot index in the low 16 bits and
// the slot's generation in the high 16 bits. 0 is never a valid handle. The generations come from
// one process-wide counter shared by every such table: each allocation takes the counter plus one,
// and after 65535 the counter starts again at 1.
std::uint16_t nextTableGeneration();

inline std::uint32_t makeTableHandle(std::uint32_t index, std::uint16_t generation)
{
    return (static_cast<std::uint32_t>(generation) << 16) | (index & 0xffffu);
}
inline std::uint32_t tableHandleIndex(std::uint32_t handle)
{
    return handle & 0xffffu;
}
inline std::uint16_t tableHandleGeneration(std::uint32_t handle)
{
    return static_cast<std::uint16_t>(handle >> 16);
}
