#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

// Layout parameters of the geocoding blocks: 32 one-byte fields, set by the keys of kKeys in order.
class OnBFormatConfigGeocoding : public OnBFormatConfigBase {
public:
    static const int kFieldCount = 32;
    static const uint8_t kKeys[kFieldCount];

    // Index of the field of a key in kKeys, -1 when the key is not a geocoding key.
    static int FieldOf(uint32_t key);
    uint8_t Get(uint32_t key) const;

    uint8_t m_fields[kFieldCount] = {};

    // Named views of the fields the storage readers use.
    uint8_t OffsetPosition() const { return Get(21); }
    uint8_t OffsetWidth() const { return Get(22); }
    uint8_t SimpleStreetEntrySize() const { return Get(26); }
    uint8_t ComplexStreetEntrySize() const { return Get(27); }
    uint8_t StreetChainEntrySize() const { return Get(28); }
    uint8_t IndexItemHeadSize() const { return Get(119); }
    uint8_t NameIndexItemSize() const { return Get(128); }
    uint8_t NameIndexExtensionSize() const { return Get(129); }
};
