#pragma once

// The route planner and the search engine as the panels' tests script them: each is installed in
// the process-wide place while it lives.
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/SearchEngineEventV5.h"
#include "searchrouting/engines/SearchEngineV5.h"

#include <QCoreApplication>

#include <map>
#include <memory>
#include <vector>

namespace mainwindowtest {

// The route planner with its own route editing, a scripted "no route" answer, scripted parameter
// infos and a count of cancels.
class ScriptedPlanner : public RoutingEngine {
public:
    ScriptedPlanner() { before = install(this); }
    ~ScriptedPlanner() override { install(before == this ? nullptr : before); }
    bool noRouteFound() const override { return noRoute; }
    std::vector<RoutingParameterInfo> parameterInfos() const override { return infos; }
    void cancel() override
    {
        ++cancels;
        RoutingEngine::cancel();
    }
    bool noRoute = false;
    int cancels = 0;
    std::vector<RoutingParameterInfo> infos;

protected:
    // No street graph here: each segment is the straight line.
    std::int32_t searchSegment(int i, std::vector<P2D>& line) override
    {
        line = { stopAt(i)->position, stopAt(i + 1)->position };
        return 1;
    }

private:
    RoutingEngine* before = nullptr;
};

// A search engine whose answers the test hands in; it records the requests and cancels. Requests
// are never started, so a cancel succeeds unless the test says the worker is busy with it.
class ScriptedSearch : public SearchEngineV5 {
public:
    ScriptedSearch() { install(this); }
    ~ScriptedSearch() override { install(nullptr); }
    bool request(
        int kind, std::int32_t* id, const SearchQuery& query, std::shared_ptr<void>* answer, QObject* receiver) override
    {
        if (*id != 0 && ready.count(*id)) {
            *answer = ready[*id];
            ready.erase(*id);
            return true;
        }
        *id = ++last;
        texts.push_back(query.placeText);
        kinds.push_back(kind);
        queries.push_back(query);
        receivers[*id] = receiver;
        return false;
    }
    bool cancel(std::int32_t id) override
    {
        if (id != 0)
            cancelled.push_back(id);
        return !workerBusy;
    }
    // Makes the answer of the request ready and posts its event.
    void answer(std::int32_t id, std::shared_ptr<void> result, int kind = FastCityAndStreet)
    {
        ready[id] = std::move(result);
        QCoreApplication::postEvent(receivers[id], new SearchEngineEventV5(kind, id));
        QCoreApplication::processEvents();
    }
    bool workerBusy = false;
    std::int32_t last = 0;
    std::vector<QByteArray> texts;
    std::vector<int> kinds;
    std::vector<SearchQuery> queries;
    std::vector<std::int32_t> cancelled;
    std::map<std::int32_t, QObject*> receivers;
    std::map<std::int32_t, std::shared_ptr<void>> ready;
};

} // namespace mainwindowtest
