// The guidance records from relationships: junction views, through routes, traffic signs and
// straight-ons, at a junction where west, east, north and south meet.
#include "RoutingStageTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbJunctionView.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RelationshipParts.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace guidance_builders_test {

using namespace RoutingTest;

namespace {

// A field that carries a number alone: its text is empty and its last slot, where the tests put
// the reference of a name, stays null.
GdfAttributeField Value(const char16_t* code, int32_t value)
{
    return GdfAttributeField { code, value, u"", {} };
}

// The west road ends at the junction and the other three start there, so a relationship "west,
// junction, east" follows both lines in their own direction. The far ends of the roads have no
// handle here.
struct Cross {
    dbReference<DbPointFeature> junction;
    dbReference<DbLineFeature> west; // into the junction
    dbReference<DbLineFeature> east; // out of it
    dbReference<DbLineFeature> north;
    dbReference<DbLineFeature> south;
};

class GuidanceBuilders : public RoutingStageTest {
protected:
    // Builds the cross and then hands it to the test's callback, all inside the callback of Open.
    // The relationships come last because their parts refer to the junction and the roads, whose
    // handles must be filled by then. A second call replaces the handles in m_cross, so references
    // from the earlier cross must not be used after it.
    void OpenCross(GdfSupplierFamily family, const std::function<void(GdfFixtureBuilder&, const Cross&)>& relationships)
    {
        Open(family, [&](GdfFixtureBuilder& gdf) {
            m_cross.junction = gdf.AddJunction(0, 0);
            const GdfLineDef road = GdfFixtureBuilder::RoadDef();
            m_cross.west = gdf.AddRoad(gdf.AddJunction(-1000, 0), m_cross.junction, road);
            m_cross.east = gdf.AddRoad(m_cross.junction, gdf.AddJunction(1000, 0), road);
            m_cross.north = gdf.AddRoad(m_cross.junction, gdf.AddJunction(0, 1000), road);
            m_cross.south = gdf.AddRoad(m_cross.junction, gdf.AddJunction(0, -1000), road);
            relationships(gdf, m_cross);
        });
    }
    // Goes from the line to its routing edge and takes the first guidance edge of that. It needs
    // an edge with at least one guidance edge, and in this cross each road is looked at through
    // that first one.
    DbGuidanceEdge GuidanceOf(dbReference<DbLineFeature> line)
    {
        return Guidance(Edge(EdgeOf(line)).m_guidanceEdges[0]);
    }
    // The successor list of the west road towards the junction.
    template<class RECORD> dbArray<dbReference<DbRoutingEdge>> TowardsJunction(dbReference<RECORD> reference)
    {
        // Works for any record type with the two lists m_successorsAB and m_successorsBA, here
        // through routes and straight-ons.
        dbCursor<RECORD> records;
        const RECORD* record = records.at(reference);
        // The tests don't fix which end of the west edge becomes node A, so it is looked up. With
        // the junction as node B, driving towards it is A to B and the AB list counts; otherwise
        // it is the BA list.
        const bool junctionIsB = Edge(EdgeOf(m_cross.west)).m_nodeB == NodeOf(m_cross.junction);
        // The relationships lead from the west road into the junction only, so the list of the
        // opposite direction has to stay empty whichever way the edge lies.
        EXPECT_TRUE((junctionIsB ? record->m_successorsBA : record->m_successorsAB).empty());
        return junctionIsB ? record->m_successorsAB : record->m_successorsBA;
    }

    Cross m_cross;
};

} // namespace

