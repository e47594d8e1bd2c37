// The TeleAtlas half of the proxy framework: the one-time load, the codes it handles itself for every
// feature, the official code and names, and the pairing of transliterated names.
#include "DbAccessTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFDTA.h"

#include <functional>

namespace feature_proxy_fdta_test {

namespace {

// A proxy over relationships that records its hooks.
class RecordingProxyFDTA : public FeatureProxyFDTA<DbRelationship> {
public:
    // The relationship interface is not what these tests look at.
    bool IsVehicleTypeAccepted() override { return true; }
    ZtStringArray GetTexts7C() override { return ZtStringArray(); }
    OptionalInt GetOptionalValue() override { return OptionalInt(); }
    bool HasSpecialVehicleTypes() override { return false; }

    // Also called for a feature without segmented attributes, so the count equals the number of
    // loads and not of features with data.
    void OnLoaded() override { m_loads++; }
    // In this family only entries that the common load does not evaluate itself arrive here, so
    // the list shows which codes are left to the derived proxies.
    void HandleAttribute(const DbFieldEntry* entry) override { m_handed.push_back(Utf8(DbTextToZt(entry->m_type))); }

    int m_loads = 0;
    std::vector<std::string> m_handed;
};

} // namespace

TEST(FeatureProxyFDTA, LoadSetsTheValuesOfTheCommonCodes)
{
    using Member = OptionalInt FeatureValuesFDTA::*;
    // Ties each code to the member it must fill through a pointer to member, so that one loop can
    // check all pairs and a new code needs just one more row.
    struct Case {
        const char16_t* code;
        Member member;
    } cases[] = { { u"BT", &FeatureValuesFDTA::m_valueBT }, { u"9N", &FeatureValuesFDTA::m_value9N },
        { u"PT", &FeatureValuesFDTA::m_valuePT }, { u"PC", &FeatureValuesFDTA::m_valuePC },
        { u"AP", &FeatureValuesFDTA::m_valueAP }, { u"WD", &FeatureValuesFDTA::m_valueWD },
        { u"PO", &FeatureValuesFDTA::m_valuePO }, { u"8N", &FeatureValuesFDTA::m_value8N },
        { u"WT", &FeatureValuesFDTA::m_valueWT }, { u"6H", &FeatureValuesFDTA::m_value6H },
        { u"9M", &FeatureValuesFDTA::m_value9M }, { u"4B", &FeatureValuesFDTA::m_value4B } };
    GdfFile gdf;
    std::vector<dbReference<DbRelationship>> features;
    // "ZZ" comes first to show that an unknown code does not stop the load. All features use the
    // same value 41, so a hit is told by its member and not by its number.
    for (const Case& c : cases)
        features.push_back(gdf.Relationship({ { Field(u"ZZ", 1), Field(c.code, 41) } }));
    gdf.Open();

    RecordingProxyFDTA proxy;
    for (size_t i = 0; i < features.size(); i++) {
        proxy.MoveTo(features[i]);
        proxy.Load();
        const std::string code = Utf8(ZtString(cases[i].code));
        // Looks at every member for each feature: the matching one must hold 41 and the others
        // must be absent with value 0. This catches a code stored in two places as well as values
        // left from the feature before.
        for (const Case& other : cases) {
            const OptionalInt& value = proxy.*other.member;
            const bool expected = other.member == cases[i].member;
            EXPECT_EQ(value.m_present, expected) << code;
            EXPECT_EQ(value.m_value, expected ? 41 : 0) << code;
        }
        // Only the unknown code reaches the hook.
        EXPECT_EQ(proxy.m_handed, std::vector<std::string> { "ZZ" }) << code;
        // The list belongs to the recording class and is not emptied by MoveTo; without this the
        // next round would find "ZZ" twice.
        proxy.m_handed.clear();
    }
    // This getter returns a plain number instead of an optional, so an absent value reads as 0.
    // The last feature carries "4B", not "PO".
    EXPECT_EQ(proxy.GetValuePO(), 0) << "the last feature has no PO";
}

TEST(FeatureProxyFDTA, LoadReadsTextsNamesAndChecksRepeats)
{
    GdfFile gdf;
    const dbReference<DbName> code = gdf.Name(u"09162000", u"UND");
    const dbReference<DbName> postal = gdf.Name(u"80331", u"UND");
    // Each case is a single record; reports counts the assertions raised by Load, and check reads
    // the result afterwards.
    struct Case {
        std::vector<GdfAttributeField> fields;
        size_t reports;
        std::function<void(RecordingProxyFDTA&)> check;
    };
    // Repeats are treated differently by code. A second "OC" or "4B" replaces the first and is
    // reported, a second "2N" replaces it silently, so 1 followed by 0 ends as not unnamed, and
    // "5L" collects all its texts.
    const std::vector<Case> cases = {
        { { Field(u"TZ", 0, u"  +1.5h") }, 0,
            [](RecordingProxyFDTA& p) {
                // Leading blanks and the plus sign are accepted and the trailing "h" is ignored,
                // so "  +1.5h" reads as 1.5.
                EXPECT_TRUE(p.GetTimeZone()->m_present);
                EXPECT_DOUBLE_EQ(p.GetTimeZone()->m_value, 1.5);
            } },
        { { Field(u"TZ", 0, u"-5.25") }, 0,
            [](RecordingProxyFDTA& p) { EXPECT_DOUBLE_EQ(p.m_timeZone.m_value, -5.25); } },
        { { Field(u"TZ", 0, u"CET") }, 0,
            [](RecordingProxyFDTA& p) {
                // A text without a number still counts as present, with value 0.0 and no report; a
                // caller can't tell it from a real offset of zero.
                EXPECT_TRUE(p.m_timeZone.m_present);
                EXPECT_DOUBLE_EQ(p.m_timeZone.m_value, 0.0);
            } },
        { { Field(u"5L", 0, u"a"), Field(u"5L", 0, u"b") }, 0,
            [](RecordingProxyFDTA& p) {
                // The texts keep the order of their fields, "a" before "b".
                ZtStringArray texts;
                EXPECT_TRUE(p.GetTexts5L(texts));
                ASSERT_EQ(texts.GetSize(), 2);
                EXPECT_EQ(Utf8(texts[1]), "b");
            } },
        { { Field(u"PS", 0, u"", postal) }, 0,
            [](RecordingProxyFDTA& p) {
                GDFName name;
                EXPECT_TRUE(p.GetNamePS(name));
                EXPECT_EQ(TextOf(name), "80331");
            } },
        { { Field(u"OC", 0, u"", code) }, 0,
            [](RecordingProxyFDTA& p) {
                // Here the code is the text of the name the field refers to, not the field's own
                // text as in the NAVTEQ family.
                GDFName name;
                p.GetOfficialCode(false, name, false);
                EXPECT_EQ(TextOf(name), "09162000");
            } },
        { { Field(u"OC", 0, u"", code), Field(u"OC", 0, u"", postal) }, 1,
            [](RecordingProxyFDTA& p) { EXPECT_EQ(TextOf(p.m_officialCode), "80331"); } },
        { { Field(u"2N", 1) }, 0, [](RecordingProxyFDTA& p) { EXPECT_TRUE(p.IsUnnamed()); } },
        { { Field(u"2N", 1), Field(u"2N", 0) }, 0, [](RecordingProxyFDTA& p) { EXPECT_FALSE(p.IsUnnamed()); } },
        { { Field(u"4B", 1), Field(u"4B", 2) }, 1,
            [](RecordingProxyFDTA& p) { EXPECT_EQ(p.GetValue4B().m_value, 2); } },
        { { Field(u"BX", 27) }, 0, [](RecordingProxyFDTA& p) { EXPECT_EQ(p.GetRouteNumberTypes()->GetAt(0), 7); } },
        // A second "BX" is still appended; the end of the load reports the two types again.
        { { Field(u"BX", 27), Field(u"BX", 23) }, 2,
            [](RecordingProxyFDTA& p) {
                // The type is the value of "BX" less 20: 27 gives 7 and 23 gives 3, kept in order
                // of arrival. In the last case 35 gives 15, which is stored although it is
                // reported.
                ASSERT_EQ(p.m_routeNumberTypes.GetSize(), 2);
                EXPECT_EQ(p.m_routeNumberTypes[1], 3);
            } },
        { { Field(u"BX", 35) }, 1, [](RecordingProxyFDTA& p) { EXPECT_EQ(p.m_routeNumberTypes[0], 15); } },
    };
    std::vector<dbReference<DbRelationship>> features;
    // The extra braces turn the fields into a list of one record, so repeated codes meet within
    // the same segmented attribute.
    for (const Case& c : cases)
        features.push_back(gdf.Relationship({ c.fields }));
    gdf.Open();

    RecordingProxyFDTA proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE(i);
        proxy.MoveTo(features[i]);
        AssertionRecorder assertions;
        proxy.Load();
        // The recorder was created after MoveTo, so this number covers Load only.
        EXPECT_EQ(assertions.Count(), cases[i].reports);
        cases[i].check(proxy);
    }
}

