// Names and route numbers of TeleAtlas lines: which name items a country keeps, how transliterated
// items pair up, the route number elements, and the lists the stages read.
#include "DbAccessTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"

namespace line_names_fdta_test {

namespace {

dbReference<DbLineFeature> AddLine(GdfFile& gdf, const std::vector<std::vector<GdfAttributeField>>& records,
    const std::u16string& iso = u"DEU", int32_t featureClass = 4110)
{
    GdfLineDef def;
    def.featureClassCode = featureClass;
    def.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
    def.isoCountryCode = iso;
    for (const auto& fields : records)
        def.attributes.push_back(gdf.Attr(fields));
    return gdf.Builder().AddLine(def);
}

// "text/transliteration" of each name.
std::vector<std::string> Texts(const WkArrayExtL<GDFName>& names)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < names.GetSize(); i++) {
        const std::string transliteration = Utf8(names[i].GetTransliteration());
        texts.push_back(Utf8(names[i].GetText()) + (transliteration.empty() ? "" : "/" + transliteration));
    }
    return texts;
}

} // namespace

TEST(LineNamesFDTA, ItemsBecomeTheNamesTheCountryKeeps)
{
    ClusterCountries countries(ClusterCountries::World());
    GdfFile gdf;
    const auto on = [&](int32_t side, const std::u16string& text, const std::u16string& language) {
        return std::vector<GdfAttributeField> { Field(u"8D", side), Field(u"ON", 0, u"", gdf.Name(text, language)) };
    };
    std::vector<std::vector<GdfAttributeField>> records = {
        on(1, u"Київська", u"UKR"),
        on(2, u"Інша", u"UKR"),
        on(1, u"Kyivska", u"UKL"), // the transliteration of the first, on its side
        { Field(u"ON", 0, u"", gdf.Name(u"Alt", u"GER")), Field(u"7A", 2) },
        { Field(u"ON", 0, u"", gdf.Name(u"Neu", u"GER")), Field(u"7A", 1) },
        { Field(u"AN", 0, u"", gdf.Name(u"Nebenweg", u"GER")), Field(u"7B", 3) },
        { Field(u"AN", 0, u"", gdf.Name(u"Feldweg", u"GER")), Field(u"7B", 4) },
        { Field(u"AN", 0, u"", gdf.Name(u"Hinterweg", u"GER")) },
    };
    const dbReference<DbLineFeature> line = AddLine(gdf, records);
    // In the USA (and Canada) a "Connecting Road" is no name.
    const dbReference<DbLineFeature> american = AddLine(gdf,
        { { Field(u"ON", 0, u"", gdf.Name(u"Connecting Road", u"ENG")) },
            { Field(u"ON", 0, u"", gdf.Name(u"Connecting Road 2", u"ENG")) } },
        u"USA");
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    proxy.MoveTo(line);
    AssertionRecorder assertions;
    EXPECT_EQ(Texts(*proxy.GetOfficialNames()), (std::vector<std::string> { "Київська/Kyivska", "Інша", "Neu" }));
    EXPECT_EQ(Texts(*proxy.GetAlternateNames()), (std::vector<std::string> { "Nebenweg", "Hinterweg" }));
    ASSERT_EQ(proxy.m_officialNameItems.GetSize(), 4);
    EXPECT_EQ(proxy.m_officialNameItems[0].m_value8D.m_value, 1) << "the pair keeps its side";
    ZtString preferred;
    EXPECT_TRUE(proxy.GetPreferredName(preferred)) << "German is the language of DEU";
    EXPECT_EQ(Utf8(preferred), "Neu");
    EXPECT_EQ(assertions.Count(), 0u);

    proxy.MoveTo(american);
    EXPECT_EQ(Texts(*proxy.GetOfficialNames()), (std::vector<std::string> { "Connecting Road 2" }));
}

