#include "mapdata/features/FeaturePOIData.h"
#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/SearchEngine.h"
#include "searchrouting/engines/SearchEngineV5.h"

#include "testsupport/FeatureWorkspace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace vectormap;

// The route planner and both search engines follow the feature database through product switches.
TEST(FeatureDatabaseUsers, FollowTheFeatureDatabaseThroughProductSwitches)
{
    FeatureWorkspace workspace;
    workspace.writeFeaturesCfg("BBOX\n0 0 2000 1000\nDEFLEVEL\n9\n");
    workspace.writeDesignsCfg(standardDesigns());
    workspace.createDatabase();
    FeatureManager* manager = FeatureManager::instance();
    registerFeatureDatabaseUsers();
    registerFeatureDatabaseUsers(); // once is enough; again changes nothing

    manager->shutdown();
    ASSERT_NE(manager->getConnection(), nullptr);
    SearchEngine* search = SearchEngine::instance();
    EXPECT_TRUE(search->isWorkerRunning());
    EXPECT_NE(search->poiDetailStatement(), nullptr);
    EXPECT_TRUE(SearchEngineV5::instance()->isWorkerRunning());
    RoutingEngine* routing = RoutingEngine::instance();
    EXPECT_EQ(routing->getConnection(), manager->getConnection());
    EXPECT_EQ(routing->getDeepestLevel(), 9);
    EXPECT_EQ(routing->getDataBox().max, P2D(2000, 1000));

    // A product without configuration: everything lets go and nothing starts again.
    std::filesystem::remove(workspace.path("features/features.cfg"));
    manager->shutdown();
    EXPECT_EQ(manager->getConnection(), nullptr);
    EXPECT_FALSE(search->isWorkerRunning());
    EXPECT_EQ(search->poiDetailStatement(), nullptr);
    EXPECT_FALSE(SearchEngineV5::instance()->isWorkerRunning());
    EXPECT_EQ(routing->getConnection(), nullptr);

    // And back: the engines start again on the new connection.
    workspace.writeFeaturesCfg("BBOX\n0 0 1000 1000\n");
    manager->shutdown();
    EXPECT_TRUE(search->isWorkerRunning());
    EXPECT_TRUE(SearchEngineV5::instance()->isWorkerRunning());
    EXPECT_EQ(routing->getConnection(), manager->getConnection());
    EXPECT_EQ(routing->getDeepestLevel(), 12);
}

// Without a database the search engines do not start.
TEST(FeatureDatabaseUsers, EnginesWaitForAConnection)
{
    FeatureWorkspace workspace;
    workspace.writeFeaturesCfg("BBOX\n0 0 1000 1000\n");
    FeatureManager* manager = FeatureManager::instance();
    registerFeatureDatabaseUsers();
    manager->shutdown();
    EXPECT_EQ(manager->getConnection(), nullptr);
    EXPECT_FALSE(SearchEngine::instance()->isWorkerRunning());
    EXPECT_FALSE(SearchEngineV5::instance()->isWorkerRunning());
    EXPECT_EQ(RoutingEngine::instance()->getConnection(), nullptr);
}

// Asks for the detail record until the worker has it, for at most two seconds.
bool pollDetails(SearchEngine* search, int* request, int featureId, FeaturePOIData** answer)
{
    for (int i = 0; i < 2000; ++i) {
        if (search->requestPOIData(request, featureId, answer))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The detail record of a point feature: queued on the first call, handed out on a later one; a
// feature without a row gives the empty record.
TEST(FeatureDatabaseUsers, TheSearchEngineAnswersADetailRecordOnALaterCall)
{
    FeatureWorkspace workspace;
    workspace.writeFeaturesCfg("BBOX\n0 0 1000 1000\n");
    workspace.writeDesignsCfg(standardDesigns());
    {
        auto database = workspace.createDatabase();
        FeatureDatabaseBuilder::PoiDetails details;
        details.name = "Gasthof Post";
        details.streetName = "Hauptstr.";
        details.streetNumber = "3";
        details.actualAddress = "Hauptstr. 3     86150 Augsburg";
        details.phone = "0821 1";
        details.x = 10.5;
        details.y = 48.25;
        database->addPOIDetails(77, 12, details);
    }
    registerFeatureDatabaseUsers();
    FeatureManager::instance()->shutdown();
    SearchEngine* search = SearchEngine::instance();
    ASSERT_NE(search->poiDetailStatement(), nullptr);

    int request = 0;
    FeaturePOIData* answer = nullptr;
    EXPECT_FALSE(search->requestPOIData(&request, 77, &answer)) << "queued, not answered at once";
    EXPECT_NE(request, 0);
    ASSERT_TRUE(pollDetails(search, &request, 77, &answer));
    std::unique_ptr<FeaturePOIData> record(answer);
    EXPECT_EQ(record->getFeatureId(), 77);
    EXPECT_STREQ(record->getName(), "Gasthof Post");
    EXPECT_EQ(record->getPoiSubType(), 12);
    EXPECT_STREQ(record->getStreetNumber(), "3");
    EXPECT_STREQ(record->getActualAddress(), "Hauptstr. 3     86150 Augsburg");
    EXPECT_EQ(record->getVanityCity(), nullptr) << "NULL stays absent";
    EXPECT_EQ(record->getPosition(), P2D(10.5, 48.25));
    // Taken: the same id asks anew, and the statement was reset in between.
    answer = nullptr;
    ASSERT_TRUE(pollDetails(search, &request, 77, &answer));
    delete answer;

    answer = nullptr;
    request = 0;
    ASSERT_TRUE(pollDetails(search, &request, 78, &answer)) << "a feature without a row: the empty record";
    std::unique_ptr<FeaturePOIData> empty(answer);
    EXPECT_EQ(empty->getFeatureId(), 0);

    std::filesystem::remove(workspace.path("features/features.cfg"));
    FeatureManager::instance()->shutdown();
    request = 0;
    answer = nullptr;
    EXPECT_FALSE(search->requestPOIData(&request, 77, &answer)) << "no database, no record";
    EXPECT_FALSE(search->requestPOIData(&request, 77, &answer)) << "it waits in the queue";
    EXPECT_EQ(answer, nullptr);
}

} // namespace
