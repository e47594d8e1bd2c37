// The source grid of the mountain polygons: gzipped contour patches found below the source folder
// and placed by their names, neighbour masks, cropping, the division into work patches, and the
// preparation of a work patch with its patch cache.
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/Compilation/MountainPolygonWorld.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonHandler.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonSourceGrid.h"
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"
#include "Projects/WkCommon/Compression/GzipFile.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace mountain_grid_test {

namespace {

// A gzipped patch file below the folder.
void WriteGz(const TempFolder& folder, const std::string& name, const std::string& text)
{
    const std::filesystem::path path = folder.path() / name;
    // The name may contain a subfolder, as in east/N4700E01200.asc.gz, so the parent folders have
    // to exist before the file is created.
    std::filesystem::create_directories(path.parent_path());
    GzipFile file(ZtString::FromUtf8(path.string().c_str()), GENERIC_WRITE, CREATE_ALWAYS);
    // A fatal assertion in a helper returns from the helper alone. The calling test runs on
    // without this patch and fails at its later checks.
    ASSERT_EQ(file.Open(), 0);
    uint32_t written = 0;
    file.Write(text.data(), static_cast<uint32_t>(text.size()), &written);
    file.CloseStream();
}

// A closed contour ring of the height around (lon, lat), 0.1 degrees across.
std::string Ring(double lon, double lat, int height)
{
    // A line with > opens a contour, followed by one line per point with longitude, latitude and
    // height separated by tabs.
    std::string text = ">\n";
    // The fifth corner repeats the first, which closes the ring in the text: five lines for four
    // different points.
    const double corners[5][2]
        = { { -0.05, -0.05 }, { 0.05, -0.05 }, { 0.05, 0.05 }, { -0.05, 0.05 }, { -0.05, -0.05 } };
    for (const auto& c : corners) {
        char line[64];
        std::snprintf(line, sizeof line, "%.4f\t%.4f\t%d\n", lon + c[0], lat + c[1], height);
        text += line;
    }
    return text;
}

// The common settings: cells of one degree, and 500 as the permitted height that the rings of most
// tests use. Tests change the returned copy, so one case does not affect the next.
MountainPolygonConfiguration Configuration(const TempFolder& folder)
{
    MountainPolygonConfiguration configuration;
    configuration.m_sourceRootPath = ZtString::FromUtf8(folder.path().string().c_str());
    configuration.m_patchWidth = 1.0;
    configuration.m_patchHeight = 1.0;
    configuration.m_permittedHeights.Add(500);
    return configuration;
}

} // namespace

// Two neighbouring cells are read under different merge and crop settings. One file lies in a
// subfolder, so a width of 2 also proves that the search goes below the root.
TEST(MountainGrid, PatchesByNameWithNeighboursAndCropping)
{
    TempFolder folder("mountaingrid");
    WriteGz(folder, "N4700E01100.asc.gz", Ring(11.5, 47.5, 500));
    WriteGz(folder, "east/N4700E01200.asc.gz", Ring(12.5, 47.5, 500));
    struct Case {
        const char* name;
        bool merging;
        bool cropping;
        uint32_t columns;
        int32_t mask; // of the western cell
        std::string logged;
    };
    const std::vector<Case> cases {
        { "merging", true, false, 2, 2, "Detected 2 possible polygon files. Starting scan ..." },
        { "no merging", false, false, 2, 0, "  1 work patch:" },
        { "cropped", true, true, 1, 0, " -> accepting 1 of 2 source patches" },
    };
    for (const Case& c : cases) {
        MountainPolygonConfiguration configuration = Configuration(folder);
        configuration.m_mergeFlags = c.merging ? 1 : 0;
        if (c.cropping) {
            // Left, top, right, bottom in degrees. The rectangle covers just a part of the western
            // cell, which is enough to keep it, and ends at 11.5, before the eastern cell starts
            // at 12.
            const double crop[4] = { 10.5, 47.5, 11.5, 46.5 };
            std::copy(crop, crop + 4, configuration.m_cropRect);
        }
        MountainPolygonRaster raster;
        LogCapture log;
        ASSERT_TRUE(raster.CreatePlane(configuration)) << c.name;
        EXPECT_EQ(raster.GetWidth(), c.columns) << c.name;
        EXPECT_EQ(raster.GetHeight(), 1u) << c.name;
        EXPECT_TRUE(log.Has(c.logged)) << c.name;
        EXPECT_TRUE(log.Mentions("Scanning Polygon Files")) << "progress lines";
        EXPECT_EQ(raster.GetWorkPatchCount(), 1);
        // One work patch over the whole grid: only the east neighbour inside it is in the mask.
        EXPECT_EQ(raster.At(0u, 0u).m_neighbourMask, c.mask) << c.name;
        EXPECT_EQ(raster.At(0u, 0u).m_gridX, 0);
    }
    // With two work patches of one cell each, the border between them is not split either.
    MountainPolygonConfiguration split = Configuration(folder);
    // A limit of one cell forces the two cells into separate work patches. The shared border is
    // checked from both sides: bit 2 for east in the western cell, bit 1 for west in the eastern
    // one.
    split.m_maxWorkPatchSize = 1;
    MountainPolygonRaster raster;
    ASSERT_TRUE(raster.CreatePlane(split));
    EXPECT_EQ(raster.GetWorkPatchCount(), 2);
    EXPECT_EQ(raster.At(0u, 0u).m_neighbourMask & 2, 0);
    EXPECT_EQ(raster.At(1u, 0u).m_neighbourMask & 1, 0);
}

