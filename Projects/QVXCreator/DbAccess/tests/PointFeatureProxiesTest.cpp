// The point proxies of both families: the values they catch, the names in the local language first,
// and the administrative unit of a TeleAtlas city centre.
#include "DbAccessTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/PointFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"

#include <memory>

namespace point_feature_proxies_test {

namespace {

dbReference<DbPointFeature> AddPoint(GdfFixtureBuilder& builder, const std::vector<GdfAttributeField>& fields,
    int32_t featureClass = 7311, int32_t x = 0, int32_t y = 0)
{
    GdfPointDef def;
    def.featureClassCode = featureClass;
    def.position = DbCoordXYZ { x, y, 0 };
    if (!fields.empty())
        def.attributes.push_back(builder.AddAttributes(fields));
    return builder.AddPoint(def);
}

std::vector<std::string> Texts(const WkArrayExtL<ZtString>& texts)
{
    std::vector<std::string> result;
    for (int32_t i = 0; i < texts.GetSize(); i++)
        result.push_back(Utf8(texts[i]));
    return result;
}

std::vector<int32_t> Values(const WkArrayExtL<OptionalInt>& values)
{
    std::vector<int32_t> result;
    for (int32_t i = 0; i < values.GetSize(); i++)
        result.push_back(values[i].m_present ? values[i].m_value : -999);
    return result;
}

std::vector<std::string> Items(const WkArrayExtL<RoadNameItem>& items)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < items.GetSize(); i++)
        texts.push_back(std::to_string(items[i].m_languageId) + " " + Utf8(items[i].m_text));
    return texts;
}

// A routing edge of DEU from (-500, 100) to (500, 100).
void AddEdge(ClusterFixtureBuilder& builder)
{
    RoutingEdgeDef edge;
    edge.nodeA = builder.AddRoutingNode(-500, 100);
    edge.nodeB = builder.AddRoutingNode(500, 100);
    GuidanceEdgeDef guidance;
    guidance.coords = { DbCoord { -500, 100 }, DbCoord { 500, 100 } };
    edge.guidance = { guidance };
    builder.AddRoutingEdge(edge);
}

} // namespace

