#pragma once

#include <cstdint>

// The one-value extensions of a guidance sub-edge: grade category (type 7, gradeCategorySize
// bytes: byte 1 the category) and attributes Ex1 (type 9, attributesEx1Size bytes: byte 1 bit 0
// dynamic speed limit from A to B, bit 1 from B to A, bit 2 controlled access). Values that do not
// fit are reported to the assertion handler and stored cut.
class OnBGuidanceGradeCategory {
public:
    static uint32_t GetCategory(const uint8_t* extension) { return extension[1]; }
    static void SetCategory(uint8_t* extension, uint32_t category);
};

class OnBGuidanceAttributeEx1 {
public:
    static bool HasDynamicSpeedLimitAtoB(const uint8_t* extension) { return (extension[1] & 1) != 0; }
    static bool HasDynamicSpeedLimitBtoA(const uint8_t* extension) { return (extension[1] & 2) != 0; }
    static bool HasControlledAccess(const uint8_t* extension) { return (extension[1] & 4) != 0; }
    static void SetBits(uint8_t* extension, bool dynamicAtoB, bool dynamicBtoA, bool controlledAccess);
};

typedef OnBGuidanceAttributeEx1 OnBGuidanceAttributeEx1Writer;
