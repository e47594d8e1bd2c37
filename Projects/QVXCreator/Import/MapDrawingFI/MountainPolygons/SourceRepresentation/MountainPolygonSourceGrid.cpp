/*
 * Lays out the source files as a grid of equally sized patches and divides that grid into work
 * patches. CreatePlane runs the steps in order: find and analyse the files, place each accepted
 * one by its rectangle, record for each cell which neighbours have a source, then partition.
 * Partitioning has to come last, because it removes neighbour bits across work patch borders. Bit
 * 1 of the patch info flags marks a cell with a source and is what the later steps test. Print and
 * ExportEps show the finished layout as a table and as a drawing.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonSourceGrid.h"

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DProviderHelper.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

namespace {

constexpr uint32_t kMountainPolygonSourceGridCode = 0x10000200;
// Neighbour bits (the border codes of the mountain polygon lines).
enum : int32_t {
    // Each diagonal has a bit of its own, so it does not follow from the two sides: 5 means
    // neighbours in the west and south but none in the south-west.
    kWest = 1,
    kEast = 2,
    kSouth = 4,
    kNorth = 8,
    kSouthWest = 16,
    kNorthWest = 32,
    kSouthEast = 64,
    kNorthEast = 128
};

std::string Latin1(const ZtString& text)
{
    // The returned string copies the characters before the temporary Latin-1 text is destroyed.
    return text.ToLatin1().GetConstData();
}

void Separator()
{
    LogIndentedLine(kMountainPolygonSourceGridCode, u'-', 0, 50);
}

void Heading(const char* text)
{
    LogCenteredText(kMountainPolygonSourceGridCode, ZtString(text), u'-', 0, 50);
}

int32_t RoundHalfAway(double value)
{
    return static_cast<int32_t>(value >= 0 ? value + 0.5 : value - 0.5);
}

double Degrees(int32_t units)
{
    return WgsUnitsToDegrees(units);
}

} // namespace

// Clear resets both counters, so the numbers cover the time since the last CreatePlane.
MountainPolygonRaster::~MountainPolygonRaster()
{
    Separator();
    GetLogger()->Print(kMountainPolygonSourceGridCode, "patch chache hits  : %u", m_cacheHits);
    GetLogger()->Print(kMountainPolygonSourceGridCode, "patch chache misses: %u", m_cacheMisses);
    Separator();
}

// m_cache holds pointers to patches of the plane, so it has to be emptied together with it. The
// cache capacity stays as Initialize set it.
void MountainPolygonRaster::Clear()
{
    RectPlane<MountainPolygonPatch>::Clear();
    m_wgsRect = WkRect(0, 0, 0, 0);
    m_patchWidth = -1;
    m_patchHeight = -1;
    m_cache.clear();
    m_cacheHits = 0;
    m_cacheMisses = 0;
    m_workPatches.RemoveAll();
}

bool MountainPolygonRaster::CreatePlane(const MountainPolygonConfiguration& configuration)
{
    Clear();
    std::vector<MountainPolygonPatch::PatchInfo> list;
    if (!GetPatchInfoList(configuration, list))
        return false;
    if (!CreatePlaneFromPatchInfoList(list, configuration))
        return false;
    Print();
    return true;
}

// Fills list with one entry per file found, in the same order. Finding no file is not an error
// here; CreatePlaneFromPatchInfoList rejects the empty list. One file that cannot be analysed
// makes the whole scan fail.
bool MountainPolygonRaster::GetPatchInfoList(
    const MountainPolygonConfiguration& configuration, std::vector<MountainPolygonPatch::PatchInfo>& list)
{
    std::vector<Map3DProviderHelper::FileEntry> files;
    if (!Map3DProviderHelper::FindFiles(configuration.m_sourceRootPath, ZtString("*.asc.gz"), 1, files))
        return false;
    Separator();
    GetLogger()->Print(kMountainPolygonSourceGridCode, "Detected %d possible polygon files. Starting scan ...",
        static_cast<int32_t>(files.size()));
    list.assign(files.size(), MountainPolygonPatch::PatchInfo());
    ProgressXlog progress(kMountainPolygonSourceGridCode);
    progress.SetText(ZtString("Scanning Polygon Files"));
    progress.Start(static_cast<int32_t>(files.size()), 20, 1800);
    bool failed = false;
    for (size_t i = 0; i < files.size(); i++) {
        const Map3DProviderHelper::FileEntry& file = files[i];
        // The extra separator is added only for files in a subfolder; a file directly in the root
        // gets just the one before its name.
        const ZtString path = configuration.m_sourceRootPath + (file.m_relativeFolder.IsEmpty() ? "" : "\\")
            + file.m_relativeFolder + "\\" + file.m_fileName;
        MountainPolygonPatch::PatchInfo& info = list[i];
        info.SetPatchSize(configuration.m_patchWidth, configuration.m_patchHeight);
        // After the first failure no file is analysed any more; all of them are listed.
        if (!failed && !info.Analyze(path))
            failed = true;
        // Set for failed entries too, since the error listing below prints it.
        info.m_fileName = path;
        progress.Step(static_cast<int32_t>(i), false);
    }
    if (!failed)
        return true;
    Heading("ERROR");
    GetLogger()->Print(kMountainPolygonSourceGridCode, "%s:", "MountainPolygonRaster::GetPatchInfoList");
    GetLogger()->Print(kMountainPolygonSourceGridCode, "  Detected %d polygon source files in '%s'.",
        static_cast<int32_t>(files.size()), Latin1(configuration.m_sourceRootPath).c_str());
    GetLogger()->Print(kMountainPolygonSourceGridCode, "  The following files could not be analyzed:");
    for (const MountainPolygonPatch::PatchInfo& info : list)
        if ((info.m_flags & 1) == 0)
            GetLogger()->Print(kMountainPolygonSourceGridCode, "   o '%s'", Latin1(info.m_fileName).c_str());
    return false;
}

// Places the files by their rectangles, with column 0 in the west and row 0 in the south. The
// first entry sets the patch size for all, even if cropping rejects it, so the files must share
// one size. On failure the raster is cleared, so no half-built grid remains.
bool MountainPolygonRaster::CreatePlaneFromPatchInfoList(
    const std::vector<MountainPolygonPatch::PatchInfo>& list, const MountainPolygonConfiguration& configuration)
{
    const char* const method = "MountainPolygonRaster::CreatePlaneFromPatchInfoList ";
    if (list.empty()) {
        Heading("ERROR");
        GetLogger()->Print(kMountainPolygonSourceGridCode, "%s:", method);
        GetLogger()->Print(kMountainPolygonSourceGridCode, " Passed list of patch information contains no elements.");
        Clear();
        return false;
    }
    m_patchWidth = list[0].m_rect.right - list[0].m_rect.left;
    m_patchHeight = list[0].m_rect.top - list[0].m_rect.bottom;
    const bool cropping = configuration.IsCropping();
    const WkRect crop(DegreesToWgsUnits(configuration.m_cropRect[0]), DegreesToWgsUnits(configuration.m_cropRect[1]),
        DegreesToWgsUnits(configuration.m_cropRect[2]), DegreesToWgsUnits(configuration.m_cropRect[3]));
    std::vector<bool> accepted(list.size(), false);
    bool anyAccepted = false;
    WkRect grid;
    // source spans all files and only serves the log, while grid spans the accepted ones and
    // becomes the extent of the raster.
    WkRect source = list[0].m_rect;
    uint32_t acceptedCount = 0;
    for (size_t i = 0; i < list.size(); i++) {
        const WkRect& r = list[i].m_rect;
        WK_ASSERT((list[i].m_flags & 1) != 0);
        source = WkRect(std::min(source.left, r.left), std::max(source.top, r.top), std::max(source.right, r.right),
            std::min(source.bottom, r.bottom));
        // The strict comparisons demand a real overlap: a patch that ends at 10 is rejected by a
        // crop rectangle that begins at 10.
        accepted[i]
            = !cropping || (r.left < crop.right && crop.left < r.right && r.bottom < crop.top && crop.bottom < r.top);
        if (!accepted[i])
            continue;
        acceptedCount++;
        grid = anyAccepted ? WkRect(std::min(grid.left, r.left), std::max(grid.top, r.top),
                   std::max(grid.right, r.right), std::min(grid.bottom, r.bottom))
                           : r;
        anyAccepted = true;
    }
    if (cropping) {
        Separator();
        GetLogger()->Print(kMountainPolygonSourceGridCode, "Source Cropping is enabled:");
        GetLogger()->Print(kMountainPolygonSourceGridCode,
            " o source rectangle  : (%.2f\xB0,%.2f\xB0)->(%.2f\xB0,%.2f\xB0)", Degrees(source.left),
            Degrees(source.bottom), Degrees(source.right), Degrees(source.top));
        GetLogger()->Print(kMountainPolygonSourceGridCode,
            " o cropping rectangle: (%.2f\xB0,%.2f\xB0)->(%.2f\xB0,%.2f\xB0)", Degrees(crop.left), Degrees(crop.bottom),
            Degrees(crop.right), Degrees(crop.top));
        GetLogger()->Print(kMountainPolygonSourceGridCode,
            " o cropped rectangle : (%.2f\xB0,%.2f\xB0)->(%.2f\xB0,%.2f\xB0)", Degrees(grid.left), Degrees(grid.bottom),
            Degrees(grid.right), Degrees(grid.top));
        GetLogger()->Print(kMountainPolygonSourceGridCode, " -> accepting %u of %u source patches", acceptedCount,
            static_cast<uint32_t>(list.size()));
    }
    // Rounding absorbs small deviations in the file rectangles: an extent of 2999 at a patch width
    // of 1000 still gives 3 columns. Without an accepted patch the count is 0, which leads to the
    // failure below.
    const int32_t columns = anyAccepted && m_patchWidth > 0
        ? RoundHalfAway((static_cast<double>(grid.right) - grid.left) / m_patchWidth)
        : 0;
    const int32_t rows = anyAccepted && m_patchHeight > 0
        ? RoundHalfAway((static_cast<double>(grid.top) - grid.bottom) / m_patchHeight)
        : 0;
    if (columns <= 0 || rows <= 0 || !Resize(static_cast<uint32_t>(columns), static_cast<uint32_t>(rows))) {
        if (columns <= 0 || rows <= 0)
            Resize(0, 0); // logs the memory report of an empty grid
        GetLogger()->Print(kMountainPolygonSourceGridCode, "  -> failed in %s", method);
        Clear();
        return false;
    }
    m_wgsRect = grid;
    for (size_t i = 0; i < list.size(); i++) {
        if (!accepted[i])
            continue;
        const int32_t column = RoundHalfAway((static_cast<double>(list[i].m_rect.left) - grid.left) / m_patchWidth);
        const int32_t row = RoundHalfAway((static_cast<double>(list[i].m_rect.bottom) - grid.bottom) / m_patchHeight);
        if (column < 0 || row < 0 || column >= columns || row >= rows) {
            WK_ASSERTION_FAILED();
            continue;
        }
        MountainPolygonPatch& patch = At(column, row);
        // The cell is already taken, so the file that comes first in the list wins and the grid is
        // still built.
        if ((patch.m_info.m_flags & 1) != 0) {
            Heading("WARNING");
            GetLogger()->Print(kMountainPolygonSourceGridCode, "%s:", method);
            GetLogger()->Print(
                kMountainPolygonSourceGridCode, "  Two polygon files cover raster patch (%d,%d):", column, row);
            GetLogger()->Print(kMountainPolygonSourceGridCode, "   (1) %s", Latin1(patch.m_info.m_fileName).c_str());
            GetLogger()->Print(
                kMountainPolygonSourceGridCode, "   (2) %s (will be ignored)", Latin1(list[i].m_fileName).c_str());
            continue;
        }
        patch.m_info = list[i];
    }
    static const struct {
        int32_t dx, dy, bit;
    } kNeighbours[] = { { -1, 0, kWest }, { 1, 0, kEast }, { 0, -1, kSouth }, { 0, 1, kNorth }, { -1, -1, kSouthWest },
        { -1, 1, kNorthWest }, { 1, -1, kSouthEast }, { 1, 1, kNorthEast } };
    // This needs a pass of its own, because a neighbour can be tested only after all files have
    // been placed. Cells without a source get their position too.
    for (int32_t row = 0; row < rows; row++) {
        for (int32_t column = 0; column < columns; column++) {
            int32_t mask = 0;
            // Without merging the mask stays 0, and GetAdjacentPatches then finds no neighbour to
            // continue a line in.
            if (configuration.IsPatchMerging()) {
                for (const auto& n : kNeighbours) {
                    const int32_t x = column + n.dx;
                    const int32_t y = row + n.dy;
                    if (x >= 0 && y >= 0 && x < columns && y < rows
                        && HasSource(static_cast<uint32_t>(x), static_cast<uint32_t>(y)))
                        mask |= n.bit;
                }
            }
            MountainPolygonPatch& patch = At(column, row);
            patch.m_neighbourMask = mask;
            patch.m_gridX = column;
            patch.m_gridY = row;
        }
    }
    if (!CreateWorkPatches(configuration)) {
        Clear();
        return false;
    }
    return true;
}

// Does not check the position itself, so callers test the bounds first, as the neighbour loop
// above does.
bool MountainPolygonRaster::HasSource(uint32_t column, uint32_t row) const
{
    return (At(column, row).m_info.m_flags & 1) != 0;
}

// Turns the rectangles of PartitionSourcePatches into work patches. They do not overlap, and each
// source cell lies in exactly one, so ReleaseWorkPatch can reset its cells without touching
// another work patch. A rectangle may still enclose cells without a source; these are not counted
// in m_sourcePatchCount.
bool MountainPolygonRaster::CreateWorkPatches(const MountainPolygonConfiguration& configuration)
{
    WK_ASSERT(IsValid());
    m_workPatches.RemoveAll();
    if (!IsValid())
        return false;
    RectPlane<uint8_t> cells;
    if (!cells.Resize(GetWidth(), GetHeight()))
        return false;
    for (uint32_t y = 0; y < GetHeight(); y++)
        for (uint32_t x = 0; x < GetWidth(); x++)
            cells.At(x, y) = HasSource(x, y) ? 1 : 0;
    std::vector<WkRect> rects;
    const WkRect whole(0, static_cast<int32_t>(GetHeight()) - 1, static_cast<int32_t>(GetWidth()) - 1, 0);
    if (!PartitionSourcePatches(std::max(1, configuration.m_maxWorkPatchSize), cells, whole, rects))
        return false;
    try {
        for (const WkRect& r : rects) {
            MountainPolygonWorkPatch work;
            work.m_gridRect = r;
            // Cell rectangles include their last column and row, hence the + 1 at the top and
            // right: columns 0 to 1 at a patch width of 1000 span 2000 units.
            work.m_wgsRect
                = WkRect(m_wgsRect.left + r.left * m_patchWidth, m_wgsRect.bottom + (r.top + 1) * m_patchHeight,
                    m_wgsRect.left + (r.right + 1) * m_patchWidth, m_wgsRect.bottom + r.bottom * m_patchHeight);
            for (int32_t y = r.bottom; y <= r.top; y++) {
                for (int32_t x = r.left; x <= r.right; x++) {
                    work.m_sourcePatchCount += cells.At(x, y);
                    // No split where the line meets another work patch or the grid's border.
                    int32_t clear = 0;
                    // An edge takes its two diagonals along, as they lie beyond it as well. The
                    // south-west cell of a larger work patch loses five of eight directions and
                    // keeps north, north-east and east.
                    if (y == r.bottom)
                        clear |= kSouth | kSouthWest | kSouthEast;
                    if (y == r.top)
                        clear |= kNorth | kNorthWest | kNorthEast;
                    if (x == r.left)
                        clear |= kWest | kSouthWest | kNorthWest;
                    if (x == r.right)
                        clear |= kEast | kSouthEast | kNorthEast;
                    At(x, y).m_neighbourMask &= ~clear;
                }
            }
            m_workPatches.Add(work);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Halves the area recursively until no rectangle holds more than max sources, and appends the
// rectangles to out, south or west part first. Each is shrunk to the bounding box of its sources,
// so empty margins vanish and an empty area adds nothing. Five sources in a row with max 2 split
// into 0-1 and 2-4, and the latter into 2 and 3-4, which makes three work patches.
bool MountainPolygonRaster::PartitionSourcePatches(
    int32_t max, const RectPlane<uint8_t>& plane, const WkRect& rect, std::vector<WkRect>& out)
{
    if (rect.right < rect.left || rect.top < rect.bottom || rect.left < 0 || rect.bottom < 0
        || rect.right >= static_cast<int32_t>(plane.GetWidth()) || rect.top >= static_cast<int32_t>(plane.GetHeight())
        || max < 1) {
        WK_ASSERTION_FAILED();
        return false;
    }
    int64_t n = 0;
    WkRect b;
    for (int32_t y = rect.bottom; y <= rect.top; y++) {
        for (int32_t x = rect.left; x <= rect.right; x++) {
            // The count takes any value other than 0 as one source, but the sums below add the
            // values themselves, so the plane must hold only 0 and 1.
            if (plane.At(x, y) == 0)
                continue;
            b = n == 0 ? WkRect(x, y, x, y)
                       : WkRect(std::min(b.left, x), std::max(b.top, y), std::max(b.right, x), std::min(b.bottom, y));
            n++;
        }
    }
    if (n == 0)
        return true;
    if (n <= max) {
        out.push_back(b);
        return true;
    }
    const int64_t half = n / 2;
    // The cut goes across the longer extent; equal extents are cut between columns.
    const bool byRows = (b.right - b.left) < (b.top - b.bottom);
    int64_t sum = 0;
    WkRect lower = b;
    WkRect upper = b;
    if (byRows) {
        for (int32_t y = b.bottom; y <= b.top; y++) {
            for (int32_t x = b.left; x <= b.right; x++)
                sum += plane.At(x, y);
            // The second condition stops one row before the end, so the upper part never becomes
            // empty. As the box is tight, its first and last row both hold a source; each part
            // therefore has fewer sources than the whole, and the recursion ends. The column
            // branch works the same way.
            if (sum >= half || y == b.top - 1) {
                lower.top = y;
                upper.bottom = y + 1;
                break;
            }
        }
    } else {
        for (int32_t x = b.left; x <= b.right; x++) {
            for (int32_t y = b.bottom; y <= b.top; y++)
                sum += plane.At(x, y);
            if (sum >= half || x == b.right - 1) {
                lower.right = x;
                upper.left = x + 1;
                break;
            }
        }
    }
    // Both calls are made before the results are combined, so a failure in the first part does not
    // skip the second.
    const bool first = PartitionSourcePatches(max, plane, lower, out);
    const bool second = PartitionSourcePatches(max, plane, upper, out);
    return first && second;
}

// Formats all rectangles before printing the table, because the column widths depend on the
// longest text. The id printed is the index that Initialize and ReleaseWorkPatch take.
void MountainPolygonRaster::Print() const
{
    Logger* log = GetLogger();
    Separator();
    log->Print(kMountainPolygonSourceGridCode, "Source Grid:");
    log->Print(kMountainPolygonSourceGridCode, "  Size    : (%d,%d)", static_cast<int32_t>(GetWidth()),
        static_cast<int32_t>(GetHeight()));
    log->Print(kMountainPolygonSourceGridCode, "  WGS rect: (%.2f\xB0,%.2f\xB0)->(%.2f\xB0,%.2f\xB0)",
        Degrees(m_wgsRect.left), Degrees(m_wgsRect.bottom), Degrees(m_wgsRect.right), Degrees(m_wgsRect.top));
    log->Print(kMountainPolygonSourceGridCode, "  %d work patch%s:", m_workPatches.GetSize(),
        m_workPatches.GetSize() > 1 ? "es" : "");
    std::vector<std::string> grids;
    std::vector<std::string> wgs;
    size_t gridWidth = std::string("grid rect").size();
    size_t wgsWidth = std::string("WGS rect").size();
    for (int32_t i = 0; i < m_workPatches.GetSize(); i++) {
        const MountainPolygonWorkPatch& w = m_workPatches[i];
        char text[160];
        std::snprintf(text, sizeof text, "(%d,%d)->(%d,%d)", w.m_gridRect.left, w.m_gridRect.bottom, w.m_gridRect.right,
            w.m_gridRect.top);
        grids.push_back(text);
        std::snprintf(text, sizeof text, "(%.2f\xB0,%.2f\xB0)->(%.2f\xB0,%.2f\xB0)", Degrees(w.m_wgsRect.left),
            Degrees(w.m_wgsRect.bottom), Degrees(w.m_wgsRect.right), Degrees(w.m_wgsRect.top));
        wgs.push_back(text);
        gridWidth = std::max(gridWidth, grids.back().size());
        wgsWidth = std::max(wgsWidth, wgs.back().size());
    }
    // width must not be less than the title, or the unsigned subtraction wraps; starting both
    // widths at the title lengths ensures that. An odd space goes to the right: 9 characters in 12
    // get 1 before and 2 after.
    const auto centred = [](const std::string& title, size_t width) {
        const size_t left = (width - title.size()) / 2;
        return std::string(left, ' ') + title + std::string(width - title.size() - left, ' ');
    };
    log->Print(kMountainPolygonSourceGridCode, "  id | size | %s | %s", centred("grid rect", gridWidth).c_str(),
        centred("WGS rect", wgsWidth).c_str());
    log->Print(kMountainPolygonSourceGridCode, "  ---+------+-%s-+-%s-", std::string(gridWidth, '-').c_str(),
        std::string(wgsWidth, '-').c_str());
    for (size_t i = 0; i < grids.size(); i++)
        log->Print(kMountainPolygonSourceGridCode, " %3d | %4d | %*s | %*s", static_cast<int32_t>(i),
            m_workPatches[static_cast<int32_t>(i)].m_sourcePatchCount, static_cast<int>(gridWidth), grids[i].c_str(),
            static_cast<int>(wgsWidth), wgs[i].c_str());
}

// Draws cells with a source as filled faces, then the grid lines, then a numbered outline per work
// patch. Coordinates go to the exporter in millionths of a degree, so 47.5 degrees becomes
// 47500000.
bool MountainPolygonRaster::ExportEps(const ZtString& fileName, bool numbered) const
{
    WK_ASSERT(IsValid());
    if (!IsValid())
        return false;
    const auto micro = [](int64_t units) {
        return static_cast<int32_t>(WgsUnitsToDegrees(static_cast<int32_t>(units)) * 1000000.0);
    };
    EpsExporter eps;
    // The 64-bit copies keep products with the unsigned cell indices signed, so adding them to a
    // negative west or south border gives the right position.
    const int64_t width = m_patchWidth;
    const int64_t height = m_patchHeight;
    for (uint32_t y = 0; y < GetHeight(); y++) {
        for (uint32_t x = 0; x < GetWidth(); x++) {
            if (!HasSource(x, y))
                continue;
            const int64_t left = m_wgsRect.left + x * width;
            const int64_t bottom = m_wgsRect.bottom + y * height;
            EpsFace* face = eps.AddFace();
            face->SetGeometry(WkRect(micro(left), micro(bottom + height), micro(left + width), micro(bottom)));
            face->SetColor(0.7, 0.7, 1.0);
        }
    }
    // Only inner grid lines are drawn, and none at all once the grid exceeds 50 cells in either
    // direction.
    if (GetWidth() <= 50 && GetHeight() <= 50) {
        for (uint32_t x = 1; x < GetWidth(); x++) {
            EpsLine* line = eps.AddLine();
            const int64_t at = m_wgsRect.left + x * width;
            line->SetGeometry(micro(at), micro(m_wgsRect.bottom), micro(at), micro(m_wgsRect.top));
            line->SetGray(0.5);
        }
        for (uint32_t y = 1; y < GetHeight(); y++) {
            EpsLine* line = eps.AddLine();
            const int64_t at = m_wgsRect.bottom + y * height;
            line->SetGeometry(micro(m_wgsRect.left), micro(at), micro(m_wgsRect.right), micro(at));
            line->SetGray(0.5);
        }
    }
    const uint32_t largest = std::max(GetWidth(), GetHeight());
    // Outlines get thinner in large grids: the scale is 2 up to 100 cells, and 400 cells give 0.5.
    // Both formulas meet at 100, so there is no jump.
    const double widthScale = largest > 100 ? 200.0 / largest : 2.0;
    // A fifth of the patch width on all four sides keeps the outlines of adjoining work patches
    // apart; at a width of 1000 they are 400 units from each other.
    const int64_t inset = width / 5;
    for (int32_t i = 0; i < m_workPatches.GetSize(); i++) {
        const WkRect& r = m_workPatches[i].m_wgsRect;
        const int64_t left = r.left + inset, right = r.right - inset, bottom = r.bottom + inset, top = r.top - inset;
        EpsLine* outline = eps.AddLine();
        outline->AddPoint(micro(left), micro(bottom));
        outline->AddPoint(micro(right), micro(bottom));
        outline->AddPoint(micro(right), micro(top));
        outline->AddPoint(micro(left), micro(top));
        outline->m_closed = true;
        outline->SetColor(1, 0.6, 0);
        outline->ScaleLineWidth(widthScale);
        // The label is the index of the work patch, the same number as the id in the table of
        // Print.
        EpsPoint* label = eps.AddPoint(WkPolygonPoint(micro(left), micro(bottom)), ZtString("%1").Argument(i));
        label->m_radius = 5;
    }
    return eps.Export(fileName, numbered);
}
