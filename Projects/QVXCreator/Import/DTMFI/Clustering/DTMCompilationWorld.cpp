/*
 * Prepares a compilation run: loads and crops the source raster, divides the covered area into
 * work patches and sizes the boundary cache and the statistic to match. m_state enforces the
 * order: Prepare accepts only state 1, raises it to 2 for CreateWorkGrid, which leaves 3, and ends
 * at 5; the drawings need at least 3. A failure on the way goes through FailPrepare, which returns
 * to state 1. The patches carry their extent as point indices, degrees and source tiles, all
 * derived from the same whole clusters of the coarsest layer.
 */
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationWorld.h"

#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kWorldCode = 0x10000200;

// ceil and floor as the grid wants them: rounded half away from zero, then corrected by one.
int32_t WorldCeil(double value)
{
    // Rounds 2.3 to 2, which is too small, and corrects to 3; -2.5 rounds to -3 and is corrected
    // to -2. Whole numbers stay as they are. The value must fit int32.
    int32_t result = static_cast<int32_t>(std::lround(value));
    if (result < value)
        result++;
    return result;
}

int32_t WorldFloor(double value)
{
    // Mirror image of WorldCeil: 2.7 rounds to 3 and is corrected to 2, while -2.5 rounds to -3
    // and stays.
    int32_t result = static_cast<int32_t>(std::lround(value));
    if (result > value)
        result--;
    return result;
}

int32_t WorldDrawingCoordinate(double wgs)
{
    return DTMRaster::WgsToInt32(wgs);
}

WkRect WorldDrawingRect(double left, double top, double right, double bottom)
{
    return WkRect(WorldDrawingCoordinate(left), WorldDrawingCoordinate(top), WorldDrawingCoordinate(right),
        WorldDrawingCoordinate(bottom));
}

// An unfilled rectangle as four lines.
void WorldOutline(EpsExporter& eps, const WkRect& rect, double red, double green, double blue, double width)
{
    // The corners run once around from bottom left, with the first repeated at the end, so line i
    // joins points i and i + 1 and the fourth closes the outline.
    const int32_t xs[5] = { rect.left, rect.right, rect.right, rect.left, rect.left };
    const int32_t ys[5] = { rect.bottom, rect.bottom, rect.top, rect.top, rect.bottom };
    for (int i = 0; i < 4; i++) {
        EpsLine* line = eps.AddLine();
        line->SetGeometry(xs[i], ys[i], xs[i + 1], ys[i + 1]);
        line->SetColor(red, green, blue);
        // Width 0 means that the line keeps the exporter's own default.
        if (width > 0.0)
            line->SetLineWidth(width);
    }
}

} // namespace

DTMCompilationWorld::DTMCompilationWorld() = default;

DTMCompilationWorld::~DTMCompilationWorld()
{
    Reset();
}

// Brings the object back to state 1, the only one from which Prepare may start. References
// obtained from GetWorkPatch must not be used afterwards, because the grid is cleared.
void DTMCompilationWorld::Reset()
{
    m_workGrid.Clear();
    m_raster.Clear();
    m_boundaryCache.Reset();
    m_statistic.RemoveAll();
    m_intervalPlane.Clear();
    m_config = nullptr;
    m_loggingDirectory = ZtString("");
    m_nextClusterId = 0;
    m_state = 1;
}

DTMWorkPatch& DTMCompilationWorld::GetWorkPatch(int32_t column, int32_t row)
{
    return m_workGrid.At(column, row);
}

// Needs a configuration, a logging directory, at least one of the seven lowest flag bits and the
// requested flag itself. With the flags at 0x05, a query for 0x04 succeeds and one for 0x02 does
// not.
bool DTMCompilationWorld::IsLogging(int32_t flag) const
{
    return m_config != nullptr && !m_loggingDirectory.IsEmpty() && (m_config->m_extendedLoggingFlags & 0x7f) != 0
        && (m_config->m_extendedLoggingFlags & flag) != 0;
}

