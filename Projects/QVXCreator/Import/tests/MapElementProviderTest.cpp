// Map element providers: the area query of a layer's content keys, and which selected area features
// each family's rating keeps.
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFactoryFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/QVXCreator/DbAccess/tests/DbAccessTestSupport.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationAreas.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapElementProviderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapElementProviderFDTA.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace map_element_provider_test {

namespace {

GdfAttributeField Field(const char16_t* type, int32_t value)
{
    GdfAttributeField field;
    field.type = type;
    field.valueInt = value;
    return field;
}

// A layer with the Boolean keys given set (all others cleared) and the two water display values.
MapLayerConfigurationAreas Layer(const std::vector<int32_t>& keys, int32_t use = 0, int32_t maximum = 0)
{
    MapLayerConfigurationAreas layer;
    layer.SetLayerId(3);
    // Keys 0 to 25 are cleared first, so that a case depends on the keys it lists and not on what
    // a new layer starts with.
    for (int32_t key = 0; key <= 25; key++)
        layer.m_content.SetBooleanValue(key, false);
    for (int32_t key : keys)
        layer.m_content.SetBooleanValue(key, true);
    layer.m_content.SetInt32Value(MapElementProviderFD::kWaterDisplayClassUse, use);
    layer.m_content.SetInt32Value(MapElementProviderFD::kMaxWaterDisplayClass, maximum);
    // Both area tests rely on this range: the shape polygon with the value 50 falls below the
    // lower bound of 100 and is dropped.
    layer.m_lowerBound = 100;
    layer.m_upperBound = 1000;
    return layer;
}

// Has the provider build the area query and joins its parts into one line that can be compared.
// The provider's own answer goes to built, because a layer that asks for nothing gets no query.
std::string QueryText(MapElementProviderFD& provider, const MapLayerConfigurationAreas& layer, bool& built)
{
    dbQuery query;
    built = provider.CreateFeatureDbQuery(layer, query);
    // The parts, trimmed, one blank apart.
    std::string text;
    for (const dbQuery::Part& part : query.parts()) {
        // A rectangle becomes a fixed mark, so the tests check that it stands in the right place
        // and not its coordinates.
        std::string piece = part.kind == dbQuery::Part::Rectangle ? std::string("<rect>") : part.text;
        // A part of blanks only is handled too: erase(0, npos) empties it, and npos + 1 wraps to
        // 0, a valid start for the second erase.
        piece.erase(0, piece.find_first_not_of(' '));
        piece.erase(piece.find_last_not_of(' ') + 1);
        text += (text.empty() ? "" : " ") + piece;
    }
    return text;
}

// An area of the class and attribute fields, remembered by its name.
void AddNamedArea(GdfFile& gdf, std::map<uint32_t, std::string>& names, const char* name, int32_t featureClass,
    const std::vector<GdfAttributeField>& fields)
{
    // All areas share one closed triangle and differ only in class and fields. Without fields no
    // attribute is attached at all, which gives the features that lack a type.
    GdfAreaDef def;
    def.featureClassCode = featureClass;
    def.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
    if (!fields.empty())
        def.attributes.push_back(gdf.Attr(fields));
    // The provider returns object ids, so the name is stored under the id of the new area.
    names[gdf.Builder().AddArea(def).getOid()] = name;
}

} // namespace

TEST(MapElementProviders, QueryTextsOfTheContentKeys)
{
    struct Case {
        bool firstFamily;
        std::vector<int32_t> keys;
        int32_t waterUse;
        std::string text; // empty: no query
    };
    // Layer turns the keys into flags, so their order in a case is lost; the expected codes are
    // ascending. Water use 2 removes 4310 from the first family's query when no water key is set,
    // while 10001 stays in each of its queries. In the second family key 2 alone then leaves no
    // class, hence no query.
    const Case cases[] = {
        // Unset keys ask for water elements and shape polygons.
        { true, { 0 }, 0, "m_featureClassCode in (4310,10001)" },
        { true, {}, 0, "m_featureClassCode in (4310,10001)" },
        { true, {}, 2, "m_featureClassCode in (10001)" },
        { true, { 25 }, 2, "m_featureClassCode in (10001)" },
        { true, { 7, 10, 14, 6 }, 2, "m_featureClassCode in (3110,7110,7111,7120,9057,10001)" },
        { false, { 0, 1 }, 0, "m_featureClassCode in (4310)" },
        { false, { 2 }, 2, "" },
        { false, { 21, 22, 23, 24, 11 }, 2, "m_featureClassCode in (9353,9720,9725,9732,9791)" },
    };
    for (const Case& test : cases) {
        MapElementProviderFDNT first;
        MapElementProviderFDTA second;
        // The cast gives the conditional expression the base type, to which second converts as
        // well, so one loop covers both families.
        MapElementProviderFD& provider = test.firstFamily ? static_cast<MapElementProviderFD&>(first) : second;
        bool built = false;
        const std::string text = QueryText(provider, Layer(test.keys, test.waterUse), built);
        // An empty expected text stands for "no query", so it must agree with the returned flag;
        // the text itself is compared only if a query was built.
        EXPECT_EQ(built, !test.text.empty()) << test.text;
        if (built) {
            EXPECT_EQ(text, test.text);
        }
    }

    // The provider is given a pointer to the configuration, which is therefore declared first and
    // outlives it. With m_useBoundingRect set, the class condition is followed by an overlap
    // condition that the cases above, run without a configuration, do not have.
    ClusterDbConfig config(true);
    config.m_useBoundingRect = true;
    MapElementProviderFDTA provider;
    provider.SetConfig(&config);
    bool built = false;
    EXPECT_EQ(QueryText(provider, Layer({ 6 }, 2), built), "m_featureClassCode in (7120) and m_rect overlaps <rect>");
}

TEST(MapElementProviders, WaterDisplayClassRule)
{
    struct Case {
        int32_t use;
        int32_t maximum;
        bool present;
        int32_t displayClass;
        int32_t keepBefore;
        bool decided;
        int32_t keepAfter;
    };
    // Use 0 ignores the display class. Use 1 only takes away: class 5 exceeds the maximum 3, so
    // keep turns 0, while 3 is still within it. Use 2 only adds: class 2 turns keep to 1, while 4
    // changes nothing. The result is true just where the rule settled the matter; otherwise keep
    // retains its value.
    const Case cases[] = {
        { 0, 3, true, 9, 1, false, 1 },
        { 1, 3, false, 9, 1, false, 1 },
        { 1, 3, true, 5, 1, true, 0 },
        { 1, 3, true, 3, 1, false, 1 },
        { 2, 3, true, 2, 0, true, 1 },
        { 2, 3, true, 4, 0, false, 0 },
    };
    for (const Case& test : cases) {
        // Left unset, this stands for a feature without a display class, which use 1 does not
        // drop.
        OptionalInt displayClass;
        if (test.present)
            displayClass.Set(test.displayClass);
        int32_t keep = test.keepBefore;
        EXPECT_EQ(MapElementProviderFD::ApplyWaterDisplayClass(displayClass, Layer({}, test.use, test.maximum), keep),
            test.decided);
        EXPECT_EQ(keep, test.keepAfter);
    }
}

TEST(MapElementProviders, AreaFeaturesKeptByTheFirstFamily)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    gdf.Builder().Config().m_majorSupplierVersion = 2009;
    gdf.Builder().Config().m_minorSupplierVersion = 3;
    std::map<uint32_t, std::string> names;
    auto area = [&](const char* name, int32_t featureClass, const std::vector<GdfAttributeField>& fields) {
        AddNamedArea(gdf, names, name, featureClass, fields);
    };
    // With use 1 and maximum 3 the ocean of class 5 is dropped. The lake's type has no key set,
    // type 9 is dropped with a log line, but water without any type is kept. Cemetery and hospital
    // share class 7110, so the query selects both and only the "@4" value separates them.
    area("ocean", 4310, { Field(u"WT", 1) });
    area("lake", 4310, { Field(u"WT", 2) });
    area("ocean of display class 5", 4310, { Field(u"WT", 1), Field(u"DC", 5) });
    area("water of unknown type", 4310, { Field(u"WT", 9) });
    area("water without type", 4310, {});
    area("cemetery", 7110, { Field(u"@4", 2000420) });
    area("hospital", 7110, { Field(u"@4", 2005350) });
    area("shape polygon below the layer", 10001, { Field(u">+", 50) });
    area("shape polygon", 10001, {});
    area("wood", 7120, {});
    gdf.Open();
    FeatureProxyFactoryFDNT proxies;
    MapElementProviderFDNT provider;
    provider.SetProxyFactory(&proxies);
    MapFeatureIdList features;
    LogLines log;
    provider.GetAreaFeatures(Layer({ 0, 14 }, 1, 3), features);
    std::vector<std::string> kept;
    // An id that was not created above would get an empty name here and fail the comparison, which
    // also checks the order.
    for (int32_t i = 0; i < features.GetSize(); i++)
        kept.push_back(names[features[i]]);
    EXPECT_EQ(kept, (std::vector<std::string> { "ocean", "water without type", "cemetery", "shape polygon" }));
    EXPECT_TRUE(log.Has("  unknown water element type 9"));

    // Key 0 is set and an ocean exists, so the count of 0 comes from the disabled state alone. The
    // 3 in the message is the id set by Layer.
    MapLayerConfigurationAreas disabled = Layer({ 0 });
    disabled.SetEnabled(false);
    MapFeatureIdList none;
    EXPECT_EQ(provider.GetAreaFeatures(disabled, none), 0);
    EXPECT_TRUE(log.Has("Area features disabled on map layer 3"));
}

