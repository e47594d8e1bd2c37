/*
 * Feeds the feature manager databases that are overwritten, truncated in their blobs, short of a
 * table or not databases at all, and checks that a tile still comes back as loaded with whatever
 * could be read. A test writes its rows in an inner scope, so that its writer handle is gone
 * before the files are altered. It then calls shutdown(), after which the manager works with the
 * files as they now stand, and fetches the tile through loadNow(). The manager is one shared
 * instance, so what one test leaves in it can reach the next. The last test switches between
 * configurations and tables with and without heights.
 */
#include "mapdata/features/FeatureHighway.h"
#include "mapdata/features/FeatureList.h"
#include "mapdata/features/FeaturePOI.h"
#include "mapdata/features/FeatureStreetName.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/manager/FeatureSet.h"

#include "testsupport/FeatureWorkspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace damaged_data_test {

namespace {

using namespace vectormap;

const BBox2D dataBox(P2D(0, 0), P2D(1000, 1000));
// Key and value lines alternate. Street names and POIs start at level 2 here, the level of the
// tile the tests load, so that tile carries them.
const char* const config = "BBOX\n0 0 1000 1000\nDEFLEVEL\n3\nSTREETNAMELEVEL\n2\nPOIMINLEVEL\n2\n";

// The level halves the box that many times per axis: at level 2 a tile is 1000 / 4 = 250 wide, so
// (375, 625) is the centre of the tile (250, 500)-(500, 750).
TreeId tileAt(double x, double y, int level)
{
    return TreeId::at(dataBox, x, y, level);
}

// Overwrites bytes of the database file at an offset of the logical file (the split layer keeps
// it in parts of testPartSize bytes).
void scribble(const FeatureWorkspace& workspace, std::int64_t offset, std::size_t count)
{
    // The first part has the plain name and the suffixes count from zero behind it: an offset of 2
    // * testPartSize + 10 gives part 2, the suffix "-001" and position 10 in that file. The whole
    // range must lie within one part, because the bytes go to a single file.
    const std::int64_t part = offset / testPartSize;
    std::string name = workspace.path("Features/FeatureData.dbc");
    if (part > 0) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "-%03d", static_cast<int>(part - 1));
        name += suffix;
    }
    // Opening with both in and out keeps the existing content and fails if the part does not
    // exist; out alone would empty the file. The ASSERT leaves only this helper, so the calling
    // test runs on after a failure.
    std::fstream file(name, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(file) << name;
    file.seekp(offset % testPartSize);
    const std::string garbage(count, '\xA5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// Adds up the base file and its suffixed parts, recognised by their common name prefix, so that
// offsets counted from the end can be handed to scribble().
std::int64_t logicalSize(const FeatureWorkspace& workspace)
{
    std::int64_t size = 0;
    for (const auto& entry : std::filesystem::directory_iterator(workspace.path("Features")))
        if (entry.path().filename().string().rfind("FeatureData.dbc", 0) == 0)
            size += static_cast<std::int64_t>(entry.file_size());
    return size;
}

class DamagedData : public ::testing::Test {
protected:
    void SetUp() override
    {
        workspace.writeFeaturesCfg(config);
        workspace.writeDesignsCfg(standardDesigns());
        manager = FeatureManager::instance();
    }
    // The manager outlives the test, so a pause left behind would carry over into the next one.
    void TearDown() override { manager->setPaused(false); }

    // The set is requested during a pause so that it is already loaded on return: callers check
    // isLoaded() without waiting, and read errors fall inside the span in which they capture
    // stderr.
    FeatureSet* loadNow(TreeId tile)
    {
        manager->setPaused(true);
        FeatureSet* set = manager->getFeatureSet(tile);
        manager->setPaused(false);
        return set;
    }

    FeatureWorkspace workspace;
    FeatureManager* manager = nullptr;
};

TEST_F(DamagedData, BrokenPagesGiveAPartialMapAndAMessage)
{
    const TreeId tile = tileAt(375, 625, 2);
    {
        auto db = workspace.createDatabase();
        // Many street lines in one tile: their rows fill the last pages of the file.
        for (int i = 0; i < 3000; ++i)
            db->addShape(tile, 3, { { 260.0 + i % 200, 600 }, { 300.0 + i % 200, 610 }, { 310, 620.0 + i % 100 } });
    }
    const std::int64_t size = logicalSize(workspace);
    // More than four part sizes means at least five files, so reading really has to cross part
    // boundaries.
    ASSERT_GT(size, 4 * testPartSize);
    // Overwrites the 4096 bytes that begin 12288 before the end and leaves the last 8192 as they
    // were. The damage therefore sits among the street rows and not at the start of the file,
    // which is needed to open it.
    scribble(workspace, size - 3 * 4096, 4096);
    manager->shutdown();
    // The database must still open. Capturing starts only afterwards, so the message checked below
    // comes from reading the tile.
    ASSERT_NE(manager->getConnection(), nullptr);
    testing::internal::CaptureStderr();
    FeatureSet* set = loadNow(tile);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->isLoaded());
    // Without any list, listAt(0) would have nothing to return; zero then fails the next check in
    // an orderly way. The two limits together demand a partial result: some rows, but not the full
    // 3000.
    const int read = set->listCount() == 0 ? 0 : set->listAt(0)->count();
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 3000);
    EXPECT_NE(messages.find("Fehler beim Lesen der Feature-Datenbank (Kachel 0x"), std::string::npos) << messages;
}

