#include "searchrouting/engines/SearchEngineV5.h"
#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/engines/SearchEngineEventV5.h"

#include "testsupport/FeatureWorkspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vectormap;

class AnswerLog : public QObject {
public:
    std::vector<std::pair<int, int>> events; // kind, identifier

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == SearchEngineEventV5::eventType) {
            const auto* answer = static_cast<SearchEngineEventV5*>(event);
            events.emplace_back(answer->requestKind, answer->requestId);
        }
    }
};

// Lets the posted answers arrive, for at most 2 s.
void waitForEvents(const AnswerLog& log, std::size_t count)
{
    QElapsedTimer timer;
    timer.start();
    while (log.events.size() < count && timer.elapsed() < 2000)
        QCoreApplication::processEvents();
}

// Requests are queued with identifiers from 1, answered by the worker once, fetched once; a
// receiver that has gone gets nothing.
TEST(SearchEngineV5, RequestsAreAnsweredOnceAndCancelledRequestsNever)
{
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = { name, nullptr };
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    FeatureWorkspace workspace;
    workspace.writeFeaturesCfg("BBOX\n0 0 2000 1000\n");
    workspace.writeDesignsCfg(standardDesigns());
    workspace.createDatabase();
    FeatureManager::instance()->shutdown();
    ASSERT_NE(FeatureManager::instance()->getConnection(), nullptr);

    SearchEngineV5 engine;
    AnswerLog log;
    std::int32_t city = 0, cancelled = 0, fast = 0;
    SearchQuery query;
    // Streets: their search answers empty until it joins, whatever the tables hold.
    query.streetText = "Dres";
    searchv5::StreetSearchResult* cities = nullptr;
    EXPECT_FALSE(engine.searchStreet(&city, query, &cities, &log));
    EXPECT_FALSE(engine.searchStreet(&cancelled, query, &cities, &log));
    EXPECT_TRUE(engine.cancel(cancelled)); // queued: skipped without an answer
    EXPECT_EQ(city, 1);
    EXPECT_EQ(cancelled, 2);
    {
        AnswerLog gone;
        FastCityAndStreetResult* candidates = nullptr;
        EXPECT_FALSE(engine.fastSearchCityAndStreet(&fast, "Dre", &candidates, &gone));
    }
    EXPECT_FALSE(engine.searchStreet(&city, query, &cities, &log)); // still pending

    engine.start();
    waitForEvents(log, 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0], std::make_pair(4, 1));
    ASSERT_TRUE(engine.searchStreet(&city, query, &cities, &log));
    ASSERT_NE(cities, nullptr);
    EXPECT_FALSE(cities->aborted);
    delete cities;
    // Fetched once: the identifier now names no request, and asking again queues a new one.
    EXPECT_FALSE(engine.searchStreet(&city, query, &cities, &log));
    EXPECT_EQ(city, 4);
    engine.cancel(city);
    engine.stop();
    FeatureManager::instance()->shutdown();
}

} // namespace
