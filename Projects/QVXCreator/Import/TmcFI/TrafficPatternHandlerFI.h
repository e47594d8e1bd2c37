#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

class ClusterDbConfig;
class DbSupraRoutingEdge;
class DbTrafficPattern;
class DbRoutingEdge;

// A TMC location in one direction, as the traffic patterns name it.
struct TmcLocationKey {
    uint8_t m_countryCode = 0;
    uint8_t m_locationTableNumber = 0;
    uint8_t m_positiveDirection = 0; // 1: the location's edges from the previous location
    int32_t m_locationId = 0;
};

// Base of the traffic pattern handlers of the traffic-pattern stage: one handler per pattern source
// reads that source's files, attaches the patterns to the routing edges of the TMC locations, merges
// several patterns of the source on one edge direction and derives the patterns of the supra edges.
// This class holds what does not depend on the file format: the reference speed of a location, the
// plausibility clamp of a pattern value, the merge and the supra edge patterns.
//
// Directions: 1 is A to B, 0 is B to A. Speeds are km/h.
//
// Error channel: edges without a speed are logged and left out; other inconsistencies go to the
// assertion handler and the computation goes on with the values stated. Database errors raise
// dbException.
class TrafficPatternHandlerFI {
public:
    TrafficPatternHandlerFI();
    virtual ~TrafficPatternHandlerFI();
    TrafficPatternHandlerFI(const TrafficPatternHandlerFI&) = delete;
    TrafficPatternHandlerFI& operator=(const TrafficPatternHandlerFI&) = delete;

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    ClusterDbConfig* GetConfig() const { return m_config; }
    void SetPatternSource(int32_t patternSource) { m_patternSource = patternSource; }
    int32_t GetPatternSource() const { return m_patternSource; }

    // The stage's steps, in the order it calls them; the defaults do nothing. ImportPatterns reads
    // the source's files and returns their number.
    virtual int32_t ImportPatterns(
        const ZtStringArray& files, int32_t patternSource, uint8_t minutesPerSlot, const ZtString& sourceName);
    virtual void AppendToRoutingEdges();
    virtual void PostProcessRoutingEdges();
    virtual void AppendToSupraRoutingEdges();
    // Whether the supra edge can be driven in the direction and one of its routing edges has patterns
    // of the source for that travel direction; the weekday masks of the first such edge's patterns
    // are added to keys.
    virtual bool CollectSupraEdgeDayKeys(
        const DbSupraRoutingEdge& supraEdge, int32_t direction, dbArray<uint8_t>& keys, int32_t source);
    // Replaces several patterns of the source on the edge direction by one pattern of their averages;
    // the patterns of other sources stay in front of it.
    virtual void MergeEdgePatterns(dbReference<DbRoutingEdge> edge, int32_t direction, int32_t source);

    // v when it lies within the allowed difference of the reference speed s (25 for s from 1 to 89,
    // 35 for 91 to 109, 50 for every other s); otherwise s, with replaced set.
    static uint16_t ClampPatternSpeed(uint16_t v, uint16_t s, bool& replaced);
    // The length-weighted harmonic mean speed of the location's routing edges in the key's direction,
    // border edges (layer 7) left out; 0 when there is nothing usable. A location that the cluster
    // database does not hold is reported.
    static uint16_t GetLocationAverageSpeed(const TmcLocationKey& key);
    // The mean of the non-zero values at the slot of the source's patterns' day profiles of the
    // weekday mask, 0 when there is none; each pattern's TMC code and "/" are added to codes once.
    static uint16_t AveragePatternValue(const dbArray<dbReference<DbTrafficPattern>>& patterns, uint8_t mask,
        uint32_t slot, ZtString& codes, int32_t source);
    // Whether more than one of the patterns belongs to the source.
    static bool HasSeveralPatternsOfSource(const dbArray<dbReference<DbTrafficPattern>>& patterns, int32_t source);
    // Appends the patterns of the source, in order.
    static void FilterPatternsBySource(const dbArray<dbReference<DbTrafficPattern>>& patterns, int32_t source,
        dbArray<dbReference<DbTrafficPattern>>& out);
    // Appends the weekday masks of the source's patterns that keys does not hold yet, in order.
    static void CollectDayKeys(
        const dbArray<dbReference<DbTrafficPattern>>& patterns, dbArray<uint8_t>& keys, int32_t source);
    // The length-weighted mean, at the slot, of the supra edge's routing edges: each edge's pattern
    // value of the weekday mask, or its average speed where it has none; 0 for a supra edge of
    // length 0. Each pattern's TMC code and "-" are added to codes once.
    static uint16_t SupraEdgeSlotValue(uint8_t mask, const DbSupraRoutingEdge& supraEdge, uint32_t slot,
        int32_t direction, ZtString& codes, int32_t source);
    // Inserts the supra edge's pattern for the direction, one day profile of slotsPerDay values per
    // key, and appends it to the supra edge's list of that direction.
    static void BuildSupraEdgePattern(dbReference<DbSupraRoutingEdge> supraEdge, int32_t direction,
        const dbArray<uint8_t>& keys, uint32_t slotsPerDay, int32_t source);

protected:
    int32_t m_patternSource = 0; // 0 NAVTEQ, 11 T-Systems, 12 the compiler maker's own
    // Reference speed by TMC location text; filled and read by the subclass.
    WkMapExtL<ZtString, const ZtString&, uint16_t, uint16_t> m_averageSpeeds;

private:
    ClusterDbConfig* m_config = nullptr; // not owned
};
