// Lane information of both families: the masks from the line features' lane attributes, and the lane
// connections of the connectivity relationships at a T junction.
#include "RoutingStageTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/LaneInfoBuilderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/LaneInfoBuilderFDTA.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace lane_info_test {

using namespace RoutingTest;

namespace {

// The builders' mask steps, for the tables.
struct MasksFDNT : LaneInfoBuilderFDNT {
    using LaneInfoBuilderFDNT::BuildMasks;
};
struct MasksFDTA : LaneInfoBuilderFDTA {
    using LaneInfoBuilderFDTA::BuildMasks;
};

// By default a group holds for both directions and adds its lanes; add = false makes it a group
// that closes them.
LaneElement Element(const char* text, bool forward = true, bool backward = true, bool add = true)
{
    LaneElement element;
    element.m_text = ZtString(text);
    element.m_forward = forward;
    element.m_backward = backward;
    element.m_add = add;
    return element;
}

// One row for BuildMasks, shared by both families. In the masks bit 0 is lane 1. The Navteq test
// does not read the passenger column, so its rows hold 0 there.
struct MaskCase {
    const char* name;
    std::vector<LaneElement> elements;
    uint32_t lanes;
    bool along;
    bool ok;
    uint16_t maskAB;
    uint16_t maskBA;
    uint16_t passenger; // TeleAtlas family
};

// Integer attribute: the text stays empty. Text() below is the counterpart, with the value left at
// 0.
GdfAttributeField Value(const char16_t* code, int32_t value)
{
    return GdfAttributeField { code, value, u"", {} };
}
GdfAttributeField Text(const char16_t* code, const char16_t* text)
{
    return GdfAttributeField { code, 0, text, {} };
}

class LaneInfo : public RoutingStageTest {
protected:
    // The lane info of the guidance edge of the line feature.
    DbLaneInfo LaneInfoOf(dbReference<DbLineFeature> line)
    {
        // The way leads from the line feature over its edge to the first guidance edge, so the
        // edge must have at least one.
        const dbReference<DbLaneInfo> reference = Guidance(Edge(EdgeOf(line)).m_guidanceEdges[0]).m_laneInfo;
        // Without lane info the caller gets a default object, which keeps the checks from
        // dereferencing a null reference. HasLaneInfo tells this case apart from a stored one.
        if (reference.isNull())
            return DbLaneInfo();
        dbCursor<DbLaneInfo> infos;
        // Returned by value, since the cursor that holds the object ends with this method.
        return *infos.at(reference);
    }
    bool HasLaneInfo(dbReference<DbLineFeature> line)
    {
        return !Guidance(Edge(EdgeOf(line)).m_guidanceEdges[0]).m_laneInfo.isNull();
    }
};

} // namespace

TEST(LaneInfoBuilder, LaneTextsAndMirroring)
{
    EXPECT_EQ(Element("R111").GetMask(), 0b111);
    // The letter is skipped and the first digit is lane 1, the lowest bit. So the digits 0, 1, 1
    // set bits 1 and 2, and the mask reads in the reverse order of the text.
    EXPECT_EQ(Element("R011").GetMask(), 0b110);
    EXPECT_EQ(Element("C1").GetMask(), 0b1);
    // A letter without digits names no lane and gives an empty mask.
    EXPECT_EQ(Element("R").GetMask(), 0);
    // Mirroring renumbers the lanes as seen from the other end: bit i moves to bit lanes - 1 - i,
    // so lanes 1 and 2 of 4 become lanes 4 and 3.
    EXPECT_EQ(LaneInfoBuilderFD::Mirror(0b0011, 4), 0b1100);
    EXPECT_EQ(LaneInfoBuilderFD::Mirror(0b001, 3), 0b100);
    EXPECT_EQ(LaneInfoBuilderFD::Mirror(0b1, 1), 0b1);
}

