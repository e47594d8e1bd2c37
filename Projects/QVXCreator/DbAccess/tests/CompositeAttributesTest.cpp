// The TeleAtlas composite attributes, fed component by component as the proxies feed them, and the
// resolver ids they dispatch on.
#include "DbAccessTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7FFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeAlternateNameFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeBPFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeDNFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeHNRangeFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeOfficialNameFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositePlaceNameFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRDFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRelationshipElementFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRouteNumberConnectingInfoFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRouteNumberInfoFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeSPFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeStreetIdFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeTRFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

namespace composite_attributes_test {

namespace {

struct Component {
    const char16_t* code;
    int32_t value = 0;
    oid_t name = 0;
    const char16_t* text = u"";
};

struct Step {
    bool consumed;
    bool finished;
    bool operator==(const Step& other) const { return consumed == other.consumed && finished == other.finished; }
};

std::ostream& operator<<(std::ostream& out, const Step& step)
{
    return out << "{" << step.consumed << "," << step.finished << "}";
}

constexpr Step kTaken { true, false };
constexpr Step kDone { true, true };
constexpr Step kEnds { false, true };
constexpr Step kNeither { false, false };

// An entry set aside by a proxy before the composite opens.
GDFAttributeValue SetAside(const char* code, int32_t value, oid_t name = 0)
{
    GDFAttributeType type;
    AttributeResolverFDTA::GetInstance().GetAttribute(ZtString(code), type);
    return GDFAttributeValue(type, name ? GDFName(dbReference<DbName>(name)) : GDFName(), value, 0, 0);
}

// Opens the composite (Begin) and feeds the components in order, both flags false before each.
std::vector<Step> Feed(CompositeAttribute& composite, WkArrayExtL<GDFAttributeValue>& others,
    std::initializer_list<Component> components, bool begin = true)
{
    if (begin)
        composite.Begin(others);
    std::vector<Step> steps;
    for (const Component& component : components) {
        DbFieldEntry entry;
        entry.m_type = component.code;
        entry.m_valueInt = component.value;
        entry.m_valueString = component.text;
        entry.m_name = dbReference<DbName>(component.name);
        bool consumed = false;
        bool finished = false;
        composite.ProcessComponent(entry, others, consumed, finished);
        steps.push_back({ consumed, finished });
    }
    return steps;
}

oid_t NameOid(const GDFName& name)
{
    return name.IsReference() ? name.GetNameId().getOid() : 0;
}

} // namespace

TEST(AttributeResolverFDTA, IdsOfTheTable)
{
    struct Case {
        const char* code;
        int32_t id;
        int32_t kind;
    } cases[] = { { "AN", 1, 4 }, { "ON", 30, 4 }, { "VT", 147, 2 }, { "ADDR", 96, 8 }, { "CONC", 196, 8 },
        { "2L", 226, 5 }, { "5M", 158, 3 }, { "9X", 191, 2 }, { "IC", 28, 3 }, { "TZ", 153, 3 }, { "OC", 97, 3 } };
    for (const Case& c : cases) {
        GDFAttributeType type;
        AttributeResolverFDTA::GetInstance().GetAttribute(ZtString(c.code), type);
        EXPECT_EQ(type.m_id, c.id) << c.code;
        EXPECT_EQ(type.m_kind, c.kind) << c.code;
        EXPECT_EQ(Utf8(type.m_code), c.code);
    }
}

TEST(AttributeResolverFDTA, UnknownCodesAreLoggedOnce)
{
    LogLines log;
    for (const char* code : { "Q9", "on", "Q9", "on" }) {
        GDFAttributeType type;
        AttributeResolverFDTA::GetInstance().GetAttribute(ZtString(code), type);
        EXPECT_EQ(type.m_id, 0) << code;
        EXPECT_EQ(Utf8(type.m_code), code);
    }
    EXPECT_EQ(log.Count("AttributeResolverFDTA::GetAttribute(): Cannot find Attribute in static Map 'Q9'"), 1);
    EXPECT_EQ(log.Count("AttributeResolverFDTA::GetAttribute(): Cannot find Attribute in static Map 'on'"), 1);
    // No code of the table resolves to 145.
    GDFAttributeType vt;
    AttributeResolverFDTA::GetInstance().GetAttribute(ZtString("VT"), vt);
    EXPECT_NE(vt.m_id, 145);
}

TEST(CompositeAttributes, OfficialName)
{
    {
        // An "8D" set aside just before the name qualifies it.
        CompositeOfficialNameFDTA name;
        WkArrayExtL<GDFAttributeValue> others;
        others.Add(SetAside("8D", 5));
        EXPECT_EQ(Feed(name, others, { { u"ON", 0, 11 }, { u"7A", 2 } }), (std::vector<Step> { kTaken, kDone }));
        EXPECT_EQ(name.m_value8D.m_value, 5);
        EXPECT_EQ(NameOid(name.m_name), 11u);
        EXPECT_EQ(name.m_value7A.m_value, 2);
        EXPECT_EQ(others.GetSize(), 0);
    }
    {
        CompositeOfficialNameFDTA name;
        WkArrayExtL<GDFAttributeValue> others;
        others.Add(SetAside("WT", 5));
        Feed(name, others, { { u"ON", 0, 11 }, { u"7A", 1 } });
        EXPECT_TRUE(name.m_value8D.m_present);
        EXPECT_EQ(name.m_value8D.m_value, 0);
        EXPECT_EQ(name.m_part7G.m_value7V.m_value, 1);
        EXPECT_FALSE(name.m_part7G.m_value7G.m_present);
        EXPECT_EQ(others.GetSize(), 1) << "only an 8D is taken";
    }
    {
        // Two "7V" are parked; the "7G" part takes the last one.
        CompositeOfficialNameFDTA name;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(name, others, { { u"ON", 0, 11 }, { u"7V", 3 }, { u"7V", 4 }, { u"7G", 7 }, { u"7A", 1 } }),
            (std::vector<Step> { kTaken, kTaken, kTaken, kTaken, kDone }));
        EXPECT_EQ(name.m_part7G.m_value7V.m_value, 4);
        EXPECT_EQ(name.m_part7G.m_value7G.m_value, 7);
        ASSERT_EQ(others.GetSize(), 1);
        EXPECT_EQ(others[0].m_value, 3);
    }
    {
        // A second "ON" (position 2, below the next position 3) ends the first name.
        CompositeOfficialNameFDTA name;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(name, others, { { u"ON", 0, 11 }, { u"ON", 0, 12 } }), (std::vector<Step> { kTaken, kEnds }));
        EXPECT_EQ(NameOid(name.m_name), 11u);
    }
}

