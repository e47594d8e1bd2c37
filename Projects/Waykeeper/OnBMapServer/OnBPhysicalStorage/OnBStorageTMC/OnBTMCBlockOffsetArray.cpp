/*
 * Builds and reads an array of running block ends, from which a block's offset and size follow as
 * differences. Build writes the array and then checks each block through GetBlock, so writer and
 * reader are held to the same layout. Both readers take the array's byte size and refuse to look
 * past it.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockOffsetArray.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool OnBTMCBlockOffsetArray::Build(const std::vector<uint32_t>& sizes, uint32_t base, std::vector<uint8_t>& output)
{
    output.clear();
    if (sizes.size() > 0xFFFF) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const size_t count = sizes.size();
    output.assign(count == 0 ? 2 : 6 + 3 * count, 0);
    OnBByteOrder::WriteU16(output.data(), static_cast<uint16_t>(count));
    if (count == 0)
        return true;
    OnBByteOrder::WriteU32(&output[2], base);
    bool ok = true;
    // Summed in 64 bits so that the check against the 24-bit limit sees the true total. Sizes 100
    // and 50 give ends 100 and 150; with base 1000, block 1 is then at 1100 with size 50.
    uint64_t end = 0;
    for (size_t k = 0; k < count; k++) {
        if (sizes[k] > 0xFFFF) {
            WK_ASSERTION_FAILED();
            ok = false;
        }
        end += sizes[k];
        if (end > 0xFFFFFF)
            ok = false;
        BitMaskAccessor::Set24Bit(output.data(), static_cast<uint32_t>(6 + 3 * k), static_cast<int64_t>(end));
    }
    // Kept in 64 bits: a block start beyond the 32-bit range differs from the offset GetBlock
    // gives and fails the build.
    uint64_t start = base;
    for (size_t k = 0; k < count && ok; k++) {
        uint32_t offset = 0;
        uint32_t size = 0;
        if (!GetBlock(output.data(), output.size(), static_cast<uint32_t>(k), offset, size) || offset != start
            || size != sizes[k]) {
            WK_ASSERTION_FAILED();
            ok = false;
        }
        start += sizes[k];
    }
    return ok;
}

uint32_t OnBTMCBlockOffsetArray::GetCount(const uint8_t* array, size_t size)
{
    return array == nullptr || size < 2 ? 0 : OnBByteOrder::ReadU16(array);
}

bool OnBTMCBlockOffsetArray::GetBlock(
    const uint8_t* array, size_t size, uint32_t block, uint32_t& offset, uint32_t& blockSize)
{
    offset = 0;
    blockSize = 0;
    const uint32_t count = GetCount(array, size);
    // GetCount gives 0 for a null array or one without a count, so the first test stops those
    // before anything is read.
    if (block >= count || size < 6 + 3ull * count) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const uint32_t base = OnBByteOrder::ReadU32(array + 2);
    // Block 0 has no end stored before it, so it starts at 0 relative to base.
    const uint32_t start = block == 0 ? 0 : OnBByteOrder::ReadU24(array + 6 + 3 * (block - 1));
    const uint32_t end = OnBByteOrder::ReadU24(array + 6 + 3 * block);
    offset = base + start;
    blockSize = end - start;
    return true;
}
