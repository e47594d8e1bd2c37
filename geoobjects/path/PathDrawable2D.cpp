#include "geoobjects/path/PathDrawable2D.h"

#include "geoobjects/DrawingStateCopy.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

PathDrawable2D::PathDrawable2D(Path* path) : pathPtr(path) {}

PathDrawable2D::PathDrawable2D(const PathDrawable2D& other) : DrawableObject()
{
    copyDrawingState(*this, other);
    antialiasingOn = other.antialiasingOn;
    halfWidth = other.halfWidth;
    pathColorValue = other.pathColorValue;
    pointColorValue = other.pointColorValue;
    markingColorValue = other.markingColorValue;
    alphaValue = other.alphaValue;
    selected = other.selected;
    radius = other.radius;
    pieces = other.pieces;
}

PathDrawable2D::~PathDrawable2D()
{
    vertexList.clear();
}

bool PathDrawable2D::isNearPoint(const P2D& position, int index) const
{
    const PathPoint* point = pathPtr ? pathPtr->pointAt(index) : nullptr;
    if (!point)
        return false;
    return distance(position, point->position()) <= 2 * radius;
}