// Returns false so that Prepare can leave with a single statement. Prepare also comes here when
// called in a wrong state, so a second call without a Reset in between discards the work grid of
// the first. Clearing m_config makes IsLogging answer false from then on.
bool DTMCompilationWorld::FailPrepare()
{
    GetLogger()->Print(kWorldCode, "%s: FAILED", "DTMCompilationWorld::Prepare");
    m_workGrid.Clear();
    m_boundaryCache.Reset();
    m_statistic.RemoveAll();
    m_config = nullptr;
    m_nextClusterId = 0;
    m_state = 1;
    return false;
}

bool DTMCompilationWorld::Prepare(const DTMConfiguration& config)
{
    static const char* const kName = "DTMCompilationWorld::Prepare";
    WK_ASSERT(m_state == 1);
    const bool checked = config.CheckConfiguration();
    WK_ASSERT(checked);
    if (m_state != 1 || !checked)
        return FailPrepare();
    // Only the address is kept, so the configuration has to outlive this object's use of it, up to
    // Reset. IsLogging depends on this pointer and the directory, hence both are set before the
    // first drawing may be asked for.
    m_config = &config;
    m_loggingDirectory = config.m_loggingDirectory;
    Logger* log = GetLogger();

    if (!m_raster.CreatePlane(config))
        return FailPrepare();
    LogIndentedLine(kWorldCode, u'-', 0, 50);
    log->Print(kWorldCode, "Created source grid from GeoTIFFs:");
    log->Print(kWorldCode, "  o size         : %u x %u", m_raster.GetWidth(), m_raster.GetHeight());
    log->Print(kWorldCode, "  o WGS rectangle: (%.2f,%.2f)->(%.2f,%.2f)", m_raster.m_left, m_raster.m_bottom,
        m_raster.m_right, m_raster.m_top);

    if (config.IsCroppingRectangleValid()) {
        log->Print(kWorldCode, "Cropping Source Plane:");
        log->Print(kWorldCode, "  o cropping to WGS Rectangle: (%.2f,%.2f)->(%.2f,%.2f)", config.m_cropLeft,
            config.m_cropBottom, config.m_cropRight, config.m_cropTop);
        // A failed crop is only logged; the preparation goes on with the raster.
        if (m_raster.CropToRect(config.m_cropLeft, config.m_cropTop, config.m_cropRight, config.m_cropBottom)) {
            log->Print(kWorldCode, "  o NEW WGS rectangle: (%.2f,%.2f)->(%.2f,%.2f)", m_raster.m_left,
                m_raster.m_bottom, m_raster.m_right, m_raster.m_top);
            if (IsLogging(DTMConfiguration::SOURCE_GRID) && m_raster.IsValid()) {
                m_raster.ExportDrawing(ZtString("DTMRaster-cropped-minValue"), config, DTMRaster::DRAW_MIN_VALUE);
                m_raster.ExportDrawing(ZtString("DTMRaster-cropped-maxValue"), config, DTMRaster::DRAW_MAX_VALUE);
            }
        } else {
            log->Print(kWorldCode, "  -> cropping FAILED");
        }
    }

    // The product is negative only if the equator lies strictly inside: 10 * -5 = -50 is refused,
    // while an area that ends on the equator gives 0 and passes. The test comes after the crop,
    // because cropping to one hemisphere can make a tie point off the equator acceptable.
    if (m_raster.m_top * m_raster.m_bottom < 0.0 && config.m_tieY != 0.0) {
        log->Print(kWorldCode, "ERROR: %s:", kName);
        log->Print(kWorldCode, "  A tie point not lying on the equator cannot be combined ");
        log->Print(kWorldCode, "  with a compilation area overlapping the equator.");
        log->Print(kWorldCode, "    o Tie Point    : (%.3f,%.3f)", config.m_tieX, config.m_tieY);
        log->Print(kWorldCode, "    o WGS Rectangle: (%.3f,%.3f)->(%.3f,%.3f)", m_raster.m_left, m_raster.m_bottom,
            m_raster.m_right, m_raster.m_top);
        return FailPrepare();
    }

    // CreateWorkGrid asserts state 2 and sets state 3 itself.
    m_state = 2;
    if (!CreateWorkGrid())
        return FailPrepare();
    // The cache takes its size from the work grid, so it cannot be set up any earlier.
    if (!m_boundaryCache.Resize(GetNumColumns(), GetNumRows()) || !m_statistic.InitSizes(config))
        return FailPrepare();
    m_state = 4;
    m_state = 5;
    return true;
}

