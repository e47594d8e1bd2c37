#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RelationshipParts.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/BorderNodeInfo.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/FerryPortConnectorFI.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>

class ClusterDbConfig;
class ConnectionMatrixBuilderFD;
class FeatureProxyFactoryFI;
class NodeMemberships;

// The supplier family's part of the routing and guidance stage: road import (per family), node
// splitting and the ferry checks, and the steps that build the guidance data and the connection
// matrices through the family's builders. Road import fills the long ferry edges, the border
// junctions and the nodes with too many edges, which the later steps consume.
//
// Records are read and written through cursors of their own (dbException); failed checks go to the
// assertion handler and the step goes on; each step logs its counts.
class RoutingGuidanceHandlerFD : public FerryPortConnectorFI {
public:
    RoutingGuidanceHandlerFD();
    // Deletes the connection matrix builder when it is still there, and the border junctions left.
    ~RoutingGuidanceHandlerFD() override;
    RoutingGuidanceHandlerFD(const RoutingGuidanceHandlerFD&) = delete;
    RoutingGuidanceHandlerFD& operator=(const RoutingGuidanceHandlerFD&) = delete;

    virtual void ImportRoads() = 0;
    virtual void CreateLaneInfo() = 0;
    // The guidance builders of the family; none here.
    virtual void CreateJunctionViews();
    virtual void CreateThroughRouteInfo();
    virtual void CreateSignInfo();
    // Gives the connection matrix builder the proxy factory and runs its first step.
    virtual void CreateConnectionMatrices();
    // Runs the builder's second step and deletes it; memberships (not null) holds the nodes' clusters
    // that the clusterer did not write yet.
    virtual void FinishConnectionMatrices(const NodeMemberships* memberships = nullptr);
    virtual void CreateStraightOnInfo();

    // Keeps every routing node at 15 meeting edges or fewer: a node of more gets a new node at its
    // place for the edges from index 14 on, reached through a connector edge of length 0.
    void SplitNodes();
    // Looks for a route from every long ferry edge to routing layer 0 (FerryPortConnectorFI).
    void CheckFerryRoutes();

    void SetConfig(ClusterDbConfig* settings) { m_settings = settings; }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    ClusterDbConfig* GetConfig() const { return m_settings; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    ConnectionMatrixBuilderFD* GetConnectionMatrixBuilder() const { return m_connectionMatrixBuilder; }
    WkArrayExtL<BorderNodeInfo*>& GetBorderNodes() { return m_borderNodes; }

    // More meeting edges than this send a node to the splitting.
    static constexpr int32_t kMaxMeetingEdges = 15;

    WkArrayExtL<uint32_t> m_ferryEdges; // ferry edges longer than 4000 m
    FeatureProxyFactoryFI* m_proxyFactory = nullptr; // not owned
    ConnectionMatrixBuilderFD* m_connectionMatrixBuilder = nullptr; // owned; made by the family's constructor
    WkArrayExtL<BorderNodeInfo*> m_borderNodes; // owned entries
    WkMapExtL<uint32_t, uint32_t, uint8_t, uint8_t> m_overfullNodes; // used as a set
    ClusterDbConfig* m_settings = nullptr; // not owned: the compilation settings (import rectangle)
    RelationshipsByCode m_relationshipsByCode; // the source's, for the builders of the guidance data
};
