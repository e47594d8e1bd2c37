// The route planner's calculation: each segment searched on the route search's worker while Qt goes
// on processing events, the routing path written under one undo step, and the route stops stored
// with it and taken up again.
#include "searchrouting/engines/RoutingEngine.h"

#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "platform/debug/DebugOutput.h"
#include "searchrouting/engines/RoutingEngineEvent.h"
#include "searchrouting/engines/graph/RoutingLite.h"
#include "searchrouting/engines/graph/TileCondition.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

void RoutingEngine::appendToPath(const P2D& position)
{
    PathPoint point;
    point.setPosition(position);
    path->appendPoint(point, true);
}

// Writes the route into the path in one pass: the path is emptied, each segment appends its points
// in stop order, and the stops are stored last. With fewer than two stops no event is posted and
// the path stays empty, but the stops and options are still stored.
void RoutingEngine::calculate()
{
    // searchSegment processes events, so a handler can call this again while a segment is being
    // searched. The flag turns the nested call away before it empties the path that is being
    // filled.
    if (calculating || !path)
        return;
    calculating = true;
    path->pushChangeCommand(QStringLiteral("Routing"));
    path->setName(QStringLiteral("Routing"));
    path->removeAllPoints();
    const int n = stopCount();
    if (n >= 2) {
        cancelled = false;
        noRoute = false;
        post(new RoutingEngineEvent(RoutingEngineEvent::Started));
        // stopCount() and cancelled are read again on each pass, because handlers that run during
        // a search may change both.
        for (int i = 0; i < stopCount() - 1 && !cancelled; ++i)
            calculateSegment(i);
        path->updateGeometry(false);
        post(new RoutingEngineEvent(RoutingEngineEvent::Finished));
    }
    // This must follow the segments, since the path indexes are added up from the sizes of their
    // legs. It also runs after a cancelled calculation.
    storeRoutePoints();
    calculating = false;
}

// Appends segment i, from stop i to stop i + 1, either from the leg kept in its first stop or from
// a new search.
void RoutingEngine::calculateSegment(int i)
{
    const int legs = stopCount() - 1;
    RouteStop& from = stops[i];
    // A segment's validity is split over its two ends: legOutValid at its start and legInValid at
    // its end. Clearing either one is enough to have the segment searched again.
    if (from.legOutValid && stops[i + 1].legInValid) {
        post(new RoutingEngineEvent(RoutingEngineEvent::Progress, 0, 0, i, legs));
        for (const P2D& p : from.leg)
            appendToPath(p);
        return;
    }
    post(new RoutingEngineEvent(RoutingEngineEvent::SegmentAfresh, 0, 0, i, legs));
    std::vector<P2D> found;
    // A handler run during this call may resize stops, which can leave the reference from
    // dangling. Nothing below may use it.
    const std::int32_t result = searchSegment(i, found);
    // The list may have changed while events were processed: index again.
    if (i + 1 >= stopCount())
        return;
    RouteStop& stop = stops[i];
    // A result above 0 is kept even if cancelled was set in the meantime, so a later calculation
    // can reuse the leg.
    if (result > 0) {
        stop.legOutValid = true;
        stops[i + 1].legInValid = true;
        stop.leg = std::move(found);
        stop.legLength = 0;
        if (stop.leg.size() >= 2) {
            appendToPath(stop.leg.front());
            for (std::size_t k = 1; k < stop.leg.size(); ++k) {
                stop.legLength += distance(stop.leg[k - 1], stop.leg[k]);
                appendToPath(stop.leg[k]);
            }
        }
    } else if (!cancelled) {
        // One failed segment marks the whole calculation, while the loop in calculate() goes on
        // with the remaining ones. A cancelled search does not count as a missing route.
        noRoute = true;
    }
}

