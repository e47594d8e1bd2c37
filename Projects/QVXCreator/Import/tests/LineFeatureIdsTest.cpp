// The line feature ids of the geocoding stage answer as a select of the combined id does: the count
// and the first line feature, for unique, shared and missing ids, and from the GDF database that is
// open now.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/Import/GeocodingFI/LineFeatureIds.h"

namespace line_feature_ids_test {

using namespace GeocodingTest;

namespace {

// Writes a GDF database of count roads with their combined ids moved by shift; the roads listed in
// shared take the combined id of the first road, those in high an id above 2^63 (which SQLite
// orders first, as a negative number).
void WriteRoads(const std::string& path, int count, uint64_t shift, const std::vector<int>& shared,
    std::vector<uint64_t>& ids, const std::vector<int>& high = {})
{
    GdfFixtureBuilder gdf(path, GdfSupplierFamily::Navteq);
    std::vector<dbReference<DbLineFeature>> roads;
    for (int i = 0; i < count; i++)
        roads.push_back(
            gdf.AddRoad(gdf.AddJunction(100 * i, 0), gdf.AddJunction(100 * i + 50, 0), GdfFixtureBuilder::RoadDef()));
    for (const dbReference<DbLineFeature>& road : roads)
        Change(road, [shift](DbLineFeature& line) { line.m_combinedLineFeatureId += shift; });
    const uint64_t first = Load(roads[0]).m_combinedLineFeatureId;
    for (int i : shared)
        Change(roads[i], [first](DbLineFeature& line) { line.m_combinedLineFeatureId = first; });
    for (int i : high)
        Change(roads[i], [](DbLineFeature& line) { line.m_combinedLineFeatureId |= 1ull << 63; });
    for (const dbReference<DbLineFeature>& road : roads)
        ids.push_back(Load(road).m_combinedLineFeatureId);
    gdf.Finish();
}

} // namespace

TEST(LineFeatureIds, AnswerAsASelectOfTheCombinedIdDoes)
{
    TempFolder folder("line-feature-ids");
    const std::string firstPath = folder.file("first.dbs");
    const std::string secondPath = folder.file("second.dbs");
    std::vector<uint64_t> firstIds;
    std::vector<uint64_t> secondIds;
    // Roads 2 and 4 share the id of road 0; the second database holds other roads under other ids,
    // the last one's above 2^63.
    WriteRoads(firstPath, 6, 0, { 2, 4 }, firstIds);
    WriteRoads(secondPath, 3, 1000000, {}, secondIds, { 2 });

    LineFeatureIds ids;
    for (const std::string& path : { firstPath, secondPath, firstPath }) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(path, dbDatabase::dbReadOnly));
        std::vector<uint64_t> asked = path == firstPath ? firstIds : secondIds;
        asked.push_back(987654321); // held by no road
        for (uint64_t id : asked) {
            SCOPED_TRACE(id);
            dbCursor<DbLineFeature> lines;
            const int selected = lines.selectByKey("m_combinedLineFeatureId", id);
            oid_t first = 0;
            EXPECT_EQ(ids.Find(id, first), selected);
            if (selected > 0) {
                EXPECT_EQ(first, lines.currentOid());
            }
        }
        oid_t first = 0;
        EXPECT_EQ(ids.Find(firstIds[0], first), path == firstPath ? 3 : 0);
        ProDatabase::GetGDFDatabase().close();
    }
}

} // namespace line_feature_ids_test
