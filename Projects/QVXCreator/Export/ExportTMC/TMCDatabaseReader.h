#pragma once

#include "Projects/QVXCreator/Export/ExportTMC/TMCTableBuilder.h"

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class DbLocationId;
class DbRoutingEdge;
class DbString;
struct DbLocationRoutingEdge;

// Reads the TMC records of one location table from the open cluster database into the plain inputs
// of the block builders: the locations (DbLocationId) with their routing, junction, supra routing,
// supra junction and supra node edges as cluster keys and edge numbers, their names, linear
// references and neighbours, and the areas (DbAreaReference); and answers the export zone tests.
// Records come in the database's order (object ids).
//
// Error channel: a reference to a record the database does not hold raises dbException; a name
// whose language or phoneme code does not fit 7 bits is reported to the assertion handler and
// written as 0.
class TMCDatabaseReader {
public:
    // zones: the export's zone list (not owned; absent or empty means no filtering).
    explicit TMCDatabaseReader(const WkArray<DbExportZoneEntry>* zones);

    bool IsFiltering() const { return !m_zones.empty(); }
    bool IsZoneListed(uint32_t zone) const;

    // True without filtering, else when a routing edge of the location (next, previous, negative
    // and positive junction edges, in this order) lies in a listed zone. A null location is
    // reported and gives false.
    bool HasEdgeInExportZones(dbReference<DbLocationId> location);
    // True without filtering, else when a location of the table passes HasEdgeInExportZones.
    bool LocationTableHasExportedLocations(uint8_t countryCode, uint8_t tableNumber);

    // The locations of the table with their neighbours as indices into the list and the result of
    // the zone test; references, when given, receives each location's record.
    void ReadLocations(uint8_t countryCode, uint8_t tableNumber, std::vector<TMCChainLocation>& out,
        std::vector<dbReference<DbLocationId>>* references = nullptr);
    void ReadAreas(uint8_t countryCode, uint8_t tableNumber, std::vector<TMCAreaInput>& out);

    // The name block values of a stored name: language code (the stored byte, signed), the
    // transliteration bit, the text and the phoneme with its code; all empty for a null name.
    static OnBTMCName ReadName(dbReference<DbString> name);

private:
    struct RoutingEdgeInfo {
        uint32_t m_clusterKey = 0;
        uint8_t m_edgeNumber = 0;
        uint32_t m_exportZone = 0;
        bool m_layer7 = false;
        bool m_bothEndsListed = false;
    };
    struct SupraEdgeInfo {
        uint32_t m_clusterKey = 0;
        uint8_t m_edgeNumber = 0;
        uint32_t m_exportZone = 0;
        bool m_borderEdge = false;
    };

    // A routing cluster's layer, number and edge list, read once for the output ids of its edges.
    struct ClusterEdges {
        uint8_t m_layer = 0;
        uint32_t m_number = 0;
        std::vector<uint64_t> m_edges;
    };

    const RoutingEdgeInfo& RoutingEdge(uint64_t oid);
    // DbRoutingEdge::GetTargetId of an edge read with m_cluster, m_outside and m_targetId.
    uint32_t RoutingTarget(const DbRoutingEdge& edge, uint64_t oid);
    const SupraEdgeInfo& SupraEdge(uint64_t oid);
    bool RecordHasEdgeInZones(const DbLocationId& location);
    void ReadLocation(const DbLocationId& record, TMCLocationInput& out);
    TMCEdgeInput RoutingEntry(const DbLocationRoutingEdge& edge);
    TMCEdgeInput SupraEntry(uint64_t oid, bool directionAB);

    std::vector<uint32_t> m_zones;
    // Edges are read once per export: a location's edges are shared by its neighbours.
    std::unordered_map<uint64_t, RoutingEdgeInfo> m_routingEdges;
    std::unordered_map<uint64_t, SupraEdgeInfo> m_supraEdges;
    std::unordered_map<uint64_t, ClusterEdges> m_clusters;
};