TEST(CompositeAttributes, AlternateNameStaysOpenAfterItsType)
{
    CompositeAlternateNameFDTA name;
    WkArrayExtL<GDFAttributeValue> others;
    EXPECT_EQ(Feed(name, others, { { u"AN", 0, 4 }, { u"7B", 3 }, { u"7G", 2 } }),
        (std::vector<Step> { kTaken, kTaken, kEnds }));
    EXPECT_EQ(name.m_value7B.m_value, 3);
    EXPECT_FALSE(name.m_part7G.m_value7G.m_present);
}

TEST(CompositeAttributes, RouteNumberWithConnections)
{
    CompositeRouteNumberInfoFDTA route;
    WkArrayExtL<GDFAttributeValue> others;
    EXPECT_EQ(Feed(route, others,
                  { { u"6W", 2 }, { u"RN", 0, 21 }, { u"RJ", 0, 31 }, { u"RJ", 0, 32 }, { u"7A", 1 }, { u"RJ", 0, 33 },
                      { u"7A", 2 }, { u"6W", 3 } }),
        (std::vector<Step> { kTaken, kTaken, kTaken, kTaken, kTaken, kTaken, kTaken, kEnds }));
    EXPECT_EQ(route.m_value6W.m_value, 2);
    EXPECT_EQ(NameOid(route.m_name), 21u);
    ASSERT_EQ(route.m_items.GetSize(), 2);
    EXPECT_EQ(NameOid(route.m_items[0].m_nameRJ), 32u) << "the second RJ replaces the name of the open item";
    EXPECT_EQ(route.m_items[0].m_value7A.m_value, 1);
    EXPECT_EQ(NameOid(route.m_items[1].m_nameRJ), 33u);
    EXPECT_EQ(route.m_items[1].m_value7A.m_value, 2);

    CompositeRouteNumberInfoFDTA direction;
    EXPECT_EQ(Feed(direction, others, { { u"6W", 1 }, { u"RN", 0, 21 }, { u"7V", 2 }, { u"7G", 3 }, { u"RV", 0, 5 } }),
        (std::vector<Step> { kTaken, kTaken, kTaken, kTaken, kEnds }));
    EXPECT_EQ(direction.m_part7G.m_value7G.m_value, 3);
    EXPECT_EQ(direction.m_part7G.m_value7V.m_value, 2);
    EXPECT_EQ(others.GetSize(), 0);
}

