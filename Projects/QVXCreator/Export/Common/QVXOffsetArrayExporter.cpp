/*
 * Builds the offset table from cluster sizes by storing the base once and the running ends
 * relative to it, then, when the ends fit, checks the cluster bounds through
 * OnBOffsetTable::GetOffset.
 */
#include "Projects/QVXCreator/Export/Common/QVXOffsetArrayExporter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBOffsetTable.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstddef>

bool QVXOffsetArrayExporter::Export(const std::vector<uint32_t>& sizes, uint32_t base, std::vector<uint8_t>& output)
{
    output.clear();
    if (sizes.size() > 0xFFFF) {
        AssertionFailed("QVXOffsetArrayExporter", 30);
        return false;
    }
    const size_t count = sizes.size();
    // Sizes 10 and 20 with base 100 give 14 bytes: count 2, base 100, ends 10 and 30, so cluster 1
    // spans 110 to 130.
    output.assign(count == 0 ? 2 : 4 * count + 6, 0);
    OnBByteOrder::WriteU16(output.data(), static_cast<uint16_t>(count));
    if (count == 0)
        return true;
    OnBByteOrder::WriteU32(&output[2], base);
    uint64_t end = 0;
    bool ok = true;
    for (size_t k = 0; k < count; k++) {
        end += sizes[k];
        // The sum is 64-bit so that it cannot wrap before this test, which includes the base
        // because cluster bounds are base plus end.
        if (end + base > 0xFFFFFFFFull) {
            AssertionFailed("QVXOffsetArrayExporter", 45);
            ok = false;
        }
        OnBByteOrder::WriteU32(&output[6 + 4 * k], static_cast<uint32_t>(end));
    }
    uint64_t start = base;
    for (size_t k = 0; k < count && ok; k++) {
        const uint64_t next = start + sizes[k];
        if (OnBOffsetTable::GetOffset(output.data(), static_cast<uint32_t>(k)) != start
            || OnBOffsetTable::GetOffset(output.data(), static_cast<uint32_t>(k + 1)) != next) {
            AssertionFailed("QVXOffsetArrayExporter", 55);
            ok = false;
        }
        start = next;
    }
    return ok;
}
