// The NAVTEQ house number ranges (address range groups, number formats, sides and directions, point
// addresses placed along their routing edge) and the merging and check of both families.
#include "Projects/QVXCreator/DbAccess/tests/DbAccessTestSupport.h"
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/HouseNumberHandlerFDNT.h"

namespace house_number_handler_fdnt_test {

namespace {

using GeocodingTest::DescribeAll;
using GeocodingTest::Range;

// A range attribute of the type ('A' or 'B') for the name (kind "ON", "AN" or "&R" and its key).
std::vector<GdfAttributeField> RangeAttribute(
    const char16_t* type, const char16_t* kind, int32_t key, const std::vector<GdfAttributeField>& more = {})
{
    // The type comes first and the name second, and further fields follow in the order given. A
    // test that depends on field order can therefore rely on it.
    std::vector<GdfAttributeField> fields { Field(u"@A", 0, type), Field(kind, key) };
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

} // namespace

TEST(HouseNumberHandlerFDNT, AddressRangeGroups)
{
    struct Attribute {
        const char16_t* type;
        const char16_t* kind;
        int32_t key;
    };
    struct Case {
        const char* name;
        std::vector<Attribute> attributes;
        // Positions in the attribute list of the case, in the order in which the ranges are
        // selected. A B opens a group for its name, and an A of the same name that follows
        // replaces what the group holds: B, A, A ends with the attribute at 2.
        std::vector<int> selected;
        bool logged;
    } cases[] = {
        { "a B range", { { u"B", u"ON", 1 } }, { 0 }, false },
        { "B then A: the A range", { { u"B", u"ON", 1 }, { u"A", u"ON", 1 } }, { 1 }, false },
        { "B then two A: the second A", { { u"B", u"ON", 1 }, { u"A", u"ON", 1 }, { u"A", u"ON", 1 } }, { 2 }, false },
        { "an A without B is not used", { { u"A", u"ON", 1 } }, {}, false },
        { "one group per name", { { u"B", u"ON", 1 }, { u"B", u"AN", 1 }, { u"B", u"&R", 2 } }, { 0, 1, 2 }, false },
        { "an A of another name", { { u"B", u"ON", 1 }, { u"A", u"ON", 2 } }, { 0 }, false },
        { "a second B of the name", { { u"B", u"ON", 1 }, { u"B", u"ON", 1 } }, { 0 }, true },
    };
    GdfFile gdf(GdfSupplierFamily::Navteq);
    // The attributes of all the cases go into one file before it is opened, so their references
    // are kept per case for the second loop.
    std::vector<std::vector<dbReference<DbSegmentedAttribute>>> references;
    for (const Case& c : cases) {
        references.emplace_back();
        for (const Attribute& a : c.attributes)
            references.back().push_back(gdf.Attr(RangeAttribute(a.type, a.kind, a.key)));
    }
    gdf.Open();
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(cases[i].name);
        dbArray<dbReference<DbSegmentedAttribute>> attributes;
        for (const auto& reference : references[i])
            attributes.append(reference);
        LogLines log;
        // Made anew for each case, like the log, so that the message and the count belong to a
        // single call.
        AssertionRecorder assertions;
        dbArray<dbReference<DbSegmentedAttribute>> selected;
        // 77 is just an id for the message, which is expected to name it as the Oid of the line.
        HouseNumberHandlerFDNT::SelectAddressRanges(attributes, 77, selected);
        std::vector<int> indexes;
        // References are turned back into positions, so the comparison checks the order and the
        // number of the selected ranges as well as which ones they are.
        for (const auto& reference : selected)
            indexes.push_back(dbArrayIndexOf(attributes, reference));
        EXPECT_EQ(indexes, cases[i].selected);
        // Only a second B of the same name is reported, by one message and one assertion together.
        // The first B stays selected. An A without a B is left out silently.
        EXPECT_EQ(log.Has("Error in LF(Oid=77)! Logicall Address Range is not First Address Range."), cases[i].logged);
        EXPECT_EQ(assertions.Count(), cases[i].logged ? 1u : 0u);
    }
}

TEST(HouseNumberHandlerFDNT, FormatClasses)
{
    // A format character leads to kind 1 or 3. Anything else, the null character included, gives 0
    // and raises exactly one assertion, so 0 marks an unknown format.
    struct Case {
        char16_t format;
        int32_t kind;
    } cases[] = { { u'@', 1 }, { u'N', 1 }, { u'Z', 1 }, { u'1', 3 }, { u'3', 3 }, { u'4', 3 }, { u'A', 3 },
        { u'E', 3 }, { u'H', 3 }, { u'L', 3 }, { u'O', 3 }, { u'S', 3 }, { u'W', 3 }, { u'X', 3 }, { u'M', 0 },
        { u'F', 0 }, { u'2', 0 }, { 0, 0 } };
    for (const Case& c : cases) {
        AssertionRecorder assertions;
        EXPECT_EQ(HouseNumberHandlerFDNT::FormatClass(c.format), c.kind) << static_cast<char>(c.format);
        EXPECT_EQ(assertions.Count(), c.kind == 0 ? 1u : 0u);
    }
}

TEST(HouseNumberHandlerFDNT, RangesOfBothSidesInBothDirections)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    TestLine line;
    // The left side has LS, LE, @L and @8, the right side RS, RE, @R and @9. With M in @R the
    // right range is mixed and reads "Rm 3 1A-9A", while E in @L leaves the left one plain, "L 1
    // 2-10".
    line.records = { RangeAttribute(u"B", u"ON", 1,
        { Field(u"LS", 0, u"2"), Field(u"LE", 0, u"10"), Field(u"@L", 0, u"E"), Field(u"@8", 0, u"N"),
            Field(u"RS", 0, u"1A"), Field(u"RE", 0, u"9A"), Field(u"@R", 0, u"M"), Field(u"@9", 0, u"B"),
            // Other fields, and codes that begin like the range codes, are not range fields.
            Field(u"HS", 0, u"7"), Field(u"LSX", 0, u"99"), Field(u"R", 0, u"98"), Field(u"@", 0, u"Z") }) };
    const dbReference<DbLineFeature> withRanges = AddTestLine(gdf, line);
    // The same TestLine is filled again for each further line, so its records have to be replaced
    // before the next AddTestLine.
    line.records
        = { RangeAttribute(u"B", u"ON", 1, { Field(u"LS", 0, u"2"), Field(u"LE", 0, u"4"), Field(u"@8", 0, u"M") }) };
    // M is a valid value for @R above but not a number format in @8. The range is still made, with
    // type 0, and the call succeeds with one assertion.
    const dbReference<DbLineFeature> badFormat = AddTestLine(gdf, line);
    // Texts beyond Latin-1, and one longer than the handler keeps for the lines after it.
    line.records = { RangeAttribute(u"B", u"ON", 1,
        { Field(u"LS", 0, u"12\u00DF"), Field(u"LE", 0, u"40\u0416"), Field(u"@8", 0, u"B"),
            Field(u"RS", 0, u"1234567890ABCDEFGHIJKLMNOPQRST"), Field(u"RE", 0, u"9A"), Field(u"@9", 0, u"B") }) };
    const dbReference<DbLineFeature> texts = AddTestLine(gdf, line);
    gdf.Open();