TEST(LaneInfoBuilder, NavteqMasksAddTheGroupsByDirection)
{
    // Along the line a forward group goes to AB and a backward one to BA unchanged. Against it the
    // directions swap and the mask is mirrored: R1100 is 0b0011, which over four lanes becomes
    // 0b1100 in BA. The result is false if the groups do not fill all lanes, as R110 leaves lane 3
    // of 3 open, or if no direction applies. The masks are written even then.
    const MaskCase cases[] = {
        { "three lanes both ways", { Element("R111") }, 3, true, true, 0b111, 0b111, 0 },
        { "a lane too few", { Element("R110") }, 3, true, false, 0b011, 0b011, 0 },
        { "forward against the line", { Element("R1100", true, false) }, 4, false, true, 0, 0b1100, 0 },
        { "backward along, forward against", { Element("R10", false, true), Element("R01", true, false) }, 2, true,
            true, 0b10, 0b01, 0 },
        { "neither direction", { Element("R11", false, false) }, 2, true, false, 0, 0, 0 },
    };
    for (const MaskCase& c : cases) {
        MasksFDNT builder;
        // The start value matches no expected mask, so a mask that BuildMasks left untouched would
        // show, also where 0 is expected.
        uint16_t ab = 0xFFFF, ba = 0xFFFF;
        EXPECT_EQ(builder.BuildMasks(1, c.elements, c.lanes, c.along, ab, ba), c.ok) << c.name;
        EXPECT_EQ(ab, c.maskAB) << c.name;
        EXPECT_EQ(ba, c.maskBA) << c.name;
    }
}

TEST(LaneInfoBuilder, TeleAtlasMasksCloseLanesAndMarkPassengerCarLanes)
{
    // Here the groups narrow the full mask instead of filling it. Closing R001, which is 0b100,
    // for the forward direction leaves 0b011 in BA; against the line it is mirrored to 0b001 and
    // leaves 0b110 in AB. An adding group for the backward direction alone leaves both masks and
    // takes its lane from the passenger car lanes: 0b111 without 0b100 is 0b011. In the last case
    // 0b100 and 0b010 share no lane, so both masks are 0 and the call fails.
    const MaskCase cases[] = {
        { "one lane from the flow", { Element("R1") }, 1, true, true, 0b1, 0b1, 0xFFFF },
        { "all lanes of the group", { Element("R011") }, 3, true, true, 0b110, 0b110, 0xFFFF },
        // Lane 3 belongs to the line's own direction only: closed for the other one.
        { "closed forward", { Element("R001", true, false, false) }, 3, true, true, 0b111, 0b011, 0xFFFF },
        { "closed forward, against", { Element("R001", true, false, false) }, 3, false, true, 0b110, 0b111, 0xFFFF },
        { "passenger cars lose a lane", { Element("R111"), Element("R001", false, true, true) }, 3, true, true, 0b111,
            0b111, 0b011 },
        { "the groups leave no lane", { Element("R001"), Element("R010") }, 2, true, false, 0, 0, 0xFFFF },
    };
    for (const MaskCase& c : cases) {
        MasksFDTA builder;
        // The passenger car lanes are kept under the id that BuildMasks gets as its first
        // argument. All bits set means no restriction, and the cases without one expect exactly
        // this value back.
        builder.m_passengerCarLanes.SetAt(1, 0xFFFF);
        uint16_t ab = 0, ba = 0;
        EXPECT_EQ(builder.BuildMasks(1, c.elements, c.lanes, c.along, ab, ba), c.ok) << c.name;
        EXPECT_EQ(ab, c.maskAB) << c.name;
        EXPECT_EQ(ba, c.maskBA) << c.name;
        uint16_t passenger = 0;
        ASSERT_TRUE(builder.m_passengerCarLanes.Lookup(1, passenger));
        // After a failure only the entry's presence is checked, not its value.
        if (c.ok) {
            EXPECT_EQ(passenger, c.passenger) << c.name;
        }
    }
}

TEST(LaneInfoBuilder, TeleAtlasConnectionsForbiddenWhereALaneIsNoPassengerCarLane)
{
    LaneInfoBuilderFDTA builder;
    // Lanes 1 and 2 of edge 1 and lanes 1 and 3 of edge 2 are open to passenger cars.
    builder.m_passengerCarLanes.SetAt(1, 0b011);
    builder.m_passengerCarLanes.SetAt(2, 0b101);
    struct Case {
        uint8_t from;
        uint8_t to;
        bool toValid;
        // Lane numbers count from 0 here. 0 to 0 is open on both sides; 2 to 0 fails because bit 2
        // is missing in 0b011, and 1 to 1 because bit 1 is missing in 0b101. With toValid false
        // the target lane is not looked at, so the same 1 to 1 passes.
        bool forbidden;
    } const cases[] = { { 0, 0, true, false }, { 2, 0, true, true }, { 1, 1, true, true }, { 1, 1, false, false } };
    for (const Case& c : cases) {
        DbLaneConnection connection;
        connection.m_fromLane = c.from;
        connection.m_toLane = c.to;
        connection.m_toLaneValid = c.toValid;
        builder.SetPassengerCarRestriction(connection, 1, 2);
        EXPECT_EQ(connection.m_passengerCarNotAllowed, c.forbidden) << int(c.from) << "/" << int(c.to);
    }
}

