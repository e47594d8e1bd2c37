/*
 * Looks up extensions in the directory at the front of a block. Find walks the entries through
 * GetEntry until the type matches, then takes the extension's end from the next entry's offset or,
 * for the last entry, from the block's size. Both methods clear their outputs first, so a false
 * return leaves zeros in them.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBSmallestUnitExtensions/OnBSmallestUnitExtensionHeader.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool OnBSmallestUnitExtensionHeader::GetEntry(
    const uint8_t* block, uint32_t size, uint32_t i, uint8_t& type, uint32_t& offset)
{
    type = 0;
    offset = 0;
    const uint32_t count = GetCount(block, size);
    if (i >= count || 1 + 5 * count > size) {
        WK_ASSERTION_FAILED();
        return false;
    }
    type = block[1 + 5 * i];
    offset = OnBByteOrder::ReadU32(block + 2 + 5 * i);
    return true;
}

bool OnBSmallestUnitExtensionHeader::Find(
    const uint8_t* block, uint32_t size, uint8_t type, uint32_t& offset, uint32_t& length)
{
    offset = length = 0;
    const uint32_t count = GetCount(block, size);
    // GetEntry would report a directory that passes the block; testing it here first makes Find
    // return false quietly and lets the loop ignore GetEntry's result.
    if (1 + 5 * count > size)
        return false;
    for (uint32_t i = 0; i < count; i++) {
        uint8_t entryType = 0;
        uint32_t start = 0;
        GetEntry(block, size, i, entryType, start);
        if (entryType != type)
            continue;
        uint32_t end = size;
        if (i + 1 < count) {
            uint8_t nextType = 0;
            GetEntry(block, size, i + 1, nextType, end);
        }
        // In a block of 100 bytes with offsets 11 and 40, the first extension is 29 bytes long and
        // the second 60.
        if (start < 1 + 5 * count || start > end || end > size)
            return false;
        offset = start;
        length = end - start;
        return true;
    }
    return false;
}
