// Map polygons from GDF faces: faces of a set merged over their shared edges (also edges repeated in
// two dataset sections), rings sorted into outer boundaries and holes, the diagnostics of an edge
// with three faces, and the drawing categories and retries of the two supplier families.
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbFace.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/tests/DbAccessTestSupport.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapPolygonFactoryFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapPolygonFactoryFDTA.h"
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace map_polygon_factory_test {

namespace {

// Corners or shape points as x and y. A ring given this way does not repeat its first corner;
// RingFace adds the closing side.
typedef std::vector<std::pair<int32_t, int32_t>> Points;

// Only type and the integer value are set, as the categories tested below depend on integer fields
// alone.
GdfAttributeField Field(const char16_t* type, int32_t value)
{
    GdfAttributeField field;
    field.type = type;
    field.valueInt = value;
    return field;
}
// An edge and its direction in a face: false when the face runs along the edge as stored, true
// when it runs against it.
typedef std::pair<dbReference<DbEdge>, bool> FaceEdge;

// The rings of a polygon as "x,y" texts, outer boundaries first.
std::vector<std::vector<std::string>> RingsOf(const MapPolygon& polygon)
{
    // Starts with one open ring. The flag bit in the raw m_y marks the last point of a ring, so
    // the points after it go to a new ring, and the coordinates are read through GetX and GetY.
    std::vector<std::vector<std::string>> rings(1);
    for (int32_t i = 0; i < polygon.m_geometry.GetSize(); i++) {
        const WkPolygonPoint& point = polygon.m_geometry[i];
        rings.back().push_back(std::to_string(point.GetX()) + "," + std::to_string(point.GetY()));
        if ((point.m_y & WkPolygonPoint::kFlagBit) != 0)
            rings.emplace_back();
    }
    // The flag on the very last point has opened one more ring, which is empty and is dropped.
    // This relies on the last ring ending with a flagged point as the others do.
    rings.pop_back();
    return rings;
}

// The texts of a ring, rotated to start at its smallest text, so that tests need not know where the
// walk began.
std::vector<std::string> Canonical(std::vector<std::string> ring)
{
    // Rotating keeps the cyclic order, so a ring walked in the wrong direction still fails a
    // comparison. The order is that of the texts, not of the numbers: "10,10", "10,0", "0,0",
    // "0,10" becomes "0,0", "0,10", "10,10", "10,0".
    if (!ring.empty())
        std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end()), ring.end());
    return ring;
}

// Fixture for one GDF file and one set of features. A test first adds edges, faces and areas, then
// calls m_gdf.Open(), and only then lets a factory build the polygons and compares Result().
class PolygonsFromFaces : public ::testing::Test {
protected:
    explicit PolygonsFromFaces(GdfSupplierFamily family = GdfSupplierFamily::TeleAtlas)
        : m_gdf(family)
    {
    }
    // The factory puts polygons made with new into the list and leaves them to the caller, so the
    // fixture deletes them.
    ~PolygonsFromFaces() override
    {
        for (int32_t i = 0; i < m_polygons.GetSize(); i++)
            delete m_polygons[i];
    }