// The same raster goes through two failures: no files at all, then a file whose name gives no
// position. Both make CreatePlane return false.
TEST(MountainGrid, UnreadableFilesAndEmptyFolders)
{
    TempFolder folder("mountaingrid");
    MountainPolygonRaster raster;
    {
        LogCapture log;
        EXPECT_FALSE(raster.CreatePlane(Configuration(folder)));
        EXPECT_TRUE(log.Has("Detected 0 possible polygon files. Starting scan ..."));
        EXPECT_TRUE(log.Has(" Passed list of patch information contains no elements."));
    }
    // The leading A does not fit the N and S or E and W pattern of the other names. One such file
    // is enough to fail the whole plane, even beside a well-formed name.
    WriteGz(folder, "A4700E01100.asc.gz", Ring(11.5, 47.5, 500));
    WriteGz(folder, "N4700E01200.asc.gz", Ring(12.5, 47.5, 500));
    LogCapture log;
    EXPECT_FALSE(raster.CreatePlane(Configuration(folder)));
    EXPECT_TRUE(log.Has("  The following files could not be analyzed:"));
    EXPECT_EQ(log.Count("  The following files could not be analyzed:"), 1);
    EXPECT_TRUE(log.Mentions("N4700E01200.asc.gz'")) << "the analysis stops at the first failure";
    // After the failed attempt the raster must not pass for a usable one.
    EXPECT_FALSE(raster.IsValid());
}

// Checks the division by its properties instead of exact rectangles: the number of parts, their
// size limit, full coverage and the direction of the cuts.
TEST(MountainGrid, WorkPatchPartition)
{
    struct Case {
        uint32_t columns, rows;
        int32_t max;
        size_t parts;
        int splits; // 1: every split runs between columns, 2: between rows, 0: both
    };
    // 50 x 50: halves of 25 columns, then each by rows; 10 x 3 (wider than high): 5 | 5 columns, then
    // 3 | 2 columns of each.
    const std::vector<Case> cases { { 50, 50, 1000, 4, 0 }, { 10, 3, 10, 4, 1 }, { 3, 10, 10, 4, 2 },
        { 5, 5, 25, 1, 0 } };
    for (const Case& c : cases) {
        RectPlane<uint8_t> cells;
        ASSERT_TRUE(cells.Resize(c.columns, c.rows));
        // All cells are filled, so the parts together have to cover the complete plane.
        for (uint32_t i = 0; i < c.columns * c.rows; i++)
            cells.GetBuffer()[i] = 1;
        std::vector<WkRect> parts;
        // The bounds are inclusive cell indices, hence the minus one: 10 x 3 is passed as left 0,
        // top 2, right 9, bottom 0.
        ASSERT_TRUE(MountainPolygonRaster::PartitionSourcePatches(
            c.max, cells, WkRect(0, static_cast<int32_t>(c.rows) - 1, static_cast<int32_t>(c.columns) - 1, 0), parts));
        EXPECT_EQ(parts.size(), c.parts) << c.columns << "x" << c.rows;
        int64_t covered = 0;
        for (const WkRect& r : parts) {
            // Both sides count their end cells, so each difference needs one added. The cast comes
            // before the product, which is then formed in 64 bits.
            const int64_t n = static_cast<int64_t>(r.right - r.left + 1) * (r.top - r.bottom + 1);
            EXPECT_LE(n, c.max);
            covered += n;
        }
        // A column or row that is lost or handed out twice at a cut would change this sum.
        EXPECT_EQ(covered, static_cast<int64_t>(c.columns) * c.rows);
        for (const WkRect& r : parts) {
            // A part that keeps the full number of rows was cut between columns alone; the next
            // check is the mirror image for rows.
            if (c.splits == 1) {
                EXPECT_EQ(r.top - r.bottom + 1, static_cast<int32_t>(c.rows));
            }
            if (c.splits == 2) {
                EXPECT_EQ(r.right - r.left + 1, static_cast<int32_t>(c.columns));
            }
        }
    }
}