// West (three lanes) into the junction, east (two lanes) and north beyond it; a fourth road whose lanes
// contradict their number.
TEST_F(LaneInfo, NavteqConnectionsOfARelationship)
{
    dbReference<DbLineFeature> west, east, north, bad;
    dbReference<DbPointFeature> junction;
    // The lambda captures by reference because the handles it fills in are needed for the checks
    // after Open.
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        junction = gdf.AddJunction(0, 0);
        // The lane count and the lane group go into separate attribute sets of the same road.
        auto lanes = [&](int32_t count, std::vector<GdfAttributeField> group) {
            GdfLineDef road = GdfFixtureBuilder::RoadDef();
            road.attributes = { gdf.AddAttributes({ Value(u"44", count) }), gdf.AddAttributes(group) };
            return road;
        };
        west = gdf.AddRoad(gdf.AddJunction(-1000, 0), junction, lanes(3, { Text(u"LD", u"R111"), Value(u"7F", 1) }));
        east = gdf.AddRoad(junction, gdf.AddJunction(1000, 0), lanes(2, { Text(u"LD", u"R11"), Value(u"7F", 1) }));
        north = gdf.AddRoad(
            junction, gdf.AddJunction(0, 1000), lanes(3, { Text(u"LD", u"R0"), Text(u"LD", u"C11"), Value(u"7F", 1) }));
        // R110 covers two of the three lanes, so the masks fail and this road ends up without lane
        // info.
        bad = gdf.AddRoad(gdf.AddJunction(0, -1000), junction, lanes(3, { Text(u"LD", u"R110"), Value(u"7F", 1) }));
        // The texts are from/to with lanes counted from 1. 1/2 and 3/1 become 0 to 1 and 2 to 0,
        // and 2 alone becomes from lane 1 without a valid target. 0/1 and 17/1 name no possible
        // lane of a 16-bit mask and are dropped. The 7T and VT values hold for each connection of
        // this relationship.
        gdf.AddRelationship(2110, { GdfPart::Of(west), GdfPart::Of(junction), GdfPart::Of(east) },
            { gdf.AddAttributes({ Text(u"7C", u"1/2"), Text(u"7C", u"3/1"), Text(u"7C", u"0/1"), Text(u"7C", u"17/1"),
                Text(u"7C", u"2"), Value(u"7T", 5), Value(u"VT", 13) }) });
        gdf.AddRelationship(2110, { GdfPart::Of(west), GdfPart::Of(junction), GdfPart::Of(north) },
            { gdf.AddAttributes({ Text(u"7C", u"2/3") }) });
        // The start road has no lane info to hold a connection, so this relationship adds nothing
        // to the expected list.
        gdf.AddRelationship(2110, { GdfPart::Of(bad), GdfPart::Of(junction), GdfPart::Of(east) },
            { gdf.AddAttributes({ Text(u"7C", u"1/1") }) });
    });
    // Has to be in place before Start, or the messages checked below would be missed.
    LogCapture log;
    m_stage->Start();
    const DbLaneInfo start = LaneInfoOf(west);
    EXPECT_EQ(start.m_laneMaskAB, 0b111);
    EXPECT_EQ(start.m_laneMaskBA, 0b111);
    EXPECT_EQ(LaneInfoOf(east).m_laneMaskAB, 0b11);
    EXPECT_EQ(LaneInfoOf(north).m_laneMaskAB, 0b110); // R0 continued by C11
    EXPECT_FALSE(HasLaneInfo(bad));
    EXPECT_TRUE(log.Mentions("lane guidance: number of lanes does not match mask!"));
    EXPECT_TRUE(log.Mentions(" start edge"));
    EXPECT_TRUE(log.Mentions("has invalid attribute!"));
    EXPECT_TRUE(log.Mentions("From Lane of Connectivity relation="));

    // Connections come in the order of the relationships and of the texts within them. Three of
    // the first relationship's five texts remain, and one follows from the second, whose turn and
    // car flag stay at their defaults because it has no such attributes.
    struct Expected {
        uint8_t from;
        uint8_t to;
        bool toValid;
        dbReference<DbLineFeature> successor;
        uint8_t turn;
        bool noCars;
    } const expected[] = { { 0, 1, true, east, 5, true }, { 2, 0, true, east, 5, true }, { 1, 0, false, east, 5, true },
        { 1, 2, true, north, 0, false } };
    // An assertion rather than an expectation, since the loop indexes the connections up to this
    // size.
    ASSERT_EQ(start.m_connections.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); i++) {
        const DbLaneConnection& connection = start.m_connections[i];
        EXPECT_EQ(connection.m_targetNode, NodeOf(junction)) << i;
        ASSERT_EQ(connection.m_successors.size(), 1u) << i;
        EXPECT_EQ(connection.m_successors[0], EdgeOf(expected[i].successor)) << i;
        EXPECT_EQ(connection.m_fromLane, expected[i].from) << i;
        EXPECT_EQ(connection.m_toLane, expected[i].to) << i;
        EXPECT_EQ(connection.m_toLaneValid, expected[i].toValid) << i;
        EXPECT_EQ(connection.m_turnDirection, expected[i].turn) << i;
        EXPECT_EQ(connection.m_passengerCarNotAllowed, expected[i].noCars) << i;
    }
}

