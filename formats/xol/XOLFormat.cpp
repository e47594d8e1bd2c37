/*
 * Turns the shapes of an XML overlay drawing into POI and Path objects and hands them to
 * GeoObjectManager. importFile walks overlays, overlay, shapes and shape and gives each shape to
 * readShape, which chooses the object by the shape's type. Positions go through readPoint, which
 * converts grid values to degrees; a point that fails does not stop the import but travels on as
 * an XolPoint carrying its damage. The xolAdd helpers then either release the finished object to
 * the manager or report it through LeftOutNotes.
 */
#include "formats/xol/XOLFormat.h"

#include "formats/FormatFactory.h"
#include "formats/FormatNumbers.h"
#include "formats/LeftOutNotes.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/DamagedValueText.h"
#include "geoobjects/xml/XmlNesting.h"

#include <QDomDocument>
#include <QFile>

#include <algorithm>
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
    // Looks at direct children only, so an element of the same name nested deeper is not found
    // here.
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (xolNamed(child, name))
            result.push_back(child);
    return result;
}

// A "point" element as read: its position, or what of it did not read.
struct XolPoint {
    // Holds a usable position only while read is true.
    P2D geo;
    bool read = false;
    QString damaged;
    int line = 0;
};

XolPoint xolPoint(const QDomElement& element)
{
    XolPoint point;
    point.read = XOLFormat::readPoint(element, point.geo, point.damaged);
    // Qt answers -1 for an element whose line it does not know; that becomes 0 here.
    point.line = std::max(0, element.lineNumber());
    return point;
}

// Every point of every "points" child.
std::vector<XolPoint> xolPoints(const QDomElement& shape)
{
    std::vector<XolPoint> result;
    for (const QDomElement& points : xolChildren(shape, "points"))
        for (const QDomElement& point : xolChildren(points, "point"))
            result.push_back(xolPoint(point));
    return result;
}

std::unique_ptr<Path> xolPath(const QString& name, const QString& defaultName, int drawType, const QDomElement& shape)
{
    auto path = std::make_unique<Path>(drawType);
    path->setName(name.isEmpty() ? defaultName : name);
    // Without a lineColor attribute the text is empty, which parseColor turns into black.
    path->setPathColor(2, XOLFormat::parseColor(shape.attribute(QStringLiteral("lineColor"))));
    path->setRemark(shape.attribute(QStringLiteral("comment")));
    return path;
}

// A line or polygon of the points that read; those that did not are left out and told, and so is
// the path when none read.
void xolAddPath(const QString& name, const QString& defaultName, int drawType, const QDomElement& shape,
    const std::vector<XolPoint>& points)
{
    // Built before any point is looked at, because notes.tell needs a path even when none is
    // added.
    std::unique_ptr<Path> path = xolPath(name, defaultName, drawType, shape);
    LeftOutNotes notes;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const XolPoint& read = points[static_cast<std::size_t>(i)];
        if (!read.read) {
            // i counts the points as the document lists them, left-out ones included, so it can
            // run ahead of the path's own point count.
            notes.pointLeftOut(i, read.damaged, read.line);
            continue;
        }
        PathPoint point;
        point.setGeoPosition(read.geo);
        path->appendPoint(point, true);
    }
    path->updateGeometry(false);
    const bool stays = LeftOutNotes::pathStays(path->pointCount(), static_cast<int>(points.size()));
    // Must come before release(), which empties the unique_ptr and would leave *path dereferencing
    // null. A path that does not stay is destroyed on return.
    notes.tell(*path, !stays);
    if (stays)
        GeoObjectManager::instance()->addObject(path.release());
}

// A shape of fixed corners: made of the corners' positions when every corner read, else left out
// whole and told by its first corner that did not.
void xolAddFigure(const QString& name, const QString& defaultName, const QDomElement& shape,
    const std::vector<XolPoint>& corners, std::vector<P2D> (*outline)(const std::vector<P2D>&))
{
    std::vector<P2D> positions;
    for (const XolPoint& corner : corners) {
        if (!corner.read) {
            // This path only serves the note; it is never added and is freed on return.
            const std::unique_ptr<Path> path = xolPath(name, defaultName, Path::areaType, shape);
            LeftOutNotes notes;
            notes.objectLeftOut(corner.damaged, corner.line);
            notes.tell(*path);
            return;
        }
        positions.push_back(corner.geo);
    }
    std::vector<XolPoint> points;
    for (const P2D& geo : outline(positions))
        points.push_back({ geo, true, QString(), 0 });
    xolAddPath(name, defaultName, Path::areaType, shape, points);
}

