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
    if (i >= count) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const uint32_t base = OnBByteOrder::ReadU32(array + width);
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
