// RDS-TMC references of road elements: the parts of a reference text, and the elements that both
// line proxies build from their texts and select by country code, table and name.
#include "DbAccessTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RdsTmcElementFI.h"

namespace rds_tmc_elements_test {

namespace {

// "direction country table extent location" of an element.
std::string Describe(const RdsTmcElementFI& element)
{
    return std::to_string(element.m_direction) + " " + std::to_string(element.m_countryCode) + " "
        + std::to_string(element.m_tableNumber) + " " + std::to_string(element.m_extent) + " "
        + std::to_string(element.m_locationCode);
}

std::vector<std::string> Texts(const WkArrayExtL<RdsTmcElementFI>& elements)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < elements.GetSize(); i++)
        texts.push_back(Utf8(elements[i].m_text));
    return texts;
}

} // namespace

TEST(RdsTmcElement, ParseReadsTheTenCharacters)
{
    struct Case {
        const char* text;
        bool valid;
        const char* parts; // after the parse, starting from a fresh element
    } cases[] = {
        { "+D05+12345", true, "1 13 5 1 12345" },
        { "-105N00042", true, "0 1 5 2 42" },
        { "+F99P99999xyz", true, "1 15 99 3 99999" }, // the rest is ignored
        { "-000-00000", true, "0 0 0 0 0" },
        // Each of these would give a reference with a wrong part: not valid, the rest still read.
        { "+d05+12345", false, "1 0 5 1 12345" }, // a lower-case country digit
        { "+G05+12345", false, "1 0 5 1 12345" },
        { "*D05+12345", false, "2 13 5 1 12345" },
        { "+D05*12345", false, "1 13 5 4 12345" },
        { "+D0x+12345", false, "1 13 0 1 12345" },
        { "+D-5+12345", false, "1 13 0 1 12345" },
        { "+D05+1234a", false, "1 13 5 1 1234" },
        { "+D05+ 1234", false, "1 13 5 1 0" },
        // Too short: nothing is read.
        { "+D05+1234", false, "2 0 0 4 0" },
        { "", false, "2 0 0 4 0" },
    };
    for (const Case& c : cases) {
        RdsTmcElementFI element;
        element.m_text = ZtString::FromUtf8(c.text);
        EXPECT_EQ(element.Parse(), c.valid) << c.text;
        EXPECT_EQ(Describe(element), c.parts) << c.text;
    }
}

TEST(RdsTmcElement, TeleAtlasTextsStartFreshAndBadOnesAreLeftOut)
{
    ClusterCountries countries;
    GdfFile gdf;
    const auto rd = [&](const std::u16string& text) { return Field(u"RD", 0, u"", gdf.Name(text, u"UND")); };
    GdfLineDef def;
    def.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
    def.attributes = { gdf.Attr({ rd(u"+D05+12345"), Field(u"6K", 0, u"A5 Nord") }),
        gdf.Attr({ rd(u"+d07-00077"), rd(u"-D07-0007"), rd(u"+A05N00042") }) };
    const dbReference<DbLineFeature> line = gdf.Builder().AddLine(def);
    GdfLineDef plain;
    plain.coordinates = def.coordinates;
    const dbReference<DbLineFeature> none = gdf.Builder().AddLine(plain);
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    proxy.MoveTo(line);
    AssertionRecorder assertions;
    const WkArrayExtL<RdsTmcElementFI>& all = *proxy.GetAllRdsTmcElements();
    // The lower-case country digit and the short text are reported and dropped: neither leaves a
    // value of the element before it behind.
    EXPECT_EQ(Texts(all), (std::vector<std::string> { "+D05+12345", "+A05N00042" }));
    EXPECT_EQ(assertions.Count(), 2u);
    ASSERT_EQ(all.GetSize(), 2);
    EXPECT_EQ(Describe(all[1]), "1 10 5 2 42");
    EXPECT_EQ(Utf8(all[0].m_name), "A5 Nord");
    EXPECT_TRUE(all[1].m_hasName);
    EXPECT_EQ(Utf8(all[1].m_name), "");

    struct Case {
        const char16_t* name;
        uint8_t country;
        uint8_t table;
        std::vector<std::string> selected;
    } cases[] = {
        { u"a5 nord", 13, 5, { "+D05+12345" } }, // names compared ignoring case
        { u"A5 Süd", 13, 5, {} },
        { u"", 10, 5, { "+A05N00042" } }, // an element without a second name has the empty one
        { u"x", 10, 5, {} },
        { u"A5 Nord", 13, 6, {} },
    };
    for (const Case& c : cases) {
        const WkArrayExtL<RdsTmcElementFI>& selected = *proxy.GetRdsTmcElements(ZtString(c.name), c.country, c.table);
        EXPECT_EQ(Texts(selected), c.selected) << Utf8(ZtString(c.name));
    }

    proxy.MoveTo(none);
    EXPECT_EQ(proxy.GetRdsTmcElements(ZtString(), 13, 5), proxy.GetAllRdsTmcElements());
    EXPECT_EQ(proxy.GetAllRdsTmcElements()->GetSize(), 0);
    // The texts are attributes of the line here: a walk over many lines must load each one whole.
    EXPECT_EQ(proxy.RdsTmcFields(), nullptr);
}

