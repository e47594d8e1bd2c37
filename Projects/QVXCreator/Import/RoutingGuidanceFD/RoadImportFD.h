#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNodeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/GeocodingFI/RoadElemGeocodingInfoFI.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoadImportJunctions.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingEdgeProxyFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingGuidanceHandlerFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingMemoryAids.h"
#include "Projects/QVXCreator/QVXHelper/DouglasPeuckerPolyLineSimplification.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The road import of the routing and guidance stage for one supplier family: every road element and
// ferry connection of the GDF database becomes part of a routing edge. A routing edge is the longest
// chain of line features that can be travelled without a decision, joined at junctions where exactly
// two line features meet and nothing else happens (no prohibited manoeuvre, traffic light or border,
// equal routing attributes, zone and naming); within it a new guidance edge starts where the guidance
// attributes change. Routing nodes go to the chain ends (one per junction; an end without a junction
// gets a node of its own); nodes on the database border are listed for the border connector, nodes of
// more than 15 edges for the splitting, ferries longer than 4000 m for the ferry check.
//
// Family gives the proxy classes and the family's tests:
//   LineProxy, PointProxy, RoutingEdgeProxy, GuidanceEdgeProxy;
//   static bool IsRoutable(LineProxy&)               (false: the line is left out)
//   static bool EndsChainAt(uint16_t relationshipCode)
//   static bool HasTrafficLight(PointProxy&)          (asked when the junction takes part in relationships)
//   static bool RoutingEqual(LineProxy& e, LineProxy& r, dbReference<DbPointFeature> junction)
//   static bool GuidanceEqual(LineProxy& e, LineProxy& r)
//   static bool SameOrder8Areas(LineProxy& e, LineProxy& r) (true: both lines have the same order-8
//                                                      areas for certain; false: not known)
//   static bool NodeTrafficLight(PointProxy&)         (the traffic light flag of a new routing node;
//                                                      false at a junction without segmented
//                                                      attributes and relationships, not asked there)
//   static constexpr const char* kWalkedGeneralAttributes (the general attributes that the proxies
//                                                      read of the walked lines, "m_generalAttributes.<field>"
//                                                      separated by commas)
//
// Records are read and written through cursors of their own; database errors raise dbException.
// Expectations the data breaks go to the assertion handler and import goes on. The selection is
// walked by object ids alone (each seed is read by the walk anyway), and the junctions' line
// features, relationships and border flags come from RoadImportJunctions: a point feature is read
// only to ask its attributes (a junction in relationships) and to make the routing node of a
// junction with segmented attributes, relationships or on the database border.
// A routing edge takes its object id before its nodes and guidance edges are inserted and is
// inserted once, whole, after its chain; its guidance edges take their ids as they are made and are
// kept in memory until the edge is finished (which reads and cleans them there) and simplified,
// then inserted once; a routing node made here takes its id when it is made and is inserted once,
// with all its meeting edges, after the walk (nothing in the walk reads it back).
// The map entries that the walk asks for at every line and junction, and the traffic lights of the
// nodes it made, are kept by object id in memory.
// bench/region_compile at 10^6 road elements, the routing stage of the build before and after run
// side by side on one pinned core (with the clusterer and the manoeuvres writing their fields
// alone): 35.3 -> 31.2 s and 36.4 -> 31.1 s CPU. With the nodes inserted once and the naming test
// of lines with the same stored names made without their namings: 33.8 -> 30.1 s and 32.6 -> 31.2 s
// (the routing stage alone), 45.1 -> 41.2 s and 49.1 -> 42.6 s (in whole compiles, a busier machine).
// With the guidance edges inserted once, after Finish and the simplification: the routing stage
// alone in eight pairs, 23.4 -> 20.4, 23.4 -> 20.9, 22.2 -> 21.0, 23.3 -> 20.7, 31.7 -> 28.7,
// 29.7 -> 27.1, 28.6 -> 25.6 and 22.5 -> 22.7 s (2.6 s less in the median).
// With the routing edges, guidance edges and nodes written many to a statement (dbInsertBatch) and
// the clusterer's m_cluster likewise, against the single writes in the same build, eight pairs:
// 1.1 s less in the median of the routing stage's 21-34 s CPU (the machine swung by 30 %); under
// callgrind at 10^5 the stage's instructions stay (12.01 G against 11.99 G) while its first-level
// cache misses fall from 235 M to 158 M.
// With the selected ids gathered before the walk (no count statement, a second scan of the line
// table) and the map rows kept out of the row cache, against main's build before, seven pairs at
// loads of 7 to 15: 30.4 -> 27.4, 25.6 -> 21.7, 24.8 -> 22.4, 18.8 -> 17.6, 18.4 -> 18.3,
// 21.4 -> 22.0 and 20.9 -> 21.7 s CPU (1.2 s less in the median; more on a busier machine); the
// stage's system calls 5.9 -> 3.4 % of its samples, its peak 542 -> 497-504 MiB.
// With the nodes made here kept in the order of their ids and found through their places in a
// vector by id, instead of a hash map by id: AttachNode and WriteNodes 5.6 -> 3.8 % of the routing
// stage's samples at 10^6 (perf, 162 -> 114 samples at 150 Hz, the builds side by side).
template<class Family> class RoadImportFD {
public:
    using LineProxy = typename Family::LineProxy;
    using PointProxy = typename Family::PointProxy;

    explicit RoadImportFD(RoutingGuidanceHandlerFD& handler)
        : m_handler(handler)
        , m_visited(nullptr, 10, 101)
        , m_routing(handler.m_proxyFactory)
    {
        m_nodeEdges.setFields("m_meetingEdges, m_meetingSupraEdges");
        // The walk reads its lines by id in the order of their ids, most of them read ahead, and a
        // read ahead hands over the columns of these fields alone: 35 of the 47 (36 for the FDTA
        // family), without the source's split indicator, edges, merge count, the point and attribute
        // ids kept besides the references and the general attributes that no proxy of the family
        // reads (Family::kWalkedGeneralAttributes). A field that the walk comes to read must be
        // added: one left out keeps its value from the line read before. The road import at 10^5
        // road elements under callgrind 5,390 -> 5,258 M instructions with the 39 columns of all
        // general attributes, 5,038 -> 4,957 M with the family's.
        const std::string fields = std::string(kWalkedLineFields) + "," + Family::kWalkedGeneralAttributes;
        m_e->m_cursor.setFields(fields.c_str());
        m_r->m_cursor.setFields(fields.c_str());
    }

    // The selection, its log lines and every chain.
    void Run()
    {
        dbCursor<DbClusterConfig> config;
        if (config.select() != 1)
            WK_ASSERTION_FAILED();
        if (config.hasCurrent())
            RoutingEdgeProxyFD::SetNumRoutingLayers(config->m_numRoutingLayers);

        dbCursor<DbLineFeature> lines;
        dbQuery query;
        const ClusterDbConfig* settings = m_handler.m_settings;
        WK_ASSERT(settings != nullptr);
        if (settings != nullptr && settings->m_useBoundingRect) {
            const int32_t* r = settings->m_boundingRect;
            // The corners in either order (the settings keep left, top, right, bottom).
            query = "m_featureClassCode in (4110,4130) and m_rect overlaps",
            dbRectangle(r[0], r[1], r[2], r[3]).normalized();
        } else {
            query = "m_featureClassCode in (4110,4130)";
        }
        if (RoutingMemoryAids::Enabled()) {
            m_junctions.Load(&EndsChainByRelationship);
            // Every entry of the two maps is then made here and kept in memory as well.
            dbDatabase* database = DbRoutingEdgeMap::dbTable().getDatabase();
            m_mapsInMemory = database != nullptr && database->getTable(DbRoutingEdgeMap::dbTable()).isEmpty()
                && database->getTable(DbRoutingNodeMap::dbTable()).isEmpty();
            if (m_mapsInMemory) {
                // Their readers take the tables whole (FirstEntryByKey), never a row by id.
                m_edgeMapTable = &database->getTable(DbRoutingEdgeMap::dbTable());
                m_nodeMapTable = &database->getTable(DbRoutingNodeMap::dbTable());
                m_edgeMapTable->keepInsertedRows(false);
                m_nodeMapTable->keepInsertedRows(false);
            }
            // Nor are the routing and guidance edges worth their copies in the row cache: the
            // clusterer reads them with a select, and at 10^6 the cache lets most go before any
            // later read. The nodes stay: the connection matrices compare their writes with them.
            // The routing stage under callgrind at 10^5 9.48 -> 9.35 G instructions, at 10^6
            // 95.5 -> 93.9 G (the supra layer, which reads edges by id, 0.37 -> 0.48 G and
            // 4.2 -> 4.7 G of it); its peak at 10^6 540 -> 435 MiB.
            if (database != nullptr) {
                m_edgeTable = &database->getTable(DbRoutingEdge::dbTable());
                m_guidanceTable = &database->getTable(DbGuidanceEdge::dbTable());
                m_edgeTable->keepInsertedRows(false);
                m_guidanceTable->keepInsertedRows(false);
            }
        }
        // The ids are gathered before the walk: their number, which the log line before it gives,
        // then needs no count statement, a second scan of the line table. They are taken from the
        // selection whole, without moving the cursor onto each record.
        lines.setFields("");
        dbArray<dbReference<DbLineFeature>> seeds;
        if (lines.select(query))
            lines.toArray(seeds);
        const uint32_t selected = static_cast<uint32_t>(seeds.size());
        if (m_mapsInMemory) {
            // Both maps by id made once for the ids to come, the lines selected and the junctions
            // read (others still grow them): grown as they were met, each doubled up to 12.5 M
            // entries at 10^6 road elements, with its copies and the pages of all its sizes.
            oid_t lastSeed = 0;
            for (const dbReference<DbLineFeature>& seed : seeds)
                lastSeed = std::max(lastSeed, seed.getOid());
            m_edgeOfLine.assign(seeds.empty() ? 0 : lastSeed + 1, kNoEntry);
            m_nodeOfJunction.assign(m_junctions.EndOid(), kNoEntry);
        }
        GetLogger()->Print(kStepCode, "... creating roads/ferries (%u LFs)", selected);
        int32_t percent = 0;
        for (const dbReference<DbLineFeature>& seed : seeds) {
            dbReference<DbRoutingEdge> existing;
            if (!EdgeOfLine(seed.getOid(), existing))
                BuildRoutingEdge(seed);
            if (m_imported > selected * (percent + 5) / 100.0) {
                percent += 5;
                GetLogger()->Print(kStepCode, "%d%% done (%u LFs)", percent, m_imported);
            }
        }
        m_guidanceRows.flush();
        m_edgeRows.flush();
        m_edgeMapRows.flush();
        m_nodeMapRows.flush();
        if (m_edgeMapTable != nullptr)
            m_edgeMapTable->keepInsertedRows(true);
        if (m_nodeMapTable != nullptr)
            m_nodeMapTable->keepInsertedRows(true);
        if (m_edgeTable != nullptr)
            m_edgeTable->keepInsertedRows(true);
        if (m_guidanceTable != nullptr)
            m_guidanceTable->keepInsertedRows(true);
        WriteNodes();
        m_selected = selected;
    }

    uint32_t m_selected = 0;
    uint32_t m_imported = 0;
    uint32_t m_excluded = 0;
    WkArrayExtL<uint32_t> m_pluralJunctionEdges; // edges with a plural-junction guidance edge

private:
    static constexpr uint32_t kStepCode = 0x10000002;
    static constexpr uint32_t kCycleCode = 0x10000010;

    static bool EndsChainByRelationship(uint16_t relationshipCode)
    {
        return relationshipCode == 2103 || Family::EndsChainAt(relationshipCode);
    }

    // The entries of DbRoutingEdgeMap and DbRoutingNodeMap, which the walk asks for at every line and
    // junction it meets: from memory when the import made every entry (m_mapsInMemory). A line's
    // first entry counts, as in the table.
    static constexpr uint32_t kNoEntry = UINT32_MAX;
    // The id kept for key in ids, false when none is; and the first id given for a key kept.
    static bool KnownId(const std::vector<uint32_t>& ids, oid_t key, uint32_t& id)
    {
        id = key < ids.size() ? ids[key] : kNoEntry;
        return id != kNoEntry;
    }
    static void KeepFirstId(std::vector<uint32_t>& ids, oid_t key, uint32_t id)
    {
        WK_ASSERT(id != kNoEntry);
        if (key >= ids.size())
            ids.resize(std::max<size_t>(key + 1, ids.size() * 2), kNoEntry);
        if (ids[key] == kNoEntry)
            ids[key] = id;
    }
    bool EdgeOfLine(oid_t line, dbReference<DbRoutingEdge>& edge)
    {
        if (!m_mapsInMemory)
            return DbRoutingEdgeMap::Lookup(static_cast<int32_t>(line), edge);
        uint32_t known = kNoEntry;
        const bool found = KnownId(m_edgeOfLine, line, known);
        edge = dbReference<DbRoutingEdge>(found ? known : 0);
        return found;
    }
    void InsertEdgeOfLine(oid_t line, dbReference<DbRoutingEdge> edge)
    {
        if (!m_mapsInMemory) {
            DbRoutingEdgeMap::Insert(static_cast<int32_t>(line), edge);
            return;
        }
        DbRoutingEdgeMap entry;
        entry.m_lineFeatureOID = static_cast<int32_t>(line);
        entry.m_routingEdge = edge;
        m_edgeMapRows.insert(entry);
        KeepFirstId(m_edgeOfLine, line, edge.getOid());
    }
    bool NodeOfJunction(oid_t junction, dbReference<DbRoutingNode>& node)
    {
        if (!m_mapsInMemory)
            return DbRoutingNodeMap::Lookup(static_cast<int32_t>(junction), node);
        uint32_t known = kNoEntry;
        const bool found = KnownId(m_nodeOfJunction, junction, known);
        node = dbReference<DbRoutingNode>(found ? known : 0);
        return found;
    }
    void InsertNodeOfJunction(oid_t junction, dbReference<DbRoutingNode> node)
    {
        if (!m_mapsInMemory) {
            DbRoutingNodeMap::Insert(static_cast<int32_t>(junction), node);
            return;
        }
        DbRoutingNodeMap entry;
        entry.m_pointFeatureOID = static_cast<int32_t>(junction);
        entry.m_routingNode = node;
        m_nodeMapRows.insert(entry);
        KeepFirstId(m_nodeOfJunction, junction, node.getOid());
    }

    static dbReference<DbPointFeature> OtherEnd(const DbLineFeature& line, dbReference<DbPointFeature> point)
    {
        return point == line.m_fromPoint ? line.m_toPoint : line.m_fromPoint;
    }

    // Whether the chain ends at junction J seen from the current line E; when it does not, m_r stands
    // on the other line at J.
    bool EndsChain(LineProxy& e, dbReference<DbPointFeature> junction)
    {
        if (junction.isNull())
            return true;
        const dbReference<DbLineFeature> current = e.m_cursor.currentId();
        dbReference<DbLineFeature> other;
        RoadImportJunctions::Junction known;
        if (m_junctions.Find(junction.getOid(), known) != nullptr) {
            if (!known.twoLines || known.endsChain)
                return true;
            if (known.hasRelationships) {
                m_junction.MoveTo(junction);
                if (Family::HasTrafficLight(m_junction))
                    return true;
            }
            if (known.onDatabaseBorder)
                return true;
            for (const uint32_t line : known.lines) {
                if (line != current.getOid()) {
                    other = dbReference<DbLineFeature>(line);
                    break;
                }
            }
        } else {
            const DbPointFeature* point = m_junction.MoveTo(junction);
            if (point->m_usedInLineFeature.size() != 2)
                return true;
            const dbArray<DbRelationshipUsage> relationships = point->m_usedInRelationship;
            for (const DbRelationshipUsage& usage : relationships) {
                if (EndsChainByRelationship(usage.m_relationshipCode))
                    return true;
            }
            if (!relationships.empty() && Family::HasTrafficLight(m_junction))
                return true;
            point = m_junction.m_cursor.get();
            if (point->m_onDatabaseBorder)
                return true;
            for (const dbReference<DbLineFeature>& line : point->m_usedInLineFeature) {
                if (line != current) {
                    other = line;
                    break;
                }
            }
        }
        dbReference<DbRoutingEdge> existing;
        if (other.isNull() || EdgeOfLine(other.getOid(), existing))
            return true;
        m_r->MoveTo(other);
        if (!Family::IsRoutable(*m_r))
            return true;
        if (!Family::RoutingEqual(e, *m_r, junction))
            return true;
        const DbLineFeature* r = m_r->m_cursor.get();
        if (r->m_exportZone != e.m_cursor->m_exportZone || r->m_fromPoint == r->m_toPoint)
            return true;
        return !RoadElemGeocodingInfoFI::HaveEqualGeocodingInfo(e, *m_r, &SameOrder8Areas);
    }

    // Family::SameOrder8Areas for the naming test: lines of one order-8 area, as most neighbours
    // are, are compared without the two lists of their areas. HaveEqualGeocodingInfo at 10^5 road
    // elements under callgrind 345 -> 220 M instructions (145 M of them the relationships' areas,
    // read once for the run).
    static bool SameOrder8Areas(FeatureProxyFD<DbLineFeature>& e, FeatureProxyFD<DbLineFeature>& r)
    {
        return Family::SameOrder8Areas(static_cast<LineProxy&>(e), static_cast<LineProxy&>(r));
    }

    void BuildRoutingEdge(dbReference<DbLineFeature> seed)
    {
        LineProxy* e = m_e.get();
        e->MoveTo(seed);
        if (!Family::IsRoutable(*e)) {
            InsertEdgeOfLine(seed.getOid(), dbReference<DbRoutingEdge>());
            m_excluded++;
            return;
        }

        // Back to the start of the chain.
        const dbReference<DbPointFeature> u = e->m_cursor->m_toPoint;
        dbReference<DbPointFeature> current = u;
        dbReference<DbPointFeature> start;
        m_visited.RemoveAll();
        for (;;) {
            const dbReference<DbPointFeature> j = OtherEnd(*e->m_cursor, current);
            if (EndsChain(*e, j)) {
                start = j;
                break;
            }
            const dbReference<DbLineFeature> r = m_r->m_cursor.currentId();
            // Only a chain through junctions can close on itself.
            if (!u.isNull() && OtherEnd(*m_r->m_cursor, j) == u) {
                WK_ASSERT(r != seed);
                start = j;
                break;
            }
            m_visited[e->m_cursor.currentOid()] = 0;
            uint8_t unused = 0;
            if (m_visited.Lookup(r.getOid(), unused)) {
                GetLogger()->Print(kCycleCode, "Warning: Isolated cycle detected using LF %" PRIu64 "!",
                    m_r->m_cursor->m_combinedLineFeatureId);
                start = j;
                break;
            }
            std::swap(m_e, m_r);
            e = m_e.get();
            current = j;
        }

        // The edge, its node A and its first guidance edge.
        m_storedGuidance.clear();
        m_guidanceRecords.clear();
        m_pluralJunction = false;
        // The edge's id is taken before its nodes and guidance edges are inserted, which refer to
        // it; the edge is written once, whole, after its chain.
        DbRoutingEdge& edge = *m_routing.CreateRoutingEdge(*e, start);
        const dbReference<DbRoutingEdge> edgeReference = reserveReference<DbRoutingEdge>();
        AttachNode(edge, edgeReference, start, true);
        m_guidance.CreateGuidanceEdge(*e, start);

        // Forward along the chain.
        current = start;
        dbReference<DbPointFeature> j;
        for (;;) {
            j = OtherEnd(*e->m_cursor, current);
            InsertEdgeOfLine(e->m_cursor.currentOid(), edgeReference);
            m_imported++;
            if (j.isNull() || EndsChain(*e, j))
                break;
            // A closed ring stops before the line that would close it (it becomes an edge of its own);
            // an open chain without junctions at its ends is no ring.
            if (!start.isNull() && OtherEnd(*m_r->m_cursor, j) == start) {
                WK_ASSERT(m_r->m_cursor.currentId() != seed);
                break;
            }
            if (Family::GuidanceEqual(*e, *m_r)) {
                m_guidance.AddLineFeature(*m_r, j);
            } else {
                StoreGuidanceEdge(edge);
                m_guidance.CreateGuidanceEdge(*m_r, j);
            }
            m_routing.AddLineFeature(*m_r, j);
            std::swap(m_e, m_r);
            e = m_e.get();
            current = j;
        }
        StoreGuidanceEdge(edge);
        AttachNode(edge, edgeReference, j, false);
        m_routing.SetNodeTrafficLights(m_lightAtA, m_lightAtB);
        m_routing.SetGuidanceRecords(&m_guidanceRecords);
        m_routing.Finish();
        SimplifyGeometry(edge);
        if (m_pluralJunction)
            m_pluralJunctionEdges.Add(edgeReference.getOid());
        if (edge.m_ferry && edge.m_length > 4000)
            m_handler.m_ferryEdges.Add(edgeReference.getOid());
        for (size_t i = 0; i < m_guidanceRecords.size(); i++) {
            // The table holds an edge's guidance edges before the edge, as with single inserts:
            // edges are written, by whole statements, right after a statement of guidance edges,
            // and every edge gathered then came after all of its guidance edges.
            if (m_guidanceRows.insert(std::move(m_guidanceRecords[i]), edge.m_guidanceEdges[i])) {
                m_guidanceRows.flush();
                m_edgeRows.flushStatements();
            }
        }
        // The proxy's country code text is the next edge's: the row keeps one that stays.
        if (edge.m_isoCountryCode != nullptr)
            edge.m_isoCountryCode = m_countryCodes.insert(edge.m_isoCountryCode).first->c_str();
        m_edgeRows.insert(std::move(edge), edgeReference);
    }

    void StoreGuidanceEdge(DbRoutingEdge& edge)
    {
        // The id is taken now, where the record was inserted before; the record is kept until the
        // edge is finished and simplified, and inserted once then. It is moved out of the proxy,
        // whose next guidance edge starts a record of its own.
        DbGuidanceEdge& guidance = *m_guidance.GetGuidanceEdge();
        const dbReference<DbGuidanceEdge> reference = reserveReference<DbGuidanceEdge>();
        edge.AddGuidanceEdge(guidance, reference);
        m_storedGuidance.push_back(StoredGuidance { reference, guidance.m_coordList });
        m_pluralJunction = m_pluralJunction || guidance.m_pluralJunction;
        m_guidanceRecords.push_back(std::move(guidance));
    }

    void AttachNode(
        DbRoutingEdge& edge, dbReference<DbRoutingEdge> edgeReference, dbReference<DbPointFeature> junction, bool atA)
    {
        // A new node takes its id now and is kept with its first meeting edge (it cannot be overfull
        // yet); WriteNodes inserts it once, with every meeting edge.
        dbReference<DbRoutingNode> node;
        bool created = false;
        bool light = false;
        if (junction.isNull()) {
            DbRoutingNode record;
            record.AddMeetingEdge(edgeReference);
            node = reserveReference<DbRoutingNode>();
            created = true;
            light = record.m_trafficLight;
            KeepMadeNode(node.getOid(), std::move(record));
        } else if (!NodeOfJunction(junction.getOid(), node)) {
            RoadImportJunctions::Junction known;
            if (m_junctions.Find(junction.getOid(), known) != nullptr && !known.hasAttributes && !known.hasRelationships
                && !known.onDatabaseBorder) {
                // The select read all the node takes of such a junction; without attributes and relationships
                // it has no traffic light in either family.
                DbRoutingNode record(known.combinedId, known.nodeCount, dbReference<DbNewNode>(known.firstNode), false);
                node = MakeJunctionNode(std::move(record), edgeReference, junction);
                light = false;
            } else {
                // The walk reads a junction's point feature only when it needs its attributes.
                if (m_junction.m_cursor.currentId() != junction)
                    m_junction.MoveTo(junction);
                const DbPointFeature point = *m_junction.m_cursor;
                DbRoutingNode record(point, Family::NodeTrafficLight(m_junction));
                light = record.m_trafficLight;
                node = MakeJunctionNode(std::move(record), edgeReference, junction);
                if (point.m_onDatabaseBorder)
                    AddBorderNodeInfo(point, node);
            }
            created = true;
        }
        (atA ? edge.m_nodeA : edge.m_nodeB) = node;
        if (created) {
            if (m_nodeLights.size() <= node.getOid())
                m_nodeLights.resize(node.getOid() + node.getOid() / 4 + 1024, kLightUnknown);
            m_nodeLights[node.getOid()] = light ? 1 : 0;
        } else if (node.getOid() < m_nodeLights.size() && m_nodeLights[node.getOid()] != kLightUnknown) {
            light = m_nodeLights[node.getOid()] != 0;
        } else {
            dbCursor<DbRoutingNode> lights;
            lights.setFields("m_trafficLight");
            light = lights.at(node)->m_trafficLight;
        }
        (atA ? m_lightAtA : m_lightAtB) = light;
        if (created)
            return;
        uint32_t made = kNoEntry;
        if (KnownId(m_madeIndex, node.getOid(), made)) {
            // Added through a record of the meeting edges alone, as for a stored node: its warning
            // of too many edges gives the position of such a record.
            DbRoutingNode& kept = m_madeNodes[made].second;
            DbRoutingNode edges;
            edges.m_meetingEdges = std::move(kept.m_meetingEdges);
            edges.AddMeetingEdge(edgeReference);
            kept.m_meetingEdges = std::move(edges.m_meetingEdges);
            if (kept.m_meetingEdges.size() > static_cast<size_t>(RoutingGuidanceHandlerFD::kMaxMeetingEdges))
                m_handler.m_overfullNodes[node.getOid()] = 0;
            return;
        }
        // The meeting edges of a stored node grow in memory and are written once (WriteNodes):
        // nothing in the import reads them from the record.
        auto grown = m_grownNodes.find(node.getOid());
        if (grown == m_grownNodes.end()) {
            DbRoutingNode record;
            const DbRoutingNode* stored = m_nodeEdges.at(node);
            record.m_meetingEdges = stored->m_meetingEdges;
            record.m_meetingSupraEdges = stored->m_meetingSupraEdges;
            grown = m_grownNodes.emplace(node.getOid(), std::move(record)).first;
        }
        DbRoutingNode& record = grown->second;
        record.AddMeetingEdge(edgeReference);
        if (record.m_meetingEdges.size() > static_cast<size_t>(RoutingGuidanceHandlerFD::kMaxMeetingEdges))
            m_handler.m_overfullNodes[node.getOid()] = 0;
    }

    // A new node of the junction with its first meeting edge, kept for WriteNodes.
    dbReference<DbRoutingNode> MakeJunctionNode(
        DbRoutingNode&& record, dbReference<DbRoutingEdge> edgeReference, dbReference<DbPointFeature> junction)
    {
        record.AddMeetingEdge(edgeReference);
        const dbReference<DbRoutingNode> node = reserveReference<DbRoutingNode>();
        KeepMadeNode(node.getOid(), std::move(record));
        InsertNodeOfJunction(junction.getOid(), node);
        return node;
    }

    void KeepMadeNode(uint32_t oid, DbRoutingNode&& record)
    {
        KeepFirstId(m_madeIndex, oid, static_cast<uint32_t>(m_madeNodes.size()));
        m_madeNodes.emplace_back(oid, std::move(record));
    }

    // Inserts the nodes that AttachNode made and writes the meeting edges of the stored ones it
    // kept, each in the order of the node ids.
    void WriteNodes()
    {
        dbInsertBatch<DbRoutingNode> rows;
        for (auto& entry : m_madeNodes) {
            if (rows.insert(std::move(entry.second), dbReference<DbRoutingNode>(entry.first)))
                rows.flush();
        }
        rows.flush();
        m_madeNodes.clear();
        std::vector<uint32_t>().swap(m_madeIndex);

        std::vector<uint32_t> oids;
        for (const auto& entry : m_grownNodes)
            oids.push_back(entry.first);
        std::sort(oids.begin(), oids.end());
        for (const uint32_t oid : oids) {
            m_nodeEdges.at(dbReference<DbRoutingNode>(oid))->m_meetingEdges = m_grownNodes[oid].m_meetingEdges;
            m_nodeEdges.updateReadFields();
        }
        m_grownNodes.clear();
    }

    void AddBorderNodeInfo(const DbPointFeature& point, dbReference<DbRoutingNode> node)
    {
        std::unique_ptr<BorderNodeInfo> info(new BorderNodeInfo());
        const dbRectangle rect = point.m_rect.normalized();
        info->m_x = rect.boundary[dbRectangle::minX];
        info->m_y = rect.boundary[dbRectangle::minY];
        info->m_zLevel = point.m_zLevel;
        info->m_node = node.getOid();
        info->m_zone = point.m_exportZone;
        for (const dbReference<DbLineFeature>& line : point.m_usedInLineFeature) {
            m_names.MoveTo(line);
            m_names.GetAllNameTexts(info->m_names);
        }
        m_handler.m_borderNodes.Add(info.release());
    }

    // Thins out the geometry of every guidance edge at 3 m, the flags of the points kept, in the
    // records that Finish cleaned. The points thinned out are those the edge was built with, and a
    // list that keeps all of them stays as Finish left it.
    void SimplifyGeometry(const DbRoutingEdge& edge)
    {
        const dbRectangle rect = edge.m_rect.normalized();
        const double middle
            = (static_cast<double>(rect.boundary[dbRectangle::minY]) + rect.boundary[dbRectangle::maxY]) / 2;
        const uint32_t tolerance = MercatorPosition::MetresToUnits(middle, 3);
        const double squaredTolerance = static_cast<double>(tolerance) * static_cast<double>(tolerance);
        DouglasPeuckerPolyLineSimplification simplification;
        WK_ASSERT(m_storedGuidance.size() == edge.m_guidanceEdges.size());
        size_t next = 0; // the first record not yet matched: Finish keeps their order
        for (const StoredGuidance& stored : m_storedGuidance) {
            const dbArray<DbCoord>& from = stored.coords;
            // A single segment stays whatever the tolerance.
            if (from.size() < 3)
                continue;
            // Three points, the common case, are one split test of the inner point against the
            // segment of the other two, made as the simplification makes it but without its arrays:
            // SimplifyGeometry at 10^5 road elements under callgrind 145 -> 32 M instructions.
            WkArrayExtL<WkPolygonPoint> points;
            MapMercatorPolyLine kept;
            if (from.size() == 3) {
                const long double distance = DouglasPeuckerPolyLineSimplification::SegmentDistanceSquared(
                    WkPolygonPoint(from[1].m_x, from[1].m_y), WkPolygonPoint(from[0].m_x, from[0].m_y),
                    WkPolygonPoint(from[2].m_x, from[2].m_y));
                if (squaredTolerance < distance)
                    continue;
            } else {
                for (const DbCoord& coord : from)
                    points.Add(WkPolygonPoint(coord.m_x, coord.m_y));
                simplification.SimplifyLine(points, kept, tolerance, true, false);
                // Only points are taken away: a list of the same length is the same list.
                if (kept.GetSize() == points.GetSize())
                    continue;
            }
            size_t i = next;
            while (i < m_guidanceRecords.size() && edge.m_guidanceEdges[i] != stored.reference)
                i++;
            if (i == m_guidanceRecords.size()) {
                // Removed by Finish: no table holds it, and reading it raises dbException.
                dbCursor<DbGuidanceEdge>().at(stored.reference);
                continue;
            }
            next = i + 1;
            dbArray<DbCoord>& coords = m_guidanceRecords[i].m_coordList;
            if (from.size() == 3) {
                coords.resize(2);
                coords[0] = from[0];
                coords[1] = from[2];
                continue;
            }
            coords.clear();
            for (int32_t k = 0; k < kept.GetSize(); k++)
                coords.append(DbCoord { kept[k].m_x, kept[k].m_y });
        }
    }

    RoutingGuidanceHandlerFD& m_handler;
    static constexpr const char* kWalkedLineFields
        = "m_rect,m_combinedLineFeatureId,m_featureClassCode,m_segAttributeList,m_fromPoint,m_toPoint,"
          "m_usedInComplexFeature,m_usedInRelationship,m_coordList,m_isoCountryCode,m_exportZone,"
          "m_localityReferences";
    std::unique_ptr<LineProxy> m_e { new LineProxy() }; // the current line of the chain
    std::unique_ptr<LineProxy> m_r { new LineProxy() }; // the candidate line beyond a junction
    LineProxy m_names; // the roads at a border junction
    PointProxy m_junction;
    RoadImportJunctions m_junctions;
    WkMapExtL<uint32_t, uint32_t, uint8_t, uint8_t> m_visited;
    bool m_mapsInMemory = false;
    std::vector<uint32_t> m_edgeOfLine; // by line feature: routing edge, 0 left out, kNoEntry none
    std::vector<uint32_t> m_nodeOfJunction; // by point feature: routing node, kNoEntry none
    // With the entries in memory, nothing reads the map tables during the walk: their rows are
    // written many to a statement.
    dbInsertBatch<DbRoutingEdgeMap> m_edgeMapRows;
    dbInsertBatch<DbRoutingNodeMap> m_nodeMapRows;
    dbTable* m_edgeMapTable = nullptr; // told not to keep the rows of many in its row cache
    dbTable* m_nodeMapTable = nullptr;
    dbTable* m_edgeTable = nullptr; // likewise, for the routing and guidance edges
    dbTable* m_guidanceTable = nullptr;
    // Nor does it read the routing and guidance edges it made: they too are written many to a
    // statement, with the country codes of the edges not yet written.
    dbInsertBatch<DbGuidanceEdge> m_guidanceRows;
    dbInsertBatch<DbRoutingEdge> m_edgeRows;
    std::set<std::u16string> m_countryCodes;
    // The guidance edges of the edge being built, with their points as inserted, and whether one of
    // them is part of a plural junction.
    struct StoredGuidance {
        dbReference<DbGuidanceEdge> reference;
        dbArray<DbCoord> coords;
    };
    std::vector<StoredGuidance> m_storedGuidance;
    std::vector<DbGuidanceEdge> m_guidanceRecords; // the records of edge.m_guidanceEdges, in order
    bool m_pluralJunction = false;
    // The nodes made here, whole, with their object ids in the order they were made, which is that of
    // the ids (each reserved as its node is made), found by id through their places in m_madeIndex;
    // the stored nodes that gained meeting edges (the meeting edges and supra edges alone), and a
    // cursor over those two fields.
    std::deque<std::pair<uint32_t, DbRoutingNode>> m_madeNodes;
    std::vector<uint32_t> m_madeIndex;
    std::unordered_map<uint32_t, DbRoutingNode> m_grownNodes;
    // The traffic light of each node made here, by object id, for the edges that end at it (the
    // edge's speeds take them); those of the edge being built.
    static constexpr uint8_t kLightUnknown = 2;
    std::vector<uint8_t> m_nodeLights;
    bool m_lightAtA = false;
    bool m_lightAtB = false;
    dbCursor<DbRoutingNode> m_nodeEdges { dbCursorForUpdate };
    typename Family::RoutingEdgeProxy m_routing;
    typename Family::GuidanceEdgeProxy m_guidance;
};
