// The TeleAtlas line proxy: how the segmented attributes of a line are sorted into composite items,
// values and kept entries, and the operations that answer from the record.
#include "DbAccessTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"

namespace line_feature_proxy_fdta_test {

namespace {

// Each inner vector becomes one attribute record of the line, in the order given, which matters
// because composites are built up across records. GetRoadClass later answers with the net2Class
// passed here. Lines have to be added before the file is opened.
dbReference<DbLineFeature> AddLine(GdfFile& gdf, const std::vector<std::vector<GdfAttributeField>>& records,
    const std::u16string& iso = u"DEU", int8_t net2Class = 3)
{
    GdfLineDef def;
    def.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
    def.isoCountryCode = iso;
    def.generalAttributes.m_net2Class = net2Class;
    for (const auto& fields : records)
        def.attributes.push_back(gdf.Attr(fields));
    return gdf.Builder().AddLine(def);
}

// A name held as plain text gives 0, so comparing the result with the oid of a stored name also
// shows that the name is still a reference.
oid_t NameOid(const GDFName& name)
{
    return name.IsReference() ? name.GetNameId().getOid() : 0;
}

} // namespace

TEST(LineFeatureProxyFDTA, CompositesStayOpenAcrossRecords)
{
    ClusterCountries countries;
    GdfFile gdf;
    const dbReference<DbName> main = gdf.Name(u"Hauptstraße");
    const dbReference<DbName> a9 = gdf.Name(u"A9", u"UND");
    const dbReference<DbName> place = gdf.Name(u"Schwabing");
    // The record boundaries fall inside composites. The "7A" in the second record still completes
    // the "ON" of the first, the "6W" after it waits for the "RN" of the third, and the "5S" that
    // opens the fourth joins the "5M" before it.
    const dbReference<DbLineFeature> line = AddLine(gdf,
        { { Field(u"8D", 1), Field(u"ON", 0, u"", main) }, { Field(u"7A", 2), Field(u"6W", 3) },
            { Field(u"RN", 0, u"", a9), Field(u"7V", 4), Field(u"7G", 1), Field(u"5M", 0, u"", place) },
            { Field(u"5S", 0, u"", place), Field(u"HS", 1), Field(u"4L", 2), Field(u"TR", 1), Field(u"7V", 2) } });
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    proxy.MoveTo(line);
    // The recorder starts before Load, so the zero checked at the end also covers reports made
    // while the attributes are sorted.
    AssertionRecorder assertions;
    // The members read below are filled by loading, and reading them directly does not trigger it.
    proxy.Load();
    ASSERT_EQ(proxy.m_officialNameItems.GetSize(), 1);
    const CompositeOfficialNameFDTA& name = proxy.m_officialNameItems[0];
    EXPECT_EQ(name.m_value8D.m_value, 1) << "the 8D set aside before the name";
    EXPECT_EQ(NameOid(name.m_name), main.getOid());
    EXPECT_EQ(name.m_value7A.m_value, 2);

    ASSERT_EQ(proxy.m_routeNumberInfoItems.GetSize(), 1);
    const CompositeRouteNumberInfoFDTA& route = proxy.m_routeNumberInfoItems[0];
    EXPECT_EQ(route.m_value6W.m_value, 3);
    // With a direction the route number keeps its text alone (limited to Latin-1).
    EXPECT_FALSE(route.m_name.IsReference());
    EXPECT_EQ(Utf8(route.m_name.GetText()), "A9");
    EXPECT_EQ(route.m_part7G.m_value7G.m_value, 1);
    EXPECT_EQ(route.m_part7G.m_value7V.m_value, 4);

    ASSERT_EQ(proxy.GetPlaceNameItems()->GetSize(), 1);
    EXPECT_EQ(proxy.m_placeNameItems[0].m_names5S.GetSize(), 1);
    EXPECT_EQ(proxy.m_houseNumbers.m_value4L.m_value, 2);
    EXPECT_EQ(proxy.m_toll.m_valueTR.m_value, 1);
    // "TR" completes at once: the "7V" after it is no part of it and is kept.
    ASSERT_EQ(proxy.m_otherAttributes.GetSize(), 1);
    EXPECT_EQ(proxy.m_otherAttributes[0].m_type.m_id, kAttribute7V);
    EXPECT_EQ(proxy.m_otherAttributes[0].m_value, 2);
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST(LineFeatureProxyFDTA, SingleValuesAndKeptEntries)
{
    ClusterCountries countries;
    GdfFile gdf;
    const dbReference<DbName> extra = gdf.Name(u"Zusatz");
    // The three "SR" values are gathered in order although other codes stand between them. "AU"
    // and "2S" carry 2 here, for which their questions answer false; on the plain line both are 1
    // and the answers turn to true.
    const dbReference<DbLineFeature> line = AddLine(gdf,
        { { Field(u"SR", 1), Field(u"SR", 2), Field(u"RN", 9), Field(u"SR", 3), Field(u"AU", 2), Field(u"NL", 4),
            Field(u"1M", 5), Field(u"2S", 2), Field(u"9B", 6), Field(u"3S", 7), Field(u"FW", 8, u"", extra),
            Field(u"Q7", 9, u"text") } });
    const dbReference<DbLineFeature> plain = AddLine(gdf, { { Field(u"AU", 1), Field(u"2S", 1) } });
    const dbReference<DbLineFeature> bare = AddLine(gdf, {});
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    proxy.MoveTo(line);
    // This getter loads the record on demand. The direct reads of members after it rely on that,
    // so a getter has to come first after each MoveTo.
    EXPECT_EQ(proxy.GetValueNL().m_value, 4);
    ASSERT_EQ(proxy.m_valuesSR.GetSize(), 3);
    EXPECT_EQ(proxy.m_valuesSR[2], 3);
    EXPECT_FALSE(proxy.GetValueAU());
    EXPECT_FALSE(proxy.Is2SOne());
    EXPECT_EQ(proxy.GetValue9B().m_value, 6);
    EXPECT_EQ(proxy.m_value1M.m_value, 5);
    EXPECT_EQ(proxy.m_value3S.m_value, 7);
    // "RN" outside a route number is dropped; other codes are kept with a name of their reference or text.
    ASSERT_EQ(proxy.m_otherAttributes.GetSize(), 2);
    EXPECT_EQ(Utf8(proxy.m_otherAttributes[0].m_name.GetText()), "Zusatz");
    EXPECT_EQ(proxy.m_otherAttributes[0].m_value2, 8);
    EXPECT_EQ(Utf8(proxy.m_otherAttributes[1].m_name.GetText()), "text");
    EXPECT_EQ(Utf8(proxy.m_otherAttributes[1].m_type.m_code), "Q7");

    proxy.MoveTo(plain);
    EXPECT_TRUE(proxy.GetValueAU());
    EXPECT_TRUE(proxy.Is2SOne());
    EXPECT_FALSE(proxy.GetValueNL().m_present) << "Reset forgets the earlier line";
    EXPECT_EQ(proxy.m_valuesSR.GetSize(), 0);

    proxy.MoveTo(bare);
    // A line without any "2S" answers like one with "2S" 1, so true does not prove that the
    // attribute is present.
    EXPECT_TRUE(proxy.Is2SOne());
    EXPECT_EQ(proxy.m_otherAttributes.GetSize(), 0);
}

TEST(LineFeatureProxyFDTA, AnswersFromTheRecord)
{
    ClusterCountries countries;
    GdfFile gdf;
    gdf.Builder().Config().m_worldRegion = 3;
    const dbReference<DbLineFeature> german = AddLine(gdf, {}, u"DEU", 2);
    const dbReference<DbLineFeature> american = AddLine(gdf, {}, u"USA", -1);
    const dbReference<DbLineFeature> unknown = AddLine(gdf, {}, u"XYZ", 0);
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    // Checked before the first MoveTo: the region comes with the construction of the proxy and not
    // from a line, so the proxy is created after the configured file is open.
    EXPECT_EQ(proxy.m_worldRegion, 3);
    struct Case {
        dbReference<DbLineFeature> line;
        // A country code that cannot be found gives 0, and a road class of -1 is passed through
        // unchanged.
        int32_t country;
        int32_t roadClass;
    } cases[] = { { german, 1, 2 }, { american, 3, -1 }, { unknown, 0, 0 } };
    for (const Case& c : cases) {
        proxy.MoveTo(c.line);
        LogLines log;
        AssertionRecorder assertions;
        EXPECT_EQ(proxy.GetCountryId(), c.country);
        // Asked twice so that a second lookup of the unknown code would show up as a second
        // report.
        EXPECT_EQ(proxy.GetCountryId(), c.country);
        EXPECT_EQ(proxy.GetRoadClass(), c.roadClass);
        EXPECT_FALSE(proxy.m_loaded) << "answered without loading";
        // An unknown code is looked up once per record.
        EXPECT_LE(assertions.Count(), 1u);
        // The answer false must leave the caller's name untouched, hence the text set beforehand.
        GDFName name(ZtString("kept"));
        EXPECT_FALSE(proxy.GetAdditionalName(name));
        EXPECT_EQ(Utf8(name.GetText()), "kept");
    }
}

} // namespace line_feature_proxy_fdta_test
