#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerCluster3D.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerContent3D.h"

// The configuration of the 3D landmarks of a 3D layer: whether it has landmarks, where their models lie, and how they
// are clustered.
class MapLayerConfiguration3D : public MapLayerConfigurationOf<MapLayerContent3D, MapLayerCluster3D> {
public:
    const char* GetCheckHeading() const override { return "MapLayerConfiguration3D::CheckConfiguration:"; }
    // The cluster pool is checked only when the content pool passes.
    bool CheckConfiguration() override
    {
        const bool match = PoolsMatch();
        return m_content.Check() && m_cluster.Check() && match;
    }
};