TEST(RdsTmcElement, NavteqTextsOfTheRecordSelectedByCountryAndTable)
{
    ClusterCountries countries({}, 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfLineDef def;
    def.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
    def.generalAttributes.m_rdsTmc.append(u"+505+00100");
    def.generalAttributes.m_rdsTmc.append(u"+5x5+00200");
    def.generalAttributes.m_rdsTmc.append(u"-506-00300");
    def.generalAttributes.m_rdsTmc.append(u"-105P00400");
    const dbReference<DbLineFeature> line = gdf.Builder().AddLine(def);
    gdf.Open();

    LineFeatureProxyFDNT proxy;
    proxy.MoveTo(line);
    AssertionRecorder assertions;
    EXPECT_EQ(
        Texts(*proxy.GetAllRdsTmcElements()), (std::vector<std::string> { "+505+00100", "-506-00300", "-105P00400" }));
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(assertions.LastFileName(), "RdsTmcElementFI");
    EXPECT_EQ(assertions.LastLine(), 77);
    EXPECT_FALSE((*proxy.GetAllRdsTmcElements())[0].m_hasName);
    // The name takes no part in this family's selection.
    EXPECT_EQ(Texts(*proxy.GetRdsTmcElements(ZtString("any"), 5, 5)), (std::vector<std::string> { "+505+00100" }));
    EXPECT_EQ(Texts(*proxy.GetRdsTmcElements(ZtString(), 5, 6)), (std::vector<std::string> { "-506-00300" }));
    EXPECT_EQ(proxy.GetRdsTmcElements(ZtString(), 7, 5)->GetSize(), 0);

    // Read with the fields the proxy names alone, the record gives the same elements and reports.
    ASSERT_NE(proxy.RdsTmcFields(), nullptr);
    dbCursor<DbLineFeature> alone;
    alone.setFields(proxy.RdsTmcFields());
    ASSERT_TRUE(alone.selectByKey(
        "m_combinedLineFeatureId", static_cast<int64_t>(proxy.MoveTo(line)->m_combinedLineFeatureId)));
    EXPECT_TRUE(alone->m_coordList.empty());
    const size_t reportsBefore = assertions.Count();
    WkArrayExtL<RdsTmcElementFI> read;
    proxy.RdsTmcElementsOf(*alone, read);
    EXPECT_EQ(Texts(read), (std::vector<std::string> { "+505+00100", "-506-00300", "-105P00400" }));
    EXPECT_EQ(assertions.Count(), reportsBefore + 1);
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(Describe(read[2]), Describe((*proxy.GetAllRdsTmcElements())[2]));
    EXPECT_FALSE(read[0].m_hasName);
}

} // namespace rds_tmc_elements_test
