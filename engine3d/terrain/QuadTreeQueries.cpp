/*
 * Answers the mediator's point queries in two ways. Heights come from walking the node tree down
 * through the model manager's loaded tiles. Quad keys come from halving the tree area
 * arithmetically, so a key can be had even where no node has been split. terrainPointAt moves a
 * map position into the scene before it asks heightAt, while findTile builds on quadKeyAt and
 * projectSegment on drapeSegment.
 */
#include "engine3d/terrain/HeightfieldMRModel.h"
#include "engine3d/terrain/MRModelManager.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"

#include <algorithm>

// The queries of the quadtree mediator: heights, boxes, quad keys and the draping of path segments.

bool QuadTreeMediator::heightAt(const P2D& point, double& height) const
{
    if (!manager || !root || !dataArea.contains(point))
        return false;
    const QuadTree* current = root;
    // The present node has to be ready before its children are looked at, so that its own tile can
    // answer when none of them qualifies.
    while (manager->isReady(current->data.tileHandle) && current->hasChildren()) {
        const QuadTree* next = nullptr;
        bool stop = false;
        for (int i = 0; i < 4 && !next && !stop; ++i) {
            const QuadTree* child = current->child(i);
            const std::uint32_t tile = child->data.tileHandle;
            if (tile == 0)
                continue;
            if (manager->isReady(tile)) {
                // The box is half-open: a point on the line between two children belongs to the
                // eastern or northern one.
                const BBox3D* b = manager->tileBox(tile);
                if (b && b->min.x <= point.x && point.x < b->max.x && b->min.y <= point.y && point.y < b->max.y)
                    next = child;
            } else if (!manager->isFinal(tile)) {
                // A child neither ready nor final ends the descent at the present node, unless a
                // child of lower index has already matched.
                stop = true;
            }
        }
        if (!next)
            break;
        current = next;
    }
    height = manager->heightAt(current->data.tileHandle, point.x, point.y);
    return true;
}

BBox3D QuadTreeMediator::modelBoundingBox() const
{
    if (!manager)
        return BBox3D(P3D(treeArea.min.x, treeArea.min.y, 0), P3D(treeArea.max.x, treeArea.max.y, 0));
    return manager->model() ? manager->model()->quadtreeBox : BBox3D();
}

BBox3D QuadTreeMediator::modelBox() const
{
    return manager && manager->model() ? manager->model()->modelBox : BBox3D();
}

void QuadTreeMediator::drapeSegment(std::uint32_t tileHandle, PathSegment& segment)
{
    if (manager)
        manager->drapeSegment(tileHandle, segment);
}

void QuadTreeMediator::projectSegment(std::int32_t tileIndex, PathSegment& segment)
{
    drapeSegment(static_cast<std::uint32_t>(tileIndex), segment);
}

bool QuadTreeMediator::quadKeyAt(const P2D& point, std::int32_t depth, std::string& key, BBox2D& box) const
{
    if (!treeArea.contains(point))
        return false;
    BBox2D current = treeArea;
    // The root gives the digit 3, which the reversal puts last. Tree area 0 to 8 on both axes,
    // point (5, 1), depth 2: the south-east quarter gives 3, then its south-west quarter gives 2,
    // so 332 becomes the key 233 with the box (4, 0) to (6, 2).
    std::string digits = "3";
    for (std::int32_t i = 0; i < depth; ++i) {
        const P2D c((current.min.x + current.max.x) / 2, (current.min.y + current.max.y) / 2);
        const bool east = point.x >= c.x;
        const bool north = point.y >= c.y;
        if (east && !north) {
            digits.push_back('3');
            current = BBox2D(P2D(c.x, current.min.y), P2D(current.max.x, c.y));
        } else if (east) {
            digits.push_back('1');
            current = BBox2D(c, current.max);
        } else if (!north) {
            digits.push_back('2');
            current = BBox2D(current.min, c);
        } else {
            digits.push_back('0');
            current = BBox2D(P2D(current.min.x, c.y), P2D(c.x, current.max.y));
        }
    }
    std::reverse(digits.begin(), digits.end());
    key = digits;
    box = current;
    return true;
}

bool QuadTreeMediator::findTile(const P2D& point, std::int32_t level, BBox2D& box, std::string& name) const
{
    if (quadKeyAt(point, level, name, box))
        return true;
    // The box keeps its former value here, since quadKeyAt writes its results on success alone.
    name.clear();
    return false;
}

P3D QuadTreeMediator::terrainPointAt(const P2D& mapPosition) const
{
    const P2D origin = CoordManager::instance()->sceneOrigin();
    const P2D scene(mapPosition.x - origin.x, mapPosition.y - origin.y);
    double height = 0.0;
    if (!heightAt(scene, height))
        height = 0.0;
    return P3D(scene.x, scene.y, height);
}
