#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <vector>

class DbLineFeature;
class DbRelationship;
class DbRoutingNode;
class NodeMemberships;
template<class T> class dbSpanWrites;

// Decides for every routing node which kind of manoeuvre guidance it needs (m_manoeuvre): 0 none at
// a node of two edges, 3 or 4 on a one-way roundabout by its sense (counter-clockwise, clockwise),
// the supplier's ramp junction (0) and special explication (2) tests, else 1, a general junction.
// Runs after the connection matrices, whose turns two of the tests read.
//
// Records are read and written through cursors of their own (dbException). Malformed roundabouts
// are logged and leave the node to the other tests; other failed checks go to the assertion handler.
class ManoeuvreBuilderFD {
public:
    ManoeuvreBuilderFD() = default;
    virtual ~ManoeuvreBuilderFD();

    // Whether the node is a ramp or plural junction where no edge has more than one allowed
    // continuation (decided: m_manoeuvre written into node).
    virtual bool CheckRampJunction(DbRoutingNode& node, dbReference<DbRoutingNode> reference) = 0;
    // Whether a source relationship of the node's junction names the edge the manoeuvre refers to
    // (decided: m_manoeuvre 2 and m_sourceEdgeIndex written into node).
    virtual bool CheckSpecialExplication(DbRoutingNode& node) = 0;

    // Decides every node still undecided (255), in table order, and writes it back; called once.
    // With memberships (not null) every node is written, with its m_cluster from there (or its own);
    // memberships then keeps none when every node it kept was met.
    void Run(NodeMemberships* memberships = nullptr);
    // Whether the node lies on a one-way roundabout; when it does, every node of three or more edges
    // at the ends of the roundabout's edges gets the roundabout's value, the node too (written into
    // node).
    bool CheckRoundabout(DbRoutingNode& node, dbReference<DbRoutingNode> reference);

protected:
    // The relationships of the code at the junction the node was made from, in order; none for a node
    // made otherwise (m_sourceType not 0). A junction that is not found once is reported.
    static std::vector<dbReference<DbRelationship>> JunctionRelationships(const DbRoutingNode& node, uint16_t code);
    // The ramp junction test of both families, with the family's test of one source line feature:
    // no meeting edge may have more than one allowed continuation, and one of the line features of
    // the node's edges must pass isRampLine.
    static bool CheckRampJunctionWith(
        DbRoutingNode& node, dbReference<DbRoutingNode> reference, bool (*isRampLine)(const DbLineFeature&));

private:
    // The decisions of Run not written yet, while it runs; written before the roundabout test
    // writes other nodes.
    dbSpanWrites<DbRoutingNode>* m_decisions = nullptr;
};