// With room for two loaded patches, fetching A, B, A, C unloads B: 1 hit, 3 misses.
TEST(MountainGrid, PreparationAndTheCache)
{
    TempFolder folder("mountaingrid");
    WriteGz(folder, "N4700E01100.asc.gz", Ring(11.5, 47.5, 500));
    WriteGz(folder, "N4700E01200.asc.gz", Ring(12.5, 47.5, 500));
    WriteGz(folder, "N4700E01300.asc.gz", Ring(13.5, 47.5, 500));
    MountainPolygonConfiguration configuration = Configuration(folder);
    configuration.m_patchCacheSize = 2;
    MountainPolygonRaster raster;
    ASSERT_TRUE(raster.CreatePlane(configuration));
    {
        LogCapture log;
        // The preparation reads all three files, but the counts below still start from nothing:
        // the first fetch of a is a miss.
        ASSERT_TRUE(raster.Initialize(configuration, 0));
        EXPECT_TRUE(log.Has("Preloading and analyzing 3 polygon files ..."));
        EXPECT_TRUE(log.Mentions("Analyzing Polygon Files"));
    }
    EXPECT_NE(raster.GetWorkPatch(0).m_flags & MountainPolygonWorkPatch::kPrepared, 0);
    // The patches are cells of the raster itself. GetPatch returns the same address, loaded or
    // not, so these pointers stay usable after an unload.
    MountainPolygonPatch* a = &raster.At(0u, 0u);
    MountainPolygonPatch* b = &raster.At(1u, 0u);
    MountainPolygonPatch* c = &raster.At(2u, 0u);
    EXPECT_EQ(raster.GetPatch(a), a);
    EXPECT_EQ(raster.GetPatch(b), b);
    // This hit makes b the patch unused for longest. The fetch of c then needs room and drops b,
    // although a was loaded first.
    EXPECT_EQ(raster.GetPatch(a), a);
    EXPECT_EQ(raster.GetPatch(c), c);
    EXPECT_EQ(raster.GetCacheHits(), 1u);
    EXPECT_EQ(raster.GetCacheMisses(), 3u);
    EXPECT_EQ(b->m_state, MountainPolygonPatch::kUnloaded);
    EXPECT_EQ(a->m_state, MountainPolygonPatch::kLoaded);
    EXPECT_TRUE(a->HasLinesLeft(500));
    // The test sets the processed flag itself, since no lines are assembled here. The release then
    // empties the cache and puts the patches back to undefined, a different state from the
    // unloaded one of b.
    raster.GetWorkPatch(0).m_flags |= MountainPolygonWorkPatch::kProcessed;
    EXPECT_TRUE(raster.ReleaseWorkPatch(0, false));
    EXPECT_EQ(raster.GetCacheSize(), 0);
    EXPECT_EQ(a->m_state, MountainPolygonPatch::kUndefined);

    MountainPolygonRaster empty;
    LogCapture log;
    // Without a plane there is nothing to prepare, so the call fails and logs which step has to
    // come first.
    EXPECT_FALSE(empty.Initialize(configuration, -1));
    EXPECT_TRUE(log.Has("  Call MountainPolygonRaster::CreatePlane first!"));
}

