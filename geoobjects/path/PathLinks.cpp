// Links of path points to point objects, the route planner's data and the track profile's marker.
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

// Collects indices, not pointers, so it has to run again whenever points are added, removed,
// reordered or linked differently. With points 1 and 4 linked the list is {1, 4} and the result 2.
int Path::updateLinkedPointList()
{
    linkedPoints.clear();
    for (int i = 0; i < pointCount(); ++i)
        if (points[static_cast<std::size_t>(i)]->isLinked())
            linkedPoints.push_back(i);
    return static_cast<int>(linkedPoints.size());
}

// Maps the n-th linked point to its index in the path: for the list {1, 4}, n = 1 gives 4 and n =
// 2 gives -1.
int Path::linkedPointIndex(int n) const
{
    if (n < 0 || n >= static_cast<int>(linkedPoints.size()))
        return -1;
    return linkedPoints[static_cast<std::size_t>(n)];
}

KtGUID Path::linkedPointId(int n) const
{
    const PathPoint* point = pointAt(linkedPointIndex(n));
    return point ? KtGUID::fromUInt64(point->linkID()) : KtGUID();
}

// Enters this path in each POI its points link to, the reverse direction of the link. A path
// without an id has nothing to enter.
void Path::registerLinks()
{
    if (id.isNull())
        return;
    const GeoObjectManager* manager = GeoObjectManager::instance();
    for (const LinkedPathPoint* p : points) {
        if (!p->isLinked())
            continue;
        KtGeoObject* object = manager->findObject(KtGUID::fromUInt64(p->linkID()));
        if (object && object->type() == GEO_POI)
            static_cast<POI*>(object)->addLinkedId(id);
    }
}

// Moves every point linked to the POI, as several may share it, and returns how many.
int Path::moveLinkedPoints(const KtGUID& poiId, const P2D& mapPosition)
{
    int moved = 0;
    for (LinkedPathPoint* p : points) {
        if (!p->isLinked() || p->linkID() != poiId.toUInt64())
            continue;
        p->setPosition(mapPosition);
        setModified(true);
        updateGeometry(false);
        ++moved;
    }
    return moved;
}

// Clears the points' side only; the path's entry in the POI and the linkedPoints list are left to
// the caller, as applyState shows.
void Path::unlinkPoints(const KtGUID& poiId)
{
    for (LinkedPathPoint* p : points) {
        if (!p->isLinked() || p->linkID() != poiId.toUInt64())
            continue;
        p->unlink();
        setModified(true);
        updateGeometry(false);
    }
}

// On a bad index false is returned and key and value keep what they held.
bool Path::routingParameter(int index, QString& key, int& value) const
{
    if (index < 0 || index >= routingParameterCount())
        return false;
    const RoutingPathParameter& p = routingParameters[static_cast<std::size_t>(index)];
    key = p.key();
    value = p.value();
    return true;
}

// An existing key is changed in place and keeps its position; a new one goes to the end.
void Path::setRoutingParameter(const QString& key, int value)
{
    for (RoutingPathParameter& p : routingParameters)
        if (p.key() == key) {
            p.setValue(value);
            return;
        }
    routingParameters.emplace_back(key, value);
}

// Consumes the mark: the flag is cleared on reading, so repeated calls return one marked route
// point after another, then false.
bool Path::takeFlaggedRoutingPointName(QString& name)
{
    for (RoutingPathPoint& p : routingPoints)
        if (p.isHit()) {
            name = p.name();
            p.setHit(false);
            return true;
        }
    return false;
}