    GdfFixtureBuilder& Builder() { return m_gdf.Builder(); }
    // The node at a position, made once.
    dbReference<DbNewNode> Node(int32_t x, int32_t y)
    {
        // Edges that end at the same position get the same node. The walk from edge to edge needs
        // this, and it makes two areas that merely touch at a corner share a node.
        auto found = m_nodes.find({ x, y });
        if (found != m_nodes.end())
            return found->second;
        return m_nodes[{ x, y }] = Builder().AddNode(DbCoordXYZ { x, y, 0 });
    }
    // The shape holds only the points between the two end nodes. A call makes a new edge even if
    // one already joins these nodes, so an edge that two faces share must be made once and its
    // reference used for both.
    dbReference<DbEdge> Edge(std::pair<int32_t, int32_t> from, std::pair<int32_t, int32_t> to, const Points& shape = {})
    {
        std::vector<DbCoordXYZ> coords;
        for (const auto& point : shape)
            coords.push_back(DbCoordXYZ { point.first, point.second, 0 });
        return Builder().AddEdge(Node(from.first, from.second), Node(to.first, to.second), coords);
    }
    // A face whose ring runs through the corners in order, each side a new edge.
    dbReference<DbFace> RingFace(const Points& corners)
    {
        std::vector<FaceEdge> edges;
        // The modulo joins the last corner to the first: four corners give four edges, the last
        // from corner 3 to corner 0.
        for (size_t i = 0; i < corners.size(); i++)
            edges.emplace_back(Edge(corners[i], corners[(i + 1) % corners.size()]), false);
        return Builder().AddFace(edges);
    }
    // The id is also added to m_ids, so the order of the calls is the order of the features in the
    // set that Build passes on. All fields go into one attribute; without fields the area gets no
    // attribute.
    uint32_t Area(int32_t featureClass, const std::vector<dbReference<DbFace>>& faces, uint32_t zone = 1,
        const std::vector<GdfAttributeField>& fields = {})
    {
        GdfAreaDef def;
        def.featureClassCode = featureClass;
        def.exportZone = zone;
        if (!fields.empty())
            def.attributes.push_back(m_gdf.Attr(fields));
        const uint32_t id = Builder().AddArea(def, faces).getOid();
        m_ids.Add(id);
        return id;
    }
    // Builds the polygons of all features as one set through the family's factory.
    void Build(MapPolygonFactoryFD& factory) { factory.CreatePolygons(m_ids, 0, m_ids.GetSize() - 1, m_polygons); }
    std::vector<std::vector<std::vector<std::string>>> Result() const
    {
        std::vector<std::vector<std::vector<std::string>>> result;
        for (int32_t i = 0; i < m_polygons.GetSize(); i++) {
            result.emplace_back();
            for (const auto& ring : RingsOf(*m_polygons[i]))
                result.back().push_back(Canonical(ring));
        }
        // Sorting the polygons makes a comparison independent of the order they were built in. An
        // index into the result therefore need not match the index into m_polygons. The rings
        // within a polygon keep their order, outer boundary before holes.
        std::sort(result.begin(), result.end());
        return result;
    }

    GdfFile m_gdf;
    std::map<std::pair<int32_t, int32_t>, dbReference<DbNewNode>> m_nodes;
    MapFeatureIdList m_ids;
    // Owned by the fixture; a test that builds into another list has to delete those polygons
    // itself.
    MapPolygonFactoryFD::PolygonList m_polygons;
};

// TEST_F creates its fixture without arguments, so the other supplier family needs a class of its
// own.
class PolygonsFromFacesNT : public PolygonsFromFaces {
protected:
    PolygonsFromFacesNT()
        : PolygonsFromFaces(GdfSupplierFamily::Navteq)
    {
    }
};

// Clockwise squares (y up): the outer boundaries of the data.
Points Square(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    return { { left, bottom }, { left, top }, { right, top }, { right, bottom } };
}

} // namespace

TEST_F(PolygonsFromFaces, OneFaceIsOnePolygonStampedWithItsFeature)
{
    Area(7120, { RingFace(Square(0, 0, 10, 10)) }, 3);
    m_gdf.Open();
    MapPolygonFactoryFDTA factory;
    Build(factory);
    ASSERT_EQ(m_polygons.GetSize(), 1);
    const MapPolygon& polygon = *m_polygons[0];
    EXPECT_EQ(Result()[0], (std::vector<std::vector<std::string>> { { "0,0", "0,10", "10,10", "10,0" } }));
    EXPECT_EQ(polygon.m_drawingCategory, 10);
    EXPECT_EQ(polygon.m_exportZone, 3);
    EXPECT_EQ(polygon.m_numBoundaries, 1u);
    AreaFeatureProxyFDTA proxy;
    // The polygon carries the combined id from the feature record, which the proxy reads, and not
    // the id that was passed in with the set.
    EXPECT_EQ(polygon.m_sourceFeatureId, proxy.MoveTo(dbReference<DbAreaFeature>(m_ids[0]))->m_combinedAreaFeatureId);
    EXPECT_FALSE(factory.HasFailed());
}

