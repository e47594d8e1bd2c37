// The relationship proxies of both families: vehicle types, texts, names, the destination elements of
// TeleAtlas signs and the validity direction of NAVTEQ relationships.
#include "DbAccessTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/RelationshipProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/RelationshipProxyFDTA.h"

namespace relationship_proxies_test {

namespace {

// Each inner list of records becomes one segmented attribute, in the order given, and all of them
// get the same direction. An empty outer list makes a relationship without attributes, while a
// list holding one empty list makes one attribute without fields; the tests below rely on that
// difference. The default direction 1 is neither '+' nor '-'.
dbReference<DbRelationship> AddRelationship(
    GdfFixtureBuilder& builder, const std::vector<std::vector<GdfAttributeField>>& records, int8_t direction = 1)
{
    std::vector<dbReference<DbSegmentedAttribute>> attributes;
    for (const auto& fields : records)
        attributes.push_back(builder.AddAttributes(fields, direction));
    return builder.AddRelationship(2128, {}, attributes);
}

std::vector<std::string> Texts(const ZtStringArray& texts)
{
    std::vector<std::string> result;
    for (int32_t i = 0; i < texts.GetSize(); i++)
        result.push_back(Utf8(texts[i]));
    return result;
}

} // namespace

TEST(RelationshipProxyFDTA, VehicleTypes)
{
    ClusterCountries countries;
    GdfFile gdf;
    // The verdict depends on the combination of types: 11 alone is refused, but 11 with 12 or 0
    // with 11 is accepted. No type at all is accepted as well.
    struct Case {
        std::vector<int32_t> types;
        bool accepted;
    } cases[] = { { {}, true }, { { 11, 12 }, true }, { { 11 }, false }, { { 98 }, true }, { { 0, 11 }, true },
        { { 5, 7 }, false } };
    std::vector<dbReference<DbRelationship>> relationships;
    for (const Case& c : cases) {
        std::vector<GdfAttributeField> fields;
        for (int32_t type : c.types)
            fields.push_back(Field(u"VT", type));
        // The case without types still gets an attribute, one that has no fields.
        relationships.push_back(AddRelationship(gdf.Builder(), { fields }));
    }
    gdf.Open();

    // One proxy visits all the relationships, and the expected verdict changes between them
    // (refused for 11, then accepted for 98), so a verdict kept from the relationship before would
    // show.
    RelationshipProxyFDTA proxy;
    for (size_t i = 0; i < std::size(cases); i++) {
        proxy.MoveTo(relationships[i]);
        EXPECT_EQ(proxy.IsVehicleTypeAccepted(), cases[i].accepted) << i;
        // Tells acceptance for want of any "VT" field from acceptance of the types found, as with
        // 98.
        EXPECT_EQ(proxy.m_vehicleTypeSeen, !cases[i].types.empty());
        EXPECT_FALSE(proxy.HasSpecialVehicleTypes());
        EXPECT_FALSE(proxy.GetOptionalValue().m_present);
    }
}

TEST(RelationshipProxyFDTA, NamesTextsAndDestinationElements)
{
    ClusterCountries countries;
    GdfFile gdf;
    GdfFixtureBuilder& b = gdf.Builder();
    // A name is stored as a record of its own and the field refers to it, unlike "7C", whose text
    // stands in the field itself.
    const auto name
        = [&](const char16_t* code, const std::u16string& text) { return Field(code, 0, u"", b.AddName(text)); };
    // The order of the fields matters: in the first record "4G" stands before "6K" and its name is
    // expected in the element, in the second it follows "6K" and is expected outside. The third
    // record has no "6K" and still counts as an element.
    const dbReference<DbRelationship> sign = AddRelationship(b,
        { { name(u"4E", u"Ausgang"), Field(u"7C", 0, u"C1"), Field(u"4J", 1), Field(u"4K", 1), name(u"4G", u"München"),
              Field(u"6W", 2000), name(u"RN", u"A9"), Field(u"6K", 1) },
            { Field(u"4J", 1), Field(u"4K", 2), Field(u"4H", 7), Field(u"6K", 2), name(u"4G", u"Ausfahrt"),
                Field(u"7C", 0, u"C2") },
            { Field(u"4J", 2), Field(u"4K", 1) } });
    const dbReference<DbRelationship> empty = AddRelationship(b, {});
    gdf.Open();

    RelationshipProxyFDTA proxy;
    proxy.MoveTo(sign);
    // Made after MoveTo, so the count checked below covers the getters and not the move.
    AssertionRecorder assertions;
    // The two texts come from different attributes and are expected in the order of the
    // attributes.
    EXPECT_EQ(Texts(proxy.GetTexts7C()), (std::vector<std::string> { "C1", "C2" }));
    const WkArrayExtL<GDFName> names4E = proxy.GetNames4E();
    ASSERT_EQ(names4E.GetSize(), 1);
    EXPECT_EQ(Utf8(names4E[0].GetText()), "Ausgang");
    // A "4G" outside an element belongs to the relationship.
    ASSERT_EQ(proxy.m_names4G.GetSize(), 1);
    EXPECT_EQ(Utf8(proxy.m_names4G[0].GetText()), "Ausfahrt");
    const WkArrayExtL<CompositeRelationshipElementFDTA> elements = proxy.GetRouteNumberConnectingInfos();
    ASSERT_EQ(elements.GetSize(), 3);
    EXPECT_EQ(Utf8(elements[0].m_name4G.GetText()), "München");
    EXPECT_EQ(Utf8(elements[0].m_routeNumberInfo.m_name.GetText()), "A9");
    EXPECT_EQ(elements[0].m_value6K.m_value, 1);
    EXPECT_EQ(elements[1].m_value4K.m_value, 2);
    EXPECT_EQ(elements[1].m_value4H.m_value, 7);
    EXPECT_EQ(elements[2].m_value4J.m_value, 2);
    EXPECT_EQ(assertions.Count(), 0u);

    // The same proxy goes from the full sign to a relationship without attributes, so texts, names
    // or elements left over from the sign would be found here.
    proxy.MoveTo(empty);
    EXPECT_EQ(proxy.GetTexts7C().GetSize(), 0);
    EXPECT_EQ(proxy.GetNames4E().GetSize(), 0);
    EXPECT_EQ(proxy.GetRouteNumberConnectingInfos().GetSize(), 0);
    EXPECT_EQ(proxy.m_names4G.GetSize(), 0);
    EXPECT_TRUE(proxy.IsVehicleTypeAccepted());
}

TEST(RelationshipProxyFDNT, ValuesAndVehicleTypes)
{
    ClusterCountries countries({}, 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    struct Case {
        std::vector<GdfAttributeField> fields;
        const char* expected; // special vehicle type, "&V", "&T" (value or -), "#3" (value or -), "7T" (value or -)
        size_t reports;
    };
    // A later field does not undo an earlier one: "&V" 1 followed by 0 still gives 1, and "&T" 2
    // followed by 4 gives 2. "&T" 3 alone gives no value.
    const std::vector<Case> cases = {
        { { Field(u"VT", 16) }, "1 0 - - -", 0 },
        { { Field(u"VT", 0), Field(u"VT", 11) }, "0 0 - - -", 0 },
        { { Field(u"VT", 12), Field(u"VT", -1) }, "0 0 - - -", 2 },
        { { Field(u"&V", 1), Field(u"&V", 0) }, "0 1 - - -", 0 },
        { { Field(u"&T", 3) }, "0 0 - - -", 0 },
        { { Field(u"&T", 2), Field(u"&T", 4) }, "0 0 2 - -", 0 },
        { { Field(u"#3", 5), Field(u"7T", 6) }, "0 0 - 5 6", 0 },
    };
    std::vector<dbReference<DbRelationship>> relationships;
    for (const Case& c : cases)
        relationships.push_back(AddRelationship(b, { c.fields }));
    const dbReference<DbRelationship> texts
        = AddRelationship(b, { { Field(u"7C", 0, u"eins"), Field(u"7C", 0, u"zwei") } });
    gdf.Open();

    // An absent value becomes "-", so it cannot be mistaken for a present 0.
    const auto value = [](const OptionalInt& v) { return v.m_present ? std::to_string(v.m_value) : std::string("-"); };
    RelationshipProxyFDNT proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        proxy.MoveTo(relationships[i]);
        // A new recorder for each case, so that reports of one case do not add to the count of the
        // next.
        AssertionRecorder assertions;
        const std::string answers = std::string(proxy.HasSpecialVehicleTypes() ? "1" : "0") + " "
            + (proxy.IsFlagAmpV() ? "1" : "0") + " " + value(proxy.GetValueAmpT()) + " " + value(proxy.GetValueHash3())
            + " " + value(proxy.GetOptionalValue());
        EXPECT_EQ(answers, cases[i].expected) << i;
        EXPECT_EQ(assertions.Count(), cases[i].reports) << i;
        // Asked after the count is compared, so reports from this call are not part of it. Every
        // case is accepted, even 12 with -1, which gives two reports.
        EXPECT_TRUE(proxy.IsVehicleTypeAccepted());
    }
    proxy.MoveTo(texts);
    EXPECT_EQ(Texts(proxy.GetTexts7C()), (std::vector<std::string> { "eins", "zwei" }));
}

TEST(RelationshipProxyFDNT, DirectionOfAnAttributeWithoutFields)
{
    ClusterCountries countries({}, 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    struct Case {
        // The second number is 1 for either sign, the first only for '+'; any other character,
        // here 'x', gives 0 for both.
        int8_t direction;
        std::pair<uint8_t, uint8_t> expected;
    } cases[] = { { '+', { 1, 1 } }, { '-', { 0, 1 } }, { 'x', { 0, 0 } } };
    std::vector<dbReference<DbRelationship>> relationships;
    for (const Case& c : cases)
        relationships.push_back(AddRelationship(gdf.Builder(), { {} }, c.direction));
    // Only an attribute without fields gives the direction.
    const dbReference<DbRelationship> withFields = AddRelationship(gdf.Builder(), { { Field(u"#3", 1) } }, '-');
    gdf.Open();

    RelationshipProxyFDNT proxy;
    for (size_t i = 0; i < std::size(cases); i++) {
        proxy.MoveTo(relationships[i]);
        // An int8_t is streamed as a character, so a failure names the sign itself.
        EXPECT_EQ(proxy.GetDirection(), cases[i].expected) << cases[i].direction;
    }
    // If the fields did not matter, the '-' of this attribute would give 0 and 1 instead of two
    // zeros.
    proxy.MoveTo(withFields);
    EXPECT_EQ(proxy.GetDirection(), (std::pair<uint8_t, uint8_t>(0, 0)));
}

} // namespace relationship_proxies_test
