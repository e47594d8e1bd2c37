#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonLinePart.h"
#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class EpsExporter;
class EpsLine;

// Integer WGS units of the mountain polygons: 180 / (2^30 - 1) degrees, so that +-180 degrees are
// +-1073741823. Degrees outside -180..180 and units outside the 31-bit range are reported and
// converted all the same, as far as 32 bits reach: beyond, the nearest end of the range (0 for NaN).
inline int32_t DegreesToWgsUnits(double degrees)
{
    if (!(degrees >= -180.0 && degrees <= 180.0))
        WK_ASSERTION_FAILED();
    const double product = degrees * 5965232.35;
    const double rounded = product >= 0.0 ? product + 0.5 : product - 0.5;
    if (!(rounded > -2147483649.0))
        return rounded < 0.0 ? INT32_MIN : 0;
    if (!(rounded < 2147483648.0))
        return INT32_MAX;
    return static_cast<int32_t>(rounded);
}
inline double WgsUnitsToDegrees(int32_t units)
{
    if (units < -0x40000000 || units > 0x3FFFFFFF)
        WK_ASSERTION_FAILED();
    return units * 180.0 / 1073741823.0;
}

// A contour line of a mountain polygon patch (x longitude, y latitude, integer WGS units), a virtual
// line that a patch makes of its rectangle, or a line assembled across patches. Besides its points
// it knows its identifier in the source file, its orientation (+1 counter-clockwise: ground at or
// above its height inside; -1 a hole) and its parts between the runs along its patch border, which
// the assembly joins with the parts of the neighbours.
//
// Error channel: broken preconditions go to the assertion handler and the operation goes on;
// Unload of an empty line is logged and answers false.
class MountainPolygonLine : public MapMercatorPolyLine {
public:
    // Border codes (ClassifyPoint); also the bits of a patch's neighbour mask.
    enum BorderCode {
        kWest = 1,
        kEast = 2,
        kSouth = 4,
        kNorth = 8,
        kSouthWest = 16,
        kNorthWest = 32,
        kSouthEast = 64,
        kNorthEast = 128,
        kOutside = 256
    };
    static constexpr uint8_t kUsed = 1;
    static constexpr uint8_t kVirtual = 4;

    MountainPolygonLine() = default;
    MountainPolygonLine(const MountainPolygonLine&) = default;
    MountainPolygonLine& operator=(const MountainPolygonLine&) = default;
    ~MountainPolygonLine() override { }

    // Where the point lies against the rectangle (y up): kOutside beyond the tolerance of any side,
    // else the side bits within the tolerance, a corner with its corner bit (21, 70, 41, 138), 0
    // strictly inside.
    static int32_t ClassifyPoint(const WkPolygonPoint& point, const WkRect& rect, int32_t tolerance);

    // Sets the orientation and cuts the line into its parts between runs along the admitted border
    // sides (mask): a clockwise line is one whole part, a line off the border one whole part, a
    // line all along the border none. Returns the number of parts.
    int32_t DetermineLineParts(const WkRect& rect, int32_t tolerance, int32_t borderMask);
    // Appends the points of part k (cyclically from m_first to m_last) to target, without the first
    // one when skipFirst; returns the number appended.
    int32_t AppendPart(int32_t partIndex, MountainPolygonLine& target, bool skipFirst) const;
    // Sets the used flag when every part is used (a line without parts counts as used), else clears
    // it; returns the flag.
    bool UpdateUsedFlag();
    // Drops the points and keeps identifier, orientation, flags and parts.
    bool Unload();
    // Converts the points from integer WGS units to Mercator and reverses their order.
    void ToMercator();
    // Adds the line to a debug drawing in micro-degrees; the new line, for its colour and width.
    EpsLine* AddToEps(EpsExporter& exporter) const;

    int32_t m_id = -1;
    int32_t m_orientation = 0;
    uint8_t m_flags = 0;
    WkArrayExtL<MountainPolygonLinePart> m_parts;
};