TEST_F(GuidanceBuilders, ThroughRoutesKeepTheFirstRelationshipOfADirection)
{
    // Both families have to give the same result, each with its own relationship code.
    struct Case {
        GdfSupplierFamily family;
        uint16_t code;
    } const cases[] = { { GdfSupplierFamily::Navteq, 2105 }, { GdfSupplierFamily::TeleAtlas, 2104 } };
    for (const Case& c : cases) {
        OpenCross(c.family, [&](GdfFixtureBuilder& gdf, const Cross& x) {
            // The parts are the start line, the junction and then the destinations. Of east, west
            // and east again only one successor remains: west is the start itself and is logged as
            // such, and the second east adds nothing.
            gdf.AddRelationship(c.code,
                { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.east), GdfPart::Of(x.west),
                    GdfPart::Of(x.east) });
            // Same start and junction as the relationship before, so its direction is taken. North
            // must not show up among the successors.
            gdf.AddRelationship(c.code, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.north) });
        });
        // The capture has to exist before Start, since the messages checked below are written
        // while the stage runs.
        LogCapture log;
        m_stage->Start();
        const DbGuidanceEdge west = GuidanceOf(m_cross.west);
        ASSERT_FALSE(west.m_throughRouteInfo.isNull());
        const dbArray<dbReference<DbRoutingEdge>> successors = TowardsJunction(west.m_throughRouteInfo);
        ASSERT_EQ(successors.size(), 1u) << c.code;
        EXPECT_EQ(successors[0], EdgeOf(m_cross.east));
        EXPECT_TRUE(log.Mentions("Through Route: start and destination are the same routing edge (rel oid="));
        EXPECT_TRUE(log.Mentions("because the direction is used already."));
        // The count is of records made, not of relationships read: two relationships lead to one
        // through route.
        EXPECT_TRUE(log.Has("1 through routes created"));
    }
}

TEST_F(GuidanceBuilders, StraightOnsKeepTheStartEdgeAsSuccessor)
{
    OpenCross(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf, const Cross& x) {
        // The start line is also the last destination. A through route refuses that with a
        // message, whereas a straight-on takes it as an ordinary successor.
        gdf.AddRelationship(
            9908, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.east), GdfPart::Of(x.west) });
    });
    LogCapture log;
    m_stage->Start();
    const DbGuidanceEdge west = GuidanceOf(m_cross.west);
    ASSERT_FALSE(west.m_straightOn.isNull());
    const dbArray<dbReference<DbRoutingEdge>> successors = TowardsJunction(west.m_straightOn);
    // Successors keep the order of the parts, east before west.
    ASSERT_EQ(successors.size(), 2u);
    EXPECT_EQ(successors[0], EdgeOf(m_cross.east));
    EXPECT_EQ(successors[1], EdgeOf(m_cross.west));
    EXPECT_TRUE(log.Has("1 straight ons created"));
}

TEST_F(GuidanceBuilders, JunctionViewsNameTheirPicturesWithoutExtension)
{
    OpenCross(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf, const Cross& x) {
        // One name has folders and a ".png", the other neither folder nor the same extension. The
        // expected texts show both changes: "views/day/A12.png" becomes "views\day\A12", and
        // "B7.svg" becomes "B7".
        const dbReference<DbName> first = gdf.AddName(u"views/day/A12.png", u"UND");
        const dbReference<DbName> second = gdf.AddName(u"B7.svg", u"UND");
        // A name holds for the MD values that follow it in the same attribute. In the first
        // attribute 14 and 2 both get A12, while 7 makes no attachment. In the second, 3 stands
        // before the name and gets an empty one, so A12 is not carried over, and 13 gets B7.
        gdf.AddRelationship(9064,
            { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.east), GdfPart::Of(x.east),
                GdfPart::Of(x.north) },
            { gdf.AddAttributes({ { u"MN", 0, u"", first }, Value(u"MD", 14), Value(u"MD", 7), Value(u"MD", 2) }),
                gdf.AddAttributes({ Value(u"MD", 3), { u"MN", 0, u"", second }, Value(u"MD", 13) }) });
    });
    LogCapture log;
    m_stage->Start();
    const DbGuidanceEdge west = GuidanceOf(m_cross.west);
    // Two attributes on one relationship still make a single view, which collects the attachments
    // of both.
    ASSERT_EQ(west.m_junctionViews.size(), 1u);
    dbCursor<DbJunctionView> views;
    const DbJunctionView* view = views.at(west.m_junctionViews[0]);
    ASSERT_EQ(view->m_successors.size(), 2u); // east once: repeats are dropped
    EXPECT_EQ(view->m_successors[0], EdgeOf(m_cross.east));
    EXPECT_EQ(view->m_successors[1], EdgeOf(m_cross.north));
    // The descriptions are stored converted: 14 becomes 6 and 13 becomes 5, while 2 and 3 stay as
    // they are. Five MD values give four entries because 7 is only logged.
    struct Attachment {
        const char16_t* name;
        uint8_t description;
    } const expected[] = { { u"views\\day\\A12", 6 }, { u"views\\day\\A12", 2 }, { u"", 3 }, { u"B7", 5 } };
    ASSERT_EQ(view->m_mmAttachments.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); i++) {
        EXPECT_EQ(DbTextOf(view->m_mmAttachments[i].m_attachmentName), expected[i].name) << i;
        EXPECT_EQ(view->m_mmAttachments[i].m_attachmentDescription, expected[i].description) << i;
    }
    EXPECT_TRUE(log.Mentions("includes no JunctionView information, MMDescription is 7!"));
}

