#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/features/FeaturePOIData.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/search/PoiSearchResult.h"
#include "mapdata/search/StreetSearchResult.h"
#include "mapdata/shapes/SimpleStreetShape.h"
#include "searchrouting/engines/SearchEngine.h"
#include "searchrouting/engines/SearchEngineEvent.h"

#include "mapdata/tests/vectormap/FeatureWorkspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace vectormap;

class OlderSearchLog : public QObject {
public:
    std::vector<std::pair<int, int>> events;  // request type, request id

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == SearchEngineEvent::eventType) {
            const auto* ready = static_cast<SearchEngineEvent*>(event);
            events.emplace_back(ready->requestType, ready->requestId);
        }
    }
};

void ensureCoreApplication()
{
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = { name, nullptr };
    // Kept to the end of the process: the engines' dispatchers live in its thread.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Lets events arrive until the condition holds, for at most 3 s.
template <typename Condition>
bool olderSearchWait(Condition done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

SearchFilter* olderFilter(int resultKind, std::vector<std::int32_t> categories = {})
{
    auto* filter = new SearchFilter();
    filter->resultKind = resultKind;
    filter->poiSubTypes = std::move(categories);
    return filter;
}

// Places Dresden (postal codes 01067 and 01069), Dresden-Altstadt (01067), Aue (08280) and Kaiser's
// Dorf (of a type without label); POIs in Dresden and Aue; the Hauptstrasse in Dresden (two
// segments) and Aue, the Kaiser's Weg in Dresden. The feature manager opens the database.
struct OlderSearchTables {
    FeatureWorkspace workspace;

    OlderSearchTables()
    {
        ensureCoreApplication();
        workspace.writeFeaturesCfg("BBOX\n0 0 4000 4000\nDEFLEVEL\n2\n");
        workspace.writeDesignsCfg(standardDesigns());
        {
            auto builder = workspace.createDatabase();
            builder->addPOIDetails(77, 12, FeatureDatabaseBuilder::PoiDetails());
        }
        SQLiteConnection c;
        c.setPath(workspace.path("Features/FeatureData.dbc").c_str());
        c.setMultiPart(true);
        EXPECT_TRUE(c.open());
        EXPECT_TRUE(c.execute(
            "CREATE TABLE AdminBndy (AdminBndyID INTEGER, AreaID INTEGER, Name TEXT, Typ INTEGER);"
            "CREATE TABLE PLZ (AREA_ID INTEGER, PLZ INTEGER, X REAL, Y REAL, TreeID INTEGER);"
            "ALTER TABLE FeaturePOI ADD COLUMN AREA_ID INTEGER;"
            "CREATE TABLE FeatureStreet (ID INTEGER, NameID INTEGER, LeftStartNumber INTEGER, LeftEndNumber INTEGER, "
            "RightStartNumber INTEGER, RightEndNumber INTEGER, LeftArea INTEGER, RightArea INTEGER, X REAL, Y REAL, "
            "LeftPostalCode INTEGER, RightPostalCode INTEGER, Flags INTEGER, VecData BLOB, TreeID INTEGER);"
            "INSERT INTO AdminBndy VALUES (1, 10, 'Dresden', 4), (2, 20, 'Dresden-Altstadt', 5), (3, 30, 'Aue', 4), "
            "(4, 40, 'Kaiser''s Dorf', 6);"
            "INSERT INTO PLZ VALUES (10, 1067, 13.75, 51.0, 0), (10, 1069, 13.75, 51.0, 0), (20, 1067, 13.5, 51.0, 0), "
            "(30, 8280, 12.75, 50.5, 0), (40, 80331, 11.5, 48.0, 0);"
            "INSERT INTO FeaturePOI (FeatureID, TreeID, POISubType, Name, X, Y, AREA_ID) VALUES "
            "(101, 0, 7, 'Zwinger', 13.75, 51.0, 10), (102, 0, 7, 'Kaiser''s Museum', 12.75, 50.5, 30), "
            "(103, 0, 5, 'Hotel 100%', 13.75, 51.0, 10);"
            "INSERT INTO StreetNames VALUES (5, 'Hauptstra\xDF" "e'), (6, 'Kaiser''s Weg');"));
        addSegment(c, 100, 5, 1, 9, 2, 10, 10, 1067, { P2D(1000, 1000), P2D(1100, 1000) });
        addSegment(c, 101, 5, 11, 19, 0, 0, 10, 1069, { P2D(1100, 1000), P2D(1200, 1000) });
        addSegment(c, 102, 5, 1, 5, 2, 6, 30, 8280, { P2D(3000, 3000), P2D(3100, 3000) });
        addSegment(c, 103, 6, 0, 0, 0, 0, 10, 1067, { P2D(1500, 1500), P2D(1500, 1600) });
        c.close();
        FeatureManager::instance()->shutdown();
        EXPECT_NE(FeatureManager::instance()->getConnection(), nullptr);
    }

    static void addSegment(SQLiteConnection& c, int id, int nameId, int ls, int le, int rs, int re, int area,
        int postalCode, const std::vector<P2D>& points)
    {
        SimpleStreetShape shape;
        for (const P2D& p : points)
            shape.addPoint(p);
        std::unique_ptr<SQLPreparedCommand> insert(
            c.prepare("INSERT INTO FeatureStreet VALUES (?,?,?,?,?,?,?,?,13.75,51.0,?,?,0,?,0)"));
        const int ints[] = { id, nameId, ls, le, rs, re, area, area, postalCode, postalCode };
        for (int i = 0; i < 10; ++i)
            insert->bindInt(i, ints[i]);
        const std::vector<std::uint8_t> blob = shape.toBlob();
        insert->bindBlob(10, blob.data(), static_cast<int>(blob.size()));
        EXPECT_TRUE(insert->execute());
    }
};

std::string describePlaces(const PoiSearchResult& result)
{
    std::string text;
    for (int i = 0; i < result.count(); ++i) {
        const PoiSearchEntry* e = result.entry(i);
        text += std::to_string(e->kind) + " " + e->name + " " + e->typeLabel + " " + e->postalCodeText + " "
            + e->areaName + ";";
    }
    return text;
}

std::string describeStreets(const StreetSearchResult& result)
{
    std::string text;
    for (int i = 0; i < result.count(); ++i) {
        const StreetSearchEntry* e = result.entry(i);
        text += std::to_string(e->id) + " " + e->houseNumberText + " " + e->areaName + " " + e->postalCodeText + ";";
    }
    return text;
}

// Starts a place search, waits for its event and collects the result.
std::unique_ptr<PoiSearchResult> searchPlacesOnce(SearchEngine& engine, const char* text, SearchFilter* filter)
{
    OlderSearchLog log;
    int id = 0;
    PoiSearchResult* result = nullptr;
    EXPECT_FALSE(engine.searchPlaces(&id, text, filter, nullptr, &log));
    EXPECT_TRUE(olderSearchWait([&] { return !log.events.empty(); })) << text;
    EXPECT_TRUE(engine.searchPlaces(&id, nullptr, nullptr, &result, nullptr)) << text;
    return std::unique_ptr<PoiSearchResult>(result);
}

std::unique_ptr<StreetSearchResult> searchStreetsOnce(SearchEngine& engine, const char* place, const char* street,
    const char* house)
{
    OlderSearchLog log;
    int id = 0;
    StreetSearchResult* result = nullptr;
    EXPECT_FALSE(engine.searchStreets(&id, place, street, house, olderFilter(0), nullptr, &log));
    EXPECT_TRUE(olderSearchWait([&] { return !log.events.empty(); })) << street;
    EXPECT_EQ(log.events.front(), std::make_pair(4, id));
    EXPECT_TRUE(engine.searchStreets(&id, nullptr, nullptr, nullptr, nullptr, &result, nullptr)) << street;
    return std::unique_ptr<StreetSearchResult>(result);
}

} // namespace

// Places and POIs by postal code and name; typed quotes and wildcards are only text.
TEST(OlderSearchEngine, PlaceAndPoiSearch)
{
    OlderSearchTables tables;
    SearchEngine engine;
    engine.start();
    const struct {
        const char* text;
        int kind;
        std::vector<std::int32_t> categories;
        std::string found;
    } cases[] = {
        { "01067", 1, {}, "1 Dresden Gemeinde 1067 ;1 Dresden-Altstadt Ortsteil 1067 ;" },
        { "0106 Dresden", 1, {}, "1 Dresden Gemeinde 1067 ;1 Dresden Gemeinde 1069 ;1 Dresden-Altstadt Ortsteil 1067 ;" },
        { "Dresden-", 1, {}, "1 Dresden-Altstadt Ortsteil 1067 ;" },
        { "Kaiser's", 0, {}, "1 Kaiser's Dorf  80331 ;2 Kaiser's Museum POI 8280 Aue;" },
        { "", 2, {}, "" },
        { "Z", 2, { 7 }, "2 Zwinger POI 1067 Dresden;" },
        { "Hotel 100%", 2, { 5 }, "2 Hotel 100% POI 1067 Dresden;" },
        { "Hotel 1%", 2, { 5 }, "" },
        { "Hote_", 2, { 5 }, "" },
        { "x' OR '1'='1", 0, {}, "" },
    };
    for (const auto& c : cases) {
        const auto result = searchPlacesOnce(engine, c.text, olderFilter(c.kind, c.categories));
        ASSERT_NE(result, nullptr) << c.text;
        std::string found = describePlaces(*result);
        EXPECT_EQ(found, c.found) << c.text;
        EXPECT_TRUE(result->finished);
    }
    engine.reset();
}

// Streets by name, place or postal code and house number.
TEST(OlderSearchEngine, StreetSearch)
{
    OlderSearchTables tables;
    SearchEngine engine;
    engine.start();
    const struct {
        const char* place;
        const char* street;
        const char* house;
        std::string found;
    } cases[] = {
        { "Dresden", "Hauptstr.", "", "100 1-9/2-10 Dresden 1067;101 11-19 Dresden 1069;" },
        { "", "hauptstr", "", "100 1-9/2-10 Dresden 1067;101 11-19 Dresden 1069;102 1-5/2-6 Aue 8280;" },
        { "08280", "haupt", "", "102 1-5/2-6 Aue 8280;" },
        { "Nirgendwo", "Kaiser's", "", "103  Dresden 1067;" },
        { "Dresden", "Hauptstr.", "4", "100 4 Dresden 1067;" },
        { "Dresden", "Nowhere", "", "" },
        { "", "%", "", "" },
    };
    for (const auto& c : cases) {
        const auto result = searchStreetsOnce(engine, c.place, c.street, c.house);
        ASSERT_NE(result, nullptr) << c.street;
        EXPECT_EQ(describeStreets(*result), c.found) << c.place << " / " << c.street << " / " << c.house;
    }
    engine.reset();
}

// Ids from 1; a pending request is not queued twice; the 501st request drops the oldest; a
// collecting call never queues; reset returns at once without a worker.
TEST(OlderSearchEngine, TheQueueHoldsFiveHundredRequests)
{
    ensureCoreApplication();
    SearchEngine engine;  // not started: requests only wait
    int first = 0;
    PoiSearchResult* result = nullptr;
    EXPECT_FALSE(engine.searchPlaces(&first, "Dresden", olderFilter(0), &result, nullptr));
    EXPECT_EQ(first, 1);
    const int again = first;
    EXPECT_FALSE(engine.searchPlaces(&first, "Dresden", olderFilter(0), &result, nullptr));
    EXPECT_EQ(first, again);
    EXPECT_EQ(engine.requestCount(), 1);
    for (int i = 0; i < 499; ++i) {
        int id = 0;
        engine.requestPOIData(&id, 77, nullptr);
    }
    EXPECT_EQ(engine.requestCount(), 500);
    EXPECT_TRUE(engine.isPending(first));
    int last = 0;
    engine.requestPOIData(&last, 77, nullptr);
    EXPECT_EQ(last, 501);
    EXPECT_EQ(engine.requestCount(), 500);
    EXPECT_FALSE(engine.isPending(first));

    int collected = first;
    EXPECT_FALSE(engine.searchPlaces(&collected, nullptr, nullptr, &result, nullptr));
    EXPECT_EQ(collected, first) << "nothing to search with: nothing queued";
    EXPECT_EQ(engine.requestCount(), 500);
    EXPECT_EQ(result, nullptr);

    engine.reset();
    EXPECT_EQ(engine.requestCount(), 0);
}

// Taking a result trims the cache to 500, the oldest go; a taken or evicted id asks anew.
TEST(OlderSearchEngine, TakingAResultTrimsTheCache)
{
    OlderSearchTables tables;
    SearchEngine engine;
    std::vector<int> ids(502, 0);
    engine.start();
    // In two batches: the queue holds only 500.
    for (int i = 0; i < 502; ++i) {
        EXPECT_FALSE(engine.requestPOIData(&ids[i], 77, nullptr));
        if (i == 250)
            ASSERT_TRUE(olderSearchWait([&] { return engine.resultCount() == 251; }));
    }
    ASSERT_TRUE(olderSearchWait([&] { return engine.resultCount() == 502; }))
        << engine.resultCount() << " results, " << engine.requestCount() << " requests";
    FeaturePOIData* record = nullptr;
    EXPECT_TRUE(engine.requestPOIData(&ids[501], 77, &record));
    std::unique_ptr<FeaturePOIData> kept(record);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getFeatureId(), 77);
    EXPECT_EQ(engine.resultCount(), 500);
    record = nullptr;
    const int evicted = ids[0];
    EXPECT_FALSE(engine.requestPOIData(&ids[0], 77, &record)) << "evicted: queued again";
    EXPECT_NE(ids[0], evicted);
    ASSERT_TRUE(olderSearchWait([&] { return engine.resultCount() == 501; }));
    EXPECT_TRUE(engine.requestPOIData(&ids[1], 77, &record));
    delete record;
    EXPECT_EQ(engine.resultCount(), 500) << "from 501 only the taken one goes";
    engine.reset();
    EXPECT_EQ(engine.resultCount(), 0);
}

