#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/GrowingList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class DbGuidanceEdge;
class DbRoutingEdge;
class dbDatabase;
class dbTable;

// What the nearest-edge search (DbRoutingEdge::FindNearest) reads of its candidates, kept in memory
// for every routing and guidance edge of an open database: the layer and guidance edges of each
// routing edge, the points of each guidance edge. The first search after the database was opened
// makes it, reading both tables (or a step that reads them whole hands it their records: Gather),
// and the database keeps it until it closes; it follows every later write of either table
// (dbTableFollower), so it always holds what the file holds.
//
// The records of both tables are entries of one list in object id order. A routing edge and its
// guidance edges are inserted one after the other, so their entries mostly share a bucket, and
// one lookup of a candidate brings the entries of its guidance edges into the cache too.
class RoutingEdgeShapes : public dbTableFollower {
public:
    // The shapes that the database keeps, made now when it keeps none. Null when the database does
    // not hold both tables or when the shapes could not be kept (no memory left, a record too large
    // for them, or object ids that the two tables share): the search then reads the file. Errors of
    // the database raise dbException.
    static RoutingEdgeShapes* Of(dbDatabase& database);

    RoutingEdgeShapes(const dbTable& routingEdges, const dbTable& guidanceEdges);
    ~RoutingEdgeShapes() override;

    // For a step that reads both tables whole itself (the clusterer), which saves the shapes their
    // own read: Gather gives empty shapes when the database keeps none yet (else null, and Of gives
    // the kept ones); the step hands over every record of both tables in the order of the ids
    // across them, read with at least kRoutingEdgeFields or kGuidanceEdgeFields, writing neither
    // table meanwhile, and then Keep makes the database keep them and returns what Of would.
    static std::unique_ptr<RoutingEdgeShapes> Gather(dbDatabase& database);
    void GatherEdge(oid_t oid, const DbRoutingEdge& edge) { gather(*m_routingEdges, oid, &edge); }
    void GatherGuidance(oid_t oid, const DbGuidanceEdge& edge) { gather(*m_guidanceEdges, oid, &edge); }
    static RoutingEdgeShapes* Keep(dbDatabase& database, std::unique_ptr<RoutingEdgeShapes> gathered);
    static constexpr const char* kRoutingEdgeFields = "m_layer, m_guidanceEdges, m_rect";
    static constexpr const char* kGuidanceEdgeFields = "m_coordList";

    // A routing edge: its layer and the object ids of its guidance edges.
    struct Edge {
        bool held = false; // false: the table holds no routing edge of this id
        uint8_t layer = 0;
        const oid_t* guidanceEdges = nullptr;
        size_t count = 0;
    };
    // A guidance edge: its points.
    struct Points {
        bool held = false; // false: the table holds no guidance edge of this id
        const DbCoord* points = nullptr;
        size_t count = 0;
    };
    // Look up the records of count ids at once, one result per id, valid until the next write. The
    // memory reads of the lookups are under way together (and those of the points, for
    // FindPoints): a search asks for all its candidates in one call.
    void FindEdges(const oid_t* oids, size_t count, Edge* edges) const;
    void FindPoints(const oid_t* oids, size_t count, Points* points) const;

    // How far at most (map units) a point of a routing edge's guidance edges lies outside the
    // edge's m_rect (corners sorted); false when the shapes cannot tell since a guidance edge was
    // removed or gained its first points. Routing edges that hold a guidance edge that the shapes
    // do not hold (a null or dangling reference), and those whose points lie more than
    // kOutlierOverhang outside their box, are not bounded by it: IsUnbounded. So that a few edges
    // with a stale box do not make every search test every candidate.
    static constexpr double kOutlierOverhang = 32;
    bool GetOverhang(double& overhang) const;
    bool IsUnbounded(oid_t routingEdge) const;

    // The fields that follow() takes: writes of other fields (the geocoding's names, the
    // clusterer's m_cluster) do not touch the shapes.
    std::string keptFields(const dbTable& table) const override;
    void written(const dbTable& table, oid_t oid, const void* record) override;
    void removed(const dbTable& table, oid_t oid) override;
    void removedAll(const dbTable& table) override;

private:
    enum Kind : uint32_t { RoutingEdge = 0, GuidanceEdge = 1 };
    // A record: a routing edge's guidance edges (a single one in place of the start) with its layer
    // as tag, or a guidance edge's points.
    struct Entry {
        oid_t oid;
        uint32_t start; // in m_ids or m_points, or the one guidance edge of a routing edge
        uint32_t count : 23; // kRemoved for a removed record
        uint32_t kind : 1;
        uint32_t tag : 8;
    };
    static const uint32_t kRemoved = (1u << 23) - 1;

    void load(dbDatabase& database);
    // The end of a load: the routing edges whose guidance edges came after them bounded, the lists
    // trimmed.
    void finishLoad();
    // follow() of a record while loading; a record that the shapes cannot hold breaks them.
    void gather(const dbTable& table, oid_t oid, const void* record);
    // Grows the overhang by how far the routing edge's points lie outside rect, or counts the
    // edge as unbounded; while loading, a guidance edge of a larger id is yet to come (pending).
    void bound(oid_t oid, const dbRectangle& rect, bool loading);
    // Adds how far the points of a guidance edge moved to its drift.
    void moved(oid_t oid, const DbCoord* before, size_t beforeCount, const DbCoord* after, size_t afterCount);
    // Throws std::length_error for a record that the entries cannot hold (too many values, or an
    // id that the other table holds).
    void follow(const dbTable& table, oid_t oid, const void* record, bool loading = false);
    void write(oid_t oid, Kind kind, uint8_t tag, const oid_t* ids, const DbCoord* points, size_t count);
    void remove(oid_t oid, Kind kind);
    void removeKind(Kind kind);
    void fail();

    const Entry* find(oid_t oid, Kind kind) const;
    // Calls found(i, entry or null) for each of the count ids, the reads of each step started for
    // a group of ids before the first of them is used.
    template<class Found> void findAll(const oid_t* oids, size_t count, Kind kind, Found found) const;
    Entry* entryOf(oid_t oid);
    Entry& append(oid_t oid);
    bool inIds(const Entry& entry) const;
    bool inPoints(const Entry& entry) const;
    void rebuildBuckets();
    void compact();

    const dbTable* m_routingEdges;
    const dbTable* m_guidanceEdges;
    bool m_broken = false;
    GrowingList<Entry> m_entries; // by ascending id
    GrowingList<uint32_t> m_firstOf; // per bucket of 2^m_shift ids: the entries of the buckets before it
    unsigned m_shift = 4;
    GrowingList<oid_t> m_ids; // guidance edges of routing edges with more than one
    GrowingList<DbCoord> m_points; // points of guidance edges
    size_t m_garbage = 0; // values in m_ids and m_points that no record holds
    size_t m_removed = 0; // entries of removed records
    double m_overhang = 0; // see GetOverhang, as of the routing edges' last writes
    // How far the points of each guidance edge moved at most since they were loaded, summed over
    // their writes: the overhang of a routing edge grows by that of its guidance edges. The most
    // of these counts for every routing edge, since the shapes do not know which edges hold one.
    std::unordered_map<oid_t, double> m_drift;
    double m_mostDrift = 0;
    bool m_overhangKnown = true;
    std::vector<oid_t> m_unbounded; // routing edges, ascending
    GrowingList<std::pair<oid_t, dbRectangle>> m_pending; // routing edges to bound once loaded
    std::vector<oid_t> m_scratch; // of follow()
    std::vector<DbCoord> m_before; // of follow()
};
