#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"

#include <cstdint>

class ClusterDbConfig;

// Builds the annotation points (labelled points of the source's annotation features) of one supplier
// family. This base makes none.
class MapAnnotationPointHandlerFD {
public:
    MapAnnotationPointHandlerFD() = default;
    MapAnnotationPointHandlerFD(const MapAnnotationPointHandlerFD&) = delete;
    MapAnnotationPointHandlerFD& operator=(const MapAnnotationPointHandlerFD&) = delete;
    virtual ~MapAnnotationPointHandlerFD() { }

    // Appends the level's annotation points to the element list (which owns them); returns how many.
    virtual int32_t CreateAnnotationPoints(int32_t level, MapShapeList& elements);

    // The number of zoom levels and the run's configuration, set before the first level.
    void SetLevels(int32_t levelCount, ClusterDbConfig* config)
    {
        m_levelCount = levelCount;
        m_config = config;
    }
    int32_t GetLevelCount() const { return m_levelCount; }
    ClusterDbConfig* GetConfig() const { return m_config; }

private:
    int32_t m_levelCount = 0;
    ClusterDbConfig* m_config = nullptr;
};