namespace {

// Writes the same text form as Ring for a free list of points. It does not close the contour: the
// caller repeats the first pair where a ring is wanted.
std::string Points(const std::vector<std::pair<double, double>>& points, int height)
{
    std::string text = ">\n";
    for (const auto& p : points) {
        char line[64];
        std::snprintf(line, sizeof line, "%.4f\t%.4f\t%d\n", p.first, p.second, height);
        text += line;
    }
    return text;
}

} // namespace

// A contour ring across the border of two patches, stored as one closed ring per patch along their
// common side, is assembled into one closed line; a ring inside one patch comes out as it is.
TEST(MountainWorld, RingsAcrossPatchBordersAreClosed)
{
    TempFolder folder("mountainworld");
    WriteGz(folder, "N4700E01100.asc.gz",
        Points({ { 11.8, 47.4 }, { 12.0, 47.4 }, { 12.0, 47.6 }, { 11.8, 47.6 }, { 11.8, 47.4 } }, 500)
            + Ring(11.3, 47.3, 500));
    WriteGz(folder, "N4700E01200.asc.gz",
        Points({ { 12.0, 47.4 }, { 12.2, 47.4 }, { 12.2, 47.6 }, { 12.0, 47.6 }, { 12.0, 47.4 } }, 500));
    MountainPolygonWorld world;
    LogCapture log;
    MountainPolygonConfiguration configuration = Configuration(folder);
    configuration.m_logDirectory = ZtString::FromUtf8(folder.file("log").c_str());
    // The folder is made before Initialize, which writes the grid drawing into it.
    std::filesystem::create_directories(folder.file("log"));
    ASSERT_TRUE(world.Initialize(configuration));
    EXPECT_TRUE(std::filesystem::exists(folder.file("log/workGrid.eps"))) << "the grid drawing";
    ASSERT_EQ(world.GetWorkPatchCount(), 1);
    MountainPolygonLineList lines;
    world.AssembleLines(500, 0, lines);
    std::vector<int32_t> sizes;
    for (int32_t i = 0; i < lines.GetSize(); i++) {
        sizes.push_back(lines[i]->GetSize());
        // The list holds plain pointers that belong to the caller, so each line is deleted once
        // its size is noted.
        delete lines[i];
    }
    // Sorting keeps the check independent of the order in which lines are assembled.
    std::sort(sizes.begin(), sizes.end());
    // The closing point is not stored, so the small ring has 4 points. The two squares have 4 each
    // and share the 2 on the border: 4 + 4 - 2 = 6.
    EXPECT_EQ(sizes, (std::vector<int32_t> { 4, 6 })) << "the small ring, and the ring across the border";
    EXPECT_TRUE(log.Has("Activating work patch 0"));
    EXPECT_TRUE(log.Mentions("Analyzing Polygon Files"));
    // The ring must close because its ends meet, not because closure was forced on it.
    EXPECT_FALSE(log.Mentions("Enforced closure"));
    // The entries still point to deleted lines. Emptying the list first also means that the size
    // below counts new lines alone.
    lines.RemoveAll();
    // Assembly uses up the contour parts, so a second pass over the same height and work patch
    // finds none.
    world.AssembleLines(500, 0, lines);
    EXPECT_EQ(lines.GetSize(), 0) << "every part used";
    EXPECT_TRUE(world.ActivateWorkPatch(-1, false));
}

