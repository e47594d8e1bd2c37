#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The settings of a mountain polygon compilation: the supplier and release of the contour sources,
// the area and patch grid, the permitted heights, the folders and the logging.
class MountainPolygonConfiguration {
public:
    // Where the polygons come from.
    enum SourceSelection { kContourPatches = 1, kPolygonSets = 2 };

    MountainPolygonConfiguration() = default;
    virtual ~MountainPolygonConfiguration();

    // Completes the derived values; false when the settings do not fit together.
    bool Accomplish();
    // Logs the settings with the code.
    void Print(uint32_t code) const;

    int32_t m_supplier = 0;
    double m_cropLeft = 0.0;
    double m_cropTop = 0.0;
    double m_cropRight = 0.0;
    double m_cropBottom = 0.0;
    int32_t m_releaseYear = 0;
    int32_t m_releaseMonth = 0;
    double m_patchWidth = 0.0;
    double m_patchHeight = 0.0;
    uint32_t m_logFlags = 0;
    int32_t m_coordinateSnapRadius = 0;
    int32_t m_patchCacheSize = 0;
    int32_t m_maxWorkPatchSize = 0;
    WkArrayExtL<int32_t, int32_t> m_permittedHeights;
    int32_t m_sourceSelection = kPolygonSets;
    bool m_exportPolygonSets = false;
    bool m_mergePatches = true;
    ZtString m_sourceRootPath;
    ZtString m_logDirectory;
    ZtString m_temporaryDirectory;
};
