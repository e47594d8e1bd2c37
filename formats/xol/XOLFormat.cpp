#include "formats/xol/XOLFormat.h"

#include "formats/FormatFactory.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XmlNesting.h"

#include <QDomDocument>
#include <QFile>

#include <cmath>
#include <memory>
#include <vector>

namespace {

bool xolNamed(const QDomElement& element, const char* name)
{
    return element.tagName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The element children of parent named name (any case), in document order.
std::vector<QDomElement> xolChildren(const QDomElement& parent, const char* name)
{
    std::vector<QDomElement> result;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (xolNamed(child, name))
            result.push_back(child);
    return result;
}

// The positions of every point of every "points" child.
std::vector<P2D> xolPoints(const QDomElement& shape)
{
    std::vector<P2D> result;
    for (const QDomElement& points : xolChildren(shape, "points"))
        for (const QDomElement& point : xolChildren(points, "point"))
            result.push_back(XOLFormat::readPoint(point));
    return result;
}

void xolAddPath(const QString& name, const QString& defaultName, int drawType, const QDomElement& shape,
    const std::vector<P2D>& points)
{
    auto path = std::make_unique<Path>(drawType);
    path->setName(name.isEmpty() ? defaultName : name);
    path->setPathColor(2, XOLFormat::parseColor(shape.attribute(QStringLiteral("lineColor"))));
    path->setRemark(shape.attribute(QStringLiteral("comment")));
    for (const P2D& geo : points) {
        PathPoint point;
        point.setGeoPosition(geo);
        path->appendPoint(point, true);
    }
    path->updateGeometry(false);
    GeoObjectManager::instance()->addObject(path.release());
}

void xolAddPoint(std::unique_ptr<POI> poi, const QString& name, const P2D& geo, const QDomElement& shape)
{
    poi->setGeoPosition(geo);
    poi->setRemark(shape.attribute(QStringLiteral("comment")));
    GeoObjectManager* manager = GeoObjectManager::instance();
    if (name.isEmpty())
        manager->addObject(poi.release());
    else
        manager->addObjectNamed(poi.release(), name);
}

std::vector<P2D> xolEllipse(const P2D& p0, const P2D& p1)
{
    const P2D centre((p0.x + p1.x) / 2, (p0.y + p1.y) / 2);
    const double a = (p1.x - p0.x) / 2;
    const double b = (p1.y - p0.y) / 2;
    // The grid designers counted a point per kilometre of axis beyond 20; in degrees that is 20.
    double extra = std::trunc(a / 1000) + std::trunc(b / 1000);
    if (!std::isfinite(extra) || extra < -19)
        extra = 0;
    const int n = 20 + static_cast<int>(std::min(extra, 10000.0));
    std::vector<P2D> result;
    for (int i = 0; i < n; ++i) {
        const double angle = i * 6.2831854820251465 / n;
        result.emplace_back(centre.x + a * std::cos(angle), centre.y + b * std::sin(angle));
    }
    return result;
}

} // namespace

bool XOLFormat::exportObjects(const QString&)
{
    statusCode = FormatFactory::NoSuitableObjects;
    return false;
}

P2D XOLFormat::readPoint(const QDomElement& point)
{
    bool ok = false;
    double easting = point.attribute(QStringLiteral("x")).toDouble(&ok);
    if (!ok)
        easting = 0;
    double northing = point.attribute(QStringLiteral("y")).toDouble(&ok);
    if (!ok)
        northing = 0;
    double lon = 0, lat = 0;
    CoordManager::instance()->systemToGeo(easting, northing, csCH1903, -1, lon, lat);
    return P2D(lon, lat);
}

RGBAColor XOLFormat::parseColor(const QString& text)
{
    const QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1, 6) : text.left(6);
    if (digits.size() < 6)
        return RGBAColor(0, 0, 0, 1);
    auto channel = [&digits](int at) {
        bool ok = false;
        const int value = digits.midRef(at, 2).toInt(&ok, 16);
        return ok ? static_cast<float>(value / 255.0) : 0.0f;
    };
    return RGBAColor(channel(0), channel(2), channel(4), 1);
}