TEST(FeatureProxyFDTA, LoadsOncePerRecordUntilReset)
{
    GdfFile gdf;
    // "WT" is evaluated by the common load while "ON" is passed on to the hook, and they lie in
    // separate records so that one load has to walk both.
    const dbReference<DbRelationship> first = gdf.Relationship({ { Field(u"WT", 1) }, { Field(u"ON", 0) } });
    const dbReference<DbRelationship> second = gdf.Relationship({ { Field(u"9N", 2) } });
    const dbReference<DbRelationship> bare = gdf.Builder().AddRelationship(2101, {});
    gdf.Open();

    RecordingProxyFDTA proxy;
    proxy.MoveTo(first);
    // The first getter triggers the load and the next two find it done, hence one load and a
    // single "ON" in the list.
    EXPECT_EQ(proxy.GetValueWT()->m_value, 1);
    EXPECT_EQ(proxy.GetValueWT()->m_value, 1);
    proxy.GetOfficialNames();
    EXPECT_EQ(proxy.m_loads, 1);
    EXPECT_EQ(proxy.m_handed, std::vector<std::string> { "ON" });

    // Moving the cursor without Reset keeps the values of the earlier record.
    proxy.m_cursor.at(second);
    // The getters test whether the proxy is loaded, not where the cursor stands. Code that moves
    // the cursor itself therefore needs a Reset, or it reads the values of another feature.
    EXPECT_TRUE(proxy.GetValueWT()->m_present);
    EXPECT_EQ(proxy.m_loads, 1);

    proxy.MoveTo(second);
    // MoveTo includes the reset: the old "WT" is gone, and the first getter loads the new record,
    // which makes two loads.
    EXPECT_FALSE(proxy.GetValueWT()->m_present);
    EXPECT_EQ(proxy.GetValue9N()->m_value, 2);
    EXPECT_EQ(proxy.m_loads, 2);

    // A feature without segmented attributes: everything absent, the hook still called once.
    proxy.MoveTo(bare);
    // A load that finds nothing must still be marked as done; otherwise each of these three
    // getters would load again and the count would go beyond 3.
    EXPECT_FALSE(proxy.GetValue9N()->m_present);
    EXPECT_EQ(proxy.GetOfficialNames()->GetSize(), 0);
    EXPECT_EQ(proxy.GetRouteNumberTypes()->GetSize(), 0);
    EXPECT_EQ(proxy.m_loads, 3);
}

