#pragma once

#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/Geometry/WkRect.h"

#include <cstdint>

// A segment of the compiler's map geometry between two points. The flags in bit 30 of the points
// play no part in any computation; every product is exact in 64-bit integers.
class MapMercatorLine {
public:
    // The relation of two segments (Intersect): 0 when they have no point in common.
    enum IntersectBits : uint32_t {
        // An end point lies on the other segment, its ends included.
        kP1OnOther = 0x0001,
        kP2OnOther = 0x0002,
        kOtherP1OnThis = 0x0004,
        kOtherP2OnThis = 0x0008,
        kEndOnSegmentMask = 0x000F,
        // Shared end points.
        kP1IsOtherP1 = 0x0010,
        kP1IsOtherP2 = 0x0020,
        kP2IsOtherP1 = 0x0040,
        kP2IsOtherP2 = 0x0080,
        kSharedEndMask = 0x00F0,
        // For segments that touch or cross without lying on one line: the sides of this segment's
        // line on which the other's ends lie (not counting ends on the line), and the sides of the
        // other's line on which this segment's ends lie. A proper crossing has all four.
        kOtherLeftOfThis = 0x0100,
        kOtherRightOfThis = 0x0200,
        kThisLeftOfOther = 0x0400,
        kThisRightOfOther = 0x0800,
        // The segments cross at a point inside both.
        kCrossing = 0x1000,
        // The segments lie on one line and share a stretch of positive length (never a crossing).
        kOverlap = 0x2000,
        kOverlapSameDirection = 0x4000,
        kOverlapOppositeDirection = 0x8000,
        kThisInsideOther = 0x10000,
        kOtherInsideThis = 0x20000
    };

    // Result bits of ClipToRect.
    enum ClipResult : int32_t { kInside = 0, kRejected = 1, kClipped = 0x4 };

    MapMercatorLine() = default;
    MapMercatorLine(const WkPolygonPoint& p1, const WkPolygonPoint& p2)
        : m_p1(p1)
        , m_p2(p2)
    {
    }
    virtual ~MapMercatorLine() { }

    int64_t SquaredLength() const;
    WkRect BoundingRect() const;

    // Whether the point lies on the segment, ends included. Only for a vertical or horizontal
    // segment; any other is reported to the assertion handler and gives false.
    bool ContainsPoint(const WkPolygonPoint& point) const;

    // The IntersectBits of the two segments; 0 when they have no point in common (always when
    // their bounding rectangles do not meet).
    uint32_t Intersect(const MapMercatorLine& other) const;

    // Cohen-Sutherland clipping (out-codes 1 left, 2 right, 4 below, 8 above the rectangle):
    // kInside when both ends lie inside (the segment unchanged); kRejected when the segment misses
    // the rectangle (unchanged); otherwise the outside ends move onto the rectangle's border,
    // keeping their flags, and the result is kClipped.
    int32_t ClipToRect(const WkRect& rect);

    // The foot of the perpendicular from the point onto the segment: false for a segment of length
    // 0 or when the foot lies beyond an end. Otherwise foot receives its coordinates (truncated;
    // the foot's own flags stay), distance the Euclidean distance from the point to it, and true.
    bool ProjectPoint(const WkPolygonPoint& point, double& distance, WkPolygonPoint& foot) const;

    WkPolygonPoint m_p1;
    WkPolygonPoint m_p2;
};
