#pragma once

#include "mapdata/manager/FeatureDatabaseUser.h"
#include "searchrouting/engines/SearchResults.h"
#include "searchrouting/engines/SearchWorker.h"

#include <QObject>
#include <QPointer>

#include <atomic>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

// The search engine: a queue of requests that its worker answers one after the other while the
// feature database is open. Each request has an identifier (counting from 1; 0 names none); its
// answer waits in the engine until the caller fetches it with the same call and identifier, and a
// SearchEngineEventV5 (1105) tells the receiver that it is ready. Each kind has its search of the
// search tables; a request whose search gives no result (no database, a main statement that does
// not prepare, a type-ahead search cancelled while it ran) is dropped without an event. Requests are made and fetched
// in the GUI thread.
//
// request() and cancel() are virtual: tests put a scripted engine in the process-wide place
// (install) and drive the search windows through it.
class SearchEngineV5 : public FeatureDatabaseUser {
public:
    enum Kind { City = 3, Street = 4, StreetInCity = 5, Poi = 6, FastCity = 7, FastStreet = 8, FastCityAndStreet = 9 };

    static SearchEngineV5* instance();
    // Tests: another engine in the process-wide place (null puts the own one back); answers the one
    // that was there.
    static SearchEngineV5* install(SearchEngineV5* engine);
    SearchEngineV5();
    ~SearchEngineV5() override;

    // Starts the worker when the feature manager has a connection.
    void start();
    void stop();
    bool isWorkerRunning() const { return worker.isRunning(); }

    void releaseFeatureDatabase() override { stop(); }
    void attachFeatureDatabase() override { start(); }

    // With *id 0: queues a request of the kind, writes its identifier and answers false. With a
    // known identifier: false while it is queued or worked on; true once its answer is ready, which
    // is then handed over (the caller owns it) and removed from the engine. An unknown identifier
    // queues a new request.
    virtual bool request(
        int kind, std::int32_t* id, const SearchQuery& query, std::shared_ptr<void>* answer, QObject* receiver);
    // A request being worked on is aborted (its answer comes with the aborted flag): false. A queued
    // one is skipped without an answer, a ready answer dropped: true. 0 is ignored.
    virtual bool cancel(std::int32_t id);

    bool searchCity(std::int32_t* id, const SearchQuery& query, CitySearchResult** result, QObject* receiver)
    {
        return typed(City, id, query, result, receiver);
    }
    bool searchStreet(
        std::int32_t* id, const SearchQuery& query, searchv5::StreetSearchResult** result, QObject* receiver)
    {
        return typed(Street, id, query, result, receiver);
    }
    bool searchStreetInCity(
        std::int32_t* id, const SearchQuery& query, searchv5::StreetSearchResult** result, QObject* receiver)
    {
        return typed(StreetInCity, id, query, result, receiver);
    }
    bool searchPOI(std::int32_t* id, const SearchQuery& query, searchv5::PoiSearchResult** result, QObject* receiver)
    {
        return typed(Poi, id, query, result, receiver);
    }
    bool fastSearchCity(std::int32_t* id, const SearchQuery& query, FastCityResult** result, QObject* receiver)
    {
        return typed(FastCity, id, query, result, receiver);
    }
    bool fastSearchStreet(std::int32_t* id, const SearchQuery& query, FastStreetResult** result, QObject* receiver)
    {
        return typed(FastStreet, id, query, result, receiver);
    }
    bool fastSearchCityAndStreet(
        std::int32_t* id, const QByteArray& text, FastCityAndStreetResult** result, QObject* receiver)
    {
        SearchQuery query;
        query.placeText = text;
        return typed(FastCityAndStreet, id, query, result, receiver);
    }

    // An empty answer of the kind (the aborted flag set where the kind has one).
    static std::shared_ptr<void> emptyAnswer(int kind, bool aborted);

private:
    template<class Result>
    bool typed(int kind, std::int32_t* id, const SearchQuery& query, Result** result, QObject* receiver)
    {
        std::shared_ptr<void> answer;
        if (!request(kind, id, query, &answer, receiver))
            return false;
        if (result)
            *result = answer ? new Result(std::move(*static_cast<Result*>(answer.get()))) : new Result();
        return true;
    }
    bool step();

    enum State { Queued, Working, Ready };
    struct Request {
        int kind = 0;
        SearchQuery query;
        State state = Queued;
        bool abort = false;
        std::shared_ptr<void> answer;
        QPointer<QObject> receiver; // read in the GUI thread only
    };
    // Guards requests and nextId.
    std::mutex lock;
    std::map<std::int32_t, Request> requests;
    std::int32_t nextId = 1;
    // Set by cancel() for the request being worked on; read by its search between rows.
    std::atomic<bool> cancelCurrent { false };
    QObject* dispatcher = nullptr; // lives in the GUI thread; hands the events to the receivers
    SearchWorker worker;
};
