#pragma once

#include <cstddef>
#include <cstdint>

// A height cluster record of the terrain file: WGS rectangle and Mercator rectangle (left, bottom,
// right, top as i32), byte 32 with the discretisation level in bits 0-4 (bits 5-7 as the 0xAA fill
// left them: 101), two reserved zero bytes, the encoding byte, then the encoded heights.
// The process-wide N and A of OnBDTMClusterWriter apply.
class OnBDTMCluster {
public:
    static constexpr uint32_t kHeaderSize = 36;

    // Rectangles are taken in the common library's order left, top, right, bottom.
    static void SetWGSRect(uint8_t* record, int32_t left, int32_t top, int32_t right, int32_t bottom);
    static void SetMercatorRect(uint8_t* record, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // A level above 31 is reported; bits 5-7 of the byte are kept.
    static void SetDiscretizationLevel(uint8_t* record, uint32_t level);
    static void SetEncoding(uint8_t* record, uint32_t encoding);

    // rect: left, bottom, right, top as stored.
    static void GetWGSRect(const uint8_t* record, int32_t rect[4]);
    static void GetMercatorRect(const uint8_t* record, int32_t rect[4]);
    static uint32_t GetDiscretizationLevel(const uint8_t* record) { return record[32] & 31; }
    static uint32_t GetEncoding(const uint8_t* record) { return record[35]; }

    // Decodes the record's N x N heights into heights by its encoding byte; false (and a report,
    // nothing decoded) for an encoding above 22.
    static bool DecodeHeights(const uint8_t* record, int16_t* heights);
    // The same for encoded data of one encoding without the record header.
    static bool DecodeData(const uint8_t* data, uint32_t encoding, int16_t* heights);
};
