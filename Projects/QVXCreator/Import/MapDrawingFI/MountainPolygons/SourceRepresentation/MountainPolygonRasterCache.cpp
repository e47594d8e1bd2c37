// The preparation of a work patch and the least-recently-used cache of loaded patches.
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonSourceGrid.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

// Prepares the patches of a work patch and keeps a limited number of them loaded. After
// CreatePlane, Initialize loads and unloads each patch that has a source, spreads virtual lines
// between neighbours and sets the cache capacity. From then on GetPatch loads on demand; m_cache
// is ordered from least to most recently used, and its front is unloaded first. ReleaseWorkPatch
// takes the patches out of the cache again and resets them.
constexpr uint32_t kMountainPolygonRasterCacheCode = 0x10000200;

} // namespace

// Cell rectangle with both ends included. An index outside the list, such as -1, selects the whole
// grid: 4 by 3 cells give left 0, top 2, right 3, bottom 0.
WkRect MountainPolygonRaster::Region(int32_t workPatch) const
{
    if (workPatch >= 0 && workPatch < m_workPatches.GetSize())
        return m_workPatches[workPatch].m_gridRect;
    return WkRect(0, static_cast<int32_t>(GetHeight()) - 1, static_cast<int32_t>(GetWidth()) - 1, 0);
}

// A patch that fails does not stop the loop, so the log names each failing one; the work patch is
// then not marked as prepared. A negative workPatch prepares the whole grid and marks nothing.
bool MountainPolygonRaster::Initialize(const MountainPolygonConfiguration& configuration, int32_t workPatch)
{
    WK_ASSERT(workPatch < m_workPatches.GetSize());
    if (!IsValid()) {
        GetLogger()->Print(kMountainPolygonRasterCacheCode, "ERROR: %s", "MountainPolygonRaster::Initialize");
        GetLogger()->Print(kMountainPolygonRasterCacheCode, "  Polygon raster is not valid.");
        GetLogger()->Print(kMountainPolygonRasterCacheCode, "  Call MountainPolygonRaster::CreatePlane first!");
        return false;
    }
    const WkRect region = Region(workPatch);
    int32_t count = 0;
    for (int32_t y = region.bottom; y <= region.top; y++)
        for (int32_t x = region.left; x <= region.right; x++)
            count += HasSource(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) ? 1 : 0;
    GetLogger()->Print(kMountainPolygonRasterCacheCode, "Preloading and analyzing %d polygon files ...", count);
    ProgressXlog progress(kMountainPolygonRasterCacheCode);
    progress.SetText(ZtString("Analyzing Polygon Files"));
    progress.Start(count, 10, 1800);
    int32_t step = 0;
    bool failed = false;
    for (int32_t y = region.bottom; y <= region.top; y++) {
        for (int32_t x = region.left; x <= region.right; x++) {
            if (!HasSource(static_cast<uint32_t>(x), static_cast<uint32_t>(y)))
                continue;
            MountainPolygonPatch& patch = At(x, y);
            // A copy, so that the argument of Load does not refer to the member of the patch being
            // loaded.
            const MountainPolygonPatch::PatchInfo info = patch.m_info;
            if (patch.Load(info, configuration.m_permittedHeights) && patch.Unload()) {
                progress.Step(step++, false);
            } else {
                GetLogger()->Print(kMountainPolygonRasterCacheCode, "  -> raster patch (%d,%d)", x, y);
                failed = true;
            }
        }
    }
    if (failed)
        return false;
    EnforceVirtualLines(configuration, workPatch);
    if (workPatch >= 0)
        m_workPatches[workPatch].m_flags |= MountainPolygonWorkPatch::kPrepared;
    // With at least two places, a patch just obtained stays loaded while one other is requested.
    m_cacheCapacity = static_cast<size_t>(std::max(2, configuration.m_patchCacheSize));
    return true;
}