// Lays whole clusters of the coarsest layer, counted from the tie point, over the raster and
// groups them into patches of at most the permitted system size. Parts of the raster outside the
// last whole cluster are left out. Returns false if not even one cluster fits or the grid cannot
// be allocated.
bool DTMCompilationWorld::CreateWorkGrid()
{
    WK_ASSERT(m_state == 2 && m_config != nullptr);
    if (m_config == nullptr)
        return false;
    const DTMConfiguration& config = *m_config;
    Logger* log = GetLogger();
    const int32_t n = config.m_numPointsPerClusterRow;
    const int32_t layers = config.m_numDLayers;
    // Finest-layer cells along one coarsest cluster: N = 33 and 4 layers give 32 << 3 = 256 cells
    // and 257 points. The shift needs at least one layer.
    const int64_t cells = static_cast<int64_t>(n - 1) << (layers - 1);
    const int64_t points = cells + 1;
    // The number M of clusters per patch, counting each with all its edge points: a limit of
    // 1000000 points gives 1000000 / (257 * 257) = 15. It is 0 if a single cluster already exceeds
    // the limit.
    const int64_t maxClusters = config.m_maxSystemSize / (points * points);

    const double width = config.GetClusterWidth(layers - 1);
    // Indices of the first and last whole cluster, both inclusive. With the tie point at 0, a
    // width of 2 degrees and a raster from 5 to 14.5, cx0 = ceil(2.5) = 3 and cx1 = floor(7.25) -
    // 1 = 6, so four clusters cover 6 to 14.
    const int32_t cx0 = WorldCeil((m_raster.m_left - config.m_tieX) / width);
    const int32_t cy0 = WorldCeil((m_raster.m_bottom - config.m_tieY) / width);
    const int32_t cx1 = WorldFloor((m_raster.m_right - config.m_tieX) / width) - 1;
    const int32_t cy1 = WorldFloor((m_raster.m_top - config.m_tieY) / width) - 1;
    const int32_t columnsOfClusters = cx1 - cx0 + 1;
    const int32_t rowsOfClusters = cy1 - cy0 + 1;

    // Grow the patch alternately by one cluster in x and in y while it stays within M clusters.
    int32_t px = 1;
    int32_t py = 1;
    int32_t i = 2;
    int32_t j = 2;
    for (;;) {
        bool grew = false;
        if (static_cast<int64_t>(i) * py <= maxClusters && i <= columnsOfClusters) {
            px = i++;
            grew = true;
        }
        if (static_cast<int64_t>(j) * px <= maxClusters && j <= rowsOfClusters) {
            py = j++;
            grew = true;
        }
        if (!grew)
            break;
    }

    // With no whole cluster the counts are zero or negative; the loop above then ends at once with
    // 1 x 1, so testing only here does no harm.
    if (cx1 < cx0 || cy1 < cy0) {
        LogIndentedLine(kWorldCode, u'-', 0, 50);
        log->Print(kWorldCode, "Cannot create work grid, because rectangle of source data");
        log->Print(kWorldCode, "does not cover a complete cluster of coarsest discretization");
        log->Print(kWorldCode, "layer.");
        LogIndentedLine(kWorldCode, u'-', 0, 50);
        return false;
    }
    // Division rounded up: 10 clusters in patches of 4 need (10 + 3) / 4 = 3 columns, the last of
    // them holding only 2 clusters.
    const int32_t columns = (columnsOfClusters + px - 1) / px;
    const int32_t rows = (rowsOfClusters + py - 1) / py;
    if (!m_workGrid.Resize(static_cast<uint32_t>(columns), static_cast<uint32_t>(rows))) {
        log->Print(kWorldCode, "-> could not create work grid of size %d x %d", columns, rows);
        return false;
    }

    const double h0 = config.GetLayer(0).GetGridWidth();
    const int64_t coveredLeft = cx0 * cells;
    // cx1 is inclusive, so the right edge is the left edge of the cluster after it; the same holds
    // for the top.
    const int64_t coveredRight = (static_cast<int64_t>(cx1) + 1) * cells;
    const int64_t coveredBottom = cy0 * cells;
    const int64_t coveredTop = (static_cast<int64_t>(cy1) + 1) * cells;
    for (int32_t r = 0; r < rows; r++) {
        for (int32_t c = 0; c < columns; c++) {
            DTMWorkPatch patch;
            // Neighbours share their edge points. With 256 cells, cx0 = 3 and px = 5, the first
            // patch runs from 768 to 2048 and the second starts at 2048. The minimum below cuts
            // the last column and row off at the covered area.
            const int64_t left = (cx0 + static_cast<int64_t>(c) * px) * cells;
            const int64_t bottom = (cy0 + static_cast<int64_t>(r) * py) * cells;
            patch.m_pointLeft = static_cast<int32_t>(left);
            patch.m_pointRight = static_cast<int32_t>(std::min(left + px * cells, coveredRight));
            patch.m_pointBottom = static_cast<int32_t>(bottom);
            patch.m_pointTop = static_cast<int32_t>(std::min(bottom + py * cells, coveredTop));
            // Degrees are computed from the point index each time rather than summed up, so two
            // patches get exactly the same value for their common edge.
            patch.m_left = config.m_tieX + patch.m_pointLeft * h0;
            patch.m_right = config.m_tieX + patch.m_pointRight * h0;
            patch.m_bottom = config.m_tieY + patch.m_pointBottom * h0;
            patch.m_top = config.m_tieY + patch.m_pointTop * h0;
            // Rounding down on the left and up minus one on the right leaves out a tile that the
            // patch only touches. With tiles 1 degree wide from 5, a patch from 6 to 8 reads tiles
            // 1 to ceil(3) - 1 = 2.
            patch.m_tileLeft
                = static_cast<int32_t>(std::floor((patch.m_left - m_raster.m_left) / m_raster.m_cellWidth));
            patch.m_tileRight
                = static_cast<int32_t>(std::ceil((patch.m_right - m_raster.m_left) / m_raster.m_cellWidth)) - 1;
            patch.m_tileBottom
                = static_cast<int32_t>(std::floor((patch.m_bottom - m_raster.m_bottom) / m_raster.m_cellHeight));
            patch.m_tileTop
                = static_cast<int32_t>(std::ceil((patch.m_top - m_raster.m_bottom) / m_raster.m_cellHeight)) - 1;
            const bool tilesInside = patch.m_tileLeft >= 0 && patch.m_tileBottom >= 0
                && patch.m_tileLeft <= patch.m_tileRight && patch.m_tileBottom <= patch.m_tileTop
                && patch.m_tileRight < static_cast<int32_t>(m_raster.GetWidth())
                && patch.m_tileTop < static_cast<int32_t>(m_raster.GetHeight());
            WK_ASSERT(tilesInside);
            WK_ASSERT(patch.m_pointLeft >= coveredLeft && patch.m_pointRight <= coveredRight
                && patch.m_pointBottom >= coveredBottom && patch.m_pointTop <= coveredTop
                && patch.m_pointLeft < patch.m_pointRight && patch.m_pointBottom < patch.m_pointTop);
            // The assertion above only reports; this test is what keeps At from being called with
            // a tile outside the raster.
            if (tilesInside) {
                const DTMRasterPatchInfo& tile = m_raster.At(patch.m_tileLeft, patch.m_tileBottom).GetInfo();
                // Distance of the patch corner from the lower left tile's corner, in source steps:
                // 0.25 degrees at a resolution of 0.01 give 25. The bounds below accept up to half
                // a step before the tile and require the start to lie within the tiles read.
                patch.m_sourceOffsetX = (patch.m_left - tile.m_left) / m_raster.m_resolutionX;
                patch.m_sourceOffsetY = (patch.m_bottom - tile.m_bottom) / m_raster.m_resolutionY;
                const double extentX
                    = (patch.m_tileRight - patch.m_tileLeft + 1) * static_cast<double>(m_raster.m_tileWidth);
                const double extentY
                    = (patch.m_tileTop - patch.m_tileBottom + 1) * static_cast<double>(m_raster.m_tileHeight);
                WK_ASSERT(patch.m_sourceOffsetX >= -0.5 && patch.m_sourceOffsetX < extentX);
                WK_ASSERT(patch.m_sourceOffsetY >= -0.5 && patch.m_sourceOffsetY < extentY);
            }
            m_workGrid.At(c, r) = patch;
        }
    }
    // Has to be set before the drawings at the end, which refuse to run below state 3.
    m_state = 3;

    // Only the last column and row can be cut short, so the first patch is the largest and its
    // point count is the maximum system size.
    const DTMWorkPatch& first = m_workGrid.At(0, 0);
    const DTMWorkPatch& last = m_workGrid.At(columns - 1, rows - 1);
    const int64_t systemSize = (static_cast<int64_t>(first.m_pointRight) - first.m_pointLeft + 1)
        * (static_cast<int64_t>(first.m_pointTop) - first.m_pointBottom + 1);
    LogIndentedLine(kWorldCode, u'-', 0, 50);
    log->Print(kWorldCode, "Created Work Grid:");
    log->Print(kWorldCode, "  o grid size          : %d x %d patches", columns, rows);
    log->Print(kWorldCode, "  o WGS rectangle      : (%.2f,%.2f)->(%.2f,%.2f)", first.m_left, first.m_bottom,
        last.m_right, last.m_top);
    log->Print(kWorldCode, "  o maximum patch size : %.2f\xb0 x %.2f\xb0", first.m_right - first.m_left,
        first.m_top - first.m_bottom);
    log->Print(kWorldCode, "  o maximum system size: %u (permitted: %d)", static_cast<uint32_t>(systemSize),
        config.m_maxSystemSize);
    // Possible only when M was 0, that is, when a single coarsest cluster exceeds the limit. For M
    // >= 1 the shared edge points make a patch no larger than the estimate: 5 x 3 clusters have
    // 1281 * 769 = 985089 points.
    if (systemSize > config.m_maxSystemSize)
        log->Print(kWorldCode, "    -> requires partitioning of work patches.");

    // The results of the drawings are ignored, so a failed export does not fail the preparation.
    if (IsLogging(DTMConfiguration::WORK_GRID)) {
        ExportWorkGrid();
        ExportWorkGridOnSource();
    }
    return true;
}

