#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"
#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class DbString;
class File;

// A placement point of a polygon's label: where the name goes, with the radius of its free circle
// and the angle of the text.
struct MapLabelPoint {
    WkPolygonPoint m_coordinate;
    int32_t m_circleRadius = 0;
    uint8_t m_angle = 0;
};

// The area shape of a map layer: its drawing category, identifier and a geometry of one or more
// boundaries. The boundaries follow each other in the geometry, each an open ring whose last point
// carries the end flag (bit 30 of y); the outer boundaries (clockwise, y up) come first and
// m_numBoundaries counts them, the holes (counter-clockwise) follow. Bit 30 of x is a second flag
// that is kept, written and printed but never set or tested here.
//
// Error channel: broken preconditions are reported to the assertion handler and the operation goes
// on as documented; file operations log and answer 0.
class MapPolygon : public MapShape {
public:
    typedef WkArrayExtL<WkPolygonPoint> Geometry;
    // Signature of a record of the binary form.
    static constexpr uint32_t kSignature = 0xFFFFFFF1u;
    static constexpr uint32_t kHeaderSize = 18;

    MapPolygon() = default;
    ~MapPolygon() override;

    int32_t GetShapeType() const override { return kPolygon; }
    int32_t GetNumPoints() const override { return m_geometry.GetSize(); }
    // The point without flags; an index outside the geometry is reported and answers (0, 0).
    IntPoint GetPoint(int32_t index) const override;
    uint16_t GetDrawingCategory() const { return m_drawingCategory; }

    // The smallest rectangle of all points; an empty geometry leaves rect unchanged.
    void GetBoundingRect(WkRect& rect) const;

    // The binary record (signature, id, category, boundaries, nPoints, the points as stored, little
    // endian): the bytes written, 0 after a failed write (logged).
    uint32_t Serialize(File& file) const;
    // One record from the file's position: the bytes read, 0 on failure (logged). nPoints must be 0
    // or more and its points must lie within the file before anything is allocated; a refused or
    // failed record leaves an empty geometry.
    uint32_t Deserialize(File& file);
    // The text form for inspection; a null file is reported (and true returned). False when the
    // text could not be written whole.
    bool WriteText(File* file) const;

    // Replaces the geometry by the rings, the clockwise ones first; false (and nothing changed) when
    // a ring has no orientation.
    bool SetBoundaries(const WkArrayExtL<MapMercatorPolyLine>& rings);
    // The doubled signed area of the boundary that starts at index (negative for an outer boundary);
    // index moves to the first point of the next boundary.
    int64_t GetBoundaryArea(int32_t& index) const;
    // Removes the boundaries whose area is below minArea (square Mercator units); returns how many.
    int32_t RemoveSmallBoundaries(uint64_t minArea);
    // Simplifies every boundary (tolerance converted at the polygon's middle latitude) and drops the
    // boundaries whose area is not above the minimum area; holes go when no outer boundary stays.
    // Returns the number of points left, 0 when the polygon vanished. Refreshes m_rect.
    int32_t Simplify(uint32_t toleranceMetres, uint64_t minAreaSquareMetres, double limit);
    // The first and last index of the boundary of a point, and whether it is an outer one.
    void GetBoundaryRange(int32_t pointIndex, bool& isOuter, int32_t& first, int32_t& last) const;

    // Whether the point lies in the area; a point on an outer boundary counts as inside with
    // borderInside, one on a hole's boundary without it.
    bool Contains(const IntPoint& point, bool borderInside) const;
    // Whether the area and the rectangle overlap (their borders meeting counts with borderInside).
    bool IntersectsRect(const WkRect& rect, bool borderInside) const;

    uint16_t m_drawingCategory = 0;
    uint32_t m_numBoundaries = 0; // outer boundaries
    uint32_t m_id = 0;
    // The combined id of the first source feature of the polygon's set (not written to files).
    uint64_t m_sourceFeatureId = 0;
    Geometry m_geometry;
    // The label that the labeller attaches: its placement points, names and the polygon's area.
    WkArrayExtL<MapLabelPoint> m_labelPoints;
    WkArrayExtL<dbReference<DbString>> m_labelNames;
    uint64_t m_labelArea = 0;
    // Filled by Simplify; the map clusterer refreshes it with GetBoundingRect.
    WkRect m_rect;

private:
    // Whether the boundary [first, last] holds the point (flag when the point lies on it).
    bool BoundaryContains(const IntPoint& point, int32_t first, int32_t last, bool flag) const;
    // The last index of the boundary that starts at first.
    int32_t BoundaryEnd(int32_t first) const;
};

// c rounded to a multiple of step (c / step in floating point, halves away from zero).
int32_t RoundToGrid(int32_t c, int32_t step);
// Both coordinates rounded to the grid of step.
void SnapToGrid(IntPoint& point, int32_t step);
