#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The settings of a mountain polygon compilation: the supplier and release of the contour sources,
// the patch grid and its cropping, the permitted heights, the folders, the source selection and the
// extended logging. The stage driver fills the members, then Accomplish prepares the folders.
//
// Error channel: failed checks are logged (code 0x10000200) and answered with false; values out of
// range go to the assertion handler.
class MountainPolygonConfiguration {
public:
    enum SourceSelection { kPatches = 1, kPolygonSets = 2 };
    enum LogFlag { kLogWorkPatches = 1, kLogResultMaps = 2, kLogLineTraceError = 4 };

    MountainPolygonConfiguration();
    MountainPolygonConfiguration(const MountainPolygonConfiguration&) = default;
    MountainPolygonConfiguration& operator=(const MountainPolygonConfiguration&) = default;
    virtual ~MountainPolygonConfiguration();

    // 0 to 16 or 255; other values are logged, reported and leave the supplier unchanged.
    void SetSupplier(uint32_t supplier);
    int32_t GetSourceSelection() const { return m_sourceFlags & 3; }
    void SetSourceSelection(int32_t selection);
    bool IsExportPolygonSets() const { return (m_sourceFlags & 4) != 0; }
    void SetExportPolygonSets(bool on);
    bool IsPatchMerging() const { return (m_mergeFlags & 1) != 0; }
    void SetPatchMerging(bool on);
    void SetPermittedHeights(const int32_t* values, int32_t count);
    // Cropping is on when the rectangle is not empty.
    bool IsCropping() const { return m_cropRect[2] > m_cropRect[0] && m_cropRect[1] > m_cropRect[3]; }

    bool CheckValidity() const;
    // Prepares the folders (a missing log folder switches extended logging off, a required
    // temporary folder is created), then CheckValidity.
    bool Accomplish();
    void Print(uint32_t code) const;

    int32_t m_patchCacheSize = 100;
    ZtString m_sourceRootPath;
    uint32_t m_supplier = 255;
    uint16_t m_releaseYear = 0;
    uint16_t m_releaseMonth = 0;
    ZtString m_logDirectory;
    int32_t m_logFlags = 5;
    int32_t m_coordinateSnapRadius = 1;
    int32_t m_maxWorkPatchSize = 1000;
    double m_cropRect[4] = { -180.0, 85.0, 180.0, -85.0 }; // left, top, right, bottom in degrees
    WkArrayExtL<int32_t, int32_t> m_permittedHeights;
    double m_patchWidth = 0.0;
    double m_patchHeight = 0.0;
    ZtString m_temporaryDirectory;
    int32_t m_sourceFlags = 1;
    int32_t m_mergeFlags = 1;
};
