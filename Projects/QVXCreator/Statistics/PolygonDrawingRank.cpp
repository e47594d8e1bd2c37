#include "Projects/QVXCreator/Statistics/PolygonDrawingRank.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygon.h"

uint32_t GetPolygonDrawingRank(uint32_t polygonType)
{
    // The polygon record keeps the table that the clusters are sorted by; one table for both.
    return polygonType > 0xFFFF ? polygonType : DbMapPolygon::GetDrawRank(static_cast<uint16_t>(polygonType));
}
