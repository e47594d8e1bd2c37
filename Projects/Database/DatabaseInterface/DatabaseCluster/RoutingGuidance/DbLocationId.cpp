/*
 * Describes the point location record and the structs nested in its arrays to the object database,
 * grows a location's rectangle and looks locations up by their three-part TMC key. Only
 * DbLocationId gets a table; the edge and node structs are stored inside its records.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLinearReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>

DB_DESCRIBE(DbLocationRoutingEdge, DB_FIELD(m_routingEdgeReference), DB_FIELD(m_directionAB),
    DB_FIELD(m_internalLocation))
DB_DESCRIBE(DbLocationJunctionEdge, DB_FIELD(m_routingEdgeReference), DB_FIELD(m_directionAB),
    DB_FIELD(m_rampNumber), DB_FIELD(m_type), DB_FIELD(m_cloneEdgeReference))
DB_DESCRIBE(DbLocationSupraEdge, DB_FIELD(m_supraRoutingEdgeReference), DB_FIELD(m_directionAB))
DB_DESCRIBE(DbLocationSupraNode, DB_FIELD(m_supraRoutingNodeReference), DB_FIELD(m_isPartOfJunction),
    DB_FIELD(m_isPartOfLocation))
DB_DESCRIBE(DbLocationSupraJunctionEdge, DB_FIELD(m_supraRoutingEdgeReference), DB_FIELD(m_directionAB),
    DB_FIELD(m_rampNumber), DB_FIELD(m_type))
DB_DESCRIBE(DbLocationId, DB_FIELD(m_nextChainCounter), DB_FIELD(m_edgesToNext), DB_FIELD(m_previousChainCounter),
    DB_FIELD(m_edgesFromPrevious), DB_FIELD(m_posJunctionEdges), DB_FIELD(m_negJunctionEdges), DB_FIELD(m_type),
    DB_KEY(m_id, dbIndexed), DB_FIELD(m_rect), DB_KEY(m_countryCode, dbIndexed),
    DB_KEY(m_locationTableNumber, dbIndexed), DB_FIELD(m_negOffLocationId), DB_FIELD(m_posOffLocationId),
    DB_FIELD(m_linearReference), DB_FIELD(m_locationName), DB_FIELD(m_locationCoordinate),
    DB_FIELD(m_locationNameReference), DB_FIELD(m_supraEdgesToNext), DB_FIELD(m_supraEdgesFromPrevious),
    DB_FIELD(m_negSupraNodes), DB_FIELD(m_posSupraNodes), DB_FIELD(m_posSupraJunctionEdges),
    DB_FIELD(m_negSupraJunctionEdges), DB_FIELD(m_administrativeAreaReference), DB_FIELD(m_otherAreaReference),
    DB_FIELD(m_urbanFlag))
DB_REGISTER_TABLE(DbLocationId)

void DbLocationId::ExtendRect(const dbRectangle& rect)
{
    // The loops rely on the order of the boundary indexes, with the minima from minX to minY and
    // the maxima from maxX to maxY. The present m_rect always takes part: an x range of 10 to 20
    // extended by 15 to 30 becomes 10 to 30, and a rectangle still at zero keeps 0 within its
    // bounds.
    for (int i = dbRectangle::minX; i <= dbRectangle::minY; ++i)
        m_rect.boundary[i] = std::min(m_rect.boundary[i], rect.boundary[i]);
    for (int i = dbRectangle::maxX; i <= dbRectangle::maxY; ++i)
        m_rect.boundary[i] = std::max(m_rect.boundary[i], rect.boundary[i]);
}

bool DbLocationId::Exists(uint8_t countryCode, uint8_t locationTableNumber, int32_t locationCode)
{
    dbCursor<DbLocationId> cursor;
    dbQuery query;
    // The assignment binds before the comma, so locationCode reaches the query through dbQuery's
    // own comma operator, as the value that m_id is compared with.
    query = "m_id=", locationCode;
    if (cursor.select(query) == 0)
        return false;
    // A location code is unique only within one location table of one country, so several records
    // may be selected. A record with the right code but another table number is passed over, and
    // the scan ends at the first full match.
    for (DbLocationId* location = cursor.get(); location; location = cursor.next()) {
        if (location->m_countryCode == countryCode && location->m_locationTableNumber == locationTableNumber)
            return true;
    }
    return false;
}