TEST(FeatureProxyFDTA, OfficialCodeFallsBackToTheFirstOfficialName)
{
    GdfFile gdf;
    const dbReference<DbName> code = gdf.Name(u"DE", u"UND");
    const dbReference<DbName> name = gdf.Name(u"Deutschland");
    const dbReference<DbComplexFeature> both = gdf.Builder().AddComplexFeature(
        1111, {}, { gdf.Attr({ Field(u"OC", 0, u"", code), Field(u"ON", 0, u"", name) }) });
    const dbReference<DbComplexFeature> nameOnly
        = gdf.Builder().AddComplexFeature(1111, {}, { gdf.Attr({ Field(u"ON", 0, u"", name) }) });
    const dbReference<DbComplexFeature> neither = gdf.Builder().AddComplexFeature(1111, {}, {});
    const dbReference<DbComplexFeature> unnamed
        = gdf.Builder().AddComplexFeature(1111, {}, { gdf.Attr({ Field(u"2N", 1) }) });
    gdf.Open();

    // With both present the code wins unless the name is preferred. With only a name, that name
    // stands in for the code without a report. With neither, the result is empty and one assertion
    // is raised.
    struct Case {
        dbReference<DbComplexFeature> feature;
        bool preferName;
        const char* expected;
        size_t reports;
    } cases[] = { { both, false, "DE", 0 }, { both, true, "Deutschland", 0 }, { nameOnly, false, "Deutschland", 0 },
        // Neither code nor name: a default name instead of a read past the empty list.
        { neither, false, "", 1 }, { unnamed, false, "", 1 } };
    // The complex feature proxy is used because it collects the "ON" names itself, whereas the
    // recording proxy merely passes that code to its hook.
    ComplexFeatureProxyFDTA proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.feature);
        AssertionRecorder assertions;
        // Starts with a text of its own, so that an empty result proves that the call has
        // overwritten it and not just left it alone.
        GDFName out(ZtString("stale"));
        proxy.GetOfficialCode(false, out, c.preferName);
        EXPECT_EQ(TextOf(out), c.expected);
        EXPECT_EQ(assertions.Count(), c.reports);
    }

    // An unnamed feature without official names reports one empty name.
    proxy.MoveTo(unnamed);
    // "2N" with value 1 puts one empty name into the list, so a caller can read the first entry of
    // an unnamed feature.
    ASSERT_EQ(proxy.GetOfficialNames()->GetSize(), 1);
    EXPECT_EQ(TextOf(proxy.GetOfficialNames()->GetAt(0)), "");
    proxy.MoveTo(nameOnly);
    // Going on to a named feature drops the empty name; if it were kept, the size would be 2.
    EXPECT_EQ(proxy.GetOfficialNames()->GetSize(), 1);
}

