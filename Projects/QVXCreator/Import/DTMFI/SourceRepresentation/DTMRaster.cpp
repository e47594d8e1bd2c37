/*
 * Arranges equally sized elevation tiles in a grid that can be cropped, merged and drawn.
 * CreatePlane collects one description per source, either from GeoTIFF files or from two
 * artificial sea-level tiles, and places each by its lower left corner; gaps are filled with
 * emulated tiles or refused. Row 0 is the southernmost row. The bounds kept beside the grid must
 * follow its cells, which is why cropping goes through Crop. CreateCombinedPatch loads the values
 * of a block of cells one by one and copies them into a single patch. The drawings show the state
 * of the grid for diagnosis.
 */
#include "Projects/QVXCreator/Import/DTMFI/SourceRepresentation/DTMRaster.h"

#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DProviderHelper.h"
#include "Projects/QVXCreator/QVXHelper/GeoTIFF/GeoTIFF.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const uint32_t kDTMRasterCode = 0x10000200;

void Heading(const char* text)
{
    LogCenteredText(kDTMRasterCode, ZtString(text), u'-', 0, 50);
}

// Decides whether two tiles can share one grid. Resolutions are computed doubles and may differ by
// 1e-10 degrees, while the pixel counts must agree exactly because CreateCombinedPatch derives its
// offsets from them.
bool SameTile(const DTMRasterPatchInfo& a, const DTMRasterPatchInfo& b)
{
    return std::fabs(a.m_resolutionX - b.m_resolutionX) <= 1e-10
        && std::fabs(a.m_resolutionY - b.m_resolutionY) <= 1e-10 && a.m_width == b.m_width && a.m_height == b.m_height;
}

// A cell's value for the min/max drawings, replaced as the valid range replaces it.
double DrawnValue(const DTMRasterPatchInfo& info, const DTMConfiguration& config, bool maximum)
{
    // With the default limits of -32767 and 32766, only the values -32768 and 32767 are replaced,
    // both by 0.
    const int16_t value = maximum ? info.m_maximum : info.m_minimum;
    if (value < config.m_minValidHeight)
        return config.m_valueBelowMin;
    if (value > config.m_maxValidHeight)
        return config.m_valueAboveMax;
    return value;
}

// Rounded half away from zero.
int32_t RoundIndex(double value)
{
    // Quotients of degree values can miss a whole number slightly: 6.9999999 must become 7, where
    // a plain cast would give 6 and put a tile into the wrong cell.
    return static_cast<int32_t>(std::round(value));
}

} // namespace

DTMRaster::~DTMRaster()
{
    DTMRaster::Clear();
}

void DTMRaster::ZeroNumbers()
{
    m_left = m_top = m_right = m_bottom = 0.0;
    m_resolutionX = m_resolutionY = 0.0;
    m_tileWidth = m_tileHeight = 0;
    m_cellWidth = m_cellHeight = 0.0;
    m_wrapsAround = false;
}

void DTMRaster::Clear()
{
    // The base class releases the cells; the numbers describing them have to go with them, or an
    // empty raster would keep its old bounds.
    RectPlane<DTMRasterPatch>::Clear();
    ZeroNumbers();
}

// Builds the raster in two stages: list the sources, then place them. A failure can leave cells
// behind, for instance when holes are prohibited, so callers must go by the result.
bool DTMRaster::CreatePlane(const DTMConfiguration& config)
{
    Clear();
    m_drawingNameBase = config.m_loggingDirectory;
    PatchInfoList list;
    if (GetPatchInfoList(config, list) && CreatePlaneFromPatchInfoList(list, config)) {
        // The raster closes around the globe when its right edge is its left edge plus 360
        // degrees, within 0.01: bounds of -180 and 180 qualify, bounds of -10 and 40 do not.
        m_wrapsAround = std::fabs(m_left + 360.0 - m_right) <= 0.01;
        return true;
    }
    GetLogger()->Print(kDTMRasterCode, "%s: FAILED", "DTMRaster::CreatePlane");
    return false;
}

