#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbAdministrative;
class DbPOICluster;
class DbPOIExtensionFreeway;
class DbPOIExtensionGeneric;
class DbPOIExtensionHotel;
class DbPOIExtensionPetrolStation;
class DbRoutingEdge;
class DbString;

// A freeway edge near a POI.
struct DbNearFreeWayEdge {
    dbReference<DbRoutingEdge> m_edge; // the routing edge
    int32_t m_distance = 0; // distance to it

    DB_STRUCT_CLASS();
};

// A POI. It refers to at most one extension of each kind and to the POI cluster that lists it.
// Indexes made at run time: m_combinedPointFeatureId, m_exportZone.
class DbPOI {
public:
    DbPOI() = default;
    DbPOI(uint16_t type, uint32_t exportZone)
        : m_type(type)
        , m_exportZone(exportZone)
    {
    }

    uint16_t m_type = 0; // POI type
    uint64_t m_combinedPointFeatureId = 0; // combined id of the source point feature
    dbArray<dbReference<DbString>> m_officialNames; // official names
    dbArray<dbReference<DbString>> m_alternateNames; // alternate names
    bool m_virtual = false; // virtual POI
    dbReference<DbPOI> m_targetPOI; // the POI it stands for, or null
    dbArray<dbReference<DbPOI>> m_childrenPOI; // child POIs
    dbArray<dbReference<DbAdministrative>> m_administratives; // administrative areas of the POI
    const char16_t* m_telephone = nullptr; // telephone number
    bool m_nationalImportance = false; // of national importance
    const char16_t* m_houseNumber = nullptr; // house number
    dbReference<DbRoutingEdge> m_edge; // the routing edge of its address, or null
    const char16_t* m_streetName = nullptr; // street name
    const char16_t* m_cityName = nullptr; // city name
    const char16_t* m_stateName = nullptr; // state name
    const char16_t* m_postalCode = nullptr; // postal code
    uint32_t m_sourceID = 0; // id in the source
    bool m_sourceIDPresent = false; // whether m_sourceID holds an id
    dbReference<DbPOICluster> m_cluster; // the POI cluster that holds it, or null
    uint8_t m_countryCode = 0; // internal country code
    uint32_t m_exportZone = 0; // export zone number
    bool m_is24HourService = false; // open 24 hours
    dbReference<DbPOIExtensionHotel> m_hotelExtension; // hotel details, or null
    dbReference<DbPOIExtensionGeneric> m_genericExtension; // generic extension, or null
    dbReference<DbPOIExtensionFreeway> m_freewayExtension; // freeway details, or null
    dbReference<DbPOIExtensionPetrolStation> m_petrolStationExtension; // fuel kinds, or null
    DbCoord m_position; // position
    int32_t m_maxZoomGrade = 0; // highest zoom grade that shows it
    int32_t m_minZoomGrade = 0; // lowest zoom grade that shows it
    dbArray<DbNearFreeWayEdge> m_nearFreeWayEdges; // freeway edges near the POI

    // The output id of this POI, whose own reference is self: its cluster's m_clusterID in bits 8 to
    // 31 and its position in the cluster's m_poiList in bits 0 to 7. A POI missing from its cluster's
    // list is reported and gives 0; a cluster id or position that the id cannot hold is reported (a
    // failed check fails the compiler's run). Throws dbException when m_cluster names no record.
    uint32_t GetPOIId(dbReference<DbPOI> self) const;
    // The output id of the POI named by m_targetPOI, found in that POI's cluster. A null m_targetPOI or
    // a target missing from its cluster's list is reported and gives 0.
    uint32_t GetTargetPOIId() const;
    // Bytes that the POI's entry takes in the output file, from its names, texts, extensions and
    // children; reads its names and extensions.
    uint32_t GetStorageSize() const;
    // The same with the official names' bytes given (the sum of NameStorageSize of their texts), for a
    // POI whose names are not written yet; reads its extensions.
    uint32_t GetStorageSize(uint32_t namesSize) const;
    // Bytes that an official name of the text takes in the POI's entry.
    static uint32_t NameStorageSize(const char16_t* text);
    // The fields GetStorageSize takes, for a cursor's setFields: a record read with these alone
    // gives the size of the whole one.
    static const char* const kStorageSizeFields;

    // Sort comparison of two elements that are DbPOI references: by m_type as unsigned 16-bit
    // numbers, -1, 0 or 1. Reads both records.
    static int CompareByType(const void* first, const void* second, void* context);

    // Run-time indexes; each is true when this call created its index.
    static bool CreateCombinedPointFeatureIdIndex();
    static bool CreateExportZoneIndex();

    DB_RECORD_CLASS();
};