TEST(FeatureProxyFDTA, CountryCodeComesFromTheClusterDatabase)
{
    // Opens the process-wide cluster database in which the load looks up the country of an "IC"
    // field. It has to stay open for as long as the proxy loads.
    ClusterCountries countries;
    GdfFile gdf;
    const dbReference<DbName> code = gdf.Name(u"DE", u"UND");
    const dbReference<DbRelationship> german = gdf.Relationship({ { Field(u"IC", 0, u"DEU") } });
    // The country table reads IMN as GBR.
    const dbReference<DbRelationship> manx = gdf.Relationship({ { Field(u"IC", 0, u"IMN") } });
    const dbReference<DbRelationship> unknown = gdf.Relationship({ { Field(u"IC", 0, u"XYZ") } });
    // Here "IC" follows an "OC", and both set the official code: the country replaces "DE", and
    // the repeat is reported.
    const dbReference<DbRelationship> second
        = gdf.Relationship({ { Field(u"OC", 0, u"", code), Field(u"IC", 0, u"USA") } });
    gdf.Open();

    struct Case {
        dbReference<DbRelationship> feature;
        const char* expected;
        bool reported;
    } cases[] = { { german, "DEU", false }, { manx, "GBR", false }, { unknown, "", true }, { second, "USA", true } };
    // The unknown country comes right after the one that gives GBR, so its empty code also shows
    // that MoveTo cleared the earlier result.
    RecordingProxyFDTA proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.feature);
        AssertionRecorder assertions;
        LogLines log;
        proxy.Load();
        EXPECT_EQ(TextOf(proxy.m_officialCode), c.expected);
        // Only whether something was reported is checked, not how often.
        EXPECT_EQ(assertions.Count() > 0, c.reported) << c.expected;
    }
}

TEST(FeatureProxyFDTA, TransliteratedNamesAreMerged)
{
    GdfFile gdf;
    // The languages form pairs: RUS with RUL and GRE with GRL, the second being the Latin
    // spelling. Moskau in GER has no counterpart and must stay as it is.
    const dbReference<DbName> moskva = gdf.Name(u"Москва", u"RUS");
    const dbReference<DbName> moskvaLatin = gdf.Name(u"Moskva", u"RUL");
    const dbReference<DbName> moscow = gdf.Name(u"Moskau", u"GER");
    const dbReference<DbName> athina = gdf.Name(u"Athina", u"GRL");
    const dbReference<DbName> athens = gdf.Name(u"Αθήνα", u"GRE");
    const dbReference<DbName> kept = gdf.Name(u"Moskwa", u"RUS", u"Moskwa-T");
    struct Case {
        std::vector<dbReference<DbName>> names;
        std::vector<std::pair<std::string, std::string>> expected; // text, transliteration
    };
    // Partners need not be neighbours: Moskva is found behind Moskau, and the merged name keeps
    // the place of the first one. In the fourth case the Latin text replaces the transliteration
    // that the partner had. Two equal names in the same language are neither merged nor dropped.
    const std::vector<Case> cases = {
        { { moskva, moscow, moskvaLatin }, { { "Москва", "Moskva" }, { "Moskau", "" } } },
        // The flagged name first: the pair takes the texts of the unflagged one.
        { { athina, athens }, { { "Αθήνα", "Athina" } } },
        // A name with a transliteration is never the first of a pair, but can be found as partner.
        { { kept, moskvaLatin }, { { "Moskwa", "Moskwa-T" }, { "Moskva", "" } } },
        { { moskvaLatin, kept }, { { "Moskwa", "Moskva" } } },
        { { moskva, moskva }, { { "Москва", "" }, { "Москва", "" } } },
    };
    std::vector<dbReference<DbComplexFeature>> features;
    for (const Case& c : cases) {
        // All names go into one record in the given order, because the result depends on which of
        // a pair comes first.
        std::vector<GdfAttributeField> fields;
        for (const dbReference<DbName>& name : c.names)
            fields.push_back(Field(u"ON", 0, u"", name));
        features.push_back(gdf.Builder().AddComplexFeature(1112, {}, { gdf.Attr(fields) }));
    }
    gdf.Open();

    ComplexFeatureProxyFDTA proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        proxy.MoveTo(features[i]);
        const WkArrayExtL<GDFName>& names = *proxy.GetOfficialNames();
        // Stops the test on a wrong size, since the loop below indexes the names by the expected
        // count.
        ASSERT_EQ(static_cast<size_t>(names.GetSize()), cases[i].expected.size()) << i;
        for (size_t j = 0; j < cases[i].expected.size(); j++) {
            EXPECT_EQ(TextOf(names[static_cast<int32_t>(j)]), cases[i].expected[j].first) << i;
            EXPECT_EQ(Utf8(names[static_cast<int32_t>(j)].GetTransliteration()), cases[i].expected[j].second) << i;
        }
    }
}

} // namespace feature_proxy_fdta_test