TEST_F(PolygonsFromFaces, SharedEdgesDropOutOfTheOutline)
{
    // Two faces side by side share the edge at x = 10; a third, of another feature of the set, sits on
    // top of both and shares two edges of its own with them.
    const dbReference<DbEdge> middle = Edge({ 10, 0 }, { 10, 10 });
    // Both top edges are stored from left to right. The two lower faces run along them with false
    // and the upper face runs back over them with true, so the two uses of an edge have opposite
    // directions.
    const dbReference<DbEdge> topLeft = Edge({ 0, 10 }, { 10, 10 });
    const dbReference<DbEdge> topRight = Edge({ 10, 10 }, { 20, 10 });
    const dbReference<DbFace> left = Builder().AddFace({ { Edge({ 0, 0 }, { 0, 10 }), false }, { topLeft, false },
        { middle, true }, { Edge({ 10, 0 }, { 0, 0 }), false } });
    const dbReference<DbFace> right = Builder().AddFace({ { middle, false }, { topRight, false },
        { Edge({ 20, 10 }, { 20, 0 }), false }, { Edge({ 20, 0 }, { 10, 0 }), false } });
    const dbReference<DbFace> top
        = Builder().AddFace({ { Edge({ 0, 10 }, { 0, 20 }), false }, { Edge({ 0, 20 }, { 20, 20 }), false },
            { Edge({ 20, 20 }, { 20, 10 }), false }, { topRight, true }, { topLeft, true } });
    Area(7120, { left, right });
    // A feature of its own: the outline below is a single polygon only if faces also merge across
    // the features of a set.
    Area(7120, { top });
    m_gdf.Open();
    MapPolygonFactoryFDTA factory;
    Build(factory);
    // The node (10, 10) is gone, as all edges there were shared. (0, 10), (20, 10) and (10, 0)
    // stay although they lie on straight sides: merging removes edges but does not simplify the
    // outline.
    EXPECT_EQ(Result(),
        (std::vector<std::vector<std::vector<std::string>>> {
            { { "0,0", "0,10", "0,20", "20,20", "20,10", "20,0", "10,0" } } }));
}

