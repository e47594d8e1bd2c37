#pragma once

#include "formats/BaseFormat.h"

#include <QString>

class P2D;
class QDomElement;
struct RGBAColor;

// Overlay drawings of XOL files (XML, Swiss CH1903 grid coordinates), import only: waypoints and
// text labels become point objects, lines, polygons, rectangles, ellipses and triangles paths.
// Element names and shape types are matched in any letter case, attribute names exactly; unknown
// elements and shape types are skipped. A point that does not read is left out and told: a waypoint
// or text label without it, a line or polygon without that point, a rectangle, ellipse or triangle
// (which need all their corners) whole.
//
// Status codes: import 20 the file does not open, 21 it is not well-formed XML (or over 64 MiB) or
// its root is not "overlays" or the XML gate refuses it (XmlGate.h, maxXmlNesting among its limits);
// nothing is added then. The export writes nothing and answers false
// with 11 (there is nothing this format writes).
class XOLFormat : public BaseFormat {
public:
    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;

    // The "x" (easting) and "y" (northing) of a point element as WGS84 longitude and latitude; false
    // when either is missing, no number or outside the grid's range, `damaged` then naming it.
    static bool readPoint(const QDomElement& point, P2D& geo, QString& damaged);
    // "#RRGGBB" or "RRGGBB" as an opaque colour; shorter texts give black, digits that are none 0.
    static RGBAColor parseColor(const QString& text);

private:
    void readShape(const QDomElement& shape) const;
};