TEST(PointFeatureProxyFDTA, ValuesItCatches)
{
    ClusterCountries countries;
    GdfFile gdf;
    GdfFixtureBuilder& b = gdf.Builder();
    const auto name
        = [&](const char16_t* code, const std::u16string& text) { return Field(code, 0, u"", b.AddName(text)); };
    const dbReference<DbPointFeature> point = AddPoint(b,
        { Field(u"9E", 0), Field(u"6B", 7), name(u"6T", u"Marke"), name(u"9H", u"Hotel"), Field(u"IM", 1),
            Field(u"IM", 3), name(u"TL", u"first"), name(u"TL", u"second"), name(u"BN", u"A"), name(u"BN", u"B"),
            name(u"9D", u"Text"), Field(u"9F", 3), Field(u"9F", 4), Field(u"8U", 5), Field(u"5P", 6), Field(u"7H", 1),
            Field(u"8Q", 2), Field(u"9P", 1), Field(u"6F", 8), name(u"NG", u"ng"), Field(u"2J", 1), Field(u"2K", 2),
            Field(u"2L", 3), Field(u"9M", 4), Field(u"FW", 9), name(u"ON", u"$$$$$") });
    const dbReference<DbPointFeature> other = AddPoint(b, { Field(u"9E", 4), Field(u"IM", 2) });
    gdf.Open();

    PointFeatureProxyFDTA proxy;
    proxy.MoveTo(point);
    AssertionRecorder assertions;
    EXPECT_TRUE(proxy.IsZero9E());
    EXPECT_EQ(proxy.GetValue6B().m_value, 7);
    ASSERT_EQ(proxy.GetNames6T()->GetSize(), 1);
    EXPECT_EQ(Utf8((*proxy.GetNames6T())[0].GetText()), "Marke");
    EXPECT_EQ(Utf8(proxy.GetText9H()), "Hotel");
    EXPECT_TRUE(proxy.IsFlagIM()) << "IM 3 is reported and changes nothing";
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(assertions.LastLine(), 151);
    EXPECT_EQ(Utf8(proxy.GetTextTL()), "first") << "the first TL stays";
    EXPECT_EQ(Texts(*proxy.GetTextsBN()), (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(Utf8(proxy.GetText9D()), "Text");
    EXPECT_EQ(Values(*proxy.GetList9F()), (std::vector<int32_t> { 3, 4 }));
    EXPECT_EQ(Values(*proxy.GetList8U()), (std::vector<int32_t> { 5 }));
    EXPECT_EQ(proxy.GetValue5P().m_value, 6);
    EXPECT_TRUE(proxy.IsFlag7H());
    EXPECT_FALSE(proxy.IsFlag8Q());
    EXPECT_TRUE(proxy.IsFlag9P());
    EXPECT_EQ(Values(*proxy.GetList6F()), (std::vector<int32_t> { 8 }));
    EXPECT_FALSE(proxy.GetPointValue9M().m_present) << "9M stays with the common values";
    EXPECT_TRUE(proxy.m_value9M.m_present);
    ASSERT_EQ(proxy.m_composites2J.GetSize(), 1);
    EXPECT_EQ(proxy.m_composites2J[0].m_value2L, 3);
    // Only the unknown entry is kept: "NG" and the 2J composite's parts are caught.
    ASSERT_EQ(proxy.m_otherAttributes.GetSize(), 1);
    EXPECT_EQ(Utf8(proxy.m_otherAttributes[0].m_type.m_code), "FW");
    ASSERT_EQ(proxy.GetRouteNumberTypes()->GetSize(), 1);
    EXPECT_EQ((*proxy.GetRouteNumberTypes())[0], 0);
    EXPECT_TRUE(proxy.IsUnnamed());
    EXPECT_EQ(proxy.GetOfficialNames()->GetSize(), 1);

    proxy.MoveTo(other);
    EXPECT_FALSE(proxy.IsZero9E());
    EXPECT_FALSE(proxy.IsFlagIM());
    EXPECT_TRUE(proxy.GetTextTL().IsEmpty());
    EXPECT_EQ(proxy.GetTextsBN()->GetSize(), 0);
    EXPECT_EQ(proxy.GetList9F()->GetSize(), 0);
    EXPECT_FALSE(proxy.GetValue6B().m_present);
    EXPECT_EQ(proxy.m_composites2J.GetSize(), 0);
    EXPECT_FALSE(proxy.IsFlag7H());
}

TEST(PointFeatureProxyFDTA, AdminUnitOfACityCentre)
{
    ClusterCountries countries;
    GdfFile gdf;
    GdfFixtureBuilder& b = gdf.Builder();
    GdfAreaDef areaDef;
    areaDef.featureClassCode = 1119;
    areaDef.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
    const dbReference<DbAreaFeature> area = b.AddArea(areaDef);
    const dbReference<DbComplexFeature> complex = b.AddComplexFeature(1113, {}, {});
    const dbReference<DbPointFeature> inArea = AddPoint(b, {}, 1000);
    b.AddRelationship(1006, { GdfPart::Of(area), GdfPart::Of(inArea) });
    const dbReference<DbPointFeature> inComplex = AddPoint(b, {}, 1000);
    b.AddRelationship(1007, { GdfPart::Of(area), GdfPart::Of(inComplex) });
    b.AddRelationship(1006, { GdfPart::Of(complex), GdfPart::Of(inComplex) });
    const dbReference<DbPointFeature> nowhere = AddPoint(b, {}, 1000);
    b.AddRelationship(1006, { GdfPart::Of(nowhere), GdfPart::Of(area), GdfPart::Of(complex) });
    const dbReference<DbPointFeature> bare = AddPoint(b, {}, 1000);
    gdf.Open();

    struct Case {
        dbReference<DbPointFeature> point;
        int32_t kind; // 0: none
        oid_t unit;
        std::vector<int32_t> lines;
    } cases[] = {
        { inArea, 1, area.getOid(), {} },
        // Another relationship code is reported and passed over.
        { inComplex, 2, complex.getOid(), { 274 } },
        // Three parts, and a point first: no unit.
        { nowhere, 0, 0, { 258, 269 } },
        { bare, 0, 0, {} },
    };
    PointFeatureProxyFDTA proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.point);
        AssertionRecorder assertions;
        std::unique_ptr<AdminUnitRefFDTA> unit(proxy.GetAdminUnitOf1006());
        if (c.kind == 0) {
            EXPECT_EQ(unit, nullptr) << c.point.getOid();
        } else {
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->m_kind, c.kind);
            EXPECT_EQ(static_cast<oid_t>(unit->GetOid()), c.unit);
        }
        EXPECT_EQ(assertions.Count(), c.lines.size()) << c.point.getOid();
        if (!c.lines.empty()) {
            EXPECT_EQ(assertions.LastLine(), c.lines.back());
        }
    }
}

