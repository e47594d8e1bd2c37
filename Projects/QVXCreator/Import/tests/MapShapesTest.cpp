// The map shapes: the polygon's binary and text records, boundaries, simplification and geometric
// tests; the edge's packed type, simplification and segment limit; the point.
#include "Projects/QVXCreator/Import/tests/MapDrawingTestSupport.h"

#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace map_shapes_test {

using namespace MapDrawingTest;

namespace {

// An ifstream that fails to open gives an empty vector here, so a missing file shows up as size 0
// in the caller's size check.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Opening for output truncates an existing file. The refused records are written over one
    // path, so a 12-byte case leaves no tail of the longer record before it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites four bytes in place, lowest byte first: 0xFFFFFFF0 becomes F0 FF FF FF. The vector
// does not grow, so at + 3 must already be a valid index.
void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t word)
{
    for (int i = 0; i < 4; i++)
        bytes[at + i] = static_cast<uint8_t>(word >> (8 * i));
}

} // namespace

// Writes one polygon, reads it back, then damages copies of those bytes to reach the separate
// failure paths of Deserialize.
TEST(MapPolygonRecord, RoundTripAndRefusedRecords)
{
    TempFolder folder("mapshapes");
    std::unique_ptr<MapPolygon> polygon(MakePolygon({ Square(0, 0, 100, 100) }, 23));
    polygon->m_id = 77;
    polygon->m_geometry[1].m_x |= WkPolygonPoint::kFlagBit; // the second flag travels with the words
    const std::string path = folder.file("set.bin");
    {
        // The inner scope destroys the writing File before ReadBytes opens the same path, so the
        // record is read after its writer is gone.
        std::unique_ptr<File> file(OpenFile(path, true));
        // 18 bytes come before the points and the four points take 8 bytes each: 18 + 32 = 50.
        EXPECT_EQ(polygon->Serialize(*file), 50u);
    }
    const std::vector<uint8_t> good = ReadBytes(path);
    ASSERT_EQ(good.size(), 50u);
    // The signature 0xFFFFFFF1 in little-endian order, which fixes the byte order of the record.
    EXPECT_EQ(std::vector<uint8_t>(good.begin(), good.begin() + 4), (std::vector<uint8_t> { 0xF1, 0xFF, 0xFF, 0xFF }));
    {
        std::unique_ptr<File> file(OpenFile(path, false));
        MapPolygon read;
        EXPECT_EQ(read.Deserialize(*file), 50u);
        EXPECT_EQ(read.m_id, 77u);
        EXPECT_EQ(read.m_drawingCategory, 23);
        EXPECT_EQ(read.m_numBoundaries, 1u);
        ASSERT_EQ(read.m_geometry.GetSize(), 4);
        for (int32_t i = 0; i < 4; i++) {
            // The raw words are compared instead of decoded coordinates, so a flag bit lost on the
            // way would fail here too.
            EXPECT_EQ(read.m_geometry[i].m_x, polygon->m_geometry[i].m_x);
            EXPECT_EQ(read.m_geometry[i].m_y, polygon->m_geometry[i].m_y);
        }
    }

    // Records that are refused, each with its message; the geometry stays empty.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<uint8_t> badSignature = good;
    PutWord(badSignature, 0, 0xFFFFFFF0u);
    std::vector<uint8_t> hugeCount = good;
    // The point count is the word at offset 14, directly before the points.
    PutWord(hugeCount, 14, 0x7FFFFFFFu);
    std::vector<uint8_t> negativeCount = good;
    // The count is read as a signed number: 0xFFFFFFFE is -2, and it has to be refused at the
    // resize, before points are read.
    PutWord(negativeCount, 14, 0xFFFFFFFEu);
    const Case cases[] = {
        { "signature", badSignature, "Signature is FFFFFFF0, should be FFFFFFF1." },
        { "ends inside the points", std::vector<uint8_t>(good.begin(), good.begin() + 40),
            "Error reading geometry of 4 points" },
        { "ends inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 12),
            "Error reading 'm_numBoundaries'" },
        { "huge count", hugeCount, "Error reading geometry of 2147483647 points" },
        { "negative count", negativeCount, "Cannot resize geometry to size -2." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        LogCapture log;
        std::unique_ptr<File> file(OpenFile(path, false));
        MapPolygon read;
        // A point left from earlier use: the size of 0 checked below then proves that a failed
        // read clears old geometry, not merely that nothing was added.
        read.m_geometry.Add(PolygonPointOf(1, 1));
        EXPECT_EQ(read.Deserialize(*file), 0u);
        EXPECT_TRUE(log.Has(c.message));
        EXPECT_TRUE(log.Has("MapPolygon::Serialize: Could not read polygon."));
        EXPECT_EQ(read.m_geometry.GetSize(), 0);
    }
}

// Pins the exact text: each ring stands between its own line marks, and the last column is 1 on
// the ring's final point. The first point is not repeated to close a ring, so the triangle has
// three rows.
TEST(MapPolygonRecord, TextFormMarksRingsAndFlags)
{
    TempFolder folder("mapshapes");
    std::unique_ptr<MapPolygon> polygon(
        MakePolygon({ Square(0, 0, 100, 100), { { 10, 10 }, { 20, 10 }, { 20, 20 } } }, 4));
    polygon->m_id = 5;
    const std::string path = folder.file("polygon.txt");
    {
        // The file is destroyed at the end of this scope, before the text is read back through the
        // same path.
        std::unique_ptr<File> file(OpenFile(path, true));
        EXPECT_TRUE(polygon->WriteText(file.get()));
    }
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
        "<START_POLYGON>\n<TYPE> 4\n<ID> 5\n<START_LINE>\n 0; 100; 0; 0\n 100; 100; 0; 0\n 100; 0; 0; 0\n"
        " 0; 0; 0; 1\n<END_LINE>\n<START_LINE>\n 10; 10; 0; 0\n 20; 10; 0; 0\n 20; 20; 0; 1\n<END_LINE>\n"
        "<END_POLYGON>\n");
}

