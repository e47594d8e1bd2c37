#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/FullStreetReferenceItem.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class DbAdministrative;
class DbStreet;
class DbStreetAdministrative;
class File;
class OnBFormatConfigSet;
class RegionalSettingsFI;

// One street administrative record of the street-first part: a 21-byte fixed part (name encoding,
// the section of the record's own full street reference index, its item count), an entry count that
// is always 0, and the name in the country's encoding. Export writes the full street reference index
// to the file first and leaves the compressed record in the output buffer for the caller to write.
// The full street reference items of a street are one per index word of each named area that
// contains it (its own area chain up to the order-8 or alternative area, and the chain of each
// alternative area of its smallest unit).
//
// Error channel: numbers that do not fit their fields, areas or units missing from their lists and
// read-back differences are reported to the assertion handler; the gathering goes on with the values
// cut. Export answers false when the index or the record does not build, read back or compress.
class StreetFirstExporter {
public:
    static const uint32_t kFixedSize = 21; // key 30

    // One key word of one area name, as the gathering keeps it.
    struct AreaName {
        ZtString m_key;
        uint8_t m_languageCode = 0;
        bool m_languageFlag = false;
        uint32_t m_nameId = 0;
        bool m_grouped = false;
        ZtString m_sortName1;
        ZtString m_sortName2;
    };
    // What the references of every street in an area share: its cluster's id and the key words of
    // the area chain above it. An area holds the streets of many records, so the records of one
    // country keep these by area instead of building them again for each street.
    struct AreaReferences {
        uint32_t m_clusterId = 0;
        std::vector<AreaName> m_names;
    };
    // What the references of a unit's streets read of the unit.
    struct UnitStreets {
        dbReference<DbAdministrative> m_administrative;
        uint32_t m_number = 0;
        std::vector<dbReference<DbAdministrative>> m_altAdmins;
        std::vector<dbReference<DbStreet>> m_streets; // of each street data, in order
    };
    // Areas and units by object id, kept over the records of one country: a unit's street data
    // are long, and each of its streets would read them again.
    struct ReferenceCache {
        std::unordered_map<oid_t, AreaReferences> m_areas;
        std::unordered_map<oid_t, UnitStreets> m_units;
    };

    // output, file, set and country: not owned, outlive the exporter; so does areas, when given.
    StreetFirstExporter(dbReference<DbStreetAdministrative> streetAdministrative, std::vector<uint8_t>& output,
        File* file, OnBFormatConfigSet& set, uint8_t countryId, const DbCountry* country,
        ReferenceCache* cache = nullptr);

    bool Export();
    uint32_t GetId() const { return m_id; }

    // The name stored at the record's end (offset 21 + 2 + 8 x entries), decoded; empty when the
    // record is too short or its encoding is not 0, 1 or 2.
    static ZtString ReadName(const std::vector<uint8_t>& record);
    // The name in an encoding with its terminator; false for an encoding other than 0, 1 or 2.
    static bool EncodeName(const ZtString& name, uint32_t encoding, std::vector<uint8_t>& out);

    // cache, when given, keeps the areas and units met for the next calls.
    static void CollectStreetReferences(dbReference<DbStreet> street,
        IndexItemCollector<FullStreetReferenceItem>& collector, ReferenceCache* cache = nullptr);
    // unitStreets: the streets of the unit's street data, in order.
    static void CollectAdministrativeReferences(dbReference<DbAdministrative> area, uint32_t smallestUnitNumber,
        const std::vector<dbReference<DbStreet>>& unitStreets, dbReference<DbStreet> street,
        IndexItemCollector<FullStreetReferenceItem>& collector, ReferenceCache* cache = nullptr);
    // The cluster id and key words of an area, as CollectAdministrativeReferences uses them.
    static AreaReferences GatherAreaReferences(dbReference<DbAdministrative> area);
    static UnitStreets ReadUnitStreets(dbReference<DbSmallestUnit> unit);
    // The same from a unit record read with (at least) kUnitStreetFields.
    static UnitStreets UnitStreetsOf(const DbSmallestUnit& record);
    static constexpr const char* kUnitStreetFields = "m_administrative,m_number,m_altAdmins,m_streetData";
    // The unit's number within the area's administrative cluster: the units of the areas before it in
    // the cluster, then the unit's position in the area's own list.
    static uint32_t GetSmallestUnitNumberInCluster(
        dbReference<DbAdministrative> area, dbReference<DbSmallestUnit> unit);
    // The collector of one record's full street reference index.
    static IndexItemCollector<FullStreetReferenceItem> NewCollector();

private:
    dbReference<DbStreetAdministrative> m_streetAdministrative;
    std::vector<uint8_t>& m_output;
    File* m_file;
    RegionalSettingsFI* m_settings;
    uint8_t m_countryId;
    uint32_t m_id = 0;
    const DbCountry* m_country;
    OnBFormatConfigSet& m_set;
    ReferenceCache* m_cache;
};
