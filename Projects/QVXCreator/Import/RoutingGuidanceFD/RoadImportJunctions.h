#pragma once

#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/GrowingList.h"

#include <cstdint>
#include <vector>

// What the road import's chain walk asks of every junction it meets, for all point features of
// the GDF database, read in one select: the line features that start or end at it, whether it
// takes part in relationships (and in one that ends a chain there), whether it has segmented
// attributes and whether it lies on the database border; and what a routing node made there takes
// of it (its combined id and nodes). The walk meets a junction once from each of its line features and once more
// from the far end of a chain. bench/region_compile at 10^6 road elements, perf on two pinned cores
// at a load of about 5: reading the point feature at each meeting took 6 s of the road import's
// 64 s, the one select takes 0.5 s. With the combined id, the nodes and the attribute flag read as
// well, the routing node of a junction without attributes, relationships or border is made without
// reading its point feature: under callgrind at 10^5 the routing stage 11.52 G -> 11.36 G
// instructions; at 10^6 beside the build before, four pairs with the cores swapped: 18.40 -> 18.20,
// 17.68 -> 16.75, 17.77 -> 16.42 and 16.99 -> 16.70 s CPU, the stage's peak 497-501 -> 519-521 MiB.
//
// The point features must not change while it is used (the road import only reads them).
class RoadImportJunctions {
public:
    // Only a junction of two line features can continue a chain: the line features of others are
    // not kept.
    struct Junction {
        bool twoLines = false; // m_usedInLineFeature holds two line features
        uint32_t lines[2] = { 0, 0 }; // their object ids, in order, with twoLines
        bool hasRelationships = false; // m_usedInRelationship is not empty
        bool endsChain = false; // a relationship usage of a code that endsChainAt names
        bool onDatabaseBorder = false;
        bool hasAttributes = false; // m_segAttributeList is not empty
        uint64_t combinedId = 0; // m_combinedPointFeatureId
        uint32_t nodeCount = 0; // m_nodeList's length, 2 for any more
        oid_t firstNode = 0; // m_nodeList[0] when it has one
    };

    // Reads every point feature of the GDF database; database errors raise dbException. Without
    // the memory for them (std::bad_alloc) it holds none, and Find finds none.
    void Load(bool (*endsChainAt)(uint16_t relationshipCode));
    // The junction of the object id, null when it was not read.
    const Junction* Find(oid_t oid, Junction& out) const;
    // An object id above that of every junction read, 0 when none was.
    oid_t EndOid() const { return m_entries.empty() ? 0 : m_base + static_cast<oid_t>(m_blocks.size() * 64); }

private:
    struct Entry {
        uint64_t combinedId = 0;
        uint32_t firstLine = 0; // in m_lines, with kTwoLines
        uint32_t firstNode = 0;
        uint8_t nodeCount = 0; // up to 2
        uint8_t flags = 0;
    };
    enum : uint8_t { kHasRelationships = 1, kEndsChain = 2, kOnBorder = 4, kTwoLines = 8, kHasAttributes = 16 };

    // The place of an id among m_entries: a bit per id from m_base on, by 64 ids with the entries
    // before them (the ids of the point features are spread among those of the other tables; a
    // binary search of them missed the processor's caches at every step). Find at 10^5 under
    // callgrind 35 -> 17 M instructions; at 10^6 under perf 0.54 -> 0.22 % of the routing stage's
    // samples; 1.9 MB of blocks instead of 3 MB of ids at 10^6.
    struct Block {
        uint64_t bits = 0;
        uint32_t before = 0;
    };
    std::vector<Block> m_blocks;
    oid_t m_base = 0;
    GrowingList<Entry> m_entries; // in the order of their ids
    GrowingList<uint32_t> m_lines;
};

class DbPointFeature;
class dbDatabase;
template<class T> class dbCursor;

// The object ids of the point features of the GDF database by their combined id, kept in memory
// from the road import's one select of every point feature (RoadImportJunctions) to the end of the
// routing stage: building the junction matrices and the manoeuvres asked the index for the point
// feature of every routing node (bench/region_compile at 10^6 road elements, one pinned core: the
// stage 39.7 s CPU with the selects, 37.7 s without). Any write of the point features drops the
// entries, and the callers select by the key again.
class JunctionsByCombinedId : public dbTableFollower {
public:
    struct Entry {
        uint64_t combinedId = 0;
        oid_t oid = 0;
        bool inRelationships = false; // m_usedInRelationship is not empty
    };

    // Keeps the entries, given in object id order, for the database of the point features
    // (replacing those kept before). Without the memory for them nothing is kept.
    static void Keep(GrowingList<Entry>&& byOid);
    // Drops the entries kept.
    static void Drop();

    // Selects into the cursor the point features of the combined id as selectByKey on
    // m_combinedPointFeatureId does: the number of them, the cursor on the first (in object id
    // order) when there is one. With onlyInRelationships a first point feature known to take part
    // in no relationship is not read: the cursor is then left without a record. Database errors
    // raise dbException.
    static int Select(dbCursor<DbPointFeature>& points, uint64_t combinedId, bool onlyInRelationships = false);

    void written(const dbTable&, oid_t, const void*) override { m_valid = false; }
    void removed(const dbTable&, oid_t) override { m_valid = false; }
    void removedAll(const dbTable&) override { m_valid = false; }

private:
    JunctionsByCombinedId() = default;

    // By combined id, then object id.
    GrowingList<Entry> m_entries;
    bool m_valid = true;
};
