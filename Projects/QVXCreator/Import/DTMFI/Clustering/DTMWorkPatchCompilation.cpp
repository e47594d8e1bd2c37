// The compilation of the work grid: every work patch layer by layer, its height clusters stored.
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationWorld.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMSurfaceSystem.h"
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr uint32_t kPatchCompileCode = 0x10000200;
// Marks a point that has not received a height yet. CompileWorkPatch fills a layer's plane with it
// before the solve and SearchInvalidValues looks for it afterwards, so a point that was skipped
// shows up. Heights below the int16_t range are stored as -32767, which keeps them apart from this
// marker.
constexpr int16_t kPatchNoHeight = -32768;

// The returned pointer refers to the caller's buffer, so it holds only while that buffer lives and
// is not assigned again. Two texts that are needed at the same time want two buffers.
const char* PatchCompileSides(int32_t sides, ZtByteArray& buffer)
{
    buffer = SideFlagsToText(sides).ToLatin1();
    return buffer.GetConstData();
}

} // namespace

// Starts only from state 5, moves to 6, which CompileWorkPatch demands, and reaches 7 after the
// commit. A failure on the way leaves the state at 6, so a second call is turned away by the
// guard.
bool DTMCompilationWorld::Compile()
{
    WK_ASSERT(m_state == 5 && m_config != nullptr);
    if (m_state != 5 || m_config == nullptr)
        return false;
    m_state = 6;
    Logger* log = GetLogger();
    LogIndentedLine(kPatchCompileCode, u'-', 0, 50);
    log->Print(kPatchCompileCode, "Start Compilation of Work Patches");
    const int32_t columns = GetNumColumns();
    const int32_t rows = GetNumRows();
    ProgressXlog progress(0x10000002);
    progress.Start(columns * rows, 10, 1800);
    m_intervalPlane.Clear();
    const int32_t n = m_config->m_numPointsPerClusterRow;
    // One n x n plane of default intervals serves the whole run, since StoreCluster attaches this
    // same plane to each cluster it writes.
    if (!m_intervalPlane.Resize(static_cast<uint32_t>(n), static_cast<uint32_t>(n)))
        return false;
    m_intervalPlane.Fill(DbLightningInterval());
    int32_t done = 0;
    // The order matters: patch (c,r) takes its left edge from (c-1,r) and its bottom edge from
    // (c,r-1) out of the boundary cache. With rows outside and columns inside, both neighbours are
    // compiled by then.
    for (int32_t r = 0; r < rows; r++)
        for (int32_t c = 0; c < columns; c++) {
            if (!CompileWorkPatch(c, r))
                return false;
            char text[48];
            std::snprintf(text, sizeof text, "DTM Work Patch (%03d,%03d)", c, r);
            progress.SetText(ZtString(text));
            progress.Step(done++, false);
        }
    log->Print(kPatchCompileCode, "Accomplishing DTM clusters ...");
    // Reached only after every patch succeeded. A failing patch returns from the loop above, so
    // neither the index creation nor the commit runs.
    DbDTMCluster::CreateIndexes();
    ProDatabase::GetClusterDatabase().commit();
    log->Print(kPatchCompileCode, " ... done.");
    m_state = 7;
    if (IsLogging(DTMConfiguration::CLUSTER_COVERAGE))
        ExportClusterCoverage();
    return true;
}