void XOLFormat::readShape(const QDomElement& shape) const
{
    const QString type = shape.attribute(QStringLiteral("type")).toLower();
    const QString name = shape.attribute(QStringLiteral("name"));
    if (type == QLatin1String("waypoint")) {
        const QString label = name.isEmpty() ? shape.attribute(QStringLiteral("icon")) : name;
        for (const P2D& geo : xolPoints(shape)) {
            if (label.isEmpty()) {
                xolAddPoint(std::make_unique<POI>(2, POI::noDrawType3D), QString(), geo, shape);
            } else {
                auto poi = std::make_unique<POI>(1, 1);
                poi->setText(2, label);
                xolAddPoint(std::move(poi), label, geo, shape);
            }
        }
    } else if (type == QLatin1String("polyline")) {
        std::vector<P2D> points;
        for (const QDomElement& waypoints : xolChildren(shape, "waypoints"))
            for (const QDomElement& waypoint : xolChildren(waypoints, "shape"))
                for (const P2D& geo : xolPoints(waypoint))
                    points.push_back(geo);
        xolAddPath(name, QStringLiteral("Linie"), Path::lineType, shape, points);
    } else if (type == QLatin1String("polygon")) {
        xolAddPath(name, QStringLiteral("Flaeche"), Path::areaType, shape, xolPoints(shape));
    } else if (type == QLatin1String("text")) {
        P2D position(0, 0);
        QString text;
        for (QDomElement child = shape.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (xolNamed(child, "points")) {
                for (const QDomElement& point : xolChildren(child, "point"))
                    position = readPoint(point);
            } else if (xolNamed(child, "text")) {
                text = child.text();
            }
        }
        if (text.isEmpty() || !(position.x > 0.01) || !(position.y > 0.01))
            return;
        auto poi = std::make_unique<POI>(3, POI::noDrawType3D);
        poi->setTextColor(0, parseColor(shape.attribute(QStringLiteral("lineColor"))));
        poi->setFrameColor(0, parseColor(shape.attribute(QStringLiteral("fillColor"))));
        poi->setBackAlpha(
            0, shape.attribute(QStringLiteral("transparentBG")).startsWith(QLatin1Char('1')) ? 0.1f : 0.9f);
        poi->setText(0, text);
        xolAddPoint(std::move(poi), name.isEmpty() ? QStringLiteral("Annotation") : name, position, shape);
    } else if (type == QLatin1String("rect")) {
        const std::vector<P2D> corners = xolPoints(shape);
        if (corners.size() != 2)
            return;
        const P2D& a = corners[0];
        const P2D& b = corners[1];
        xolAddPath(name, QStringLiteral("Rechteck"), Path::areaType, shape, { a, P2D(b.x, a.y), b, P2D(a.x, b.y) });
    } else if (type == QLatin1String("ellipse")) {
        const std::vector<P2D> corners = xolPoints(shape);
        if (corners.size() == 2)
            xolAddPath(name, QStringLiteral("Ellipse"), Path::areaType, shape, xolEllipse(corners[0], corners[1]));
    } else if (type == QLatin1String("triangle")) {
        const std::vector<P2D> corners = xolPoints(shape);
        if (corners.size() == 3)
            xolAddPath(name, QStringLiteral("Dreieck"), Path::areaType, shape, corners);
    }
}

bool XOLFormat::importFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        statusCode = FormatFactory::NotOpened;
        return false;
    }
    // A document past maxXmlDocumentBytes is refused before it is read.
    QDomDocument document;
    XmlReadFailure failure;
    if (!setDomContent(document, in, false, &failure)) {
        statusCode = FormatFactory::NotRead;
        reportUnread(failure.line, failure.column, failure.message);
        return false;
    }
    const QDomElement root = document.documentElement();
    if (!xolNamed(root, "overlays")) {
        statusCode = FormatFactory::NotRead;
        return false;
    }
    for (const QDomElement& overlay : xolChildren(root, "overlay"))
        for (const QDomElement& shapes : xolChildren(overlay, "shapes"))
            for (const QDomElement& shape : xolChildren(shapes, "shape"))
                readShape(shape);
    GeoObjectManager::instance()->sendSigObjectListChanged();
    statusCode = FormatFactory::Success;
    return true;
}
