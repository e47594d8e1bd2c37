// POI type resolution of both supplier formats: simple classes with their sub-category tables,
// chains, brands, petrol stations, restaurants, rest areas and the messages of unknown values.
#include "Projects/QVXCreator/ImportFD/ImportFDNT/POIFDNT/POITypeResolverManagerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/POIFDTA/POITypeResolverManagerFDTA.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace poi_type_resolution_test {

namespace {

// Makes a set OptionalInt in one expression, so that a table row can hold it inline; the value
// itself is given through Set.
OptionalInt Value(int32_t value)
{
    OptionalInt result;
    result.Set(value);
    return result;
}

// Never set, which is not the same as a set value of -1: a dealer row of the first format passes
// Value(-1) to cover that case too.
const OptionalInt kNoChain;

// One row of a table: the query's inputs first, then what the resolution must give. Rows are
// filled by position, so a new field or a changed order here shifts the meaning of all rows in
// both tables.
struct Case {
    int32_t featureClass;
    std::vector<const char*> names;
    std::vector<const char*> brands;
    OptionalInt chain;
    std::vector<OptionalInt> subCategories;
    uint8_t country;
    int32_t supplier;
    bool classFlag;
    POITypeList expected;
    const char* message; // a line the resolution logs, or null for none
    int32_t brandCount; // -1: not looked at
};

// Turns a row into a query, resolves it and compares types, log and brand count. The ASSERT inside
// leaves just this function, so a class without a resolver fails its own row while the calling
// loop goes on with the next one.
void Check(const POITypeResolverManager& manager, const Case& c)
{
    // Created anew for each row and before the resolution, so a message of an earlier row can
    // neither satisfy nor spoil this one.
    LogCapture log;
    POITypeQuery query;
    for (const char* name : c.names)
        query.names.push_back(ZtString::FromUtf8(name));
    for (const char* brand : c.brands)
        query.brandNames.push_back(ZtString::FromUtf8(brand));
    query.chainId = c.chain;
    query.subCategories = c.subCategories;
    query.countryCode = c.country;
    query.supplier = c.supplier;
    query.classFlag = c.classFlag;
    // Starts at a number no row expects. A petrol station without brands must report 0, and a
    // resolver that forgot to write the count would leave 99 and fail.
    int32_t brandCount = 99;
    query.recognisedBrandCount = &brandCount;
    // Names the row in a failure by its class, first name and first brand, for example "7311
    // Shell". Rows that differ in chain, sub-categories or country alone share the same label.
    const std::string what = std::to_string(c.featureClass) + (c.names.empty() ? "" : std::string(" ") + c.names[0])
        + (c.brands.empty() ? "" : std::string(" ") + c.brands[0]);
    ASSERT_TRUE(manager.HasResolver(c.featureClass)) << what;
    // Repeated types count as well: a row that expects 1000, 3858, 3858 is not met by 1000, 3858.
    EXPECT_EQ(manager.Resolve(c.featureClass, query), c.expected) << what;
    // With a message, the line must be among those logged and others may stand beside it. Without
    // one, the log must stay empty, so the row also proves that a fallback is taken silently.
    if (c.message != nullptr) {
        EXPECT_TRUE(log.Has(c.message)) << what << ": " << c.message;
    } else {
        EXPECT_TRUE(log.Lines().empty()) << what << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
    if (c.brandCount >= 0) {
        EXPECT_EQ(brandCount, c.brandCount) << what;
    }
}

} // namespace

// Covers the format that identifies brands mainly by chain id. The supplier decides how a
// sub-category is read: class 9124 with code 13 and supplier 0 gives 72, while no code or the
// unknown 99 falls back to 16. An empty result is legal too: class 9500 with supplier 4 gives 277
// for code 1059, but no type at all for 1061.
TEST(POITypeResolution, FirstFormat)
{
    AssertionRecorder assertions;
    const POITypeResolverManagerFDNT manager;
    // Not all classes have a resolver; Check asks the same question before it resolves a row.
    EXPECT_FALSE(manager.HasResolver(7390));
    EXPECT_FALSE(manager.HasResolver(4120));
    // Restaurants show the order of the sources. "Quick Burger" is 1504 in country 33; in country
    // 10 the name does not count, so food type 5 gives 1746 and no food type gives 6. For petrol
    // stations in country 58, chain 10 gives 1017 with the name "ST1" but 1000 with "St1", so the
    // case of the letters matters. Each sub-category 5 adds 3858 to a known chain, whereas without
    // a chain the result is just 34.
    const Case cases[] = {
        // Simple classes; supplier 0 refines by table A, 4 by table B, 9 takes the code itself.
        { 9124, {}, {}, kNoChain, { Value(13) }, 49, 0, false, { 72 }, nullptr, -1 },
        { 9124, {}, {}, kNoChain, {}, 49, 0, false, { 16 }, nullptr, -1 },
        { 9124, {}, {}, kNoChain, { Value(99) }, 49, 0, false, { 16 }, nullptr, -1 },
        { 9500, {}, {}, kNoChain, { Value(1061) }, 49, 4, false, {}, nullptr, -1 },
        { 9500, {}, {}, kNoChain, { Value(1059) }, 49, 4, false, { 277 }, nullptr, -1 },
        { 10002, {}, {}, kNoChain, { Value(512) }, 49, 9, false, { 512 }, nullptr, -1 },
        { 7313, {}, {}, kNoChain, { Value(13) }, 49, 7, false, { 26 }, nullptr, -1 },
        { 7383, {}, {}, kNoChain, {}, 49, 8, false, { 1 }, nullptr, -1 },
        // Restaurants: chain before the name, the name's words with their countries, food types.
        { 7315, { "Burger King Express" }, {}, Value(1566), {}, 49, 0, false, { 1500 }, nullptr, -1 },
        { 7315, { "Quick Burger" }, {}, kNoChain, { Value(5) }, 10, 0, false, { 1746 }, nullptr, -1 },
        { 7315, { "Quick Burger" }, {}, kNoChain, {}, 10, 0, false, { 6 }, nullptr, -1 },
        { 7315, { "Quick Burger" }, {}, kNoChain, {}, 33, 0, false, { 1504 }, nullptr, -1 },
        { 7315, { "my mcdonald's" }, {}, kNoChain, {}, 49, 0, false, { 1500 }, nullptr, -1 },
        { 7315, {}, {}, kNoChain, { Value(17) }, 49, 0, false, { 6 }, "Restaurant food type 17 not handled!", -1 },
        { 7315, {}, {}, kNoChain, { Value(60) }, 49, 0, false, { 1736 }, nullptr, -1 },
        { 7315, {}, {}, kNoChain, { Value(100) }, 49, 0, false, { 1698 }, nullptr, -1 },
        { 7315, {}, {}, Value(5110), {}, 49, 0, false, { 1541 }, nullptr, -1 },
        // Petrol stations.
        { 7311, { "ST1" }, {}, Value(10), {}, 58, 0, false, { 1017 }, nullptr, -1 },
        { 7311, { "St1" }, {}, Value(10), {}, 58, 0, false, { 1000 }, nullptr, -1 },
        { 7311, {}, {}, Value(10), { Value(5), Value(3), Value(5) }, 49, 0, false, { 1000, 3858, 3858 }, nullptr, -1 },
        { 7311, {}, {}, kNoChain, { Value(5) }, 49, 0, false, { 34 }, nullptr, -1 },
        { 7311, {}, {}, Value(9999), {}, 49, 0, false, { 34 }, nullptr, -1 },
        { 7311, {}, {}, Value(600), {}, 49, 0, false, { 1032 }, nullptr, -1 },
        { 7311, {}, {}, Value(5125), {}, 49, 0, false, { 3589 }, nullptr, -1 },
        // Hotels, rent-a-car, car repair, dealers, chains of one class.
        { 7314, {}, {}, Value(23), { Value(41) }, 49, 0, false, { 5 }, nullptr, -1 },
        { 7314, {}, {}, Value(23), { Value(41), Value(23) }, 49, 0, false, { 1200 }, nullptr, -1 },
        { 7314, {}, {}, Value(2551), {}, 49, 0, false, { 1213 }, nullptr, -1 },
        { 7312, { "avis" }, {}, kNoChain, {}, 49, 0, false, { 2000 }, nullptr, -1 },
        { 7312, { "Avis Budget" }, {}, kNoChain, {}, 49, 0, false, { 35 }, nullptr, -1 },
        { 7312, { "Avis" }, {}, Value(1468), {}, 49, 0, false, { 2000 }, nullptr, -1 },
        { 7310, {}, {}, kNoChain, { Value(6) }, 49, 0, false, { 259 }, nullptr, -1 },
        { 7310, {}, {}, Value(5140), {}, 49, 0, false, { 2691 }, nullptr, -1 },
        { 7310, {}, {}, Value(5150), {}, 49, 0, false, { 2680 }, nullptr, -1 },
        { 9126, {}, {}, Value(-1), {}, 49, 0, false, { 29 }, nullptr, -1 },
        { 9126, {}, {}, Value(9999), {}, 49, 0, false, { 29 }, "POI: Auto Dealership chain ID 9999 not handled!", -1 },
        { 9126, {}, {}, Value(5150), {}, 49, 0, false, { 2570 }, nullptr, -1 },
        { 9105, {}, {}, Value(5013), {}, 49, 0, false, { 126 }, nullptr, -1 },
        { 9105, {}, {}, Value(5013), {}, 49, 4, false, { 1812 }, nullptr, -1 },
        { 9105, {}, {}, Value(5132), {}, 49, 4, false, { 1828 }, nullptr, -1 },
        { 9556, {}, {}, Value(5016), {}, 49, 4, false, { 5208 }, nullptr, -1 },
        { 7328, {}, {}, Value(1090), {}, 49, 0, false, { 2762 }, nullptr, -1 },
        { 7328, {}, {}, Value(5151), {}, 49, 0, false, { 4516 }, nullptr, -1 },
        { 7328, {}, {}, Value(2630), {}, 49, 0, false, { 4181 }, nullptr, -1 },
        { 9996, {}, {}, Value(1396), {}, 49, 0, false, { 2402 }, nullptr, -1 },
        { 7395, {}, {}, kNoChain, { Value(4) }, 49, 0, false, { 283 }, nullptr, -1 },
        { 7336, {}, {}, kNoChain, { Value(56) }, 49, 0, false, { 288 }, nullptr, -1 },
        { 7339, {}, {}, kNoChain, { Value(3) }, 49, 0, false, { 109 }, nullptr, -1 },
    };
    // Further rules the rows fix: hotel chain 23 gives 5 when 41 is the one sub-category, but 1200
    // once 23 is also listed. A rental name must match as a whole, whatever its case: "avis" gives
    // 2000, "Avis Budget" 35. Chain 5013 of class 9105 is 126 for supplier 0 and 1812 for supplier
    // 4.
    for (const Case& c : cases)
        Check(manager, c);
}

// Covers the format that names brands by text instead of chain id, so no row here sets a chain.
// The class flag splits some classes: 7313 gives 28 with it and 26 without.
TEST(POITypeResolution, SecondFormat)
{
    AssertionRecorder assertions;
    const POITypeResolverManagerFDTA manager;
    EXPECT_FALSE(manager.HasResolver(7390));
    // Hotels and petrol stations keep several brands but drop repeats: "Ibis", "Hilton", "Ibis"
    // gives 1200 and 1203. Restaurants settle on one: "KFC" with "Subway" gives 1503 alone. At
    // petrol stations the sub-categories follow the brands: 1, 2 and 4 add 3857, 3858 and 3859 in
    // country 100, while 3858 is left out in country 5. The brand count covers distinct brands, so
    // "Shell", "Esso", "Shell" counts 2.
    const Case cases[] = {
        { 7313, {}, {}, kNoChain, {}, 49, 1, true, { 28 }, nullptr, -1 },
        { 7313, {}, {}, kNoChain, {}, 49, 1, false, { 26 }, nullptr, -1 },
        { 7316, {}, {}, kNoChain, {}, 49, 1, true, { 25 }, nullptr, -1 },
        { 7314, {}, { "Ibis", "Hilton", "Ibis" }, kNoChain, {}, 49, 1, false, { 1200, 1203 }, nullptr, -1 },
        { 7314, {}, { "Unknownhotel" }, kNoChain, {}, 49, 1, false, { 5 }, nullptr, -1 },
        { 7314, {}, {}, kNoChain, {}, 49, 1, false, { 5 }, nullptr, -1 },
        { 7314, {}, { "mövenpick" }, kNoChain, {}, 49, 1, false, { 1209 }, nullptr, -1 },
        { 7310, {}, { "Bosch", "Acme" }, kNoChain, {}, 49, 1, false, { 2725 },
            "POI: Car Repair Facility BN (Acme) not handled!", -1 },
        { 7310, {}, { "Acme" }, kNoChain, {}, 49, 1, false, { 70 }, "POI: Car Repair Facility BN (Acme) not handled!",
            -1 },
        { 7310, {}, {}, kNoChain, {}, 49, 1, false, { 70 }, nullptr, -1 },
        { 9910, {}, { "bmw" }, kNoChain, {}, 49, 1, false, { 2455 }, nullptr, -1 },
        { 9910, {}, { "Trabant" }, kNoChain, {}, 49, 1, false, { 29 }, "POI: Car Dealer BN (Trabant) not handled!",
            -1 },
        { 7312, {}, { "Dollar" }, kNoChain, {}, 49, 1, false, { 35 }, nullptr, -1 },
        { 7311, {}, { "Shell", "Aral" }, kNoChain, { Value(1), Value(2), Value(4) }, 100, 1, false,
            { 1000, 1001, 3857, 3858, 3859 }, nullptr, 2 },
        { 7311, {}, { "Shell", "Aral" }, kNoChain, { Value(1), Value(2), Value(4) }, 5, 1, false,
            { 1000, 1001, 3857, 3859 }, nullptr, 2 },
        { 7311, {}, {}, kNoChain, { Value(1) }, 49, 1, false, { 34, 3857 }, nullptr, 0 },
        { 7311, {}, { "Shell", "Esso", "Shell" }, kNoChain, {}, 49, 1, false, { 1000, 1002 }, nullptr, 2 },
        { 7311, {}, { "Turmöl" }, kNoChain, {}, 49, 1, false, { 3331 }, nullptr, 1 },
        { 7315, {}, { "Acme" }, kNoChain, { OptionalInt(), Value(999), Value(3) }, 49, 1, false, { 1744 },
            "POI: Restaurant food type (999) not handled!", -1 },
        { 7315, {}, { "KFC", "Subway" }, kNoChain, {}, 49, 1, false, { 1503 }, nullptr, -1 },
        { 7315, {}, {}, kNoChain, {}, 49, 1, false, { 6 }, nullptr, -1 },
        { 7395, {}, {}, kNoChain, { Value(2), Value(5) }, 49, 1, false, { 139 }, nullptr, -1 },
        { 7395, {}, {}, kNoChain, { Value(1), Value(5) }, 49, 1, false, { 119 }, nullptr, -1 },
        { 7395, {}, {}, kNoChain, { Value(2) }, 49, 1, true, { 283 },
            "Found REST_AREA_MOTORWAY_SERVICE with normal rest area! TeleAtlas bug?", -1 },
        { 7395, {}, {}, kNoChain, { Value(3) }, 49, 1, true, { 283 }, nullptr, -1 },
        { 9942, {}, {}, kNoChain, { Value(4) }, 49, 1, false, {}, nullptr, -1 },
        { 9942, {}, {}, kNoChain, {}, 49, 1, false, {}, nullptr, -1 },
        { 9942, {}, {}, kNoChain, { Value(3) }, 49, 1, false, { 255 }, nullptr, -1 },
        { 7339, {}, {}, kNoChain, {}, 49, 1, false, { 68 },
            "TeleAtlas GDF Error: Place of Worship (7339) mandatory attribute 6H is missing!", -1 },
        { 7339, {}, {}, kNoChain, { Value(1), Value(2) }, 49, 1, false, { 68 },
            "TeleAtlas GDF Error: Place of Worship (7339) mandatory attribute 6H is missing!", -1 },
        { 7339, {}, {}, kNoChain, { Value(2) }, 49, 1, false, { 151 }, nullptr, -1 },
        { 9373, {}, {}, kNoChain, {}, 49, 1, false, { 284 }, nullptr, -1 },
    };
    // Place of worship needs exactly one sub-category: none or two give 68 and the same message,
    // the single value 2 gives 151. An unset or unknown food type does not stop the search, so
    // unset, 999, 3 still ends at 1744 and logs 999.
    for (const Case& c : cases)
        Check(manager, c);
}

// Every code a resolver gives lies in a range the output format files under a parent category, or is
// a category itself.
TEST(POITypeResolution, BrandCodesStayInTheirParentRanges)
{
    AssertionRecorder assertions;
    const POITypeResolverManagerFDNT manager;
    // Both ends belong to the range. The fallback lies outside it and is accepted separately.
    // Ranges hold per class and may overlap: 2760 to 4999 of class 7328 lies within 2600 to 5500
    // of class 7310.
    struct Range {
        int32_t featureClass;
        int32_t first;
        int32_t last;
        int32_t fallback;
    };
    const Range ranges[] = { { 7328, 2760, 4999, 78 }, { 7310, 2600, 5500, 70 }, { 9126, 2450, 2599, 29 },
        { 7314, 1200, 1499, 5 }, { 7315, 1500, 1799, 6 }, { 7312, 2000, 2199, 35 } };
    for (const Range& range : ranges) {
        // Tries known and unknown ids alike, so a wrong entry in a chain table shows up even if no
        // row above names it. The query sets nothing but the chain; all else keeps its defaults.
        for (int32_t chain = 0; chain < 6000; chain++) {
            POITypeQuery query;
            query.chainId = Value(chain);
            const POITypeList types = manager.Resolve(range.featureClass, query);
            // Must come before the access to the first type, which an empty list does not have. A
            // failure here ends the whole test, not just this chain.
            ASSERT_EQ(types.size(), 1u);
            const int32_t t = types[0];
            EXPECT_TRUE(t == range.fallback || (t >= range.first && t <= range.last))
                << range.featureClass << " " << chain << " " << t;
        }
    }
}

} // namespace poi_type_resolution_test
