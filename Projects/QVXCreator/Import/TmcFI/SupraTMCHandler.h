#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <vector>

// The per-location working data of SupraTMCHandler: the location's key and the supra nodes met
// through its location edges and its junction edges, per side, each once in order of first addition.
class SupraLocationState {
public:
    virtual ~SupraLocationState() { }
    void Reset(const DbLocationId& location);
    // Adds a supra node once; side 0 positive, 1 negative.
    void AddLocationNode(int32_t side, uint32_t node);
    void AddJunctionNode(int32_t side, uint32_t node);

    int32_t m_id = 0;
    int32_t m_countryCode = 0;
    int32_t m_locationTableNumber = 0;
    std::vector<uint32_t> m_locationNodes[2];
    std::vector<uint32_t> m_junctionNodes[2];
};

// Gives every TMC location the supra edges and supra nodes that its routing edges and junction
// edges belong to (m_supraEdgesToNext, m_supraEdgesFromPrevious, m_posSupraJunctionEdges,
// m_negSupraJunctionEdges, m_posSupraNodes, m_negSupraNodes). A supra edge's direction is 1 when it
// runs with the location. Border supra edges are left out (for junction edges with a log line).
// A side with more than 31 supra edges of location edges or 15 of junction edges, and a supra node
// with more than 31 meeting supra edges, are logged and stored all the same.
//
// A routing edge whose supra edge does not list it has no direction on that supra edge: the entry
// is reported and left out.
//
// Error channel: the logger (0x10000001) and the assertion handler; database errors raise
// dbException.
class SupraTMCHandler {
public:
    SupraTMCHandler() = default;
    virtual ~SupraTMCHandler() { }
    SupraTMCHandler(const SupraTMCHandler&) = delete;
    SupraTMCHandler& operator=(const SupraTMCHandler&) = delete;

    // The run over all locations; true.
    bool InsertSupraLayerValues();
    // Fills the supra lists of one location; true when it added something (and wrote it back).
    bool UpdateLocation(dbReference<DbLocationId> location);
    // The supra edges of the routing edges of one side (positive: m_edgesToNext).
    bool AddSupraLocationEdge(DbLocationId& location, dbReference<DbLocationId> self, bool positive);
    // The supra edges of the junction edges of one side.
    bool AddSupraJunction(DbLocationId& location, dbReference<DbLocationId> self, bool positive);
    // The supra nodes collected for both sides.
    bool UpdateLocationIdCursor(DbLocationId& location);

    int32_t GetLocationEdgeCounter() const { return m_locationEdgeCounter; }
    int32_t GetJunctionEdgeCounter() const { return m_junctionEdgeCounter; }

private:
    // The direction of the supra edge along the location for a routing edge taken with directionAB;
    // false when the supra edge does not list the routing edge (reported).
    static bool SupraDirection(const dbArray<DirectedRoutingEdge>& routingEdges, dbReference<DbRoutingEdge> edge,
        bool directionAB, bool& supraDirectionAB);

    WkArrayExtL<uint32_t> m_sideSupraEdges;
    int32_t m_locationEdgeCounter = 0;
    int32_t m_junctionEdgeCounter = 0;
    SupraLocationState m_state;
};
