#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <vector>

class DbGuidanceEdge;
class DbLineFeature;
struct DbGuidanceLineFeature;
class DbRoadName;
class DbRoutingCluster;
class DbRoutingNode;
class DbSupraRoutingEdge;
class DbSupraRoutingNode;
class DbTrafficPattern;
template<class T> class dbCursor;

// An edge of the routing graph between two routing nodes. Indexes that some stages search by are
// made at run time: m_layer, m_exportZone, m_rect, m_hasTMCInfo.
//
// The operations read the records they need through cursors of their own. Reading a record through
// a null reference, or one that its table does not hold, raises dbException; failed consistency
// checks are reported to the assertion handler and the operation goes on as its comment says.
// Positions are Mercator metres; bearings are radians in [0, 2 pi), clockwise from north.
class DbRoutingEdge {
public:
    dbReference<DbRoutingNode> m_nodeA; // node at end A
    dbReference<DbRoutingNode> m_nodeB; // node at end B
    dbReference<DbRoadName> m_roadName; // names of the road, or null
    dbArray<dbReference<DbGuidanceEdge>> m_guidanceEdges; // guidance edges along the edge, from A to B
    uint8_t m_avgSpeedAtoB = 0; // average speed from A to B (km/h, 0: closed)
    uint8_t m_avgSpeedBtoA = 0; // average speed from B to A (km/h, 0: closed)
    uint32_t m_length = 0; // length in metres
    uint8_t m_octantA = 0; // direction octant at end A
    uint8_t m_octantB = 0; // direction octant at end B
    bool m_ferry = false; // ferry
    bool m_train = false; // train
    bool m_tollRoad = false; // toll road
    bool m_specialCharge = false; // special charge
    bool m_tunnel = false; // tunnel
    bool m_uTurnPossible = true; // U-turn possible
    bool m_throughTraffic = true; // through traffic allowed
    bool m_motorway = false; // motorway
    uint8_t m_layer = 0; // routing layer
    dbRectangle m_rect; // bounding rectangle
    dbReference<DbRoutingCluster> m_cluster; // the routing cluster that holds it
    const char16_t* m_isoCountryCode = nullptr; // ISO country code
    bool m_hasTMCInfo = false; // has TMC information
    dbArray<DbHouseNumberRange> m_houseNumbers; // house number ranges along the edge
    uint32_t m_exportZone = 0; // export zone number
    bool m_pedestrians = true; // pedestrians allowed
    dbReference<DbRoutingEdge> m_oppositeLane; // the edge of the opposite carriageway, or null
    bool m_timeRestricted = false; // time restriction
    bool m_seasonRestricted = false; // seasonal restriction
    bool m_outside = false; // stands for a connection outside the clusters of this database
    uint32_t m_targetId = 0; // output id used when m_outside is set
    dbReference<DbRoutingEdge> m_cloneOf; // the edge of which it is a clone, or null
    dbReference<DbSupraRoutingEdge> m_partOfSupraEdge; // the supra routing edge that contains it, or null
    dbReference<DbSupraRoutingNode> m_partOfSupraNode; // the supra routing node that contains it, or null
    bool m_paved = true; // paved
    bool m_fullyDigitized = true; // fully digitised
    bool m_urban = true; // urban
    dbArray<dbReference<DbTrafficPattern>> m_trafficPatternsAtoB; // traffic patterns from A to B
    dbArray<dbReference<DbTrafficPattern>> m_trafficPatternsBtoA; // traffic patterns from B to A
    uint8_t m_minimumMapLayer = 255; // minimum map layer

    // --- Output ids (RoutingOutputId) and indexes ---

    // m_targetId when the edge is m_outside; otherwise the id of its position in its cluster's
    // m_routingEdges. Ids that the file cannot hold are reported (RoutingOutputId).
    static uint32_t GetTargetId(dbReference<DbRoutingEdge> edge);
    // GetTargetId split into layer (bits 29-31), cluster number (bits 8-26) and index (bits 0-7);
    // returns the index.
    static int32_t SplitTargetId(
        dbReference<DbRoutingEdge> edge, uint8_t& layer, int32_t& clusterNumber, int32_t& index);
    // Creates the run-time indexes on m_layer, m_exportZone, m_rect and m_hasTMCInfo, in this order;
    // true only when this call created all four.
    static bool CreateIndexes();

