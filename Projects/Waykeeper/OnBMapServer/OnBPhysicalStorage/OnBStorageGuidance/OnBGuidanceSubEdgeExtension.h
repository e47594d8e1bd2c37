#pragma once

#include <cstdint>

class OnBFormatConfigGuidance;

// The extension records that follow a guidance sub-edge, one after the other in this order: speed
// limits, lane connectivity, junction views, through route info, traffic sign infos, grade
// category, straight on, attributes Ex1. Every record starts with one byte: bits 0-6 its type,
// bit 7 set when another record follows.
enum GuidanceExtensionType {
    GuidanceExtensionNone = 0,
    GuidanceExtensionSimpleSpeedLimit = 1,
    GuidanceExtensionExtendedSpeedLimit = 2,
    GuidanceExtensionLaneConnectivity = 3,
    GuidanceExtensionJunctionView = 4,
    GuidanceExtensionThroughRouteInfo = 5,
    GuidanceExtensionTrafficSignInfos = 6,
    GuidanceExtensionGradeCategory = 7,
    GuidanceExtensionStraightOn = 8,
    GuidanceExtensionAttributesEx1 = 9,
};

// The framing of one extension record: its type and its size as a reader steps over it.
class OnBGuidanceSubEdgeExtension {
public:
    // 1-9; 0 for a byte that names no type.
    static uint32_t GetType(const uint8_t* extension);
    static bool HasNext(const uint8_t* extension) { return (extension[0] & 0x80) != 0; }
    // By type: 1 simpleSpeedLimitSize; 2 bits 0-4 of byte 1; 3 the u16 at bytes 1-2; 4 byte 1; 5 and
    // 8 4 x (low + high nibble of byte 1) + 2; 6 its signs (OnBGuidanceTrafficSignInfo); 7
    // gradeCategorySize; 9 attributesEx1Size. Another type is reported and gives 0.
    static uint32_t GetSize(const uint8_t* extension, const OnBFormatConfigGuidance& guidance);
    // Writes the type (reading it back) and ends the chain here; the extended speed limit also gets
    // its size byte of 4.
    static void SetType(uint8_t* extension, uint32_t type);
    static void SetNext(uint8_t* extension, bool next);
};
