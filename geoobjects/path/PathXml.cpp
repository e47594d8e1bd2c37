// A path in the element the object list writer makes for it.
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathDrawable2D.h"
#include "geoobjects/path/PathDrawable3D.h"
#include "geoobjects/xml/XML_File.h"

void Path::writeXML(XML_File& element) const
{
    KtGeoObject::writeXML(element);
    element.writeDouble(QStringLiteral("PathWidthFactor"), width);
    // A routing path is stored as a line with a flag, as files of older versions expect.
    int storedType = drawTypeValue;
    if (drawTypeValue == routingType) {
        element.writeBool(QStringLiteral("IsRoutingPath"), true);
        storedType = lineType;
    }
    element.writeInt(QStringLiteral("PathDrawType"), storedType);

    XML_File pointList = element.addElement(QStringLiteral("PathPoints"));
    pointList.writeInt(QStringLiteral("count"), pointCount());
    for (int i = 0; i < pointCount(); ++i) {
        XML_File point = pointList.addListElement(QStringLiteral("Point"), i);
        points[static_cast<std::size_t>(i)]->writeXML(point);
    }
    if (drawable2DPtr) {
        XML_File view = element.addElement(QStringLiteral("PathDrawable2D"));
        drawable2DPtr->writeXML(view);
    }
    if (drawable3DPtr) {
        XML_File view = element.addElement(QStringLiteral("PathDrawable3D"));
        drawable3DPtr->writeXML(view);
    }

    const CoordManager* coords = CoordManager::instance();
    element.writeInt(QStringLiteral("RoutingPointCount"), routingPointCount());
    for (int i = 0; i < routingPointCount(); ++i) {
        const RoutingPathPoint& r = routingPoints[static_cast<std::size_t>(i)];
        XML_File view = element.addListElement(QStringLiteral("RoutingPoint"), i);
        P2D map;
        coords->geoToMap(r.position(), map);
        view.writePoint(QStringLiteral("position"), map);
        view.writeBool(QStringLiteral("nameByUser"), r.isNameByUser());
        view.writeString(QStringLiteral("name"), r.name());
        coords->geoToMap(r.userPosition(), map);
        view.writePoint(QStringLiteral("userPosition"), map);
        view.writeInt(QStringLiteral("pathIndex"), r.pathIndex());
        // The map positions above are in the writing product's system, which the file does not
        // name; the geographic ones place the point right under any product.
        view.writePoint(QStringLiteral("GeoPosition"), r.position());
        view.writePoint(QStringLiteral("UserGeoPosition"), r.userPosition());
    }
    element.writeInt(QStringLiteral("RoutingParameterCount"), routingParameterCount());
    for (int j = 0; j < routingParameterCount(); ++j) {
        const RoutingPathParameter& p = routingParameters[static_cast<std::size_t>(j)];
        XML_File view = element.addListElement(QStringLiteral("RoutingParameter"), j);
        view.writeString(QStringLiteral("key"), p.key());
        view.writeInt(QStringLiteral("value"), p.value());
    }
}

bool Path::readXML(XML_File& element)
{
    KtGeoObject::readXML(element);
    setWidthFactor(element.readDouble(QStringLiteral("PathWidthFactor"), width));
    int type = element.readInt(QStringLiteral("PathDrawType"), 0);
    if (type == lineType && element.readBool(QStringLiteral("IsRoutingPath"), false))
        type = routingType;
    if (type != lineType && type != areaType && type != routingType)
        return false;
    drawTypeValue = type;
    ObjectMapIndex::noteLineChanged();

    XML_File pointList = element.element(QStringLiteral("PathPoints"));
    if (!pointList.isValid())
        return false;
    const int count = pointList.readInt(QStringLiteral("count"), 0);
    // A point whose position does not read is left out (and noted): a default position would move
    // it to 0, 0 and the next save would make that permanent.
    int leftOut = 0;
    for (int i = 0; i < count; ++i) {
        XML_File view = pointList.listElement(QStringLiteral("Point"), i);
        if (!view.isValid())
            return false;
        PathPoint point;
        if (point.readXML(view, i))
            appendPoint(point, true);
        else
            ++leftOut;
    }
    if (leftOut > 0 && pointCount() == 0) {
        ObjectReadNotes::noPointLeft();
        return false;
    }
    if (drawable2DPtr) {
        XML_File view = element.element(QStringLiteral("PathDrawable2D"));
        if (view.isValid() && !drawable2DPtr->readXML(view))
            return false;
    }
    if (drawable3DPtr) {
        XML_File view = element.element(QStringLiteral("PathDrawable3D"));
        if (view.isValid() && !drawable3DPtr->readXML(view))
            return false;
    }
    readRoutingData(element);
    updateDrawables();
    setModified(false);
    updateGeometry(false);
    return true;
}

void Path::readRoutingData(XML_File& element)
{
    const CoordManager* coords = CoordManager::instance();
    routingPoints.clear();
    const int pointTotal = element.readInt(QStringLiteral("RoutingPointCount"), 0);
    // A count larger than the elements that follow it ends at the first missing one: the count
    // comes from the file and never drives the reading on its own.
    for (int i = 0; i < pointTotal; ++i) {
        XML_File view = element.listElement(QStringLiteral("RoutingPoint"), i);
        if (!view.isValid())
            break;
        RoutingPathPoint r;
        const P2D invalid(-1e300, -1e300);
        P2D geo;
        QString damaged;
        const XML_File::ValueState geoState = view.readGeoPositionValue(QStringLiteral("GeoPosition"), geo, &damaged);
        if (geoState == XML_File::ValueState::Read) {
            r.setPosition(geo);
        } else {
            // Older files hold the map position only. A point whose stored positions do not read is
            // left out; one without any keeps the map's origin as ever.
            P2D map(0, 0);
            const XML_File::ValueState mapState = view.readPointValue(QStringLiteral("position"), map, &damaged);
            if (mapState != XML_File::ValueState::Read
                && (mapState == XML_File::ValueState::Damaged || geoState == XML_File::ValueState::Damaged)) {
                ObjectReadNotes::routingPointLeftOut(i, damaged);
                continue;
            }
            r.setPosition(coords->mapToGeo(map));
        }
        r.setNameByUser(view.readBool(QStringLiteral("nameByUser"), false));
        r.setName(view.readString(QStringLiteral("name"), QString()));
        const P2D userGeo = view.readPoint(QStringLiteral("UserGeoPosition"), invalid);
        if (userGeo.x != invalid.x)
            r.setUserPosition(userGeo);
        else
            r.setUserPosition(coords->mapToGeo(view.readPoint(QStringLiteral("userPosition"), P2D(0, 0))));
        r.setPathIndex(view.readInt(QStringLiteral("pathIndex"), 0));
        routingPoints.push_back(r);
    }
    routingParameters.clear();
    const int parameterTotal = element.readInt(QStringLiteral("RoutingParameterCount"), 0);
    for (int j = 0; j < parameterTotal; ++j) {
        XML_File view = element.listElement(QStringLiteral("RoutingParameter"), j);
        if (!view.isValid())
            break;
        routingParameters.emplace_back(
            view.readString(QStringLiteral("key"), QString()), view.readInt(QStringLiteral("value"), 0));
    }
}
