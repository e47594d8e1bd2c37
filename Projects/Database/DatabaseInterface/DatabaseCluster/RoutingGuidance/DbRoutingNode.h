#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbNewNode;
class DbPointFeature;
class DbRoutingCluster;
class DbRoutingEdge;
class DbSupraRoutingEdge;

// One entry of a connection matrix with penalties.
struct DbPenaltyConnection {
    uint16_t m_length = 0; // length
    uint8_t m_speedLimit = 0; // speed limit

    DB_STRUCT_CLASS();
};

// A node of the routing graph. The positions in m_meetingEdges, followed by those in
// m_meetingSupraEdges, number the rows and columns of its connection matrix.
//
// Connection matrix types: 0 none yet (every turn allowed), 1 simple, 2 with penalties. Row t of the
// simple matrix holds bit f set when the turn from the edge at position f into the edge at position
// t is allowed. A row has 32 bits and the matrix has the rows it was given (one per meeting edge when
// it was made, one more per supra edge added since): a turn that lies outside them is not restricted.
// A restriction that would lie outside them is reported and not recorded.
//
// The matrix operations change this record in memory; the caller writes it back. Failed checks go to
// the assertion handler; messages to the logger.
class DbRoutingNode {
public:
    DbRoutingNode() = default;
    // A node made from a junction of the GDF database: m_sourceId is its combined id, m_sourceType 0,
    // and m_coord the position of its one topological node, which is read. A junction with other
    // than one node, and a node whose m_rect is not a single point (each axis), are reported; without
    // a node m_coord stays (0, 0).
    DbRoutingNode(const DbPointFeature& junction, bool trafficLight);
    // The same from what a caller keeps of the junction: its combined id, the number of its nodes
    // and the first of them.
    DbRoutingNode(uint64_t sourceId, size_t nodeCount, dbReference<DbNewNode> firstNode, bool trafficLight);

    dbArray<dbReference<DbRoutingEdge>> m_meetingEdges; // the routing edges that meet at the node
    dbArray<dbReference<DbSupraRoutingEdge>> m_meetingSupraEdges; // the supra routing edges that meet at it
    uint8_t m_connectionMatrixType = 0; // 0 none, 1 simple, 2 with penalties
    dbArray<uint32_t> m_simpleConnectionMatrix; // one 32-bit row per meeting edge
    dbArray<dbArray<DbPenaltyConnection>> m_penaltyConnectionMatrix; // one row per meeting edge
    bool m_trafficLight = false; // traffic light at the node
    uint8_t m_manoeuvre = 255; // manoeuvre kind
    uint8_t m_sourceEdgeIndex = 0; // index of the source edge
    dbReference<DbRoutingCluster> m_cluster; // the routing cluster that holds it
    uint64_t m_sourceId = 0; // combined id of the source point feature
    uint8_t m_sourceType = 2; // kind of source
    dbArray<uint64_t> m_internalLineFeatureList; // combined ids of the source line features inside the node
    bool m_outside = false; // stands for a connection outside the clusters of this database
    uint32_t m_targetId = 0; // output id used when m_outside is set
    DbCoord m_coord; // position

    // --- Output id ---

    // m_targetId when the node is m_outside; otherwise the id of its position in its cluster's
    // m_routingNodes. Ids that the file cannot hold are reported (RoutingOutputId).
    static uint32_t GetTargetId(dbReference<DbRoutingNode> node);

    // --- Meeting edges ---

    // Appends the edge; with more than 30 meeting edges and supra edges already, logs a warning under
    // 0x20000001 first. The connection matrix is not extended. Returns true.
    bool AddMeetingEdge(dbReference<DbRoutingEdge> edge);
    // Appends the supra edge while the node has fewer than 31 meeting edges and supra edges, with an
    // all-ones row when the matrix is simple, and returns true. Otherwise logs an error under
    // 0x20000008, reports, and returns false without adding.
    bool AddMeetingSupraEdge(dbReference<DbSupraRoutingEdge> supraEdge);
    // Reorders m_meetingEdges: the edges of the node's own cluster first, in their order, then the
    // others in reverse order. A node without a cluster is reported first. The matrix is not touched.
    void SortMeetingEdges();
    // The same with the cluster of each meeting edge given, edgeClusters[i] that of m_meetingEdges[i]
    // (for a caller that keeps them in memory); no record is read.
    void SortMeetingEdges(const dbReference<DbRoutingCluster>* edgeClusters);
    int32_t CountMeetingEdgesOnLayer(uint8_t layer) const;
    // The first meeting edge on the layer other than exceptEdge, null when none.
    dbReference<DbRoutingEdge> FindMeetingEdgeOnLayer(uint8_t layer, dbReference<DbRoutingEdge> exceptEdge) const;
    // Position of the first meeting edge that carries the line feature and is no clone, -1 when none.
    int32_t FindMeetingEdgeWithLineFeature(uint64_t combinedId) const;
    // Whether the node is m_outside or its cluster lies on layer 7.
    bool IsOutsideOrOnTopLayer() const;

