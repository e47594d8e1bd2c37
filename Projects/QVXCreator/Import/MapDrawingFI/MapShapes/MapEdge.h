#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbCoordXYZ.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPointName.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"
#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// A drawable line of a map layer (a line feature of the source, or a public traffic line): its type
// (the drawing category), nine attribute bytes, its country, its geometry in Mercator units and its
// names. The edge factories and the public traffic handler make edges, the stage driver simplifies
// them and limits their segments, and the map clusterer stores their pieces as DbMapEdge records
// under the packed type of GetType.
class MapEdge : public MapShape {
public:
    static constexpr int32_t kAttributeCount = 9;

    MapEdge() = default;
    MapEdge(uint16_t type, int32_t exportZone);
    ~MapEdge() override;

    int32_t GetShapeType() const override { return kEdge; }
    int32_t GetNumPoints() const override { return m_geometry.GetSize(); }
    // An index outside the geometry is reported and answers (0, 0).
    IntPoint GetPoint(int32_t index) const override;

    // Bit 0 a0, bits 1-2 a1, bit 3 a2, bit 4 a3, bit 5 a5, bit 6 a4, bits 7-9 a6 to a8 (a flag counts
    // when its byte is 1), the type in bits 16-31. An a1 above 3 is reported and masked.
    uint32_t GetType() const;

    // Adds the x and y of the source points at the end of the geometry, or at its start with the
    // existing points behind them; reversed runs the points in the opposite order. Coordinates
    // outside -2^30 .. 2^30 - 1 are reported.
    void AppendPoints(const dbArray<DbCoordXYZ>& points, bool reverse);
    void PrependPoints(const dbArray<DbCoordXYZ>& points, bool reverse);

    // Douglas-Peucker over the geometry with the tolerance converted to Mercator units at the first
    // point's latitude; with dropShort a remaining two-point line shorter than the tolerance is
    // emptied. Returns the number of points left.
    int32_t Simplify(uint32_t toleranceMetres, bool dropShort);
    // Inserts evenly spaced points into every segment longer than maxMetres (converted at the
    // smallest y of the geometry), each logged.
    void LimitSegmentLength(uint32_t maxMetres);

    uint8_t m_attributes[kAttributeCount] = {};
    uint16_t m_type = 0; // drawing category
    uint32_t m_countryCode = 0;
    MapMercatorPolyLine m_geometry;
    WkArrayExtL<MapPointName> m_names;
};