// Fills the list with one entry per tile and accepts it only if the tiles fit into one grid. No
// pixel data is kept here, just the description of each source.
bool DTMRaster::GetPatchInfoList(const DTMConfiguration& config, PatchInfoList& list)
{
    const char* const name = "DTMRaster::GetPatchInfoList";
    Logger* log = GetLogger();
    list.RemoveAll();
    if (config.m_seaLevelFlag) {
        // Needs at least one discretisation layer, as the coarsest one supplies the tile width.
        const double width = config.GetClusterWidth(config.m_numDLayers - 1);
        const double half = width / 2.0;
        const struct {
            const char* source;
            double x;
            double y;
        } corners[2] = { { "Sea Level DTM, left bottom", config.m_cropLeft, config.m_cropBottom },
            { "Sea Level DTM, right top", config.m_cropRight, config.m_cropTop } };
        list.SetSize(2);
        // Two one-pixel tiles centred on opposite corners are enough to fix the bounds; the cells
        // between them are left to the hole treatment. With a width of 8 and a cropping rectangle
        // from 0 to 16, the tiles span -4 to 4 and 12 to 20, which makes three columns with the
        // middle one a hole.
        for (int32_t i = 0; i < 2; i++) {
            DTMRasterPatchInfo& info = list[i];
            info.m_source = ZtString(corners[i].source);
            info.m_flags = DTMRasterPatchInfo::FLAG_VALID | DTMRasterPatchInfo::FLAG_VIRTUAL;
            info.m_width = info.m_height = 1;
            info.m_resolutionX = info.m_resolutionY = width;
            info.m_minimum = info.m_maximum = 0;
            info.m_left = corners[i].x - half;
            info.m_right = corners[i].x + half;
            info.m_top = corners[i].y + half;
            info.m_bottom = corners[i].y - half;
        }
    } else {
        std::vector<Map3DProviderHelper::FileEntry> files;
        Map3DProviderHelper::FindFiles(config.m_sourceDirectory, ZtString("*.tif"), 1, files);
        LogIndentedLine(kDTMRasterCode, u'-', 0, 50);
        log->Print(kDTMRasterCode, "Detected %d possible GeoTIFF files. Starting analysis ...",
            static_cast<int>(files.size()));
        // One entry per file, sized up front so that entry i belongs to file i even when its
        // loading fails.
        list.SetSize(static_cast<int32_t>(files.size()));
        ProgressXlog progress(kDTMRasterCode);
        progress.SetText(ZtString("Analyzing GeoTIFFs"));
        progress.Start(static_cast<int32_t>(files.size()), 10, 1800);
        bool failed = false;
        for (size_t i = 0; i < files.size(); i++) {
            ZtString path = config.m_sourceDirectory;
            if (!files[i].m_relativeFolder.IsEmpty()) {
                path += "\\";
                path += files[i].m_relativeFolder;
            }
            path += "\\";
            path += files[i].m_fileName;
            DTMRasterPatchInfo& info = list[static_cast<int32_t>(i)];
            GeoTIFF tiff;
            if (tiff.Load(path)) {
                info.SetFromGeoTIFF(tiff);
            } else {
                // The entry keeps its path without being marked valid, which is how the report
                // below finds it. The loop goes on, so that one run names all unreadable files.
                info.m_source = path;
                failed = true;
            }
            progress.Step(static_cast<int32_t>(i), false);
        }
        if (failed) {
            Heading("ERROR");
            log->Print(kDTMRasterCode, "%s:", name);
            log->Print(kDTMRasterCode, "  Detected %d DTM source files in '%s'.", static_cast<int>(files.size()),
                config.m_sourceDirectory.ToLatin1().GetConstData());
            log->Print(kDTMRasterCode, "  The following could not be loaded:");
            for (int32_t i = 0; i < list.GetSize(); i++) {
                if (!list[i].IsValid())
                    log->Print(kDTMRasterCode, "   o '%s'", list[i].m_source.ToLatin1().GetConstData());
            }
            return false;
        }
    }
    bool result = true;
    if (list.GetSize() > 0) {
        WK_ASSERT(list[0].IsValid());
        // Every tile is compared with the first one and not with its neighbour, so small
        // differences within the tolerance cannot add up along the list. The loop continues after
        // a mismatch to log the others too.
        for (int32_t i = 1; i < list.GetSize(); i++) {
            WK_ASSERT(list[i].IsValid());
            if (!SameTile(list[0], list[i])) {
                Heading("ERROR");
                log->Print(kDTMRasterCode, "%s:", name);
                log->Print(kDTMRasterCode, "  Essential properties differ for the following DTM patches:");
                list[i - 1].Print(kDTMRasterCode);
                Heading("and");
                list[i].Print(kDTMRasterCode);
                log->Print(kDTMRasterCode, "%s", "");
                result = false;
            }
        }
    }
    if (result) {
        // The limits start reversed so that the first entry replaces both. An empty list leaves
        // them as [32767,-32768] and still succeeds here; CreatePlaneFromPatchInfoList is what
        // rejects it.
        int16_t lowest = 32767;
        int16_t highest = -32768;
        for (int32_t i = 0; i < list.GetSize(); i++) {
            lowest = std::min(lowest, list[i].m_minimum);
            highest = std::max(highest, list[i].m_maximum);
        }
        log->Print(kDTMRasterCode, "Value range of source files: [%d,%d]", lowest, highest);
    }
    return result;
}