TEST_F(DamagedData, AFileThatIsNoDatabaseLeavesTheMapEmptyWithAMessage)
{
    writeText(workspace.path("Features/FeatureData.dbc"), std::string(8192, 'x'));
    // Capturing starts before shutdown() here, because the complaint may already come when the
    // file is opened and not only when the tile is read.
    testing::internal::CaptureStderr();
    manager->shutdown();
    FeatureSet* set = loadNow(tileAt(375, 625, 2));
    const std::string messages = testing::internal::GetCapturedStderr();
    // Loaded means that the attempt is finished, not that data were found: the set has no lists at
    // all.
    EXPECT_TRUE(set->isLoaded());
    EXPECT_EQ(set->listCount(), 0);
    EXPECT_NE(messages.find("Feature-Datenbank"), std::string::npos) << messages;
}

TEST_F(DamagedData, DamagedBlobsAreReadAsFarAsTheyGo)
{
    const TreeId tile = tileAt(375, 625, 2);
    {
        auto db = workspace.createDatabase();
        db->addShapeBlob(tile, 3, { 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3 }); // a huge count, 3 bytes of points
        db->addShapeBlob(tile, 3, { 1, 0, 0, 0 }); // not one whole point
        db->addShapeBlob(tile, 3, {});
        db->addShape(tile, 3, { { 260, 600 }, { 490, 600 } });
        db->addStreetName(4, "Hauptstrasse");
        std::vector<std::uint8_t> positions = positionBlob({ namePosition(270, 600, 1, 0, 4) });
        // Only the claimed number is changed; the one real entry stays whole. Reading has to stop
        // at the end of the blob and keep that entry, hence one position below.
        positions[1] = 0xFF; // claims 255 entries
        db->addNamePositions(tile, 4, positions);
        db->addNamePositions(tile, 4, { 0, 1, 0, 0, 0, 1, 200 }); // an entry whose payload is not there
    }
    manager->shutdown();
    FeatureSet* set = loadNow(tile);
    ASSERT_TRUE(set->isLoaded());
    ASSERT_EQ(set->listCount(), 4); // street lines, names, and the (empty) place and POI lists
    FeatureList* lines = set->listAt(0);
    // A damaged row still yields a feature, just one without points. The three bad shapes keep
    // their places, so the good one is found at index 3.
    ASSERT_EQ(lines->count(), 4);
    EXPECT_EQ(static_cast<FeatureHighway*>(lines->at(0))->getShape()->getPointCount(), 0);
    EXPECT_EQ(static_cast<FeatureHighway*>(lines->at(3))->getShape()->getPointCount(), 2);
    FeatureList* names = set->listAt(1);
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(static_cast<FeatureStreetName*>(names->at(0))->positionCount(), 1);
    EXPECT_EQ(static_cast<FeatureStreetName*>(names->at(1))->positionCount(), 0);
}

