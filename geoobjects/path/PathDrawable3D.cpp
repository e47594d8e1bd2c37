/*
 * Draws a path's queued terrain tiles in the 3D view with the drawable's style, and copies, saves
 * and loads that look. A draw needs a bound path; a hidden drawable or a type other than line,
 * area or routing empties the queue instead of drawing it.
 */
#include "geoobjects/path/PathDrawable3D.h"

#include "geoobjects/DrawingStateCopy.h"
#include "geoobjects/GLDisplayLists.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/xml/XML_File.h"

PathDrawable3D::PathDrawable3D(const PathDrawable3D& other)
    : DrawableObject()
{
    // The base is default-constructed above, so its state comes across only through this call.
    copyDrawingState(*this, other);
    antialiasingOn = other.antialiasingOn;
    drawStyle = other.drawStyle;
}

void PathDrawable3D::draw()
{
    if (!pathPtr)
        return;
    if (!isVisible()) {
        pathPtr->clearTileQueue();
        return;
    }
    gldisplaylists::collect();
    const int type = pathPtr->drawType();
    if (type == Path::lineType || type == Path::areaType || type == Path::routingType)
        pathPtr->drawQueuedTiles(drawStyle);
    else
        pathPtr->clearTileQueue(); // the queue lives for one frame whatever the type
}

void PathDrawable3D::writeXML(XML_File& element) const
{
    drawStyle.writeXML(element);
    element.writeBool(QStringLiteral("Antialiasing"), antialiasingOn);
}

bool PathDrawable3D::readXML(XML_File& element)
{
    drawStyle.readXML(element);
    // A missing entry keeps the current value.
    antialiasingOn = element.readBool(QStringLiteral("Antialiasing"), antialiasingOn);
    return true;
}