bool DTMCompilationWorld::ExportWorkGrid() const
{
    WK_ASSERT(m_state >= 3);
    if (m_state < 3 || m_config == nullptr)
        return false;
    EpsExporter eps;
    const int32_t columns = GetNumColumns();
    const int32_t rows = GetNumRows();
    for (int32_t r = 0; r < rows; r++)
        for (int32_t c = 0; c < columns; c++) {
            const DTMWorkPatch& patch = m_workGrid.At(c, r);
            EpsFace* face = eps.AddFace();
            face->SetGeometry(WorldDrawingRect(patch.m_left, patch.m_top, patch.m_right, patch.m_bottom));
            // The parity of column plus row alternates like a chessboard, so patches with a common
            // edge differ in colour.
            if ((c + r) % 2 != 0)
                face->SetColor(1.0, 0.8, 0.8);
            else
                face->SetColor(0.8, 1.0, 0.8);
        }
    // The coarsest layer's cluster lines across the grid.
    const DTMWorkPatch& first = m_workGrid.At(0, 0);
    const DTMWorkPatch& last = m_workGrid.At(columns - 1, rows - 1);
    const double width = m_config->GetClusterWidth(m_config->m_numDLayers - 1);
    // The span is a whole number of clusters up to rounding errors; truncating 9.9999 would lose a
    // line. The loops include the end, as 10 clusters have 11 lines.
    const int32_t clustersX = static_cast<int32_t>(std::lround((last.m_right - first.m_left) / width));
    const int32_t clustersY = static_cast<int32_t>(std::lround((last.m_top - first.m_bottom) / width));
    for (int32_t k = 0; k <= clustersX; k++) {
        const int32_t x = WorldDrawingCoordinate(first.m_left + k * width);
        eps.AddLine()->SetGeometry(x, WorldDrawingCoordinate(first.m_bottom), x, WorldDrawingCoordinate(last.m_top));
    }
    for (int32_t k = 0; k <= clustersY; k++) {
        const int32_t y = WorldDrawingCoordinate(first.m_bottom + k * width);
        eps.AddLine()->SetGeometry(WorldDrawingCoordinate(first.m_left), y, WorldDrawingCoordinate(last.m_right), y);
    }
    // The source tiles each patch reads, inset so that neighbouring outlines stay apart.
    for (int32_t r = 0; r < rows; r++)
        for (int32_t c = 0; c < columns; c++) {
            const DTMWorkPatch& patch = m_workGrid.At(c, r);
            const bool odd = (c + r) % 2 != 0;
            // The inset depends on the parity, because adjacent patches may read the same tile.
            // For a tile from 4 to 5, an even patch ending there is drawn up to 4.7 and its odd
            // neighbour from 4.21, so the lines do not coincide.
            const double inset = (odd ? 0.21 : 0.3) * m_raster.m_cellWidth;
            const double left = m_raster.m_left + patch.m_tileLeft * m_raster.m_cellWidth + inset;
            const double right = m_raster.m_left + (patch.m_tileRight + 1) * m_raster.m_cellWidth - inset;
            const double bottom = m_raster.m_bottom + patch.m_tileBottom * m_raster.m_cellHeight + inset;
            const double top = m_raster.m_bottom + (patch.m_tileTop + 1) * m_raster.m_cellHeight - inset;
            WorldOutline(eps, WorldDrawingRect(left, top, right, bottom), odd ? 0.8 : 0.0, odd ? 0.0 : 0.8, 0.0, 0.0);
        }
    // Goes over the whole raster, including tiles that no patch reads.
    for (uint32_t row = 0; row < m_raster.GetHeight(); row++)
        for (uint32_t column = 0; column < m_raster.GetWidth(); column++) {
            const double left = m_raster.m_left + column * m_raster.m_cellWidth;
            const double bottom = m_raster.m_bottom + row * m_raster.m_cellHeight;
            const WkRect rect
                = WorldDrawingRect(left, bottom + m_raster.m_cellHeight, left + m_raster.m_cellWidth, bottom);
            WorldOutline(eps, rect, 0.0, 0.0, 0.0, 0.1);
            // Tiles with this flag bit are marked by a triangle with its tip in the middle of the
            // upper edge. The middle is found from half the difference, since the sum of two int32
            // coordinates could overflow.
            if ((m_raster.At(column, row).GetInfo().m_flags & 2u) != 0) {
                const int32_t midX = rect.left + (rect.right - rect.left) / 2;
                eps.AddLine()->SetGeometry(rect.left, rect.bottom, midX, rect.top);
                eps.AddLine()->SetGeometry(midX, rect.top, rect.right, rect.bottom);
                eps.AddLine()->SetGeometry(rect.right, rect.bottom, rect.left, rect.bottom);
            }
        }
    return eps.Export(ZtString("workGrid"), false);
}

