// The NAVTEQ half of the proxy framework: the one-time load with its text codes, route numbers, the
// toll rule and the official code.
#include "DbAccessTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFDNT.h"

#include <functional>

namespace feature_proxy_fdnt_test {

namespace {

// A proxy over relationships that records its hooks.
class RecordingProxyFDNT : public FeatureProxyFDNT<DbRelationship> {
public:
    // The relationship interface is not what these tests look at.
    bool IsVehicleTypeAccepted() override { return true; }
    ZtStringArray GetTexts7C() override { return ZtStringArray(); }
    OptionalInt GetOptionalValue() override { return OptionalInt(); }
    bool HasSpecialVehicleTypes() override { return false; }

    // Counts completed loads; the counter belongs to this class, so MoveTo and Reset on the proxy
    // leave it running and a test reads it as a running total.
    void OnLoaded() override { m_loads++; }
    // Notes the two-character type of each entry in the order the load walks them. In this family
    // the codes the proxy evaluates itself arrive here too, not just unknown ones.
    void HandleAttribute(const DbFieldEntry* entry) override { m_handed.push_back(Utf8(DbTextToZt(entry->m_type))); }
    // Called for a segmented attribute record that holds no fields; such a record gives no
    // HandleAttribute call, so it is counted apart.
    void HandleEmptySegmentedAttribute(const DbSegmentedAttribute* attribute) override
    {
        m_empty++;
        EXPECT_NE(attribute, nullptr);
    }