// Follows one polygon with a hole through area, range and removal queries. The steps build on each
// other, because the removals at the end change the geometry that the earlier checks index.
TEST(MapPolygon, BoundariesAreasAndRanges)
{
    AssertionRecorder assertions;
    // Holes given first still follow the outer boundary.
    const Ring hole = { { 40, 40 }, { 60, 40 }, { 60, 60 }, { 40, 60 } };
    std::unique_ptr<MapPolygon> polygon(MakePolygon({ hole, Square(0, 0, 100, 100) }));
    // Two rings but a count of 1: m_numBoundaries counts outer boundaries and leaves holes out.
    EXPECT_EQ(polygon->m_numBoundaries, 1u);
    EXPECT_EQ(polygon->GetPoint(0).x, 0);
    EXPECT_EQ(polygon->GetPoint(4).x, 40);
    int32_t index = 0;
    // The result is twice the signed area, negative for the outer ring and positive for the hole:
    // 100 x 100 gives -20000, 20 x 20 gives 800. The index is passed by reference and moves on to
    // the first point of the next ring, from 0 to 4.
    EXPECT_EQ(polygon->GetBoundaryArea(index), -20000);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(polygon->GetBoundaryArea(index), 800);
    bool isOuter = false;
    int32_t first = 0;
    int32_t last = 0;
    // Any point of a ring finds the whole ring, and both ends are inclusive: point 5 belongs to
    // the hole at 4 to 7, point 2 to the outer ring at 0 to 3.
    polygon->GetBoundaryRange(5, isOuter, first, last);
    EXPECT_FALSE(isOuter);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 7);
    polygon->GetBoundaryRange(2, isOuter, first, last);
    EXPECT_TRUE(isOuter);
    EXPECT_EQ(last, 3);

    // A ring without area: nothing changes.
    WkArrayExtL<MapMercatorPolyLine> flat;
    flat.Add(Line({ { 0, 0 }, { 5, 0 }, { 9, 0 } }));
    EXPECT_FALSE(polygon->SetBoundaries(flat));
    EXPECT_EQ(polygon->GetNumPoints(), 8);

    // Removing the hole keeps the outer count; removing the outer lowers it.
    EXPECT_EQ(polygon->RemoveSmallBoundaries(401), 1);
    EXPECT_EQ(polygon->m_numBoundaries, 1u);
    EXPECT_EQ(polygon->RemoveSmallBoundaries(10001), 1);
    EXPECT_EQ(polygon->m_numBoundaries, 0u);
    EXPECT_EQ(polygon->GetNumPoints(), 0);
    EXPECT_EQ(assertions.Count(), 0u);
}