TEST(LineNamesFDTA, RouteNumbersWithTheirClassesAndDirections)
{
    ClusterCountries countries(ClusterCountries::World());
    GdfFile gdf;
    const auto route = [&](int32_t type, const std::u16string& number, int32_t direction = 0) {
        std::vector<GdfAttributeField> fields = { Field(u"6W", type), Field(u"RN", 0, u"", gdf.Name(number, u"UND")) };
        if (direction != 0)
            fields.push_back(Field(u"7G", direction));
        return fields;
    };
    // In Germany (since 2008.10) type 5 is class 1, which is never shown, 2000 class 2, 2005 class 3.
    const dbReference<DbLineFeature> german
        = AddLine(gdf, { route(2005, u"B2"), route(5, u"A1"), route(2000, u"A9", 3), route(2000, u"A8") });
    const dbReference<DbLineFeature> directions = AddLine(gdf, { route(2000, u"Е95", 1), route(2000, u"E45", 7) });
    const dbReference<DbLineFeature> ferry = AddLine(gdf, { route(2000, u"A9") }, u"DEU", 4130);
    const dbReference<DbLineFeature> stateless = AddLine(gdf, { route(2000, u"A9") }, u"");
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    proxy.MoveTo(german);
    const WkArrayExtL<RouteNumberInfo>& elements = *proxy.GetRouteNumbers();
    ASSERT_EQ(elements.GetSize(), 4);
    EXPECT_EQ(elements[0].m_value, 3);
    EXPECT_EQ(elements[1].m_value, 1);
    EXPECT_EQ(Utf8(elements[2].m_additionalName.GetText()), "S");
    EXPECT_FALSE(elements[3].m_additionalName.IsValid());
    uint8_t type = 0;
    // The first element of the best rank: A9 before A8; B2 ranks behind, A1 is never shown. Germany
    // shows the number without its network letter.
    EXPECT_EQ(Utf8(proxy.GetRouteNumber(type)), "9");
    EXPECT_EQ(type, 2);

    proxy.MoveTo(directions);
    AssertionRecorder assertions;
    const WkArrayExtL<RouteNumberInfo>& directed = *proxy.GetRouteNumbers();
    ASSERT_EQ(directed.GetSize(), 2);
    // A route number with a direction keeps only what Latin-1 holds.
    EXPECT_EQ(Utf8(directed[0].m_name.GetText()), "?95");
    EXPECT_EQ(Utf8(directed[0].m_additionalName.GetText()), "N");
    // Direction 7 is none of the four: reported, no direction.
    EXPECT_FALSE(directed[1].m_additionalName.IsValid());
    EXPECT_EQ(Utf8(directed[1].m_name.GetText()), "E45");
    EXPECT_EQ(assertions.Count(), 1u);

    proxy.MoveTo(ferry);
    type = 9;
    EXPECT_TRUE(proxy.GetRouteNumber(type).IsEmpty());
    EXPECT_EQ(type, 0);
    proxy.MoveTo(stateless);
    EXPECT_EQ(proxy.GetRouteNumbers()->GetSize(), 0) << "no country, no classes";
}