// Takes ownership of poi: it passes to the manager, or poi is destroyed when the position did not
// read. The name is set first so that the object given to the note already carries it.
void xolAddPoint(std::unique_ptr<POI> poi, const QString& name, const XolPoint& point, const QDomElement& shape)
{
    if (!name.isEmpty())
        poi->setName(name);
    if (!point.read) {
        LeftOutNotes notes;
        notes.objectLeftOut(point.damaged, point.line);
        notes.tell(*poi);
        return;
    }
    poi->setGeoPosition(point.geo);
    poi->setRemark(shape.attribute(QStringLiteral("comment")));
    GeoObjectManager* manager = GeoObjectManager::instance();
    if (name.isEmpty())
        manager->addObject(poi.release());
    else
        manager->addObjectNamed(poi.release(), name);
}

// Expects exactly two opposite corners and goes round the box in order, without repeating the
// first. Corners (7, 46) and (8, 47) give (7, 46), (8, 46), (8, 47), (7, 47). The sides follow
// longitude and latitude, since the corners are already converted.
std::vector<P2D> xolRectangle(const std::vector<P2D>& corners)
{
    const P2D& a = corners[0];
    const P2D& b = corners[1];
    return { a, P2D(b.x, a.y), b, P2D(a.x, b.y) };
}

// The corners are the outline already; the function exists to fit xolAddFigure's outline
// parameter.
std::vector<P2D> xolTriangle(const std::vector<P2D>& corners)
{
    return corners;
}

