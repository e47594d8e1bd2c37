/*
 * Walks the counted zones once, keeping the highest count so far and its zone.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/ExportZoneCount.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t ExportZoneCount::Majority(const char* sourceFile, int32_t line) const
{
    uint32_t chosen = 0;
    int32_t highest = 0;
    auto position = m_counts.GetStartPosition();
    while (position != nullptr) {
        uint32_t zone = 0;
        int32_t count = 0;
        m_counts.GetNextAssoc(position, zone, count);
        // Strictly greater, so of two zones counted 3 times each the one visited first stays
        // chosen.
        if (count > highest) {
            highest = count;
            chosen = zone;
        }
    }
    if (chosen == 0) {
        AssertionFailed(sourceFile, line);
        return 0;
    }
    return chosen;
}
