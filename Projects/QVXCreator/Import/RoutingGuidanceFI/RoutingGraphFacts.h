#pragma once

#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/GrowingList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DbGuidanceEdge;
class DbRoutingEdge;
class dbDatabase;
class dbTable;

// What the steps after the clustering ask of the routing edges at a node again and again, in memory
// for every routing edge of the cluster database: its nodes, cluster, octants, speeds, layer and
// whether it is a clone, and of every guidance edge whether it is a ramp or part of a roundabout.
// The connection matrices, the manoeuvres and the edge order read each meeting edge of every node,
// most of them once from each end. bench/region_compile at 10^6 road elements, perf on two pinned
// cores at a load of about 5: these three steps 30 s -> 6 s.
//
// A Scope reads both tables in one select each and keeps the facts for its lifetime; they follow
// every later write of either table (dbTableFollower), so they always hold what the file holds.
// Without a scope, or when they could not be kept (no memory left), Of gives null and the steps read
// the records. A step before the scope that reads both tables whole anyway (the clusterer) gathers
// the facts for it instead, so that the scope does not read them again.
// A record is found through its place kept by id (4 bytes an id up to the largest of each table,
// about 35 MiB at 10^6 road elements) instead of a binary search of the ids: the routing stage at
// 10^5 under callgrind 11.28 G -> 11.20 G instructions; at 10^6 the samples in the facts' functions
// 2.0 -> 0.75 % of the stage's (perf, the builds side by side).
class RoutingGraphFacts : public dbTableFollower {
public:
    struct Edge {
        oid_t nodeA = 0;
        oid_t nodeB = 0;
        oid_t cluster = 0;
        uint32_t firstGuidance = 0; // in m_guidanceLists
        uint32_t guidanceCount = 0;
        uint8_t octantA = 0;
        uint8_t octantB = 0;
        uint8_t speedAtoB = 0;
        uint8_t speedBtoA = 0;
        uint8_t layer = 0;
        bool clone = false;
        bool held = false; // false: removed
    };

    // Keeps the facts of the database's routing and guidance edges from now until it ends (or the
    // database closes). Errors of the database raise dbException.
    class Scope {
    public:
        // gathered: facts of the database's tables that a step gathered (null: they are read).
        explicit Scope(dbDatabase& database, std::unique_ptr<RoutingGraphFacts> gathered = nullptr);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        dbDatabase* m_database = nullptr;
    };

    // The facts that a scope keeps for the database of the routing edge table, null when none does.
    static const RoutingGraphFacts* OfClusterDatabase();
    static const RoutingGraphFacts* Of(dbDatabase& database);

    RoutingGraphFacts(const dbTable& routingEdges, const dbTable& guidanceEdges);
    ~RoutingGraphFacts() override;

    // Empty facts of the database's tables for a step to gather: it hands over every record of both
    // tables in the order of the ids, read with at least kEdgeFields and kGuidanceFields, and each of
    // its writes until a scope takes them (m_cluster alone through SetCluster). Null when the memory
    // aids are off or a table is missing.
    static std::unique_ptr<RoutingGraphFacts> Gather(dbDatabase& database);
    void GatherEdge(oid_t oid, const DbRoutingEdge& edge) { written(*m_routingEdges, oid, &edge); }
    void GatherGuidance(oid_t oid, const DbGuidanceEdge& edge) { written(*m_guidanceEdges, oid, &edge); }
    void SetCluster(oid_t edge, oid_t cluster);
    // The fields of the routing and guidance edges that the facts are made of.
    static const char* const kEdgeFields;
    static const char* const kGuidanceFields;

    // The routing edge of the id, null when the table holds none.
    const Edge* FindEdge(oid_t oid) const;
    // Whether a guidance edge of the edge is a ramp (IsRamp) or part of a roundabout (IsRoundabout),
    // as DbRoutingEdge's tests of the same names answer them: true at the first one that is; false
    // (the answer unknown) when a guidance edge is met before that which the table does not hold,
    // so that the caller reads the records.
    bool IsRamp(const Edge& edge, bool& ramp) const { return AnyGuidance(edge, kRamp, ramp); }
    bool IsRoundabout(const Edge& edge, bool& roundabout) const { return AnyGuidance(edge, kRoundabout, roundabout); }

    // kEdgeFields and kGuidanceFields: a write of other fields alone (the supra layer's
    // m_partOfSupraEdge) is not told to the facts, and its rows go many to a statement.
    std::string keptFields(const dbTable& table) const override;
    void written(const dbTable& table, oid_t oid, const void* record) override;
    void removed(const dbTable& table, oid_t oid) override;
    void removedAll(const dbTable& table) override;

private:
    enum : uint8_t { kRamp = 1, kRoundabout = 2, kHeld = 4 };

    void load(dbDatabase& database);
    void fail();
    bool AnyGuidance(const Edge& edge, uint8_t flag, bool& answer) const;
    void writeEdge(oid_t oid, const void* record);
    void writeGuidance(oid_t oid, uint8_t flags);
    // The place in the lists of the record of the id (kNoPlace: none), through places, which holds
    // place + 1 by id; Place enters the places from index on after an id was inserted there.
    static constexpr size_t kNoPlace = SIZE_MAX;
    static size_t PlaceOf(const GrowingList<uint32_t>& places, oid_t oid);
    static void Place(GrowingList<uint32_t>& places, const GrowingList<oid_t>& oids, size_t index);

    const dbTable* m_routingEdges;
    const dbTable* m_guidanceEdges;
    bool m_broken = false;
    GrowingList<oid_t> m_edgeOids; // ascending
    GrowingList<uint32_t> m_edgeAt; // by id, of PlaceOf
    GrowingList<Edge> m_edges;
    GrowingList<oid_t> m_guidanceLists; // the guidance edges of each routing edge
    GrowingList<oid_t> m_guidanceOids; // ascending
    GrowingList<uint32_t> m_guidanceAt; // by id, of PlaceOf
    GrowingList<uint8_t> m_guidanceFlags;
};
