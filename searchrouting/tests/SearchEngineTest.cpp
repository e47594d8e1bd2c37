/*
 * Drives SearchEngine through its two-step protocol: a first call queues a request, writes its id
 * and returns false, and a later call with the same id returns true and hands the result over. The
 * helpers at the top wrap both steps and flatten a result into one string, so that table-driven
 * cases can compare hits, fields and order at once. The later tests look at the limits of the
 * queue and of the result cache, and hold the worker inside a search to observe cancelling and
 * resetting. Each of them ends with a reset.
 */
#include "searchrouting/engines/SearchEngine.h"
#include "mapdata/features/FeaturePOIData.h"
#include "mapdata/search/PoiSearchResult.h"
#include "mapdata/search/StreetSearchResult.h"
#include "searchrouting/tests/OlderSearchFixture.h"

#include <atomic>

namespace {

using namespace olderSearch;

// Writes kind, name, type, postal code and area per hit, separated by blanks and closed by a
// semicolon. Empty fields keep their blanks, so a place without an area reads "1 Dresden Gemeinde
// 1067 ;". A result without hits gives an empty string.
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

// Puts the id first, so that segments of the same street stay distinguishable. An empty house
// number leaves two blanks, as in "103  Dresden 1067;".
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
    // The id of 0 asks for a new request and is overwritten with the assigned one. The log
    // receives the event, so it has to live until the wait below is over.
    EXPECT_FALSE(engine.searchPlaces(&id, text, filter, nullptr, &log));
    EXPECT_TRUE(olderSearchWait([&] { return !log.events.empty(); })) << text;
    // Null text and filter make this a collecting call: the id alone picks the result, which then
    // belongs to the caller.
    EXPECT_TRUE(engine.searchPlaces(&id, nullptr, nullptr, &result, nullptr)) << text;
    return std::unique_ptr<PoiSearchResult>(result);
}

std::unique_ptr<StreetSearchResult> searchStreetsOnce(
    SearchEngine& engine, const char* place, const char* street, const char* house)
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
    // Declared before the engine, so the tables are destroyed after it.
    OlderSearchTables tables;
    SearchEngine engine;
    engine.start();
    // Kind 0 finds places and POIs together, 1 only places, 2 only POIs. Codes are listed without
    // their leading zero, and a partial code works as a prefix: "0106 Dresden" finds 1067 and
    // 1069. "Hotel 1%" must find nothing although "Hotel 100%" exists, which shows that the
    // percent sign is compared literally.
    const struct {
        const char* text;
        int kind;
        std::vector<std::int32_t> categories;
        std::string found;
    } cases[] = {
        { "01067", 1, {}, "1 Dresden Gemeinde 1067 ;1 Dresden-Altstadt Ortsteil 1067 ;" },
        { "0106 Dresden", 1, {},
            "1 Dresden Gemeinde 1067 ;1 Dresden Gemeinde 1069 ;1 Dresden-Altstadt Ortsteil 1067 ;" },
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
    // A house number narrows the segments by their ranges: 4 lies in 2-10 of segment 100 but not
    // in 11-19 of segment 101, and the hit then shows 4 instead of the ranges. An unknown place
    // does not exclude a street: "Nirgendwo" still finds segment 103 in Dresden.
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
    SearchEngine engine; // not started: requests only wait
    int first = 0;
    PoiSearchResult* result = nullptr;
    EXPECT_FALSE(engine.searchPlaces(&first, "Dresden", olderFilter(0), &result, nullptr));
    EXPECT_EQ(first, 1);
    const int again = first;
    EXPECT_FALSE(engine.searchPlaces(&first, "Dresden", olderFilter(0), &result, nullptr));
    EXPECT_EQ(first, again);
    EXPECT_EQ(engine.requestCount(), 1);
    // A fresh id of 0 in each round makes each call a new request, although the feature is the
    // same. With the place search this gives 1 + 499 = 500, exactly the limit.
    for (int i = 0; i < 499; ++i) {
        int id = 0;
        engine.requestPOIData(&id, 77, nullptr);
    }
    EXPECT_EQ(engine.requestCount(), 500);
    EXPECT_TRUE(engine.isPending(first));
    int last = 0;
    // Id 501 shows that numbering goes on when a request is dropped; the count stays at 500
    // because the first one leaves.
    engine.requestPOIData(&last, 77, nullptr);
    EXPECT_EQ(last, 501);
    EXPECT_EQ(engine.requestCount(), 500);
    EXPECT_FALSE(engine.isPending(first));

    // The dropped id with null text could only collect, and there is nothing to collect: the id
    // and the result pointer stay as they were.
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
    // An id of 0 stands for "not asked yet"; the engine writes the assigned id into each slot,
    // oldest first.
    std::vector<int> ids(502, 0);
    engine.start();
    // In two batches: the queue holds only 500.
    for (int i = 0; i < 502; ++i) {
        EXPECT_FALSE(engine.requestPOIData(&ids[i], 77, nullptr));
        // At index 250, 251 requests have been made; waiting for their results empties the queue
        // before the other 251 follow. Finished results may pass 500, since only taking one trims
        // them.
        if (i == 250) {
            ASSERT_TRUE(olderSearchWait([&] { return engine.resultCount() == 251; }));
        }
    }
    ASSERT_TRUE(olderSearchWait([&] { return engine.resultCount() == 502; }))
        << engine.resultCount() << " results, " << engine.requestCount() << " requests";
    FeaturePOIData* record = nullptr;
    // Taking the newest leaves 501 of 502 results, so trimming to 500 evicts exactly one, that of
    // ids[0].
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
    // ids[1] was next in age, so finding it here proves that the earlier trimming stopped after
    // one result.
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
    std::atomic<bool> reached { false };
    std::atomic<bool> release { false };
    // Runs on the worker's thread and holds the search at its current row until the test releases
    // it, hence the atomic flags.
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
    // The foreign id is tried first, while the search is held. The release comes only after both
    // calls, or the search could finish before it is cancelled.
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

    // Both flags go back so that the observer holds the second search as well.
    reached = false;
    release = false;
    int running = 0;
    EXPECT_FALSE(engine.searchPlaces(&running, "", olderFilter(1), nullptr, &log));
    ASSERT_TRUE(olderSearchWait([&] { return reached.load(); }));
    // The reset below blocks this thread, so another one has to release the search, or both would
    // wait for ever.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    // Also ends the worker while the flags the observer refers to still exist; they are destroyed
    // before the engine.
    engine.reset();
    releaser.join();
    EXPECT_TRUE(release.load()) << "reset returned only after the search";
    EXPECT_FALSE(engine.isWorkerRunning());
    EXPECT_EQ(engine.resultCount(), 0);
}
