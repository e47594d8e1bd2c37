#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class DbGuidanceEdge;
class DbLineFeature;
class DbPointFeature;
class FeatureProxyFactoryFI;
class LineFeatureProxyFI;
class RegionalSettingsManagerFI;

// A chain the routing graph cannot hold (a road class without a routing layer): the road import
// stops, and the create step ends the run with the message (what()) and ResultRoutingGuidance.
class RoutingDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds one routing edge in memory from a chain of line features (road elements and ferry
// connections) between two decisions: created from the chain's first line feature, every further one
// folded in (speeds as length-weighted harmonic means, length, TMC and toll flags), then finished
// (ramp speeds inside complex intersections, geometry and octants, traffic lights at the ends). The
// supplier classes read their line feature proxies; the road import stores the record.
//
// Inconsistent source values go to the assertion handler and the stated fallbacks apply (speeds 0,
// layer 0, along); a speed that does not fit a byte is reported and its low byte kept.
class RoutingEdgeProxyFD {
public:
    // Works on routingEdge (may be null) without owning it; reads the regional settings manager of
    // the cluster database's supplier family.
    RoutingEdgeProxyFD(FeatureProxyFactoryFI* proxyFactory, DbRoutingEdge* routingEdge);
    virtual ~RoutingEdgeProxyFD();
    RoutingEdgeProxyFD(const RoutingEdgeProxyFD&) = delete;
    RoutingEdgeProxyFD& operator=(const RoutingEdgeProxyFD&) = delete;

    // Completes the edge after its last line feature; its guidance edges (unless given by
    // SetGuidanceRecords) and nodes must be stored.
    // The caller writes the edge back.
    virtual void Finish();

    // The traffic lights at the edge's nodes, for a caller that made the nodes and knows them: the
    // next Finish takes them instead of reading the nodes.
    void SetNodeTrafficLights(bool atA, bool atB)
    {
        m_lightsKnown = true;
        m_lightAtA = atA;
        m_lightAtB = atB;
    }

    // The edge's guidance edges, for a caller that keeps them in memory until the edge is finished
    // (records[i] the record of m_guidanceEdges[i]): the next Finish reads and cleans them there
    // instead of in the table (DbRoutingEdge::Finalize).
    void SetGuidanceRecords(std::vector<DbGuidanceEdge>* records) { m_guidanceRecords = records; }

    // Drops an owned edge and works on routingEdge without owning it.
    void SetRoutingEdge(DbRoutingEdge* routingEdge);
    DbRoutingEdge* GetRoutingEdge() const { return m_routingEdge; }

    // Whether a ramp counts as part of a complex intersection for the speed rule: always when the
    // country does not examine combined line features; else when a line feature of the edge belongs
    // to an intersection (class 4145) that is flagged as a freeway intersection.
    bool IsInComplexIntersection();

    // The number of routing layers of the cluster database, set by the road import for the layer
    // rules.
    static void SetNumRoutingLayers(int32_t layers) { s_numRoutingLayers = layers; }
    static int32_t GetNumRoutingLayers() { return s_numRoutingLayers; }

protected:
    // A new owned edge with the default values in place of the current one.
    DbRoutingEdge& StartRoutingEdge();
    // Folds one line feature into the edge: its speeds by the direction of traffic flow (speed given
    // for both directions as the line's routing speed), length, TMC flag. Returns along (entered at
    // the line's from point; a mismatch is reported and counts as along).
    bool MergeLineFeature(const DbLineFeature& line, dbReference<DbPointFeature> entryPoint, uint32_t speed);
    // What both families take from the chain's first line feature: the U-turn of a road element
    // (undivided, open both ways, no ramp), the kind of a ferry connection (ferry type 1 a ferry, 2 a
    // train, ferryAndTrain, when not 0, both; any other type is reported; no U-turn), special charge,
    // restrictions, pedestrians, digitising, paving, tunnel, motorway, ISO code and export zone.
    void TakeFirstLineFeature(LineFeatureProxyFI& proxy, const DbLineFeature& line, uint8_t ferryAndTrain);

    FeatureProxyFactoryFI* m_proxyFactory;
    DbRoutingEdge* m_routingEdge;
    bool m_ownsRoutingEdge = false;
    RegionalSettingsManagerFI* m_settingsManager;

private:
    static int32_t s_numRoutingLayers;
    std::unique_ptr<DbRoutingEdge> m_ownedRoutingEdge;
    bool m_lightsKnown = false; // SetNodeTrafficLights, until the next Finish
    bool m_lightAtA = false;
    bool m_lightAtB = false;
    std::vector<DbGuidanceEdge>* m_guidanceRecords = nullptr; // SetGuidanceRecords, until the next Finish
    std::u16string m_isoCountryCode; // the text that the edge's m_isoCountryCode points into
};