    // --- Building ---

    // Appends the guidance edge; m_rect becomes its bounding box for the first one, else grows by it.
    void AddGuidanceEdge(const DbGuidanceEdge& guidanceEdge, dbReference<DbGuidanceEdge> reference);
    // Inserts a copy of this edge (self is its reference) with m_cloneOf = self and adds the copy to
    // the meeting edges of both nodes, which are written back. An edge whose two nodes are the same is
    // reported (and its node gets the clone twice). Returns the copy's reference.
    dbReference<DbRoutingEdge> Clone(dbReference<DbRoutingEdge> self) const;
    // Cleans the geometry of the guidance edges (which are written back or, when a routing edge has
    // several and one is left with a single point, deleted) and sets m_octantA and m_octantB from the
    // bearings over 15 m (7 - octant with mirrorOctants), lengthens ramps by a fifth outside the USA
    // when lengthenRamps is set, and sets m_urban. The caller writes this edge back. Messages go to
    // the logger under 0x20000004.
    void Finalize(bool mirrorOctants, bool lengthenRamps);
    // Finalize of an edge whose guidance edges the caller keeps in memory until it inserts them,
    // guidance[i] the record of m_guidanceEdges[i]: they are cleaned there (one removed leaves both
    // lists) and the table is neither read nor written.
    void Finalize(bool mirrorOctants, bool lengthenRamps, std::vector<DbGuidanceEdge>& guidance);

    // --- Properties from the guidance edges ---

    // The guidance edges are read from the table, or taken from guidance, the records of
    // m_guidanceEdges in their order, where a function takes them.
    bool IsRamp() const;
    bool IsRamp(const std::vector<DbGuidanceEdge>& guidance) const;
    bool IsRoundabout() const;
    // Whether the urban guidance edges are at least as long together as the others (true without any).
    bool IsMostlyUrban() const;
    bool IsMostlyUrban(const std::vector<DbGuidanceEdge>& guidance) const;
    // Sum of the guidance edges' lengths in metres.
    uint32_t GetGuidanceLength() const;
    bool IsClone() const { return !m_cloneOf.isNull(); }
    // The internal country id of m_isoCountryCode (low 8 bits of DbCountryCode::GetIdByISO3Code),
    // 0 for an empty code.
    uint8_t GetCountryCodeId() const;
    // The bearing of the edge where it leaves node A (atA) or node B: from the end point towards the
    // farthest point of the geometry that lies no more than maxMetres along it from there, and at
    // least the point next to the end. Without a usable direction (no guidance point, or all points
    // within reach equal to the end point) the zero vector is logged under 0x20000001, reported, and
    // the result is pi / 2.
    double GetBearing(bool atA, int32_t maxMetres) const;
    double GetBearing(bool atA, int32_t maxMetres, const std::vector<DbGuidanceEdge>& guidance) const;
    // The direction in which the edge leaves node A (atNodeA) or node B: GetBearing of that end.
    double GetAngleAtNode(bool atNodeA, int32_t maxMetres) const { return GetBearing(atNodeA, maxMetres); }
    // Appends the source line features of all guidance edges, in order.
    void CollectLineFeatures(dbArray<DbGuidanceLineFeature>& lineFeatures) const;

    // --- Source line features ---

    // Whether a guidance edge lists the line feature's combined id.
    bool CarriesLineFeature(uint64_t combinedId) const;
    // The first guidance edge that lists the combined id, null when none does.
    dbReference<DbGuidanceEdge> FindGuidanceEdgeOfLineFeature(uint64_t combinedId) const;
    // The first routing edge, among those whose m_rect overlaps the line feature's m_rect, that
    // carries the line feature; null when none does.
    static dbReference<DbRoutingEdge> FindByLineFeature(const DbLineFeature& lineFeature);
    // Distance in metres from the start of the edge to the point, along the line features of the
    // guidance edges (read from the GDF database) up to the given one; -1 when that line feature is
    // not part of the edge or the point projects onto none of its segments. A combined id that does
    // not name exactly one line feature is reported (none: the feature adds no length).
    int32_t GetOffsetOnLineFeature(int32_t x, int32_t y, dbReference<DbLineFeature> lineFeature) const;

