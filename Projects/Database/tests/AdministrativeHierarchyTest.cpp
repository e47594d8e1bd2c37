/*
 * Checks the tree of administrative areas: walks up to the country, collects below an area, and
 * derived values such as official codes, languages, storage sizes and export zones. The fixture
 * builds the same two-country tree anew for each TEST_F, so a test may change records without
 * affecting the next one. Tests hold references, fetch records through Read and change stored ones
 * through Update or an update cursor. AssertionRecorder counts the reports made while it lives, so
 * where it is constructed or cleared decides which calls an expected count covers. Most tests run
 * a table of cases through one loop.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/tests/ClusterDbTest.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace administrative_hierarchy_test {

namespace {

// Copies the list into a vector, so that EXPECT_EQ compares length, elements and order at once.
// Expected lists must therefore name the areas in the order in which the walk finds them, not just
// the right set.
template<class T> std::vector<dbReference<T>> Elements(const dbArray<dbReference<T>>& list)
{
    return std::vector<dbReference<T>>(list.begin(), list.end());
}

using Areas = std::vector<dbReference<DbAdministrative>>;

// Two countries:
//   Germany (49): Bayern -> Muenchen (order 8, zone 3) -> Schwabing -> Nord (order 8, zone 5)
//                 Bayern -> Land
//                 Augsburg (order 8, zone 5)
//                 Exklave (alternative, zone 3)
//   Austria (40): Wien (order 8, zone 5), Enklave (alternative, zone 5)
class AdministrativeTest : public ClusterDbTest {
protected:
    void SetUp() override
    {
        // Has to come first: builder is used from the next line on and is not set up in this
        // class.
        ClusterDbTest::SetUp();
        // The last argument is the country code that GetCountryCodeId later finds from any area
        // below. A parent must be added before its children, because its reference is passed to
        // them. The order of the calls matters too: DescendantWalks expects children in the order
        // in which they are added here.
        germany = builder->AddArea(AreaKind::Country, u"Deutschland", {}, 0, 49);
        bayern = builder->AddArea(AreaKind::Plain, u"Bayern", germany);
        muenchen = builder->AddArea(AreaKind::Order8, u"München", bayern, 3);
        schwabing = builder->AddArea(AreaKind::Plain, u"Schwabing", muenchen);
        nord = builder->AddArea(AreaKind::Order8, u"Nord", schwabing, 5);
        land = builder->AddArea(AreaKind::Plain, u"Land", bayern);
        augsburg = builder->AddArea(AreaKind::Order8, u"Augsburg", germany, 5);
        exklave = builder->AddArea(AreaKind::Alternative, u"Exklave", germany, 3);
        austria = builder->AddArea(AreaKind::Country, u"Österreich", {}, 0, 40);
        wien = builder->AddArea(AreaKind::Order8, u"Wien", austria, 5);
        enklave = builder->AddArea(AreaKind::Alternative, u"Enklave", austria, 5);
    }

    // References to stored records, not the records themselves. After an Update, a record has to
    // be fetched again with Read to see the change.
    dbReference<DbAdministrative> germany, bayern, muenchen, schwabing, nord, land, augsburg, exklave;
    dbReference<DbAdministrative> austria, wien, enklave;
};

} // namespace

TEST(AdministrativeRecords, OfficialCodeIsTheLastElementOfTheHierarchy)
{
    // Only the text after the last semicolon counts. It is read like a number at the start of a
    // text: a leading blank and a sign are accepted, reading stops at the first other character
    // ("4x" gives 4), and no digits at all give 0. Numbers beyond 32 bits end at the nearest
    // limit. The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int
    // literal.
    struct Case {
        const char16_t* hierarchy;
        int32_t code;
    } cases[] = {
        { u"09;162;000", 0 },
        { u"09;162;-5", -5 },
        { u"276", 276 },
        { u"", 0 },
        { nullptr, 0 },
        { u"09; +12", 12 },
        { u"09;162;", 0 },
        { u"09;4x", 4 },
        { u"1;abc", 0 },
        { u"99999999999", 2147483647 },
        { u"-99999999999", -2147483647 - 1 },
    };
    for (const Case& c : cases) {
        DbAdministrative area;
        area.m_officialCodeHierarchy = c.hierarchy;
        EXPECT_EQ(area.GetOfficialCode(), c.code);
        EXPECT_EQ(area.HasNegativeOfficialCode(), c.code < 0);
        // An area with an alternative record never counts as having a negative code, whatever its
        // hierarchy says. This turns the result round for the rows with -5 and the lower limit;
        // the others were false before. The reference is made from a bare number, with no record
        // inserted for it.
        area.m_alternativeAdministrative = dbReference<DbAlternativeAdministrative>(1);
        EXPECT_FALSE(area.HasNegativeOfficialCode());
    }
}

TEST_F(AdministrativeTest, WalksUpToTheCountry)
{
    // Constructed before the walks, so that the count of 0 below proves that complete chains are
    // climbed without any report.
    AssertionRecorder recorder;
    EXPECT_EQ(DbAdministrative::GetCountryLevel(nord), germany);
    EXPECT_EQ(DbAdministrative::GetCountryLevel(austria), austria);
    // The chain is Nord, Schwabing, Muenchen, Bayern, Germany, so the last area before the country
    // is Bayern. Augsburg lies directly below Germany and is therefore its own result.
    EXPECT_EQ(DbAdministrative::GetAreaBelowCountry(nord), bayern);
    EXPECT_EQ(DbAdministrative::GetAreaBelowCountry(augsburg), augsburg);
    EXPECT_EQ(DbAdministrative::GetOrder8Ancestor(schwabing), muenchen);
    EXPECT_EQ(DbAdministrative::GetCountryCodeId(nord), 49);
    EXPECT_EQ(DbAdministrative::GetCountryCodeId(enklave), 40);
    EXPECT_TRUE(Read(schwabing).HasOrder8Parent());
    EXPECT_FALSE(Read(land).HasOrder8Parent());
    EXPECT_FALSE(Read(nord).HasOrder8Parent()); // an order-8 area itself
    EXPECT_FALSE(Read(germany).HasOrder8Parent());
    EXPECT_EQ(recorder.Count(), 0u);

    // Chains that end too early stop at the missing parent.
    const dbReference<DbAdministrative> orphan = builder->AddArea(AreaKind::Plain, u"Waise");
    // The calls run while the table is being initialised, so all their reports have been made
    // before the loop starts. That is why only the sum can be checked: 1 + 1 + 2 + 2 + 2 + 2 = 10,
    // counted by the recorder that stood at 0 before.
    struct Case {
        dbReference<DbAdministrative> result;
        size_t reports;
    } cases[] = {
        { DbAdministrative::GetCountryLevel(orphan), 1 }, { DbAdministrative::GetAreaBelowCountry(orphan), 1 },
        { DbAdministrative::GetAreaBelowCountry(germany), 2 }, // a country is reported, then has no parent
        { DbAdministrative::GetOrder8Ancestor(orphan), 2 }, // no parent, no order-8 area: the area itself
        { DbAdministrative::GetOrder8Ancestor(muenchen), 2 }, // an order-8 area, none above it
        { DbAdministrative::GetOrder8Ancestor(exklave), 2 }, // an alternative area
    };
    // Runs parallel to cases, index by index, so a new row needs an entry in both. The searches
    // for a country or the area below it end in a null reference; those for an order-8 ancestor
    // fall back to the area they started from.
    const dbReference<DbAdministrative> expected[] = { {}, {}, {}, orphan, muenchen, exklave };
    size_t total = 0;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_EQ(cases[i].result, expected[i]) << i;
        total += cases[i].reports;
    }
    EXPECT_EQ(recorder.Count(), total);
    recorder.Clear();
    EXPECT_EQ(DbAdministrative::GetCountryCodeId(orphan), 0);
    EXPECT_FALSE(Read(orphan).HasOrder8Parent());
    EXPECT_EQ(recorder.Count(), 2u);
}

TEST_F(AdministrativeTest, CountryCodeRecordLanguageCentreAndClusterPosition)
{
    // The record is tied to Germany by the number 49 alone; no reference links the two. The
    // recorder's count runs on through the lookups below, so each expected number includes the
    // reports before it.
    const dbReference<DbCountryCode> de = builder->AddCountry(49, u"DE", u"DEU");
    builder->AddCountry(40, u"AT", u"AUT");
    AssertionRecorder recorder;
    EXPECT_EQ(DbAdministrative::GetCountryCodeRecord(germany), de);
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_TRUE(DbAdministrative::GetCountryCodeRecord(bayern).isNull()); // not a country
    EXPECT_EQ(recorder.Count(), 1u);
    builder->AddCountry(49, u"DE", u"DEU"); // twice: reported, the first one
    EXPECT_EQ(DbAdministrative::GetCountryCodeRecord(germany), de);
    EXPECT_EQ(recorder.Count(), 2u);
    const dbReference<DbAdministrative> nowhere = builder->AddArea(AreaKind::Country, u"Nirgendwo", {}, 0, 200);
    EXPECT_TRUE(DbAdministrative::GetCountryCodeRecord(nowhere).isNull());
    EXPECT_EQ(recorder.Count(), 3u);

    // The language comes from the nearest area on the way up that has one. Nord first gets 5 from
    // Germany; once Muenchen has 7 the climb ends there, while Bayern, above Muenchen, still gets
    // 5. No area on Wien's chain has a language, which gives 0.
    Update(germany, [](DbAdministrative& area) { area.m_preferredLanguage = 5; });
    EXPECT_EQ(DbAdministrative::GetPreferredLanguage(nord), 5);
    Update(muenchen, [](DbAdministrative& area) { area.m_preferredLanguage = 7; });
    EXPECT_EQ(DbAdministrative::GetPreferredLanguage(nord), 7);
    EXPECT_EQ(DbAdministrative::GetPreferredLanguage(bayern), 5);
    EXPECT_EQ(DbAdministrative::GetPreferredLanguage(wien), 0);

    // Odd sums show the rounding: (-3 + 0) / 2 is -1, towards zero and not down to -2, and (0 + 5)
    // / 2 is 2.
    Update(bayern, [](DbAdministrative& area) { area.m_rect = dbRectangle(-3, 0, 0, 5); });
    const DbCoord centre = DbAdministrative::GetCenter(bayern);
    EXPECT_EQ(centre.m_x, -1);
    EXPECT_EQ(centre.m_y, 2);
    recorder.Clear();
    const DbCoord none = DbAdministrative::GetCenter(dbReference<DbAdministrative>());
    EXPECT_EQ(none.m_x, 0);
    EXPECT_EQ(recorder.Count(), 1u);

    DbAdministrativeCluster cluster;
    cluster.m_clusterId = 812;
    cluster.m_administratives.append(wien);
    cluster.m_administratives.append(muenchen);
    const dbReference<DbAdministrativeCluster> clusterRef = insert(cluster);
    // Bayern is given the cluster reference although the cluster does not list it. The position is
    // the zero-based index in the cluster's list, so Muenchen, appended after Wien, has 1 and
    // Bayern gets -1.
    for (const dbReference<DbAdministrative>& area : { muenchen, bayern })
        Update(area, [&](DbAdministrative& record) { record.m_administrativeCluster = clusterRef; });
    uint32_t clusterId = 0;
    int32_t position = 0;
    DbAdministrative::GetClusterPosition(muenchen, clusterId, position);
    EXPECT_EQ(clusterId, 812u);
    EXPECT_EQ(position, 1);
    DbAdministrative::GetClusterPosition(bayern, clusterId, position);
    EXPECT_EQ(position, -1);
}

TEST_F(AdministrativeTest, OwnCityNameAgainstTheParent)
{
    const dbReference<DbAdministrative> town = builder->AddArea(AreaKind::Plain, u"Bayern", bayern); // parent's name
    const dbReference<DbAdministrative> village = builder->AddArea(AreaKind::Plain, u"Dorf", bayern);
    const dbReference<DbAdministrative> nameless = builder->AddArea(AreaKind::Plain, u"", bayern);
    // Sets both flags on each call, so an earlier setting never lingers. With valid centres and no
    // anonymous area to begin with, the first checks depend on the names alone.
    auto setCentre = [&](dbReference<DbAdministrative> area, bool valid, bool anonymous) {
        Update(area, [&](DbAdministrative& record) {
            record.m_cityCenterValid = valid;
            record.m_isAnonymouse = anonymous;
        });
    };
    setCentre(germany, true, false);
    setCentre(bayern, true, false);
    for (const dbReference<DbAdministrative>& area : { town, village, nameless })
        setCentre(area, true, false);

    EXPECT_TRUE(Read(germany).HasOwnCityName()); // no parent
    EXPECT_TRUE(Read(bayern).HasOwnCityName()); // a name other than the parent's
    EXPECT_FALSE(Read(town).HasOwnCityName()); // the parent's name, and the parent has its own
    EXPECT_TRUE(Read(village).HasOwnCityName());
    EXPECT_TRUE(Read(nameless).HasOwnCityName()); // no name to compare
    setCentre(bayern, false, false); // the parent has no city name of its own now
    EXPECT_TRUE(Read(town).HasOwnCityName());
    EXPECT_FALSE(Read(bayern).HasOwnCityName());
    setCentre(village, true, true);
    EXPECT_FALSE(Read(village).HasOwnCityName()); // anonymous

    // A record in memory is enough here, as AddChild is checked only through its list. Adding the
    // same child again is reported but still appended: three entries, one report.
    DbAdministrative parent;
    AssertionRecorder recorder;
    parent.AddChild(village);
    parent.AddChild(town);
    parent.AddChild(village);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(Elements(parent.m_childs), (Areas { village, town, village }));
}

TEST_F(AdministrativeTest, DescendantWalks)
{
    // The walk is a pointer to a member function, so one loop serves all four. The order-8 and
    // plain walks do not go below an order-8 area: from Germany, Nord and Schwabing are missing
    // because both lie under Muenchen. The walk over all descendants passes through and lists each
    // area before its children.
    struct Case {
        dbReference<DbAdministrative> area;
        void (DbAdministrative::*walk)(dbArray<dbReference<DbAdministrative>>&) const;
        Areas result;
    } cases[] = {
        { germany, &DbAdministrative::CollectOrder8Descendants, { muenchen, augsburg } }, // not below Muenchen
        { schwabing, &DbAdministrative::CollectOrder8Descendants, { nord } },
        { germany, &DbAdministrative::CollectAlternativeDescendants, { exklave } },
        { germany, &DbAdministrative::CollectPlainDescendants, { bayern, land } },
        { germany, &DbAdministrative::CollectAllDescendants,
            { bayern, muenchen, schwabing, nord, land, augsburg, exklave } },
        { nord, &DbAdministrative::CollectAllDescendants, {} },
    };
    for (const Case& c : cases) {
        dbArray<dbReference<DbAdministrative>> found;
        found.append(austria); // appended to, not emptied
        (Read(c.area).*c.walk)(found);
        Areas expected { austria };
        expected.insert(expected.end(), c.result.begin(), c.result.end());
        EXPECT_EQ(Elements(found), expected);
    }

    const dbReference<DbWorld> world = builder->World();
    dbArray<dbReference<DbAdministrative>> areas;
    Read(world).CollectOrder8Areas(areas);
    EXPECT_EQ(Elements(areas), (Areas { muenchen, augsburg, wien }));
    areas.clear();
    Read(world).CollectAlternativeAreas(areas);
    EXPECT_EQ(Elements(areas), (Areas { exklave, enklave }));

    // Results follow the order of the areas, not that of the zones: { 5, 3 } still starts with
    // Muenchen, which is in zone 3. Nord is in zone 5 but never appears, since it lies below
    // another order-8 area. The order8 flag chooses between order-8 and alternative areas.
    struct ZoneCase {
        std::vector<uint32_t> zones;
        bool order8;
        Areas result;
    } zoneCases[] = {
        { { 3 }, true, { muenchen } },
        { { 5, 3 }, true, { muenchen, augsburg, wien } },
        { { 5 }, false, { enklave } },
        { { 7 }, false, {} },
    };
    for (const ZoneCase& c : zoneCases) {
        WkArray<DbExportZone> zones;
        for (uint32_t zone : c.zones)
            zones.Add(DbExportZone(zone));
        AssertionRecorder recorder;
        areas.clear();
        Read(world).CollectAreasInZones(zones, areas, c.order8);
        EXPECT_EQ(Elements(areas), c.result);
        EXPECT_EQ(recorder.Count(), 0u);
    }
}

TEST_F(AdministrativeTest, SmallestUnitsStreetsAndStorageSizes)
{
    const dbReference<DbSmallestUnit> inMuenchen = builder->AddSmallestUnit(muenchen, u"80331");
    const dbReference<DbSmallestUnit> inSchwabing = builder->AddSmallestUnit(schwabing, u"80801");
    const dbReference<DbSmallestUnit> inNord = builder->AddSmallestUnit(nord, u"80807");
    // Listed by Muenchen but belonging to Land: left out of Muenchen's units.
    const dbReference<DbSmallestUnit> stray = builder->AddSmallestUnit(land, u"80000");
    Update(muenchen, [&](DbAdministrative& area) { area.m_smallestUnits.append(stray); });
    std::vector<dbReference<DbStreet>> streets;
    // Muenchen's unit occurs twice and so gets two streets. Each street is linked both ways, by
    // its own m_smallestUnit and by the unit's m_streets list; the order of insertion is also the
    // order expected from CollectStreets.
    for (const dbReference<DbSmallestUnit>& unit : { inMuenchen, inMuenchen, inSchwabing }) {
        DbStreet street;
        street.m_smallestUnit = unit;
        streets.push_back(insert(street));
        Update(unit, [&](DbSmallestUnit& record) { record.m_streets.append(streets.back()); });
    }

    dbArray<dbReference<DbSmallestUnit>> units;
    Read(muenchen).CollectSmallestUnits(muenchen, units);
    EXPECT_EQ(Elements(units), (std::vector<dbReference<DbSmallestUnit>> { inMuenchen, inSchwabing, inNord }));
    dbArray<dbReference<DbStreet>> found;
    Read(bayern).CollectStreets(found);
    EXPECT_EQ(Elements(found), streets); // the stray unit has none

    // The cluster of Muenchen's order-8 areas collects from its first area.
    DbAdministrativeCluster cluster;
    cluster.m_administratives.append(muenchen);
    cluster.m_administratives.append(wien);
    // Needed because the collecting methods append; Muenchen's three units would otherwise still
    // be in the list when it is checked for being empty.
    units.clear();
    cluster.CollectSmallestUnits(units);
    EXPECT_TRUE(units.empty()); // not a cluster of order-8 areas
    cluster.m_containsOrder8 = true;
    cluster.CollectSmallestUnits(units);
    EXPECT_EQ(units.length(), 3u);

    // Sizes: a name takes 2 bytes a character plus 6, an area 5 more. Muenchen (order 8) adds 3 per
    // unit and 4 to its own size, and its total 5 per street and 2 per unit and the own sizes of its
    // descendants.
    struct Case {
        // For Muenchen, own is 5 + 20 + 9 + 4 = 38: the name has 7 characters (2 * 7 + 6 = 20),
        // and three units give 9, the stray one not being counted. The total adds 12, 7 and 2 for
        // the units with two, one and no streets, 29 for Schwabing and 26 for Nord, making 114.
        // With ownOnly, units, streets and descendants are left out and both values are 25.
        dbReference<DbAdministrative> area;
        bool ownOnly;
        uint32_t own, total;
    } cases[] = {
        { bayern, false, 5 + 18, 5 + 18 },
        { muenchen, true, 5 + 20, 5 + 20 },
        { muenchen, false, 5 + 20 + 9 + 4, 5 + 20 + 9 + 4 + (10 + 2) + (5 + 2) + 2 + (5 + 24) + (5 + 14 + 3 + 4) },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        uint32_t own = 0;
        uint32_t total = 0;
        DbAdministrative::GetStorageSize(c.area, own, total, c.ownOnly);
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(recorder.Count(), 1u * (c.area == muenchen && !c.ownOnly)); // Nord's own size differs from its total
    }
}

TEST_F(AdministrativeTest, CompareByOfficialCode)
{
    auto area = [&](const char16_t* hierarchy) {
        DbAdministrative record;
        record.m_officialCodeHierarchy = hierarchy;
        return insert(record);
    };
    // Codes are compared as text, not as numbers: "1" comes after "09" because '1' is greater than
    // '0'. The result must be exactly -1, 0 or 1, so a bare difference of code units would fail.
    struct Case {
        const char16_t* first;
        const char16_t* second;
        int order;
    } cases[] = {
        { u"09;162", u"09;162;000", -1 }, // a text before its extensions
        { u"09;162;000", u"09;162", 1 }, { u"09;162", u"09;162", 0 }, { u"1", u"09", 1 }, { u"", u"0", -1 },
        { u"\u00e9", u"z", 1 }, // code units unsigned
    };
    for (const Case& c : cases) {
        const dbReference<DbAdministrative> a = area(c.first);
        const dbReference<DbAdministrative> b = area(c.second);
        EXPECT_EQ(DbAdministrative::CompareByOfficialCode(&a, &b), c.order);
    }
}

TEST_F(AdministrativeTest, WorldFindsAndCreatesCountries)
{
    const dbReference<DbWorld> world = builder->World();
    dbReference<DbAdministrative> country;
    AssertionRecorder recorder;
    EXPECT_TRUE(Read(world).FindCountry(u"Österreich", country));
    EXPECT_EQ(country, austria);
    EXPECT_FALSE(Read(world).FindCountry(u"Frankreich", country));
    EXPECT_FALSE(Read(world).FindCountry(u"deutschland", country)); // exact code units

    // GetOrCreateCountry changes the record held by this cursor. The new list of countries has to
    // be written back with update() before Read(world) further down can find the third country in
    // it.
    dbCursor<DbWorld> worlds(dbCursorForUpdate);
    DbWorld* record = worlds.at(world);
    // The return value tells whether the country was there already: true for one found, false for
    // one just created. The reference is set in both cases.
    EXPECT_TRUE(record->GetOrCreateCountry(u"Deutschland", country));
    EXPECT_EQ(country, germany);
    EXPECT_FALSE(record->GetOrCreateCountry(u"Frankreich", country));
    // An ASSERT, not an EXPECT, so that the test stops here instead of reading index 2 of a
    // shorter list.
    ASSERT_EQ(record->m_countries.length(), 3u);
    EXPECT_EQ(record->m_countries[2], country);
    worlds.update();
    EXPECT_EQ(recorder.Count(), 0u);
    const DbAdministrative created = Read(country);
    EXPECT_TRUE(created.IsCountry());
    EXPECT_FALSE(created.IsOrder8());
    EXPECT_TRUE(created.m_names.empty());

    // The new country has no names yet: it is passed over, with a report, when the next is searched.
    EXPECT_FALSE(Read(world).FindCountry(u"Frankreich", country));
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(AdministrativeTest, MajorityExportZone)
{
    // Ties are settled by the bucket order of the counting table: the lowest bucket wins, and
    // within a bucket the zone counted later. So { 3, 5 } and { 5, 3 } both give 3, while { 1, 2 }
    // and { 2, 1 } give different zones. Another hash or number of buckets would change these
    // rows.
    struct Case {
        std::vector<uint32_t> zones;
        uint32_t majority;
        size_t reports;
    } cases[] = {
        { { 3, 3, 5 }, 3, 0 },
        { { 5, 3, 5 }, 5, 0 },
        { { 3, 5 }, 3, 0 }, // equal counts: 3 / 4 mod 17 is 0, 5 / 4 mod 17 is 1
        { { 5, 3 }, 3, 0 },
        { { 1, 2 }, 2, 0 }, // the same bucket: the one counted first later
        { { 2, 1 }, 1, 0 },
        { { 69, 1 }, 1, 0 }, // 69 / 4 mod 17 is 0 as well
        { { 0, 0, 4 }, 0, 1 }, // zone 0 chosen
        { {}, 0, 1 },
    };
    for (const Case& c : cases) {
        std::vector<dbReference<DbRoutingCluster>> clusters;
        for (uint32_t zone : c.zones)
            clusters.push_back(builder->AddRoutingCluster(0, dbRectangle(), 1, zone));
        const dbReference<DbSmallestUnit> unit = builder->AddSmallestUnit(schwabing, u"1", clusters);
        // Constructed after the clusters and the unit, so that only reports from GetExportZone are
        // counted.
        AssertionRecorder recorder;
        EXPECT_EQ(Read(unit).GetExportZone(), c.majority) << c.zones.size();
        EXPECT_EQ(recorder.Count(), c.reports);
    }

    // The zone of an order-8 or alternative area is the majority over its units' zones.
    auto unitInZone = [&](uint32_t zone) {
        // With a single routing cluster the unit's own majority is simply the given zone, so the
        // units below count as 7, 9 and 9.
        return builder->AddSmallestUnit(schwabing, u"u", { builder->AddRoutingCluster(0, dbRectangle(), 1, zone) });
    };
    dbArray<dbReference<DbSmallestUnit>> units;
    for (uint32_t zone : { 7u, 9u, 9u })
        units.append(unitInZone(zone));
    DbOrder8 order8;
    order8.ComputeExportZone(units);
    EXPECT_EQ(order8.m_exportZone, 9u);
    DbAlternativeAdministrative alternative;
    // Starts from a value other than 0, so that the 0 expected below shows that an empty list
    // overwrites the old zone instead of leaving it.
    alternative.m_exportZone = 4;
    AssertionRecorder recorder;
    alternative.ComputeExportZone(dbArray<dbReference<DbSmallestUnit>>());
    EXPECT_EQ(alternative.m_exportZone, 0u);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "DbAlternativeAdministrative");
}

} // namespace administrative_hierarchy_test
