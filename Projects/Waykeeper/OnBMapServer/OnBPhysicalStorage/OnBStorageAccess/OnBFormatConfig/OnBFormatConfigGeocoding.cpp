/*
 * Finds a key's one-byte field by a linear search of the key table.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGeocoding.h"

// Position, not value, picks the field: key 26 follows 28 and owns field 5.
const uint8_t OnBFormatConfigGeocoding::kKeys[kFieldCount] = { 21, 22, 25, 27, 28, 26, 30, 35, 36, 37, 38, 39, 40, 41,
    110, 111, 112, 113, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 157, 158 };

int OnBFormatConfigGeocoding::FieldOf(uint32_t key)
{
    for (int i = 0; i < kFieldCount; i++)
        if (kKeys[i] == key)
            return i;
    return -1;
}

uint8_t OnBFormatConfigGeocoding::Get(uint32_t key) const
{
    const int field = FieldOf(key);
    // An unknown key reads as 0, like an unset field.
    return field < 0 ? 0 : m_fields[field];
}
