/*
 * Stores a 3D path style's three colours and its transparency in the view's XML element and reads
 * them back by the same names, so a name changed in one method has to change in the other too.
 */
#include "geoobjects/path/PathDrawStyle.h"

#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/xml/XML_File.h"

void PathDrawStyle::writeXML(XML_File& element) const
{
    element.writeColor(QStringLiteral("PathColor"), path);
    element.writeColor(QStringLiteral("PointColor"), point);
    element.writeColor(QStringLiteral("MarkingColor"), marking);
    element.writeDouble(QStringLiteral("Alpha"), alphaValue);
}

bool PathDrawStyle::readXML(XML_File& element)
{
    marking = ObjectReadNotes::readColor(element, QStringLiteral("MarkingColor"), marking);
    path = ObjectReadNotes::readColor(element, QStringLiteral("PathColor"), path);
    point = ObjectReadNotes::readColor(element, QStringLiteral("PointColor"), point);
    alphaValue = element.readDouble(QStringLiteral("Alpha"), alphaValue);
    return true;
}
