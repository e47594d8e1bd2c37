/*
 * Keeps the list of route stops and turns each edit into the smallest recalculation. An edit
 * changes the list, clears the validity flags of the legs it touches and calls calculate(), which
 * searches only the legs whose two flags are not both set. Map flags mirror the list by position:
 * start, via flag i for stop i + 1, destination. The same object holds the database connection for
 * its route search, taking it in openDatabase() and giving it up in close().
 */
#include "searchrouting/engines/RoutingEngine.h"

#include "engine3d/core/DispManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/engines/RoutingEngineEvent.h"
#include "searchrouting/engines/SearchEngine.h"
#include "searchrouting/engines/SearchEngineV5.h"
#include "searchrouting/engines/graph/RoutingLite.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Null means that the planner created in instance() is in charge.
RoutingEngine* installed = nullptr;

} // namespace

RoutingEngine* RoutingEngine::instance()
{
    // Kept to the end of the process: the feature manager releases it when it goes.
    static RoutingEngine* engine = new RoutingEngine();
    return installed ? installed : engine;
}

// Asks instance() before the switch, so the answer is never null. Passing that answer to install()
// again restores the former state, also when it was the own planner.
RoutingEngine* RoutingEngine::install(RoutingEngine* engine)
{
    RoutingEngine* before = instance();
    installed = engine;
    return before;
}

RoutingEngine::RoutingEngine()
    : search(std::make_unique<RoutingLite>())
{
    search->setUseTileCache(true);
    search->setHeuristicFactor(1.3);
}

// Defined here because the unique_ptr members need the complete types RoutingLite and POI, which
// the header only declares.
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

// Takes ownership of the event, which must come from new: Qt deletes it after delivery, and
// without a receiver it is deleted here.
void RoutingEngine::post(QEvent* event) const
{
    if (receiver)
        QCoreApplication::postEvent(receiver, event);
    else
        delete event;
}

// The object is not owned, so the receiver must be replaced or set to null before it is destroyed.
void RoutingEngine::setReceiver(QObject* object)
{
    receiver = object;
}

int RoutingEngine::stopCount() const
{
    return static_cast<int>(stops.size());
}

// The pointer leads into the vector and is good only until the next edit of the list.
const RouteStop* RoutingEngine::stopAt(int index) const
{
    if (index < 0 || index >= stopCount())
        return nullptr;
    return &stops[static_cast<std::size_t>(index)];
}

void RoutingEngine::setStart(const P2D& position)
{
    RouteStop added;
    added.position = position;
    added.name = nameForPoint(position.x, position.y);
    added.role = RouteStop::Start;
    // No leg ends at the start, so its incoming side counts as done. The outgoing side may be set
    // as well, because the next stop's cleared legInValid already marks the new leg as unknown.
    added.legInValid = added.legOutValid = true;
    const bool first = stops.empty();
    if (!first) {
        stops.front().legInValid = false;
        stops.front().role = RouteStop::Via;
    }
    stops.insert(stops.begin(), added);
    if (start)
        start->setName(QString::fromUtf8(added.name));
    if (!first)
        updateFlags();
    calculate();
    if (start) {
        start->setMapPosition(position);
        start->setVisible(true);
    }
}

void RoutingEngine::setDestination(const P2D& position)
{
    if (stops.empty())
        return;
    RouteStop added;
    added.position = position;
    added.name = nameForPoint(position.x, position.y);
    added.role = RouteStop::Destination;
    // Nothing follows the destination, so its outgoing side counts as done. legInValid stays
    // false, which makes calculate() search the leg leading here.
    added.legOutValid = true;
    const bool several = stops.size() > 1;
    if (several) {
        stops.back().legOutValid = false;
        stops.back().role = RouteStop::Via;
    }
    stops.push_back(added);
    if (destination)
        destination->setName(QString::fromUtf8(added.name));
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
    if (index < 0 || stopCount() < 2 || index >= stopCount())
        return;
    // Index 0 would put the point before the start. The check above keeps it from landing behind
    // the destination.
    index = std::max(index, 1);
    RouteStop added;
    added.position = position;
    added.name = nameForPoint(position.x, position.y);
    added.role = RouteStop::Via;
    // The new stop has both flags false. As a leg needs the flags of both its ends, the legs
    // before and after it are unknown without touching the neighbours.
    stops.insert(stops.begin() + index, added);
    updateFlags();
    calculate();
}

