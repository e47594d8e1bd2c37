#pragma once

#include <cstdint>

// An item of the street administrative id tree: the street administrative number and its record's
// u32 file offset and u32 size.
struct OnBStreetAdministrativeIdIndexItem {
    static const uint32_t kPayloadSize = 8;
    static const char* TypeName() { return "OnBStreetAdministrativeIdIndexItem"; }
    int32_t m_key = 0;
    uint8_t m_payload[kPayloadSize] = {};
};

// An item of the administrative id tree: the cluster id, and as u32 each the cluster's file offset,
// total size, smallest-unit part size, spare size and extension part size.
struct OnBAdministrativeIdIndexItem {
    static const uint32_t kPayloadSize = 20;
    static const char* TypeName() { return "OnBAdministrativeIdIndexItem"; }
    int32_t m_key = 0;
    uint8_t m_payload[kPayloadSize] = {};
};
