// Mountain contour polygons: the lines and their parts, the patches (file names, reading, virtual
// lines, the unload/reload cycle) and the operations of the assembly.
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonSleeper.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonLine.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonPatch.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/QVXCreator/Statistics/EpsLine.h"
#include "Projects/WkCommon/Compression/GzipFile.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace mountain_polygons_test {

namespace {

// Tests mountain contour polygons from single lines up to whole patches. Line tests build closed
// rings from integer points and check side codes, the parts between border runs and the
// conversions. Patch tests write small contour text files into a temporary folder, load them and
// check the lines by height, the virtual lines, the unload and reload cycle and the steps that
// follow a line across a border. Coordinates are mostly compared in integer units, where 180
// degrees are 1073741823.
typedef std::vector<std::pair<int32_t, int32_t>> Points;

// Takes the points in the order given and adds no closing point: the edge from the last point back
// to the first is implied.
MountainPolygonLine LineOf(const Points& points)
{
    MountainPolygonLine line;
    for (const auto& p : points)
        line.Add(WkPolygonPoint(p.first, p.second));
    return line;
}

Points PointsOf(const MapMercatorPolyLine& line)
{
    Points points;
    for (int32_t i = 0; i < line.GetSize(); i++)
        points.emplace_back(line[i].GetX(), line[i].GetY());
    return points;
}

// Gives each part as first and last index. A last index below the first is valid and means that
// the part wraps around the end of the ring.
std::vector<std::pair<int32_t, int32_t>> Parts(const MountainPolygonLine& line)
{
    std::vector<std::pair<int32_t, int32_t>> parts;
    for (int32_t i = 0; i < line.m_parts.GetSize(); i++)
        parts.emplace_back(line.m_parts[i].m_first, line.m_parts[i].m_last);
    return parts;
}

// Counts the waits instead of waiting.
class CountingSleeper {
public:
    CountingSleeper()
    {
        m_previous = MountainPolygonSleeper::Set([this](uint32_t ms) {
            m_count++;
            m_total += ms;
        });
    }
    ~CountingSleeper() { MountainPolygonSleeper::Set(m_previous); }
    int m_count = 0;
    uint64_t m_total = 0;
    MountainPolygonSleeper::Function m_previous;
};

const WkRect kRect(0, 100, 100, 0); // left, top, right, bottom

} // namespace