// Derives the grid from the first tile's size and the bounding rectangle of all tiles, places the
// tiles, then deals with the cells that stayed empty. It relies on the list having passed the
// checks of GetPatchInfoList, since the first tile speaks for all.
bool DTMRaster::CreatePlaneFromPatchInfoList(const PatchInfoList& list, const DTMConfiguration& config)
{
    const char* const name = "DTMRaster::CreatePlaneFromPatchInfoList";
    Logger* log = GetLogger();
    if (list.GetSize() == 0) {
        Heading("ERROR");
        log->Print(kDTMRasterCode, "%s", name);
        log->Print(kDTMRasterCode, " Passed list of patch information contains no elements.");
        Clear();
        return false;
    }
    const DTMRasterPatchInfo& first = list[0];
    m_left = first.m_left;
    m_top = first.m_top;
    m_right = first.m_right;
    m_bottom = first.m_bottom;
    m_resolutionX = first.m_resolutionX;
    m_resolutionY = first.m_resolutionY;
    m_tileWidth = first.m_width;
    m_tileHeight = first.m_height;
    m_cellWidth = first.m_right - first.m_left;
    m_cellHeight = first.m_top - first.m_bottom;
    // The bounding rectangle covers all tiles, so no column or row computed from it below can be
    // negative.
    for (int32_t i = 1; i < list.GetSize(); i++) {
        m_left = std::min(m_left, list[i].m_left);
        m_bottom = std::min(m_bottom, list[i].m_bottom);
        m_right = std::max(m_right, list[i].m_right);
        m_top = std::max(m_top, list[i].m_top);
    }
    // A tile of no extent cannot give the grid's cell size.
    const bool sized = m_cellWidth > 0.0 && m_cellHeight > 0.0;
    // Tiles 5 degrees wide between -10 and 40 give 50 / 5 = 10 columns. Without a usable size the
    // count is 0, which skips the allocation and makes the method fail.
    const int32_t columns = sized ? RoundIndex((m_right - m_left) / m_cellWidth) : 0;
    const int32_t rows = sized ? RoundIndex((m_top - m_bottom) / m_cellHeight) : 0;
    bool allocated = columns > 0 && rows > 0 && Resize(static_cast<uint32_t>(columns), static_cast<uint32_t>(rows));
    if (allocated) {
        for (int32_t row = 0; row < rows; row++)
            for (int32_t column = 0; column < columns; column++) {
                // Every cell starts as virtual when holes are permitted. Placing a tile overwrites
                // the flags along with the rest, so afterwards the mark remains on the holes
                // alone.
                DTMRasterPatchInfo& info = At(column, row).GetInfo();
                info.Clear();
                if (config.m_treatSourceGridHoles)
                    info.m_flags |= DTMRasterPatchInfo::FLAG_VIRTUAL;
            }
        for (int32_t i = 0; i < list.GetSize(); i++) {
            const DTMRasterPatchInfo& entry = list[i];
            // With a left bound of -10 and cells 5 degrees wide, a tile starting at 15 lands in
            // column 5.
            const int32_t column = RoundIndex((entry.m_left - m_left) / m_cellWidth);
            const int32_t row = RoundIndex((entry.m_bottom - m_bottom) / m_cellHeight);
            DTMRasterPatchInfo& cell = At(column, row).GetInfo();
            // The first tile to reach a cell keeps it. A later one with exactly the same bounds is
            // logged as a duplicate; one with different bounds does not fit the grid and is
            // reported as an assertion. Neither replaces the cell.
            if (cell.IsValid()) {
                if (cell.m_left == entry.m_left && cell.m_top == entry.m_top && cell.m_right == entry.m_right
                    && cell.m_bottom == entry.m_bottom) {
                    Heading("WARNING");
                    log->Print(kDTMRasterCode, "%s:", name);
                    log->Print(kDTMRasterCode, "  Two GeoTIFFs cover identical areas:");
                    log->Print(kDTMRasterCode, "   (1) %s", cell.m_source.ToLatin1().GetConstData());
                    log->Print(kDTMRasterCode, "   (2) %s (will be ignored)", entry.m_source.ToLatin1().GetConstData());
                } else {
                    WK_ASSERTION_FAILED();
                }
                continue;
            }
            cell = entry;
        }
    }
    // Holes are counted in both modes, but only prohibited ones make the method fail.
    uint32_t holes = 0;
    bool prohibited = false;
    for (int32_t row = 0; allocated && row < rows; row++) {
        for (int32_t column = 0; column < columns; column++) {
            DTMRasterPatchInfo& cell = At(column, row).GetInfo();
            if (cell.IsValid())
                continue;
            // Computed from the index and not from a neighbouring cell, so rounding errors do not
            // accumulate: column 2 of a grid starting at -10 with cells 5 degrees wide spans 0 to
            // 5.
            const double left = m_left + column * m_cellWidth;
            const double bottom = m_bottom + row * m_cellHeight;
            const double right = m_left + (column + 1) * m_cellWidth;
            const double top = m_bottom + (row + 1) * m_cellHeight;
            if (!config.m_treatSourceGridHoles) {
                // The heading appears once, before the first hole; each further hole adds just its
                // own line.
                if (!prohibited) {
                    Heading("ERROR");
                    log->Print(kDTMRasterCode, "%s:", name);
                    log->Print(kDTMRasterCode, "  found empty patches in DTM raster:");
                    log->Print(kDTMRasterCode, "  (prohibited by current configuration)");
                }
                log->Print(kDTMRasterCode, "    patch (%d,%d), wgsRect (%f,%f)->(%f,%f)", column, row, left, bottom,
                    right, top);
                prohibited = true;
            } else {
                // An emulated tile gets complete bounds and sizes, because Crop reads the raster's
                // bounds from corner cells and CreateCombinedPatch compares tile sizes. Its height
                // range is 0 to 0, and with the valid flag set it counts as both valid and
                // virtual.
                cell.m_width = m_tileWidth;
                cell.m_height = m_tileHeight;
                cell.m_left = left;
                cell.m_bottom = bottom;
                cell.m_right = right;
                cell.m_top = top;
                cell.m_resolutionX = m_resolutionX;
                cell.m_resolutionY = m_resolutionY;
                cell.m_minimum = cell.m_maximum = 0;
                cell.m_source = ZtString("EMULATED");
                cell.m_flags |= DTMRasterPatchInfo::FLAG_VALID;
            }
            holes++;
        }
    }
    LogIndentedLine(kDTMRasterCode, u'-', 0, 50);
    log->Print(kDTMRasterCode, "Bounding source grid:");
    log->Print(kDTMRasterCode, " o size :(%u,%u) --> %u patches", GetWidth(), GetHeight(), GetWidth() * GetHeight());
    if (holes > 0 || (config.m_extendedLoggingFlags & DTMConfiguration::SOURCE_GRID) != 0) {
        log->Print(kDTMRasterCode, "Detected %u holes in source grid:", holes);
        if (holes > 0)
            log->Print(kDTMRasterCode, " -> current configuration %s source emulation.",
                config.m_treatSourceGridHoles ? "PERMITS" : "PROHIBITS");
        // Also reached when holes are prohibited, in which case the drawings show them in red.
        // Without a logging folder nothing is drawn.
        if (!m_drawingNameBase.IsEmpty() && IsValid()) {
            ExportDrawing(ZtString("DTMRaster-validity"), config, DRAW_VALIDITY);
            ExportDrawing(ZtString("DTMRaster-minValue"), config, DRAW_MIN_VALUE);
            ExportDrawing(ZtString("DTMRaster-maxValue"), config, DRAW_MAX_VALUE);
            ExportDrawing(ZtString("DTMRaster-correction"), config, DRAW_CORRECTION);
        }
    }
    // A grid that could not be had is no raster to compile from.
    return allocated && !prohibited;
}

