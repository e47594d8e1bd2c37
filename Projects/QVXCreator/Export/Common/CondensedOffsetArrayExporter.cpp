/*
 * Encodes offsets as a count plus entries of one shared width and proves the result by reading it
 * back. The largest possible entry fixes the width, the width fixes the array's size, and with
 * relative set that size goes into each entry, so the steps depend on this order.
 */
#include "Projects/QVXCreator/Export/Common/CondensedOffsetArrayExporter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBCondensedOffsetArrayWriter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstddef>

namespace {
const char* const kCondensedOffsetArrayExporterSource = "CondensedOffsetArrayExporter";
}

bool CondensedOffsetArrayExporter::Export(
    const std::vector<uint32_t>& offsets, uint32_t base, bool relative, std::vector<uint8_t>& output)
{
    output.clear();
    if (offsets.empty())
        AssertionFailed(kCondensedOffsetArrayExporterSource, 30);
    if (offsets.size() > 0xFFFF) {
        AssertionFailed(kCondensedOffsetArrayExporterSource, 32);
        return false;
    }
    // Sums run in 64 bits: base 0xFFFFFFF0 plus offset 0x20 gives 0x100000010, which the later
    // range test catches, where 32 bits would wrap to 0x10.
    const uint64_t count = offsets.size();
    // The offsets ascend: the last is the largest. Relative entries add the array's size, taken at
    // the widest width so that the choice cannot change the size it depends on.
    uint64_t largest = static_cast<uint64_t>(base) + (offsets.empty() ? 0 : offsets.back());
    if (relative)
        largest += 4 * count + 3;
    const uint32_t widthCode = OnBCondensedOffsetArrayWriter::WidthCodeFor(largest);
    // Width code c means c + 1 bytes an entry: two entries at code 0 take 3 + 2 * 1 = 5 bytes, so
    // with base 0 the relative offsets 0 and 10 become 5 and 15.
    const uint64_t size = 3 + count * (widthCode + 1);
    output.assign(static_cast<size_t>(size), 0);
    OnBCondensedOffsetArrayWriter writer(output.data());
    writer.SetWidthCode(widthCode);
    writer.SetCount(static_cast<uint32_t>(count));
    bool ok = largest <= 0xFFFFFFFFull;
    if (!ok)
        AssertionFailed(kCondensedOffsetArrayExporterSource, 45);
    for (size_t i = 0; i < offsets.size(); i++) {
        const uint64_t value = static_cast<uint64_t>(offsets[i]) + base + (relative ? size : 0);
        writer.SetEntry(static_cast<uint32_t>(i), static_cast<uint32_t>(value));
        // Compared with the 64-bit value, so an entry cut by the cast to 32 bits fails here.
        if (OnBCondensedOffsetArrayWriter::GetEntry(output.data(), static_cast<uint32_t>(i)) != value)
            ok = false;
    }
    if (OnBCondensedOffsetArrayWriter::GetSize(output.data()) != output.size()) {
        AssertionFailed(kCondensedOffsetArrayExporterSource, 60);
        ok = false;
    }
    return ok;
}