TEST(PolygonsFromFaceSets, EdgesRepeatedInTwoDatasetSections)
{
    // Two faces meet along x = 10, each section storing its own copy of the border edge. The copies
    // are one shared edge when the faces run along them in opposite directions.
    struct Case {
        const char* name;
        bool otherSection;
        bool copyReversed; // the second copy stored from top to bottom
        bool copyAgainst; // the right face runs against its copy
        size_t polygons;
    };
    // Only the first two cases merge. The third shows that copies within one section are not
    // treated as one edge, the fourth that equal positions are not enough when both faces run the
    // same way.
    const Case cases[] = {
        { "same direction stored, opposite flags", true, false, false, 1 },
        { "opposite direction stored, equal flags", true, true, false, 1 },
        { "same section", false, false, false, 2 },
        { "faces in the same direction along the copies", true, false, true, 2 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GdfFile gdf;
        GdfFixtureBuilder& builder = gdf.Builder();
        // The two faces get separate nodes even at equal positions, so the copies of the border
        // have no node in common, and only their coordinates can show that they belong together.
        std::map<std::pair<int32_t, int32_t>, dbReference<DbNewNode>> nodes[2];
        // The argument section chooses the set of nodes, not the dataset section; the latter is
        // set through UseSection below. That is why the case within one section still has two
        // separate copies of the border.
        auto edge = [&](int section, std::pair<int32_t, int32_t> from, std::pair<int32_t, int32_t> to) {
            for (const auto& point : { from, to }) {
                if (nodes[section].count(point) == 0)
                    nodes[section][point] = builder.AddNode(DbCoordXYZ { point.first, point.second, 0 });
            }
            return builder.AddEdge(nodes[section][from], nodes[section][to]);
        };
        const dbReference<DbEdge> border = edge(0, { 10, 0 }, { 10, 10 });
        const dbReference<DbFace> left = builder.AddFace({ { edge(0, { 0, 0 }, { 0, 10 }), false },
            { edge(0, { 0, 10 }, { 10, 10 }), false }, { border, true }, { edge(0, { 10, 0 }, { 0, 0 }), false } });
        GdfAreaDef def;
        def.featureClassCode = 7120;
        MapFeatureIdList ids;
        ids.Add(builder.AddArea(def, { left }).getOid());
        // Must come before the copy and the right face are added, so that they go into the new
        // section while the left face stays in the first.
        if (test.otherSection)
            builder.UseSection(builder.AddDatasetSection(1, 2));
        const dbReference<DbEdge> copy
            = test.copyReversed ? edge(1, { 10, 10 }, { 10, 0 }) : edge(1, { 10, 0 }, { 10, 10 });
        // Traversed upwards (against a copy stored downwards) when copyAgainst, else downwards.
        const bool copyFlag = test.copyReversed != test.copyAgainst;
        // The left face runs down the border. In the first case the copy is stored upwards with
        // flag false, in the second downwards with flag true, so the right face runs up it in
        // both. In the last case it is stored upwards with flag true, which is downwards like the
        // left face.
        const dbReference<DbFace> right
            = builder.AddFace({ { copy, copyFlag }, { edge(1, { 10, 10 }, { 20, 10 }), false },
                { edge(1, { 20, 10 }, { 20, 0 }), false }, { edge(1, { 20, 0 }, { 10, 0 }), false } });
        ids.Add(builder.AddArea(def, { right }).getOid());
        gdf.Open();
        MapPolygonFactoryFDTA factory;
        MapPolygonFactoryFD::PolygonList polygons;
        AssertionRecorder assertions;
        // The range of features includes both ends, so 0 to 1 is the whole set.
        factory.CreatePolygons(ids, 0, 1, polygons);
        EXPECT_EQ(static_cast<size_t>(polygons.GetSize()), test.polygons);
        if (test.polygons == 1 && polygons.GetSize() == 1) {
            EXPECT_EQ(Canonical(RingsOf(*polygons[0])[0]),
                (std::vector<std::string> { "0,0", "0,10", "10,10", "20,10", "20,0", "10,0" }));
        }
        for (int32_t i = 0; i < polygons.GetSize(); i++)
            delete polygons[i];
    }
}

TEST_F(PolygonsFromFaces, HolesGoToTheSmallestOuterRingAroundThem)
{
    // A park with a lake hole, an island in the lake and a separate meadow: the lake ring (counter-
    // clockwise) is the park's hole, the island a polygon of its own, a stray counter-clockwise ring
    // outside every outer ring is dropped.
    const Points lake = { { 10, 10 }, { 30, 10 }, { 30, 30 }, { 10, 30 } };
    const Points stray = { { 100, 100 }, { 110, 100 }, { 110, 110 }, { 100, 110 } };
    std::vector<FaceEdge> park;
    // Both rings go into one face, one after the other. The face has no mark between them, so the
    // factory must see from the nodes where the first ring closes.
    for (const Points& ring : { Square(0, 0, 40, 40), lake }) {
        for (size_t i = 0; i < ring.size(); i++)
            park.emplace_back(Edge(ring[i], ring[(i + 1) % ring.size()]), false);
    }
    Area(7170, { Builder().AddFace(park) });
    // The island lies inside the lake and the park. Being clockwise it is an outer boundary of its
    // own, and as it is smaller than the lake it cannot take the lake as its hole.
    Area(7170, { RingFace(Square(15, 15, 20, 20)) });
    Area(7170, { RingFace(stray) });
    m_gdf.Open();
    MapPolygonFactoryFDTA factory;
    Build(factory);
    ASSERT_EQ(m_polygons.GetSize(), 2);
    // The hole follows the outer ring of the park and keeps its counter-clockwise direction. Of
    // the four rings in the data the stray one is missing.
    EXPECT_EQ(Result(),
        (std::vector<std::vector<std::vector<std::string>>> {
            { { "0,0", "0,40", "40,40", "40,0" }, { "10,10", "30,10", "30,30", "10,30" } },
            { { "15,15", "15,20", "20,20", "20,15" } } }));
    for (int32_t i = 0; i < m_polygons.GetSize(); i++)
        EXPECT_EQ(m_polygons[i]->m_drawingCategory, 8);
}

TEST_F(PolygonsFromFaces, AreasTouchingAtOneNodeStayApart)
{
    // Both squares start a chain at (10, 10): the walk turns through the faces around the node to
    // pick the chain of its own area.
    Area(7120, { RingFace(Square(0, 0, 10, 10)) });
    Area(7120, { RingFace(Square(10, 10, 20, 20)) });
    m_gdf.Open();
    MapPolygonFactoryFDTA factory;
    AssertionRecorder assertions;
    Build(factory);
    // Taking the wrong chain at (10, 10) would join the two squares into one ring that passes this
    // node twice.
    EXPECT_EQ(Result(),
        (std::vector<std::vector<std::vector<std::string>>> {
            { { "0,0", "0,10", "10,10", "10,0" } }, { { "10,10", "10,20", "20,20", "20,10" } } }));
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(PolygonsFromFaces, DegenerateAndEmptySetsMakeNoPolygon)
{
    // Two edges between the same nodes enclose nothing; a feature without faces has nothing to walk.
    Area(7120, { Builder().AddFace({ { Edge({ 0, 0 }, { 10, 0 }), false }, { Edge({ 10, 0 }, { 0, 0 }), false } }) });
    Area(7120, {});
    m_gdf.Open();
    MapPolygonFactoryFDTA factory;
    Build(factory);
    EXPECT_EQ(m_polygons.GetSize(), 0);
    EdgeUseMap edgeUses;
    ConnectionPointMap points;
    // The range 1 to 1 holds only the feature without faces. Having nothing to register counts as
    // success and leaves both maps empty.
    EXPECT_TRUE(factory.CreateMergingMaps(m_ids, 1, 1, edgeUses, points));
    EXPECT_TRUE(edgeUses.IsEmpty());
    EXPECT_TRUE(points.IsEmpty());
}

TEST_F(PolygonsFromFaces, AreaOfACoordinateRingWithoutNodes)
{
    // An area whose face is one edge of coordinates only (no nodes), run against its direction.
    GdfAreaDef def;
    def.featureClassCode = 3110;
    // Unlike the corner lists of RingFace, a boundary repeats its first coordinate at the end. As
    // stored it is counter-clockwise; run backwards it becomes the clockwise outer ring expected
    // below, in which the closing point appears once.
    def.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 10, 0 }, { 0, 0, 0 } };
    m_ids.Add(Builder().AddArea(def).getOid());
    m_gdf.Open();
    MapPolygonFactoryFDTA factory;
    Build(factory);
    EXPECT_EQ(
        Result(), (std::vector<std::vector<std::vector<std::string>>> { { { "0,0", "0,10", "10,10", "10,0" } } }));
}

