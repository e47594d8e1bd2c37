// Map line element providers: the query texts of both families, the groups of a layer (boundary
// lines per export zone without duplicates, roads, the other categories) and the acceptance rules.
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/tests/DbAccessTestSupport.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/Lines/MapLineElementProviderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/Lines/MapLineElementProviderFDTA.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace map_line_element_provider_test {

namespace {

GdfAttributeField Field(const char16_t* type, int32_t value)
{
    GdfAttributeField field;
    field.type = type;
    field.valueInt = value;
    return field;
}

// A line layer with only the given keys: Boolean keys set, Int32 keys with their values (the road
// and boundary limits -1 unless given).
MapLayerConfigurationLines LineLayer(
    const std::vector<int32_t>& booleans, const std::map<int32_t, int32_t>& values = {})
{
    MapLayerConfigurationLines layer;
    layer.SetLayerId(2);
    for (int32_t key = 0; key <= 10; key++)
        layer.m_content.SetBooleanValue(key, false);
    // Keys 12 to 14 need -1 for "not wanted", because 0 is a real limit that still admits class or
    // order 0. Keys 15 to 18 start at 0.
    for (int32_t key = 12; key <= 18; key++)
        layer.m_content.SetInt32Value(key, key <= 14 ? -1 : 0);
    for (int32_t key : booleans)
        layer.m_content.SetBooleanValue(key, true);
    for (const auto& value : values)
        layer.m_content.SetInt32Value(value.first, value.second);
    layer.m_lowerBound = 100;
    layer.m_upperBound = 1000;
    return layer;
}

// Holds the database file and the names of its lines for the tests of the first family. GoogleTest
// creates a new fixture for each test, so ids and names never carry over. A test adds its lines,
// opens the file and then compares the groups by name.
class LineProviderNT : public ::testing::Test {
protected:
    // Adds a line and remembers its name. The defaults describe a road of class 2 that is no ramp,
    // so a test states only what matters to it.
    uint32_t Line(const char* name, int32_t featureClass, const std::vector<GdfAttributeField>& fields,
        std::vector<DbCoordXYZ> coordinates = {}, int8_t roadClass = 2, int8_t formOfWay = 3, bool ramp = false,
        uint32_t zone = 1)
    {
        GdfLineDef def;
        def.featureClassCode = featureClass;
        def.coordinates = coordinates.empty() ? std::vector<DbCoordXYZ> { { 0, 0, 0 }, { 100, 0, 0 } } : coordinates;
        // Both class members get the same value, since the first family's road query reads
        // m_functionalRoadClass and the second's m_net2Class.
        def.generalAttributes.m_functionalRoadClass = roadClass;
        def.generalAttributes.m_net2Class = roadClass;
        def.generalAttributes.m_formOfWay = formOfWay;
        def.generalAttributes.m_ramp = ramp;
        def.exportZone = zone;
        if (!fields.empty())
            def.attributes.push_back(m_gdf.Attr(fields));
        const uint32_t id = m_gdf.Builder().AddLine(def).getOid();
        m_names[id] = name;
        return id;
    }
    // Translates the groups of ids into names, keeping the order of groups and lines, and checks
    // that GetLines returns the number of lines over all groups.
    std::vector<std::vector<std::string>> Groups(
        MapLineElementProviderFD& provider, const MapLayerConfigurationLines& layer)
    {
        MapLineFeatureGroups groups;
        const int32_t count = provider.GetLines(layer, groups);
        std::vector<std::vector<std::string>> result;
        int32_t total = 0;
        for (int32_t g = 0; g < groups.GetSize(); g++) {
            result.emplace_back();
            for (int32_t i = 0; i < groups[g].GetSize(); i++)
                result.back().push_back(m_names[groups[g][i]]);
            total += groups[g].GetSize();
        }
        EXPECT_EQ(count, total);
        return result;
    }

    GdfFile m_gdf { GdfSupplierFamily::Navteq };
    std::map<uint32_t, std::string> m_names;
};

} // namespace

TEST(MapLineElementProviders, QueryTexts)
{
    MapLineElementProviderFDNT first;
    MapLineElementProviderFDTA second;
    // The limit is written out as a list, so 2 gives (0,1,2). A limit of -1 drops the class
    // condition and leaves every road element and ferry selected.
    EXPECT_EQ(first.GetRoadQuery(0, 2),
        "(m_featureClassCode in (4110,4130) and m_generalAttributes.m_functionalRoadClass in (0,1,2))");
    EXPECT_EQ(first.GetRoadQuery(0, -1), "(m_featureClassCode in (4110,4130))");
    EXPECT_EQ(
        second.GetRoadQuery(0, 1), "(m_featureClassCode in (4110,4130) and m_generalAttributes.m_net2Class in (0,1))");
    // The families keep the order in different fields and on different scales: the same limit 2 is
    // compared as 2 with field '12' and as 22 with field 'BX'.
    EXPECT_EQ(first.GetBoundaryQuery(2),
        "m_featureClassCode=1199 and exists i: ( exists j:(m_segAttributeList[i].m_fieldList[j].m_type = '12' and "
        "m_segAttributeList[i].m_fieldList[j].m_valueInt <= 2 ))");
    EXPECT_EQ(second.GetBoundaryQuery(2),
        "m_featureClassCode=1199 and exists i: ( exists j:(m_segAttributeList[i].m_fieldList[j].m_type = 'BX' and "
        "m_segAttributeList[i].m_fieldList[j].m_valueInt <= 22 ))");
    WkArrayExtL<int32_t, int32_t> classes;
    for (int32_t c : { 4310, 4210, 7190 })
        classes.Add(c);
    // The classes appear in the order they were added; they are not sorted.
    EXPECT_EQ(MapLineElementProviderFD::GetClassQuery(classes), "m_featureClassCode in (4310,4210,7190)");
    struct Case {
        uint32_t category;
        std::vector<int32_t> first;
        std::vector<int32_t> second;
    };
    // An empty list means that the family has no class for the category: AddFeatureClasses must
    // then return false and add nothing. Category 11 has none in either family.
    const Case cases[] = { { 0, { 4210 }, { 4210 } }, { 4, { 4110 }, {} }, { 6, {}, { 9315 } },
        { 9, { 4130 }, { 4130 } }, { 10, { 10000 }, {} }, { 16, { 7190 }, {} }, { 11, {}, {} } };
    for (const Case& test : cases) {
        WkArrayExtL<int32_t, int32_t> a;
        WkArrayExtL<int32_t, int32_t> b;
        EXPECT_EQ(first.AddFeatureClasses(test.category, a), !test.first.empty()) << test.category;
        EXPECT_EQ(second.AddFeatureClasses(test.category, b), !test.second.empty()) << test.category;
        EXPECT_EQ(std::vector<int32_t>(a.GetData(), a.GetData() + a.GetSize()), test.first);
        EXPECT_EQ(std::vector<int32_t>(b.GetData(), b.GetData() + b.GetSize()), test.second);
    }
}

TEST_F(LineProviderNT, BoundaryLinesPerZoneWithoutDuplicates)
{
    // Zone 2 is listed before zone 1, and the groups expected below come in that order too. Zone 3
    // has no lines and yields no group.
    m_gdf.Builder().SetConfigTexts({ u"fixture.gdf" }, { u"DEU" }, { { 2, u"B" }, { 1, u"A" }, { 3, u"C" } });
    const std::vector<DbCoordXYZ> shared = { { 0, 0, 0 }, { 50, 50, 0 }, { 100, 0, 0 } };
    // The same geometry twice: the line of the lower first order takes the place of the first.
    GdfPointDef start;
    // The boundary lines all begin at this point, which has to exist before a line can refer to
    // it.
    start.position = DbCoordXYZ { 0, 0, 0 };
    const dbReference<DbPointFeature> from = m_gdf.Builder().AddPoint(start);
    // Used instead of Line because these lines need a start point; the order goes into field "12",
    // which the boundary query compares with the limit.
    auto boundary = [&](const char* name, int32_t order, std::vector<DbCoordXYZ> coords, uint32_t zone) {
        GdfLineDef def;
        def.featureClassCode = 1199;
        def.coordinates = coords;
        def.from = from;
        def.exportZone = zone;
        def.attributes.push_back(m_gdf.Attr({ Field(u"12", order) }));
        m_names[m_gdf.Builder().AddLine(def).getOid()] = name;
    };
    // With limit 1 the district of order 3 is not selected. State and country have equal
    // coordinates, so order 0 wins over order 1 and the country moves to the front. A height of 1
    // instead of 0 at the middle point is enough to make "other heights" a line of its own.
    boundary("state", 1, shared, 1);
    boundary("country", 0, shared, 1);
    boundary("other heights", 1, { { 0, 0, 0 }, { 50, 50, 1 }, { 100, 0, 0 } }, 1);
    boundary("district", 3, { { 0, 0, 0 }, { 0, 100, 0 } }, 1);
    boundary("zone 2", 1, { { 0, 0, 0 }, { 0, 200, 0 } }, 2);
    m_gdf.Open();
    MapLineElementProviderFDNT provider;
    EXPECT_EQ(Groups(provider, LineLayer({}, { { 12, 1 } })),
        (std::vector<std::vector<std::string>> { { "zone 2" }, { "country", "other heights" } }));
    // With all limits at -1 there is no group at all, not even an empty one.
    EXPECT_TRUE(Groups(provider, LineLayer({})).empty());
}

TEST_F(LineProviderNT, RoadsAndOtherCategoriesOfALayer)
{
    // Each line is there to pass or fail one rule. The two of class 4 differ only in form of way,
    // and "ramp" differs from "class 1" only in its ramp flag.
    Line("class 1", 4110, {}, {}, 1);
    Line("class 4 motorway", 4110, {}, {}, 4, 1);
    Line("class 4", 4110, {}, {}, 4);
    Line("ramp", 4110, {}, {}, 1, 3, true);
    Line("ferry", 4130, {}, {}, 1);
    Line("river", 4310, {});
    Line("river of display class 4", 4310, { Field(u"DC", 4) });
    Line("railway", 4210, {});
    Line("contour 50", 7190, { Field(u"KH", 50) });
    Line("contour -100", 7190, { Field(u"KH", -100) });
    Line("contour 25", 7190, { Field(u"KH", 25) });
    Line("hiking trail", 4110, { Field(u"3W", 1) }, {}, 5);
    Line("shape polyline below the layer", 10000, { Field(u">+", 50) });
    Line("shape polyline", 10000, {});
    m_gdf.Open();
    MapLineElementProviderFDNT provider;
    // Roads up to class 2 with controlled access, water display classes up to 3, contour lines every
    // 50 m, railways and shape polylines.
    const MapLayerConfigurationLines layer
        = LineLayer({ 0, 1, 3, 10 }, { { 13, 2 }, { 16, 50 }, { 17, 3 }, { 18, 1 } });
    // Class 4 exceeds the limit 2 and gets in only as a motorway; the ramp is left out despite its
    // class 1. Display class 4 exceeds 3. Contours must be multiples of 50, so -100 passes and 25
    // does not. The polyline with the value 50 lies below the layer's lower bound of 100.
    EXPECT_EQ(Groups(provider, layer),
        (std::vector<std::vector<std::string>> { { "class 1", "class 4 motorway", "ferry" },
            { "river", "railway", "contour 50", "contour -100", "shape polyline" } }));
    // Hiking trails and ferries are asked for by their classes too: the class query takes every road
    // element and ferry again, and the rules keep those of the layer (hiking trails of kind 1 besides).
    // What the road group holds stays out of the other group, so that no road becomes two edges.
    EXPECT_EQ(Groups(provider, LineLayer({ 4, 8 }, { { 13, 1 } })),
        (std::vector<std::vector<std::string>> { { "class 1", "ferry" }, { "hiking trail" } }));
    // Without controlled access and with ramps: the motorway of class 4 is not asked for.
    EXPECT_EQ(Groups(provider, LineLayer({ 2 }, { { 13, 2 } })),
        (std::vector<std::vector<std::string>> { { "class 1", "ramp", "ferry" } }));
}

TEST_F(LineProviderNT, FirstLayerOfALine)
{
    const uint32_t road = Line("class 3", 4110, {}, {}, 3);
    m_gdf.Open();
    MapLineElementProviderFDNT provider;
    MapLineElementProviderFD::LineLayers layers;
    // Without a line there is no layer to find, and the answer is -1.
    EXPECT_EQ(provider.FindFirstLayer(nullptr, layers), -1);
    layers.Initialize(3, nullptr);
    // The road limits become 0, 1 and 5, so a road of class 3 is first accepted by layer 2.
    for (int32_t i = 0; i < 3; i++)
        layers.GetLayer(i) = LineLayer({}, { { 13, i == 2 ? 5 : i } });
    LineFeatureProxyFDNT proxy;
    proxy.MoveTo(dbReference<DbLineFeature>(road));
    EXPECT_EQ(provider.FindFirstLayer(&proxy, layers), 2);
    // The limit is inclusive: at 3, layer 1 accepts the road of class 3, and the search stops
    // there although layer 2 would accept it as well.
    layers.GetLayer(1) = LineLayer({}, { { 13, 3 } });
    proxy.MoveTo(dbReference<DbLineFeature>(road));
    EXPECT_EQ(provider.FindFirstLayer(&proxy, layers), 1);
}

} // namespace map_line_element_provider_test