// The flag borderInside decides the points that lie exactly on a ring; points clearly inside or
// outside do not depend on it. A point within the hole, such as (50, 50), is not contained.
TEST(MapPolygon, ContainsAndIntersectsRect)
{
    std::unique_ptr<MapPolygon> polygon(
        MakePolygon({ Square(0, 0, 100, 100), { { 40, 40 }, { 60, 40 }, { 60, 60 }, { 40, 60 } } }));
    struct Case {
        int32_t x;
        int32_t y;
        bool borderInside;
        bool contained;
    } const cases[] = {
        { 20, 20, false, true },
        { 50, 50, true, false },
        { 150, 50, true, false },
        { 0, 50, true, true },
        { 0, 50, false, false }, // on the outer boundary
        // On a hole's boundary: the hole's test takes the opposite flag, so the area's border counts
        // alike wherever it runs.
        { 40, 50, true, true },
        { 40, 50, false, false },
        { 100, 100, true, true },
        { 60, 60, false, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(polygon->Contains(IntPoint(c.x, c.y), c.borderInside), c.contained) << c.x << "," << c.y;

    // A square that encloses the rectangle: no vertex inside, no crossing; the centre decides.
    std::unique_ptr<MapPolygon> large(MakePolygon({ Square(-1000, -1000, 1000, 1000) }));
    // WkRect takes left, top, right, bottom with y pointing up, so top is the larger value: this
    // one spans -10 to 10 both ways.
    EXPECT_TRUE(large->IntersectsRect(WkRect(-10, 10, 10, -10), false));
    EXPECT_FALSE(large->IntersectsRect(WkRect(2000, 2010, 2010, 2000), true));
    // An edge across the rectangle without a vertex in it, and one that only touches its border.
    std::unique_ptr<MapPolygon> band(MakePolygon({ { { -100, 5 }, { 100, 5 }, { 100, -5 }, { -100, -5 } } }));
    // The band spans y from -5 to 5 and the rectangle y from -20 to 20. Neither has a corner
    // inside the other, so testing corners alone would miss the overlap.
    EXPECT_TRUE(band->IntersectsRect(WkRect(-10, 20, 10, -20), false));
    // The left side of the square runs along x = 10, which is also the right side of the
    // rectangle. They share a border but no area, so the last argument alone changes the answer.
    std::unique_ptr<MapPolygon> touching(MakePolygon({ Square(10, -50, 50, 50) }));
    EXPECT_TRUE(touching->IntersectsRect(WkRect(0, 10, 10, 0), true));
    EXPECT_FALSE(touching->IntersectsRect(WkRect(0, 10, 10, 0), false));
}

TEST(MapPolygon, SimplifyDropsSmallBoundaries)
{
    AssertionRecorder assertions;
    // Near the equator a metre is a unit: a 100 x 100 square has an area of 10000.
    std::unique_ptr<MapPolygon> polygon(
        MakePolygon({ Square(0, 0, 100, 100), { { 40, 40 }, { 50, 40 }, { 50, 50 }, { 40, 50 } } }));
    // The second argument is an area, here 2500: the hole of 100 falls below it and the outer ring
    // of 10000 does not. The return value is the number of points left.
    EXPECT_EQ(polygon->Simplify(1, 50 * 50, 0.0), 4) << "the hole (100) goes, the outer boundary stays";
    EXPECT_EQ(polygon->m_numBoundaries, 1u);
    // After the hole is cut off, point 3 is the last of the geometry and must still carry the end
    // flag that closes the outer ring.
    EXPECT_TRUE(HasEndFlag(polygon->m_geometry[3]));
    EXPECT_EQ(polygon->m_rect.right, 100);

    std::unique_ptr<MapPolygon> small(
        MakePolygon({ Square(0, 0, 10, 10), { { 2, 2 }, { 8, 2 }, { 8, 8 }, { 2, 8 } } }));
    // The limit of 40000 exceeds the outer area of 100, so the hole goes with its outer ring and
    // no points remain.
    EXPECT_EQ(small->Simplify(1, 200 * 200, 0.0), 0);
    EXPECT_EQ(small->m_numBoundaries, 0u);
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST(MapPoint, IntPointOrderAndPoint)
{
    // Points are ordered by y first: (3, 5) comes before (1, 6) despite its larger x. With equal
    // y, x decides.
    EXPECT_TRUE(IntPoint(3, 5) < IntPoint(1, 6));
    EXPECT_TRUE(IntPoint(2, 5) > IntPoint(1, 5));
    IntPoint snapped(14, -15);
    SnapToGrid(snapped, 10);
    // Rounds to the nearest multiple, with halves going away from zero: 14 becomes 10, -15 becomes
    // -20, and 15 and 25 become 20 and 30.
    EXPECT_EQ(snapped, IntPoint(10, -20));
    snapped = IntPoint(15, 25);
    SnapToGrid(snapped, 10);
    EXPECT_EQ(snapped, IntPoint(20, 30));

    AssertionRecorder assertions;
    const MapPoint point(60008, 3, 100, 200, 0x0102, ZtString("Stadt"), ZtString(), true);
    EXPECT_EQ(point.m_names.GetSize(), 1);
    // The packed value 0x0102 is split by bytes: the low byte 2 is the name kind, the high byte 1
    // the language code.
    EXPECT_EQ(point.m_names[0].m_nameKind, 2);
    EXPECT_EQ(point.m_names[0].m_languageCode, 1);
    EXPECT_EQ(point.GetPoint(0), IntPoint(100, 200));
    // A point has one position, so index 1 returns it again. One assertion is expected over this
    // whole block.
    EXPECT_EQ(point.GetPoint(1), IntPoint(100, 200));
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(MapEdge, PackedTypeSimplifyAndSegmentLimit)
{
    AssertionRecorder assertions;
    MapEdge edge(42, 1);
    edge.m_attributes[0] = 1;
    edge.m_attributes[1] = 2;
    edge.m_attributes[5] = 1;
    edge.m_attributes[4] = 2; // a flag byte of 2 does not count
    // The first constructor argument fills the upper 16 bits, the attribute bytes the lower ones.
    // Byte 4 adds nothing while it is 2.
    EXPECT_EQ(edge.GetType(), (42u << 16) | 0x25u);
    edge.m_attributes[4] = 1;
    edge.m_attributes[8] = 1;
    // With bytes 4 and 8 set to 1 the value grows by 0x240, which is bits 6 and 9.
    EXPECT_EQ(edge.GetType(), (42u << 16) | 0x265u);

    // Points from the source, reversed and prepended.
    dbArray<DbCoordXYZ> run;
    run.append(DbCoordXYZ { 0, 0, 7 });
    run.append(DbCoordXYZ { 10, 0, 7 });
    edge.AppendPoints(run, false);
    dbArray<DbCoordXYZ> before;
    before.append(DbCoordXYZ { -20, 0, 0 });
    before.append(DbCoordXYZ { -10, 0, 0 });
    // The flag reverses the run before it goes in front: -20, -10 is inserted as -10, -20,
    // followed by the existing 0, 10.
    edge.PrependPoints(before, true);
    ASSERT_EQ(edge.GetNumPoints(), 4);
    EXPECT_EQ(edge.GetPoint(0).x, -10);
    EXPECT_EQ(edge.GetPoint(1).x, -20);
    EXPECT_EQ(edge.GetPoint(3).x, 10);

    // A segment of 2.5 limits gets two points at a third and two thirds; one of exactly the limit none.
    LogCapture log;
    MapEdge limited(8, 1);
    limited.m_geometry.Add(PolygonPointOf(0, 0));
    limited.m_geometry.Add(PolygonPointOf(2500, 0));
    limited.m_geometry.Add(PolygonPointOf(2500, 1000));
    // 2500 is divided into three pieces, and the new positions are cut to whole units: 2500 / 3
    // gives 833 and 5000 / 3 gives 1666. Three old points and two new ones make five.
    limited.LimitSegmentLength(1000);
    ASSERT_EQ(limited.GetNumPoints(), 5);
    EXPECT_EQ(limited.GetPoint(1), IntPoint(833, 0));
    EXPECT_EQ(limited.GetPoint(2), IntPoint(1666, 0));
    EXPECT_TRUE(log.Has("Adding 2 points to MapEdge, because the length exceeds the limit."));

    // A two-point edge shorter than the tolerance vanishes when it may.
    MapEdge shortEdge(10, 1);
    shortEdge.m_geometry.Add(PolygonPointOf(0, 0));
    shortEdge.m_geometry.Add(PolygonPointOf(5, 0));
    // The length of 5 is below the tolerance of 20, yet both end points stay until the second
    // argument allows the edge to disappear.
    EXPECT_EQ(shortEdge.Simplify(20, false), 2);
    EXPECT_EQ(shortEdge.Simplify(20, true), 0);
    EXPECT_EQ(assertions.Count(), 0u);
}

} // namespace map_shapes_test