TEST_F(LaneInfo, TeleAtlasConnectionsAndPassengerCarLanes)
{
    dbReference<DbLineFeature> west, east, single, plain;
    dbReference<DbPointFeature> junction;
    Open(GdfSupplierFamily::TeleAtlas, [&](GdfFixtureBuilder& gdf) {
        junction = gdf.AddJunction(0, 0);
        // Each group becomes an attribute set of its own, so a direction or vehicle value applies
        // only to the lane text in the same set.
        auto lanes = [&](int32_t count, const std::vector<std::vector<GdfAttributeField>>& groups) {
            GdfLineDef road = GdfFixtureBuilder::RoadDef();
            road.attributes = { gdf.AddAttributes({ Value(u"NL", count) }) };
            for (const auto& group : groups)
                road.attributes.push_back(gdf.AddAttributes(group));
            return road;
        };
        // In this family the lane text is a reference to a name record, not text within the
        // attribute as in the Navteq fixture.
        auto ld = [&](const char16_t* text) { return GdfAttributeField { u"LD", 0, u"", gdf.AddName(text, u"UND") }; };
        // Lane 3 of the west road is for the other direction's passenger cars only.
        west = gdf.AddRoad(gdf.AddJunction(-1000, 0), junction,
            lanes(3, { { Value(u"7F", 1), ld(u"R111") }, { Value(u"7F", 2), Value(u"VT", 12), ld(u"R001") } }));
        east = gdf.AddRoad(junction, gdf.AddJunction(1000, 0), lanes(2, { { Value(u"7F", 1), ld(u"R11") } }));
        // One lane and no group is enough for lane info, while the three lanes of the plain road
        // below are not.
        single = gdf.AddRoad(junction, gdf.AddJunction(0, 1000), lanes(1, {}));
        plain = gdf.AddRoad(gdf.AddJunction(0, -1000), junction, lanes(3, {}));
        gdf.AddRelationship(9860, { GdfPart::Of(west), GdfPart::Of(junction), GdfPart::Of(east) },
            { gdf.AddAttributes({ Text(u"7C", u"1/2"), Text(u"7C", u"3/1") }) });
        gdf.AddRelationship(9860, { GdfPart::Of(west), GdfPart::Of(junction), GdfPart::Of(single) },
            { gdf.AddAttributes({ Text(u"7C", u"2/1") }) });
        // The plain road gets no lane info, so the connection that starts there appears nowhere in
        // the results.
        gdf.AddRelationship(9860, { GdfPart::Of(plain), GdfPart::Of(junction), GdfPart::Of(east) },
            { gdf.AddAttributes({ Text(u"7C", u"1/1") }) });
    });
    LogCapture log;
    m_stage->Start();
    const DbLaneInfo start = LaneInfoOf(west);
    EXPECT_EQ(start.m_laneMaskAB, 0b111);
    EXPECT_EQ(start.m_laneMaskBA, 0b111);
    EXPECT_EQ(LaneInfoOf(single).m_laneMaskAB, 0b1); // "R1" from the passenger-car flow
    EXPECT_FALSE(HasLaneInfo(plain)); // three lanes and no groups: nothing to say
    EXPECT_FALSE(log.Mentions("does not match mask"));
    ASSERT_EQ(start.m_connections.size(), 3u);
    // Only 3/1 is forbidden: the west road's passenger car lanes are 0b011, without lane 3. 1/2
    // and 2/1 start on open lanes and end on lanes open to cars.
    const bool noCars[] = { false, true, false };
    const uint8_t from[] = { 0, 2, 1 };
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(start.m_connections[i].m_fromLane, from[i]) << i;
        EXPECT_EQ(start.m_connections[i].m_passengerCarNotAllowed, noCars[i]) << i;
        EXPECT_EQ(start.m_connections[i].m_turnDirection, 0) << i; // the family has no turn attribute
    }
}

} // namespace lane_info_test
