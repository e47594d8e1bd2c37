/*
 * Runs the feature manager against a small map database in a temporary workspace and checks which
 * lists each tile's set receives. The fixture first writes configuration, designs, icons and
 * database, then calls shutdown on the process-wide manager, which makes it reopen everything from
 * those files. A request by tile id goes through the cache: in running mode it returns at once and
 * the loader thread fills the set later, while in paused mode the set is loaded before the call
 * returns. The tests build on that difference to cover hand-over, eviction, refused writes and the
 * release and attach calls around a shutdown. Because the manager outlives each test, anything a
 * test registers or pauses has to be undone in TearDown.
 */
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/db/SQLConnection.h"
#include "mapdata/designs/FeatureDesignManager.h"
#include "mapdata/features/FeatureCity.h"
#include "mapdata/features/FeatureHighway.h"
#include "mapdata/features/FeatureList.h"
#include "mapdata/features/FeaturePOI.h"
#include "mapdata/features/FeatureSimpleStreet.h"
#include "mapdata/features/FeatureStreetName.h"
#include "mapdata/manager/FeatureDatabaseUser.h"
#include "mapdata/manager/FeatureSet.h"
#include "mapdata/search/POICategoryTree.h"

#include "testsupport/FeatureWorkspace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace feature_manager_test {

