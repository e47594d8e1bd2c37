#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class ClusterDbConfig;

// A source of traffic patterns: its pattern type and its name.
struct TrafficPatternSource {
    virtual ~TrafficPatternSource() { }
    int32_t m_type = 0; // 0 NAVTEQ, 11 T-Systems, 12 Norvane
    ZtString m_name; // "Navteq", "T-Systems", "Norvane"
    uint8_t m_minutesPerSlot = 60;
};

// The traffic-pattern stage: imports the patterns of every source into the cluster database and
// writes their statistics on request.
class TrafficPatternBuilder {
public:
    TrafficPatternBuilder() = default;
    virtual ~TrafficPatternBuilder();
    TrafficPatternBuilder(const TrafficPatternBuilder&) = delete;
    TrafficPatternBuilder& operator=(const TrafficPatternBuilder&) = delete;

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    ClusterDbConfig* GetConfig() const { return m_config; }

    void Run();
    virtual void WriteStatistics(const ZtString& folder);
    // Rebuilds the list of the pattern sources the open cluster database holds, in the order
    // NAVTEQ, T-Systems, Norvane.
    void CollectSources();
    const WkArrayExtL<TrafficPatternSource>& GetSources() const { return m_sources; }

private:
    ClusterDbConfig* m_config = nullptr;
    WkArrayExtL<TrafficPatternSource> m_sources;
};