    struct Case {
        dbReference<DbLineFeature> line;
        // Reversing swaps the sides and the two ends of each range: "L 1 2-10" turns into "R 1
        // 10-2". The range made from the left fields stays first in the list, now as a right one.
        bool reversed;
        std::vector<std::string> ranges;
        size_t assertions;
    } cases[] = {
        { withRanges, false, { "L 1 2-10", "Rm 3 1A-9A" }, 0 },
        { withRanges, true, { "R 1 10-2", "Lm 3 9A-1A" }, 0 },
        { badFormat, false, { "L 0 2-4" }, 1 },
        { texts, false, { "L 3 12\xC3\x9F-40\xD0\x96", "R 3 1234567890ABCDEFGHIJKLMNOPQRST-9A" }, 0 },
        { texts, true, { "R 3 40\xD0\x96-12\xC3\x9F", "L 3 9A-1234567890ABCDEFGHIJKLMNOPQRST" }, 0 },
    };
    // One handler serves all the cases, so a text it keeps from one line, such as the one of 30
    // characters, must not show up in the ranges of the next.
    HouseNumberHandlerFDNT handler;
    for (const Case& c : cases) {
        LineFeatureProxyFDNT proxy;
        // The proxy is only moved and not loaded, so the handler has to get the line's attributes
        // without a Load by the caller.
        proxy.MoveTo(c.line);
        AssertionRecorder assertions;
        WkArrayExtL<DbHouseNumberRange> ranges;
        EXPECT_TRUE(handler.CreateHouseNumberRanges(proxy, c.reversed, ranges));
        EXPECT_EQ(DescribeAll(ranges), c.ranges);
        EXPECT_EQ(assertions.Count(), c.assertions);
    }
    // One proxy moved from line to line, as the geocoding stage does: the ranges take the attributes
    // that the load of the line's values read, and never those that it read for the line before.
    LineFeatureProxyFDNT shared;
    // In the second round the proxy has loaded only the line before when the ranges are made. Its
    // attributes are then out of date and must not be used.
    for (const bool loaded : { true, false }) {
        for (const Case& c : cases) {
            // The line before is always a different one: badFormat ahead of withRanges, and
            // withRanges ahead of the others. With the same line twice, ranges made from old
            // attributes would look right.
            shared.MoveTo(c.line == withRanges ? badFormat : withRanges);
            shared.Load();
            shared.MoveTo(c.line);
            if (loaded)
                shared.Load();
            AssertionRecorder assertions;
            WkArrayExtL<DbHouseNumberRange> ranges;
            EXPECT_TRUE(handler.CreateHouseNumberRanges(shared, c.reversed, ranges));
            EXPECT_EQ(DescribeAll(ranges), c.ranges) << (loaded ? "loaded" : "loaded for the line before");
            EXPECT_EQ(assertions.Count(), c.assertions);
        }
    }
}