void RoutingEngine::moveStopTo(int index, const P2D& position)
{
    if (index < 0 || index >= stopCount())
        return;
    RouteStop& moved = stops[index];
    if (distance(moved.position, position) < 0.1)
        return;
    moved.position = position;
    // Invalidates the legs on both sides of the point; all others keep their stored course.
    moved.legInValid = moved.legOutValid = false;
    if (!moved.nameByUser)
        moved.name = nameForPoint(position.x, position.y);
    if (POI* flag = flagOfPoint(index))
        flag->setMapPosition(position);
    updateFlags();
    calculate();
}

void RoutingEngine::moveStop(int index, int offset)
{
    if (index < 0 || index >= stopCount())
        return;
    const int target = index + offset;
    if (offset < 0) {
        if (index < 1 || target < 0)
            return;
        RouteStop moved = stops[index];
        stops.erase(stops.begin() + index);
        moved.legInValid = moved.legOutValid = false;
        stops[target].legInValid = stops[target].legOutValid = false;
        stops.insert(stops.begin() + target, moved);
    } else {
        if (index >= stopCount() - 1 || target >= stopCount())
            return;
        RouteStop moved = stops[index];
        moved.legInValid = moved.legOutValid = false;
        // The target is the position in the finished list. With A B C D, index 1 and offset 2,
        // erasing B gives A C D and inserting at 3 gives A C D B. stops[index] is then C, whose
        // cleared flags cover the closed gap from A to C.
        stops.erase(stops.begin() + index);
        stops[index].legInValid = stops[index].legOutValid = false;
        stops.insert(stops.begin() + target, moved);
    }
    updateFlags();
    calculate();
}

void RoutingEngine::removeStop(int index)
{
    if (index < 0 || index >= stopCount())
        return;
    // Done before the erase, while the indices still fit. When B leaves A B C, A's old course to B
    // would otherwise pass as the calculated leg from A to C.
    if (index > 0)
        stops[index - 1].legOutValid = false;
    if (index < stopCount() - 1)
        stops[index + 1].legInValid = false;
    stops.erase(stops.begin() + index);
    // The flags pass to the points after the removed one (a surplus via flag is only hidden): a
    // selection would stay with a flag the user no longer sees or move to a point never chosen.
    deselectFlags();
    updateFlags();
    calculate();
}

// With several flags selected, the start wins over the destination and both over the via flags,
// which are tried in ascending order. Via flags outlive their stops, hence the check against the
// list; -1 means that none is selected.
int RoutingEngine::firstSelectedFlagPoint() const
{
    if (start && start->isSelected() && !stops.empty())
        return 0;
    if (destination && destination->isSelected() && stops.size() >= 2)
        return stopCount() - 1;
    for (std::size_t i = 0; i < viaFlags.size(); ++i)
        if (viaFlags[i]->isSelected() && static_cast<int>(i) + 1 < stopCount())
            return static_cast<int>(i) + 1;
    return -1;
}

void RoutingEngine::removeSelectedStop()
{
    const int index = firstSelectedFlagPoint();
    if (index >= 0)
        removeStop(index);
}

// Here the position runs from the flag to the stop, the reverse of moveStopTo(), which ignores a
// shift below 0.1.
void RoutingEngine::moveSelectedStopToFlag()
{
    const int index = firstSelectedFlagPoint();
    if (POI* flag = index >= 0 ? flagOfPoint(index) : nullptr)
        moveStopTo(index, flag->mapPosition());
}

// Leaves the legs alone. With byUser true, moveStopTo() keeps the name from then on; with false,
// the next move replaces it by the street name found there.
void RoutingEngine::setStopName(int index, const QByteArray& name, bool byUser)
{
    if (index < 0 || index >= stopCount())
        return;
    stops[index].name = name;
    stops[index].nameByUser = byUser;
    if (POI* flag = flagOfPoint(index))
        flag->setName(QString::fromUtf8(name));
}

