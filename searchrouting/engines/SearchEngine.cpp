/*
 * Runs place, street and POI detail lookups one after another on a worker thread and keeps their
 * results until they are collected. A request method serves both ends: called with an unknown id
 * it queues a request and writes back the new id, and called again with that id it hands over the
 * result. Place and street searches can also notify a receiver by an event. Requests, results and
 * the running search each have their own lock, while workerLock is held for a whole step so that
 * clearing cannot overlap one. The receivers have no lock and belong to the dispatcher's thread.
 */
#include "searchrouting/engines/SearchEngine.h"

#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/features/FeaturePOIData.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/search/PoiSearchResult.h"
#include "mapdata/search/StreetSearchResult.h"
#include "platform/debug/DebugOutput.h"
#include "searchrouting/engines/SearchEngineEvent.h"

#include <QCoreApplication>

SearchEngine* SearchEngine::instance()
{
    // Kept to the end of the process: the feature manager releases it when it goes.
    static SearchEngine* engine = new SearchEngine();
    return engine;
}

// The dispatcher lives in the thread that constructs the engine, and queued deliveries run there.
// The first call of instance() must therefore come from the GUI thread.
SearchEngine::SearchEngine()
    : dispatcher(new QObject)
{
    worker.setStep([this] { return step(); });
}

// The worker stops first, so that no step can add results or use the dispatcher afterwards.
// Deleting the dispatcher also discards deliveries still queued for it, which hold a pointer to
// this engine.
SearchEngine::~SearchEngine()
{
    worker.stop();
    clear(false);
    delete dispatcher;
}

// Does nothing without a connection or while the worker is running. The statement must be ready
// before the worker starts, because its steps use it.
void SearchEngine::start()
{
    FeatureManager* features = FeatureManager::instance();
    SQLConnection* connection = features->getConnection();
    if (!connection || worker.isRunning())
        return;
    // loadPOIData reads these columns by number, from FeatureID as 0 to X and Y as 12 and 13, so a
    // change of order must be made in both places.
    poiDetails.reset(connection->prepare(
        "SELECT FeatureID, Name, POISubType, StreetName, StreetNum, StreetSide, VanityCity, ActualAddress, Phone, "
        "Zusatz1, Zusatz2, Population, X, Y FROM FeaturePOI WHERE FeatureID = ?"));
    // The searches name POI categories from the worker: the tree is built here, in the GUI thread.
    features->getPOICategories();
    worker.start();
}

// The first clear pauses the steps, so the worker takes up nothing new while it is being stopped.
// Only then can the statement go, as no step uses it any more. The second clear drops whatever was
// queued in between and lifts the pause.
void SearchEngine::reset()
{
    clear(true);
    worker.stop(); // at once when none runs
    poiDetails.reset();
    clear(false);
}

// Waits for a running step to end, so that its result is already in the list and is destroyed with
// the others. The locks are taken in the same order as in step(), workerLock first.
void SearchEngine::clear(bool pause)
{
    std::lock_guard<std::mutex> working(workerLock);
    paused = pause;
    {
        std::lock_guard<std::mutex> guard(requestLock);
        requests.clear();
    }
    std::lock_guard<std::mutex> guard(resultLock);
    for (const ResultNode& node : results)
        destroyResult(node);
    results.clear();
}

// The node holds an untyped pointer, and deleting that directly would run no destructor. The type
// must therefore match the object stored; any type other than the two searches is deleted as POI
// data.
void SearchEngine::destroyResult(const ResultNode& node)
{
    if (node.type == PlaceSearch)
        delete static_cast<PoiSearchResult*>(node.result);
    else if (node.type == StreetSearch)
        delete static_cast<StreetSearchResult*>(node.result);
    else
        delete static_cast<FeaturePOIData*>(node.result);
}

int SearchEngine::requestCount() const
{
    std::lock_guard<std::mutex> guard(requestLock);
    return static_cast<int>(requests.size());
}

int SearchEngine::resultCount() const
{
    std::lock_guard<std::mutex> guard(resultLock);
    return static_cast<int>(results.size());
}

void SearchEngine::printCounts() const
{
    debugOutput("DatabaseMediator Caches: %i requests; %i results", requestCount(), resultCount());
}