TEST(HouseNumberHandlerFDNT, PointAddressesLieAlongTheirRoutingEdge)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    const dbReference<DbLineFeature> line = AddTestLine(gdf, TestLine());
    // A point gets a second number only if one is given, and that number becomes a range of its
    // own. The name "12" has an empty transliteration and the others have "12a", which is why only
    // the range of 16 ends in a last number.
    auto point = [&](int32_t x, int32_t y, const std::u16string& first, const std::u16string& second) {
        GdfPointDef def;
        def.featureClassCode = 9990;
        def.position = { x, y, 0 };
        std::vector<GdfAttributeField> fields { Field(
            u"!A", 0, u"", gdf.Name(first, u"GER", first == u"12" ? u"" : u"12a")) };
        if (!second.empty())
            fields.push_back(Field(u"&B", 0, u"", gdf.Name(second)));
        def.attributes = { gdf.Attr(fields) };
        return b.AddPoint(def);
    };
    // The distances along the edge are chosen to be told apart: 40 and 70 lie on the edge from 0
    // to 100, and 400 lies past its end. The point past the end shares a relationship with the one
    // at 40, so dropping it must not cost the other.
    const auto onLine = point(40, 5, u"12", u"14");
    const auto pastEnd = point(400, 5, u"99", u"");
    const auto transliterated = point(70, -5, u"16", u"");
    // "+" side with link type 1; the other relationship has no side.
    b.AddRelationship(9911, { GdfPart::Of(line), GdfPart::Of(onLine), GdfPart::Of(pastEnd) },
        { gdf.Attr({ Field(u"&T", 1) }), b.AddAttributes({}, '+') });
    const auto noSide = b.AddRelationship(
        9911, { GdfPart::Of(line), GdfPart::Of(transliterated) }, { gdf.Attr({ Field(u"&T", 1) }) });
    gdf.Open();

    // Both ids are read in a block of their own, so the cursors are closed before the cluster
    // database is opened. One ties the guidance edge to the line, the other is expected in the log
    // message.
    uint64_t combinedId = 0;
    uint64_t relationshipId = 0;
    {
        dbCursor<DbLineFeature> lines;
        combinedId = lines.at(line)->m_combinedLineFeatureId;
        dbCursor<DbRelationship> relationships;
        relationshipId = relationships.at(noSide)->m_combinedRelationshipId;
    }
    GeocodingTest::ClusterDb cluster;
    RoutingEdgeDef def;
    def.nodeA = cluster->AddRoutingNode(0, 0);
    def.nodeB = cluster->AddRoutingNode(100, 0);
    GuidanceEdgeDef guidance;
    guidance.coords = { { 0, 0 }, { 100, 0 } };
    guidance.lineFeature = combinedId;
    def.guidance = { guidance };
    const dbReference<DbRoutingEdge> edge = cluster->AddRoutingEdge(def);
    // The map is keyed by the object id of the line, while the guidance edge above carries its
    // combined id. Both have to name the same line, and the entry must exist before the handler
    // looks for the edge.
    DbRoutingEdgeMap::Insert(static_cast<int32_t>(line.getOid()), edge);

    HouseNumberHandlerFDNT handler;
    for (const bool reversed : { false, true }) {
        LineFeatureProxyFDNT proxy;
        proxy.MoveTo(line);
        LogLines log;
        WkArrayExtL<DbHouseNumberRange> ranges;
        EXPECT_TRUE(handler.CreateHouseNumberRanges(proxy, reversed, ranges));
        // The point beyond the end of the line does not fall on the edge and is dropped.
        ASSERT_EQ(ranges.GetSize(), 3);
        // "+" is the right side seen from node A.
        EXPECT_EQ(GeocodingTest::Describe(ranges[0]), std::string(reversed ? "L" : "R") + " 5 12-");
        EXPECT_EQ(GeocodingTest::Describe(ranges[1]), std::string(reversed ? "L" : "R") + " 6 14-");
        // The ranges of 12 and 14 come from one point and so share its distance from node A.
        EXPECT_EQ(ranges[0].m_offsetLengthFromPointA, ranges[1].m_offsetLengthFromPointA);
        EXPECT_GT(ranges[0].m_offsetLengthFromPointA, 0);
        EXPECT_TRUE(ranges[0].m_refRoutingEdge.isNull());
        // Without side the "-" side, and the transliteration as last number.
        EXPECT_EQ(GeocodingTest::Describe(ranges[2]), std::string(reversed ? "R" : "L") + " 5 16-12a");
        // The point at x 70 lies farther from A than the one at 40 in both rounds. Reversing
        // changes the sides but not the end from which the distance is measured.
        EXPECT_GT(ranges[2].m_offsetLengthFromPointA, ranges[0].m_offsetLengthFromPointA);
        // The message names the combined id of the relationship, not its object id, and is
        // expected in each of the two directions.
        EXPECT_TRUE(log.Has("Missing Side Of Line Information in Point Address Relationship ID="
            + std::to_string(relationshipId) + "!"));
    }
}