// Runs one search and waits for it while keeping the event loop alive. It returns the search's
// result and fills line only when that is above 0.
std::int32_t RoutingEngine::searchSegment(int i, std::vector<P2D>& line)
{
    // Taken once before the wait, so all progress events of this search carry the same count even
    // if stops changes meanwhile.
    const int legs = stopCount() - 1;
    search->reset();
    for (const auto& [name, value] : optionValues)
        search->setSetting(name.toStdString(), value);
    search->setStart(stops[i].position);
    search->setDestination(stops[i + 1].position);
    search->start();
    auto lastProgress = Clock::now();
    // Here a result of 0 means that the search has not finished. The loop looks about every 5 ms
    // but posts progress only when more than 100 ms have passed since the last post.
    while (search->result() == 0 && !cancelled) {
        if (Clock::now() - lastProgress > std::chrono::milliseconds(100)) {
            double current = 0, total = 0;
            std::int32_t loads = 0, nodes = 0;
            search->progress(current, total, loads, nodes);
            auto* event = new RoutingEngineEvent(RoutingEngineEvent::Progress, current, total, i, legs);
            event->tileLoads = loads;
            event->nodes = nodes;
            post(event);
            lastProgress = Clock::now();
        }
        // Handlers run inside this call, and one of them may set cancelled. The short sleep after
        // it keeps the loop from occupying a processor core.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // After a cancellation the loop can end before the search does, so the worker is waited for
    // before its result and line are read.
    search->wait();
    const std::int32_t result = search->result();
    if (result > 0)
        line = search->resultPolyline();
    return result;
}

void RoutingEngine::storeRoutePoints()
{
    if (!path)
        return;
    path->clearRoutingPoints();
    CoordManager* coords = CoordManager::instance();
    int index = 0;
    for (int i = 0; i < stopCount(); ++i) {
        const RouteStop& p = stops[i];
        RoutingPathPoint stored;
        // The first stop takes its position on the route from the start of its own leg, each later
        // stop from the end of the leg before it. With an empty leg that position is left unset;
        // the user's position is stored in either case.
        if (i == 0) {
            if (!p.leg.empty())
                stored.setPosition(coords->mapToGeo(p.leg.front()));
        } else {
            const std::vector<P2D>& before = stops[i - 1].leg;
            if (!before.empty())
                stored.setPosition(coords->mapToGeo(before.back()));
            // Legs of 5 and 4 points give the indexes 0, 5 and 8: the last stop would land on 9,
            // one past the 9 points, and is moved back by one.
            index += static_cast<int>(before.size());
            if (i == stopCount() - 1)
                --index;
        }
        stored.setPathIndex(index);
        stored.setNameByUser(p.nameByUser);
        stored.setName(QString::fromUtf8(p.name));
        stored.setUserPosition(coords->mapToGeo(p.position));
        path->addRoutingPoint(stored);
    }
    path->clearRoutingParameters();
    for (const auto& [key, value] : optionValues)
        path->setRoutingParameter(QString::fromLocal8Bit(key), value);
}

// Takes over a stored route: stops, legs and options are rebuilt from the path and the flags
// follow. The legs are marked valid, so calculate() appends them without a new search.
void RoutingEngine::editPath(Path* routingPath)
{
    if (path)
        finishEditing();
    path = routingPath;
    if (!path)
        return;
    stops.clear();
    CoordManager* coords = CoordManager::instance();
    const int count = path->routingPointCount();
    for (int i = 0; i < count; ++i) {
        const RoutingPathPoint& stored = path->routingPoint(i);
        RouteStop p;
        p.name = stored.name().toUtf8();
        p.nameByUser = stored.isNameByUser();
        coords->geoToMap(stored.userPosition(), p.position);
        if (i + 1 < count && path->pointCount() > 0) {
            // A segment ends where the next begins; only the last takes the destination's point too,
            // so that a segment taken over does not grow by the junction at every reload.
            const int from = std::max(stored.pathIndex(), 0);
            // With stored indexes 0, 5 and 8 the first leg reads points 0 to 4 and the second 5 to
            // 8, which reverses the count in storeRoutePoints.
            int to = path->routingPoint(i + 1).pathIndex();
            if (i + 2 < count)
                --to;
            for (int k = from; k <= to && k < path->pointCount(); ++k)
                p.leg.push_back(path->pointPosition(k));
            for (std::size_t k = 1; k < p.leg.size(); ++k)
                p.legLength += distance(p.leg[k - 1], p.leg[k]);
        }
        p.legInValid = i > 0;
        p.legOutValid = i < count - 1;
        stops.push_back(p);
    }
    optionValues.clear();
    for (int i = 0; i < path->routingParameterCount(); ++i) {
        QString key;
        int value = 0;
        if (path->routingParameter(i, key, value))
            setOption(key.toLocal8Bit(), value);
    }
    updateFlags();
}

// Describes the nearest street record closer than 1000 to a map position, in the form "12345
// Place, Street". The result is empty without a connection or a record near enough.
QByteArray RoutingEngine::nameForPoint(double x, double y) const
{
    const auto began = Clock::now();
    QByteArray result;
    if (!connection)
        return result;
    std::string tiles
        = tileCondition("t.TreeID", dataBox, BBox2D(P2D(x - 500, y - 500), P2D(x + 500, y + 500)), deepestLevel, true);
    // Without any condition the statement would end in AND and fail to parse. The empty list names
    // no tile, so no street is found.
    if (tiles.empty())
        tiles = "t.TreeID IN ()";
    const std::string sql = "SELECT n.Name, a.Name, s.LeftPostalCode, s.X, s.Y FROM FeatureStreet s "
                            "\tJOIN StreetNames n ON n.NameID = s.NameID "
                            "\tJOIN AdminBndy a ON a.AreaID = s.LeftArea "
                            "  JOIN FeatureStreet_TreeID t ON s.id = t.to_id "
                            "WHERE s.NameID > 1 AND "
        + tiles;
    std::unique_ptr<SQLDataSet> rows(connection->query(sql.c_str()));
    double best = 1000.0;
    CoordManager* coords = CoordManager::instance();
    while (rows && !rows->isEof()) {
        P2D p;
        // The table holds geographic coordinates; they are converted first, so that the distance
        // is measured between two map positions.
        coords->geoToMap(P2D(rows->getDouble(3), rows->getDouble(4)), p);
        const double d = distance(p, P2D(x, y));
        if (d < best) {
            best = d;
            const char* street = rows->getText(0);
            const char* place = rows->getText(1);
            // The postal code is written as a number, as the street tables' readers expect. The
            // tables' names are Latin-1; a route point's name is UTF-8, as typed names are.
            result = QByteArray::number(rows->getInt(2)) + ' ' + QString::fromLatin1(place ? place : "").toUtf8() + ", "
                + QString::fromLatin1(street ? street : "").toUtf8();
        }
        rows->next(0);
    }
    debugOutput("getNameForPoint needed %lf s", std::chrono::duration<double>(Clock::now() - began).count());
    return result;
}
