#pragma once

#include <cstdint>

// The successor lists of a guidance sub-edge: through route info (extension type 5) and straight
// on (type 8), one layout: byte 1 bits 0-3 a successors from A to B, bits 4-7 b from B to A; from
// byte 2 the a target ids from A to B, then the b from B to A (u32 each). Size 2 + 4(a + b).
// Counts above 15 and indexes beyond their count are reported to the assertion handler.
class OnBGuidanceSuccessorList {
public:
    static uint32_t GetCountAtoB(const uint8_t* extension) { return extension[1] & 0x0F; }
    static uint32_t GetCountBtoA(const uint8_t* extension) { return extension[1] >> 4; }
    // Successor i of the A to B list, and j of the B to A list.
    static uint32_t GetSuccessorAtoB(const uint8_t* extension, uint32_t i);
    static uint32_t GetSuccessorBtoA(const uint8_t* extension, uint32_t j);

    static void SetCounts(uint8_t* extension, uint32_t atoB, uint32_t btoA);
    static void SetSuccessorAtoB(uint8_t* extension, uint32_t i, uint32_t id);
    static void SetSuccessorBtoA(uint8_t* extension, uint32_t j, uint32_t id);
};

typedef OnBGuidanceSuccessorList OnBGuidanceThroughRouteInfoWriter;
typedef OnBGuidanceSuccessorList OnBGuidanceStraightOnWriter;