TEST(CompositeAttributes, HouseNumberRange)
{
    {
        CompositeHNRangeFDTA range;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(range, others,
                      { { u"HS", 1 }, { u"4L", 2 }, { u"4R", 3 }, { u"LI", 0, 7 }, { u"LI", 0, 8 }, { u"4L", 9 } }),
            (std::vector<Step> { kTaken, kTaken, kTaken, kTaken, kTaken, kEnds }));
        ASSERT_EQ(range.m_namesLI.GetSize(), 2);
        EXPECT_EQ(NameOid(range.m_namesLI[1]), 8u);
        EXPECT_EQ(range.m_value4L.m_value, 2);
    }
    {
        // A part collects its "6I" before the range goes on.
        AssertionRecorder assertions;
        CompositeHNRangeFDTA range;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(range, others,
                      { { u"HS", 1 }, { u"RS", 0, 41 }, { u"6I", 12 }, { u"LS", 0, 42 }, { u"RI", 0, 43 },
                          { u"RS", 0, 44 } }),
            (std::vector<Step> { kTaken, kTaken, kTaken, kTaken, kTaken, kEnds }));
        EXPECT_EQ(NameOid(range.m_partRS.m_name), 41u);
        EXPECT_EQ(range.m_partRS.m_value6I, 12);
        EXPECT_EQ(NameOid(range.m_partLS.m_name), 42u);
        EXPECT_FALSE(range.m_partLS.m_has6I);
        EXPECT_EQ(range.m_namesRI.GetSize(), 1);
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

TEST(CompositeAttributes, SingleRunsEndOnTheirLastComponent)
{
    {
        CompositeTRFDTA toll;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(toll, others, { { u"TR", 1 } }), (std::vector<Step> { kDone }));
        EXPECT_EQ(toll.m_value7V.m_value, 1);
    }
    {
        CompositeDNFDTA dynamic;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(dynamic, others, { { u"DN", 1 }, { u"7V", 2 } }), (std::vector<Step> { kTaken, kDone }));
        EXPECT_TRUE(dynamic.m_valueDN && dynamic.m_presentDN);
        EXPECT_EQ(dynamic.m_value7V.m_value, 2);
    }
    {
        Composite7FFDTA lanes;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(lanes, others, { { u"7F", 2 }, { u"VP", 1 }, { u"LD", 0, 9 } }),
            (std::vector<Step> { kTaken, kTaken, kDone }));
        EXPECT_FALSE(lanes.m_valueVT.m_present);
        EXPECT_EQ(NameOid(lanes.m_nameLD), 9u);
    }
    {
        CompositeRDFDTA tmc;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(tmc, others, { { u"RD", 0, 3 }, { u"6K", 0, 0, u"A5 Nord" }, { u"1L", 4 }, { u"RD", 0, 5 } }),
            (std::vector<Step> { kTaken, kTaken, kTaken, kEnds }));
        EXPECT_TRUE(tmc.m_has6K);
        EXPECT_EQ(Utf8(tmc.m_name6K.GetText()), "A5 Nord");
    }
    {
        // Unsigned values keep their bits after the report.
        AssertionRecorder assertions;
        CompositeSPFDTA speed;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(speed, others, { { u"SP", -1 }, { u"1N", 2 }, { u"LD", 0, 1 } }),
            (std::vector<Step> { kTaken, kTaken, kDone }));
        EXPECT_EQ(speed.m_valueSP, 0xFFFFFFFFu);
        EXPECT_EQ(speed.m_value1O, 1u);
        EXPECT_EQ(assertions.Count(), 1u);
    }
    {
        CompositeBPFDTA bp;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(bp, others, { { u"BP", 1 }, { u"Q9", 1 } }), (std::vector<Step> { kTaken, kEnds }))
            << "an unknown code ends a composite";
    }
}