// Builds the patch from the finest layer to the coarsest. Each layer is solved, checked against
// the layer below and then used to decide which clusters are stored; a cluster of layer d is
// mostly decided on when layer d+1 is known, because only then does the deviation of its parent
// exist.
bool DTMCompilationWorld::CompileWorkPatch(int32_t column, int32_t row)
{
    static const char* const kName = "DTMCompilationWorld::CompileWorkPatch";
    const bool inside = m_state == 6 && column >= 0 && row >= 0 && column < GetNumColumns() && row < GetNumRows();
    WK_ASSERT(inside);
    if (!inside || m_config == nullptr)
        return false;
    DTMWorkPatch& patch = m_workGrid.At(column, row);
    WK_ASSERT(patch.m_compiled == 0);
    if (patch.m_compiled != 0)
        return false;
    // Set before the work starts, so a patch that fails halfway also counts as compiled and cannot
    // be run again. A second run would store clusters twice and look for neighbour edges that were
    // already cleared from the cache.
    patch.m_compiled = 1;
    const DTMConfiguration& config = *m_config;
    Logger* log = GetLogger();

    DTMRasterPatch combined;
    if (!m_raster.CreateCombinedPatch(
            patch.m_tileLeft, patch.m_tileBottom, patch.m_tileRight, patch.m_tileTop, combined, config)) {
        log->Print(kPatchCompileCode, "%s: ", kName);
        log->Print(kPatchCompileCode, "  Could not create combined patch from raster rectangle (%d,%d)->(%d,%d)",
            patch.m_tileLeft, patch.m_tileBottom, patch.m_tileRight, patch.m_tileTop);
        return false;
    }
    // Compile has normally prepared this plane; it is built here only when it is not valid.
    if (!m_intervalPlane.IsValid()) {
        const uint32_t n = static_cast<uint32_t>(config.m_numPointsPerClusterRow);
        if (!m_intervalPlane.Resize(n, n))
            return false;
        m_intervalPlane.Fill(DbLightningInterval());
    }
    // Two planes alternate: current receives layer d while finer still holds layer d-1. The
    // minimal planes alternate in the same way, one entry per cluster of a layer, holding the
    // first accuracy layer that no stored cluster covers there yet.
    DTMRasterPatch layerPatches[2];
    DTMRasterPatch* current = &layerPatches[0];
    DTMRasterPatch* finer = &layerPatches[1];
    LayerPlane minimalPlanes[2];
    LayerPlane* minimal = &minimalPlanes[0];
    LayerPlane* nextMinimal = &minimalPlanes[1];
    RectPlane<double> deviation;
    WritePatchSource(combined, column, row);

    const int32_t n = config.m_numPointsPerClusterRow;
    const int32_t layers = config.m_numDLayers;
    bool result = true;
    for (int32_t d = 0; d < layers && result; d++) {
        // Width and height count cells, not points. An edge of 512 cells has 513 points on layer 0
        // and 257 on layer 1; with n = 17 that makes 32 and then 16 clusters.
        const int32_t width = (patch.m_pointRight - patch.m_pointLeft) >> d;
        const int32_t height = (patch.m_pointTop - patch.m_pointBottom) >> d;
        // The shift must not drop a remainder, otherwise the last coarse point would no longer lie
        // on the edge of the patch.
        WK_ASSERT((width << d) == patch.m_pointRight - patch.m_pointLeft
            && (height << d) == patch.m_pointTop - patch.m_pointBottom);
        const bool sized = current->Resize(static_cast<uint32_t>(width + 1), static_cast<uint32_t>(height + 1));
        WK_ASSERT(sized);
        current->Fill(kPatchNoHeight);

        if (d == 0) {
            const bool taken = GetClusterBoundariesFromCache(*current, column, row);
            WK_ASSERT(taken);
        } else {
            const int32_t fineWidth = static_cast<int32_t>(finer->GetWidth());
            const int32_t fineHeight = static_cast<int32_t>(finer->GetHeight());
            // Copies the finer heights that lie on cluster edges of the new layer, as the surface
            // step prescribes them. With n = 17 the fine rows 0, 32, 64 are visited and every
            // second point is taken, so fine point (10,32) becomes coarse point (5,16).
            for (int32_t y = 0; y < fineHeight; y += 2 * (n - 1))
                for (int32_t x = 0; x < fineWidth; x += 2)
                    current->At(x / 2, y / 2) = finer->At(x, y);
            // The same for the vertical edges. Crossing points are written twice with the same
            // height.
            for (int32_t x = 0; x < fineWidth; x += 2 * (n - 1))
                for (int32_t y = 0; y < fineHeight; y += 2)
                    current->At(x / 2, y / 2) = finer->At(x, y);
        }

        // The checked steps: once one failed, the layer's result stays false.
        result = CalculateSurfacePatch(column, row, d, combined, *current, deviation);
        // The call stands before "&& result" so that the comparison still runs and logs after a
        // failed surface step. The finer plane is layer d-1, hence the layer number passed.
        if (d >= 1)
            result = CompareClusterBoundaries(*finer, *current, column, row, d - 1) && result;
        result = SearchInvalidValues(*current, kPatchNoHeight, d) && result;
        // Both dumps come before the test of the result, so a layer that failed is handed to them
        // as well.
        WritePatchValues(*current, column, row, d);
        WriteClusterDeviation(deviation, column, row, d);
        if (!result) {
            log->Print(kPatchCompileCode, "ERROR: %s:", kName);
            log->Print(kPatchCompileCode, "  work patch (%d,%d) failed on d-Layer %d; its clusters are not stored",
                column, row, d);
            WK_ASSERT(false);
            break;
        }

        // The block pass writes the parents' minimal layers into the next plane: without it the
        // patch ends here, before anything of this layer is stored.
        const int32_t clustersX = width / (n - 1);
        const int32_t clustersY = height / (n - 1);
        // Four clusters of this layer share one parent, so the next plane has half the size, with
        // at least one entry per direction. The zero fill matters on layer 0, where no pass runs:
        // every layer-1 cluster then starts with minimal layer 0.
        if (d + 1 < layers) {
            if (!nextMinimal->Resize(static_cast<uint32_t>(std::max(1, clustersX / 2)),
                    static_cast<uint32_t>(std::max(1, clustersY / 2)))) {
                log->Print(kPatchCompileCode, "ERROR: %s:", kName);
                log->Print(kPatchCompileCode, "  no minimal layer plane for d-Layer %d of work patch (%d,%d)", d + 1,
                    column, row);
                result = false;
                break;
            }
            nextMinimal->Fill(0);
        }
        // Layer 0 stores nothing by itself. Its clusters are written as children by the promotion
        // pass of layer 1, which reads them from the finer plane.
        if (d >= 1) {
            result = PromotionPass(patch, *finer, deviation, *minimal, d) && result;
            result = BlockPass(patch, *current, *minimal, *nextMinimal, d) && result;
        }
        // Only layer 0 is handed to the neighbours. Coarser layers take their edge heights from
        // the layer below, so an edge that agrees on layer 0 agrees on the coarser ones too.
        if (d == 0)
            result = SetBoundaries(*current, column, row) && result;
        WriteMinimalLayers(*minimal, column, row, d);

        // The solved layer becomes the finer one, and the plane filled for the parents becomes the
        // minimal plane of the next round. The old height plane needs no clearing, since the next
        // round resizes and fills it.
        std::swap(current, finer);
        std::swap(minimal, nextMinimal);
        nextMinimal->Clear();
    }
    return result;
}