// Draws the patches together with the raster's maximum values. Unlike ExportWorkGrid it requires a
// valid raster, as the raster itself is drawn.
bool DTMCompilationWorld::ExportWorkGridOnSource() const
{
    WK_ASSERT(m_state >= 3);
    if (m_state < 3 || m_config == nullptr || !m_raster.IsValid())
        return false;
    EpsExporter eps;
    m_raster.Draw(eps, *m_config, DTMRaster::DRAW_MAX_VALUE);
    // A fifth of a tile width is taken off on all four sides, so that gaps separate adjacent
    // patches.
    const double shrink = 0.2 * m_raster.m_cellWidth;
    for (int32_t r = 0; r < GetNumRows(); r++)
        for (int32_t c = 0; c < GetNumColumns(); c++) {
            const DTMWorkPatch& patch = m_workGrid.At(c, r);
            EpsFace* face = eps.AddFace();
            face->SetGeometry(WorldDrawingRect(
                patch.m_left + shrink, patch.m_top - shrink, patch.m_right - shrink, patch.m_bottom + shrink));
            if ((c + r) % 2 == 0)
                face->SetColor(1.0, 0.2, 0.0);
            else
                face->SetColor(0.2, 1.0, 0.0);
        }
    return eps.Export(ZtString("workGridOnSource"), false);
}