TEST_F(DamagedData, AMissingTableLoadsTheOtherKinds)
{
    {
        auto db = workspace.createDatabase();
        db->addPOI(1, tileAt(375, 625, 2), 1, 7, 400, 700);
    }
    {
        SQLiteConnection connection;
        connection.setPath(workspace.path("Features/FeatureData.dbc").c_str());
        // The file is kept in parts, so this separate connection has to use the split layer as
        // well to see the whole database.
        connection.setMultiPart(true);
        ASSERT_TRUE(connection.open());
        ASSERT_TRUE(connection.execute("DROP TABLE FeatureShapes;"));
        connection.close();
    }
    manager->shutdown();
    // Statements are prepared independently: the one for the dropped table is null while the POI
    // statement remains usable.
    EXPECT_EQ(manager->statement(FeatureManager::shapeQuery), nullptr);
    EXPECT_NE(manager->statement(FeatureManager::poiQuery), nullptr);
    FeatureSet* set = loadNow(tileAt(375, 625, 2));
    // With no street lines there is no list for them, so the names move up to index 0 and the POIs
    // are at index 2.
    ASSERT_EQ(set->listCount(), 3); // names, places, POIs
    EXPECT_EQ(set->listAt(2)->count(), 1);
}

TEST_F(DamagedData, DatabaseWithHeightsChoosesTheStatementsWithZ)
{
    workspace.writeFeaturesCfg(std::string(config) + "DATABASEWITHZCOORDS\n1\n");
    {
        auto db = workspace.createDatabase(true);
        db->addPOI(1, tileAt(375, 625, 2), 1, 7, 400, 700, 321.5);
    }
    manager->shutdown();
    FeatureSet* set = loadNow(tileAt(375, 625, 2));
    ASSERT_EQ(set->listCount(), 3);
    ASSERT_EQ(set->listAt(2)->count(), 1);
    // 321.5 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(static_cast<FeaturePOI*>(set->listAt(2)->at(0))->getPosition().z, 321.5);
    // A product switch to a configuration without the key forgets the heights; the statements
    // without Z still work on that database.
    workspace.writeFeaturesCfg(config);
    manager->shutdown();
    set = loadNow(tileAt(375, 625, 2));
    ASSERT_EQ(set->listAt(2)->count(), 1);
    EXPECT_EQ(static_cast<FeaturePOI*>(set->listAt(2)->at(0))->getPosition().z, 0.0);
    // After a product with heights, one whose tables have no Z column shows its POIs.
    workspace.writeFeaturesCfg(std::string(config) + "DATABASEWITHZCOORDS\n1\n");
    // Puts the manager into the state with heights once more, so that the following switch has
    // something to forget. The configuration is replaced only after this call.
    manager->shutdown();
    workspace.writeFeaturesCfg(config);
    for (const auto& entry : std::filesystem::directory_iterator(workspace.path("Features")))
        if (entry.path().filename().string().rfind("FeatureData.dbc", 0) == 0)
            std::filesystem::remove(entry.path());
    {
        auto db = workspace.createDatabase(false);
        db->addPOI(2, tileAt(375, 625, 2), 1, 7, 410, 710);
    }
    manager->shutdown();
    // A statement that names a Z column cannot be prepared on tables lacking it, so a usable one
    // shows that the earlier setting is gone.
    EXPECT_NE(manager->statement(FeatureManager::poiQuery), nullptr);
    set = loadNow(tileAt(375, 625, 2));
    ASSERT_EQ(set->listAt(2)->count(), 1);
}

} // namespace

} // namespace damaged_data_test
