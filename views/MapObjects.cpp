#include "views/MapObjects.h"

#include "geometry/base/FreePlace.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "searchrouting/engines/RoutingEngine.h"

#include <algorithm>
#include <cmath>

namespace {

POI* asPoi(KtGeoObject* object)
{
    return object && object->type() == GEO_POI ? static_cast<POI*>(object) : nullptr;
}

Path* asPath(KtGeoObject* object)
{
    return object && object->type() == GEO_PATH ? static_cast<Path*>(object) : nullptr;
}

bool isEmpty(const BBox2D& box)
{
    return !(box.min.x <= box.max.x) || !(box.min.y <= box.max.y);
}

// The sign of a point object that has a drawn box; null otherwise.
POIDrawable2D* drawnSign(KtGeoObject* object)
{
    POI* point = asPoi(object);
    POIDrawable2D* sign = point ? point->poiDrawable2D() : nullptr;
    return sign && !isEmpty(sign->signBox()) ? sign : nullptr;
}

BBox2D shifted(const BBox2D& box, const V2D& by)
{
    return BBox2D(box.min + by, box.max + by);
}

} // namespace

bool selectObjectsInBox(const BBox2D& box)
{
    // The objects come from the object model's map index: the point objects whose position lies in
    // the box and the lines that cross it, each list in the order of allObjects, whose numbering of
    // the priorities is kept. bench/map_object_queries (10^4 points, 100 lines of 10^3 points,
    // 1 km rectangles): 0.76 ms a rectangle walking every object and every line's points (the
    // line's box first, then its segments), see the benchmark for the figure now.
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->ensureAllObjectsNumbered();
    ObjectMapIndex& index = manager->mapIndex();
    std::vector<POI*> points;
    std::vector<Path*> lines;
    index.pointObjectsIn(box, points);
    index.linesCrossing(box, lines);
    // Selected in depth-first order, points and lines merged as allObjects lists them.
    std::vector<KtGeoObject*> hits;
    hits.reserve(points.size() + lines.size());
    hits.insert(hits.end(), points.begin(), points.end());
    hits.insert(hits.end(), lines.begin(), lines.end());
    std::sort(hits.begin(), hits.end(),
        [](const KtGeoObject* a, const KtGeoObject* b) { return a->priority() < b->priority(); });
    for (KtGeoObject* object : hits)
        object->setSelected(true);
    return !hits.empty();
}

double pointObjectSize(const KtGeoObject* object)
{
    const POIDrawable2D* sign = drawnSign(const_cast<KtGeoObject*>(object));
    if (!sign)
        return 0;
    const BBox2D box = sign->signBox();
    return std::max(box.getWidth(), box.getHeight());
}

int spreadPointObjects(const std::vector<KtGeoObject*>& candidates, const P2D& click, BBox2D& spreadArea)
{
    std::vector<KtGeoObject*> points;
    for (KtGeoObject* object : candidates)
        if (asPoi(object))
            points.push_back(object);
    std::stable_sort(points.begin(), points.end(),
        [](const KtGeoObject* a, const KtGeoObject* b) { return pointObjectSize(a) < pointObjectSize(b); });

    spreadArea = BBox2D();
    std::vector<BBox2D> occupied;
    BBox2D startArea;
    int count = 0;
    for (KtGeoObject* object : points) {
        const POIDrawable2D* sign = drawnSign(object);
        if (!sign)
            continue;
        const BBox2D box = sign->signBox();
        if (count == 0) {
            const double half = std::max(box.getWidth() / 2, box.getHeight() / 2);
            startArea = BBox2D(P2D(click.x - half, click.y - half), P2D(click.x + half, click.y + half));
            spreadArea.extend(startArea);
        }
        const V2D offset = findFreePlace(box, click, &startArea, occupied, 0);
        const BBox2D placed = shifted(box, offset);
        spreadArea.extend(placed);
        occupied.push_back(placed);
        object->setDisplayOffset(offset);
        object->setDisplayOffsetFade(0.1f);
        object->setDisplayOffsetShown(true);
        ++count;
    }
    if (count > 0) {
        GeoObjectManager* manager = GeoObjectManager::instance();
        manager->setRedraw2D(true);
        manager->setDisplayOffsetsActive(true);
        manager->setFadingCount(count);
    }
    return count;
}

KtGeoObject* collapseSpreadObjects(const P2D& click)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    RoutingEngine* routing = RoutingEngine::instance();
    manager->setAllSelected(false);
    routing->deselectFlags();
    std::vector<KtGeoObject*> objects;
    for (KtGeoObject* object : manager->allObjects())
        if (asPoi(object))
            objects.push_back(object);
    for (POI* flag : routing->allFlags())
        objects.push_back(flag);
    KtGeoObject* hit = nullptr;
    const P3D at(click.x, click.y, 0);
    for (KtGeoObject* object : objects) {
        DrawableObject* sign = object->drawable2D();
        if (sign && sign->intersects(at) && object->isDisplayOffsetShown() && object->displayOffsetFade() == 1.0f)
            hit = object;
        object->setDisplayOffsetShown(false);
    }
    return hit;
}

bool markCoveringObjects(bool all, const std::vector<KtGeoObject*>& candidates, bool objectUnderMouse)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    std::vector<KtGeoObject*> references;
    for (KtGeoObject* object : manager->selectedObjects())
        references.push_back(object);
    for (POI* flag : RoutingEngine::instance()->selectedFlags())
        references.push_back(flag);
    if (references.empty())
        return false;
    // The highest priority of a point object with a drawn sign: a reference below it has a point
    // object drawn above it. The walk numbers the priorities as before; the point objects that a
    // reference covers come from the object model's map index. bench/map_object_queries (20
    // selected point objects and 2 selected lines of 10^3 points over 10^4 point objects): 11.7 ms
    // testing every point object against every reference, see the benchmark for the figure now.
    int highest = 0;
    bool anyPoint = false;
    for (KtGeoObject* object : manager->allObjects())
        if (drawnSign(object)) {
            highest = anyPoint ? std::max(highest, object->priority()) : object->priority();
            anyPoint = true;
        }
    ObjectMapIndex& index = manager->mapIndex();
    std::vector<POI*> covering;

    bool active = false;
    for (KtGeoObject* reference : references) {
        const int priority = reference->priority();
        if (POIDrawable2D* referenceSign = drawnSign(reference)) {
            const BBox2D covered = referenceSign->signBox();
            const auto mark = [&](KtGeoObject* other) {
                POIDrawable2D* sign = drawnSign(other);
                if (!sign || priority >= other->priority())
                    return;
                active = true;
                if (!sign->signBox().isDisjoint(covered))
                    sign->setFadeOut(true);
            };
            if (all) {
                active = active || (anyPoint && highest > priority);
                index.signsMeeting(covered, covering);
                for (POI* other : covering)
                    mark(other);
            } else if (objectUnderMouse) {
                for (KtGeoObject* other : candidates)
                    if (asPoi(other) && !other->isSelected())
                        mark(other);
            }
        } else if (Path* line = asPath(reference)) {
            active = active || (anyPoint && highest > priority);
            index.signsCrossedBy(*line, covering);
            for (POI* other : covering)
                if (priority < other->priority())
                    other->poiDrawable2D()->setFadeOut(true);
        }
    }
    return active;
}

void clearCoveringMarks()
{
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects())
        if (POI* point = asPoi(object))
            if (POIDrawable2D* sign = point->poiDrawable2D())
                sign->setFadeOut(false);
}
