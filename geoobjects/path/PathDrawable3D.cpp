#include "geoobjects/path/PathDrawable3D.h"

#include "geoobjects/DrawingStateCopy.h"

PathDrawable3D::PathDrawable3D(const PathDrawable3D& other) : DrawableObject()
{
    copyDrawingState(*this, other);
    antialiasingOn = other.antialiasingOn;
    drawStyle = other.drawStyle;
}