// Writes cluster (q,s) of a layer as the one that serves the accuracy layers minLayer to maxLayer.
// The heights are a window into the layer's plane, so that plane must hold exactly the layer given
// here.
bool DTMCompilationWorld::StoreCluster(const DTMWorkPatch& patch, DTMRasterPatch& layerPatch, int32_t q, int32_t s,
    int32_t layer, int32_t minLayer, int32_t maxLayer)
{
    const DTMConfiguration& config = *m_config;
    const int32_t n = config.m_numPointsPerClusterRow;
    const double width = config.GetClusterWidth(layer);
    DTMCluster cluster(n);
    cluster.AttachHeightPatch(&layerPatch, 0, 0, false);
    // Neighbouring clusters share their edge points, so the window moves by n-1 and not by n. With
    // n = 17, cluster 2 covers the points 32 to 48 and cluster 3 starts at 48 again.
    cluster.MoveHeightWindow(q * (n - 1), s * (n - 1));
    // The number is used up even if the record cannot be written below, so ids stay unique but may
    // have gaps.
    cluster.m_clusterId = m_nextClusterId++;
    cluster.m_minLayer = minLayer;
    cluster.m_maxLayer = maxLayer;
    cluster.m_discretizationLevel = layer;
    cluster.m_unitSize = 5;
    cluster.m_accuracy = 0.0;
    cluster.m_left = patch.m_left + q * width;
    cluster.m_right = cluster.m_left + width;
    cluster.m_bottom = patch.m_bottom + s * width;
    cluster.m_top = cluster.m_bottom + width;
    // Whole cluster rows between the tie point's latitude and the cluster's centre.
    const double rows = ((cluster.m_bottom + cluster.m_top) / 2.0 - config.m_tieY) / width;
    WK_ASSERT(std::fabs(rows) < 2147483647.0);
    // The cast cuts towards zero, so clusters that mirror each other at the tie latitude get the
    // same index. With width 1 and tie 0, a bottom of 3 gives 3.5 and a bottom of -4 gives -3.5;
    // both end as 3.
    cluster.m_normalPatchIndex = std::abs(static_cast<int32_t>(rows));
    cluster.AttachIntervalPatch(&m_intervalPlane, 0, 0, false);
    m_statistic.AddCluster(cluster);
    DbDTMCluster record;
    if (!cluster.WriteToDbCluster(record))
        return false;
    insert(record);
    return true;
}