TEST_F(GuidanceBuilders, SignsTakeTheirPlaceAndDirectionOnTheGuidanceEdge)
{
    OpenCross(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf, const Cross& x) {
        // Each sign has two attributes, and the second one decides: type 99 and the text "first"
        // of the first attribute must not reach the record. The value 0x1FF has nine bits set, of
        // which the record shows the lower eight, 0xFF.
        auto sign = [&](int32_t category, int32_t type, const std::vector<GdfPart>& parts) {
            gdf.AddRelationship(9915, parts,
                { gdf.AddAttributes({ Value(u"9A", 99), { u"9C", 0, u"", gdf.AddName(u"first", u"UND") } }),
                    gdf.AddAttributes({ Value(u"9A", type), Value(u"9B", category), Value(u"9F", 0x1FF),
                        { u"9D", 0, u"", gdf.AddName(u"300 m", u"UND") } }) });
        };
        // At the west road's end (its to point), then at its start seen from the west, as (line, point).
        sign(0, 10, { GdfPart::Of(x.junction), GdfPart::Of(x.west) });
        // The parts come as line and point here, the reverse of the other two signs, and both
        // orders must be understood. The point is made anew at the coordinates of the west road's
        // start because Cross keeps no handle of it.
        sign(2, 20, { GdfPart::Of(x.west), GdfPart::Of(gdf.AddJunction(-1000, 0)) });
        sign(1, 30, { GdfPart::Of(x.junction), GdfPart::Of(x.west) });
        // This relationship has one part too many and the next has two lines but no point. Each is
        // logged and makes no sign, so the count below stays at three.
        gdf.AddRelationship(9915, { GdfPart::Of(x.junction), GdfPart::Of(x.west), GdfPart::Of(x.east) });
        gdf.AddRelationship(9915, { GdfPart::Of(x.west), GdfPart::Of(x.east) });
    });
    LogCapture log;
    m_stage->Start();
    EXPECT_TRUE(log.Mentions("more than 2 Relation-PARTS!"));
    EXPECT_TRUE(log.Mentions("point or line parts!"));
    const DbGuidanceEdge west = GuidanceOf(m_cross.west);
    ASSERT_EQ(west.m_trafficSignInfos.size(), 3u);
    // Tells whether the edge runs from A to B as the line does. If so, sign 10 at the line's end
    // faces AB at distance 1000 and sign 20 has BA and 0. If not, sign 10 has BA and 0, and sign
    // 20 has AB and 1000. The distance thus counts from node A.
    const bool along = west.m_lineFeatureList[0].m_fromToEqualsAB;
    dbCursor<DbTrafficSignInfo> signs;
    // Categories 0, 2, 1 in this order stand 1, 0, 2.
    const uint8_t types[] = { 30, 10, 20 };
    for (size_t i = 0; i < 3; i++) {
        const DbTrafficSignInfo* sign = signs.at(west.m_trafficSignInfos[i]);
        EXPECT_EQ(sign->m_signType, types[i]) << i;
        EXPECT_EQ(sign->m_signApplicableVehicles, 0xFF) << i;
        EXPECT_EQ(DbTextOf(sign->m_signDuration), u"") << "the texts of the last attribute remain";
        EXPECT_EQ(DbTextOf(sign->m_signPreWarning), u"300 m");
        // Type 20 is the only sign placed at the start of the west road.
        const bool atEnd = types[i] != 20;
        EXPECT_EQ(sign->m_signDirectionAB, along ? atEnd : !atEnd) << i;
        // At the end: the whole line before it; at the start: nothing.
        EXPECT_EQ(sign->m_signDistance, atEnd == along ? 1000 : 0) << i;
    }
}

