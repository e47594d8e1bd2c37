// The postal code index of a country with extended codes: the postal codes of the smallest units,
// the extended codes matched to the longest postal code they start with (and for the UK by the
// outward part and its blank), the order-8 area whose rectangle holds the position, and the index
// written, read back and stored in the country record.
#include "FormatSets.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbExtZip.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/ZipIndex/BasicZipExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postal_code_index_test {

namespace {

class PostalCodeIndex : public testing::Test {
protected:
    void SetUp() override
    {
        path = folder.file("cluster.dbs");
        ClusterFixtureBuilder b(path);
        b.AddClusterConfig(1, 0, 0);
        b.AddCountry(44, u"GB", u"GBR", u"United Kingdom");
        const dbReference<DbAdministrative> country = b.AddArea(AreaKind::Country, u"UK", {}, 1, 44);
        west = b.AddArea(AreaKind::Order8, u"Westminster", country);
        belgravia = b.AddArea(AreaKind::Order8, u"Belgravia", country);
        city = b.AddArea(AreaKind::Order8, u"City", country);
        const struct {
            dbReference<DbAdministrative> area;
            dbRectangle rect;
        } rects[]
            = { { west, { 0, 0, 100, 100 } }, { belgravia, { 200, 200, 300, 300 } }, { city, { 400, 400, 500, 500 } } };
        for (const auto& r : rects) {
            dbCursor<DbAdministrative> areas(dbCursorForUpdate);
            areas.at(r.area)->m_rect = r.rect;
            areas.update();
        }
        // "SW1" and "SW1A" in different areas: an extended code takes the longer one it starts with.
        b.AddSmallestUnit(west, u"SW1");
        b.AddSmallestUnit(belgravia, u"SW1A");
        b.AddSmallestUnit(city, u"EC1 9ZZ");
        b.AddSmallestUnit(city, u"EC1-9ZZ"); // the same key once its separator is a blank
        b.AddAdministrativeCluster(5, { country, west });
        b.AddAdministrativeCluster(6, { belgravia });
        b.AddAdministrativeCluster(7, { city });
        const struct {
            const char16_t* code;
            int32_t x, y;
        } codes[] = { { u"SW1A 1AA", 250, 250 }, { u"SW1P 3BT", 50, 50 }, { u"SW1P 4QQ", 100, 100 },
            { u"EC1 2AB", 450, 450 }, { u"SW1A 2BB", 50, 50 }, { u"XX9 9XX", 1, 1 }, { u"SW1A 1AA", 260, 260 } };
        for (const auto& c : codes) {
            DbExtZip zip;
            zip.m_country = 44;
            zip.m_zipCode = b.Keep(c.code);
            zip.m_position.m_x = c.x;
            zip.m_position.m_y = c.y;
            insert(zip);
        }
        b.Finish();
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly));
        GeneratedFormatSet(set);
    }
    void TearDown() override { ProDatabase::GetClusterDatabase().close(); }

    TempFolder folder { "postal-codes" };
    std::string path;
    dbReference<DbAdministrative> west, belgravia, city;
    OnBFormatConfigSet set;
};

} // namespace

TEST_F(PostalCodeIndex, ExtendedCodesTakeTheLongestPostalCodeAndTheAreaThatHoldsThem)
{
    AssertionRecorder recorder;
    IndexItemCollector<CityIndexItem> postalCodes(
        { IndexLayout::kComplete, false, IndexLayout::kHierarchy }, &IndexItemCollectorBase::CityLeafSize, 100);
    WorldCountryExporter record;
    BasicZipExporter exporter(nullptr, postalCodes, record);
    exporter.ExportExtendedZips(44);
    EXPECT_EQ(3, postalCodes.GetCount()) << "SW1, SW1A and EC1 9ZZ";
    ASSERT_NE(nullptr, postalCodes.Find(ZtString("EC1 9ZZ")));
    EXPECT_EQ(2u, postalCodes.Find(ZtString("EC1 9ZZ"))->GetEntryCount());

    const struct {
        const char* code;
        std::vector<uint16_t> clusters;
    } expected[] = {
        { "SW1A 1AA", { 6, 6 } }, // two records of one code merge
        { "SW1P 3BT", { 5 } }, { "SW1P 4QQ", { 5 } }, // on the border of the rectangle
        { "EC1 2AB", { 7 } }, // by the outward part and its blank
        { "SW1A 2BB", { 6 } }, // outside every candidate: the first candidate
    };
    EXPECT_EQ(5, exporter.GetExtendedItems().GetCount()) << "XX9 9XX has no area";
    for (const auto& e : expected) {
        const PositionIndexItem* item = exporter.GetExtendedItems().Find(ZtString(e.code));
        ASSERT_NE(nullptr, item) << e.code;
        std::vector<uint16_t> clusters;
        for (const PositionIndexItem::Entry& entry : item->GetEntries())
            clusters.push_back(entry.m_clusterId);
        EXPECT_EQ(e.clusters, clusters) << e.code;
    }
    EXPECT_EQ(0u, recorder.Count());

    File file(ZtString(folder.file("index.bin").c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(0, file.Open());
    const std::vector<uint8_t> prefix(64, 0);
    uint32_t written = 0;
    file.Write(prefix.data(), 64, &written);
    exporter.m_file = &file;
    EXPECT_TRUE(exporter.WriteZipIndex(set, false)) << "every key found again in the written index";
    EXPECT_EQ(64u, record.m_zipIndex.m_offset);
    EXPECT_GT(record.m_zipIndex.m_size, 0u);
    EXPECT_EQ(0u, recorder.Count());
}

TEST_F(PostalCodeIndex, OtherCountriesAndEmptyIndexes)
{
    AssertionRecorder recorder;
    IndexItemCollector<CityIndexItem> postalCodes(
        { IndexLayout::kComplete, false, IndexLayout::kHierarchy }, &IndexItemCollectorBase::CityLeafSize, 100);
    WorldCountryExporter record;
    BasicZipExporter exporter(nullptr, postalCodes, record);
    exporter.ExportExtendedZips(49);
    EXPECT_EQ(0, postalCodes.GetCount()) << "no extended codes, the collection is not built";
    EXPECT_EQ(0, exporter.GetExtendedItems().GetCount());
    EXPECT_TRUE(exporter.WriteZipIndex(set, false));
    EXPECT_TRUE(record.m_zipIndex.IsEmpty()) << "no items: nothing written";
    EXPECT_EQ(0u, recorder.Count());

    // The position node: bit 2 in the first entry, bit 5 while another follows.
    PositionIndexItem item(ZtString("A"));
    item.AddEntry({ -7, 9, 3, 0 });
    item.AddEntry({ 1, 2, 4, 0 });
    item.AddEntry({ 5, 6, 3, 0 }); // the same cluster as the first: the first goes
    item.RemoveDuplicateEntries();
    ASSERT_EQ(2u, item.GetEntryCount());
    std::vector<uint8_t> node;
    item.Serialize(node, set);
    ASSERT_EQ(26u, node.size());
    EXPECT_EQ(0x24, node[0]);
    EXPECT_EQ(1, OnBByteOrder::ReadI32(&node[1]));
    EXPECT_EQ(0x00, node[13]);
    EXPECT_TRUE(item.Matches(set, node.data()));
    EXPECT_EQ(26u, BasicZipExporter::ZipLeafSize(&set, node.data()));
}

} // namespace postal_code_index_test
