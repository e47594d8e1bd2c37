/*
 * Packs offsets into 2 + 4n bytes, so three offsets take 14 bytes, and reports a list of more than
 * 65535 entries instead of cutting its count short.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/CondensedOffsetArrayWriter.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool CondensedOffsetArrayWriter::Write(const std::vector<uint32_t>& offsets, std::vector<uint8_t>& output)
{
    output.clear();
    if (offsets.size() > 0xFFFF) {
        AssertionFailed("CondensedOffsetArrayWriter", 20);
        return false;
    }
    // Low byte first: a count of 300 (0x012C) gives 2C 01.
    output.push_back(static_cast<uint8_t>(offsets.size()));
    output.push_back(static_cast<uint8_t>(offsets.size() >> 8));
    for (uint32_t offset : offsets)
        for (int i = 0; i < 4; i++)
            output.push_back(static_cast<uint8_t>(offset >> (8 * i)));
    return true;
}