namespace {

using namespace vectormap;

// The same box as the BBOX entry of the configuration below, so that tile ids computed here name
// the manager's tiles. Each level halves the tile edge: 1000 / 4 = 250 at level 2 and 125 at level
// 3.
const BBox2D dataBox(P2D(0, 0), P2D(1000, 1000));
// The tests count on these numbers. MAXCACHED 4 makes a fifth tile evict one, and with
// STREETNAMELEVEL and POIMINLEVEL at 2 a level-1 set has neither a name list nor a POI list.
const std::string standardConfig = "BBOX\n0 0 1000 1000\nDEFLEVEL\n3\nMAXCACHED\n4\nSTREETNAMELEVEL\n2\n"
                                   "CITYMAXLEVEL\n2\nPOIMINLEVEL\n2\nCITYLEVELS\nBEGIN\n5\n5\n4\n4\nEND\n";

// The point (375, 625) used throughout is the centre of tile A, the corner where its four level-3
// children meet, so the same point at level 3 names a child of A.
TreeId tileAt(double x, double y, int level)
{
    return TreeId::at(dataBox, x, y, level);
}

// Polls every 5 ms and gives up after the timeout, so a loader that never finishes fails the test
// instead of hanging it. The condition is tested before the clock, so one that became true during
// the last sleep still counts.
template<class Predicate> bool waitUntil(Predicate done, int timeoutMs = 5000)
{
    // The steady clock is not moved by changes of the system time, which could otherwise cut the
    // wait short or stretch it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The street, name, place and POI rows of one level-2 tile A = (250, 500)-(500, 750), and of a
// level-3 tile below it.
void fillStandardDatabase(FeatureDatabaseBuilder& db)
{
    const TreeId a = tileAt(375, 625, 2);
    // Class 3 is stored twice with other classes in between, yet both lines must end in one list.
    // Class 13 is there to be dropped.
    db.addShape(a, 3, { { 260, 600 }, { 490, 600 } });
    db.addShape(a, 13, { { 260, 610 }, { 490, 610 } });
    db.addShape(a, 1, { { 300, 510 }, { 300, 740 } });
    db.addShape(a, 3, { { 260, 700 }, { 490, 700 } });
    // Stored one level down: this line must not show up in the set of A, while the names and POIs
    // of the same child tile do.
    db.addShape(tileAt(375, 625, 3), 5, { { 380, 630 }, { 390, 640 } });
    db.addStreetName(4, "Hauptstrasse");
    // Two positions in A's own row and one in the child's row let a test tell the two name
    // features apart by their position count.
    db.addNamePositions(a, 4, positionBlob({ namePosition(270, 600, 1, 0, 4), namePosition(480, 600, 1, 0, 6) }));
    db.addNamePositions(tileAt(375, 625, 3), 4, positionBlob({ namePosition(375, 600, 1, 0, 5) }));
    // Administrative levels 4, 5 and 2. A set at tile level 2 takes places up to 4 and so gets 201
    // and 203; a set at level 1 takes them up to 5 and gets all three.
    db.addCity(201, a, 4, "Neustadt", 450, 560);
    db.addCity(202, tileAt(375, 625, 3), 5, "Altdorf", 380, 640);
    db.addCity(203, a, 2, "Bundesland", 400, 520);
    // POI 101 lies in a child of A, 102 in A itself and 103 in another level-2 tile, so a set of A
    // holds exactly two.
    db.addPOI(101, tileAt(375, 625, 3), 1, 7, 400, 700);
    db.addPOI(102, a, 1, 8, 410, 705);
    db.addPOI(103, tileAt(100, 100, 2), 1, 7, 100, 100);
    // The row with sub type 0 is the group, the others are its categories, and the last number is
    // the language. Language 2 has a category but no group row, so its tree stays without groups.
    db.addCategory(1, 1, 0, "Verkehr", 1);
    db.addCategory(2, 1, 7, "Bahnhof", 1);
    db.addCategory(3, 1, 8, "Flughafen", 1);
    db.addCategory(4, 1, 7, "Station", 2);
}

// A workspace with the standard configuration, designs and database, taken up by the process-wide
// manager through a product switch.
class FeatureManagerTest : public ::testing::Test {
protected:
    // The files have to exist before the shutdown call at the end, because that call is what makes
    // the manager read them. It also clears the sets, filter and connection the previous test left
    // behind.
    void SetUp() override
    {
        workspace.writeFeaturesCfg(config());
        workspace.writeDesignsCfg(standardDesigns());
        writeStandardIcons(workspace);
        // The database is filled through a builder that ends with this block, before the manager
        // opens the file.
        if (withDatabase()) {
            auto db = workspace.createDatabase();
            fillStandardDatabase(*db);
        }
        manager = FeatureManager::instance();
        manager->shutdown();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body early and may leave the manager paused, so it is
        // resumed here in any case.
        manager->setPaused(false);
        // Users still registered would be called by the shutdown in the next SetUp, after the test
        // that owned them has ended.
        for (FeatureDatabaseUser* user : users)
            manager->removeDatabaseUser(user);
    }
    // A derived fixture changes the workspace through these two functions. They may be virtual
    // because gtest calls SetUp after the constructors have finished.
    virtual std::string config() const { return standardConfig; }
    virtual bool withDatabase() const { return true; }

    // A set loaded at once (paused), as the off-screen output loads them.
    FeatureSet* loadedSet(TreeId tile)
    {
        manager->setPaused(true);
        FeatureSet* set = manager->getFeatureSet(tile);
        // Resumed before returning, so that the next plain request goes to the loader again.
        manager->setPaused(false);
        return set;
    }

    // Turns a set into a short list of numbers that keeps the list order: 0 for an empty list, 100
    // plus the road class for highways, otherwise the feature type. Two class-3 lines thus give a
    // single 103. The first feature can stand for its list because a list takes one kind and one
    // road class only.
    static std::vector<int> listKinds(const FeatureSet& set)
    {
        std::vector<int> kinds;
        for (int i = 0; i < set.listCount(); ++i) {
            const FeatureList* list = set.listAt(i);
            const Feature* first = list->at(0);
            kinds.push_back(!first       ? 0
                    : first->type() == 4 ? 100 + static_cast<const FeatureHighway*>(first)->getRoadType()
                                         : first->type());
        }
        return kinds;
    }

    FeatureWorkspace workspace;
    FeatureManager* manager = nullptr;
    // Not owned; a test that registers users enters them here for TearDown.
    std::vector<FeatureDatabaseUser*> users;
};

TEST_F(FeatureManagerTest, VisibleTilesLoadOnTheLoaderThread)
{
    ASSERT_NE(manager->getConnection(), nullptr);
    // The loader starts on its own thread, so it may not be running yet when SetUp returns.
    ASSERT_TRUE(manager->isLoaderRunning() || waitUntil([&] { return manager->isLoaderRunning(); }));
    const TreeId tiles[] = { tileAt(375, 625, 2), tileAt(100, 100, 2), tileAt(375, 625, 3) };
    std::vector<FeatureSet*> sets;
    for (const TreeId& tile : tiles) {
        sets.push_back(manager->getFeatureSet(tile));
        // The drawing thread never waits for the database in running mode.
        ASSERT_NE(sets.back(), nullptr);
    }
    // Checked straight after the requests: at least one of the three sets must still be waiting,
    // which shows that getFeatureSet did not load them itself.
    EXPECT_FALSE(sets[0]->isLoaded() && sets[1]->isLoaded() && sets[2]->isLoaded());
    EXPECT_TRUE(waitUntil([&] { return sets[0]->isLoaded() && sets[1]->isLoaded() && sets[2]->isLoaded(); }));
    // Lines of classes 1 and 3 (13 dropped), names, places and POIs.
    EXPECT_EQ(listKinds(*sets[0]), (std::vector<int> { 101, 103, 2, 7, 1 }));
    // The two class-3 lines at y = 600 and y = 700.
    EXPECT_EQ(sets[0]->listAt(1)->count(), 2);
    EXPECT_EQ(sets[0]->listAt(3)->count(), 2) << "places up to the tile level's admin level (4)";
    EXPECT_EQ(sets[0]->listAt(4)->count(), 2) << "POIs of the whole subtree";
    // The loader's set shows its hand-over: lists owned by the cached set, designs attached.
    EXPECT_EQ(sets[0]->listAt(0)->getOwner(), sets[0]);
    auto* highway = static_cast<FeatureHighway*>(sets[0]->listAt(0)->at(0));
    EXPECT_EQ(highway->getDesign(), FeatureDesignManager::instance()->getStreetDesign(1));
    auto* poi = static_cast<FeaturePOI*>(sets[0]->listAt(4)->at(0));
    // 101 comes from the child tile and stands before 102 of A itself, the same order as for the
    // names below.
    EXPECT_EQ(poi->getId(), 101);
    EXPECT_EQ(poi->getDesign(), FeatureDesignManager::instance()->getDesign(7));
    EXPECT_EQ(poi->getPosition().x, 400);
    auto* city = static_cast<FeatureCity*>(sets[0]->listAt(3)->at(0));
    EXPECT_STREQ(city->getData()->getName(), "Neustadt");
    EXPECT_EQ(city->getData()->getAdminLevel(), 4);
    // The names of the whole subtree: the child tile's row comes first in the range.
    ASSERT_EQ(sets[0]->listAt(2)->count(), 2);
    // Index 1 is A's own row, with two positions; index 0 is the child's row, with one.
    auto* name = static_cast<FeatureStreetName*>(sets[0]->listAt(2)->at(1));
    EXPECT_STREQ(name->getNameData()->nameAt(0), "Hauptstrasse");
    EXPECT_EQ(name->positionCount(), 2);
}

TEST_F(FeatureManagerTest, LeastRecentlyUsedCacheEvictsAndRefreshes)
{
    // Five different level-3 tiles of the bottom row, 125 wide: columns 0, 1, 3, 4 and 6. That is
    // one more than the cache holds.
    const TreeId t[5]
        = { tileAt(10, 10, 3), tileAt(200, 10, 3), tileAt(400, 10, 3), tileAt(600, 10, 3), tileAt(800, 10, 3) };
    for (int i = 0; i < 4; ++i)
        manager->getFeatureSet(t[i]);
    EXPECT_EQ(manager->getCacheSize(), 4);
    // The newest again: no new stamp.
    const int next = manager->getNextStamp();
    manager->getFeatureSet(t[3]);
    EXPECT_EQ(manager->getNextStamp(), next);
    // t[3] was requested last, so it carries the stamp given out just before next.
    EXPECT_EQ(manager->getCacheStamp(t[3]), next - 1);
    // An older one gets the next stamp, so t[1] is now the oldest.
    manager->getFeatureSet(t[0]);
    EXPECT_EQ(manager->getCacheStamp(t[0]), next);
    // From oldest to newest the cache holds t[1], t[2], t[3], t[0]. The fifth tile therefore
    // pushes out t[1], although t[0] was loaded first.
    manager->getFeatureSet(t[4]);
    EXPECT_EQ(manager->getCacheSize(), 4);
    EXPECT_FALSE(manager->isCached(t[1]));
    EXPECT_TRUE(manager->isCached(t[0]));
    manager->getFeatureSet(t[1]);
    // Bringing t[1] back evicts the next in line, t[2].
    EXPECT_FALSE(manager->isCached(t[2]));
}

TEST_F(FeatureManagerTest, PausedRequestsLoadAtOnce)
{
    manager->setPaused(true);
    FeatureSet* set = manager->getFeatureSet(tileAt(375, 625, 2));
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->isLoaded());
    EXPECT_EQ(listKinds(*set), (std::vector<int> { 101, 103, 2, 7, 1 }));
    // The loader's later hand-over for the same tile must not add the lists a second time.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    // One wait while paused and one after resuming give the loader time for a hand-over in either
    // state. Lists added twice would raise the count from 5 to 10.
    manager->setPaused(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(set->listCount(), 5);
}

TEST_F(FeatureManagerTest, FeatureSetsByLevel)
{
    // Level 1: lines only (names from level 2, POIs from level 2); places up to admin level 5.
    FeatureSet* coarse = loadedSet(tileAt(375, 625, 1));
    // No line is stored at level 1, so the place list is the only one.
    EXPECT_EQ(listKinds(*coarse), (std::vector<int> { 7 }));
    EXPECT_EQ(coarse->listAt(0)->count(), 3);
    // Level 3 (below the places' levels): its own line, names and POIs of its subtree.
    FeatureSet* fine = loadedSet(tileAt(375, 625, 3));
    EXPECT_EQ(listKinds(*fine), (std::vector<int> { 105, 2, 1 }));
    // Only 101. POI 102 belongs to the parent tile, and a subtree reaches downwards only.
    EXPECT_EQ(fine->listAt(2)->count(), 1);
    // A tile without rows ends loaded with empty name and POI lists.
    FeatureSet* empty = loadedSet(tileAt(900, 900, 3));
    EXPECT_TRUE(empty->isLoaded());
    // Both zeros are lists without a first feature. Line lists are missing altogether, since they
    // exist only for road classes that were found.
    EXPECT_EQ(listKinds(*empty), (std::vector<int> { 0, 0 }));
}

TEST_F(FeatureManagerTest, TakeOverMovesTheListsInOrder)
{
    const TreeId tile = tileAt(375, 625, 2);
    FeatureSet loaded(tile);
    // Called on the set directly, so it loads in the test's own thread and never enters the
    // manager's cache.
    ASSERT_TRUE(loaded.load());
    FeatureSet cached(tile);
    // takeOver is called with the receiving set locked, since a cached set is shared between the
    // loader and the drawing thread.
    cached.lock();
    cached.takeOver(loaded);
    cached.unlock();
    EXPECT_EQ(loaded.listCount(), 0);
    EXPECT_TRUE(cached.isLoaded());
    EXPECT_EQ(listKinds(cached), (std::vector<int> { 101, 103, 2, 7, 1 }));
    // The lists are moved, not copied, so their owner has to be switched to the receiving set.
    EXPECT_EQ(cached.listAt(2)->getOwner(), &cached);
}

TEST_F(FeatureManagerTest, WritingIntoTheReadOnlyCacheIsRefused)
{
    FeatureSet* set = loadedSet(tileAt(375, 625, 2));
    FeatureList* pois = set->listAt(4);
    // Made with new because the list becomes its owner once insert succeeds. The city below is
    // refused and can stay a local.
    auto* poi = new FeaturePOI();
    poi->setId(555);
    poi->setPOIType(1);
    poi->setPOISubType(7);
    poi->setPosition(420, 720, 0);
    // State 2 marks a feature that still has to be written; it must survive a failed write, or the
    // change would be lost without notice.
    poi->setCacheState(2);
    ASSERT_TRUE(pois->insert(poi));
    FeatureCity city;
    EXPECT_FALSE(pois->insert(&city));
    EXPECT_FALSE(poi->storeToCache(set->getTreeId()));
    EXPECT_EQ(poi->getCacheState(), 2) << "not written, still to be written";
    // One feature that cannot be written is enough to make the whole list report failure.
    EXPECT_FALSE(pois->storeAll());
    // Features matching the cache have nothing to write.
    EXPECT_TRUE(set->listAt(0)->storeAll());
    FeatureSimpleStreet street;
    street.setCacheState(2);
    // A simple street in state 2 reports success where the POI above reports failure, so the
    // answer depends on the kind of feature.
    EXPECT_TRUE(street.storeToCache(set->getTreeId()));
    // The database holds no row of it: a paused reload of another set of the tile sees two POIs.
    manager->setPaused(true);
    // A separate set is needed: the cached one still holds the inserted POI 555 and would count
    // three.
    FeatureSet again(set->getTreeId());
    again.load();
    manager->setPaused(false);
    EXPECT_EQ(again.listAt(4)->count(), 2);
}

TEST_F(FeatureManagerTest, PausingDropsUnloadedSetsAndResumingRestoresTheCacheSize)
{
    // Without a loader (a product switch without configuration) sets stay unloaded.
    workspace.writeFeaturesCfg("");
    // SetUp has already written a full configuration. With the file gone, the shutdown below finds
    // none and starts no loader.
    std::filesystem::remove(workspace.path("features/features.cfg"));
    manager->shutdown();
    ASSERT_FALSE(manager->isLoaderRunning());
    ASSERT_TRUE(manager->readConfig(nullptr) == false);
    vectormap::writeText(workspace.path("other.cfg"), standardConfig);
    // Read from another file name, this brings back MAXCACHED 4 without starting a loader.
    ASSERT_TRUE(manager->readConfig(workspace.path("other.cfg").c_str()));
    const TreeId a = tileAt(10, 10, 3);
    const TreeId b = tileAt(900, 900, 3);
    // Works without a loader, because a paused request loads in the calling thread.
    FeatureSet* loaded = loadedSet(a);
    EXPECT_TRUE(loaded->isLoaded());
    FeatureSet* waiting = manager->getFeatureSet(b);
    EXPECT_FALSE(waiting->isLoaded());
    manager->setPaused(true);
    EXPECT_TRUE(manager->isCached(a));
    // Tile b was never loaded and goes when the manager pauses, while the loaded tile a stays.
    EXPECT_FALSE(manager->isCached(b));
    // A drawlist of more tiles than configured raises the cache size until resumed.
    manager->computeDrawList(BBox2D(P2D(0, 0), P2D(1000, 1000)), 96 * 8);
    // The box is covered by 8 x 8 tiles, far more than the configured 4. The limit rises to 64 so
    // that tiles of one drawing do not evict each other.
    EXPECT_EQ(manager->getLastTiles2D().size(), 64u);
    EXPECT_EQ(manager->getMaxCached(), 64);
    manager->setPaused(false);
    EXPECT_EQ(manager->getMaxCached(), 4);
}

// Writes its calls into a log shared by several users, which makes the order across them visible.
// The log is held by reference and must outlive the user.
class CallLog : public FeatureDatabaseUser {
public:
    CallLog(std::string name, std::vector<std::string>& log)
        : name(std::move(name))
        , log(log)
    {
    }
    void releaseFeatureDatabase() override { log.push_back(name + " release"); }
    void attachFeatureDatabase() override
    {
        // The entry gets a suffix when no connection is open, so the comparison of the log also
        // proves that users are attached only after the database is open again.
        log.push_back(name + " attach" + (FeatureManager::instance()->getConnection() ? "" : " without connection"));
    }

private:
    std::string name;
    std::vector<std::string>& log;
};

TEST_F(FeatureManagerTest, ShutdownReopensTheDatabaseAndRestartsItsUsers)
{
    std::vector<std::string> log;
    CallLog route("route", log);
    CallLog search("search", log);
    CallLog searchV5("searchV5", log);
    users = { &route, &search, &searchV5 };
    manager->setRoutePlanner(&route);
    manager->addSearchEngine(&search);
    manager->addSearchEngine(&searchV5);
    manager->setStreetClassVisible(3, true);
    manager->getFeatureSet(tileAt(10, 10, 3));
    manager->shutdown();
    // The route planner is released first but attached last, after the search engines, which keep
    // their order of registration.
    EXPECT_EQ(log,
        (std::vector<std::string> { "route release", "search release", "searchV5 release", "search attach",
            "searchV5 attach", "route attach" }));
    EXPECT_NE(manager->getConnection(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return manager->isLoaderRunning(); }));
    // The set requested before the shutdown is gone.
    EXPECT_EQ(manager->getCacheSize(), 0);
    EXPECT_EQ(manager->getMaxCached(), 4);
    FeatureHighway street;
    street.setRoadType(3);
    // Class 3 was made visible before the shutdown, so a filter that survived would still show
    // this street.
    EXPECT_FALSE(manager->isVisible(street)) << "the filter is emptied";
    // The POI categories come from the reopened connection, by language.
    manager->setPOILanguage(2);
    const POICategoryTree* tree = manager->getPOICategories();
    ASSERT_EQ(tree->groups().size(), 0u) << "no group rows in language 2";
    manager->shutdown();
    // The language is chosen before the tree is asked for again, so this tree comes from the rows
    // of language 1: one group with the sub types 7 and 8.
    manager->setPOILanguage(1);
    tree = manager->getPOICategories();
    ASSERT_EQ(tree->groups().size(), 1u);
    EXPECT_EQ(tree->groups()[0].categories.size(), 2u);
    // The accessors of the search windows: out of range none.
    EXPECT_EQ(tree->count(), 1);
    ASSERT_NE(tree->group(0), nullptr);
    EXPECT_EQ(tree->group(1), nullptr);
    EXPECT_EQ(tree->group(-1), nullptr);
    ASSERT_NE(tree->group(0)->category(1), nullptr);
    EXPECT_EQ(tree->group(0)->category(2), nullptr);
    EXPECT_EQ(tree->nameOfSubType(8), "Flughafen");
    // An unknown sub type gives an empty text from the tree but no value at all from the design
    // manager, so callers have to test the two differently.
    EXPECT_EQ(tree->nameOfSubType(99), "");
    EXPECT_EQ(FeatureDesignManager::instance()->subTypeName(8).value_or("?"), "Flughafen");
    EXPECT_FALSE(FeatureDesignManager::instance()->subTypeName(99).has_value());
}

// Only the database is left out; configuration and designs are written as usual.
class WithoutDatabase : public FeatureManagerTest {
    bool withDatabase() const override { return false; }
};

TEST_F(WithoutDatabase, SetsLoadEmptyAndNothingIsReported)
{
    EXPECT_EQ(manager->getConnection(), nullptr);
    FeatureSet* set = manager->getFeatureSet(tileAt(375, 625, 2));
    // Sets must become loaded without a connection too, or whoever waits for them would wait for
    // ever.
    ASSERT_TRUE(waitUntil([&] { return set->isLoaded(); }));
    // No lists at all, unlike a tile without rows in an open database, which gets two empty ones.
    EXPECT_EQ(set->listCount(), 0);
    EXPECT_EQ(manager->getPOICategories()->groups().size(), 0u);
}

} // namespace

} // namespace feature_manager_test
