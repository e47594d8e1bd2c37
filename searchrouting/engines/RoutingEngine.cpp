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
#include "searchrouting/engines/graph/RoutingLite.h"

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

RoutingEngine::RoutingEngine() : search(std::make_unique<RoutingLite>())
{
    search->setUseTileCache(true);
    search->setHeuristicFactor(1.3);
}

RoutingEngine::~RoutingEngine() = default;

void RoutingEngine::setLanguageId(int languageId)
{
    languageIdValue = languageId;
    search->setLanguageId(languageId);
}

void RoutingEngine::setFlags2Filter(bool on)
{
    search->setUseFlags2Filter(on);
}

void RoutingEngine::setMarkerFontRect(int x, int y, int width, int height)
{
    fontRectX = x;
    fontRectY = y;
    fontRectWidth = width;
    fontRectHeight = height;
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

void RoutingEngine::setStart(const P2D& position)
{
    RoutePoint added;
    added.position = position;
    added.name = nameForPoint(position.x, position.y);
    added.kind = RoutePoint::Start;
    added.legInValid = added.legOutValid = true;
    const bool first = points.empty();
    if (!first) {
        points.front().legInValid = false;
        points.front().kind = RoutePoint::Via;
    }
    points.insert(points.begin(), added);
    if (start)
        start->setName(QString::fromLocal8Bit(added.name));
    if (!first)
        updateFlags();
    calculate();
    if (start) {
        start->setMapPosition(position);
        start->setVisible(true);
    }
}

void RoutingEngine::appendDestination(const P2D& position)
{
    if (points.empty())
        return;
    RoutePoint added;
    added.position = position;
    added.name = nameForPoint(position.x, position.y);
    added.kind = RoutePoint::Destination;
    added.legOutValid = true;
    const bool several = points.size() > 1;
    if (several) {
        points.back().legOutValid = false;
        points.back().kind = RoutePoint::Via;
    }
    points.push_back(added);
    if (destination)
        destination->setName(QString::fromLocal8Bit(added.name));
    if (several)
        updateFlags();
    if (destination) {
        destination->setMapPosition(position);
        destination->setVisible(true);
    }
    calculate();
}

void RoutingEngine::insertVia(int index, const P2D& position)
{
    if (index < 0 || pointCount() < 2 || index >= pointCount())
        return;
    index = std::max(index, 1);
    RoutePoint added;
    added.position = position;
    added.name = nameForPoint(position.x, position.y);
    added.kind = RoutePoint::Via;
    points.insert(points.begin() + index, added);
    updateFlags();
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
    moved.legInValid = moved.legOutValid = false;
    if (!moved.nameByUser)
        moved.name = nameForPoint(position.x, position.y);
    if (POI* flag = flagOfPoint(index))
        flag->setMapPosition(position);
    updateFlags();
    calculate();
}

void RoutingEngine::movePoint(int index, int offset)
{
    if (index < 0 || index >= pointCount())
        return;
    const int target = index + offset;
    if (offset < 0) {
        if (index < 1 || target < 0)
            return;
        RoutePoint moved = points[index];
        points.erase(points.begin() + index);
        moved.legInValid = moved.legOutValid = false;
        points[target].legInValid = points[target].legOutValid = false;
        points.insert(points.begin() + target, moved);
    } else {
        if (index >= pointCount() - 1 || target >= pointCount())
            return;
        RoutePoint moved = points[index];
        moved.legInValid = moved.legOutValid = false;
        points.erase(points.begin() + index);
        points[index].legInValid = points[index].legOutValid = false;
        points.insert(points.begin() + target, moved);
    }
    updateFlags();
    calculate();
}

void RoutingEngine::removePoint(int index)
{
    if (index < 0 || index >= pointCount())
        return;
    if (index > 0)
        points[index - 1].legOutValid = false;
    if (index < pointCount() - 1)
        points[index + 1].legInValid = false;
    points.erase(points.begin() + index);
    updateFlags();
    calculate();
}

int RoutingEngine::firstSelectedFlagPoint() const
{
    if (start && start->isSelected() && !points.empty())
        return 0;
    if (destination && destination->isSelected() && points.size() >= 2)
        return pointCount() - 1;
    for (std::size_t i = 0; i < viaFlags.size(); ++i)
        if (viaFlags[i]->isSelected() && static_cast<int>(i) + 1 < pointCount())
            return static_cast<int>(i) + 1;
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
    if (POI* flag = index >= 0 ? flagOfPoint(index) : nullptr)
        replacePoint(index, flag->mapPosition());
}

void RoutingEngine::setPointName(int index, const QByteArray& name, bool byUser)
{
    if (index < 0 || index >= pointCount())
        return;
    points[index].name = name;
    points[index].nameByUser = byUser;
    if (POI* flag = flagOfPoint(index))
        flag->setName(QString::fromLocal8Bit(name));
}

void RoutingEngine::clear()
{
    noRoute = false;
    points.clear();
    hideFlags();
    if (path) {
        path->clearRoutingPoints();
        path->removeAllPoints();
    }
}

void RoutingEngine::endRouting()
{
    noRoute = false;
    path = nullptr;
    points.clear();
    hideFlags();
}

void RoutingEngine::recalculate()
{
    for (RoutePoint& p : points)
        p.legInValid = p.legOutValid = false;
    calculate();
}

void RoutingEngine::cancel()
{
    cancelled = true;
    search->cancel();
}

void RoutingEngine::clearParameters()
{
    parameterValues.clear();
}

void RoutingEngine::setParameter(const QByteArray& key, std::int32_t value)
{
    for (const auto& stored : parameterValues)
        if (stored.first == key)
            return;
    parameterValues.emplace_back(key, value);
}

std::vector<RoutingParameterDescriptor> RoutingEngine::parameterDescriptors() const
{
    std::vector<RoutingParameterDescriptor> descriptors;
    for (int i = 0; i < search->parameterCount(); ++i) {
        RoutingParameterDescriptor d;
        d.key = QByteArray::fromStdString(search->getParameterColumn(i));
        d.dataType = QByteArray::fromStdString(search->getParameterType(i));
        d.displayName = QByteArray::fromStdString(search->getParameterDisplayName(i));
        d.description = QByteArray::fromStdString(search->getParameterDescription(i));
        for (int j = 0; j < search->getValueCount(i); ++j)
            d.values.push_back({ search->getValue(i, j), QByteArray::fromStdString(search->getValueName(i, j)),
                QByteArray::fromStdString(search->getValueDescription(i, j)) });
        descriptors.push_back(std::move(d));
    }
    return descriptors;
}

int RoutingEngine::viaInsertIndex(const P2D& position) const
{
    const int n = pointCount();
    if (n == 0)
        return 1;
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
    endRouting();
    connection = nullptr;
    search->setDatabase(nullptr);
}

void RoutingEngine::attachDatabase()
{
    FeatureManager* features = FeatureManager::instance();
    attachDatabase(features->getConnection(), features->getDataBox(), features->getDefLevel());
}

void RoutingEngine::attachDatabase(SQLConnection* newConnection, const BBox2D& box, std::int32_t level)
{
    connection = newConnection;
    dataBox = box;
    deepestLevel = level;
    search->setDatabase(connection);
    search->setTreeExtent(box);
    search->setTreeLevel(level);
}

void registerFeatureDatabaseUsers()
{
    FeatureManager* features = FeatureManager::instance();
    features->setRoutePlanner(RoutingEngine::instance());
    features->addSearchEngine(SearchEngine::instance());
    features->addSearchEngine(SearchEngineV5::instance());
}
