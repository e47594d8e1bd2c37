/*
 * Checks ids, storage sizes, sort order, text comparisons and country lookups of cluster records
 * against a real database file. The fixture opens a new cluster database in a temporary folder for
 * each test and closes it afterwards. A test stores records through the builder or insert(), gets
 * references back, and calls the record methods on copies in memory or on records read through a
 * cursor. An AssertionRecorder counts the reports made while it lives, so a result such as 0 can
 * be told apart from a failure that returns 0. LogCapture does the same for log lines.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionGeneric.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionHotel.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionPetrolStation.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/tests/TemporaryFolder.h"
#include "Projects/WkCommon/UtilProcs/UtilProcs.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace poi_string_country_records_test {

namespace {

// A cluster database open for writing while the test runs.
class ClusterRecordTest : public ::testing::Test {
protected:
    // The builder creates the file and holds the cluster database open, so insert() and the
    // cursors work from here until TearDown().
    void SetUp() override { builder.reset(new ClusterFixtureBuilder(folder.file("cluster.dbs"))); }
    void TearDown() override { builder.reset(); }

    dbReference<DbPOI> addPoi(uint16_t type = 1)
    {
        DbPOI poi(type, 1);
        return insert(poi);
    }
    // The references come back in the order of insertion. The tests pass this vector on as the
    // cluster's list, so the index of a POI here is also its position in the cluster.
    std::vector<dbReference<DbPOI>> addPois(size_t count)
    {
        std::vector<dbReference<DbPOI>> pois;
        for (size_t i = 0; i < count; ++i)
            pois.push_back(addPoi());
        return pois;
    }
    // Returns a copy, and the cursor ends with the call. Texts of a record live in their cursor's
    // pool, so take numbers and references from the copy, not text fields.
    static DbPOI read(dbReference<DbPOI> poi)
    {
        dbCursor<DbPOI> cursor;
        return *cursor.at(poi);
    }

    // Declared before the builder so that it is destroyed after it: the database file must be
    // closed before its folder goes.
    TemporaryFolder folder;
    std::unique_ptr<ClusterFixtureBuilder> builder;
};

} // namespace

// The id is the cluster id shifted left by 8 bits plus the position in the cluster's list: 0x1234
// and position 2 give 0x123402. The first POI of cluster 0 has the valid id 0, which is also the
// value returned on failure, so the number of reports has to be checked with it.
TEST_F(ClusterRecordTest, PoiIdsAreClusterIdAndPositionInTheCluster)
{
    const std::vector<dbReference<DbPOI>> first = addPois(3);
    const std::vector<dbReference<DbPOI>> second = addPois(1);
    builder->AddPOICluster(DbPOICluster(49, 0x1234, 5), first);
    builder->AddPOICluster(DbPOICluster(49, 0, 5), second);
    struct Case {
        dbReference<DbPOI> poi;
        uint32_t id;
    } cases[] = { { first[0], 0x123400 }, { first[2], 0x123402 }, { second[0], 0 } };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_EQ(read(c.poi).GetPOIId(c.poi), c.id);
        EXPECT_EQ(recorder.Count(), 0u);
    }

    // A POI that its cluster does not list.
    DbPOI stray = read(first[0]);
    // The record is a listed one, but the reference passed in is that of a new POI in no cluster.
    // The position is looked up by the reference, so the search fails with 0 and one report.
    AssertionRecorder recorder;
    EXPECT_EQ(stray.GetPOIId(addPoi()), 0u);
    EXPECT_EQ(recorder.Count(), 1u);
}

// The position has 8 bits and the cluster id the 24 above them. Position 256 is cut to 0, so the
// 257th POI gets 0x700, the id of the first one. Cluster id 0x1000001 shifted by 8 is 0x100000100,
// of which 32 bits keep 0x100.
TEST_F(ClusterRecordTest, PoiIdsThatTheFormatCannotHoldAreReported)
{
    // The 257th POI of a cluster and a cluster id of 2^24 do not fit the identifier.
    const std::vector<dbReference<DbPOI>> crowd = addPois(257);
    builder->AddPOICluster(DbPOICluster(1, 7, 1), crowd);
    DbPOICluster wide(1, 0, 1);
    // Set in the field because the constructor keeps just the low 16 bits and could not produce
    // this value.
    wide.m_clusterID = 0x1000001;
    const std::vector<dbReference<DbPOI>> far = addPois(1);
    builder->AddPOICluster(wide, far);
    struct Case {
        dbReference<DbPOI> poi;
        uint32_t id;
        size_t reports;
    } cases[] = {
        { crowd[255], 0x7FF, 0 },
        { crowd[256], 0x700, 2 }, // the checked narrowing and the identifier
        { far[0], 0x100, 1 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_EQ(read(c.poi).GetPOIId(c.poi), c.id);
        EXPECT_EQ(recorder.Count(), c.reports);
    }

    // A cluster id beyond 16 bits given to the constructor would be cut into another cluster's id.
    AssertionRecorder recorder;
    // 70000 is 0x11170, so 0x1170 (4464) is left. 0xFFFF is the largest id that passes uncut, and
    // the report count stays at 1 for it.
    EXPECT_EQ(DbPOICluster(1, 70000, 1).m_clusterID, 70000u & 0xFFFF);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(DbPOICluster(1, 0xFFFF, 1).m_clusterID, 0xFFFFu);
    EXPECT_EQ(recorder.Count(), 1u);
}

// The id is that of the POI pointed to, not of the virtual one, which is never stored here:
// position 1 in cluster 0x55 gives 0x5501.
TEST_F(ClusterRecordTest, TargetPoiIdsComeFromTheTargetsCluster)
{
    const std::vector<dbReference<DbPOI>> pois = addPois(2);
    builder->AddPOICluster(DbPOICluster(1, 0x55, 1), pois);
    DbPOI virtualPoi(1, 1);
    virtualPoi.m_virtual = true;
    virtualPoi.m_targetPOI = pois[1];
    {
        AssertionRecorder recorder;
        EXPECT_EQ(virtualPoi.GetTargetPOIId(), 0x5501u);
        EXPECT_EQ(recorder.Count(), 0u);
    }
    // No target: reported, nothing read.
    virtualPoi.m_targetPOI = dbReference<DbPOI>();
    AssertionRecorder recorder;
    EXPECT_EQ(virtualPoi.GetTargetPOIId(), 0u);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(ClusterRecordTest, PoiStorageSizes)
{
    // The name and the extensions must be stored before the POI is put together, since the POI
    // holds references to them and its size includes theirs.
    const dbReference<DbString> name = builder->AddString(u"Caf\u00E9", u"Cafe");
    DbPOIExtensionHotel hotel;
    hotel.m_altTelephoneNumber = u"123";
    hotel.m_descriptions.append(DbHotelDescription(1, u"Nice"));
    const dbReference<DbPOIExtensionHotel> hotelRef = insert(hotel);
    DbPOIExtensionFreeway freeway;
    freeway.m_exitNumbers.append(u"12a");
    // No routing edge is stored in this test, so these ids name no record. The expected 18 has to
    // come from the freeway record alone.
    for (oid_t edge = 1; edge <= 3; ++edge)
        freeway.m_relatedRoutingEdges.append(dbReference<DbRoutingEdge>(edge));
    const dbReference<DbPOIExtensionFreeway> freewayRef = insert(freeway);
    DbPOIExtensionGeneric generic;
    for (uint8_t b = 0; b < 5; ++b)
        generic.m_data.append(b);
    const dbReference<DbPOIExtensionGeneric> genericRef = insert(generic);
    const dbReference<DbPOIExtensionPetrolStation> petrolRef = insert(DbPOIExtensionPetrolStation());
    EXPECT_EQ(hotel.GetStorageSize(), 6u + 7 + 10);
    EXPECT_EQ(freeway.GetStorageSize(), 18u);
    EXPECT_EQ(generic.GetStorageSize(), 8u);
    EXPECT_EQ(DbPOIExtensionPetrolStation().GetStorageSize(), 2u);

    // Sets fields from each group that adds to the size. The cases below start from this record or
    // from a bare one of 14, so that the effect of a single change can be read off.
    DbPOI full(1, 1);
    full.m_administratives.append(dbReference<DbAdministrative>(1));
    full.m_administratives.append(dbReference<DbAdministrative>(2));
    full.m_streetName = u"Main";
    full.m_postalCode = u"12345";
    full.m_officialNames.append(name);
    full.m_telephone = u"0891234";
    full.m_houseNumber = u"12a";
    full.m_cityName = u"Ulm";
    full.m_sourceIDPresent = true;
    full.m_hotelExtension = hotelRef;
    full.m_childrenPOI.append(dbReference<DbPOI>(1));
    full.m_childrenPOI.append(dbReference<DbPOI>(2));

    struct Case {
        const char* what;
        DbPOI poi;
        uint32_t size;
        size_t reports;
    };
    std::vector<Case> cases;
    // (2 + 7) + (2 x 9 + 4) + (2 x 4 + 2) + (7 + 2 x 6 + 4) + 4 + (3 + 23) + (4 x 2 + 1)
    cases.push_back({ "every part", full, 103, 0 });
    // A virtual POI costs 6 whatever else is set: the same record without the flag costs 103.
    DbPOI virtualPoi = full;
    virtualPoi.m_virtual = true;
    cases.push_back({ "virtual", virtualPoi, 6, 0 });
    DbPOI bare(1, 1);
    cases.push_back({ "nothing set", bare, 6 + 4 + 4, 0 });
    // With an edge set, the address part takes 2 in place of 4 and the street name adds nothing,
    // giving 12.
    DbPOI onEdge = bare;
    onEdge.m_edge = dbReference<DbRoutingEdge>(9);
    onEdge.m_streetName = u"not counted with an edge";
    cases.push_back({ "address by edge", onEdge, 6 + 2 + 4, 0 });
    // Two extensions at once are reported twice, yet both are counted: 14 + 11 + 5 = 30. Each
    // costs 3 on top of its own size.
    DbPOI twoExtensions = bare;
    twoExtensions.m_genericExtension = genericRef;
    twoExtensions.m_petrolStationExtension = petrolRef;
    cases.push_back({ "two extensions", twoExtensions, 14 + (3 + 8) + (3 + 2), 2 });
    DbPOI withFreeway = bare;
    withFreeway.m_freewayExtension = freewayRef;
    cases.push_back({ "freeway", withFreeway, 14 + 3 + 18, 0 });
    for (const Case& c : cases) {
        {
            AssertionRecorder recorder;
            EXPECT_EQ(c.poi.GetStorageSize(), c.size) << c.what;
            EXPECT_EQ(recorder.Count(), c.reports) << c.what;
        }
        // Stored and read back with the size's fields alone, as the clusterer reads POIs.
        AssertionRecorder recorder;
        dbCursor<DbPOI> sizeFields;
        // Loads just the listed fields. When GetStorageSize() starts to use another field, that
        // field must join kStorageSizeFields, or the size read back differs from the one computed
        // in memory. The recorder above takes the repeated reports of the two-extension case; they
        // were counted in the first block.
        sizeFields.setFields(DbPOI::kStorageSizeFields);
        EXPECT_EQ(sizeFields.at(insert(c.poi))->GetStorageSize(), c.size) << c.what << ", read back";
    }
}

// 0x8000 and 0xFFFF would be negative as signed 16-bit numbers and sort to the front. The array
// holds references, so the comparison has to fetch the types from the database.
TEST_F(ClusterRecordTest, PoisSortByUnsignedType)
{
    std::vector<dbReference<DbPOI>> pois = { addPoi(0x8000), addPoi(3), addPoi(0xFFFF), addPoi(3), addPoi(100) };
    QuickSort(pois.data(), static_cast<int32_t>(pois.size()), sizeof(pois[0]), &DbPOI::CompareByType, nullptr);
    std::vector<uint16_t> types;
    for (const dbReference<DbPOI>& poi : pois)
        types.push_back(read(poi).m_type);
    EXPECT_EQ(types, (std::vector<uint16_t> { 3, 3, 100, 0x8000, 0xFFFF }));
}

// A string costs 2 bytes for each code unit of both its texts plus 6: 11 and 12 units give 52, 4
// units alone give 14. Comparisons look at the first text alone, which is why a matches c although
// their second texts and numbers differ.
TEST_F(ClusterRecordTest, StringSizesAndTextComparisons)
{
    const dbReference<DbString> a = builder->AddString(u"Hauptstra\u00DFe", u"Hauptstrasse");
    const dbReference<DbString> b = builder->AddString(u"Ring");
    const dbReference<DbString> c = builder->AddString(u"Hauptstra\u00DFe", u"", 5);
    const dbReference<DbString> d = builder->AddString(u"hauptstra\u00DFe");
    EXPECT_EQ(DbString::GetStorageSize(a), 2u * (11 + 12) + 6);
    EXPECT_EQ(DbString::GetStorageSize(b), 2u * 4 + 6);

    dbArray<dbReference<DbString>> list;
    list.append(b);
    list.append(d);
    list.append(c);
    EXPECT_EQ(DbString::FindByText(a, list), 2); // exact code units: "h" is not "H"
    EXPECT_EQ(DbString::FindByText(b, list), 0);
    dbArray<dbReference<DbString>> none;
    EXPECT_EQ(DbString::FindByText(a, none), -1);

    {
        AssertionRecorder recorder;
        // Adds up the first two of the list: 14 for b and 28 for d. The last argument decides
        // whether the list is emptied afterwards, as the next call with true shows.
        EXPECT_EQ(DbString::SumStorageSizes(2, list, false), 14u + 28);
        EXPECT_EQ(list.length(), 3u);
        EXPECT_EQ(DbString::SumStorageSizes(3, list, true), 14u + 28 + 28);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(recorder.Count(), 0u);
    }
    list.append(b);
    AssertionRecorder recorder;
    // Asking for 4 of a list of 1 is reported once, and the sum covers the one that exists.
    EXPECT_EQ(DbString::SumStorageSizes(4, list, false), 14u); // more than the list holds
    EXPECT_EQ(recorder.Count(), 1u);

    struct Case {
        std::vector<dbReference<DbString>> first, second;
        bool equal;
    } cases[] = {
        { {}, {}, true },
        { { a, b }, { c, b }, true },
        { { a, b }, { b, a }, false },
        { { a }, { d }, false },
        // Lists of different lengths are unequal before any record is read (these ids name none).
        { { dbReference<DbString>(90001) }, { dbReference<DbString>(90002), dbReference<DbString>(90003) }, false },
    };
    // Lists are equal when they have the same length and the same text at each position; order
    // counts, but the references may differ.
    for (const Case& t : cases) {
        dbArray<dbReference<DbString>> first(t.first.data(), t.first.size());
        dbArray<dbReference<DbString>> second(t.second.data(), t.second.size());
        EXPECT_EQ(DbString::TextsEqual(first, second), t.equal);
    }
}

// Codes are matched with the three-letter code and, after a leading O or $, with the two-letter
// code: "ODE" finds DE. OMN itself begins with O and must still find Oman. Case counts, so "deu"
// fails, while an empty code gives 0 without a report.
TEST_F(ClusterRecordTest, CountryIdsFromSourceCountryCodes)
{
    builder->AddCountry(1, u"DE", u"DEU", u"Germany");
    builder->AddCountry(44, u"GB", u"GBR", u"United Kingdom");
    builder->AddCountry(60, u"MY", u"MYS", u"Malaysia");
    builder->AddCountry(70, u"OM", u"OMN", u"Oman");
    builder->AddCountry(80, u"XA", u"XXA", u"first twin");
    builder->AddCountry(81, u"XB", u"XXA", u"second twin");
    struct Case {
        const char16_t* code;
        uint8_t id;
        size_t reports;
    } cases[] = {
        { u"DEU", 1, 0 },
        { u"ODE", 1, 0 },
        { u"$DE", 1, 0 },
        { u"OMN", 70, 0 },
        { u"IMN", 44, 0 },
        { u"$YS", 60, 0 },
        { u"ZZZ", 0, 1 },
        { u"XXA", 80, 1 }, // two records: the first one's id
        { u"O", 0, 2 }, // the missing two-letter code, then the failed lookup
        { u"$", 0, 2 },
        { u"deu", 0, 1 },
        { u"", 0, 0 },
    };
    for (const Case& c : cases) {
        LogCapture log(LogCapture::kAllCategories, 2);
        AssertionRecorder recorder;
        EXPECT_EQ(DbCountryCode::GetIdByISO3Code(c.code), c.id) << ZtString(c.code).ToLatin1().GetConstData();
        EXPECT_EQ(recorder.Count(), c.reports) << ZtString(c.code).ToLatin1().GetConstData();
        // A failed or ambiguous lookup logs one line, even where two reports are made, as for "O".
        // The duplicate "XXA" logs it too, although an id is returned.
        const std::vector<std::string> expected = c.reports == 0
            ? std::vector<std::string>()
            : std::vector<std::string> { std::string("DbCountryCode::GetIdByISO3Code: Invalid country code: ")
                  + ZtString(c.code).ToLatin1().GetConstData() + "." };
        EXPECT_EQ(log.Lines(), expected);
    }

    // Closes the cluster database. The same code that gave 1 above now gives 0 without a report.
    builder->Finish();
    AssertionRecorder recorder;
    EXPECT_EQ(DbCountryCode::GetIdByISO3Code(u"DEU"), 0); // no cluster database open
    EXPECT_EQ(recorder.Count(), 0u);
}

} // namespace poi_string_country_records_test
