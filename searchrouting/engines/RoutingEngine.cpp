#include "searchrouting/engines/RoutingEngine.h"

#include "engine3d/core/DispManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "searchrouting/engines/RoutingEngineEvent.h"
#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/engines/SearchEngine.h"
#include "searchrouting/engines/SearchEngineV5.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

RoutingEngine* installed = nullptr;

} // namespace

RoutingEngine* RoutingEngine::instance()
{
    // Kept to the end of the process: the feature manager releases it when it goes.
    static RoutingEngine* engine = new RoutingEngine();
    return installed ? installed : engine;
}

RoutingEngine* RoutingEngine::install(RoutingEngine* engine)
{
    RoutingEngine* before = instance();
    installed = engine;
    return before;
}

RoutingEngine::RoutingEngine() = default;
RoutingEngine::~RoutingEngine() = default;

void RoutingEngine::setMarkerFontRect(int x, int y, int width, int height)
{
    fontRectX = x;
    fontRectY = y;
    fontRectWidth = width;
    fontRectHeight = height;
}

std::unique_ptr<POI> RoutingEngine::makeFlag(const QString& picture)
{
    auto flag = std::make_unique<POI>(0, POI::noDrawType3D);
    flag->setPicFileName(0, picture);
    flag->setScaleFactor(0, 1.05);
    flag->setVisible(false);
    if (DispManager* scene = GeoObjectManager::instance()->dispManager2D())
        if (flag->drawable2D())
            scene->addDrawableWithPriority(flag->drawable2D(), 100);
    return flag;
}

void RoutingEngine::createFlags()
{
    start = makeFlag(QStringLiteral("data/flag_start.tif"));
    destination = makeFlag(QStringLiteral("data/flag_destination.tif"));
}

std::vector<POI*> RoutingEngine::allFlags() const
{
    std::vector<POI*> flags;
    for (POI* flag : {start.get(), destination.get()})
        if (flag)
            flags.push_back(flag);
    return flags;
}

POI* RoutingEngine::flagForDrawable(const DrawableObject* drawable) const
{
    if (!drawable)
        return nullptr;
    for (POI* flag : allFlags())
        if (flag->drawable2D() == drawable || flag->drawable3D() == drawable)
            return flag;
    return nullptr;
}

std::vector<POI*> RoutingEngine::selectedFlags() const
{
    std::vector<POI*> flags;
    for (POI* flag : allFlags())
        if (flag->isSelected())
            flags.push_back(flag);
    return flags;
}

void RoutingEngine::deselectFlags()
{
    for (POI* flag : allFlags())
        flag->setSelected(false);
}

void RoutingEngine::post(QEvent* event) const
{
    if (receiver)
        QCoreApplication::postEvent(receiver, event);
    else
        delete event;
}

void RoutingEngine::setReceiver(QObject* object)
{
    receiver = object;
}

int RoutingEngine::pointCount() const
{
    return static_cast<int>(points.size());
}

const RoutePoint* RoutingEngine::point(int index) const
{
    if (index < 0 || index >= pointCount())
        return nullptr;
    return &points[static_cast<std::size_t>(index)];
}

// First start, last destination, the others via points; a single point is the start.
void RoutingEngine::assignKinds()
{
    const int n = pointCount();
    for (int i = 0; i < n; ++i)
        points[i].kind = i == 0 ? RoutePoint::Start : i == n - 1 ? RoutePoint::Destination : RoutePoint::Via;
    placeFlags();
}

void RoutingEngine::placeFlags()
{
    if (start) {
        start->setVisible(!points.empty());
        if (!points.empty())
            start->setMapPosition(points.front().position);
    }
    if (destination) {
        destination->setVisible(points.size() >= 2);
        if (points.size() >= 2)
            destination->setMapPosition(points.back().position);
    }
}

// The segments that begin and end at a point are searched again.
void RoutingEngine::forgetSegment(int index)
{
    for (int i : { index - 1, index })
        if (i >= 0 && i < pointCount()) {
            points[i].segment.clear();
            points[i].length = 0;
        }
}

