#pragma once

#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>

// Counts export zones and gives the one counted most often: the majority zone of a smallest unit's
// routing clusters, and of the units of an order-8 or alternative area.
//
// The counts live in a common-library map of 17 buckets, and on equal counts the zone that the map's
// iteration yields first wins: the zone with the smaller (zone / 4) mod 17 and, where that is equal,
// the zone that was counted first later. The stored zones of earlier builds were chosen this way.
class ExportZoneCount {
public:
    void Count(uint32_t zone) { ++m_counts[zone]; }
    // The zone counted most often. Nothing counted, or zone 0 chosen, is reported to the assertion
    // handler under the given source file and line, and gives 0.
    uint32_t Majority(const char* sourceFile, int32_t line) const;

private:
    WkMapExtL<uint32_t, uint32_t, int32_t, int32_t> m_counts;
};
