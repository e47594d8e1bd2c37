#include "geoobjects/path/PathDrawStyle.h"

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
    marking = element.readColor(QStringLiteral("MarkingColor"), marking);
    path = element.readColor(QStringLiteral("PathColor"), path);
    point = element.readColor(QStringLiteral("PointColor"), point);
    alphaValue = element.readDouble(QStringLiteral("Alpha"), alphaValue);
    return true;
}