TEST_F(PolygonsFromFaces, ExtractedEdgePointsFollowTheFace)
{
    // The second edge is stored from (10, 10) to (0, 10) but used against its direction, so its
    // points must come out reversed: (0, 10), (5, 10), (10, 10).
    const dbReference<DbFace> face = Builder().AddFace({ { Edge({ 0, 0 }, { 0, 10 }, { { 0, 5 } }), false },
        { Edge({ 10, 10 }, { 0, 10 }, { { 5, 10 } }), true }, { Edge({ 10, 10 }, { 0, 0 }), false } });
    m_gdf.Open();
    MapPolygonFactoryFDTA factory;
    struct Case {
        int32_t position;
        bool includeFirst;
        bool includeLast;
        std::vector<std::string> points;
        std::string last;
    };
    // The value last is the end of the edge in the direction of the face, and it is given even
    // when that point is left out of the list.
    const Case cases[] = {
        { 0, true, true, { "0,0", "0,5", "0,10" }, "0,10" },
        { 0, true, false, { "0,0", "0,5" }, "0,10" },
        { 1, true, true, { "0,10", "5,10", "10,10" }, "10,10" },
        { 1, false, false, { "5,10" }, "10,10" },
    };
    for (const Case& test : cases) {
        MapMercatorPolyLine points;
        // A point that belongs to no edge: it has to be gone after the call, because false for the
        // argument after last replaces the content of the list instead of appending to it.
        points.Add(WkPolygonPoint(99, 99));
        WkPolygonPoint last;
        ASSERT_TRUE(factory.ExtractEdgeGeometry(static_cast<uint32_t>(face.getOid()), test.position, points, last,
            false, test.includeFirst, test.includeLast));
        std::vector<std::string> texts;
        for (int32_t i = 0; i < points.GetSize(); i++)
            texts.push_back(std::to_string(points[i].GetX()) + "," + std::to_string(points[i].GetY()));
        EXPECT_EQ(texts, test.points) << test.position;
        EXPECT_EQ(std::to_string(last.GetX()) + "," + std::to_string(last.GetY()), test.last);
    }
    MapMercatorPolyLine appended;
    WkPolygonPoint last;
    // Leaving out the last point of each edge keeps the common node from appearing twice: the
    // first edge adds (0, 0) and (0, 5), the second (0, 10) and (5, 10), four points in all.
    ASSERT_TRUE(
        factory.ExtractEdgeGeometry(static_cast<uint32_t>(face.getOid()), 0, appended, last, true, true, false));
    ASSERT_TRUE(
        factory.ExtractEdgeGeometry(static_cast<uint32_t>(face.getOid()), 1, appended, last, true, true, false));
    EXPECT_EQ(appended.GetSize(), 4);
}