void RoutingEngine::setStart(const P2D& position)
{
    RoutePoint added;
    added.position = position;
    points.insert(points.begin(), added);
    forgetSegment(0);
    assignKinds();
    calculate();
}

void RoutingEngine::appendDestination(const P2D& position)
{
    if (points.empty())
        return;
    RoutePoint added;
    added.position = position;
    points.push_back(added);
    forgetSegment(pointCount() - 1);
    assignKinds();
    calculate();
}

void RoutingEngine::insertVia(int index, const P2D& position)
{
    if (pointCount() < 2 || index >= pointCount())
        return;
    index = std::max(index, 1);
    RoutePoint added;
    added.position = position;
    points.insert(points.begin() + index, added);
    forgetSegment(index);
    assignKinds();
    calculate();
}

void RoutingEngine::replacePoint(int index, const P2D& position)
{
    if (index < 0 || index >= pointCount())
        return;
    RoutePoint& moved = points[index];
    if (distance(moved.position, position) < 0.1)
        return;
    moved.position = position;
    if (!moved.nameByUser)
        moved.name.clear();  // named from the street tables, which join with the street graph
    forgetSegment(index);
    placeFlags();
    calculate();
}

void RoutingEngine::movePoint(int index, int offset)
{
    const int target = index + offset;
    if (offset < 0 ? (index < 1 || target < 0) : (index >= pointCount() - 1 || target >= pointCount()))
        return;
    if (offset == 0)
        return;
    RoutePoint moved = points[index];
    points.erase(points.begin() + index);
    points.insert(points.begin() + target, moved);
    for (RoutePoint& p : points) {
        p.segment.clear();
        p.length = 0;
    }
    assignKinds();
    calculate();
}

void RoutingEngine::removePoint(int index)
{
    if (index < 0 || index >= pointCount())
        return;
    points.erase(points.begin() + index);
    forgetSegment(index);
    if (index > 0 && index - 1 < pointCount()) {
        points[index - 1].segment.clear();
        points[index - 1].length = 0;
    }
    if (!points.empty())
        points.back().segment.clear(), points.back().length = 0;
    assignKinds();
    calculate();
}

int RoutingEngine::firstSelectedFlagPoint() const
{
    if (start && start->isSelected() && !points.empty())
        return 0;
    if (destination && destination->isSelected() && points.size() >= 2)
        return pointCount() - 1;
    return -1;
}

void RoutingEngine::removeSelectedFlagPoint()
{
    const int index = firstSelectedFlagPoint();
    if (index >= 0)
        removePoint(index);
}

void RoutingEngine::moveSelectedFlagPoint()
{
    const int index = firstSelectedFlagPoint();
    if (index < 0)
        return;
    POI* flag = index == 0 ? start.get() : destination.get();
    replacePoint(index, flag->mapPosition());
}

void RoutingEngine::setPointName(int index, const QByteArray& name, bool byUser)
{
    if (index < 0 || index >= pointCount())
        return;
    points[index].name = name;
    points[index].nameByUser = byUser;
}

void RoutingEngine::clear()
{
    noRoute = false;
    points.clear();
    placeFlags();
    if (path)
        path->removeAllPoints();
}

void RoutingEngine::endRouting()
{
    noRoute = false;
    path = nullptr;
    points.clear();
    placeFlags();
}

void RoutingEngine::loadPath(Path* routingPath)
{
    endRouting();
    if (!routingPath)
        return;
    path = routingPath;
    const int count = path->routingPointCount();
    for (int i = 0; i < count; ++i) {
        const RoutingPathPoint& stored = path->routingPoint(i);
        RoutePoint p;
        p.name = stored.name().toLocal8Bit();
        p.nameByUser = stored.isNameByUser();
        const int from = stored.pathIndex();
        const int to = i + 1 < count ? path->routingPoint(i + 1).pathIndex() : from;
        if (from >= 0 && from < path->pointCount())
            p.position = path->pointPosition(from);
        for (int k = from; i + 1 < count && k <= to && k < path->pointCount(); ++k)
            p.segment.push_back(path->pointPosition(k));
        for (std::size_t k = 1; k < p.segment.size(); ++k)
            p.length += distance(p.segment[k - 1], p.segment[k]);
        points.push_back(p);
    }
    parameterValues.clear();
    for (int i = 0; i < path->routingParameterCount(); ++i) {
        QString key;
        int value = 0;
        if (path->routingParameter(i, key, value))
            parameterValues.emplace_back(key.toLocal8Bit(), value);
    }
    assignKinds();
}

