#pragma once

#include <cstdint>

// A traffic-pattern cluster of the traffic-pattern block: the speed pattern of every edge of one
// routing or supra routing cluster in each direction.
//
//   0-1  bits 0-13 header length (8 + 3 x edges), bit 14 cluster type (1: supra), bit 15 speed
//        storage type (1: two bytes per value)
//   2-4  bits 0-2 W day profiles per pattern, then 3 bits each the profile index of Sunday,
//        Monday, ... Saturday (bits 3-5, 6-8, ..., 21-23 of the 24-bit word)
//   5    edges     6  time resolution in minutes     7  country code
//   8    per edge 24 bits: bit 0 pattern type and bits 1-11 pattern index A to B, bit 12 type and
//        bits 13-23 index B to A; index 0-510, or 2047 for none
//   header length: the patterns, W day profiles each, of 1440 / resolution values
//
// Values that do not fit their field are reported to the assertion handler and stored cut; an edge
// index at or beyond the count is reported and stores nothing.
class OnBTrafficPatternCluster {
public:
    static const uint32_t kNoPattern = 2047;
    static const uint32_t kLargestPatternIndex = 510;
    enum Direction { AtoB = 0, BtoA = 1 };

    static uint32_t GetHeaderLength(const uint8_t* cluster);
    static uint32_t GetClusterType(const uint8_t* cluster);
    static uint32_t GetSpeedStorageType(const uint8_t* cluster);
    static uint32_t GetWeekdayArraySize(const uint8_t* cluster);
    // day 0 Sunday .. 6 Saturday.
    static uint32_t GetProfileIndex(const uint8_t* cluster, uint32_t day);
    static uint32_t GetEdgeCount(const uint8_t* cluster) { return cluster[5]; }
    static uint32_t GetTimeResolution(const uint8_t* cluster) { return cluster[6]; }
    static uint32_t GetCountryCode(const uint8_t* cluster) { return cluster[7]; }
    static uint32_t GetPatternType(const uint8_t* cluster, uint32_t edge, Direction direction);
    // An index other than 0-510 or 2047 is reported.
    static uint32_t GetPatternIndex(const uint8_t* cluster, uint32_t edge, Direction direction);
    // Pattern k, of patternBytes bytes each.
    static const uint8_t* GetPattern(const uint8_t* cluster, uint32_t k, uint32_t patternBytes);
};

class OnBTrafficPatternClusterWriter {
public:
    static void SetHeaderLength(uint8_t* cluster, uint32_t length);
    static void SetClusterType(uint8_t* cluster, uint32_t type);
    static void SetSpeedStorageType(uint8_t* cluster, uint32_t type);
    static void SetWeekdayArraySize(uint8_t* cluster, uint32_t size);
    static void SetProfileIndex(uint8_t* cluster, uint32_t day, uint32_t index);
    static void SetEdgeCount(uint8_t* cluster, uint32_t count);
    static void SetTimeResolution(uint8_t* cluster, uint32_t minutes);
    static void SetCountryCode(uint8_t* cluster, uint32_t code);
    static void SetEdgeEntry(
        uint8_t* cluster, uint32_t edge, OnBTrafficPatternCluster::Direction direction, uint32_t type, uint32_t index);
};