TEST_F(PolygonsFromFaces, FaceGeometryInThePolygonEncoding)
{
    std::vector<FaceEdge> edges;
    // The face consists of a clockwise square and a counter-clockwise triangle, again without a
    // mark between the two rings.
    for (const Points& ring : { Square(0, 0, 40, 40), Points { { 10, 10 }, { 30, 10 }, { 30, 30 } } }) {
        for (size_t i = 0; i < ring.size(); i++)
            edges.emplace_back(Edge(ring[i], ring[(i + 1) % ring.size()]), false);
    }
    const dbReference<DbFace> face = Builder().AddFace(edges);
    m_gdf.Open();
    MapPolygonFactoryFDTA factory;
    WkArrayExtL<WkPolygonPoint> points;
    AssertionRecorder assertions;
    factory.AppendFaceGeometry(static_cast<uint32_t>(face.getOid()), points);
    MapPolygon polygon;
    // The points are put into a polygon only so that RingsOf can split them at the flag bits. The
    // rings are compared without Canonical, so their starting points are tested too: they follow
    // the order of the edges in the face.
    polygon.m_geometry = points;
    EXPECT_EQ(RingsOf(polygon),
        (std::vector<std::vector<std::string>> { { "0,0", "0,40", "40,40", "40,0" }, { "10,10", "30,10", "30,30" } }));
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(PolygonsFromFacesNT, AThirdFaceOnAnEdgeFailsTheMergeAndIsDrawn)
{
    // Three faces claim the edge at x = 10: the merged set fails with a drawing of the situation, and
    // the first family builds the features one by one, stamped with the first feature's values.
    TempFolder dump("useCaseOverflow");
    // This folder is a global setting that decides where the drawing is written, so it is cleared
    // again further down, before the temporary folder goes away.
    g_mapDumpFolder = ZtString::FromUtf8(dump.path().string().c_str());
    // Fixes the number of the next export, which shows up as id 7 in the log and as 0007 in the
    // file name.
    DebugExportCounter::Set(7);
    const dbReference<DbEdge> shared = Edge({ 10, 0 }, { 10, 10 });
    auto faceWith = [&](const Points& corners, bool against) {
        std::vector<FaceEdge> edges;
        for (size_t i = 0; i < corners.size(); i++) {
            // A side between (10, 0) and (10, 10) reuses the shared edge, with false upwards and
            // true downwards; other sides get new edges. The first square runs down it, the two
            // other faces run up it, which makes the third use.
            if (corners[i] == std::make_pair(10, 0) && corners[(i + 1) % corners.size()] == std::make_pair(10, 10))
                edges.emplace_back(shared, false);
            else if (corners[i] == std::make_pair(10, 10) && corners[(i + 1) % corners.size()] == std::make_pair(10, 0))
                edges.emplace_back(shared, true);
            else
                edges.emplace_back(Edge(corners[i], corners[(i + 1) % corners.size()]), false);
        }
        (void)against;
        return Builder().AddFace(edges);
    };
    // The zones 5, 6 and 7 differ so that the check below can show whose values the separately
    // built polygons carry: all three end up with 5, that of the first feature.
    Area(7120, { faceWith(Square(0, 0, 10, 10), true) }, 5);
    Area(7120, { faceWith({ { 10, 0 }, { 10, 10 }, { 20, 10 }, { 20, 0 } }, false) }, 6);
    Area(7120, { faceWith({ { 10, 0 }, { 10, 10 }, { 20, 20 }, { 30, 0 } }, false) }, 7);
    m_gdf.Open();
    MapPolygonFactoryFDNT factory;
    LogLines log;
    AssertionRecorder assertions;
    Build(factory);
    EXPECT_TRUE(log.Has("Attempt to register edge as used by a third face:"));
    EXPECT_TRUE(log.Has(" o allready used by faces:"));
    EXPECT_TRUE(log.Has("Attempt 1 to create the merging maps for area features failed."));
    EXPECT_TRUE(log.Has(" => creation of the polygons is re-initialized without any merging."));
    EXPECT_TRUE(log.Has("Exported EPS, id 7:"));
    EXPECT_TRUE(std::filesystem::exists(dump.file("useCaseOverflow-0007.eps")));
    ASSERT_EQ(m_polygons.GetSize(), 3);
    for (int32_t i = 0; i < m_polygons.GetSize(); i++) {
        EXPECT_EQ(m_polygons[i]->m_exportZone, 5);
        EXPECT_EQ(m_polygons[i]->m_drawingCategory, 10);
    }
    // The failed merge does not count as a failure of the factory, since the second attempt
    // without merging has built the polygons.
    EXPECT_FALSE(factory.HasFailed());
    g_mapDumpFolder = ZtString();

    // The second family reports the failed merge and keeps what it could build.
    MapPolygonFactoryFDTA other;
    MapPolygonFactoryFD::PolygonList kept;
    // Cleared so that the assertion checked next can only come from the second factory.
    assertions.Clear();
    other.CreatePolygons(m_ids, 0, 2, kept);
    EXPECT_EQ(assertions.LastLine(), 90);
    for (int32_t i = 0; i < kept.GetSize(); i++)
        delete kept[i];
}

TEST(PolygonDrawingCategories, FirstFamily)
{
    struct Case {
        int32_t featureClass;
        std::vector<GdfAttributeField> fields;
        uint16_t major;
        uint16_t minor;
        int32_t category; // -1: none
        const char* message;
    };
    // The version cases fix a limit for the value of @4: 2005350 gives 15 from 2009.3 but 1 at
    // 2009.2, while 2009007 gives 15 at 2008.12 and 1 at 2010.1. An unlisted value such as 1 falls
    // back to category 1, but a missing @4 gives no category.
    const Case cases[] = {
        { 3110, {}, 2009, 3, 9, nullptr },
        { 9057, {}, 2009, 3, 9, nullptr },
        { 4310, { Field(u"WT", 1) }, 2009, 3, 3, nullptr },
        { 4310, { Field(u"WT", 6) }, 2009, 3, 7, nullptr },
        { 4310, { Field(u"WT", 5) }, 2009, 3, -1,
            "MapPolygonFactoryFDNT::GetDrawingCategory: Invalid WATER_ELEMENT_TYPE 5 in area feature" },
        { 4310, {}, 2009, 3, -1, "MapPolygonFactoryFDNT::GetDrawingCategory: No attribute WATER_ELEMENT_TYPE" },
        { 7110, { Field(u"@4", 2005350) }, 2009, 3, 15, nullptr },
        { 7110, { Field(u"@4", 2005350) }, 2009, 2, 1, nullptr },
        { 7110, { Field(u"@4", 2009007) }, 2010, 1, 1, nullptr },
        { 7110, { Field(u"@4", 2009007) }, 2008, 12, 15, nullptr },
        { 7110, { Field(u"@4", 2000457) }, 2008, 12, 19, nullptr },
        { 7110, { Field(u"@4", 1) }, 2009, 3, 1, nullptr },
        { 7110, {}, 2009, 3, -1, "No attribute FEATURE_TYPE(@4)" },
        { 7165, {}, 2009, 3, 12, nullptr },
        { 9051, {}, 2009, 3, 0, nullptr },
        { 10001, { Field(u">T", 14) }, 2009, 3, 14, nullptr },
        { 1111, {}, 2009, 3, -1, "MapPolygonFactoryFDNT::GetDrawingCategory: Not configured area feature class 1111." },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.featureClass);
        GdfFile gdf(GdfSupplierFamily::Navteq);
        // The version is written to the configuration before the file is opened. Each case has its
        // own file, so no setting carries over to the next.
        gdf.Builder().Config().m_majorSupplierVersion = test.major;
        gdf.Builder().Config().m_minorSupplierVersion = test.minor;
        GdfAreaDef def;
        def.featureClassCode = test.featureClass;
        def.boundary = { { 0, 0, 0 }, { 0, 10, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
        // Without fields no attribute is added at all, so these cases test a missing attribute and
        // not an empty one.
        if (!test.fields.empty())
            def.attributes.push_back(gdf.Attr(test.fields));
        const uint32_t id = gdf.Builder().AddArea(def).getOid();
        gdf.Open();
        AreaFeatureProxyFDNT proxy;
        // GetDrawingCategory reads the feature the proxy stands on, so the proxy must be moved
        // there first.
        proxy.MoveTo(dbReference<DbAreaFeature>(id));
        LogLines log;
        // Starts at the value that means none in the table, so the comparison below also shows
        // that a failed call leaves the argument unchanged.
        int32_t category = -1;
        EXPECT_EQ(MapPolygonFactoryFDNT::GetDrawingCategory(proxy, category), test.category >= 0);
        EXPECT_EQ(category, test.category);
        if (test.message != nullptr) {
            EXPECT_TRUE(log.Mentions(test.message));
        }
    }
}

TEST(PolygonDrawingCategories, FirstFamilyWaterWithoutTypeIsOceanOnlyForSupplierTwo)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    // This supplier number is the point of the test: the same feature without a WT field gets no
    // category in the table of the test above, but here it gets 3, the category that WT 1 has
    // there.
    gdf.Builder().Config().m_supplier = 2;
    GdfAreaDef def;
    def.featureClassCode = 4310;
    def.boundary = { { 0, 0, 0 }, { 0, 10, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
    const uint32_t id = gdf.Builder().AddArea(def).getOid();
    gdf.Open();
    AreaFeatureProxyFDNT proxy;
    proxy.MoveTo(dbReference<DbAreaFeature>(id));
    int32_t category = -1;
    EXPECT_TRUE(MapPolygonFactoryFDNT::GetDrawingCategory(proxy, category));
    EXPECT_EQ(category, 3);
}

TEST(PolygonDrawingCategories, SecondFamily)
{
    struct Case {
        int32_t featureClass;
        std::vector<GdfAttributeField> fields;
        int32_t category; // -1: none
        std::vector<std::string> lines;
    };
    // The families differ in the WT field: here 0, 2 and 7 are valid as well, and a missing field
    // is not a failure but gives category 4 with a warning. The value 3 is rejected, and the
    // message names the data set and section of the feature.
    const Case cases[] = {
        { 3110, {}, 9, {} },
        { 9353, {}, 32, {} },
        { 9791, {}, 22, {} },
        { 9776, {}, 0, {} },
        { 4310, { Field(u"WT", 0) }, 5, {} },
        { 4310, { Field(u"WT", 1) }, 3, {} },
        { 4310, { Field(u"WT", 2) }, 4, {} },
        { 4310, { Field(u"WT", 7) }, 5, {} },
        { 4310, { Field(u"WT", 3) }, -1,
            { "MapPolygonFactoryFDTA::GetDrawingCategory: Invalid WATER_ELEMENT_TYPE 3 in water element:",
                "   o data set ID    : 1", "   o section ID     : 1" } },
        { 4310, {}, 4,
            { "WARNING: MapPolygonFactoryFDTA::GetDrawingCategory: ",
                "  No attribute WATER_ELEMENT_TYPE in water element:", "   o data set ID    : 1",
                "==> mapping to drawingCategory = OnBMapPolygon::LAKE" } },
        { 7111, {}, -1, { "MapPolygonFactoryFDTA::GetDrawingCategory: Not configured area feature class 7111." } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.featureClass);
        GdfFile gdf;
        GdfAreaDef def;
        def.featureClassCode = test.featureClass;
        def.boundary = { { 0, 0, 0 }, { 0, 10, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
        if (!test.fields.empty())
            def.attributes.push_back(gdf.Attr(test.fields));
        const uint32_t id = gdf.Builder().AddArea(def).getOid();
        gdf.Open();
        AreaFeatureProxyFDTA proxy;
        proxy.MoveTo(dbReference<DbAreaFeature>(id));
        LogLines log;
        int32_t category = -1;
        EXPECT_EQ(MapPolygonFactoryFDTA::GetDrawingCategory(proxy, category), test.category >= 0);
        EXPECT_EQ(category, test.category);
        // All listed lines must be in the log; a case with an empty list does not check the log.
        for (const std::string& line : test.lines)
            EXPECT_TRUE(log.Has(line)) << line;
    }
}

TEST_F(PolygonsFromFaces, ASetWithoutCategoryBuildsNothingAndFails)
{
    // The face is a valid square, so only the class, which has no drawing category, can be the
    // reason that nothing is built.
    Area(1111, { RingFace(Square(0, 0, 10, 10)) });
    m_gdf.Open();
    MapPolygonFactoryFDTA factory;
    LogLines log;
    AssertionRecorder assertions;
    Build(factory);
    EXPECT_EQ(m_polygons.GetSize(), 0);
    // Unlike a merge that fails and is repeated, a missing category leaves the factory in the
    // failed state.
    EXPECT_TRUE(factory.HasFailed());
    EXPECT_TRUE(log.Mentions("no drawing category for area feature"));
    EXPECT_EQ(assertions.LastLine(), 81);
}

} // namespace map_polygon_factory_test
