// The TeleAtlas complex feature proxy: unit of measurement, intersections of class 4145 and names.
#include "DbAccessTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"

namespace complex_feature_proxy_fdta_test {

TEST(ComplexFeatureProxyFDTA, UnitOfMeasurement)
{
    GdfFile gdf;
    struct Case {
        std::vector<GdfAttributeField> fields;
        const char* unit;
        bool logged;
    } cases[] = { { { Field(u"1F", 1) }, "KPH", false }, { { Field(u"1F", 2) }, "MPH", false },
        { { Field(u"1F", 3) }, "KPH", true }, { {}, "KPH", true },
        { { Field(u"1F", 2), Field(u"1F", 4) }, "MPH", false } };
    std::vector<dbReference<DbComplexFeature>> features;
    for (const Case& c : cases)
        features.push_back(gdf.Builder().AddComplexFeature(1111, {}, { gdf.Attr(c.fields) }));
    gdf.Open();

    ComplexFeatureProxyFDTA proxy;
    for (size_t i = 0; i < features.size(); i++) {
        proxy.MoveTo(features[i]);
        LogLines log;
        GDFName unit;
        EXPECT_TRUE(proxy.GetUnitOfMeasurement(unit));
        EXPECT_EQ(Utf8(unit.GetText()), cases[i].unit) << i;
        EXPECT_EQ(log.Count("Cannot find Unit of Measurment on Complex Feature oid("
                      + std::to_string(features[i].getOid()) + ")"),
            cases[i].logged ? 1 : 0)
            << i;
    }
}

TEST(ComplexFeatureProxyFDTA, FlaggedIntersections)
{
    GdfFile gdf;
    struct Case {
        int32_t featureClass;
        std::vector<GdfAttributeField> fields;
        bool flagged;
    } cases[] = { { 4145, { Field(u"IT", 2) }, false }, { 4145, { Field(u"IT", 1) }, true },
        { 4145, { Field(u"4F", 0) }, true }, { 4145, { Field(u"IT", 2), Field(u"4F", 7) }, true }, { 4145, {}, false },
        { 4146, { Field(u"4F", 1), Field(u"IT", 1) }, false } };
    std::vector<dbReference<DbComplexFeature>> features;
    for (const Case& c : cases)
        features.push_back(gdf.Builder().AddComplexFeature(c.featureClass, {}, { gdf.Attr(c.fields) }));
    gdf.Open();

    ComplexFeatureProxyFDTA proxy;
    for (size_t i = 0; i < features.size(); i++) {
        proxy.MoveTo(features[i]);
        EXPECT_EQ(proxy.IsFlaggedClass4145(), cases[i].flagged) << i;
        EXPECT_EQ(proxy.m_loaded, cases[i].featureClass == 4145) << "the class is tested before loading";
    }
    proxy.MoveTo(features[3]);
    EXPECT_EQ(proxy.GetValue4F().m_value, 7);
}

TEST(ComplexFeatureProxyFDTA, UnnamedMarkAndDuplicateNames)
{
    GdfFile gdf;
    struct Case {
        const char16_t* text;
        bool unnamed;
    } cases[] = { { u"$$$$$", true }, { u"$$$$", false }, { u"$$$$$ ", false }, { u"Au", false } };
    std::vector<dbReference<DbComplexFeature>> features;
    for (const Case& c : cases) {
        const dbReference<DbName> name = gdf.Name(c.text);
        features.push_back(gdf.Builder().AddComplexFeature(1112, {},
            { gdf.Attr({ Field(u"ON", 0, u"", name), Field(u"ON", 0, u"", name), Field(u"AN", 0, u"", name) }) }));
    }
    gdf.Open();

    ComplexFeatureProxyFDTA proxy;
    for (size_t i = 0; i < features.size(); i++) {
        proxy.MoveTo(features[i]);
        const WkArrayExtL<GDFName>& names = *proxy.GetOfficialNames();
        ASSERT_EQ(names.GetSize(), 2) << "equal names are both kept";
        EXPECT_EQ(proxy.IsUnnamed(), cases[i].unnamed) << i;
        EXPECT_EQ(Utf8(names[0].GetText()), cases[i].unnamed ? "" : Utf8(ZtString(cases[i].text)));
        EXPECT_EQ(proxy.GetAlternateNames()->GetSize(), 1);
        ZtStringArray texts;
        proxy.GetAllNameTexts(texts);
        EXPECT_EQ(texts.GetSize(), 3);
    }
}

} // namespace complex_feature_proxy_fdta_test