// Cancelling the running search delivers what it found with its cancelled mark; another id
// changes nothing; reset waits for the running search.
TEST(OlderSearchEngine, CancelAndResetReachTheRunningSearch)
{
    OlderSearchTables tables;
    SearchEngine engine;
    std::atomic<bool> reached{false};
    std::atomic<bool> release{false};
    engine.setRowObserver([&] {
        reached = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    engine.start();
    OlderSearchLog log;
    int id = 0;
    EXPECT_FALSE(engine.searchPlaces(&id, "", olderFilter(1), nullptr, &log));
    ASSERT_TRUE(olderSearchWait([&] { return reached.load(); }));
    engine.cancel(id + 1);
    engine.cancel(id);
    release = true;
    ASSERT_TRUE(olderSearchWait([&] { return !log.events.empty(); }));
    PoiSearchResult* taken = nullptr;
    ASSERT_TRUE(engine.searchPlaces(&id, nullptr, nullptr, &taken, nullptr));
    std::unique_ptr<PoiSearchResult> partial(taken);
    EXPECT_TRUE(partial->cancelled);
    EXPECT_FALSE(partial->finished);
    EXPECT_EQ(partial->count(), 1) << "reading stopped after the row it was on";

    reached = false;
    release = false;
    int running = 0;
    EXPECT_FALSE(engine.searchPlaces(&running, "", olderFilter(1), nullptr, &log));
    ASSERT_TRUE(olderSearchWait([&] { return reached.load(); }));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    engine.reset();
    releaser.join();
    EXPECT_TRUE(release.load()) << "reset returned only after the search";
    EXPECT_FALSE(engine.isWorkerRunning());
    EXPECT_EQ(engine.resultCount(), 0);
}
