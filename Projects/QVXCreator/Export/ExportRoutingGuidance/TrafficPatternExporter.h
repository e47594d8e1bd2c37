#pragma once

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"

class ExportConfig;

// Writes the traffic patterns of one supplier (0 NAVTEQ, 11 T-Systems, 12 the compiler's own) and
// their B*-trees (index slots 312, 316, 340..363). Its block lands with the traffic-pattern export.
class TrafficPatternExporter : public BlockExporterBase {
public:
    TrafficPatternExporter() = default;
    ~TrafficPatternExporter() override {}

    virtual void CreateIndexPass1();
    virtual void Export(const ExportConfig& config, uint32_t supplier);
    // "Creating traffic pattern index pass 2".
    virtual void CreateIndexPass2();
};