    // --- Connection matrix ---

    // Makes a matrix of the type when the node has none: type 1 one all-ones row per meeting edge
    // (more than 32 meeting edges are reported), type 2 n rows of n entries (length 0, speed limit
    // 15). Any other type is reported.
    void InitConnectionMatrix(uint8_t type);
    // Forbids the turn from the edge at position from into the edge at position to, making the simple
    // matrix first when there is none. Positions that are not below the number of meeting edges and a
    // matrix that is not simple are reported and change nothing.
    void ProhibitTurn(int32_t from, int32_t to);
    // The same by the edges; an edge that is not a meeting edge is reported and changes nothing.
    void ProhibitTurn(dbReference<DbRoutingEdge> fromEdge, dbReference<DbRoutingEdge> toEdge);
    // Forbids the turns from fromEdge into toEdge and into every meeting edge other than exceptEdge
    // that is a clone of toEdge. A fromEdge that is not a meeting edge is reported.
    void ProhibitTurnsInto(
        dbReference<DbRoutingEdge> fromEdge, dbReference<DbRoutingEdge> toEdge, dbReference<DbRoutingEdge> exceptEdge);
    // Makes the edge at position destination turn like the edge at source: row destination becomes row
    // source, bit destination of every row is cleared where bit source is clear, and the U-turn of
    // source carries over. Nothing without a matrix; a matrix that is not simple is reported; positions
    // outside the matrix are reported and change nothing.
    void CopyTurnRestrictions(int32_t source, int32_t destination);
    // The same by the edges; an edge that is not a meeting edge is logged under 0x20000008 and
    // reported, and nothing is copied.
    void CopyTurnRestrictions(dbReference<DbRoutingEdge> sourceEdge, dbReference<DbRoutingEdge> destinationEdge);
    // The same into a meeting supra edge, whose position counts after all meeting edges.
    void CopyTurnRestrictionsToSupraEdge(
        dbReference<DbRoutingEdge> sourceEdge, dbReference<DbSupraRoutingEdge> destinationSupraEdge);
    // Whether a vehicle may turn at the node from the meeting edge at position from into the one at
    // position to: the simple matrix allows it, the from edge can be driven towards the node and the
    // to edge away from it. A penalty matrix is not consulted. A position that names no meeting edge
    // is reported and gives false.
    static bool IsTurnAllowed(dbReference<DbRoutingNode> node, int32_t from, int32_t to);
    // The same by the edges; an edge that is not a meeting edge is reported and gives false.
    static bool IsTurnAllowed(
        dbReference<DbRoutingNode> node, dbReference<DbRoutingEdge> fromEdge, dbReference<DbRoutingEdge> toEdge);
    // The parts of IsTurnAllowed, for a caller that keeps the records in memory: the node's own
    // (positions that name meeting edges, else reported and false; the simple matrix allows the
    // turn), and the meeting edges' (the arriving edge can be driven towards the node, the leaving
    // one away from it).
    struct TurnEdge {
        dbReference<DbRoutingNode> nodeA;
        dbReference<DbRoutingNode> nodeB;
        uint8_t speedAtoB = 0;
        uint8_t speedBtoA = 0;
    };
    bool MatrixAllowsTurn(int32_t from, int32_t to) const;
    static bool CanArrive(const TurnEdge& edge, dbReference<DbRoutingNode> node);
    static bool CanLeave(const TurnEdge& edge, dbReference<DbRoutingNode> node);
    // DbRoutingEdge::IsTransitionAllowed with the two edges' ends and speeds given, for a caller that
    // keeps them in memory: the node is read once, for the fields its turns take.
    static bool IsTransitionAllowed(dbReference<DbRoutingNode> node, dbReference<DbRoutingEdge> first,
        const TurnEdge& firstEnds, dbReference<DbRoutingEdge> second, const TurnEdge& secondEnds);

    DB_RECORD_CLASS();
};
