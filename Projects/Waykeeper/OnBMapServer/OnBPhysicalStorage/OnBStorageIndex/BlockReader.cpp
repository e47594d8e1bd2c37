/*
 * Allocates a buffer per block, lets the derived reader fill it, and keeps it only when the read
 * succeeds.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/BlockReader.h"

#include <new>

int32_t BlockReader::ReadBlock(const BlockAddress& address, const uint8_t*& buffer)
{
    buffer = nullptr;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[address.m_size > 0 ? address.m_size : 1]);
    if (!block)
        return 1;
    const int32_t result = Read(address, block.get());
    if (result != 0)
        return result;
    // Taken before the move, which empties block; the bytes themselves stay in place when the list
    // grows.
    buffer = block.get();
    m_buffers.push_back(std::move(block));
    return 0;
}
