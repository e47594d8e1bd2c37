#pragma once

// The cursors RoadNamesExporter reads its records through, shared by its source files.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/Common/EntryById.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/HouseNumberExporter.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporter.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

struct RoadNamesExporter::Cursors {
    static constexpr const char* kRoadNameFields
        = "m_officialNames,m_alternateNames,m_signpostInfos,m_additionalInfo,m_routeNumberNames,"
          "m_routeNumberTypes,m_routeNumberCompassDirections,m_exitNumber";

    Cursors()
    {
        // The streets and units of a name are long lists that only its preferred unit needs
        // (PreferredUnitOf reads them once).
        roadNames.setFields(kRoadNameFields);
        roadNameUnits.setFields("m_streets,m_smallestUnits");
        edges.setFields("m_roadName,m_houseNumbers");
        // Units and areas hold long lists that the area table does not need.
        units.setFields("m_administrative,m_number");
        streets.setFields("m_smallestUnit");
        areas.setFields("m_administrativeCluster");
        areaClusters.setFields("m_clusterId");
    }
    // A record read through one of them stays valid until that cursor reads the next: each is used
    // where no caller holds a record of its own.
    dbCursor<DbRoutingEdge> edges;
    // Read in Run, before the first cluster; edges not in it are read through edges.
    HouseNumberExporter::EdgeTable edgeTable;
    dbCursor<DbRoadName> roadNames;
    // The road names of a span of ids, read with one select (by id, a name costs two row reads,
    // of its texts and of its streets and units); ascending ids. Names not in it are read through
    // roadNames and roadNameUnits. The names of a cluster's edges lie close together in their ids:
    // a span is read for the cluster that needs names beyond it, from its cluster's first name on.
    // The whole table read before the first cluster took 1.45 GiB at 10^7 road elements
    // (bench/region_compile: the road-name block's peak 3.47 GiB).
    static constexpr oid_t kRoadNameSpan = 1u << 16;
    std::vector<oid_t> roadNameIds;
    std::vector<DbRoadName> roadNameTable; // roadNames' fields
    oid_t roadNamesFirst = 1; // the span read, none while first > last
    oid_t roadNamesLast = 0;
    // What the preferred unit of each needs: its streets, else its units.
    std::vector<dbArray<dbReference<DbStreet>>> roadNameStreets;
    std::vector<dbArray<dbReference<DbSmallestUnit>>> roadNameUnitLists;
    // The preferred unit of each, once found (PreferredUnitOf), and whether it was: by place in the
    // table instead of a hash map of half a million nodes at 10^6 road elements.
    std::vector<dbReference<DbSmallestUnit>> roadNamePreferred;
    std::vector<uint8_t> roadNamePreferredKnown;
    // The units the search of a preferred unit is given, kept from name to name for its room.
    DbRoadName preferredSearch;
    // Makes the table hold the names of these ids (null ones aside) where they lie within a span
    // from the smallest on.
    void CoverRoadNames(const std::vector<dbReference<DbRoadName>>& names)
    {
        oid_t first = 0;
        oid_t last = 0;
        for (const dbReference<DbRoadName>& name : names) {
            if (name.isNull())
                continue;
            first = first == 0 ? name.getOid() : std::min(first, name.getOid());
            last = std::max(last, name.getOid());
        }
        if (first == 0 || (first >= roadNamesFirst && last <= roadNamesLast))
            return;
        const oid_t spanLast = first > std::numeric_limits<oid_t>::max() - kRoadNameSpan
            ? std::numeric_limits<oid_t>::max()
            : first + kRoadNameSpan - 1;
        LoadRoadNames(first, spanLast);
    }
    void LoadRoadNames(oid_t first, oid_t last)
    {
        roadNameIds.clear();
        roadNameTable.clear();
        roadNameStreets.clear();
        roadNameUnitLists.clear();
        roadNamePreferred.clear();
        roadNamePreferredKnown.clear();
        roadNamesFirst = first;
        roadNamesLast = last;
        dbCursor<DbRoadName> records;
        records.setFields((std::string(kRoadNameFields) + ",m_streets,m_smallestUnits").c_str());
        const dbSelectCount selected = records.selectSpan(first, last);
        if (!selected)
            return;
        do {
            roadNameIds.push_back(records.currentOid());
            roadNameTable.emplace_back(*records);
            DbRoadName& name = roadNameTable.back();
            roadNameStreets.emplace_back(std::move(name.m_streets));
            roadNameUnitLists.emplace_back();
            if (roadNameStreets.back().empty())
                roadNameUnitLists.back() = std::move(name.m_smallestUnits);
            name.m_streets.clear();
            name.m_smallestUnits.clear();
        } while (records.next() != nullptr);
        roadNamePreferred.assign(roadNameTable.size(), dbReference<DbSmallestUnit>());
        roadNamePreferredKnown.assign(roadNameTable.size(), 0);
    }
    // The smallest unit of every street, read with one select before the first cluster for the
    // preferred units (by id, a street costs a row read); ascending ids.
    std::vector<oid_t> streetIds;
    std::vector<dbReference<DbSmallestUnit>> streetUnits;
    void LoadStreetUnits()
    {
        streetIds.clear();
        streetUnits.clear();
        dbCursor<DbStreet> records;
        records.setFields("m_smallestUnit");
        if (!records.select())
            return;
        do {
            streetIds.push_back(records.currentOid());
            streetUnits.push_back(records->m_smallestUnit);
        } while (records.next() != nullptr);
    }
    // The street's smallest unit: from the table, else read through streets.
    dbReference<DbSmallestUnit> StreetUnit(dbReference<DbStreet> street)
    {
        const ptrdiff_t index = PlaceById(streetIds, street.getOid());
        return index >= 0 ? streetUnits[static_cast<size_t>(index)] : streets.at(street)->m_smallestUnit;
    }
    dbCursor<DbStreet> streets;

    // The road name's place in the table, or -1.
    ptrdiff_t RoadNameIndex(dbReference<DbRoadName> reference) const
    {
        return PlaceById(roadNameIds, reference.getOid());
    }
    // The road name's record: from the table, else read through roadNames (valid until its next read).
    const DbRoadName& RoadName(dbReference<DbRoadName> reference)
    {
        const ptrdiff_t index = RoadNameIndex(reference);
        return index >= 0 ? roadNameTable[static_cast<size_t>(index)] : *roadNames.at(reference);
    }
    dbCursor<DbRoadName> roadNameUnits;
    dbCursor<DbString> strings;
    dbCursor<DbPhonemData> phonemes;
    dbCursor<DbSmallestUnit> units;
    dbCursor<DbAdministrative> areas;
    dbCursor<DbAdministrativeCluster> areaClusters;
};