TEST(LineNamesFDTA, RoadNameListsOfTheStages)
{
    ClusterCountries countries(ClusterCountries::World());
    GdfFile gdf;
    const auto name = [&](const char16_t* code, const std::u16string& text, const std::u16string& language) {
        return std::vector<GdfAttributeField> { Field(code, 0, u"", gdf.Name(text, language)) };
    };
    const std::vector<GdfAttributeField> a9 = { Field(u"6W", 2000), Field(u"RN", 0, u"", gdf.Name(u"A9", u"UND")) };
    const dbReference<DbLineFeature> german = AddLine(gdf,
        { name(u"ON", u"Rue", u"FRE"), name(u"ON", u"Straße", u"GER"), name(u"ON", u"Gasse", u"GER"),
            name(u"ON", u"Odd", u"QQQ"), name(u"AN", u"Weg", u"GER"), a9 });
    const std::vector<GdfAttributeField> g4 = { Field(u"6W", 1800), Field(u"RN", 0, u"", gdf.Name(u"G4", u"UND")) };
    const dbReference<DbLineFeature> chinese = AddLine(gdf, { name(u"ON", u"京港澳高速", u"CHI"), g4 }, u"CHN");
    const dbReference<DbLineFeature> chineseUnnamed = AddLine(gdf, { g4 }, u"CHN");
    const dbReference<DbLineFeature> french = AddLine(gdf, { name(u"ON", u"Straße", u"GER") }, u"FRA");
    gdf.Open();

    struct Case {
        dbReference<DbLineFeature> line;
        std::vector<std::string> items;
        bool result;
        const char* preferred;
        bool preferredFound;
    } cases[] = {
        // The route number first, then the names in the preferred language (a later one before an
        // earlier one), the other names in order (an unknown language code is left out), the
        // alternate names.
        { german, { "2 0 9", "0 3 Gasse", "0 3 Straße", "0 2 Rue", "0 3 Weg" }, true, "Straße", true },
        // In China the route number only when there is no name.
        { chinese, { "0 40 京港澳高速" }, true, "京港澳高速", true },
        { chineseUnnamed, { "2 0 G4" }, true, "", false },
        // No name in the country's language: the first name, and nothing put first.
        { french, { "0 3 Straße" }, false, "Straße", false },
    };
    LineFeatureProxyFDTA proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.line);
        LogLines log;
        WkArrayExtL<RoadNameItem> items;
        items.Add(RoadNameItem(9, 9, ZtString("old"), ZtString()));
        EXPECT_EQ(proxy.GetRoadNames(items), c.result) << c.line.getOid();
        EXPECT_EQ(RoadNameItemTexts(items), c.items) << c.line.getOid();
        ZtString preferred("old");
        EXPECT_EQ(proxy.GetPreferredName(preferred), c.preferredFound);
        EXPECT_EQ(Utf8(preferred), c.preferred);
    }
}

TEST(LineNamesFDTA, AdditionalInfoLeavesMarkedWordsOut)
{
    ClusterCountries countries(ClusterCountries::World());
    GdfFile gdf;
    const auto component = [&](int32_t position, int32_t count, int32_t type) {
        return gdf.Attr({ Field(u"NO", position), Field(u"NC", count), Field(u"NT", type) });
    };
    const dbReference<DbName> cut
        = gdf.Builder().AddTranscribedName(u"Am Alten Hafen", u"GER", {}, { component(4, 6, 9), component(1, 2, 3) });
    const dbReference<DbName> plain = gdf.Builder().AddTranscribedName(u"Hafen", u"GER", {}, { component(1, 2, 3) });
    const dbReference<DbName> atZero = gdf.Builder().AddTranscribedName(u" Kai ", u"GER", {}, { component(0, 2, 9) });
    GdfLineDef def;
    def.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
    def.generalAttributes.m_additionalInfo.append(cut);
    def.generalAttributes.m_additionalInfo.append(plain);
    def.generalAttributes.m_additionalInfo.append(atZero);
    const dbReference<DbLineFeature> line = gdf.Builder().AddLine(def);
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    proxy.MoveTo(line);
    AssertionRecorder assertions;
    WkArrayExtL<GDFName> names;
    proxy.GetAdditionalInfo(names);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(Utf8(names[0].GetText()), "Am Hafen");
    EXPECT_EQ(Utf8(names[0].GetLanguageCode()), "GER");
    EXPECT_TRUE(names[1].IsReference()) << "a name without a marked word is passed on";
    // A position before the first character is reported and cuts nothing; the text is trimmed.
    EXPECT_EQ(Utf8(names[2].GetText()), "Kai");
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_FALSE(proxy.m_loaded);
}

} // namespace line_names_fdta_test
