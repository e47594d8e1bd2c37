// Time zones of administrative areas: offsets in minutes, the daylight-saving forms of GDF time
// domains, and where a NAVTEQ area takes its period or offset from the units above it.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaNameProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/GeocodingFI/TimeZoneValues.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/TimeZoneHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/TimeZoneHandlerFDTA.h"

#include <sstream>

namespace time_zones_test {

namespace {

// The order is type, month, day, day of week, hour. The casts make byte-sized fields print as
// numbers instead of characters. "(M3l17h2)" reads as "2,3,1,7,2": type 2 for the letter l, month
// 3, then 1 and 7 from "17", hour 2.
std::string Date(const DbTimeZoneDate& date)
{
    std::ostringstream text;
    text << int(date.m_type) << "," << int(date.m_month) << "," << int(date.m_day) << "," << int(date.m_dayOfWeek)
         << "," << int(date.m_hour);
    return text.str();
}

// Puts a whole zone on one line, such as "60 dst 2,3,1,7,2 2,10,1,7,3", so one comparison covers
// offset, flag and both dates.
std::string Zone(dbReference<DbTimeZone> zone)
{
    // Tested before loading, because having no time zone is an expected result of the handlers.
    if (zone.isNull())
        return "none";
    const DbTimeZone record = GeocodingTest::Load(zone);
    return std::to_string(record.m_timeOffset) + (record.m_hasDST ? " dst " : " ") + Date(record.m_fromDate) + " "
        + Date(record.m_toDate);
}

} // namespace

TEST(TimeZones, OffsetsInMinutes)
{
    const struct {
        // The digits after the point are minutes, not a fraction of an hour: 5.30 is 5 * 60 + 30 =
        // 330, not 318. Since 5.30 has no exact binary form, cutting off instead of rounding could
        // lose a minute. For -0.30 the sign must survive although the hour part is zero.
        double value;
        int16_t minutes;
    } cases[] = { { 1.00, 60 }, { -3.30, -210 }, { 5.30, 330 }, { 5.45, 345 }, { -0.30, -30 }, { 0.0, 0 },
        { 12.0, 720 }, { -12.0, -720 }, { 9.30, 570 } };
    for (const auto& c : cases)
        EXPECT_EQ(TimeOffsetMinutes(c.value), c.minutes) << c.value;
}

// Covers the ways a period can be written: two rules with a date each, or a start with a duration
// from which the end has to be computed.
TEST(TimeZones, DaylightSavingForms)
{
    const struct {
        const char* text;
        bool ok;
        // The letter after the month sets the type: d gives 0, f gives 1, l gives 2. A missing
        // hour is read as 0. Forms joined by "+" give a start of type 3 that holds nothing but the
        // hour.
        const char* from;
        // Where a duration decides, it is added to the start: March 25 plus M7d6 is October 31,
        // and March 1 at 2 plus M6d5h1 is September 6 at 3. In the forms joined by "-", {-d7}
        // takes October 31 back to October 24, while {-d1} gives type 3 instead of a date.
        const char* to;
    } cases[] = {
        { "[[(M3l17h2){M8}]*[(M10l17h3){-M8}]]", true, "2,3,1,7,2", "2,10,1,7,3" },
        { "[(M3d25h2){M7d6}]", true, "0,3,25,0,2", "0,10,31,0,2" },
        { "[(M3d25){M7d6}]", true, "0,3,25,0,0", "0,10,31,0,0" },
        // The first fixed form takes this text already (its five conversions match); the duration's
        // hours are not read.
        { "[(M3d25h2){M7d6h1}]", true, "0,3,25,0,2", "0,10,31,0,2" },
        { "[[(M3f17h2){M8}]*[(M10l17){-M8}]]", true, "1,3,1,7,2", "2,10,1,7,0" },
        { "[[(M3l17m120){M8}]*[(M10l17m180){-M8}]]", true, "2,3,1,7,120", "2,10,1,7,180" },
        { "[[(M4f17){M6}]*[(M10l17){-M6}]]", true, "1,4,1,7,0", "2,10,1,7,0" },
        { "[[(M4f17){M6}]*[(M10l17h3){-M6}]]", true, "1,4,1,7,0", "2,10,1,7,3" },
        { "[[(M3d30h2){M6}]+[(M3d30h2){-d1}]]", true, "3,0,0,0,2", "0,9,30,0,2" },
        { "[[(M3d1h2){M6d5}]+[(M3d1h2){-d1}]]", true, "3,0,0,0,2", "0,9,6,0,2" },
        { "[[(M3d1h2){M6d5h1}]+[(M3d1h2){-d1}]]", true, "3,0,0,0,2", "0,9,6,0,3" },
        { "[[(M3l17h2){M7}]-[(M10d31h3){-d1}]]", true, "2,3,1,7,2", "3,0,0,0,3" },
        { "[[(M3l17h2){M7}]-[(M10d31h3){-d7}]]", true, "2,3,1,7,2", "0,10,24,0,3" },
        { "[[(M3l17){M7}]-[(M10d31h3){-d7}]]", true, "2,3,1,7,0", "0,10,24,0,3" },
        // An unknown rule letter fails the form; no other form takes it.
        { "[[(M3x17h2){M8}]*[(M10l17h3){-M8}]]", false, "", "" },
        { "(M3d25h2)", false, "", "" },
        { "", false, "", "" },
    };
    for (const auto& c : cases) {
        // Fresh for each row, so no value from an earlier form can satisfy a later check.
        DbTimeZoneDate from;
        DbTimeZoneDate to;
        EXPECT_EQ(TimeZoneHandlerFDNT::ParseDSTPeriod(ZtString(c.text), from, to), c.ok) << c.text;
        // The dates are compared only after a successful parse; what a failed one leaves in them
        // is not specified here.
        if (c.ok) {
            EXPECT_EQ(Date(from), c.from) << c.text;
            EXPECT_EQ(Date(to), c.to) << c.text;
        }
    }
}

// The units are nested as country, state, county and area. Attribute "18" is the offset, "19" the
// daylight-saving flag and "VP" the id of the time domain with the period. Each missing value is
// searched upwards on its own, so offset and period may come from different units.
TEST(TimeZones, NavteqAreasTakeWhatTheUnitsAboveGive)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    auto domainId = [&](const std::u16string& text) {
        const dbReference<DbTimeDomain> domain = b.AddTimeDomain(text);
        dbCursor<DbTimeDomain> domains;
        // The attribute value has 32 bits, so it takes the lower half of the combined id.
        return static_cast<int32_t>(domains.at(domain)->m_combinedTimeDomainId & 0xffffffffu);
    };
    const int32_t period = domainId(u"[[(M3l17h2){M8}]*[(M10l17h3){-M8}]]");
    const int32_t broken = domainId(u"[never]");
    auto area = [&](int32_t featureClass, const std::vector<GdfAttributeField>& fields) {
        GdfAreaDef def;
        def.featureClassCode = featureClass;
        def.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
        // Without fields the area gets no attribute record at all, which the case "no time zone
        // attribute" needs.
        if (!fields.empty())
            def.attributes = { gdf.Attr(fields) };
        return b.AddArea(def);
    };
    const auto inherits = area(1119, { Field(u"18", 0, u"1.00") });
    // An explicit 0 is an answer of its own and stops the search, so the country's period is not
    // taken.
    const auto ownNo = area(1119, { Field(u"18", 0, u"1.00"), Field(u"19", 0, u"0") });
    // The flag is set and a period is named, so the broken text does not fall back on the
    // country's period. The zone keeps the flag with empty dates.
    const auto brokenPeriod = area(1119, { Field(u"18", 0, u"2.00"), Field(u"19", 0, u"1"), Field(u"VP", broken) });
    // Without an offset the nearest unit above that has one decides: the state's -210 wins over
    // the country's 60.
    const auto dstOnly = area(1119, { Field(u"19", 0, u"1"), Field(u"VP", period) });
    const auto nothing = area(1119, {});
    const auto builtUp = area(3110, { Field(u"18", 0, u"1.00") });
    // The county has no attributes, so the search has to pass through it to reach the state.
    const auto county = b.AddComplexFeature(1113,
        { GdfPart::Of(inherits), GdfPart::Of(ownNo), GdfPart::Of(brokenPeriod), GdfPart::Of(dstOnly),
            GdfPart::Of(nothing) },
        {});
    const auto state = b.AddComplexFeature(1112, { GdfPart::Of(county) }, { gdf.Attr({ Field(u"18", 0, u"-3.30") }) });
    const auto country = b.AddComplexFeature(1111, { GdfPart::Of(state) },
        { gdf.Attr({ Field(u"18", 0, u"1.00"), Field(u"19", 0, u"1"), Field(u"VP", period) }) });
    // Nothing stands above this country to supply an offset, and a period alone does not make a
    // zone.
    const auto dstCountry
        = b.AddComplexFeature(1111, {}, { gdf.Attr({ Field(u"19", 0, u"1"), Field(u"VP", period) }) });
    gdf.Open();
    // The zones are stored as database records, so the cluster must exist before the handlers run.
    GeocodingTest::ClusterDb cluster;