    int m_loads = 0;
    int m_empty = 0;
    std::vector<std::string> m_handed;
};

} // namespace

TEST(FeatureProxyFDNT, LoadReadsTheCodesAsTexts)
{
    // The family is fixed when the fixture is built, and the names must be added before Open,
    // which destroys the builder and reopens the file read only.
    GdfFile gdf(GdfSupplierFamily::Navteq);
    const dbReference<DbName> main = gdf.Name(u"Hauptstraße");
    const dbReference<DbName> other = gdf.Name(u"Ring");
    const dbReference<DbName> a9 = gdf.Name(u"A9", u"UND");
    // The outer list of records becomes one segmented attribute per element, the inner list its
    // fields in order. The reports are the assertions raised by Load alone; the check then reads
    // the loaded values.
    struct Case {
        std::vector<std::vector<GdfAttributeField>> records;
        size_t reports;
        std::function<void(RecordingProxyFDNT&)> check;
    };
    // Codes and values are picked so that a mix-up shows. The second case stores 300 in a list of
    // uint8_t elements, which leaves 300 - 256 = 44 and raises one report.
    const std::vector<Case> cases = {
        { { { Field(u"12", 3), Field(u"12", 1), Field(u"12", 2) } }, 0,
            [](RecordingProxyFDNT& p) {
                // The fields come as 3, 1, 2, but the list starts with 1 and ends with 3, so the
                // types are kept in ascending order and not in order of arrival.
                const WkArrayExtL<uint8_t>& types = *p.GetRouteNumberTypes();
                ASSERT_EQ(types.GetSize(), 3);
                EXPECT_EQ(types[0], 1);
                EXPECT_EQ(types[2], 3);
            } },
        { { { Field(u"12", 300) } }, 1, [](RecordingProxyFDNT& p) { EXPECT_EQ(p.m_routeNumberTypes[0], 44); } },
        // Each distinct name once; "on" is no code of this family.
        { { { Field(u"ON", 0, u"", main), Field(u"ON", 0, u"", main), Field(u"ON", 0, u"", other) },
              { Field(u"AN", 0, u"", other), Field(u"on", 0, u"", main) } },
            0,
            [](RecordingProxyFDNT& p) {
                // "ON" gives Hauptstraße and Ring, the repeated Hauptstraße being dropped, and
                // "AN" gives Ring. Names are made distinct within a list but not across the two,
                // so the combined texts number 2 + 1 = 3 and Ring appears twice.
                EXPECT_EQ(p.GetOfficialNames()->GetSize(), 2);
                EXPECT_EQ(p.GetAlternateNames()->GetSize(), 1);
                ZtStringArray texts;
                p.GetAllNameTexts(texts);
                ASSERT_EQ(texts.GetSize(), 3);
                EXPECT_EQ(Utf8(texts[2]), "Ring");
            } },
        { { { Field(u"&R", 0, u"", a9), Field(u"@7", 2), Field(u"#R", 1), Field(u"@F", 0, u"GERN") },
              { Field(u"@7", 2), Field(u"&R", 0, u"", a9), Field(u"!F", 0, u"GERN"), Field(u"#R", 1) } },
            0,
            [](RecordingProxyFDNT& p) {
                // The fields of one record are gathered into one route number whatever their
                // order. The second record has them shuffled and uses "!F" instead of "@F", yet it
                // equals the first and is not added again.
                const WkArrayExtL<RouteNumberInfo>& numbers = *p.GetRouteNumbers();
                ASSERT_EQ(numbers.GetSize(), 1) << "the second record repeats the first";
                EXPECT_EQ(numbers[0].m_value, 2);
                EXPECT_TRUE(numbers[0].m_flag);
                EXPECT_EQ(TextOf(numbers[0].m_name), "A9");
                // The four-character text "GERN" is split: the first three characters, GER, become
                // the language code and the last one, N, the name's text.
                EXPECT_EQ(TextOf(numbers[0].m_additionalName), "N");
                EXPECT_EQ(Utf8(numbers[0].m_additionalName.GetLanguageCode()), "GER");
            } },
        // "&R" without "@7", "#R" other than 1, a direction text that is not four characters long.
        { { { Field(u"&R", 0, u"", a9), Field(u"#R", 0), Field(u"@F", 0, u"N") } }, 3,
            [](RecordingProxyFDNT& p) {
                // Each of the three irregular fields raises its own report, but the route number
                // is still added; only its additional name stays empty.
                ASSERT_EQ(p.m_routeNumbers.GetSize(), 1);
                EXPECT_EQ(TextOf(p.m_routeNumbers[0].m_additionalName), "");
            } },
        { { { Field(u"OC", 0, u"09162"), Field(u"WT", 1), Field(u"DC", 2), Field(u"BT", 3), Field(u"IT", 4),
              Field(u"62", 5), Field(u"VP", 6), Field(u"@4", 7), Field(u"45", 8), Field(u"+C", 9),
              Field(u"18", 0, u"1.0"), Field(u"7T", 10) } },
            0,
            [](RecordingProxyFDNT& p) {
                // The numeric fields carry the distinct values 1 to 10, so a value stored in the
                // wrong member would be noticed. "OC" and "18" are read from the field's text
                // instead, the latter as a floating point number.
                EXPECT_EQ(TextOf(p.m_officialCode), "09162");
                EXPECT_EQ(p.GetValueWT()->m_value, 1);
                EXPECT_EQ(p.GetValueDC()->m_value, 2);
                EXPECT_EQ(p.GetValueBT()->m_value, 3);
                EXPECT_EQ(p.m_valueIT.m_value, 4);
                EXPECT_EQ(p.m_value62.m_value, 5);
                EXPECT_EQ(p.GetValueVP()->m_value, 6);
                EXPECT_EQ(p.GetValueAt4()->m_value, 7);
                EXPECT_EQ(p.m_value45.m_value, 8);
                EXPECT_EQ(p.m_valuePlusC.m_value, 9);
                EXPECT_DOUBLE_EQ(p.GetTimeZone()->m_value, 1.0);
                EXPECT_EQ(p.m_value7T.m_value, 10);
            } },
        { { { Field(u"7T", 1), Field(u"+C", 1) }, { Field(u"7T", 2), Field(u"+C", 2) } }, 2,
            [](RecordingProxyFDNT& p) {
                // When a code comes again in a later record the later value wins, and each
                // repeated code is reported once: two codes, two reports.
                EXPECT_EQ(p.m_value7T.m_value, 2);
                EXPECT_EQ(p.m_valuePlusC.m_value, 2);
            } },
        { { { Field(u"PS", 0, u"", other) } }, 0,
            [](RecordingProxyFDNT& p) {
                GDFName name;
                EXPECT_TRUE(p.GetNamePS(name));
                EXPECT_EQ(TextOf(name), "Ring");
            } },
    };
    // All features are written in one go before the database is opened, because nothing can be
    // added once it is read only. The indexes of features and cases stay parallel.
    std::vector<dbReference<DbRelationship>> features;
    for (const Case& c : cases)
        features.push_back(gdf.Relationship(c.records));
    gdf.Open();

    // One proxy serves all cases, so MoveTo has to drop the values of the previous feature;
    // anything left over would spoil the sizes and values checked next.
    RecordingProxyFDNT proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE(i);
        proxy.MoveTo(features[i]);
        AssertionRecorder assertions;
        proxy.Load();
        // Compared before the check runs, so that whatever the getters do there has no part in the
        // count.
        EXPECT_EQ(assertions.Count(), cases[i].reports);
        cases[i].check(proxy);
    }
}