TEST(CompositeAttributes, StreetIdRefusesForeignCodesWithoutEnding)
{
    AssertionRecorder assertions;
    CompositeStreetIdFDTA street;
    WkArrayExtL<GDFAttributeValue> others;
    others.Add(SetAside("8D", 2));
    EXPECT_EQ(Feed(street, others, { { u"ON", 0, 1 }, { u"7I", 0, 6 } }), (std::vector<Step> { kNeither, kDone }));
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(street.m_value8D.m_value, 2);
    EXPECT_EQ(NameOid(street.m_name), 6u);
}

TEST(CompositeAttributes, PlaceName)
{
    {
        // Set aside: an "8D" and then a "5M"; both are taken back.
        CompositePlaceNameFDTA place;
        WkArrayExtL<GDFAttributeValue> others;
        others.Add(SetAside("WT", 9));
        others.Add(SetAside("8D", 1));
        others.Add(SetAside("5M", 0, 51));
        EXPECT_EQ(Feed(place, others, { { u"5S", 0, 52 } }), (std::vector<Step> { kDone }));
        EXPECT_EQ(NameOid(place.m_name5M), 51u);
        EXPECT_EQ(place.m_value8D.m_value, 1);
        ASSERT_EQ(place.m_names5S.GetSize(), 1);
        EXPECT_EQ(others.GetSize(), 1);
    }
    {
        CompositePlaceNameFDTA place;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(place, others, { { u"5M", 0, 51 }, { u"ON", 0, 1 } }), (std::vector<Step> { kTaken, kEnds }));
        EXPECT_TRUE(place.m_value8D.m_present);
        EXPECT_EQ(place.m_value8D.m_value, 0) << "both sides";
        EXPECT_EQ(place.m_names5S.GetSize(), 0);
    }
    {
        // Opened without Begin (as the area proxy opens it) the "5M" is taken as well.
        CompositePlaceNameFDTA place;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(
            Feed(place, others, { { u"5M", 0, 51 }, { u"5S", 0, 52 } }, false), (std::vector<Step> { kTaken, kDone }));
    }
}