    const std::string summer = "2,3,1,7,2 2,10,1,7,3";
    const struct {
        const char* name;
        dbReference<DbAreaFeature> area;
        std::string zone;
        bool logged;
    } areas[] = {
        { "the period of the country", inherits, "60 dst " + summer, false },
        { "no daylight saving of its own", ownNo, "60 0,0,0,0,0 0,0,0,0,0", false },
        { "a period that does not parse", brokenPeriod, "120 dst 0,0,0,0,0 0,0,0,0,0", true },
        { "the offset of the state", dstOnly, "-210 dst " + summer, false },
        { "no time zone attribute", nothing, "none", false },
        { "a built-up area", builtUp, "none", false },
    };
    for (const auto& c : areas) {
        SCOPED_TRACE(c.name);
        AreaFeatureProxyFDNT proxy;
        proxy.MoveTo(c.area);
        // Made anew for each area, so the message of the broken period cannot leak into the next
        // case. The check also demands its absence elsewhere.
        LogLines log;
        EXPECT_EQ(Zone(TimeZoneHandlerFDNT::CreateForAreaFeature(proxy)), c.zone);
        EXPECT_EQ(log.Has("Unable to process DST Period of Time Zone:'[never]'"), c.logged);
    }
    const struct {
        const char* name;
        dbReference<DbComplexFeature> unit;
        std::string zone;
    } units[] = {
        { "the country", country, "60 dst " + summer },
        { "a state with its offset and the country's period", state, "-210 dst " + summer },
        { "a country with only daylight saving has none", dstCountry, "none" },
    };
    for (const auto& c : units) {
        SCOPED_TRACE(c.name);
        AreaNameProxyFDNT proxy;
        proxy.MoveTo(c.unit);
        EXPECT_EQ(Zone(TimeZoneHandlerFDNT::CreateForComplexFeature(proxy)), c.zone);
    }
}