TEST(FeatureProxyFDNT, ValidityOf19)
{
    // The first character decides the value: blank gives 2, "0" gives 0 and "1" gives 1, while "2"
    // is reported and leaves the value absent. "10" still yields 1 but is reported, and the empty
    // text yields nothing and is reported twice.
    struct Case {
        const char16_t* text;
        bool present;
        int32_t value;
        size_t reports;
    } cases[] = { { u" ", true, 2, 0 }, { u"0", true, 0, 0 }, { u"1", true, 1, 0 }, { u"2", false, 0, 1 },
        { u"10", true, 1, 1 }, { u"", false, 0, 2 } };
    GdfFile gdf(GdfSupplierFamily::Navteq);
    std::vector<dbReference<DbRelationship>> features;
    for (const Case& c : cases)
        features.push_back(gdf.Relationship({ { Field(u"19", 0, c.text) } }));
    gdf.Open();

    RecordingProxyFDNT proxy;
    for (size_t i = 0; i < features.size(); i++) {
        proxy.MoveTo(features[i]);
        AssertionRecorder assertions;
        // There is no explicit Load here: the getter loads on first use, so it has to be called
        // while the recorder is alive for the reports to be counted.
        const OptionalInt value = *proxy.GetValue19();
        EXPECT_EQ(value.m_present, cases[i].present) << i;
        EXPECT_EQ(value.m_value, cases[i].value) << i;
        EXPECT_EQ(assertions.Count(), cases[i].reports) << i;
    }
}

TEST(FeatureProxyFDNT, TollRule)
{
    // The two flags are the result of the rule; the third member tells whether the case must give
    // both the log line and one assertion.
    struct Case {
        std::vector<std::vector<GdfAttributeField>> records;
        bool tollA;
        bool tollB;
        bool logged;
    };
    // "33" with value 1 starts the rule, and "70" in the same record, before or after it, selects
    // the flag: 3 gives tollA, 8 gives tollB, and no "70" gives tollB. "VT" 5 alone suppresses the
    // toll, but an additional "VT" 0 brings it back. "TR" sets tollA without any "33". Flags add
    // up over the records, so the last case ends with both.
    const std::vector<Case> cases = {
        { { { Field(u"33", 1) } }, false, true, false },
        { { { Field(u"33", 1), Field(u"70", 3) } }, true, false, false },
        { { { Field(u"70", 8), Field(u"33", 1) } }, false, true, false },
        { { { Field(u"33", 1), Field(u"VT", 5) } }, false, false, false },
        { { { Field(u"33", 1), Field(u"VT", 11), Field(u"70", 2) } }, true, false, false },
        { { { Field(u"33", 1), Field(u"VT", 0), Field(u"VT", 5) } }, false, true, false },
        { { { Field(u"33", 1), Field(u"70", 9) } }, false, false, true },
        { { { Field(u"33", 2) } }, false, false, false },
        // The notes belong to one segmented attribute record.
        { { { Field(u"33", 1) }, { Field(u"70", 3) } }, false, true, false },
        { { { Field(u"TR", 0) } }, true, false, false },
        { { { Field(u"33", 1), Field(u"70", 1) }, { Field(u"33", 1), Field(u"70", 7) } }, true, true, false },
    };
    GdfFile gdf(GdfSupplierFamily::Navteq);
    std::vector<dbReference<DbRelationship>> features;
    for (const Case& c : cases)
        features.push_back(gdf.Relationship(c.records));
    gdf.Open();

    RecordingProxyFDNT proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        proxy.MoveTo(features[i]);
        // Must exist before Load, since its constructor sets the logger masks under which the line
        // is captured; a new one per case keeps the counts separate.
        LogLines log;
        AssertionRecorder assertions;
        proxy.Load();
        EXPECT_EQ(proxy.m_tollA, cases[i].tollA) << i;
        EXPECT_EQ(proxy.m_tollB, cases[i].tollB) << i;
        EXPECT_EQ(log.Count("Error: Unknown toll feature type 9!"), cases[i].logged ? 1 : 0) << i;
        EXPECT_EQ(assertions.Count(), cases[i].logged ? 1u : 0u) << i;
    }
    // Reset clears the flags.
    proxy.Reset();
    // The last case left both flags set, so this really tests the clearing; with a different last
    // case it could pass without Reset doing anything.
    EXPECT_FALSE(proxy.m_tollA || proxy.m_tollB);
}