TEST(PointFeatureProxies, NamesInTheLocalLanguageFirst)
{
    ClusterCountries countries(ClusterCountries::World(), 1, 2009, 1, AddEdge);
    for (GdfSupplierFamily family : { GdfSupplierFamily::TeleAtlas, GdfSupplierFamily::Navteq }) {
        GdfFile gdf(family);
        GdfFixtureBuilder& b = gdf.Builder();
        const auto name = [&](const char16_t* code, const std::u16string& text, const std::u16string& language) {
            return Field(code, 0, u"", b.AddName(text, language));
        };
        const std::vector<GdfAttributeField> names = { name(u"ON", u"Rue", u"FRE"), name(u"ON", u"Straße", u"GER"),
            name(u"ON", u"Gasse", u"GER"), name(u"AN", u"Weg", u"GER") };
        const dbReference<DbPointFeature> near = AddPoint(b, names, 7311, 0, 0);
        const dbReference<DbPointFeature> far = AddPoint(b, names, 7311, 0, 5000);
        // A transliteration code is reported and listed all the same.
        const dbReference<DbPointFeature> transliterated = AddPoint(b,
            { family == GdfSupplierFamily::TeleAtlas ? name(u"ON", u"Kyivska", u"UKL")
                                                     : name(u"ON", u"Kyivska", u"UKX") });
        gdf.Open();

        std::unique_ptr<PointFeatureProxyFI> proxy;
        if (family == GdfSupplierFamily::TeleAtlas)
            proxy.reset(new PointFeatureProxyFDTA());
        else
            proxy.reset(new PointFeatureProxyFDNT());
        const auto moveTo = [&](dbReference<DbPointFeature> point) {
            if (family == GdfSupplierFamily::TeleAtlas)
                static_cast<PointFeatureProxyFDTA&>(*proxy).MoveTo(point);
            else
                static_cast<PointFeatureProxyFDNT&>(*proxy).MoveTo(point);
        };
        struct Case {
            dbReference<DbPointFeature> point;
            bool localFirst;
            bool result;
            std::vector<std::string> items;
        } cases[] = {
            // German is the language of the nearest edge's country; the later German name comes first.
            { near, true, true, { "3 Gasse", "3 Straße", "2 Rue", "3 Weg" } },
            { near, false, false, { "2 Rue", "3 Straße", "3 Gasse", "3 Weg" } },
            // No routing edge within 1000 m: the stored order.
            { far, true, false, { "2 Rue", "3 Straße", "3 Gasse", "3 Weg" } },
        };
        for (const Case& c : cases) {
            moveTo(c.point);
            WkArrayExtL<RoadNameItem> items;
            items.Add(RoadNameItem());
            EXPECT_EQ(proxy->GetNames(items, c.localFirst), c.result);
            EXPECT_EQ(Items(items), c.items);
        }
        moveTo(transliterated);
        AssertionRecorder assertions;
        WkArrayExtL<RoadNameItem> items;
        EXPECT_FALSE(proxy->GetNames(items, false));
        EXPECT_EQ(Items(items), (std::vector<std::string> { "37 Kyivska" }));
        EXPECT_EQ(assertions.Count(), 1u);
        EXPECT_EQ(assertions.LastLine(), family == GdfSupplierFamily::TeleAtlas ? 488 : 508);
    }
}

