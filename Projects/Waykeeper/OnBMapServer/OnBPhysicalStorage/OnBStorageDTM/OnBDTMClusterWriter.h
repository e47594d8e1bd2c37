#pragma once

#include <cstdint>

// Encodes the n x n heights of one terrain cluster in one of 23 height encodings; the terrain
// exporter tries several on the same cluster and keeps the smallest. n (the cluster side) and q
// (the height quantum) are process-wide and set before any cluster is encoded.
//
// Encodings: 0 CONSTANT_VALUE, 1 RAW_INT16, 2..8 DIFFERENCES_I, 9..15 DIFFERENCES_II and 16..22
// PLANE_OFFSET, each family with b = 2, 3, 4, 5, 6, 8, 10 bits per packed value in code order.
class OnBDTMClusterWriter {
public:
    static const uint32_t kEncodingCount = 23;
    static const uint32_t kLargestClusterSize = 65499;

    static void SetClusterSize(uint32_t n);
    static uint32_t GetClusterSize();
    static void SetHeightQuantum(int16_t q);
    static int16_t GetHeightQuantum();

    // min(2 n^2, 65499): the capacity an output buffer must have.
    static uint32_t GetMaxEncodedSize();
    // The fixed name of an encoding; "UNKNOWN ENCODING" above 22.
    static const char* GetEncodingName(uint32_t code);
    // The bits per packed value of an encoding code (0 for codes 0 and 1 and unknown codes).
    static uint32_t GetBitsPerValue(uint32_t code);

    // Encodes the n^2 heights (row by row) into buffer, which holds GetMaxEncodedSize() bytes, and
    // returns the size the encoding reports, 0 when it does not apply (also when its packed values
    // would not fit the buffer, and for the plane fit of a cluster smaller than 2 x 2). Unknown
    // codes are reported (line 84) and give 0.
    static uint32_t Encode(uint8_t* buffer, const int16_t* heights, uint32_t code);

    // Logs the terrain size table (category 0x200) for the seven byte counts: file header, terrain
    // configuration, index header, terrain cluster block, normal cluster block, index block, fill
    // bytes. Returns true.
    static bool LogSizeReport(const uint32_t counts[7]);
};

// The index entry of a terrain cluster as the terrain R-tree leaves store it.
struct OnBDTMIndexEntry {
    int32_t m_rect[4] = { 0, 0, 0, 0 };
    uint32_t m_values[4] = { 0, 0, 0, 0 };
    int32_t m_links[2] = { -1, -1 };
};
