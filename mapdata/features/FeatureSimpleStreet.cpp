/*
 * Draws a street line through its StreetShape and spreads label positions along it for a
 * FeatureStreetName, which takes ownership of them. The order matters: first end, middle ones,
 * last end, because FeatureStreetName::draw treats its front and back positions differently from
 * the rest.
 */
#include "mapdata/features/FeatureSimpleStreet.h"

#include "mapdata/features/FeatureStreetName.h"
#include "mapdata/labels/SimpleNamePosition.h"

#include <cmath>

void FeatureSimpleStreet::beginDraw(bool in3D)
{
    if (in3D || !shape || !design)
        return;
    StreetShape::beginDraw(design);
}

bool FeatureSimpleStreet::draw(bool in3D)
{
    if (in3D)
        return true;
    if (!shape || !design)
        return false;
    shape->draw();
    return true;
}

void FeatureSimpleStreet::setShape(StreetShape* newShape)
{
    shape.reset(newShape);
    boundingBox = shape ? shape->getBox() : BBox2D();
}

void FeatureSimpleStreet::createNamePositions(FeatureStreetName& target)
{
    if (!shape)
        return;
    const double length = shape->length();
    const auto add = [&](const P2D& anchor, int alignment, const V2D& direction) {
        auto* position = new SimpleNamePosition();
        position->setAnchor(anchor.x, anchor.y);
        position->setAlignment(alignment);
        position->setDirection(direction.x, direction.y);
        target.addNamePosition(position);
    };
    if (length < 10)
        return;
    if (length < 90) {
        const double d = length / 2;
        // The direction is the chord between the points 20 before and 20 after the anchor, which
        // evens out small bends.
        add(shape->pointAtDistance(d), 5, shape->pointAtDistance(d + 20) - shape->pointAtDistance(d - 20));
        return;
    }
    const P2D first = shape->firstPoint();
    add(first, 4, shape->pointAtDistance(30) - first);
    // Length 200 gives k = 3, so labels at about 66.7 and 133.3 join the two ends. From 90 to
    // below 120, k is 1 and only the ends get one.
    const int k = static_cast<int>(std::floor(length / 60));
    for (int i = 1; i < k; ++i) {
        const double d = i * length / k;
        add(shape->pointAtDistance(d), 5, shape->pointAtDistance(d + 20) - shape->pointAtDistance(d - 20));
    }
    const P2D last = shape->lastPoint();
    // Subtracting the earlier point makes this direction follow the line's course, as at the first
    // end.
    add(last, 6, last - shape->pointAtDistance(length - 30));
}