// Decides for each cluster of this layer whether it may replace its four children. If not, the
// children are stored from the finer plane for the accuracy layers m to layer-1, and the cluster
// itself starts at its own layer.
bool DTMCompilationWorld::PromotionPass(const DTMWorkPatch& patch, DTMRasterPatch& finer,
    const RectPlane<double>& deviation, LayerPlane& minimalLayers, int32_t layer)
{
    bool result = true;
    const int32_t k = m_config->m_clusterConstantK;
    for (uint32_t q = 0; q < deviation.GetWidth(); q++)
        for (uint32_t s = 0; s < deviation.GetHeight(); s++) {
            const int32_t m = minimalLayers.At(q, s);
            const int32_t e = m_config->GetAccuracyLayerIndex(deviation.At(q, s));
            // Children are needed when the deviation is too large for accuracy layer m, or when
            // the cluster would span more than k layers. On layer 3 with m = 1 and k = 4, e = 2
            // stores them and e = 1 does not; on layer 5 with m = 0 they are stored whatever e is.
            // An entry equal to the layer is skipped, because the block pass below has already
            // stored those children.
            if (!((e > m && layer > m) || layer - m > k))
                continue;
            for (int32_t a = 0; a < 2; a++)
                for (int32_t b = 0; b < 2; b++)
                    result = StoreCluster(patch, finer, static_cast<int32_t>(2 * q) + a,
                                 static_cast<int32_t>(2 * s) + b, layer - 1, m, layer - 1)
                        && result;
            // The children now cover everything below this layer. CheckConfiguration allows at
            // most 127 layers, so layer numbers fit the byte, also with the 1 that BlockPass adds.
            minimalLayers.At(q, s) = static_cast<uint8_t>(layer);
        }
    return result;
}

// Prepares the next layer by looking at blocks of 2 x 2 clusters that share a parent. A parent can
// take over only one common minimal layer, so a block with mixed values is stored at once, and an
// even block is passed on undecided.
bool DTMCompilationWorld::BlockPass(const DTMWorkPatch& patch, DTMRasterPatch& current, LayerPlane& minimalLayers,
    LayerPlane& nextMinimalLayers, int32_t layer)
{
    bool result = true;
    const bool belowCoarsest = layer + 1 < m_config->m_numDLayers;
    const int32_t columns = static_cast<int32_t>(minimalLayers.GetWidth());
    const int32_t rows = static_cast<int32_t>(minimalLayers.GetHeight());
    for (int32_t i = 0; i < columns; i += 2)
        for (int32_t j = 0; j < rows; j += 2) {
            // Clips the block at the edge of the plane; a plane with a single column or row yields
            // blocks of one or two clusters.
            const int32_t lastI = std::min(i + 1, columns - 1);
            const int32_t lastJ = std::min(j + 1, rows - 1);
            bool equal = true;
            for (int32_t x = i; x <= lastI; x++)
                for (int32_t y = j; y <= lastJ; y++)
                    equal = equal && minimalLayers.At(x, y) == minimalLayers.At(i, j);
            // On the coarsest layer no parent follows, so every cluster is stored there. Below it,
            // a block with the entries 1, 1, 2, 1 on layer 2 is stored with the ranges 1-2, 1-2,
            // 2-2 and 1-2, and its entries become 3.
            if (!(belowCoarsest && equal)) {
                bool promoted = false;
                for (int32_t x = i; x <= lastI; x++)
                    for (int32_t y = j; y <= lastJ; y++) {
                        // Read before the entry is overwritten, as it is the lower end of the
                        // stored range.
                        const int32_t m = minimalLayers.At(x, y);
                        promoted = promoted || m != layer;
                        result = StoreCluster(patch, current, x, y, layer, m, layer) && result;
                        minimalLayers.At(x, y) = static_cast<uint8_t>(layer + 1);
                    }
                // Entries do not exceed the layer, and a block of equal entries is not stored
                // below the coarsest layer, so at least one entry here must lie under it.
                WK_ASSERT(!belowCoarsest || promoted);
            }
            if (belowCoarsest) {
                // Whether stored or passed on, the block holds one value by now, so its first
                // entry can stand for all of it.
                nextMinimalLayers.At(i / 2, j / 2) = minimalLayers.At(i, j);
                bool same = true;
                for (int32_t x = i; x <= lastI; x++)
                    for (int32_t y = j; y <= lastJ; y++)
                        same = same && minimalLayers.At(x, y) == minimalLayers.At(i, j);
                WK_ASSERT(same);
            }
        }
    return result;
}

void DTMCompilationWorld::ReportSurfaceFailure(
    int32_t column, int32_t row, int32_t layer, int32_t partitionColumn, int32_t partitionRow, int32_t partitions) const
{
    Logger* log = GetLogger();
    log->Print(kPatchCompileCode, "ASSERTION failed in 'CalculateSurfacePatch'");
    log->Print(kPatchCompileCode, "  o work patch: (%03d,%03d) ", column, row);
    log->Print(kPatchCompileCode, "  o d-layer   : %d", layer);
    if (partitions > 0)
        log->Print(kPatchCompileCode, "  o partition : (%d,%d) of (%d,%d)", partitionColumn, partitionRow, partitions,
            partitions);
    WK_ASSERT(false);
}

