/*
 * Packs item sizes into running ends and turns them back into a start and size per item. GetItem
 * relies on GetCount to prove that the whole array lies within the available bytes before it reads
 * an end. Write appends to the output and then checks its own bytes through GetItem, so both
 * directions must change together.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBCountedOffsetArray.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t OnBCountedOffsetArray::GetCount(const uint8_t* array, uint32_t width, uint32_t available)
{
    if (width < 1 || width > 4 || available < width) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const uint32_t count = BitMaskAccessor::ReadUnsigned(width, array, 0);
    // The division comes first because 3 * count can wrap in 32 bits: with width 4, a count of
    // 0x55555556 would give a size of only 10 bytes and pass the comparison.
    if (count > 0 && (count > (0xFFFFFFFFu - width - 4) / 3 || GetSize(count, width) > available)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return count;
}

bool OnBCountedOffsetArray::GetItem(
    const uint8_t* array, uint32_t width, uint32_t available, uint32_t i, uint32_t& start, uint32_t& size)
{
    start = size = 0;
    const uint32_t count = GetCount(array, width, available);
    // A failed GetCount gives 0, so this test also rejects every index of an unusable array.
    if (i >= count) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const uint32_t base = OnBByteOrder::ReadU32(array + width);
    // With base 100 and sizes 5, 0 and 7 the stored ends are 5, 5 and 12; item 2 begins at 100 + 5
    // and is 12 - 5 = 7 bytes long. Equal neighbours are a valid empty item.
    const uint32_t begin = i == 0 ? 0 : OnBByteOrder::ReadU24(array + width + 4 + 3 * (i - 1));
    const uint32_t end = OnBByteOrder::ReadU24(array + width + 4 + 3 * i);
    if (end < begin) {
        WK_ASSERTION_FAILED();
        return false;
    }
    start = base + begin;
    size = end - begin;
    return true;
}

bool OnBCountedOffsetArray::Write(
    const std::vector<uint32_t>& sizes, uint32_t base, uint32_t width, std::vector<uint8_t>& out)
{
    const uint64_t count = sizes.size();
    // This is the one failure that leaves out untouched; after a later one the appended bytes
    // remain, and the caller has to discard them.
    if (width < 1 || width > 4 || (width < 4 && count >= (1ull << (8 * width)))) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const size_t start = out.size();
    out.resize(start + GetSize(static_cast<uint32_t>(count), width), 0);
    uint8_t* array = out.data() + start;
    for (uint32_t i = 0; i < width; i++)
        array[i] = static_cast<uint8_t>(count >> (8 * i));
    if (count == 0)
        return true;
    OnBByteOrder::WriteU32(array + width, base);
    uint64_t end = 0;
    bool ok = true;
    for (size_t i = 0; i < sizes.size(); i++) {
        end += sizes[i];
        if (sizes[i] > 0xFFFF || end > 0xFFFFFF) {
            WK_ASSERTION_FAILED();
            ok = false;
        }
        BitMaskAccessor::Set24Bit(array, width + 4 + 3 * static_cast<uint32_t>(i), end & 0xFFFFFF);
    }
    // Kept in 64 bits, so a start that wraps past 32 bits in GetItem no longer matches and fails
    // the check.
    uint64_t expected = base;
    const uint32_t available = static_cast<uint32_t>(out.size() - start);
    for (size_t i = 0; i < sizes.size() && ok; i++) {
        uint32_t itemStart = 0, itemSize = 0;
        if (!GetItem(out.data() + start, width, available, static_cast<uint32_t>(i), itemStart, itemSize)
            || itemStart != expected || itemSize != sizes[i]) {
            WK_ASSERTION_FAILED();
            ok = false;
        }
        expected += sizes[i];
    }
    return ok;
}
