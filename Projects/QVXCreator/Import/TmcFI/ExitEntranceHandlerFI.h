#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Configuration/CountryCodeElement.h"

#include <cstdint>

class ClusterDbConfig;
class DbRoutingEdge;
class DbRoutingNode;
class FeatureProxyFactoryFI;
class RdsTmcFilter;

// Finds the exits and entrances of the TMC point locations on the routing graph: for each side of a
// location it walks the sorted chain of the location's edges (RouteSorter) and, at the chain's
// nodes, keeps the ramps and side roads that leave or join the carriageway there and do not carry
// the location's own code or a neighbour's (the continuing road). They are stored in
// m_posJunctionEdges and m_negJunctionEdges as exits (type 2, driven away from the node) and
// entrances (type 1, driven towards it), numbered from 0 per kind and side; an edge and its clone
// share a number.
//
// Error channel: inconsistencies of the graph are logged or reported to the assertion handler and
// the run goes on; database errors raise dbException.
class ExitEntranceHandlerFI {
public:
    // Kinds of the node at which a candidate meets the chain.
    enum NodeKind { FirstNode = 0, LastNode = 1, InnerNode = 2 };

    ExitEntranceHandlerFI() = default;
    virtual ~ExitEntranceHandlerFI() { }
    ExitEntranceHandlerFI(const ExitEntranceHandlerFI&) = delete;
    ExitEntranceHandlerFI& operator=(const ExitEntranceHandlerFI&) = delete;

    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetRdsTmcFilter(RdsTmcFilter* filter) { m_filter = filter; }
    void SetSupplierRelease(const CountryCodeElement& release) { m_release = release; }

    // The run over all locations; true.
    bool AddExitEntrance();
    // Junctions at the first (end 0) or last (end 1) node of the chain, in driving direction.
    bool AddEndNodeJunctions(const DbLocationRoutingEdge& entry, const DbLocationId& location, int32_t end);
    // Junctions at the node where entry's edge begins, after previous's.
    bool AddInnerNodeJunctions(
        const DbLocationRoutingEdge& previous, const DbLocationRoutingEdge& entry, const DbLocationId& location);
    // Checks every edge meeting at the node but the two edges of the chain (the same one twice at
    // an end node) as a junction candidate; true when one of them appended.
    bool CheckMeetingEdges(dbReference<DbRoutingNode> node, const DbLocationId& location, bool rampsOnly, int32_t kind,
        dbReference<DbRoutingEdge> chainEdge, dbReference<DbRoutingEdge> otherChainEdge);
    // Appends the junction entries of one edge at one node; true when it appended.
    bool CheckJunctionCandidate(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node,
        const DbLocationId& location, bool rampsOnly, int32_t kind);
    // Whether the edge is closed in one direction and not a ramp.
    static bool IsOneWayNonRamp(dbReference<DbRoutingEdge> edge);
    // Numbers the entries of the junction list.
    void NumberRamps();

    // The side being built: 1 negative, 0 positive.
    void SetSide(uint8_t side) { m_side = side; }
    dbArray<DbLocationJunctionEdge>& GetJunctions() { return m_junctions; }

private:
    // Whether one of the candidate's RDS-TMC codes names the location or one of its neighbours.
    bool CarriesLocationCode(const DbRoutingEdge& edge, const DbLocationId& location, const DbLocationId* positive,
        const DbLocationId* negative);

    uint8_t m_side = 0;
    dbArray<DbLocationJunctionEdge> m_junctions;
    ClusterDbConfig* m_config = nullptr; // not owned
    CountryCodeElement m_release; // supplier release of the GDF data
    FeatureProxyFactoryFI* m_proxyFactory = nullptr; // not owned
    RdsTmcFilter* m_filter = nullptr; // not owned
};
