#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygonPoint.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbMapLabel;

// A map drawing polygon. m_geometry holds one or more rings, each closed implicitly from its end
// point (m_isEndPoint set) back to its first point.
class DbMapPolygon {
public:
    DbMapPolygon() = default;
    DbMapPolygon(uint16_t type, int32_t id) : m_type(type), m_id(id) {}

    uint16_t m_type = 0; // kind of polygon
    int32_t m_id = 0; // id
    dbArray<DbMapPolygonPoint> m_geometry; // the outline
    dbReference<DbMapLabel> m_label; // its label, or null

    // The smallest rectangle holding the geometry. An empty geometry is reported and gives the
    // all-zero rectangle.
    dbRectangle GetBoundingBox() const;

    // Geometry clean-up. The map drawing stage applies RemoveDuplicatePoints, RemoveSpikes,
    // MergeChainedRingsRepeatedly(10) and RemoveDuplicatePoints in this order.
    //
    // Removes each point that has the position of the point after it (an end point: of its ring's
    // first point); a removed end point hands its end mark to the point before it. Returns the number
    // of points removed.
    int32_t RemoveDuplicatePoints();
    // Moves the tip of each spike (a point whose neighbours lie on one line with it, on the same side)
    // onto its nearer neighbour and removes the duplicates this makes, until no spike is left. A
    // geometry of two points or fewer is emptied. True when anything changed.
    bool RemoveSpikes();
    // Joins each chain of rings, in which a ring starts at the end point of the ring before it, into
    // one ring with the same number of points. Returns the number of rings joined, 0 when nothing
    // changed.
    int32_t MergeChainedRings();
    // Runs MergeChainedRings at most budget times while it changes something; true when a run changed
    // nothing before the budget was used up.
    bool MergeChainedRingsRepeatedly(int32_t budget);

    // Removes the polygon record, and first its label record when it has one.
    static void Delete(dbReference<DbMapPolygon> polygon);

    // Drawing rank of a polygon type: the type itself from 33 on, below it the rank of the draw order.
    static uint32_t GetDrawRank(uint16_t type);
    // Sort comparison of two elements that are DbMapPolygon references, by the draw rank of their
    // types: -1, 0 or 1. Reads both records.
    static int CompareByDrawRank(const void* first, const void* second, void* context);

    DB_RECORD_CLASS();

private:
    // One pass of RemoveSpikes over all rings; true when a spike was moved.
    bool MoveSpikeTips();
};
