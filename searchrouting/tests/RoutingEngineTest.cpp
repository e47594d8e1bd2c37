#include "geoobjects/path/Path.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/RoutingEngineEvent.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Collects the kinds of the planner's events.
class EventLog : public QObject {
public:
    std::vector<int> kinds;
    std::vector<double> lengths;

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == RoutingEngineEvent::eventType)
            kinds.push_back(static_cast<RoutingEngineEvent*>(event)->kind);
    }
};

std::unique_ptr<QCoreApplication> application()
{
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = { name, nullptr };
    return QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
}

// A planner of its own for each case, not the process-wide one.
struct Planner : RoutingEngine {
};

std::string kindsOf(const RoutingEngine& engine)
{
    std::string text;
    for (int i = 0; i < engine.pointCount(); ++i)
        text += std::to_string(engine.point(i)->kind);
    return text;
}

TEST(RoutingEngine, PointsTakeTheirKindsByPositionAndMovesStayInside)
{
    Planner engine;
    engine.appendDestination(P2D(5, 5));  // nothing on an empty route
    EXPECT_EQ(engine.pointCount(), 0);
    engine.setStart(P2D(0, 0));
    EXPECT_EQ(kindsOf(engine), "1");
    engine.appendDestination(P2D(100, 0));
    engine.appendDestination(P2D(200, 0));
    EXPECT_EQ(kindsOf(engine), "132");
    engine.insertVia(0, P2D(50, 0));  // 0 counts as 1
    EXPECT_EQ(engine.point(1)->position.x, 50);
    engine.insertVia(4, P2D(1, 1));   // beyond the points: nothing
    EXPECT_EQ(engine.pointCount(), 4);

    const struct {
        int index, offset;
        double firstX;
        double lastX;
    } moves[] = { { 0, -1, 0, 200 }, { 3, 1, 0, 200 }, { 3, -1, 0, 100 }, { 0, 1, 50, 100 } };
    for (const auto& m : moves) {
        engine.movePoint(m.index, m.offset);
        EXPECT_EQ(engine.point(0)->position.x, m.firstX);
        EXPECT_EQ(engine.point(3)->position.x, m.lastX);
        EXPECT_EQ(kindsOf(engine), "1332");
    }
    EXPECT_EQ(engine.point(4), nullptr);
    engine.setPointName(1, "Markt", true);
    engine.replacePoint(1, P2D(0.05, 0));  // a move below 0.1 is none
    engine.replacePoint(1, P2D(10, 10));
    EXPECT_EQ(engine.point(1)->name, QByteArray("Markt"));  // typed names stay
    engine.removePoint(0);
    EXPECT_EQ(kindsOf(engine), "132");
}

TEST(RoutingEngine, ViaPointsGoBetweenTheirNearestNeighbours)
{
    Planner engine;
    engine.setStart(P2D(0, 0));
    engine.appendDestination(P2D(100, 0));
    engine.appendDestination(P2D(200, 0));
    engine.appendDestination(P2D(300, 0));
    const struct {
        double x;
        int index;
    } cases[] = { { -10, 1 }, { 5, 1 }, { 90, 1 }, { 160, 2 }, { 140, 2 }, { 240, 3 }, { 310, 3 } };
    for (const auto& c : cases)
        EXPECT_EQ(engine.viaInsertIndex(P2D(c.x, 1)), c.index) << c.x;
}

TEST(RoutingEngine, CalculatesIntoTheRoutingPathAndPostsItsProgress)
{
    const auto app = application();
    Planner engine;
    EventLog log;
    engine.setReceiver(&log);
    Path path(Path::routingType);
    engine.loadPath(&path);
    engine.setStart(P2D(0, 0));
    engine.appendDestination(P2D(3000, 4000));
    engine.appendDestination(P2D(3000, 10000));
    QCoreApplication::processEvents();
    // Started, then for each new segment "afresh" and progress, finished: the second edit keeps
    // the first segment.
    EXPECT_EQ(log.kinds, (std::vector<int>{ 2, 3, 0, 1, 2, 0, 3, 0, 1 }));
    EXPECT_DOUBLE_EQ(engine.point(0)->length, 5000);
    EXPECT_DOUBLE_EQ(engine.point(1)->length, 6000);
    EXPECT_EQ(path.name(), QStringLiteral("Routing"));
    EXPECT_EQ(path.pointCount(), 3);
    EXPECT_EQ(path.routingPointCount(), 3);

    engine.setParameter("avoidFerries", 1);
    engine.setParameter("avoidFerries", 2);
    engine.recalculate();
    ASSERT_EQ(path.routingParameterCount(), 1);

    // Taken up again, the path gives back its points, segments and parameters.
    engine.endRouting();
    EXPECT_EQ(engine.pointCount(), 0);
    EXPECT_EQ(engine.routingPath(), nullptr);
    engine.loadPath(&path);
    EXPECT_EQ(kindsOf(engine), "132");
    EXPECT_DOUBLE_EQ(engine.point(1)->length, 6000);
    ASSERT_EQ(engine.parameters().size(), 1u);
    EXPECT_EQ(engine.parameters()[0].second, 2);
    engine.clear();
    EXPECT_EQ(engine.routingPath(), &path);
    EXPECT_EQ(path.pointCount(), 0);
    engine.setReceiver(nullptr);
}

} // namespace