// Fits the heights of one layer to the source raster. The patch is split into 2^p by 2^p
// partitions until one system fits the configured size; each is solved with known edge heights,
// rounded into layerPatch and measured per cluster.
bool DTMCompilationWorld::CalculateSurfacePatch(int32_t column, int32_t row, int32_t layer,
    const DTMRasterPatch& combined, DTMRasterPatch& layerPatch, RectPlane<double>& deviation)
{
    const DTMConfiguration& config = *m_config;
    const DTMWorkPatch& patch = m_workGrid.At(column, row);
    const int32_t n = config.m_numPointsPerClusterRow;
    const int64_t maxSize = config.m_maxSystemSize;
    const int32_t m = (patch.m_pointRight - patch.m_pointLeft) >> layer;
    const int32_t t = (patch.m_pointTop - patch.m_pointBottom) >> layer;
    // A patch that is not square has to fit into a single system.
    WK_ASSERT(t == m || (static_cast<int64_t>(t) + 1) * (m + 1) <= maxSize);
    int32_t p = 0;
    // With 4096 x 4096 cells and a limit of 8000000, 4097 * 4097 = 16785409 nodes are too many,
    // while 2049 * 2049 = 4198401 fit, so p becomes 1 and four partitions are solved. The 64-bit
    // product keeps large patches from overflowing.
    while (p < 30 && (static_cast<int64_t>(t >> p) + 1) * ((m >> p) + 1) > maxSize)
        p++;
    const int32_t partitions = 1 << p;
    // Partitions must hold whole clusters of this layer.
    WK_ASSERT(layer + p < config.m_numDLayers);
    const int32_t elementsX = m / partitions;
    const int32_t elementsY = t / partitions;

    const double pixelWidth = m_raster.m_resolutionX;
    const double gridWidth = config.GetLayer(layer).GetGridWidth();
    const double h = gridWidth / pixelWidth;
    const double partitionPixelsX = elementsX * gridWidth / pixelWidth;
    const double partitionPixelsY = elementsY * gridWidth / pixelWidth;
    // Holds one deviation per cluster of this layer, which is the size PromotionPass walks
    // through.
    if (!deviation.Resize(static_cast<uint32_t>(partitions * elementsX / (n - 1)),
            static_cast<uint32_t>(partitions * elementsY / (n - 1))))
        return false;

    const double epsilon = m_config != nullptr ? config.m_cgEpsilon : 1e-10;
    bool result = true;
    // The order of the partitions matters on layer 0: each one reads its left and bottom edges
    // from layerPatch, where the partitions solved before have put their heights.
    for (int32_t pi = 0; pi < partitions && result; pi++)
        for (int32_t pj = 0; pj < partitions && result; pj++) {
            DTMSurfaceSystem system(n, h, layer);
            const double x0 = pj * partitionPixelsX + patch.m_sourceOffsetX;
            const double y0 = pi * partitionPixelsY + patch.m_sourceOffsetY;
            if (!system.Assemble(combined, x0, y0, elementsX, elementsY)) {
                // Nothing can be prescribed, solved or converted from an empty system.
                ReportSurfaceFailure(column, row, layer, pj, pi, partitions);
                result = false;
                break;
            }
            StencilSystem& equations = system.GetSystem();
            RectPlane<double>& solution = system.GetSolutionPlane();
            const StencilOnRect* stencil = equations.GetStencilOperator();
            const int32_t nodesX = elementsX + 1;
            auto prescribe = [&](int32_t a, int32_t b) {
                // A node that the assembled system already holds fixed keeps its own value.
                if (stencil->IsFixed(a + b * nodesX))
                    return;
                const double value = layerPatch.At(pj * elementsX + a, pi * elementsY + b);
                equations.SetValue(a, b, value);
                // The start vector holds the value too, so that the solve leaves it exactly.
                solution.At(a, b) = value;
            };
            // On layer 0 an edge is prescribed only where a neighbouring patch or partition came
            // first. The left and bottom rim of the whole grid stays free.
            if (layer == 0) {
                if (column > 0 || pj > 0)
                    for (int32_t b = 0; b <= elementsY; b++)
                        prescribe(0, b);
                if (row > 0 || pi > 0)
                    for (int32_t a = 0; a <= elementsX; a++)
                        prescribe(a, 0);
            } else {
                for (int32_t a = 0; a <= elementsX; a += n - 1)
                    for (int32_t b = 0; b <= elementsY; b++)
                        prescribe(a, b);
                for (int32_t b = 0; b <= elementsY; b += n - 1)
                    for (int32_t a = 0; a <= elementsX; a++)
                        prescribe(a, b);
            }
            const double unknowns = static_cast<double>(elementsX + 1) * (elementsY + 1);
            // The configured epsilon counts per million unknowns: 2049 * 2049 nodes with 1e-10
            // give about 4.2e-10.
            if (!equations.Solve(system.GetSolution(), epsilon * unknowns / 1e6))
                ReportSurfaceFailure(column, row, layer, pj, pi, partitions);
            if (partitions == 1) {
                if (!RectPlaneToRasterPatch(solution, layerPatch))
                    ReportSurfaceFailure(column, row, layer, pj, pi, partitions);
                result = system.ComputeClusterDeviation(deviation);
            } else {
                DTMRasterPatch heights;
                if (!RectPlaneToRasterPatch(solution, heights))
                    ReportSurfaceFailure(column, row, layer, pj, pi, partitions);
                // Partitions overlap in their shared edge. Those heights were prescribed from
                // layerPatch, so inserting them again does not tear the seam.
                const bool inserted = layerPatch.Insert(pj * elementsX, pi * elementsY, heights);
                WK_ASSERT(inserted);
                RectPlane<double> part;
                result = system.ComputeClusterDeviation(part);
                if (result)
                    deviation.Insert(pj * elementsX / (n - 1), pi * elementsY / (n - 1), part);
            }
            if (!result)
                ReportSurfaceFailure(column, row, layer, pj, pi, partitions);
        }
    // The root of the pixel-area integral over the cluster becomes the mean deviation.
    const double scale = pixelWidth / config.GetClusterWidth(layer);
    // A cluster that is 16 pixels wide gets the factor 1/16, so a root of 48 becomes a deviation
    // of 3. This makes clusters of different layers comparable with the accuracies.
    for (uint32_t y = 0; y < deviation.GetHeight(); y++)
        for (uint32_t x = 0; x < deviation.GetWidth(); x++)
            deviation.At(x, y) *= scale;
    WK_ASSERT(deviation.GetWidth() == static_cast<uint32_t>(m / (n - 1))
        && deviation.GetHeight() == static_cast<uint32_t>(t / (n - 1)));
    return result;
}