TEST(MapElementProviders, AreaFeaturesKeptByTheSecondFamily)
{
    GdfFile gdf;
    std::map<uint32_t, std::string> names;
    auto area = [&](const char* name, int32_t featureClass, const std::vector<GdfAttributeField>& fields) {
        AddNamedArea(gdf, names, name, featureClass, fields);
    };
    // This family reads the display class from "WD". With use 2 and maximum 3, class 2 brings in a
    // lake that its type alone would not. Of the parks only type 1 stays; a missing type drops the
    // park, unlike the untyped water of the first family.
    area("ocean", 4310, { Field(u"WT", 1) });
    area("lake", 4310, { Field(u"WT", 2) });
    area("lake of display class 2", 4310, { Field(u"WT", 2), Field(u"WD", 2) });
    area("river", 4310, { Field(u"WT", 7) });
    area("ignored water", 4310, { Field(u"WT", 99) });
    area("park", 7170, { Field(u"PK", 1) });
    area("other park", 7170, { Field(u"PK", 2) });
    area("park without type", 7170, {});
    gdf.Open();
    FeatureProxyFactoryFDTA proxies;
    MapElementProviderFDTA provider;
    provider.SetProxyFactory(&proxies);
    MapFeatureIdList features;
    provider.GetAreaFeatures(Layer({ 0, 8 }, 2, 3), features);
    std::vector<std::string> kept;
    for (int32_t i = 0; i < features.GetSize(); i++)
        kept.push_back(names[features[i]]);
    EXPECT_EQ(kept, (std::vector<std::string> { "ocean", "lake of display class 2", "river", "park" }));
}

} // namespace map_element_provider_test
