#pragma once

#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMBoundaryCache.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCluster.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationStatistic.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMWorkPatch.h"
#include "Projects/QVXCreator/Import/DTMFI/SourceRepresentation/DTMRaster.h"
#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DTMConfiguration;

// Compiles the terrain model: Prepare loads the source raster, crops it, checks the tie point and
// lays the work grid over the area of complete coarsest clusters; Compile computes every work patch
// layer by layer (least-squares surfaces with the borders shared with neighbours and finer layers)
// and stores the height clusters in the cluster database.
//
// States: 1 created or reset, 2 raster ready, 3 work grid made, 4 cache and statistics ready,
// 5 prepared, 6 compiling, 7 compiled.
//
// Error channel: failures are logged (0x10000200, 0x10000100) and answered with false; broken
// invariants go to the assertion handler. A work patch's result is the conjunction of its checked
// steps: once a step failed, the patch stores nothing more and Compile stops with false.
class DTMCompilationWorld {
public:
    typedef RectPlane<uint8_t> LayerPlane;

    DTMCompilationWorld();
    DTMCompilationWorld(const DTMCompilationWorld&) = delete;
    DTMCompilationWorld& operator=(const DTMCompilationWorld&) = delete;
    virtual ~DTMCompilationWorld();

    // Back to state 1: no configuration, empty grid, raster, cache and statistics.
    void Reset();
    bool Prepare(const DTMConfiguration& config);
    bool Compile();

    int32_t GetState() const { return m_state; }
    DTMWorkPatch& GetWorkPatch(int32_t column, int32_t row);
    int32_t GetNumColumns() const { return static_cast<int32_t>(m_workGrid.GetWidth()); }
    int32_t GetNumRows() const { return static_cast<int32_t>(m_workGrid.GetHeight()); }
    const DTMCompilationStatistic& GetStatistic() const { return m_statistic; }
    const DTMRaster& GetRaster() const { return m_raster; }

    // The steps of a work patch; public so that each can be exercised on its own.
    bool CompileWorkPatch(int32_t column, int32_t row);
    bool CalculateSurfacePatch(int32_t column, int32_t row, int32_t layer, const DTMRasterPatch& combined,
        DTMRasterPatch& layerPatch, RectPlane<double>& deviation);
    bool RectPlaneToRasterPatch(const RectPlane<double>& plane, DTMRasterPatch& patch) const;
    bool SearchInvalidValues(const DTMRasterPatch& patch, int16_t value, int32_t layer) const;
    bool GetClusterBoundariesFromCache(RectPlane<int16_t>& patch, int32_t column, int32_t row);
    bool SetBoundaries(const RectPlane<int16_t>& patch, int32_t column, int32_t row);
    bool CompareClusterBoundaries(const RectPlane<int16_t>& fine, const RectPlane<int16_t>& coarse, int32_t column,
        int32_t row, int32_t layer) const;

    // Debug outputs into the logging folder, each under its logging flag; true when written.
    bool WritePatchSource(const DTMRasterPatch& combined, int32_t column, int32_t row) const;
    bool WritePatchValues(const DTMRasterPatch& layerPatch, int32_t column, int32_t row, int32_t layer) const;
    bool WriteClusterDeviation(const RectPlane<double>& deviation, int32_t column, int32_t row, int32_t layer) const;
    bool WriteMinimalLayers(const LayerPlane& minimalLayers, int32_t column, int32_t row, int32_t layer) const;
    bool ExportClusterCoverage() const;
    // The "workGrid" and "workGridOnSource" drawings.
    bool ExportWorkGrid() const;
    bool ExportWorkGridOnSource() const;

private:
    bool CreateWorkGrid();
    bool FailPrepare();
    // Extended logging is on and the flag is set.
    bool IsLogging(int32_t flag) const;
    // The logging folder followed by "p(ccc,rrr)-<kind>[-Lll].tif".
    ZtString DebugFileName(const char* kind, int32_t column, int32_t row, int32_t layer) const;
    bool StoreCluster(const DTMWorkPatch& patch, DTMRasterPatch& layerPatch, int32_t q, int32_t s, int32_t layer,
        int32_t minLayer, int32_t maxLayer);
    bool PromotionPass(const DTMWorkPatch& patch, DTMRasterPatch& finer, const RectPlane<double>& deviation,
        LayerPlane& minimalLayers, int32_t layer);
    bool BlockPass(const DTMWorkPatch& patch, DTMRasterPatch& current, LayerPlane& minimalLayers,
        LayerPlane& nextMinimalLayers, int32_t layer);
    void ReportSurfaceFailure(int32_t column, int32_t row, int32_t layer, int32_t partitionColumn, int32_t partitionRow,
        int32_t partitions) const;

    int32_t m_nextClusterId = 0;
    RectPlane<DTMWorkPatch> m_workGrid;
    int32_t m_state = 1;
    DTMRaster m_raster;
    ZtString m_loggingDirectory;
    const DTMConfiguration* m_config = nullptr;
    DTMBoundaryCache m_boundaryCache;
    DTMCompilationStatistic m_statistic;
    DTMCluster::IntervalPatch m_intervalPlane;
};