// Draws the ellipse that fits the box between two opposite corners, as a ring of n points.
std::vector<P2D> xolEllipse(const std::vector<P2D>& corners)
{
    const P2D& p0 = corners[0];
    const P2D& p1 = corners[1];
    const P2D centre((p0.x + p1.x) / 2, (p0.y + p1.y) / 2);
    // The half axes keep their sign: corners given in reverse order change where the ring starts
    // and which way it runs, not its shape.
    const double a = (p1.x - p0.x) / 2;
    const double b = (p1.y - p0.y) / 2;
    // The grid designers counted a point per kilometre of axis beyond 20; in degrees that is 20.
    double extra = std::trunc(a / 1000) + std::trunc(b / 1000);
    // Keeps n at 1 or more (an extra of -19 gives 1), as n is a divisor below. A NaN or infinite
    // extra also becomes 0, since converting it to int would be undefined.
    if (!std::isfinite(extra) || extra < -19)
        extra = 0;
    // The cap holds the ring to 10,020 points and the value within int.
    const int n = 20 + static_cast<int>(std::min(extra, 10000.0));
    std::vector<P2D> result;
    for (int i = 0; i < n; ++i) {
        // One full turn in n equal steps: with n = 20, i = 5 is a quarter turn and lies at
        // centre.y + b. The last i stops one step short of the start, so no point is doubled.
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

bool XOLFormat::readPoint(const QDomElement& point, P2D& geo, QString& damaged)
{
    const QString x = QStringLiteral("x"), y = QStringLiteral("y");
    double easting = 0, northing = 0;
    // Both values are read before either result is tested, so a bad x does not keep y from being
    // read. hasAttribute goes along because attribute() gives an empty text for a missing
    // attribute as well as for an empty one.
    const bool eastingRead
        = readCoordinate(x, point.attribute(x), point.hasAttribute(x), CoordinateAxis::Grid, easting, damaged);
    const bool northingRead
        = readCoordinate(y, point.attribute(y), point.hasAttribute(y), CoordinateAxis::Grid, northing, damaged);
    if (!eastingRead || !northingRead)
        return false;
    const CoordManager* coords = CoordManager::instance();
    // gridToGeo is given the conversion in both directions, grid to degrees and back.
    if (gridToGeo(
            easting, northing,
            [coords](
                double e, double n, double& lon, double& lat) { coords->systemToGeo(e, n, csCH1903, -1, lon, lat); },
            [coords](
                double lon, double lat, double& e, double& n) { coords->geoToSystem(lon, lat, csCH1903, -1, e, n); },
            geo))
        return true;
    // Each value was a number by itself, so the damage text names the pair.
    damaged = damagedValueText(x, point.attribute(x)) + QStringLiteral(", ") + damagedValueText(y, point.attribute(y));
    return false;
}

RGBAColor XOLFormat::parseColor(const QString& text)
{
    // Anything after the six digits is dropped: "#1A2B3C80" is read as 1A2B3C.
    const QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1, 6) : text.left(6);
    if (digits.size() < 6)
        return RGBAColor(0, 0, 0, 1);
    // Reads two hex digits as 0 to 1: "FF" gives 1 and "80" gives 128 / 255, about 0.5. A pair
    // that is not hex zeroes its own channel and leaves the others alone.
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
        // The icon text stands in for a missing name, both as the label shown and as the object's
        // name.
        const QString label = name.isEmpty() ? shape.attribute(QStringLiteral("icon")) : name;
        // A waypoint with several points becomes one POI per point, all with the same label.
        for (const XolPoint& point : xolPoints(shape)) {
            if (label.isEmpty()) {
                xolAddPoint(std::make_unique<POI>(2, POI::noDrawType3D), QString(), point, shape);
            } else {
                auto poi = std::make_unique<POI>(1, 1);
                poi->setText(2, label);
                xolAddPoint(std::move(poi), label, point, shape);
            }
        }
    } else if (type == QLatin1String("polyline")) {
        // A polyline nests its points one level deeper, in shapes inside waypoints. They are
        // joined in document order into one line; the type of the inner shapes is not looked at.
        std::vector<XolPoint> points;
        for (const QDomElement& waypoints : xolChildren(shape, "waypoints"))
            for (const QDomElement& waypoint : xolChildren(waypoints, "shape"))
                for (const XolPoint& point : xolPoints(waypoint))
                    points.push_back(point);
        xolAddPath(name, QStringLiteral("Linie"), Path::lineType, shape, points);
    } else if (type == QLatin1String("polygon")) {
        xolAddPath(name, QStringLiteral("Flaeche"), Path::areaType, shape, xolPoints(shape));
    } else if (type == QLatin1String("text")) {
        XolPoint position;
        bool hasPosition = false;
        QString text;
        for (QDomElement child = shape.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (xolNamed(child, "points")) {
                for (const QDomElement& point : xolChildren(child, "point")) {
                    // A later point replaces an earlier one, and a later text element likewise
                    // replaces the text, so the last of each counts.
                    position = xolPoint(point);
                    hasPosition = true;
                }
            } else if (xolNamed(child, "text")) {
                text = child.text();
            }
        }
        // A label without text or point is skipped without a note, and so is one whose longitude
        // or latitude is 0.01 degrees or less. A position that did not read passes this test on
        // purpose of the note: xolAddPoint reports it.
        if (text.isEmpty() || !hasPosition || (position.read && !(position.geo.x > 0.01 && position.geo.y > 0.01)))
            return;
        auto poi = std::make_unique<POI>(3, POI::noDrawType3D);
        poi->setTextColor(0, parseColor(shape.attribute(QStringLiteral("lineColor"))));
        poi->setFrameColor(0, parseColor(shape.attribute(QStringLiteral("fillColor"))));
        poi->setBackAlpha(
            0, shape.attribute(QStringLiteral("transparentBG")).startsWith(QLatin1Char('1')) ? 0.1f : 0.9f);
        poi->setText(0, text);
        // The fallback name means that the name is never empty here, so the label goes through
        // addObjectNamed.
        xolAddPoint(std::move(poi), name.isEmpty() ? QStringLiteral("Annotation") : name, position, shape);
    } else if (type == QLatin1String("rect")) {
        // The outline functions index their corners unchecked, so the count is tested here.
        // Corners that did not read count too; xolAddFigure reports them.
        const std::vector<XolPoint> corners = xolPoints(shape);
        if (corners.size() == 2)
            xolAddFigure(name, QStringLiteral("Rechteck"), shape, corners, xolRectangle);
    } else if (type == QLatin1String("ellipse")) {
        const std::vector<XolPoint> corners = xolPoints(shape);
        if (corners.size() == 2)
            xolAddFigure(name, QStringLiteral("Ellipse"), shape, corners, xolEllipse);
    } else if (type == QLatin1String("triangle")) {
        const std::vector<XolPoint> corners = xolPoints(shape);
        if (corners.size() == 3)
            xolAddFigure(name, QStringLiteral("Dreieck"), shape, corners, xolTriangle);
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
    // Sent once after all shapes rather than per object, and also when no shape gave an object.
    GeoObjectManager::instance()->sendSigObjectListChanged();
    // Points or shapes left out do not change the status; they are told through their notes.
    statusCode = FormatFactory::Success;
    return true;
}
