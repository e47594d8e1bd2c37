/*
 * Queues searches by kind and runs them one at a time on a worker, so that callers never wait for
 * the database. A request goes from Queued to Working to Ready in one map, which the calling
 * threads and the worker share under a lock that is not held while a search runs. The caller polls
 * with its id until the answer is handed over, and an event sent through the dispatcher's thread
 * tells the receiver when polling will succeed.
 */
#include "searchrouting/engines/SearchEngineV5.h"

#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/engines/CitySearch.h"
#include "searchrouting/engines/FastSearch.h"
#include "searchrouting/engines/PoiSearch.h"
#include "searchrouting/engines/SearchEngineEventV5.h"
#include "searchrouting/engines/StreetSearch.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Null means that the built-in engine is used.
SearchEngineV5* installed = nullptr;

} // namespace

SearchEngineV5* SearchEngineV5::instance()
{
    // Kept to the end of the process: the feature manager releases it when it goes.
    static SearchEngineV5* engine = new SearchEngineV5();
    return installed ? installed : engine;
}

// Returns the engine in use until now, so that it can be put back later; null brings back the
// built-in one. Ownership of the engine passed in stays with the caller.
SearchEngineV5* SearchEngineV5::install(SearchEngineV5* engine)
{
    SearchEngineV5* before = instance();
    installed = engine;
    return before;
}

SearchEngineV5::SearchEngineV5()
    : dispatcher(new QObject)
{
    worker.setStep([this] { return step(); });
}

SearchEngineV5::~SearchEngineV5()
{
    // The worker is stopped first because its step posts through the dispatcher. Deleting the
    // dispatcher also discards calls still queued for it, which hold a pointer to this engine.
    stop();
    delete dispatcher;
}

void SearchEngineV5::start()
{
    // Without a connection the worker is not started.
    if (FeatureManager::instance()->getConnection())
        worker.start();
}

void SearchEngineV5::stop()
{
    worker.stop();
}

// The shared pointer to void still destroys the object as the type it was made with, but a reader
// has to cast it back to the type belonging to the kind.
std::shared_ptr<void> SearchEngineV5::emptyAnswer(int kind, bool aborted)
{
    switch (kind) {
    case City: {
        auto result = std::make_shared<CitySearchResult>();
        result->aborted = aborted;
        return result;
    }
    case Street:
    case StreetInCity: {
        auto result = std::make_shared<searchv5::StreetSearchResult>();
        result->aborted = aborted;
        return result;
    }
    case Poi: {
        auto result = std::make_shared<searchv5::PoiSearchResult>();
        result->aborted = aborted;
        return result;
    }
    case FastCity:
        return std::make_shared<FastCityResult>();
    case FastStreet:
        return std::make_shared<FastStreetResult>();
    case FastCityAndStreet:
        return std::make_shared<FastCityAndStreetResult>();
    default:
        return nullptr;
    }
}

bool SearchEngineV5::request(
    int kind, std::int32_t* id, const SearchQuery& query, std::shared_ptr<void>* answer, QObject* receiver)
{
    std::lock_guard<std::mutex> guard(lock);
    // An id that is no longer in the map is treated like 0: the query is queued anew and *id is
    // overwritten.
    if (*id != 0) {
        const auto found = requests.find(*id);
        if (found != requests.end()) {
            if (found->second.state != Ready)
                return false;
            if (answer)
                *answer = std::move(found->second.answer);
            // Handing over ends the request, even when answer is null and the result is thus lost.
            // *id keeps its value, so another call with it queues a new search.
            requests.erase(found);
            return true;
        }
    }
    Request queued;
    queued.kind = kind;
    queued.query = query;
    queued.receiver = receiver;
    *id = nextId++;
    requests.emplace(*id, std::move(queued));
    return false;
}

