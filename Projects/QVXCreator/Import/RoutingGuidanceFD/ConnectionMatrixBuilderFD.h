#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ComplexProhibitedManoeuvre.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <memory>

class DbPointFeature;
class DbRoutingEdge;
class DbRelationship;
class DbRoutingNode;
class FeatureProxyFactoryFI;
class NodeMemberships;
class RelationshipProxyFI;
class RelationshipsByCode;
template<class T> class FeatureProxyFD;

// Fills the connection matrices of the routing nodes: which turns between the routing edges that
// meet at a node are allowed. Step 1 (before the clusters) collects the complex prohibited manoeuvres
// of the source's relationships 2101 and 2103 and makes their clone edges; step 2 (after them) sorts
// every node's meeting edges (own cluster first), forbids the U-turns of border nodes and of two-way
// ramps where only ramps meet, the prohibited manoeuvres of three parts and the supplier's rules,
// and then writes the complex manoeuvres into the matrices.
//
// Records are read and written through cursors of their own; dbException for references the
// databases do not hold. Failed expectations of the data go to the assertion handler and the work
// goes on; the counts are logged.
class ConnectionMatrixBuilderFD {
public:
    ConnectionMatrixBuilderFD();
    virtual ~ConnectionMatrixBuilderFD();
    ConnectionMatrixBuilderFD(const ConnectionMatrixBuilderFD&) = delete;
    ConnectionMatrixBuilderFD& operator=(const ConnectionMatrixBuilderFD&) = delete;

    // Supplier rules of one junction node (the node record in memory, its point feature); none here.
    // Step 2 reads of the node only its meeting edges, matrix, cluster, source and m_outside, and
    // writes back its meeting edges and matrix.
    // Of a point feature in no relationship only the combined id is given, the other fields unread.
    virtual void ApplySupplierRules(
        DbRoutingNode& node, dbReference<DbRoutingNode> nodeReference, const DbPointFeature& junction);
    // Whether the supplier uses a relationship of that code at all.
    virtual bool AcceptRelationship(uint16_t relationshipCode, dbReference<DbRelationship> relationship) = 0;

    void SetProxyFactory(FeatureProxyFactoryFI* proxyFactory) { m_proxyFactory = proxyFactory; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    // The stage's relationships by code (not owned); without them the step reads its own.
    void SetRelationshipsByCode(RelationshipsByCode* byCode) { m_relationshipsByCode = byCode; }

    // Step 1.
    void CreateComplexManoeuvres();
    // Step 2; memberships (not null) holds the nodes' clusters that their records do not hold yet.
    void BuildNodeMatrices(const NodeMemberships* memberships = nullptr);

    // The matrix of one junction node (source type 0): border nodes, ramps, relationships of three
    // parts, supplier rules. The node record is changed in memory.
    void CreateJunctionMatrix(DbRoutingNode& node, dbReference<DbRoutingNode> nodeReference);
    // Writes one manoeuvre path into the matrices of the nodes along it (recursive over its children).
    void ImplementComplexManoeuvre(uint32_t startEdge, const ComplexProhibitedManoeuvre::Path& path);

    // Whether the edge can be driven away from (leaving) or towards the node.
    static bool IsPassable(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node, bool leaving);

    const WkArrayExtL<ComplexProhibitedManoeuvre*>& GetComplexManoeuvres() const { return m_complexManoeuvres; }
    uint32_t GetUnusedForVehicleCount() const { return m_unusedForVehicle; }
    uint32_t GetCloneCount() const { return m_cloneCount; }
    uint32_t GetMergeCount() const { return m_mergeCount; }

protected:
    // Loads a relationship into the step's relationship proxy and gives its record.
    const DbRelationship* LoadRelationship(dbReference<DbRelationship> relationship);

private:
    // The step's relationship proxy from the proxy factory (a missing factory is reported: false).
    bool StartRelationshipProxy();
    // Collects one relationship of more than 3 parts (the builder's map of start edges).
    void CollectComplexManoeuvre(const DbRelationship& relationship, void* startEdgeMap);
    void DeleteComplexManoeuvres();

    WkArrayExtL<ComplexProhibitedManoeuvre*> m_complexManoeuvres; // owned, in creation order
    uint32_t m_unusedForVehicle = 0;
    uint32_t m_cloneCount = 0;
    uint32_t m_mergeCount = 0;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    std::unique_ptr<RelationshipProxyFI> m_relationshipProxy;
    FeatureProxyFD<DbRelationship>* m_relationships = nullptr; // m_relationshipProxy as a record holder
    RelationshipsByCode* m_relationshipsByCode = nullptr;
};
