// The mountain polygon configuration and handler: validity and report of the settings, the folders,
// polygon set files and their list, and the sets compiled from the assembly (a fake world here).
#include "Projects/QVXCreator/Import/tests/MapDrawingTestSupport.h"

#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/Compilation/MountainPolygonWorld.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonHandler.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonSleeper.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mountain_polygon_handler_test {

using namespace MapDrawingTest;

namespace {

// Checks how a mountain polygon configuration is judged, reported and prepared, and how the
// handler writes, lists, reads and compiles polygon sets. Tests start from one valid baseline,
// change the setting in question and compare the captured log. Set files go to a temporary folder,
// and a handler is initialized before it is asked for the next set. FakeWorld hands out prepared
// rings in place of the assembly, and NoWait replaces the shared sleep function so that retries
// take no time.
MountainPolygonConfiguration ValidConfiguration()
{
    MountainPolygonConfiguration configuration;
    configuration.m_sourceRootPath = ZtString("/sources");
    configuration.m_logFlags = 0;
    const int32_t heights[] = { 50, 100 };
    configuration.SetPermittedHeights(heights, 2);
    return configuration;
}

// Rings of a table by (height, work patch), each asked once.
class FakeWorld : public MountainPolygonWorld {
public:
    // Turns the rings stored under this pair into heap-allocated lines for the caller's list;
    // nothing here deletes them. A pair without rings also returns 0, so the caller can tell the
    // difference only by the list.
    int32_t AssembleLines(int32_t height, int32_t workPatch, MountainPolygonLineList& lines) override
    {
        m_asked.emplace_back(height, workPatch);
        auto found = m_rings.find({ height, workPatch });
        if (found == m_rings.end())
            return 0;
        for (const Ring& ring : found->second) {
            MountainPolygonLine* line = new MountainPolygonLine();
            for (const auto& p : ring)
                line->Add(WkPolygonPoint(p.first, p.second));
            lines.Add(line);
        }
        // Erased only after the loop, which still reads through the iterator. A second request for
        // the same pair then finds nothing.
        m_rings.erase(found);
        return 0;
    }
    int32_t GetWorkPatchCount() const override { return m_workPatches; }
    // No source grid behind the fake: it keeps the configuration and the active index only.
    bool Initialize(const MountainPolygonConfiguration& configuration) override
    {
        m_configuration = configuration;
        return true;
    }
    bool ActivateWorkPatch(int32_t index, bool) override
    {
        m_activated.push_back(index);
        m_activeWorkPatch = index;
        return true;
    }

    std::map<std::pair<int32_t, int32_t>, std::vector<Ring>> m_rings;
    int32_t m_workPatches = 2;
    std::vector<std::pair<int32_t, int32_t>> m_asked;
    std::vector<int32_t> m_activated;
};

// Swaps the shared sleep function for a counter while the object lives. The lambda captures this,
// so the destructor has to put the previous function back before m_count goes away.
class NoWait {
public:
    NoWait()
    {
        m_previous = MountainPolygonSleeper::Set([this](uint32_t) { m_count++; });
    }
    ~NoWait() { MountainPolygonSleeper::Set(m_previous); }
    int m_count = 0;
    MountainPolygonSleeper::Function m_previous;
};

} // namespace