// Queues the request under a new id and drops the oldest ones beyond maxRequests, together with
// their receivers. It must be called in the dispatcher's thread, since receivers is used without a
// lock.
int SearchEngine::enqueue(std::unique_ptr<SearchEngineRequest> request, QObject* receiver)
{
    int id = 0;
    {
        std::lock_guard<std::mutex> guard(requestLock);
        id = nextId++;
        request->id = id;
        requests.push_back(std::move(request));
        while (static_cast<int>(requests.size()) > maxRequests) {
            receivers.erase(requests.front()->id);
            requests.pop_front();
        }
    }
    // The worker may already have the request by now, but its delivery is queued to this thread
    // and cannot run before this call returns, so the receiver is found.
    if (receiver)
        receivers[id] = receiver;
    printCounts();
    return id;
}

// Moves a result out of the list; from then on the caller owns the object. False means that there
// is none under this id.
bool SearchEngine::takeResult(int requestId, void** out)
{
    {
        std::lock_guard<std::mutex> guard(resultLock);
        auto found = results.begin();
        while (found != results.end() && found->requestId != requestId)
            ++found;
        if (found == results.end())
            return false;
        *out = found->result;
        results.erase(found);
        // Results that nobody collected go here, oldest first.
        while (static_cast<int>(results.size()) > maxResults) {
            // The wanted result has already left the list, so this trimming cannot destroy it.
            destroyResult(results.front());
            results.pop_front();
        }
    }
    printCounts();
    return true;
}

SearchEngine::Poll SearchEngine::poll(int requestId, void** taken)
{
    // Id 0 stands for no request yet, which leads the request methods to queue a new one.
    if (requestId == 0)
        return Poll::Unknown;
    if (takeResult(requestId, taken))
        return Poll::Taken;
    return isPending(requestId) ? Poll::Pending : Poll::Unknown;
}

bool SearchEngine::isPending(int requestId) const
{
    std::lock_guard<std::mutex> guard(requestLock);
    for (const auto& request : requests)
        if (request->id == requestId)
            return true;
    return false;
}

// A collected result goes to the caller, or is destroyed when the caller gave no place for it.
template<typename T> SearchEngine::Poll SearchEngine::collect(int requestId, T** out)
{
    void* taken = nullptr;
    const Poll polled = poll(requestId, &taken);
    // The cast does not check the type, so an id must be collected through the method that issued
    // it.
    if (polled == Poll::Taken) {
        if (out)
            *out = static_cast<T*>(taken);
        else
            delete static_cast<T*>(taken);
    }
    return polled;
}

// Returns true once the result has been handed over. No receiver is registered for these requests,
// so the caller has to ask again with the id written to requestId.
bool SearchEngine::requestPOIData(int* requestId, int featureId, FeaturePOIData** out)
{
    if (!requestId)
        return false;
    const Poll polled = collect(*requestId, out);
    if (polled != Poll::Unknown)
        return polled == Poll::Taken;
    auto request = std::make_unique<SearchEngineRequest>();
    request->type = PoiDetails;
    request->featureId = featureId;
    *requestId = enqueue(std::move(request), nullptr);
    return false;
}

bool SearchEngine::searchPlaces(
    int* requestId, const char* text, SearchFilter* filter, PoiSearchResult** out, QObject* receiver)
{
    // The filter belongs to this call from here on and is freed on every early return, also when
    // the call merely collects a result.
    std::unique_ptr<SearchFilter> owned(filter);
    if (!requestId)
        return false;
    const Poll polled = collect(*requestId, out);
    if (polled != Poll::Unknown)
        return polled == Poll::Taken;
    // A collecting call whose result is gone has nothing to search with.
    if (!owned)
        return false;
    auto request = std::make_unique<SearchEngineRequest>();
    request->type = PlaceSearch;
    copySearchText(request->placeText, text);
    request->filter = std::move(owned);
    *requestId = enqueue(std::move(request), receiver);
    return false;
}

bool SearchEngine::searchStreets(int* requestId, const char* placeText, const char* streetText, const char* houseNumber,
    SearchFilter* filter, StreetSearchResult** out, QObject* receiver)
{
    // Ownership of the filter passes at once here too. A null filter makes this a purely
    // collecting call that never queues a search.
    std::unique_ptr<SearchFilter> owned(filter);
    if (!requestId)
        return false;
    const Poll polled = collect(*requestId, out);
    if (polled != Poll::Unknown)
        return polled == Poll::Taken;
    if (!owned)
        return false;
    auto request = std::make_unique<SearchEngineRequest>();
    request->type = StreetSearch;
    copySearchText(request->placeText, placeText);
    copySearchText(request->streetText, streetText);
    copySearchText(request->houseNumberText, houseNumber);
    request->filter = std::move(owned);
    *requestId = enqueue(std::move(request), receiver);
    return false;
}