TEST(HouseNumberHandlers, MergingPasses)
{
    struct Case {
        const char* name;
        // Range makes type 1 and not mixed unless told otherwise. Such numbers advance by two, so
        // 9 and 11 touch but 9 and 13 don't, nor do 9 and 10. A mixed range advances by one and
        // joins 9 with 10.
        std::vector<DbHouseNumberRange> ranges;
        std::vector<std::string> merged;
    } cases[] = {
        { "three touching ranges become one",
            { Range(true, "1", "9"), Range(true, "11", "19"), Range(true, "21", "29") }, { "L 1 1-29" } },
        { "the joined range runs downwards as the first", { Range(true, "19", "11"), Range(true, "9", "1") },
            { "L 1 19-1" } },
        { "other sides never join", { Range(true, "1", "9"), Range(false, "11", "19") }, { "L 1 1-9", "R 1 11-19" } },
        { "a gap wider than one step", { Range(true, "1", "9"), Range(true, "13", "19") }, { "L 1 1-9", "L 1 13-19" } },
        { "other parities", { Range(true, "1", "9"), Range(true, "10", "20") }, { "L 1 1-9", "L 1 10-20" } },
        { "mixed ranges close a gap of one", { Range(true, "1", "9", 1, true), Range(true, "10", "20", 1, true) },
            { "Lm 1 1-20" } },
        { "single numbers do not join", { Range(true, "1", "1", 2), Range(true, "3", "3", 2) },
            { "L 2 1-1", "L 2 3-3" } },
        // The first range meets the third only through the second, which lies on its side: the scan
        // for the first stops there, and the next pass joins what the first pass made.
        { "a scan stops at the first range of its side",
            { Range(true, "1", "9"), Range(true, "31", "39"), Range(true, "11", "19"), Range(true, "21", "29") },
            { "L 1 1-39" } },
    };
    for (const Case& c : cases) {
        WkArrayExtL<DbHouseNumberRange> ranges;
        for (const DbHouseNumberRange& range : c.ranges)
            ranges.Add(range);
        // Merges in place, hence the copy of the case's ranges. In the last case 1-9 doesn't touch
        // its neighbour 31-39, but 11-19 and 21-29 make 11-29, which then touches 31-39. Only
        // after that is there something at 11 for 1-9 to join, so a single pass would not be
        // enough.
        HouseNumberHandlerFI::MergeRanges(ranges);
        EXPECT_EQ(DescribeAll(ranges), c.merged) << c.name;
    }
    // A joined range keeps the rest of the first: its distance from end A and its edge.
    WkArrayExtL<DbHouseNumberRange> ranges;
    DbHouseNumberRange first = Range(true, "1", "9");
    first.m_offsetLengthFromPointA = 40;
    // The id 7 needs no edge behind it, since the reference is only compared and never loaded.
    first.m_refRoutingEdge = dbReference<DbRoutingEdge>(7);
    ranges.Add(first);
    ranges.Add(Range(true, "11", "19"));
    HouseNumberHandlerFI::MergeRanges(ranges);
    // An assert and not an expect, because the lines after it read the first element.
    ASSERT_EQ(DescribeAll(ranges), std::vector<std::string> { "L 1 1-19" });
    EXPECT_EQ(ranges[0].m_offsetLengthFromPointA, 40);
    EXPECT_EQ(ranges[0].m_refRoutingEdge.getOid(), 7u);
}