TEST(TimeZones, TeleAtlasOrder8AreasTakeTheOffsetOnly)
{
    GdfFile gdf(GdfSupplierFamily::TeleAtlas);
    GdfFixtureBuilder& b = gdf.Builder();
    GdfAreaDef def;
    def.featureClassCode = 1119;
    def.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
    def.attributes = { gdf.Attr({ Field(u"TZ", 0, u"-3.30") }) };
    const auto order8 = b.AddArea(def);
    def.featureClassCode = 3110;
    // The definition is reused with its boundary, so the attributes of the first area have to be
    // cleared.
    def.attributes = {};
    const auto builtUp = b.AddArea(def);
    b.AddComplexFeature(1113, { GdfPart::Of(order8), GdfPart::Of(builtUp) }, {});
    gdf.Open();
    GeocodingTest::ClusterDb cluster(1);
    AssertionRecorder assertions;
    AreaFeatureProxyFDTA proxy;
    proxy.MoveTo(order8);
    EXPECT_EQ(Zone(TimeZoneHandlerFDTA::CreateForAreaFeature(proxy)), "-210 0,0,0,0,0 0,0,0,0,0");
    // The same proxy is moved on, so this also shows that the offset of the previous area does not
    // stick.
    proxy.MoveTo(builtUp);
    EXPECT_EQ(Zone(TimeZoneHandlerFDTA::CreateForAreaFeature(proxy)), "none");
    // An area without a time zone is a normal case and must not raise an assertion.
    EXPECT_EQ(assertions.Count(), 0u);
}

} // namespace time_zones_test
