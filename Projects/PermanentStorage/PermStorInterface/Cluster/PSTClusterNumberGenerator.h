#pragma once

#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterAgent.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// Numbers the routing clusters of one export zone after another from the zone's chunks, and
// counts them in a few counters (for example per zone and per country).
class PSTClusterNumberGenerator {
public:
    // agent is not owned and must outlive the generator.
    PSTClusterNumberGenerator(PSTClusterAgent* agent, uint32_t counterCount);

    // Starts a zone: counters 0, chunk index 0, the current number the first one of chunk 0 (the
    // zone's first border cluster; Next hands out the numbers after it). Throws what the agent
    // throws.
    void Start(int32_t worldRegion, uint32_t exportZone);
    // Counts one cluster in every counter and returns its number.
    uint32_t Next();
    // An index outside the counters is reported; the counters stay unchanged.
    void ResetCounter(uint32_t index);
    uint32_t GetCounter(uint32_t index) const;

    uint32_t GetCurrentClusterNumber() const { return m_currentClusterNumber; }
    uint32_t GetChunkIndex() const { return m_chunkIndex; }

private:
    PSTClusterAgent* m_agent;
    int32_t m_worldRegion = 255;
    uint32_t m_exportZone = 0;
    uint32_t m_currentClusterNumber = 0;
    uint32_t m_chunkIndex = 0;
    WkArrayExtL<uint32_t, uint32_t> m_counters;
};