// True means that the request is gone or never existed; false means that it is running and stays
// in the map until step has dealt with it.
bool SearchEngineV5::cancel(std::int32_t id)
{
    if (id == 0)
        return true;
    std::lock_guard<std::mutex> guard(lock);
    const auto found = requests.find(id);
    if (found == requests.end())
        return true;
    if (found->second.state == Working) {
        found->second.abort = true;
        cancelCurrent = true;
        return false;
    }
    // Drops queued requests as well as ready ones with their uncollected answer; a notice still on
    // its way then finds no request and posts nothing.
    requests.erase(found);
    return true;
}

// One queued request, oldest first, run by the search of its kind.
bool SearchEngineV5::step()
{
    std::int32_t id = 0;
    int kind = 0;
    SearchQuery query;
    {
        // The query is copied out so that the search can run without the lock. Resetting
        // cancelCurrent under the same lock that sets Working keeps a cancel for this request from
        // being wiped out, and one for an earlier request from reaching it.
        std::lock_guard<std::mutex> guard(lock);
        for (auto& [key, request] : requests)
            if (request.state == Queued) {
                id = key;
                kind = request.kind;
                query = request.query;
                request.state = Working;
                cancelCurrent = false;
                break;
            }
    }
    if (id == 0)
        return false;
    std::shared_ptr<void> answer;
    // A kind outside this range runs no search, yet its request becomes Ready instead of being
    // dropped.
    const bool searched = kind >= City && kind <= FastCityAndStreet;
    if (searched) {
        FeatureManager* features = FeatureManager::instance();
        const CitySearchContext context { features->getDataBox(), features->getDefLevel(),
            features->getPostalCodeLength() };
        SQLConnection* connection = features->getConnection();
        // The combined fast search below does not take this test, so a cancel does not cut it
        // short.
        const auto cancelled = [this] { return cancelCurrent.load(); };
        if (kind == City)
            answer = std::shared_ptr<CitySearchResult>(doSearchCity(connection, query, context, cancelled));
        else if (kind == Street)
            answer
                = std::shared_ptr<searchv5::StreetSearchResult>(doSearchStreet(connection, query, context, cancelled));
        else if (kind == StreetInCity)
            answer = std::shared_ptr<searchv5::StreetSearchResult>(
                doSearchStreetInCity(connection, query, context, cancelled));
        else if (kind == Poi)
            answer = std::shared_ptr<searchv5::PoiSearchResult>(doSearchPOI(connection, query, context, cancelled));
        else if (kind == FastCity)
            answer = std::shared_ptr<FastCityResult>(doFastSearchCity(connection, query, context, cancelled));
        else if (kind == FastStreet)
            answer = std::shared_ptr<FastStreetResult>(doFastSearchStreet(connection, query, cancelled));
        else
            answer = std::shared_ptr<FastCityAndStreetResult>(doFastSearchCityAndStreet(connection, query, context));
    }
    std::lock_guard<std::mutex> guard(lock);
    // Looked up again because the map may have changed while the lock was released.
    const auto found = requests.find(id);
    if (found == requests.end())
        return true;
    if (searched && !answer) {
        // No result (no database, a statement that did not prepare): the request is dropped, so
        // that a later poll asks anew instead of waiting for ever.
        requests.erase(found);
        return true;
    }
    found->second.answer = answer ? answer : emptyAnswer(kind, found->second.abort);
    found->second.state = Ready;
    // The receiver is looked at in the GUI thread, where it may have gone meanwhile.
    QMetaObject::invokeMethod(
        dispatcher,
        [this, id, kind] {
            QPointer<QObject> receiver;
            {
                // Held only to copy the receiver; the event is posted after the lock is released.
                std::lock_guard<std::mutex> guard(lock);
                const auto ready = requests.find(id);
                if (ready != requests.end())
                    receiver = ready->second.receiver;
            }
            if (receiver)
                QCoreApplication::postEvent(receiver, new SearchEngineEventV5(kind, id), SearchEngineEventV5::priority);
        },
        Qt::QueuedConnection);
    return true;
}