// Affects only the request being run; one still waiting in the queue stays there. The lock keeps
// step() from clearing the pointers while their flags are being set.
void SearchEngine::cancel(int requestId)
{
    std::lock_guard<std::mutex> guard(runningLock);
    if (requestId == 0 || requestId != runningId)
        return;
    if (runningPlaces)
        runningPlaces->cancelled = true;
    if (runningStreets)
        runningStreets->cancelled = true;
}

// Handles one request. False tells the worker that there was nothing to do, because the queue is
// empty or paused.
bool SearchEngine::step()
{
    std::lock_guard<std::mutex> working(workerLock);
    std::unique_ptr<SearchEngineRequest> request;
    {
        std::lock_guard<std::mutex> guard(requestLock);
        if (paused || requests.empty())
            return false;
        // The request leaves the queue before it is run, so requestLock is free during the search
        // and callers can go on queueing.
        request = std::move(requests.front());
        requests.pop_front();
    }
    std::unique_ptr<ResultNode> node;
    bool post = false;
    if (request->type == PoiDetails)
        loadPOIData(*request, node);
    else if (request->type == PlaceSearch)
        runPlaceSearch(*request, node, post);
    else if (request->type == StreetSearch)
        runStreetSearch(*request, node, post);
    {
        // From here on cancel() has no effect for this request, even though its result has not
        // been stored yet.
        std::lock_guard<std::mutex> guard(runningLock);
        runningId = 0;
        runningPlaces = nullptr;
        runningStreets = nullptr;
    }
    if (node && node->result) {
        {
            std::lock_guard<std::mutex> guard(resultLock);
            // Stored before the event goes out, so that the receiver finds the result when it
            // asks. A request without a result ends silently.
            results.push_back(*node);
        }
        if (post)
            deliver(request->type, request->id);
    }
    printCounts();
    return true;
}

void SearchEngine::deliver(std::int32_t type, std::int32_t id)
{
    // The receiver is looked at in the GUI thread, where it may have gone meanwhile.
    QMetaObject::invokeMethod(
        dispatcher,
        [this, type, id] {
            const auto found = receivers.find(id);
            if (found == receivers.end())
                return;
            QPointer<QObject> receiver = found->second;
            // Each request notifies once, so the entry goes even if the receiver no longer exists.
            // Qt deletes the posted event after delivery.
            receivers.erase(found);
            if (receiver)
                QCoreApplication::postEvent(receiver, new SearchEngineEvent(type, id), SearchEngineEvent::priority);
        },
        Qt::QueuedConnection);
}

bool SearchEngine::loadPOIData(const SearchEngineRequest& request, std::unique_ptr<ResultNode>& node)
{
    if (!poiDetails)
        return false;
    // Held until the method returns, so the shared statement is bound, read and reset without
    // other users of this mutex in between.
    std::lock_guard<std::recursive_mutex> guard(FeatureManager::instance()->statementMutex());
    poiDetails->reset();
    poiDetails->bindInt(0, request.featureId);
    node = std::make_unique<ResultNode>();
    node->requestId = request.id;
    node->type = PoiDetails;
    std::unique_ptr<SQLDataSet> rows(poiDetails->query());
    if (!rows) {
        poiDetails->reset();
        return false;
    }
    auto record = std::make_unique<FeaturePOIData>();
    // With no row the record stays empty but is still passed on, so the caller gets an answer for
    // an unknown feature.
    if (!rows->isEof()) {
        record->setFeatureId(rows->getInt(0));
        record->setName(rows->getText(1));
        record->setPoiSubType(rows->getInt(2));
        record->setStreetName(rows->getText(3));
        record->setStreetNumber(rows->getText(4));
        record->setStreetSideFromText(rows->getText(5));
        record->setVanityCity(rows->getText(6));
        record->setActualAddress(rows->getText(7));
        record->setPhone(rows->getText(8));
        record->setZusatz1(rows->getText(9));
        record->setZusatz2(rows->getText(10));
        record->setPopulation(rows->getInt(11));
        record->setPosition(rows->getDouble(12), rows->getDouble(13));
    }
    // The rows are released before the statement they come from is reset for the next request.
    rows.reset();
    poiDetails->reset();
    // The raw pointer now carries the ownership; it is freed by destroyResult or by whoever
    // collects it.
    node->result = record.release();
    return true;
}

// Informs the observer, if one is set, and returns true when the search is to stop. The flag is
// read after the observer, so a cancellation made by it takes effect at the same row.
bool SearchEngine::rowRead(const std::atomic<bool>& cancelled) const
{
    if (rowObserver)
        rowObserver();
    return cancelled;
}