TEST(MountainPolygonLine, ClassifyPointAndConversions)
{
    struct Case {
        int32_t x, y, tolerance, code;
    };
    // The code adds 1 for west, 2 for east, 4 for south and 8 for north, and a corner adds a bit
    // of its own: (0, 0) gives 1 + 4 + 16 = 21. The tolerance is inclusive on both sides of the
    // border: with 5, x = -5 is still west and x = -6 is outside, code 256; with 1, x = 1 is west
    // and x = 2 is inside, code 0.
    const Case cases[] = {
        { 50, 50, 1, 0 },
        { 0, 50, 1, 1 },
        { 100, 50, 1, 2 },
        { 50, 0, 1, 4 },
        { 50, 100, 1, 8 },
        { 0, 0, 1, 21 },
        { 100, 0, 1, 70 },
        { 0, 100, 1, 41 },
        { 100, 100, 1, 138 },
        { -5, 50, 5, 1 },
        { -6, 50, 5, 256 },
        { 1, 50, 1, 1 },
        { 2, 50, 1, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MountainPolygonLine::ClassifyPoint(WkPolygonPoint(c.x, c.y), kRect, c.tolerance), c.code)
            << c.x << "," << c.y;
    // One degree is 1073741823 / 180 = 5965232.35 units, so 46 degrees round from 274400688.1 to
    // 274400688.
    EXPECT_EQ(DegreesToWgsUnits(180.0), 1073741823);
    EXPECT_EQ(DegreesToWgsUnits(-180.0), -1073741823);
    EXPECT_DOUBLE_EQ(WgsUnitsToDegrees(1073741823), 180.0);
    EXPECT_EQ(DegreesToWgsUnits(46.0), 274400688);
    // Degrees beyond what 32 bits hold (a longitude of 1010 in a patch file): reported, and the
    // conversion stays defined.
    AssertionRecorder assertions;
    // 1010 degrees would need about 6.02e9 units, so the result stops at INT32_MAX. The 359 degree
    // case does fit, with 2141518413.65 rounded up, yet it also raises the assertion: the
    // assertion covers a narrower range than the clamp.
    const struct {
        double degrees;
        int32_t units;
    } beyond[] = { { 1010.0, INT32_MAX }, { -1e300, INT32_MIN }, { std::nan(""), 0 }, { 359.0, 2141518414 } };
    for (const auto& c : beyond) {
        assertions.Clear();
        EXPECT_EQ(DegreesToWgsUnits(c.degrees), c.units) << c.degrees;
        EXPECT_EQ(assertions.Count(), 1u) << c.degrees;
    }
}

TEST(MountainPolygonLine, PartsBetweenTheBorderRuns)
{
    // Counter-clockwise: along the south side from (0,0) to (100,0), then inland and back.
    const Points ccw = { { 0, 0 }, { 50, 0 }, { 100, 0 }, { 60, 40 }, { 40, 40 } };
    struct Case {
        const char* name;
        Points points;
        int32_t mask;
        int32_t orientation;
        std::vector<std::pair<int32_t, int32_t>> parts;
        uint8_t firstFlags;
    };
    // The mask decides which borders cut a ring: 4 south, 8 north, 15 all four. In the first case
    // points 0 to 2 run along the south side, so the part starts at 2, passes 3 and 4 and ends at
    // 0. In the last case mask 12 admits south and north: part {1, 3} goes from (100, 0) through
    // (60, 50) to (100, 100), and {4, 0} from (0, 100) through (40, 50) to (0, 0). An uncut ring
    // is one part with flags 2.
    const std::vector<Case> cases = {
        { "a counter-clockwise line leaves the south side", ccw, 4, 1, { { 2, 0 } }, 0 },
        { "a clockwise line touching the border is one whole part", Points(ccw.rbegin(), ccw.rend()), 4, -1,
            { { 0, 4 } }, 2 },
        { "a side the mask does not admit cuts nothing", ccw, 8, 1, { { 0, 4 } }, 2 },
        { "a square all along the border has no parts", { { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } }, 15, 1, {},
            0 },
        { "a ring off the border is one whole part", { { 10, 10 }, { 20, 10 }, { 20, 20 } }, 15, 1, { { 0, 2 } }, 2 },
        // Two runs: the south side and the north side.
        { "two border runs give two parts", { { 0, 0 }, { 100, 0 }, { 60, 50 }, { 100, 100 }, { 0, 100 }, { 40, 50 } },
            12, 1, { { 1, 3 }, { 4, 0 } }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssertionRecorder assertions;
        MountainPolygonLine line = LineOf(c.points);
        EXPECT_EQ(line.DetermineLineParts(kRect, 1, c.mask), static_cast<int32_t>(c.parts.size()));
        EXPECT_EQ(line.m_orientation, c.orientation);
        EXPECT_EQ(Parts(line), c.parts);
        if (!c.parts.empty()) {
            EXPECT_EQ(line.m_parts[0].m_flags, c.firstFlags);
        }
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

TEST(MountainPolygonLine, AppendUsedUnloadAndMercator)
{
    MountainPolygonLine line = LineOf({ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 } });
    // Part 4 to 2 of six points wraps: indexes 4, 5, 0, 1, 2 make 5 points. Skipping the first
    // leaves 4 and starts with x = 5, as needed when the target already ends at that place.
    line.m_parts.Add(MountainPolygonLinePart(4, 2, 0));
    MountainPolygonLine target;
    EXPECT_EQ(line.AppendPart(0, target, false), 5);
    EXPECT_EQ(PointsOf(target), (Points { { 4, 0 }, { 5, 0 }, { 0, 0 }, { 1, 0 }, { 2, 0 } }));
    MountainPolygonLine skipped;
    EXPECT_EQ(line.AppendPart(0, skipped, true), 4);
    EXPECT_EQ(skipped[0].GetX(), 5);

    EXPECT_FALSE(line.UpdateUsedFlag());
    // UpdateUsedFlag derives the line's flag from its parts: with the only part unused it returns
    // false, and once the part is marked it returns true and sets the line's own bit.
    line.m_parts[0].m_flags |= MountainPolygonLinePart::kUsed;
    EXPECT_TRUE(line.UpdateUsedFlag());
    EXPECT_EQ(line.m_flags & MountainPolygonLine::kUsed, 1);
    // Unloading drops the points and keeps the parts, so their indexes fit again once the same
    // points are read back.
    EXPECT_TRUE(line.Unload());
    EXPECT_EQ(line.GetSize(), 0);
    EXPECT_EQ(line.m_parts.GetSize(), 1) << "parts survive";
    LogCapture log;
    EXPECT_FALSE(line.Unload());
    EXPECT_TRUE(log.Has("ERROR: MountainPolygonLine::Unload on empty line."));

    // Five points: the middle one in place, the others swapped pairwise.
    std::vector<std::pair<double, double>> degrees = { { 10, 46 }, { 11, 46 }, { 11.5, 46.5 }, { 11, 47 }, { 10, 47 } };
    MountainPolygonLine wgs;
    for (const auto& d : degrees)
        wgs.Add(WkPolygonPoint(DegreesToWgsUnits(d.first), DegreesToWgsUnits(d.second)));
    // ToMercator converts in place and also reverses the point order, so index i is compared with
    // source point 4 - i below.
    wgs.ToMercator();
    for (size_t i = 0; i < degrees.size(); i++) {
        MercatorPosition position;
        const auto& d = degrees[degrees.size() - 1 - i];
        // The expected value takes the same detour through integer units as the line, because
        // plain degrees could differ by the rounding.
        position.SetWGS(WgsUnitsToDegrees(DegreesToWgsUnits(d.first)), WgsUnitsToDegrees(DegreesToWgsUnits(d.second)));
        EXPECT_EQ(wgs[static_cast<int32_t>(i)].GetX(), position.m_x) << i;
        EXPECT_EQ(wgs[static_cast<int32_t>(i)].GetY(), position.m_y) << i;
    }
    EpsExporter drawing;
    const EpsLine* drawn = LineOf({ { DegreesToWgsUnits(10.5), DegreesToWgsUnits(-2.25) } }).AddToEps(drawing);
    ASSERT_EQ(drawn->GetPoints().size(), 1u);
    // The drawing uses millionths of a degree: 10.5 degrees become 10500000. The tolerance of 1
    // allows for the rounding to units and back.
    EXPECT_NEAR(drawn->GetPoints()[0].first, 10500000, 1);
    EXPECT_NEAR(drawn->GetPoints()[0].second, -2250000, 1);
}

namespace {

class MountainPatch : public ::testing::Test {
protected:
    // Writes a patch file; ".gz" names are compressed.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder.file(name);
        // The length check comes first because size() - 3 would wrap around for a shorter name.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".gz") == 0) {
            GzipFile file(ZtString::FromUtf8(path.c_str()), GENERIC_WRITE, CREATE_ALWAYS);
            // EXPECT rather than ASSERT, since ASSERT returns without a value and this method
            // returns a string.
            EXPECT_EQ(file.Open(), 0);
            uint32_t written = 0;
            file.Write(text.data(), static_cast<uint32_t>(text.size()), &written);
            file.CloseStream();
        } else {
            std::ofstream(path, std::ios::binary) << text;
        }
        return path;
    }
    static MountainHeightList Heights(std::initializer_list<int32_t> values)
    {
        MountainHeightList heights;
        for (const int32_t h : values)
            heights.Add(h);
        return heights;
    }
    // A patch of 1 x 1 degree at 46 N, 10 E loaded from the text.
    bool Load(MountainPolygonPatch& patch, const std::string& text, std::initializer_list<int32_t> heights,
        int32_t neighbours = 0, const std::string& name = "N4600E01000.asc")
    {
        const std::string path = Write(name, text);
        MountainPolygonPatch::PatchInfo info;
        // The size has to be set before Analyze: the file name gives only the south-west corner,
        // and the rectangle needs the size to find its other edges.
        info.SetPatchSize(1.0, 1.0);
        if (!info.Analyze(ZtString::FromUtf8(path.c_str())))
            return false;
        patch.m_neighbourMask = neighbours;
        patch.m_gridX = 3;
        patch.m_gridY = 4;
        return patch.Load(info, Heights(heights));
    }

    TempFolder m_folder { "mountains" };
};

// A point line of the patch file.
std::string P(double lon, double lat, int height)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f\t%.4f\t%d\n", lon, lat, height);
    return text;
}

} // namespace

