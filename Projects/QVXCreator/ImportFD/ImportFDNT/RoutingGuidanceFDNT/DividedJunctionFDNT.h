#pragma once

#include "Projects/WkCommon/UtilProcs/WkObject.h"

#include <cstdint>
#include <vector>

// The turn table of one junction with divided edges (the carriageway separations of a relationship
// 1030): a turn is not allowed when it sweeps across a divided edge, the sweep going round the
// junction in the sense that the country's side of traffic gives.
class DividedJunctionFDNT {
public:
    // One meeting edge of the junction: its index, its bearing at the junction and whether it is
    // divided.
    class Entry : public WkObject {
    public:
        Entry() = default;
        Entry(int32_t edgeIndex, double bearing, bool divided)
            : m_edgeIndex(edgeIndex)
            , m_bearing(bearing)
            , m_divided(divided ? 1 : 0)
        {
        }

        int32_t m_edgeIndex = 0;
        double m_bearing = 0.0; // radians
        uint8_t m_divided = 0;
    };

    DividedJunctionFDNT() = default;
    virtual ~DividedJunctionFDNT();

    void AddEdge(int32_t edgeIndex, double bearing, bool divided);
    // Builds the table (an existing one is reported): the entries sorted by bearing, then every turn
    // from position i to position j allowed unless a divided entry lies between them when walking
    // from i towards j (upwards with leftHand, downwards otherwise); U-turns walk the whole round.
    void Compute(bool leftHand);
    // The table value of the turn between two meeting edge indexes; an index without an entry is
    // reported and the turn allowed.
    bool IsAllowed(int32_t fromEdgeIndex, int32_t toEdgeIndex) const;

    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    int32_t PositionOf(int32_t edgeIndex) const;

    std::vector<Entry> m_entries;
    std::vector<uint8_t> m_table; // one row of entries per entry, by sorted position
    bool m_hasTable = false;
};

// The order of two entries by bearing: -1 when a's is smaller, 0 when equal, 1 when greater or when
// either is not a number.
int CompareByBearing(const DividedJunctionFDNT::Entry* a, const DividedJunctionFDNT::Entry* b);