// The handler over the real world: the contour patches become closed mountain polygons of the
// height's drawing category, the ring across the patch border one polygon.
TEST(MountainWorld, TheHandlerMakesPolygonsFromThePatches)
{
    TempFolder folder("mountainworld");
    WriteGz(folder, "N4700E01100.asc.gz",
        Points({ { 11.8, 47.4 }, { 12.0, 47.4 }, { 12.0, 47.6 }, { 11.8, 47.6 }, { 11.8, 47.4 } }, 500));
    WriteGz(folder, "N4700E01200.asc.gz",
        Points({ { 12.0, 47.4 }, { 12.2, 47.4 }, { 12.2, 47.6 }, { 12.0, 47.6 }, { 12.0, 47.4 } }, 500));
    MountainPolygonConfiguration configuration = Configuration(folder);
    configuration.m_logFlags = 0;
    MountainPolygonHandler handler;
    LogCapture log;
    ASSERT_TRUE(handler.Initialize(configuration));
    int32_t height = 0;
    MountainPolygonHandler::PolygonList polygons;
    // Both arguments are outputs: the height changes from 0 to 500 and the list receives the
    // polygons of that height.
    ASSERT_TRUE(handler.GetNextPolygonSet(height, polygons));
    // Fatal on purpose, since the checks below index entry 0.
    ASSERT_EQ(polygons.GetSize(), 1);
    EXPECT_EQ(height, 500);
    EXPECT_EQ(polygons[0]->m_exportZone, 1500);
    EXPECT_EQ(polygons[0]->m_numBoundaries, 1u);
    // The joined outline again has 6 points, the two on the patch border included, and forms one
    // outer boundary.
    EXPECT_EQ(polygons[0]->m_geometry.GetSize(), 6);
    // The polygon set hands over plain pointers as well, so the test deletes its single entry.
    delete polygons[0];
    EXPECT_TRUE(log.Mentions("Analyzing Polygon Files"));
}

// The line trace drawing: the patches of the trace and the line, numbered into the logging folder
// under its name, and the legend in the log.
TEST(MountainWorld, LineTraceDrawing)
{
    TempFolder folder("mountainworld");
    WriteGz(folder, "N4700E01100.asc.gz",
        Points({ { 11.8, 47.4 }, { 12.0, 47.4 }, { 12.0, 47.6 }, { 11.8, 47.6 }, { 11.8, 47.4 } }, 500));
    // This patch provides the cell (1, 0) that the trace names; without it the grid would have one
    // column.
    WriteGz(folder, "N4700E01200.asc.gz", Ring(12.5, 47.5, 1000));
    MountainPolygonConfiguration configuration = Configuration(folder);
    configuration.m_logDirectory = ZtString::FromUtf8(folder.file("log").c_str());
    std::filesystem::create_directories(folder.file("log"));
    MountainPolygonWorld world;
    ASSERT_TRUE(world.Initialize(configuration));
    ASSERT_TRUE(world.ActivateWorkPatch(0, false));
    MountainPolygonLine line;
    for (const auto& p : std::vector<std::pair<double, double>> { { 11.9, 47.4 }, { 12.0, 47.5 }, { 11.9, 47.6 } }) {
        WkPolygonPoint point;
        // Line points are stored in WGS units, so the degrees are converted before they are set.
        point.SetX(DegreesToWgsUnits(p.first));
        point.SetY(DegreesToWgsUnits(p.second));
        line.Add(point);
    }
    MountainPolygonLineTrace trace;
    trace.m_fileName = ZtString("contourLine-failedLine500m-");
    // The trace refers to a cell of the raster and to the local line by address. Both have to live
    // until ExportLineTrace returns.
    trace.m_endPatch = &world.GetRaster().At(0u, 0u);
    trace.m_patches = { { 0, 0 }, { 1, 0 } };
    trace.m_line = &line;
    trace.m_height = 500;
    // The counter supplies the number in the file name, padded to four digits: 3 gives 0003. The
    // export then moves it on to 4.
    DebugExportCounter::Set(3);
    LogCapture log;
    world.ExportLineTrace(trace);
    EXPECT_TRUE(std::filesystem::exists(folder.file("log/contourLine-failedLine500m-0003.eps")));
    EXPECT_TRUE(log.Has("| Exported line trace, eps Id 3:"));
    EXPECT_TRUE(log.Has("|  o assembled line : red"));
    EXPECT_EQ(DebugExportCounter::Get(), 4u);
    // The counter is shared state outside the world object. Setting it back keeps this test's
    // number out of later exports in the same process.
    DebugExportCounter::Set(0);
}

} // namespace mountain_grid_test