void RoutingEngine::clearRoute()
{
    noRoute = false;
    stops.clear();
    hideFlags();
    if (path) {
        path->clearRoutingPoints();
        path->removeAllPoints();
    }
}

void RoutingEngine::finishEditing()
{
    noRoute = false;
    // Dropped without emptying it, unlike in clearRoute(): the calculated points stay in the
    // project's path, and later edits no longer reach it.
    path = nullptr;
    stops.clear();
    hideFlags();
}

// Needed after a change of the options, since setOption() and clearOptions() clear no validity
// flags and the stored legs would go on counting as calculated.
void RoutingEngine::recalculateAll()
{
    for (RouteStop& p : stops)
        p.legInValid = p.legOutValid = false;
    calculate();
}

void RoutingEngine::cancel()
{
    // Set before the search is stopped, so that whoever sees the search end can already read the
    // reason.
    cancelled = true;
    search->cancel();
}

void RoutingEngine::clearOptions()
{
    optionValues.clear();
}

// The first value wins: setting a key to 1 and then to 2 leaves 1. To change a value, call
// clearOptions() and set the options again.
void RoutingEngine::setOption(const QByteArray& key, std::int32_t value)
{
    for (const auto& stored : optionValues)
        if (stored.first == key)
            return;
    optionValues.emplace_back(key, value);
}

std::vector<RoutingParameterInfo> RoutingEngine::parameterInfos() const
{
    std::vector<RoutingParameterInfo> descriptors;
    for (int i = 0; i < search->parameterCount(); ++i) {
        RoutingParameterInfo d;
        d.column = QByteArray::fromStdString(search->getParameterColumn(i));
        d.dataType = QByteArray::fromStdString(search->getParameterType(i));
        d.displayName = QByteArray::fromStdString(search->getParameterDisplayName(i));
        d.description = QByteArray::fromStdString(search->getParameterDescription(i));
        // The braces fill RoutingParameterChoice in member order. Name and description share a
        // type, so swapping them there would go unnoticed by the compiler.
        for (int j = 0; j < search->getValueCount(i); ++j)
            d.choices.push_back({ search->getValue(i, j), QByteArray::fromStdString(search->getValueName(i, j)),
                QByteArray::fromStdString(search->getValueDescription(i, j)) });
        descriptors.push_back(std::move(d));
    }
    return descriptors;
}

// Compares straight distances to the stops, not to the course of the legs. Of equally near stops
// the first counts. If stop 2 of four is nearest, with stop 1 at distance 5 and stop 3 at 3, the
// answer is 3, between stops 2 and 3; with stop 3 at 7 it is 2.
int RoutingEngine::viaInsertIndex(const P2D& position) const
{
    const int n = stopCount();
    if (n == 0)
        return 1;
    int nearest = 0;
    for (int i = 1; i < n; ++i)
        if (distance(stops[i].position, position) < distance(stops[nearest].position, position))
            nearest = i;
    if (nearest == 0)
        return 1;
    if (nearest == n - 1)
        return n - 1;
    const double before = distance(stops[nearest - 1].position, position);
    const double after = distance(stops[nearest + 1].position, position);
    return after <= before ? nearest + 1 : nearest;
}

// Lets go of the route first, then of the connection both here and in the search, so neither keeps
// a pointer the feature manager is about to give up.
void RoutingEngine::close()
{
    finishEditing();
    connection = nullptr;
    search->setDatabase(nullptr);
}

void RoutingEngine::openDatabase()
{
    FeatureManager* features = FeatureManager::instance();
    openDatabase(features->getConnection(), features->getDataBox(), features->getDefLevel());
}

// Planner and search get the same three values, so the getters describe the database the search
// reads. The route stops are not touched.
void RoutingEngine::openDatabase(SQLConnection* newConnection, const BBox2D& box, std::int32_t level)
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
    // Registers the planner in charge at this moment; one installed later is not passed on by this
    // call.
    features->setRoutePlanner(RoutingEngine::instance());
    features->addSearchEngine(SearchEngine::instance());
    features->addSearchEngine(SearchEngineV5::instance());
}