TEST(CompositeAttributes, RouteNumberConnectingInfoBefore2008_10)
{
    ClusterCountries cluster({}, 1, 2008, 9);
    {
        // The route number of a plain "RN" just before the composite is taken over.
        CompositeRouteNumberConnectingInfoFDTA info;
        WkArrayExtL<GDFAttributeValue> others;
        others.Add(SetAside("RN", 0, 21));
        AssertionRecorder assertions;
        EXPECT_EQ(Feed(info, others, { { u"6W", 3 }, { u"6K", 1 }, { u"6K", 2 }, { u"7A", 1 } }),
            (std::vector<Step> { kTaken, kTaken, kEnds, kEnds }));
        EXPECT_EQ(NameOid(info.m_routeNumberInfo.m_name), 21u);
        EXPECT_EQ(info.m_routeNumberInfo.m_value6W.m_value, 3);
        ASSERT_EQ(info.m_connectingInfos.GetSize(), 1) << "a second 6K lies behind the next position";
        EXPECT_EQ(info.m_connectingInfos[0].m_value, 1);
        EXPECT_EQ(others.GetSize(), 0);
        EXPECT_EQ(assertions.Count(), 0u);
    }
    {
        // "RN" inside the composite is set aside as a plain entry, for the composite that follows.
        CompositeRouteNumberConnectingInfoFDTA info;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(info, others, { { u"RN", 5, 22 }, { u"6W", 4 }, { u"RV", 0, 23 } }),
            (std::vector<Step> { kTaken, kTaken, kEnds }));
        EXPECT_EQ(info.m_routeNumberInfo.m_value6W.m_value, 4);
        EXPECT_FALSE(info.m_routeNumberInfo.m_name.IsValid());
        ASSERT_EQ(others.GetSize(), 1);
        EXPECT_EQ(others[0].m_value, 5);
    }
}

TEST(CompositeAttributes, RouteNumberConnectingInfoSince2008_10)
{
    ClusterCountries cluster({}, 1, 2008, 10);
    CompositeRouteNumberConnectingInfoFDTA info;
    WkArrayExtL<GDFAttributeValue> others;
    others.Add(SetAside("RN", 0, 21));
    EXPECT_EQ(Feed(info, others, { { u"6W", 3 }, { u"RN", 0, 22 } }), (std::vector<Step> { kTaken, kEnds }));
    EXPECT_EQ(NameOid(info.m_routeNumberInfo.m_name), 21u);
    EXPECT_EQ(info.m_routeNumberInfo.m_value6W.m_value, 3);

    CompositeRouteNumberConnectingInfoFDTA fresh;
    WkArrayExtL<GDFAttributeValue> none;
    EXPECT_EQ(Feed(fresh, none, { { u"RN", 0, 22 } }), (std::vector<Step> { kEnds }));
}

TEST(CompositeAttributes, RelationshipElement)
{
    {
        CompositeRelationshipElementFDTA element;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(element, others,
                      { { u"4J", 1 }, { u"4K", 2 }, { u"4G", 0, 31 }, { u"4G", 0, 32 }, { u"4H", 7 }, { u"6W", 2 },
                          { u"RN", 0, 33 }, { u"4E", 0, 34 }, { u"6K", 1 } }),
            (std::vector<Step> { kTaken, kTaken, kTaken, kTaken, kTaken, kTaken, kTaken, kTaken, kDone }));
        EXPECT_EQ(element.m_value4J.m_value, 1);
        EXPECT_EQ(element.m_value4K.m_value, 2);
        EXPECT_TRUE(element.m_value4M.m_present) << "4M counts as present from the start";
        EXPECT_EQ(NameOid(element.m_name4G), 32u) << "the later name of a code is kept";
        EXPECT_EQ(NameOid(element.m_name4E), 34u);
        EXPECT_EQ(element.m_value4H.m_value, 7);
        EXPECT_EQ(element.m_routeNumberInfo.m_value6W.m_value, 2);
        EXPECT_EQ(NameOid(element.m_routeNumberInfo.m_name), 33u);
        EXPECT_EQ(element.m_value6K.m_value, 1);
    }
    {
        // "4K" before "4J": the "4J" lies below the next position and ends the element.
        CompositeRelationshipElementFDTA element;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(element, others, { { u"4K", 1 }, { u"4J", 2 } }), (std::vector<Step> { kTaken, kEnds }));
        EXPECT_FALSE(element.m_value4J.m_present);
    }
    {
        CompositeRelationshipElementFDTA element;
        WkArrayExtL<GDFAttributeValue> others;
        EXPECT_EQ(Feed(element, others, { { u"4J", 1 }, { u"ON", 0, 31 } }), (std::vector<Step> { kTaken, kEnds }));
    }
}

} // namespace composite_attributes_test
