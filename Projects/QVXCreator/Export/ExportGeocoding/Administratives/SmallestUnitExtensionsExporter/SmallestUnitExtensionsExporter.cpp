/*
 * Joins the two extension blocks into one block behind a small directory and checks the result by
 * looking each extension up again through the header class that defines the types. The inputs are
 * only pointed to until they are copied, and the output is cleared first, so block must not be one
 * of the inputs.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExtensionsExporter/SmallestUnitExtensionsExporter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBSmallestUnitExtensions/OnBSmallestUnitExtensionHeader.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <utility>

bool SmallestUnitExtensionsExporter::Assemble(
    const std::vector<uint8_t>& houseNumbers, const std::vector<uint8_t>& intersections, std::vector<uint8_t>& block)
{
    block.clear();
    std::vector<std::pair<uint8_t, const std::vector<uint8_t>*>> extensions;
    if (!houseNumbers.empty())
        extensions.emplace_back(OnBSmallestUnitExtensionHeader::kHouseNumbers, &houseNumbers);
    if (!intersections.empty())
        extensions.emplace_back(OnBSmallestUnitExtensionHeader::kIntersections, &intersections);
    if (extensions.empty())
        return true;
    const uint32_t count = static_cast<uint32_t>(extensions.size());
    // One byte of count and five per entry, a type byte and a u32 offset from the block's start.
    // With 10 bytes of house numbers and 20 of intersections the directory takes 11 bytes, the
    // offsets are 11 and 21, and the block ends at 41.
    block.assign(1 + 5 * count, 0);
    block[0] = static_cast<uint8_t>(count);
    for (uint32_t i = 0; i < count; i++) {
        block[1 + 5 * i] = extensions[i].first;
        OnBByteOrder::WriteU32(&block[2 + 5 * i], static_cast<uint32_t>(block.size()));
        block.insert(block.end(), extensions[i].second->begin(), extensions[i].second->end());
        // The offset of entry i is where its bytes were just appended.
        OnBByteOrder::WriteU32(&block[2 + 5 * i], static_cast<uint32_t>(block.size() - extensions[i].second->size()));
    }
    bool ok = true;
    // A failed look-up does not stop the loop, so each extension that is missing or differs is
    // reported on its own.
    for (const auto& extension : extensions) {
        uint32_t offset = 0, length = 0;
        if (!OnBSmallestUnitExtensionHeader::Find(
                block.data(), static_cast<uint32_t>(block.size()), extension.first, offset, length)
            || std::vector<uint8_t>(block.begin() + offset, block.begin() + offset + length) != *extension.second) {
            WK_ASSERTION_FAILED();
            ok = false;
        }
    }
    return ok;
}
