#pragma once

#include "mapdata/manager/FeatureDatabaseUser.h"
#include "searchrouting/engines/SearchFilter.h"
#include "searchrouting/engines/SearchWorker.h"

#include <QPointer>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>

class FeaturePOIData;
class PoiSearchResult;
class QObject;
class SQLPreparedCommand;
class StreetSearchResult;

// One queued request of the older search engine: a POI detail lookup (type 0), a place and POI
// search (3) or a street search (4). Texts are 8-bit and cut to their fields.
struct SearchEngineRequest {
    std::int32_t id = 0;
    std::int32_t featureId = 0;
    char placeText[255] = {};
    char streetText[255] = {};
    char houseNumberText[10] = {};
    std::unique_ptr<SearchFilter> filter;
    std::int32_t type = 0;
};

// The older search engine behind the search window and the POI tip of the 2D map. Every lookup
// runs on one worker thread in the feature manager's database: a call either hands out a finished
// result or queues a request and returns at once, and the caller asks again with the request id it
// was given (its own int, 0 for none). Finished results wait in a cache until they are collected;
// a search's receiver gets a SearchEngineEvent (1101) when its result is there. At most 500
// requests wait (the oldest is dropped) and taking a result trims the cache to 500 (the oldest
// go). Callers use it from the GUI thread.
class SearchEngine : public FeatureDatabaseUser {
public:
    enum Type { PoiDetails = 0, PlaceSearch = 3, StreetSearch = 4 };
    static constexpr int maxRequests = 500;
    static constexpr int maxResults = 500;
    static constexpr int rowLimit = 100000;

    static SearchEngine* instance();
    SearchEngine();
    ~SearchEngine() override;

    // Prepares the POI detail statement and starts the worker; nothing without a connection.
    void start();
    // Drops every queued request and cached result, ends the worker (after the request it runs)
    // and lets go of the statement; returns at once when no worker runs.
    void reset();

    // Poll or enqueue. True with the result in *out (the caller owns it). A search is collected by
    // calling again with the same id, null texts and no filter; such a collecting call never queues
    // a request (it has nothing to search with) and then answers false.
    bool requestPOIData(int* requestId, int featureId, FeaturePOIData** out);
    bool searchPlaces(int* requestId, const char* text, SearchFilter* filter, PoiSearchResult** out, QObject* receiver);
    bool searchStreets(int* requestId, const char* placeText, const char* streetText, const char* houseNumber,
        SearchFilter* filter, StreetSearchResult** out, QObject* receiver);
    // Stops the search with this id when it is the one running: it delivers what it found so far,
    // with its cancelled mark set. Queued requests are not affected.
    void cancel(int requestId);

    void releaseFeatureDatabase() override { reset(); }
    void attachFeatureDatabase() override { start(); }

    SQLPreparedCommand* poiDetailStatement() const { return poiDetails.get(); }
    bool isWorkerRunning() const { return worker.isRunning(); }
    int requestCount() const;
    int resultCount() const;
    bool isPending(int requestId) const;
    // Tests: called on the worker after every row a search reads.
    void setRowObserver(std::function<void()> observer) { rowObserver = std::move(observer); }

private:
    struct ResultNode {
        std::int32_t requestId = 0;
        std::int32_t type = 0;
        void* result = nullptr; // FeaturePOIData, PoiSearchResult or StreetSearchResult by type
    };
    static void destroyResult(const ResultNode& node);

    int enqueue(std::unique_ptr<SearchEngineRequest> request, QObject* receiver);
    bool takeResult(int requestId, void** out);
    // Taken: the result is in *taken; pending: the request waits; unknown: neither (0 included).
    enum class Poll { Taken, Pending, Unknown };
    Poll poll(int requestId, void** taken);
    // The same, handing a taken result to *out (or destroying it without a place for it).
    template<typename T> Poll collect(int requestId, T** out);
    // Makes the search's node with its empty result and registers it as the running search.
    void registerRunning(const SearchEngineRequest& request, std::unique_ptr<ResultNode>& node, void* result,
        PoiSearchResult* places, StreetSearchResult* streets);
    // Under the worker lock; pause keeps the worker from taking requests.
    void clear(bool pause);
    // One request off the queue and run; false when there was none.
    bool step();
    bool loadPOIData(const SearchEngineRequest& request, std::unique_ptr<ResultNode>& node);
    bool runPlaceSearch(const SearchEngineRequest& request, std::unique_ptr<ResultNode>& node, bool& post);
    bool runStreetSearch(const SearchEngineRequest& request, std::unique_ptr<ResultNode>& node, bool& post);
    // Whether the running search should stop; tells the row observer.
    bool rowRead(const std::atomic<bool>& cancelled) const;
    void printCounts() const;
    void deliver(std::int32_t type, std::int32_t id);

    mutable std::mutex requestLock;
    mutable std::mutex resultLock;
    std::mutex runningLock;
    std::mutex workerLock;
    std::unique_ptr<SQLPreparedCommand> poiDetails;
    std::atomic<bool> paused { false };
    SearchWorker worker;
    PoiSearchResult* runningPlaces = nullptr;
    StreetSearchResult* runningStreets = nullptr;
    std::int32_t runningId = 0;
    std::int32_t nextId = 1;
    std::deque<std::unique_ptr<SearchEngineRequest>> requests;
    std::list<ResultNode> results;
    // GUI thread only: who is told when a search's result is there.
    std::map<std::int32_t, QPointer<QObject>> receivers;
    QObject* dispatcher = nullptr; // lives in the GUI thread
    std::function<void()> rowObserver;
};
