#include "views/MapObjects.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "geometry/base/FreePlace.h"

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

// Whether the box around the line's points misses the box (plain minimum and maximum: cheaper than
// growing a BBox2D point by point).
bool lineBoxMisses(const Path& line, const BBox2D& box)
{
    const int n = line.pointCount();
    if (n == 0)
        return true;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i < n; ++i) {
        const P2D p = line.pointAt(i)->position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return BBox2D(P2D(minX, minY), P2D(maxX, maxY)).isDisjoint(box);
}

BBox2D shifted(const BBox2D& box, const V2D& by)
{
    return BBox2D(box.min + by, box.max + by);
}

}  // namespace

bool selectObjectsInBox(const BBox2D& box)
{
    bool found = false;
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects()) {
        if (POI* point = asPoi(object)) {
            if (!box.contains(point->mapPosition()))
                continue;
        } else if (Path* line = asPath(object)) {
            // The line's box rejects most lines before the test of each segment.
            // bench/map_object_queries (10^4 points, 100 lines of 10^3 points, a 1 km rectangle):
            // 3.5 ms with the segment test alone -> 1.4 ms.
            if (lineBoxMisses(*line, box) || !line->intersects(box))
                continue;
        } else {
            continue;
        }
        object->setSelected(true);
        found = true;
    }
    return found;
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
    std::stable_sort(points.begin(), points.end(), [](const KtGeoObject* a, const KtGeoObject* b) {
        return pointObjectSize(a) < pointObjectSize(b);
    });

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
    std::vector<KtGeoObject*> everyPoint;
    for (KtGeoObject* object : manager->allObjects())
        if (drawnSign(object))
            everyPoint.push_back(object);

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
                for (KtGeoObject* other : everyPoint)
                    mark(other);
            } else if (objectUnderMouse) {
                for (KtGeoObject* other : candidates)
                    if (asPoi(other) && !other->isSelected())
                        mark(other);
            }
        } else if (Path* line = asPath(reference)) {
            // The line's own box rejects most point objects before the segment test.
            const BBox2D lineBox = line->boundingBox();
            for (KtGeoObject* other : everyPoint) {
                if (priority >= other->priority())
                    continue;
                active = true;
                POIDrawable2D* sign = drawnSign(other);
                const BBox2D box = sign->signBox();
                if (!box.isDisjoint(lineBox) && line->intersects(box))
                    sign->setFadeOut(true);
            }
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
