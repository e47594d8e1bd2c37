#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbAreaReference;
class DbLinearReference;
class DbRoutingEdge;
class DbString;
class DbSupraRoutingEdge;
class DbSupraRoutingNode;

// A routing edge between a location and its neighbour, with the sense in which it is taken.
struct DbLocationRoutingEdge {
    dbReference<DbRoutingEdge> m_routingEdgeReference; // the routing edge
    bool m_directionAB = false; // taken from A to B
    bool m_internalLocation = false; // inside the location

    DB_STRUCT_CLASS();
};

// A junction edge of a location (an entrance or exit ramp).
struct DbLocationJunctionEdge {
    dbReference<DbRoutingEdge> m_routingEdgeReference; // the routing edge
    bool m_directionAB = false; // taken from A to B
    uint8_t m_rampNumber = 255; // ramp number
    uint8_t m_type = 0; // kind of junction edge (1 entrance, 2 exit)
    dbReference<DbRoutingEdge> m_cloneEdgeReference; // clone of the routing edge, or null

    DB_STRUCT_CLASS();
};

// A supra edge between a location and its neighbour.
struct DbLocationSupraEdge {
    DbLocationSupraEdge() = default;
    DbLocationSupraEdge(const DbLocationSupraEdge&) = default;
    DbLocationSupraEdge& operator=(const DbLocationSupraEdge&) = default;
    virtual ~DbLocationSupraEdge() {}

    dbReference<DbSupraRoutingEdge> m_supraRoutingEdgeReference; // the supra edge
    bool m_directionAB = false; // taken from A to B

    DB_STRUCT_CLASS();
};

// A supra node of a location.
struct DbLocationSupraNode {
    DbLocationSupraNode() = default;
    DbLocationSupraNode(const DbLocationSupraNode&) = default;
    DbLocationSupraNode& operator=(const DbLocationSupraNode&) = default;
    virtual ~DbLocationSupraNode() {}

    dbReference<DbSupraRoutingNode> m_supraRoutingNodeReference; // the supra node
    bool m_isPartOfJunction = false; // part of the junction
    bool m_isPartOfLocation = false; // part of the location

    DB_STRUCT_CLASS();
};

// A supra junction edge of a location.
struct DbLocationSupraJunctionEdge {
    DbLocationSupraJunctionEdge() = default;
    DbLocationSupraJunctionEdge(const DbLocationSupraJunctionEdge&) = default;
    DbLocationSupraJunctionEdge& operator=(const DbLocationSupraJunctionEdge&) = default;
    virtual ~DbLocationSupraJunctionEdge() {}

    dbReference<DbSupraRoutingEdge> m_supraRoutingEdgeReference; // the supra edge
    bool m_directionAB = false; // taken from A to B
    uint8_t m_rampNumber = 255; // ramp number
    uint8_t m_type = 0; // kind of junction edge

    DB_STRUCT_CLASS();
};

// A TMC point location with the routing and supra edges that belong to it. Keyed by the TMC country
// code, location table number and location code; point locations form chains through
// m_negOffLocationId and m_posOffLocationId (null at the ends).
class DbLocationId {
public:
    int32_t m_nextChainCounter = 0; // counter of the chain to the next location
    dbArray<DbLocationRoutingEdge> m_edgesToNext; // routing edges to the next location
    int32_t m_previousChainCounter = 0; // counter of the chain from the previous location
    dbArray<DbLocationRoutingEdge> m_edgesFromPrevious; // routing edges from the previous location
    dbArray<DbLocationJunctionEdge> m_posJunctionEdges; // junction edges in positive direction
    dbArray<DbLocationJunctionEdge> m_negJunctionEdges; // junction edges in negative direction
    int32_t m_type = 0; // location type
    int32_t m_id = 0; // location code
    dbRectangle m_rect; // bounding rectangle
    uint8_t m_countryCode = 0; // TMC country code
    uint8_t m_locationTableNumber = 0; // TMC location table number
    dbReference<DbLocationId> m_negOffLocationId; // the location at the negative offset, or null
    dbReference<DbLocationId> m_posOffLocationId; // the location at the positive offset, or null
    dbReference<DbLinearReference> m_linearReference; // the linear location it belongs to, or null
    dbReference<DbString> m_locationName; // name of the location, or null
    DbCoord m_locationCoordinate; // position of the location
    dbReference<DbRoutingEdge> m_locationNameReference; // routing edge used for the name, or null
    dbArray<DbLocationSupraEdge> m_supraEdgesToNext; // supra edges to the next location
    dbArray<DbLocationSupraEdge> m_supraEdgesFromPrevious; // supra edges from the previous location
    dbArray<DbLocationSupraNode> m_negSupraNodes; // supra nodes in negative direction
    dbArray<DbLocationSupraNode> m_posSupraNodes; // supra nodes in positive direction
    dbArray<DbLocationSupraJunctionEdge> m_posSupraJunctionEdges; // supra junction edges in positive direction
    dbArray<DbLocationSupraJunctionEdge> m_negSupraJunctionEdges; // supra junction edges in negative direction
    dbReference<DbAreaReference> m_administrativeAreaReference; // the administrative area location, or null
    dbReference<DbAreaReference> m_otherAreaReference; // another area location, or null
    bool m_urbanFlag = false; // urban

    // Makes m_rect the smallest rectangle that holds both m_rect and rect.
    void ExtendRect(const dbRectangle& rect);

    // Whether the cluster database holds a location with this location code in the location table
    // of the TMC country code. Throws dbException when the database is not open.
    static bool Exists(uint8_t countryCode, uint8_t locationTableNumber, int32_t locationCode);

    DB_RECORD_CLASS();
};