// Reduces the raster to the cells a rectangle in degrees touches. Whole tiles are kept, so the
// remaining bounds usually reach beyond the rectangle.
bool DTMRaster::CropToRect(double left, double top, double right, double bottom)
{
    if (!IsValid())
        return false;
    WK_ASSERT(m_cellWidth > 0.0 && m_cellHeight > 0.0);
    if (!(m_cellWidth > 0.0 && m_cellHeight > 0.0))
        return false;
    // Positions in units of cells, counted from the lower left corner. With a left bound of -10
    // and cells 5 degrees wide, a rectangle starting at 3 gives 2.6 and thus column 2; one
    // starting further left than the raster is held at column 0.
    const double firstX = (left - m_left) / m_cellWidth;
    const double firstY = (bottom - m_bottom) / m_cellHeight;
    const int32_t firstColumn = firstX > 0.0 ? static_cast<int32_t>(firstX) : 0;
    const int32_t firstRow = firstY > 0.0 ? static_cast<int32_t>(firstY) : 0;
    const int32_t columns = static_cast<int32_t>(GetWidth());
    const int32_t rows = static_cast<int32_t>(GetHeight());
    const double o = (right - m_left) / m_cellWidth;
    const double q = (top - m_bottom) / m_cellHeight;
    const int32_t lastColumn = o < columns - 2 ? static_cast<int32_t>(o) : columns - 1;
    const int32_t lastRow = q < rows - 2 ? static_cast<int32_t>(q) : rows - 1;
    // The rectangle misses the raster, for example when it begins at column 12 of 10. That is a
    // success with an empty raster, so callers have to test IsValid besides the result.
    if (firstColumn > lastColumn || firstRow > lastRow) {
        Clear();
        return true;
    }
    if (!Crop(firstColumn, firstRow, lastColumn, lastRow)) {
        GetLogger()->Print(
            kDTMRasterCode, "  -> called from DTMRaster::Crop (%.2f,%.2f)->(%.2f,%.2f)", left, bottom, right, top);
        return false;
    }
    return true;
}