    // --- Position searches ---

    // Distance in metres from the point to the nearest guidance edge geometry, with that guidance
    // edge's index and the foot point on it; 0xFFFFFFFF (outputs untouched) without guidance edges.
    uint32_t DistanceToPoint(int32_t x, int32_t y, int32_t& guidanceEdgeIndex, DbCoord& foot) const;
    // The same, reading the guidance edges' points through geometry (a cursor that reads
    // m_coordList), which a search keeps for all its candidates.
    uint32_t DistanceToPoint(
        int32_t x, int32_t y, int32_t& guidanceEdgeIndex, DbCoord& foot, dbCursor<DbGuidanceEdge>& geometry) const;
    // DistanceToPoint of the stored routing edge, from the points that the database keeps in memory
    // for the nearest-edge search when it keeps them (see RoutingEdgeShapes), else read from the
    // file: for a search that measures many candidates. A reference the table does not hold raises
    // dbException.
    static uint32_t DistanceOfStoredEdge(
        dbReference<DbRoutingEdge> edge, int32_t x, int32_t y, int32_t& guidanceEdgeIndex, DbCoord& foot);
    // The nearest routing edge among those whose m_rect overlaps the square of half side radius
    // around the point and that lie on the layer (layer 0 to 7; any other value, -1 included: every
    // layer below 6). Null with distance and guidance edge index -1 when there is none; ties go to
    // the first in selection order.
    static dbReference<DbRoutingEdge> FindNearest(int32_t x, int32_t y, int32_t radius, uint32_t& distance,
        int32_t& guidanceEdgeIndex, DbCoord& foot, int32_t layer = -1);
    // Replaces the array's contents by the routing edges whose m_rect overlaps the square of half
    // side radius around the point and that lie on the layer (0 to 7; any other value: every layer),
    // in selection order.
    static void FindInBox(
        dbArray<dbReference<DbRoutingEdge>>& edges, int32_t x, int32_t y, int32_t radius, int32_t layer);
    // An edge of FindInBox with what LowerBoundOfStoredEdge needs: for a search that measures the
    // edges one by one and wants only those nearer than its best so far.
    struct BoxedEdge {
        dbReference<DbRoutingEdge> edge;
        dbRectangle rect; // its box in the spatial index, corners sorted
        double overhang = -1; // how far its points lie outside rect at most; negative: unknown
    };
    // The edges of FindInBox on every layer, in the same order, with their boxes from the in-memory
    // copy of the spatial index where the database keeps the shapes of the edges (else without a
    // box, which bounds nothing).
    static void FindInBox(std::vector<BoxedEdge>& edges, int32_t x, int32_t y, int32_t radius);
    // A lower bound of DistanceOfStoredEdge of the edge from the point, as long as neither table
    // is written after FindInBox; 0 for an edge without a box.
    static uint32_t LowerBoundOfStoredEdge(const BoxedEdge& edge, int32_t x, int32_t y);

    // --- Two edges at a node ---

    // The node at the other end; a node that is not an end is reported and gives null.
    dbReference<DbRoutingNode> GetOtherNode(dbReference<DbRoutingNode> node) const;
    // The node that the two edges share. Edges that share both nodes give the node that a one-way
    // closure marks (reported, node A of the first, when none does); edges that share none are
    // reported and give null.
    static dbReference<DbRoutingNode> GetCommonNode(
        dbReference<DbRoutingEdge> first, dbReference<DbRoutingEdge> second);
    // Whether the two edges meeting at node may be joined into one: both are closed or open alike in
    // each direction through the node, and the node allows the turns between them that can be driven.
    static bool IsTransitionAllowed(
        dbReference<DbRoutingEdge> first, dbReference<DbRoutingEdge> second, dbReference<DbRoutingNode> node);
    // Sort order of two edges by the m_drawingCategory of each one's first guidance edge, ascending:
    // -1, 0 or 1. An edge without guidance edges is reported and sorts as category 0.
    static int CompareByDrawingCategory(
        const dbReference<DbRoutingEdge>* first, const dbReference<DbRoutingEdge>* second);

    DB_RECORD_CLASS();
};
