#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonPatch.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonWorkPatch.h"
#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"
#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <vector>

class MountainPolygonConfiguration;

// The contour source files of the mountain polygons as a grid of patches (column x from west to
// east, row y from south to north): each patch knows which of its eight neighbours have data, and
// the grid is divided into work patches of at most the configured number of source patches. One work
// patch at a time is prepared (its files analysed, virtual lines spread between patches below a
// height) and its patches are fetched through a least-recently-used cache of loaded patches.
//
// Error channel: failures are logged (code 0x10000200) and answered with false or null; broken
// expectations go to the assertion handler. Every failure of creation leaves the grid cleared.
class MountainPolygonRaster : public RectPlane<MountainPolygonPatch> {
public:
    MountainPolygonRaster() = default;
    // Prints the cache statistics.
    ~MountainPolygonRaster() override;

    void Clear() override;

    // The grid of the configured source folder (files "*.asc.gz" in it and its subfolders), with its
    // report. False when a file cannot be analysed or no grid results.
    bool CreatePlane(const MountainPolygonConfiguration& configuration);
    bool GetPatchInfoList(
        const MountainPolygonConfiguration& configuration, std::vector<MountainPolygonPatch::PatchInfo>& list);
    bool CreatePlaneFromPatchInfoList(
        const std::vector<MountainPolygonPatch::PatchInfo>& list, const MountainPolygonConfiguration& configuration);
    bool CreateWorkPatches(const MountainPolygonConfiguration& configuration);
    // Splits the 1-cells of rect into rectangles of at most max of them (bisection by count along the
    // longer side).
    static bool PartitionSourcePatches(
        int32_t max, const RectPlane<uint8_t>& plane, const WkRect& rect, std::vector<WkRect>& out);
    // The grid report.
    void Print() const;
    // The debug drawing of the grid (micro-degrees): patches with data, cell borders of grids up to
    // 50 x 50, and the work patches outlined with their numbers, written by EpsExporter.
    bool ExportEps(const ZtString& fileName, bool numbered) const;

    // Prepares a work patch (-1: the whole grid): its patches loaded and analysed once, virtual lines
    // spread, the cache sized. False when the grid is not valid or a patch cannot be analysed.
    bool Initialize(const MountainPolygonConfiguration& configuration, int32_t workPatch);
    bool EnforceVirtualLines(const MountainPolygonConfiguration& configuration, int32_t workPatch);
    // The patch, loaded, through the cache; null when it cannot be reloaded.
    MountainPolygonPatch* GetPatch(MountainPolygonPatch* patch);
    MountainPolygonPatch* GetPatch(int32_t column, int32_t row);
    MountainPolygonPatch* TouchCachedPatch(MountainPolygonPatch* patch);
    bool RemoveFromCache(MountainPolygonPatch* patch);
    // Out of the cache and reset, every patch of the work patch; answers its processed bit.
    bool ReleaseWorkPatch(int32_t workPatch, bool clearInfo);

    const WkRect& GetWgsRect() const { return m_wgsRect; }
    int32_t GetWorkPatchCount() const { return m_workPatches.GetSize(); }
    MountainPolygonWorkPatch& GetWorkPatch(int32_t index) { return m_workPatches[index]; }
    uint32_t GetCacheHits() const { return m_cacheHits; }
    uint32_t GetCacheMisses() const { return m_cacheMisses; }
    int32_t GetCacheSize() const { return static_cast<int32_t>(m_cache.size()); }

private:
    // The cells of the region (a work patch's grid rectangle, or the whole grid for -1).
    WkRect Region(int32_t workPatch) const;
    bool HasSource(uint32_t column, uint32_t row) const;

    WkRect m_wgsRect { 0, 0, 0, 0 };
    int32_t m_patchWidth = -1;
    int32_t m_patchHeight = -1;
    // Loaded patches, least recently used first; at most m_cacheCapacity.
    std::vector<MountainPolygonPatch*> m_cache;
    size_t m_cacheCapacity = 100;
    uint32_t m_cacheMisses = 0;
    uint32_t m_cacheHits = 0;
    WkArrayExtL<MountainPolygonWorkPatch> m_workPatches;
};