// Keeps the cells from (left, bottom) to (right, top), both inclusive, and brings the bounds in
// line with them. Cell size and resolution stay as they are, since all tiles are alike.
bool DTMRaster::Crop(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    if (!RectPlane<DTMRasterPatch>::Crop(left, bottom, right, top)) {
        GetLogger()->Print(kDTMRasterCode, "  -> called from DTMRaster::Crop (%d,%d,%d,%d)", left, bottom, right, top);
        return false;
    }
    if (!IsValid())
        return true;
    // The base class has renumbered the cells by now: (0, 0) is the new lower left corner. Its own
    // bounds and those of the opposite corner become the raster's, which requires that emulated
    // cells carry bounds as well.
    const DTMRasterPatchInfo& first = At(0u, 0u).GetInfo();
    const DTMRasterPatchInfo& last = At(GetWidth() - 1, GetHeight() - 1).GetInfo();
    m_left = first.m_left;
    m_bottom = first.m_bottom;
    m_right = last.m_right;
    m_top = last.m_top;
    return true;
}

// Merges the cells c0 to c1 and r0 to r1, both ends included, into one patch. The patch is usable
// only if the result is true; after a failure it may be partly filled.
bool DTMRaster::CreateCombinedPatch(
    int32_t c0, int32_t r0, int32_t c1, int32_t r1, DTMRasterPatch& patch, const DTMConfiguration& config)
{
    const char* const name = "DTMRaster::CreateCombinedPatch";
    patch.Unload(true);
    const bool inside = IsValid() && c0 >= 0 && r0 >= 0 && c0 <= c1 && r0 <= r1 && c1 < static_cast<int32_t>(GetWidth())
        && r1 < static_cast<int32_t>(GetHeight());
    WK_ASSERT(inside);
    if (!inside)
        return false;
    const DTMRasterPatchInfo& origin = At(c0, r0).GetInfo();
    // The pixel offsets below assume that all cells have the raster's tile size; this loop reports
    // a cell that breaks the assumption.
    for (int32_t i = c0; i <= c1; i++)
        for (int32_t j = r0; j <= r1; j++) {
            const DTMRasterPatchInfo& info = At(i, j).GetInfo();
            WK_ASSERT(info.IsValid() && SameTile(info, origin));
        }
    DTMRasterPatchInfo& combined = patch.GetInfo();
    // Calculated in 64 bits so that an oversized request is noticed and not wrapped around: three
    // columns of tiles 6000 pixels wide give 18000.
    const uint64_t width = static_cast<uint64_t>(c1 - c0 + 1) * static_cast<uint32_t>(m_tileWidth);
    const uint64_t height = static_cast<uint64_t>(r1 - r0 + 1) * static_cast<uint32_t>(m_tileHeight);
    if (width > 0xFFFFFFFFu || height > 0xFFFFFFFFu
        || !patch.Resize(static_cast<uint32_t>(width), static_cast<uint32_t>(height))) {
        GetLogger()->Print(0x10000080, "  -> called from %s: (%d,%d)->(%d,%d)", name, c0, r0, c1, r1);
        return false;
    }
    // Valid until proven otherwise: any cell that fails to load or insert clears the flag again.
    // The loop still visits the remaining cells, so each failure is logged.
    combined.m_flags |= DTMRasterPatchInfo::FLAG_VALID;
    combined.m_minimum = 32767;
    combined.m_maximum = -32768;
    // Pixels that no cell overwrites keep -32768, the lowest value an int16 can hold.
    patch.Fill(-32768);
    for (int32_t i = c0; i <= c1; i++) {
        for (int32_t j = r0; j <= r1; j++) {
            DTMRasterPatch& cell = At(i, j);
            if (cell.Load()) {
                combined.m_minimum = std::min(combined.m_minimum, cell.GetInfo().m_minimum);
                combined.m_maximum = std::max(combined.m_maximum, cell.GetInfo().m_maximum);
                // The cell's distance from the block's first cell times the tile size is its pixel
                // position: with tiles of 6000 x 6000, cell (c0 + 1, r0 + 2) goes to (6000,
                // 12000).
                if (!patch.Insert((i - c0) * m_tileWidth, (j - r0) * m_tileHeight, cell)) {
                    GetLogger()->Print(0x10000080, "  -> %s, patch (%d,%d):", name, i, j);
                    combined.m_flags &= ~static_cast<uint32_t>(DTMRasterPatchInfo::FLAG_VALID);
                }
            } else {
                GetLogger()->Print(0x10000080, "  -> called from %s", name);
                combined.m_flags &= ~static_cast<uint32_t>(DTMRasterPatchInfo::FLAG_VALID);
            }
            // Done for each cell before the next is loaded, so the block's tiles need not be held
            // in memory together. The cell's description must survive this, as its bounds are read
            // after the loop.
            cell.Unload(false);
        }
    }
    if (combined.IsValid()) {
        char source[128];
        std::snprintf(source, sizeof(source), "manually combined from raster (%d,%d)->(%d,%d)", c0, r0, c1, r1);
        combined.m_source = ZtString(source);
        combined.m_resolutionX = origin.m_resolutionX;
        combined.m_resolutionY = origin.m_resolutionY;
        combined.m_width = static_cast<int32_t>(patch.GetWidth());
        combined.m_height = static_cast<int32_t>(patch.GetHeight());
        // Lower left bounds come from the first cell and upper right bounds from the last, so
        // together they enclose the block.
        combined.m_left = origin.m_left;
        combined.m_bottom = origin.m_bottom;
        combined.m_right = At(c1, r1).GetInfo().m_right;
        combined.m_top = At(c1, r1).GetInfo().m_top;
        // Clamping comes last, once all cells are in the patch and its description is complete.
        patch.ClampValues(config);
    }
    return patch.IsValid() && combined.IsValid();
}