TEST(FeatureProxyFDNT, HooksSeeEveryEntryAndEmptyRecords)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    // Three records: one with a known and an unknown code, one without fields, and one more after
    // it to show that an empty record does not end the walk.
    const dbReference<DbRelationship> feature
        = gdf.Relationship({ { Field(u"WT", 1), Field(u"XX", 2) }, {}, { Field(u"OC", 0, u"7") } });
    gdf.Open();

    RecordingProxyFDNT proxy;
    proxy.MoveTo(feature);
    // Two getters, one load: the second finds the proxy already loaded, otherwise the codes would
    // be listed twice and the load count would be 2.
    proxy.GetValueWT();
    proxy.GetValueDC();
    EXPECT_EQ(proxy.m_handed, (std::vector<std::string> { "WT", "XX", "OC" }));
    EXPECT_EQ(proxy.m_empty, 1);
    EXPECT_EQ(proxy.m_loads, 1);
}

TEST(FeatureProxyFDNT, OfficialCodeAsTextOrNumber)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    // As a number the code gets its top bit set, which makes it negative: 123 becomes -2147483648
    // + 123 = -2147483525. "12a" is read up to the letter as 12 and reported. -4 has the top bit
    // already and stays -4, with a report. Ten digits are reported, nine are not.
    struct Case {
        const char16_t* code; // null: no "OC"
        bool asNumber;
        std::string expected; // "#" stands for the feature's object id
        size_t reports;
    } cases[] = { { u"00123", false, "00123", 0 }, { u"00123", true, "-2147483525", 0 },
        { u"5", true, "-2147483643", 0 }, { u"123456789", true, "-2024026859", 0 },
        { u"1234567890", false, "1234567890", 1 }, { u"12a", true, "-2147483636", 1 }, { u"-4", true, "-4", 1 },
        { nullptr, false, "#", 0 }, { nullptr, true, "-#", 0 } };
    std::vector<dbReference<DbRelationship>> features;
    for (const Case& c : cases)
        features.push_back(c.code ? gdf.Relationship({ { Field(u"OC", 0, c.code) } }) : gdf.Relationship({}));
    gdf.Open();

    RecordingProxyFDNT proxy;
    for (size_t i = 0; i < features.size(); i++) {
        proxy.MoveTo(features[i]);
        // The object id is assigned when the record is written, so the expected text of the "#"
        // cases can only be worked out here.
        const int32_t oid = static_cast<int32_t>(features[i].getOid());
        std::string expected = cases[i].expected;
        // Without an "OC" the object id takes the place of the code, and the numeric form sets the
        // top bit on it in the same way as on a real code.
        if (expected == "#")
            expected = std::to_string(oid);
        else if (expected == "-#")
            expected = std::to_string(static_cast<int32_t>(static_cast<uint32_t>(oid) | 0x80000000u));
        LogLines log;
        AssertionRecorder assertions;
        GDFName out;
        proxy.GetOfficialCode(cases[i].asNumber, out, false);
        EXPECT_EQ(TextOf(out), expected) << i;
        EXPECT_EQ(assertions.Count(), cases[i].reports) << i;
        // Falling back to the object id is logged exactly once, with that id, but raises no
        // assertion; a feature that has a code must not log the line at all.
        EXPECT_EQ(log.Count("Area- or ComplexFeature without OfficialCode:UID=" + std::to_string(oid) + "."),
            cases[i].code ? 0 : 1)
            << i;
    }
}

} // namespace feature_proxy_fdnt_test