// Rounds the solved heights to multiples of the top accuracy. Heights prescribed from an earlier
// layer or patch are such multiples already and come back unchanged, which
// CompareClusterBoundaries relies on.
bool DTMCompilationWorld::RectPlaneToRasterPatch(const RectPlane<double>& plane, DTMRasterPatch& patch) const
{
    if (!patch.Resize(plane.GetWidth(), plane.GetHeight()))
        return false;
    const double accuracy = m_config != nullptr ? m_config->m_topAccuracy : 1.0;
    uint32_t truncated = 0;
    int16_t smallest = std::numeric_limits<int16_t>::max();
    int16_t largest = std::numeric_limits<int16_t>::min();
    double lowest = 0.0;
    double highest = 0.0;
    for (uint32_t y = 0; y < plane.GetHeight(); y++)
        for (uint32_t x = 0; x < plane.GetWidth(); x++) {
            const double source = plane.At(x, y);
            if ((x == 0 && y == 0) || source < lowest)
                lowest = source;
            if ((x == 0 && y == 0) || source > highest)
                highest = source;
            // With accuracy 16, a source of 41.3 becomes 48 and 24 becomes 32, as halves round
            // away from zero.
            const double value = std::round(source / accuracy) * accuracy;
            int16_t stored;
            // The rounded value is tested, not the source: with accuracy 16, 32760 rounds up to
            // 32768 and is stored as 32766, though the source itself would fit.
            if (value < -32768.0) {
                stored = -32767;
                truncated++;
            } else if (value > 32767.0) {
                stored = 32766;
                truncated++;
            } else {
                stored = static_cast<int16_t>(value);
            }
            patch.At(x, y) = stored;
            smallest = std::min(smallest, stored);
            largest = std::max(largest, stored);
        }
    patch.GetInfo().m_minimum = smallest;
    patch.GetInfo().m_maximum = largest;
    // Truncation is logged but does not fail the conversion; false is returned only when the patch
    // cannot be resized.
    if (truncated > 0) {
        Logger* log = GetLogger();
        LogIndentedLine(kPatchCompileCode, u'-', 0, 50);
        log->Print(0x10000100, "DTMCompilationWorld::RectPlaneToRasterPatch:");
        log->Print(kPatchCompileCode, "  plane size (%u,%u), accuracy %d, format:", plane.GetWidth(), plane.GetHeight(),
            static_cast<int32_t>(accuracy));
        log->Print(kPatchCompileCode, "   -> truncated %u values", truncated);
        log->Print(kPatchCompileCode, "    o minimum source value: %.2f", lowest);
        log->Print(kPatchCompileCode, "    o maximum source value: %.2f", highest);
        log->Print(kPatchCompileCode, "This truncation most probably signalizes corrupt data.");
    }
    return true;
}