// Converts degrees to whole millionths for the drawings: 13.405 becomes 13405000. Values beyond
// about 2147.48 degrees do not fit into int32; they are logged and set to the nearest limit.
int32_t DTMRaster::WgsToInt32(double wgs)
{
    const double value = std::round(wgs * 1e6);
    if (value > 2147483647.0 || value < -2147483648.0) {
        GetLogger()->Print(0x10000100, "EpsCanvas::WgsToInt32: WGS %f truncated", wgs);
        // Written as a subtraction because 2147483648 is too large for an int literal, so negating
        // it would not be an int expression.
        return value > 0 ? 2147483647 : -2147483647 - 1;
    }
    return static_cast<int32_t>(value);
}

// Draws one rectangle per cell and the inner grid lines on top. Red stands for a missing cell, and
// in correction mode also for a tile without a single value range in common with the valid
// heights; emulated cells stay blank.
bool DTMRaster::Draw(EpsExporter& eps, const DTMConfiguration& config, int32_t mode) const
{
    if (!IsValid())
        return false;
    const uint32_t columns = GetWidth();
    const uint32_t rows = GetHeight();
    double lo = 0.0;
    double hi = 0.0;
    const bool ramp = mode == DRAW_MIN_VALUE || mode == DRAW_MAX_VALUE;
    if (ramp) {
        bool first = true;
        // The colour scale spans all cells, including the emulated ones that are not drawn, so
        // their height of 0 can widen it.
        for (uint32_t row = 0; row < rows; row++)
            for (uint32_t column = 0; column < columns; column++) {
                const double value = DrawnValue(At(column, row).GetInfo(), config, mode == DRAW_MAX_VALUE);
                lo = first ? value : std::min(lo, value);
                hi = first ? value : std::max(hi, value);
                first = false;
            }
    }
    for (uint32_t row = 0; row < rows; row++) {
        for (uint32_t column = 0; column < columns; column++) {
            const DTMRasterPatchInfo& info = At(column, row).GetInfo();
            if (info.IsValid() && info.IsVirtual())
                continue;
            EpsFace* face = eps.AddFace();
            face->SetGeometry(
                WkRect(WgsToInt32(m_left + column * m_cellWidth), WgsToInt32(m_bottom + (row + 1) * m_cellHeight),
                    WgsToInt32(m_left + (column + 1) * m_cellWidth), WgsToInt32(m_bottom + row * m_cellHeight)));
            if (!info.IsValid()) {
                face->SetColor(1.0, 0.0, 0.0);
            } else if (ramp) {
                const uint32_t colour
                    = DTMRasterPatch::InvertedHeightColour(DrawnValue(info, config, mode == DRAW_MAX_VALUE), lo, hi);
                // The colour holds red in its lowest byte, then green, then blue; each is scaled
                // from 0..255 to 0..1, so 0x0000ff gives pure red.
                face->SetColor(
                    (colour & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0, ((colour >> 16) & 0xff) / 255.0);
            } else if (mode == DRAW_CORRECTION
                && !(info.m_maximum >= config.m_minValidHeight && config.m_maxValidHeight >= info.m_minimum)) {
                face->SetColor(1.0, 0.0, 0.0);
            } else {
                face->SetColor(0.2, 1.0, 0.2);
            }
        }
    }
    // Starts at 1 and ends before the last index, so only the borders between cells get a line and
    // the outer edge gets none.
    for (uint32_t k = 1; k < rows; k++) {
        EpsLine* line = eps.AddLine();
        const int32_t y = WgsToInt32(m_bottom + k * m_cellHeight);
        line->SetGeometry(WgsToInt32(m_left), y, WgsToInt32(m_right), y);
        line->SetLineWidth(0.5);
    }
    for (uint32_t k = 1; k < columns; k++) {
        EpsLine* line = eps.AddLine();
        const int32_t x = WgsToInt32(m_left + k * m_cellWidth);
        line->SetGeometry(x, WgsToInt32(m_bottom), x, WgsToInt32(m_top));
        line->SetLineWidth(0.5);
    }
    return true;
}

bool DTMRaster::ExportDrawing(const ZtString& name, const DTMConfiguration& config, int32_t mode) const
{
    WK_ASSERT(IsValid());
    EpsExporter eps;
    // The export is attempted only after a successful drawing, so an empty raster writes no file.
    return Draw(eps, config, mode) && eps.Export(name, false);
}