// An empty text counts as numeric, so a caller that needs a number has to test for emptiness
// itself.
TEST(HouseNumberHandlers, NumericTextsHoldDigitsAlone)
{
    struct Case {
        const char* text;
        bool numeric;
    } const cases[] = {
        { "", true },
        { "0", true },
        { "9", true },
        { "1205", true },
        { "12a", false },
        { "a12", false },
        { "1 2", false },
        // The characters next to the digits.
        { "/", false },
        { ":", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HouseNumberHandlerFI::IsNumeric(ZtString(c.text)), c.numeric) << '"' << c.text << '"';
}

TEST(HouseNumberHandlers, CheckFindsOverlaps)
{
    struct Case {
        // Ranges clash only on the same side and only if they can share a number. The odd 1-9 and
        // the even 2-10 don't, but once one of the two is mixed they do. The two equal ranges of
        // type 3 with letters pass, so equal texts alone are no overlap.
        std::vector<DbHouseNumberRange> ranges;
        bool ok;
    } cases[] = {
        { { Range(true, "1", "9"), Range(true, "11", "19") }, true },
        { { Range(true, "1", "9"), Range(true, "5", "19") }, false },
        { { Range(true, "1", "9"), Range(false, "1", "9") }, true },
        { { Range(true, "1", "9"), Range(true, "2", "10") }, true },
        { { Range(true, "1", "9", 1, true), Range(true, "2", "10") }, false },
        { { Range(true, "1a", "9a", 3), Range(true, "1a", "9a", 3) }, true },
    };
    HouseNumberHandlerFDNT handler;
    for (const Case& c : cases) {
        WkArrayExtL<DbHouseNumberRange> ranges;
        for (const DbHouseNumberRange& range : c.ranges)
            ranges.Add(range);
        // The message reads two ranges, so every case needs at least two. It is only put together
        // when the expectation fails, and a shorter case would go unnoticed until then.
        EXPECT_EQ(handler.CheckHouseNumberRanges(ranges), c.ok)
            << DescribeAll(ranges)[0] << " " << DescribeAll(ranges)[1];
    }
}

} // namespace house_number_handler_fdnt_test