bool DTMCompilationWorld::SearchInvalidValues(const DTMRasterPatch& patch, int16_t value, int32_t layer) const
{
    uint32_t count = 0;
    // Counts through the whole patch instead of stopping at the first hit, so that the log tells a
    // single gap from an empty area.
    for (uint32_t y = 0; y < patch.GetHeight(); y++)
        for (uint32_t x = 0; x < patch.GetWidth(); x++)
            count += patch.At(x, y) == value ? 1u : 0u;
    if (count == 0)
        return true;
    LogIndentedLine(kPatchCompileCode, u'-', 0, 50);
    GetLogger()->Print(0x10000100, "DTMCompilationWorld::SearchInvalidValues:");
    GetLogger()->Print(
        kPatchCompileCode, "  detected invalid value %d (%u times) in patch on d-Layer %d", value, count, layer);
    patch.GetInfo().Print(kPatchCompileCode);
    return false;
}

// Puts the edges left behind by the left and lower neighbours into the layer-0 plane. The cache
// must deliver exactly the expected sides with exactly the extent of this patch, otherwise nothing
// is copied.
bool DTMCompilationWorld::GetClusterBoundariesFromCache(RectPlane<int16_t>& patch, int32_t column, int32_t row)
{
    static const char* const kName = "DTMCompilationWorld::GetClusterBoundariesFromCache";
    const DTMWorkPatch& work = m_workGrid.At(column, row);
    const int32_t wanted = (column > 0 ? DTMBoundaryCache::LEFT : 0) | (row > 0 ? DTMBoundaryCache::BOTTOM : 0);
    Logger* log = GetLogger();
    bool result = true;
    const int32_t received = m_boundaryCache.StartIteration(column, row, wanted);
    if (received != wanted) {
        ZtByteArray expectedText;
        ZtByteArray receivedText;
        log->Print(kPatchCompileCode, "ERROR: %s:", kName);
        log->Print(kPatchCompileCode, "  received unexpected boundary set for work patch (%d,%d):", column, row);
        log->Print(kPatchCompileCode, "   o expected: %s", PatchCompileSides(wanted, expectedText));
        log->Print(kPatchCompileCode, "   o received: %s", PatchCompileSides(received, receivedText));
        result = false;
    }
    auto reportMismatch = [&](const char* side) {
        log->Print(kPatchCompileCode, "ERROR: %s:", kName);
        log->Print(kPatchCompileCode, "  received non-matching %s boundary:", side);
        log->Print(kPatchCompileCode, "   o work patch: (%d,%d)->(%d,%d)", work.m_pointLeft, work.m_pointBottom,
            work.m_pointRight, work.m_pointTop);
    };
    if (result && (wanted & DTMBoundaryCache::LEFT) != 0) {
        const WkRect& rect = m_boundaryCache.GetBoundaryRect(column, row, DTMBoundaryCache::LEFT);
        // A left edge is a rectangle without width: both x values equal the patch's left side and
        // y spans its full height.
        if (rect.left != work.m_pointLeft || rect.right != work.m_pointLeft || rect.bottom != work.m_pointBottom
            || rect.top != work.m_pointTop) {
            reportMismatch("LEFT");
            log->Print(kPatchCompileCode, "   o boundary  : X:%d, Y:[%d,%d]", rect.left, rect.bottom, rect.top);
            result = false;
        }
    }
    if (result && (wanted & DTMBoundaryCache::BOTTOM) != 0) {
        const WkRect& rect = m_boundaryCache.GetBoundaryRect(column, row, DTMBoundaryCache::BOTTOM);
        if (rect.bottom != work.m_pointBottom || rect.top != work.m_pointBottom || rect.left != work.m_pointLeft
            || rect.right != work.m_pointRight) {
            reportMismatch("BOTTOM");
            log->Print(kPatchCompileCode, "   o boundary  : X:[%d,%d], Y:%d", rect.left, rect.right, rect.bottom);
            result = false;
        }
    }
    // Patch (0,0) has no such neighbours and skips the loop, which would otherwise store at least
    // one point.
    if (result && received != 0) {
        int32_t x = 0;
        int32_t y = 0;
        int16_t value = 0;
        for (;;) {
            const int32_t side = m_boundaryCache.GetNext(x, y, value);
            // The cache counts points over the whole grid, the plane from the patch's corner: with
            // the corner at (512,512), point (512,600) goes to (0,88). The store comes before the
            // test because the last point arrives together with side 0.
            patch.At(x - work.m_pointLeft, y - work.m_pointBottom) = value;
            if (side == 0)
                break;
        }
    }
    // Runs after a mismatch too, so the consumed edges do not stay in the cache.
    m_boundaryCache.ClearBoundaries(column, row, wanted);
    return result;
}