TEST_F(GuidanceBuilders, EachBuilderTakesTheRelationshipsOfItsCodesFromTheSharedReadInIdOrder)
{
    // The references are kept in the order of creation so that their ids can be compared with the
    // lists of RelationshipsByCode at the end.
    std::vector<dbReference<DbRelationship>> through, straight;
    OpenCross(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf, const Cross& x) {
        // The codes are deliberately interleaved, 2105, 9908, 9915, 2105, 9908. Were they added
        // code by code, a result in id order could not be told from one grouped by code.
        through.push_back(
            gdf.AddRelationship(2105, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.east) }));
        straight.push_back(
            gdf.AddRelationship(9908, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.north) }));
        gdf.AddRelationship(9915, { GdfPart::Of(x.west), GdfPart::Of(x.east) });
        through.push_back(
            gdf.AddRelationship(2105, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.north) }));
        straight.push_back(
            gdf.AddRelationship(9908, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.south) }));
    });
    LogCapture log;
    m_stage->Start();
    // The first relationship of each code fills the direction, the second finds it used.
    const DbGuidanceEdge west = GuidanceOf(m_cross.west);
    ASSERT_FALSE(west.m_throughRouteInfo.isNull());
    ASSERT_FALSE(west.m_straightOn.isNull());
    const dbArray<dbReference<DbRoutingEdge>> throughSuccessors = TowardsJunction(west.m_throughRouteInfo);
    ASSERT_EQ(throughSuccessors.size(), 1u);
    EXPECT_EQ(throughSuccessors[0], EdgeOf(m_cross.east));
    const dbArray<dbReference<DbRoutingEdge>> straightSuccessors = TowardsJunction(west.m_straightOn);
    ASSERT_EQ(straightSuccessors.size(), 1u);
    EXPECT_EQ(straightSuccessors[0], EdgeOf(m_cross.north));
    EXPECT_TRUE(log.Has("1 through routes created"));
    EXPECT_TRUE(log.Has("1 straight ons created"));
    EXPECT_TRUE(log.Mentions("point or line parts!")) << "the sign relationship reached the sign builder";

    // 2105 expected and read at the first ask, 9908 read when asked, 9915 never.
    RelationshipsByCode byCode({ 2105, 2101 });
    EXPECT_EQ(byCode.Of({ 2105 }), (std::vector<oid_t> { through[0].getOid(), through[1].getOid() }));
    // The codes are asked with 9908 first, yet the ids come back merged in ascending order and not
    // in the order of the question.
    const std::vector<oid_t> both = byCode.Of({ 9908, 2105 });
    const std::vector<oid_t> expected
        = { through[0].getOid(), straight[0].getOid(), through[1].getOid(), straight[1].getOid() };
    EXPECT_EQ(both, expected);
    // Asking for 9908 alone after the merged answer still gives its full list, so a question uses
    // nothing up.
    EXPECT_EQ(byCode.Of({ 9908 }), (std::vector<oid_t> { straight[0].getOid(), straight[1].getOid() }));
    // A code that was announced but has no relationship gives an empty list.
    EXPECT_TRUE(byCode.Of({ 2101 }).empty());
}

} // namespace guidance_builders_test