TEST(MountainPolygonConfiguration, ValidityAndReport)
{
    // An empty list of lines means that the configuration is expected to be valid; otherwise the
    // lines are the complete log in order.
    struct Case {
        const char* name;
        std::function<void(MountainPolygonConfiguration&)> change;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        { "valid", [](MountainPolygonConfiguration&) {}, {} },
        { "cache size 1 and no root",
            [](MountainPolygonConfiguration& c) {
                // Two faults at once: both appear in one report, so the check does not stop at the
                // first.
                c.m_patchCacheSize = 1;
                c.m_sourceRootPath = ZtString();
            },
            { "ERROR: MountainPolygonConfiguration::CheckValidity:", "  - root path for sources is empty",
                "  - size of patch cache: 1 < 2" } },
        { "polygon sets exported again",
            [](MountainPolygonConfiguration& c) {
                // Reading sets and exporting sets are each accepted alone, as the handler tests
                // show; the two together are refused.
                c.SetSourceSelection(MountainPolygonConfiguration::kPolygonSets);
                c.SetExportPolygonSets(true);
            },
            { "ERROR: MountainPolygonConfiguration::CheckValidity:", "  - source type: USE_SET_SOURCES",
                "    export polygon sets: YES", "     => invalid combination" } },
        { "a negative snap radius", [](MountainPolygonConfiguration& c) { c.m_coordinateSnapRadius = -1; },
            { "ERROR: MountainPolygonConfiguration::CheckValidity:", "  - coordinate snap radius: -1 < 0" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MountainPolygonConfiguration configuration = ValidConfiguration();
        c.change(configuration);
        LogCapture log;
        EXPECT_EQ(configuration.CheckValidity(), c.lines.empty());
        EXPECT_EQ(log.Lines(), c.lines);
    }
    MountainPolygonConfiguration configuration = ValidConfiguration();
    configuration.m_cropRect[0] = 10.0;
    configuration.m_cropRect[2] = 5.0;
    LogCapture log;
    configuration.Print(0x10000200);
    EXPECT_TRUE(log.Has("Mountain Polygon Configuration:"));
    EXPECT_TRUE(log.Has(" o Permitted Heights [m]  : 50 100"));
    EXPECT_TRUE(log.Has(" o Source Cropping        : DISABLED"));
    EXPECT_TRUE(log.Has(" o extended logging       : DISABLED"));
    EXPECT_FALSE(log.Mentions("WORK_PATCHES"));
    EXPECT_TRUE(log.Has(" o Source Selection       : PATCHES"));
    // Cleared so that the first report cannot satisfy the checks on the second. A cache size of 0
    // is below the minimum of 2.
    log.Clear();
    configuration.m_patchCacheSize = 0;
    configuration.Print(0x10000200);
    EXPECT_TRUE(log.Has(" o CONFIGURATION NOT VALID!"));
    EXPECT_FALSE(log.Mentions("Patch Cache Size"));

    // The recorder takes the assertion that SetSupplier raises for 17, so the test can go on and
    // see 255 stored instead.
    AssertionRecorder assertions;
    configuration.SetSupplier(17);
    EXPECT_EQ(configuration.m_supplier, 255u);
    EXPECT_EQ(assertions.Count(), 1u);
}

// A missing log folder only switches logging off: flags 5 become 0 and the path is emptied. A
// missing set folder is created together with its missing parent, and its path gets a trailing
// slash. Neither makes Accomplish fail.
TEST(MountainPolygonConfiguration, AccomplishPreparesTheFolders)
{
    TempFolder folder("mpconfig");
    MountainPolygonConfiguration configuration = ValidConfiguration();
    configuration.m_logFlags = 5;
    configuration.m_logDirectory = ZtString::FromUtf8(folder.file("missing-log").c_str());
    configuration.m_temporaryDirectory = ZtString::FromUtf8(folder.file("sets/deep").c_str());
    configuration.SetSourceSelection(MountainPolygonConfiguration::kPolygonSets);
    LogCapture log;
    EXPECT_TRUE(configuration.Accomplish());
    EXPECT_TRUE(log.Mentions("missing-log' does not exist. Deactivated logging."));
    EXPECT_EQ(configuration.m_logFlags, 0);
    EXPECT_TRUE(configuration.m_logDirectory.IsEmpty());
    EXPECT_TRUE(log.Mentions("deep' is required, but does not exist."));
    EXPECT_TRUE(log.Mentions("  Created directory '"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("sets/deep")));
    EXPECT_TRUE(configuration.m_temporaryDirectory.EndsWith("/"));
}

TEST(MountainPolygonHandler, SetFilesAndTheirList)
{
    TempFolder folder("mpsets");
    NoWait wait;
    MountainPolygonConfiguration configuration = ValidConfiguration();
    configuration.m_temporaryDirectory = ZtString::FromUtf8((folder.path().string() + "/").c_str());

    uint16_t category = 0;
    LogCapture log;
    EXPECT_FALSE(MountainPolygonHandler::HeightToDrawingCategory(750, category));
    EXPECT_TRUE(log.Has("  For contour line height 750 meters there does not exist a drawing category"));
    EXPECT_TRUE(MountainPolygonHandler::HeightToDrawingCategory(4000, category));
    EXPECT_EQ(category, 31);

    MountainPolygonHandler writer;
    MountainPolygonHandler::PolygonList polygons;
    polygons.Add(MakePolygon({ Square(0, 0, 100, 100) }, 23, 1500));
    ASSERT_TRUE(writer.ExportPolygonSet(polygons, 50, 0, 0, configuration));
    EXPECT_EQ(MountainPolygonHandler::GetSetFileName(0, 50, 0), ZtString("MPS-0000-0050m-patch000.bin"));
    // Exporting leaves the polygon with the caller. It is deleted before RemoveAll, after which
    // the list no longer holds the pointer.
    delete polygons[0];
    polygons.RemoveAll();
    // The arguments after the list are height, work patch and running number, so 100, 3, 1 gives
    // MPS-0001-0100m-patch003. GetSetFileName takes the running number first.
    ASSERT_TRUE(writer.ExportPolygonSet(polygons, 100, 3, 1, configuration));
    // The file holds the header alone: polygon count and height at 4 bytes each, 8 in all.
    EXPECT_EQ(std::filesystem::file_size(folder.file("MPS-0001-0100m-patch003.bin")), 8u) << "an empty set";
    ASSERT_TRUE(writer.WritePolygonSetList(configuration));
    EXPECT_EQ(
        ReadAll(folder.file("MPS-List.txt")), "MPS-0000-0050m-patch000.bin; 50\nMPS-0001-0100m-patch003.bin; 100\n");

    // Read back: the last set first; the empty one is passed over, not taken as the end.
    std::ofstream(folder.file("MPS-List.txt"), std::ios::binary)
        << "# sets\nMPS-0000-0050m-patch000.bin; 50\n\nMPS-0001-0100m-patch003.bin;100\n";
    // The list just written has a comment line, a blank line and an entry without a space after
    // the semicolon; still, exactly two sets are registered.
    configuration.SetSourceSelection(MountainPolygonConfiguration::kPolygonSets);
    MountainPolygonHandler reader;
    log.Clear();
    ASSERT_TRUE(reader.Initialize(configuration));
    EXPECT_TRUE(log.Has("Registered 2 polygon sets as sources"));
    int32_t height = 0;
    // Entry 100 is taken first and holds no polygons, so this one call moves on to entry 50 and
    // returns that.
    ASSERT_TRUE(reader.GetNextPolygonSet(height, polygons));
    EXPECT_EQ(height, 50);
    ASSERT_EQ(polygons.GetSize(), 1);
    EXPECT_EQ(polygons[0]->m_drawingCategory, 23);
    delete polygons[0];
    polygons.RemoveAll();
    // The end of the list is reported as success with no polygons, while false is kept for errors.
    // A caller therefore has to test both the result and the size.
    ASSERT_TRUE(reader.GetNextPolygonSet(height, polygons));
    EXPECT_EQ(polygons.GetSize(), 0);
    EXPECT_TRUE(log.Has("Set list is empty."));
    EXPECT_EQ(wait.m_count, 0);
}

TEST(MountainPolygonHandler, BadListsAndSetFiles)
{
    TempFolder folder("mpsets");
    NoWait wait;
    MountainPolygonConfiguration configuration = ValidConfiguration();
    configuration.m_temporaryDirectory = ZtString::FromUtf8((folder.path().string() + "/").c_str());
    configuration.SetSourceSelection(MountainPolygonConfiguration::kPolygonSets);
    {
        LogCapture log;
        MountainPolygonHandler handler;
        EXPECT_FALSE(handler.Initialize(configuration));
        EXPECT_EQ(wait.m_count, 10) << "ten attempts at the list";
        EXPECT_TRUE(log.Has("Could not load list of polygon sets"));
    }
    struct Case {
        const char* name;
        std::string list;
        std::string message;
    };
    const std::vector<Case> cases = {
        { "a name leaving the set folder", "../outside.bin; 50\n",
            "  Set file name '../outside.bin' is not a file of the set directory." },
        { "a name with a folder", "sub/MPS.bin; 50\n",
            "  Set file name 'sub/MPS.bin' is not a file of the set directory." },
        { "a missing file", "none.bin; 50\n", "none.bin' for reading." },
        { "a height without category", "bad.bin; 750\n", "  Polygon set contains invalid height 750" },
        { "a height other than the list's", "other.bin; 100\n", "  Height in set file 50 != setInfo::height 100" },
        { "more polygons than the file holds", "huge.bin; 50\n", "  Could not create polygon set of size 1000000" },
    };
    // Writes only the 8 byte header, count before height, so a count above 0 promises polygons
    // that the file does not contain, as in huge.bin.
    auto write = [&](const std::string& name, int32_t count, int32_t height) {
        std::ofstream out(folder.file(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(&count), 4);
        out.write(reinterpret_cast<const char*>(&height), 4);
    };
    write("bad.bin", 0, 750);
    write("other.bin", 0, 50);
    write("huge.bin", 1000000, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of the statement, so the list is complete on disk
        // before the handler reads it.
        std::ofstream(folder.file("MPS-List.txt"), std::ios::binary) << c.list;
        LogCapture log;
        MountainPolygonHandler handler;
        // Initialize accepts each of these lists; an entry is judged only when its set is fetched.
        ASSERT_TRUE(handler.Initialize(configuration));
        int32_t height = 0;
        MountainPolygonHandler::PolygonList polygons;
        EXPECT_FALSE(handler.GetNextPolygonSet(height, polygons));
        EXPECT_EQ(polygons.GetSize(), 0);
        EXPECT_TRUE(log.Mentions(c.message)) << c.message;
        EXPECT_TRUE(log.Has("  -> could not import the next polygon set."));
        // The failing entry has left the list, so a further call would not try it again.
        EXPECT_EQ(handler.GetSetList().GetSize(), 0);
    }
}

TEST(MountainPolygonHandler, SetsCompiledFromTheAssembly)
{
    TempFolder folder("mpcompile");
    NoWait wait;
    FakeWorld* world = new FakeWorld();
    // A clockwise ring after the assembly's conversion is an outer boundary.
    world->m_rings[{ 100, 0 }] = { Square(0, 0, 100, 100), Square(200, 0, 300, 100) };
    // Of the four pairs of two heights and two work patches, only (100, 0) and (50, 1) have rings.
    world->m_rings[{ 50, 1 }] = { Square(0, 0, 50, 50) };
    MountainPolygonHandler handler(world);
    MountainPolygonConfiguration configuration = ValidConfiguration();
    configuration.SetExportPolygonSets(true);
    configuration.m_temporaryDirectory = ZtString::FromUtf8((folder.path().string() + "/").c_str());
    ASSERT_TRUE(handler.Initialize(configuration));
    std::vector<std::pair<int32_t, int32_t>> sets;
    for (int guard = 0; guard < 10; guard++) {
        int32_t height = 0;
        MountainPolygonHandler::PolygonList polygons;
        ASSERT_TRUE(handler.GetNextPolygonSet(height, polygons));
        // An empty set means the end here, so the handler must pass over (50, 0) and (100, 1)
        // itself; returning either as an empty set would stop the loop too early.
        if (polygons.GetSize() == 0)
            break;
        sets.emplace_back(height, polygons.GetSize());
        for (int32_t i = 0; i < polygons.GetSize(); i++) {
            EXPECT_EQ(polygons[i]->m_drawingCategory, height == 50 ? 23 : 24);
            EXPECT_EQ(polygons[i]->m_exportZone, 1500);
            delete polygons[i];
        }
    }
    EXPECT_EQ(sets, (std::vector<std::pair<int32_t, int32_t>> { { 100, 2 }, { 50, 1 } }));
    EXPECT_EQ(world->m_activated.back(), -1);
    // The test never calls WritePolygonSetList: with export switched on, the list is on disk once
    // the handler has reached the end. Running numbers 0000 and 0001 count returned sets, so
    // skipped pairs take no number.
    EXPECT_EQ(
        ReadAll(folder.file("MPS-List.txt")), "MPS-0000-0100m-patch000.bin; 100\nMPS-0001-0050m-patch001.bin; 50\n");
}

} // namespace mountain_polygon_handler_test