TEST(PointFeatureProxyFDNT, ValuesItCatches)
{
    ClusterCountries countries({}, 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    const auto name
        = [&](const char16_t* code, const std::u16string& text) { return Field(code, 0, u"", b.AddName(text)); };
    const dbReference<DbPointFeature> point = AddPoint(b,
        { Field(u"$P", 1), Field(u"$T", 2), name(u"11", u"Elf"), Field(u"10", 0, u"zehn"), Field(u"IM", 2),
            Field(u"IM", 7), name(u"TL", u"first"), name(u"TL", u"second"), name(u"BN", u"A"), Field(u"%C", 3),
            Field(u"$O", 4), Field(u"$O", 5), Field(u"$L", 1), Field(u"64", 6), Field(u"46", 7), Field(u"45", 12),
            Field(u"$2", 0), Field(u"$3", 5), Field(u"!1", 8), Field(u">T", 9), Field(u">+", 10), Field(u">-", 11),
            Field(u">E", 0, u"east"), name(u"!A", u"12"), name(u"!A", u"14"), name(u"&B", u"12a") });
    const dbReference<DbPointFeature> related = AddPoint(b, {});
    b.AddRelationship(9913, { GdfPart::Of(related) });
    gdf.Open();

    PointFeatureProxyFDNT proxy;
    proxy.MoveTo(point);
    EXPECT_FALSE(proxy.GetValueDollarP()->m_present) << "answered without loading";
    AssertionRecorder assertions;
    proxy.Load();
    EXPECT_EQ(proxy.GetValueDollarP()->m_value, 1);
    EXPECT_TRUE(proxy.IsFlagDollarT());
    EXPECT_EQ(Utf8(proxy.GetName11()->GetText()), "Elf");
    EXPECT_EQ(Utf8(proxy.GetText10()), "zehn");
    EXPECT_FALSE(proxy.IsFlagIM()) << "IM 7 is reported and changes nothing";
    // The second TL replaces the first after a report.
    EXPECT_EQ(Utf8(proxy.GetTextTL()), "second");
    EXPECT_EQ(assertions.Count(), 2u);
    EXPECT_EQ(Texts(*proxy.GetTextsBN()), (std::vector<std::string> { "A" }));
    EXPECT_EQ(proxy.GetValuePercentC()->m_value, 3);
    EXPECT_EQ(Values(*proxy.GetListDollarO()), (std::vector<int32_t> { 4, 5 }));
    EXPECT_TRUE(proxy.HasDollarLOr9913());
    EXPECT_EQ(proxy.GetValue64()->m_value, 6);
    EXPECT_EQ(proxy.GetValue46()->m_value, 7);
    EXPECT_EQ(proxy.GetValue45()->m_value, 12);
    EXPECT_FALSE(proxy.IsFlagDollar2());
    EXPECT_TRUE(proxy.IsFlagDollar3());
    EXPECT_EQ(proxy.GetValueExcl1()->m_value, 8);
    EXPECT_EQ(proxy.GetValueT()->m_value, 9);
    EXPECT_EQ(proxy.GetValuePlus()->m_value, 10);
    EXPECT_EQ(proxy.GetValueMinus()->m_value, 11);
    EXPECT_EQ(Utf8(*proxy.GetTextE()), "east");
    EXPECT_EQ(proxy.GetNamesExclA()->GetSize(), 2);
    EXPECT_EQ(proxy.GetNamesAmpB()->GetSize(), 1);

    proxy.MoveTo(related);
    EXPECT_TRUE(proxy.HasDollarLOr9913()) << "through relationship 9913";
    EXPECT_FALSE(proxy.IsFlagDollarT());
    EXPECT_TRUE(proxy.GetTextTL().IsEmpty());
    EXPECT_EQ(proxy.GetListDollarO()->GetSize(), 0);
    EXPECT_EQ(proxy.GetNamesExclA()->GetSize(), 0);
    EXPECT_FALSE(proxy.GetValueT()->m_present);
    EXPECT_FALSE(proxy.GetValue45()->m_present) << "cleared for the next feature";
}

TEST(PointFeatureProxyFDNT, ChecksOfTheValues58_59And47)
{
    ClusterCountries countries({}, 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    struct Case {
        int32_t featureClass;
        std::vector<GdfAttributeField> fields;
        std::vector<int32_t> lines; // reports of GetValue58, GetValue59, GetValue47
    };
    const std::vector<Case> cases = {
        { 9061, {}, {} },
        { 7311, {}, { 325, 342, 359 } },
        { 7311, { Field(u"58", 0), Field(u"59", -3), Field(u"47", -1) }, {} },
        { 7311, { Field(u"58", 1), Field(u"59", 0), Field(u"47", 0) }, { 325, 359 } },
    };
    std::vector<dbReference<DbPointFeature>> points;
    for (const Case& c : cases)
        points.push_back(AddPoint(b, c.fields, c.featureClass));
    gdf.Open();

    PointFeatureProxyFDNT proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        proxy.MoveTo(points[i]);
        proxy.Load();
        std::vector<int32_t> lines;
        for (const auto& get : { &PointFeatureProxyFDNT::GetValue58, &PointFeatureProxyFDNT::GetValue59,
                 &PointFeatureProxyFDNT::GetValue47 }) {
            AssertionRecorder assertions;
            (proxy.*get)();
            if (assertions.Count() > 0)
                lines.push_back(assertions.LastLine());
        }
        EXPECT_EQ(lines, cases[i].lines) << i;
        EXPECT_EQ(proxy.IsClass9061(), cases[i].featureClass == 9061);
    }
}

} // namespace point_feature_proxies_test
