#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

class dbDatabase;
class dbTable;

// What the nearest-edge search (DbRoutingEdge::FindNearest) reads of its candidates, kept in memory
// for every routing and guidance edge of an open database: the layer and guidance edges of each
// routing edge, the points of each guidance edge. The first search after the database was opened
// makes it, reading both tables, and the database keeps it until it closes; it follows every later
// write of either table (dbTableFollower), so it always holds what the file holds.
//
// bench/routing_edge_search, 10^6 routing edges of one guidance edge of two points: about 45 bytes
// an edge. Each record costs its object id, 8 bytes and its values (4 bytes a guidance edge of a
// routing edge, 8 bytes a point of a guidance edge).
class RoutingEdgeShapes : public dbTableFollower {
public:
    // The shapes that the database keeps, made now when it keeps none. Null when the database does
    // not hold both tables or when the shapes could not be kept (no memory left, or a write they
    // could not follow): the search then reads the file. Errors of the database raise dbException.
    static RoutingEdgeShapes* Of(dbDatabase& database);

    RoutingEdgeShapes(const dbTable& routingEdges, const dbTable& guidanceEdges);
    ~RoutingEdgeShapes() override;

    // The layer and the object ids of the guidance edges of a routing edge, valid until the next
    // write; false when the table holds no routing edge of that id.
    bool FindEdge(oid_t oid, uint8_t& layer, const oid_t*& guidanceEdges, size_t& count) const;
    // The points of a guidance edge, valid until the next write; false when the table holds no
    // guidance edge of that id.
    bool FindPoints(oid_t oid, const DbCoord*& points, size_t& count) const;

    void written(const dbTable& table, oid_t oid, const void* record) override;
    void removed(const dbTable& table, oid_t oid) override;
    void removedAll(const dbTable& table) override;

private:
    // The records of one table by object id, each with a byte and a run of values: ascending ids
    // in buckets of 2^m_shift ids, so that a lookup reads the bucket's few entries; the values in
    // one pool, or a single id of a guidance edge in place of its position in the pool.
    template<class Value>
    class Runs {
    public:
        bool find(oid_t oid, const Value*& values, size_t& count, uint8_t& tag) const;
        // Throws std::length_error when the run or the pool outgrows what an entry can point to.
        void write(oid_t oid, const Value* values, size_t count, uint8_t tag);
        void remove(oid_t oid);
        void clear();

    private:
        struct Entry {
            oid_t oid;
            uint32_t start;     // in the pool, or the single value itself (kInline)
            uint32_t count : 24; // kRemoved for a removed record
            uint32_t tag : 8;
        };
        static constexpr bool kInline = std::is_same<Value, oid_t>::value;
        static constexpr uint32_t kRemoved = 0xFFFFFF;
        bool inPool(const Entry& entry) const { return entry.count != kRemoved && !(kInline && entry.count == 1); }
        Entry* entryOf(oid_t oid);
        void append(oid_t oid);
        void rebuildBuckets();
        void compact();

        std::vector<Entry> m_entries;      // by ascending id
        std::vector<uint32_t> m_firstOf;   // per bucket: the number of entries of the buckets before it
        unsigned m_shift = 4;
        std::vector<Value> m_pool;
        size_t m_garbage = 0; // values of the pool that no record holds
        size_t m_removed = 0; // entries of removed records
    };

    void load(dbDatabase& database);
    void follow(const dbTable& table, oid_t oid, const void* record);

    const dbTable* m_routingEdges;
    const dbTable* m_guidanceEdges;
    bool m_broken = false;
    Runs<oid_t> m_edges;    // guidance edges, tagged with the layer
    Runs<DbCoord> m_points; // points
    std::vector<oid_t> m_ids; // scratch of follow()
};