// The counterpart of GetClusterBoundariesFromCache: the right edge kept here is the left edge of
// the next column, the top edge the bottom of the next row. The last column and row keep none, as
// nobody would fetch them.
bool DTMCompilationWorld::SetBoundaries(const RectPlane<int16_t>& patch, int32_t column, int32_t row)
{
    const DTMWorkPatch& work = m_workGrid.At(column, row);
    const int32_t sides = (column + 1 < GetNumColumns() ? DTMBoundaryCache::RIGHT : 0)
        | (row + 1 < GetNumRows() ? DTMBoundaryCache::TOP : 0);
    return m_boundaryCache.SetBoundaries(patch, column, row, work.m_pointLeft, work.m_pointBottom, sides, 0);
}

// Checks that two successive layers agree on the cluster edges of the coarser one, so that
// clusters of different layers meet without a step. It stops at the first difference.
bool DTMCompilationWorld::CompareClusterBoundaries(
    const RectPlane<int16_t>& fine, const RectPlane<int16_t>& coarse, int32_t column, int32_t row, int32_t layer) const
{
    static const char* const kName = "DTMCompilationWorld::CompareClusterBoundaries";
    WK_ASSERT(fine.IsValid() && coarse.IsValid());
    if (!fine.IsValid() || !coarse.IsValid())
        return false;
    const int32_t cells = m_config->m_numPointsPerClusterRow - 1;
    const int32_t fw = static_cast<int32_t>(fine.GetWidth()) - 1;
    const int32_t fh = static_cast<int32_t>(fine.GetHeight()) - 1;
    const int32_t cw = static_cast<int32_t>(coarse.GetWidth()) - 1;
    const int32_t ch = static_cast<int32_t>(coarse.GetHeight()) - 1;
    Logger* log = GetLogger();
    auto patchLine = [&]() {
        log->Print(kPatchCompileCode, "  work patch (%d,%d), layers %d->%d", column, row, layer, layer + 1);
    };
    // The edge lines below are found by stepping in whole clusters, so both planes must consist of
    // complete ones: with n = 17, 513 points pass and 520 leave a remainder of 7.
    if (fw % cells != 0 || fh % cells != 0 || cw % cells != 0 || ch % cells != 0) {
        log->Print(kPatchCompileCode, "ERROR: %s:", kName);
        log->Print(kPatchCompileCode, "  patches do not contain complete clusters (%d x %d)", cells + 1, cells + 1);
        patchLine();
        log->Print(kPatchCompileCode, "   - fine patch   : %d x %d (deviation: (%d,%d))", fw + 1, fh + 1, fw % cells,
            fh % cells);
        log->Print(kPatchCompileCode, "   - coarse patch : %d x %d (deviation: (%d,%d))", cw + 1, ch + 1, cw % cells,
            ch % cells);
        return false;
    }
    if (fw != 2 * cw || fh != 2 * ch) {
        log->Print(kPatchCompileCode, "ERROR: %s:", kName);
        log->Print(kPatchCompileCode, "  patch dimensions do not correspond");
        patchLine();
        log->Print(kPatchCompileCode, "   - fine patch   : %d x %d", fw + 1, fh + 1);
        log->Print(kPatchCompileCode, "   - coarse patch : %d x %d", cw + 1, ch + 1);
        return false;
    }
    auto differs = [&](int32_t x, int32_t y) {
        if (fine.At(x, y) == coarse.At(x / 2, y / 2))
            return false;
        log->Print(kPatchCompileCode, "ERROR: %s:", kName);
        patchLine();
        log->Print(kPatchCompileCode, "  cluster boundaries differ:");
        log->Print(kPatchCompileCode, "   - fine patch (%d,%d): %d", x, y, fine.At(x, y));
        log->Print(kPatchCompileCode, "   - coarse patch (%d,%d): %d", x / 2, y / 2, coarse.At(x / 2, y / 2));
        return true;
    };
    // Steps through the fine plane, where a coarse cluster edge comes every 2 * cells points and
    // every second point has a coarse partner. The size checks above make the loop end exactly on
    // the last edge.
    for (int32_t x = 0; x <= fw; x += 2 * cells)
        for (int32_t y = 0; y <= fh; y += 2)
            if (differs(x, y))
                return false;
    for (int32_t y = 0; y <= fh; y += 2 * cells)
        for (int32_t x = 0; x <= fw; x += 2)
            if (differs(x, y))
                return false;
    return true;
}
