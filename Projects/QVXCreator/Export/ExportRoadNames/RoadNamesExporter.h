#pragma once

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"

// Writes the road-name block and fills the road-name reference map. Its block lands with the
// road-name export.
class RoadNamesExporter : public BlockExporterBase {
public:
    explicit RoadNamesExporter(OnBFormatConfigSet* formatConfig) { m_formatConfigSet = formatConfig; }
    ~RoadNamesExporter() override {}

    virtual void Run(uint64_t blockStart, RoadNameReferenceMap& roadNames);
};
