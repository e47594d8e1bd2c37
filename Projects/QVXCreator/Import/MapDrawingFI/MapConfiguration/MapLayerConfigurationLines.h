#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerClusterLines.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerContentLines.h"

// The configuration of the lines of a map layer: which line features it draws and how they are merged.
class MapLayerConfigurationLines : public MapLayerConfigurationOf<MapLayerContentLines, MapLayerClusterLines> {
public:
    const char* GetCheckHeading() const override { return "MapLayerConfigurationLines::CheckConfiguration:"; }
    // The base field and the content pool's copy.
    void SetUpperBound(int32_t bound) override
    {
        m_upperBound = bound;
        m_content.m_upperBound = bound;
    }
    void SetLowerBound(int32_t bound) override
    {
        m_lowerBound = bound;
        m_content.m_lowerBound = bound;
    }
};
