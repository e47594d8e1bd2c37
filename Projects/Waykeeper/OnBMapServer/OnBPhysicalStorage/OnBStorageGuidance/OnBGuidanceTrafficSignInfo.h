#pragma once

#include <cstdint>
#include <string>

// The traffic sign infos of a guidance edge (extension type 6): byte 1 K signs, then from byte 2
// the signs one after the other, each:
//
//   sign type (u8); flags: bits 0-1 category - 1 (category 1-4), bits 2-4 applicable vehicles
//   (0-6), bit 6 applies from A to B, bit 7 the distance is 32-bit; the distance (u16, or u32 from
//   65536 on); the duration, pre-warning and validity time texts, each UTF-8 with a zero byte (at
//   most 255 bytes with it).
//
// A reader finds sign k by walking the signs before it, so sign k is written only after signs
// 0 .. k - 1, into a buffer that is zero beyond them. Values that do not fit (or read back
// otherwise) are reported to the assertion handler and stored cut.
class OnBGuidanceTrafficSignInfo {
public:
    struct Sign {
        uint32_t m_type = 0;
        uint32_t m_category = 1;
        uint32_t m_vehicles = 0;
        bool m_directionAB = false;
        uint32_t m_distance = 0;
        std::string m_duration; // UTF-8
        std::string m_preWarning;
        std::string m_validityTime;
    };

    static uint32_t GetSignCount(const uint8_t* extension) { return extension[1]; }
    static void SetSignCount(uint8_t* extension, uint32_t count);
    // Offset of sign k from the record start, walking signs 0 .. k - 1.
    static uint32_t GetSignOffset(const uint8_t* extension, uint32_t k);
    // 2 + the sizes of its K signs.
    static uint32_t GetSize(const uint8_t* extension);
    // Sign k < K; false (reported) beyond K.
    static bool ReadSign(const uint8_t* extension, uint32_t k, Sign& sign);
    // Writes sign k < K: the distance (which fixes the width) first, the texts last.
    static void WriteSign(uint8_t* extension, uint32_t k, const Sign& sign);
    // The bytes sign would take.
    static uint32_t SignSize(const Sign& sign);
};
