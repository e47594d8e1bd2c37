#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// A normal cluster record of the terrain file: a header word with the encoding of each of the four
// arrays (bits 0-2 sin theta, 3-5 cos theta, 6-8 sin phi, 9-11 cos phi), then the four blocks. Each
// array holds N int32 values scaled by 10^9; the phi arrays do not store their first value (0 for
// sin phi, 10^9 for cos phi). A block is PLAIN_32BIT (the values whole) or LINEAR_OFFSET_wBIT
// (int32 start, int32 step, unsigned w-bit offsets from the line start + k * step).
namespace OnBDTMNormalEncoding {
enum Id : uint32_t {
    kPlain32 = 0,
    kLinear2 = 1,
    kLinear3 = 2,
    kLinear4 = 3,
    kLinear8 = 4,
    kLinear10 = 5,
    kLinear16 = 6,
    kCount = 7,
};
// The array kinds, in record order.
enum Array : uint32_t { kSinTheta = 0, kCosTheta = 1, kSinPhi = 2, kCosPhi = 3 };
} // namespace OnBDTMNormalEncoding

class OnBDTMNormalClusterWriter {
public:
    // Stores the low three bits of id in the array's header field, keeping the other bits; an id
    // above 7 is reported.
    static void SetEncoding(uint8_t* record, OnBDTMNormalEncoding::Array array, uint32_t id);
    static void SetSinThetaEncoding(uint8_t* record, uint32_t id)
    {
        SetEncoding(record, OnBDTMNormalEncoding::kSinTheta, id);
    }
    static void SetCosThetaEncoding(uint8_t* record, uint32_t id)
    {
        SetEncoding(record, OnBDTMNormalEncoding::kCosTheta, id);
    }
    static void SetSinPhiEncoding(uint8_t* record, uint32_t id)
    {
        SetEncoding(record, OnBDTMNormalEncoding::kSinPhi, id);
    }
    static void SetCosPhiEncoding(uint8_t* record, uint32_t id)
    {
        SetEncoding(record, OnBDTMNormalEncoding::kCosPhi, id);
    }

    // Encodes the n values of array at destination; gives the block size, 0 when the encoding
    // does not apply (an offset beyond its width; for rows of two points every LINEAR_OFFSET
    // encoding of a phi array, whose step would divide by zero).
    static uint32_t Encode(
        OnBDTMNormalEncoding::Array array, uint32_t encoding, const int32_t* values, uint32_t n, uint8_t* destination);
};

class OnBDTMNormalCluster {
public:
    // "PLAIN_32BIT", "LINEAR_OFFSET_2BIT" .. "LINEAR_OFFSET_16BIT"; "UNKNOWN ENCODING" above 6.
    static ZtString GetEncodingName(uint32_t id);
    static uint32_t GetEncoding(const uint8_t* record, OnBDTMNormalEncoding::Array array);
    // Decodes the block at block into the n values (the phi arrays with their implied first value);
    // gives the position behind the block. An encoding of 7 is reported and gives null.
    static const uint8_t* Decode(
        OnBDTMNormalEncoding::Array array, uint32_t encoding, const uint8_t* block, int32_t* values, uint32_t n);
    // The record's size, 0 (and a report) for an encoding of 7.
    static uint32_t GetSize(const uint8_t* record, uint32_t n);
    // The n x n normals (x, y, z floats per point, row-major by theta) of the record.
    static void GetNormals(const uint8_t* record, uint32_t n, float* grid);
};
