/*
 * One table ties the metadata keys to the map parts, and the constructor builds one
 * OnBFormatConfigMapPart from each row. IsByteKey reads only that table, so a caller can test a
 * key before any map configuration exists. SetByte then offers the key to the parts in turn until
 * one takes it.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigMap.h"

#include <vector>

namespace {

// The version key and the byte keys of each part, the fields in this order.
struct MapPartKeys {
    uint32_t versionKey;
    std::vector<uint8_t> byteKeys;
};

// Returns a reference to the array, not a pointer, so that range-for in IsByteKey knows its
// length.
const MapPartKeys (&MapParts())[OnBFormatConfigMap::kPartCount]
{
    // Keys 48 and 59 have no place in the rows because their values are lists: IsByteKey(48) is
    // false.
    static const MapPartKeys parts[OnBFormatConfigMap::kPartCount] = {
        { 42, { 43, 44, 45, 46, 47 } },
        { 49, { 50, 51, 52, 53, 54, 55, 56, 57 } },
        { 58, { 60, 61, 62, 63, 64, 65, 66, 67 } },
        { 68, { 69, 70, 71, 73, 72, 74, 75, 76, 77 } },
        { 78, { 79, 80, 81, 82, 83, 84 } },
        { 85, { 86, 87, 88, 89, 90 } },
        { 91, { 92, 93, 94, 95, 97, 96, 98 } },
    };
    return parts;
}

} // namespace

OnBFormatConfigMap::OnBFormatConfigMap()
{
    for (int i = 0; i < kPartCount; i++)
        m_parts[i].reset(new OnBFormatConfigMapPart(MapParts()[i].versionKey, MapParts()[i].byteKeys));
}

bool OnBFormatConfigMap::IsByteKey(uint32_t key)
{
    for (const MapPartKeys& part : MapParts())
        for (uint8_t byteKey : part.byteKeys)
            if (byteKey == key)
                return true;
    return false;
}

OnBFormatConfigMapPart* OnBFormatConfigMap::FindPartByVersionKey(uint32_t key)
{
    for (auto& part : m_parts)
        if (part->GetVersionKey() == key)
            return part.get();
    return nullptr;
}

bool OnBFormatConfigMap::SetByte(uint32_t key, uint8_t value)
{
    for (auto& part : m_parts)
        if (part->SetByte(key, value))
            return true;
    return false;
}