// Gives a virtual line to patches that lie wholly below a height, have no line there and touch a
// side neighbour with a virtual one. One sweep carries it far to the east and north but only one
// patch west or south, so sweeps repeat until nothing is created. Termination relies on a patch
// with a new line failing the empty test.
bool MountainPolygonRaster::EnforceVirtualLines(const MountainPolygonConfiguration& configuration, int32_t workPatch)
{
    const WkRect region = Region(workPatch);
    const int32_t columns = static_cast<int32_t>(GetWidth());
    const int32_t rows = static_cast<int32_t>(GetHeight());
    static const int32_t kSides[4][2] = { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } }; // west, east, south, north
    for (bool created = true; created;) {
        created = false;
        for (int32_t y = region.bottom; y <= region.top; y++) {
            for (int32_t x = region.left; x <= region.right; x++) {
                if (!HasSource(static_cast<uint32_t>(x), static_cast<uint32_t>(y)))
                    continue;
                MountainPolygonPatch& patch = At(x, y);
                for (int32_t k = 0; k < configuration.m_permittedHeights.GetSize(); k++) {
                    const int32_t h = configuration.m_permittedHeights[k];
                    if (!(patch.m_info.m_maxHeight < h))
                        continue;
                    const auto lines = patch.m_lines.find(h);
                    if (lines != patch.m_lines.end() && !lines->second.empty())
                        continue;
                    bool neighbourHasVirtual = false;
                    for (const auto& side : kSides) {
                        const int32_t nx = x + side[0];
                        const int32_t ny = y + side[1];
                        // Neighbours are looked up in the whole grid, so a line can also come in
                        // from an adjoining work patch.
                        if (nx >= 0 && ny >= 0 && nx < columns && ny < rows && At(nx, ny).HasVirtualLine(h)) {
                            neighbourHasVirtual = true;
                            break;
                        }
                    }
                    if (neighbourHasVirtual && patch.EnforceVirtualPolygonLine(h, false))
                        created = true;
                }
            }
        }
    }
    return true;
}

// Moves a cached patch to the back, the most recent place. Returns null if it is not cached, and
// asserts that such a patch is not loaded.
MountainPolygonPatch* MountainPolygonRaster::TouchCachedPatch(MountainPolygonPatch* patch)
{
    const auto found = std::find(m_cache.begin(), m_cache.end(), patch);
    if (found == m_cache.end()) {
        WK_ASSERT(patch == nullptr || patch->m_state != MountainPolygonPatch::kLoaded);
        return nullptr;
    }
    m_cache.erase(found);
    m_cache.push_back(patch);
    WK_ASSERT(patch->m_state == MountainPolygonPatch::kLoaded);
    return patch;
}

// Makes room before loading, so the cache does not exceed its capacity. With capacity 2, the
// requests A, B, A, C unload B, because the second A moved it to the front. A returned patch may
// be unloaded by later requests, although the pointer still refers to its grid cell.
MountainPolygonPatch* MountainPolygonRaster::GetPatch(MountainPolygonPatch* patch)
{
    if (patch == nullptr)
        return nullptr;
    if (MountainPolygonPatch* cached = TouchCachedPatch(patch)) {
        m_cacheHits++;
        return cached;
    }
    if (m_cache.size() >= m_cacheCapacity && !m_cache.empty()) {
        m_cache.front()->Unload();
        m_cache.erase(m_cache.begin());
    }
    m_cache.push_back(patch);
    m_cacheMisses++;
    if (patch->Reload())
        return patch;
    // The entry added above is still the last one, so this removes the patch that failed to load.
    m_cache.pop_back();
    return nullptr;
}

MountainPolygonPatch* MountainPolygonRaster::GetPatch(int32_t column, int32_t row)
{
    if (!IsValid() || column < 0 || row < 0 || column >= static_cast<int32_t>(GetWidth())
        || row >= static_cast<int32_t>(GetHeight()))
        return nullptr;
    return GetPatch(&At(column, row));
}

bool MountainPolygonRaster::RemoveFromCache(MountainPolygonPatch* patch)
{
    const auto found = std::find(m_cache.begin(), m_cache.end(), patch);
    if (found == m_cache.end())
        return false;
    m_cache.erase(found);
    patch->Unload();
    return true;
}

// Patches leave the cache before Reset, so it keeps no entry for a reset patch. Returns whether
// the work patch was processed, not whether the release succeeded.
bool MountainPolygonRaster::ReleaseWorkPatch(int32_t workPatch, bool clearInfo)
{
    if (workPatch < 0 || workPatch >= m_workPatches.GetSize()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    MountainPolygonWorkPatch& work = m_workPatches[workPatch];
    work.m_flags &= static_cast<uint8_t>(~MountainPolygonWorkPatch::kPrepared);
    for (int32_t y = work.m_gridRect.bottom; y <= work.m_gridRect.top; y++) {
        for (int32_t x = work.m_gridRect.left; x <= work.m_gridRect.right; x++) {
            MountainPolygonPatch& patch = At(x, y);
            RemoveFromCache(&patch);
            patch.Reset(clearInfo);
        }
    }
    return (work.m_flags & MountainPolygonWorkPatch::kProcessed) != 0;
}