void RoutingEngine::calculate()
{
    if (calculating || !path)
        return;
    const int n = pointCount();
    if (n >= 2) {
        calculating = true;
        cancelled = false;
        noRoute = false;
        post(new RoutingEngineEvent(RoutingEngineEvent::Started));
        for (int i = 0; i < n - 1 && !cancelled; ++i) {
            RoutePoint& from = points[i];
            if (from.segment.empty()) {
                post(new RoutingEngineEvent(RoutingEngineEvent::SegmentAfresh, 0, 0, i, n - 1));
                from.segment = { from.position, points[i + 1].position };
                from.length = distance(from.position, points[i + 1].position);
            }
            post(new RoutingEngineEvent(RoutingEngineEvent::Progress, 0, 1, i, n - 1));
        }
        post(new RoutingEngineEvent(RoutingEngineEvent::Finished));
        calculating = false;
    }
    writePath();
}

void RoutingEngine::recalculate()
{
    for (RoutePoint& p : points) {
        p.segment.clear();
        p.length = 0;
    }
    calculate();
}

void RoutingEngine::cancel()
{
    cancelled = true;
}

// The path's points become the segments one after the other; its route points and parameters
// follow the planner's.
void RoutingEngine::writePath()
{
    if (!path)
        return;
    path->setName(QStringLiteral("Routing"));
    path->removeAllPoints();
    path->clearRoutingPoints();
    int index = 0;
    for (const RoutePoint& p : points) {
        RoutingPathPoint stored;
        stored.setName(QString::fromLocal8Bit(p.name));
        stored.setNameByUser(p.nameByUser);
        stored.setMapPosition(p.position);
        stored.setUserMapPosition(p.position);
        stored.setPathIndex(std::max(index - 1, 0));
        path->addRoutingPoint(stored);
        const std::vector<P2D> line = p.segment.empty() ? std::vector<P2D>{ p.position } : p.segment;
        for (std::size_t k = index == 0 ? 0 : 1; k < line.size(); ++k) {
            PathPoint point;
            point.setPosition(line[k]);
            path->appendPoint(point, true);
            ++index;
        }
    }
    path->clearRoutingParameters();
    for (const auto& [key, value] : parameterValues)
        path->setRoutingParameter(QString::fromLocal8Bit(key), value);
}

void RoutingEngine::clearParameters()
{
    parameterValues.clear();
}

void RoutingEngine::setParameter(const QByteArray& key, std::int32_t value)
{
    for (auto& stored : parameterValues)
        if (stored.first == key) {
            stored.second = value;
            return;
        }
    parameterValues.emplace_back(key, value);
}

std::vector<RoutingParameterDescriptor> RoutingEngine::parameterDescriptors() const
{
    return {};
}

int RoutingEngine::viaInsertIndex(const P2D& position) const
{
    const int n = pointCount();
    if (n == 0)
        return 0;
    int nearest = 0;
    for (int i = 1; i < n; ++i)
        if (distance(points[i].position, position) < distance(points[nearest].position, position))
            nearest = i;
    if (nearest == 0)
        return 1;
    if (nearest == n - 1)
        return n - 1;
    const double before = distance(points[nearest - 1].position, position);
    const double after = distance(points[nearest + 1].position, position);
    return after <= before ? nearest + 1 : nearest;
}

void RoutingEngine::releaseDatabase()
{
    connection = nullptr;
}

void RoutingEngine::attachDatabase()
{
    FeatureManager* features = FeatureManager::instance();
    connection = features->getConnection();
    dataBox = features->getDataBox();
    deepestLevel = features->getDefLevel();
}

void registerFeatureDatabaseUsers()
{
    FeatureManager* features = FeatureManager::instance();
    features->setRoutePlanner(RoutingEngine::instance());
    features->addSearchEngine(SearchEngine::instance());
    features->addSearchEngine(SearchEngineV5::instance());
}
