#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class DbRoutingEdge;
class DbRoutingNode;
class FeatureProxyFactoryFI;
class PermanentStorage;
class PSTBorderNode;
template<class T> class dbCursor;

// Builds the supra layer over routing layer 0: every maximal chain of mergeable layer-0 edges through
// nodes of two layer-0 edges becomes a supra edge, the nodes at its ends supra nodes; an intersection
// feature of several layer-0 edges becomes one complex supra node with its inner paths; border
// points between separately compiled zones get border supra nodes and edges numbered through the
// permanent store, so that neighbouring map files agree on them. Then the supra clusters and the
// supra connection matrices.
//
// Records are read and written through cursors of their own (dbException); the store's errors are
// PSTException. Failed checks go to the assertion handler and the work goes on; skipped intersections
// are logged.
class SupraLayerHandler {
public:
    SupraLayerHandler();
    virtual ~SupraLayerHandler();
    SupraLayerHandler(const SupraLayerHandler&) = delete;
    SupraLayerHandler& operator=(const SupraLayerHandler&) = delete;

    // Neither is owned.
    void SetProxyFactory(FeatureProxyFactoryFI* proxyFactory) { m_proxyFactory = proxyFactory; }
    void SetPermanentStorage(PermanentStorage* store) { m_permanentStorage = store; }

    void Start();

    // Collapses every intersection feature (4145) of three or more internal layer-0 edges at a node
    // into one complex supra node, unless it touches a border node, would make a tear drop or is
    // reached by an allowed turn from a higher layer.
    void CreateComplexSupraNodes();
    // The supra edge of the chain through the layer-0 edge, with its end supra nodes. The chain's
    // routing edges get their m_partOfSupraEdge at WriteChainEdges, and its end supra nodes their
    // meeting supra edges (a new supra node is inserted there).
    void BuildSupraEdge(dbReference<DbRoutingEdge> edge);
    // Writes m_partOfSupraEdge of the routing edges of the chains built so far, and their supra nodes.
    void WriteChainEdges();
    // The border supra nodes and edges of the border routing nodes, from the store's numbering.
    void CreateSupraBorderElements();
    // Marks the supra node as the border node of the store's side.
    void MakeBorderSupraNode(
        dbReference<DbSupraRoutingNode> supraNode, const PSTBorderNode& side, int32_t x, int32_t y, bool outside);

private:
    // The supra node of the routing node: the one in the node map, else a new one entered there (and
    // in the border node map when the routing node is outside or on the border layer).
    dbReference<DbSupraRoutingNode> SupraNodeAt(dbReference<DbRoutingNode> node);
    bool ContinuesChain(dbReference<DbRoutingNode> node);
    // edges: a chain walk's cursor over the routing edges' nodes and zones, left on next, so that the
    // walk's next call finds its edge there.
    bool MayFollow(dbCursor<DbRoutingEdge>& edges, dbReference<DbRoutingEdge> edge, dbReference<DbRoutingEdge> next,
        dbReference<DbRoutingNode> node, dbReference<DbRoutingNode> reference);
    bool IsOwnZone(uint32_t zone) const;
    // Adds the supra edge of a chain to its end supra node, in memory until WriteChainEdges.
    void AddChainSupraEdge(dbReference<DbSupraRoutingNode> supraNode, dbReference<DbSupraRoutingEdge> supraEdge);

    WkMapExtL<uint32_t, uint32_t, uint32_t, uint32_t> m_nodeMap; // routing node -> supra node
    WkMapExtL<uint32_t, uint32_t, uint32_t, uint32_t> m_edgeMap; // routing edge -> supra edge (0: inside a node)
    WkMapExtL<uint32_t, uint32_t, uint32_t, uint32_t> m_borderNodeMap; // supra node -> routing node
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    PermanentStorage* m_permanentStorage = nullptr;
    WkArrayExtL<uint32_t> m_ownZones; // the zones of this run, from the GDF configuration
    std::vector<std::pair<oid_t, oid_t>> m_chainEdges; // routing edge, supra edge: until WriteChainEdges
    // Until WriteChainEdges as well: the supra nodes that the chains made, with their object ids in the
    // order of the ids (each reserved as its node is made), and the supra edges that the chains added to
    // supra nodes made before (the complex ones), in the order they were added. Nothing reads a supra
    // node while the chains are built.
    std::vector<std::pair<oid_t, DbSupraRoutingNode>> m_chainSupraNodes;
    std::map<oid_t, std::vector<oid_t>> m_addedSupraEdges;
};
