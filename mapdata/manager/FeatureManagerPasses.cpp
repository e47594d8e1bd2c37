#include "mapdata/manager/FeatureManager.h"

#include "engine3d/core/Camera.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/features/FeatureCity.h"
#include "mapdata/features/FeatureHighway.h"
#include "mapdata/features/FeaturePOI.h"
#include "mapdata/features/FeatureStreetName.h"
#include "mapdata/manager/FeatureSet.h"
#include "platform/debug/DebugOutput.h"

#include <algorithm>
#include <cmath>

void FeatureManager::draw2D()
{
    tiles2D.clear();
    if (paused)
        tiles2D = lastTiles2D;
    else
        selectTiles2D();
    hitAreas.clear();
    incomplete2D = false;
    for (const TreeId& tile : tiles2D) {
        if (!tile.isValid())
            continue;
        FeatureSet* set = getFeatureSet(tile);
        if (!set)
            continue;
        set->request();
        if (!set->draw(false))
            incomplete2D = true;
    }
    FeatureStreetName::drawQueuedLabels();
    FeatureCity::drawQueuedLabels();
    if (paused)
        return;
    lastTiles2D = tiles2D;
    tiles2D.clear();
}

void FeatureManager::draw3D(const Camera& camera)
{
    tiles3D.clear();
    if (paused) {
        tiles3D = lastTiles3D;
    } else {
        lastCamera3D = std::make_unique<Camera>(camera);
        selectTiles3D(camera);
    }
    incomplete3D = false;
    for (const TreeId& tile : tiles3D) {
        if (!tile.isValid())
            continue;
        FeatureSet* set = getFeatureSet(tile);
        if (!set)
            continue;
        set->request();
        if (!set->draw(true))
            incomplete3D = true;
    }
    if (paused)
        return;
    lastTiles3D = tiles3D;
    tiles3D.clear();
}

int FeatureManager::levelForExtent(double extent, bool atLeastOne) const
{
    // An empty view (extent -infinity) or a size that is no number stops at the deepest level.
    if (!(extent > 0) || !std::isfinite(extent))
        return std::max(defLevel, 0);
    double size = dataBox.getWidth();
    int level = 0;
    while (size > extent && level < defLevel) {
        size /= 2;
        ++level;
    }
    if (atLeastOne && level < 1)
        level = 1;
    return std::min(level, defLevel);
}

void FeatureManager::selectTiles2D()
{
    const double extent = std::max(viewBox.getWidth(), viewBox.getHeight());
    if (dataBox.getWidth() <= extent) {
        tiles2D.insert(TreeId::root());
        return;
    }
    const int level = levelForExtent(extent, true);
    const BBox2D area(P2D(std::max(viewBox.min.x, dataBox.min.x), std::max(viewBox.min.y, dataBox.min.y)),
        P2D(std::min(viewBox.max.x, dataBox.max.x), std::min(viewBox.max.y, dataBox.max.y)));
    // A view that misses the data box leaves an area whose corners cross over: no tile.
    if (std::max(viewBox.min.x, dataBox.min.x) > std::min(viewBox.max.x, dataBox.max.x)
        || std::max(viewBox.min.y, dataBox.min.y) > std::min(viewBox.max.y, dataBox.max.y))
        return;
    // Stepping by the tiles' width and height covers data boxes of any aspect.
    for (const TreeId& tile : TreeId::tilesCovering(dataBox, area, level))
        tiles2D.insert(tile);
}

void FeatureManager::computeDrawList(const BBox2D& box, std::int32_t resolution)
{
    const double extent = std::max(box.getWidth(), box.getHeight());
    const int level = resolution > 0 ? levelForExtent(extent * 96.0 / resolution, false) : std::max(defLevel, 0);
    lastTiles2D.clear();
    for (const TreeId& tile : TreeId::tilesCovering(dataBox, box, level))
        lastTiles2D.insert(tile);
    debugOutput("Drawlist hat %i Elemente in Level %i", static_cast<int>(lastTiles2D.size()), level);
    const unsigned count = static_cast<unsigned>(lastTiles2D.size());
    if (count > static_cast<unsigned>(maxCachedConfigured))
        maxCached = static_cast<std::int32_t>(count);
    if (static_cast<unsigned>(maxCached) > 1000u)
        maxCached = 1000;
}

void FeatureManager::selectTiles3D(const Camera& camera)
{
    const P2D origin = CoordManager::instance()->sceneOrigin();
    const P2D point(camera.eye.x + origin.x, camera.eye.y + origin.y);
    for (const auto& pair : viewDistances3D)
        collectTilesNear(TreeId::root(), point, pair.first, pair.second);
}

void FeatureManager::collectTilesNear(TreeId tile, const P2D& point, int level, double distance)
{
    if (!tile.isValid())
        return;
    if (distanceToBox(point, tileBox(tile)) > distance)
        return;
    if (tile.level() < level) {
        for (int digit = 0; digit < 4; ++digit)
            collectTilesNear(tile.child(digit), point, level, distance);
    } else {
        tiles3D.insert(tile);
    }
}

double FeatureManager::distanceToBox(const P2D& p, const BBox2D& box)
{
    if (box.contains(p))
        return 0.0;
    const double dx0 = p.x - box.min.x;
    const double dx1 = p.x - box.max.x;
    const double dy0 = p.y - box.min.y;
    const double dy1 = p.y - box.max.y;
    if (p.x > box.min.x && p.x < box.max.x)
        return dy0 <= 0 ? -dy0 : dy1;
    if (p.y > box.min.y && p.y < box.max.y)
        return dx0 <= 0 ? -dx0 : dx1;
    const double dy = dy0 <= 0 ? dy0 : dy1;
    const double dx = dx0 <= 0 ? dx0 : dx1;
    return std::sqrt(dx * dx + dy * dy + 0.00001);
}

bool FeatureManager::isVisible(const Feature& feature) const
{
    switch (feature.type()) {
    case 1:
        return visiblePOICategories.count(static_cast<const FeaturePOI&>(feature).getPOISubType()) != 0;
    case 2:
        return streetNamesVisible;
    case 4:
        return visibleStreetClasses.count(static_cast<const FeatureHighway&>(feature).getRoadType()) != 0;
    case 7:
        return placesVisible;
    default:
        return false;
    }
}

void FeatureManager::setPOICategoryVisible(std::int32_t category, bool visible)
{
    visiblePOICategories.erase(category);
    if (visible)
        visiblePOICategories.insert(category);
}

void FeatureManager::setStreetClassVisible(std::int32_t streetClass, bool visible)
{
    visibleStreetClasses.erase(streetClass);
    if (visible)
        visibleStreetClasses.insert(streetClass);
}

void FeatureManager::addHitArea(std::int32_t x, std::int32_t y, std::int32_t halfSize, std::int32_t featureId)
{
    hitAreas.push_back(HitArea { x, y, halfSize, featureId });
}

std::int32_t FeatureManager::hitTest(std::int32_t x, std::int32_t y) const
{
    for (auto it = hitAreas.rbegin(); it != hitAreas.rend(); ++it) {
        if (std::abs(static_cast<long long>(y) - it->y) <= it->halfSize
            && std::abs(static_cast<long long>(x) - it->x) <= it->halfSize)
            return it->featureId;
    }
    return 0;
}