TEST_F(MountainPatch, RectangleFromTheFileName)
{
    struct Case {
        const char* name;
        double width, height;
        bool ok;
        WkRect rect;
        std::vector<std::string> lines;
    };
    // The digits are hundredths of a degree: S0150 is -1.5. The name gives the south-west corner,
    // and the size is added in units after rounding, so the right edge of the first case is
    // 59652324 + 11930465 = 71582789, while converting 12 degrees directly would give 71582788.
    // The folder and the endings .asc and .asc.gz do not matter.
    const std::vector<Case> cases = {
        { "C:\\src\\N4600E01000.asc", 2.0, 2.0, true, WkRect(59652324, 286331153, 71582789, 274400688), {} },
        { "/data/S0150W07200.asc.gz", 1.0, 1.0, true,
            WkRect(DegreesToWgsUnits(-72.0), DegreesToWgsUnits(-1.5) + DegreesToWgsUnits(1.0),
                DegreesToWgsUnits(-72.0) + DegreesToWgsUnits(1.0), DegreesToWgsUnits(-1.5)),
            {} },
        { "X4600E01000.asc", 1.0, 1.0, false, WkRect(),
            { "ERROR: MountainPolygonPatch::PatchInfo::GetWgsRectFromFileName:",
                "  'X4600E01000' does not contain altitude 'N' or 'S'",
                "  could not extract coordinates from 'X4600E01000.asc'" } },
        { "N46x0E01000.asc", 1.0, 1.0, false, WkRect(), { "  could not parse '46x0' to integer" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        MountainPolygonPatch::PatchInfo info;
        info.SetPatchSize(c.width, c.height);
        // The static method gets the patch size through this rectangle and places it at the corner
        // read from the name.
        WkRect rect = info.m_rect;
        EXPECT_EQ(MountainPolygonPatch::PatchInfo::GetWgsRectFromFileName(ZtString(c.name), rect), c.ok);
        if (c.ok) {
            EXPECT_EQ(rect.left, c.rect.left);
            EXPECT_EQ(rect.right, c.rect.right);
            EXPECT_EQ(rect.bottom, c.rect.bottom);
            EXPECT_EQ(rect.top, c.rect.top);
        }
        for (const std::string& line : c.lines)
            EXPECT_TRUE(log.Has(line)) << line;
    }
    LogCapture log;
    MountainPolygonPatch::PatchInfo info;
    info.SetPatchSize(1.0, 1.0);
    // The name is well formed but the file is missing: Analyze fails and leaves the info reset,
    // not half filled.
    EXPECT_FALSE(info.Analyze(ZtString::FromUtf8(m_folder.file("N4600E01000.asc").c_str())));
    EXPECT_TRUE(log.Mentions("N4600E01000.asc' does not exist"));
    EXPECT_TRUE(log.Has("  -> analyze failed, patch is reset"));
    EXPECT_EQ(info.m_flags, 0);
    EXPECT_EQ(info.m_maxHeight, -1);
}

TEST_F(MountainPatch, OpeningRetriesAndFileNames)
{
    CountingSleeper sleeper;
    MountainPolygonPatch patch;
    patch.m_gridX = 1;
    patch.m_gridY = 2;
    MountainPolygonLineMap lines;
    {
        LogCapture log;
        EXPECT_FALSE(patch.LoadPolygonLines(
            ZtString::FromUtf8(m_folder.file("N4600E01000.asc").c_str()), lines, Heights({ 50 })));
        // Thirty waits of 30000 ms are counted. The message gives 14 min 30 s, which is 29 gaps of
        // 30 s between 30 attempts.
        EXPECT_EQ(sleeper.m_count, 30);
        EXPECT_EQ(sleeper.m_total, 30u * 30000u);
        EXPECT_TRUE(log.Has("ERROR: MountainPolygonPatch::LoadPolygonLines, patch (1,2)"));
        EXPECT_TRUE(log.Has("  could not create appropriate input stream for file"));
        EXPECT_TRUE(log.Has("  -> 30 attempts within 14 min, 30 sec"));
    }
    {
        // Not a patch file name: no attempt at all.
        LogCapture log;
        // Reset because the previous block left it at 30. The file exists, so the refusal comes
        // from its name.
        sleeper.m_count = 0;
        const std::string path = Write("data.asc.bak", P(10.5, 46.5, 50));
        EXPECT_FALSE(patch.LoadPolygonLines(ZtString::FromUtf8(path.c_str()), lines, Heights({ 50 })));
        EXPECT_EQ(sleeper.m_count, 0);
        EXPECT_TRUE(log.Has("  -> 30 attempts within 14 min, 30 sec"));
    }
    for (const char* name : { "N4600E01000.ASC", "N4600E01000.asc.gz" }) {
        SCOPED_TRACE(name);
        // The map is shared by both names; clearing it makes the counts belong to this file alone.
        lines.clear();
        const std::string path = Write(name, ">\n" + P(10.2, 46.2, 50) + P(10.4, 46.2, 50) + P(10.4, 46.4, 50));
        EXPECT_TRUE(patch.LoadPolygonLines(ZtString::FromUtf8(path.c_str()), lines, Heights({ 50 })));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[50].size(), 1u);
        EXPECT_EQ(lines[50][0].GetSize(), 3);
    }
}

TEST_F(MountainPatch, ReadingTheContourLines)
{
    const std::string ring = P(10.2, 46.2, 500) + P(10.4, 46.2, 500) + P(10.4, 46.4, 500);
    // Failed lines count from 1 and include the > line: with a ring, four lines come before the
    // bad one, hence 5.
    struct Case {
        const char* name;
        std::string text;
        int32_t failedLine; // 0: read
        std::vector<int32_t> lineCounts; // per requested height 500, 1000
    };
    // Repeated tabs count as one separator. Once the height of a line turns out not to be
    // requested, its later points are not parsed, so junk passes there. In the repeated points
    // case the ring's fourth point equals its first and is dropped, leaving 3, and the two equal
    // points at 1000 m still make one line.
    const std::vector<Case> cases = {
        { "comma and point read the same", ">\n10,2\t46,2\t500\n10.4\t46.2\t500\n10,4\t\t46.4\t500\n", 0, { 1, 0 } },
        { "two fields", ">\n10.2\t46.2\n", 2, {} },
        { "four fields", ">\n" + ring + "10.2\t46.2\t500\t1\n", 5, {} },
        { "a blank line", ">\n" + ring + "\n", 5, {} },
        { "a coordinate that does not parse", ">\n10.2\tabc\t500\n", 2, {} },
        { "a height that does not parse", ">\n10.2\t46.2\t5x0\n", 2, {} },
        { "an unrequested height is skipped, later points too", ">\n" + P(10.2, 46.2, 2000) + "junk\n>\n" + ring, 0,
            { 1, 0 } },
        { "repeated points are dropped",
            ">\n" + ring + P(10.2, 46.2, 500) + ">\n" + P(10.5, 46.5, 1000) + P(10.5, 46.5, 1000), 0, { 1, 1 } },
        { "a last line without line feed is not read", ">\n" + ring + "10.9\t46.9\t500", 0, { 1, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        AssertionRecorder assertions;
        MountainPolygonPatch patch;
        const std::string path = Write("N4600E01000.asc", c.text);
        MountainPolygonLineMap lines;
        const bool ok = patch.LoadPolygonLines(ZtString::FromUtf8(path.c_str()), lines, Heights({ 500, 1000 }));
        EXPECT_EQ(ok, c.failedLine == 0);
        if (c.failedLine != 0) {
            EXPECT_TRUE(log.Has("  line " + std::to_string(c.failedLine) + " does not conform to expected format:"));
            EXPECT_TRUE(log.Has("  -> occured in line " + std::to_string(c.failedLine) + " of file"));
            continue;
        }
        // count is asked first because operator[] would insert an empty entry for a missing
        // height.
        EXPECT_EQ(lines.count(500) ? lines[500].size() : 0u, static_cast<size_t>(c.lineCounts[0]));
        EXPECT_EQ(lines.count(1000) ? lines[1000].size() : 0u, static_cast<size_t>(c.lineCounts[1]));
        if (lines.count(500)) {
            EXPECT_EQ(lines[500][0].GetSize(), 3);
            EXPECT_EQ(lines[500][0][0].GetX(), DegreesToWgsUnits(10.2));
        }
        EXPECT_EQ(assertions.Count(), 0u);
    }
    // The heights of skipped lines count for the patch's range.
    MountainPolygonPatch patch;
    MountainPolygonLineMap lines;
    const std::string path = Write("N4600E01000.asc", ">\n" + P(10.2, 46.2, 2000) + ">\n" + ring);
    EXPECT_TRUE(patch.LoadPolygonLines(ZtString::FromUtf8(path.c_str()), lines, Heights({ 500 })));
    // The ring gives the minimum of 500; the maximum of 2000 comes from a line that was not kept.
    // The highest contour helps decide which heights get a virtual line.
    EXPECT_EQ(patch.m_info.m_minHeight, 500);
    EXPECT_EQ(patch.m_info.m_maxHeight, 2000);
}

TEST_F(MountainPatch, VirtualLinesAndTheCacheCycle)
{
    // Contours up to 1000 m: a 1000 m ring inside, no 500 m ring.
    const std::string text = ">\n" + P(10.2, 46.2, 1000) + P(10.4, 46.2, 1000) + P(10.4, 46.4, 1000);
    MountainPolygonPatch patch;
    ASSERT_TRUE(Load(patch, text, { 500, 1000, 1500 }));
    EXPECT_EQ(patch.m_state, MountainPolygonPatch::kLoaded);
    // At 500 m the patch has no ring but rises to 1000 m, so its whole rectangle becomes the line.
    // At 1000 m a real ring exists, and 1500 m lies above the highest contour.
    EXPECT_TRUE(patch.HasVirtualLine(500));
    EXPECT_FALSE(patch.HasVirtualLine(1000));
    EXPECT_FALSE(patch.HasVirtualLine(1500));
    EXPECT_EQ(patch.m_info.m_flags & 2, 2);
    const MountainPolygonLine& virtualLine = patch.m_lines[500][0];
    EXPECT_EQ(virtualLine.m_id, 0);
    EXPECT_EQ(virtualLine.m_orientation, 1);
    EXPECT_EQ(virtualLine[0].GetX(), patch.m_info.m_rect.left);
    EXPECT_EQ(virtualLine[0].GetY(), patch.m_info.m_rect.bottom);

    // Take the ring, then unload and reload: points back, used flags kept.
    MountainPolygonLine points;
    bool closed = false;
    int32_t orientation = 0;
    int32_t height = 1000;
    // The ring touches no border, so it is taken whole and comes back closed. That leaves nothing
    // at 1000 m, while -1 asks about all heights and still finds the virtual line at 500 m.
    ASSERT_TRUE(patch.StartLine(points, closed, orientation, height));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(patch.HasLinesLeft(1000));
    EXPECT_TRUE(patch.HasLinesLeft(-1));
    ASSERT_TRUE(patch.Unload());
    EXPECT_EQ(patch.m_state, MountainPolygonPatch::kUnloaded);
    EXPECT_EQ(patch.m_lines[1000][0].GetSize(), 0);
    EXPECT_TRUE(patch.Unload()) << "unloading twice changes nothing";
    // Reload brings the points back without clearing the used flags; otherwise a ring already
    // taken could start a second polygon.
    ASSERT_TRUE(patch.Reload());
    EXPECT_EQ(patch.m_state, MountainPolygonPatch::kLoaded);
    EXPECT_EQ(patch.m_lines[1000][0].GetSize(), 3);
    EXPECT_EQ(patch.m_lines[1000][0].m_flags & MountainPolygonLine::kUsed, 1);
    EXPECT_EQ(patch.m_lines[500][0].GetSize(), 4) << "the virtual line gets its rectangle back";
    EXPECT_FALSE(patch.StartLine(points, closed, orientation, height));
    // Reload is refused because the patch is already loaded, unlike a repeated Unload, which
    // succeeds.
    EXPECT_FALSE(patch.Reload());

    // Enforcing: refused up to the highest contour, made above it.
    LogCapture log;
    // The second argument decides whether a refusal is logged: true writes the warning, false
    // refuses silently. 1000 m is the highest contour itself, so the limit is inclusive.
    EXPECT_FALSE(patch.EnforceVirtualPolygonLine(1000, true));
    EXPECT_TRUE(log.Has("WARNING: MountainPolygonPatch::EnforceVirtualPolygonLine( 1000 ):"));
    log.Clear();
    EXPECT_FALSE(patch.EnforceVirtualPolygonLine(1000, false));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(patch.EnforceVirtualPolygonLine(1500, true));
    EXPECT_TRUE(log.Has("Enforcing virtual polygon line: height 1500, patch (3,4)"));
    EXPECT_TRUE(patch.HasVirtualLine(1500));

    // Unload of a patch never loaded resets it.
    MountainPolygonPatch fresh;
    log.Clear();
    // A new patch is neither loaded nor unloaded, and its grid position is still (-1, -1).
    EXPECT_FALSE(fresh.Unload());
    EXPECT_TRUE(log.Has("ERROR: called MountainPolygonPatch::Unload in state UNDEFINED != (UN)LOADED, patch (-1,-1)"));
    EXPECT_TRUE(log.Has("  -> resetting complete patch"));
}

TEST_F(MountainPatch, HolesDecideTheVirtualLine)
{
    // A clockwise ring (hole) alone: virtual line; a counter-clockwise ring in no hole: none.
    const std::string hole = ">\n" + P(10.2, 46.2, 500) + P(10.2, 46.8, 500) + P(10.8, 46.8, 500) + P(10.8, 46.2, 500);
    const std::string island = ">\n" + P(10.4, 46.4, 500) + P(10.6, 46.4, 500) + P(10.6, 46.6, 500);
    const std::string outside = ">\n" + P(10.05, 46.05, 500) + P(10.1, 46.05, 500) + P(10.1, 46.1, 500);
    struct Case {
        const char* name;
        std::string text;
        bool virtualLine;
    };
    // A hole needs an outer boundary around it. Without one the patch rectangle takes that role,
    // and an island does not change this, since it lies within the hole. A ring outside the hole
    // is an outer boundary of its own, so no rectangle is added. The 2000 m rings are not
    // requested but put the highest contour above 500 m.
    const std::vector<Case> cases = {
        { "a hole alone", hole + ">\n" + P(10.9, 46.9, 2000) + P(10.95, 46.9, 2000) + P(10.95, 46.95, 2000), true },
        { "an island inside the hole",
            hole + island + ">\n" + P(10.9, 46.9, 2000) + P(10.95, 46.9, 2000) + P(10.95, 46.95, 2000), true },
        { "a ring outside every hole", hole + outside, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MountainPolygonPatch patch;
        ASSERT_TRUE(Load(patch, c.text, { 500 }));
        EXPECT_EQ(patch.HasVirtualLine(500), c.virtualLine);
    }
}

TEST_F(MountainPatch, AssemblyOperations)
{
    // Two counter-clockwise rings of the south border (neighbour south) at 500 m.
    const double b = 46.0;
    const std::string text = ">\n" + P(10.1, b, 500) + P(10.2, b, 500) + P(10.2, 46.3, 500) + P(10.1, 46.3, 500) + ">\n"
        + P(10.5, b, 500) + P(10.6, b, 500) + P(10.6, 46.3, 500) + P(10.5, 46.3, 500);
    MountainPolygonPatch patch;
    ASSERT_TRUE(Load(patch, text, { 500 }, MountainPolygonLine::kSouth));
    const std::vector<MountainPolygonLine>& lines = patch.m_lines[500];
    ASSERT_EQ(lines.size(), 2u);
    // Points 0 and 1 lie on the south side, so the one part starts at the eastern foot, goes over
    // the top and ends at the western foot.
    ASSERT_EQ(lines[0].m_parts.GetSize(), 1);
    const WkPolygonPoint start = lines[1][lines[1].m_parts[0].m_first];

    struct Snap {
        int32_t offset;
        int32_t radius;
        int32_t appended;
    };
    // The snap radius is inclusive: 50 units away joins, 51 does not. The part has 4 points but
    // only 3 are appended, since its first point falls together with the end of the line.
    for (const Snap& s : { Snap { 50, 50, 3 }, Snap { 51, 50, 0 } }) {
        // A copy per case, so that a part taken in one case is free again in the next.
        MountainPolygonPatch copy = patch;
        MountainPolygonLine points;
        points.Add(WkPolygonPoint(start.GetX() - s.offset, start.GetY()));
        EXPECT_EQ(copy.ContinueLine(points, 1, 500, s.radius), s.appended) << s.offset;
        // In the second case the start is only 51 units away, well within 1000000, so the
        // orientation alone refuses it.
        EXPECT_EQ(copy.ContinueLine(points, -1, 500, 1000000), 0) << "never the other orientation";
    }

    // Neighbours at the south-west corner with all of them present.
    MountainPolygonPatch corner = patch;
    corner.m_neighbourMask = 255;
    const WkPolygonPoint southWest(corner.m_info.m_rect.left, corner.m_info.m_rect.bottom);
    std::vector<int32_t> directions;
    ASSERT_TRUE(corner.GetAdjacentPatches(southWest, 1, directions, -1));
    // The corner has code 21 = 1 + 4 + 16. The last argument sets the order of these three: -1
    // gives south, south-west, west, 1 gives the reverse, and 0 gives the two sides first and the
    // corner last.
    EXPECT_EQ(directions, (std::vector<int32_t> { 4, 16, 1 }));
    ASSERT_TRUE(corner.GetAdjacentPatches(southWest, 1, directions, 1));
    EXPECT_EQ(directions, (std::vector<int32_t> { 1, 16, 4 }));
    ASSERT_TRUE(corner.GetAdjacentPatches(southWest, 1, directions, 0));
    EXPECT_EQ(directions, (std::vector<int32_t> { 1, 4, 16 }));
    // 1000 units up is beyond the tolerance of 1 for the south side, so only the west remains.
    const WkPolygonPoint west(corner.m_info.m_rect.left, corner.m_info.m_rect.bottom + 1000);
    ASSERT_TRUE(corner.GetAdjacentPatches(west, 1, directions, -1));
    EXPECT_EQ(directions, std::vector<int32_t> { 1 });
    std::vector<std::pair<int32_t, int32_t>> positions;
    ASSERT_TRUE(corner.GetAdjacentPatchPositions(southWest, 1, positions, 0));
    // From grid position (3, 4), west is (2, 4), south is (3, 3) and the corner is (2, 3): y falls
    // towards the south.
    EXPECT_EQ(positions, (std::vector<std::pair<int32_t, int32_t>> { { 2, 4 }, { 3, 3 }, { 2, 3 } }));
    LogCapture log;
    EXPECT_FALSE(corner.GetAdjacentPatches(WkPolygonPoint(start.GetX(), start.GetY() + 100000), 1, directions, 0));
    EXPECT_TRUE(log.Mentions("lies INSIDE of patch (3,4)"));

    // Border distances over a square of side s.
    const WkRect& r = patch.m_info.m_rect;
    const int32_t s = r.right - r.left;
    // The distances below are multiples of one side, which needs a square.
    ASSERT_EQ(r.top - r.bottom, s);
    const WkPolygonPoint southMiddle(r.left + s / 2, r.bottom);
    const WkPolygonPoint northMiddle(r.left + s / 2, r.top);
    EXPECT_EQ(patch.GetBorderDistance(southMiddle, southMiddle), 0);
    // Distance runs counter-clockwise around a border of 4 * s. South middle to north middle is
    // half of that; a point 10 units to the west is reached only after nearly a full round. A
    // point off the border gives -1.
    EXPECT_EQ(patch.GetBorderDistance(southMiddle, northMiddle), 2 * s);
    EXPECT_EQ(patch.GetBorderDistance(southMiddle, WkPolygonPoint(r.left + s / 2 - 10, r.bottom)), 4 * s - 10);
    EXPECT_EQ(patch.GetBorderDistance(southMiddle, WkPolygonPoint(r.left + 5, r.top - 5)), -1);

    // Between the end of the first ring's part and the start of the second: inside.
    const WkPolygonPoint between(DegreesToWgsUnits(10.35), r.bottom);
    const WkPolygonPoint within(DegreesToWgsUnits(10.15), r.bottom);
    EXPECT_FALSE(patch.IsInsideAtBorder(between, 500));
    EXPECT_TRUE(patch.IsInsideAtBorder(within, 500));

    // The next part start along the south side, walking east.
    MountainPolygonLine walked;
    walked.Add(WkPolygonPoint(DegreesToWgsUnits(10.3), r.bottom));
    WkPolygonPoint found;
    // Walking from 10.3, the foot at 10.5 is passed over because a part ends there; the first
    // start is at 10.6, and the result is the distance in units.
    EXPECT_EQ(patch.FindLineStartOnSide(walked, 1, 500, 1, found), DegreesToWgsUnits(10.6) - DegreesToWgsUnits(10.3));
    EXPECT_EQ(found.GetX(), DegreesToWgsUnits(10.6));
}

TEST_F(MountainPatch, DebugDrawingsOfTheLines)
{
    const std::string text = ">\n" + P(10.2, 46.2, 500) + P(10.4, 46.2, 500) + P(10.4, 46.4, 500);
    MountainPolygonPatch patch;
    ASSERT_TRUE(Load(patch, text, { 500, 1000 }));
    ASSERT_TRUE(patch.Unload());
    EpsExporter drawing;
    // An unloaded patch is reloaded for the drawing and unloaded again.
    EXPECT_TRUE(patch.DrawLines(500, drawing, false));
    EXPECT_EQ(patch.m_state, MountainPolygonPatch::kUnloaded);
    // The ring is the only element so far; the part drawn below goes into the same drawing and
    // raises the count to 2.
    EXPECT_EQ(drawing.GetElementCount(), 1);
    // One line per part of every height asked for (all of them for an empty list).
    ASSERT_TRUE(patch.Reload());
    EXPECT_TRUE(patch.DrawLineParts(drawing, MountainHeightList(), true));
    EXPECT_EQ(drawing.GetElementCount(), 2) << "the one part of the ring; no virtual line above the highest contour";
    // A patch that was never loaded has no lines to draw, and the call fails.
    MountainPolygonPatch empty;
    EXPECT_FALSE(empty.DrawLineParts(drawing, MountainHeightList(), true));
}

} // namespace mountain_polygons_test
